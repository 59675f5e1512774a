#include <gtest/gtest.h>

#include "common/MessageDlgUnit.h"
#include "support/ScriptedDialogs.h"
#include "trade/ui/TreasuryPickers.h"

namespace {

// Each hook, unset and set, through the same calls the trade windows make.
struct HookCase {
    const char *name;
    QString what;                                   // named in the message when unset
    std::function<void(bool install, bool choose)> set; // installs a fake (or clears it)
    std::function<bool()> pick;
};

const QList<HookCase> &Cases()
{
    static const QList<HookCase> cases = {
        {"bank", QStringLiteral("بانک"),
         [](bool install, bool choose) {
             SetTreasuryBankPicker(install ? TTreasuryBankPicker([choose](TBankRec &b) {
                 b.BankCode = choose ? 3 : 0;
                 b.BankName = QStringLiteral("ملت");
                 return true;
             })
                                           : TTreasuryBankPicker());
         },
         [] {
             TBankRec b;
             return PickTreasuryBank(b) && b.BankCode == 3 && b.BankName == QStringLiteral("ملت");
         }},
        {"leaf", QStringLiteral("دسته چک"),
         [](bool install, bool choose) {
             SetChequeLeafPicker(install ? TChequeLeafPicker([choose](TCheckInfo &c) {
                 c.BookNo = 2;
                 c.SerialNo = QStringLiteral("100200");
                 return choose;
             })
                                         : TChequeLeafPicker());
         },
         [] {
             TCheckInfo c;
             return PickChequeLeaf(c) && c.BookNo == 2 && QString(c.SerialNo) == QStringLiteral("100200");
         }},
        {"received", QStringLiteral("چک دریافتی"),
         [](bool install, bool choose) {
             SetReceivedChequePicker(install ? TReceivedChequePicker([choose](const SqlCondition &cond, bool forPayment,
                                                                             TCheckInfo &c) {
                 c.SerialNo = QStringLiteral("55");
                 c.ChequeAmount = forPayment && cond.values() == QVariantList{7} ? 9'000'000'000LL : 0;
                 return choose;
             })
                                             : TReceivedChequePicker());
         },
         [] {
             TCheckInfo c;
             return PickReceivedChequeFor(SqlCondition::equals(QStringLiteral("Person_Code"), 7), true, c)
                 && c.ChequeAmount == 9'000'000'000LL;
         }},
        {"installment", QStringLiteral("قسط"),
         [](bool install, bool choose) {
             SetInstallmentPicker(install ? TInstallmentPicker([choose](std::int64_t person, const QString &,
                                                                        TPickedInstallment &p) {
                 p = {person, choose ? 4 : 0, 1'960'000};
                 return true;
             })
                                          : TInstallmentPicker());
         },
         [] {
             TPickedInstallment p;
             return PickInstallmentOf(11, QStringLiteral("علی"), p) && p.ListCode == 11 && p.Code == 4;
         }},
    };
    return cases;
}

class TreasuryHooks : public ::testing::TestWithParam<int>
{
protected:
    const HookCase &hook() const { return Cases()[GetParam()]; }
    void TearDown() override { hook().set(false, false); }
};

TEST_P(TreasuryHooks, UnsetTellsTheUserAndPicksNothing)
{
    hook().set(false, false);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(hook().pick());
    EXPECT_EQ(dialogs.lastText(), FormatMessageText(MsgNoTreasuryPicker, {hook().what}));
}

TEST_P(TreasuryHooks, TheInstalledWindowsChoiceComesBack)
{
    hook().set(true, true);
    ScriptedDialogs dialogs;
    EXPECT_TRUE(hook().pick());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(TreasuryHooks, NoChoiceIsNoPick)
{
    hook().set(true, false);
    EXPECT_FALSE(hook().pick());
}

INSTANTIATE_TEST_SUITE_P(AllHooks, TreasuryHooks, ::testing::Range(0, 4),
                         [](const auto &info) { return std::string(Cases()[info.param].name); });

} // namespace
