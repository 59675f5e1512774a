#include "data/MethodsAccountingReports.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

#include "data/DmRulesTradeDocuments.h"
#include "data/MethodsReports.h"
#include "data/MethodsSql.h"
#include "data/TableNames.h"

const QString DocStateNote = QStringLiteral("يادداشت");
const QString DocStateFinal = QStringLiteral("قطعي");

namespace {

namespace J = Db::JournalView;

// A level of the chart as its balance view gives it.
struct TBalanceLevel {
    QString view, code, name, parent, accounts; // accounts: the level's own table, for its names
};

const TBalanceLevel &balanceLevel(int level)
{
    static const TBalanceLevel levels[] = {
        {Db::GroupBalanceView::Table, Db::GroupBalanceView::Group_Code, Db::GroupBalanceView::Group_Name,
         Db::GroupBalanceView::Group_Code, Db::Group_Accounts::Table},
        {Db::GeneralBalanceView::Table, Db::GeneralBalanceView::General_Code, Db::GeneralBalanceView::GenAcc_Name,
         Db::GeneralBalanceView::Group_Code, Db::General_Accounts::Table},
        {Db::SubsidiaryBalanceView::Table, Db::SubsidiaryBalanceView::Sub_Code, Db::SubsidiaryBalanceView::SubAcc_Name,
         Db::SubsidiaryBalanceView::General_Code, Db::Subsidiary_Accounts::Table},
        {Db::DetailBalanceView::Table, Db::DetailBalanceView::Detail_Code, Db::DetailBalanceView::DetAcc_Name,
         Db::DetailBalanceView::Sub_Code, Db::Detail_Accounts::Table},
    };
    return levels[std::clamp(level, 1, 4) - 1];
}

QString sumOf(const QString &column)
{
    return QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS BIGINT)").arg(column);
}

// column >= from and column <= to, each when given.
SqlCondition range(const QString &column, const QVariant &from, const QVariant &to)
{
    SqlCondition where;
    if (from.isValid())
        where.andAlso(SqlCondition(column + QStringLiteral(" >= ?"), {from}));
    if (to.isValid())
        where.andAlso(SqlCondition(column + QStringLiteral(" <= ?"), {to}));
    return where;
}

QVariant code(std::int64_t value)
{
    return value > 0 ? QVariant(qlonglong(value)) : QVariant();
}

QVariant date(const QString &value)
{
    return value.trimmed().isEmpty() ? QVariant() : QVariant(value.trimmed());
}

// One state ticked takes that state alone; both (or neither) take every state, notes too.
SqlCondition stateCondition(const TAccReportFilter &f)
{
    if (f.Temporary == f.Final)
        return SqlCondition();
    return SqlCondition::equals(J::Doc_Type, f.Final ? DocStateFinal : DocTypeTemporary);
}

SqlCondition accountCondition(const TAccReportFilter &f)
{
    const QString column = AccountCodeColumn(f.AccountLevel);
    if (column.isEmpty())
        return SqlCondition();
    return range(column, code(f.FromAccount), code(f.ToAccount));
}

// Numbers, dates and states: what every document source has.
SqlCondition documentCondition(const TAccReportFilter &f)
{
    SqlCondition where = range(J::GenDoc_Code, code(f.FromDocCode), code(f.ToDocCode));
    where.andAlso(range(J::Event_Date, date(f.FromDate), date(f.ToDate)));
    return where.andAlso(stateCondition(f));
}

// The rows before the range's lower bound (none without one).
SqlCondition beforeRange(const TAccReportFilter &f)
{
    if (f.FromDocCode > 0)
        return SqlCondition(J::GenDoc_Code + QStringLiteral(" < ?"), {qlonglong(f.FromDocCode)});
    if (!f.FromDate.trimmed().isEmpty())
        return SqlCondition(J::Event_Date + QStringLiteral(" < ?"), {f.FromDate.trimmed()});
    return SqlCondition();
}

SqlCondition withWhere(SqlCondition statement, const SqlCondition &where)
{
    if (!where.isEmpty())
        statement.append(QStringLiteral(" WHERE (") + where.sql() + QLatin1Char(')'), where.values());
    return statement;
}

