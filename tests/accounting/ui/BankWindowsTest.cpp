// The banks window and the bank picker over a real year, driven by the keys a user types.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "accounting/JobBankUnit.h"
#include "accounting/ui/ChecksBookForm.h"
#include "accounting/ui/JobBankForm.h"
#include "accounting/ui/SelectBankForm.h"
#include "common/SettingsFileUnit.h"
#include "data/DmRulesBanksCheques.h"
#include "data/MethodsCheques.h"
#include "data/ui/MasterWindowsFixture.h"
#include "common/AmountUnit.h"
#include "support/Figures.h"

namespace {

using BankWindow = TreasuryWindows;

// Used for the typed name and for the expected label, so both change together.
const QString Tejarat = QStringLiteral("تجارت");

// Return moves on through the four boxes and F2 stores the row. The opening-balance button is then
// pressed twice on that bank: first with no opening stored, then with one to replace.
TEST_P(BankWindow, ABankAccountTypedInGetsItsOpeningBalance)
{
    TfrmJobsBank *banks = open<TfrmJobsBank>();
    EXPECT_EQ(banks->windowTitle(), JobsBankCaption);
    key(Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), banks->editor(QStringLiteral("Bank_Name")));
    type(Tejarat);
    key(Qt::Key_Return);
    type(QStringLiteral("۱۲ - بازار"));
    key(Qt::Key_Return);
    type(QStringLiteral("4455-1"));
    key(Qt::Key_Return);
    type(QStringLiteral("فروشگاه"));
    key(Qt::Key_F2);
    // Stops here if the save was refused, since lastKey would then give some other bank's key; the
    // failure prints the messages that were shown.
    ASSERT_EQ(module.Tbl_JobsBank.state(), DataSet::State::Browse) << dialogs.texts().join('\n').toStdString();
    const qint64 bank = lastKey(QStringLiteral("Jobs_Bank"), QStringLiteral("Bank_Code"));
    EXPECT_EQ(text("SELECT AccountNumber || '|' || AccountOwner FROM Jobs_Bank WHERE Bank_Code = ?", {bank}),
              QStringLiteral("4455-1|فروشگاه"));

    // An amount above 32 bits, stored whole and counted in the bank's balance alone.
    dialogs.expectInput(QStringLiteral("3,500,000,000"));
    // The amount is queued before the click because the window asks for it while click() is still
    // running.
    banks->BitBtnInitialCash->click();
    const QString label = Tejarat + QStringLiteral(" - ۱۲ - بازار");
    // The whole list is compared, so a message left over from saving the bank would fail here too:
    // nothing has cleared the list yet.
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgBankOpeningSaved, {Figure("3,500,000,000"), label + " - 4455-1"})});
    // 3,500,000,000 is past 2,147,483,647, the largest signed 32-bit value, so a narrowing on the
    // way to the balance would show.
    EXPECT_EQ(bankBalance(bank), 3'500'000'000);
    EXPECT_EQ(bankBalance(mellat), 0);

    // Changed in place: one opening row, dated the year's first day whatever today is.
    dialogs.clear();
    // Answers in the order they are asked: yes to changing the stored amount, then the new amount.
    // This label leaves out the account number that the first message carried.
    dialogs.expectMessage(mrYes, FormatMessageText(MsgBankOpeningStored, {Figure("3,500,000,000"), label}))
        .expectInput(QStringLiteral("2,000,000"));
    banks->BitBtnInitialCash->click();
    // One entry per row, columns joined by '|': a list of one entry also proves that no second
    // opening row was added.
    EXPECT_EQ(rows("SELECT Amount, PayOff_Date FROM Jobs_SaleCheckout WHERE Bank_Code = ?", {bank}),
              QStringList{QStringLiteral("2000000|1403/01/01")});
    // Replaced, not summed: two openings would give 3,502,000,000.
    EXPECT_EQ(bankBalance(bank), 2'000'000);
}

