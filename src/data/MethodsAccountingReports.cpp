/*
 * Builds the SQL of the accounting reports (journal, ledgers, trial balances, printed documents,
 * search) from a TReportParams, and runs the few queries whose results are needed as numbers or
 * rows. The parameters first become a condition on documents, states and accounts, which is then
 * appended to a SELECT together with its bound values. Placeholders are positional, so the pieces
 * of a statement must be appended in the order their values are to be bound. An empty SqlCondition
 * means there is nothing to read, and callers test for it before running anything. The trial
 * balance goes further: it reads turnover and opening sums separately, merges them by account in
 * memory, then filters and sorts them. No function keeps changing state between calls.
 */
#include "data/MethodsAccountingReports.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

#include "data/DmRulesDocuments.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"

namespace {

namespace J = Db::JournalView;
namespace G = Db::GeneralAcc_Document;
namespace L = Db::LedgerDocs;
namespace C = Db::View_ClassifiedAccDocument;
using Role = TFilterRole;

// A level of the chart as its ledger and balance views give it.
struct TAccountLevel {
    QString ledger, code, name, parent, accounts; // accounts: the level's own table, for its names
};

// The level is clamped to 1..4, so the result is always a valid entry, but 0 (no level) silently
// reads as the group level. Callers for which 0 matters must test it first.
const TAccountLevel &accountLevel(int level)
{
    // The entries stand in level order, group to detail, as the index is level - 1. The group
    // level has nothing above it and names its own code as parent, which accountSums checks for.
    static const TAccountLevel levels[] = {
        {Db::GroupLedgerView::Table, Db::GroupBalanceView::Group_Code,
         Db::GroupBalanceView::Group_Name, Db::GroupBalanceView::Group_Code, Db::Group_Accounts::Table},
        {Db::GenLedgerView::Table, Db::GeneralBalanceView::General_Code,
         Db::GeneralBalanceView::GenAcc_Name, Db::GeneralBalanceView::Group_Code, Db::General_Accounts::Table},
        {Db::SubLedgerView::Table, Db::SubsidiaryBalanceView::Sub_Code,
         Db::SubsidiaryBalanceView::SubAcc_Name, Db::SubsidiaryBalanceView::General_Code, Db::Subsidiary_Accounts::Table},
        {Db::DetailLedgerView::Table, Db::DetailBalanceView::Detail_Code,
         Db::DetailBalanceView::DetAcc_Name, Db::DetailBalanceView::Sub_Code, Db::Detail_Accounts::Table},
    };
    return levels[std::clamp(level, 1, 4) - 1];
}

QString sumOf(const QString &column)
{
    // SUM over no rows, or over NULLs alone, is NULL, so COALESCE turns it into 0. The cast keeps
    // the result a 64-bit integer where the server would widen the sum to another type.
    return QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS BIGINT)").arg(column);
}

QVariant int64Value(std::int64_t v)
{
    // On some platforms std::int64_t is long and not long long; naming qlonglong gives every bound
    // code and amount the same QVariant type.
    return QVariant::fromValue<qlonglong>(v);
}

// The level a report's accounts are of: its type's, else the parameters' own.
int levelOf(const TReportParams &p)
{
    // Types without a level of their own, the journal among them, give 0 here and so take the
    // level set in the parameters.
    const int level = AccountLevelOf(p.Type);
    return level != 0 ? level : int(p.AccountLevel);
}

// The columns of the accounting sources by role: every view of documents has these.
TFilterColumns accountingColumns(int level)
{
    return {{Role::Date, J::Event_Date}, {Role::Number, J::GenDoc_Code}, {Role::StateList, J::Doc_Type},
            {Role::AccountCode, AccountCodeColumn(level)}};
}

// The account range of the level, each end when given.
TReportFilter accountTerms(const TReportParams &p, int level)
{
    // An end of 0 or less is open. From 100 to 100 gives an equality, 100 to 200 a between, 100 to
    // 0 an "at least 100", and 0 to 200 an "at most 200".
    TReportFilter terms;
    if (AccountCodeColumn(level).isEmpty())
        return terms;
    // Reached only when the level has a code column; without a level the account range is dropped,
    // not applied to some other column.
    const bool from = p.FromAccount > 0, to = p.ToAccount > 0;
    if (from && to && p.FromAccount == p.ToAccount)
        terms << TFilterTerm::equals(Role::AccountCode, int64Value(p.FromAccount));
    else if (from && to)
        terms << TFilterTerm::between(Role::AccountCode, int64Value(p.FromAccount), int64Value(p.ToAccount));
    else if (from)
        terms << TFilterTerm{Role::AccountCode, TFilterOp::AtLeast, {int64Value(p.FromAccount)}};
    else if (to)
        terms << TFilterTerm{Role::AccountCode, TFilterOp::AtMost, {int64Value(p.ToAccount)}};
    return terms;
}

