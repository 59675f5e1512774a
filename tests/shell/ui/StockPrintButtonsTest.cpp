// The stock prints of the windows: the subsidiary accounts window's balance of the goods item on
// screen and its goods list, the account search's goods list, the statistics window's print and
// the stock-shortage warning's reorder list, each printed to the preview over a real year.
#include <gtest/gtest.h>

#include <QPushButton>

#include "accounting/ui/OperationForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "data/MethodsGoodsBalance.h"
#include "data/ui/MasterWindowsFixture.h"
#include "reports/DmReportsUnit.h"
#include "reports/ui/ReportWindowsUi.h"
#include "trade/ui/WarnStockShortageForm.h"

namespace {

// Fixture for the print tests: one group, one general account, two goods items and one purchase,
// set up in a trading business. Report windows are switched off for the test, so a print is
// checked through the last document kept by DM_Reports() and not on a screen.
class StockPrintButtons : public MasterWindows
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function; the wrapper ends this
        // one too, so no rows are inserted over a half-made database.
        ASSERT_NO_FATAL_FAILURE(MasterWindows::SetUp());
        m_windows = SetReportWindows(nullptr);
        module.Session.SetRight(25, true);
        // BusinessKind is a global, so its value is kept before the line below changes it, or
        // later tests would run as a trading business.
        m_kind = BusinessKind;
        BusinessKind = TradingBusiness;
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالاها')"));
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'خشکبار')"));
        // Only the first item gets a purchase below: 10 bought against a limit of 20 leaves it 10
        // short. The second has no movement and a limit of 0.
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, "
                            "ReorderLimit) VALUES (4, 401, 4010001, 'پسته', 'کیلو', 20), (4, 401, 4010002, 'بادام', 'کیلو', 0)"));
        exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (1, '1403/01/05', 1)"));
        exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, Quantity, Price) "
                            "VALUES (1, 1, 401, 4010001, 10, 900)"));
        // The rows above went in by plain SQL, past the table object, so it is read again before a
        // window uses it.
        module.Tbl_GroupAccounts.requery();
    }
    void TearDown() override
    {
        // Both globals go back before the base class takes its own part down.
        SetReportWindows(m_windows);
        BusinessKind = m_kind;
        MasterWindows::TearDown();
    }

    // The title band's text and the first page's rows of the last print.
    static QStringList printed()
    {
        QStringList texts;
        // With no print yet the list is empty, so a check that a text is absent passes as well.
        // Such a check says something only beside one that finds a text in the same print.
        const auto doc = DM_Reports().LastDocument();
        if (!doc)
            return texts;
        // Only page 0 is read: the document needs at least one page, and a row that runs over to a
        // later page is not found.
        for (const ReportCell &c : doc->pages[0].cells)
            texts << c.text;
        for (const ReportText &t : doc->pages[0].texts)
            texts << t.text;
        return texts;
    }
    static bool printedHas(const QString &text)
    {
        // The match is on part of a text, so "9,000" would be found inside "19,000" too.
        return printed().filter(text).size() > 0;
    }

    // Parent and owner of the window the first test makes with new. It is destroyed with the
    // fixture object, after TearDown.
    QWidget main;

private:
    TReportWindows *m_windows = nullptr;
    decltype(BusinessKind) m_kind{};
};

TEST_P(StockPrintButtons, TheSubsidiaryWindowPrintsTheGoodsItemsBalanceAndTheGoodsList)
{
    auto *items = new TfrmSubsidiaryAccounts(&main);
    items->show();
    QApplication::setActiveWindow(items);
    ASSERT_TRUE(QTest::qWaitForWindowActive(items));
    // The balance is printed for the table's current row, so the item is chosen by moving the
    // table to it.
    ASSERT_TRUE(module.Tbl_SubsidiaryAccounts.locate(QStringLiteral("Sub_Code"), 4010001));
    ASSERT_TRUE(items->SpeedBtnBalances->isEnabled());
    items->SpeedBtnBalances->click();
    EXPECT_TRUE(printedHas(QStringLiteral("موجودي کالا-ريالي")));
    EXPECT_TRUE(printedHas(QStringLiteral("9,000"))); // 10 at 900
    // The other item is missing here and present in the goods list below, which tells the one-item
    // print from the full list.
    EXPECT_FALSE(printedHas(QStringLiteral("بادام")));
    items->SpeedBtnPrintAccount->click();
    EXPECT_TRUE(printedHas(QStringLiteral("مشخصات کالا")));
    EXPECT_TRUE(printedHas(QStringLiteral("بادام")));
}

TEST_P(StockPrintButtons, TheSearchAndStatisticsWindowsPrintTheGoods)
{
    TfrmSearchAccounts search(Subsidiary);
    // An empty condition leaves nothing out, so both items seeded in SetUp are counted.
    ASSERT_EQ(search.SetTableValues(Subsidiary, SqlCondition()), 2);
    search.show();
    ASSERT_TRUE(search.BitBtnPrintGoods->isVisible());
    search.BitBtnPrintGoods->click();
    EXPECT_TRUE(printedHas(QStringLiteral("مشخصات کالا")));

    // The statistics are made before the window that prints them; that window is never shown, as
    // click() works on a hidden button.
    ASSERT_EQ(TMethods::MakeGoodsStatistics(SqlCondition(), QString(), QString()), 2);
    TFrmOperation statistics;
    statistics.BitBtnPrint->click();
    EXPECT_TRUE(printedHas(QStringLiteral("آمار کالاها")));
    EXPECT_TRUE(printedHas(QStringLiteral("پسته")));
}

// The warning's print is the reorder list: the pistachios under their limit, the almonds with nothing.
TEST_P(StockPrintButtons, TheStockShortageWarningPrintsTheReorderList)
{
    TFrmWarnStockShortage warning;
    ASSERT_TRUE(warning.LoadList());
    warning.BitBtnPrint->click();
    EXPECT_TRUE(printedHas(QStringLiteral("تجديد سفارش کالا")));
    EXPECT_TRUE(printedHas(QStringLiteral("پسته")));
    EXPECT_TRUE(printedHas(QStringLiteral("بادام")));
}

// TEST_P bodies run only through an instantiation, so without this line none of the tests above
// would run.
INSTANTIATE_ON_SQLITE(StockPrintButtons);

} // namespace
