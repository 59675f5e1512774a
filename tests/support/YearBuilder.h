#pragma once

// A firm and its fiscal year for a test, in a few lines, on either engine:
//
//     YearBuilder year(server, QStringLiteral("TNB1403"));
//     ASSERT_NO_FATAL_FAILURE(year.make());
//     year.firm(100, QStringLiteral("فروشگاه نمونه"), QStringLiteral("TNB")).period(QStringLiteral("1403"));
//     const qint64 buyer = year.person(QStringLiteral("مریم"), QStringLiteral("احمدی"));
//     year.goods(4010001, QStringLiteral("برنج"), QStringLiteral("کیلوگرم")).sale(1, QStringLiteral("1403/02/01"), buyer, {{2, 1500}});
//
// Rows go straight into the tables, through a connection of the builder's own; where the program
// completes a document by a procedure (an expense's totals, the opening stock's numbering) the
// builder runs the same procedure.

#include <algorithm>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/MethodsGoodsBalance.h"
#include "data/storage/TemplateProcedures.h"
#include "data/storage/TemplateUnit.h"

// One row of a trade document: goods default to the first goods account the builder makes.
struct TestDocRow {
    double quantity;
    qint64 price, discount = 0, tax = 0, duty = 0;
    qint64 goods = 4010001;
};

// One row of an expense: its amount and taxes on an expense account (by default the first
// current-expense account, 601/6010001), a detail account where it has one.
struct TestExpenseRow {
    qint64 amount, tax = 0, duty = 0;
    qint64 general = 601, sub = 6010001, detail = 0;
};

// One row of an accounting document: its accounts (0 where it has none) and its amount.
struct TestAccRow {
    qint64 general, sub, detail, debit, credit;
    QString description = {};
};

// A receipt or a payment: 0 or an empty text leaves a column empty (NULL).
struct TestMoneyRow {
    qint64 person;
    QString date;
    qint64 amount;
    QString kind = QStringLiteral("نقدي"); // Amount_Type
    QString place = {};                     // PaymentType: "صندوق", "بانک", or neither
    qint64 bank = 0;
    QString serial = {};
    qint64 book = 0;     // a payment by an own cheque: its book
    QString due = {};    // a payment's own due date
    qint64 plan = 0;     // a receipt of an installment: its plan and number
    int installment = 0;
    QString card = {};
    QString description = {};
};

class YearBuilder
{
public:
    YearBuilder(TestServer &server, QString name) : m_server(server), m_name(std::move(name)) {}
    YearBuilder(const YearBuilder &) = delete;
    YearBuilder &operator=(const YearBuilder &) = delete;
    ~YearBuilder()
    {
        for (const QString &c : {m_yearConnection, m_mainConnection})
            if (!c.isEmpty()) {
                QSqlDatabase::database(c, false).close();
                QSqlDatabase::removeDatabase(c);
            }
    }

    const QString &name() const { return m_name; }

    // Year rows go through db from now on (the connection the test binds, so no second writer waits).
    YearBuilder &writeThrough(QSqlDatabase db)
    {
        m_boundYear = db;
        return *this;
    }
    TConnectionInfo info() const { return m_server.on(m_name); }

    // The main database and the year's, each from its template (on a server that has none yet).
    void make()
    {
        QString error;
        const QStringList main = TemplateStatements(TemplateKind::Main, m_server.engine(), &error);
        const QStringList year = TemplateStatements(TemplateKind::Year, m_server.engine(), &error);
        ASSERT_FALSE(main.isEmpty() || year.isEmpty()) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(m_server.createDataBases({{MainDataBaseName, main}, {m_name, year}}));
    }

    // ---- the main database ----

