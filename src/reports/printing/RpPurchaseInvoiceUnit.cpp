#include "reports/printing/RpPurchaseInvoiceUnit.h"

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "data/MethodsAccountNames.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/RpSaleInvoiceUnit.h"

namespace {

// The three totals these forms keep, in the invoice slots: amount, tax and duty, total.
enum Total { TotalAmount = 0, TotalTaxDuty = 3, TotalGrand = 4 };
const std::vector<int> ThreeTotals{TotalAmount, TotalTaxDuty, TotalGrand};

const QString SumText = QStringLiteral("جمع");

QString field(const TReportContext &ctx, const char *name)
{
    return ctx.Queries.HelpQuery.field(QLatin1String(name)).asString();
}

qint64 fieldInt(const TReportContext &ctx, const char *name)
{
    return ctx.Queries.HelpQuery.field(QLatin1String(name)).asInt64();
}

// Page top lines, remarks, balance and the title band of the purchase and expense invoices.
void printDocumentTop(TReportContext &ctx, const char *remarksField, const char *codeField, const char *dateField,
                      Byte balanceKind, const QString &title)
{
    TReportState &s = ctx.State;
    BeginReportHeader(ctx);
    s.DescLines[0] = field(ctx, remarksField);
    s.CurrentDocCode = std::int32_t(fieldInt(ctx, codeField));
    const QString date = field(ctx, dateField);
    if (s.BalanceDocCode != s.CurrentDocCode) {
        s.ColumnTotals[BalanceSlot] = GetPersonBalanceForInvoice(ctx, balanceKind, fieldInt(ctx, "Person_Code"),
                                                                 ctx.PeriodBeginDate, date);
        s.BalanceDocCode = s.CurrentDocCode;
    }
    PrintPageNumberLine(ctx);
    PrintHeaderLineAt(ctx, 0.5, QStringLiteral("شماره: ") + QString::number(s.CurrentDocCode), TabJustify::Right);
    PrintHeaderLineAt(ctx, 1.0, QStringLiteral("تاريخ : ") + RLM + date, TabJustify::Right);
    if (balanceKind == 1) {
        PrintHeaderLineAt(ctx, 1.0, QStringLiteral("نوع فاکتور : ") + RLM + field(ctx, "Entry_Type"), TabJustify::Left);
        const int sellerType = int(fieldInt(ctx, "SellerType"));
        const QString kind = sellerType == 1   ? QStringLiteral("عادي")
                             : sellerType == 2 ? QStringLiteral("طرف معامله خارجي که در ايران اقامت و فعاليت اقتصادي ندارد")
                                               : QString();
        PrintHeaderLineAt(ctx, 1.5, QStringLiteral("نوع فروشنده : ") + RLM + kind, TabJustify::Left);
    }
    PrintReportTitleBand(ctx, title);
    ctx.Rp.newLine();
}

void printCaptionRow(TReportContext &ctx, const QStringList &captions, std::uint8_t lines)
{
    ctx.Rp.clearTabs();
    for (int c = 1; c <= int(captions.size()); ++c)
        SetColumnTab(ctx, c, TabJustify::Center, lines, ctx.State.HeaderShade);
    for (const QString &t : captions)
        ctx.Rp.printTab(t);
    ctx.Rp.newLine();
}

void setFooterFont(TReportContext &ctx)
{
    SetRowPen(ctx);
    ctx.Rp.setFont(ctx.Settings.RpFontName.text(), ctx.Settings.RpFontSize + 2);
    ctx.Rp.setFontColor(TColorToRgb(ctx.Settings.TitlesColor));
    ctx.Rp.setBold(true);
}

void zeroThreeTotals(TReportState &s)
{
    for (int t : ThreeTotals)
        s.ColumnTotals[t] = 0;
}

} // namespace

