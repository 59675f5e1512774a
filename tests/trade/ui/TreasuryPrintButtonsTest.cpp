// The print buttons of the treasury and people windows over a real year: what each printed, read
// from the preview, and what each says when there is nothing to print.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>

#include "accounting/ui/ChecksBookForm.h"
#include "accounting/ui/SelectChequeForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "common/AmountUnit.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/MasterWindowsFixture.h"
#include "platform/ui/DBGrid.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/printing/TreasuryPrints.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"
#include "support/ScriptedTradeWindows.h"
#include "trade/ui/JobInstallmentForm.h"
#include "trade/ui/JobReviewInstallmentForm.h"
#include "trade/ui/JobSaleCheckoutForm.h"
#include "trade/ui/JobsReceivedChequesForm.h"
#include "trade/ui/SelectReceivableChequesForm.h"
#include "trade/ui/WarnDueDateForm.h"

namespace {

// A printed text as the export keeps it, without its ordering marks.
QString exported(QString text)
{
    // The parameter is a copy, which matters because QString::remove edits in place. Expected
    // figures pass through here before they are compared with a cell of the preview.
    return text.remove(RLM);
}

// A press has two possible outcomes, a page kept in reports.Previewed or a message kept in
// dialogs. The tests set up rows, choose the current record, call press, and then read whichever
// of the two they expect.
class TreasuryPrintButtons : public TreasuryWindows
{
protected:
    // Presses the button; the title of the page it previewed, or the message it showed.
    QString press(QPushButton *button)
    {
        // Both outcomes are cleared first, so what is read afterwards comes from this press alone.
        // If the old preview stayed, a press that only showed a message would still return the
        // earlier page's title.
        reports.Previewed.reset();
        dialogs.clear();
        // keyClick delivers the key press and release synchronously, so the button's handler has
        // run by the next line and its result can be read at once.
        QTest::keyClick(button, Qt::Key_Space);
        if (!reports.Previewed)
            return dialogs.lastText();
        return reports.Previewed->title;
    }
    // The body rows of the last preview, as exported.
    qsizetype printedRows() const { return reports.Previewed ? reports.Previewed->table.Rows.size() : -1; }
    // Matches a part of the text, in free texts and table cells alike, so a title passes even when
    // more text surrounds it. Without a preview the answer is false.
    bool previewed(const QString &text) const
    {
        if (!reports.Previewed)
            return false;
        // The search goes through the laid-out pages, whereas printedRows counts the rows of the
        // table behind them.
        for (const ReportPage &page : reports.Previewed->pages) {
            for (const ReportText &t : page.texts)
                if (t.text.contains(text))
                    return true;
            for (const ReportCell &c : page.cells)
                if (c.text.contains(text))
                    return true;
        }
        return false;
    }

    // Being a member, it exists before any test opens a window and outlasts the whole test body.
    // Only the latest preview is held, so a test has to check one page before it presses again.
    ScriptedReportWindows reports;
};

TEST_P(TreasuryPrintButtons, TheChequeBookWindowPrintsTheLeavesOfItsBook)
{
    const qint64 book = addBook(QStringLiteral("500"), 3, mellat);
    // Only the book's own row is written, with zero sheets and no leaf rows, which gives a book
    // that has nothing to print.
    exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Issued_Date, Bank_Code) "
                        "VALUES ('900', 0, '1403/01/05', ?)"),
         {mellat});
    // The key is read right after the insert, before another book could become the last one.
    const qint64 empty = lastKey(QStringLiteral("Jobs_ChecksBook"), QStringLiteral("BookNo"));
    // The rows were written by SQL rather than through the module's data sets, so these are reread
    // before locate looks for them.
    reread();
    TFrmChecksBook *books = open<TFrmChecksBook>();
    // Nothing is passed to the button: the book it prints follows from the table's current record.
    // A failed locate would leave another book current, hence ASSERT.
    ASSERT_TRUE(module.Tbl_ChecksBook.locate(QStringLiteral("BookNo"), book));
    press(books->BitBtnPrint);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_EQ(printedRows(), 3);
    EXPECT_TRUE(previewed(QStringLiteral("گزارش وضعيت چکها")));
    // The window stays open and only the current record moves, so the different answer comes from
    // the book alone.
    ASSERT_TRUE(module.Tbl_ChecksBook.locate(QStringLiteral("BookNo"), empty));
    EXPECT_EQ(press(books->BitBtnPrint), MsgChequeBookEmpty);
}

