/*
 * Checks and repairs the contents of a year's database and keeps the record of the firm and period
 * it belongs to. The identity is copied from the main database by StampYearIdentity and read back
 * by ReadYearIdentity, while PreviousPeriodIdentity works out the one expected of the year before.
 * Functions that take a schema can examine a copy beside the live tables; RebuildRestoredBooks and
 * YearOwnRows name their tables bare and so work on whatever the connection resolves. None of them
 * opens a transaction, so a caller that wants several steps to stand or fall together must hold
 * one.
 */
#include "data/storage/RestoredYear.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "common/CodesUnit.h"
#include "common/DateUnit.h"
#include "common/PasswordUnit.h"
#include "data/storage/DocumentTags.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "platform/DbEngine.h"

const QString MsgFinalDocumentsMadeTemporary
    = QStringLiteral("اسناد حسابداري زير در نسخه پشتيبان قطعي بودند اما بدهکار و بستانکارشان برابر نبود يا سطري نداشتند؛ "
                     "موقت بازخواني شدند تا اصلاح شوند:");

namespace {

// The year schema version that brought the costing checkpoints.
constexpr int CheckpointSchemaVersion = 6;
// Bounds the report, not the search for one table: loops stop once this many problems are noted,
// and the surplus is cut at the end.
constexpr int MaxProblems = 5;

// The result carries its own dot, so it can stand directly before a table name; an empty schema
// leaves the name bare.
QString qualifier(const QString &schema)
{
    return schema.isEmpty() ? QString() : QuoteIdentifier(schema) + QLatin1Char('.');
}

// Rights the program can give: the lines of the rights tree and the administrator's own bits.
std::uint64_t GivableRights()
{
    // Bit 4 (value 16) is joined to the mask, so a user who holds it passes the check in
    // RestoredValueProblems.
    return std::uint64_t(DefaultAdminRightsMask(50)) | (std::uint64_t(1) << 4);
}

// Accepts a Solar date only in the exact form the program writes. The pattern alone would let
// 1403/13/45 through, so the text is also parsed, validated and written back for comparison. The
// fixed form matters because dates are compared as text in SQL: 1403/2/1 would sort after
// 1403/12/01.
bool IsStoredDate(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    RecDate date;
    return shape.match(text).hasMatch() && TFarDate::EncodeStrDate(text, Shamsi, date) && TFarDate::IsValidDate(Shamsi, date)
           && TFarDate::FDateToStr(date) == text;
}

// Both flags stay false for a type that fits neither group. On PostgreSQL text is not set at all,
// since the one check that uses it runs on SQLite.
struct Column {
    QString table, name;
    bool numeric = false, text = false;
};

QSqlError columnsOf(QSqlDatabase &db, const QString &schema, QList<Column> &columns)
{
    // The two engines list their columns differently, but both queries answer table, column and
    // upper-case type in that order. SQLite reads the connection's main database and ignores
    // schema; PostgreSQL needs the schema by name, as an empty one matches no table. The ESCAPE
    // makes the underscore literal, so just names starting with sqlite_ are left out.
    const bool sqlite = EngineOf(db) == DbEngine::SQLite;
    QList<QVariantList> rows;
    const SqlCondition query = sqlite
        ? SqlCondition(QStringLiteral("SELECT m.name, c.name, UPPER(c.type) FROM sqlite_schema m JOIN pragma_table_xinfo(m.name) c "
                                      "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY m.name, c.cid"))
        : SqlCondition(QStringLiteral("SELECT table_name, column_name, UPPER(data_type) FROM information_schema.columns "
                                      "WHERE table_schema = ? ORDER BY table_name, ordinal_position"),
                       {schema});
    if (QSqlError error = ProcReadRows(db, query, rows); error.isValid())
        return error;
    for (const QVariantList &row : std::as_const(rows)) {
        Column c{row.at(0).toString(), row.at(1).toString()};
        const QString type = row.at(2).toString();
        if (sqlite) {
            // SQLite keeps a type as it was declared, so parts of the name are looked for: BIGINT
            // counts through INT, VARCHAR(50) through CHAR.
            c.numeric = type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL"))
                        || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"));
            c.text = type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT"));
        } else {
            // PostgreSQL reports fixed type names, so whole names are compared here.
            c.numeric = type == QLatin1String("SMALLINT") || type == QLatin1String("INTEGER") || type == QLatin1String("BIGINT")
                        || type == QLatin1String("REAL") || type == QLatin1String("DOUBLE PRECISION") || type == QLatin1String("NUMERIC");
        }
        columns << c;
    }
    return QSqlError();
}

// PostgreSQL folds unquoted names to lower case, so a name from the catalogue may differ in case
// from the constant for the same object.
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first value of table that test finds, with the column it is in; empty when none.
QSqlError firstOffending(QSqlDatabase &db, const QString &from, const QStringList &columns, const QString &test,
                         QStringList &problems, const QString &what)
{
    // Without columns the statement would have an empty CASE and an empty WHERE, which is no valid
    // SQL. Callers can therefore pass a list that came out empty.
    if (columns.isEmpty())
        return QSqlError();
    // The same tests go into the CASE and the WHERE, so a row that is found has a branch that
    // names its column. For columns A and B with the test "%c < 0", the query asks for CASE WHEN A
    // < 0 THEN 'A' WHEN B < 0 THEN 'B' END where A < 0 OR B < 0, with the names quoted inside the
    // tests. If both are negative, A is reported.
    QStringList cases, any;
    for (const QString &column : columns) {
        const QString tested = QString(test).replace(QStringLiteral("%c"), QuoteIdentifier(column));
        cases << QStringLiteral("WHEN %1 THEN '%2'").arg(tested, column);
        any << tested;
    }
    QList<QVariantList> rows;
    // Names read from the copy's own catalogue, which holds exactly the template's objects.
    if (QSqlError error = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT CASE %1 END FROM %2 WHERE %3 LIMIT 1")
                                                            .arg(cases.join(QLatin1Char(' ')), from,
                                                                 any.join(QStringLiteral(" OR ")))),
                                       rows);
        error.isValid())
        return error;
    // LIMIT 1 keeps this to one line for a table and test, however many rows offend.
    if (!rows.isEmpty())
        problems << QStringLiteral("%1.%2: %3").arg(from, rows.first().at(0).toString(), what);
    return QSqlError();
}

} // namespace