// The journal, the ledgers and the trial balances are the books: a note never counts in them.
bool readsBooks(TReportType type)
{
    // This rests on the order of the enumerators: a type declared after AllDetailBalance is not
    // taken for a book, and bookFilter then passes its filter through unchanged.
    return type <= AllDetailBalance;
}

// The parameters' filter with the books' states when the report reads the books: a StateList
// term of its own stays as the window chose it, without notes.
TReportFilter bookFilter(const TReportParams &p)
{
    if (!readsBooks(p.Type))
        return p.Filter;
    // The state terms are taken out and a single one is put back at the end, so the result holds
    // exactly one StateList term whether the parameters had none, one or several.
    TReportFilter filter;
    for (const TFilterTerm &term : p.Filter)
        if (term.Role != Role::StateList)
            filter << term;
    filter << TFilterTerm::in(Role::StateList, ReportBookStates(p));
    return filter;
}

// The range's documents (numbers, dates, states) without the account range.
SqlCondition documentCondition(const TReportParams &p)
{
    // Works on a copy, so the caller's account range survives. ReadTrialBalance uses this
    // condition for parent rows, whose sums must cover all their accounts and not just those in
    // the range.
    TReportParams documents = p;
    documents.FromAccount = documents.ToAccount = 0; // the account range is its level's, added apart
    documents.Filter = bookFilter(p);
    return RenderFilter(documents.Terms(), accountingColumns(0));
}

// The rows before the range's lower bound (none without one).
SqlCondition beforeRange(const TReportParams &p)
{
    // A document number takes precedence over a date: with both given, only the number marks where
    // the range begins. FromDocCode 101 makes every document numbered below 101 part of the
    // opening.
    if (p.FromDocCode > 0)
        return SqlCondition(J::GenDoc_Code + QStringLiteral(" < ?"), {int64Value(p.FromDocCode)});
    if (!p.FromDate.trimmed().isEmpty())
        return SqlCondition(J::Event_Date + QStringLiteral(" < ?"), {p.FromDate.trimmed()});
    return SqlCondition();
}

// The states the parameters take (their filter's terms), before a range or within it.
SqlCondition stateCondition(const TReportParams &p)
{
    return RenderFilter(bookFilter(p), accountingColumns(0));
}

// The statement must still be open for a WHERE: grouping and ordering are appended afterwards. The
// condition's values go behind those the statement already holds, in step with its placeholders.
// An empty condition leaves the statement as it was.
SqlCondition withWhere(SqlCondition statement, const SqlCondition &where)
{
    if (!where.isEmpty())
        statement.append(QStringLiteral(" WHERE (") + where.sql() + QLatin1Char(')'), where.values());
    return statement;
}

SqlCondition ordered(SqlCondition statement, const QString &order)
{
    return statement.append(QStringLiteral(" ORDER BY ") + order);
}

// Every column of a source under a condition, in a total order.
SqlCondition allRows(const QString &source, const SqlCondition &where, const QString &order)
{
    return ordered(withWhere(SqlCondition(QStringLiteral("SELECT * FROM ") + source), where), order);
}

// One row per account of a level under a condition: the rows summed by code alone (from the
// index that holds each account's amounts), the account's name and parent joined to the sums.
SqlCondition accountSums(const TAccountLevel &l, int accLevel, bool parentIsSelf, const SqlCondition &where)
{
    // Rows without an account at this level are left out before summing, except at the group
    // level, where all rows are taken. The condition uses bare column names, which resolve against
    // the row source.
    SqlCondition sums = withWhere(SqlCondition(QStringLiteral("SELECT %1 AS AccCode, %2 AS SumDebit, %3 AS SumCredit FROM %4")
                                                   .arg(l.code, sumOf(J::Debit), sumOf(J::Credit),
                                                        AccountingRowsToSum(QString(), l.code, l.code != Db::Group_Accounts::Group_Code))),
                                  where);
    sums.append(QStringLiteral(" GROUP BY ") + l.code);
    // The parent's code is the account's own when the row is itself a parent row or a group;
    // otherwise it comes from the names table, with 0 when that has no matching account.
    const QString parent = parentIsSelf || l.parent == l.code ? QStringLiteral("S.AccCode") : QStringLiteral("COALESCE(N.%1, 0)").arg(l.parent);
    SqlCondition statement(QStringLiteral("SELECT %1 AS AccLevel, %2 AS GenCode, S.AccCode, N.%3 AS AccName, S.SumDebit, S.SumCredit FROM (")
                               .arg(accLevel)
                               .arg(parent, l.name));
    // The sums with their values go inside the brackets opened above. The LEFT JOIN that follows
    // keeps an account's amounts even when its name is not found, so totals do not lose them.
    statement.append(sums.sql(), sums.values());
    return statement.append(QStringLiteral(") S LEFT JOIN %1 N ON N.%2 = S.AccCode").arg(l.accounts, l.code));
}

