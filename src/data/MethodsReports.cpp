/*
 * Builds the SELECT statements behind the trade reports as SqlCondition objects, which carry text
 * and bound values together, and opens a few of them on a ReportQuery. Invoice, ledger and pay-off
 * lists go through SourceRows, which joins a source, the parameters' filter and an order. The
 * account books pass a TLedgerFamily through familyRows and signedSum and join the branches with
 * UNION ALL. Sums per person come from personSums, moneySums and sideSums, or from the people
 * statement's own rows. Placeholders are positional, so appended pieces must bring their values in
 * the order of their text.
 */
#include "data/MethodsReports.h"

#include "data/storage/DocumentTags.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsCheques.h"
#include "data/MethodsGoodsBalance.h"
#include "data/MethodsLists.h"
#include "data/storage/TableNames.h"

#include <algorithm>

namespace {

namespace SF = Db::View_DisplaySaleFactor;
namespace PF = Db::View_DisplayPurchaseFactor;
namespace EF = Db::View_DisplayExpenseFactor;
namespace People = Db::Jobs_People;
namespace Sale = Db::Jobs_Sale;
namespace SaleRow = Db::Jobs_Sale_Detail;
namespace Purchase = Db::Jobs_Purchase;
namespace PurchaseRow = Db::Jobs_Purchase_Detail;
namespace Expense = Db::Jobs_Expense;
namespace ExpenseRow = Db::Jobs_Expense_Detail;
namespace Receipt = Db::Jobs_SaleCheckout;
namespace Payment = Db::Jobs_PurchaseCheckout;

using Role = TFilterRole;


namespace PL = Db::View_JobsPurchaseCheckout;
namespace SL = Db::View_JobsSaleCheckout;
namespace SL2 = Db::View_JobsSaleCheckout2;
namespace JL = Db::View_JobsLedger;
namespace EI = Db::View_JobsExpenseIncome;
namespace VT = Db::View_ValueAddedTax;
namespace DL = Db::View_JobDepreciationGeneralLedger;

// A source is a view, the column that each filter role applies to, and the sort order. Code and
// then entry number keep the rows of one invoice together in their own order. The account code
// role is missing here because atAccountLevel sets it for each report.
const TReportSource SaleInvoiceSource{
    SF::Table,
    {{Role::Number, SF::Sale_Code}, {Role::Date, SF::Sale_Date}, {Role::Person, SF::Person_Code},
     {Role::Warehouse, SF::Warehouse_Code}, {Role::KindList, SF::Exit_Type}, {Role::GoodsCode, SF::Sub_Code},
     {Role::Barcode, SF::Barcode}},
    {SF::Sale_Code, SF::Entry_No}};

// Goods are filtered by the subsidiary code here, whatever account level the report asks for; only
// the account code role changes with the level.
const TReportSource PurchaseInvoiceSource{
    PF::Table,
    {{Role::Number, PF::Purchase_Code}, {Role::Date, PF::Purchase_Date}, {Role::Person, PF::Person_Code},
     {Role::Warehouse, PF::Warehouse_Code}, {Role::KindList, PF::Entry_Type}, {Role::GoodsCode, PF::Sub_Code},
     {Role::Barcode, PF::Barcode}},
    {PF::Purchase_Code, PF::Entry_No}};

// The account code entry is only a starting value: ExpenseInvoiceRows passes the source through
// atAccountLevel, which sets the role again.
const TReportSource ExpenseInvoiceSource{
    EF::Table,
    {{Role::Number, EF::Expense_Code}, {Role::Date, EF::Expense_Date}, {Role::Person, EF::Person_Code},
     {Role::AccountCode, EF::Sub_Code}},
    {EF::Expense_Code, EF::Entry_No}};

// The depreciation documents through their ledger view, which names each one's account group.
const TReportSource DepreciationSource{
    DL::Table, {{Role::Number, DL::Depreciation_Code}, {Role::Date, DL::Depreciation_Date}}, {DL::Depreciation_Code}};

// The source with its account codes at the parameters' level.
TReportSource atAccountLevel(TReportSource source, const TReportParams &params, const QString &group,
                             const QString &general, const QString &sub)
{
    // The source came in by value, so the shared constant keeps its columns. A level that is
    // neither Group nor General falls to the subsidiary code.
    source.Columns.set(Role::AccountCode, params.AccountLevel == Group     ? group
                                          : params.AccountLevel == General ? general
                                                                           : sub);
    return source;
}

// std::int64_t is long on some platforms, a type QVariant has no constructor for; naming qlonglong
// keeps the conversion unambiguous.
QVariant int64Value(std::int64_t v)
{
    return QVariant::fromValue<qlonglong>(v);
}

// The date column within the two dates; an empty date leaves its end open.
SqlCondition dateRange(const QString &column, const QString &from, const QString &to)
{
    // The dates are compared as text, which gives calendar order because they are stored as
    // zero-padded year/month/day.
    if (!from.isEmpty() && !to.isEmpty())
        return SqlCondition::between(column, from, to);
    if (!from.isEmpty())
        return SqlCondition::atLeast(column, from);
    if (!to.isEmpty())
        return SqlCondition::atMost(column, to);
    // With both ends open the condition is empty and puts no limit on the rows.
    return SqlCondition();
}

// One branch of the person sums: "SELECT person, sums FROM source WHERE dates [AND where]
// GROUP BY person", the sums' own values first.
SqlCondition personSums(const QString &person, const SqlCondition &sums, const QString &from, SqlCondition where)
{
    // The text of sums is joined on after arg has run, so arg never looks for markers inside it.
    // Its values are passed at once because its placeholders stand before those of the WHERE.
    SqlCondition branch(QStringLiteral("SELECT %1 AS Person_Code, ").arg(person) + sums.sql(), sums.values());
    branch.append(QStringLiteral(" FROM ") + from);
    branch.append(where.whereClause(), where.values());
    return branch.append(QStringLiteral(" GROUP BY ") + person);
}

// "SUM(CASE WHEN <tag> = 4 THEN 0 ELSE <amount> END) AS <total>, SUM(... THEN <amount> ...) AS <returns>"
QString sumsBesideReturns(const QString &tag, const QString &amount, const QString &total, const QString &returns)
{
    // The first arg call fills %1 to %4 in one pass and the second puts the return tag in %5. Rows
    // of 100 with tag 1 and 30 with tag 4 give a total of 100 and returns of 30: the total is not
    // reduced by the returns. A NULL tag falls to ELSE and counts in the total.
    return QStringLiteral("SUM(CASE WHEN %1 = %5 THEN 0 ELSE %2 END) AS %3, SUM(CASE WHEN %1 = %5 THEN %2 ELSE 0 END) AS %4")
        .arg(tag, amount, total, returns)
        .arg(ReturnTag);
}

// Money into or out of the cash box and the banks by place: "... AS Cash, ... AS Bank".
SqlCondition sumsByPlace(const QString &place, const QString &amount)
{
    // The first placeholder belongs to Cash and the second to Bank, so the order of the two values
    // decides which sum is which.
    return SqlCondition(QStringLiteral("SUM(CASE WHEN %1 = ? THEN %2 ELSE 0 END) AS Cash, "
                                       "SUM(CASE WHEN %1 = ? THEN %2 ELSE 0 END) AS Bank")
                            .arg(place, amount),
                        {PaymentTypeCashBox, PaymentTypeBank});
}

// Documents and money of one side per person: the document branch with its totals and returns
// (D.T, D.R), the money branch by place (M.Cash, M.Bank), for people with either.
SqlCondition sideSums(const SqlCondition &documents, const SqlCondition &money)
{
    // Each branch is already grouped to one row per person before it is joined. Joining raw rows
    // instead would multiply them: two documents and three receipts would make six rows and count
    // each amount too often. Starting from the people table lets a person with documents only, or
    // money only, still appear, with 0 for the other side.
    SqlCondition sql(QStringLiteral(
        "SELECT X.%1 AS PersonCode, COALESCE(D.T, 0) AS SumTotalAmount, COALESCE(D.R, 0) AS SumReturnAmount, "
        "COALESCE(M.Cash, 0) AS SumCashAmount, COALESCE(M.Bank, 0) AS SumBankAmount FROM %2 X LEFT JOIN (")
                         .arg(People::Person_Code, People::Table));
    sql.append(documents.sql(), documents.values());
    sql.append(QStringLiteral(") D ON D.Person_Code = X.%1 LEFT JOIN (").arg(People::Person_Code));
    sql.append(money.sql(), money.values());
    // Drops the people found in neither branch, whom the two left joins would otherwise list with
    // zeros.
    return sql.append(QStringLiteral(") M ON M.Person_Code = X.%1 WHERE D.Person_Code IS NOT NULL OR M.Person_Code IS NOT NULL")
                          .arg(People::Person_Code));
}

// The money branch of a side: rows into the cash box or a bank within the dates.
SqlCondition moneySums(const QString &table, const QString &person, const QString &amount, const QString &place,
                       const QString &date, const QString &from, const QString &to, const SqlCondition &which = {})
{
    // The sums by place ignore other payment types anyway. The term is needed for the list of
    // people: without it, someone whose rows are all of another type would still have a money row
    // and be listed with zeros.
    SqlCondition where = SqlCondition::in(place, {PaymentTypeCashBox, PaymentTypeBank});
    where.andAlso(dateRange(date, from, to)).andAlso(which);
    return personSums(person, sumsByPlace(place, amount), table, where);
}

// ---- the tax books ----

namespace Groups = Db::Group_Accounts;
namespace Generals = Db::General_Accounts;
namespace Subs = Db::Subsidiary_Accounts;
namespace Depreciation = Db::Jobs_Depreciation_Expense;
namespace TB = TaxBookColumns;

// One family of trade documents as the account books read it, straight from its tables (the
// rows V, the documents H): its date, number and amount columns, the kind tag that marks a return
// (empty: it has none) and the kind tags that are trade (empty: every row). Each row's account is
// its general account G.
struct TLedgerFamily {
    // These are ready SQL texts with their alias in front, V for rows and H for documents. A
    // family must offer the general account code on V, since GeneralJoin reads it there.
    QString From, Date, Number, Amount, Tag;
    // Applied to the Tag column, so a family with a list here must also name its Tag.
    QVariantList TradeTags;
};

// The code column must have the same name in both tables. The inner join leaves out a row whose
// document is missing.
QString rowsOf(const QString &rows, const QString &documents, const QString &code)
{
    return QStringLiteral("%1 V INNER JOIN %2 H ON H.%3 = V.%3").arg(rows, documents, code);
}

// The trade tags stay empty in this shared constant, so the account balance reads every kind of
// sale document; ExpenseIncomeAccountRows narrows a copy of its own.
const TLedgerFamily SaleFamily{rowsOf(SaleRow::Table, Sale::Table, Sale::Sale_Code), QStringLiteral("H.") + Sale::Sale_Date,
                               QStringLiteral("H.") + Sale::Sale_Code, QStringLiteral("V.") + SaleRow::NetAmount,
                               QStringLiteral("H.") + Sale::ExitType_Tag, {}};
// The amount is the row's total price, where the sale family uses the net amount.
const TLedgerFamily PurchaseFamily{rowsOf(PurchaseRow::Table, Purchase::Table, Purchase::Purchase_Code),
                                   QStringLiteral("H.") + Purchase::Purchase_Date, QStringLiteral("H.") + Purchase::Purchase_Code,
                                   QStringLiteral("V.") + PurchaseRow::TotalPrice, QStringLiteral("H.") + Purchase::EntryType_Tag, {}};
// Without a kind tag signedSum has no returns to turn negative, and only the nature of the account
// decides the sign.
const TLedgerFamily ExpenseFamily{rowsOf(ExpenseRow::Table, Expense::Table, Expense::Expense_Code),
                                  QStringLiteral("H.") + Expense::Expense_Date, QStringLiteral("H.") + Expense::Expense_Code,
                                  QStringLiteral("V.") + ExpenseRow::Expense_Amount, {}, {}};
// Depreciation has no separate document table, so date, number and amount all come from V and no H
// exists in its statements.
const TLedgerFamily DepreciationFamily{Depreciation::Table + QStringLiteral(" V"), QStringLiteral("V.") + Depreciation::Depreciation_Date,
                                       QStringLiteral("V.") + Depreciation::Depreciation_Code,
                                       QStringLiteral("V.") + Depreciation::Depreciation_Amount, {}, {}};

// The general account of a row.
const QString GeneralJoin = QStringLiteral(" LEFT JOIN %1 G ON G.%2 = V.%2").arg(Generals::Table, Generals::General_Code);

// "SUM(amount signed)" as a 64-bit integer: negative on a reducing account (nature), and on a
// return too where tag names the kind tag.
SqlCondition signedSum(const QString &amount, const QString &nature, const QString &tag = {})
{
    // Starts with the test of the account's nature alone. Where G was not found, the nature is
    // NULL, the test does not hold and the amount stays positive.
    QString when = nature + QStringLiteral(" = ?");
    QVariantList values{ReducingNature};
    if (!tag.isEmpty()) {
        // The tag test goes in front of the nature test, so its value must be put in front too.
        // The two are joined with OR and do not cancel out: a sale of 100 and a return of 30 give
        // 70 on an ordinary account, but on a reducing one both count as negative and give -130.
        when = tag + QStringLiteral(" = ? OR ") + when;
        values.prepend(ReturnTag);
    }
    return SqlCondition(QStringLiteral("CAST(SUM(CASE WHEN %1 THEN -%2 ELSE %2 END) AS BIGINT)").arg(when, amount), values);
}

// The family's rows with their general account G under the terms (dates, numbers, account codes
// on the given column) and the extra condition, as " FROM rows V ... joins WHERE ...".
SqlCondition familyRows(const TLedgerFamily &family, const TReportFilter &terms, const QString &accountColumn,
                        const QString &joins, SqlCondition where)
{
    // Only dates, numbers and, where a column is given, account codes are tied to this family's
    // columns. The rest of the terms has no column here.
    TFilterColumns columns{{Role::Date, family.Date}, {Role::Number, family.Number}};
    if (!accountColumn.isEmpty())
        columns.set(Role::AccountCode, accountColumn);
    where.andAlso(RenderFilter(terms, columns));
    // An empty list means that every kind is wanted, so no IN term is added for it.
    if (!family.TradeTags.isEmpty())
        where.andAlso(SqlCondition::in(family.Tag, family.TradeTags));
    // GeneralJoin comes before the caller's joins because those may refer to G. The joins are
    // plain text without placeholders, which leaves the WHERE values as the only ones.
    SqlCondition sql(QStringLiteral(" FROM ") + family.From + GeneralJoin + joins);
    return sql.append(where.whereClause(), where.values());
}

// Rows for every period 1..count, the source's row of that period beside it (NULLs when none).
SqlCondition everyPeriod(const SqlCondition &source, const QString &periodColumn, int count)
{
    // Builds a small table of numbers: for a count of 4, four one-row SELECTs from 1 to 4 joined
    // with UNION ALL. Starting the join from it keeps a period that has no row in the source.
    QStringList periods;
    for (int i = 1; i <= count; ++i)
        periods << QStringLiteral("SELECT %1 AS %2").arg(i).arg(TB::Period);
    SqlCondition sql(QStringLiteral("SELECT P.%1, V.* FROM (%2) P LEFT JOIN (").arg(TB::Period, periods.join(QStringLiteral(" UNION ALL "))));
    sql.append(source.sql(), source.values());
    // Joins and sorts by the number from P, because the source's own period column is NULL where
    // it has no row.
    return sql.append(QStringLiteral(") V ON V.%1 = P.%2 ORDER BY P.%2").arg(periodColumn, TB::Period));
}

// The terms of the parameters that narrow the account books: dates, numbers, account codes.
TReportFilter accountBookTerms(const TReportParams &params, bool withNumbersAndAccounts)
{
    // Copying the wanted fields into fresh parameters keeps other choices, such as a person or a
    // bank, out of the books.
    TReportParams only;
    only.FromDate = params.FromDate;
    only.ToDate = params.ToDate;
    // The income and expense accounts pass false and are narrowed by dates alone; the account
    // balance passes true.
    if (withNumbersAndAccounts) {
        only.FromDocCode = params.FromDocCode;
        only.ToDocCode = params.ToDocCode;
        only.FromAccount = params.FromAccount;
        only.ToAccount = params.ToAccount;
    }
    return only.Terms();
}

} // namespace

