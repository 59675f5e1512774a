/*
 * Turns report parameters into SQL text with its bound values for three reports: statements of
 * people per document, the same per document row, and the goods ledger. Nothing is executed here.
 * PersonKind picks one of three constant descriptions of a ledger view, and the shared builders
 * take column names from it, with an empty name meaning the view has no such column. Each query is
 * put together left to right, select list, joins, filter, then grouping or order, and the values
 * are appended in that same sequence because the placeholders are positional. The person
 * statements multiply the sign into the amounts, while the goods ledger leaves them unsigned and
 * gives the side in a column of its own.
 */
#include "reports/MethodsPeopleLedgers.h"

#include "data/storage/DocumentTags.h"
#include "data/storage/TableNames.h"

namespace {

namespace R = PeopleLedgerRow;
namespace SaleV = Db::View_JobSaleGeneralLedger;
namespace PurchaseV = Db::View_JobPurchaseGeneralLedger;
namespace ExpenseV = Db::View_JobExpenseGeneralLedger;
namespace Subs = Db::Subsidiary_Accounts;
namespace People = Db::Jobs_People;

using Role = TFilterRole;

// Bound against the view's Group_Code, so the goods ledger leaves out the rows of every other
// account group.
constexpr int GoodsGroup = 4;

// One kind of trade document as its ledger view V names it. A kind without a kind column
// (expenses) has no returns and no kind list; one without a discount column prints none.
struct TTradeFamily {
    // Bare column names, without the view's alias. An empty Kind selects a NULL kind, an empty Tag
    // leaves the sign to the account's nature alone, and an empty Discount selects 0.
    QString View, Code, Date, Documents, Kind, Tag, Amount, Discount;
    // The kind tags of the rows that go the document's own way (the goods ledger's side 1).
    QVariantList ForwardTags;
    // When false, the warehouse and barcode columns are not offered to the filter.
    bool HasWarehouse = true;
};

// The values fill the fields by position, so a field added or moved in the struct must be added or
// moved in all three constants.
const TTradeFamily Sales{SaleV::Table,     SaleV::Sale_Code,  SaleV::Sale_Date,  SaleV::SaleDocuments,
                         SaleV::Exit_Type, SaleV::ExitType_Tag, SaleV::TotalPrice, SaleV::DiscountAmount,
                         {1, 2, 3, 5, 6, 7}};
const TTradeFamily Purchases{PurchaseV::Table,      PurchaseV::Purchase_Code, PurchaseV::Purchase_Date, PurchaseV::PurchaseDocuments,
                             PurchaseV::Entry_Type, PurchaseV::EntryType_Tag, PurchaseV::TotalPrice,    QString(),
                             {1, 2, 3, 5, 6}};
const TTradeFamily Expenses{ExpenseV::Table, ExpenseV::Expense_Code, ExpenseV::Expense_Date, ExpenseV::ExpenseDocuments, QString(),
                            QString(),       ExpenseV::Expense_Amount, QString(), {}, false};

// Returns a reference to one of the constants, never a copy: callers compare addresses to learn
// which family they were given.
const TTradeFamily &familyOf(const TReportParams &params)
{
    switch (params.PersonKind) {
    case ptSeller: return Purchases;
    case PtExpense: return Expenses;
    default: return Sales;
    }
}

// Qualifies a column with the ledger view's alias. The joined tables have Sub_Code and Person_Code
// too, so a bare name would be ambiguous there.
QString v(const QString &column)
{
    return QStringLiteral("V.") + column;
}

// -1 for a row that counts against the statement (a return, a reducing account), else 1.
SqlCondition signOf(const TTradeFamily &f)
{
    QString when = v(SaleV::Account_Nature) + QStringLiteral(" = ?");
    QVariantList values{ReducingNature};
    if (!f.Tag.isEmpty()) {
        when = v(f.Tag) + QStringLiteral(" = ? OR ") + when;
        // The tag's placeholder now stands first in the text, so its value has to go first as
        // well. A row that is both a return and on a reducing account still gets a single -1,
        // because the two tests are joined by OR. A NULL tag matches nothing and leaves the
        // decision to the nature.
        values.prepend(ReturnTag);
    }
    return SqlCondition(QStringLiteral("(CASE WHEN %1 THEN -1 ELSE 1 END)").arg(when), values);
}

// Expects a bare name and adds the alias itself. Without the COALESCE, a NULL amount would make
// its product with the sign NULL.
QString orZero(const QString &column)
{
    return column.isEmpty() ? QStringLiteral("0") : QStringLiteral("COALESCE(%1, 0)").arg(v(column));
}

// " FROM view V [joins] WHERE <terms> [AND extra]": the terms on the family's columns. Expenses
// take no kind list and have no warehouse.
SqlCondition familyRows(const TTradeFamily &f, const TReportParams &params, const QString &joins, SqlCondition where = {})
{
    // The shared columns are named through the sales view for every family, so the three views
    // must keep the same names for them. Goods and account codes both filter on Sub_Code.
    TFilterColumns columns{{Role::Date, v(f.Date)},
                           {Role::Number, v(f.Code)},
                           {Role::Person, v(SaleV::Person_Code)},
                           {Role::GoodsCode, v(SaleV::Sub_Code)},
                           {Role::AccountCode, v(SaleV::Sub_Code)}};
    if (!f.Kind.isEmpty())
        columns.set(Role::KindList, v(f.Kind));
    if (f.HasWarehouse) {
        columns.set(Role::Warehouse, v(SaleV::Warehouse_Code));
        columns.set(Role::Barcode, v(SaleV::Barcode));
    }
    // Kind terms are dropped for a family without a kind column, since there is nothing to compare
    // them with; the other terms pass on unchanged.
    TReportFilter terms;
    for (const TFilterTerm &term : params.Terms())
        if (term.Role != Role::KindList || !f.Kind.isEmpty())
            terms << term;
    where.andAlso(RenderFilter(terms, columns));
    // The joins come before WHERE and must hold no placeholders, because only the filter's values
    // are passed on from here.
    SqlCondition sql(QStringLiteral(" FROM %1 V").arg(f.View) + joins);
    return sql.append(where.whereClause(), where.values());
}

// The person of a row: 0 for a document without one, so that both engines order and group it alike.
QString personColumn()
{
    return QStringLiteral("COALESCE(%1, 0)").arg(v(SaleV::Person_Code));
}

// "<sign> * <amount>" over the rows, or its sum per document, as a 64-bit integer.
SqlCondition signedAmount(const SqlCondition &sign, const QString &amount, bool summed, const QString &name)
{
    // The sign goes inside the sum, so each row is signed by its own tag and nature: return rows
    // of 300 and 200 give -500. The cast is outside, converting the total once.
    const QString product = sign.sql() + QStringLiteral(" * ") + amount;
    return SqlCondition(QStringLiteral(", CAST(%1 AS BIGINT) AS %2").arg(summed ? QStringLiteral("SUM(%1)").arg(product) : product, name),
                        sign.values());
}

// The statement of each person, a row per document or per document row.
SqlCondition peopleRows(const TReportParams &params, bool perRow)
{
    const TTradeFamily &f = familyOf(params);
    const QString person = personColumn();
    const QString kind = f.Kind.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(50))") : v(f.Kind);
    // Each plain column selected per document must also be a grouping key. The kind is added below
    // only when it is a real column, as the NULL constant needs no grouping.
    QStringList keys{person, v(f.Code), v(f.Date)};
    QString columns = QStringLiteral("SELECT %1 AS %2, %3 AS %4, %5 AS %6, %7 AS %8")
                          .arg(person, R::Person_Code, v(f.Code), R::DocCode, v(f.Date), R::EventDate, kind, R::OperationType);
    if (perRow) {
        // Expense rows get constant zeros, so the query never asks their view for a quantity or
        // price.
        const bool expense = &f == &Expenses;
        columns += QStringLiteral(", %1 AS %2, S.%3 AS %4, S.%5 AS %6, %7 AS %8, %9 AS %10")
                       .arg(v(SaleV::Entry_No), R::Entry_No, Subs::SubAcc_Name, R::DocDescription, Subs::Unit_Name, R::Unit_Name,
                            expense ? QStringLiteral("0.0") : QStringLiteral("COALESCE(%1, 0)").arg(v(SaleV::Quantity)), R::Quantity,
                            expense ? QStringLiteral("0") : orZero(SaleV::Price), R::Price);
    } else {
        columns += QStringLiteral(", %1 AS %2").arg(v(f.Documents), R::DocDescription);
        keys << v(f.Documents);
        if (!f.Kind.isEmpty())
            keys << v(f.Kind);
    }
    SqlCondition sql(columns);
    const SqlCondition sign = signOf(f);
    // The sign's text is repeated in all three amounts, so its values are bound three times, once
    // for each.
    for (const SqlCondition &amount : {signedAmount(sign, orZero(f.Amount), !perRow, R::TotalAmount),
                                       signedAmount(sign, orZero(f.Discount), !perRow, R::TotalDiscount),
                                       signedAmount(sign, orZero(SaleV::SumTaxDuty), !perRow, R::TotalTaxDuty)})
        sql.append(amount.sql(), amount.values());
    // A left join keeps a row whose account is not found, with its name and unit NULL.
    const QString joins = perRow ? QStringLiteral(" LEFT JOIN %1 S ON S.%2 = V.%2").arg(Subs::Table, Subs::Sub_Code) : QString();
    const SqlCondition from = familyRows(f, params, joins);
    sql.append(from.sql(), from.values());
    if (perRow)
        return sql.append(QStringLiteral(" ORDER BY %1, %2, %3, %4").arg(person, v(f.Date), v(f.Code), v(SaleV::Entry_No)));
    sql.append(QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", ")));
    return sql.append(QStringLiteral(" ORDER BY %1, %2, %3").arg(person, v(f.Date), v(f.Code)));
}

} // namespace

