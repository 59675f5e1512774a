#pragma once

// The rules of the general and subsidiary accounts (goods are the subsidiary accounts of
// group 4): codes inside the ranges the configured code lengths give, unique codes and names,
// the units, expiry dates and barcodes of goods, the suggested chart kept to the users with
// its right, and the deletes that documents forbid; with the chart editors' bulk deletes,
// which run the same checks as deleting one row.

#include <QString>

#include <cstdint>

class TDM_Tables;

extern const QString MsgNoRightToEditDefaultCoding;
extern const QString MsgNoRightToDeleteDefaultCoding;
extern const QString MsgGeneralCodeEmpty;
extern const QString MsgGeneralRangeOpen; // + low + MsgRangeTo + high + MsgRangeClose
extern const QString MsgRangeTo;
extern const QString MsgRangeClose;
extern const QString MsgGeneralFixedOpen; // + name + MsgGeneralFixedMiddle + UsedInSubsidiaryAccounts + MsgNotChangeable
extern const QString MsgGeneralFixedMiddle;
extern const QString MsgNotChangeable;
extern const QString MsgAccountCodeDuplicate;
extern const QString MsgGeneralNameEmpty;
extern const QString MsgAccountNameDuplicate;
extern const QString MsgSubCodeEmpty;
extern const QString MsgSubRangeOpen;
extern const QString MsgSubFixedOpen; // + name + MsgTurnoverIn + documents + MsgNotChangeable
extern const QString MsgTurnoverIn;
extern const QString MsgSubNameEmpty;
extern const QString MsgGoodsUnitEmpty;
extern const QString MsgUnitFixedOpen; // + name + MsgTurnoverIn + documents + MsgUnitFixedClose
extern const QString MsgUnitFixedClose;
extern const QString MsgBarcodeInvalid;
extern const QString MsgBarcodeTaken;     // %s the barcode; + line break + MsgBarcodeTakenItem
extern const QString MsgBarcodeTakenItem; // %d code, %s general-subsidiary name, %s unit
extern const QString GoodsNameSeparator;
extern const QString MsgAccountOpen; // + name + MsgGeneralInDocuments + line break + documents
extern const QString MsgGeneralInDocuments;
extern const QString MsgGeneralHasSubsidiaries; // after MsgAccountOpen + name
extern const QString MsgSubOpen;                // + name + MsgTurnoverIn + documents + MsgNotDeletable
extern const QString MsgGeneralsInDocuments;
extern const QString MsgConfirmDeleteAllGenerals;
extern const QString MsgSubsidiariesInDocuments;
extern const QString MsgConfirmDeleteAllSubsidiaries;

// The right that lets a user change the suggested chart once it is installed.
inline constexpr int DefaultCodingRight = 5;

// Attaches the rules to Tbl_GeneralAccounts and Tbl_SubsidiaryAccounts.
void InstallAccountRules(TDM_Tables &Module);

// "Delete all" of the chart editors: every general account of a group, or every subsidiary
// account (with its detail accounts) of a general account, after the checks a single delete
// makes and one question; in one transaction. True when the rows were deleted.
bool DeleteAllGeneralAccounts(TDM_Tables &Module, std::int64_t GroupCode);
bool DeleteAllSubsidiaryAccounts(TDM_Tables &Module, std::int64_t GeneralCode);