    YearBuilder &firm(int code, const QString &firmName, const QString &latin)
    {
        m_firm = code;
        execOn(MainDataBaseName, QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name) VALUES (?, ?, ?)"),
               {code, firmName, latin});
        return *this;
    }

    YearBuilder &period(const QString &fiscalYear, const QString &begin = QString(), const QString &end = QString())
    {
        execOn(MainDataBaseName,
               QStringLiteral("INSERT INTO Financial_Period2 (Period_Code, Firm_Code, Fiscal_Year, Begin_Period, End_Period) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {++m_periods, m_firm, fiscalYear, begin.isEmpty() ? fiscalYear + QStringLiteral("/01/01") : begin,
                end.isEmpty() ? fiscalYear + QStringLiteral("/12/29") : end});
        return *this;
    }

    // ---- the year: accounts, goods and people ----

    // A subsidiary account with its group and general accounts, each made once.
    YearBuilder &account(int group, int general, qint64 sub, const QString &subName, const QVariant &unit = QVariant(),
                      const QString &groupName = QString(), const QString &generalName = QString())
    {
        if (!m_groups.contains(group)) {
            m_groups << group;
            exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (?, ?)"),
                 {group, groupName.isEmpty() ? QStringLiteral("گروه %1").arg(group) : groupName});
        }
        if (!m_generals.contains(general)) {
            m_generals << general;
            exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (?, ?, ?)"),
                 {group, general, generalName.isEmpty() ? QStringLiteral("کل %1").arg(general) : generalName});
        }
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {group, general, sub, subName, unit.isNull() ? QVariant(QMetaType(QMetaType::QString)) : unit});
        return *this;
    }

    // Goods are subsidiary accounts under the goods general account 401 of group 4.
    YearBuilder &goods(qint64 sub, const QString &goodsName, const QString &unit)
    {
        return account(4, 401, sub, goodsName, unit, QStringLiteral("کالا"), QStringLiteral("مواد غذایی"));
    }

    // A person of the phone book; the code the table gave it.
    qint64 person(const QString &first, const QString &last, const QVariantList &nationalMobileTelAddress = {})
    {
        if (nationalMobileTelAddress.isEmpty()) {
            exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES (?, ?)"), {first, last});
        } else {
            exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName, NationalIdentity, Mobile, Tel, Address) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 QVariantList{first, last} + nationalMobileTelAddress);
        }
        return scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Jobs_People")).toLongLong();
    }

    // ---- documents ----

    YearBuilder &sale(int code, const QString &date, qint64 person, const QList<TestDocRow> &rows,
                   const QString &remarks = QString(), int exitTag = 1)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Doc_Type, Person_Code, Exit_Type, "
                            "ExitType_Tag, BuyerType, SaleDocuments) VALUES (?, ?, ?, ?, ?, ?, ?, '2', ?)"),
             {code, code, date, QStringLiteral("موقت"), person, QStringLiteral("فروش کالا"), exitTag, remarks});
        int entry = 0;
        for (const TestDocRow &r : rows)
            exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, "
                                "Price, DiscountAmount, Tax, Duty) VALUES (?, ?, 401, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, ++entry, r.goods, QStringLiteral("کیلوگرم"), r.quantity, r.price, r.discount, r.tax, r.duty});
        return *this;
    }

    YearBuilder &purchase(int code, const QString &date, qint64 person, const QList<TestDocRow> &rows, int entryTag = 1)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Doc_Type, Person_Code, "
                            "Entry_Type, EntryType_Tag, SellerType, PurchaseDocuments) VALUES (?, ?, ?, ?, ?, ?, ?, '1', ?)"),
             {code, code, date, QStringLiteral("موقت"), person, QStringLiteral("خريد کالا"), entryTag,
              QStringLiteral("تحویل در انبار")});
        int entry = 0;
        for (const TestDocRow &r : rows)
            exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                                "Quantity, Price, Tax, Duty) VALUES (?, ?, 401, ?, ?, ?, ?, ?, ?)"),
                 {code, ++entry, r.goods, QStringLiteral("کیلوگرم"), r.quantity, r.price, r.tax, r.duty});
        return *this;
    }

    // An expense with its rows; its totals are the rows' sums, as the expense window posts them.
    YearBuilder &expense(int code, const QString &date, qint64 person, const QList<TestExpenseRow> &rows,
                         const QString &documents = QString())
    {
        exec(QStringLiteral("INSERT INTO Jobs_Expense (Expense_Code, Conjunction_No, Expense_Date, Doc_Type, Person_Code, "
                            "ExpenseDocuments) VALUES (?, ?, ?, ?, ?, ?)"),
             {code, code, date, QStringLiteral("موقت"), orNull(person), orNull(documents)});
        int entry = 0;
        for (const TestExpenseRow &r : rows)
            exec(QStringLiteral("INSERT INTO Jobs_Expense_Detail (Expense_Code, Entry_No, General_Code, Sub_Code, Detail_Code, "
                                "Expense_Amount, TaxValueApplied, Tax, Duty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, ++entry, r.general, orNull(r.sub), orNull(r.detail), r.amount,
                  r.tax || r.duty ? QStringLiteral("2") : QStringLiteral("1"), r.tax, r.duty});
        QSqlDatabase db = connection(m_name);
        const QSqlError error = Proc_UpdateExpenseAmounts(db, code);
        EXPECT_FALSE(error.isValid()) << error.text().toStdString();
        return *this;
    }

    // A depreciation document: one amount on one account (general, then subsidiary and detail or 0).
    YearBuilder &depreciation(int code, const QString &date, qint64 general, qint64 sub, qint64 detail, qint64 amount,
                              const QString &documents = QString())
    {
        EXPECT_TRUE(general != 0 && amount > 0) << "the depreciation window takes no document without an account and an amount";
        exec(QStringLiteral("INSERT INTO Jobs_Depreciation_Expense (Depreciation_Code, Conjunction_No, Depreciation_Date, "
                            "Doc_Type, General_Code, Sub_Code, Detail_Code, Depreciation_Amount, DepreciationDocuments) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {code, code, date, QStringLiteral("موقت"), general, orNull(sub), orNull(detail), amount, orNull(documents)});
        return *this;
    }

    // The opening stock as the year opening writes it: a document per warehouse with rows, dated
    // date, numbered 1..n. The opening clears the year's other documents, so it comes first.
    YearBuilder &openingStock(const QString &date, const QList<TOpeningStockDocument> &documents)
    {
        const qint64 first = scalar(QStringLiteral("SELECT COALESCE(MAX(Purchase_Code), 0) + 1 FROM Jobs_Purchase")).toLongLong();
        QSqlDatabase db = connection(m_name);
        const QSqlError error = Proc_CreateOpeningStock(db, first, date, documents);
        EXPECT_FALSE(error.isValid()) << error.text().toStdString();
        return *this;
    }

    // ---- the treasury ----

    // A bank account of the business; the code the table gave it.
    qint64 bank(const QString &bankName, const QString &branch, const QString &account,
                const QString &owner = QStringLiteral("صاحب حساب"))
    {
        exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) VALUES (?, ?, ?, ?)"),
             {bankName, branch, account, owner});
        return scalar(QStringLiteral("SELECT MAX(Bank_Code) FROM Jobs_Bank")).toLongLong();
    }

    // A receipt (money in, Jobs_SaleCheckout) or a payment (money out, Jobs_PurchaseCheckout). A
    // row without a person is the business's own (an opening balance, a transfer); without a place
    // it counts in neither the cash box nor a bank (a cheque not yet collected).
    YearBuilder &receipt(const TestMoneyRow &r)
    {
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No, "
                            "InstallmentList_Code, Installment_Code, Card_Number, Description, PaymentType, Bank_Code) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {orNull(r.person), r.kind, r.amount, r.date, orNull(r.serial), orNull(r.plan), orNull(r.installment),
              orNull(r.card), orNull(r.description), orNull(r.place), orNull(r.bank)});
        return *this;
    }
    YearBuilder &payment(const TestMoneyRow &r)
    {
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, "
                            "Serial_No, Due_Date, Card_Number, Description, PaymentType, Bank_Code) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {orNull(r.person), r.kind, r.amount, r.date, orNull(r.book), orNull(r.serial), orNull(r.due), orNull(r.card),
              orNull(r.description), orNull(r.place), orNull(r.bank)});
        return *this;
    }

    // A cheque a customer gave, in its state.
    YearBuilder &receivedCheque(const QString &serial, qint64 person, qint64 amount, const QString &due, const QString &state,
                                const QString &bankName = QStringLiteral("ملی"), const QString &owner = QStringLiteral("صادرکننده"))
    {
        exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No, Person_Code, Cheque_Type, Cheque_Amount, Due_Date, "
                            "Receipt_Date, Cheque_Status, Account_Number, Account_Owner, Bank_Name, PayTo, Cheque_FineAmount) "
                            "VALUES (?, ?, ?, ?, ?, '', ?, '77-1', ?, ?, ?, 0)"),
             {serial, orNull(person), QStringLiteral("چک عادي"), amount, orNull(due), state, owner, bankName,
              QStringLiteral("حامل")});
        return *this;
    }

    // An own cheque book of a bank account with its leaves, numbered on from the first serial,
    // all blank ("سفيد"); the book's number.
    qint64 chequeBook(qint64 first, int sheets, qint64 bankCode, const QString &issued = QStringLiteral("1403/01/05"),
                      const QString &description = QString())
    {
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Issued_Date, Description, "
                            "Bank_Code) VALUES (?, ?, ?, ?, ?)"),
             {QString::number(first), sheets, issued, orNull(description), bankCode});
        const qint64 book = scalar(QStringLiteral("SELECT MAX(BookNo) FROM Jobs_ChecksBook")).toLongLong();
        for (int i = 0; i < sheets; ++i)
            exec(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status) VALUES (?, ?, ?, ?)"),
                 {book, i + 1, QString::number(first + i), QStringLiteral("سفيد")});
        return book;
    }
    // A leaf written: its state, amount, dates and recipient.
    YearBuilder &leaf(qint64 book, int row, const QString &state, qint64 amount, const QString &issued, const QString &due,
                      const QString &recipient, const QString &collected = QString())
    {
        exec(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_Amount = ?, Cheque_IssueDate = ?, "
                            "Cheque_DueDate = ?, Recipient = ?, Cheque_ReceiptDate = ? WHERE BookNo = ? AND RowNo = ?"),
             {state, amount, issued, due, recipient, orNull(collected), book, row});
        return *this;
    }

    // An installment plan of a person and its installments, each of amount (the last of
    // lastAmount), due a month apart from firstDue, all due ("صادر شده"); the plan's code. What
    // the installments come to beyond the total less the advance is the plan's interest.
    qint64 installmentPlan(qint64 person, const QString &date, qint64 total, qint64 prePaid, int count, double rate,
                           qint64 amount, qint64 lastAmount, const QString &firstDue, const QString &description = QString())
    {
        exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (Person_Code, Installment_Date, Total_Amount, PrePaid_Amount, "
                            "Total_Installment, Interest_Rate, First_DueDate, Total_Rate, Total_NotPaid, Installment_Amount, "
                            "Installment_LastAmount, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {person, date, total, prePaid, count, rate, firstDue,
              std::max<qint64>(0, amount * (count - 1) + lastAmount - (total - prePaid)), amount * (count - 1) + lastAmount,
              amount, lastAmount, orNull(description)});
        const qint64 plan = scalar(QStringLiteral("SELECT MAX(InstallmentList_Code) FROM Jobs_InstallmentList")).toLongLong();
        int y = firstDue.left(4).toInt(), m = firstDue.mid(5, 2).toInt();
        for (int i = 1; i <= count; ++i) {
            const QString due = QStringLiteral("%1/%2/%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(firstDue.right(2));
            exec(QStringLiteral("INSERT INTO Jobs_Installment (InstallmentList_Code, Installment_Code, Installment_Amount, "
                                "Installment_DueDate, Installment_Status, Installment_ReceiptDate, Installment_FineAmount) "
                                "VALUES (?, ?, ?, ?, ?, '', 0)"),
                 {plan, i, i == count ? lastAmount : amount, due, QStringLiteral("صادر شده")});
            if (++m > 12)
                m = 1, ++y;
        }
        return plan;
    }
    // An installment collected on a date, with its fine.
    YearBuilder &collectInstallment(qint64 plan, int code, const QString &date, qint64 fine = 0)
    {
        exec(QStringLiteral("UPDATE Jobs_Installment SET Installment_Status = ?, Installment_ReceiptDate = ?, "
                            "Installment_FineAmount = ? WHERE InstallmentList_Code = ? AND Installment_Code = ?"),
             {QStringLiteral("وصول شده"), date, fine, plan, code});
        return *this;
    }

    // ---- any other row ----

    void exec(const QString &sql, const QVariantList &values = {}) { execOn(m_name, sql, values); }
    // A row of the main database (another firm, another period).
    void execMain(const QString &sql, const QVariantList &values = {}) { execOn(MainDataBaseName, sql, values); }

    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(connection(m_name));
        if (!RunStatement(q, SqlCondition(sql, values)) || !q.next())
            return QStringLiteral("failed: ") + q.lastError().text();
        return q.value(0);
    }

    // An accounting document with its rows; its totals are its rows' sums, its group the general's.
    YearBuilder &accDocument(int code, const QString &date, const QString &state, const QList<TestAccRow> &rows,
                             const QString &description = QString())
    {
        qint64 debit = 0, credit = 0;
        for (const TestAccRow &r : rows)
            debit += r.debit, credit += r.credit;
        exec(QStringLiteral("INSERT INTO GeneralAcc_Document (GenDoc_Code, Conjunction_No, Event_Date, Doc_Type, Method, "
                            "Description, Total_Debit, Total_Credit, Attachments) VALUES (?, ?, ?, ?, 'عادي', ?, ?, ?, 0)"),
             {code, code, date, state, description, debit, credit});
        int entry = 0;
        for (const TestAccRow &r : rows)
            exec(QStringLiteral("INSERT INTO DetailAcc_Document (GenDoc_Code, Entry_No, Group_Code, General_Code, Sub_Code, "
                                "Detail_Code, Debit, Credit, Event_Description) SELECT ?, ?, Group_Code, General_Code, ?, ?, ?, ?, ? "
                                "FROM General_Accounts WHERE General_Code = ?"),
                 {code, ++entry, r.sub ? QVariant(r.sub) : QVariant(QMetaType(QMetaType::LongLong)),
                  r.detail ? QVariant(r.detail) : QVariant(QMetaType(QMetaType::LongLong)), r.debit,
                  r.credit, r.description, r.general});
        return *this;
    }

