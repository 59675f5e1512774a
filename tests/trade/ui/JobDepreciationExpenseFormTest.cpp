/*
 * Drives the depreciation expense window by keyboard and checks the outcome in the dataset, on the
 * screen and in the table Jobs_Depreciation_Expense. A shared helper records a valid document, and
 * the tests build on it to search, delete, print and provoke refusals. The window and the tests
 * work on the same module dataset, so its cursor and state carry over from one step to the next.
 * Answers to pickers and dialogs must be scripted before the key that asks for them.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DocumentWindowsFixture.h"
#include "data/DmRulesDepreciation.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/ui/JobDepreciationExpenseForm.h"

namespace {

// The helper reports through fatal assertions, which only leave the helper itself. Callers
// therefore wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on with a document that was not
// recorded.
class DepreciationWindow : public DocumentWindows
{
protected:
    // A new document from the navigator: its accounts picked by code (the general account, then
    // the subsidiary where it has some), dated and its amount typed, posted with F2.
    void newDocument(TfrmJobDepreciationExpense &w, const QString &date, const QString &amount, const QList<std::int64_t> &accounts)
    {
        DataSet &table = module.Tbl_JobDepreciation_Expense;
        // Set before F3, since no later step here chooses an account. {301, Rent} answers with a
        // general account and then its subsidiary, {309} with a general account alone.
        trade.pickAccount = ScriptedTradeWindows::Accounts(accounts);
        // The previous document leaves the focus in the amount field or on a button, so each new
        // one starts from the same control.
        w.DBEditDepreciationDate->setFocus();
        key(Qt::Key_F3);
        ASSERT_EQ(table.state(), DataSet::State::Insert) << said(table).join(u'|').toStdString();
        EXPECT_EQ(table.value(QStringLiteral("Doc_Type")).asString(), DocTypeTemporary);
        set(table, QStringLiteral("Depreciation_Date"), date);
        // The amount goes through the editor as a user's typing would, while the date is written
        // straight to the dataset.
        typeInto(w.DBEditDepreciationAmount, amount);
        key(Qt::Key_F2);
        // Browse means the post was accepted; a refused document stays in Insert. The messages
        // gathered so far are printed to show the reason.
        ASSERT_EQ(table.state(), DataSet::State::Browse) << said(table).join(u'|').toStdString();
    }
};

// Documents are recorded in date order with the keys and deleted by their own number: the
// numbers stay 1..n and the cursor stands on the document that took the deleted number.
TEST_P(DepreciationWindow, DocumentsAreRecordedAndDeletedKeepingTheirNumbers)
{
    // Group 3 holds the expense accounts. 309 is created without subsidiaries, so that a document
    // can be recorded on a general account alone.
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (3, 309, 'Depreciation')"));
    TfrmJobDepreciationExpense &w = open<TfrmJobDepreciationExpense>();
    DataSet &table = module.Tbl_JobDepreciation_Expense;
    ASSERT_NO_FATAL_FAILURE(newDocument(w, QStringLiteral("1403/03/01"), QStringLiteral("1500"), {301, Rent}));
    EXPECT_EQ(table.value(QStringLiteral("Sub_Code")).asInt64(), Rent);
    EXPECT_EQ(w.Accounts->LblGenAccName->text(), QStringLiteral("Costs"));
    EXPECT_EQ(w.Accounts->LblSubAccName->text(), QStringLiteral("Rent"));
    // A general account without subsidiaries is enough.
    ASSERT_NO_FATAL_FAILURE(newDocument(w, QStringLiteral("1403/04/01"), QStringLiteral("2500"), {309}));
    // A missing subsidiary is stored as null, not as 0.
    EXPECT_TRUE(table.value(QStringLiteral("Sub_Code")).isNull());
    ASSERT_NO_FATAL_FAILURE(newDocument(w, QStringLiteral("1403/05/01"), QStringLiteral("3500"), {301, Rent}));
    // Pairing number with amount identifies each document by its amount, so a later renumbering
    // can be followed.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Depreciation_Expense"), QStringLiteral("Depreciation_Code || ':' || Depreciation_Amount")),
              QStringLiteral("1:1500 2:2500 3:3500"));
    EXPECT_EQ(w.DBGridJobDepreciation->model()->rowCount(), 3);

    // The search goes to a document by its number.
    dialogs.expectInput(QStringLiteral("2"));
    // The move to document 2 also prepares the deletions below, which act on the current document.
    keyOn(w.SpeedBtnSearch, Qt::Key_Space);
    EXPECT_EQ(table.value(QStringLiteral("Depreciation_Code")).asInt64(), 2);

    // Without the delete right nothing is deleted.
    module.Session.SetRight(DeleteDocumentsRight, false);
    // The search left the focus on its button. From here it stays in the date field, so the later
    // deletions need no new focus.
    w.DBEditDepreciationDate->setFocus();
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.lastText(), MsgNoRightToDeleteDocuments);
    // The message alone would not prove that the rows survived.
    EXPECT_EQ(count(QStringLiteral("Jobs_Depreciation_Expense")), 3);
    // Given back at once, because the deletions that follow must be allowed.
    module.Session.SetRight(DeleteDocumentsRight, true);

    dialogs.expectMessage(mrYes, MsgConfirmDocumentDelete);
    key(Qt::Key_Delete, Qt::ControlModifier);
    // Document 2 (2500) is gone and the old 3 (3500) has moved down to 2, leaving no gap.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Depreciation_Expense"), QStringLiteral("Depreciation_Code || ':' || Depreciation_Amount")),
              QStringLiteral("1:1500 2:3500"));
    // The number is the same as before the deletion but the document is another: the cursor now
    // stands on the 3500 one.
    EXPECT_EQ(table.value(QStringLiteral("Depreciation_Code")).asInt64(), 2);
    EXPECT_EQ(InsertBeforeDocCode, 0);

    // The last one deleted: the cursor goes to the one before.
    dialogs.expectMessage(mrYes, MsgConfirmDocumentDelete);
    // Number 2 is now the highest, so nothing is left to renumber and no document can take its
    // place.
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(codes(QStringLiteral("Jobs_Depreciation_Expense"), QStringLiteral("Depreciation_Code")), QStringLiteral("1"));
    EXPECT_EQ(table.value(QStringLiteral("Depreciation_Code")).asInt64(), 1);
}

// The print button asks for the depreciation document of the current number.
TEST_P(DepreciationWindow, ThePrintButtonAsksForTheCurrentDocument)
{
    QList<TTradePrintRequest> printed;
    // Stands in for the real print and keeps a copy of each request, so it can be examined after
    // the key press returns.
    trade.print = [&](const TTradePrintRequest &request) {
        printed << request;
        return true;
    };
    TfrmJobDepreciationExpense &w = open<TfrmJobDepreciationExpense>();
    ASSERT_NO_FATAL_FAILURE(newDocument(w, QStringLiteral("1403/03/01"), QStringLiteral("1500"), {301, Rent}));
    // Checked first, so that a hidden button is not mistaken for a print request that never came.
    ASSERT_TRUE(w.SpeedBtnPrint->isVisible());
    keyOn(w.SpeedBtnPrint, Qt::Key_Space);
    // Fatal, because the next lines index the first request.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].Document, TTradeDocument::DepreciationList);
    EXPECT_EQ(printed[0].Code, 1);
}

INSTANTIATE_ON_BOTH_ENGINES(DepreciationWindow);

using DepreciationRefusals = DepreciationWindow;

// The rules' refusals as the window shows them, with the focus on the control at fault.
TEST_P(DepreciationRefusals, ADocumentIsRefusedWithItsMessageAndFocus)
{
    TfrmJobDepreciationExpense &w = open<TfrmJobDepreciationExpense>();
    // This document is the "previous" one that the date cases are measured against.
    ASSERT_NO_FATAL_FAILURE(newDocument(w, QStringLiteral("1403/03/01"), QStringLiteral("1500"), {301, Rent}));
    // The period is the whole solar year 1403, a leap year, so its last month has 30 days.
    const QString outOfPeriod = MsgDateOutOfPeriodOpen + QStringLiteral("1403/01/01") + MsgDateOutOfPeriodTo
                                + QStringLiteral("1403/12/30") + MsgDateOutOfPeriodClose;
    const Values account{{"General_Code", 301}, {"Sub_Code", Rent}};
    // 1402/12/01 is both outside the period and before the previous document, and the period
    // message is expected, so that rule speaks first. 1403/02/31 is a real date, the day before
    // 1403/03/01. Zero and negative amounts share one message.
    const QList<RefusedInWindow> cases{
        {"a date outside the period", account + Values{{"Depreciation_Date", "1402/12/01"}, {"Depreciation_Amount", 10}}, outOfPeriod,
         "DBEditDepreciationDate"},
        {"a date before the previous document", account + Values{{"Depreciation_Date", "1403/02/31"}, {"Depreciation_Amount", 10}},
         MsgDateBeforePrevious, "DBEditDepreciationDate"},
        {"no account", {{"Depreciation_Date", "1403/03/01"}, {"Depreciation_Amount", 10}}, MsgDepreciationAccountEmpty,
         "DBEditGenAccCode"},
        {"no amount", account + Values{{"Depreciation_Date", "1403/03/05"}, {"Depreciation_Amount", 0}}, MsgAmountEmpty,
         "DBEditDepreciationAmount"},
        {"a negative amount", account + Values{{"Depreciation_Date", "1403/03/05"}, {"Depreciation_Amount", -3}}, MsgAmountEmpty,
         "DBEditDepreciationAmount"},
    };
    DataSet &table = module.Tbl_JobDepreciation_Expense;
    for (const RefusedInWindow &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // append() goes past the navigator, so the insert action is pushed by hand. Not using F3
        // also avoids the account picker, which lets a case leave the account empty.
        PushNavAction(NavigatorActionStack, nbInsert);
        ASSERT_TRUE(table.append());
        for (const auto &[field, value] : c.values)
            set(table, field, value);
        // Starting in the date field means the account and amount cases pass only if the refusal
        // really moves the focus.
        w.DBEditDepreciationDate->setFocus();
        key(Qt::Key_F2);
        EXPECT_EQ(table.state(), DataSet::State::Insert);
        // Only the first message counts. With no message at all, value(0) gives an empty string
        // and the comparison fails instead of reading out of range.
        EXPECT_EQ(said(table).value(0), c.message);
        EXPECT_TRUE(focusedOn(w, c.focused));
        // Throws the refused row away, so the next append starts from Browse.
        table.cancel();
    }
    EXPECT_EQ(count(QStringLiteral("Jobs_Depreciation_Expense")), 1);

    // Without an expense account at all the new document is cancelled with the warning.
    exec(QStringLiteral("DELETE FROM Jobs_Depreciation_Expense"));
    // Removed from the bottom up: documents first, then subsidiaries, then the general accounts
    // they belong to.
    exec(QStringLiteral("DELETE FROM Subsidiary_Accounts WHERE Group_Code = 3"));
    exec(QStringLiteral("DELETE FROM General_Accounts WHERE Group_Code = 3"));
    // The rows were deleted by SQL, so the open dataset must be read again before F3 acts on it.
    ASSERT_TRUE(table.requery());
    dialogs.clear();
    w.DBEditDepreciationDate->setFocus();
    key(Qt::Key_F3);
    EXPECT_EQ(dialogs.lastText(), MsgNoDepreciationAccount);
    // Back in Browse with no row stored: the insert was undone, not left waiting for an account.
    EXPECT_EQ(table.state(), DataSet::State::Browse);
    EXPECT_EQ(count(QStringLiteral("Jobs_Depreciation_Expense")), 0);
}

// The alias gives these refusals a suite name of their own, so they can be instantiated apart from
// the DepreciationWindow tests, here for SQLite only.
INSTANTIATE_ON_SQLITE(DepreciationRefusals);

} // namespace
