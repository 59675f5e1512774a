#pragma once

// The trade document windows (purchase, expense, depreciation and their reviews) over a real
// year with the trade rules installed, driven from the keyboard.

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

#include "data/TradeRulesFixture.h"
#include "support/ScriptedTradeWindows.h"
#include "support/ui/Keys.h"
#include "support/ui/ModalWindows.h"
#include "trade/ui/SettlementForm.h"

// A refusal as a window shows it: the message and the control given the focus.
struct RefusedInWindow {
    const char *name;
    Values values;
    QString message;
    const char *focused; // the object name of the control given the focus
};

class DocumentWindows : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        SystemSettingsRecord.DefaultConfirmPost = false;
        SystemSettingsRecord.ProcessEnterKey = false;
        ASSERT_TRUE(module.Tbl_JobWarehouse.isActive() || module.Tbl_JobWarehouse.open());
        ASSERT_TRUE(module.Tbl_JobWarehouse.requery());
        module.Tbl_JobWarehouse.first();
    }
    void TearDown() override
    {
        shown.reset();
        TradeRulesYear::TearDown();
    }

    // Shows the window as the program shows a long-lived one (without its modal loop).
    template <typename Window, typename... Args> Window &open(Args &&...args)
    {
        auto window = std::make_unique<Window>(std::forward<Args>(args)...);
        Window *raw = window.get();
        shown = std::move(window);
        raw->show();
        QApplication::setActiveWindow(raw);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(raw));
        return *raw;
    }


    // The focus is on the window's control of that name (or inside it).
    static bool focusedOn(const QWidget &window, const char *name)
    {
        const QWidget *control = window.findChild<QWidget *>(QLatin1String(name));
        QWidget *focus = QApplication::focusWidget();
        return control && focus && (control == focus || control->isAncestorOf(focus));
    }

    // The settlement window opened next takes the amount into the cash box.
    static void settleInCashWhenAsked(const QString &amount)
    {
        OnModal<TFrmSettlement>([amount](TFrmSettlement &s) {
            QApplication::setActiveWindow(&s);
            typeInto(s.EditSettlementAmount, amount);
            keyOn(s.RadCashBox, Qt::Key_Space);
            keyOn(s.BitBtnOK, Qt::Key_Space);
        });
    }

    // The pickers and prints the windows ask for, as each test scripts them.
    ScriptedTradeWindows trade;
    std::unique_ptr<QWidget> shown;
};