TEST_P(BankWindow, ABankIsFoundByItsRowCodeWithCtrlG)
{
    TfrmJobsBank *banks = open<TfrmJobsBank>();
    // Starting on another bank makes a Ctrl+G that moves nothing fail below.
    ASSERT_TRUE(module.Tbl_JobsBank.locate(QStringLiteral("Bank_Code"), mellat));
    dialogs.expectInput(QString::number(saderat));
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(module.Tbl_JobsBank.value(QStringLiteral("Bank_Code")).asInt64(), saderat);
    // The box is checked as well as the table, so the window has to follow the move.
    EXPECT_EQ(banks->editor<QLineEdit>(QStringLiteral("Bank_Name"))->text(), QStringLiteral("صادرات"));
}

// The picker, as the trade windows open it through their hook.
class BankPicker : public TreasuryWindows
{
protected:
    // Runs Keys on the picker once it shows, then returns what PickBank answered.
    bool pick(const std::function<void(TFrmSelectBank &)> &keys, TBankRec &chosen)
    {
        // Registered first, because PickBank does not return until the picker has closed.
        whenShown<TFrmSelectBank>(keys);
        return TFrmSelectBank::PickBank(chosen);
    }
};

TEST_P(BankPicker, PicksByNameOrCodeAndAnswersNothingOnEscape)
{
    const struct {
        const char *name;
        int searchMethod;
        QString typedName, typedCode;
        qint64 expected; // 0: nothing chosen
    } cases[] = {
        {"name start", 0, QStringLiteral("صاد"), QString(), saderat},
        {"name middle, anywhere", 1, QStringLiteral("لت"), QString(), mellat},
        {"name middle, word start", 0, QStringLiteral("لت"), QString(), 0},
        {"code", 0, QString(), QString::number(saderat), saderat},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the picker opens. The text "لت" ends the name "ملت": method 1 finds it
        // anywhere in the name, while method 0 needs a word that starts with it and finds none.
        SystemSettingsRecord.SearchMethod = c.searchMethod;
        // A new record for each case, so a code chosen by the case before cannot satisfy this one.
        TBankRec chosen;
        const bool picked = pick(
            [this, &c](TFrmSelectBank &p) {
                // One of the two texts is empty in each case, so joining them gives the one to
                // type.
                typeInto(c.typedCode.isEmpty() ? p.EditSearchName : p.EditSearchCode, c.typedName + c.typedCode);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // Return on an empty list leaves the picker open, and pick() would not come back
                // unless it is closed here.
                if (p.isVisible()) // an empty list picks nothing
                    p.reject();
            },
            chosen);
        EXPECT_EQ(picked, c.expected != 0);
        EXPECT_EQ(qint64(chosen.BankCode), c.expected);
    }
    TBankRec chosen;
    EXPECT_FALSE(pick([](TFrmSelectBank &p) { QTest::keyClick(p.EditSearchName, Qt::Key_Escape); }, chosen));
    EXPECT_EQ(chosen.BankCode, 0u);
}

TEST_P(BankPicker, ABankWithoutAnAccountNumberIsNoChoice)
{
    // Emptied before the picker opens, so its list is read with the account number already
    // missing.
    exec("UPDATE Jobs_Bank SET AccountNumber = '' WHERE Bank_Code = ?", {saderat});
    TBankRec chosen;
    // The keys do not reject the picker after Return: choosing the row ends it, and PickBank turns
    // the choice into a refusal.
    EXPECT_FALSE(pick([this](TFrmSelectBank &p) {
        typeInto(p.EditSearchCode, QString::number(saderat));
        key(Qt::Key_Return);
    }, chosen));
    EXPECT_EQ(dialogs.texts(), QStringList{MsgBankNotChosen});
}

INSTANTIATE_ON_BOTH_ENGINES(BankWindow);
INSTANTIATE_ON_BOTH_ENGINES(BankPicker);

} // namespace

