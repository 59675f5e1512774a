#include <QTemporaryDir>

#include <functional>

#include "TradeDocumentsFixture.h"
#include "common/AmountUnit.h"
#include "data/MethodsReports.h"
#include "reports/printing/ReportCatalog.h"
#include "reports/ReportPageSetupUnit.h"
#include "reports/printing/RpInvoicePartsUnit.h"
#include "reports/printing/RpPurchaseInvoiceUnit.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"
#include "support/SheetReader.h"
#include "support/ZipReader.h"
#include "support/Figures.h"

namespace {

const QString Carried = QStringLiteral("جمع نقل به صفحه بعد");
const QString CarriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
const QString GrandTotal = QStringLiteral("جمع کل");

QStringList amounts(std::initializer_list<qint64> values)
{
    QStringList out;
    for (qint64 v : values)
        out << AmountText(v);
    return out;
}

// Body rows of a page: rows whose first (rightmost) cell holds a row number and whose lines are the body's.
int bodyRows(const ReportDocument &doc, int page)
{
    int n = 0;
    for (const auto &row : doc.rowsOfPage(page))
        if (row.size() >= 7 && row[0]->boxLines == (BoxLeft | BoxRight | BoxBottom) && row[0]->shade != 10)
            ++n;
    return n;
}

using TradeDocumentPrints = TradeDocuments;

TEST_P(TradeDocumentPrints, TheSimpleInvoicePrintsANetUnitPriceAndTheRecordedTotal)
{
    sale(1, QStringLiteral("1403/02/10"), buyer, {{3, 10000, 1000}, {2, 5000, 0, 450, 0}});
    ASSERT_TRUE(PrintSaleDocument(1, DisplaySimpleSaleInvoice));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    // Each row prints its own amount (29000, and 10000 with 450 of tax), so the rows add up to the
    // invoice's total, and the unit price its amount comes to, with the decimals that make the
    // row read true: 9,666.7 x 3 is 29,000 where 9,667 x 3 would read 29,001.
    const QString rice = GoodsDescription(QStringLiteral("مواد غذایی"), QStringLiteral("برنج هاشمی"));
    const QString kilo = RLM + QStringLiteral("کیلوگرم");
    EXPECT_TRUE(HasRows(doc, 1,
                        {{Figure("1"), Figure("4010001"), rice, kilo, FormatDecimalAmount(QStringLiteral(","), 3, 2),
                          FormatDecimalAmount(QStringLiteral(","), 9666.7, 1), Figure("29,000")},
                         {Figure("2"), Figure("4010001"), rice, kilo, FormatDecimalAmount(QStringLiteral(","), 2, 2),
                          Figure("5,225"), Figure("10,450")},
                         {GrandTotal, Figure("39,450")}}));
    for (const auto &row : doc.rowsOfPage(1))
        if (row.size() == 7 && row[0]->text == Figure("1")) {
            EXPECT_EQ(row[2]->justify, TabJustify::Right);
            EXPECT_EQ(row[0]->justify, TabJustify::Center);
        }
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("قابل پرداخت: ") + Figure("39,450")));
    EXPECT_FALSE(pageHasText(doc, 1, CarriedFrom)); // a first page carries nothing
}

// Three at 20,000 less a discount of 5,000: the row's amount is 55,000 and its unit price
// 18,333.3 (3 x 18,333 would read 54,999), on both forms that print net unit prices, so each row
// reads true and the rows add up to the total printed under them.
TEST_P(TradeDocumentPrints, PrintedRowsAddUpToTheTotalWhenARowHasADiscount)
{
    sale(1, QStringLiteral("1403/02/10"), buyer, {{3, 20000, 5000}, {1, 700}});
    for (const TReportType type : {DisplaySimpleSaleInvoice, PrintOnThermalPrinter}) {
        SCOPED_TRACE(int(type));
        ASSERT_TRUE(PrintSaleDocument(1, type));
        const PrintedRow first = RowStartingWith(printed(), 1, type == PrintOnThermalPrinter ? QStringLiteral("1") : Figure("1"));
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(first.mid(first.size() - 2), (QStringList{FormatDecimalAmount(QStringLiteral(","), 18333.3, 1), Figure("55,000")}));
        EXPECT_EQ(RowStartingWith(printed(), 1, GrandTotal), QStringList{GrandTotal} + amounts({55700}));
    }
    // The receipt says what was taken off its prices.
    EXPECT_TRUE(HasRows(printed(), 1, {{QStringLiteral("تخفيف"), Figure("5,000")}}));
}

