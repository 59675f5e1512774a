#pragma once

// The checks every report selection window makes of its ranges, headless: a range of dates, of
// document numbers or of codes reads its two fields as the number boxes read them and refuses an
// end before its start, each refusal naming the control the window puts the focus on. The trade
// report window (SelectJobsReportsUnit) and the accounting reports window (SelectReportsUnit) say
// the same words through these.

#include <QString>

#include <cstdint>
#include <optional>

#include "common/AmountUnit.h"
#include "platform/DataSet.h"

extern const QString MsgRequestedReportEmpty; // "گزارش درخواست شده خالي است، ..."
extern const QString MsgStartDateAfterEnd;    // "تاريخ شروع بايداز تاريخ پايان كوچكتر باشد!"
extern const QString MsgEndCodeBeforeStart;   // "كد پايان نبايد از كد شروع كوچكتر باشد!"

// The object names of the range fields the selection windows share; a refusal names the one it
// puts the focus on.
extern const QString FieldFromDate, FieldToDate;         // "sdpFromDate", "sdpToDate"
extern const QString FieldFromDocument, FieldToDocument; // "EditFromDocCode", "EditToDocCode"
extern const QString FieldFromAccount, FieldToAccount;   // "EditAccFromCode", "EditAccToCode"

// Document numbers are whole 32-bit values.
extern const TNumberBox DocumentNumberBox;

// A whole number in a field, 0 when it is empty; the refusal of the field at its control when it
// reads as no number of its kind (never read as empty, which would widen the report to all).
std::optional<Refusal> ReadNumberField(const QString &Text, const QString &Control, std::int64_t &Value,
                                       const TNumberBox &Box = {});

// Two fields of a range, each read as ReadNumberField does; an end below its start (both given)
// is refused at the start's control.
std::optional<Refusal> CheckNumberRange(const QString &FromText, const QString &ToText, const QString &FromControl,
                                        const QString &ToControl, std::int64_t &From, std::int64_t &To,
                                        const TNumberBox &Box = {});

// Two fields of a range read as ReadNumberField does, without the order check (a list of codes
// in the first field is read elsewhere).
std::optional<Refusal> ReadNumberFields(const QString &FromText, const QString &ToText, const QString &FromControl,
                                        const QString &ToControl, std::int64_t &From, std::int64_t &To,
                                        const TNumberBox &Box = {});

// An end code below its start (both given) refused at the start's control.
std::optional<Refusal> CheckCodeOrder(std::int64_t From, std::int64_t To, const QString &FromControl);

// An end date before its start (both given, in normal form) refused at the start's control.
std::optional<Refusal> CheckDateOrder(const QString &From, const QString &To, const QString &FromControl);