// The sums of a level's accounts (and its parent's with higher levels) under the conditions.
SqlCondition levelSums(int level, const SqlCondition &own, const SqlCondition &parents, bool higher)
{
    // With higher levels the labels are fixed and not the true levels: the accounts are marked 3
    // and their parents 2. For general accounts under their groups, the general accounts therefore
    // carry 3 and the groups 2.
    SqlCondition statement = accountSums(accountLevel(level), higher ? 3 : level, false, own);
    if (!higher)
        return statement;
    // The parent's row: its code stands as the parent of its own accounts' rows.
    const SqlCondition parent = accountSums(accountLevel(level - 1), 2, true, parents);
    // The accounts' half and its values come first and the parents' half second; swapping only the
    // SQL or only the values would bind the conditions to the wrong half.
    statement.append(QStringLiteral(" UNION ALL "));
    return statement.append(parent.sql(), parent.values());
}

// Columns are read by position, so their order must stay that of accountSums: level, parent, code,
// name, debit, credit. Call it once for turnover and once for the opening on the same hash; the
// second call adds to the rows already there.
bool readBalanceRows(const SqlCondition &statement, bool opening, QHash<QPair<int, qlonglong>, TBalanceRow> &rows)
{
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, statement))
        return false;
    while (q.next()) {
        // The level is part of the key because a parent and an account under it may have the same
        // code; by code alone their amounts would run together.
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

// The summary journal: per document (or date) and account name, its sums, on the side of its
// net; a balanced account a second time for its credit. Debit rows first, then by name.
SqlCondition summaryJournal(const TReportParams &p)
{
    const bool byDocument = p.Flags.has(TReportFlag::SummaryByDocument);
    const QString keys = byDocument ? J::GenDoc_Code + QStringLiteral(", ") + J::Event_Date : J::Event_Date;
    // The condition is placed inside the WITH part, before its GROUP BY, so rows are filtered
    // before they are summed. Both halves of the union below then read the same sums without
    // binding the values twice.
    SqlCondition sums = withWhere(SqlCondition(QStringLiteral("WITH S AS (SELECT %1, %2, %3 AS SumDebit, %4 AS SumCredit FROM %5")
                                                   .arg(keys, J::GenAcc_Name, sumOf(J::Debit), sumOf(J::Credit), J::Table)),
                                  AccReportCondition(p));
    sums.append(QStringLiteral(" GROUP BY %1, %2) ").arg(keys, J::GenAcc_Name));
    // Net is credit minus debit, so debit rows sort first as negatives. Sums of 500 debit and 200
    // credit give one row with Debit 300 and Net -300. Sums of 500 and 500 give two rows with Net
    // 0, Debit 500 and then Credit 500, which Half keeps in that order.
    return sums.append(
        QStringLiteral("SELECT * FROM ("
                       "SELECT %1, %2, SumDebit, SumCredit, "
                       "CASE WHEN SumCredit < SumDebit THEN SumDebit - SumCredit WHEN SumCredit = SumDebit AND SumDebit > 0 THEN SumDebit END AS Debit, "
                       "CASE WHEN SumCredit > SumDebit THEN SumCredit - SumDebit END AS Credit, SumCredit - SumDebit AS Net, 0 AS Half FROM S "
                       "UNION ALL "
                       "SELECT %1, %2, SumDebit, SumCredit, NULL, CASE WHEN SumCredit > 0 THEN SumCredit END, 0, 1 FROM S "
                       "WHERE SumCredit = SumDebit) U ORDER BY %1, Net, COALESCE(%2, ''), Half")
            .arg(keys, J::GenAcc_Name));
}

// The summary general ledger: per account and document (or date), its sums and the side of its
// net (both sums when it is 0), in date order.
SqlCondition summaryLedger(const TReportParams &p)
{
    const bool byDocument = p.Flags.has(TReportFlag::SummaryByDocument);
    const QString keys = byDocument ? QStringLiteral("%1, %2, %3, %4").arg(J::General_Code, J::GenAcc_Name, J::GenDoc_Code, J::Event_Date)
                                    : QStringLiteral("%1, %2, %3").arg(J::General_Code, J::GenAcc_Name, J::Event_Date);
    // Unlike the summary journal, a balanced account stays on one row: 500 and 500 show Debit 500
    // and Credit 500, while 500 and 200 show Debit 300 and Credit 0. The bracket opened here is
    // closed after the GROUP BY.
    SqlCondition statement(QStringLiteral(
        "SELECT S.*, CASE WHEN SumCredit < SumDebit THEN SumDebit - SumCredit WHEN SumCredit = SumDebit THEN SumDebit ELSE 0 END AS Debit, "
        "CASE WHEN SumCredit > SumDebit THEN SumCredit - SumDebit WHEN SumCredit = SumDebit THEN SumCredit ELSE 0 END AS Credit FROM ("));
    const SqlCondition sums = withWhere(SqlCondition(QStringLiteral("SELECT %1, %2 AS SumDebit, %3 AS SumCredit FROM %4")
                                                         .arg(keys, sumOf(J::Debit), sumOf(J::Credit), Db::GenLedgerView::Table)),
                                        AccReportCondition(p));
    statement.append(sums.sql(), sums.values());
    statement.append(QStringLiteral(" GROUP BY ") + keys + QStringLiteral(") S"));
    return ordered(statement, QStringLiteral("%1, COALESCE(%2, '')").arg(J::General_Code, J::Event_Date)
                                  + (byDocument ? QStringLiteral(", ") + J::GenDoc_Code : QString()));
}

} // namespace

