#pragma once

// The common steps of the data module's row rules: the question before a row is saved,
// the check on editing an empty table and the row-delete question. Each answers as a
// rule does, so a table's hook ends with them.

#include <QList>
#include <QString>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>

#include "platform/DataSet.h"

extern const QString MsgConfirmRowChanges;
extern const QString MsgNoRowToEdit;
extern const QString MsgConfirmRowDelete;
// A command on the current row while the row is being edited.
extern const QString MsgFinishChanges;
// The line break between the parts of a message.
extern const QString MsgLineBreak;
extern const QString MsgConfirmDeleteChosenRows;
extern const QString MsgChooseRowsToDelete; // + line break + MsgChooseRowsHow
extern const QString MsgChooseRowsHow;
extern const QString MsgRowsDeleted;
extern const QString MsgRowsDeleteFailed;

// Before post, ahead of each table's own rule: a text with a NUL character, which neither engine
// stores as typed (PostgreSQL refuses it outright), is refused at its field.
extern const QString MsgNulInText;
Verdict RefuseNulInText(DataSet &DataSet);

// Before post: asks the row-save question unless the last navigator action is Post or the
// default-confirm setting is on; No cancels the row's changes and aborts silently.
Verdict ConfirmRowChanges(DataSet &DataSet);

// Before insert and before edit: an empty table is edited only through the navigator's Insert.
Verdict CheckEditOnEmptyTable(DataSet &DataSet);

// Before delete: asks the row-delete question while ConfirmRowDelete is on (or always when
// asked to); any answer but Yes aborts silently. The answer goes to MsgDlgResult.
Verdict AskRowDelete(bool EvenWhenSwitchedOff = false);

// A field of the current row as trimmed text, and the row's stored values (none for a new row).
QString TrimmedText(DataSet &DataSet, const QString &Field);
QString StoredText(DataSet &DataSet, const QString &Field);
std::int64_t StoredNumber(DataSet &DataSet, const QString &Field);

// A question (warning, Yes and No) whose answer goes to MsgDlgResult; anything but Yes aborts.
Verdict AskYesNo(const QString &Question);

// An error box of its own kind (not the window's warning), then a silent refusal at FieldName.
Verdict RefuseWithError(const QString &Message, const QString &FieldName = QString());

// A Solar date typed into Field: empty stays empty (true); a valid one is written back in its
// full form "yyyy/mm/dd"; an invalid one has had the calendar's message shown (false).
bool NormaliseDate(DataSet &DataSet, const QString &Field);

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
// The rows chosen in a grid (their keys), deleted one by one through the table's delete rule
// after one question for all of them, without each row's own question, in one transaction:
// the first refused row stops it and every chosen row stays. With none chosen it says how to
// choose. Answers how many rows were deleted.
int DeleteChosenRows(DataSet &Table, const QList<QVariantList> &Keys);

// A field of the current row as text (NULL reads empty), and whether it is blank once trimmed.
QString FieldText(DataSet &DataSet, const QString &FieldName);
bool FieldIsBlank(DataSet &DataSet, const QString &FieldName);

// A count of rows that stand in the way: refuses with Message at FieldName when some were
// found, and silently when the count failed (its error is already shown).
Verdict RefuseWhenFound(std::int64_t Count, const QString &Message, const QString &FieldName = QString());

// A warning that lets the operation go on.
void ShowRuleWarning(const QString &Message);