// A return prints under its own kind and says what the buyer gets back; a document without a
// party (the opening stock) is neither to pay nor to receive.
TEST_P(TradeDocumentPrints, AReturnPrintsUnderItsKindAndWhatTheBuyerGetsBack)
{
    sale(1, QStringLiteral("1403/02/10"), buyer, {{3, 60000, 20000}});
    receipt(buyer, QStringLiteral("1403/02/10"), 160000);
    sale(2, QStringLiteral("1403/02/12"), buyer, {{1, 53333}}, QString(), 4);
    exec(QStringLiteral("UPDATE Jobs_Sale SET Exit_Type = ? WHERE Sale_Code = 2"), {QStringLiteral("برگشت از فروش کالا")});
    for (const bool balances : {false, true}) {
        storeSettings([balances](TReportSettings &s) { s.ShowFactorCreditDebit = balances; });
        for (const TReportType type : {DisplaySaleInvoice, DisplaySimpleSaleInvoice}) {
            SCOPED_TRACE(int(type));
            ASSERT_TRUE(PrintSaleDocument(2, type));
            EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("صورتحساب برگشت از فروش کالا")));
            EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("قابل دريافت: ") + Figure("53,333")));
            EXPECT_FALSE(pageHasText(printed(), 1, QStringLiteral("قابل پرداخت: ")));
        }
    }
    // Before the return the buyer owed nothing.
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("بدهي تا تاريخ سند: ") + Figure("0")));
    ASSERT_TRUE(PrintSaleDocument(1, DisplaySaleInvoice));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("صورتحساب فروش کالا يا خدمات")));

    exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES (?)"), {QStringLiteral("مرکزی")});
    const qint64 warehouse = year.scalar(QStringLiteral("SELECT MAX(Warehouse_Code) FROM Jobs_Warehouse")).toLongLong();
    year.openingStock(QStringLiteral("1403/01/01"), {{warehouse, {{401, 4010001, QStringLiteral("کیلوگرم"), 10, 100}}}});
    const int opening = year.scalar(QStringLiteral("SELECT MAX(Purchase_Code) FROM Jobs_Purchase")).toInt();
    ASSERT_TRUE(PrintPurchaseDocument(opening));
    EXPECT_FALSE(pageHasText(printed(), 1, QStringLiteral("قابل پرداخت: ")));
    EXPECT_FALSE(pageHasText(printed(), 1, QStringLiteral("قابل دريافت: ")));
}

