/*
 * Turns account sums from the database into the rows of the financial statements and monthly
 * comparisons. The statements go through readStatementAccounts, which merges one or two years into
 * a map by general code, and then through fillSection and fillProfit; the monthly reports go
 * through readMonthly, which keeps sums per month. Amounts stay undivided in these maps, and
 * DividedAmount is applied only while a result is built. Another year's tables can be named only
 * after ReachYearDataBase has returned their prefix. When a function returns false, its output
 * tables may be partly filled or untouched.
 */
#include "reports/MethodsStatements.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <functional>

#include "common/DateUnit.h"
#include "data/AccountNamePhrases.h"
#include "data/DmRulesFirmPeriodUsers.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsAdmin.h"
#include "data/MethodsConnection.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/Session.h"
#include "data/storage/TableNames.h"
#include "platform/DbEngine.h"

namespace C = StatementColumns;

// The month is not padded, so month 3 gives "Balance3" and month 12 "Balance12"; whatever reads
// the rows by column name must build it the same way.
QString StatementColumns::BalanceOfMonth(int Month)
{
    return Balance + QString::number(Month);
}

namespace {

namespace V = Db::GeneralBalanceSheetView;
namespace GA = Db::General_Accounts;
namespace RA = Db::Group_Accounts;

const QString MsgPreviousYearName = QStringLiteral("invalid database name: ");

// std::int64_t is long on some platforms and long long on others. Going through qlonglong gives
// the cells one variant type everywhere.
QVariant int64Value(std::int64_t v)
{
    return QVariant::fromValue<qlonglong>(v);
}

// SUM over nothing but nulls is null, which COALESCE turns into 0. The cast matters on PostgreSQL,
// where the sum of a BIGINT column is a NUMERIC and would not come back as a plain 64-bit integer.
QString sumOf(const QString &column)
{
    return QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS BIGINT)").arg(column);
}

// ---- a year's general accounts ----

struct TAccountSums {
    int GroupClass = 0;
    std::int64_t GroupCode = 0;
    QString GroupName;
    std::int64_t GeneralCode = 0;
    QString Name;
    // Raw sums in the unit the rows are stored in; the money divisor has not been applied yet.
    std::int64_t Debit = 0, Credit = 0;
};

// The documents of the states a statement reads (the books, notes never among them).
SqlCondition statesCondition(const QString &column, const TReportParams &params)
{
    return SqlCondition::in(column, ReportBookStates(params));
}

// The sums of every general account of the classes up to a date, in one pass over the year's
// rows: summed by account from the index that holds each account's amounts, then joined to the
// chart for the names, the group and its class.
bool readYearSums(const QString &prefix, const QString &toDate, const QList<int> &classes, const TReportParams &params,
                  QList<TAccountSums> &out)
{
    // Cleared before anything can fail, so a caller may pass the same list for a second year
    // without mixing the two.
    out.clear();
    QVariantList classValues;
    for (int c : classes)
        classValues << c;
    // The placeholders are bound by position, so values must be appended in the order their
    // question marks appear in the text: the end date, then the states, then the classes.
    SqlCondition statement(QStringLiteral("SELECT A.%1, R.%2, R.%3, S.%4, A.%5, S.SumDebit, S.SumCredit FROM (SELECT %4, %6 AS "
                                          "SumDebit, %7 AS SumCredit FROM %8%9 WHERE %10 <= ? AND ")
                               .arg(GA::Group_Code, RA::Group_Name, RA::Group_Class, V::General_Code, GA::GenAcc_Name,
                                    sumOf(V::Debit), sumOf(V::Credit), QString(),
                                    AccountingRowsToSum(prefix, V::General_Code, true), V::Event_Date),
                           {toDate});
    const SqlCondition states = statesCondition(V::Doc_Type, params);
    statement.append(states.sql(), states.values());
    statement.append(QStringLiteral(" GROUP BY %1) S ").arg(V::General_Code));
    // Both joins are inner: an account missing from this year's chart, or whose group is missing,
    // drops out of the result. The chart and the groups carry the same prefix as the summed rows,
    // so names and classes come from the year being read.
    statement.append(QStringLiteral("INNER JOIN %1%2 A ON A.%3 = S.%3 INNER JOIN %1%4 R ON R.%5 = A.%6 WHERE ")
                         .arg(prefix, GA::Table, GA::General_Code, RA::Table, RA::Group_Code, GA::Group_Code));
    // The class belongs to the group and not to the summed rows, so it can only be tested out
    // here, after the join.
    const SqlCondition inClasses = SqlCondition::in(QStringLiteral("R.") + RA::Group_Class, classValues);
    statement.append(inClasses.sql(), inClasses.values());
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, statement))
        return false;
    // The indexes follow the SELECT list while the braces follow the struct: column 2 is the class
    // and comes first, columns 0 and 1 are the group's code and name.
    while (q.next())
        out << TAccountSums{q.value(2).toInt(), q.value(0).toLongLong(), q.value(1).toString(), q.value(3).toLongLong(),
                            q.value(4).toString(), q.value(5).toLongLong(), q.value(6).toLongLong()};
    return true;
}

