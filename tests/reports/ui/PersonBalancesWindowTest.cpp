// A shop owner's month over a real year, on both engines: purchases, a discounted sale paid in
// cash and by a cheque collected in the bank, a return, an expense paid in full, a payment by an
// own cheque, an installment sale with its interest and one installment collected. Every person's
// balance, with its side, reads the same in his statement (from the trade report window and from
// the people window), in the people lists, the receipts and payments list and the payments or
// receipts report. The cash brought in, typed in the third month, opens the year: the cash box's
// running balance never falls below zero.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include "common/AmountUnit.h"
#include "common/UtilsUnit.h"
#include "data/DmRulesCheckout.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsCheques.h"
#include "data/MethodsGoodsBalance.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/MasterWindowsFixture.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportKit.h"
#include "reports/ui/SelectJobsReportsForm.h"
#include "support/PinnedClock.h"
#include "support/PrintedRows.h"
#include "support/SheetReader.h"
#include "support/ScriptedReportWindows.h"

namespace {

using M = TTradeReportMode;

class PersonBalances : public TreasuryWindows
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TreasuryWindows::SetUp());
        BusinessKind = TradingBusiness;
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        year.goods(4010001, QStringLiteral("برنج"), QStringLiteral("کیلوگرم"))
            .account(6, 601, 6010001, QStringLiteral("اجاره"), QVariant(), QStringLiteral("هزینه ها"), QStringLiteral("هزینه های عمومی"));
        landlord = year.person(QStringLiteral("دفتر"), QStringLiteral("املاک"));
        borrower = year.person(QStringLiteral("سارا"), QStringLiteral("کریمی"));

        // Twenty bought in two lots; three sold at 60,000 less 20,000 off, paid in cash and by a
        // cheque collected in the bank; one returned.
        year.purchase(1, QStringLiteral("1403/02/01"), supplier, {{10, 42000}})
            .purchase(2, QStringLiteral("1403/02/05"), supplier, {{10, 46000}})
            .sale(1, QStringLiteral("1403/02/10"), customer, {{3, 60000, 20000}})
            .receipt({customer, QStringLiteral("1403/02/10"), 100000, AmountTypeCash, PaymentTypeCashBox})
            .receivedCheque(QStringLiteral("C-1"), customer, 60000, QStringLiteral("1403/02/20"), ChequeStateCollected)
            .receipt({customer, QStringLiteral("1403/02/10"), 60000, AmountTypeReceivedCheque, PaymentTypeBank, mellat,
                      QStringLiteral("C-1")})
            .sale(2, QStringLiteral("1403/02/12"), customer, {{1, 53333}}, QString(), 4);
        // The rent, paid in full from the cash box.
        year.expense(1, QStringLiteral("1403/02/15"), landlord, {{850000}});
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, PaymentType, "
                            "Expense_Code) VALUES (?, ?, 850000, '1403/02/15', ?, 1)"),
             {landlord, AmountTypeCash, PaymentTypeCashBox});
        // Half the supplier's two lots paid by an own cheque.
        const qint64 book = year.chequeBook(7001, 5, mellat);
        year.leaf(book, 1, ChequeStateIssued, 500000, QStringLiteral("1403/02/25"), QStringLiteral("1403/03/25"), QStringLiteral("پخش"))
            .payment({supplier, QStringLiteral("1403/02/25"), 500000, AmountTypeIssueCheque, PaymentTypeBank, mellat,
                      QStringLiteral("7001"), book, QStringLiteral("1403/03/25")});
        // A sale on two installments of 540,000: 80,000 of interest; the first collected.
        year.sale(3, QStringLiteral("1403/02/18"), borrower, {{1, 1000000}});
        const qint64 plan = year.installmentPlan(borrower, QStringLiteral("1403/02/18"), 1000000, 0, 2, 4, 540000, 540000,
                                                 QStringLiteral("1403/03/01"));
        year.collectInstallment(plan, 1, QStringLiteral("1403/03/01"))
            .receipt({borrower, QStringLiteral("1403/03/01"), 540000, AmountTypeInstallment, PaymentTypeCashBox, 0, {}, 0, {},
                      plan, 1});
        // The cash the shop opened with, typed on 1403/03/20 when the owner got round to it.
        {
            PinnedClock clock(QDateTime(QDate(2024, 6, 9), QTime(10, 0)));
            dialogs.expectInput(QStringLiteral("1,000,000"));
            EXPECT_TRUE(EnterOpeningCashBox(module));
        }
        reread();
        // What each owes (debit positive), worked out by hand.
        owed = {{customer, 160000 - 53333 - 100000 - 60000},
                {supplier, -(420000 + 460000) + 500000},
                {landlord, -850000 + 850000},
                {borrower, 1000000 + 80000 - 540000}};
    }
    void TearDown() override
    {
        window.reset();
        TreasuryWindows::TearDown();
    }

    TFrmSelectJobsReports &report(M mode)
    {
        window = std::make_unique<TFrmSelectJobsReports>(mode, CurrentTradeReportContext());
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    // Asks the window for its report of one person (or of all with 0); the preview, or null.
    const ReportDocument *print(TFrmSelectJobsReports &w, qint64 person = 0)
    {
        reports.Previewed.reset();
        typeInto(w.EdFromPersonCode, person ? QString::number(person) : QString());
        typeInto(w.EdToPersonCode, person ? QString::number(person) : QString());
        w.BitBtnShowReport->click();
        EXPECT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
        return reports.Previewed.get();
    }

    // The balance a statement closes with: its grand total's size and side, as "n بد" or "n بس".
    static QString statementBalance(const ReportDocument &doc)
    {
        const PrintedRow total = RowStartingWith(doc, doc.pageCount(), GrandTotalText);
        if (total.size() < 5)
            return QStringLiteral("no grand total: ") + DescribeRows(PrintedRowTexts(doc, doc.pageCount()));
        // The statement's side is of credit less debit: "بد" where the person owes.
        return total[4].isEmpty() ? total[3] : total[3] + QLatin1Char(' ') + total[4];
    }
    // The last cell of the person's row of a list.
    static QString listedBalance(const ReportDocument &doc, qint64 person)
    {
        for (int page = 1; page <= doc.pageCount(); ++page)
            if (const PrintedRow row = RowStartingWith(doc, page, PlainNumber(person)); !row.isEmpty())
                return row.last();
        return QStringLiteral("not listed");
    }
    // The balance under a person's payments or receipts: the cell under "مبلغ مانده".
    static QString payOffBalance(const ReportDocument &doc, qint64 person, const QString &name)
    {
        for (int page = 1; page <= doc.pageCount(); ++page) {
            if (!PageHasText(doc, page, name))
                continue;
            const QList<PrintedRow> rows = PrintedRowTexts(doc, page);
            for (qsizetype i = 0; i + 1 < rows.size(); ++i)
                if (!rows[i].isEmpty() && rows[i].last() == QStringLiteral("مبلغ مانده"))
                    return rows[i + 1].last();
        }
        return QStringLiteral("no summary of ") + QString::number(person);
    }

    QString expected(qint64 person) const { return SidedAmountText(owed.at(person)); }
    QString nameOf(qint64 person) { return text(QStringLiteral("SELECT FullName FROM Jobs_People WHERE Person_Code = ?"), {person}); }

    qint64 landlord = 0, borrower = 0;
    std::map<qint64, qint64> owed;
    ScriptedReportWindows reports;
    std::unique_ptr<TFrmSelectJobsReports> window;
};

