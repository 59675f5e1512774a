/*
 * Checks installment plans in three parts: the amounts worked out from total, prepayment, count
 * and rate; the due dates; and the rows stored for a plan. The first two call plain functions and
 * need no database. The last runs on a year database and shows that saving a plan again replaces
 * its rows until one of them has been collected.
 */
#include <gtest/gtest.h>

#include "YearTestSupport.h"
#include "data/InstallmentPlan.h"
#include "data/MethodsCheques.h"

namespace {

TEST(InstallmentFigures, FollowTheFormulasOfThePlan)
{
    struct Case {
        const char *name;
        std::int64_t total, prePaid;
        int count;
        double rate;
        // The values are given by position and have the same type, so two of them swapped would
        // still compile. Keep the order Principal, Interest, NotPaid, Installment,
        // LastInstallment.
        TInstallmentPlanFigures expected; // P, I, R, E, L
    };
    // With one installment E is still worked out, floor(927,000 / 10,000) × 10,000 = 920,000, but
    // nobody pays it: L = 927,000 − 0 × 920,000. In the last row E = 25,000,000,000 / 100,000 ×
    // 10,000 = 2,500,000,000 leaves no remainder, so L equals E.
    const Case cases[] = {
        // P = 12,500,000 − 2,000,000 = 10,500,000; I = round(6 × 10,500,000 × 2 / 100) = 1,260,000;
        // R = 11,760,000; E = floor(11,760,000 / (6 × 10,000)) × 10,000 = 196 × 10,000 = 1,960,000;
        // L = 11,760,000 − 5 × 1,960,000 = 1,960,000.
        {"2 % a month", 12'500'000, 2'000'000, 6, 2.0, {10'500'000, 1'260'000, 11'760'000, 1'960'000, 1'960'000}},
        // I = round(6 × 10,500,000 × 2.5 / 100) = 1,575,000; R = 12,075,000;
        // E = floor(12,075,000 / 60,000) × 10,000 = 201 × 10,000 = 2,010,000;
        // L = 12,075,000 − 5 × 2,010,000 = 2,025,000.
        {"2.5 % a month", 12'500'000, 2'000'000, 6, 2.5, {10'500'000, 1'575'000, 12'075'000, 2'010'000, 2'025'000}},
        // n × P = 6,000,000,000 is past 32 bits: I = 6,000,000,000 × 1.5 / 100 = 90,000,000;
        // R = 590,000,000; E = floor(590,000,000 / 120,000) × 10,000 = 4,916 × 10,000 = 49,160,000;
        // L = 590,000,000 − 11 × 49,160,000 = 49,240,000.
        {"past 32 bits", 500'000'000, 0, 12, 1.5, {500'000'000, 90'000'000, 590'000'000, 49'160'000, 49'240'000}},
        // R = 50,000 is less than n × 10,000 = 60,000: E = 0 and the last takes it all.
        {"less than one step each", 50'000, 0, 6, 0, {50'000, 0, 50'000, 0, 50'000}},
        // One installment: L = R.
        {"one installment", 1'000'000, 100'000, 1, 3, {900'000, 27'000, 927'000, 920'000, 927'000}},
        // I = 3 × 1,000,001 × 0.5 / 100 = 15,000.015 → 15,000; R = 1,015,001; E = 33 × 10,000; L = 355,001.
        {"a fraction below the half", 1'000'001, 0, 3, 0.5, {1'000'001, 15'000, 1'015'001, 330'000, 355'001}},
        // I = 1 × 50 × 1 / 100 = 0.5 → 0 (even); 1 × 150 × 1 / 100 = 1.5 → 2 (even).
        {"a half goes to the even 0", 50, 0, 1, 1, {50, 0, 50, 0, 50}},
        {"a half goes to the even 2", 150, 0, 1, 1, {150, 2, 152, 0, 152}},
        // Amounts past 32 bits stay whole.
        {"past 32 bits of amount", 30'000'000'000, 5'000'000'000, 10, 0, {25'000'000'000, 0, 25'000'000'000,
                                                                          2'500'000'000, 2'500'000'000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TInstallmentPlanFigures> figures = CalculateInstallmentFigures(c.total, c.prePaid, c.count, c.rate);
        // Must be an ASSERT: the lines below dereference the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(figures.has_value());
        EXPECT_EQ(figures->Principal, c.expected.Principal);
        EXPECT_EQ(figures->Interest, c.expected.Interest);
        EXPECT_EQ(figures->NotPaid, c.expected.NotPaid);
        EXPECT_EQ(figures->Installment, c.expected.Installment);
        EXPECT_EQ(figures->LastInstallment, c.expected.LastInstallment);
        // The installments add up to what is left to pay.
        EXPECT_EQ(figures->Installment * (c.count - 1) + figures->LastInstallment, figures->NotPaid);
    }
}

TEST(InstallmentFigures, APlanOfNoInstallmentsHasNone)
{
    // The installment is a division by count × 10,000, so a count of zero has no answer; a
    // negative count is turned away the same way.
    EXPECT_FALSE(CalculateInstallmentFigures(12'500'000, 2'000'000, 0, 2).has_value());
    EXPECT_FALSE(CalculateInstallmentFigures(12'500'000, 2'000'000, -3, 2).has_value());
}

TEST(InstallmentDueDates, StepByThirtyOneDaysFromTheFirstHalfOfTheYearAndThirtyAfter)
{
    // The step depends on the month of the date being left, not on the first date alone: months 5
    // and 6 step by 31 days, month 7 by 30, and so the day stays at 20.
    EXPECT_EQ(InstallmentDueDates(QStringLiteral("1402/05/20"), 4),
              (QStringList{"1402/05/20", "1402/06/20", "1402/07/20", "1402/08/20"}));
    // A first due date in month 6 steps by 31 days, one in month 7 by 30.
    EXPECT_EQ(InstallmentDueDates(QStringLiteral("1402/06/31"), 2), (QStringList{"1402/06/31", "1402/08/01"}));
    // From 06/31 above, 31 days lead past the 30 days of month 7 to 08/01. From 07/30, 30 days
    // lead to 08/30.
    EXPECT_EQ(InstallmentDueDates(QStringLiteral("1402/07/30"), 2), (QStringList{"1402/07/30", "1402/08/30"}));
    // Across the year's end (1402/12 has 29 days).
    EXPECT_EQ(InstallmentDueDates(QStringLiteral("1402/12/20"), 3), (QStringList{"1402/12/20", "1403/01/21", "1403/02/21"}));
    // One installment: no stepping.
    EXPECT_EQ(InstallmentDueDates(QStringLiteral("1403/1/5"), 1), QStringList{"1403/01/05"});
    // A first date that does not exist, here month 13, gives an empty list, and so does a count of
    // zero.
    EXPECT_TRUE(InstallmentDueDates(QStringLiteral("1403/13/01"), 3).isEmpty());
    EXPECT_TRUE(InstallmentDueDates(QStringLiteral("1403/01/01"), 0).isEmpty());
}

using InstallmentLists = YearDataBase;

TEST_P(InstallmentLists, ReplaceThePlansInstallmentsInOneTransactionUntilOneIsCollected)
{
    exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (InstallmentList_Code, Person_Code) VALUES (1, 1), (2, 1)"));
    // The arguments after the list code are the count, the regular amount, the last amount and the
    // first due date. The third call saves list 1 again with two installments instead of three.
    ASSERT_TRUE(TMethods::CreateInstallmentList(1, 3, 2'010'000, 2'025'000, QStringLiteral("1403/06/15")));
    ASSERT_TRUE(TMethods::CreateInstallmentList(2, 2, 5, 6, QStringLiteral("1403/01/01")));
    ASSERT_TRUE(TMethods::CreateInstallmentList(1, 2, 3'000'000, 3'100'000, QStringLiteral("1403/06/15")));
    const QString issued = ChequeStateIssued;
    // The third row of the first save must be gone and list 2 untouched. In list 1 the last row
    // carries the separate last amount, and its date is 1403/06/15 plus 31 days, 1403/07/15.
    EXPECT_EQ(rows(QStringLiteral("SELECT InstallmentList_Code, Installment_Code, Installment_Amount, Installment_DueDate, "
                                  "Installment_Status, Installment_ReceiptDate, Installment_FineAmount FROM Jobs_Installment "
                                  "ORDER BY InstallmentList_Code, Installment_Code")),
              (QStringList{"1|1|3000000|1403/06/15|" + issued + "||0", "1|2|3100000|1403/07/15|" + issued + "||0",
                           "2|1|5|1403/01/01|" + issued + "||0", "2|2|6|1403/02/01|" + issued + "||0"}));

    exec(QStringLiteral("UPDATE Jobs_Installment SET Installment_Status = ? WHERE InstallmentList_Code = 1 AND Installment_Code = 2"),
         {ChequeStateCollected});
    EXPECT_EQ(TMethods::CollectedInstallments(1), 1);
    EXPECT_EQ(TMethods::CollectedInstallments(2), 0);
    // One collected installment locks the whole list 1. List 2 has none collected and is refused
    // for its count of zero.
    EXPECT_FALSE(TMethods::CreateInstallmentList(1, 5, 1, 1, QStringLiteral("1403/06/15")));
    EXPECT_FALSE(TMethods::CreateInstallmentList(2, 0, 1, 1, QStringLiteral("1403/06/15")));
    EXPECT_EQ(dialogs.messages().size(), 2); // both failures were shown
    // Still two rows in each list: a refused call must not have deleted the old installments.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_Installment")).toInt(), 4);
}

// Only this suite touches a database; the figures and due dates above are plain tests and run
// once.
INSTANTIATE_ON_BOTH_ENGINES(InstallmentLists);

} // namespace
