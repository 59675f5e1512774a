/*
 * Supplies the parts from which invoice prints are put together: title, head lines, seller and
 * party blocks, caption line and closing box. TakeInvoiceRemarksAndBalance has to run before the
 * closing, since it leaves the remark, the return and party flags and the person's balance in
 * ctx.State, where InvoiceClosing picks them up. Parties and balances are read once for the whole
 * print, when first needed, and kept in InvoicePeople for the invoices that follow.
 */
#include "reports/printing/RpInvoicePartsUnit.h"

#include <algorithm>
#include <vector>

#include "common/AmountUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/DocumentTags.h"
#include "data/MethodsReports.h"
#include "data/storage/Session.h"
#include "data/storage/TableNames.h"
#include "platform/SqlCodes.h"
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

namespace {

// The codes of the people a column of the print's rows names (a row without one names none).
std::vector<std::int64_t> peopleOfRows(const ReportQuery &rows, const QString &column)
{
    // The rows are walked by index, so the current row, from which the page is being printed,
    // stays where it is. A person named on several rows is listed as often.
    std::vector<std::int64_t> codes;
    const int c = rows.column(column);
    for (int r = 0; r < rows.recordCount(); ++r)
        if (const std::int64_t code = rows.fieldAt(r, c).asInt64(); code > 0)
            codes.push_back(code);
    return codes;
}

SqlCondition peopleAmong(const QString &column, std::vector<std::int64_t> codes)
{
    return CodesIn(column, std::move(codes), EngineOf(CurrentConnection()));
}

// The running balances of every person the print's invoices name, from the period's start to its
// last invoice's date: one read for the whole print however many invoices it holds.
void readBalances(TReportContext &ctx, const TInvoiceColumns &columns)
{
    TInvoicePeople &people = ctx.State.InvoicePeople;
    if (people.BalancesRead)
        return;
    // Set before the work, so that a print without persons or a failed read is not tried again for
    // each invoice; the balances then count as 0.
    people.BalancesRead = true;
    const ReportQuery &rows = ctx.Rows();
    std::vector<std::int64_t> persons = peopleOfRows(rows, columns.Person);
    if (persons.empty())
        return;
    // Up to the last date; an invoice without a date counts every day there is.
    QString last;
    bool open = false;
    const int date = rows.column(columns.Date);
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString day = rows.fieldAt(r, date).asString();
        open = open || day.isEmpty();
        // Dates are compared as text, which gives the later day only while they are written year
        // first with a fixed width: 1402/09/30 sorts before 1402/10/01, but 1402/9/30 would sort
        // after it.
        last = std::max(last, day);
    }
    ReportQuery &q = ctx.Queries.HelpQuery4;
    if (!q.open(TMethods::PersonDaySums(ctx.Firm.PeriodBeginDate, open ? QString() : last,
                                        peopleAmong(QStringLiteral("Person_Code"), std::move(persons)))))
        return;
    for (int r = 0; r < q.recordCount(); ++r)
        people.Balances[q.fieldAt(r, 0).asInt64()].push_back({q.fieldAt(r, 1).asString(), q.fieldAt(r, 2).asInt64()});
    q.close();
    for (auto &days : people.Balances) {
        // The day sums become running balances in place, which needs the days in order first: 100,
        // -30 and 50 turn into 100, 70 and 120. balanceUpTo relies on both the order and the
        // running sums.
        std::sort(days.begin(), days.end());
        std::int64_t running = 0;
        for (auto &[day, amount] : days)
            amount = running += amount;
    }
}

// A person's balance from the period's start to the end of a day (every day without one).
std::int64_t balanceUpTo(const TInvoicePeople &people, std::int64_t person, const QString &day)
{
    const auto found = people.Balances.constFind(person);
    if (found == people.Balances.cend() || found->empty())
        return 0;
    if (day.isEmpty())
        return found->back().second;
    // Finds the first day after the one asked for; the entry before it holds the balance. With 100
    // on the 5th, 70 on the 10th and 120 on the 20th, the 15th gives 70, the 5th itself 100, and
    // the 1st, with nothing before it, 0.
    const auto after = std::upper_bound(found->begin(), found->end(), day,
                                        [](const QString &d, const std::pair<QString, std::int64_t> &x) { return d < x.first; });
    return after == found->begin() ? 0 : std::prev(after)->second;
}

} // namespace

void TakeInvoiceRemarksAndBalance(TReportContext &ctx, const TInvoiceColumns &columns)
{
    TReportState &s = ctx.State;
    // Taken on every call, not once per invoice, because InvoiceClosing empties it after use.
    s.DescLines[0] = ctx.Field(columns.Remarks).asString();
    if (s.BalanceDocCode != s.CurrentDocCode) { // the same on every page of one invoice
        // An empty KindTag means rows without a kind: never a return, and a party is assumed. With
        // a kind column, only rows whose tag equals a nonzero OpeningTag have no party.
        s.InvoiceIsReturn = !columns.KindTag.isEmpty() && ctx.Field(columns.KindTag).asInteger() == ReturnTag;
        s.InvoiceHasParty = columns.KindTag.isEmpty() || columns.OpeningTag == 0
                            || ctx.Field(columns.KindTag).asInteger() != columns.OpeningTag;
        readBalances(ctx, columns);
        // The whole of the invoice's day counts, so this is the balance after the invoice, as
        // InvoiceClosing expects it.
        s.PersonBalance = PersonBalanceForKind(columns.BalanceKind, balanceUpTo(s.InvoicePeople, ctx.Field(columns.Person).asInt64(),
                                                                                ctx.Field(columns.Date).asString()));
        s.BalanceDocCode = s.CurrentDocCode;
    }
}

