// The installment plan editor and the review that picks an installment, over a real year,
// driven by the keys a user types.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "data/DmRulesBanksCheques.h"
#include "data/DmRulesCheckout.h"
#include "data/ui/MasterWindowsFixture.h"
#include "platform/ui/DBGrid.h"
#include "support/ScriptedTradeWindows.h"
#include "trade/JobInstallmentUnit.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobInstallmentForm.h"
#include "trade/ui/JobReviewInstallmentForm.h"

namespace {

// Adds scripted pickers to the treasury fixture, so the plan editor's person button is answered
// from code. The tests type into the editors by field name and then compare three places: the text
// on screen, the dataset and the rows in the database.
class InstallmentWindows : public TreasuryWindows
{
protected:
    // The base SetUp asserts inside its own body, and a fatal failure there only returns from that
    // body. The check stops this one from reading a customer that was never prepared.
    void SetUp() override
    {
        TreasuryWindows::SetUp();
        if (HasFatalFailure())
            return;
        // Copied to a local so that the picker captures the number itself and not the fixture.
        const qint64 buyer = customer;
        trade.pickPerson = [buyer](std::int64_t &code, QString &name) {
            code = buyer;
            name = QStringLiteral("علی رضایی");
            return true;
        };
    }
    // Gives the text as the user sees it, with thousands separators, which is why the expected
    // amounts are written like 1,260,000.
    QString shown(TfrmJobInstallment *plans, const QString &field)
    {
        return plans->editor<QLineEdit>(field)->text();
    }

    // Has to outlive the windows' use of it, since the picker set in SetUp is called later, when a
    // test clicks the person button.
    ScriptedTradeWindows trade;
};

// 12,500,000 sold, 2,000,000 in advance, 6 installments: P = 10,500,000.
// At 2% a month I = 6 × 10,500,000 × 2 / 100 = 1,260,000, R = 11,760,000, E = R / 6 = 1,960,000 (a multiple
// of 10,000), L = R − 5E = 1,960,000. At 2.5%: I = 1,575,000, R = 12,075,000, R / 6 = 2,012,500 rounded
// down to 2,010,000 = E, L = 12,075,000 − 10,050,000 = 2,025,000.
// First due 30 days after 1403/03/10 = 1403/04/09; then 31 days on from months 1-6, 30 from 7-12.
TEST_P(InstallmentWindows, APlanTypedInIsComputedAndGetsItsInstallments)
{
    const struct {
        const char *name;
        QString rate;
        QString interest, notPaid, installment, last;
    } cases[] = {{"2% a month", QStringLiteral("2"), "1,260,000", "11,760,000", "1,960,000", "1,960,000"},
                 {"2.5% a month", QStringLiteral("2.5"), "1,575,000", "12,075,000", "2,010,000", "2,025,000"}};
    // Both cases share these dates, because the rate changes only the amounts. Each step is as
    // long as the month it leaves, so the day stays 09: 31 days from 1403/04/09 give 1403/05/09,
    // and 30 days from 1403/07/09 give 1403/08/09.
    const QStringList dues = {"1403/04/09", "1403/05/09", "1403/06/09", "1403/07/09", "1403/08/09", "1403/09/09"};
    TfrmJobInstallment *plans = open<TfrmJobInstallment>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous rate's run left, so the text printed on a failed post belongs to
        // this case.
        dialogs.clear();
        key(Qt::Key_F3);
        QWidget *date = plans->editor(QStringLiteral("Installment_Date"));
        // The date editor may hand the focus to a child widget, so a focused descendant counts
        // too.
        EXPECT_TRUE(QApplication::focusWidget() == date || date->isAncestorOf(QApplication::focusWidget()));
        plans->BtnSelectPerson->click();
        typeInto(plans->editor(QStringLiteral("Total_Amount")), QStringLiteral("12500000"));
        typeInto(plans->editor(QStringLiteral("PrePaid_Amount")), QStringLiteral("2000000"));
        typeInto(plans->editor(QStringLiteral("Total_Installment")), QStringLiteral("6"));
        typeInto(plans->editor(QStringLiteral("Interest_Rate")), c.rate);
        // The four results are read before posting, so they come from the calculation and not from
        // a stored row.
        plans->BitBtnCalculate->click();
        EXPECT_EQ(shown(plans, QStringLiteral("Total_Rate")), c.interest);
        EXPECT_EQ(shown(plans, QStringLiteral("Total_NotPaid")), c.notPaid);
        EXPECT_EQ(shown(plans, QStringLiteral("Installment_Amount")), c.installment);
        EXPECT_EQ(shown(plans, QStringLiteral("Installment_LastAmount")), c.last);
        key(Qt::Key_F2);
        // Fatal, because after a refused post the key read next would belong to some other plan or
        // to none.
        ASSERT_EQ(module.Tbl_JobsInstallmentList.state(), DataSet::State::Browse) << dialogs.texts().join('\n').toStdString();
        // Needed to tell the plans apart: the first case's installments are still in the table
        // when the second case runs.
        const qint64 plan = lastKey(QStringLiteral("Jobs_InstallmentList"), QStringLiteral("InstallmentList_Code"));

        plans->BitBtnCreateList->click();
        QStringList expected;
        // The database returns bare digits, so "2,010,000" has to become "2010000" before the
        // comparison.
        const QString amount = QString(c.installment).remove(','), lastAmount = QString(c.last).remove(',');
        // Only the sixth row takes the last amount, which absorbs the rounding. At 2.5% rows 1 to
        // 5 hold 2010000 and row 6 holds 2025000, together 12,075,000.
        for (int i = 0; i < 6; ++i)
            expected << QStringLiteral("%1|%2|%3|%4").arg(i + 1).arg(i == 5 ? lastAmount : amount, dues.at(i), ChequeStateIssued);
        EXPECT_EQ(rows("SELECT Installment_Code, Installment_Amount, Installment_DueDate, Installment_Status "
                       "FROM Jobs_Installment WHERE InstallmentList_Code = ? ORDER BY Installment_Code",
                       {plan}),
                  expected);
        // Still 6 in the second case, not 12: the grid lists the current plan's installments only.
        EXPECT_EQ(plans->DBGridJobInstallment->model()->rowCount(), 6);
    }
}