QSqlError ReadYearIdentity(QSqlDatabase &db, const QString &schema, TYearIdentity &identity, bool &found)
{
    namespace I = Db::YearIdentity;
    // Both results are reset first, so a failed read can't leave the values of an earlier call
    // behind.
    identity = TYearIdentity();
    found = false;
    QVariantList row;
    if (QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7%8")
                                                           .arg(I::Firm_Code, I::Firm_Name, I::Latin_Name, I::Fiscal_Year,
                                                                I::Begin_Period, I::End_Period, qualifier(schema), I::Table)),
                                      row, found);
        error.isValid() || !found)
        return error;
    // The values are taken by position, in the order of the SELECT above. Five of the six are
    // strings, so swapping two of them would still compile and put a date where a name belongs.
    identity = {row.at(0).toLongLong(), row.at(1).toString(), row.at(2).toString(),
                row.at(3).toString(), row.at(4).toString(), row.at(5).toString()};
    return QSqlError();
}

namespace {

// The firm and the period of a period code, from the main database; found false without one.
bool periodIdentity(const TConnectionInfo &info, const SqlCondition &select, TYearIdentity &identity, bool &found)
{
    // A true answer means the query ran, and found then tells whether the period exists. identity
    // is written only when a row came back, so callers clear it beforehand.
    QSqlQuery query;
    found = false;
    if (!TMethods::OpenSQLQuery(query, TMethods::GetConnectionString(info, MainDataBaseName), select))
        return false;
    if (query.next()) {
        found = true;
        identity = {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                    query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
    }
    // Ends the read now, so that no open cursor stays on the main database while the caller goes
    // on to write.
    query.finish();
    return true;
}

// Gives the six columns in the order periodIdentity reads them: three of the firm's alias, then
// three of the period's. A change of order here must be made there too.
QString identityColumns(const QString &firm, const QString &period)
{
    namespace F = Db::Firm2;
    namespace P = Db::Financial_Period2;
    return QStringLiteral("%1.%2, %1.%3, %1.%4, %5.%6, %5.%7, %5.%8")
        .arg(firm, F::Firm_Code, F::Firm_Name, F::Latin_Name, period, P::Fiscal_Year, P::Begin_Period, P::End_Period);
}

// The firm and the period open in info.
bool openPeriodIdentity(const TConnectionInfo &info, TYearIdentity &identity, bool &found)
{
    namespace F = Db::Firm2;
    namespace P = Db::Financial_Period2;
    return periodIdentity(info,
                          SqlCondition(QStringLiteral("SELECT %1 FROM %2 p JOIN %3 f ON f.%4 = p.%4 WHERE p.%5 = ?")
                                           .arg(identityColumns(QStringLiteral("f"), QStringLiteral("p")), P::Table, F::Table,
                                                F::Firm_Code, P::Period_Code),
                                       {int(info.CurrentPeriod.PeriodCode)}),
                          identity, found);
}

} // namespace

// Writes the open period's firm and dates into its own year database, so that a backup of it can
// tell later whose it is. False means that reading the main database or writing the year failed;
// having nothing to stamp counts as success.
bool StampYearIdentity(const TConnectionInfo &info, const QString &dataBaseName)
{
    namespace I = Db::YearIdentity;
    // With no period open, or with a database other than the open year's, the identity at hand
    // would be the wrong one, so nothing is written.
    if (info.CurrentPeriod.PeriodCode == 0 || dataBaseName.compare(info.DataBaseName.text(), Qt::CaseInsensitive) != 0)
        return true;
    TYearIdentity identity;
    bool found = false;
    if (!openPeriodIdentity(info, identity, found))
        return false;
    // The main database doesn't know this period, so whatever stamp the year already has is left
    // alone.
    if (!found)
        return true;
    // The key is fixed at 1, so the table keeps a single stamp: the first call inserts it and
    // later calls overwrite it through the conflict clause. That clause needs a primary or unique
    // key on Identity_Code.
    return TMethods::ExecuteSQLWithConnString(
        SqlCondition(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (1, ?, ?, ?, ?, ?, ?) "
                                    "ON CONFLICT (%2) DO UPDATE SET %3 = excluded.%3, %4 = excluded.%4, %5 = excluded.%5, "
                                    "%6 = excluded.%6, %7 = excluded.%7, %8 = excluded.%8")
                         .arg(I::Table, I::Identity_Code, I::Firm_Code, I::Firm_Name, I::Latin_Name, I::Fiscal_Year,
                              I::Begin_Period, I::End_Period),
                     {qlonglong(identity.FirmCode), identity.FirmName, identity.LatinName, identity.FiscalYear,
                      identity.BeginDate, identity.EndDate}),
        TMethods::GetConnectionString(info, dataBaseName));
}

