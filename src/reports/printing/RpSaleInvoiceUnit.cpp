#include "reports/printing/RpSaleInvoiceUnit.h"

#include "common/AmountUnit.h"
#include "common/UtilsUnit.h"
#include "data/MethodsReports.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportSettingsUnit.h"

namespace {

// Slots of ColumnTotals: the five invoice totals.
enum Total { TotalPrice = 0, TotalDiscount = 1, TotalNet = 2, TotalTaxDuty = 3, TotalGrand = 4 };

const QString CarriedFromText = QStringLiteral("جمع نقل از صفحه قبل");
const QString CarriedToText = QStringLiteral("جمع نقل به صفحه بعد");
const QString GrandTotalText = QStringLiteral("جمع کل");

QString field(const TReportContext &ctx, const char *name)
{
    return ctx.Queries.HelpQuery.field(QLatin1String(name)).asString();
}

qint64 fieldInt(const TReportContext &ctx, const char *name)
{
    return ctx.Queries.HelpQuery.field(QLatin1String(name)).asInt64();
}

QString buyerKindText(int buyerType)
{
    switch (buyerType) {
    case 1: return QStringLiteral("فروش توسط ماشينهاي فروش POS");
    case 2: return QStringLiteral("عادي");
    case 3: return QStringLiteral("طرف معامله خارجي که در ايران اقامت و فعاليت اقتصادي ندارد");
    default: return {};
    }
}

// Steps shared by both forms up to the seller block: page top lines, balance, title band.
// Answers whether this page continues an invoice already started.
bool printSaleHeaderTop(TReportContext &ctx, const QString &title)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    BeginReportHeader(ctx);
    s.DescLines[0] = field(ctx, "SaleDocuments");
    const QString saleDate = field(ctx, "Sale_Date");
    s.CurrentDocCode = std::int32_t(fieldInt(ctx, "Sale_Code"));
    const qint64 person = fieldInt(ctx, "Person_Code");
    if (s.BalanceDocCode != s.CurrentDocCode) { // the same on every page of one invoice
        s.ColumnTotals[BalanceSlot] = GetPersonBalanceForInvoice(ctx, 0, person, ctx.PeriodBeginDate, saleDate);
        s.BalanceDocCode = s.CurrentDocCode;
    }
    PrintPageNumberLine(ctx);
    PrintHeaderLineAt(ctx, 0.5, QStringLiteral("شماره: ") + QString::number(s.CurrentDocCode), TabJustify::Right);
    PrintHeaderLineAt(ctx, 1.0, QStringLiteral("تاريخ : ") + RLM + saleDate, TabJustify::Right);
    PrintHeaderLineAt(ctx, 1.0, QStringLiteral("نوع فاکتور : ") + RLM + field(ctx, "Exit_Type"), TabJustify::Left);
    PrintHeaderLineAt(ctx, 1.5,
                      QStringLiteral("نوع خريدار : ") + RLM + buyerKindText(int(fieldInt(ctx, "BuyerType"))) + RLM,
                      TabJustify::Left);
    rp.setMarginRight(1.0);
    PrintReportTitleBand(ctx, title);
    s.BodyTopY = rp.yPos();
    if (s.CurrentDocCode == s.LastPrintedKey) {
        rp.newLine();
        return true;
    }
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(QStringLiteral("مشخصات فروشنده : ") + RLM, s.RightEdge);
    rp.newLine();
    const ReportQuery &seller = ctx.Queries.HelpQuery2;
    const auto v = [&](const char *name) { return seller.field(QLatin1String(name)).asString(); };
    InvoicePrint::PrintQuarterBlock(
        ctx,
        {QStringLiteral("شناسه ملي: ") + RLM + v("NationalIdentity"), QStringLiteral("شماره ثبت: ") + RLM + v("LicenseCode"),
         QStringLiteral("کد اقتصادي: ") + RLM + v("EconomicCode"), QStringLiteral("نام: ") + RLM + v("FullName")},
        {QStringLiteral("موبايل: ") + RLM + v("Mobile"), QStringLiteral("تلفن: ") + RLM + v("Telephone"),
         QStringLiteral("کد پستي: ") + RLM + v("PostalCode"), QStringLiteral("آدرس: ") + RLM + v("Address")});
    return false;
}


