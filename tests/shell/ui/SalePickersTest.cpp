// The sale window with the pickers of the program's window ports: the buyer and the goods item of a row
// are found by part of their names, from the keyboard, and the row is stored with that item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "data/TradeRulesFixture.h"
#include "platform/ui/SolarDateEdit.h"
#include "shell/ui/WindowPorts.h"
#include "support/ui/ModalWindows.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobSaleForm.h"

namespace {

// Letters as the keyboard sends them, to the box.
void typeText(QWidget *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The focus put on a control, then a key where the focus went; the window is made active again
// as a window manager does once a picker over it closes.
void keyOn(QWidget *control, Qt::Key k)
{
    QApplication::setActiveWindow(control->window());
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), k);
}

QList<qint64> listed(PickerWindow &picker, const QString &column)
{
    QList<qint64> out;
    for (int row = 0; row < picker.Query.recordCount(); ++row)
        out << picker.Query.rowAt(row).fieldByName(column).asInt64();
    return out;
}

class SalePickers : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        SystemSettingsRecord.DefaultConfirmPost = false;
        SystemSettingsRecord.SearchMethod = 0;
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET SalePrice = 12500 WHERE Sub_Code = ?"), {Rice});
        ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
        ASSERT_TRUE(module.Tbl_JobWarehouse.isActive() || module.Tbl_JobWarehouse.open());
        ASSERT_TRUE(module.Tbl_JobWarehouse.requery());
        module.Tbl_JobWarehouse.first();
        ports = std::make_unique<TWindowPorts>(&main);
    }
    void TearDown() override
    {
        window.reset();
        ports.reset();
        TradeRulesYear::TearDown();
    }

    QWidget main;
    std::unique_ptr<TWindowPorts> ports;
    std::unique_ptr<TfrmJobSale> window;
};

TEST_P(SalePickers, TheBuyerAndTheGoodsItemArePickedByNameAndTheRowIsStored)
{
    window = std::make_unique<TfrmJobSale>();
    TfrmJobSale &w = *window;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    DataSet &sale = module.Tbl_JobSales;
    keyOn(w.DBEditDate, Qt::Key_F3);
    ASSERT_EQ(sale.state(), DataSet::State::Insert);
    set(sale, QStringLiteral("Sale_Date"), QStringLiteral("1403/02/10"));

    // "Al" leaves the buyer alone in the people picker; Enter takes him.
    QList<qint64> people;
    OnModal<TFrmSelectPeople>([&people](TFrmSelectPeople &picker) {
        typeText(picker.EditSearchName, QStringLiteral("Al"));
        people = listed(picker, QStringLiteral("Person_Code"));
        QTest::keyClick(picker.EditSearchName, Qt::Key_Return);
    });
    keyOn(w.BitBtnSelectPerson, Qt::Key_Space);
    EXPECT_EQ(people, QList<qint64>{buyer});
    EXPECT_EQ(sale.value(QStringLiteral("Person_Code")).asInt64(), buyer);
    EXPECT_EQ(w.LblPersonName->text(), QStringLiteral("Ali Buyer"));
    keyOn(w.DBEditDate, Qt::Key_F2);
    ASSERT_EQ(sale.state(), DataSet::State::Browse) << said(sale).join(u'|').toStdString();

    // "R" starts the rice, the rent and the repair; a goods sale's picker shows the rice alone.
    QList<qint64> items;
    OnModal<TfrmSearchAccounts>([&items](TfrmSearchAccounts &picker) {
        typeText(picker.EditSearchName, QStringLiteral("R"));
        items = listed(picker, QStringLiteral("Sub_Code"));
        QTest::keyClick(picker.EditSearchName, Qt::Key_Return);
    });
    DataSet &rows = module.Tbl_JobSaleDetail;
    w.DBEditQuantity->setFocus();
    QTest::keyClick(w.DBEditQuantity, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(items, QList<qint64>{Rice});
    ASSERT_EQ(rows.state(), DataSet::State::Insert) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows.value(QStringLiteral("Sub_Code")).asInt64(), Rice);
    EXPECT_EQ(rows.value(QStringLiteral("General_Code")).asInt64(), 401);
    EXPECT_EQ(rows.value(QStringLiteral("UnitName")).asString(), QStringLiteral("kg"));
    EXPECT_EQ(rows.value(QStringLiteral("Price")).asInt64(), 12500);
    keyOn(w.DBEditQuantity, Qt::Key_F2);
    ASSERT_EQ(rows.state(), DataSet::State::Browse) << said(rows).join(u'|').toStdString();

    EXPECT_EQ(scalar(QStringLiteral("SELECT Sub_Code || ' ' || General_Code || ' ' || UnitName FROM Jobs_Sale_Detail "
                                    "WHERE Sale_Code = 1"))
                  .toString(),
              QStringLiteral("%1 401 kg").arg(Rice));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Person_Code FROM Jobs_Sale WHERE Sale_Code = 1")).toLongLong(), buyer);
    EXPECT_TRUE(dialogs.queries().isEmpty()); // nothing asked by code
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 10 - 1);
}

// A kind whose condition leaves no account says so instead of opening an empty picker.
TEST_P(SalePickers, AnAccountListLeftEmptyByTheKindSaysSoAndPicksNothing)
{
    TPickedAccount picked;
    EXPECT_FALSE(AskTradeWindows().PickAccount(3, SqlCondition(QStringLiteral("T1.Sub_Code = ?"), {qlonglong(-1)}), picked));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgNoRelatedAccount});
    EXPECT_EQ(picked.SubCode, 0);
}

INSTANTIATE_ON_SQLITE(SalePickers);

} // namespace
