#include "data/MethodsReports.h"

#include "data/MethodsCheques.h"
#include "data/MethodsLists.h"
#include "data/TableNames.h"

namespace {

namespace SF = Db::View_DisplaySaleFactor;
namespace PF = Db::View_DisplayPurchaseFactor;
namespace EF = Db::View_DisplayExpenseFactor;
namespace DE = Db::Jobs_Depreciation_Expense;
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

// The kind tag of a return, on sale and purchase documents.
constexpr int ReturnTag = 4;

const TReportSource SaleInvoiceSource{
    SF::Table,
    {{Role::Number, SF::Sale_Code}, {Role::Date, SF::Sale_Date}, {Role::Person, SF::Person_Code},
     {Role::Warehouse, SF::Warehouse_Code}, {Role::KindList, SF::Exit_Type}, {Role::GoodsCode, SF::Sub_Code},
     {Role::Barcode, SF::Barcode}},
    {SF::Sale_Code, SF::Entry_No}};

const TReportSource PurchaseInvoiceSource{
    PF::Table,
    {{Role::Number, PF::Purchase_Code}, {Role::Date, PF::Purchase_Date}, {Role::Person, PF::Person_Code},
     {Role::Warehouse, PF::Warehouse_Code}, {Role::KindList, PF::Entry_Type}, {Role::GoodsCode, PF::Sub_Code},
     {Role::Barcode, PF::Barcode}},
    {PF::Purchase_Code, PF::Entry_No}};

const TReportSource ExpenseInvoiceSource{
    EF::Table,
    {{Role::Number, EF::Expense_Code}, {Role::Date, EF::Expense_Date}, {Role::Person, EF::Person_Code},
     {Role::AccountCode, EF::Sub_Code}},
    {EF::Expense_Code, EF::Entry_No}};

const TReportSource DepreciationSource{
    DE::Table,
    {{Role::Number, DE::Depreciation_Code}, {Role::Date, DE::Depreciation_Date}, {Role::AccountCode, DE::Sub_Code}},
    {DE::Depreciation_Code}};

QVariant int64Value(std::int64_t v)
{
    return QVariant::fromValue<qlonglong>(v);
}

// The date column within the two dates; an empty date leaves its end open.
SqlCondition dateRange(const QString &column, const QString &from, const QString &to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return SqlCondition::between(column, from, to);
    if (!from.isEmpty())
        return SqlCondition::atLeast(column, from);
    if (!to.isEmpty())
        return SqlCondition::atMost(column, to);
    return SqlCondition();
}

// One branch of the person sums: "SELECT person, sums FROM source WHERE dates [AND where]
// GROUP BY person", the sums' own values first.
SqlCondition personSums(const QString &person, const SqlCondition &sums, const QString &from, SqlCondition where)
{
    SqlCondition branch(QStringLiteral("SELECT %1 AS Person_Code, ").arg(person) + sums.sql(), sums.values());
    branch.append(QStringLiteral(" FROM ") + from);
    branch.append(where.whereClause(), where.values());
    return branch.append(QStringLiteral(" GROUP BY ") + person);
}

// "SUM(CASE WHEN <tag> = 4 THEN 0 ELSE <amount> END) AS <total>, SUM(... THEN <amount> ...) AS <returns>"
QString sumsBesideReturns(const QString &tag, const QString &amount, const QString &total, const QString &returns)
{
    return QStringLiteral("SUM(CASE WHEN %1 = %5 THEN 0 ELSE %2 END) AS %3, SUM(CASE WHEN %1 = %5 THEN %2 ELSE 0 END) AS %4")
        .arg(tag, amount, total, returns)
        .arg(ReturnTag);
}

// Money into or out of the cash box and the banks by place: "... AS Cash, ... AS Bank".
SqlCondition sumsByPlace(const QString &place, const QString &amount)
{
    return SqlCondition(QStringLiteral("SUM(CASE WHEN %1 = ? THEN %2 ELSE 0 END) AS Cash, "
                                       "SUM(CASE WHEN %1 = ? THEN %2 ELSE 0 END) AS Bank")
                            .arg(place, amount),
                        {PaymentTypeCashBox, PaymentTypeBank});
}

// Documents and money of one side per person: the document branch with its totals and returns
// (D.T, D.R), the money branch by place (M.Cash, M.Bank), for people with either.
SqlCondition sideSums(const SqlCondition &documents, const SqlCondition &money)
{
    SqlCondition sql(QStringLiteral(
        "SELECT X.%1 AS PersonCode, COALESCE(D.T, 0) AS SumTotalAmount, COALESCE(D.R, 0) AS SumReturnAmount, "
        "COALESCE(M.Cash, 0) AS SumCashAmount, COALESCE(M.Bank, 0) AS SumBankAmount FROM %2 X LEFT JOIN (")
                         .arg(People::Person_Code, People::Table));
    sql.append(documents.sql(), documents.values());
    sql.append(QStringLiteral(") D ON D.Person_Code = X.%1 LEFT JOIN (").arg(People::Person_Code));
    sql.append(money.sql(), money.values());
    return sql.append(QStringLiteral(") M ON M.Person_Code = X.%1 WHERE D.Person_Code IS NOT NULL OR M.Person_Code IS NOT NULL")
                          .arg(People::Person_Code));
}

// The money branch of a side: rows into the cash box or a bank within the dates.
SqlCondition moneySums(const QString &table, const QString &person, const QString &amount, const QString &place,
                       const QString &date, const QString &from, const QString &to, const SqlCondition &which = {})
{
    SqlCondition where = SqlCondition::in(place, {PaymentTypeCashBox, PaymentTypeBank});
    where.andAlso(dateRange(date, from, to)).andAlso(which);
    return personSums(person, sumsByPlace(place, amount), table, where);
}

} // namespace

