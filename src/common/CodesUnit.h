#pragma once

// Small pure checks and figures shared by rules and windows: the national code of a
// person, the national identifier of a legal entity, EAN-13 barcodes, the simple-interest
// late fine over Solar days, the access-rights mask and the check marks that edit it,
// and the fitting of a picture into a box.

#include <QString>

#include <cstdint>

#include "common/DataTypesUnit.h"

class QAbstractItemModel;

// Ten digits whose last is the check digit; the ten repeated-digit codes are refused.
bool IsValidNationalCode(const QString &Code);

// Eleven digits whose last is the check digit; digits 5 to 10 must not all be zero.
bool IsValidLegalEntityId(const QString &Id);

// Thirteen digits, not all zero, whose last is the EAN-13 check digit.
bool IsValidBarcode(const QString &Barcode);

// Whole days between two Solar dates "yyyy/mm/dd", whatever their order; 0 when either
// is not a valid date.
int SolarDaysBetween(const QString &FromDate, const QString &ToDate);

// Amount × Days × Rate / 36500 (Rate in percent per year), rounded half to even, without
// overflow; results beyond 64 bits are held at the limits.
std::int64_t InterestForDays(std::int64_t Amount, std::int64_t Days, float Rate);

// The late fine of a cheque or installment from FromDate to ToDate.
std::int64_t InstallmentInterest(std::int64_t Amount, const QString &FromDate, const QString &ToDate, float Rate);

// Bit Index of Mask is set (indexes past 63 hold no right).
bool HasRight(Byte Index, std::int64_t Mask);

// Every bit 0..N set except bit 4: the rights of the default administrator.
std::int64_t DefaultAdminRightsMask(Byte N);

// The rights tree is any item model: its nodes, walked depth first from the first top-level
// row (column 0), are numbered from 0, and node i stands for bit i. A right is a
// user-checkable node (checked or not); every other node is a group and keeps its state.
std::int64_t GetMaskFromTreeChecks(const QAbstractItemModel &Tree);
void SetTreeChecksFromMask(QAbstractItemModel &Tree, std::int64_t Mask);

// Checked items of a check list (the rows of column 0) that are not headers; a header
// is an item the user cannot check.
Byte CountCheckedItems(const QAbstractItemModel &CheckList);

// The largest box of Columns × Rows proportions that fits in the area; zero for an empty
// picture or area.
void FitCellSize(int Columns, int Rows, double AreaWidth, double AreaHeight, double &CellWidth, double &CellHeight);
