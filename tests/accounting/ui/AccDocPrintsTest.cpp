// The print buttons of the accounting document services, on both engines, read from the pages
// the print recorded: a range of documents (each on its own pages, the second's first page with
// a carried row without amounts), a classified document, a description over three lines of 40,
// a row description over as many rows as it needs, the search's rows and the ledger documents.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "accounting/ui/AccDocServicesForm.h"
#include "common/AmountUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/TradeRulesFixture.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/printing/TradeDocumentPrints.h"
#include "support/GuideAtPage.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"
#include "support/Figures.h"

namespace {

const QString CarriedFrom = QStringLiteral("جمع نقل از صفحه قبل");
const QString DocumentTotal = QStringLiteral("جمع سند");

class AccDocPrints : public TradeRulesYear
{
protected:
    static constexpr qint64 Cash = 101, Office = 3010002;
    static constexpr qint64 Desk = 90001, Chair = 90002, Lamp = 90003, Shelf = 90004;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        CompanyInfo.CompanyName = QStringLiteral("فروشگاه نمونه");
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (1, 'Assets'), (2, 'Income'), (3, 'Costs')"));
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (1, 101, 'Cash')"));
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (3, 301, ?, 'Office')"),
             {Office});
        exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES "
                            "(90001, 3010001, 301, 'Desk'), (90002, 3010001, 301, 'Chair'), (90003, 3010002, 301, 'Lamp'), "
                            "(90004, 3010002, 301, 'Shelf')"));
    }

    const ReportDocument &printed() { return *DM_Reports().LastDocument(); }
    static QString enclosed(const QString &text) { return RLM + text + RLM; }
    static bool hasText(const ReportDocument &doc, int page, const QString &text)
    {
        for (const ReportText &t : doc.pages[page - 1].texts)
            if (t.text == text)
                return true;
        return false;
    }

    ScriptedReportWindows reportWindows;
};

// Two documents in one print: each starts its pages, carries and totals only itself; the second's
// first page has the carried row, without amounts.
TEST_P(AccDocPrints, ARangePrintsEachDocumentOnItsOwnPages)
{
    year.accDocument(1, QStringLiteral("1403/02/01"), DocStateFinal, {{301, Rent, 0, 700, 0}, {Cash, 0, 0, 0, 700}}, QStringLiteral("اول"))
        .accDocument(2, QStringLiteral("1403/02/02"), DocStateFinal, {{301, Rent, Desk, 200, 0}, {Cash, 0, 0, 0, 200}},
                     QStringLiteral("دوم"));
    TFrmDisplayDocs window;
    window.EditFromDoc->setText(QStringLiteral("1"));
    window.EditToDoc->setText(QStringLiteral("2"));
    window.ChkShowConjunctionNo->setChecked(true);
    QTest::mouseClick(window.BitBtnPrint, Qt::LeftButton);
    ASSERT_TRUE(reportWindows.Previewed);
    const ReportDocument &doc = *reportWindows.Previewed;
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(RowStartingWith(doc, 1, CarriedFrom).isEmpty());
    EXPECT_TRUE(HasRows(doc, 1,
                        {{Figure("1"), PlainNumber(Rent), enclosed(QStringLiteral("Costs / Rent")), QString(), QString(),
                          enclosed(QString()), Figure("700"), QString()},
                         {DocumentTotal, Figure("700"), Figure("700")}}));
    EXPECT_TRUE(hasText(doc, 1, QStringLiteral("شماره عطف: 1")));
    EXPECT_TRUE(HasRows(doc, 2,
                        {{CarriedFrom, QString(), QString()},
                         {Figure("1"), PlainNumber(Rent), enclosed(QStringLiteral("Costs / Rent")), PlainNumber(Desk),
                          enclosed(QStringLiteral("Desk")), enclosed(QString()), Figure("200"), QString()},
                         {DocumentTotal, Figure("200"), Figure("200")}}));
    EXPECT_TRUE(hasText(doc, 2, QStringLiteral("شماره سند: 2")));
    EXPECT_TRUE(hasText(doc, 2, QStringLiteral("صفحه: 2")));

    // The list form of the same range, and a range with nothing in it.
    window.RadList->setChecked(true);
    QTest::mouseClick(window.BitBtnPrint, Qt::LeftButton);
    EXPECT_TRUE(HasRows(*reportWindows.Previewed, 1,
                        {{Figure("1"), Figure("1"), RLM + QStringLiteral("1403/02/01"), RLM + QStringLiteral("عادي"),
                          RLM + DocStateFinal, Figure("700"), Figure("700"), enclosed(QStringLiteral("اول"))}}));
    window.EditFromDoc->setText(QStringLiteral("7"));
    window.EditToDoc->setText(QStringLiteral("9"));
    EXPECT_FALSE(window.Print());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("محدوده اسناد (7 تا 9) وجود ندارد يا خالي است!"));
}