// A general account in the open year and the year before (index 0 and 1).
struct TStatementAccount {
    int GroupClass = 0;
    std::int64_t GroupCode = 0;
    QString GroupName;
    std::int64_t GeneralCode = 0;
    QString Name;
    // Two plain sums per side instead of one balance, because the section rows show debit and
    // credit separately.
    std::array<std::int64_t, 2> Debit{}, Credit{};
};

using TStatementAccounts = QMap<std::int64_t, TStatementAccount>; // by general code

// The open year's accounts, and the year before's merged in by general code: an account the open
// year has keeps its chart there, one found only in the year before takes that year's.
bool readStatementAccounts(const TReportParams &params, bool compared, const QList<int> &classes, TStatementAccounts &accounts)
{
    accounts.clear();
    QList<TAccountSums> sums;
    if (!readYearSums(QString(), params.ToDate, classes, params, sums))
        return false;
    for (const TAccountSums &s : sums) {
        TStatementAccount &a = accounts[s.GeneralCode];
        // Index 1 starts at 0, so an account without rows in the year before reads as zero there.
        a = TStatementAccount{s.GroupClass, s.GroupCode, s.GroupName, s.GeneralCode, s.Name, {s.Debit, 0}, {s.Credit, 0}};
    }
    if (!compared)
        return true;
    QString prefix;
    // The prefix has to be obtained first, as it goes into the text of the second query. If either
    // call fails the map already holds the open year, so callers must discard it on false.
    if (!ReachYearDataBase(params.CompareDataBase, prefix) || !readYearSums(prefix, params.CompareToDate, classes, params, sums))
        return false;
    for (const TAccountSums &s : sums) {
        // When an account belongs to another group in the year before, its old amounts are still
        // shown under the open year's group. The two columns of a group row therefore cover the
        // same set of accounts, not each year's own grouping.
        auto found = accounts.find(s.GeneralCode);
        if (found == accounts.end())
            found = accounts.insert(s.GeneralCode, TStatementAccount{s.GroupClass, s.GroupCode, s.GroupName, s.GeneralCode,
                                                                      s.Name, {0, 0}, {0, 0}});
        else if (found->Name.isEmpty())
            found->Name = s.Name;
        // Assigned and not added, which is enough because the query yields one row per general
        // code.
        found->Debit[1] = s.Debit;
        found->Credit[1] = s.Credit;
    }
    return true;
}

bool comparedType(TReportType type)
{
    return type == ComparativeProfitLossStatement || type == ComparativeBalanceSheet;
}

// The order here is a contract with the row built in fillSection: credit comes before debit, and
// the second year's pair is appended last in the same order.
QStringList sectionColumns(bool compared)
{
    QStringList columns{C::AccLevel, C::Group_Class, C::Group_Code, C::General_Code, C::GenAcc_Name, C::SumCredit, C::SumDebit};
    if (compared)
        columns << C::SumCredit2 << C::SumDebit2;
    return columns;
}