TEST_P(TreasuryPrintButtons, TheReceivedChequesWindowPrintsEveryCheque)
{
    TFrmJobsReceivedCheques *cheques = open<TFrmJobsReceivedCheques>();
    // Pressed before any cheque is added, to cover the empty case on the same window that prints
    // later.
    EXPECT_EQ(press(cheques->SpeedBtnPrint), MsgReportEmpty);
    addReceivedCheque(QStringLiteral("R-1"), customer, 5000, QStringLiteral("1403/04/01"));
    addReceivedCheque(QStringLiteral("R-2"), customer, 7000, QStringLiteral("1403/04/02"));
    reread();
    press(cheques->SpeedBtnPrint);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("گزارش ليست چکهاي دريافتني")));
    EXPECT_EQ(printedRows(), 3); // the two cheques and the grand total
    // The last row is the grand total: 5,000 + 7,000 = 12,000.
    EXPECT_EQ(reports.Previewed->table.Rows.last().value(2), exported(Figure("12,000")));
}

TEST_P(TreasuryPrintButtons, TheInstallmentWindowPrintsItsPlanBothWays)
{
    TfrmJobInstallment *plans = open<TfrmJobInstallment>();
    EXPECT_EQ(press(plans->BitBtnPrintDetail), MsgReportEmpty);
    const qint64 plan = addPlan(customer, 1'200'000, 0, 4, 0, QStringLiteral("1403/04/09"));
    reread();
    ASSERT_TRUE(module.Tbl_JobsInstallmentList.locate(QStringLiteral("InstallmentList_Code"), plan));
    press(plans->BitBtnPrintDetail);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("گزارش ريز اقساط")));
    // The detail print has one row per installment, so a plan of four gives 4 rows. The list print
    // below has one row per plan and gives 1.
    EXPECT_EQ(printedRows(), 4);
    press(plans->BitBtnPrintList);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    // Neither of the two titles contains the other, so this substring check does tell the list
    // from the detail print.
    EXPECT_TRUE(previewed(QStringLiteral("گزارش اقساط")));
    EXPECT_EQ(printedRows(), 1);
}

// The due list prints what the window lists, titled with the last day of its range.
TEST_P(TreasuryPrintButtons, TheDueDateWarningPrintsItsList)
{
    addReceivedCheque(QStringLiteral("R-1"), customer, 5000, QStringLiteral("1403/03/20"));
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) VALUES (?, ?, 5000, ?, 'R-1')"),
         {customer, AmountTypeReceivedCheque, Today});
    TFrmWarnDueDate warning;
    // The range is counted from 1403/03/10, so 15 days end on 1403/03/25, the date expected in the
    // title. The cheque due on 03/20 falls inside it.
    ASSERT_TRUE(warning.LoadList(false, 15, true));
    warning.show();
    press(warning.BitBtnPrint);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("ليست چکهاي دريافتني با سررسيد قبل از (1403/03/25)")));
    EXPECT_EQ(printedRows(), 2);
}

