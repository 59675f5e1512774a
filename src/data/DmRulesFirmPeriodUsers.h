#pragma once

// The rules of the firms, their fiscal periods and the users: checks before a row is saved
// or deleted, what an edit remembers, the creation of a new period's year database and the
// drop of a deleted period's one. What the rules need from the windows that edit these tables
// (the firm's logo, the users' password boxes and rights tree) they ask through AskWindows().

#include <QString>

#include "data/storage/WindowRequests.h"

class TDM_Tables;
class DataSet;

extern const QString MsgFirmNameEmpty;
extern const QString MsgFirmNameDuplicate;
extern const QString MsgFirmTypeEmpty;
extern const QString MsgLatinNameEmpty;
extern const QString MsgFirmTypeFixed;
extern const QString MsgLatinNameDuplicate;
extern const QString MsgLatinNameFixed;
extern const QString MsgLatinNameLetters;      // a Latin name that cannot name a database
extern const QString MsgFirmNationalCodeDuplicate;
extern const QString MsgDataBaseOfAnotherPeriod; // DataBaseNameOpenText + name + this: kept for the other period
extern const QString MsgFirmHasPeriods;
extern const QString MsgConfirmFirmDelete;
extern const QString MsgBeginDateEmpty;
extern const QString MsgEndDateEmpty;
extern const QString MsgBeginAfterEnd;
extern const QString MsgFiscalYearEmpty;
extern const QString MsgFiscalYearOutOfPeriod;
extern const QString MsgFiscalYearFixed;
extern const QString MsgPeriodPurchaseRange; // + first date + line break + MsgLastDocument + last date
extern const QString MsgPeriodSaleRange;
extern const QString MsgDocumentLineBreak;
extern const QString MsgLastDocument;
extern const QString MsgFiscalYearDuplicate;
extern const QString MsgConfirmPeriodDelete;
extern const QString MsgConfirmPeriodDataBaseDrop;
extern const QString MsgUserFullNameEmpty;
extern const QString MsgUserNameEmpty;
extern const QString MsgUserNameDuplicate;
extern const QString MsgPasswordEmpty;
extern const QString MsgPasswordConfirmEmpty;
extern const QString MsgPasswordsDiffer;
extern const QString MsgUserStateEmpty;
extern const QString MsgNoRightChosen;
extern const QString MsgUserMadeDocuments;
extern const QString MsgConfirmUserDelete;
extern const QString MsgNoUsersRight;
extern const QString MsgPasswordNotHashed;

// The right that lets a user define and edit users.
inline constexpr int UsersRight = 8;

// The refusal of the confirmation box names this field, which no column carries: the users
// window focuses its confirmation box for it.
extern const QString ConfirmPasswordField;

// The database of a period: the firm's trimmed Latin name (at most 10 characters) + the year.
QString PeriodDataBaseName(const QString &LatinName, const QString &FiscalYear);

// Attaches the rules to Tbl_Firm, Tbl_Period and Tbl_Users of the module.
void InstallFirmPeriodUserRules(TDM_Tables &Module);