// Finds the same firm's latest period that ended before the open one begins. In the query c is the
// open period and p a candidate. With the open period starting at 1403/01/01 and others ending at
// 1401/12/29 and 1402/12/29, the second is chosen; for equal end dates the higher period code
// wins.
bool PreviousPeriodIdentity(const TConnectionInfo &info, TYearIdentity &previous)
{
    namespace F = Db::Firm2;
    namespace P = Db::Financial_Period2;
    previous = TYearIdentity();
    bool found = false;
    if (!periodIdentity(info,
                        SqlCondition(QStringLiteral("SELECT %1 FROM %2 p JOIN %2 c ON c.%3 = p.%3 JOIN %4 f ON f.%3 = p.%3 "
                                                    "WHERE c.%5 = ? AND p.%6 < c.%7 ORDER BY p.%6 DESC, p.%5 DESC LIMIT 1")
                                         .arg(identityColumns(QStringLiteral("f"), QStringLiteral("p")), P::Table, P::Firm_Code,
                                              F::Table, P::Period_Code, P::End_Period, P::Begin_Period),
                                     {int(info.CurrentPeriod.PeriodCode)}),
                        previous, found))
        return false;
    if (found)
        return true;
    // No earlier period is defined: the firm itself, and the Solar year before the open one's.
    if (!openPeriodIdentity(info, previous, found))
        return false;
    // The year comes from the first four characters of the begin date, so 1403/01/01 gives 1402.
    // The open period's own year and dates, just read along with the firm, are then overwritten.
    const int year = info.CurrentPeriod.BeginDate.text().left(4).toInt() - 1;
    previous.FiscalYear = QString::number(year);
    previous.BeginDate = QStringLiteral("%1/01/01").arg(year, 4, 10, QLatin1Char('0'));
    // The twelfth Solar month has 29 days, or 30 in a leap year, so its length is asked for: 1402
    // ends at 1402/12/29 but 1403 at 1403/12/30.
    previous.EndDate = QStringLiteral("%1/12/%2").arg(year, 4, 10, QLatin1Char('0')).arg(TFarDate::DaysInMonth(Shamsi, year, 12));
    return true;
}

