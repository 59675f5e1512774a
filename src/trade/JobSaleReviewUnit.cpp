/*
 * Supplies the column lists and SELECT statements from which the sale and purchase reviews list
 * invoices and the rows of one invoice. Each side is a constant record, built once, and both the
 * statements and the grids take their columns from it, so a stored column added there reaches
 * query and grid together. Names of the party, the warehouse and the accounts come from joins and
 * are therefore kept out of the stored columns. The functions only build text and bound values;
 * running a statement is left to the caller.
 */
#include "trade/JobSaleReviewUnit.h"

#include <QStringList>

#include "data/DmRulesTradeDocuments.h"

namespace {

// These three are filled by the joins, not read from the invoice or row table. StoredColumns must
// skip them, or the SELECT would ask the aliased table for a column that comes from elsewhere.
const QString FullName = QStringLiteral("FullName");
const QString WarehouseName = QStringLiteral("WarehouseName");
const QString AccName = QStringLiteral("AccName");

// The stored columns of a column list, each prefixed by the table's alias.
QString StoredColumns(const QList<TTradeColumn> &columns, const QString &alias)
{
    // With alias S, the fields Person_Code, FullName, Exit_Type give "S.Person_Code, S.Exit_Type".
    // The flag some columns carry as false is not looked at, so those columns are read as well.
    QStringList out;
    for (const TTradeColumn &c : columns)
        if (c.Field != FullName && c.Field != WarehouseName && c.Field != AccName)
            out << alias + QLatin1Char('.') + c.Field;
    return out.join(QStringLiteral(", "));
}

} // namespace

const TTradeReviewSide &SaleReviewSide()
{
    // The values are positional and must follow the member order of TTradeReviewSide. The invoice
    // window's side is kept as a function pointer, so it is built only when something asks for it.
    static const TTradeReviewSide side{
        &SaleWindowSide,
        QStringLiteral("مرور اسناد فروش یا ارائه خدمات"),
        QStringLiteral("frmJobSaleReview"),
        QStringLiteral("DBGridJobSaleReview"),
        QStringLiteral("DBGridJobSaleDetailReview"),
        QStringLiteral("SpBtnEditSaleDoc"),
        15,
        210,
        {QStringLiteral("نمایش سند ساده"), QStringLiteral("نمایش سند کامل")},
        {{QStringLiteral("Sale_Code"), QStringLiteral("سند")},
         {QStringLiteral("Conjunction_No"), QStringLiteral("عطف")},
         {QStringLiteral("Sale_Date"), QStringLiteral("تاريخ")},
         {QStringLiteral("Doc_Type"), QStringLiteral("وضعيت سند")},
         {QStringLiteral("Person_Code"), QStringLiteral("طرف حساب"), false},
         {FullName, QStringLiteral("طرف حساب")},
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
         {QStringLiteral("SaleDocuments"), QStringLiteral("شرح و مستندات")}}};
    return side;
}

const TTradeReviewSide &PurchaseReviewSide()
{
    // The first nine columns match the sale's in meaning and order, with Warehouse_Code at index 8
    // in both; TradeReviewColumns depends on that.
    static const TTradeReviewSide side{
        &PurchaseWindowSide,
        QStringLiteral("مرور اسناد خرید یا دریافت خدمات"),
        QStringLiteral("frmJobPurchaseReview"),
        QStringLiteral("DBGridJobPurchaseReview"),
        QStringLiteral("DBGridJobPurchaseDetailReview"),
        QStringLiteral("SpBtnEditPurchaseDoc"),
        16,
        212,
        {QStringLiteral("نمایش سند")},
        {{QStringLiteral("Purchase_Code"), QStringLiteral("سند")},
         {QStringLiteral("Conjunction_No"), QStringLiteral("عطف")},
         {QStringLiteral("Purchase_Date"), QStringLiteral("تاريخ")},
         {QStringLiteral("Doc_Type"), QStringLiteral("وضعيت سند")},
         {QStringLiteral("Person_Code"), QStringLiteral("طرف حساب"), false},
         {FullName, QStringLiteral("طرف حساب")},
         {QStringLiteral("Entry_Type"), QStringLiteral("نوع فاکتور")},
         {QStringLiteral("EntryType_Tag"), QStringLiteral("کد نوع فاکتور"), false},
         {QStringLiteral("Warehouse_Code"), QStringLiteral("انبار"), false},
         {QStringLiteral("TotalAmount"), QStringLiteral("مبلغ کل")},
         {QStringLiteral("SumTotalTaxDuty"), QStringLiteral("جمع ماليات")},
         {QStringLiteral("PayableAmount"), QStringLiteral("قابل پرداخت")},
         {QStringLiteral("SellerType"), QStringLiteral("نوع فروشنده"), false},
         {QStringLiteral("IsSumOver"), QStringLiteral("تجميع"), false},
         {QStringLiteral("PurchaseDocuments"), QStringLiteral("شرح و مستندات"), false}}};
    return side;
}