// The common path of the plain lists. The source says which column each role stands for,
// RenderFilter turns the parameters into conditions on those columns, and only the filter brings
// bound values. Source.From is joined in as text and must be a table or view name from the code.
SqlCondition SourceRows(const TReportSource &Source, const TReportParams &Params)
{
    SqlCondition sql(QStringLiteral("SELECT * FROM ") + Source.From);
    const SqlCondition where = RenderFilter(Params.Terms(), Source.Columns);
    sql.append(where.whereClause(), where.values());
    // The order is always written out, so a source must name at least one column or the statement
    // ends in an incomplete ORDER BY.
    return sql.append(QStringLiteral(" ORDER BY ") + Source.Order.join(QStringLiteral(", ")));
}

namespace TMethods {

// The account codes in the parameters are compared with the group, general or subsidiary column of
// the view, whichever the account level picks.
SqlCondition SaleInvoiceRows(const TReportParams &Params)
{
    return SourceRows(atAccountLevel(SaleInvoiceSource, Params, SF::Group_Code, SF::General_Code, SF::Sub_Code), Params);
}

SqlCondition PurchaseInvoiceRows(const TReportParams &Params)
{
    return SourceRows(atAccountLevel(PurchaseInvoiceSource, Params, PF::Group_Code, PF::General_Code, PF::Sub_Code), Params);
}

SqlCondition ExpenseInvoiceRows(const TReportParams &Params)
{
    return SourceRows(atAccountLevel(ExpenseInvoiceSource, Params, EF::Group_Code, EF::General_Code, EF::Sub_Code), Params);
}

SqlCondition DepreciationRows(const TReportParams &Params)
{
    // DepreciationSource names no account column of its own; this call gives it one at the chosen
    // level.
    return SourceRows(atAccountLevel(DepreciationSource, Params, DL::Group_Code, DL::General_Code, DL::Sub_Code), Params);
}

SqlCondition ExpenseIncomeSummaryRows(const TReportParams &Params)
{
    // No role is tied to a column of this view, so the list here is simply put in month order.
    return SourceRows({EI::Table, {}, {EI::MonthNumber}}, Params);
}

SqlCondition JobsLedgerRows(const TReportParams &Params)
{
    // Documents of the same date are put in a fixed order by kind and then by code.
    return SourceRows({JL::Table, {{Role::Date, JL::EventDate}}, {JL::EventDate, JL::DocKind, JL::DocCode}}, Params);
}

SqlCondition ValueAddedTaxRows(const TReportParams &Params)
{
    return SourceRows({VT::Table, {}, {VT::PeriodNumber}}, Params);
}

SqlCondition ValueAddedTaxQuarterRows(const TReportParams &Params)
{
    (void)Params;
    // Unlike ValueAddedTaxRows, this gives a quarter without any tax its row as well, with NULLs
    // beside the number. The parameters are not used.
    return everyPeriod(SqlCondition(QStringLiteral("SELECT * FROM ") + VT::Table), VT::PeriodNumber, 4);
}

SqlCondition ExpenseIncomeMonthRows(const TReportParams &Params)
{
    (void)Params;
    // The same for the twelve months: a month with neither income nor expense still has its row.
    return everyPeriod(SqlCondition(QStringLiteral("SELECT * FROM ") + EI::Table), EI::MonthNumber, 12);
}

SqlCondition ExpenseIncomeAccountRows(const TReportParams &Params)
{
    // Dates only: numbers and account codes in the parameters do not narrow this book.
    const TReportFilter terms = accountBookTerms(Params, false);
    // Trade only: goods and services bought and sold and their returns; not opening stock,
    // transfers, consumption or shortage, which would count goods twice or as bought and sold.
    TLedgerFamily sales = SaleFamily, purchases = PurchaseFamily;
    // Set on local copies, so the shared families go on reading every kind of document for the
    // account balance.
    sales.TradeTags = {1, 2, 3, 4, 8, 9};
    purchases.TradeTags = {1, 3, 4, 7};
    // The families are held by reference. The two copies above live until the function returns, so
    // the references stay valid while the loop runs. OpType numbers the sections and is also the
    // first sort key.
    const struct {
        int OpType;
        const TLedgerFamily &Family;
    } parts[] = {{1, sales}, {2, purchases}, {3, ExpenseFamily}, {4, DepreciationFamily}};
    // The outer SELECT adds the group's name to the finished sums, with an empty text where no
    // group is found. The branches therefore have to carry the group code, although it is not
    // among the columns returned.
    SqlCondition sql(QStringLiteral("SELECT T.%1, T.%2, COALESCE(G.%3, '') AS %3, T.%4, T.%5 FROM (")
                         .arg(TB::OPType, TB::General_Code, TB::Group_Name, TB::GenAcc_Name, TB::TotalAmount));
    const QString nature = QStringLiteral("G.") + Generals::Account_Nature;
    for (const auto &part : parts) {
        // The family's tag is passed, so a returned sale lowers the income and a returned purchase
        // lowers the purchases. Expenses and depreciation have an empty tag.
        const SqlCondition sum = signedSum(part.Family.Amount, nature, part.Family.Tag);
        // The first part opens the union; each later one brings its own UNION ALL. The marker row
        // follows the first part directly and carries its own as well.
        if (part.OpType > 1)
            sql.append(QStringLiteral(" UNION ALL "));
        // UNION ALL matches columns by position. The five here are type, group code, general code,
        // account name and amount, and the marker row below must keep the same order.
        sql.append(QStringLiteral("SELECT %1 AS %2, G.%3 AS Group_Code, V.%4 AS %4, G.%5 AS %5, ")
                       .arg(QString::number(part.OpType), TB::OPType, Generals::Group_Code, Generals::General_Code,
                            Generals::GenAcc_Name));
        // The sum stands before the FROM, so its values are added before those of the rows.
        sql.append(sum.sql() + QStringLiteral(" AS ") + TB::TotalAmount, sum.values());
        const SqlCondition rows = familyRows(part.Family, terms, QString(), QString(), SqlCondition());
        sql.append(rows.sql(), rows.values());
        sql.append(QStringLiteral(" GROUP BY G.%1, V.%2, G.%3").arg(Generals::Group_Code, Generals::General_Code, Generals::GenAcc_Name));
        // The row that closes the income, there with no income too.
        if (part.OpType == 1)
            sql.append(QStringLiteral(" UNION ALL SELECT 1, 0, %1, '', CAST(0 AS BIGINT)").arg(IncomeMarkerCode));
    }
    // The marker row closes the income only while IncomeMarkerCode sorts after the general codes,
    // since within a type the rows are ordered by that code.
    return sql.append(QStringLiteral(") T LEFT JOIN %1 G ON G.%2 = T.Group_Code ORDER BY T.%3, T.%4, T.%5")
                          .arg(Groups::Table, Groups::Group_Code, TB::OPType, TB::General_Code, TB::GenAcc_Name));
}

SqlCondition TradeAccountBalanceRows(const TReportParams &Params)
{
    // Unlike the income and expense accounts, this book also obeys document numbers and account
    // codes.
    const TReportFilter terms = accountBookTerms(Params, true);
    // The level of the report type, else of the parameters.
    const TAccountKind kind = Params.Type == JobsGroupBalance     ? Group
                              : Params.Type == JobsGeneralBalance ? General
                              : Params.Type == JobsSubBalance     ? Subsidiary
                                                                  : Params.AccountLevel;
    // Turns the kind into 1 for group, 2 for general and 3 for subsidiary. Anything that is
    // neither Group nor Subsidiary is shown at the general level.
    const int level = kind == Group ? 1 : kind == Subsidiary ? 3 : 2;
    // The code and the two names of the level, from the row V, its general account G, its group
    // GA and its subsidiary account A.
    const QString code = level == 1 ? QStringLiteral("G.") + Generals::Group_Code
                         : level == 2 ? QStringLiteral("V.") + Generals::General_Code
                                      : QStringLiteral("V.") + Subs::Sub_Code;
    // A group has no level above it, so its first name is the literal '' and not a column. The
    // GROUP BY below has to treat that case apart.
    const QString name1 = level == 1 ? QStringLiteral("''")
                          : level == 2 ? QStringLiteral("GA.") + Groups::Group_Name
                                       : QStringLiteral("G.") + Generals::GenAcc_Name;
    const QString name2 = level == 1 ? QStringLiteral("GA.") + Groups::Group_Name
                          : level == 2 ? QStringLiteral("G.") + Generals::GenAcc_Name
                                       : QStringLiteral("A.") + Subs::SubAcc_Name;
    // %3 is left open for the alias that holds the group code: G for ordinary rows, X for the
    // combined expenses of a group.
    const QString groupJoin = QStringLiteral(" LEFT JOIN %1 GA ON GA.%2 = %3.%2");
    // The subsidiary table is joined at level 3 only, the one level that shows its name.
    const QString joins = groupJoin.arg(Groups::Table, Groups::Group_Code, QStringLiteral("G"))
                          + (level == 3 ? QStringLiteral(" LEFT JOIN %1 A ON A.%2 = V.%2").arg(Subs::Table, Subs::Sub_Code) : QString());
    // Goods are no trade account.
    const SqlCondition notGoods = SqlCondition::notEquals(QStringLiteral("G.") + Generals::Group_Code, 4);
    const QString nature = QStringLiteral("G.") + Generals::Account_Nature;
    // The outer SELECT leaves out Family, which the branches carry just for the sorting at the
    // end.
    SqlCondition sql(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM (")
                         .arg(TB::AccLevel, TB::AccCode, TB::AccName1, TB::AccName2, TB::TotalAmount));
    // Appends one complete branch of the union. order becomes its Family number, from is text
    // beginning with FROM together with its values, and last must be true for the final branch
    // alone, or a UNION ALL is left hanging or missing.
    const auto family = [&](int order, const QString &codeColumn, const QString &nameColumn, const SqlCondition &from,
                            const SqlCondition &sum, bool last) {
        // The first arg call fills %1 to %8 and the second puts the family number in %9. COALESCE
        // shows an account whose name was not found with an empty name.
        sql.append(QStringLiteral("SELECT %1 AS %2, %3 AS %4, COALESCE(%5, '') AS %6, COALESCE(%7, '') AS %8, %9 AS Family, ")
                       .arg(QString::number(level), TB::AccLevel, codeColumn, TB::AccCode, name1, TB::AccName1, nameColumn,
                            TB::AccName2)
                       .arg(order));
        sql.append(sum.sql() + QStringLiteral(" AS ") + TB::TotalAmount, sum.values());
        sql.append(from.sql(), from.values());
        // A literal '' is not a column to group by, so the code takes its place. Naming the code
        // twice does not change the groups.
        sql.append(QStringLiteral(" GROUP BY %1, %2, %3").arg(codeColumn, name1 == QStringLiteral("''") ? codeColumn : name1, nameColumn));
        if (!last)
            sql.append(QStringLiteral(" UNION ALL "));
    };
    // The account filter uses the same code column as the level, so a range of account codes is
    // read as groups, general accounts or subsidiary accounts to match what is listed.
    const auto rows = [&](const TLedgerFamily &f) { return familyRows(f, terms, code, joins, notGoods); };
    // No kind tag is given to signedSum in this book, so the sign depends on the nature of the
    // account alone.
    family(1, code, name2, rows(PurchaseFamily), signedSum(PurchaseFamily.Amount, nature), false);
    family(2, code, name2, rows(SaleFamily), signedSum(SaleFamily.Amount, nature), false);
    if (level == 1) {
        // A group's expenses and depreciation are one line, named by the group whichever of the
        // two it has.
        SqlCondition both(QStringLiteral(" FROM ("));
        // Each part is reduced to group code, nature and amount, so that the two tables fit in one
        // union and can be summed together outside it.
        for (const TLedgerFamily *f : {&ExpenseFamily, &DepreciationFamily}) {
            // The filters and the goods exclusion apply inside each part, where V, H and G are
            // still known. The group's name is not needed yet, so no further joins are passed.
            const SqlCondition part = familyRows(*f, terms, code, QString(), notGoods);
            both.append(QStringLiteral("SELECT G.%1 AS %1, G.%2 AS %2, %3 AS Amount")
                            .arg(Generals::Group_Code, Generals::Account_Nature, f->Amount));
            both.append(part.sql(), part.values());
            if (f == &ExpenseFamily)
                both.append(QStringLiteral(" UNION ALL "));
        }
        // The union gets the alias X, and the group is joined once to the result, on X's own code.
        both.append(QStringLiteral(") X") + groupJoin.arg(Groups::Table, Groups::Group_Code, QStringLiteral("X")));
        // With expenses of 300 and depreciation of 200 on ordinary accounts, a group has one line
        // of 500 here. At the other levels the two stay separate, as families 3 and 4.
        family(3, QStringLiteral("X.") + Generals::Group_Code, name2, both,
               signedSum(QStringLiteral("X.Amount"), QStringLiteral("X.") + Generals::Account_Nature), true);
    } else {
        family(3, code, name2, rows(ExpenseFamily), signedSum(ExpenseFamily.Amount, nature), false);
        family(4, code, name2, rows(DepreciationFamily), signedSum(DepreciationFamily.Amount, nature), true);
    }
    // Sorting by code first puts the lines of one account next to each other, and Family then
    // orders them as purchases, sales, expenses and depreciation.
    return sql.append(QStringLiteral(") T ORDER BY %1, Family, %2, %3").arg(TB::AccCode, TB::AccName1, TB::AccName2));
}

SqlCondition PayOffRows(const TReportParams &Params)
{
    // Any type other than PurchasePayOff reads the receipts from the sale side.
    const bool payments = Params.Type == PurchasePayOff;
    // The two views share their columns' names.
    const QString table = payments ? PL::Table : SL2::Table;
    // The chosen date serves both the filter and the sort order, so a list by due date is also
    // limited by due date.
    const QString date = Params.Flags.has(TReportFlag::ByDueDate) ? PL::DueDate : PL::PayOff_Date;
    // Databases differ on where NULL sorts. Replacing it with '' for a text or 0 for a code gives
    // such rows a fixed place; for the due date the result is COALESCE(column, '').
    const auto ordered = [](const QString &column, const char *empty) {
        return QStringLiteral("COALESCE(%1, %2)").arg(column, QLatin1String(empty));
    };
    // A cheque list runs by due date across all people, while the other lists keep each person's
    // rows together and sort by date within them.
    const QStringList order = Params.Flags.has(TReportFlag::ChequeList)
                                  ? QStringList{ordered(PL::DueDate, "''"), PL::Row_No}
                                  : QStringList{ordered(PL::Person_Code, "0"), ordered(date, "''"), PL::Row_No};
    return SourceRows({table,
                       {{Role::Date, date}, {Role::Person, PL::Person_Code}, {Role::KindList, PL::Amount_Type},
                        {Role::StateList, PL::PayOff_Status}, {Role::Serial, PL::Serial_No}},
                       order},
                      Params);
}

SqlCondition TreasuryTurnoverRows(const TReportParams &Params)
{
    // Every type but BankTurnover is read as the cash box.
    const QString place = Params.Type == BankTurnover ? PaymentTypeBank : PaymentTypeCashBox;
    TReportParams own = Params;
    // Cash rows must not be narrowed by a bank that is still chosen in the parameters. The change
    // is made on a copy, because the caller's parameters are const.
    if (Params.Type != BankTurnover)
        own.BankCode = 0;
    // The money moves when it reaches the place: a collected cheque or installment on the day it
    // was collected, every other row on its own date.
    const QString moved = QStringLiteral("CASE WHEN %1 = ? AND COALESCE(%2, '') <> '' THEN %2 ELSE %3 END")
                              .arg(SL::PayOff_Status, SL::ReceiptDate, SL::PayOff_Date);
    // The moved date takes the name of the pay-off date, so the outer filter and sort work on the
    // day the money arrived. A cheque dated 1403/01/10 and collected on 1403/02/05 is thus listed
    // in the second month. Both views are read with these same names and must have all of them.
    const QString columns = QStringList{SL::Row_No, SL::Person_Code, SL::Amount_Type, SL::Amount}.join(QStringLiteral(", "))
                            + QStringLiteral(", %1 AS %2, ").arg(moved, SL::PayOff_Date)
                            + QStringList{SL::Bank_Code, SL::Bank_Name, SL::PaymentType, SL::AccountNumber, SL::AccountOwner,
                                          SL::PayOff_Status}
                                  .join(QStringLiteral(", "));
    SqlCondition sql(QStringLiteral("SELECT T1.*, P.%1 FROM (").arg(People::FullName));
    // Equal rows are separate money: the two sides are joined whole.
    for (const auto &[side, table] : {std::pair{1, SL::Table}, {2, PL::Table}}) {
        // Side 1 reads the receipts of the sale side and side 2 the payments; the number is
        // returned as CreditDebit to tell them apart.
        if (side == 2)
            sql.append(QStringLiteral(" UNION ALL "));
        // Takes money that has really moved: rows marked collected and rows with an empty state. A
        // cheque in another state is left out, and so is a NULL state, because NULL matches
        // nothing in an IN list.
        const SqlCondition where(QStringLiteral("%1 IN (?, '') AND %2 = ?").arg(SL::PayOff_Status, SL::PaymentType),
                                 {ChequeStateCollected, place});
        // The value given here is for the placeholder inside the moved date, which stands in the
        // SELECT list. Each side therefore binds three values in this order: collected for the
        // date, collected for the state, and the place.
        sql.append(QStringLiteral("SELECT %1 AS CreditDebit, %2 FROM %3").arg(side).arg(columns, table), {ChequeStateCollected});
        sql.append(where.whereClause(), where.values());
    }
    // A left join, so that money without a known person stays in the list.
    sql.append(QStringLiteral(") T1 LEFT JOIN %1 P ON P.%2 = T1.%3").arg(People::Table, People::Person_Code, SL::Person_Code));
    // The filter is applied outside the union, where the date column already holds the moved date.
    // Inside it would test the original one.
    const SqlCondition terms = RenderFilter(own.Terms(), TFilterColumns{{Role::Date, QStringLiteral("T1.") + SL::PayOff_Date},
                                                                        {Role::Person, QStringLiteral("T1.") + SL::Person_Code},
                                                                        {Role::Bank, QStringLiteral("T1.") + SL::Bank_Code}});
    sql.append(terms.whereClause(), terms.values());
    // Within one bank and date the opening rows come first, then receipts before payments, then
    // the row number.
    return sql.append(QStringLiteral(" ORDER BY COALESCE(T1.%1, 0), COALESCE(T1.%2, ''), %3, T1.CreditDebit, T1.%4")
                          .arg(SL::Bank_Code, SL::PayOff_Date, OpeningRowsFirst(QStringLiteral("T1.") + SL::Amount_Type), SL::Row_No));
}

namespace {

// The people of a season's deals for the tax office: the buyers of the season's sales, the sellers
// of its purchases, or the buyers of its sales above the threshold who lack a national identity
// or an economic code (refusals). Each person once, by last name and first name.
SqlCondition SeasonalDealPersonsRows(const TReportParams &Params)
{
    // Refusals are people on the sale side too, so everything except ptSeller reads the sales.
    const bool purchases = Params.PersonKind == ptSeller;
    const QString &table = purchases ? Purchase::Table : Sale::Table;
    const QString &date = purchases ? Purchase::Purchase_Date : Sale::Sale_Date;
    const QString &person = purchases ? Purchase::Person_Code : Sale::Person_Code;
    // The season's three months of the year, as one range of Solar dates.
    const int first = (std::clamp(Params.Season, 1, 4) - 1) * 3 + 1;
    // Padded to four digits so that it compares correctly as text with the stored dates.
    const QString year = QStringLiteral("%1").arg(Params.SeasonYear, 4, 10, QLatin1Char('0'));
    // Season 2 of 1403 starts at month 4 and runs from 1403/04/01 to 1403/06/31. The day 31 is
    // safe for shorter months too, because the comparison is between texts and no stored day is
    // higher. A season outside 1 to 4 is moved to the nearest of them.
    SqlCondition deals = SqlCondition::between(QStringLiteral("D.") + date, QStringLiteral("%1/%2/01").arg(year).arg(first, 2, 10, QLatin1Char('0')),
                                               QStringLiteral("%1/%2/31").arg(year).arg(first + 2, 2, 10, QLatin1Char('0')));
    const bool refusals = Params.PersonKind == ptRefusal;
    // The threshold is compared with each sale by itself and not with the person's total: two
    // sales just below it do not bring a person into the list. The column belongs to the sales
    // table, which refusals do read.
    if (refusals)
        deals.andAlso(SqlCondition(QStringLiteral("D.%1 > ?").arg(Sale::PayableAmount), {QVariant(qint64(Params.ThresholdAmount))}));
    // The IN subquery, unlike a join, gives a person with several deals one row. The first arg
    // call fills %1 to %9 and the second %10 to %16, so the order of the names in both calls
    // matters.
    SqlCondition sql(QStringLiteral("SELECT P.%1, P.%2, COALESCE(P.%3, '') AS %3, P.%4, P.%5, COALESCE(P.%6, '0') AS %6, P.%7, P.%8, "
                                    "P.%9, P.%10, P.%11, P.%12, P.%13 FROM %14 P WHERE P.%1 IN (SELECT D.%15 FROM %16 D")
                         .arg(People::Person_Code, People::FirstName, People::LastName, People::EconomicCode, People::NationalIdentity,
                              People::PersonType, People::OstanCode, People::CityCode, People::PostalCode)
                         .arg(People::TelCode, People::Tel, People::Mobile, People::Address, People::Table, person, table));
    sql.append(deals.whereClause(), deals.values());
    sql.append(QStringLiteral(")"));
    // One missing identifier is enough. NULL and an empty text both count as missing.
    if (refusals)
        sql.append(QStringLiteral(" AND (COALESCE(P.%1, '') = '' OR COALESCE(P.%2, '') = '')").arg(People::NationalIdentity, People::EconomicCode));
    return sql.append(QStringLiteral(" ORDER BY COALESCE(P.%1, ''), COALESCE(P.%2, ''), P.%3").arg(People::LastName, People::FirstName, People::Person_Code));
}

} // namespace

SqlCondition PeopleListRows(const TReportParams &Params)
{
    // A year turns the list into the tax office's one. That path uses the person kind, season,
    // year and threshold and does not apply the other filters of the parameters.
    if (Params.SeasonYear != 0)
        return SeasonalDealPersonsRows(Params);
    const SqlCondition people = RenderFilter(Params.Terms(), TFilterColumns{{Role::Person, People::Person_Code}});
    return SelectPeople(people, Params.PersonKind).Ordered();
}

SqlCondition PartySumsRows(const TReportParams &Params)
{
    SqlCondition sums;
    QString columns;
    switch (Params.Type) {
    // Both types use the same sums and columns; they differ in the condition added near the end,
    // which decides who is listed.
    case SellerBuyerList:
    case DisplayAllPeoplePayOff:
        sums = CalculateAllSalePurchasePayOffAmount(Params.FromDate, Params.ToDate);
        columns = QStringLiteral("F.SumSaleAmount, F.SumReturnSaleAmount, F.SumPurchaseAmount, F.SumReturnPurchaseAmount, "
                                 "F.SumExpenseAmount, F.SumPaymentAmount, F.SumReceivedAmount, F.Balance");
        break;
    case SellersList: sums = CalculateAllPurchaseAmount(Params.FromDate, Params.ToDate); break;
    case BuyersList: sums = CalculateAllSaleAmount(Params.FromDate, Params.ToDate); break;
    case SellerExpenseList: sums = CalculateAllExpenseAmount(Params.FromDate, Params.ToDate); break;
    // Any other type gets an empty statement, so a caller must not open the result for it.
    default: return SqlCondition();
    }
    // A list of one side of the trade still shows the person's whole balance, the one every
    // statement and list of him shows.
    const bool oneSide = columns.isEmpty();
    // columns is still empty for the one-sided lists, and that is what marks them. Their sums come
    // from sideSums, which has other column names and no balance, so the balance is read from B.
    if (oneSide)
        columns = QStringLiteral("F.SumTotalAmount, F.SumReturnAmount, F.SumCashAmount, F.SumBankAmount, B.Balance");
    SqlCondition sql(QStringLiteral("SELECT F.PersonCode, P.%1, P.%2, P.%3, ").arg(People::FullName, People::Mobile, People::NationalIdentity)
                     + columns + QStringLiteral(" FROM ("));
    sql.append(sums.sql(), sums.values());
    sql.append(QStringLiteral(") F INNER JOIN %1 P ON P.%2 = F.PersonCode").arg(People::Table, People::Person_Code));
    if (oneSide) {
        // The balance covers the whole trade of the person, but within the same dates as the list.
        // Its values go between those of the sums and those of the final WHERE.
        const SqlCondition balances = CalculateAllSalePurchasePayOffAmount(Params.FromDate, Params.ToDate);
        sql.append(QStringLiteral(" LEFT JOIN ("));
        sql.append(balances.sql(), balances.values());
        sql.append(QStringLiteral(") B ON B.PersonCode = F.PersonCode"));
    }
    // The dates are the function's; the rest of the parameters choose people.
    TReportParams people = Params;
    people.FromDate.clear();
    people.ToDate.clear();
    // The person filter can be applied only to F here, after the sums have been made for everyone.
    SqlCondition where = RenderFilter(people.Terms(), TFilterColumns{{Role::Person, QStringLiteral("F.PersonCode")}});
    // The pay-off sums list every person; these lists, those who traded (and, of all the people's
    // receipts and payments, those who paid or were paid).
    const QString traded = QStringLiteral("F.SumSaleAmount <> 0 OR F.SumReturnSaleAmount <> 0 OR F.SumPurchaseAmount <> 0 "
                                          "OR F.SumReturnPurchaseAmount <> 0 OR F.SumExpenseAmount <> 0");
    if (Params.Type == SellerBuyerList)
        where.andAlso(SqlCondition(traded));
    else if (Params.Type == DisplayAllPeoplePayOff)
        where.andAlso(SqlCondition(traded + QStringLiteral(" OR F.SumPaymentAmount <> 0 OR F.SumReceivedAmount <> 0")));
    sql.append(where.whereClause(), where.values());
    // The person code settles the order of people with the same full name.
    return sql.append(QStringLiteral(" ORDER BY P.%1, F.PersonCode").arg(People::FullName));
}

// Returns one row per person, with zeros for someone without any statement row. A positive
// PersonCode limits it to that person; 0 or less means everybody.
SqlCondition CalculateAllSalePurchasePayOffAmount(const QString &FromDate, const QString &ToDate, std::int64_t PersonCode)
{
    // The sums of the people statement's own rows, so that a statement, a list and an invoice's
    // balance line never read different documents.
    const bool one = PersonCode > 0;
    const SqlCondition rows = PeopleInvoicePayoffRows(FromDate, ToDate, PersonCode);
    // The expression refers to its rows as R, so the subquery further down has to keep that alias.
    const QString amount = StatementAmount(QStringLiteral("R"));
    // Builds one conditional sum: rows whose item type is in the list add their amount and the
    // others add 0. All the sums are thus taken in a single pass over the statement, side by side.
    const auto sumOf = [&](std::initializer_list<int> items, const QString &name) {
        QStringList kinds;
        for (int item : items)
            kinds << QString::number(item);
        return QStringLiteral("CAST(SUM(CASE WHEN R.ItemType IN (%1) THEN %2 ELSE 0 END) AS BIGINT) AS %3")
            .arg(kinds.join(QStringLiteral(", ")), amount, name);
    };
    namespace I = StatementItem;
    // What a person is charged on an installment plan beyond the sale, its interest, is sold to him too.
    const QStringList sums{sumOf({I::Sale, I::Interest}, QStringLiteral("S")), sumOf({I::SaleReturn}, QStringLiteral("RS")),
                           sumOf({I::Purchase}, QStringLiteral("P")),          sumOf({I::PurchaseReturn}, QStringLiteral("RP")),
                           sumOf({I::Expense}, QStringLiteral("E")),           sumOf({I::Payment}, QStringLiteral("Pm")),
                           sumOf({I::Receipt}, QStringLiteral("Rc")),
                           QStringLiteral("CAST(SUM(%1) AS BIGINT) AS B").arg(StatementSignedAmount(QStringLiteral("R")))};
    // The left join from the people table is what gives everyone a row, and COALESCE turns the
    // missing sums into 0.
    SqlCondition sql(QStringLiteral(
        "SELECT X.%1 AS PersonCode, COALESCE(T.S, 0) AS SumSaleAmount, COALESCE(T.RS, 0) AS SumReturnSaleAmount, "
        "COALESCE(T.P, 0) AS SumPurchaseAmount, COALESCE(T.RP, 0) AS SumReturnPurchaseAmount, "
        "COALESCE(T.E, 0) AS SumExpenseAmount, COALESCE(T.Pm, 0) AS SumPaymentAmount, "
        "COALESCE(T.Rc, 0) AS SumReceivedAmount, COALESCE(T.B, 0) AS Balance FROM %2 X LEFT JOIN (SELECT R.Person_Code, %3 FROM (")
                         .arg(People::Person_Code, People::Table, sums.join(QStringLiteral(", "))));
    sql.append(rows.sql(), rows.values());
    sql.append(QStringLiteral(") R GROUP BY R.Person_Code) T ON T.Person_Code = X.%1").arg(People::Person_Code));
    // The rows were already limited to the person. This second limit is on the people table, which
    // would otherwise return everybody else with zeros.
    const SqlCondition person = one ? SqlCondition::equals(QStringLiteral("X.") + People::Person_Code, int64Value(PersonCode))
                                    : SqlCondition();
    return sql.append(person.whereClause(), person.values());
}

SqlCondition CalculateAllSaleAmount(const QString &FromDate, const QString &ToDate)
{
    // Date, person and kind are read from the document H and the amounts from its rows D. A
    // document without rows adds nothing.
    const SqlCondition sales = personSums(
        QStringLiteral("H.") + Sale::Person_Code,
        SqlCondition(sumsBesideReturns(QStringLiteral("H.") + Sale::ExitType_Tag, QStringLiteral("D.") + SaleRow::SumAmount,
                                       QStringLiteral("T"), QStringLiteral("R"))),
        QStringLiteral("%1 H INNER JOIN %2 D ON D.%3 = H.%4").arg(Sale::Table, SaleRow::Table, SaleRow::Sale_Code, Sale::Sale_Code),
        dateRange(QStringLiteral("H.") + Sale::Sale_Date, FromDate, ToDate));
    return sideSums(sales, moneySums(Receipt::Table, Receipt::Person_Code, Receipt::Amount, Receipt::PaymentType,
                                     Receipt::PayOff_Date, FromDate, ToDate));
}

SqlCondition CalculateAllPurchaseAmount(const QString &FromDate, const QString &ToDate)
{
    const SqlCondition purchases = personSums(
        QStringLiteral("H.") + Purchase::Person_Code,
        SqlCondition(sumsBesideReturns(QStringLiteral("H.") + Purchase::EntryType_Tag,
                                       QStringLiteral("D.") + PurchaseRow::SumAmount, QStringLiteral("T"), QStringLiteral("R"))),
        QStringLiteral("%1 H INNER JOIN %2 D ON D.%3 = H.%4")
            .arg(Purchase::Table, PurchaseRow::Table, PurchaseRow::Purchase_Code, Purchase::Purchase_Code),
        dateRange(QStringLiteral("H.") + Purchase::Purchase_Date, FromDate, ToDate));
    // Payments for purchases and for expenses share one table. Those without an expense code
    // belong here and the others to CalculateAllExpenseAmount, so no payment is counted on both
    // sides.
    return sideSums(purchases,
                    moneySums(Payment::Table, Payment::Person_Code, Payment::Amount, Payment::PaymentType, Payment::PayOff_Date,
                              FromDate, ToDate, SqlCondition(Payment::Expense_Code + QStringLiteral(" IS NULL"))));
}

SqlCondition CalculateAllExpenseAmount(const QString &FromDate, const QString &ToDate)
{
    // Expenses have no returns, but sideSums reads the column R from every document branch, so a
    // constant 0 fills it.
    const SqlCondition expenses = personSums(
        QStringLiteral("H.") + Expense::Person_Code,
        SqlCondition(QStringLiteral("SUM(D.%1) AS T, 0 AS R").arg(ExpenseRow::SumAmount)),
        QStringLiteral("%1 H INNER JOIN %2 D ON D.%3 = H.%4")
            .arg(Expense::Table, ExpenseRow::Table, ExpenseRow::Expense_Code, Expense::Expense_Code),
        dateRange(QStringLiteral("H.") + Expense::Expense_Date, FromDate, ToDate));
    // The counterpart of the condition in CalculateAllPurchaseAmount: just the payments that name
    // an expense.
    return sideSums(expenses,
                    moneySums(Payment::Table, Payment::Person_Code, Payment::Amount, Payment::PaymentType, Payment::PayOff_Date,
                              FromDate, ToDate, SqlCondition(Payment::Expense_Code + QStringLiteral(" IS NOT NULL"))));
}

bool OpenCalculateSalePurchasePayOffAmount(ReportQuery &Query, std::int64_t PersonCode, const QString &FromDate,
                                           const QString &ToDate)
{
    // Without this check a missing person would be taken as everybody, and the query would hold
    // the balances of all people.
    if (PersonCode <= 0) { // a document without a person has no balance row
        Query.assign({}, {});
        return true;
    }
    // A valid code yields at most one balance row as long as the person code is unique.
    return Query.open(CalculateAllSalePurchasePayOffAmount(FromDate, ToDate, PersonCode));
}

bool OpenJobsSellerQuery(ReportQuery &Query)
{
    namespace J = Db::Jobs;
    // Joining a text with NULL gives NULL, so each name is replaced by '' first. TRIM then removes
    // the space left over when one of the two is missing.
    return Query.open(SqlCondition(
        QStringLiteral("SELECT TRIM(COALESCE(%1, '') || ' ' || COALESCE(%2, '')) AS FullName, %3, %4, %5, %6, %7, %8, %9, %10, %11 "
                       "FROM %12")
            .arg(J::FirstName, J::LastName, J::NationalIdentity, J::EconomicCode, J::PostalCode, J::CaseNumber, J::LicenseCode,
                 J::Telephone, J::Fax)
            .arg(J::Mobile, J::Address, J::Table)));
}

bool OpenInvoicePersonQuery(ReportQuery &Query, std::int64_t PersonCode)
{
    // The alias P is the one InvoicePeopleRows gives the people table, and a condition passed to
    // it must use the same.
    return Query.open(InvoicePeopleRows(SqlCondition::equals(QStringLiteral("P.") + People::Person_Code, int64Value(PersonCode))));
}

SqlCondition InvoicePeopleRows(const SqlCondition &Chosen)
{
    // The address as typed. Rows stored by earlier versions may hold, untyped, the name of the
    // province a new person is shown with and the separator the city would have followed:
    // that is no address.
    namespace Ostan = Db::Jobs_Ostan;
    // Each of the three pieces has its own numbering from %1 and is filled before they are joined.
    // For a person in the province Fars, the address "Fars -" becomes empty and "Fars - Main
    // Street" is kept. Without a matching province the comparison is NULL, and the address stays
    // as it is.
    SqlCondition rows(QStringLiteral("SELECT P.%1, P.%2, P.%3, P.%4, P.%5, P.%6, P.%7, P.%8, P.%9, ")
                          .arg(People::Person_Code, People::FullName, People::NationalIdentity, People::EconomicCode, People::PostalCode,
                               People::RegNumber, People::Mobile, People::Tel, People::Fax)
                      + QStringLiteral("CASE WHEN TRIM(P.%1) = TRIM(O.%2 || ' -') THEN '' ELSE P.%1 END AS %1 ").arg(People::Address, Ostan::OstanName)
                      + QStringLiteral("FROM %1 P LEFT JOIN %2 O ON O.%3 = P.%4").arg(People::Table, Ostan::Table, Ostan::OstanCode, People::OstanCode));
    // An empty Chosen adds no WHERE and gives everyone.
    return rows.append(Chosen.whereClause(), Chosen.values());
}

// Gives one row per person and day, with the signed sum of that day's statement rows. A day
// without rows does not appear, so a running balance has to carry the last one forward.
SqlCondition PersonDaySums(const QString &FromDate, const QString &ToDate, const SqlCondition &Chosen)
{
    // The statement's rows carry their document's date as the ledgers do.
    const QString &eventDate = Db::View_JobsLedger::EventDate;
    // The date limits and the caller's own condition are put inside the statement, before the
    // grouping, so rows outside them are never summed.
    SqlCondition where;
    if (!FromDate.isEmpty())
        where.andAlso(SqlCondition::atLeast(eventDate, FromDate));
    if (!ToDate.isEmpty())
        where.andAlso(SqlCondition::atMost(eventDate, ToDate));
    where.andAlso(Chosen);
    // Only the SELECT of the statement is taken here, to serve as the subquery R.
    const SqlCondition rows = OpenPeopleInvoicePayoffQuery(where).Select;
    SqlCondition sums(QStringLiteral("SELECT R.Person_Code, R.EventDate, CAST(SUM(%1) AS BIGINT) AS Amount FROM (")
                          .arg(StatementSignedAmount(QStringLiteral("R"))));
    sums.append(rows.sql(), rows.values());
    // The order lets a reader go through one person's days from first to last before the next
    // person begins.
    return sums.append(QStringLiteral(") R GROUP BY R.Person_Code, R.EventDate ORDER BY R.Person_Code, R.EventDate"));
}

} // namespace TMethods

// Gives the balance as the kind of statement shows it. With a balance of 700, kind 0 gives 700,
// kinds 1 and 5 give -700, and any other kind gives 0, which cannot be told from a balance that
// really is 0.
std::int64_t PersonBalanceForKind(Byte Kind, std::int64_t Balance)
{
    switch (Kind) {
    case 0: return Balance;
    case 1:
    case 5: return -Balance;
    default: return 0;
    }
}