// One row per account of a level under a condition: the rows summed by code alone (from the
// index that holds each account's amounts), the account's name and parent joined to the sums.
SqlCondition accountSums(const TBalanceLevel &l, int accLevel, bool parentIsSelf, const SqlCondition &where)
{
    SqlCondition sums = withWhere(SqlCondition(QStringLiteral("SELECT %1 AS AccCode, %2 AS SumDebit, %3 AS SumCredit FROM %4")
                                                   .arg(l.code, sumOf(QStringLiteral("Debit")), sumOf(QStringLiteral("Credit")), l.view)),
                                  where);
    sums.append(QStringLiteral(" GROUP BY ") + l.code);
    const QString parent = parentIsSelf || l.parent == l.code ? QStringLiteral("S.AccCode") : QStringLiteral("COALESCE(N.%1, 0)").arg(l.parent);
    SqlCondition statement(QStringLiteral("SELECT %1 AS AccLevel, %2 AS GenCode, S.AccCode, N.%3 AS AccName, S.SumDebit, S.SumCredit FROM (")
                               .arg(accLevel)
                               .arg(parent, l.name));
    statement.append(sums.sql(), sums.values());
    return statement.append(QStringLiteral(") S LEFT JOIN %1 N ON N.%2 = S.AccCode").arg(l.accounts, l.code));
}

// The sums of a level's accounts (and its parent's with higher levels) under the conditions.
SqlCondition levelSums(int level, const SqlCondition &own, const SqlCondition &parents, bool higher)
{
    SqlCondition statement = accountSums(balanceLevel(level), higher ? 3 : level, false, own);
    if (!higher)
        return statement;
    // The parent's row: its code stands as the parent of its own accounts' rows.
    const SqlCondition parent = accountSums(balanceLevel(level - 1), 2, true, parents);
    statement.append(QStringLiteral(" UNION ALL "));
    return statement.append(parent.sql(), parent.values());
}

bool readBalanceRows(const SqlCondition &statement, bool opening, QHash<QPair<int, qlonglong>, TBalanceRow> &rows)
{
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, statement))
        return false;
    while (q.next()) {
        const QPair<int, qlonglong> key(q.value(0).toInt(), q.value(2).toLongLong());
        auto found = rows.find(key);
        if (found == rows.end()) {
            TBalanceRow row;
            row.AccLevel = key.first;
            row.GenCode = q.value(1).toLongLong();
            row.AccCode = key.second;
            row.AccName = q.value(3).toString();
            found = rows.insert(key, row);
        }
        (opening ? found->BeginDebit : found->SumDebit) += q.value(4).toLongLong();
        (opening ? found->BeginCredit : found->SumCredit) += q.value(5).toLongLong();
    }
    return true;
}

} // namespace

int AccountLevelOf(TReportType RpType)
{
    switch (RpType) {
    case GroupLedger: case GroupBalance: case AllGroupBalance: return 1;
    case GeneralLedger: case GeneralBalance: case AllGeneralBalance: return 2;
    case SubsidiaryLedger: case SubsidiaryBalance: case AllSubsidiaryBalance: return 3;
    case DetailLedger: case DetailBalance: case AllDetailBalance: return 4;
    default: return 0;
    }
}

QString AccountCodeColumn(int Level)
{
    switch (Level) {
    case 1: return J::Group_Code;
    case 2: return J::General_Code;
    case 3: return J::Sub_Code;
    case 4: return J::Detail_Code;
    default: return QString();
    }
}

SqlCondition AccReportCondition(const TAccReportFilter &Filter)
{
    SqlCondition where = documentCondition(Filter);
    return where.andAlso(accountCondition(Filter));
}

SqlCondition AccOpeningCondition(const TAccReportFilter &Filter)
{
    SqlCondition where = beforeRange(Filter);
    if (where.isEmpty())
        return where;
    where.andAlso(stateCondition(Filter));
    return where.andAlso(accountCondition(Filter));
}

namespace {

struct LedgerSource {
    TReportType type;
    const char *source;
    const char *order;
};

// Every order is total: within an account or document the rows follow their document and row.
const LedgerSource LedgerSources[] = {
    {Journal, "JournalView", "GenDoc_Code, Credit, Entry_No"},
    {GroupLedger, "GroupLedgerView", "Group_Code, GenDoc_Code, Entry_No"},
    {GeneralLedger, "GenLedgerView", "General_Code, GenDoc_Code, Entry_No"},
    {SubsidiaryLedger, "SubLedgerView", "Sub_Code, GenDoc_Code, Entry_No"},
    {DetailLedger, "DetailLedgerView", "Detail_Code, GenDoc_Code, Entry_No"},
    {DisplayDocument, "View_DisplayDocument", "GenDoc_Code, Entry_No"},
    {DisplayClassifiedDocument, "View_ClassifiedAccDocument", "GenDoc_Code, General_Code, Sub_Code, AccLevel, AccCode, Entry_No"},
    {DisplayDocumentList, "GeneralAcc_Document", "GenDoc_Code"},
    {DisplayLedgerDocs, "LedgerDocs", "LedgerDoc_Code, Balance, General_Code"},
};

SqlCondition LedgerReportStatement(TReportType RpType, const SqlCondition &Condition)
{
    for (const LedgerSource &s : LedgerSources) {
        if (s.type != RpType)
            continue;
        SqlCondition sql(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(s.source)));
        if (!Condition.isEmpty())
            sql.append(QStringLiteral(" WHERE (") + Condition.sql() + QLatin1Char(')'), Condition.values());
        sql.append(QStringLiteral(" ORDER BY ") + QLatin1String(s.order));
        return sql;
    }
    return SqlCondition();
}

} // namespace