TEST_P(PersonBalances, EveryPersonReadsOneBalanceWithItsSideInEveryStatementListAndWindow)
{
    // The sides as the reports print them: the customer is owed the return, the supplier the rest
    // of his goods, the landlord nothing, the borrower his second installment.
    EXPECT_EQ(expected(customer), AmountText(53333) + QLatin1Char(' ') + CreditSideText);
    EXPECT_EQ(expected(supplier), AmountText(380000) + QLatin1Char(' ') + CreditSideText);
    EXPECT_EQ(expected(landlord), AmountText(0));
    EXPECT_EQ(expected(borrower), AmountText(540000) + QLatin1Char(' ') + DebitSideText);

    // The statement from the trade report window.
    TFrmSelectJobsReports &statements = report(M::PeopleInvoicePayoff);
    for (const auto &[person, balance] : owed) {
        SCOPED_TRACE(nameOf(person).toStdString());
        const ReportDocument *doc = print(statements, person);
        ASSERT_TRUE(doc);
        EXPECT_EQ(statementBalance(*doc), expected(person));
    }
    EXPECT_TRUE(PageHasText(*print(statements, landlord), 1, StatementExpenseKind + QStringLiteral(": ")));
    EXPECT_TRUE(PageHasText(*print(statements, borrower), 1, StatementInterestKind));

    // The receipts and payments of everyone.
    const ReportDocument *all = print(report(M::PayOffList));
    ASSERT_TRUE(all);
    for (const auto &[person, balance] : owed)
        EXPECT_EQ(listedBalance(*all, person), expected(person)) << nameOf(person).toStdString();
    // Its workbook: each balance a number a spreadsheet sums, debit above zero, shown with its side.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("balances.xlsx"));
    WriteRowsToXlsx(all->table, file);
    const TSheet sheet = ReadFirstSheet(file);
    const QString last = ExcelColumnName(all->table.columnCount() - 1);
    for (const auto &[person, balance] : owed) {
        int row = 2;
        while (row < 100 && sheet.Cells.value(QStringLiteral("A%1").arg(row)).Text != QString::number(person))
            ++row;
        const TSheetCell cell = sheet.Cells.value(last + QString::number(row));
        EXPECT_TRUE(cell.Number) << nameOf(person).toStdString() << ": " << cell.Text.toStdString();
        EXPECT_EQ(cell.Value, double(balance)) << nameOf(person).toStdString();
    }

    // The lists of one side of the trade: buyers, sellers, expense parties.
    TFrmSelectJobsReports &lists = report(M::SellerBuyerList);
    const std::pair<int, QList<qint64>> sides[] = {{1, {customer, borrower}}, {2, {supplier}}, {3, {landlord}}};
    for (const auto &[button, people] : sides) {
        lists.RadGrpPaymentType->button(button)->setChecked(true);
        const ReportDocument *doc = print(lists);
        ASSERT_TRUE(doc);
        for (const qint64 person : people)
            EXPECT_EQ(listedBalance(*doc, person), expected(person)) << nameOf(person).toStdString();
    }

    // The receipts report of the customers, the payments report of the supplier and the landlord.
    const std::pair<M, QList<qint64>> payOffs[] = {{M::Receipts, {customer, borrower}}, {M::Payments, {supplier, landlord}}};
    for (const auto &[mode, people] : payOffs) {
        TFrmSelectJobsReports &w = report(mode);
        for (const qint64 person : people) {
            const ReportDocument *doc = print(w, person);
            ASSERT_TRUE(doc);
            EXPECT_EQ(payOffBalance(*doc, person, nameOf(person)), expected(person)) << nameOf(person).toStdString();
        }
    }

    // The cash box: the opening balance is its first row, so the running balance never reads
    // below zero, though the rent went out before the installment came in.
    TFrmSelectJobsReports &cash = report(M::CashBankTurnover);
    cash.RadGrpCashBankType->button(0)->setChecked(true);
    const ReportDocument *turnover = print(cash);
    ASSERT_TRUE(turnover);
    QStringList balances;
    for (int page = 1; page <= turnover->pageCount(); ++page)
        for (const PrintedRow &row : PrintedRowTexts(*turnover, page))
            if (row.size() == 7 && row[0] != QStringLiteral("رديف"))
                balances << row.last();
    EXPECT_EQ(balances, (QStringList{SignedAmountText(1000000), SignedAmountText(1100000), SignedAmountText(250000),
                                     SignedAmountText(790000)}));

    // The statement from the people window.
    window.reset();
    TfrmJobPeople *people = open<TfrmJobPeople>();
    for (const auto &[person, balance] : owed) {
        SCOPED_TRACE(nameOf(person).toStdString());
        ASSERT_TRUE(module.Tbl_JobPeolpe.locate(QStringLiteral("Person_Code"), person));
        reports.Previewed.reset();
        QTest::keyClick(people->speedBtnPeopleInvoicePayoff, Qt::Key_Space);
        ASSERT_TRUE(reports.Previewed) << dialogs.lastText().toStdString();
        EXPECT_EQ(statementBalance(*reports.Previewed), expected(person));
    }
}

INSTANTIATE_ON_BOTH_ENGINES(PersonBalances);

} // namespace
