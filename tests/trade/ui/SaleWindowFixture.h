#pragma once

// The sale and purchase windows over a trade year on both engines: stock of rice and tea in the
// main warehouse, a barcode on the rice, and keyboard helpers that type and press as a cashier does.
// The pickers and prints the windows ask for answer as each test scripts them in `trade`.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "data/TradeRulesFixture.h"
#include "support/ScriptedTradeWindows.h"
#include "support/ui/Keys.h"
#include "support/ui/ModalWindows.h"
#include "trade/ui/JobSaleForm.h"
#include "trade/ui/SettlementForm.h"

namespace saletest {

inline const QString RiceBarcode = QStringLiteral("6260000000019");

class SaleWindow : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        SystemSettingsRecord.DefaultConfirmPost = false;
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET Barcode = ?, SalePrice = 12500 WHERE Sub_Code = ?"), {RiceBarcode, Rice});
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET SalePrice = 30000, PurchasePrice = 21000 WHERE Sub_Code = ?"), {Tea});
        ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
        ASSERT_NO_FATAL_FAILURE(stock(Tea, 5));
        ASSERT_TRUE(module.Tbl_JobWarehouse.isActive() || module.Tbl_JobWarehouse.open());
        ASSERT_TRUE(module.Tbl_JobWarehouse.requery());
        module.Tbl_JobWarehouse.first();
    }
    void TearDown() override
    {
        window.reset();
        TradeRulesYear::TearDown();
    }

    template <typename W = TfrmJobSale>
    W &open()
    {
        auto *w = new W();
        window.reset(w);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return *w;
    }

    ScriptedTradeWindows trade;
    // The window's cash settlement, from the keyboard: the amount typed, the cash box chosen, saved.
    static void settleInCash(TfrmJobSale &w, qint64 amount)
    {
        OnModal<TFrmSettlement>([amount](TFrmSettlement &s) {
            QApplication::setActiveWindow(&s);
            s.EditSettlementAmount->setFocus();
            s.EditSettlementAmount->selectAll();
            typeText(s.EditSettlementAmount, QString::number(amount));
            keyOn(s.RadCashBox, Qt::Key_Space);
            keyOn(s.BitBtnOK, Qt::Key_Space);
        });
        keyOn(w.BitBtnSettlement, Qt::Key_Space);
    }

    std::unique_ptr<TfrmJobSale> window;
};

} // namespace saletest