TEST_P(TradeDocumentPrints, ATwoPageOfficialInvoiceCarriesItsTotalsAcrossThePage)
{
    QList<SaleRow> rows;
    for (int i = 0; i < 40; ++i)
        rows << SaleRow{2, 1000, 100, 50, 25};
    sale(7, QStringLiteral("1403/03/01"), buyer, rows, QStringLiteral("ارسال با پیک"));
    ASSERT_TRUE(PrintSaleDocument(7, DisplaySaleInvoice));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    const qint64 k = bodyRows(doc, 1);
    EXPECT_EQ(k + bodyRows(doc, 2), 40);
    ASSERT_GT(k, 10);
    const QStringList carried = amounts({2000 * k, 100 * k, 1900 * k, 75 * k, 1975 * k});
    EXPECT_TRUE(HasRows(doc, 1, {QStringList{CarriedFrom} + amounts({0, 0, 0, 0, 0}), QStringList{Carried} + carried}));
    EXPECT_TRUE(HasRows(doc, 2,
                        {QStringList{CarriedFrom} + carried,
                         QStringList{GrandTotal} + amounts({80000, 4000, 76000, 3000, 79000})}));
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("هفتاد و نه هزار")));
    // The seller and buyer blocks stand on the first page only; both pages have the captions.
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("مشخصات فروشنده : ")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("نام: ") + RLM + QStringLiteral("مریم احمدی")));
    EXPECT_FALSE(pageHasText(doc, 2, QStringLiteral("مشخصات فروشنده : ")));
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("پس از تخفيف")));
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("صفحه: 2")));
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("توضيحات: ارسال با پیک")));
    EXPECT_FALSE(pageHasText(doc, 1, QStringLiteral("مهروامضاي خريدار ")));
    // The goods name with Latin letters and digits, reordered, after the category.
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("مواد غذایی / برنج هاشمی")));
}

TEST_P(TradeDocumentPrints, EachInvoiceOfAPrintStartsOnItsOwnPageWithItsOwnTotals)
{
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 1000}});
    sale(2, QStringLiteral("1403/02/02"), seller, {{2, 1000}});
    sale(3, QStringLiteral("1403/02/03"), buyer, {{3, 1000}});
    TReportParams every;
    every.Type = DisplaySaleInvoice;
    ASSERT_TRUE(PrintReport(every));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(pageHasText(doc, p, QStringLiteral("شماره: %1").arg(p)));
        EXPECT_TRUE(pageHasText(doc, p, QStringLiteral("صفحه: %1").arg(p)));
        EXPECT_EQ(RowStartingWith(doc, p, CarriedFrom), QStringList{CarriedFrom} + amounts({0, 0, 0, 0, 0}));
        EXPECT_EQ(RowStartingWith(doc, p, GrandTotal).last(), AmountText(1000 * p));
        EXPECT_TRUE(pageHasText(doc, p, QStringLiteral("مشخصات خريدار(طرف حساب) : ")));
    }
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("پخش البرز")));
}

TEST_P(TradeDocumentPrints, TheBalanceLineShowsTheBuyersCreditAndNothingIsPayable)
{
    receipt(buyer, QStringLiteral("1403/01/15"), 100000);
    sale(1, QStringLiteral("1403/02/10"), buyer, {{3, 10000, 1000}});
    storeSettings([](TReportSettings &s) { s.ShowFactorCreditDebit = true; });
    ASSERT_TRUE(PrintSaleDocument(1, DisplaySaleInvoice));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("بستانکاري تا تاريخ سند: ") + Figure("100,000")));
    // What he paid beyond this invoice is his to get back.
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("قابل دريافت: ") + Figure("71,000")));

    // A debt from an earlier invoice: the line shows it, the payable line adds this invoice.
    sale(2, QStringLiteral("1403/03/10"), seller, {{1, 50000}});
    sale(3, QStringLiteral("1403/03/11"), seller, {{1, 20000}});
    ASSERT_TRUE(PrintSaleDocument(3, DisplaySaleInvoice));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("بدهي تا تاريخ سند: ") + Figure("50,000")));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("قابل پرداخت: ") + Figure("70,000")));

    storeSettings([](TReportSettings &s) { s.ShowFactorCreditDebit = false; });
    ASSERT_TRUE(PrintSaleDocument(1, DisplaySaleInvoice));
    EXPECT_FALSE(pageHasText(printed(), 1, QStringLiteral("تا تاريخ سند: ")));
    EXPECT_TRUE(pageHasText(printed(), 1, QStringLiteral("قابل پرداخت: ") + Figure("29,000")));
}

// The texts of a page that name the invoice's party and its balance.
QStringList partyAndBalance(const ReportDocument &doc, int page)
{
    QStringList texts;
    for (const ReportCell &c : doc.pages[page - 1].cells)
        for (const char *mark : {"تا تاريخ سند", "قابل ", "نام: ", "موبايل: ", "تلفن: ", "آدرس: "})
            if (c.text.contains(QString::fromUtf8(mark)))
                texts << c.text;
    return texts;
}