void AddDocumentStates(TReportParams &Params, bool Temporary, bool Final)
{
    // Equal flags mean both states, so choosing neither is the same as choosing both. The term is
    // added to the filter and replaces nothing; as ReportBookStates reads the first StateList
    // term, a later one has no effect on the books.
    if (Temporary != Final)
        Params.Filter << TFilterTerm::equals(Role::StateList, Final ? DocStateFinal : DocTypeTemporary);
    else
        Params.Filter << TFilterTerm::in(Role::StateList, BookStates());
}

QVariantList BookStates()
{
    return {DocTypeTemporary, DocStateFinal};
}

QVariantList ReportBookStates(const TReportParams &Params)
{
    // Only the first StateList term counts, and the default pair is used only when there is no
    // such term. A term that holds just the note state gives an empty list, not the default.
    for (const TFilterTerm &term : Params.Filter)
        if (term.Role == Role::StateList) {
            QVariantList states;
            for (const QVariant &state : term.Values)
                if (state.toString() != DocStateNote)
                    states << state;
            return states;
        }
    return BookStates();
}

// The journal, the document prints and the other types without an account level give 0, which
// callers read as "no level" and not as an error.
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

// An empty name for a level outside 1..4 is what makes accountTerms drop the account range.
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

TReportParams AccDocumentParams(TReportType RpType, std::int64_t First, std::int64_t Last)
{
    TReportParams params;
    params.Type = RpType;
    params.FromDocCode = First;
    params.ToDocCode = Last;
    return params;
}

SqlCondition AccReportCondition(const TReportParams &Params)
{
    // The level is taken once and used for both the account terms and the column map, so the range
    // is always tested against the code column of the same level.
    const int level = levelOf(Params);
    TReportParams books = Params;
    books.Filter = bookFilter(Params);
    return RenderFilter(books.Terms() + accountTerms(Params, level), accountingColumns(level));
}

SqlCondition AccOpeningCondition(const TReportParams &Params)
{
    SqlCondition where = beforeRange(Params);
    // Without a lower bound there is no opening. Going on would leave the states and accounts as
    // the only condition, and the whole of the books would count as lying before the range.
    if (where.isEmpty())
        return where;
    const int level = levelOf(Params);
    where.andAlso(stateCondition(Params));
    return where.andAlso(RenderFilter(accountTerms(Params, level), accountingColumns(level)));
}