namespace {

// A bank or a cheque book typed in with something missing: the message, the focus on the box at
// fault, the row still being typed; nothing stored.
using RegisterRefusals = TreasuryWindows;

// The boxes are filled directly, not by moving with Return, so an empty value can be left in any
// of them. A case starts a row with F3, tries to store it with F2 and drops it with F4.
TEST_P(RegisterRefusals, ABankLackingAValueIsRefusedOnItsBox)
{
    // The account case types a single space, which counts as empty. The last case has all four
    // values and fails on the bank, branch and number together, yet the focus goes to the name.
    const struct {
        const char *name;
        QStringList typed; // name, branch, account number, owner
        QString message, field;
    } cases[] = {
        {"no name", {"", "بازار", "1", "من"}, MsgBankNameEmpty, "Bank_Name"},
        {"no branch", {"ملی", "", "1", "من"}, MsgBranchEmpty, "Branch"},
        {"no account", {"ملی", "بازار", " ", "من"}, MsgAccountNumberEmpty, "AccountNumber"},
        {"no owner", {"ملی", "بازار", "1", ""}, MsgAccountOwnerEmpty, "AccountOwner"},
        {"the same account twice", {"ملت", "مرکزی", "123-45", "من"}, MsgBankDuplicate, "Bank_Name"},
    };
    // Same order as the typed values, since the loop pairs them by index.
    const QStringList fields = {"Bank_Name", "Branch", "AccountNumber", "AccountOwner"};
    TfrmJobsBank *banks = open<TfrmJobsBank>();
    const qint64 before = count(QStringLiteral("Jobs_Bank"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        key(Qt::Key_F3);
        for (int i = 0; i < fields.size(); ++i)
            typeInto(banks->editor(fields.at(i)), c.typed.at(i));
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), banks->editor(c.field));
        EXPECT_EQ(module.Tbl_JobsBank.state(), DataSet::State::Insert);
        // Drops the refused row, so the next F3 starts from a new one.
        key(Qt::Key_F4);
    }
    EXPECT_EQ(count(QStringLiteral("Jobs_Bank")), before);
}

TEST_P(RegisterRefusals, AChequeBookLackingAValueIsRefusedOnItsBox)
{
    // Serial 900 is taken at one bank while the cases below use the other, so a used first serial
    // is refused across banks.
    addBook(QStringLiteral("900"), 10, mellat);
    reread();
    const struct {
        const char *name;
        QString first, sheets;
        bool bank;
        QString message, field;
    } cases[] = {
        {"no first serial", "", "25", true, MsgFirstSheetEmpty, "FirstSheetSerialNo"},
        {"a first serial already used", "900", "25", true, MsgFirstSheetDuplicate, "FirstSheetSerialNo"},
        {"no leaves", "100", "", true, MsgSheetsEmpty, "NumberOfSheets"},
        {"no bank", "100", "25", false, MsgBookBankEmpty, "Bank_Code"},
    };
    TFrmChecksBook *books = open<TFrmChecksBook>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        key(Qt::Key_F3);
        typeInto(books->editor(QStringLiteral("FirstSheetSerialNo")), c.first);
        typeInto(books->editor(QStringLiteral("NumberOfSheets")), c.sheets);
        // The bank is set through the field, which keeps the bank picker out of this test.
        if (c.bank)
            module.Tbl_ChecksBook.fieldByName(QStringLiteral("Bank_Code")).setValue(saderat);
        books->editor(QStringLiteral("FirstSheetSerialNo"))->setFocus();
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(module.Tbl_ChecksBook.state(), DataSet::State::Insert);
        // The box at fault is read from the refusal the table keeps, not from the focus.
        EXPECT_EQ(module.Tbl_ChecksBook.lastRefusal().fieldName, c.field);
        key(Qt::Key_F4);
    }
    // The one book is the one added at the start.
    EXPECT_EQ(count(QStringLiteral("Jobs_ChecksBook")), 1);
}

INSTANTIATE_ON_SQLITE(RegisterRefusals);

} // namespace