// A print of many invoices prints each one's party and balance as the print of that invoice alone
// does: the balance from the period's start to the end of its date (an invoice and a return later
// on the same date counted), the money paid between them, each party his own.
TEST_P(TradeDocumentPrints, APrintOfManyInvoicesShowsEachOnesBalanceAsItsOwnPrint)
{
    receipt(buyer, QStringLiteral("1403/01/15"), 30000);
    sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 10000}});
    sale(2, QStringLiteral("1403/02/02"), seller, {{2, 5000}});
    receipt(seller, QStringLiteral("1403/02/03"), 4000);
    sale(3, QStringLiteral("1403/02/05"), buyer, {{3, 7000}});
    sale(4, QStringLiteral("1403/02/05"), buyer, {{1, 2000}}, QString(), 4);
    sale(5, QStringLiteral("1403/02/09"), seller, {{1, 9000}});
    purchase(1, QStringLiteral("1403/02/01"), seller, {{10, 1000}});
    payment(seller, QStringLiteral("1403/02/04"), 6000);
    purchase(2, QStringLiteral("1403/02/06"), seller, {{5, 1000}});
    purchase(3, QStringLiteral("1403/02/06"), buyer, {{1, 500}});
    storeSettings([](TReportSettings &s) { s.ShowFactorCreditDebit = true; });
    InstallReportCatalog();
    struct Case {
        TReportType type;
        int invoices;
        std::function<bool(int)> printOne;
    };
    const Case cases[] = {
        {DisplaySaleInvoice, 5, [](int code) { return PrintSaleDocument(code, DisplaySaleInvoice); }},
        {DisplayPurchaseInvoice, 3, [](int code) { return PrintPurchaseDocument(code); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        TReportParams every;
        every.Type = c.type;
        ASSERT_TRUE(PrintReport(every));
        const auto all = DM_Reports().LastDocument(); // kept while the single prints follow
        ASSERT_EQ(all->pageCount(), c.invoices);
        for (int code = 1; code <= c.invoices; ++code) {
            SCOPED_TRACE(code);
            ASSERT_TRUE(c.printOne(code));
            const QStringList alone = partyAndBalance(printed(), 1);
            EXPECT_GE(alone.size(), 6);
            EXPECT_EQ(partyAndBalance(*all, code), alone);
        }
    }
    // The third sale: 30000 paid, 10000 bought before it, then 21000 less the 2000 returned.
    TReportParams sales;
    sales.Type = DisplaySaleInvoice;
    ASSERT_TRUE(PrintReport(sales));
    EXPECT_TRUE(pageHasText(printed(), 3, QStringLiteral("بستانکاري تا تاريخ سند: ") + AmountText(22000)));
    EXPECT_TRUE(pageHasText(printed(), 3, QStringLiteral("قابل دريافت: ") + AmountText(1000)));
}

TEST_P(TradeDocumentPrints, TheReceiptIsOnePageAsLongAsItsRowsNeed)
{
    QList<SaleRow> seven;
    for (int i = 0; i < 7; ++i)
        seven << SaleRow{1, 1500};
    sale(1, QStringLiteral("1403/04/01"), buyer, seven, QString(100, QLatin1Char('a')).replace(9, 1, QStringLiteral(" "))
                                                              .replace(40, 1, QStringLiteral(" "))
                                                              .replace(70, 1, QStringLiteral(" ")));
    ASSERT_TRUE(PrintSaleDocument(1, PrintOnThermalPrinter));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_DOUBLE_EQ(doc.pageHeight, 15); // 7 div 2 + 12
    EXPECT_DOUBLE_EQ(doc.pageWidth, 8);
    EXPECT_FALSE(pageHasText(doc, 1, QStringLiteral("مشخصات فروشنده : ")));
    EXPECT_EQ(RowStartingWith(doc, 1, GrandTotal), QStringList{GrandTotal} + amounts({10500}));
    // Two boxed remark lines, the first within 58 characters.
    QStringList remarks;
    for (const auto &row : doc.rowsOfPage(1))
        if (row.size() == 1 && row[0]->text.startsWith(RLM + QStringLiteral("aaa")))
            remarks << row[0]->text;
    ASSERT_EQ(remarks.size(), 2);
    EXPECT_LE(remarks[0].size() - 1, 58);
    // Stored settings come back: the roll's paper, lines and colours were for this print only.
    TReportSettings stored;
    LoadReportSettings(stored);
    EXPECT_EQ(stored.PaperSize, PaperSizeA4);
    EXPECT_EQ(ReportSettingsToBytes(ReportSettings), ReportSettingsToBytes(stored));
    EXPECT_EQ(CurrentReportType, NonReport);
    EXPECT_FALSE(DM_Reports().HelpQuery.isActive());

    // Sixty rows at a large font need more than 42 cm: the roll grows to hold them.
    QList<SaleRow> sixty;
    for (int i = 0; i < 60; ++i)
        sixty << SaleRow{1, 100};
    sale(2, QStringLiteral("1403/04/02"), buyer, sixty);
    storeSettings([](TReportSettings &s) { s.RpFontSize = 16; });
    ASSERT_TRUE(PrintSaleDocument(2, PrintOnThermalPrinter));
    const ReportDocument &tall = printed();
    ASSERT_EQ(tall.pageCount(), 1);
    double bottom = 0;
    for (const ReportCell &c : tall.pages[0].cells)
        bottom = std::max(bottom, c.y + c.height);
    EXPECT_GT(tall.pageHeight, ThermalReceiptLength(60));
    EXPECT_LE(bottom, tall.pageHeight - 0.2 + 1e-9);
}

// A print works on its own copy of the settings: while the roll is shown, the settings in memory
// are still the stored page.
TEST_P(TradeDocumentPrints, APrintLeavesTheSettingsInMemoryAlone)
{
    sale(1, QStringLiteral("1403/04/01"), buyer, {{1, 1500}});
    ScriptedReportWindows windows;
    TReportSettings during;
    windows.OnPreview = [&] { during = ReportSettings; };
    ASSERT_TRUE(PrintSaleDocument(1, PrintOnThermalPrinter));
    ASSERT_NE(windows.Previewed, nullptr);
    EXPECT_DOUBLE_EQ(windows.Previewed->pageWidth, 8);
    TReportSettings stored;
    LoadReportSettings(stored);
    EXPECT_EQ(ReportSettingsToBytes(during), ReportSettingsToBytes(stored));
}

TEST_P(TradeDocumentPrints, AnEmptyDocumentIsRefusedAndASecondPrintWaits)
{
    EXPECT_FALSE(PrintSaleDocument(99, DisplaySimpleSaleInvoice));
    EXPECT_EQ(dialogs.lastText(), MsgReportEmpty);
    EXPECT_EQ(CurrentReportType, NonReport);

    sale(1, QStringLiteral("1403/02/10"), buyer, {{1, 1000}});
    {
        TReportPrintSession running(JobsLedger);
        EXPECT_FALSE(PrintSaleDocument(1, DisplaySimpleSaleInvoice));
        EXPECT_EQ(CurrentReportType, JobsLedger);
    }
    EXPECT_EQ(CurrentReportType, NonReport);
    EXPECT_TRUE(PrintSaleDocument(1, DisplaySimpleSaleInvoice));
}

TEST_P(TradeDocumentPrints, AnInvoiceWrittenToPdf)
{
    sale(1, QStringLiteral("1403/02/10"), buyer, {{1, 1000}});
    QTemporaryDir dir;
    TPrintSetup setup;
    setup.Destination = ReportDestination::File;
    setup.FileName = dir.filePath(QStringLiteral("sale.pdf"));
    ASSERT_TRUE(PrintSaleDocument(1, DisplaySaleInvoice, {&setup, false}));
    QFile f(setup.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    setup.Format = ReportFileFormat::Xlsx;
    setup.FileName = dir.filePath(QStringLiteral("sale.xlsx"));
    ASSERT_TRUE(PrintSaleDocument(1, DisplaySaleInvoice, {&setup, false}));
    // The workbook holds the printed table: its captions, the row as printed and the grand total,
    // not the columns of the rows the report was printed from.
    const QString strings = QString::fromUtf8(ReadZipMembers(setup.FileName).value(QStringLiteral("xl/sharedStrings.xml")));
    for (const QString &text : {QStringLiteral("جمع مبلغ کل با ماليات و عوارض"), GrandTotal, QStringLiteral("مواد غذایی / برنج هاشمی")})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + text + QStringLiteral("</t>"))) << text.toStdString();
    // The row's amount is a number a spreadsheet sums.
    bool amount = false;
    for (const TSheetCell &cell : ReadFirstSheet(setup.FileName).Cells)
        amount = amount || (cell.Number && cell.Value == 1000);
    EXPECT_TRUE(amount);
    EXPECT_FALSE(strings.contains(QStringLiteral("SaleDocuments")));
    EXPECT_FALSE(strings.contains(RLM));
}

