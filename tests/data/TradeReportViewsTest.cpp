// The report views of the trade reports and the tax books, and the statements over them, against
// rows written by hand on both engines: the ledger views per document row, the treasury views with
// the states, dates and banks of their cheques and installments, the tax books' months, documents
// and quarters, and the settlement and turnover statements. Equal rows count as often as they stand.
#include <QSqlQuery>
#include <QSqlRecord>

#include "YearTestSupport.h"
#include "data/DmRulesCheckout.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsCheques.h"
#include "reports/MethodsTreasuryReports.h"
#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"

namespace {

// SetUp writes one small business year by SQL before each test, and the tests compare what the
// views and the TMethods statements return with literal row lists. A row reads as its columns
// joined by "|", with NULL for a null and nothing for an empty text, so the two are told apart.
// Views are queried directly through the base class's rows() and value(), built statements through
// statement(). All tests share the fixture's rows, so a document added or changed in SetUp shifts
// sums, positions and counts in several of them.
const QString Reducing = QStringLiteral("کاهنده");
const QString GoodsSale = QStringLiteral("فروش کالا");
// Spelled with the Arabic ي, which compares unequal to the Persian ی used in other texts here;
// retyping it on a Persian keyboard gives a different value.
const QString GoodsPurchase = QStringLiteral("خريد کالا/مواد اوليه");

// The hand-written year and the helpers that insert into it. Sales and receipts go to the buyer,
// purchases, expenses and payments to the seller, so a filter on one person also separates the two
// sides.
class TradeReportViews : public YearDataBase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base setup would otherwise only end the base's function; the
        // macro makes this one return too, before it writes to a database that isn't ready.
        ASSERT_NO_FATAL_FAILURE(YearDataBase::SetUp());
        year.goods(4010001, QStringLiteral("برنج"), QStringLiteral("کیلوگرم"))
            .account(2, 201, 2010001, QStringLiteral("خدمات نصب"))
            .account(2, 203, 2030001, QStringLiteral("برگشت خدمات"))
            .account(1, 101, 1010001, QStringLiteral("خدمات دریافتی"))
            .account(1, 102, 1020001, QStringLiteral("اثاثه"))
            .account(3, 301, 3010001, QStringLiteral("حقوق"))
            .account(3, 304, 3040001, QStringLiteral("استهلاک اثاثه"));
        // Only account 203 gets a nature here; the ledger view is expected to show it for sale 4
        // and NULL for sale 1.
        exec(QStringLiteral("UPDATE General_Accounts SET Account_Nature = ? WHERE General_Code = 203"), {Reducing});
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET Barcode = '6260100220010' WHERE Sub_Code = 4010001"));
        // Both codes must be known before the first document, because the helpers bind buyer and
        // seller as they stand at the call.
        buyer = year.person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
        seller = year.person(QStringLiteral("شرکت"), QStringLiteral("البرز"));