QString AccountingRowsToSum(const QString &prefix, const QString &codeColumn, bool withCode)
{
    namespace D = Db::DetailAcc_Document;
    namespace G = Db::GeneralAcc_Document;
    // Amounts and account codes come from the entry rows, the date and state from their document,
    // so an entry without a document is not counted. The first arg call fills %1 to %10 and the
    // second %11 to %14; a new column shifts the numbers of both.
    return QStringLiteral("(SELECT D.%1, D.%2, D.%3, D.%4, G.%5, D.%6, G.%7, G.%8, D.%9, D.%10 FROM %11%12 D "
                          "INNER JOIN %11%13 G ON G.%5 = D.%5%14) R")
        .arg(D::Group_Code, D::General_Code, D::Sub_Code, D::Detail_Code, G::GenDoc_Code, D::Entry_No, G::Event_Date, G::Doc_Type,
             D::Debit, D::Credit)
        .arg(prefix, D::Table, G::Table,
             withCode ? QStringLiteral(" WHERE COALESCE(D.%1, 0) <> 0").arg(codeColumn) : QString());
}

namespace TMethods {

SqlCondition JournalRows(const TReportParams &Params)
{
    if (Params.Flags.has(TReportFlag::SummaryForm))
        return summaryJournal(Params);
    // Within a document its debit rows (credit 0) before its credit rows.
    return allRows(J::Table, AccReportCondition(Params),
                   QStringLiteral("%1, COALESCE(%2, 0), %3").arg(J::GenDoc_Code, J::Credit, J::Entry_No));
}

SqlCondition JournalOpening(const TReportParams &Params)
{
    // An empty result tells the caller that the range has no opening. Otherwise the statement
    // gives exactly one row, with zeros when nothing lies before the range.
    const SqlCondition before = AccOpeningCondition(Params);
    if (before.isEmpty())
        return before;
    return withWhere(SqlCondition(QStringLiteral("SELECT %1 AS Debit, %2 AS Credit FROM %3")
                                      .arg(sumOf(J::Debit), sumOf(J::Credit), J::Table)),
                     before);
}

SqlCondition LedgerRows(const TReportParams &Params)
{
    if (Params.Type == GeneralLedger && Params.Flags.has(TReportFlag::SummaryForm))
        return summaryLedger(Params);
    // Uses the type's own level and not the parameters', so a type that is not a ledger gets an
    // empty statement instead of the clamped group ledger.
    const int level = AccountLevelOf(Params.Type);
    if (level == 0)
        return SqlCondition();
    const TAccountLevel &l = accountLevel(level);
    return allRows(l.ledger, AccReportCondition(Params),
                   QStringLiteral("%1, COALESCE(%2, ''), %3, %4").arg(l.code, J::Event_Date, J::GenDoc_Code, J::Entry_No));
}

SqlCondition LedgerOpening(const TReportParams &Params)
{
    const int level = AccountLevelOf(Params.Type);
    const SqlCondition before = AccOpeningCondition(Params);
    if (level == 0 || before.isEmpty())
        return SqlCondition();
    const TAccountLevel &l = accountLevel(level);
    // One row per account with something before the range; accounts without such entries have no
    // row, so a reader must take a missing one as 0. Balance is credit minus debit: 300 debit and
    // 500 credit give 200.
    SqlCondition statement = withWhere(
        SqlCondition(QStringLiteral("SELECT %1, %2 AS Debit, %3 AS Credit, %3 - %2 AS Balance FROM %4")
                         .arg(l.code, sumOf(J::Debit), sumOf(J::Credit), l.ledger)),
        before);
    return statement.append(QStringLiteral(" GROUP BY ") + l.code);
}

SqlCondition AccDocumentRows(const TReportParams &Params)
{
    // A document is printed whole: no account range cuts it.
    const SqlCondition where = documentCondition(Params);
    switch (Params.Type) {
    case DisplayDocument:
        return allRows(Db::View_DisplayDocument::Table, where,
                       QStringLiteral("%1, %2").arg(J::GenDoc_Code, J::Entry_No));
    case DisplayClassifiedDocument: {
        // A row without a detail account would only name its subsidiary (or general account) again:
        // it is kept for its description alone, and left out without one.
        SqlCondition classified = where;
        classified.andAlso(SqlCondition(QStringLiteral("NOT (%1 = 3 AND %2 = CASE WHEN %3 <> 0 THEN %3 ELSE %4 END AND TRIM(COALESCE(%5, '')) = '')")
                                            .arg(C::AccLevel, C::AccCode, C::Sub_Code, C::General_Code, C::Event_Description)));
        // The rank numbers the general accounts within each document, and rows of the same account
        // share a number: codes 110, 110, 205 get 1, 1, 2. WHERE is applied before the ranking, so
        // accounts left out by it leave no gaps.
        return ordered(withWhere(SqlCondition(QStringLiteral("SELECT V.*, DENSE_RANK() OVER (PARTITION BY %1 ORDER BY %2) AS GeneralRowNo FROM %3 V")
                                                  .arg(C::GenDoc_Code, C::General_Code, C::Table)),
                                 classified),
                       QStringLiteral("%1, %2, %3, %4, %5, %6")
                           .arg(C::GenDoc_Code, C::General_Code, C::Sub_Code, C::AccLevel, C::AccCode, C::Entry_No));
    }
    case DisplayDocumentList:
        return allRows(G::Table, where, G::GenDoc_Code);
    default:
        return SqlCondition();
    }
}

SqlCondition LedgerDocRows(const TReportParams &Params)
{
    // An account stands on the side of its net; one that nets to 0 shows both sums (and adds to neither total).
    SqlCondition statement(QStringLiteral("SELECT L.*, CASE WHEN L.%7 < 0 THEN -L.%7 WHEN L.%7 = 0 THEN L.%8 ELSE 0 END AS NetDebit, "
                                          "CASE WHEN L.%7 > 0 THEN L.%7 WHEN L.%7 = 0 THEN L.%9 ELSE 0 END AS NetCredit, "
                                          "F.%1 AS FromGenDocDate, T.%1 AS ToGenDocDate FROM %2 L "
                                          "LEFT JOIN %3 F ON F.%4 = L.%5 LEFT JOIN %3 T ON T.%4 = L.%6")
                               .arg(G::Event_Date, L::Table, G::Table, G::GenDoc_Code, L::FromGenDocCode, L::ToGenDocCode, L::Balance,
                                    L::SumDebit, L::SumCredit));
    // The number range here selects ledger documents by their own code, not the accounting
    // documents they cover. The L. prefix ties it to the ledger table among the three joined.
    const SqlCondition where = RenderFilter(Params.Terms(), {{Role::Number, QStringLiteral("L.") + L::LedgerDoc_Code}});
    return ordered(withWhere(statement, where), QStringLiteral("L.%1, COALESCE(L.%2, 0), L.%3").arg(L::LedgerDoc_Code, L::Balance, L::General_Code));
}

SqlCondition SearchInDocsRows(const TReportParams &Params)
{
    SqlCondition where = documentCondition(Params);
    const QString text = Params.SearchText.trimmed();
    if (!text.isEmpty()) {
        // The text may stand in either description. AND binds tighter than OR in SQL, so the pair
        // is bracketed before it joins the other terms; the amount and account terms below carry
        // their own brackets for the same reason.
        SqlCondition either = SqlCondition::like(J::Event_Description, text);
        either.orElse(SqlCondition::like(J::Description, text));
        where.andAlso(SqlCondition(QStringLiteral("(") + either.sql() + QStringLiteral(")"), either.values()));
    }
    if (Params.SearchAmount > 0)
        where.andAlso(SqlCondition(QStringLiteral("(%1 = ? OR %2 = ?)").arg(J::Debit, J::Credit),
                                   {int64Value(Params.SearchAmount), int64Value(Params.SearchAmount)}));
    // FromAccount is one exact code here, not the start of a range, and is matched at the general,
    // subsidiary and detail levels at once. Like an amount of 0, a code of 0 adds no condition.
    if (Params.FromAccount > 0)
        where.andAlso(SqlCondition(QStringLiteral("(%1 = ? OR %2 = ? OR %3 = ?)").arg(J::General_Code, J::Sub_Code, J::Detail_Code),
                                   {int64Value(Params.FromAccount), int64Value(Params.FromAccount), int64Value(Params.FromAccount)}));
    // Each entry shows its deepest account, NULL and 0 both counting as none: detail 0, subsidiary
    // 4102 and general 41 give 4102 with the subsidiary's name. The code and name expressions must
    // test the levels in the same order, or a code would appear beside another account's name.
    const SqlCondition statement = withWhere(
        SqlCondition(QStringLiteral("SELECT %1, %2, %3, %4, %5, COALESCE(NULLIF(%6, 0), NULLIF(%7, 0), %8) AS AccountCode, "
                                    "CASE WHEN COALESCE(%6, 0) <> 0 THEN %9 WHEN COALESCE(%7, 0) <> 0 THEN %10 ELSE %11 END AS AccountName, "
                                    "%12, %13, %14 FROM %15")
                         .arg(J::GenDoc_Code, J::Conjunction_No, J::Event_Date, J::Method, J::Entry_No, J::Detail_Code, J::Sub_Code,
                              J::General_Code, J::DetAcc_Name)
                         .arg(J::SubAcc_Name, J::GenAcc_Name, J::Debit, J::Credit, J::Event_Description, J::Table)),
        where);
    return ordered(statement, QStringLiteral("%1, %2").arg(J::GenDoc_Code, J::Entry_No));
}

SqlCondition TrialBalanceNames(const TReportParams &Params)
{
    const TAccountLevel &l = accountLevel(levelOf(Params));
    // Each use of this subquery brings one placeholder, so the two values below must stay in the
    // order from, to. A code that is not found gives a NULL name, and the statement still returns
    // its one row. The dates span all documents, whatever the range.
    const QString name = QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = ?)").arg(l.name, l.accounts, l.code);
    return SqlCondition(QStringLiteral("SELECT %1 AS FromName, %2 AS ToName, (SELECT MIN(%3) FROM %4) AS FirstDate, "
                                       "(SELECT MAX(%3) FROM %4) AS LastDate")
                            .arg(name, name, G::Event_Date, G::Table),
                        {int64Value(Params.FromAccount), int64Value(Params.ToAccount)});
}