SqlCondition AccountingLedgerStatement(TReportType RpType, const TAccReportFilter &Filter)
{
    switch (RpType) {
    case Journal: {
        TAccReportFilter journal = Filter;
        journal.AccountLevel = 0;
        return LedgerReportStatement(RpType, AccReportCondition(journal));
    }
    case GroupLedger: case GeneralLedger: case SubsidiaryLedger: case DetailLedger: {
        TAccReportFilter ledger = Filter;
        ledger.AccountLevel = AccountLevelOf(RpType);
        return LedgerReportStatement(RpType, AccReportCondition(ledger));
    }
    case DisplayDocument: case DisplayClassifiedDocument: case DisplayDocumentList:
        // A document is printed whole: no account range cuts it.
        return LedgerReportStatement(RpType, documentCondition(Filter));
    case DisplayLedgerDocs:
        return LedgerReportStatement(
            RpType, range(Db::LedgerDocs::LedgerDoc_Code, code(Filter.FromDocCode), code(Filter.ToDocCode)));
    default:
        return SqlCondition();
    }
}

SqlCondition SummaryLedgerStatement(TReportType RpType, const TAccReportFilter &Filter, bool SumOnDocCode)
{
    const QString sums = QStringLiteral(", %1 AS SumCredit, %2 AS SumDebit").arg(sumOf(QStringLiteral("Credit")), sumOf(QStringLiteral("Debit")));
    // Debit rows (credit minus debit below 0) before credit rows; the name settles equal ones.
    const QString debitFirst = QStringLiteral("COALESCE(SUM(Credit), 0) - COALESCE(SUM(Debit), 0), COALESCE(GenAcc_Name, '')");
    TAccReportFilter f = Filter;
    if (RpType == Journal) {
        f.AccountLevel = 0;
        const QString keys = SumOnDocCode ? QStringLiteral("GenDoc_Code, Event_Date") : QStringLiteral("Event_Date");
        SqlCondition statement = withWhere(
            SqlCondition(QStringLiteral("SELECT %1, GenAcc_Name%2 FROM %3").arg(keys, sums, Db::JournalView::Table)),
            AccReportCondition(f));
        return statement.append(QStringLiteral(" GROUP BY %1, GenAcc_Name ORDER BY %1, %2").arg(keys, debitFirst));
    }
    if (RpType != GeneralLedger)
        return SqlCondition();
    f.AccountLevel = 2;
    const QString keys = SumOnDocCode ? QStringLiteral("General_Code, GenAcc_Name, GenDoc_Code, Event_Date")
                                      : QStringLiteral("General_Code, GenAcc_Name, Event_Date");
    const QString order = SumOnDocCode ? QStringLiteral("General_Code, GenDoc_Code") : QStringLiteral("General_Code, Event_Date");
    SqlCondition statement = withWhere(
        SqlCondition(QStringLiteral("SELECT %1%2 FROM %3").arg(keys, sums, Db::GenLedgerView::Table)), AccReportCondition(f));
    return statement.append(QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(keys, order));
}

SqlCondition LedgerBalanceStatement(TReportType RpType, const TAccReportFilter &Filter)
{
    static const QString views[] = {Db::JournalView::Table, Db::GroupLedgerView::Table, Db::GenLedgerView::Table,
                                    Db::SubLedgerView::Table, Db::DetailLedgerView::Table};
    if (RpType > DetailLedger)
        return SqlCondition();
    TAccReportFilter f = Filter;
    f.AccountLevel = AccountLevelOf(RpType);
    const SqlCondition before = AccOpeningCondition(f);
    if (before.isEmpty())
        return before;
    return withWhere(SqlCondition(QStringLiteral("SELECT %1 AS SumDebit, %2 AS SumCredit FROM %3")
                                      .arg(sumOf(QStringLiteral("Debit")), sumOf(QStringLiteral("Credit")), views[RpType])),
                     before);
}