        // Sales: goods, their return, a service, its return on a reducing account, a transfer.
        sale(1, QStringLiteral("1403/01/10"), 3, GoodsSale, {{401, 4010001, 2, 1000, 100, 90, 30}});
        // A return is stored with positive figures and told apart by its tag. The tax books turn
        // the sign: 1000 here becomes -1000 in month 2, and its tax and duty of 45 + 15 become
        // -60.
        sale(2, QStringLiteral("1403/02/05"), 4, QStringLiteral("برگشت از فروش کالا"), {{401, 4010001, 1, 1000, 0, 45, 15}});
        sale(3, QStringLiteral("1403/04/01"), 1, QStringLiteral("درآمد خدمات"), {{201, 2010001, 1, 4000, 0, 0, 0}});
        // Month 4 nets the service against its return: 4000 - 500 = 3500.
        sale(4, QStringLiteral("1403/04/02"), 8, QStringLiteral("برگشت از ارائه خدمات"), {{203, 2030001, 1, 500, 0, 0, 0}});
        // A transfer is no income. The tax books are expected to have no row for it, so month 5 is
        // missing from the monthly summary.
        sale(5, QStringLiteral("1403/05/01"), 6, QStringLiteral("انتقال بين انباري"), {{401, 4010001, 3, 0, 0, 0, 0}});
        // Purchases: two equal ones of goods, their return, an asset, a service, the opening stock.
        purchase(1, QStringLiteral("1403/01/05"), 3, {{401, 4010001, 10, 800, 0, 480, 160}});
        // Differs from purchase 1 only in code and day. Month 1 must total 8000 + 8000 = 16000; a
        // UNION that drops equal rows would leave 8000.
        purchase(2, QStringLiteral("1403/01/06"), 3, {{401, 4010001, 10, 800, 0, 480, 160}});
        purchase(3, QStringLiteral("1403/02/10"), 4, {{401, 4010001, 2, 800, 0, 0, 0}});
        // An asset stays out of the monthly purchase sums but fills its own ledger columns, 50000
        // and 4500 of tax. Month 7 therefore shows just the 3000 of the service bought the day
        // after.
        purchase(4, QStringLiteral("1403/07/01"), 2, {{102, 1020001, 1, 50000, 0, 4500, 0}});
        purchase(5, QStringLiteral("1403/07/02"), 1, {{101, 1010001, 1, 3000, 0, 270, 0}});
        // Opening stock appears in the purchase ledger view, as 4 x 700 = 2800, but in neither the
        // ledger statement nor the monthly summary, which has no month 8.
        purchase(6, QStringLiteral("1403/08/01"), 5, {{401, 4010001, 4, 700, 0, 0, 0}});
        // The amount, its tax and its duty: 450 + 150 = 600 on top of 5000 gives the 5600 the
        // expense view must show.
        year.expense(1, QStringLiteral("1403/03/01"), seller, {{5000, 450, 150, 301, 3010001}}, QStringLiteral("اجاره"));
        // Beyond 32 bits: the sums must stay whole 64-bit numbers on both engines.
        year.depreciation(1, QStringLiteral("1403/12/01"), 304, 3040001, 0, 3000000000);