// The footer of both forms: the totals row on every page; on the invoice's last page the total
// in words and the closing box; the totals start again for the next invoice.
void printSaleFooter(TReportContext &ctx, const std::vector<int> &totals)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    SetRowPen(ctx);
    rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + 2);
    rp.setFontColor(TColorToRgb(ctx.Settings.TitlesColor));
    rp.setBold(true);
    InvoicePrint::PrintTotalsRow(ctx, s.GroupFinished ? GrandTotalText : CarriedToText, 6, 7, totals);
    rp.newLine();
    if (s.GroupFinished) {
        InvoicePrint::PrintWordsCell(ctx, s.ColumnTotals[TotalGrand]);
        rp.newLine();
        rp.newLine();
        InvoicePrint::PrintSignatureAndPayable(ctx, QStringLiteral("مهروامضاي خريدار "), QStringLiteral("مهروامضاي فروشنده "),
                                               s.ColumnTotals[TotalGrand]);
        for (int t : totals)
            s.ColumnTotals[t] = 0;
    }
    s.GroupFinished = false;
    rp.setBold(false);
    s.DescLines[0].clear();
}

} // namespace

namespace InvoicePrint {

void PrintTotalsRow(TReportContext &ctx, const QString &label, int lastLabelColumn, int firstTotalColumn,
                    const std::vector<int> &totalSlots)
{
    ReportCanvas &rp = ctx.Rp;
    rp.clearTabs();
    SetSpanTab(ctx, 1, lastLabelColumn, TabJustify::Left, BoxLeft | BoxRight | BoxBottom, ctx.State.HeaderShade);
    for (int c = firstTotalColumn; c < firstTotalColumn + int(totalSlots.size()); ++c)
        SetColumnTab(ctx, c, TabJustify::Right, BoxLeft | BoxRight | BoxBottom, ctx.State.HeaderShade);
    rp.printTab(label);
    for (int t : totalSlots)
        rp.printTab(AmountText(ctx.State.ColumnTotals[t]));
}

void PrintWordsCell(TReportContext &ctx, std::int64_t total)
{
    ReportCanvas &rp = ctx.Rp;
    rp.clearTabs();
    SetTabAt(ctx, rp.marginLeft(), ctx.State.RightEdge - rp.marginLeft(), TabJustify::Right, BoxLeft | BoxRight | BoxBottom,
             ctx.State.HeaderShade);
    rp.printTab(AmountInWordsLine(ctx, total));
}

// Walks the invoice rows; printRow prints the current row and adds it to the totals.
void WalkInvoiceRows(TReportContext &ctx, PageBreakForm form, const char *codeField,
                     const std::function<void()> &setFont, const std::function<void()> &printRow)
{
    TReportState &s = ctx.State;
    ReportQuery &q = ctx.Queries.HelpQuery;
    s.GroupFinished = false;
    s.FooterReserveLines = 3;
    ApplyPageBreakRule(ctx, form);
    setFont();
    q.first();
    s.RowShade = 0;
    s.CurrentDocCode = std::int32_t(q.field(QLatin1String(codeField)).asInt64());
    while (!q.eof()) {
        NextRowShade(ctx);
        printRow();
        ctx.Rp.newLine();
        s.LastPrintedKey = s.CurrentDocCode;
        q.next();
        bool changed = false;
        if (!q.eof()) {
            s.CurrentDocCode = std::int32_t(q.field(QLatin1String(codeField)).asInt64());
            changed = s.CurrentDocCode != s.LastPrintedKey;
        }
        s.GroupFinished = changed;
        if (LineLimitReached(ctx) || changed) {
            ctx.Rp.newPage();
            setFont();
        }
    }
    s.GroupFinished = true;
    ctx.Rp.setBold(false);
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

void PrintPartyBlock(TReportContext &ctx, std::int64_t personCode, const QString &caption, bool faxInsteadOfMobile)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(caption + RLM, ctx.State.RightEdge);
    rp.newLine();
    ReportQuery &party = ctx.Queries.HelpQuery3;
    TMethods::OpenInvoicePersonQuery(party, personCode);
    const auto v = [&](const char *name) { return party.field(QLatin1String(name)).asString(); };
    PrintQuarterBlock(
        ctx,
        {QStringLiteral("شناسه ملي: ") + RLM + v("NationalIdentity"), QStringLiteral("شماره ثبت: ") + RLM + v("RegNumber"),
         QStringLiteral("کد اقتصادي: ") + RLM + v("EconomicCode"), QStringLiteral("نام: ") + RLM + v("FullName")},
        {faxInsteadOfMobile ? QStringLiteral("فاکس: ") + RLM + v("Fax") : QStringLiteral("موبايل: ") + RLM + v("Mobile"),
         QStringLiteral("تلفن: ") + RLM + v("Tel"), QStringLiteral("کد پستي: ") + RLM + v("PostalCode"),
         QStringLiteral("آدرس: ") + RLM + v("Address")});
}

void PrintItemsCaptionLine(TReportContext &ctx, const QString &caption)
{
    ReportCanvas &rp = ctx.Rp;
    rp.setFontSize(ctx.Settings.RpFontSize + 2);
    rp.printRight(caption + RLM, ctx.State.RightEdge);
    rp.setFontSize(ctx.Settings.RpFontSize);
    rp.printLeft(QStringLiteral(" همه مبالغ درج شده برحسب (") + ctx.State.MoneyUnitName + QStringLiteral(") مي باشد ") + RLM,
                 rp.marginLeft() + 1);
    rp.newLine();
}

void PrintSignatureAndPayable(TReportContext &ctx, const QString &leftSignature, const QString &rightSignature,
                              std::int64_t total)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const double x0 = rp.marginLeft(), q = s.QuarterWidth;
    std::int64_t balance = s.ColumnTotals[BalanceSlot];
    QString balanceLine;
    if (ctx.Settings.ShowFactorCreditDebit) {
        balanceLine = balance - total >= 0 ? QStringLiteral("بدهي تا تاريخ سند: ") + AmountText(balance - total)
                                           : QStringLiteral("بستانکاري تا تاريخ سند: ") + AmountText(total - balance);
    } else {
        balance = total;
    }
    const QString payable = QStringLiteral("قابل پرداخت: ") + AmountText(balance > 0 ? balance : 0);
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
}

