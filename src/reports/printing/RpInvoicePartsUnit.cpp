#include "reports/printing/RpInvoicePartsUnit.h"

#include "common/AmountUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/DocumentTags.h"
#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportSettingsUnit.h"

namespace {

namespace J = Db::Jobs;
namespace P = Db::Jobs_People;

const QString NationalIdCaption = QStringLiteral("شناسه ملي: ");
const QString RegistrationCaption = QStringLiteral("شماره ثبت: ");
const QString EconomicCodeCaption = QStringLiteral("کد اقتصادي: ");
const QString NameCaption = QStringLiteral("نام: ");
const QString MobileCaption = QStringLiteral("موبايل: ");
const QString TelephoneCaption = QStringLiteral("تلفن: ");
const QString PostalCodeCaption = QStringLiteral("کد پستي: ");
const QString AddressCaption = QStringLiteral("آدرس: ");
const QString FaxCaption = QStringLiteral("فاکس: ");
// What the invoice's party pays after it, or gets back (a return, or more paid than owed).
const QString PayableText = QStringLiteral("قابل پرداخت: ");
const QString ReceivableText = QStringLiteral("قابل دريافت: ");
const QString InvoiceTitlePrefix = QStringLiteral("صورتحساب ");

} // namespace

std::int64_t GetPersonBalanceForInvoice(TReportContext &ctx, Byte Kind, std::int64_t PersonCode, const QString &FromDate,
                                        const QString &ToDate)
{
    ReportQuery &q = ctx.Queries.HelpQuery4;
    std::int64_t balance = 0;
    if (TMethods::OpenCalculateSalePurchasePayOffAmount(q, PersonCode, FromDate, ToDate) && !q.isEmpty())
        balance = PersonBalanceForKind(Kind, q.field(PersonSums::Balance).asInt64());
    q.close();
    return balance;
}

void TakeInvoiceRemarksAndBalance(TReportContext &ctx, const TInvoiceColumns &columns)
{
    TReportState &s = ctx.State;
    s.DescLines[0] = ctx.Field(columns.Remarks).asString();
    if (s.BalanceDocCode != s.CurrentDocCode) { // the same on every page of one invoice
        s.InvoiceIsReturn = !columns.KindTag.isEmpty() && ctx.Field(columns.KindTag).asInteger() == ReturnTag;
        s.InvoiceHasParty = columns.KindTag.isEmpty() || columns.OpeningTag == 0
                            || ctx.Field(columns.KindTag).asInteger() != columns.OpeningTag;
        s.PersonBalance = GetPersonBalanceForInvoice(ctx, columns.BalanceKind, ctx.Field(columns.Person).asInt64(),
                                                     ctx.Firm.PeriodBeginDate, ctx.Field(columns.Date).asString());
        s.BalanceDocCode = s.CurrentDocCode;
    }
}

TPageText InvoiceTitle(const QString &Title, const QString &KindTag, const QString &KindText)
{
    return TPageText([Title, KindTag, KindText](const TReportContext &ctx) {
        return ctx.Field(KindTag).asInteger() == ReturnTag ? InvoiceTitlePrefix + ctx.Field(KindText).asString() : Title;
    });
}

QList<TTopLine> DocumentTopLines(const QString &codeColumn, const QString &dateColumn)
{
    return {PageNumberLine(),
            {0.5, TabJustify::Right,
             [codeColumn](const TReportContext &ctx) { return QStringLiteral("شماره: ") + ctx.Field(codeColumn).asString(); }},
            RowFieldLine(1.0, TabJustify::Right, QStringLiteral("تاريخ : "), dateColumn)};
}

void PrintQuarterBlock(TReportContext &ctx, const QStringList &firstRow, const QStringList &secondRow)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    rp.setFontSize(ctx.Settings.RpFontSize + 1);
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const std::uint8_t top[4] = {BoxLeft | BoxTop, BoxTop, BoxTop, BoxRight | BoxTop};
    const std::uint8_t bottom[4] = {BoxLeft | BoxBottom, BoxBottom, BoxBottom, BoxRight | BoxBottom};
    for (const auto &[texts, lines] : {std::pair{&firstRow, top}, std::pair{&secondRow, bottom}}) {
        rp.clearTabs();
        for (int i = 0; i < 4; ++i)
            SetTabAt(ctx, rp.marginLeft() + i * s.QuarterWidth, s.QuarterWidth, TabJustify::Right, lines[i], s.BodyShade);
        for (int i = 0; i < 4; ++i)
            rp.printTab(texts->value(i));
        rp.newLine();
    }
}

void PrintSellerBlock(TReportContext &ctx)
{
    PrintBusinessBlock(ctx, QStringLiteral("مشخصات فروشنده : "), false);
}