        // Treasury: a bank account and a cheque book on it.
        exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Code, Bank_Name, Branch, AccountNumber, AccountOwner) "
                            "VALUES (1, 'صادرات', 'مرکزی', '1111', 'فروشگاه')"));
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (BookNo, FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES (1, '100', 10, 1)"));
        // The sheet is what links the own cheque to its state, due date and recipient; the payment
        // inserted further down points at it by book 1 and serial 100.
        exec(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status, Cheque_Amount, Cheque_DueDate, "
                            "Recipient) VALUES (1, 1, '100', ?, 3000, '1403/06/01', 'البرز')"),
             {ChequeStateIssued});
        // C1 is still held and is the one taken in by a receipt; C2 has been spent and is the one
        // a payment hands on. Their banks are plain text here, not codes into Jobs_Bank.
        exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No, Person_Code, Cheque_Amount, Due_Date, Cheque_Status, "
                            "Account_Number, Account_Owner, Bank_Name, PayTo) VALUES ('C1', ?, 900, '1403/03/01', ?, '2222', "
                            "'احمدی', 'ملت', 'فروشگاه'), ('C2', ?, 400, '1403/04/01', ?, '3333', 'احمدی', 'تجارت', 'البرز')"),
             {buyer, ChequeStateHeld, buyer, ChequeStateSpent});
        exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (InstallmentList_Code, Person_Code) VALUES (1, ?)"), {buyer});
        // Already collected, so its receipt counts in the cash turnover and drops out of a
        // settlement list that asks for held items only.
        exec(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code, Installment_Amount, "
                            "Installment_DueDate, Installment_Status, Installment_ReceiptDate) "
                            "VALUES (1, 1, 300, '1403/02/15', ?, '1403/02/15')"),
             {ChequeStateCollected});
        // Receipts: two equal ones in cash, a held cheque, a collected installment, a deposit.
        receipt(AmountTypeCash, 500, QStringLiteral("1403/01/20"), PaymentTypeCashBox);
        // Must stay identical to the receipt before it in every bound value. The inserts name no
        // Row_No, yet the view tests sort by it, so the order of these calls is the order of the
        // expected rows.
        receipt(AmountTypeCash, 500, QStringLiteral("1403/01/20"), PaymentTypeCashBox);
        // The empty place becomes NULL, which keeps the held cheque out of both the cash box and
        // the bank turnover.
        receipt(AmountTypeReceivedCheque, 900, QStringLiteral("1403/01/21"), QString(), QStringLiteral("C1"));
        receipt(AmountTypeInstallment, 300, QStringLiteral("1403/02/15"), PaymentTypeCashBox, QString(), 1);
        // The one receipt at a bank. It has no serial and no plan, so its bank name and account
        // number can come only from Bank_Code 1.
        receipt(AmountTypeDeposit, 1200, QStringLiteral("1403/02/20"), PaymentTypeBank, QString(), 0, 1);
        // Payments: two equal ones in cash, an own cheque not yet collected, a received cheque paid out.
        payment(AmountTypeCash, 700, QStringLiteral("1403/01/25"), PaymentTypeCashBox);
        payment(AmountTypeCash, 700, QStringLiteral("1403/01/25"), PaymentTypeCashBox);
        // Written out because payment() has no parameters for the book, the due date and the bank.
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, "
                            "Due_Date, PaymentType, Bank_Code) VALUES (?, ?, 3000, '1403/01/26', 1, '100', '1403/06/01', ?, 1)"),
             {seller, AmountTypeIssueCheque, PaymentTypeBank});
        payment(AmountTypeSpendCheque, 400, QStringLiteral("1403/01/27"), QString(), QStringLiteral("C2"));
    }

    // Filled by position, so the order of the members matters at every call. Money is whole
    // 64-bit; only the quantity may be a fraction.
    struct Row {
        int general;
        qint64 sub;
        double quantity;
        qint64 price, discount, tax, duty;
    };

    // Writes the head first, then its rows numbered from 1. The tag and the kind text are stored
    // independently, so a call must pass a matching pair.
    void sale(int code, const QString &date, int tag, const QString &kind, const QList<Row> &rows)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, Person_Code, Exit_Type, ExitType_Tag, Warehouse_Code, "
                            "SaleDocuments) VALUES (?, ?, ?, ?, ?, 1, ?)"),
             {code, date, buyer, kind, tag, QStringLiteral("فروش %1").arg(code)});
        int entry = 0;
        for (const Row &r : rows)
            exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, Quantity, Price, "
                                "DiscountAmount, Tax, Duty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, ++entry, r.general, r.sub, r.quantity, r.price, r.discount, r.tax, r.duty});
    }

    // Works like sale(), but in warehouse 2 and for the seller. Purchases store no discount: a
    // value in Row::discount is silently ignored, so the rows above pass 0.
    void purchase(int code, const QString &date, int tag, const QList<Row> &rows)
    {
        // Just tag 3 gets a real kind name; the other tags get a numbered placeholder text.
        exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, Person_Code, Entry_Type, EntryType_Tag, "
                            "Warehouse_Code, PurchaseDocuments) VALUES (?, ?, ?, ?, ?, 2, ?)"),
             {code, date, seller, tag == 3 ? GoodsPurchase : QStringLiteral("نوع %1").arg(tag), tag,
              QStringLiteral("خرید %1").arg(code)});
        int entry = 0;
        for (const Row &r : rows)
            exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, Quantity, "
                                "Price, Tax, Duty) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, ++entry, r.general, r.sub, r.quantity, r.price, r.tax, r.duty});
    }

    // Turns "not given" into a typed SQL NULL. An empty text would be a value of its own, and the
    // views' rows are expected to read NULL for missing parts.
    static QVariant orNull(const QString &text) { return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : text; }
    // Zero means "not given", so codes have to start at 1.
    static QVariant orNull(int number) { return number == 0 ? QVariant(QMetaType(QMetaType::Int)) : number; }

    // The plan number is bound twice, as list code and as installment code. That fits the single
    // installment (1, 1); another installment of the same list can't be reached through this
    // helper.
    void receipt(const QString &kind, qint64 amount, const QString &date, const QString &place, const QString &serial = {},
                 int plan = 0, int bank = 0)
    {
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No, "
                            "InstallmentList_Code, Installment_Code, PaymentType, Bank_Code) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {buyer, kind, amount, date, orNull(serial), orNull(plan), orNull(plan), orNull(place), orNull(bank)});
    }

    void payment(const QString &kind, qint64 amount, const QString &date, const QString &place, const QString &serial = {})
    {
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No, "
                            "PaymentType) VALUES (?, ?, ?, ?, ?, ?)"),
             {seller, kind, amount, date, orNull(serial), orNull(place)});
    }

    // Wraps a built statement as a subquery to pick columns from it. arg() runs on the opening
    // literal alone, before the SQL is appended, so a percent sign inside the statement stays
    // untouched. The outer SELECT adds no order, so the expected lists follow the order of the
    // inner one.
    QStringList statement(const SqlCondition &sql, const QString &columns)
    {
        return QueryRows(module.ADOConn,
                         QStringLiteral("SELECT %1 FROM (").arg(columns) + sql.sql() + QStringLiteral(") Q"), sql.values());
    }

    // Set by SetUp; GoogleTest builds a new fixture for each test, so no code carries over.
    qint64 buyer = 0, seller = 0;
};