// Answers up to MaxProblems lines about values the program could not have stored itself, or an
// empty text when it finds none. A failed query also answers an empty text and puts its message in
// error, so a caller has to look at error before taking an empty answer as good. error must not be
// null and is not cleared here.
QString RestoredValueProblems(QSqlDatabase &db, const QString &schema, QString *error)
{
    const bool sqlite = EngineOf(db) == DbEngine::SQLite;
    QList<Column> columns;
    if (QSqlError e = columnsOf(db, schema, columns); e.isValid()) {
        *error = e.text();
        return {};
    }
    QStringList problems;
    // Drops the problems gathered so far, because a check that broke off can't vouch for the rest.
    const auto fail = [&](const QSqlError &e) {
        *error = e.text();
        return QString();
    };

    // Per table: figures past the limit, negative quantities of a document's rows, NUL in a text.
    QMap<QString, QList<Column>> byTable;
    // The map sorts by table name, which gives the same file the same report each time.
    for (const Column &c : std::as_const(columns))
        byTable[c.table] << c;
    const QString limit = QString::number(MaxStoredAmount);
    // The count is tested before a table, not between its three checks. Starting with 4 problems,
    // a table that fails all three brings the list to 7, and the last line of the function cuts it
    // to 5.
    for (auto it = byTable.cbegin(); it != byTable.cend() && problems.size() < MaxProblems; ++it) {
        const QString from = qualifier(schema) + QuoteIdentifier(it.key());
        QStringList figures, quantities, texts;
        for (const Column &c : it.value()) {
            // A rights mask is checked as rights, and the checkpoints' counter goes with them.
            if (same(c.name, Db::Users::UserControl) || same(it.key(), Db::Jobs_CostCheckpointStamp::Table))
                continue;
            if (c.numeric)
                figures << c.name;
            // Only detail tables are held to this; a negative Quantity in another table is not
            // reported.
            if (c.numeric && same(c.name, QStringLiteral("Quantity")) && it.key().endsWith(QLatin1String("_Detail"), Qt::CaseInsensitive))
                quantities << c.name;
            // PostgreSQL can't store a NUL in a text, so the check is needed for SQLite alone.
            if (sqlite && c.text)
                texts << c.name;
        }
        // The limit itself is allowed on both sides. A NULL makes its own test unknown but doesn't
        // hide another column of the same row, since unknown OR true is true. The %c marks survive
        // arg(), which replaces only numbered places.
        if (QSqlError e = firstOffending(db, from, figures, QStringLiteral("(%c > %1 OR %c < -%1)").arg(limit), problems,
                                         QStringLiteral("a figure past %1").arg(limit));
            e.isValid())
            return fail(e);
        if (QSqlError e = firstOffending(db, from, quantities, QStringLiteral("%c < 0"), problems, QStringLiteral("a negative quantity"));
            e.isValid())
            return fail(e);
        // The cast makes instr search bytes. Text functions of SQLite may stop at the first NUL,
        // the very character looked for.
        if (QSqlError e = firstOffending(db, from, texts, QStringLiteral("instr(CAST(%c AS BLOB), x'00') > 0"), problems,
                                         QStringLiteral("a NUL character in a text"));
            e.isValid())
            return fail(e);
    }

    // The dates the books are read by: a real Solar date, or nothing where the column may be empty.
    const struct {
        QString table, column;
        bool required;
    } dates[] = {
        {Db::GeneralAcc_Document::Table, Db::GeneralAcc_Document::Event_Date, true},
        {Db::Jobs_Sale::Table, Db::Jobs_Sale::Sale_Date, true},
        {Db::Jobs_Purchase::Table, Db::Jobs_Purchase::Purchase_Date, true},
        {Db::Jobs_Expense::Table, Db::Jobs_Expense::Expense_Date, true},
        {Db::Jobs_Depreciation_Expense::Table, Db::Jobs_Depreciation_Expense::Depreciation_Date, true},
        {Db::Jobs_SaleCheckout::Table, Db::Jobs_SaleCheckout::PayOff_Date, false},
        {Db::Jobs_PurchaseCheckout::Table, Db::Jobs_PurchaseCheckout::PayOff_Date, false},
        {Db::Jobs_ReceivedCheques::Table, Db::Jobs_ReceivedCheques::Due_Date, false},
        {Db::Jobs_DetailChecks::Table, Db::Jobs_DetailChecks::Cheque_DueDate, false},
        {Db::Jobs_InstallmentList::Table, Db::Jobs_InstallmentList::Installment_Date, false},
        {Db::Jobs_Installment::Table, Db::Jobs_Installment::Installment_DueDate, false},
    };
    for (const auto &d : dates) {
        if (problems.size() >= MaxProblems)
            break;
        QList<QVariantList> rows;
        // DISTINCT has each date tested once, however many rows share it. NULL is filtered out
        // even for a required column, so required decides just about an empty text.
        if (QSqlError e = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT DISTINCT %1 FROM %2%3 WHERE %1 IS NOT NULL")
                                                            .arg(d.column, qualifier(schema), d.table)),
                                       rows);
            e.isValid())
            return fail(e);
        for (const QVariantList &row : std::as_const(rows)) {
            const QString value = row.at(0).toString();
            // 1403/07/31 has the right shape but is refused, as the seventh month has 30 days.
            if ((value.isEmpty() && !d.required) || IsStoredDate(value))
                continue;
            // The value comes from the file and may be of any length, so 20 characters of it are
            // shown. One bad date per column is enough, and the loop ends there.
            problems << QStringLiteral("%1.%2: \"%3\" is no date").arg(d.table, d.column, value.left(20));
            break;
        }
    }

    // The year's users: never more rights than the program gives, never a password kept as it was typed.
    QList<QVariantList> users;
    if (QSqlError e = ProcReadRows(db, SqlCondition(QStringLiteral("SELECT %1, %2, %3 FROM %4%5")
                                                        .arg(Db::Users::User_Name, Db::Users::UserControl, Db::Users::PassWord,
                                                             qualifier(schema), Db::Users::Table)),
                                   users);
        e.isValid())
        return fail(e);
    for (const QVariantList &user : std::as_const(users)) {
        if (problems.size() >= MaxProblems)
            break;
        // The mask is compared as unsigned, so the top bit counts like the others: a stored -1 has
        // all 64 bits set and is refused. A user with excess rights gets that one line, and the
        // password is not looked at.
        if (std::uint64_t(user.at(1).toLongLong()) & ~GivableRights())
            problems << QStringLiteral("Users: %1 has rights the program does not give").arg(user.at(0).toString());
        else if (!IsPasswordHash(user.at(2).toString()))
            problems << QStringLiteral("Users: %1 has a password that is no hash").arg(user.at(0).toString());
    }
    return problems.mid(0, MaxProblems).join(QLatin1Char('\n'));
}