bool EmptyOrNoteDocuments(QList<std::int64_t> &Codes)
{
    // Cleared before the query, so after a failure the list is empty and holds no codes from an
    // earlier call. A document whose total is NULL counts as empty, like one with 0.
    Codes.clear();
    QSqlQuery q;
    if (!OpenSQLQuery(q, SqlCondition(QStringLiteral("SELECT %1 FROM %2 WHERE COALESCE(%3, 0) = 0 OR %4 = ? ORDER BY %1")
                                          .arg(G::GenDoc_Code, G::Table, G::Total_Debit, G::Doc_Type),
                                      {DocStateNote})))
        return false;
    while (q.next())
        Codes << q.value(0).toLongLong();
    return true;
}

} // namespace TMethods

SqlCondition AccountingLedgerStatement(const TReportParams &Params)
{
    switch (Params.Type) {
    case Journal: {
        // The summary flag is cleared on a copy, so this returns the detailed rows even when the
        // parameters ask for the summary form. The ledgers below do the same.
        TReportParams detailed = Params;
        detailed.Flags.set(TReportFlag::SummaryForm, false);
        return TMethods::JournalRows(detailed);
    }
    case GroupLedger: case GeneralLedger: case SubsidiaryLedger: case DetailLedger: {
        TReportParams detailed = Params;
        detailed.Flags.set(TReportFlag::SummaryForm, false);
        return TMethods::LedgerRows(detailed);
    }
    case DisplayDocument: case DisplayClassifiedDocument: case DisplayDocumentList:
        return TMethods::AccDocumentRows(Params);
    case DisplayLedgerDocs:
        return TMethods::LedgerDocRows(Params);
    default:
        return SqlCondition();
    }
}

