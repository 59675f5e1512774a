/*
 * Runs the settlement and total-discount commands against a database filled by the fixture, then
 * compares their result, the dialogs they showed and the rows they left. Answers to dialogs are
 * queued before the command that asks for them, and the recorded messages pile up until they are
 * cleared. A refused or failed command must leave the stored figures as they were. The fixture's
 * data module is shared by the helpers and the commands, so the current record matters.
 */
#include <gtest/gtest.h>

#include "common/AmountUnit.h"
#include "data/DmRowRules.h"
#include "data/MethodsCheques.h"
#include "data/TradeRulesFixture.h"
#include "trade/JobSaleUnit.h"
#include "trade/SettlementUnit.h"
#include "support/Figures.h"

namespace {

using Settlement = TradeRulesYear;
using TotalDiscount = TradeRulesYear;

// Saves twice for one invoice and counts rows, which tells an update from a second insert. The
// cheque row is there from the start to show that neither reading nor saving picks it up.
TEST_P(Settlement, ASaleKeepsOneCashRowThatALaterSettlementChanges)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 1));
    ASSERT_TRUE(row(SaleSide(), Repair, 1, 5000));
    // A cheque received for the same invoice is not its cash row.
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, Sale_Code) VALUES (?, 'cheque', 700, 1)"),
         {buyer});
    const TSettlementInvoice sale{TSettlementKind::Sale, 1, buyer, QStringLiteral("1403/02/01"), 5000};
    TStoredSettlement stored;
    // Reading succeeds even when there is no settlement; Exists carries that answer. It must be
    // false here although the cheque has the same Sale_Code.
    ASSERT_TRUE(ReadSettlement(sale, stored));
    EXPECT_FALSE(stored.Exists);
    // The date is typed without leading zeros and is still accepted.
    EXPECT_EQ(SaveSettlement(module, sale, {QStringLiteral("3000"), QStringLiteral("1403/2/3"), PaymentTypeCashBox, 0}),
              TSettlementResult::Saved);
    EXPECT_EQ(SaveSettlement(module, sale, {QStringLiteral("5000"), QStringLiteral("1403/02/04"), PaymentTypeCashBox, 0}),
              TSettlementResult::Saved);
    // The cheque and one settlement row: the second save changed the row of the first.
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 2);
    ASSERT_TRUE(ReadSettlement(sale, stored));
    EXPECT_TRUE(stored.Exists);
    EXPECT_EQ(stored.Amount, 5000);
    EXPECT_EQ(stored.Date, QStringLiteral("1403/02/04"));
    EXPECT_EQ(stored.Place, PaymentTypeCashBox);
    // COALESCE would turn a null bank into -1, so the expected 0 proves that a cash box settlement
    // stores a real zero as its bank.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Person_Code || ':' || COALESCE(Bank_Code, -1) FROM Jobs_SaleCheckout "
                                    "WHERE Amount_Type = ?"),
                     {SettlementAmountType})
                  .toString(),
              QStringLiteral("%1:0").arg(buyer));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_SaleCheckout WHERE Amount_Type = 'cheque'")).toLongLong(), 700);
    // The settlement follows its invoice when an invoice is inserted before it.
    InsertBeforeDocCode = 1;
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/20"), 1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sale_Code FROM Jobs_SaleCheckout WHERE Amount_Type = ?"), {SettlementAmountType}).toInt(), 2);
}