TEST_P(TradeReportViews, TheLedgerViewsGiveEveryDocumentRowWithItsAccounts)
{
    // Sale 1: 2 x 1000 = 2000, less 100 is 1900, plus 90 + 30 of tax and duty is 2020. Sale 4 is a
    // return and still reads +500, as the view leaves signs to the statements built for the tax
    // books.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sale_Code, Sale_Date, Exit_Type, ExitType_Tag, Group_Code, General_Code, GenAcc_Name, "
                                  "Account_Nature, Sub_Code, Quantity, Price, DiscountAmount, TotalPrice, NetAmount, SumTaxDuty, "
                                  "SumAmount, Barcode, Warehouse_Code FROM View_JobSaleGeneralLedger WHERE Sale_Code IN (1, 4) "
                                  "ORDER BY Sale_Code, Entry_No")),
              (QStringList{QStringLiteral("1|1403/01/10|") + GoodsSale
                               + QStringLiteral("|3|4|401|مواد غذایی|NULL|4010001|2|1000|100|2000|1900|120|2020|6260100220010|1"),
                           QStringLiteral("4|1403/04/02|برگشت از ارائه خدمات|8|2|203|کل 203|") + Reducing
                               + QStringLiteral("|2030001|1|500|0|500|500|0|500|NULL|1")}));
    // Each purchase has a single row, so sorting by code alone fixes the order. Purchases 1 and 2
    // give 10 x 800 = 8000 and 480 + 160 = 640 each.
    EXPECT_EQ(rows(QStringLiteral("SELECT Purchase_Code, EntryType_Tag, Group_Code, General_Code, Sub_Code, TotalPrice, SumTaxDuty, "
                                  "Warehouse_Code, Person_Code FROM View_JobPurchaseGeneralLedger ORDER BY Purchase_Code")),
              (QStringList{QStringLiteral("1|3|4|401|4010001|8000|640|2|%1").arg(seller),
                           QStringLiteral("2|3|4|401|4010001|8000|640|2|%1").arg(seller),
                           QStringLiteral("3|4|4|401|4010001|1600|0|2|%1").arg(seller),
                           QStringLiteral("4|2|1|102|1020001|50000|4500|2|%1").arg(seller),
                           QStringLiteral("5|1|1|101|1010001|3000|270|2|%1").arg(seller),
                           QStringLiteral("6|5|4|401|4010001|2800|0|2|%1").arg(seller)}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Expense_Code, Expense_Date, Person_Code, Group_Code, General_Code, Expense_Amount, SumTaxDuty, "
                                  "SumAmount FROM View_JobExpenseGeneralLedger")),
              QStringList{QStringLiteral("1|1403/03/01|%1|3|301|5000|600|5600").arg(seller)});
    // Depreciation belongs to nobody, so the person is NULL. The amount exceeds 2147483647, the
    // largest signed 32-bit number.
    EXPECT_EQ(rows(QStringLiteral("SELECT Depreciation_Code, Depreciation_Date, Person_Code, Entry_No, Group_Code, General_Code, "
                                  "GenAcc_Name, Sub_Code, Depreciation_Amount FROM View_JobDepreciationGeneralLedger")),
              QStringList{QStringLiteral("1|1403/12/01|NULL|1|3|304|کل 304|3040001|3000000000")});
}