void PrintBusinessBlock(TReportContext &ctx, const QString &caption, bool faxInsteadOfMobile)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(caption + RLM, ctx.State.RightEdge);
    rp.newLine();
    const ReportQuery &seller = SellerRow(ctx);
    const auto v = [&](const QString &column) { return RLM + seller.field(column).asString(); };
    PrintQuarterBlock(ctx,
                      {NationalIdCaption + v(J::NationalIdentity), RegistrationCaption + v(J::LicenseCode),
                       EconomicCodeCaption + v(J::EconomicCode), NameCaption + v(SellerFullName)},
                      {faxInsteadOfMobile ? FaxCaption + v(J::Fax) : MobileCaption + v(J::Mobile),
                       TelephoneCaption + v(J::Telephone), PostalCodeCaption + v(J::PostalCode), AddressCaption + v(J::Address)});
}

void PrintPartyBlock(TReportContext &ctx, std::int64_t personCode, const QString &caption, bool faxInsteadOfMobile)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(caption + RLM, ctx.State.RightEdge);
    rp.newLine();
    ReportQuery &party = ctx.Queries.HelpQuery3;
    TMethods::OpenInvoicePersonQuery(party, personCode);
    const auto v = [&](const QString &column) { return RLM + party.field(column).asString(); };
    PrintQuarterBlock(ctx,
                      {NationalIdCaption + v(P::NationalIdentity), RegistrationCaption + v(P::RegNumber),
                       EconomicCodeCaption + v(P::EconomicCode), NameCaption + v(P::FullName)},
                      {faxInsteadOfMobile ? FaxCaption + v(P::Fax) : MobileCaption + v(P::Mobile),
                       TelephoneCaption + v(P::Tel), PostalCodeCaption + v(P::PostalCode), AddressCaption + v(P::Address)});
}

void PrintItemsCaptionLine(TReportContext &ctx, const QString &caption)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(caption + RLM, ctx.State.RightEdge);
    PrintMoneyUnitSentence(ctx);
    rp.newLine();
}

TPagePart InvoiceClosing(const QString &leftSignature, const QString &rightSignature)
{
    return [leftSignature, rightSignature](TReportContext &ctx) {
        ReportCanvas &rp = ctx.Rp;
        TReportState &s = ctx.State;
        const std::int64_t total = LastColumnTotal(ctx);
        s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
        const double x0 = rp.marginLeft(), q = s.QuarterWidth;
        std::int64_t balance = s.PersonBalance;
        // What the invoice moves: a return lowers what the party owes by its total.
        const std::int64_t moved = s.InvoiceIsReturn ? -total : total;
        QString balanceLine, payable;
        if (ctx.Settings.ShowFactorCreditDebit) {
            balanceLine = balance - moved >= 0 ? QStringLiteral("بدهي تا تاريخ سند: ") + AmountText(balance - moved)
                                               : QStringLiteral("بستانکاري تا تاريخ سند: ") + AmountText(moved - balance);
        } else {
            balance = moved;
        }
        // The opening stock is no trade with a party: nothing is paid or received on it.
        if (!s.InvoiceHasParty)
            balanceLine.clear();
        else if (balance < 0)
            payable = ReceivableText + AmountText(-balance);
        else
            payable = PayableText + AmountText(balance);
        struct Row {
            std::uint8_t left, middle, half;
            QString a, b, c;
        };
        const Row rows[3] = {
            {BoxLeft | BoxTop, BoxTop, BoxLeft | BoxRight | BoxTop, leftSignature, rightSignature,
             QStringLiteral("توضيحات: ") + s.DescLines[0] + RLM},
            {BoxLeft, BoxNone, BoxLeft | BoxRight, QString(), QString(), balanceLine},
            {BoxLeft | BoxBottom, BoxRight | BoxBottom, BoxRight | BoxBottom, QString(), QString(), payable},
        };
        for (const Row &r : rows) {
            rp.clearTabs();
            SetTabAt(ctx, x0, q, TabJustify::Center, r.left, s.BodyShade);
            SetTabAt(ctx, x0 + q, q, TabJustify::Center, r.middle, s.BodyShade);
            SetTabAt(ctx, x0 + 2 * q, 2 * q, TabJustify::Right, r.half, s.BodyShade);
            rp.printTab(r.a);
            rp.printTab(r.b);
            rp.setBold(true);
            rp.printTab(r.c);
            rp.newLine();
        }
        s.DescLines[0].clear();
    };
}

QString GoodsDescription(const QString &categoryName, const QString &goodsName)
{
    return RLM + ReorderMixedText(categoryName + QStringLiteral(" / ") + goodsName);
}

TReportColumn GoodsDescriptionColumn(const QString &caption, const QString &categoryColumn, const QString &nameColumn)
{
    return {{caption}, TabJustify::Right, [categoryColumn, nameColumn](const TReportContext &ctx) {
                return GoodsDescription(ctx.Field(categoryColumn).asString(), ctx.Field(nameColumn).asString());
            }};
}
