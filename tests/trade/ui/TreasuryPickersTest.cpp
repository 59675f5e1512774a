/*
 * Runs the four treasury pick functions against scripted windows. Each case pairs a script, which
 * installs an answer in ScriptedTradeWindows, with a pick that calls the function and checks the
 * record it fills. The parameter is an index into Cases(), so one set of tests covers an
 * unanswered pick, a choice and a refusal for all of them.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"
#include "support/ScriptedTradeWindows.h"
#include "trade/ui/TreasuryPickers.h"

namespace {

// Each treasury picker through the same calls the trade windows make, answered by a script.
struct PickerCase {
    const char *name;
    const char *request;                                                // as an unanswered request names it
    std::function<void(ScriptedTradeWindows &trade, bool choose)> script; // the window's answer
    // True only if the picker reports a choice and the record holds the scripted values, so false
    // may mean either a refusal or wrong data.
    std::function<bool()> pick;
};

const QList<PickerCase> &Cases()
{
    static const QList<PickerCase> cases = {
        {"bank", "pick a bank",
         [](ScriptedTradeWindows &trade, bool choose) {
             trade.pickBank = [choose](TBankRec &b) {
                 // Here a refusal is code 0 under an answer of true, as in the installment case,
                 // while the two cheque scripts answer false.
                 b.BankCode = choose ? 3 : 0;
                 b.BankName = QStringLiteral("ملت");
                 return true;
             };
         },
         [] {
             TBankRec b;
             return PickTreasuryBank(b) && b.BankCode == 3 && b.BankName == QStringLiteral("ملت");
         }},
        {"leaf", "pick a cheque leaf",
         [](ScriptedTradeWindows &trade, bool choose) {
             trade.pickChequeLeaf = [choose](TCheckInfo &c) {
                 c.BookNo = 2;
                 c.SerialNo = QStringLiteral("100200");
                 return choose;
             };
         },
         [] {
             TCheckInfo c;
             return PickChequeLeaf(c) && c.BookNo == 2 && QString(c.SerialNo) == QStringLiteral("100200");
         }},
        {"received", "pick a received cheque",
         [](ScriptedTradeWindows &trade, bool choose) {
             trade.pickReceivedCheque = [choose](const SqlCondition &cond, bool forPayment, TCheckInfo &c) {
                 c.SerialNo = QStringLiteral("55");
                 // The amount appears only if the payment flag and the value 7 arrive intact, so
                 // it also proves the arguments are passed on. It exceeds 2,147,483,647, so a
                 // 32-bit field would lose it.
                 c.ChequeAmount = forPayment && cond.values() == QVariantList{7} ? 9'000'000'000LL : 0;
                 return choose;
             };
         },
         [] {
             TCheckInfo c;
             return PickReceivedChequeFor(SqlCondition::equals(QStringLiteral("Person_Code"), 7), true, c)
                 && c.ChequeAmount == 9'000'000'000LL;
         }},
        {"installment", "pick an installment",
         [](ScriptedTradeWindows &trade, bool choose) {
             trade.pickInstallment = [choose](std::int64_t person, const QString &, TPickedInstallment &p) {
                 // The person goes back as the list code, so 11 in the result shows that the
                 // argument reached the window.
                 p = {person, choose ? 4 : 0, 1'960'000};
                 return true;
             };
         },
         [] {
             TPickedInstallment p;
             return PickInstallmentOf(11, QStringLiteral("علی"), p) && p.ListCode == 11 && p.Code == 4;
         }},
    };
    return cases;
}

class TreasuryPickers : public ::testing::TestWithParam<int>
{
protected:
    const PickerCase &picker() const { return Cases()[GetParam()]; }
    ScriptedTradeWindows trade;
};

// A pick that no window answers is a fault of the wiring: it fails loudly and picks nothing.
TEST_P(TreasuryPickers, AnUnansweredPickFailsAndPicksNothing)
{
    bool picked = true;
    EXPECT_NONFATAL_FAILURE(picked = picker().pick(), picker().request);
    EXPECT_FALSE(picked);
}

TEST_P(TreasuryPickers, TheWindowsChoiceComesBack)
{
    picker().script(trade, true);
    ScriptedDialogs dialogs;
    EXPECT_TRUE(picker().pick());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(TreasuryPickers, NoChoiceIsNoPick)
{
    picker().script(trade, false);
    EXPECT_FALSE(picker().pick());
}

// Range leaves out its end, giving indexes 0 to 3 for the four cases; a fifth case needs a larger
// end to be run.
INSTANTIATE_TEST_SUITE_P(AllPickers, TreasuryPickers, ::testing::Range(0, 4),
                         [](const auto &info) { return std::string(Cases()[info.param].name); });

} // namespace