// A section's rows: per group (by class and code) its row, then its accounts' rows by code;
// with groupRows false the accounts' rows alone. A group's sums are its accounts' sums in the
// section, divided and rounded as one amount.
void fillSection(const TStatementAccounts &accounts, const std::function<bool(const TStatementAccount &)> &takes,
                 bool groupRows, bool compared, std::int64_t divisor, ReportQuery &into)
{
    // The pair key sorts by class first and group code second, which gives the section its order.
    // The lists hold pointers into accounts, so that map must not change while they are in use.
    QMap<std::pair<int, std::int64_t>, QList<const TStatementAccount *>> groups;
    for (const TStatementAccount &a : accounts)
        if (takes(a))
            groups[{a.GroupClass, a.GroupCode}] << &a; // the map keeps the accounts in code order
    QVector<QVector<QVariant>> rows;
    const auto row = [&](int level, int groupClass, std::int64_t group, std::int64_t code, const QString &name,
                         const std::array<std::int64_t, 2> &debit, const std::array<std::int64_t, 2> &credit) {
        // Cells are placed by position and must match sectionColumns. Division happens here, on
        // the amount of this row alone.
        QVector<QVariant> r{level, groupClass, int64Value(group), int64Value(code), name,
                            int64Value(DividedAmount(credit[0], divisor)), int64Value(DividedAmount(debit[0], divisor))};
        if (compared)
            r << int64Value(DividedAmount(credit[1], divisor)) << int64Value(DividedAmount(debit[1], divisor));
        rows << r;
    };
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        // A group enters the map only when an account is appended to it, so its list has at least
        // one element.
        const TStatementAccount &first = *g.value().first();
        if (groupRows) {
            // The group adds raw amounts and is divided once, so it can differ from the sum of the
            // rows printed under it. With divisor 1000, two accounts of 400 each print 0, while
            // their group has 800 and prints 1.
            std::array<std::int64_t, 2> debit{}, credit{};
            for (const TStatementAccount *a : g.value())
                for (int y = 0; y < 2; ++y)
                    debit[y] += a->Debit[y], credit[y] += a->Credit[y];
            row(1, first.GroupClass, first.GroupCode, first.GroupCode, first.GroupName, debit, credit);
        }
        for (const TStatementAccount *a : g.value())
            row(2, a->GroupClass, a->GroupCode, a->GeneralCode, a->Name, a->Debit, a->Credit);
    }
    into.assign(sectionColumns(compared), std::move(rows));
}

// The net profit of classes 6 to 9: per group its credit less its debit, each divided and rounded.
void fillProfit(const TStatementAccounts &accounts, bool compared, std::int64_t divisor, ReportQuery &into)
{
    // The four places are debit and credit of the open year (0 and 1), then debit and credit of
    // the year before (2 and 3), so year y has its debit at 2 * y and its credit at 2 * y + 1.
    QMap<std::int64_t, std::array<std::int64_t, 4>> groups; // debit and credit of each year
    for (const TStatementAccount &a : accounts) {
        if (a.GroupClass < 6 || a.GroupClass > 9)
            continue;
        auto &g = groups[a.GroupCode];
        g[0] += a.Debit[0], g[1] += a.Credit[0], g[2] += a.Debit[1], g[3] += a.Credit[1];
    }
    std::array<std::int64_t, 2> profit{};
    // Rounding per group before adding keeps the total in step with rounded group figures. With
    // divisor 1000, two groups with a credit of 1400 each give 1 + 1 = 2, where rounding their sum
    // of 2800 would give 3.
    for (const auto &g : groups)
        for (int y = 0; y < 2; ++y)
            profit[y] += DividedAmount(g[2 * y + 1], divisor) - DividedAmount(g[2 * y], divisor);
    // One row is written even when no account matched; the profit is then 0. The column names
    // differ between the single and the compared form.
    if (compared)
        into.assign({C::TotalProfitLoss1, C::TotalProfitLoss2}, {{int64Value(profit[0]), int64Value(profit[1])}});
    else
        into.assign({C::TotalProfitLoss}, {{int64Value(profit[0])}});
}