TEST_P(TradeDocumentPrints, APurchaseInvoiceOfThreePagesEndsEachPageWithItsTotalsInWords)
{
    QList<SaleRow> rows;
    for (int i = 0; i < 70; ++i)
        rows << SaleRow{1, 2000, 0, 100, 20};
    purchase(4, QStringLiteral("1403/05/05"), seller, rows);
    ASSERT_TRUE(PrintPurchaseDocument(4));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 3);
    qint64 sofar = 0;
    for (int p = 1; p <= 3; ++p) {
        sofar += bodyRows(doc, p);
        EXPECT_EQ(RowStartingWith(doc, p, QStringLiteral("جمع")),
                  QStringList{QStringLiteral("جمع")} + amounts({2000 * sofar, 120 * sofar, 2120 * sofar}));
        EXPECT_EQ(pageHasText(doc, p, QStringLiteral("مهروامضاي فروشنده ")), p == 3);
        EXPECT_EQ(pageHasText(doc, p, QStringLiteral("مشخصات فروشنده(ارائه دهنده خدمات) : ")), p == 1);
    }
    EXPECT_EQ(sofar, 70);
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("صورتحساب خريد کالا يا خدمات")));
    EXPECT_TRUE(pageHasText(doc, 1, QStringLiteral("نوع فروشنده : ") + RLM + QStringLiteral("عادي")));
}

