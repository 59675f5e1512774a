#pragma once

// A fiscal-year database on either engine with the data module bound to it, a customer, a
// supplier and two bank accounts, and the few treasury rows a test needs: people, banks with their opening balances, received cheques,
// cheque books with their leaves and installment plans with their installments.

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

#include "DmFrameFixture.h"
#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "data/DmRulesBanksCheques.h"
#include "data/DmRulesCheckout.h"
#include "data/InstallmentPlan.h"
#include "data/MethodsCheques.h"

// Failures show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class TreasuryYear : public DmFrameYear
{
protected:
    // Today is 1403/03/10 (2024-05-30) in every treasury test.
    static inline const QString Today = QStringLiteral("1403/03/10");

    void SetUp() override
    {
        DmFrameYear::SetUp();
        if (HasFatalFailure())
            return;
        m_clock = TFarDate::SetClock([] { return QDateTime(QDate(2024, 5, 30), QTime(10, 0)); });
        CurrentConnInfo.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
        CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
        customer = addPerson(QStringLiteral("علی"), QStringLiteral("رضایی"));
        supplier = addPerson(QStringLiteral("مریم"), QStringLiteral("احمدی"));
        mellat = addBank(QStringLiteral("ملت"), QStringLiteral("مرکزی"), QStringLiteral("123-45"));
        saderat = addBank(QStringLiteral("صادرات"), QStringLiteral("ونک"), QStringLiteral("900"));
        reread();
    }
    void TearDown() override { TFarDate::SetClock(m_clock); }

    // The key the database gave the last row of a table.
    qint64 lastKey(const QString &table, const QString &key)
    {
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toLongLong();
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(module.ADOConn);
        if (!RunStatement(q, SqlCondition(sql, values)) || !q.next())
            return QStringLiteral("failed: ") + q.lastError().text();
        return q.value(0);
    }
    QString text(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toString(); }
    QStringList rows(const QString &sql, const QVariantList &values = {}) { return QueryRows(module.ADOConn, sql, values); }

    qint64 addPerson(const QString &first, const QString &last)
    {
        return year.person(first, last);
    }
    qint64 addBank(const QString &name, const QString &branch, const QString &account)
    {
        exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) VALUES (?, ?, ?, ?)"),
             {name, branch, account, QStringLiteral("owner")});
        return lastKey(QStringLiteral("Jobs_Bank"), QStringLiteral("Bank_Code"));
    }
    // The opening balance of the cash box (bank 0) or of a bank, as its command stores it.
    void addOpening(qint64 amount, qint64 bank = 0)
    {
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, PaymentType, Bank_Code) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {OpeningBalanceKind, amount, QStringLiteral("1403/01/01"),
              bank == 0 ? PaymentTypeCashBox : PaymentTypeBank, bank == 0 ? QVariant() : QVariant(bank)});
    }
    void addReceivedCheque(const QString &serial, qint64 person, qint64 amount, const QString &due,
                           const QString &status = ChequeStateIssued, const QString &type = ChequeTypeOrdinary)
    {
        exec(QStringLiteral("INSERT INTO Jobs_ReceivedCheques (Serial_No, Person_Code, Cheque_Type, Cheque_Amount, Due_Date, "
                            "Receipt_Date, Cheque_Status, Account_Number, Account_Owner, Bank_Name, Cheque_FineAmount) "
                            "VALUES (?, ?, ?, ?, ?, '', ?, '77-1', 'drawer', 'bank', 0)"),
             {serial, person, type, amount, due.isEmpty() ? QVariant() : QVariant(due), status});
    }
    qint64 addBook(const QString &first, int sheets, qint64 bank)
    {
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Issued_Date, Bank_Code) "
                            "VALUES (?, ?, '1403/01/05', ?)"),
             {first, sheets, bank});
        const qint64 book = lastKey(QStringLiteral("Jobs_ChecksBook"), QStringLiteral("BookNo"));
        EXPECT_TRUE(TMethods::CreateCheckSerials(first, Word(sheets), book));
        return book;
    }
    // A plan and its installments as the plan window makes them.
    qint64 addPlan(qint64 person, qint64 total, qint64 prePaid, int count, double rate, const QString &firstDue,
                   bool applyFine = false)
    {
        const TInstallmentPlanFigures f = *CalculateInstallmentFigures(total, prePaid, count, rate);
        exec(QStringLiteral("INSERT INTO Jobs_InstallmentList (Person_Code, Installment_Date, Total_Amount, PrePaid_Amount, "
                            "Total_Installment, Interest_Rate, First_DueDate, Total_Rate, Total_NotPaid, Installment_Amount, "
                            "Installment_LastAmount, ApplyFineDelay) VALUES (?, '1403/01/10', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {person, total, prePaid, count, rate, firstDue, qlonglong(f.Interest), qlonglong(f.NotPaid),
              qlonglong(f.Installment), qlonglong(f.LastInstallment), applyFine});
        const qint64 plan = lastKey(QStringLiteral("Jobs_InstallmentList"), QStringLiteral("InstallmentList_Code"));
        EXPECT_TRUE(TMethods::CreateInstallmentList(plan, count, f.Installment, f.LastInstallment, firstDue));
        return plan;
    }
    // Every bound table read again, as the windows show them after rows were written by SQL.
    void reread()
    {
        for (DataSet *table : module.DataSets())
            if (table->isActive())
                ASSERT_TRUE(table->requery(DataSet::Position::Keep));
    }

    // From here on the database refuses Events (INSERT, UPDATE, DELETE) of a row of Table whose
    // Column holds Literal (SQL text of our own), as a failing disk or a lost connection would.
    void refuseRows(const QString &table, const QString &column, const QString &literal,
                    const QStringList &events = {QStringLiteral("INSERT"), QStringLiteral("DELETE")})
    {
        if (GetParam() == DbEngine::SQLite) {
            for (const QString &event : events)
                exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 WHEN %3.%4 = %5 "
                                    "BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                         .arg(event, table, event == QStringLiteral("DELETE") ? "OLD" : "NEW", column, literal));
            return;
        }
        exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger AS $$ BEGIN "
                            "IF (TG_OP = 'DELETE' AND OLD.%2 = %3) OR (TG_OP <> 'DELETE' AND NEW.%2 = %3) "
                            "THEN RAISE EXCEPTION 'forced failure'; END IF; "
                            "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                 .arg(table, column, literal));
        exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_%1()")
                 .arg(table, events.join(QStringLiteral(" OR "))));
    }

    qint64 cashBalance()
    {
        std::int64_t balance = -1;
        EXPECT_TRUE(TMethods::GetCashAndBankBalance(TMethods::CashBoxFilter(), balance));
        return balance;
    }
    qint64 bankBalance(qint64 bank)
    {
        std::int64_t balance = -1;
        EXPECT_TRUE(TMethods::GetCashAndBankBalance(TMethods::BankFilter(bank), balance));
        return balance;
    }
    QString receivedState(const QString &serial)
    {
        return text(QStringLiteral("SELECT Cheque_Status FROM Jobs_ReceivedCheques WHERE Serial_No = ?"), {serial});
    }
    QString leafState(qint64 book, int row)
    {
        return text(QStringLiteral("SELECT Cheque_Status FROM Jobs_DetailChecks WHERE BookNo = ? AND RowNo = ?"), {book, row});
    }
    QString leafSerial(qint64 book, int row)
    {
        return text(QStringLiteral("SELECT Serial_No FROM Jobs_DetailChecks WHERE BookNo = ? AND RowNo = ?"), {book, row});
    }
    QString installmentState(qint64 plan, int code)
    {
        return text(QStringLiteral("SELECT Installment_Status || '|' || COALESCE(Installment_ReceiptDate, 'NULL') || '|' || "
                                   "CAST(COALESCE(Installment_FineAmount, 0) AS TEXT) FROM Jobs_Installment "
                                   "WHERE InstallmentList_Code = ? AND Installment_Code = ?"),
                    {plan, code});
    }

    void set(DataSet &table, const QString &field, const QVariant &value)
    {
        ASSERT_TRUE(table.fieldByName(field).setValue(value)) << field.toStdString();
    }
    bool pressInsert(DataSet &table) { return PressInsert(table); }
    bool pressPost(DataSet &table) { return PressPost(table); }
    QStringList said(const DataSet &table) const { return Said(dialogs, table); }

    // Deletes the current row with the questions answered in turn.
    bool remove(DataSet &table, const QList<int> &answers)
    {
        dialogs.clear();
        for (int answer : answers)
            dialogs.expectMessage(answer);
        return table.remove();
    }

    // A table of refused rows: each is posted by Post from its fields, refused with its message
    // at its field and cancelled; the table keeps its rows.
    using Fields = QList<QPair<QString, QVariant>>;
    struct Refused {
        const char *name;
        Fields fields;
        QStringList said;
        QString field;
    };
    void expectRefused(DataSet &table, const std::function<bool(const Fields &)> &post, const QList<Refused> &cases)
    {
        const int before = table.recordCount();
        for (const Refused &c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(post(c.fields));
            EXPECT_TRUE(table.isEditing());
            EXPECT_EQ(said(table), c.said);
            EXPECT_EQ(table.lastRefusal().fieldName, c.field);
            table.cancel();
        }
        EXPECT_EQ(table.recordCount(), before);
    }

    // A new receipt or payment row of Person dated today with Fields, posted with the navigator's
    // Post button, as the windows post them.
    bool postRow(DataSet &table, qint64 person, const Fields &fields)
    {
        dialogs.clear();
        if (!pressInsert(table))
            return false;
        set(table, QStringLiteral("Person_Code"), person);
        set(table, QStringLiteral("PayOff_Date"), Today);
        for (const auto &[field, value] : fields)
            set(table, field, value);
        return pressPost(table);
    }

    // The people and bank accounts every test has.
    qint64 customer = 0, supplier = 0, mellat = 0, saderat = 0;

private:
    TFarDate::Clock m_clock;
};