TEST_P(TradeReportViews, TheTreasuryViewsGiveEachRowTheStateDatesAndBankOfItsChequeOrInstallment)
{
    // The %1 takes the view's name, so both receipt views answer the very same query.
    const QString receipts = QStringLiteral("SELECT Amount_Type, Amount, PayOff_Status, DueDate, ReceiptDate, Bank_Name, "
                                            "AccountNumber, AccountOwner, PayTo FROM %1 ORDER BY Row_No");
    // Money without a cheque or installment has an empty state but NULL dates. The cheque's bank
    // details come from the cheque, the deposit's from the bank account.
    const QStringList money{
        AmountTypeCash + QStringLiteral("|500||NULL|NULL|NULL|NULL|NULL|NULL"),
        AmountTypeCash + QStringLiteral("|500||NULL|NULL|NULL|NULL|NULL|NULL"),
        AmountTypeReceivedCheque + QStringLiteral("|900|") + ChequeStateHeld + QStringLiteral("|1403/03/01|NULL|ملت|2222|احمدی|فروشگاه"),
        AmountTypeInstallment + QStringLiteral("|300|") + ChequeStateCollected + QStringLiteral("|1403/02/15|1403/02/15|NULL|NULL|NULL|NULL"),
        AmountTypeDeposit + QStringLiteral("|1200||NULL|NULL|صادرات|1111|فروشگاه|NULL")};
    EXPECT_EQ(rows(receipts.arg(Db::View_JobsSaleCheckout::Table)), money);
    // The two views agree as long as no row has both a bank of its own and a cheque's bank; the
    // update below creates such a row.
    EXPECT_EQ(rows(receipts.arg(Db::View_JobsSaleCheckout2::Table)), money);
    // The money's bank before the cheque's, and the cheque's before the money's.
    exec(QStringLiteral("UPDATE Jobs_SaleCheckout SET PaymentType = ?, Bank_Code = 1 WHERE Serial_No = 'C1'"), {PaymentTypeBank});
    EXPECT_EQ(value(QStringLiteral("SELECT Bank_Name FROM View_JobsSaleCheckout WHERE Serial_No = 'C1'")).toString(), QStringLiteral("صادرات"));
    EXPECT_EQ(value(QStringLiteral("SELECT Bank_Name FROM View_JobsSaleCheckout2 WHERE Serial_No = 'C1'")).toString(), QStringLiteral("ملت"));

    // The own cheque takes its bank from the account and its payee from the sheet. The spent one
    // takes state, due date and bank from the received cheque C2, and has neither a bank code nor
    // a payee, although C2 itself names one.
    EXPECT_EQ(rows(QStringLiteral("SELECT Amount_Type, Amount, PayOff_Status, DueDate, Bank_Code, Bank_Name, AccountNumber, PayTo "
                                  "FROM View_JobsPurchaseCheckout ORDER BY Row_No")),
              (QStringList{AmountTypeCash + QStringLiteral("|700||NULL|NULL|NULL|NULL|NULL"),
                           AmountTypeCash + QStringLiteral("|700||NULL|NULL|NULL|NULL|NULL"),
                           AmountTypeIssueCheque + QStringLiteral("|3000|") + ChequeStateIssued
                               + QStringLiteral("|1403/06/01|1|صادرات|1111|البرز"),
                           AmountTypeSpendCheque + QStringLiteral("|400|") + ChequeStateSpent
                               + QStringLiteral("|1403/04/01|NULL|تجارت|3333|NULL")}));
}

