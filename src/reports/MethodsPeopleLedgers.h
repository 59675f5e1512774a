#pragma once

// The rows of the people statements and the goods ledger as pure functions of the report
// parameters, over the trade ledger views: each person's purchase, sale or expense documents (a
// row per document, or a row per document row), and each goods item's purchase or sale rows with
// the party beside each. The parameters' PersonKind chooses the documents: ptSeller purchases,
// PtExpense expenses, any other sales. Every value is bound.

#include <QString>

#include "data/ReportParams.h"
#include "platform/SqlCondition.h"

// The columns of the statements' rows.
namespace PeopleLedgerRow {
inline const QString Person_Code = QStringLiteral("Person_Code"); // 0 for a document without a person
inline const QString DocCode = QStringLiteral("DocCode");
inline const QString Entry_No = QStringLiteral("Entry_No");
inline const QString EventDate = QStringLiteral("EventDate");
// The document's own text (per document), or the goods or expense account's name (per row).
inline const QString DocDescription = QStringLiteral("DocDescription");
inline const QString OperationType = QStringLiteral("OperationType"); // the entry or exit kind; NULL for expenses
inline const QString Unit_Name = QStringLiteral("Unit_Name");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
// Signed: a return's and a reducing account's amounts count against the statement.
inline const QString TotalAmount = QStringLiteral("TotalAmount");
inline const QString TotalDiscount = QStringLiteral("TotalDiscount");
inline const QString TotalTaxDuty = QStringLiteral("TotalTaxDuty");
// The goods ledger's own: the item, the party, and the row's side (1 a purchase or sale, -1 a
// return or another movement against it) beside its unsigned amounts.
inline const QString Sub_Code = QStringLiteral("Sub_Code");
inline const QString SubAcc_Name = QStringLiteral("SubAcc_Name");
inline const QString FullName = QStringLiteral("FullName");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString TotalPrice = QStringLiteral("TotalPrice");
inline const QString CreditDebit = QStringLiteral("CreditDebit");
} // namespace PeopleLedgerRow

namespace TMethods {

// A row per document of the kind (PeopleLedger): Person_Code, DocCode, EventDate, DocDescription,
// OperationType and the document's TotalAmount, TotalDiscount and TotalTaxDuty; by person, date
// and document. Date, Number, Person, GoodsCode, Barcode, Warehouse and KindList (the entry or
// exit kind) terms narrow them.
SqlCondition PeopleLedgerRows(const TReportParams &Params);

// A row per document row (PeopleDetailLedger): the columns above with the account's name as
// DocDescription, its Unit_Name, the row's Quantity and Price (0 on expenses); by person, date,
// document and row.
SqlCondition PeopleDetailLedgerRows(const TReportParams &Params);

// A row per purchase or sale row of goods (GoodsLedger): Sub_Code, SubAcc_Name, Unit_Name,
// DocCode, EventDate, the party's Person_Code, FullName and Mobile, Quantity, Price, TotalPrice,
// TotalDiscount, TotalTaxDuty unsigned and the row's CreditDebit; by goods item, person, date,
// document and row.
SqlCondition GoodsLedgerRows(const TReportParams &Params);

} // namespace TMethods
