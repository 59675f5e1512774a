#include "trade/JobSaleReviewUnit.h"

const QString SaleReviewCaption = QStringLiteral("مرور اسناد فروش یا ارائه خدمات");

SqlCondition SaleReviewStatement(std::int64_t PersonCode)
{
    SqlCondition statement(QStringLiteral(
        "SELECT S.Sale_Code, S.Conjunction_No, S.Sale_Date, S.Doc_Type, S.Person_Code, S.Exit_Type, S.ExitType_Tag, "
        "S.Warehouse_Code, S.TotalAmount, S.SumDiscount, S.NetTotalAmount, S.SumTotalTaxDuty, S.PayableAmount, "
        "S.BuyerType, S.IsSumOver, S.IsRefusal, S.SaleDocuments, P.FullName, W.Warehouse_Name AS WarehouseName "
        "FROM Jobs_Sale S LEFT JOIN Jobs_People P ON P.Person_Code = S.Person_Code "
        "LEFT JOIN Jobs_Warehouse W ON W.Warehouse_Code = S.Warehouse_Code"));
    if (PersonCode > 0)
        statement.append(QStringLiteral(" WHERE S.Person_Code = ?"), {qlonglong(PersonCode)});
    statement.append(QStringLiteral(" ORDER BY S.Sale_Code"));
    return statement;
}

SqlCondition SaleReviewRowsStatement(std::int64_t SaleCode)
{
    return SqlCondition(QStringLiteral(
                            "SELECT D.Sale_Code, D.Entry_No, D.General_Code, D.Sub_Code, D.Detail_Code, D.Quantity, D.UnitName, "
                            "D.Price, D.TotalPrice, D.DiscountAmount, D.NetAmount, D.TaxValueApplied, D.Tax, D.Duty, "
                            "D.SumTaxDuty, D.SumAmount, "
                            "COALESCE(G.GenAcc_Name, '') "
                            "|| CASE WHEN COALESCE(D.Sub_Code, 0) <> 0 THEN '/' || COALESCE(A.SubAcc_Name, '') ELSE '' END "
                            "|| CASE WHEN COALESCE(D.Detail_Code, 0) <> 0 THEN '/' || COALESCE(T.DetAcc_Name, '') ELSE '' END AS AccName "
                            "FROM Jobs_Sale_Detail D LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code "
                            "LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code "
                            "LEFT JOIN Detail_Accounts T ON T.Detail_Code = D.Detail_Code "
                            "WHERE D.Sale_Code = ? ORDER BY D.Entry_No"),
                        {qlonglong(SaleCode)});
}

QList<TTradeColumn> SaleReviewColumns(bool Trading)
{
    QList<TTradeColumn> columns{{QStringLiteral("Sale_Code"), QStringLiteral("سند")},
                                {QStringLiteral("Conjunction_No"), QStringLiteral("عطف")},
                                {QStringLiteral("Sale_Date"), QStringLiteral("تاريخ")},
                                {QStringLiteral("Doc_Type"), QStringLiteral("وضعيت سند")},
                                {QStringLiteral("Person_Code"), QStringLiteral("طرف حساب"), false},
                                {QStringLiteral("FullName"), QStringLiteral("طرف حساب")},
                                {QStringLiteral("Exit_Type"), QStringLiteral("نوع فاکتور")},
                                {QStringLiteral("ExitType_Tag"), QStringLiteral("کد نوع فاکتور"), false},
                                {QStringLiteral("Warehouse_Code"), QStringLiteral("انبار"), false},
                                {QStringLiteral("TotalAmount"), QStringLiteral("مبلغ کل")},
                                {QStringLiteral("SumDiscount"), QStringLiteral("تخفيفات")},
                                {QStringLiteral("NetTotalAmount"), QStringLiteral("مبلغ خالص")},
                                {QStringLiteral("SumTotalTaxDuty"), QStringLiteral("جمع ماليات")},
                                {QStringLiteral("PayableAmount"), QStringLiteral("قابل پرداخت")},
                                {QStringLiteral("BuyerType"), QStringLiteral("نوع خريدار"), false},
                                {QStringLiteral("IsSumOver"), QStringLiteral("تجميع"), false},
                                {QStringLiteral("IsRefusal"), QStringLiteral("امتناع"), false},
                                {QStringLiteral("SaleDocuments"), QStringLiteral("شرح و مستندات")}};
    if (Trading)
        columns.insert(9, {QStringLiteral("WarehouseName"), QStringLiteral("نام انبار")});
    return columns;
}

QList<TTradeColumn> SaleReviewRowColumns()
{
    QList<TTradeColumn> columns = SaleWindowSide().RowColumns;
    columns.removeLast(); // the barcode
    columns.insert(4, {QStringLiteral("AccName"), QStringLiteral("نام حساب/کالا")});
    return columns;
}