TEST_P(TradeReportViews, TheTaxBooksSumMonthsDocumentsAndQuarters)
{
    // The two equal purchases of the first month both count.
    EXPECT_EQ(statement(TMethods::ExpenseIncomeSummaryRows({}), QStringLiteral("*")),
              (QStringList{QStringLiteral("1|1900|0|16000|0|0|0"), QStringLiteral("2|-1000|0|-1600|0|0|0"),
                           QStringLiteral("3|0|0|0|0|5000|0"), QStringLiteral("4|0|3500|0|0|0|0"),
                           QStringLiteral("7|0|0|0|3000|0|0"), QStringLiteral("12|0|0|0|0|0|3000000000")}));
    // Sorted by date across all kinds, with 1 for sales, 2 for purchases, 3 for expenses and 4 for
    // depreciation. Each document fills only the columns of its own kind, and returns are
    // negative, so purchase 3 reads -1600.
    EXPECT_EQ(statement(TMethods::JobsLedgerRows({}),
                        QStringLiteral("DocKind, DocCode, EventDate, TotalPurchase, TotalExpense, TotalDepreciation, TotalSale, "
                                       "TotalAssetsPurchase, TotalPurchaseTaxDuty, TotalExpenseTaxDuty, "
                                       "TotalAssetsPurchaseTaxDuty, TotalSaleTaxDuty")),
              (QStringList{QStringLiteral("2|1|1403/01/05|8000|0|0|0|0|640|0|0|0"),
                           QStringLiteral("2|2|1403/01/06|8000|0|0|0|0|640|0|0|0"),
                           QStringLiteral("1|1|1403/01/10|0|0|0|1900|0|0|0|0|120"),
                           QStringLiteral("1|2|1403/02/05|0|0|0|-1000|0|0|0|0|-60"),
                           QStringLiteral("2|3|1403/02/10|-1600|0|0|0|0|0|0|0|0"),
                           QStringLiteral("3|1|1403/03/01|0|5000|0|0|0|0|600|0|0"),
                           QStringLiteral("1|3|1403/04/01|0|0|0|4000|0|0|0|0|0"),
                           QStringLiteral("1|4|1403/04/02|0|0|0|-500|0|0|0|0|0"),
                           QStringLiteral("2|4|1403/07/01|0|0|0|0|50000|0|0|4500|0"),
                           QStringLiteral("2|5|1403/07/02|3000|0|0|0|0|270|0|0|0"),
                           QStringLiteral("4|1|1403/12/01|0|0|3000000000|0|0|0|0|0|0")}));
    // Index 5 is the expense, the sixth row by date; a document dated earlier would move it.
    // value() gives an empty string past the end, so a short list fails the comparison instead of
    // crashing.
    EXPECT_EQ(statement(TMethods::JobsLedgerRows({}), QStringLiteral("EntryType, DocDescription")).value(5),
              QStringLiteral("هزینه های جاری|اجاره"));
    // Quarter 1 nets the sale's tax against its return, 90 - 45 = 45, and the duty, 30 - 15 = 15;
    // the two purchases give 960 and 320. Quarter 2 has sales without tax and keeps a row of
    // zeros, while quarter 4, with depreciation alone, has none.
    EXPECT_EQ(statement(TMethods::ValueAddedTaxRows({}), QStringLiteral("*")),
              (QStringList{QStringLiteral("1|45|15|960|450|0|320|150|0"), QStringLiteral("2|0|0|0|0|0|0|0|0"),
                           QStringLiteral("3|0|0|270|0|4500|0|0|0")}));
    // A day's dates narrow the ledger.
    TReportParams day;
    // Both ends of the range are inclusive, so equal dates select exactly one day, here that of
    // sale 3.
    day.FromDate = day.ToDate = QStringLiteral("1403/04/01");
    EXPECT_EQ(statement(TMethods::JobsLedgerRows(day), QStringLiteral("DocCode")), QStringList{QStringLiteral("3")});
}

