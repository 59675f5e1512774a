// The rows of the treasury reports on a built year, on both engines: the installment plans and
// their installments, what a person statement, the cash box and the banks bring forward, every
// person's pay-offs, the received cheques a search narrows and the leaves of one cheque book.
#include "YearTestSupport.h"
#include "data/MethodsCheques.h"
#include "reports/MethodsTreasuryReports.h"
#include "data/ReportQuery.h"

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TreasuryReportRows : public YearDataBase
{
protected:
    void SetUp() override
    {
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        year.goods(4010001, QStringLiteral("برنج"), QStringLiteral("کیلوگرم"));
        buyer = year.person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
        seller = year.person(QStringLiteral("شرکت"), QStringLiteral("پخش"));
    }

    // The rows of a statement, each of the named columns joined by "|".
    QStringList read(const SqlCondition &statement, const QStringList &columns)
    {
        ReportQuery q;
        if (!q.open(statement))
            return {QStringLiteral("failed")};
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (const QString &c : columns)
                row << q.field(c).asString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    qint64 buyer = 0, seller = 0;
};

// A plan with an installment still due is listed with what is collected and what is due, in
// 64 bits; a plan whose installments are all collected is settled and left out.
TEST_P(TreasuryReportRows, PlansStillDueAreListedWithWhatIsCollectedAndWhatIsDue)
{
    const qint64 big = 3'000'000'000;
    const qint64 open = year.installmentPlan(buyer, QStringLiteral("1403/01/10"), 3 * big + 100, 100, 3, 2, big, big,
                                             QStringLiteral("1403/02/10"), QStringLiteral("یخچال"));
    year.collectInstallment(open, 1, QStringLiteral("1403/02/11"));
    const qint64 paid = year.installmentPlan(seller, QStringLiteral("1403/01/11"), 2000, 0, 2, 0, 1000, 1000,
                                             QStringLiteral("1403/02/01"));
    year.collectInstallment(paid, 1, QStringLiteral("1403/02/01")).collectInstallment(paid, 2, QStringLiteral("1403/03/01"));
    const QStringList columns{QStringLiteral("InstallmentList_Code"), QStringLiteral("FullName"), QStringLiteral("Total_Installment"),
                              QStringLiteral("InstallmentNumberPayed"), QStringLiteral("InstallmentNumberNotPayed"),
                              QStringLiteral("Installment_Amount"), QStringLiteral("InstallmentAmountPayed"),
                              QStringLiteral("InstallmentAmountNotPayed"), QStringLiteral("Description")};
    TReportParams params;
    EXPECT_EQ(read(TMethods::InstallmentPlanRows(params), columns),
              (QStringList{QStringLiteral("%1|مریم احمدی|3|1|2|3000000000|3000000000|6000000000|یخچال").arg(open)}));
    // One plan asked for, settled or not.
    params.FromDocCode = params.ToDocCode = paid;
    EXPECT_TRUE(read(TMethods::InstallmentPlanRows(params), columns).isEmpty());
    EXPECT_EQ(read(TMethods::InstallmentDetailRows(params),
                   {QStringLiteral("Installment_Code"), QStringLiteral("Installment_Amount"), QStringLiteral("Installment_DueDate"),
                    QStringLiteral("Installment_Status"), QStringLiteral("Installment_ReceiptDate"), QStringLiteral("Total_Amount")}),
              (QStringList{QStringLiteral("1|1000|1403/02/01|وصول شده|1403/02/01|2000"),
                           QStringLiteral("2|1000|1403/03/01|وصول شده|1403/03/01|2000")}));
}

// Before the statement's first date: what the person owes, each invoice row with its discount
// and tax, a returned row counted against its side.
TEST_P(TreasuryReportRows, AStatementBringsForwardThePersonsBalanceBeforeItsFirstDate)
{
    year.sale(1, QStringLiteral("1403/01/05"), buyer, {{1, 10000, 0, 900}});
    year.sale(2, QStringLiteral("1403/01/06"), buyer, {{1, 3000, 0, 270}}, QString(), 4);
    year.receipt({buyer, QStringLiteral("1403/01/07"), 5000});
    year.payment({buyer, QStringLiteral("1403/01/08"), 200});
    year.sale(3, QStringLiteral("1403/02/01"), buyer, {{1, 999}}); // from the first date on
    year.purchase(1, QStringLiteral("1403/01/09"), seller, {{1, 400}});
    TReportParams params;
    params.FromDate = QStringLiteral("1403/02/01");
    const QStringList columns{QStringLiteral("Person_Code"), QStringLiteral("Debit"), QStringLiteral("Credit"),
                              QStringLiteral("Balance")};
    EXPECT_EQ(read(TMethods::PersonStatementOpening(params), columns),
              (QStringList{QStringLiteral("%1|11100|8270|-2830").arg(buyer), QStringLiteral("%1|0|400|400").arg(seller)}));
    params.Persons = {seller};
    EXPECT_EQ(read(TMethods::PersonStatementOpening(params), columns), (QStringList{QStringLiteral("%1|0|400|400").arg(seller)}));
    params.FromDate.clear();
    EXPECT_TRUE(TMethods::PersonStatementOpening(params).isEmpty());
}

// What the cash box held before the first date is one row, whatever bank a row of it names; the
// banks bring forward a row each. Nothing before the first date brings nothing.
TEST_P(TreasuryReportRows, TheCashBoxBringsForwardOneRowAndEachBankItsOwn)
{
    const qint64 first = year.bank(QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("111"));
    const qint64 second = year.bank(QStringLiteral("ملی"), QStringLiteral("بازار"), QStringLiteral("222"));
    year.receipt({.person = buyer, .date = QStringLiteral("1403/01/05"), .amount = 1000, .place = PaymentTypeCashBox})
        .receipt({.person = buyer, .date = QStringLiteral("1403/01/06"), .amount = 300, .place = PaymentTypeCashBox, .bank = first})
        .payment({.person = seller, .date = QStringLiteral("1403/01/07"), .amount = 200, .place = PaymentTypeCashBox})
        .receipt({.person = buyer, .date = QStringLiteral("1403/02/01"), .amount = 5000, .place = PaymentTypeCashBox})
        .receipt({.person = buyer, .date = QStringLiteral("1403/01/08"), .amount = 700, .place = PaymentTypeBank, .bank = first})
        .payment({.person = seller, .date = QStringLiteral("1403/01/09"), .amount = 100, .place = PaymentTypeBank, .bank = second});
    const QStringList columns{QStringLiteral("Bank_Code"), QStringLiteral("Balance")};
    TReportParams params;
    params.Type = CashBoxTurnover;
    params.FromDate = QStringLiteral("1403/01/20");
    params.ToDate = QStringLiteral("1403/12/29");
    EXPECT_EQ(read(TMethods::TurnoverOpening(params), columns), (QStringList{QStringLiteral("0|1100")}));
    params.Type = BankTurnover;
    EXPECT_EQ(read(TMethods::TurnoverOpening(params), columns),
              (QStringList{QStringLiteral("%1|700").arg(first), QStringLiteral("%1|-100").arg(second)}));
    params.Type = CashBoxTurnover;
    params.FromDate = QStringLiteral("1403/01/01");
    EXPECT_TRUE(read(TMethods::TurnoverOpening(params), columns).isEmpty());
}

// Every person who traded or paid or was paid between the dates, by name; nobody else.
TEST_P(TreasuryReportRows, AllPeoplesPayOffsListWhoeverTradedOrPaid)
{
    const qint64 idle = year.person(QStringLiteral("بی"), QStringLiteral("کار"));
    const qint64 paidOnly = year.person(QStringLiteral("آرش"), QStringLiteral("پرداختی"));
    year.sale(1, QStringLiteral("1403/02/01"), buyer, {{1, 1000}});
    year.receipt({buyer, QStringLiteral("1403/02/02"), 500});
    year.payment({paidOnly, QStringLiteral("1403/02/03"), 100});
    year.payment({idle, QStringLiteral("1404/01/01"), 100}); // after the dates
    TReportParams params;
    params.FromDate = QStringLiteral("1403/01/01");
    params.ToDate = QStringLiteral("1403/12/29");
    EXPECT_EQ(read(TMethods::AllPeoplePayOffRows(params),
                   {QStringLiteral("PersonCode"), QStringLiteral("SumSaleAmount"), QStringLiteral("SumPaymentAmount"),
                    QStringLiteral("SumReceivedAmount")}),
              (QStringList{QStringLiteral("%1|0|100|0").arg(paidOnly), QStringLiteral("%1|1000|0|500").arg(buyer)}));
}

// The picker's search boxes narrow the printed list: the serial and the owner as typed (at the
// start, or anywhere), the state as chosen.
TEST_P(TreasuryReportRows, ReceivedChequesFollowTheSearchBoxes)
{
    year.receivedCheque(QStringLiteral("1205"), buyer, 700, QStringLiteral("1403/05/01"), ChequeStateHeld, QStringLiteral("ملت"),
                        QStringLiteral("رضا کریمی"));
    year.receivedCheque(QStringLiteral("3120"), buyer, 800, QStringLiteral("1403/04/01"), ChequeStateIssued, QStringLiteral("ملی"),
                        QStringLiteral("کریم رضایی"));
    const auto serials = [&](const TReportFilter &filter) {
        TReportParams params;
        params.Filter = filter;
        return read(TMethods::ReceivableChequeRows(params), {QStringLiteral("RowNumber"), QStringLiteral("Serial_No")});
    };
    EXPECT_EQ(serials({}), (QStringList{QStringLiteral("1|3120"), QStringLiteral("2|1205")}));
    EXPECT_EQ(serials({TFilterTerm::search(TFilterRole::Serial, QStringLiteral("12"), 0)}), (QStringList{QStringLiteral("1|1205")}));
    EXPECT_EQ(serials({TFilterTerm::search(TFilterRole::Serial, QStringLiteral("12"), 1)}),
              (QStringList{QStringLiteral("1|3120"), QStringLiteral("2|1205")}));
    EXPECT_EQ(serials({TFilterTerm::search(TFilterRole::Name, QStringLiteral("کریم"), 0)}), (QStringList{QStringLiteral("1|3120")}));
    EXPECT_EQ(serials({TFilterTerm::equals(TFilterRole::StateList, ChequeStateHeld)}), (QStringList{QStringLiteral("1|1205")}));
}

// One book's leaves, in their order, with the book's particulars on each.
TEST_P(TreasuryReportRows, TheStatusListHoldsTheLeavesOfOneBook)
{
    const qint64 bank = year.bank(QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("123-45"), QStringLiteral("فروشگاه"));
    const qint64 first = year.chequeBook(500100, 2, bank);
    const qint64 second = year.chequeBook(700100, 1, bank);
    year.leaf(first, 2, ChequeStateIssued, 9000, QStringLiteral("1403/02/01"), QStringLiteral("1403/03/01"), QStringLiteral("بهرامی"));
    const TReportParams params = DocumentParams(ChequeStatusReport, first);
    EXPECT_EQ(read(TMethods::ChequeStatusRows(params),
                   {QStringLiteral("BookNo"), QStringLiteral("AccountNumber"), QStringLiteral("RowNo"), QStringLiteral("Serial_No"),
                    QStringLiteral("Cheque_Status"), QStringLiteral("Cheque_Amount"), QStringLiteral("Recipient")}),
              (QStringList{QStringLiteral("%1|123-45|1|500100|سفيد||").arg(first),
                           QStringLiteral("%1|123-45|2|500101|صادر شده|9000|بهرامی").arg(first)}));
    EXPECT_EQ(read(TMethods::ChequeStatusRows(DocumentParams(ChequeStatusReport, second)), {QStringLiteral("Serial_No")}),
              (QStringList{QStringLiteral("700100")}));
}

INSTANTIATE_ON_BOTH_ENGINES(TreasuryReportRows);

} // namespace
