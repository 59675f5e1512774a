/*
 * Refills the chart of accounts, the units and the banks from the DefJob_ tables, empties the
 * chart or the units on request, and finds the next free general or subsidiary code. The exported
 * procedures hand their work to ProcInTransaction as one lambda that returns at the first valid
 * error. The helpers before them open no transaction themselves, so they belong inside such a
 * lambda. The chart procedures finish by recording in SystemSettings whether the default coding is
 * applied.
 */
#include "data/TemplateDefaults.h"


#include "data/ProcedureSupport.h"
#include "platform/DbEngine.h"

namespace {

// The key column of each numbered table whose numbering a refill restarts.
QString numberedKey(const QString &table)
{
    if (table == QLatin1String("Units"))
        return QStringLiteral("Unit_Code");
    if (table == QLatin1String("Jobs_Bank"))
        return QStringLiteral("Bank_Code");
    // Empty means the table is not listed, which restartNumbering answers with a refusal.
    return QString();
}

QSqlError restartNumbering(QSqlDatabase &db, const QString &table)
{
    const QString key = numberedKey(table);
    if (key.isEmpty())
        return ProcRefusal(QStringLiteral("no numbering to restart: ") + table);
    // SQLite keeps the last AUTOINCREMENT number in sqlite_sequence under the table's name;
    // without that entry an empty table numbers from 1 again.
    if (EngineOf(db) == DbEngine::SQLite)
        return ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table}));
    // RESTART does not look at the rows present, so the table has to be emptied first or new keys
    // could meet old ones.
    return ProcExec(db, SqlCondition(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 RESTART WITH 1").arg(table, key)));
}

// The rows go before the table name is checked, so a table passed here must be listed in
// numberedKey.
QSqlError emptyAndRestart(QSqlDatabase &db, const QString &table)
{
    if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM ") + table)); error.isValid())
        return error;
    return restartNumbering(db, table);
}

QSqlError setDefaultCodingApplied(QSqlDatabase &db, int applied)
{
    return ProcExec(db, SqlCondition(QStringLiteral("UPDATE SystemSettings SET DefaultCodingApplied = ?"), {applied}));
}

// Levels below before the levels above.
QSqlError deleteChart(QSqlDatabase &db)
{
    // Detail_Accounts is not touched here: Proc_DeleteJobsDefaultCoding empties it beforehand,
    // Proc_SetJobsDefaultCoding prunes it after the refill.
    for (const char *table : {"Subsidiary_Accounts", "General_Accounts", "Group_Accounts"})
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
            error.isValid())
            return error;
    return QSqlError();
}

std::int64_t powerOfTen(std::int64_t digits)
{
    std::int64_t value = 1;
    for (std::int64_t i = 0; i < digits; ++i)
        value *= 10;
    return value;
}

// The next free code of column in table within [parent * 10^k + 1, (parent + 1) * 10^k - 1],
// k being the difference of the two length columns of the settings row.
QSqlError nextFreeCode(QSqlDatabase &db, const QString &table, const QString &column, const QString &parentLength,
                       const QString &ownLength, std::int64_t parent, std::int64_t &code)
{
    // Stays 0 on the early returns below, so a valid return with code 0 means that no code can be
    // given.
    code = 0;
    QVariantList lengths;
    bool found = false;
    if (QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT %1, %2 FROM SystemSettings").arg(parentLength, ownLength)),
                                      lengths, found);
        error.isValid())
        return error;
    if (!found)
        return ProcRefusal(QStringLiteral("the settings row is missing"));
    // Lengths 2 and 4 leave 2 digits for the level itself: under parent 11 the scale is 100 and
    // the codes run from 1101 to 1199.
    const std::int64_t digits = lengths.at(1).toLongLong() - lengths.at(0).toLongLong();
    // Codes are compared as unsigned 32-bit numbers; wider ranges are no codes of ours.
    if (digits < 1 || digits > 9 || parent < 0)
        return QSqlError();
    const std::int64_t scale = powerOfTen(digits);
    const std::int64_t low = parent * scale + 1;
    const std::int64_t high = (parent + 1) * scale - 1;
    // With 2 digits, parent 42949671 still fits (high 4294967199), while 42949672 would reach
    // 4294967299 and gets no code.
    if (high > std::int64_t(UINT32_MAX))
        return QSqlError();

    // The ascending order is needed twice below: the last row is taken as the highest code, and
    // the gap search walks the rows in step.
    QList<QVariantList> rows;
    if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT %1 FROM %2 WHERE %1 BETWEEN ? AND ? ORDER BY %1")
                                                            .arg(column, table),
                                                        {qlonglong(low), qlonglong(high)}),
                                       rows);
        error.isValid())
        return error;
    if (rows.isEmpty()) {
        code = low;
        return QSqlError();
    }
    // Going on after the highest code comes before filling gaps: 1101 and 1105 give 1106, not
    // 1102.
    const std::int64_t highest = rows.last().first().toLongLong();
    if (highest < high) {
        code = highest + 1;
        return QSqlError();
    }
    // The top code is taken, so the first gap is looked for: 1101, 1102, 1104 stops at 1103. This
    // counts on the codes being distinct.
    std::int64_t expected = low;
    for (const QVariantList &row : std::as_const(rows)) {
        if (row.first().toLongLong() != expected)
            break;
        ++expected;
    }
    // Without a gap expected has run to high + 1, and the answer is 0: the range is full.
    code = expected <= high ? expected : 0;
    return QSqlError();
}

} // namespace