TEST_P(TradeDocumentPrints, AnExpenseInvoiceRepeatsItsPartyBlockOnEveryPage)
{
    QList<qint64> lines;
    for (int i = 0; i < 30; ++i)
        lines << 10000;
    expense(2, QStringLiteral("1403/06/01"), seller, lines);
    payment(seller, QStringLiteral("1403/05/30"), 100000);
    storeSettings([](TReportSettings &s) { s.ShowFactorCreditDebit = true; });
    ASSERT_TRUE(PrintExpenseDocument(2));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    for (int p = 1; p <= 2; ++p)
        EXPECT_TRUE(pageHasText(doc, p, QStringLiteral("مشخصات طرف حساب : ")));
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("مهروامضاي طرف حساب ")));
    // Owed to the party: 330000 in expenses with tax, less the 100000 paid.
    EXPECT_TRUE(pageHasText(doc, 2, QStringLiteral("قابل پرداخت: ") + Figure("230,000")));
}

TEST_P(TradeDocumentPrints, TheDepreciationListNamesTheAccountOfEachLevel)
{
    depreciation(1, QStringLiteral("1403/07/01"), 601, 0, 0, 5000);
    depreciation(2, QStringLiteral("1403/07/02"), 601, 6010001, 0, 6000);
    depreciation(3, QStringLiteral("1403/07/03"), 601, 6010001, 60100011, 7000);
    ASSERT_TRUE(PrintDepreciationDocument(1));
    EXPECT_EQ(RowStartingWith(printed(), 1, Figure("1")).mid(4, 2),
              (QStringList{QStringLiteral("601"), RLM + QStringLiteral("هزینه های عمومی")}));
    QString code, name;
    DepreciationAccount(601, 6010001, 60100011, code, name);
    EXPECT_EQ(code, QStringLiteral("60100011"));
    EXPECT_EQ(name, QStringLiteral("اجاره/اجاره انبار"));
    DepreciationAccount(601, 6010001, 0, code, name);
    EXPECT_EQ(name, QStringLiteral("هزینه های عمومی / اجاره"));

    for (int i = 4; i <= 40; ++i)
        depreciation(i, QStringLiteral("1403/07/04"), 601, 0, 0, 100);
    TReportParams every;
    every.Type = DisplayDepreciationExpense;
    ASSERT_TRUE(PrintReport(every));
    const ReportDocument &doc = printed();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(pageHasText(doc, 1, QStringLiteral("جمع")));
    EXPECT_EQ(RowStartingWith(doc, 2, QStringLiteral("جمع")),
              (QStringList{QStringLiteral("جمع"), Figure("21,700"), QString()}));
}

