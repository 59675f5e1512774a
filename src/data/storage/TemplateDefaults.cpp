/*
 * Replaces or clears the chart of accounts, units and banks of a year, and works out free account
 * codes from the codes in use. Each public function hands ProcInTransaction a body that runs its
 * steps in order and returns the first valid error, so later steps can rely on the earlier ones.
 * The chart procedures make their refusal checks before the first delete. Both the filling of the
 * chart and the search for free codes depend on the code lengths in SystemSettings, which decide
 * how many digits each level adds to its parent's code.
 */
#include "data/storage/TemplateDefaults.h"

#include "data/storage/AccountCodeScheme.h"
#include "data/storage/ProcedureSupport.h"
#include "platform/DbEngine.h"

namespace {

// The key column of each numbered table whose numbering a refill restarts.
QString numberedKey(const QString &table)
{
    if (table == QLatin1String("Units"))
        return QStringLiteral("Unit_Code");
    if (table == QLatin1String("Jobs_Bank"))
        return QStringLiteral("Bank_Code");
    return QString();
}

// Makes the next row of an emptied table take number 1. SQLite keeps its counters as rows of
// sqlite_sequence, found by table name, while the other engine restarts the key column itself. The
// key is looked up before the engines part, so a table that numberedKey does not list is refused
// on both.
QSqlError restartNumbering(QSqlDatabase &db, const QString &table)
{
    const QString key = numberedKey(table);
    if (key.isEmpty())
        return ProcRefusal(QStringLiteral("no numbering to restart: ") + table);
    if (EngineOf(db) == DbEngine::SQLite)
        return ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table}));
    return ProcExec(db, SqlCondition(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 RESTART WITH 1").arg(table, key)));
}

// The rows must go before the numbering restarts: SQLite would otherwise count on from the largest
// key left, and a sequence set back to 1 would run into keys still in use. The table name becomes
// SQL text, so callers pass fixed names.
QSqlError emptyAndRestart(QSqlDatabase &db, const QString &table)
{
    if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM ") + table)); error.isValid())
        return error;
    return restartNumbering(db, table);
}

// Run as the last step of the chart procedures, so that the mark changes in the same transaction
// as the chart it describes.
QSqlError setDefaultCodingApplied(QSqlDatabase &db, int applied)
{
    return ProcExec(db, SqlCondition(QStringLiteral("UPDATE SystemSettings SET DefaultCodingApplied = ?"), {applied}));
}

// Unit_Code is left out of the insert, so the table numbers the rows itself in the order of the
// seed codes. After a restart, seed codes 1, 2 and 5 become 1, 2 and 3.
QSqlError insertDefaultUnits(QSqlDatabase &db)
{
    return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Units (Unit_Name, UnitLatin_Name, Description) "
                                                    "SELECT Unit_Name, NULL, NULL FROM DefJob_Units ORDER BY Unit_Code")));
}

// Units already there are kept, even a single one. The numbering is not restarted here, so the
// filled units need not begin at 1.
QSqlError fillUnitsWhenEmpty(QSqlDatabase &db)
{
    std::int64_t units = 0;
    if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM Units")), units); error.isValid())
        return error;
    return units > 0 ? QSqlError() : insertDefaultUnits(db);
}

// The suggested chart of the template is written for code lengths 1, 3 and 7.
constexpr std::int64_t SeedGeneralScale = 100;
// The scales are ten to the number of digits a level adds: 3 - 1 digits give 100, and 7 - 3 digits
// give 10000. They describe the codes stored in the DefJob tables, not the configured lengths, and
// must change together with those codes.
constexpr std::int64_t SeedSubsidiaryScale = 10000;

// Documents name accounts by code: once a trade document exists the chart stays as it is.
QSqlError refuseOnceDocumentsExist(QSqlDatabase &db)
{
    for (const char *table : {"Jobs_Expense_Detail", "Jobs_Depreciation_Expense", "Jobs_Purchase_Detail", "Jobs_Sale_Detail"}) {
        std::int64_t rows = 0;
        if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), rows);
            error.isValid())
            return error;
        if (rows > 0)
            return ProcRefusal(QStringLiteral("trade documents exist: ") + QLatin1String(table));
    }
    return QSqlError();
}