// The order of the steps matters: the totals are summed anew first, because the search for
// unbalanced documents compares those totals and not the rows. The casts bring both engines' sums
// back to whole numbers. An error returns at once and leaves the earlier steps to the caller's
// transaction.
QSqlError RebuildRestoredBooks(QSqlDatabase &db, int schemaVersion, QStringList *madeTemporary)
{
    namespace H = Db::GeneralAcc_Document;
    namespace D = Db::DetailAcc_Document;
    // The totals a document shows are its rows' sums, whatever the file held.
    if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("UPDATE %1 SET %2 = (SELECT CAST(COALESCE(SUM(d.%4), 0) AS BIGINT) "
                                                                   "FROM %3 d WHERE d.%6 = %1.%6), %5 = (SELECT CAST(COALESCE(SUM(d.%7), 0) "
                                                                   "AS BIGINT) FROM %3 d WHERE d.%6 = %1.%6)")
                                                        .arg(H::Table, H::Total_Debit, D::Table, D::Debit, H::Total_Credit,
                                                             H::GenDoc_Code, D::Credit)));
        error.isValid())
        return error;
    // A final document that does not balance, or holds no row, could never be edited again: it
    // comes back temporary, with everything it held, for the user to put right.
    const SqlCondition unsound(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND (%4 <> %5 OR NOT EXISTS "
                                              "(SELECT 1 FROM %6 d WHERE d.%1 = %2.%1)) ORDER BY %1")
                                   .arg(H::GenDoc_Code, H::Table, H::Doc_Type, H::Total_Debit, H::Total_Credit, D::Table),
                               {DocStateFinal});
    // A document without rows was just given totals of 0 and 0, which are equal, so the NOT EXISTS
    // is what finds it. The codes are all read before the first update, so no row changes its type
    // under a running SELECT.
    QList<QVariantList> codes;
    if (QSqlError error = ProcReadRows(db, unsound, codes); error.isValid())
        return error;
    for (const QVariantList &code : std::as_const(codes)) {
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(H::Table, H::Doc_Type, H::GenDoc_Code),
                                                        {DocStateTemporary, code.at(0)}));
            error.isValid())
            return error;
        // The list may be null when the caller doesn't want the codes. They are added in ascending
        // order after whatever it already holds.
        if (madeTemporary)
            *madeTemporary << code.at(0).toString();
    }
    // A year of version 5 has no checkpoint tables, and the statements below would fail on it.
    if (schemaVersion < CheckpointSchemaVersion)
        return QSqlError();
    // A checkpoint sums movements up to its month: it is made again from the restored rows.
    if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("DELETE FROM %1").arg(Db::Jobs_CostCheckpoint::Table)));
        error.isValid())
        return error;
    // Moving the stamp on, from 7 to 8 for example, makes it differ from its value before the
    // checkpoints were deleted.
    return ProcExec(db, SqlCondition(QStringLiteral("UPDATE %1 SET %2 = %2 + 1").arg(Db::Jobs_CostCheckpointStamp::Table,
                                                                                     Db::Jobs_CostCheckpointStamp::Stamp)));
}

