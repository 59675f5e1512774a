#pragma once

// Goods and people figures that the stock costing, the year opening, the sale rules and
// the people statement stand on: the movements of goods with their prices, the balances
// of goods for the opening stock, the stock of one item in one warehouse, the opening-stock
// purchase documents, the people statement with its balance, and goods by barcode.
// Goods are the subsidiary accounts of group 4. A return (kind tag 4) holds a positive
// quantity and counts against its side: a purchase return lowers the stock, a sale return
// adds to it.

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>
#include <optional>

#include "data/MethodsLists.h"
#include "platform/SqlCondition.h"

// A goods (or other subsidiary) account as the trade rows take it.
struct TGoodsInfo {
    std::int64_t GroupCode = 0;
    std::int64_t GeneralCode = 0;
    QString GenAccName;
    std::int64_t SubCode = 0;
    QString SubAccName;
    QString UnitName;
    std::int64_t SalePrice = 0;
    std::int64_t PurchasePrice = 0;
    QString Barcode;
};

// One row of an opening-stock document.
struct TOpeningStockRow {
    std::int64_t GeneralCode = 0;
    std::int64_t GoodsCode = 0;
    QString UnitName;
    double Qty = 0;
    std::int64_t Price = 0;
};

// The opening stock of one warehouse.
struct TOpeningStockDocument {
    std::int64_t WhCode = 0;
    QList<TOpeningStockRow> Rows;
};

// The statement of an item's stock up to ToDate in one warehouse (all warehouses when none
// is given): bought minus sold, one row with one column, no row for an account outside group 4.
SqlCondition GoodsQuantityStatement(std::int64_t GoodsCode, const QString &ToDate,
                                    std::optional<std::int64_t> WhCode = std::nullopt);

// The opening-stock documents on db in one transaction: a document per warehouse that has rows,
// coded from FirstEntryCode up and dated InvoiceDate, then OpeningGoodsEntry (the documents
// numbered 1..n, the previous year's documents gone).
QSqlError Proc_CreateOpeningStock(QSqlDatabase &db, std::int64_t FirstEntryCode, const QString &InvoiceDate,
                                  const QList<TOpeningStockDocument> &Documents);

// The kinds of the people statement's rows (its ItemType), and which side of a person's account
// each stands on: what he bought, was paid, got back from us and the interest of his installment
// plans he owes (debit); what he paid, sold us, returned and charged as expenses we owe him
// (credit). Every balance of a person is read through these, in SQL or in code.
namespace StatementItem {
enum : int { Sale = 1, Receipt = 2, Purchase = 3, Payment = 4, SaleReturn = 5, PurchaseReturn = 6, Expense = 7, Interest = 8 };
} // namespace StatementItem
bool IsStatementDebit(int ItemType);
// The same as SQL: true for a debit row of the rows' alias.
QString StatementDebitRow(const QString &Alias);
// A statement row's amount (price less discount plus tax and duty), signed debit positive, as
// SQL over the rows' alias ("X" gives X.TotalPrice ...).
QString StatementSignedAmount(const QString &Alias);
// The same unsigned.
QString StatementAmount(const QString &Alias);
// The texts of the kind column of an expense row and of an installment plan's interest.
extern const QString StatementExpenseKind;
extern const QString StatementInterestKind;