// The scales of the general and subsidiary levels by the settings row, refused when the
// seed codes of the trade do not fit the digits the lengths give them.
QSqlError chartScales(QSqlDatabase &db, std::int64_t jobCode, std::int64_t &generalScale, std::int64_t &subsidiaryScale)
{
    QVariantList lengths;
    bool found = false;
    if (QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT GroupCodeLen, GeneralCodeLen, SubsidiaryCodeLen FROM SystemSettings")),
                                      lengths, found);
        error.isValid())
        return error;
    if (!found)
        return ProcRefusal(QStringLiteral("the settings row is missing"));
    // Each level gets the digits by which its length exceeds the one above: lengths 1, 4 and 8
    // leave three for the general part and four for the subsidiary part.
    generalScale = CodeScale(lengths.at(1).toInt() - lengths.at(0).toInt());
    subsidiaryScale = CodeScale(lengths.at(2).toInt() - lengths.at(1).toInt());
    QVariantList widest;
    const QVariant job = qlonglong(jobCode);
    // Reads the largest own part of the general codes, that of the subsidiary codes, and the
    // highest group code. General code 405 in group 4 has the own part 405 - 4 * 100 = 5. The
    // Job_Code filter must match the one used for the inserts, or the check would cover other rows
    // than those copied.
    if (QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral(
                                          "SELECT (SELECT COALESCE(MAX(General_Code - Group_Code * %1), 0) FROM DefJob_GeneralAccounts "
                                          "WHERE Job_Code = ? OR Job_Code = 0), "
                                          "(SELECT COALESCE(MAX(Sub_Code - General_Code * %2), 0) FROM DefJob_SubsidiaryAccounts "
                                          "WHERE Job_Code = ? OR Job_Code = 0), "
                                          "(SELECT COALESCE(MAX(Group_Code), 0) FROM DefJob_GroupAccounts)")
                                          .arg(SeedGeneralScale).arg(SeedSubsidiaryScale),
                                      {job, job}),
                                      widest, found);
        error.isValid())
        return error;
    const std::int64_t largestGeneral = ChildCodeRange(widest.at(2).toLongLong(), lengths.at(1).toInt() - lengths.at(0).toInt()).High;
    // An own part that reaches the scale would spill into the next parent: with a scale of 10,
    // part 12 of group 4 would become 4 * 10 + 12 = 52, a code of group 5. The last test makes
    // sure that even the highest general code of the highest group has a range for subsidiary
    // codes.
    if (generalScale <= 1 || subsidiaryScale <= 1 || widest.at(0).toLongLong() >= generalScale
        || widest.at(1).toLongLong() >= subsidiaryScale
        || ChildCodeRange(largestGeneral, lengths.at(2).toInt() - lengths.at(1).toInt()).IsEmpty())
        return ProcRefusal(QStringLiteral("the account code lengths leave no room for the suggested chart"));
    return QSqlError();
}

// Levels below before the levels above.
QSqlError deleteChart(QSqlDatabase &db)
{
    // Subsidiary rows carry the codes of their general account and group, and general rows that of
    // their group. Detail accounts are left to the callers, which treat them differently.
    for (const char *table : {"Subsidiary_Accounts", "General_Accounts", "Group_Accounts"})
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
            error.isValid())
            return error;
    return QSqlError();
}

// The next free code of column in table within [parent * 10^k + 1, (parent + 1) * 10^k - 1],
// k being the difference of the two length columns of the settings row.
QSqlError nextFreeCode(QSqlDatabase &db, const QString &table, const QString &column, const QString &parentLength,
                       const QString &ownLength, std::int64_t parent, std::int64_t &code)
{
    // Set first, so that each early return below answers 0.
    code = 0;
    QVariantList lengths;
    bool found = false;
    if (QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT %1, %2 FROM SystemSettings").arg(parentLength, ownLength)),
                                      lengths, found);
        error.isValid())
        return error;
    if (!found)
        return ProcRefusal(QStringLiteral("the settings row is missing"));
    const TCodeRange range = ChildCodeRange(parent, lengths.at(1).toInt() - lengths.at(0).toInt());
    // An empty range is an answer, not an error: the code stays 0.
    if (range.IsEmpty())
        return QSqlError();
    const std::int64_t low = range.Low;
    const std::int64_t high = range.High;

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
    // Codes grow past the highest one while there is room. In the range 401 to 499 with 407 as the
    // highest, the answer is 408 even if 403 is free.
    const std::int64_t highest = rows.last().first().toLongLong();
    if (highest < high) {
        code = highest + 1;
        return QSqlError();
    }
    // The top of the range is taken, so the first gap is sought by counting along the sorted
    // codes: 401, 402, 404 stops at 403. With no gap the count ends at 500, past the range, and
    // the answer is 0. The count relies on each code appearing once.
    std::int64_t expected = low;
    for (const QVariantList &row : std::as_const(rows)) {
        if (row.first().toLongLong() != expected)
            break;
        ++expected;
    }
    code = expected <= high ? expected : 0;
    return QSqlError();
}

} // namespace