// No codes give an empty text, so the result can be tested or appended as it is. Codes 12 and 15
// give the message, a new line and both numbers with a Persian comma between them.
QString MadeTemporaryNote(const QStringList &codes)
{
    return codes.isEmpty() ? QString() : MsgFinalDocumentsMadeTemporary + QLatin1Char('\n') + codes.join(QStringLiteral("، "));
}

// Puts one date outside from..to into outside, or leaves it empty when there is none; both ends
// belong to the period. For 1403/01/01 to 1403/12/30, a sale of 1402/11/05 and a purchase of
// 1404/02/01 both qualify and the earlier, 1402/11/05, is answered. The dates are compared as
// text, which is right as long as they have the fixed form IsStoredDate demands.
QSqlError DateOutsidePeriod(QSqlDatabase &db, const QString &schema, const QString &from, const QString &to, QString &outside)
{
    outside.clear();
    // Documents lie inside the period; receipts and payments of cheques and installments still
    // open when the period was opened keep their earlier dates, so only a later one is outside.
    const std::pair<QString, QString> documents[] = {
        {Db::Jobs_Sale::Table, Db::Jobs_Sale::Sale_Date},
        {Db::Jobs_Purchase::Table, Db::Jobs_Purchase::Purchase_Date},
        {Db::Jobs_Expense::Table, Db::Jobs_Expense::Expense_Date},
        {Db::Jobs_Depreciation_Expense::Table, Db::Jobs_Depreciation_Expense::Depreciation_Date},
        {Db::GeneralAcc_Document::Table, Db::GeneralAcc_Document::Event_Date},
    };
    const std::pair<QString, QString> payoffs[] = {
        {Db::Jobs_SaleCheckout::Table, Db::Jobs_SaleCheckout::PayOff_Date},
        {Db::Jobs_PurchaseCheckout::Table, Db::Jobs_PurchaseCheckout::PayOff_Date},
    };
    // The branches are joined with UNION ALL, which takes its column name from the first one. A
    // document must therefore come first, as its branch carries the alias D the outer query uses.
    QStringList parts;
    for (const auto &[table, date] : documents)
        parts << QStringLiteral("SELECT MIN(%1) AS D FROM %2%3 WHERE %1 < ? UNION ALL SELECT MAX(%1) FROM %2%3 WHERE %1 > ?")
                     .arg(date, qualifier(schema), table);
    for (const auto &[table, date] : payoffs)
        parts << QStringLiteral("SELECT MAX(%1) FROM %2%3 WHERE %1 > ?").arg(date, qualifier(schema), table);
    QVariantList values;
    // The values follow the placeholders: two for each of the five documents, then one for each of
    // the two payoffs, 12 in all. A table added to either list above is counted in by std::size.
    for (std::size_t i = 0; i < std::size(documents); ++i)
        values << from << to;
    for (std::size_t i = 0; i < std::size(payoffs); ++i)
        values << to;
    QVariantList row;
    bool found = false;
    if (QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT MIN(D) FROM (%1) T WHERE D IS NOT NULL")
                                                           .arg(parts.join(QStringLiteral(" UNION ALL "))),
                                                       values),
                                      row, found);
        error.isValid())
        return error;
    // MIN without grouping answers a row even when no date qualifies. Its NULL then reads as an
    // empty text.
    if (found)
        outside = row.at(0).toString();
    return QSqlError();
}