void DepreciationAccount(std::int64_t generalCode, std::int64_t subCode, std::int64_t detailCode, QString &code, QString &name)
{
    QString general, sub, detail;
    if (detailCode != 0) {
        TMethods::GetSubAccountName(subCode, sub);
        TMethods::GetDetAccountName(detailCode, detail);
        code = QString::number(detailCode);
        name = sub + QStringLiteral("/") + detail;
    } else if (subCode != 0) {
        TMethods::GetGenAccountName(generalCode, general);
        TMethods::GetSubAccountName(subCode, sub);
        code = QString::number(subCode);
        name = general + QStringLiteral(" / ") + sub;
    } else {
        TMethods::GetGenAccountName(generalCode, general);
        code = QString::number(generalCode);
        name = general;
    }
}

// ---- purchase invoice ----

void PrintPurchaseInvoiceHeader(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    printDocumentTop(ctx, "PurchaseDocuments", "Purchase_Code", "Purchase_Date", 1,
                     QStringLiteral("صورتحساب خريد کالا يا خدمات"));
    s.BodyTopY = ctx.Rp.yPos();
    if (s.CurrentDocCode != s.LastPrintedKey)
        InvoicePrint::PrintPartyBlock(ctx, fieldInt(ctx, "Person_Code"),
                                      QStringLiteral("مشخصات فروشنده(ارائه دهنده خدمات) : "), false);
    InvoicePrint::PrintItemsCaptionLine(ctx, QStringLiteral("مشخصات کالا(خدمات): "));
    SetCaptionFont(ctx);
    SetSolidPen(ctx);
    printCaptionRow(ctx,
                    {QStringLiteral("رديف"), QStringLiteral("کد کالا"), QStringLiteral("شرح کالا يا خدمات"),
                     QStringLiteral("واحد"), QStringLiteral("تعداد"), QStringLiteral("مبلغ واحد"), QStringLiteral("مبلغ کل"),
                     QStringLiteral("ماليات"), QStringLiteral("جمع مبلغ کل")},
                    BoxLeft | BoxRight | BoxTop);
    printCaptionRow(ctx,
                    {QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                     QStringLiteral("و عوارض"), QStringLiteral("وماليات وعوارض")},
                    BoxLeft | BoxRight | BoxBottom);
    ctx.Rp.setBold(false);
    SetRowPen(ctx);
}

void PrintPurchaseInvoiceBody(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &q = ctx.Queries.HelpQuery;
    zeroThreeTotals(s);
    InvoicePrint::WalkInvoiceRows(ctx, PageBreakForm::C, "Purchase_Code", [&] { SetBodyFont(ctx); SetRowPen(ctx); }, [&] {
        constexpr TabJustify C = TabJustify::Center, R = TabJustify::Right;
        InvoicePrint::SetRowTabs(ctx, {C, C, R, C, R, R, R, R, R});
        const std::int64_t amounts[3] = {fieldInt(ctx, "TotalPrice"), fieldInt(ctx, "SumTaxDuty"), fieldInt(ctx, "SumAmount")};
        InvoicePrint::PrintGoodsCells(ctx, q.field(QStringLiteral("Quantity")).asFloat());
        rp.printTab(AmountText(fieldInt(ctx, "Price")));
        for (int i = 0; i < 3; ++i) {
            rp.printTab(AmountText(amounts[i]));
            s.ColumnTotals[ThreeTotals[i]] += amounts[i];
        }
    });
}

void PrintPurchaseInvoiceFooter(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    setFooterFont(ctx);
    InvoicePrint::PrintTotalsRow(ctx, SumText, 6, 7, ThreeTotals);
    ctx.Rp.newLine();
    InvoicePrint::PrintWordsCell(ctx, s.ColumnTotals[TotalGrand]);
    ctx.Rp.newLine();
    if (s.GroupFinished) {
        ctx.Rp.newLine();
        InvoicePrint::PrintSignatureAndPayable(ctx, QStringLiteral("مهروامضاي خريدار "), QStringLiteral("مهروامضاي فروشنده "),
                                               s.ColumnTotals[TotalGrand]);
        zeroThreeTotals(s);
    }
    s.GroupFinished = false;
    ctx.Rp.setBold(false);
    s.DescLines[0].clear();
}

// ---- expense invoice ----