QSqlError Proc_SetJobsDefaultCoding(QSqlDatabase &db, std::int64_t JobCode)
{
    return ProcInTransaction(db, [&] {
        // Job_Code 0 marks the seed rows shared by the trades, so it cannot stand for a trade
        // itself.
        if (JobCode <= 0)
            return ProcRefusal(QStringLiteral("no trade chosen for the default coding"));
        if (QSqlError error = refuseOnceDocumentsExist(db); error.isValid())
            return error;
        std::int64_t generalScale = 0, subsidiaryScale = 0;
        if (QSqlError error = chartScales(db, JobCode, generalScale, subsidiaryScale); error.isValid())
            return error;
        if (QSqlError error = deleteChart(db); error.isValid())
            return error;
        // A seed code keeps its own digits under its parent, placed by the configured lengths.
        const QString general = QStringLiteral("(Group_Code * ? + (General_Code - Group_Code * %1))").arg(SeedGeneralScale);
        // The general expression is nested here, so this text holds two placeholders, the general
        // scale before the subsidiary one. With scales 1000 and 10000, seed general code 405
        // becomes 4 * 1000 + 5 = 4005, and seed subsidiary code 4050012 becomes 4005 * 10000 + 12
        // = 40050012.
        const QString subsidiary = QStringLiteral("(%1 * ? + (Sub_Code - General_Code * %2))").arg(general).arg(SeedSubsidiaryScale);
        const QVariant job = qlonglong(JobCode);
        const QVariant gScale = qlonglong(generalScale);
        const QVariant sScale = qlonglong(subsidiaryScale);
        // Parents are inserted before their children, and detail accounts are pruned last because
        // they are compared with the new chart. Values bind in the order of their placeholders:
        // the subsidiary insert uses the general scale twice, once for General_Code and once
        // inside Sub_Code.
        const SqlCondition statements[] = {
            SqlCondition(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name, Group_Class, Description) "
                                        "SELECT Group_Code, Group_Name, Group_Class, Description FROM DefJob_GroupAccounts")),
            SqlCondition(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name, Account_Type, "
                                        "Account_Nature, Description) "
                                        "SELECT Group_Code, %1, GenAcc_Name, Account_Type, Account_Nature, Description "
                                        "FROM DefJob_GeneralAccounts WHERE Job_Code = ? OR Job_Code = 0")
                             .arg(general),
                         {gScale, job}),
            SqlCondition(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                                        "SELECT Group_Code, %1, %2, SubAcc_Name, Unit_Name "
                                        "FROM DefJob_SubsidiaryAccounts WHERE Job_Code = ? OR Job_Code = 0")
                             .arg(general, subsidiary),
                         {gScale, gScale, sScale, job}),
            SqlCondition(QStringLiteral("DELETE FROM Detail_Accounts WHERE Sub_Code NOT IN (SELECT Sub_Code FROM Subsidiary_Accounts)")),
        };
        for (const SqlCondition &statement : statements)
            if (QSqlError error = ProcExec(db, statement); error.isValid())
                return error;
        // The chart's accounts name their units: a year without units gets the default ones.
        if (QSqlError error = fillUnitsWhenEmpty(db); error.isValid())
            return error;
        return setDefaultCodingApplied(db, 1);
    });
}

QSqlError Proc_DeleteJobsDefaultCoding(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        if (QSqlError error = refuseOnceDocumentsExist(db); error.isValid())
            return error;
        // With the whole chart going, no detail account can keep its parent, so all are deleted,
        // and before the levels above them.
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
        return nextFreeCode(db, QStringLiteral("General_Accounts"), QStringLiteral("General_Code"),
                            QStringLiteral("GroupCodeLen"), QStringLiteral("GeneralCodeLen"), GroupCode, Code);
    });
}

// The same search one level down: under general account 405 with lengths 3 and 7 it covers 4050001
// to 4059999. The code is only found, not reserved, so a second call before the caller inserts it
// gives the same answer.
QSqlError Func_FindDefaultJobSubCode(QSqlDatabase &db, std::int64_t GenCode, std::int64_t &Code)
{
    return ProcInTransaction(db, [&] {
        return nextFreeCode(db, QStringLiteral("Subsidiary_Accounts"), QStringLiteral("Sub_Code"),
                            QStringLiteral("GeneralCodeLen"), QStringLiteral("SubsidiaryCodeLen"), GenCode, Code);
    });
}

// Unlike fillUnitsWhenEmpty, this discards the units already there.
QSqlError Proc_InsertDefaultUnits(QSqlDatabase &db)
{
    return ProcInTransaction(db, [&] {
        if (QSqlError error = emptyAndRestart(db, QStringLiteral("Units")); error.isValid())
            return error;
        return insertDefaultUnits(db);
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
        // Bank_Code is not copied: the restarted numbering gives the banks new codes from 1, in
        // the order of the seed codes.
        return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber, AccountOwner) "
                                                        "SELECT Bank_Name, Branch, AccountNumber, AccountOwner FROM DefJob_Bank "
                                                        "ORDER BY Bank_Code")));
    });
}
