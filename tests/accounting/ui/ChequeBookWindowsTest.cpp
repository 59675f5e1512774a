// The cheque-book window and the cheque picker over a real year, driven by the keys a user types.
#include <gtest/gtest.h>

#include <QPushButton>

#include "accounting/ChecksBookUnit.h"
#include "accounting/ui/ChecksBookForm.h"
#include "accounting/ui/SelectBankForm.h"
#include "accounting/ui/SelectChequeForm.h"
#include "data/ui/MasterWindowsFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"

namespace {

using ChequeBookWindow = TreasuryWindows;

// Two steps: the book row is stored first, then a button makes its leaves from the first serial
// and the number of sheets.
TEST_P(ChequeBookWindow, ABookOf25LeavesIsTypedInOnABankAndGetsItsLeavesInOneGo)
{
    addOpening(20'000'000, mellat);
    TFrmChecksBook *books = open<TFrmChecksBook>();
    key(Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), books->editor(QStringLiteral("FirstSheetSerialNo")));
    // Typed in Persian digits and expected in the table as 345001.
    type(QStringLiteral("۳۴۵۰۰۱"));
    key(Qt::Key_Return);
    type(QStringLiteral("25"));
    // The picker's keys are registered before the click, which does not return while the picker is
    // open.
    whenShown<TFrmSelectBank>([this](TFrmSelectBank &p) {
        typeInto(p.EditSearchCode, QString::number(mellat));
        key(Qt::Key_Return);
    });
    books->BitBtnSelectBank->click();
    // Puts the focus back in this window after the picker, so that F2 reaches it.
    books->DBNavChecksBook->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(module.Tbl_ChecksBook.state(), DataSet::State::Browse) << dialogs.texts().join('\n').toStdString();
    const qint64 book = lastKey(QStringLiteral("Jobs_ChecksBook"), QStringLiteral("BookNo"));
    // No date was typed: storing the book fills in today.
    EXPECT_EQ(text("SELECT FirstSheetSerialNo || '|' || NumberOfSheets || '|' || Issued_Date || '|' || Bank_Code "
                   "FROM Jobs_ChecksBook WHERE BookNo = ?",
                   {book}),
              QStringLiteral("345001|25|%1|%2").arg(Today).arg(mellat));

    books->BitBtnCreateCheques->click();
    // 25 leaves from 345001 end at 345001 + 25 - 1 = 345025. An equal lowest and highest status
    // shows that all of them are blank.
    EXPECT_EQ(rows("SELECT COUNT(*), MIN(Serial_No), MAX(Serial_No), MIN(Cheque_Status), MAX(Cheque_Status) "
                   "FROM Jobs_DetailChecks WHERE BookNo = ?",
                   {book}),
              QStringList{QStringLiteral("25|345001|345025|%1|%1").arg(ChequeStateBlank)});
    // The window's own table has to show the new leaves too, not just the database.
    EXPECT_EQ(module.Tbl_DetailChecks.recordCount(), 25);

    // Pressed again: the question first; No keeps the leaves.
    dialogs.clear();
    dialogs.expectMessage(mrNo, FormatMessageText(MsgReplaceLeaves, {QStringLiteral("ملت-مرکزی"), QString::number(book)}));
    books->BitBtnCreateCheques->click();
    // Neither doubled to 50 nor emptied by the refused question.
    EXPECT_EQ(count(QStringLiteral("Jobs_DetailChecks")), 25);
}