QSqlError Proc_SetJobsDefaultCoding(QSqlDatabase &db, std::int64_t JobCode)
{
    return ProcInTransaction(db, [&] {
        // Job code 0 marks the template rows copied for any trade, so it cannot be chosen as a
        // trade itself.
        if (JobCode <= 0)
            return ProcRefusal(QStringLiteral("no trade chosen for the default coding"));
        if (QSqlError error = deleteChart(db); error.isValid())
            return error;
        const QVariantList job{qlonglong(JobCode)};
        // The order matters: groups, then general, then subsidiary accounts, and the pruning of
        // Detail_Accounts last. Run while Subsidiary_Accounts was still empty, its NOT IN would
        // hold for every detail row and delete them all. Details whose Sub_Code exists in the new
        // chart are kept.
        const SqlCondition statements[] = {
            SqlCondition(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name, Group_Class, Description) "
                                        "SELECT Group_Code, Group_Name, Group_Class, Description FROM DefJob_GroupAccounts")),
            SqlCondition(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name, Account_Type, "
                                        "Account_Nature, Description) "
                                        "SELECT Group_Code, General_Code, GenAcc_Name, Account_Type, Account_Nature, Description "
                                        "FROM DefJob_GeneralAccounts WHERE Job_Code = ? OR Job_Code = 0"),
                         job),
            SqlCondition(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                                        "SELECT Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name "
                                        "FROM DefJob_SubsidiaryAccounts WHERE Job_Code = ? OR Job_Code = 0"),
                         job),
            SqlCondition(QStringLiteral("DELETE FROM Detail_Accounts WHERE Sub_Code NOT IN (SELECT Sub_Code FROM Subsidiary_Accounts)")),
        };
        for (const SqlCondition &statement : statements)
            if (QSqlError error = ProcExec(db, statement); error.isValid())
                return error;
        return setDefaultCodingApplied(db, 1);
    });
}

QSqlError Proc_DeleteJobsDefaultCoding(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        // Unlike the refill, this drops the detail accounts whole, since no subsidiary account
        // remains for them.
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM Detail_Accounts"))); error.isValid())
            return error;
        if (QSqlError error = deleteChart(db); error.isValid())
            return error;
        return setDefaultCodingApplied(db, 0);
    });
}

QSqlError Func_FindDefaultJobGeneralCode(QSqlDatabase &db, std::int64_t GroupCode, std::int64_t &Code)
{
    return ProcInTransaction(db, [&] {
        // Nothing is reserved: the code is merely free at the time of reading, until the caller
        // inserts it.
        return nextFreeCode(db, QStringLiteral("General_Accounts"), QStringLiteral("General_Code"),
                            QStringLiteral("GroupCodeLen"), QStringLiteral("GeneralCodeLen"), GroupCode, Code);
    });
}

QSqlError Func_FindDefaultJobSubCode(QSqlDatabase &db, std::int64_t GenCode, std::int64_t &Code)
{
    return ProcInTransaction(db, [&] {
        // The same search one level down, with the general code as parent.
        return nextFreeCode(db, QStringLiteral("Subsidiary_Accounts"), QStringLiteral("Sub_Code"),
                            QStringLiteral("GeneralCodeLen"), QStringLiteral("SubsidiaryCodeLen"), GenCode, Code);
    });
}

QSqlError Proc_InsertDefaultUnits(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        if (QSqlError error = emptyAndRestart(db, QStringLiteral("Units")); error.isValid())
            return error;
        // Unit_Code is not copied but numbered afresh from 1; the ORDER BY makes the new numbers
        // follow the template's order.
        return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Units (Unit_Name, UnitLatin_Name, Description) "
                                                        "SELECT Unit_Name, NULL, NULL FROM DefJob_Units ORDER BY Unit_Code")));
    });
}

QSqlError Proc_DeleteAllUnits(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] { return emptyAndRestart(db, QStringLiteral("Units")); });
}

QSqlError Proc_InsertDefaultBanks(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        if (QSqlError error = emptyAndRestart(db, QStringLiteral("Jobs_Bank")); error.isValid())
            return error;
        // As with the units, the banks get new codes from 1 in the template's order.
        return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) "
                                                        "SELECT Bank_Name, Branch, AccountNumber, AccountOwner FROM DefJob_Bank "
                                                        "ORDER BY Bank_Code")));
    });
}
