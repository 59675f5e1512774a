#pragma once

// The common steps of the data module's row rules: the question before a row is saved,
// the check on editing an empty table and the row-delete question. Each answers as a
// rule does, so a table's hook ends with them.

#include <QString>

#include "platform/DataSet.h"

extern const QString MsgConfirmRowChanges;
extern const QString MsgNoRowToEdit;
extern const QString MsgConfirmRowDelete;

// Before post: asks the row-save question unless the last navigator action is Post or the
// default-confirm setting is on; No cancels the row's changes and aborts silently.
Verdict ConfirmRowChanges(DataSet &DataSet);

// Before insert and before edit: an empty table is edited only through the navigator's Insert.
Verdict CheckEditOnEmptyTable(DataSet &DataSet);

// Before delete: asks the row-delete question while ConfirmRowDelete is on (or always when
// asked to); any answer but Yes aborts silently. The answer goes to MsgDlgResult.
Verdict AskRowDelete(bool EvenWhenSwitchedOff = false);