namespace TMethods {

SqlCondition PeopleLedgerRows(const TReportParams &Params)
{
    return peopleRows(Params, false);
}

SqlCondition PeopleDetailLedgerRows(const TReportParams &Params)
{
    return peopleRows(Params, true);
}

SqlCondition GoodsLedgerRows(const TReportParams &Params)
{
    // Goods are bought and sold; expenses have no goods.
    const TTradeFamily &f = &familyOf(Params) == &Purchases ? Purchases : Sales;
    const QString person = personColumn();
    // The columns as "expression AS name".
    const QList<std::pair<QString, QString>> columns{{v(SaleV::Sub_Code), R::Sub_Code},
                                                     {QStringLiteral("S.") + Subs::SubAcc_Name, R::SubAcc_Name},
                                                     {QStringLiteral("S.") + Subs::Unit_Name, R::Unit_Name},
                                                     {v(f.Code), R::DocCode},
                                                     {v(f.Date), R::EventDate},
                                                     {v(SaleV::Entry_No), R::Entry_No},
                                                     {person, R::Person_Code},
                                                     {QStringLiteral("P.") + People::FullName, R::FullName},
                                                     {QStringLiteral("P.") + People::Mobile, R::Mobile},
                                                     {orZero(SaleV::Quantity), R::Quantity},
                                                     {orZero(SaleV::Price), R::Price},
                                                     {orZero(f.Amount), R::TotalPrice},
                                                     {orZero(f.Discount), R::TotalDiscount},
                                                     {orZero(SaleV::SumTaxDuty), R::TotalTaxDuty}};
    QStringList selected;
    for (const auto &[expression, name] : columns)
        selected << expression + QStringLiteral(" AS ") + name;
    SqlCondition sql(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(", "));
    // A tag outside the list, or a NULL one, gives -1. Tag 7 gives 1 for a sale but -1 for a
    // purchase, and tag 4 gives -1 for both. The account's nature plays no part here.
    SqlCondition side = SqlCondition::in(v(f.Tag), f.ForwardTags);
    sql.append(QStringLiteral("CASE WHEN ") + side.sql() + QStringLiteral(" THEN 1 ELSE -1 END AS ") + R::CreditDebit, side.values());
    // The party is joined on the raw person code, not on the one with 0 for NULL, so a document
    // without a person keeps its row with a NULL name and mobile.
    const QString joins = QStringLiteral(" LEFT JOIN %1 S ON S.%2 = V.%2 LEFT JOIN %3 P ON P.%4 = V.%5")
                              .arg(Subs::Table, Subs::Sub_Code, People::Table, People::Person_Code, SaleV::Person_Code);
    // The group condition is passed in first and the report's own terms are added to it with AND,
    // so they can only narrow the goods rows.
    const SqlCondition from = familyRows(f, Params, joins, SqlCondition::equals(v(SaleV::Group_Code), GoodsGroup));
    sql.append(from.sql(), from.values());
    return sql.append(
        QStringLiteral(" ORDER BY %1, %2, %3, %4, %5").arg(v(SaleV::Sub_Code), person, v(f.Date), v(f.Code), v(SaleV::Entry_No)));
}

} // namespace TMethods