// The receipts window prints the current row's person's receipts, and his statement; the people
// window his statement.
TEST_P(TreasuryPrintButtons, TheReceiptsAndPeopleWindowsPrintAPersonsMoneyAndStatement)
{
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType) VALUES (?, ?, 1000, ?, ?)"),
         {customer, AmountTypeCash, Today, PaymentTypeCashBox});
    reread();
    {
        TFrmJobSaleCheckout *receipts = open<TFrmJobSaleCheckout>();
        ASSERT_TRUE(module.Tbl_JobSaleCheckout.locate(QStringLiteral("Person_Code"), customer));
        press(receipts->SpeedBtnPrint);
        ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
        EXPECT_TRUE(previewed(QStringLiteral("گزارش عمليات دريافت")));
        EXPECT_EQ(printedRows(), 5); // the receipt, the grand total, and the person's sums: a gap, captions, figures
        // Locating the record above moves only the table, so the window's own person is set here
        // before the statement is asked for.
        receipts->PersonCode = customer;
        press(receipts->speedBtnPeopleInvoicePayoff);
        ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
        EXPECT_TRUE(previewed(QStringLiteral("صورتحساب معين اشخاص")));
    }
    TfrmJobPeople *people = open<TfrmJobPeople>();
    // The supplier has had no money movement in this test, so his statement is empty, while the
    // customer has the one receipt of 1,000.
    ASSERT_TRUE(module.Tbl_JobPeolpe.locate(QStringLiteral("Person_Code"), supplier));
    EXPECT_EQ(press(people->speedBtnPeopleInvoicePayoff), MsgReportEmpty);
    ASSERT_TRUE(module.Tbl_JobPeolpe.locate(QStringLiteral("Person_Code"), customer));
    press(people->speedBtnPeopleInvoicePayoff);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_EQ(reports.Previewed->table.Rows.first().value(7), exported(Figure("1,000")));
}

// The people picker prints the statement of the person it stands on.
TEST_P(TreasuryPrintButtons, ThePeoplePickerPrintsTheCurrentPersonsStatement)
{
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType) VALUES (?, ?, 2500, ?, ?)"),
         {customer, AmountTypeCash, Today, PaymentTypeCashBox});
    TFrmSelectPeople *picker = open<TFrmSelectPeople>();
    // The picker walks its own Query, not the module's people table, so the current person is
    // chosen there.
    ASSERT_TRUE(picker->Query.locate(QStringLiteral("Person_Code"), supplier));
    EXPECT_EQ(press(picker->speedBtnPeopleInvoicePayoff), MsgReportEmpty);
    ASSERT_TRUE(picker->Query.locate(QStringLiteral("Person_Code"), customer));
    press(picker->speedBtnPeopleInvoicePayoff);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("صورتحساب معين اشخاص")));
    EXPECT_TRUE(previewed(QStringLiteral("علی رضایی")));
    EXPECT_EQ(reports.Previewed->table.Rows.first().value(7), exported(Figure("2,500")));
}

// The received-cheque picker prints the cheques its search shows; with none shown it says so.
TEST_P(TreasuryPrintButtons, TheReceivedChequePickerPrintsWhatItsSearchShows)
{
    addReceivedCheque(QStringLiteral("1001"), customer, 5000, QStringLiteral("1403/04/01"));
    addReceivedCheque(QStringLiteral("2002"), supplier, 7000, QStringLiteral("1403/04/02"));
    TFrmSelectReceivableCheques *picker = open<TFrmSelectReceivableCheques>();
    picker->ShowAsList();
    // The two serials share no such text, so the search leaves the supplier's cheque alone in the
    // list.
    typeInto(picker->EditSearchSerial, QStringLiteral("2002"));
    ASSERT_EQ(picker->Query.recordCount(), 1);
    press(picker->SpeedBtnPrint);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("گزارش ليست چکهاي دريافتني")));
    EXPECT_EQ(printedRows(), 2); // the cheque and the grand total
    EXPECT_EQ(reports.Previewed->table.Rows.first().value(3), QStringLiteral("2002"));
    // The total is 7,000 and not 12,000, which shows that the cheque hidden by the search is not
    // summed either.
    EXPECT_EQ(reports.Previewed->table.Rows.last().value(2), exported(Figure("7,000")));
    // Neither 1001 nor 2002 contains a 9, so the list becomes empty. The picker answers with
    // MsgListEmpty, not the MsgReportEmpty of the cheques window.
    typeInto(picker->EditSearchSerial, QStringLiteral("9"));
    ASSERT_TRUE(picker->Query.isEmpty());
    EXPECT_EQ(press(picker->SpeedBtnPrint), MsgListEmpty);
}