private:
    static QVariant orNull(qint64 v) { return v == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v); }
    static QVariant orNull(int v) { return orNull(qint64(v)); }
    static QVariant orNull(const QString &v) { return v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v); }

    void execOn(const QString &database, const QString &sql, const QVariantList &values)
    {
        QSqlQuery q(connection(database));
        EXPECT_TRUE(RunStatement(q, SqlCondition(sql, values)))
            << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    QSqlDatabase connection(const QString &database)
    {
        if (database != MainDataBaseName && m_boundYear.isOpen())
            return m_boundYear;
        QString &name = database == MainDataBaseName ? m_mainConnection : m_yearConnection;
        if (name.isEmpty()) {
            static int serial = 0;
            name = QStringLiteral("test-year-%1").arg(++serial);
            QSqlDatabase db = QSqlDatabase::addDatabase(
                m_server.engine() == DbEngine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
            QSqlError error;
            EXPECT_TRUE(OpenDatabase(db, TMethods::GetConnectionString(m_server.on(database), database), &error))
                << error.text().toStdString();
        }
        return QSqlDatabase::database(name, false);
    }

    TestServer &m_server;
    QString m_name;
    QString m_mainConnection, m_yearConnection;
    QSqlDatabase m_boundYear;
    int m_firm = 0;
    int m_periods = 0;
    QList<int> m_groups, m_generals;
};