// Both ends are included, so 6 to 7 takes exactly those two classes.
bool inClasses(const TStatementAccount &a, int from, int to)
{
    return a.GroupClass >= from && a.GroupClass <= to;
}

// A divisor of zero or less means amounts are shown undivided.
std::int64_t divisorOf(const TReportParams &params)
{
    return params.MoneyDivisor > 0 ? params.MoneyDivisor : 1;
}

// ---- the monthly reports ----

struct TMonthlyLevel {
    QString view, code, accounts, name, controlKind; // controlKind empty: every account reads 1
};

// The level is clamped, so 0 or less reads the groups and anything above 4 the detail accounts.
// The table is a function-local static, built on the first call, and the returned reference stays
// valid after it.
const TMonthlyLevel &monthlyLevel(int level)
{
    static const TMonthlyLevel levels[] = {
        {Db::GroupBalanceView::Table, Db::GroupBalanceView::Group_Code, RA::Table, RA::Group_Name, QString()},
        {Db::GeneralBalanceView::Table, Db::GeneralBalanceView::General_Code, GA::Table, GA::GenAcc_Name, GA::Control_Kind},
        {Db::SubsidiaryBalanceView::Table, Db::SubsidiaryBalanceView::Sub_Code, Db::Subsidiary_Accounts::Table,
         Db::Subsidiary_Accounts::SubAcc_Name, Db::Subsidiary_Accounts::Control_Kind},
        {Db::DetailBalanceView::Table, Db::DetailBalanceView::Detail_Code, Db::Detail_Accounts::Table,
         Db::Detail_Accounts::DetAcc_Name, QString()},
    };
    return levels[std::clamp(int(level), 1, 4) - 1];
}

// An account's movements per month of the year: debit and credit of months 1..12.
struct TMonthlyAccount {
    QString Name;
    QVariant ControlKind;
    // Indexed by the month itself; place 0 stays unused.
    std::array<std::int64_t, 13> Debit{}, Credit{};
    // Tells a month whose debit and credit cancel out from a month without any rows. Both have a
    // net of 0, but only the first counts as movement when the reports decide what to list.
    std::array<bool, 13> Moved{};
};