// The own-cheque picker prints the leaves of the book chosen in its grid; an empty book says so.
TEST_P(TreasuryPrintButtons, TheChequeLeafPickerPrintsTheBookChosen)
{
    const qint64 book = addBook(QStringLiteral("700"), 2, saderat);
    exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Issued_Date, Bank_Code) "
                        "VALUES ('950', 0, '1403/01/05', ?)"),
         {mellat});
    const qint64 empty = lastKey(QStringLiteral("Jobs_ChecksBook"), QStringLiteral("BookNo"));
    reread();
    TFrmSelectCheque *picker = open<TFrmSelectCheque>();
    // Moving the module's table stands in for choosing a row in the grid.
    ASSERT_TRUE(module.Tbl_ChecksBook.locate(QStringLiteral("BookNo"), book));
    press(picker->BitBtnPrint);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("گزارش وضعيت چکها")));
    EXPECT_EQ(printedRows(), 2);
    // The first leaf printed carries the book's first serial, 700.
    EXPECT_EQ(reports.Previewed->table.Rows.first().value(1), QStringLiteral("700"));
    ASSERT_TRUE(module.Tbl_ChecksBook.locate(QStringLiteral("BookNo"), empty));
    EXPECT_EQ(press(picker->BitBtnPrint), MsgChequeBookEmpty);
}

// The installment review prints the plan it stands on, as a line or installment by installment;
// with no plan it says the report is empty.
TEST_P(TreasuryPrintButtons, TheInstallmentReviewPrintsItsCurrentPlan)
{
    TfrmJobReviewInstallment *review = open<TfrmJobReviewInstallment>();
    EXPECT_EQ(press(review->BitBtnPrintList), MsgReportEmpty);
    EXPECT_EQ(press(review->BitBtnPrintDetail), MsgReportEmpty);
    // The two plans differ in person and in length, 3 and 2 installments, so the counts below
    // reveal which one was printed.
    addPlan(customer, 900'000, 0, 3, 0, QStringLiteral("1403/04/09"));
    addPlan(supplier, 400'000, 0, 2, 0, QStringLiteral("1403/05/01"));
    const qint64 planless = addPerson(QStringLiteral("رضا"), QStringLiteral("کریمی"));
    reread();
    DataSet &plans = module.Tbl_JobsInstallmentList;
    ASSERT_EQ(plans.recordCount(), 2);

    // The customer search narrows the plans to the customer's, named in the grid.
    ScriptedTradeWindows trade;
    // The answer is set before the key is sent, because the choice of person is made while
    // keyClick is still running.
    trade.pickPlanPerson = ScriptedTradeWindows::Person(supplier);
    QTest::keyClick(review->BitBtnPerson, Qt::Key_Space);
    ASSERT_EQ(plans.recordCount(), 1);
    EXPECT_EQ(plans.value(QStringLiteral("Person_Code")).asInt64(), supplier);
    const QAbstractItemModel *grid = review->DBGridJobReviewInstallmentList->model();
    QStringList names;
    // The column is found by its caption, so its position may change. A missing or repeated
    // caption changes the number of names and fails the comparison.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->headerData(c, Qt::Horizontal).toString() == QStringLiteral("طرف حساب"))
            names << grid->index(0, c).data().toString();
    EXPECT_EQ(names, QStringList{QStringLiteral("مریم احمدی")});
    press(review->BitBtnPrintDetail);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("گزارش ريز اقساط")));
    EXPECT_TRUE(previewed(QStringLiteral("مریم احمدی")));
    // Two rows are the supplier's installments; the customer's plan would have given 3.
    EXPECT_EQ(printedRows(), 2);
    press(review->BitBtnPrintList);
    ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
    EXPECT_TRUE(previewed(QStringLiteral("گزارش اقساط")));
    // ASSERT is needed here because calling first() on an empty list is invalid.
    ASSERT_EQ(printedRows(), 1);
    EXPECT_EQ(reports.Previewed->table.Rows.first().value(0), QStringLiteral("مریم احمدی"));

    // A customer without a plan is said so, and every plan is shown again.
    dialogs.clear();
    trade.pickPlanPerson = ScriptedTradeWindows::Person(planless);
    QTest::keyClick(review->BitBtnPerson, Qt::Key_Space);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("رضا کریمی"))) << dialogs.lastText().toStdString();
    EXPECT_EQ(plans.recordCount(), 2);
}

// A TEST_P body runs only for the parameters it is instantiated with, so without this line none of
// the tests above would run.
INSTANTIATE_ON_BOTH_ENGINES(TreasuryPrintButtons);

} // namespace