TEST_P(Settlement, ChecksComeInTheirOrderAndKeepTheStoredRow)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 1));
    const TSettlementInvoice sale{TSettlementKind::Sale, 1, buyer, QStringLiteral("1403/02/01"), 5000};
    // The entries below refer to these banks by code: 1 is complete, 2 has a branch of one blank,
    // which must count as missing.
    exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber) VALUES ('Melli', 'Central', '123'), "
                        "('Saderat', ' ', '9')"));
    // Each entry has one thing wrong and is otherwise acceptable, so the message shows which check
    // refused it. 5001 is one more than the invoice's 5000.
    const struct {
        const char *name;
        TSettlementEntry entry;
        QString message;
    } cases[] = {
        {"no place", {QStringLiteral("100"), QStringLiteral("1403/02/01"), QString(), 0}, MsgSettlementPlaceEmpty},
        {"above the invoice", {QStringLiteral("5001"), QStringLiteral("1403/02/01"), PaymentTypeCashBox, 0}, MsgSettlementAboveInvoice},
        {"no bank chosen", {QStringLiteral("100"), QStringLiteral("1403/02/01"), PaymentTypeBank, 0}, MsgSettlementBankEmpty},
        {"a bank without its branch", {QStringLiteral("100"), QStringLiteral("1403/02/01"), PaymentTypeBank, 2}, MsgSettlementBankIncomplete},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's message, which lastText() could otherwise return if this save
        // showed none.
        dialogs.clear();
        EXPECT_EQ(SaveSettlement(module, sale, c.entry), TSettlementResult::Refused);
        EXPECT_EQ(dialogs.lastText(), c.message);
    }
    // No amount: the question closes the window on Yes and keeps it on No.
    dialogs.expectMessage(mrNo, MsgSettlementAmountEmpty).expectMessage(mrYes, MsgSettlementAmountEmpty);
    // Text that is no number is treated like a zero amount. The queued answers are used in order:
    // No here gives Refused, Yes on the next save gives Closed.
    EXPECT_EQ(SaveSettlement(module, sale, {QStringLiteral("abc"), QStringLiteral("1403/02/01"), PaymentTypeCashBox, 0}),
              TSettlementResult::Refused);
    EXPECT_EQ(SaveSettlement(module, sale, {QStringLiteral("0"), QStringLiteral("1403/02/01"), PaymentTypeCashBox, 0}),
              TSettlementResult::Closed);
    // Month 14 does not exist, so the date is refused although the amount and the place are fine.
    EXPECT_EQ(SaveSettlement(module, sale, {QStringLiteral("10"), QStringLiteral("1403/14/01"), PaymentTypeCashBox, 0}),
              TSettlementResult::Refused);
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 0);
    // The whole payable amount through a bank.
    EXPECT_EQ(SaveSettlement(module, sale, {QStringLiteral("5000"), QStringLiteral("1403/02/01"), PaymentTypeBank, 1}),
              TSettlementResult::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bank_Code FROM Jobs_SaleCheckout")).toInt(), 1);
}

// Follows one cash box through three saves of the same purchase. The balance is 1000 at first and
// 200 after the 800 is stored; each later check adds the invoice's stored amount back before
// comparing.
TEST_P(Settlement, MoneyGoingOutWarnsOfTheBalanceLessWhatTheInvoiceAlreadyTook)
{
    treasuryIn(1000);
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/02/01"), 1));
    ASSERT_TRUE(row(PurchaseSide(), Repair, 1, 3000));
    const TSettlementInvoice purchase{TSettlementKind::Purchase, 1, seller, QStringLiteral("1403/02/01"), 3000};
    EXPECT_EQ(SaveSettlement(module, purchase, {QStringLiteral("800"), QStringLiteral("1403/02/01"), PaymentTypeCashBox, 0}),
              TSettlementResult::Saved);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Saved again unchanged: its own 800 is counted back first, so no warning.
    EXPECT_EQ(SaveSettlement(module, purchase, {QStringLiteral("800"), QStringLiteral("1403/02/01"), PaymentTypeCashBox, 0}),
              TSettlementResult::Saved);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // 1500 is more than the 1000 the cash box had: a warning, and the save goes on.
    EXPECT_EQ(SaveSettlement(module, purchase, {QStringLiteral("1500"), QStringLiteral("1403/02/01"), PaymentTypeCashBox, 0}),
              TSettlementResult::Saved);
    // The warning quotes the balance as it stands, 1000 - 800 = 200, not the 1000 used for the
    // comparison.
    EXPECT_EQ(dialogs.lastText().toStdString(), (MsgSettlementCashShort + MsgLineBreak
                                      + FormatMessageText(MsgSettlementFigures, {Figure("200"), Figure("1,500")})).toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Jobs_PurchaseCheckout WHERE Purchase_Code = 1")).toLongLong(), 1500);
    // An expense's row carries its expense's code.
    ASSERT_TRUE(postNew(module.Tbl_JobExpense, {{"Expense_Date", "1403/02/02"}, {"Person_Code", seller}}));
    // Expenses share the checkout table with purchases. The code 1 is also the purchase's code, so
    // the row must fill Expense_Code and leave Purchase_Code null to keep the two apart.
    const TSettlementInvoice expense{TSettlementKind::Expense, 1, seller, QStringLiteral("1403/02/02"), 100};
    dialogs.clear();
    EXPECT_EQ(SaveSettlement(module, expense, {QStringLiteral("100"), QStringLiteral("1403/02/02"), PaymentTypeCashBox, 0}),
              TSettlementResult::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_PurchaseCheckout WHERE Expense_Code = 1 AND Purchase_Code IS NULL")).toInt(), 1);
}

// Failed stands for an error from the database, unlike Refused, which the entry checks return. The
// entry itself is valid, so the save gets as far as writing.
TEST_P(Settlement, ADatabaseErrorIsShownAndNothingIsWritten)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 1));
    const TSettlementInvoice sale{TSettlementKind::Sale, 7, buyer, QStringLiteral("1403/02/01"), 5000};
    // Invoice 7 does not exist: its row breaks the key to the invoices.
    EXPECT_EQ(SaveSettlement(module, sale, {QStringLiteral("10"), QStringLiteral("1403/02/01"), PaymentTypeCashBox, 0}),
              TSettlementResult::Failed);
    // One message exactly: the error is neither swallowed nor reported twice.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(count(QStringLiteral("Jobs_SaleCheckout")), 0);
}