// The chosen accounts' sums per month of the open year, up to the last chosen month's end.
bool readMonthly(const TReportParams &params, QMap<std::int64_t, TMonthlyAccount> &accounts)
{
    accounts.clear();
    int last = 0;
    // Counts down from 12 and stops at the first chosen month it meets, which is the latest one.
    for (int m = 12; m >= 1 && last == 0; --m)
        if (params.Months.test(m))
            last = m;
    // With no month chosen or no open year there is nothing to read, which is not a failure: the
    // map stays empty and the caller produces no rows.
    if (last == 0 || params.FiscalYear == 0)
        return true;
    const TMonthlyLevel &l = monthlyLevel(params.AccountLevel);
    const int year = params.FiscalYear;
    // Dates are text such as "1402/03/15"; two characters from position 6 are the month, here
    // "03".
    const QString monthOf = QStringLiteral("SUBSTR(%1, 6, 2)").arg(Db::GroupBalanceView::Event_Date);
    // The range starts at the first day of the year even when the first chosen month is later,
    // since a running balance needs the months before it. With months 3 and 6 chosen, months 1 to
    // 6 are read. The year is padded to four digits because the dates compare as text.
    SqlCondition where = SqlCondition::between(Db::GroupBalanceView::Event_Date,
                                               QStringLiteral("%1/01/01").arg(year, 4, 10, QLatin1Char('0')),
                                               MonthEndDate(year, last));
    where.andAlso(statesCondition(QStringLiteral("Doc_Type"), params));
    // A bound of 0 leaves that end open, so both at 0 select every account of the level.
    if (params.FromAccount > 0)
        where.andAlso(SqlCondition::atLeast(l.code, int64Value(params.FromAccount)));
    if (params.ToAccount > 0)
        where.andAlso(SqlCondition::atMost(l.code, int64Value(params.ToAccount)));
    SqlCondition statement(QStringLiteral("SELECT S.AccCode, S.MonthNo, S.SumDebit, S.SumCredit, N.%1, %2 FROM (SELECT %3 AS "
                                          "AccCode, %4 AS MonthNo, %5 AS SumDebit, %6 AS SumCredit FROM %7 WHERE ")
                               .arg(l.name, l.controlKind.isEmpty() ? QStringLiteral("1") : QStringLiteral("N.") + l.controlKind,
                                    l.code, monthOf, sumOf(QStringLiteral("Debit")), sumOf(QStringLiteral("Credit")), l.view));
    statement.append(where.sql(), where.values());
    statement.append(QStringLiteral(" GROUP BY %1, %2) S INNER JOIN %3 N ON N.%1 = S.AccCode ORDER BY S.AccCode, S.MonthNo")
                         .arg(l.code, monthOf, l.accounts));
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, statement))
        return false;
    while (q.next()) {
        const int month = q.value(1).toString().toInt();
        // Keeps the index inside the arrays: a date whose month part is no number converts to 0
        // and is skipped.
        if (month < 1 || month > 12)
            continue;
        TMonthlyAccount &a = accounts[q.value(0).toLongLong()];
        a.Name = q.value(4).toString();
        a.ControlKind = q.value(5);
        a.Debit[month] += q.value(2).toLongLong();
        a.Credit[month] += q.value(3).toLongLong();
        a.Moved[month] = true;
    }
    return true;
}

} // namespace

// ---- the year compared with ----

bool FindPreviousYear(const TConnectionInfo &ConnInfo, TComparedYear &Year)
{
    Year = TComparedYear();
    // A fiscal year that is not a number converts to 0 and ends in the check below, leaving Year
    // empty with a true result.
    const int fiscal = ConnInfo.CurrentPeriod.FiscalYear.text().toInt();
    if (fiscal <= 1)
        return true;
    Year.FiscalYear = QString::number(fiscal - 1);
    namespace P = Db::Financial_Period2;
    namespace F = Db::Firm2;
    // The inner SELECT finds the firm that owns the open period, and the outer one that firm's
    // period of the year before. If several periods match, the lowest period code wins, because
    // only the first row is read.
    const SqlCondition question(QStringLiteral("SELECT F.%1, P.%2 FROM %3 P INNER JOIN %4 F ON F.%5 = P.%6 WHERE P.%6 = "
                                               "(SELECT O.%6 FROM %3 O WHERE O.%7 = ?) AND P.%2 = ? ORDER BY P.%7")
                                    .arg(F::Latin_Name, P::Fiscal_Year, P::Table, F::Table, F::Firm_Code, P::Firm_Code, P::Period_Code),
                                {int(ConnInfo.CurrentPeriod.PeriodCode), Year.FiscalYear});
    QSqlQuery q;
    // The question goes to the main database, where the firms and periods are looked up, and not
    // to the year's own.
    if (!TMethods::OpenSQLQuery(q, TMethods::GetConnectionString(ConnInfo, MainDataBaseName), question))
        return false;
    if (!q.next())
        return true;
    Year.DataBaseName = PeriodDataBaseName(q.value(0).toString(), q.value(1).toString());
    // A refused name is left in DataBaseName with Exists false, so callers must test Exists and
    // not just whether the name is filled.
    if (!IsAcceptedDataBaseName(Year.DataBaseName))
        return true;
    // The check works on a copy, so the caller's connection record keeps naming the open year.
    TConnectionInfo other = ConnInfo;
    other.DataBaseName = Year.DataBaseName;
    bool exists = false;
    if (!TMethods::CheckDataBaseExists(other, exists))
        return false;
    Year.Exists = exists;
    return true;
}