TEST_P(TradeReportViews, SumsReadAsWholeSixtyFourBitNumbers)
{
    for (const auto &[sql, column] :
         {std::pair{TMethods::ExpenseIncomeSummaryRows({}), QStringLiteral("TotalDepreciation")},
          {TMethods::JobsLedgerRows({}), QStringLiteral("TotalSale")},
          {TMethods::ValueAddedTaxRows({}), QStringLiteral("TotalPurchaseTax")}}) {
        QSqlQuery q(module.ADOConn);
        ASSERT_TRUE(RunStatement(q, sql));
        // Fails on an empty result, so the type is read from a real row. The value itself may be
        // zero, as TotalSale is on the closing depreciation row.
        ASSERT_TRUE(q.last());
        // PostgreSQL would give a bare SUM of BIGINT as a decimal (read as a double); its driver
        // gives a positive BIGINT unsigned.
        const int type = q.value(column).metaType().id();
        EXPECT_TRUE(type == QMetaType::LongLong || type == QMetaType::ULongLong)
            << column.toStdString() << " read as " << q.value(column).metaType().name();
    }
    // Reads the amount through the view as well, where a 32-bit cast would overflow or change the
    // number.
    EXPECT_EQ(value(QStringLiteral("SELECT TotalDepreciation FROM View_JobsExpenseIncome WHERE MonthNumber = 12")).toLongLong(),
              3000000000LL);
}

TEST_P(TradeReportViews, TheTurnoverCountsEqualMoneyAsOftenAsItStands)
{
    TReportParams cash;
    // No dates, persons or bank are set, so nothing but the kind of turnover narrows the rows. In
    // the result 1 marks money received and 2 money paid.
    cash.Type = CashBoxTurnover;
    // Both equal receipts and both equal payments; the held cheque has no place, the installment is collected.
    EXPECT_EQ(statement(TMethods::TreasuryTurnoverRows(cash), QStringLiteral("CreditDebit, Amount, PayOff_Date, FullName")),
              (QStringList{QStringLiteral("1|500|1403/01/20|مریم احمدی"), QStringLiteral("1|500|1403/01/20|مریم احمدی"),
                           QStringLiteral("2|700|1403/01/25|شرکت البرز"), QStringLiteral("2|700|1403/01/25|شرکت البرز"),
                           QStringLiteral("1|300|1403/02/15|مریم احمدی")}));
    cash.ToDate = QStringLiteral("1403/01/31");
    // The date limit alone would leave the two receipts of 500 in; the seller leaves only the two
    // payments of 700.
    cash.Persons = {seller};
    EXPECT_EQ(statement(TMethods::TreasuryTurnoverRows(cash), QStringLiteral("Amount")).size(), 2);

    TReportParams bank;
    bank.Type = BankTurnover;
    bank.BankCode = 1;
    // The own cheque is not collected yet.
    EXPECT_EQ(statement(TMethods::TreasuryTurnoverRows(bank), QStringLiteral("CreditDebit, Amount, Bank_Name, AccountNumber")),
              QStringList{QStringLiteral("1|1200|صادرات|1111")});
    // No such bank exists, so the deposit must vanish, which shows that the bank code really
    // filters.
    bank.BankCode = 2;
    EXPECT_TRUE(statement(TMethods::TreasuryTurnoverRows(bank), QStringLiteral("Amount")).isEmpty());
}