// One general account with two subsidiaries and four detail rows: a bold shaded row with the
// account's sums, two bold smaller rows, four small rows with partial amounts; the total is the
// general account's alone.
TEST_P(AccDocPrints, AClassifiedDocumentNestsItsAccountsAndTotalsTheGeneralOnly)
{
    year.accDocument(3, QStringLiteral("1403/02/03"), DocTypeTemporary,
                     {{301, Rent, Desk, 400, 0}, {301, Rent, Chair, 100, 0}, {301, Office, Lamp, 0, 300},
                      {301, Office, Shelf, 0, 200, QStringLiteral("قفسه دوم")}});
    TFrmDisplayDocs window;
    window.EditFromDoc->setText(QStringLiteral("3"));
    window.RadClassified->setChecked(true);
    ASSERT_TRUE(window.Print());
    const ReportDocument &doc = *reportWindows.Previewed;
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(HasRows(doc, 1,
                        {{Figure("1"), Figure("301"), enclosed(QStringLiteral("Costs")), QString(), Figure("500"), Figure("500")},
                         {QString(), PlainNumber(Rent), enclosed(QStringLiteral("Rent")), QString(), Figure("500"), QString()},
                         {QString(), PlainNumber(Desk), enclosed(QStringLiteral("Desk")), Figure("400"), QString(), QString()},
                         {QString(), PlainNumber(Chair), enclosed(QStringLiteral("Chair")), Figure("100"), QString(), QString()},
                         {QString(), PlainNumber(Office), enclosed(QStringLiteral("Office")), QString(), QString(), Figure("500")},
                         {QString(), PlainNumber(Lamp), enclosed(QStringLiteral("Lamp")), Figure("300"), QString(), QString()},
                         {QString(), PlainNumber(Shelf), enclosed(QStringLiteral("Shelf")), Figure("200"), QString(), QString()},
                         {QString(), QString(), enclosed(QStringLiteral("شرح رديف: قفسه دوم")), QString(), QString(), QString()}}));
    PrintedRow total;
    for (const PrintedRow &row : PrintedRowTexts(doc, 1))
        if (row.value(0).startsWith(QStringLiteral("جمع سند: پانصد")))
            total = row;
    EXPECT_EQ(total.mid(1), (PrintedRow{Figure("500"), Figure("500")})) << DescribeRows(PrintedRowTexts(doc, 1)).toStdString();
    // The general row bold at the body size, its subsidiaries bold a point smaller, the rows two smaller.
    const auto font = [&doc](const QString &text) { return doc.fonts[std::size_t(doc.cellsWithText(1, text).front()->font)]; };
    const ReportFont general = font(enclosed(QStringLiteral("Costs"))), sub = font(enclosed(QStringLiteral("Rent"))),
                     row = font(enclosed(QStringLiteral("Desk")));
    EXPECT_TRUE(general.bold);
    EXPECT_TRUE(sub.bold);
    EXPECT_FALSE(row.bold);
    EXPECT_EQ(sub.size, general.size - 1);
    EXPECT_EQ(row.size, general.size - 2);
    // The rows under a general account keep its shade.
    EXPECT_EQ(doc.cellsWithText(1, enclosed(QStringLiteral("Shelf"))).front()->shade,
              doc.cellsWithText(1, enclosed(QStringLiteral("Costs"))).front()->shade);
}