void PrintExpenseInvoiceHeader(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    printDocumentTop(ctx, "ExpenseDocuments", "Expense_Code", "Expense_Date", 5, QStringLiteral("صورتحساب هزينه ها"));
    InvoicePrint::PrintPartyBlock(ctx, fieldInt(ctx, "Person_Code"), QStringLiteral("مشخصات طرف حساب : "), true);
    InvoicePrint::PrintItemsCaptionLine(ctx, QStringLiteral("شرح هزينه ها: "));
    s.BodyTopY = ctx.Rp.yPos();
    SetCaptionFont(ctx);
    SetSolidPen(ctx);
    printCaptionRow(ctx,
                    {QStringLiteral("رديف"), QStringLiteral("کد هزينه"), QStringLiteral("نام حساب هزينه"),
                     QStringLiteral("مبلغ هزينه"), QStringLiteral("ماليات و عوارض"), QStringLiteral("جمع مبلغ هزينه")},
                    BoxAll);
    ctx.Rp.setBold(false);
    SetRowPen(ctx);
}

void PrintExpenseInvoiceBody(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &q = ctx.Queries.HelpQuery;
    zeroThreeTotals(s);
    const int cName = q.column(QStringLiteral("SubAcc_Name")), cGeneral = q.column(QStringLiteral("GenAcc_Name"));
    InvoicePrint::WalkInvoiceRows(ctx, PageBreakForm::C, "Expense_Code", [&] { SetBodyFont(ctx); SetRowPen(ctx); }, [&] {
        constexpr TabJustify C = TabJustify::Center, R = TabJustify::Right;
        InvoicePrint::SetRowTabs(ctx, {C, C, R, R, R, R});
        const std::int64_t amounts[3] = {fieldInt(ctx, "Expense_Amount"), fieldInt(ctx, "SumTaxDuty"), fieldInt(ctx, "SumAmount")};
        rp.printTab(PlainNumber(fieldInt(ctx, "Entry_No")));
        rp.printTab(PlainNumber(fieldInt(ctx, "Sub_Code")));
        rp.printTab(InvoicePrint::GoodsDescription(q.field(cGeneral).asString(), q.field(cName).asString()));
        for (int i = 0; i < 3; ++i) {
            rp.printTab(AmountText(amounts[i]));
            s.ColumnTotals[ThreeTotals[i]] += amounts[i];
        }
    });
}

void PrintExpenseInvoiceFooter(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    setFooterFont(ctx);
    InvoicePrint::PrintTotalsRow(ctx, SumText, 3, 4, ThreeTotals);
    ctx.Rp.newLine();
    if (s.GroupFinished) {
        InvoicePrint::PrintWordsCell(ctx, s.ColumnTotals[TotalGrand]);
        ctx.Rp.newLine();
        ctx.Rp.newLine();
        InvoicePrint::PrintSignatureAndPayable(ctx, QStringLiteral("مهروامضاي هزينه کننده "),
                                               QStringLiteral("مهروامضاي طرف حساب "), s.ColumnTotals[TotalGrand]);
        zeroThreeTotals(s);
    }
    s.GroupFinished = false;
    ctx.Rp.setBold(false);
    s.DescLines[0].clear();
}

// ---- depreciation list ----

void PrintDepreciationExpenseHeader(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    BeginReportHeader(ctx);
    s.DescLines = {};
    PrintPageNumberLine(ctx);
    PrintPreparationDateLine(ctx, QStringLiteral("تاريخ تهيه گزارش : "));
    PrintReportTitleBand(ctx, QStringLiteral("صورتحساب هزينه هاي استهلاک"));
    rp.newLine();
    rp.setFontSize(ctx.Settings.RpFontSize);
    rp.printLeft(QStringLiteral(" همه مبالغ درج شده برحسب (") + s.MoneyUnitName + QStringLiteral(") مي باشد ") + RLM,
                 rp.marginLeft() + 1);
    rp.newLine();
    s.BodyTopY = rp.yPos();
    SetCaptionFont(ctx);
    printCaptionRow(ctx,
                    {QStringLiteral("سند"), QStringLiteral("عطف"), QStringLiteral("تاريخ"), QStringLiteral("نوع سند"),
                     QStringLiteral("کد حساب"), QStringLiteral("نام حساب"), QStringLiteral("مبلغ"), QStringLiteral("شرح")},
                    BoxAll);
    rp.setBold(false);
    SetRowPen(ctx);
}