bool ReachYearDataBase(const QString &DataBaseName, QString &Prefix)
{
    Prefix.clear();
    QSqlDatabase db = CurrentConnection();
    QSqlError error;
    // Must come before the name is used: below it goes to the attachment and into the SQL prefix
    // as an identifier, where no value can be bound.
    if (!IsAcceptedDataBaseName(DataBaseName)) {
        ReportDatabaseError(QueryErrorText, QSqlError(QString(), MsgPreviousYearName + DataBaseName, QSqlError::ConnectionError));
        return false;
    }
    if (!AttachDataBase(db, DataBaseName, &error)) {
        ReportDatabaseError(QueryErrorText, error);
        return false;
    }
    // The attachment's name on SQLite, the schema on PostgreSQL: the database's name folded to lower case.
    Prefix = QuoteIdentifier(DataBaseName.toLower()) + QLatin1Char('.');
    return true;
}

std::int64_t DividedAmount(std::int64_t Amount, std::int64_t Divisor)
{
    if (Divisor <= 1)
        return Amount;
    // Integer division cuts toward zero and the remainder takes the sign of the amount, so the
    // size of the remainder alone decides the rounding. With divisor 1000, 1499 stays 1, 1500
    // becomes 2 and -1500 becomes -2.
    std::int64_t quotient = Amount / Divisor;
    const std::int64_t rest = Amount % Divisor < 0 ? -(Amount % Divisor) : Amount % Divisor;
    // Comparing with Divisor - rest is the same as asking for 2 * rest >= Divisor, but cannot
    // overflow for a large divisor.
    if (rest >= Divisor - rest) // at least half of the divisor: away from zero
        quotient += Amount < 0 ? -1 : 1;
    return quotient;
}

QString MonthEndDate(int Year, int Month)
{
    // The zero padding makes the text sort and compare in date order; month 1 of 1402 gives
    // "1402/01/31".
    return QStringLiteral("%1/%2/%3")
        .arg(Year, 4, 10, QLatin1Char('0'))
        .arg(Month, 2, 10, QLatin1Char('0'))
        .arg(TFarDate::DaysInMonth(Shamsi, Year, Month), 2, 10, QLatin1Char('0'));
}

// ---- the statements ----

bool ReadProfitLossStatement(const TReportParams &Params, ReportQuery &Income, ReportQuery &Expenses, ReportQuery &ResultLines)
{
    const bool compared = comparedType(Params.Type);
    TStatementAccounts accounts;
    // One read serves all three sections; they only pick different accounts from the same map.
    if (!readStatementAccounts(Params, compared, {6, 7, 8, 9}, accounts))
        return false;
    const bool nonProfit = Params.Flags.has(TReportFlag::NonProfit);
    // An account of the lines below the operating result is read there alone, whatever its class.
    const auto ordinary = [nonProfit](const TStatementAccount &a) { return nonProfit || ResultLineOf(a.Name) == TResultLine::None; };
    const std::int64_t d = divisorOf(Params);
    fillSection(accounts, [&](const TStatementAccount &a) { return inClasses(a, 6, 7) && ordinary(a); }, true, compared, d, Income);
    fillSection(accounts, [&](const TStatementAccount &a) { return inClasses(a, 8, 9) && ordinary(a); }, true, compared, d, Expenses);
    // Closed first because a non-profit body gets no such section; for it ordinary is true for
    // every account, so nothing is missing from the first two.
    ResultLines.close();
    // Takes what the two sections above left out, from all four classes and without group rows, so
    // each account read lands in one section at most.
    if (!nonProfit)
        fillSection(accounts, [&](const TStatementAccount &a) { return !ordinary(a); }, false, compared, d, ResultLines);
    return true;
}