// Rows without a detail account: their subsidiary prints once, not again as a row of its own; a
// row's description stays, under its subsidiary.
TEST_P(AccDocPrints, AClassifiedRowWithoutADetailAccountPrintsItsSubsidiaryOnce)
{
    year.accDocument(4, QStringLiteral("1403/02/04"), DocTypeTemporary,
                     {{301, Rent, 0, 400, 0}, {301, Office, 0, 0, 400, QStringLiteral("اجاره دفتر")}});
    TFrmDisplayDocs window;
    window.EditFromDoc->setText(QStringLiteral("4"));
    window.RadClassified->setChecked(true);
    ASSERT_TRUE(window.Print());
    const ReportDocument &doc = *reportWindows.Previewed;
    const QList<PrintedRow> rows = PrintedRowTexts(doc, 1);
    EXPECT_TRUE(HasRows(doc, 1,
                        {{Figure("1"), Figure("301"), enclosed(QStringLiteral("Costs")), QString(), Figure("400"), Figure("400")},
                         {QString(), PlainNumber(Rent), enclosed(QStringLiteral("Rent")), QString(), Figure("400"), QString()},
                         {QString(), PlainNumber(Office), enclosed(QStringLiteral("Office")), QString(), QString(), Figure("400")},
                         {QString(), QString(), enclosed(QStringLiteral("شرح رديف: اجاره دفتر")), QString(), QString(), QString()}}))
        << DescribeRows(rows).toStdString();
    int named = 0;
    for (const PrintedRow &row : rows)
        named += row.contains(enclosed(QStringLiteral("Rent"))) + row.contains(enclosed(QStringLiteral("Office")));
    EXPECT_EQ(named, 2) << DescribeRows(rows).toStdString();
}

// A description of 120 characters over three lines of 40 above the title; a row description
// that needs three lines in its column prints all three.
TEST_P(AccDocPrints, LongDescriptionsPrintEveryLine)
{
    QString description;
    for (int i = 1; i <= 24; ++i)
        description += QStringLiteral("ک%1").arg(i, 3, 10, QLatin1Char('0')) + (i < 24 ? QStringLiteral(" ") : QStringLiteral("."));
    ASSERT_EQ(description.size(), 120);
    const QString rowText = QStringLiteral("پرداخت اجاره انبار مرکزی در خیابان اصلی شهر برای سه ماه نخست سال");
    year.accDocument(4, QStringLiteral("1403/02/04"), DocStateFinal, {{301, Rent, 0, 900, 0, rowText}, {Cash, 0, 0, 0, 900}},
                     description);
    TFrmDisplayDocs window;
    window.EditFromDoc->setText(QStringLiteral("4"));
    window.EditToDoc->setText(QStringLiteral("4"));
    ASSERT_TRUE(window.Print());
    const ReportDocument &doc = *reportWindows.Previewed;
    QStringList lines;
    for (const ReportText &t : doc.pages[0].texts)
        if (t.text.startsWith(RLM) && t.text.endsWith(RLM) && t.text.contains(QStringLiteral("ک0")))
            lines << t.text.mid(1, t.text.size() - 2);
    ASSERT_EQ(lines.size(), 3);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 40) << line.toStdString();
    EXPECT_EQ(lines.join(QLatin1Char(' ')), description);

    // The row's description: every line on a row of its own under its row, nothing dropped.
    QStringList words;
    int rows = 0;
    for (const PrintedRow &row : PrintedRowTexts(doc, 1))
        if (row.size() == 8 && (row[0] == Figure("1") || (row[0].isEmpty() && row[5].size() > 2))) {
            ++rows;
            words << row[5].mid(1, row[5].size() - 2);
        }
    EXPECT_GE(rows, 3);
    EXPECT_EQ(words.join(QLatin1Char(' ')), rowText);
}

// The search in documents has its help, at the guide's section on searching documents, and its exit.
TEST_P(AccDocPrints, TheSearchHasItsHelpAndExit)
{
    GuideAtPage guide({{190, 17}});
    TFrmSearchAccDocuments search([](std::int64_t) { return true; });
    search.show();
    search.BitBtnHelp->click();
    EXPECT_EQ(guide.openedPages(), QList<int>{17});
    search.BitBtnExit->click();
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(search.result(), QDialog::Rejected);
}