SqlCondition TradeReviewStatement(const TTradeReviewSide &Side, std::int64_t PersonCode)
{
    // LEFT JOIN keeps an invoice whose party or warehouse code is empty or unmatched; its name is
    // then null. The joined names follow the stored columns, so the result's order differs from
    // the grid's.
    const TDocumentTable &document = Side.Window().Rules().Header;
    SqlCondition statement(QStringLiteral("SELECT ") + StoredColumns(Side.Columns, QStringLiteral("S"))
                           + QStringLiteral(", P.FullName, W.Warehouse_Name AS WarehouseName FROM ") + document.Table
                           + QStringLiteral(" S LEFT JOIN Jobs_People P ON P.Person_Code = S.Person_Code "
                                            "LEFT JOIN Jobs_Warehouse W ON W.Warehouse_Code = S.Warehouse_Code"));
    if (PersonCode > 0)
        statement.append(QStringLiteral(" WHERE S.Person_Code = ?"), {qlonglong(PersonCode)});
    return statement;
}

SqlCondition TradeReviewRowsStatement(const TTradeReviewSide &Side, std::int64_t Code)
{
    const TTradeSide &rules = Side.Window().Rules();
    // A null or zero code adds no part, and COALESCE keeps one missing name from turning the whole
    // text null. General "X" with Sub_Code 0 gives "X"; with a Sub_Code that matches no account it
    // gives "X/".
    return SqlCondition(QStringLiteral("SELECT ") + StoredColumns(TradeReviewRowColumns(Side), QStringLiteral("D"))
                            + QStringLiteral(
                                ", COALESCE(G.GenAcc_Name, '') "
                                "|| CASE WHEN COALESCE(D.Sub_Code, 0) <> 0 THEN '/' || COALESCE(A.SubAcc_Name, '') ELSE '' END "
                                "|| CASE WHEN COALESCE(D.Detail_Code, 0) <> 0 THEN '/' || COALESCE(T.DetAcc_Name, '') ELSE '' END AS AccName "
                                "FROM ")
                            + rules.DetailTable
                            + QStringLiteral(" D LEFT JOIN General_Accounts G ON G.General_Code = D.General_Code "
                                             "LEFT JOIN Subsidiary_Accounts A ON A.Sub_Code = D.Sub_Code "
                                             "LEFT JOIN Detail_Accounts T ON T.Detail_Code = D.Detail_Code WHERE D.")
                            + rules.Header.CodeField + QStringLiteral(" = ?"),
                        {qlonglong(Code)});
}

QList<TTradeColumn> TradeReviewColumns(const TTradeReviewSide &Side, bool Trading)
{
    // Works on a copy, as the side is shared. Index 9 puts the name right after Warehouse_Code and
    // before TotalAmount on both sides.
    QList<TTradeColumn> columns = Side.Columns;
    if (Trading)
        columns.insert(9, {WarehouseName, QStringLiteral("نام انبار")});
    return columns;
}

QList<TTradeColumn> TradeReviewRowColumns(const TTradeReviewSide &Side)
{
    // Relies on Barcode being last in both sides' row columns. Index 4 sets the account name
    // between Sub_Code and Detail_Code; the purchase drops only later columns, so the index holds
    // there too.
    QList<TTradeColumn> columns = Side.Window().RowColumns;
    columns.removeLast(); // the barcode
    columns.insert(4, {AccName, QStringLiteral("نام حساب/کالا")});
    return columns;
}