namespace TMethods {

// The goods movements summed per goods item, document, date, kind, warehouse and price, in
// goods and date order. The condition names the movement columns Sub_Code, General_Code,
// Invoice_Date (the purchase or sale date), Warehouse_Code, Person_Code and the kind tag
// (EntryType_Tag or ExitType_Tag). Entries: AccCode, Entry_Code, Invoice_Date, Entry_Type,
// Warehouse_Code, Quantity, Adjust_Price, NetAmount (the rows' TotalPrice). Exits: the same
// with Exit_Code, Exit_Type and NetAmount the rows' NetAmount. Returns count negative.
TListQuery OpenPriceQtyBasedBalanceQuery(const SqlCondition &Condition, bool IsEntry);

// Per goods item (General_Code, Sub_Code, UnitName of its account) the quantity entered by
// purchases numbered below SourceEntryCode (SumEntryQuatity) and the quantity sold
// (SumExitQuatity), both under StrFilter (on Warehouse_Code, Invoice_Date); only the items
// whose balance is not zero, by Sub_Code.
TListQuery OpenGoodsBalanceQuery(std::int64_t SourceEntryCode, const SqlCondition &StrFilter);

// The stock of an item in a warehouse up to ToDate; 0 for an account outside group 4.
// False (Quantity 0, the error shown) after a database error: the caller must refuse.
bool GetGoodsQuantityBalance(std::int64_t GoodsCode, std::int64_t WhCode, const QString &ToDate, double &Quantity);

// The opening-stock purchase document and its rows, each statement on its own.
bool InsertNewPurchaseDoc(std::int64_t GoodsEntryCode, const QString &InvoiceDate, std::int64_t WhCode);
bool InsertNewPurchaseDocDetail(std::int64_t GoodsEntryCode, std::int64_t RowNumber, std::int64_t GeneralCode,
                                std::int64_t GoodsCode, const QString &UnitName, double Qty, std::int64_t Price);
// Completes the opening-stock documents from EntryCode on (the database procedure OpeningGoodsEntry).
bool UpdateOpenAccountsPurchase(std::int64_t EntryCode);
// The whole opening stock in one transaction: a document per warehouse that has rows, coded
// from FirstEntryCode up and dated InvoiceDate, then OpeningGoodsEntry. A failure leaves
// the database as it was.
bool CreateOpeningStock(std::int64_t FirstEntryCode, const QString &InvoiceDate,
                        const QList<TOpeningStockDocument> &Documents);

// The people statement: sale rows (ItemType 1, returns 5), receipts (2), purchase rows (3,
// returns 6), payments (4), expense rows (7) and installment plans' interest (8) of rows that
// name a person, every row kept, with RowNum, Entry_No, Person_Code, Sub_Code, ItemType, DocCode,
// Exit_Type, Unit_Name, EventDate, DueDate, DocDescription, Quantity, Price, TotalPrice,
// DiscountAmount, TotalTaxDuty and SortCode (the document's code or the treasury row's number),
// by Person_Code, EventDate, ItemType. The condition names these columns.
TListQuery OpenPeopleInvoicePayoffQuery(const SqlCondition &Condition);
// The balance of the statement's rows under the condition, debit positive (StatementSignedAmount).
bool GetPeopleInvoicePayoffBalance(const SqlCondition &Condition, std::int64_t &Balance);
// The statement's rows dated from FromDate to ToDate (an empty date leaves that end open), of one
// person when PersonCode is above 0, unordered.
SqlCondition PeopleInvoicePayoffRows(const QString &FromDate, const QString &ToDate, std::int64_t PersonCode);

// The goods statistics, kept for the window that shows them in the connection's temporary
// table GoodsStatisticsTable (made again at each call): every goods item (group 4) under
// GoodsCondition (on its columns Sub_Code and Barcode) with the quantities bought and sold
// between the dates (an empty date bounds nothing; returns count against their side) as
// SumEntryQuatity and SumExitQuatity (NULL without movement), GoodsBalance (bought - sold),
// the average prices EntAveragePrice and ExtAveragePrice, and AccCode, AccName, Unit_Name,
// PlaceHolder of the item. The number of items; -1 after a database error (shown).
extern const QString GoodsStatisticsTable;
// Its rows, in the table's columns (AccCode ... ExtAveragePrice), from the stock figures.
SqlCondition GoodsStatisticsStatement(const SqlCondition &GoodsCondition, const QString &FromDate, const QString &ToDate);
int MakeGoodsStatistics(const SqlCondition &GoodsCondition, const QString &FromDate, const QString &ToDate);

// The accounts with this barcode (every subsidiary account for an empty one), by code.
bool GetKalaInfoByBarcode(const QString &Barcode, QList<TGoodsInfo> &Goods);

} // namespace TMethods
