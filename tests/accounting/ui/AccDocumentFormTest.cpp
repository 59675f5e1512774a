/*
 * Drives the accounting document window and its search, range and ledger dialogs by keystrokes,
 * then checks the data sets behind them, the stored tables and the report statements. The fixture
 * seeds accounts, opens the document tables and shows a window whose account picker answers from a
 * queue, so a row's accounts must be queued before the row is opened. Helpers enter documents and
 * rows through focus and function keys, and the tests build on the numbering and totals that
 * result. The long first test is one continuous story: each step relies on the documents the
 * earlier ones left. The other tests cover what the number boxes accept and whether the windows
 * fit a small screen.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "accounting/AccDocumentUnit.h"
#include "common/AmountUnit.h"
#include "accounting/ui/AccDocServicesForm.h"
#include "accounting/ui/AccDocumentForm.h"
#include "data/DmRowRules.h"
#include "data/DmRulesAccDocuments.h"
#include "data/MethodsAccountingReports.h"
#include "data/TradeRulesFixture.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/SolarDateEdit.h"
#include "support/ui/Keys.h"
#include "support/ui/LayoutChecks.h"
#include "support/ui/ModalWindows.h"
#include "support/Figures.h"

namespace {

// General account 101 is given no subsidiaries, so a cash row needs a single pick where a rent row
// needs three.
constexpr qint64 Cash = 101;
// Detail accounts under the rent subsidiary. Having two of them lets the detail ledger tell the
// rent of the first document from that of the second.
constexpr qint64 Office = 90001, Shop = 90002;
// Put into the session before the window exists and expected back in User_Code of a stored
// document.
constexpr Word SignedIn = 7;

// The accounting document window over a year with a cash account (no subsidiaries), the rent
// account with two detail accounts and the trade year's other accounts; the account picker
// answers the codes the test queues.
class AccDocumentWindow : public TradeRulesYear
{
protected:
    // The order matters: the accounts are inserted and both tables opened before the window is
    // built, and the picker is installed before any row can ask for an account.
    void SetUp() override
    {
        // A failed ASSERT leaves just the function it stands in, so the wrapper is needed to stop
        // here when the base set-up fails.
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        SystemSettingsRecord.DefaultConfirmPost = false;
        SystemSettingsRecord.ProcessEnterKey = false;
        module.Session.User().CurrentUser = SignedIn;
        // These names are expected again in the group ledger and the trial balance. Group 4 is
        // there for the goods account 401 used by the third document.
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (1, 'Assets'), (2, 'Income'), "
                            "(3, 'Costs'), (4, 'Goods')"));
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (1, 101, 'Cash')"));
        exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES "
                            "(90001, 3010001, 301, 'Office'), (90002, 3010001, 301, 'Shop')"));
        for (DataSet *table : {&module.Tbl_GenAccDocument, &module.Tbl_DetailAccDocument})
            if (!table->isActive())
                ASSERT_TRUE(table->open());
        window = std::make_unique<TfrmAccDocument>();
        // Stands in for the account selection dialog. An empty queue answers false, as if the user
        // had picked nothing, and so does a queued 0, which is taken off the queue all the same.
        window->Document().SetPicker([this](int, const SqlCondition &, std::int64_t &code) {
            if (picks.empty())
                return false;
            code = picks.front();
            picks.pop_front();
            return code != 0;
        });
        window->show();
        // Keys go to the focused widget, and focusWidget() is null unless a window of the
        // application is active, so the window is activated and waited for before any key is sent.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window goes first because it works on the module's data sets, which the base class may
    // take down, and because its picker still points into this fixture.
    void TearDown() override
    {
        window.reset();
        TradeRulesYear::TearDown();
    }

    // The header and row data sets belong to the module, not to the window. A test that locates a
    // record here therefore moves the window too.
    DataSet &header() { return module.Tbl_GenAccDocument; }
    DataSet &rows() { return module.Tbl_DetailAccDocument; }

    // A new document from the header box, dated and posted with F2 (inserted before the current
    // one when asked).
    void newDocument(const QString &date, const QString &description, bool before = false)
    {
        // Focus decides which box a key acts on: with the date edit focused, F3 and F2 insert and
        // post the document; with the debit edit focused, they do the same for a row. The
        // inserting button needs no such focus, since it gets the key itself.
        TfrmAccDocument &w = *window;
        if (before) {
            keyOn(w.SpeedBtnInsertBetween, Qt::Key_Space);
        } else {
            w.DBEditEventDate->setFocus();
            key(Qt::Key_F3);
        }
        ASSERT_EQ(header().state(), DataSet::State::Insert) << said(header()).join(u'|').toStdString();
        // A fresh document must already carry its defaults, the temporary state and the first
        // kind, before the test sets a field.
        EXPECT_EQ(header().value(QStringLiteral("Doc_Type")).asString(), DocTypeTemporary);
        EXPECT_EQ(header().value(QStringLiteral("Method")).asString(), AccDocKinds.first());
        set(header(), QStringLiteral("Event_Date"), date);
        set(header(), QStringLiteral("Description"), description);
        // The fields above were set straight on the data set, so the focus is put back on the
        // header to make sure F2 posts the document and not a row.
        w.DBEditEventDate->setFocus();
        key(Qt::Key_F2);
        ASSERT_EQ(header().state(), DataSet::State::Browse) << said(header()).join(u'|').toStdString();
    }
    // A row: its accounts picked level by level, its amount typed on the debit or credit side.
    void newRow(std::initializer_list<qint64> accounts, qint64 debit, qint64 credit, const QString &description)
    {
        // A document must be current and open to changes. Pass one code for each level the account
        // has, from the general account down, and leave the unused side 0.
        TfrmAccDocument &w = *window;
        // Assigning replaces the queue, so codes left by an earlier failed row can't slip into
        // this one.
        picks.assign(accounts.begin(), accounts.end());
        w.DBEditDebit->setFocus();
        key(Qt::Key_F3);
        ASSERT_EQ(rows().state(), DataSet::State::Insert) << said(rows()).join(u'|').toStdString();
        // An empty queue shows that the window asked for at least as many levels as were given:
        // three for {301, Rent, Office}, one for {Cash}.
        EXPECT_TRUE(picks.empty()) << "every level offered was picked";
        EXPECT_EQ(QApplication::focusWidget(), w.DBEditDebit);
        // A side of 0 isn't typed at all, so the row is posted with whatever the insert put there,
        // as it would be for a user who skips the box.
        if (debit)
            typeInto(w.DBEditDebit, QString::number(debit));
        if (credit)
            typeInto(w.DBEditCredit, QString::number(credit));
        set(rows(), QStringLiteral("Event_Description"), description);
        w.DBEditDebit->setFocus();
        key(Qt::Key_F2);
        ASSERT_EQ(rows().state(), DataSet::State::Browse) << said(rows()).join(u'|').toStdString();
    }
    // The current document moved to a state with the keys; the refusal's text, empty when stored.
    QString moveTo(const QString &state)
    {
        // Works for documents that may still be edited; on a final one the pressEdit check below
        // fails. After a refusal the edit is cancelled, so the next step starts from the stored
        // record.
        dialogs.clear();
        window->DBEditEventDate->setFocus();
        EXPECT_TRUE(pressEdit(header()));
        set(header(), QStringLiteral("Doc_Type"), state);
        key(Qt::Key_F2);
        if (header().state() == DataSet::State::Browse)
            return QString();
        // The text is taken before Escape gives up the edit. A refusal without words comes back as
        // "<silent>", because an empty string already means the state was stored.
        const QString refused = header().lastRefusal().message;
        key(Qt::Key_Escape);
        return refused.isEmpty() ? QStringLiteral("<silent>") : refused;
    }
    // The rows of a statement, each as its columns joined by '|'.
    QStringList rowsOf(const SqlCondition &statement) { return QueryRows(module.ADOConn, statement.sql(), statement.values()); }
    // Every document as number:date in one string, such as "1:1403/02/01 2:1403/02/10", so a wrong
    // number or order shows in a single comparison.
    QString documents() { return codes(QStringLiteral("GeneralAcc_Document"), QStringLiteral("GenDoc_Code || ':' || Event_Date")); }

    std::unique_ptr<TfrmAccDocument> window;
    // Codes the picker hands out from the front, one for each level asked.
    std::deque<qint64> picks;
};

// Two balanced documents and an unbalanced one are entered with the keys; the unbalanced one
// is refused as final, states move, a document goes in before the first and is deleted again,
// and the search finds a row and moves the window to its document.
TEST_P(AccDocumentWindow, DocumentsAreEnteredBalancedMovedInsertedDeletedAndFound)
{
    TfrmAccDocument &w = *window;
    ASSERT_NO_FATAL_FAILURE(newDocument(QStringLiteral("1403/02/01"), QStringLiteral("Rent of April")));
    ASSERT_NO_FATAL_FAILURE(newRow({301, Rent, Office}, 1000, 0, QStringLiteral("office rent")));
    // The group was not among the picks: it is filled in from general account 301, which belongs
    // to group 3.
    EXPECT_EQ(rows().value(QStringLiteral("Group_Code")).asInt64(), 3);
    EXPECT_EQ(w.LblDetAccName->text(), QStringLiteral("Office"));
    ASSERT_NO_FATAL_FAILURE(newRow({Cash}, 0, 1000, QStringLiteral("paid")));
    // The header's totals follow its rows as they are posted; nothing in the test writes them.
    EXPECT_EQ(header().value(QStringLiteral("Total_Debit")).asInt64(), 1000);
    EXPECT_EQ(header().value(QStringLiteral("Total_Credit")).asInt64(), 1000);
    EXPECT_EQ(moveTo(DocStateFinal), QString());
    // Read from the table by SQL, so it proves the state was stored and not just shown in the data
    // set.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Doc_Type FROM GeneralAcc_Document WHERE GenDoc_Code = 1")).toString(), DocStateFinal);
    EXPECT_EQ(scalar(QStringLiteral("SELECT User_Code FROM GeneralAcc_Document WHERE GenDoc_Code = 1")).toInt(), SignedIn)
        << "the user who made a document is kept with it";

    ASSERT_NO_FATAL_FAILURE(newDocument(QStringLiteral("1403/02/10"), QStringLiteral("Repairs")));
    ASSERT_NO_FATAL_FAILURE(newRow({301, Rent, Shop}, 500, 0, QString()));
    ASSERT_NO_FATAL_FAILURE(newRow({201, Repair}, 0, 500, QStringLiteral("repair income")));
    // To a note and back to temporary, so the second document ends up neither final nor a note for
    // the views checked later.
    EXPECT_EQ(moveTo(DocStateNote), QString());
    EXPECT_EQ(moveTo(DocTypeTemporary), QString());

    // A row with both sides, and the unbalanced document refused as final with its totals.
    ASSERT_NO_FATAL_FAILURE(newDocument(QStringLiteral("1403/03/01"), QStringLiteral("Goods")));
    // Opened by hand and not with newRow, which demands that the post succeeds; here the first F2
    // has to be refused.
    picks.assign({401, Rice});
    w.DBEditDebit->setFocus();
    key(Qt::Key_F3);
    typeInto(w.DBEditDebit, QStringLiteral("700"));
    typeInto(w.DBEditCredit, QStringLiteral("700"));
    w.DBEditDebit->setFocus();
    key(Qt::Key_F2);
    EXPECT_EQ(rows().lastRefusal().message, MsgDebitAndCredit);
    set(rows(), QStringLiteral("Credit"), 0);
    // The refused row is still in its insert, so clearing one side and pressing F2 again stores it
    // as 700 debit.
    key(Qt::Key_F2);
    ASSERT_EQ(rows().state(), DataSet::State::Browse) << said(rows()).join(u'|').toStdString();
    // The cash row is 100 short on purpose: 700 against 600 leaves the document temporary, and the
    // refusal must name both totals.
    ASSERT_NO_FATAL_FAILURE(newRow({Cash}, 0, 600, QString()));
    EXPECT_EQ(moveTo(DocStateFinal).toStdString(),
              (MsgAccDocUnbalanced + MsgLineBreak + FormatMessageText(MsgAccDocTotals, {Figure("700"), Figure("600")}))
                  .toStdString());
    EXPECT_EQ(documents(), QStringLiteral("1:1403/02/01 2:1403/02/10 3:1403/03/01"));

    // A final document is no longer changed, nor are its rows; it is not deleted.
    ASSERT_TRUE(header().locate(QStringLiteral("GenDoc_Code"), 1));
    // Old dialog texts are dropped and the focus goes to the header, so the two refusals that
    // follow concern the document.
    dialogs.clear();
    w.DBEditEventDate->setFocus();
    EXPECT_FALSE(pressEdit(header()));
    EXPECT_EQ(header().lastRefusal().message, MsgAccDocFinalLocked);
    EXPECT_FALSE(pressDelete(header()));
    EXPECT_EQ(header().lastRefusal().message, MsgAccDocFinalLocked);

    // A document inserted before the first takes number 1; deleting it closes the gap again.
    ASSERT_NO_FATAL_FAILURE(newDocument(QStringLiteral("1403/01/20"), QStringLiteral("Opening"), true));
    // The new document goes in before the current one, number 1, and the others move up by one: 1
    // to 2, 2 to 3 and 3 to 4. The two rows counted under number 2 below are the office rent and
    // its payment.
    EXPECT_EQ(documents(), QStringLiteral("1:1403/01/20 2:1403/02/01 3:1403/02/10 4:1403/03/01"));
    EXPECT_EQ(header().value(QStringLiteral("GenDoc_Code")).asInt64(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DetailAcc_Document WHERE GenDoc_Code = 2")).toLongLong(), 2)
        << "the rows followed their document";
    // The answer has to be queued before the delete key, as the question is asked while the key is
    // being handled.
    dialogs.expectMessage(mrYes, MsgConfirmDocumentDelete);
    w.DBEditEventDate->setFocus();
    // False here doesn't mean the document stayed. The lists below show it gone, with the
    // remaining documents and their rows back at their old numbers.
    EXPECT_FALSE(pressDelete(header())) << "the whole document goes through its own delete";
    EXPECT_EQ(documents(), QStringLiteral("1:1403/02/01 2:1403/02/10 3:1403/03/01"));
    EXPECT_EQ(codes(QStringLiteral("DetailAcc_Document"), QStringLiteral("GenDoc_Code || ':' || Entry_No")),
              QStringLiteral("1:1 1:2 2:1 2:2 3:1 3:2"));

    // The search finds the repair row by its amount and moves the window to its document.
    ASSERT_TRUE(header().locate(QStringLiteral("GenDoc_Code"), 3));
    bool searched = false;
    // The handler is set before the button is pressed, because the modal search holds up the test
    // until it closes. The flag it sets proves afterwards that it ran and found one row.
    OnModal<TFrmSearchAccDocuments>([&searched](TFrmSearchAccDocuments &s) {
        QApplication::setActiveWindow(&s);
        // An amount of 500 alone fits both rows of the second document, the shop's debit and the
        // repair's credit; the word "income" leaves just the credit row.
        typeInto(s.EditAmount, QStringLiteral("500"));
        typeInto(s.EditText, QStringLiteral("income"));
        keyOn(s.BitBtnSearch, Qt::Key_Space);
        searched = s.Found->Rows().recordCount() == 1;
        EXPECT_TRUE(s.BitBtnPrint->isEnabled()); // the rows found print
        keyOn(s.BitBtnGoTo, Qt::Key_Space);
    });
    keyOn(w.SpeedBtnSearchDocs, Qt::Key_Space);
    EXPECT_TRUE(searched);
    // The window stood on document 3 before the search, so 2 can only come from the jump.
    EXPECT_EQ(header().value(QStringLiteral("GenDoc_Code")).asInt64(), 2);

    // The number "go to document" asks for is read in Persian digits too.
    dialogs.expectInput(QStringLiteral("۱"));
    keyOn(w.SpeedBtnGoToDocument, Qt::Key_Space);
    EXPECT_EQ(header().value(QStringLiteral("GenDoc_Code")).asInt64(), 1);

    // A range with nothing in it says so in the Part's words.
    TFrmDisplayDocs display;
    display.EditFromDoc->setText(QStringLiteral("7"));
    display.EditToDoc->setText(QStringLiteral("9"));
    EXPECT_FALSE(display.Display());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("محدوده اسناد (7 تا 9) وجود ندارد يا خالي است!"));
    display.EditFromDoc->setText(QStringLiteral("1"));
    display.EditToDoc->setText(QStringLiteral("2"));
    display.RadClassified->setChecked(true);
    EXPECT_TRUE(display.Display());
    // Document 1 gives generals 301 and 101, subsidiary Rent and two rows, 5 in all. Document 2
    // gives generals 301 and 201, two subsidiaries and two rows, 6 in all, so 11 are listed.
    EXPECT_EQ(display.Rows->Rows().recordCount(), (2 + 1 + 2) + (2 + 2 + 2)) << "per document: generals, subsidiaries, rows";

    // ---- the views over the documents entered ----
    TReportParams all;
    all.Type = Journal;
    // Three documents of two rows each, whatever their state.
    EXPECT_EQ(rowsOf(AccountingLedgerStatement(all)).size(), 6);
    TReportParams rent;
    rent.Type = SubsidiaryLedger;
    rent.FromAccount = rent.ToAccount = Rent;
    // The statement is wrapped in an outer SELECT to compare a few columns; its bound values must
    // be passed along with the text. Document 3 has no rent row and doesn't appear.
    EXPECT_EQ(rowsOf(SqlCondition(QStringLiteral("SELECT GenDoc_Code, Entry_No, Debit, Credit FROM (")
                                  + AccountingLedgerStatement(rent).sql() + QStringLiteral(") T"),
                                  AccountingLedgerStatement(rent).values())),
              (QStringList{"1|1|1000|0", "2|1|500|0"}));
    EXPECT_EQ(rowsOf(SqlCondition(QStringLiteral("SELECT Detail_Code, DetAcc_Name, Debit FROM DetailLedgerView ORDER BY Detail_Code"))),
              (QStringList{"90001|Office|1000", "90002|Shop|500"}));
    // Sums over the three documents: Assets credit is 1000 + 600 from the two cash rows, Costs
    // debit is 1000 + 500 from the two rents.
    EXPECT_EQ(rowsOf(SqlCondition(QStringLiteral("SELECT Group_Code, Group_Name, SUM(Debit), SUM(Credit) FROM GroupLedgerView "
                                                 "GROUP BY Group_Code, Group_Name ORDER BY Group_Code"))),
              (QStringList{"1|Assets|0|1600", "2|Income|0|500", "3|Costs|1500|0", "4|Goods|700|0"}));

    // Trial balance of the general accounts, final documents only, and all of them.
    QVector<TBalanceRow> balance;
    TReportParams request;
    request.Type = AllGeneralBalance;
    // Document 1 is the only final one, so the balance holds just its two accounts, 1000 on each
    // side.
    AddDocumentStates(request, false, true);
    ASSERT_TRUE(ReadTrialBalance(request, balance));
    ASSERT_EQ(balance.size(), 2);
    EXPECT_EQ(balance[0], (TBalanceRow{2, 1, Cash, QStringLiteral("Cash"), 0, 1000, 0, 0}));
    EXPECT_EQ(balance[1], (TBalanceRow{2, 3, 301, QStringLiteral("Costs"), 1000, 0, 0, 0}));
    // Clearing the filter drops the state condition, so the temporary documents count too.
    // Starting from document 2 moves document 1 into the beginning columns: cash shows 600 credit
    // from document 3 and 1000 credit carried in. With HigherLevels, a row for each group comes
    // before that of its general account.
    request.Filter.clear();
    request.FromDocCode = 2;
    request.TrialBalanceColumns = 2;
    request.Flags.set(TReportFlag::HigherLevels);
    ASSERT_TRUE(ReadTrialBalance(request, balance));
    QStringList shown;
    for (const TBalanceRow &r : balance)
        shown << QStringLiteral("%1:%2:%3 %4/%5 %6/%7")
                     .arg(r.GenCode).arg(r.AccLevel).arg(r.AccCode).arg(r.SumDebit).arg(r.SumCredit).arg(r.BeginDebit).arg(r.BeginCredit);
    EXPECT_EQ(shown, (QStringList{"1:2:1 0/600 0/1000", "1:3:101 0/600 0/1000", "2:2:2 0/500 0/0", "2:3:201 0/500 0/0",
                                  "3:2:3 500/0 1000/0", "3:3:301 500/0 1000/0", "4:2:4 700/0 0/0", "4:3:401 700/0 0/0"}));

    // The document views, the list and the ledger documents (notes left out; one per month).
    EXPECT_EQ(rowsOf(DocumentRangeStatement(DisplayDocument, 1, 1)).size(), 2);
    // A range of 0 to 0 sets no limits, so every document is listed, whereas 1 to 1 above gave the
    // two rows of the first.
    EXPECT_EQ(rowsOf(SqlCondition(QStringLiteral("SELECT GenDoc_Code, Doc_Type, Total_Debit, Total_Credit FROM (")
                                  + DocumentRangeStatement(DisplayDocumentList, 0, 0).sql() + QStringLiteral(") T"))),
              (QStringList{QStringLiteral("1|") + DocStateFinal + QStringLiteral("|1000|1000"),
                           QStringLiteral("2|") + DocTypeTemporary + QStringLiteral("|500|500"),
                           QStringLiteral("3|") + DocTypeTemporary + QStringLiteral("|700|600")}));
    // Documents 1 and 2 fall in month 02 and become one ledger document dated by the later of
    // them, with rent summed to 1000 + 500 = 1500. Document 3 stands alone in month 03 and keeps
    // its unequal 700 and 600.
    EXPECT_EQ(rowsOf(SqlCondition(QStringLiteral("SELECT LedgerDoc_Code, LedgerDoc_Date, FromGenDocCode, ToGenDocCode, "
                                                 "General_Code, SumDebit, SumCredit FROM (")
                                  + DocumentRangeStatement(DisplayLedgerDocs, 0, 0).sql() + QStringLiteral(") T"))),
              (QStringList{"1|1403/02/10|1|2|301|1500|0", "1|1403/02/10|1|2|201|0|500", "1|1403/02/10|1|2|101|0|1000",
                           "2|1403/03/01|3|3|401|700|0", "2|1403/03/01|3|3|101|0|600"}));
}

// The number boxes of the document services read a number as a person types or pastes it
// (grouped, in Persian digits) and refuse anything else at the box, which takes the focus: an
// unreadable number never shows every document. A NUL is in no stored text, so it is refused too.
TEST_P(AccDocumentWindow, TheServicesNumberBoxesReadPersianAndGroupedDigitsAndRefuseTheRest)
{
    // The amount 5000 stands on two rows of this document, debit and credit, which is why each
    // accepted spelling of it below must find 2. The account 101 occurs on one row.
    ASSERT_NO_FATAL_FAILURE(newDocument(QStringLiteral("1403/02/01"), QStringLiteral("Rent")));
    ASSERT_NO_FATAL_FAILURE(newRow({301, Rent, Office}, 5000, 0, QStringLiteral("office rent")));
    ASSERT_NO_FATAL_FAILURE(newRow({Cash}, 0, 5000, QStringLiteral("paid")));
    ASSERT_NO_FATAL_FAILURE(newDocument(QStringLiteral("1403/02/10"), QStringLiteral("Repairs")));
    ASSERT_NO_FATAL_FAILURE(newRow({301, Rent, Shop}, 700, 0, QString()));
    ASSERT_NO_FATAL_FAILURE(newRow({201, Repair}, 0, 700, QStringLiteral("repair income")));

    const QString tooLarge = MsgBoxTooLarge + MsgLineBreak + FormatMessageText(MsgBoxLargestIs, {AmountInMessage(MaxBoxNumber)});
    // Document numbers stop at the largest signed 32-bit value, lower than the limit of the amount
    // box, so the two refusals name different numbers.
    const QString past32Bits = MsgBoxTooLarge + MsgLineBreak + FormatMessageText(MsgBoxLargestIs, {AmountInMessage(2147483647)});
    struct Case {
        const char *what;
        // A function and not a pointer, because every case opens a search window of its own and
        // the box doesn't exist until then.
        std::function<QLineEdit *(TFrmSearchAccDocuments &)> box;
        QString text;
        int found;       // rows found; -1: refused
        QString refusal; // what the user is told when refused
    };
    const auto amount = [](TFrmSearchAccDocuments &s) { return s.EditAmount; };
    const auto account = [](TFrmSearchAccDocuments &s) { return s.EditAccount; };
    const auto text = [](TFrmSearchAccDocuments &s) { return s.EditText; };
    // U+066C is the Arabic thousands separator, so the third case is 5,000 written wholly in
    // Persian style. The 20-digit number is beyond a signed 64-bit integer, whose largest value
    // has 19 digits, and must be refused as too large, not as unreadable.
    const QList<Case> searches{
        {"grouped", amount, QStringLiteral("5,000"), 2, {}},
        {"pasted Persian digits", amount, QStringLiteral("\u06F5\u06F0\u06F0\u06F0"), 2, {}},
        {"Persian digits grouped", amount, QStringLiteral("\u06F5\u066C\u06F0\u06F0\u06F0"), 2, {}},
        {"letters after the digits", amount, QStringLiteral("5000abc"), -1, MsgBoxNotANumber},
        {"20 digits", amount, QStringLiteral("12345678901234567890"), -1, tooLarge},
        {"below zero", amount, QStringLiteral("-5"), -1, MsgBoxNotNegative},
        {"a fraction", amount, QStringLiteral("5000.5"), -1, MsgBoxNotWhole},
        {"an account in Persian digits", account, QStringLiteral("\u06F1\u06F0\u06F1"), 1, {}},
        {"an account with letters", account, QStringLiteral("101x"), -1, MsgBoxNotANumber},
        {"a NUL alone", text, QString(QChar(u'\0')), -1, MsgNulInText},
        {"a NUL in a word", text, QStringLiteral("rent") + QChar(u'\0'), -1, MsgNulInText},
    };
    for (const Case &c : searches) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        TFrmSearchAccDocuments search([](std::int64_t) { return true; }, window.get());
        search.show();
        QApplication::setActiveWindow(&search);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
        QLineEdit *box = c.box(search);
        // The text is set in one go, as pasting would do; a NUL or a stray letter can't be lost on
        // the way through key handling.
        box->setText(c.text);
        // The focus is moved off the box first, so finding it there after a refusal proves that
        // the search put it back.
        search.BitBtnSearch->setFocus();
        const bool found = search.Search();
        if (c.found >= 0) {
            EXPECT_TRUE(found) << dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(search.Found->Rows().recordCount(), c.found);
        } else {
            EXPECT_FALSE(found);
            EXPECT_EQ(dialogs.lastText(), c.refusal);
            // A grid never opened and a grid opened without rows both count as showing nothing.
            EXPECT_FALSE(search.Found->Rows().isActive() && !search.Found->Rows().isEmpty()) << "nothing is listed";
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
    }

    // The ranges of documents and of ledger documents.
    struct Range {
        const char *what;
        QString from, to;
        int rows;        // -1: refused
        QString refusal;
        // Tells which of the two boxes must hold the focus after the refusal; cases that leave it
        // out expect the from-box.
        bool atTo = false; // the to-box is at fault
    };
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass as the range 1 to 1, so it
    // has to be refused before it is narrowed.
    const QList<Range> ranges{
        {"Persian digits", QStringLiteral("\u06F2"), QStringLiteral("\u06F2"), 2, {}},
        {"letters", QStringLiteral("2x"), QStringLiteral("2"), -1, MsgBoxNotANumber},
        {"a Persian digit and letters", QStringLiteral("1"), QStringLiteral("\u06F2x"), -1, MsgBoxNotANumber, true},
        {"past a document number", QStringLiteral("1"), QStringLiteral("4294967297"), -1, past32Bits, true},
        {"below zero", QStringLiteral("-1"), QString(), -1, MsgBoxNotNegative},
    };
    // Refused: said, nothing listed, the box at fault focused.
    const auto expectRefused = [this](const Range &r, TStatementGrid *listed, QLineEdit *from, QLineEdit *to) {
        EXPECT_EQ(dialogs.lastText(), r.refusal);
        EXPECT_FALSE(listed->Rows().isActive() && !listed->Rows().isEmpty()) << "nothing is listed";
        EXPECT_EQ(QApplication::focusWidget(), r.atTo ? to : from);
    };
    for (const Range &r : ranges) {
        SCOPED_TRACE(r.what);
        dialogs.clear();
        TFrmDisplayDocs display(window.get());
        display.show();
        QApplication::setActiveWindow(&display);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
        display.EditFromDoc->setText(r.from);
        display.EditToDoc->setText(r.to);
        display.BitBtnDisplay->setFocus();
        const bool shown = display.Display();
        if (r.rows >= 0) {
            EXPECT_TRUE(shown) << dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(display.Rows->Rows().recordCount(), r.rows);
        } else {
            EXPECT_FALSE(shown);
            expectRefused(r, display.Rows, display.EditFromDoc, display.EditToDoc);
        }

        // Without this, the text left by the first dialog could pass for the refusal of the ledger
        // dialog.
        dialogs.clear();
        TFrmLedgerDocs ledger(window.get());
        ledger.show();
        QApplication::setActiveWindow(&ledger);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ledger));
        ledger.EditFromDoc->setText(r.from);
        ledger.EditToDoc->setText(r.to);
        if (r.rows < 0) {
            EXPECT_FALSE(ledger.DisplayRange());
            expectRefused(r, ledger.Rows, ledger.EditFromDoc, ledger.EditToDoc);
        }
    }
}

// On a 1280x800 screen the window, its rows box and its services stay inside and apart, and the
// rows grid keeps room for rows.
TEST_P(AccDocumentWindow, FitsA1280x800Screen)
{
    TfrmAccDocument &w = *window;
    // That leaves 1280 by 740. The events are processed next so the layout has settled before
    // positions are measured.
    w.resize(QSize(1280, 800) - QSize(0, 60)); // less the desktop's panel
    QApplication::processEvents();
    // The helpers return the offending widgets as a list, so a failure names them instead of just
    // saying false.
    EXPECT_EQ(OutsideTheWindow(&w), QStringList());
    EXPECT_EQ(OverlappingSiblings(&w), QStringList());
    EXPECT_GE(w.DBGridDetailDocument->height(), 150);
    // A button narrower than its text in its own font would cut the caption off.
    for (QPushButton *b : {w.SpeedBtnInsertBetween, w.SpeedBtnGoToDocument, w.SpeedBtnDisplayDocs, w.SpeedBtnSearchDocs,
                           w.SpeedBtnLedgerDocs})
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->objectName().toStdString();
    TFrmDisplayDocs display(&w);
    TFrmSearchAccDocuments search([](std::int64_t) { return true; }, &w);
    TFrmLedgerDocs ledger(&w);
    // Each dialog is measured at the size it opens with, then hidden before the next one is shown.
    for (QDialog *d : std::initializer_list<QDialog *>{&display, &search, &ledger}) {
        d->show();
        QApplication::processEvents();
        EXPECT_LE(d->width(), 1280) << d->objectName().toStdString();
        EXPECT_EQ(OutsideTheWindow(d), QStringList()) << d->objectName().toStdString();
        d->hide();
    }
}

// The TEST_P bodies run only through this instantiation, once for each database engine.
INSTANTIATE_ON_BOTH_ENGINES(AccDocumentWindow);

} // namespace