TEST_P(TotalDiscount, IsSpreadOverTheRowsAndRefusedBelowZeroOrAboveTheTotal)
{
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/01"), 1));
    // The rows come to 1 x 1000 and 3 x 1000, 4000 in all, with a discount of 50 on the first. The
    // limits and the shares below follow from these figures.
    ASSERT_TRUE(row(SaleSide(), Repair, 1, 1000, 50, true));
    ASSERT_TRUE(row(SaleSide(), Repair, 3, 1000, 0, true));
    DataSet &sale = module.Tbl_JobSales;
    // The command is given no invoice code, so the invoice has to be the current record of the
    // sales data set.
    ASSERT_TRUE(sale.locate(QStringLiteral("Sale_Code"), 1));
    const struct {
        const char *name;
        QString answer;
        QString message;
    } refusals[] = {
        {"below zero", QStringLiteral("-1"), MsgDiscountNegative},
        {"above the total", QStringLiteral("4001"), MsgTotalDiscountAboveTotal},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.expectInput(c.answer);
        EXPECT_FALSE(ApplySaleTotalDiscount(module));
        EXPECT_EQ(dialogs.lastText(), c.message);
    }
    EXPECT_EQ(dialogs.queries().last().value, QStringLiteral("50")); // the present discounts proposed
    // Answering No to the confirmation must leave the old discount of 50 in the database.
    dialogs.expectInput(QStringLiteral("400")).expectMessage(mrNo);
    EXPECT_FALSE(ApplySaleTotalDiscount(module));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SumDiscount FROM Jobs_Sale")).toLongLong(), 50);
    dialogs.expectInput(QStringLiteral("400"))
        .expectMessage(mrYes, FormatMessageText(MsgTotalDiscountConfirm, {Figure("400")}) + MsgLineBreak
                                  + MsgTotalDiscountConfirmHow);
    EXPECT_TRUE(ApplySaleTotalDiscount(module));
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgTotalDiscountApplied, {Figure("400")}));
    // The 400 is shared by row total: 400 x 1000 / 4000 = 100 and 400 x 3000 / 4000 = 300. The
    // earlier 50 is replaced, not added to.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Sale_Detail"), QStringLiteral("DiscountAmount")), QStringLiteral("100 300"));
    // Totals as the rows now stand: 4000 less 400, tax and duty 10 % of 3600.
    EXPECT_EQ(sale.value(QStringLiteral("SumDiscount")).asInt64(), 400);
    EXPECT_EQ(sale.value(QStringLiteral("SumTotalTaxDuty")).asInt64(), 360);
    EXPECT_EQ(sale.value(QStringLiteral("PayableAmount")).asInt64(), 3960);
}

// Both suite names are aliases of one fixture, and each needs its own instantiation for its tests
// to run.
INSTANTIATE_ON_BOTH_ENGINES(Settlement);
INSTANTIATE_ON_BOTH_ENGINES(TotalDiscount);

} // namespace