// The search prints its rows as found; the ledger documents each on their own pages, numbered from 1.
TEST_P(AccDocPrints, TheSearchAndTheLedgerDocumentsPrintTheirRows)
{
    year.accDocument(1, QStringLiteral("1403/02/01"), DocStateFinal, {{301, Rent, 0, 700, 0, QStringLiteral("اجاره")}, {Cash, 0, 0, 0, 700}})
        .accDocument(2, QStringLiteral("1403/03/01"), DocStateFinal,
                     {{301, Rent, 0, 200, 0, QStringLiteral("اجاره")}, {Cash, 0, 0, 0, 200}, {Cash, 0, 0, 50, 0}, {301, Rent, 0, 0, 50}});
    TFrmSearchAccDocuments search([](std::int64_t) { return true; });
    EXPECT_FALSE(search.Print()); // nothing found yet
    search.EditText->setText(QStringLiteral("اجاره"));
    ASSERT_TRUE(search.Search());
    QTest::mouseClick(search.BitBtnPrint, Qt::LeftButton);
    ASSERT_TRUE(reportWindows.Previewed);
    EXPECT_TRUE(HasRows(*reportWindows.Previewed, 1,
                        {{Figure("1"), Figure("1"), RLM + QStringLiteral("1403/02/01"), RLM + QStringLiteral("عادي"), Figure("1"),
                          PlainNumber(Rent), RLM + QStringLiteral("Rent"), Figure("700"), QString(), enclosed(QStringLiteral("اجاره"))},
                         {Figure("2"), Figure("2"), RLM + QStringLiteral("1403/03/01"), RLM + QStringLiteral("عادي"), Figure("1"),
                          PlainNumber(Rent), RLM + QStringLiteral("Rent"), Figure("200"), QString(), enclosed(QStringLiteral("اجاره"))}}));

    TFrmLedgerDocs ledger;
    ledger.EditFromDoc->setText(QStringLiteral("1"));
    ledger.EditToDoc->setText(QStringLiteral("2"));
    ASSERT_TRUE(ledger.DisplayRange());
    // The window shows what the print prints: each account's net on its side, and the ledger
    // documents' totals as their sums.
    const auto grid = [](DataSet &rows, const QStringList &columns) {
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList values;
            for (const QString &c : columns)
                values << rows.value(c).asString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    };
    EXPECT_EQ(grid(ledger.Rows->Rows(), {QStringLiteral("LedgerDoc_Code"), QStringLiteral("General_Code"), QStringLiteral("NetDebit"),
                                         QStringLiteral("NetCredit")}),
              (QStringList{QStringLiteral("1|301|700|0"), QStringLiteral("1|101|0|700"), QStringLiteral("2|301|150|0"),
                           QStringLiteral("2|101|0|150")}));
    EXPECT_EQ(grid(ledger.Documents->Rows(), {QStringLiteral("LedgerDoc_Code"), QStringLiteral("SumDebit"), QStringLiteral("SumCredit")}),
              (QStringList{QStringLiteral("1|700|700"), QStringLiteral("2|150|150")}));
    QTest::mouseClick(ledger.BitBtnPrint, Qt::LeftButton);
    const ReportDocument &doc = *reportWindows.Previewed;
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(HasRows(doc, 1,
                        {{CarriedFrom, QString(), QString()},
                         {Figure("1"), Figure("301"), RLM + QStringLiteral("Costs"), Figure("700"), QString()},
                         {Figure("2"), PlainNumber(Cash), RLM + QStringLiteral("Cash"), QString(), Figure("700")},
                         {DocumentTotal, Figure("700"), Figure("700")}}));
    EXPECT_TRUE(HasRows(doc, 2,
                        {{CarriedFrom, QString(), QString()},
                         {Figure("1"), Figure("301"), RLM + QStringLiteral("Costs"), Figure("150"), QString()},
                         {Figure("2"), PlainNumber(Cash), RLM + QStringLiteral("Cash"), QString(), Figure("150")},
                         {DocumentTotal, Figure("150"), Figure("150")}}));
    EXPECT_TRUE(hasText(doc, 2, QStringLiteral("از سند حسابداري: 2")));
    EXPECT_TRUE(hasText(doc, 2, QStringLiteral("تا تاريخ: 1403/03/01")));
}

INSTANTIATE_ON_BOTH_ENGINES(AccDocPrints);

} // namespace
