#pragma once

// The common steps of the data module's row rules: the question before a row is saved,
// the check on editing an empty table and the row-delete question. Each answers as a
// rule does, so a table's hook ends with them.

#include <QString>
#include <QStringList>

#include <QSqlDatabase>
#include <QSqlError>

#include <cstdint>
#include <functional>

#include "platform/DataSet.h"

extern const QString MsgConfirmRowChanges;
extern const QString MsgNoRowToEdit;
extern const QString MsgConfirmRowDelete;
// A command on the current row while the row is being edited.
extern const QString MsgFinishChanges;

// Before post: asks the row-save question unless the last navigator action is Post or the
// default-confirm setting is on; No cancels the row's changes and aborts silently.
Verdict ConfirmRowChanges(DataSet &DataSet);

// Before insert and before edit: an empty table is edited only through the navigator's Insert.
Verdict CheckEditOnEmptyTable(DataSet &DataSet);

// Before delete: asks the row-delete question while ConfirmRowDelete is on (or always when
// asked to); any answer but Yes aborts silently. The answer goes to MsgDlgResult.
Verdict AskRowDelete(bool EvenWhenSwitchedOff = false);

// A field of the current row as trimmed text, and the row's stored values (none for a new row).
QString FieldText(DataSet &DataSet, const QString &Field);
QString StoredText(DataSet &DataSet, const QString &Field);
std::int64_t StoredNumber(DataSet &DataSet, const QString &Field);

// A question (warning, Yes and No) whose answer goes to MsgDlgResult; anything but Yes aborts.
Verdict AskYesNo(const QString &Question);

// An error box of its own kind (not the window's warning), then a silent refusal at FieldName.
Verdict RefuseWithError(const QString &Message, const QString &FieldName = QString());

// A count that failed (-1, its error already shown) refuses silently; one above 0 refuses
// with Message at FieldName.
Verdict RefuseWhenFound(std::int64_t Count, const QString &Message, const QString &FieldName = QString());

// A Solar date typed into Field: empty stays empty (true); a valid one is written back in its
// full form "yyyy/mm/dd"; an invalid one has had the calendar's message shown (false).
bool NormaliseDate(DataSet &DataSet, const QString &Field);

// The text of a message whose "%s" and "%d" marks take Values in turn.
QString FillFormat(const QString &Format, const QStringList &Values);

// Texts of the state changes of cheques: the two captions of the date dialog, the question's
// opening (+ serial + the command's close), a cheque not due yet, and the refusal of a change
// from other states (%s three states, %s the new one).
extern const QString DateCaption;
extern const QString PersianDateCaption;
extern const QString ConfirmChequeOpen;
extern const QString MsgChequeNotDue;
extern const QString MsgOnlyThreeStatesTo;
extern const QString PromptBounceDate;
extern const QString PromptReturnDate;

// The date of a state change asked with the input dialog, pre-filled with today's Solar date:
// False on Cancel or an invalid date (the calendar's message shown); Date in its full form.
bool AskStateDate(const QString &Caption, const QString &Prompt, QString &Date);

// Rule work inside the row's write transaction (an InPost or InDelete hook), on the data set's
// connection: an error is shown and logged, and takes the row's write back with it.
Verdict RunInWrite(DataSet &DataSet, const std::function<QSqlError(QSqlDatabase &)> &Work);