void SetRowTabs(TReportContext &ctx, std::initializer_list<TabJustify> justify)
{
    ctx.Rp.clearTabs();
    int c = 0;
    for (TabJustify j : justify)
        SetColumnTab(ctx, ++c, j, BoxLeft | BoxRight | BoxBottom, ctx.State.RowShade);
}

void PrintGoodsCells(TReportContext &ctx, double quantity)
{
    const ReportQuery &q = ctx.Queries.HelpQuery;
    ReportCanvas &rp = ctx.Rp;
    rp.printTab(PlainNumber(q.field(QStringLiteral("Entry_No")).asInt64()));
    rp.printTab(PlainNumber(q.field(QStringLiteral("Sub_Code")).asInt64()));
    rp.printTab(GoodsDescription(q.field(QStringLiteral("GenAcc_Name")).asString(), q.field(QStringLiteral("SubAcc_Name")).asString()));
    rp.printTab(RLM + q.field(QStringLiteral("UnitName")).asString());
    rp.printTab(QuantityText(ctx, quantity));
}

QString GoodsDescription(const QString &categoryName, const QString &goodsName)
{
    return RLM + ReorderMixedText(categoryName + QStringLiteral(" / ") + goodsName);
}

} // namespace InvoicePrint

std::int64_t GetPersonBalanceForInvoice(TReportContext &ctx, Byte Kind, std::int64_t PersonCode, const QString &FromDate,
                                        const QString &ToDate)
{
    ReportQuery &q = ctx.Queries.HelpQuery4;
    std::int64_t balance = 0;
    if (TMethods::OpenCalculateSalePurchasePayOffAmount(q, PersonCode, FromDate, ToDate) && !q.isEmpty()) {
        const auto sum = [&](const char *name) { return q.field(QLatin1String(name)).asInt64(); };
        balance = PersonBalanceFromSums(Kind, sum("SumSaleAmount"), sum("SumReturnSaleAmount"), sum("SumPurchaseAmount"),
                                        sum("SumReturnPurchaseAmount"), sum("SumExpenseAmount"), sum("SumPaymentAmount"),
                                        sum("SumReceivedAmount"));
    }
    q.close();
    return balance;
}

// ---- official invoice ----

void PrintSaleInvoiceHeader(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    if (!printSaleHeaderTop(ctx, QStringLiteral("صورتحساب فروش کالا يا خدمات")))
        InvoicePrint::PrintPartyBlock(ctx, fieldInt(ctx, "Person_Code"), QStringLiteral("مشخصات خريدار(طرف حساب) : "), false);
    InvoicePrint::PrintItemsCaptionLine(ctx, QStringLiteral("مشخصات کالا(خدمات): "));
    SetCaptionFont(ctx);
    const QStringList first{QStringLiteral("رديف"), QStringLiteral("کد کالا"), QStringLiteral("شرح کالا يا خدمات"),
                            QStringLiteral("واحد"), QStringLiteral("تعداد"), QStringLiteral("مبلغ واحد"),
                            QStringLiteral("مبلغ کل"), QStringLiteral("مبلغ تخفيف"), QStringLiteral("مبلغ کل"),
                            QStringLiteral("جمع ماليات"), QStringLiteral("جمع مبلغ کل با")};
    const QStringList second{QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                             QStringLiteral("پس از تخفيف"), QStringLiteral("و عوارض"), QStringLiteral("ماليات و عوارض")};
    for (const auto &[texts, lines] : {std::pair{&first, std::uint8_t(BoxLeft | BoxRight | BoxTop)},
                                       std::pair{&second, std::uint8_t(BoxLeft | BoxRight | BoxBottom)}}) {
        rp.clearTabs();
        for (int c = 1; c <= 11; ++c)
            SetColumnTab(ctx, c, TabJustify::Center, lines, s.HeaderShade);
        for (const QString &t : *texts)
            rp.printTab(t);
        rp.newLine();
    }
    InvoicePrint::PrintTotalsRow(ctx, CarriedFromText, 6, 7, {TotalPrice, TotalDiscount, TotalNet, TotalTaxDuty, TotalGrand});
    rp.newLine();
    rp.setBold(false);
    SetSolidPen(ctx);
}