// Counts what has been entered in a year and writes a line for each kind that has rows, so no
// lines means that none of these tables holds any. After an error lines may hold the kinds counted
// before it and should not be used.
QSqlError YearOwnRows(QSqlDatabase &db, QStringList &lines)
{
    lines.clear();
    // What a user enters into a year; the template's own rows (provinces, defaults, settings),
    // the year's users and what the program derives are not counted.
    const struct {
        // Tables listed together are added up under one label, as with the four levels of
        // accounts.
        QStringList tables;
        QString label;
    } kinds[] = {
        {{Db::Jobs::Table}, QStringLiteral("مشخصات کسب و کار")},
        {{Db::Group_Accounts::Table, Db::General_Accounts::Table, Db::Subsidiary_Accounts::Table, Db::Detail_Accounts::Table},
         QStringLiteral("حساب (گروه، کل، معين، تفصيلي و کالا)")},
        {{Db::Units::Table}, QStringLiteral("واحد سنجش")},
        {{Db::Jobs_Warehouse::Table}, QStringLiteral("انبار")},
        {{Db::Jobs_People::Table}, QStringLiteral("شخص")},
        {{Db::Jobs_TelBook::Table}, QStringLiteral("رديف دفتر تلفن")},
        {{Db::Jobs_Bank::Table}, QStringLiteral("حساب بانکي")},
        {{Db::Jobs_ChecksBook::Table}, QStringLiteral("دسته چک")},
        {{Db::Jobs_ReceivedCheques::Table}, QStringLiteral("چک دريافتي")},
        {{Db::Jobs_InstallmentList::Table}, QStringLiteral("فهرست اقساط")},
        {{Db::Jobs_Sale::Table}, QStringLiteral("فاکتور فروش")},
        {{Db::Jobs_Purchase::Table}, QStringLiteral("فاکتور خريد")},
        {{Db::Jobs_Expense::Table}, QStringLiteral("سند هزينه")},
        {{Db::Jobs_Depreciation_Expense::Table}, QStringLiteral("سند استهلاک")},
        {{Db::Jobs_SaleCheckout::Table}, QStringLiteral("دريافت")},
        {{Db::Jobs_PurchaseCheckout::Table}, QStringLiteral("پرداخت")},
        {{Db::GeneralAcc_Document::Table}, QStringLiteral("سند حسابداري")},
        {{Db::ToDoJobs::Table}, QStringLiteral("يادداشت کار")},
    };
    for (const auto &kind : kinds) {
        QStringList counts;
        // Each count is a subquery of its own and they are added in one statement: account tables
        // with 3, 10, 0 and 5 rows give a single line with 18.
        for (const QString &table : kind.tables)
            counts << QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(table);
        std::int64_t n = 0;
        if (QSqlError error = ProcReadNumber(db, SqlCondition(QStringLiteral("SELECT %1").arg(counts.join(QStringLiteral(" + ")))), n);
            error.isValid())
            return error;
        if (n > 0)
            lines << QStringLiteral("%1: %2").arg(kind.label).arg(n);
    }
    return QSqlError();
}