// A book of 25 leaves of the first bank, as the window makes it, and a payment's leaf.
class ChequeLeaves : public TreasuryWindows
{
protected:
    void SetUp() override
    {
        TreasuryWindows::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // before the year is used.
        if (HasFatalFailure())
            return;
        addOpening(20'000'000, mellat);
        // Serials run from 500 to 524, so row 1 is leaf 500 and row 2 is leaf 501.
        book = addBook(QStringLiteral("500"), 25, mellat);
        // leaf 1 written by a payment due today and held outside every balance until collected
        exec("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_Amount = 3000000, Cheque_DueDate = ? "
             "WHERE BookNo = ? AND RowNo = 1",
             {ChequeStateIssued, Today, book});
        // The payment is tied to its leaf by book number and serial. It names no bank, which is
        // why the bank's balance stays at 20,000,000 until the leaf is collected.
        exec("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, "
             "Due_Date, PaymentType) VALUES (?, ?, 3000000, ?, ?, '500', ?, '')",
             {supplier, AmountTypeIssueCheque, Today, book, Today});
        // The rows above were written straight to the database, so the tables are read again
        // before the book is made current.
        reread();
        ASSERT_TRUE(module.Tbl_ChecksBook.locate(QStringLiteral("BookNo"), book));
    }
    qint64 book = 0;
};

TEST_P(ChequeLeaves, TheCollectedLeafMovesItsPaymentIntoTheBooksBank)
{
    TFrmChecksBook *books = open<TFrmChecksBook>();
    ASSERT_TRUE(module.Tbl_DetailChecks.locate(QStringLiteral("RowNo"), 1));
    // Collecting asks for the date first and then for a confirmation.
    dialogs.expectInput(Today).expectMessage(mrYes);
    books->BitBtnCollect->click();
    EXPECT_EQ(leafState(book, 1), ChequeStateCollected);
    // 20,000,000 - 3,000,000 = 17,000,000: the payment now counts in the bank of its book.
    EXPECT_EQ(bankBalance(mellat), 17'000'000);
    // A collected leaf takes no command again.
    dialogs.clear();
    // No answer is queued, as the command is refused by the leaf's state before it asks anything.
    books->BitBtnVoid->click();
    EXPECT_EQ(dialogs.texts(), QStringList{MsgOnlyStatesVoid});
    EXPECT_EQ(leafState(book, 1), ChequeStateCollected);
}

TEST_P(ChequeLeaves, ACollectionWhosePaymentRowFailsToMoveLeavesTheLeafIssued)
{
    // Makes the database refuse an update of the payment's row, so the collection fails partway.
    refuseRows(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Serial_No"), QStringLiteral("'500'"),
               {QStringLiteral("UPDATE")});
    TFrmChecksBook *books = open<TFrmChecksBook>();
    ASSERT_TRUE(module.Tbl_DetailChecks.locate(QStringLiteral("RowNo"), 1));
    dialogs.expectInput(Today).expectMessage(mrYes);
    books->BitBtnCollect->click();
    // The leaf and its payment change together or not at all: the status stays issued and the
    // balance keeps its 20,000,000.
    EXPECT_EQ(leafState(book, 1), ChequeStateIssued);
    EXPECT_EQ(bankBalance(mellat), 20'000'000);
}

TEST_P(ChequeLeaves, ThePickerRefusesAnIssuedLeafAndHandsOverABlankOne)
{
    TCheckInfo chosen;
    whenShown<TFrmSelectCheque>([this](TFrmSelectCheque &p) {
        // The arrow and Return keys have to reach the grid, not a search box.
        p.DBGridSelCheckSerials->setFocus();
        ASSERT_TRUE(module.Tbl_DetailChecks.locate(QStringLiteral("RowNo"), 1));
        key(Qt::Key_Return);
        // A refused leaf leaves the picker open, so the user can go on to another one.
        EXPECT_TRUE(p.isVisible());
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    ASSERT_TRUE(TFrmSelectCheque::PickLeaf(chosen));
    // A single message, for the issued leaf; the blank one is taken without a word.
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgChosenChequeState, {ChosenLeafStates})});
    EXPECT_EQ(chosen.BookNo, book);
    EXPECT_EQ(QString(chosen.SerialNo), QStringLiteral("501"));
    EXPECT_EQ(QString(chosen.Status), ChequeStateBlank);
}

INSTANTIATE_ON_BOTH_ENGINES(ChequeBookWindow);
INSTANTIATE_ON_BOTH_ENGINES(ChequeLeaves);

} // namespace
