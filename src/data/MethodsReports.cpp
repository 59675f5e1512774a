#include "data/MethodsReports.h"

namespace {

struct LedgerSource {
    TReportType type;
    const char *source;
    const char *order;
};

const LedgerSource LedgerSources[] = {
    {DisplaySaleInvoice, "View_DisplaySaleFactor", "Sale_Code, Entry_No"},
    {PrintOnThermalPrinter, "View_DisplaySaleFactor", "Sale_Code, Entry_No"},
    {DisplaySimpleSaleInvoice, "View_DisplaySaleFactor", "Sale_Code, Entry_No"},
    {DisplayPurchaseInvoice, "View_DisplayPurchaseFactor", "Purchase_Code, Entry_No"},
    {DisplayExpenseInvoice, "View_DisplayExpenseFactor", "Expense_Code, Entry_No"},
    {DisplayDepreciationExpense, "Jobs_Depreciation_Expense", "Depreciation_Code"},
};

// One branch of the person sums: a grouped sum per person within the dates, optionally one person.
QString personSums(const QString &select, const QString &from, const QString &dateColumn, bool onePerson)
{
    QString sql = QStringLiteral("SELECT Person_Code, %1 FROM %2 WHERE %3 BETWEEN ? AND ?").arg(select, from, dateColumn);
    if (onePerson)
        sql += QStringLiteral(" AND Person_Code = ?");
    return sql + QStringLiteral(" GROUP BY Person_Code");
}

} // namespace

namespace TMethods {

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

bool OpenLedgerReportQuery(ReportQuery &Query, TReportType RpType, const SqlCondition &Condition)
{
    const SqlCondition statement = LedgerReportStatement(RpType, Condition);
    if (statement.isEmpty()) {
        Query.close();
        return false;
    }
    return Query.open(statement);
}

SqlCondition CalculateAllSalePurchasePayOffAmount(const QString &FromDate, const QString &ToDate, std::int64_t PersonCode)
{
    const bool one = PersonCode > 0;
    // Returns carry kind tag 4 on their document.
    const QString sales = personSums(
        QStringLiteral("SUM(CASE WHEN H.ExitType_Tag = 4 THEN 0 ELSE D.SumAmount END) AS S, "
                       "SUM(CASE WHEN H.ExitType_Tag = 4 THEN D.SumAmount ELSE 0 END) AS RS"),
        QStringLiteral("Jobs_Sale H INNER JOIN Jobs_Sale_Detail D ON D.Sale_Code = H.Sale_Code"), QStringLiteral("H.Sale_Date"),
        one);
    const QString purchases = personSums(
        QStringLiteral("SUM(CASE WHEN H.EntryType_Tag = 4 THEN 0 ELSE D.SumAmount END) AS P, "
                       "SUM(CASE WHEN H.EntryType_Tag = 4 THEN D.SumAmount ELSE 0 END) AS RP"),
        QStringLiteral("Jobs_Purchase H INNER JOIN Jobs_Purchase_Detail D ON D.Purchase_Code = H.Purchase_Code"),
        QStringLiteral("H.Purchase_Date"), one);
    const QString expenses = personSums(QStringLiteral("SUM(D.SumAmount) AS E"),
                                        QStringLiteral("Jobs_Expense H INNER JOIN Jobs_Expense_Detail D ON D.Expense_Code = H.Expense_Code"),
                                        QStringLiteral("H.Expense_Date"), one);
    const QString payments = personSums(QStringLiteral("SUM(Amount) AS Pm"), QStringLiteral("Jobs_PurchaseCheckout"),
                                        QStringLiteral("PayOff_Date"), one);
    const QString receipts = personSums(QStringLiteral("SUM(Amount) AS Rc"), QStringLiteral("Jobs_SaleCheckout"),
                                        QStringLiteral("PayOff_Date"), one);
    QString sql = QStringLiteral(
        "SELECT X.Person_Code AS PersonCode, COALESCE(S.S, 0) AS SumSaleAmount, COALESCE(S.RS, 0) AS SumReturnSaleAmount, "
        "COALESCE(P.P, 0) AS SumPurchaseAmount, COALESCE(P.RP, 0) AS SumReturnPurchaseAmount, "
        "COALESCE(E.E, 0) AS SumExpenseAmount, COALESCE(Pm.Pm, 0) AS SumPaymentAmount, "
        "COALESCE(Rc.Rc, 0) AS SumReceivedAmount "
        "FROM Jobs_People X "
        "LEFT JOIN (%1) S ON S.Person_Code = X.Person_Code "
        "LEFT JOIN (%2) P ON P.Person_Code = X.Person_Code "
        "LEFT JOIN (%3) E ON E.Person_Code = X.Person_Code "
        "LEFT JOIN (%4) Pm ON Pm.Person_Code = X.Person_Code "
        "LEFT JOIN (%5) Rc ON Rc.Person_Code = X.Person_Code")
                      .arg(sales, purchases, expenses, payments, receipts);
    QVariantList values;
    for (int branch = 0; branch < 5; ++branch) {
        values << FromDate << ToDate;
        if (one)
            values << QVariant::fromValue<qlonglong>(PersonCode);
    }
    if (one) {
        sql += QStringLiteral(" WHERE X.Person_Code = ?");
        values << QVariant::fromValue<qlonglong>(PersonCode);
    }
    return SqlCondition(sql, values);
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
    return Query.open(SqlCondition(QStringLiteral(
        "SELECT TRIM(COALESCE(FirstName, '') || ' ' || COALESCE(LastName, '')) AS FullName, NationalIdentity, "
        "EconomicCode, PostalCode, CaseNumber, LicenseCode, Telephone, Fax, Mobile, Address FROM Jobs")));
}

bool OpenInvoicePersonQuery(ReportQuery &Query, std::int64_t PersonCode)
{
    // The address as typed. Rows stored by earlier versions may hold, untyped, the name of the
    // province a new person is shown with and the separator the city would have followed:
    // that is no address.
    return Query.open(SqlCondition(
        QStringLiteral("SELECT P.FullName, P.NationalIdentity, P.EconomicCode, P.PostalCode, P.RegNumber, P.Mobile, P.Tel, P.Fax, "
                       "CASE WHEN TRIM(P.Address) = TRIM(O.OstanName || ' -') THEN '' ELSE P.Address END AS Address "
                       "FROM Jobs_People P LEFT JOIN Jobs_Ostan O ON O.OstanCode = P.OstanCode WHERE P.Person_Code = ?"),
        {QVariant::fromValue<qlonglong>(PersonCode)}));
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