// An opening balance stands before every other row of its day, in the cash box's turnover and in
// a person's statement, however late it was typed.
TEST_P(TradeReportViews, AnOpeningBalanceComesFirstOnItsDay)
{
    exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, PaymentType) VALUES (?, 2000, "
                        "'1403/01/20', ?)"),
         {OpeningBalanceKind, PaymentTypeCashBox});
    // Dated on the day of sale 1, so the person's statement has two rows to put in order. With no
    // PaymentType it has no place in the cash box.
    exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date) VALUES (?, ?, 50, "
                        "'1403/01/10')"),
         {buyer, OpeningDebitKind});
    TReportParams cash;
    cash.Type = CashBoxTurnover;
    // The opening balance was inserted after the two receipts of this day, so sorting by date and
    // entry order alone would put it last.
    cash.FromDate = cash.ToDate = QStringLiteral("1403/01/20");
    EXPECT_EQ(statement(TMethods::TreasuryTurnoverRows(cash), QStringLiteral("Amount_Type, Amount")),
              (QStringList{OpeningBalanceKind + QStringLiteral("|2000"), AmountTypeCash + QStringLiteral("|500"),
                           AmountTypeCash + QStringLiteral("|500")}));
    TReportParams person;
    person.Type = PeopleInvoicePayoff;
    person.Persons = {buyer};
    person.FromDate = person.ToDate = QStringLiteral("1403/01/10");
    // The opening row comes from no document, hence the NULL code, and is expected before the sale
    // although its item type, 4, is the higher number.
    EXPECT_EQ(statement(TMethods::PersonStatementRows(person), QStringLiteral("ItemType, DocCode")),
              (QStringList{QStringLiteral("4|NULL"), QStringLiteral("1|1")}));
}

TEST_P(TradeReportViews, SettlementListsFilterKindsStatesAndSerialsKeepingMoneyWithoutAState)
{
    TReportParams receipts;
    receipts.Type = SalePayOff;
    // The first list holds the chosen states, the second a wider set that includes them. The
    // collected installment is in the second but not the first, so its 300 goes.
    receipts.States = {{ChequeStateHeld}, {ChequeStateIssued, ChequeStateHeld, ChequeStateCollected}};
    // Cash and the deposit have no state and stay; the collected installment goes.
    EXPECT_EQ(statement(TMethods::PayOffRows(receipts), QStringLiteral("Amount, PayOff_Status")),
              (QStringList{QStringLiteral("500|"), QStringLiteral("500|"), QStringLiteral("900|") + ChequeStateHeld,
                           QStringLiteral("1200|")}));
    receipts.PayOffKinds = {{AmountTypeReceivedCheque, AmountTypeDeposit}, ReceiptKinds};
    // The deposit passes both the kinds and the states; having no serial, it is dropped here and
    // only C1's 900 remains.
    receipts.ChequeSerial = QStringLiteral("C1");
    EXPECT_EQ(statement(TMethods::PayOffRows(receipts), QStringLiteral("Amount")), QStringList{QStringLiteral("900")});

    TReportParams payments;
    payments.Type = PurchasePayOff;
    payments.Flags.set(TReportFlag::ByDueDate);
    // With ByDueDate the limit applies to the due date and includes the day itself: C2, due
    // exactly then, stays. Cash has no due date and falls out.
    payments.FromDate = QStringLiteral("1403/04/01");
    // By due date: the cheques due from the fourth month, the nearest first.
    EXPECT_EQ(statement(TMethods::PayOffRows(payments), QStringLiteral("Amount, DueDate")),
              (QStringList{QStringLiteral("400|1403/04/01"), QStringLiteral("3000|1403/06/01")}));
    payments.FromDate.clear();
    // ByDueDate is still set. Without a start date the cash returns, ahead of the cheques on both
    // engines, although PostgreSQL by default sorts NULL last and SQLite first. The 400 still
    // precedes the 3000, the reverse of their payment dates.
    payments.Flags.set(TReportFlag::ChequeList);
    EXPECT_EQ(statement(TMethods::PayOffRows(payments), QStringLiteral("Amount")),
              (QStringList{QStringLiteral("700"), QStringLiteral("700"), QStringLiteral("400"), QStringLiteral("3000")}));
}

// TEST_P bodies run only through an instantiation. Every expected text above must therefore hold
// for SQLite and PostgreSQL alike.
INSTANTIATE_ON_BOTH_ENGINES(TradeReportViews);

} // namespace