TEST_P(TradeDocumentPrints, PersonSumsKeepEachMovementUnderItsOwnName)
{
    sale(1, QStringLiteral("1403/01/01"), buyer, {{1, 1000}});
    sale(2, QStringLiteral("1403/02/01"), buyer, {{1, 300}}, QString(), 4); // returned to us
    sale(3, QStringLiteral("1404/01/01"), buyer, {{1, 999}});               // after the range
    purchase(1, QStringLiteral("1403/02/01"), buyer, {{1, 200}});
    purchase(2, QStringLiteral("1403/02/02"), buyer, {{1, 50}}, 4); // we returned it
    expense(1, QStringLiteral("1403/02/03"), buyer, {70});
    payment(buyer, QStringLiteral("1403/12/30"), 40);
    receipt(buyer, QStringLiteral("1403/03/01"), 500);
    receipt(buyer, QStringLiteral("1403/03/01"), 500); // two equal receipts are two receipts
    ReportQuery q;
    ASSERT_TRUE(TMethods::OpenCalculateSalePurchasePayOffAmount(q, buyer, QStringLiteral("1403/01/01"),
                                                                 QStringLiteral("1403/12/30")));
    ASSERT_EQ(q.recordCount(), 1);
    const auto sum = [&](const char *n) { return q.field(QLatin1String(n)).asInt64(); };
    EXPECT_EQ(sum("SumSaleAmount"), 1000);
    EXPECT_EQ(sum("SumReturnSaleAmount"), 300);
    EXPECT_EQ(sum("SumPurchaseAmount"), 200);
    EXPECT_EQ(sum("SumReturnPurchaseAmount"), 50);
    EXPECT_EQ(sum("SumExpenseAmount"), 77);
    EXPECT_EQ(sum("SumPaymentAmount"), 40);
    EXPECT_EQ(sum("SumReceivedAmount"), 1000);
    // One balance whatever the document: (S - RS) - (P - RP) - E + (payments - receipts), the
    // expense party's charges counted as what the business owes him.
    const qint64 balance = (1000 - 300) - (200 - 50) - 77 + (40 - 1000);
    EXPECT_EQ(sum("Balance"), balance);
    EXPECT_EQ(PersonBalanceForKind(0, balance), balance);
    EXPECT_EQ(PersonBalanceForKind(1, balance), -balance);
    EXPECT_EQ(PersonBalanceForKind(5, balance), -balance);
}

INSTANTIATE_ON_BOTH_ENGINES(TradeDocumentPrints);

} // namespace