bool ReadBalanceSheet(const TReportParams &Params, ReportQuery &Assets, ReportQuery &Liabilities, ReportQuery &Profit)
{
    const bool compared = comparedType(Params.Type);
    TStatementAccounts accounts;
    // Classes 6 to 9 are read as well, although no section lists them: the profit row is made from
    // them in the same pass.
    if (!readStatementAccounts(Params, compared, {1, 2, 3, 4, 5, 6, 7, 8, 9}, accounts))
        return false;
    const std::int64_t d = divisorOf(Params);
    fillSection(accounts, [](const TStatementAccount &a) { return inClasses(a, 1, 2); }, true, compared, d, Assets);
    fillSection(accounts, [](const TStatementAccount &a) { return inClasses(a, 3, 5); }, true, compared, d, Liabilities);
    fillProfit(accounts, compared, d, Profit);
    return true;
}

bool ReadCapitalBill(const TReportParams &Params, ReportQuery &Capital, ReportQuery &Profit)
{
    TStatementAccounts accounts;
    TReportParams current = Params;
    current.Type = CapitalBill;
    if (!readStatementAccounts(current, false, {6, 7, 8, 9}, accounts))
        return false;
    const std::int64_t d = divisorOf(Params);
    // The profit is filled before the capital accounts are queried, so if that query fails Profit
    // already has its row while Capital stays closed.
    fillProfit(accounts, false, d, Profit);
    Capital.close();
    QVector<QVector<QVariant>> rows;
    if (!Params.Flags.has(TReportFlag::NonProfit)) {
        namespace S = Db::Subsidiary_Accounts;
        namespace B = Db::SubsidiaryBalanceView;
        SqlCondition names;
        for (const QString *phrase : {&PhraseInitialCapital, &PhraseReinvestment, &PhraseWithdrawal}) {
            // The stored name and the phrase are both folded, so spellings that differ only in
            // letter forms still match. The phrase may stand anywhere in the name, and one of the
            // three is enough.
            SqlCondition like = FoldedNameColumn(QStringLiteral("C.") + S::SubAcc_Name);
            like.append(QStringLiteral(" LIKE ?"), {QLatin1Char('%') + FoldLetterForms(*phrase) + QLatin1Char('%')});
            names.orElse(like);
        }
        SqlCondition statement(QStringLiteral("SELECT S.%1, N.%2, S.SumDebit, S.SumCredit FROM (SELECT %1, %3 AS SumDebit, %4 AS "
                                              "SumCredit FROM %5 WHERE %6 <= ? AND ")
                                   .arg(B::Sub_Code, S::SubAcc_Name, sumOf(B::Debit), sumOf(B::Credit), B::Table, B::Event_Date),
                               {Params.ToDate});
        const SqlCondition states = statesCondition(B::Doc_Type, Params);
        statement.append(states.sql(), states.values());
        // The name test sits inside the sums, so only matching accounts are summed. Its values are
        // bound after the date and the states, in the order of the text.
        statement.append(QStringLiteral(" AND %1 IN (SELECT C.%1 FROM %2 C WHERE ").arg(B::Sub_Code, S::Table));
        statement.append(names.sql(), names.values());
        statement.append(QStringLiteral(") GROUP BY %1) S INNER JOIN %2 N ON N.%1 = S.%1 ORDER BY S.%1").arg(B::Sub_Code, S::Table));
        QSqlQuery q;
        if (!TMethods::OpenSQLQuery(q, statement))
            return false;
        while (q.next())
            rows << QVector<QVariant>{q.value(0), q.value(1), int64Value(DividedAmount(q.value(2).toLongLong(), d)),
                                      int64Value(DividedAmount(q.value(3).toLongLong(), d))};
    }
    // Assigned for a non-profit body too, which gets the columns with no rows. Debit comes before
    // credit here, unlike in the sections of the other statements.
    Capital.assign({C::Sub_Code, C::SubAcc_Name, C::SumDebit, C::SumCredit}, std::move(rows));
    return true;
}

// ---- the monthly reports ----