SqlCondition SourceRows(const TReportSource &Source, const TReportParams &Params)
{
    SqlCondition sql(QStringLiteral("SELECT * FROM ") + Source.From);
    const SqlCondition where = RenderFilter(Params.Terms(), Source.Columns);
    sql.append(where.whereClause(), where.values());
    return sql.append(QStringLiteral(" ORDER BY ") + Source.Order.join(QStringLiteral(", ")));
}

namespace TMethods {

SqlCondition SaleInvoiceRows(const TReportParams &Params) { return SourceRows(SaleInvoiceSource, Params); }
SqlCondition PurchaseInvoiceRows(const TReportParams &Params) { return SourceRows(PurchaseInvoiceSource, Params); }
SqlCondition ExpenseInvoiceRows(const TReportParams &Params) { return SourceRows(ExpenseInvoiceSource, Params); }
SqlCondition DepreciationRows(const TReportParams &Params) { return SourceRows(DepreciationSource, Params); }

SqlCondition PeopleListRows(const TReportParams &Params)
{
    const SqlCondition people = RenderFilter(Params.Terms(), TFilterColumns{{Role::Person, People::Person_Code}});
    return SelectPeople(people, Params.PersonKind).Ordered();
}

SqlCondition PartySumsRows(const TReportParams &Params)
{
    SqlCondition sums;
    QString columns;
    switch (Params.Type) {
    case SellerBuyerList:
        sums = CalculateAllSalePurchasePayOffAmount(Params.FromDate, Params.ToDate);
        columns = QStringLiteral("F.SumSaleAmount, F.SumReturnSaleAmount, F.SumPurchaseAmount, F.SumReturnPurchaseAmount, "
                                 "F.SumExpenseAmount, F.SumPaymentAmount, F.SumReceivedAmount");
        break;
    case SellersList: sums = CalculateAllPurchaseAmount(Params.FromDate, Params.ToDate); break;
    case BuyersList: sums = CalculateAllSaleAmount(Params.FromDate, Params.ToDate); break;
    case SellerExpenseList: sums = CalculateAllExpenseAmount(Params.FromDate, Params.ToDate); break;
    default: return SqlCondition();
    }
    if (columns.isEmpty())
        columns = QStringLiteral("F.SumTotalAmount, F.SumReturnAmount, F.SumCashAmount, F.SumBankAmount");
    SqlCondition sql(QStringLiteral("SELECT F.PersonCode, P.%1, P.%2, P.%3, ").arg(People::FullName, People::Mobile, People::NationalIdentity)
                     + columns + QStringLiteral(" FROM ("));
    sql.append(sums.sql(), sums.values());
    sql.append(QStringLiteral(") F INNER JOIN %1 P ON P.%2 = F.PersonCode").arg(People::Table, People::Person_Code));
    // The dates are the function's; the rest of the parameters choose people.
    TReportParams people = Params;
    people.FromDate.clear();
    people.ToDate.clear();
    SqlCondition where = RenderFilter(people.Terms(), TFilterColumns{{Role::Person, QStringLiteral("F.PersonCode")}});
    if (Params.Type == SellerBuyerList) // the pay-off sums list every person; this list, those who traded
        where.andAlso(SqlCondition(QStringLiteral("F.SumSaleAmount <> 0 OR F.SumReturnSaleAmount <> 0 OR F.SumPurchaseAmount <> 0 "
                                                  "OR F.SumReturnPurchaseAmount <> 0 OR F.SumExpenseAmount <> 0")));
    sql.append(where.whereClause(), where.values());
    return sql.append(QStringLiteral(" ORDER BY P.%1, F.PersonCode").arg(People::FullName));
}

SqlCondition CalculateAllSalePurchasePayOffAmount(const QString &FromDate, const QString &ToDate, std::int64_t PersonCode)
{
    const bool one = PersonCode > 0;
    const auto only = [&](const QString &column) {
        return one ? SqlCondition::equals(column, int64Value(PersonCode)) : SqlCondition();
    };
    const QString saleFrom = QStringLiteral("%1 H INNER JOIN %2 D ON D.%3 = H.%4")
                                 .arg(Sale::Table, SaleRow::Table, SaleRow::Sale_Code, Sale::Sale_Code);
    const SqlCondition sales = personSums(
        QStringLiteral("H.") + Sale::Person_Code,
        SqlCondition(sumsBesideReturns(QStringLiteral("H.") + Sale::ExitType_Tag, QStringLiteral("D.") + SaleRow::SumAmount,
                                       QStringLiteral("S"), QStringLiteral("RS"))),
        saleFrom, dateRange(QStringLiteral("H.") + Sale::Sale_Date, FromDate, ToDate).andAlso(only(QStringLiteral("H.") + Sale::Person_Code)));
    const QString purchaseFrom = QStringLiteral("%1 H INNER JOIN %2 D ON D.%3 = H.%4")
                                     .arg(Purchase::Table, PurchaseRow::Table, PurchaseRow::Purchase_Code, Purchase::Purchase_Code);
    const SqlCondition purchases = personSums(
        QStringLiteral("H.") + Purchase::Person_Code,
        SqlCondition(sumsBesideReturns(QStringLiteral("H.") + Purchase::EntryType_Tag,
                                       QStringLiteral("D.") + PurchaseRow::SumAmount, QStringLiteral("P"), QStringLiteral("RP"))),
        purchaseFrom,
        dateRange(QStringLiteral("H.") + Purchase::Purchase_Date, FromDate, ToDate).andAlso(only(QStringLiteral("H.") + Purchase::Person_Code)));
    const QString expenseFrom = QStringLiteral("%1 H INNER JOIN %2 D ON D.%3 = H.%4")
                                    .arg(Expense::Table, ExpenseRow::Table, ExpenseRow::Expense_Code, Expense::Expense_Code);
    const SqlCondition expenses = personSums(
        QStringLiteral("H.") + Expense::Person_Code, SqlCondition(QStringLiteral("SUM(D.%1) AS E").arg(ExpenseRow::SumAmount)),
        expenseFrom,
        dateRange(QStringLiteral("H.") + Expense::Expense_Date, FromDate, ToDate).andAlso(only(QStringLiteral("H.") + Expense::Person_Code)));
    const SqlCondition payments = personSums(
        Payment::Person_Code, SqlCondition(QStringLiteral("SUM(%1) AS Pm").arg(Payment::Amount)), Payment::Table,
        dateRange(Payment::PayOff_Date, FromDate, ToDate).andAlso(only(Payment::Person_Code)));
    const SqlCondition receipts = personSums(
        Receipt::Person_Code, SqlCondition(QStringLiteral("SUM(%1) AS Rc").arg(Receipt::Amount)), Receipt::Table,
        dateRange(Receipt::PayOff_Date, FromDate, ToDate).andAlso(only(Receipt::Person_Code)));

    SqlCondition sql(QStringLiteral(
        "SELECT X.%1 AS PersonCode, COALESCE(S.S, 0) AS SumSaleAmount, COALESCE(S.RS, 0) AS SumReturnSaleAmount, "
        "COALESCE(P.P, 0) AS SumPurchaseAmount, COALESCE(P.RP, 0) AS SumReturnPurchaseAmount, "
        "COALESCE(E.E, 0) AS SumExpenseAmount, COALESCE(Pm.Pm, 0) AS SumPaymentAmount, "
        "COALESCE(Rc.Rc, 0) AS SumReceivedAmount FROM %2 X")
                         .arg(People::Person_Code, People::Table));
    for (const auto &[branch, alias] : {std::pair{&sales, "S"}, {&purchases, "P"}, {&expenses, "E"}, {&payments, "Pm"},
                                        {&receipts, "Rc"}}) {
        sql.append(QStringLiteral(" LEFT JOIN ("), {});
        sql.append(branch->sql(), branch->values());
        sql.append(QStringLiteral(") %1 ON %1.Person_Code = X.%2").arg(QLatin1String(alias), People::Person_Code));
    }
    const SqlCondition person = only(QStringLiteral("X.") + People::Person_Code);
    return sql.append(person.whereClause(), person.values());
}

SqlCondition CalculateAllSaleAmount(const QString &FromDate, const QString &ToDate)
{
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
    return sideSums(purchases,
                    moneySums(Payment::Table, Payment::Person_Code, Payment::Amount, Payment::PaymentType, Payment::PayOff_Date,
                              FromDate, ToDate, SqlCondition(Payment::Expense_Code + QStringLiteral(" IS NULL"))));
}

SqlCondition CalculateAllExpenseAmount(const QString &FromDate, const QString &ToDate)
{
    const SqlCondition expenses = personSums(
        QStringLiteral("H.") + Expense::Person_Code,
        SqlCondition(QStringLiteral("SUM(D.%1) AS T, 0 AS R").arg(ExpenseRow::SumAmount)),
        QStringLiteral("%1 H INNER JOIN %2 D ON D.%3 = H.%4")
            .arg(Expense::Table, ExpenseRow::Table, ExpenseRow::Expense_Code, Expense::Expense_Code),
        dateRange(QStringLiteral("H.") + Expense::Expense_Date, FromDate, ToDate));
    return sideSums(expenses,
                    moneySums(Payment::Table, Payment::Person_Code, Payment::Amount, Payment::PaymentType, Payment::PayOff_Date,
                              FromDate, ToDate, SqlCondition(Payment::Expense_Code + QStringLiteral(" IS NOT NULL"))));
}

bool OpenCalculateSalePurchasePayOffAmount(ReportQuery &Query, std::int64_t PersonCode, const QString &FromDate,
                                           const QString &ToDate)
{
    if (PersonCode <= 0) { // a document without a person has no balance row
        Query.assign({}, {});
        return true;
    }
    return Query.open(CalculateAllSalePurchasePayOffAmount(FromDate, ToDate, PersonCode));
}

bool OpenJobsSellerQuery(ReportQuery &Query)
{
    namespace J = Db::Jobs;
    return Query.open(SqlCondition(
        QStringLiteral("SELECT TRIM(COALESCE(%1, '') || ' ' || COALESCE(%2, '')) AS FullName, %3, %4, %5, %6, %7, %8, %9, %10, %11 "
                       "FROM %12")
            .arg(J::FirstName, J::LastName, J::NationalIdentity, J::EconomicCode, J::PostalCode, J::CaseNumber, J::LicenseCode,
                 J::Telephone, J::Fax)
            .arg(J::Mobile, J::Address, J::Table)));
}

bool OpenInvoicePersonQuery(ReportQuery &Query, std::int64_t PersonCode)
{
    // The address as typed. Rows stored by earlier versions may hold, untyped, the name of the
    // province a new person is shown with and the separator the city would have followed:
    // that is no address.
    namespace Ostan = Db::Jobs_Ostan;
    return Query.open(SqlCondition(
        QStringLiteral("SELECT P.%1, P.%2, P.%3, P.%4, P.%5, P.%6, P.%7, P.%8, ")
                .arg(People::FullName, People::NationalIdentity, People::EconomicCode, People::PostalCode, People::RegNumber,
                     People::Mobile, People::Tel, People::Fax)
            + QStringLiteral("CASE WHEN TRIM(P.%1) = TRIM(O.%2 || ' -') THEN '' ELSE P.%1 END AS %1 ").arg(People::Address, Ostan::OstanName)
            + QStringLiteral("FROM %1 P LEFT JOIN %2 O ON O.%3 = P.%4 WHERE P.%5 = ?")
                  .arg(People::Table, Ostan::Table, Ostan::OstanCode, People::OstanCode, People::Person_Code),
        {int64Value(PersonCode)}));
}

} // namespace TMethods

std::int64_t PersonBalanceFromSums(Byte Kind, std::int64_t S, std::int64_t RS, std::int64_t P, std::int64_t RP,
                                   std::int64_t E, std::int64_t Pm, std::int64_t Rc)
{
    const std::int64_t owedByPerson = (S - RS) - (P - RP) + (Pm - Rc);
    switch (Kind) {
    case 0: return owedByPerson;
    case 1: return -owedByPerson;
    case 5: return E - (Pm - Rc);
    default: return 0;
    }
}