bool CalculateLedgerBalance(const TReportParams &Params, std::int64_t &BalanceDebit, std::int64_t &BalanceCredit)
{
    // Set first, so the results are defined on every path. A true return with zeros may mean there
    // is no opening at all; only false means the query failed.
    BalanceDebit = 0;
    BalanceCredit = 0;
    // This relies on the journal and the ledgers being declared up to DetailLedger; later types
    // have no balance to carry forward here.
    if (Params.Type > DetailLedger)
        return true;
    const SqlCondition before = AccOpeningCondition(Params);
    if (before.isEmpty())
        return true;
    // The journal needs its own branch: its account level is 0, which accountLevel would clamp to
    // the group ledger. The sums cover all accounts of the range together, unlike LedgerOpening,
    // which gives them per account.
    const QString view = Params.Type == Journal ? J::Table : accountLevel(AccountLevelOf(Params.Type)).ledger;
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, withWhere(SqlCondition(QStringLiteral("SELECT %1, %2 FROM %3").arg(sumOf(J::Debit), sumOf(J::Credit), view)),
                                             before)))
        return false;
    if (q.next()) {
        BalanceDebit = q.value(0).toLongLong();
        BalanceCredit = q.value(1).toLongLong();
    }
    return true;
}

bool BalanceKindAdmits(Byte BalanceKindFilter, std::int64_t Balance)
{
    // Bit 4 admits positive balances, bit 2 negative ones and bit 1 zero; higher bits are ignored.
    // A filter of 5 admits positive and zero balances. No bits and all three both mean no filter.
    const Byte kinds = BalanceKindFilter & 7;
    if (kinds == 0 || kinds == 7)
        return true;
    return ((kinds & 4) && Balance > 0) || ((kinds & 2) && Balance < 0) || ((kinds & 1) && Balance == 0);
}