void PrintSaleInvoiceBody(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &q = ctx.Queries.HelpQuery;
    for (int t = TotalPrice; t <= TotalGrand; ++t)
        s.ColumnTotals[t] = 0;
    SetSolidPen(ctx);
    InvoicePrint::WalkInvoiceRows(ctx, PageBreakForm::C, "Sale_Code", [&] { SetBodyFont(ctx); }, [&] {
        constexpr TabJustify C = TabJustify::Center, R = TabJustify::Right;
        InvoicePrint::SetRowTabs(ctx, {C, C, R, C, R, R, R, R, R, R, R});
        const std::int64_t amounts[5] = {fieldInt(ctx, "TotalPrice"), fieldInt(ctx, "DiscountAmount"),
                                         fieldInt(ctx, "NetAmount"), fieldInt(ctx, "SumTaxDuty"), fieldInt(ctx, "SumAmount")};
        InvoicePrint::PrintGoodsCells(ctx, q.field(QStringLiteral("Quantity")).asFloat());
        rp.printTab(AmountText(fieldInt(ctx, "Price")));
        for (int t = 0; t < 5; ++t) {
            rp.printTab(AmountText(amounts[t]));
            s.ColumnTotals[t] += amounts[t];
        }
    });
}

void PrintSaleInvoiceFooter(TReportContext &ctx)
{
    printSaleFooter(ctx, {TotalPrice, TotalDiscount, TotalNet, TotalTaxDuty, TotalGrand});
}

// ---- simple invoice ----

void PrintSimpleSaleInvoiceHeader(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    printSaleHeaderTop(ctx, QStringLiteral("صورتحساب فروش کالا(خدمات)"));
    InvoicePrint::PrintItemsCaptionLine(ctx, QStringLiteral("مشخصات کالا(خدمات): "));
    SetCaptionFont(ctx);
    rp.clearTabs();
    for (int c = 1; c <= 7; ++c)
        SetColumnTab(ctx, c, TabJustify::Center, BoxAll, s.HeaderShade);
    for (const QString &t : {QStringLiteral("رديف"), QStringLiteral("کد کالا"), QStringLiteral("شرح کالا يا خدمات"),
                             QStringLiteral("واحد"), QStringLiteral("تعداد/مقدار"), QStringLiteral("مبلغ واحد"),
                             QStringLiteral("مبلغ کل")})
        rp.printTab(t);
    rp.newLine();
    if (s.ColumnTotals[TotalGrand] > 0) {
        InvoicePrint::PrintTotalsRow(ctx, CarriedFromText, 6, 7, {TotalGrand});
        rp.newLine();
    }
    rp.setBold(false);
    SetSolidPen(ctx);
}

void PrintSimpleSaleInvoiceBody(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &q = ctx.Queries.HelpQuery;
    s.ColumnTotals[TotalGrand] = 0;
    SetSolidPen(ctx);
    InvoicePrint::WalkInvoiceRows(ctx, PageBreakForm::A, "Sale_Code", [&] { SetBodyFont(ctx); }, [&] {
        constexpr TabJustify C = TabJustify::Center, R = TabJustify::Right;
        InvoicePrint::SetRowTabs(ctx, {C, C, R, C, R, R, R});
        const double quantity = q.field(QStringLiteral("Quantity")).asFloat();
        const std::int64_t net = NetUnitPrice(fieldInt(ctx, "Price"), fieldInt(ctx, "DiscountAmount"), quantity);
        InvoicePrint::PrintGoodsCells(ctx, quantity);
        rp.printTab(AmountText(net));
        rp.printTab(AmountText(RowAmountAtNetPrice(net, quantity)));
        // The invoice total is what the invoice records (tax and duty included), not the sum of
        // amounts at rounded net prices.
        s.ColumnTotals[TotalGrand] += fieldInt(ctx, "SumAmount");
    });
}

void PrintSimpleSaleInvoiceFooter(TReportContext &ctx)
{
    printSaleFooter(ctx, {TotalGrand});
}