TEST_P(InstallmentWindows, APlanOfNoInstallmentsIsRefusedNotDividedBy)
{
    TfrmJobInstallment *plans = open<TfrmJobInstallment>();
    key(Qt::Key_F3);
    typeInto(plans->editor(QStringLiteral("Total_Amount")), QStringLiteral("1000000"));
    typeInto(plans->editor(QStringLiteral("Total_Installment")), QStringLiteral("0"));
    plans->BitBtnCalculate->click();
    // Comparing the whole list also proves that no second message followed.
    EXPECT_EQ(dialogs.texts(), QStringList{MsgPlanCountEmpty});
    EXPECT_TRUE(shown(plans, QStringLiteral("Installment_Amount")).isEmpty());
    key(Qt::Key_F4);
}

TEST_P(InstallmentWindows, TheReviewPicksAnInstallmentStillDueAmongTheCustomersPlans)
{
    // The same figures as the 2% plan above, so each installment is 1,960,000. The supplier's plan
    // is there to be filtered out.
    const qint64 plan = addPlan(customer, 12'500'000, 2'000'000, 6, 2, QStringLiteral("1403/04/09"));
    addPlan(supplier, 5'000'000, 0, 2, 0, QStringLiteral("1403/04/09"));
    exec("UPDATE Jobs_Installment SET Installment_Status = ?, Installment_ReceiptDate = ? WHERE InstallmentList_Code = ? "
         "AND Installment_Code = 1",
         {ChequeStateCollected, Today, plan});
    // The status was changed by SQL, behind the open datasets, which would otherwise still show
    // installment 1 as issued.
    reread();
    TfrmJobReviewInstallment review;
    // Registered before PickFor, because PickFor returns only once the choice is made and these
    // steps are what makes it.
    whenShown<TfrmJobReviewInstallment>([this, plan](TfrmJobReviewInstallment &w) {
        EXPECT_EQ(module.Tbl_JobsInstallmentList.recordCount(), 1);
        EXPECT_EQ(module.Tbl_JobsInstallmentList.value(QStringLiteral("InstallmentList_Code")).asInt64(), plan);
        w.DBGridJobReviewInstallment->setFocus();
        module.Tbl_JobsInstallment.first();
        // Installment 1 is refused and the window stays open. The next row is still issued, so the
        // second Return is accepted and ends the picking.
        key(Qt::Key_Return); // collected already
        EXPECT_TRUE(w.isVisible());
        module.Tbl_JobsInstallment.next();
        key(Qt::Key_Return);
    });
    TPickedInstallment picked;
    ASSERT_TRUE(review.PickFor(customer, QStringLiteral("علی رضایی"), picked));
    // Exactly one message, from the refused first row; accepting the second row adds none.
    EXPECT_EQ(dialogs.texts(), QStringList{FormatMessageText(MsgChosenInstallmentState, {ChequeStateIssued})});
    EXPECT_EQ(picked.ListCode, plan);
    EXPECT_EQ(picked.Code, 2);
    EXPECT_EQ(picked.Amount, 1'960'000);
    // The customer filter lasts only for the pick. Were it left on, the count would still be 1.
    EXPECT_EQ(module.Tbl_JobsInstallmentList.recordCount(), 2); // every plan again
    EXPECT_FALSE(review.InstallmentPickMode);
}

// On a 1280x800 screen every column title of the plans and of their installments is shown whole.
TEST_P(InstallmentWindows, TheListsShowTheirColumnTitlesWhole)
{
    for (int which = 0; which < 2; ++which) {
        // The casts give both branches one type, as pointers to two different form classes have no
        // common type of their own.
        QWidget *window = which == 0 ? static_cast<QWidget *>(open<TfrmJobReviewInstallment>())
                                     : static_cast<QWidget *>(open<TfrmJobInstallment>());
        SCOPED_TRACE(window->objectName().toStdString());
        for (DBGrid *grid : window->findChildren<DBGrid *>()) {
            SCOPED_TRACE(grid->objectName().toStdString());
            const QHeaderView *titles = grid->horizontalHeader();
            // Hidden columns are skipped because their size is 0, which would fall short of any
            // title's hint.
            for (int i = 0; i < titles->count(); ++i)
                if (!titles->isSectionHidden(i))
                    EXPECT_GE(titles->sectionSize(i), titles->sectionSizeHint(i))
                        << grid->model()->headerData(i, Qt::Horizontal).toString().toStdString();
        }
    }
}

// Supplies the parameter the TEST_P cases need; without an instantiation none of them would run.
INSTANTIATE_ON_BOTH_ENGINES(InstallmentWindows);

} // namespace
