#pragma once

// The common steps of the data module's row rules: the question before a row is saved,
// the check on editing an empty table and the row-delete question. Each answers as a
// rule does, so a table's hook ends with them.

#include <QList>
#include <QString>
#include <QVariantList>

#include <cstdint>

#include "platform/DataSet.h"

extern const QString MsgConfirmRowChanges;
extern const QString MsgNoRowToEdit;
extern const QString MsgConfirmRowDelete;
// The line break between the parts of a message.
extern const QString MsgLineBreak;
extern const QString MsgConfirmDeleteChosenRows;
extern const QString MsgChooseRowsToDelete; // + line break + MsgChooseRowsHow
extern const QString MsgChooseRowsHow;
extern const QString MsgRowsDeleted;
extern const QString MsgRowsDeleteFailed;

// Before post: asks the row-save question unless the last navigator action is Post or the
// default-confirm setting is on; No cancels the row's changes and aborts silently.
Verdict ConfirmRowChanges(DataSet &DataSet);

// Before insert and before edit: an empty table is edited only through the navigator's Insert.
Verdict CheckEditOnEmptyTable(DataSet &DataSet);

// Before delete: asks the row-delete question while ConfirmRowDelete is on (or always when
// asked to); any answer but Yes aborts silently. The answer goes to MsgDlgResult.
Verdict AskRowDelete(bool EvenWhenSwitchedOff = false);

// The rows chosen in a grid (their keys), deleted one by one through the table's delete rule
// after one question for all of them, without each row's own question; stops at the first
// refused row and keeps the rest. With none chosen it says how to choose. Answers how many
// rows were deleted.
int DeleteChosenRows(DataSet &Table, const QList<QVariantList> &Keys);

// A field of the current row as text (NULL reads empty), and whether it is blank once trimmed.
QString FieldText(DataSet &DataSet, const QString &FieldName);
bool FieldIsBlank(DataSet &DataSet, const QString &FieldName);

// A count of rows that stand in the way: refuses with Message at FieldName when some were
// found, and silently when the count failed (its error is already shown).
Verdict RefuseWhenFound(std::int64_t Count, const QString &Message, const QString &FieldName = QString());

// A warning that lets the operation go on.
void ShowRuleWarning(const QString &Message);