bool ReadComparativeBalance(const TReportParams &Params, ReportQuery &Rows)
{
    QMap<std::int64_t, TMonthlyAccount> accounts;
    if (!readMonthly(Params, accounts))
        return false;
    const bool byBalance = Params.Flags.has(TReportFlag::CompareByBalance);
    const std::int64_t d = divisorOf(Params);
    QStringList columns{C::AccCode};
    for (int m = 1; m <= 12; ++m)
        if (Params.Months.test(m))
            columns << C::BalanceOfMonth(m);
    columns << C::AccName << C::ControlKind;
    QVector<QVector<QVariant>> rows;
    for (auto a = accounts.cbegin(); a != accounts.cend(); ++a) {
        // By turnover an account is listed when it moved in a chosen month; by balance when it
        // moved up to the last of them (a month before its first movement reads 0).
        bool listed = false;
        // By balance it is enough to test for any movement, because readMonthly reads nothing
        // after the last chosen month.
        for (int m = 1; m <= 12 && !listed; ++m)
            listed = a->Moved[m] && (byBalance || Params.Months.test(m));
        if (!listed)
            continue;
        QVector<QVariant> row{int64Value(a.key())};
        std::int64_t running = 0;
        // The loop visits months that are not chosen as well, since the running balance must
        // include them. With months 2 and 4 chosen and nets of 100, 50, -30 and 20, the row reads
        // 150 and 140 by balance, 50 and 20 by turnover.
        for (int m = 1; m <= 12; ++m) {
            const std::int64_t net = a->Credit[m] - a->Debit[m];
            running += net;
            if (Params.Months.test(m))
                row << int64Value(DividedAmount(byBalance ? running : net, d));
        }
        row << a->Name << a->ControlKind;
        rows << row;
    }
    Rows.assign(columns, std::move(rows));
    return true;
}

bool ReadComparativeChart(const TReportParams &Params, ReportQuery &Rows)
{
    TReportParams one = Params;
    // Both bounds on one code narrow the read to a single account.
    one.ToAccount = one.FromAccount;
    QMap<std::int64_t, TMonthlyAccount> accounts;
    // Without an account the read is skipped, as bounds of 0 would select every account; the
    // result is then the columns alone.
    if (Params.FromAccount > 0 && !readMonthly(one, accounts))
        return false;
    const bool byBalance = Params.Flags.has(TReportFlag::CompareByBalance);
    const std::int64_t d = divisorOf(Params);
    QVector<QVector<QVariant>> rows;
    const auto found = accounts.constFind(Params.FromAccount);
    if (found != accounts.cend()) {
        const TMonthlyAccount &a = *found;
        std::int64_t running = 0;
        bool movedYet = false;
        int chosen = 0;
        for (int m = 1; m <= 12; ++m) {
            // Side 0 shows debit less credit, any other value credit less debit, so the account's
            // usual side can be drawn as positive.
            const std::int64_t net = Params.AmountSide == 0 ? a.Debit[m] - a.Credit[m] : a.Credit[m] - a.Debit[m];
            running += net;
            // Updated before unchosen months are skipped, so a movement in one of them also starts
            // the balance line.
            movedYet = movedYet || a.Moved[m];
            if (!Params.Months.test(m))
                continue;
            // Counted before the row may be dropped, so numbers can start above 1. With months 2,
            // 3 and 5 chosen and the first movement in month 3, the rows by balance are numbered 2
            // and 3.
            ++chosen;
            if (byBalance ? !movedYet : !a.Moved[m])
                continue;
            const QVariant code = byBalance ? QVariant(chosen) : QVariant(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
            rows << QVector<QVariant>{code, PersianMonthNames[m], int64Value(Params.FromAccount), a.Name,
                                      int64Value(DividedAmount(byBalance ? running : net, d))};
        }
    }
    Rows.assign({C::RowCode, C::MonthName, C::AccCode, C::AccName, C::Balance}, std::move(rows));
    return true;
}
