/*
 * Drives the money transfer window with key presses and checks what it writes to the treasury
 * tables of a test year. Each test picks a transfer type, sets the bank the scripted picker will
 * answer with, types an amount and presses the transfer button with its answers queued. Results
 * are read back as balances, row counts, dialog texts and keyboard focus. One window serves a
 * whole test, so balances and row counts build up from one transfer to the next and the order of
 * steps matters.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/AmountUnit.h"
#include "data/TreasuryFixture.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "support/ScriptedTradeWindows.h"
#include "support/ui/Keys.h"
#include "trade/ui/MoneyTransferForm.h"
#include "trade/ui/TreasuryPickers.h"
#include "support/Figures.h"

namespace {

// The transfer window over a year with 10,000,000 in the cash box and 20,000,000 in bank
// account Mellat; the bank picker answers with the bank the test names.
class TransferWindow : public TreasuryYear
{
protected:
    void SetUp() override
    {
        // A failed ASSERT inside the base SetUp only returns from that function; the wrapper is
        // what stops this one from going on with a half-built year.
        ASSERT_NO_FATAL_FAILURE(TreasuryYear::SetUp());
        addOpening(10'000'000);
        addOpening(20'000'000, mellat);
        // The lambda reads picked at the moment the picker is called, so this one assignment
        // serves every later choice. Bank code 0 makes the picker report that nothing was chosen.
        trade.pickBank = [this](TBankRec &bank) {
            bank = picked;
            return bank.BankCode != 0;
        };
        window = std::make_unique<TFrmMoneyTransfer>();
        window->show();
        // Keyboard focus belongs to the active window; without this the key presses and the
        // focusWidget() checks would have nothing reliable to work on.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the year it was opened over.
        window.reset();
        TreasuryYear::TearDown();
    }

    // Sets the picker's answer first and presses the button second, since the press is what reads
    // it. A code other than the two known banks gives an empty record.
    void pick(QPushButton *button, qint64 bank)
    {
        picked = bank == mellat ? TBankRec{Cardinal(mellat), QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("123-45"), {}}
                 : bank == saderat ? TBankRec{Cardinal(saderat), QStringLiteral("صادرات"), QStringLiteral("ونک"), QStringLiteral("900"), {}}
                                   : TBankRec();
        keyOn(button, Qt::Key_Space);
    }
    void chooseType(int type) { keyOn(window->TransferTypeButtons.at(type), Qt::Key_Space); }
    void typeAmount(const QString &amount)
    {
        window->EditTransferAmount->setFocus();
        window->EditTransferAmount->selectAll();
        typeText(window->EditTransferAmount, amount);
    }
    // "انجام انتقال" with the questions answered in turn.
    bool transfer(const QList<int> &answers = {})
    {
        // Old messages are dropped first, so the verdict below and a later look at texts() cover
        // this attempt alone.
        dialogs.clear();
        for (int answer : answers)
            dialogs.expectMessage(answer);
        keyOn(window->BitBtnOK, Qt::Key_Space);
        // Done means that the last message is an information one, or that no message came at all;
        // a refusal or a declined question ends on another kind.
        return dialogs.messages().isEmpty() || dialogs.messages().last().kind == mtInformation;
    }
    // Counts rows that have no person and are not opening balances, which here leaves the
    // transfers. The table name is put into the text because SQL cannot bind an identifier; the
    // kind is bound.
    qint64 rowsOf(const QString &table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Person_Code IS NULL AND Amount_Type <> ?").arg(table),
                      {OpeningBalanceKind})
            .toLongLong();
    }

    TBankRec picked;
    ScriptedTradeWindows trade;
    std::unique_ptr<TFrmMoneyTransfer> window;
};

// From the cash box to Mellat, from Mellat back to the cash box, and Mellat to Saderat: each
// moves the balances by hand-computed amounts, and the window stays for the next one.
TEST_P(TransferWindow, MoneyMovesBetweenTheCashBoxAndTheBanks)
{
    // A fresh window starts as cash box to bank on today's date, so only the destination box
    // shows.
    EXPECT_EQ(window->sdpTransferDate->date(), Today);
    EXPECT_FALSE(window->GrBoxSourceBank->isVisible());
    EXPECT_TRUE(window->GrBoxDestBank->isVisible());
    typeAmount(QStringLiteral("3000000"));
    pick(window->BitBtnDestBank, mellat);
    EXPECT_EQ(window->EditDestBankCode->text(), QString::number(mellat));
    EXPECT_EQ(window->EditDestBankName->text(), QStringLiteral("ملت - مرکزی / 123-45"));
    ASSERT_TRUE(transfer({mrYes}));
    // The question names bank, branch and account, while the closing message leaves the branch
    // out.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{FormatMessageText(ConfirmCashToBank, {Figure("3,000,000"),
                                                                  QStringLiteral("ملت-") + IsolatedText(QStringLiteral("مرکزی")) + "/"
                                                                      + LeftToRightText(QStringLiteral("123-45"))}),
                           FormatMessageText(DoneCashToBank, {Figure("3,000,000"),
                                                              QStringLiteral("ملت/") + LeftToRightText(QStringLiteral("123-45"))})}));
    // 10,000,000 - 3,000,000 in the cash box and 20,000,000 + 3,000,000 in Mellat.
    EXPECT_EQ(cashBalance(), 7'000'000);
    EXPECT_EQ(bankBalance(mellat), 23'000'000);

    chooseType(ttBankToCash);
    EXPECT_TRUE(window->GrBoxSourceBank->isVisible());
    EXPECT_FALSE(window->GrBoxDestBank->isVisible());
    EXPECT_TRUE(window->EditDestBankCode->text().isEmpty());
    pick(window->BitBtnSourceBank, mellat);
    typeAmount(QStringLiteral("500000"));
    ASSERT_TRUE(transfer({mrYes}));
    EXPECT_EQ(cashBalance(), 7'500'000);
    EXPECT_EQ(bankBalance(mellat), 22'500'000);

    // Above what Saderat holds (nothing): warned of, asked, recorded.
    chooseType(ttBankToBank);
    pick(window->BitBtnSourceBank, saderat);
    pick(window->BitBtnDestBank, mellat);
    // This amount is above 2,147,483,647, so it also shows that nothing on the way squeezes it
    // into a signed 32-bit number.
    typeAmount(QStringLiteral("2500000000"));
    ASSERT_TRUE(transfer({mrYes}));
    EXPECT_EQ(dialogs.texts().first(),
              FormatMessageText(MsgBankShortForTransfer, {QStringLiteral("صادرات-") + IsolatedText(QStringLiteral("ونک")) + "/"
                                                                       + LeftToRightText(QStringLiteral("900")),
                                                                   Figure("0"), Figure("2,500,000,000")}));
    EXPECT_EQ(bankBalance(saderat), -2'500'000'000LL);
    // 22,500,000 left by the second transfer + 2,500,000,000.
    EXPECT_EQ(bankBalance(mellat), 2'522'500'000LL);
    // Each of the three transfers has put one row into each of the two tables.
    EXPECT_EQ(rowsOf(QStringLiteral("Jobs_SaleCheckout")), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("Jobs_PurchaseCheckout")), 3);

    // A No leaves everything as it was.
    EXPECT_FALSE(transfer({mrNo}));
    EXPECT_EQ(rowsOf(QStringLiteral("Jobs_SaleCheckout")), 3);
}

// Each refusal names what is missing and puts the focus on the control to fix; nothing is written.
using TransferRefusals = TransferWindow;

TEST_P(TransferRefusals, ATransferIsRefusedUntilItIsWhole)
{
    struct Case {
        const char *name;
        int type;
        QString amount;
        qint64 source, destination;
        QString said;
        QWidget *focus;
    };
    // A 0 in source or destination means that bank is not picked. The list points at the window's
    // controls, so it can only be built once SetUp has made the window. "source first" lacks both
    // banks and fixes which one is reported.
    const QList<Case> cases{
        {"no amount", ttCashToBank, "0", 0, mellat, MsgTransferAmountEmpty, window->EditTransferAmount},
        {"no destination", ttCashToBank, "1000", 0, 0, MsgTransferDestinationEmpty, window->BitBtnDestBank},
        {"no source", ttBankToCash, "1000", 0, 0, MsgTransferSourceEmpty, window->BitBtnSourceBank},
        {"source first", ttBankToBank, "1000", 0, 0, MsgTransferSourceEmpty, window->BitBtnSourceBank},
        {"no destination between banks", ttBankToBank, "1000", mellat, 0, MsgTransferDestinationEmpty, window->BitBtnDestBank},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Going to a neighbouring type and back forces a real change even when two cases in a row
        // share a type; the remainder wraps 2 + 1 round to 0.
        chooseType((c.type + 1) % 3); // a change of type forgets the banks chosen before
        chooseType(c.type);
        typeAmount(c.amount);
        if (c.source)
            pick(window->BitBtnSourceBank, c.source);
        if (c.destination)
            pick(window->BitBtnDestBank, c.destination);
        EXPECT_FALSE(transfer());
        EXPECT_EQ(dialogs.texts(), QStringList{c.said});
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
    }
    // "پاک کردن" forgets the chosen source.
    chooseType(ttBankToCash);
    pick(window->BitBtnSourceBank, mellat);
    keyOn(window->BitBtnClearSourceBank, Qt::Key_Space);
    EXPECT_TRUE(window->EditSourceBankName->text().isEmpty());
    EXPECT_FALSE(transfer());
    EXPECT_EQ(dialogs.texts(), QStringList{MsgTransferSourceEmpty});
    // Counted after all the refusals, so a row written by any one of them would show here.
    EXPECT_EQ(rowsOf(QStringLiteral("Jobs_SaleCheckout")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("Jobs_PurchaseCheckout")), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(TransferWindow);
// The alias gives the refusals a suite name of their own, which lets them be instantiated apart
// from the transfers.
INSTANTIATE_ON_SQLITE(TransferRefusals);

} // namespace
