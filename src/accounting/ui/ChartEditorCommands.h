#pragma once

// The commands the chart of accounts editors share, each window's button calling them for its
// own level.

#include <QString>
#include <QWidget>

#include <cstdint>

#include "common/DataTypesUnit.h"

class DataSet;
class TGridMarks;

extern const QString MsgNothingToSearch; // "داده اي براي جستجو وجود ندارد!"

// "حذف چندگانه" of the chart editors: the rows marked in the grid, deleted through their rules
// after one question; the marks are dropped whatever happened.
void DeleteMarkedAccounts(TGridMarks &Marks, DataSet &Accounts);

// "جستجوی کلی" of the chart editors: every account of Level with its parents, for browsing.
void BrowseAllAccounts(TAccountKind Level, DataSet &Accounts, QWidget *parent);

// "مانده حساب" of the account windows: the balance of an account of groups 1 to 3 (General or
// Subsidiary level); nothing for other groups (goods have a stock of their own).
void PrintTradeAccountBalance(TAccountKind Level, std::int64_t Group, std::int64_t Code);