bool ReadTrialBalance(const TReportParams &Params, QVector<TBalanceRow> &Rows)
{
    Rows.clear();
    // With no level from the type or the parameters, general accounts are listed. The level is
    // written back to the copy below so that the conditions built from it use the same one.
    int level = levelOf(Params);
    if (level == 0)
        level = 2;
    // Parent rows are offered only for general and subsidiary accounts; at the group and detail
    // levels the flag has no effect.
    const bool higher = Params.Flags.has(TReportFlag::HigherLevels) && (level == 2 || level == 3);
    TReportParams p = Params;
    p.AccountLevel = TAccountKind(level);
    QHash<QPair<int, qlonglong>, TBalanceRow> rows;
    // In the range: the accounts' turnover.
    if (!readBalanceRows(levelSums(level, AccReportCondition(p), documentCondition(p), higher), false, rows))
        return false;
    // Before it: the opening amounts, merged by account; an account with only opening amounts
    // is listed with its code and name from them.
    if (p.TrialBalanceColumns == 2) {
        // The condition is built in steps and not taken from AccOpeningCondition, because the
        // parents' copy must be made before the account range is added. Copied later, the parents'
        // opening would cover only the accounts in the range while their turnover covers all.
        SqlCondition own = beforeRange(p);
        if (!own.isEmpty()) {
            own.andAlso(stateCondition(p));
            const SqlCondition parents = own;
            own.andAlso(RenderFilter(accountTerms(p, level), accountingColumns(level)));
            if (!readBalanceRows(levelSums(level, own, parents, higher), true, rows))
                return false;
        }
    }
    // The balance filter chooses the accounts; a parent's row stays with the accounts it heads
    // (one heading none is chosen by its own balance).
    QSet<qlonglong> parents, headed;
    // Collects the parents of all accounts read, before the balance filter. A parent can be
    // missing from this set because its sums ignore the account range, which may have left out
    // every account below it.
    for (const TBalanceRow &row : std::as_const(rows))
        if (higher && row.AccLevel != 2)
            parents << row.GenCode;
    // The level test applies only with higher levels, since a plain list of general accounts
    // carries level 2 in its own rows too. Parents wait for the next loop, which needs the
    // complete headed set.
    for (const TBalanceRow &row : std::as_const(rows))
        if ((!higher || row.AccLevel != 2) && BalanceKindAdmits(p.BalanceKinds, row.balance())) {
            Rows << row;
            headed << row.GenCode;
        }
    // A parent with a chosen account is kept whatever its own balance. One whose accounts were all
    // filtered out is dropped, even if its own balance would pass. One with no accounts in the
    // list is judged by its own balance.
    if (higher)
        for (const TBalanceRow &row : std::as_const(rows))
            if (row.AccLevel == 2
                && (headed.contains(row.AccCode) || (!parents.contains(row.AccCode) && BalanceKindAdmits(p.BalanceKinds, row.balance()))))
                Rows << row;
    // The hash gives rows in no fixed order. A parent's GenCode is its own code and its level 2
    // sorts before 3, so it stands right above its accounts: (11, 2, 11), (11, 3, 1101), (11, 3,
    // 1102), then (12, 2, 12).
    std::sort(Rows.begin(), Rows.end(), [higher](const TBalanceRow &a, const TBalanceRow &b) {
        if (higher)
            return std::tie(a.GenCode, a.AccLevel, a.AccCode) < std::tie(b.GenCode, b.AccLevel, b.AccCode);
        return a.AccCode < b.AccCode;
    });
    return true;
}

bool ReadTrialBalanceRows(const TReportParams &Params, ReportQuery &Query)
{
    QVector<TBalanceRow> rows;
    if (!ReadTrialBalance(Params, rows)) {
        // A failed read closes the query, so the caller is not left with the rows of an earlier
        // report.
        Query.close();
        return false;
    }
    QVector<QVector<QVariant>> data;
    data.reserve(rows.size());
    // The values are matched to the column names below by position alone, so both lists must
    // change together.
    for (const TBalanceRow &r : std::as_const(rows))
        data.push_back({r.AccLevel, int64Value(r.GenCode), int64Value(r.AccCode), r.AccName, int64Value(r.SumDebit),
                        int64Value(r.SumCredit), int64Value(r.BeginDebit), int64Value(r.BeginCredit)});
    Query.assign({QStringLiteral("AccLevel"), QStringLiteral("GenCode"), QStringLiteral("AccCode"), QStringLiteral("AccName"),
                  QStringLiteral("SumDebit"), QStringLiteral("SumCredit"), QStringLiteral("BeginDate_Debit"),
                  QStringLiteral("BeginDate_Credit")},
                 std::move(data));
    return true;
}