bool CalculateLedgerBalance(TReportType RpType, const TAccReportFilter &Filter, std::int64_t &BalanceDebit,
                            std::int64_t &BalanceCredit)
{
    BalanceDebit = 0;
    BalanceCredit = 0;
    const SqlCondition statement = LedgerBalanceStatement(RpType, Filter);
    if (statement.isEmpty())
        return true;
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, statement))
        return false;
    if (q.next()) {
        BalanceDebit = q.value(0).toLongLong();
        BalanceCredit = q.value(1).toLongLong();
    }
    return true;
}

bool BalanceKindAdmits(Byte BalanceKindFilter, std::int64_t Balance)
{
    const Byte kinds = BalanceKindFilter & 7;
    if (kinds == 0 || kinds == 7)
        return true;
    return ((kinds & 4) && Balance > 0) || ((kinds & 2) && Balance < 0) || ((kinds & 1) && Balance == 0);
}

bool ReadTrialBalance(const TTrialBalanceRequest &Request, QVector<TBalanceRow> &Rows)
{
    Rows.clear();
    const int level = std::clamp(Request.Level, 1, 4);
    const bool higher = Request.WithHigherLevels && (level == 2 || level == 3);
    TAccReportFilter filter = Request.Filter;
    filter.AccountLevel = level;
    QHash<QPair<int, qlonglong>, TBalanceRow> rows;
    // In the range: the accounts' turnover.
    if (!readBalanceRows(levelSums(level, AccReportCondition(filter), documentCondition(filter), higher), false, rows))
        return false;
    // Before it: the opening amounts, merged by account; an account with only opening amounts
    // is listed with its code and name from them.
    if (Request.SixColumns) {
        SqlCondition own = beforeRange(filter);
        if (!own.isEmpty()) {
            own.andAlso(stateCondition(filter));
            SqlCondition parents = own;
            own.andAlso(accountCondition(filter));
            if (!readBalanceRows(levelSums(level, own, parents, higher), true, rows))
                return false;
        }
    }
    for (const TBalanceRow &row : std::as_const(rows))
        if (BalanceKindAdmits(Request.BalanceKindFilter, row.balance()))
            Rows << row;
    std::sort(Rows.begin(), Rows.end(), [higher](const TBalanceRow &a, const TBalanceRow &b) {
        if (higher)
            return std::tie(a.GenCode, a.AccLevel, a.AccCode) < std::tie(b.GenCode, b.AccLevel, b.AccCode);
        return a.AccCode < b.AccCode;
    });
    return true;
}

SqlCondition SearchInDocsStatement(const TAccReportFilter &Filter, const QString &Text, std::int64_t Amount,
                                   std::int64_t Account)
{
    SqlCondition where = documentCondition(Filter);
    if (!Text.trimmed().isEmpty()) {
        SqlCondition text = SqlCondition::like(J::Event_Description, Text.trimmed());
        text.orElse(SqlCondition::like(J::Description, Text.trimmed()));
        where.andAlso(SqlCondition(QStringLiteral("(") + text.sql() + QStringLiteral(")"), text.values()));
    }
    if (Amount > 0)
        where.andAlso(SqlCondition(QStringLiteral("(Debit = ? OR Credit = ?)"), {qlonglong(Amount), qlonglong(Amount)}));
    if (Account > 0)
        where.andAlso(SqlCondition(QStringLiteral("(General_Code = ? OR Sub_Code = ? OR Detail_Code = ?)"),
                                   {qlonglong(Account), qlonglong(Account), qlonglong(Account)}));
    SqlCondition statement = withWhere(
        SqlCondition(QStringLiteral(
                         "SELECT GenDoc_Code, Conjunction_No, Event_Date, Method, Entry_No, "
                         "COALESCE(NULLIF(Detail_Code, 0), NULLIF(Sub_Code, 0), General_Code) AS AccountCode, "
                         "CASE WHEN COALESCE(Detail_Code, 0) <> 0 THEN DetAcc_Name WHEN COALESCE(Sub_Code, 0) <> 0 "
                         "THEN SubAcc_Name ELSE GenAcc_Name END AS AccountName, Debit, Credit, Event_Description FROM ")
                     + Db::JournalView::Table),
        where);
    return statement.append(QStringLiteral(" ORDER BY GenDoc_Code, Entry_No"));
}