void PrintDepreciationExpenseBody(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    ReportQuery &q = ctx.Queries.HelpQuery;
    s.ColumnTotals[TotalAmount] = 0;
    s.GroupFinished = false;
    s.FooterReserveLines = 3;
    ApplyPageBreakRule(ctx, PageBreakForm::A);
    SetBodyFont(ctx);
    s.RowShade = 0;
    for (q.first(); !q.eof();) {
        NextRowShade(ctx);
        rp.clearTabs();
        for (int c = 1; c <= 8; ++c)
            SetColumnTab(ctx, c, c <= 5 ? TabJustify::Center : TabJustify::Right, BoxLeft | BoxRight | BoxBottom, s.RowShade);
        QString code, name;
        DepreciationAccount(fieldInt(ctx, "General_Code"), fieldInt(ctx, "Sub_Code"), fieldInt(ctx, "Detail_Code"), code, name);
        const std::int64_t amount = fieldInt(ctx, "Depreciation_Amount");
        rp.printTab(PlainNumber(fieldInt(ctx, "Depreciation_Code")));
        rp.printTab(PlainNumber(fieldInt(ctx, "Conjunction_No")));
        rp.printTab(RLM + field(ctx, "Depreciation_Date") + RLM);
        rp.printTab(field(ctx, "Doc_Type") + RLM);
        rp.printTab(code);
        rp.printTab(RLM + name);
        rp.printTab(AmountText(amount));
        rp.printTab(field(ctx, "DepreciationDocuments") + RLM);
        s.ColumnTotals[TotalAmount] += amount;
        rp.newLine();
        q.next();
        if (LineLimitReached(ctx)) {
            rp.newPage();
            SetBodyFont(ctx);
        }
    }
    s.GroupFinished = true;
}

void PrintDepreciationExpenseFooter(TReportContext &ctx)
{
    TReportState &s = ctx.State;
    ReportCanvas &rp = ctx.Rp;
    if (!s.GroupFinished)
        return;
    setFooterFont(ctx);
    rp.clearTabs();
    SetSpanTab(ctx, 1, 6, TabJustify::Left, BoxLeft | BoxRight | BoxBottom, s.HeaderShade);
    SetColumnTab(ctx, 7, TabJustify::Right, BoxLeft | BoxRight | BoxBottom, s.HeaderShade);
    SetColumnTab(ctx, 8, TabJustify::Right, BoxLeft | BoxRight | BoxBottom, s.HeaderShade);
    rp.printTab(SumText);
    rp.printTab(AmountText(s.ColumnTotals[TotalAmount]));
    rp.printTab(QString());
    rp.newLine();
    InvoicePrint::PrintWordsCell(ctx, s.ColumnTotals[TotalAmount]);
    rp.newLine();
    rp.newLine();
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const double x0 = rp.marginLeft(), q = s.QuarterWidth;
    const std::pair<QString, QString> rows[2] = {{QStringLiteral("مهروامضاي هزينه کننده "), QStringLiteral("توضيحات: ") + RLM},
                                                 {QString(), QString(RLM)}};
    const std::uint8_t lines[2] = {BoxLeft | BoxRight | BoxTop, BoxLeft | BoxRight | BoxBottom};
    for (int r = 0; r < 2; ++r) {
        rp.clearTabs();
        SetTabAt(ctx, x0, q, TabJustify::Center, lines[r], s.BodyShade);
        SetTabAt(ctx, x0 + q, 3 * q, TabJustify::Right, lines[r], s.BodyShade);
        rp.printTab(rows[r].first);
        rp.printTab(rows[r].second);
        rp.newLine();
    }
    s.ColumnTotals[TotalAmount] = 0;
    s.GroupFinished = false;
}