TPageText InvoiceTitle(const QString &Title, const QString &KindTag, const QString &KindText)
{
    // The choice is made from the row current when the title is asked for, so invoices and returns
    // in one print each get their own. The strings are captured by value because the function
    // outlives this call.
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
    // On a page 21 wide with margins of 1 on each side a quarter is 4.75.
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    // Only the outer edges are drawn, so the eight cells look like one box.
    const std::uint8_t top[4] = {BoxLeft | BoxTop, BoxTop, BoxTop, BoxRight | BoxTop};
    const std::uint8_t bottom[4] = {BoxLeft | BoxBottom, BoxBottom, BoxBottom, BoxRight | BoxBottom};
    for (const auto &[texts, lines] : {std::pair{&firstRow, top}, std::pair{&secondRow, bottom}}) {
        rp.clearTabs();
        for (int i = 0; i < 4; ++i)
            SetTabAt(ctx, rp.marginLeft() + i * s.QuarterWidth, s.QuarterWidth, TabJustify::Right, lines[i], s.BodyShade);
        // value(i) gives an empty text past the end of a shorter list, so all four cells of the
        // row are still filled.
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
    // The lists run from left to right on paper, so the name, the first to be read in Persian, is
    // the last of its row.
    PrintQuarterBlock(ctx,
                      {NationalIdCaption + v(J::NationalIdentity), RegistrationCaption + v(J::LicenseCode),
                       EconomicCodeCaption + v(J::EconomicCode), NameCaption + v(SellerFullName)},
                      {faxInsteadOfMobile ? FaxCaption + v(J::Fax) : MobileCaption + v(J::Mobile),
                       TelephoneCaption + v(J::Telephone), PostalCodeCaption + v(J::PostalCode), AddressCaption + v(J::Address)});
}

void PrintPartyBlock(TReportContext &ctx, const QString &personColumn, const QString &caption, bool faxInsteadOfMobile)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(caption + RLM, ctx.State.RightEdge);
    rp.newLine();
    // Every party of the print read at its first block.
    TInvoicePeople &people = ctx.State.InvoicePeople;
    ReportQuery &parties = people.Parties;
    if (!people.PartiesRead) {
        // Later blocks reuse this read, so one print has to keep to one personColumn. The query
        // stays open, as the lookups below still read from it.
        people.PartiesRead = true;
        std::vector<std::int64_t> persons = peopleOfRows(ctx.Rows(), personColumn);
        if (!persons.empty() && parties.open(TMethods::InvoicePeopleRows(peopleAmong(QStringLiteral("P.") + P::Person_Code, std::move(persons)))))
            for (int r = 0; r < parties.recordCount(); ++r)
                people.PartyRows.insert(parties.fieldAt(r, 0).asInt64(), r);
    }
    // A person who was not found gives -1, and the block is printed with its captions and no
    // values.
    const int row = people.PartyRows.value(ctx.Field(personColumn).asInt64(), -1);
    const auto v = [&](const QString &column) { return RLM + (row < 0 ? QString() : parties.fieldAt(row, parties.column(column)).asString()); };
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
        // The invoice's total is that of the last column, so the amount to pay has to stand there.
        const std::int64_t total = LastColumnTotal(ctx);
        s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
        const double x0 = rp.marginLeft(), q = s.QuarterWidth;
        std::int64_t balance = s.PersonBalance;
        // What the invoice moves: a return lowers what the party owes by its total.
        const std::int64_t moved = s.InvoiceIsReturn ? -total : total;
        QString balanceLine, payable;
        // The stored balance already holds this invoice, so taking moved off gives the one before
        // it. With 900 after an invoice of 400, the line says 500 owed and 900 is payable; a
        // return of 400 that leaves 100 also shows 500 before it, and 100 payable.
        if (ctx.Settings.ShowFactorCreditDebit) {
            balanceLine = balance - moved >= 0 ? QStringLiteral("بدهي تا تاريخ سند: ") + AmountText(balance - moved)
                                               : QStringLiteral("بستانکاري تا تاريخ سند: ") + AmountText(moved - balance);
        } else {
            // With the balance not shown, the invoice stands alone: one of 400 is payable as 400,
            // and for a return -400 becomes 400 receivable.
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
        // Three rows make up one box: two quarters for the signatures and a half for the texts.
        // The line between them comes from the half's left side in the first two rows and from the
        // middle cell's right side in the last.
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
        // Emptied so that this remark cannot turn up under the next invoice.
        s.DescLines[0].clear();
    };
}

QString GoodsDescription(const QString &categoryName, const QString &goodsName)
{
    // The mark goes on after the reordering, so ReorderMixedText works on the names and the slash
    // alone.
    return RLM + ReorderMixedText(categoryName + QStringLiteral(" / ") + goodsName);
}

TReportColumn GoodsDescriptionColumn(const QString &caption, const QString &categoryColumn, const QString &nameColumn)
{
    return {{caption}, TabJustify::Right, [categoryColumn, nameColumn](const TReportContext &ctx) {
                return GoodsDescription(ctx.Field(categoryColumn).asString(), ctx.Field(nameColumn).asString());
            }};
}
