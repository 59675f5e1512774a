#pragma once

// What the accounting document window decides beside its tables' rules: the defaults of a new
// document and row, the row's accounts picked level by level (general, then its subsidiary
// where it has them, then the subsidiary's detail account where it has them), insertion before
// a document, moving to a document by its number, and the document's balance as the window
// shows it. Accounts are picked through the picker the window gives (the account search in the
// program, a script in tests).

#include <QString>

#include <cstdint>
#include <functional>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"

class DataSet;
class TDM_Tables;

extern const QString AccDocumentCaption;
extern const QString MsgEnterAccDocFirst;
extern const QString MsgAccDocNotFound; // %d number
extern const QString MsgNoAccountsDefined;

// A chosen account's code of the level (2 general, 3 subsidiary, 4 detail) among those of the
// condition (on the level's account table as T1); false when none was chosen.
using TAccDocAccountPicker = std::function<bool(int Level, const SqlCondition &Condition, std::int64_t &Code)>;

class TAccDocumentWindow
{
public:
    TAccDocumentWindow(TDM_Tables &Module, TAccDocAccountPicker Picker);

    DataSet &Header() const;
    DataSet &Rows() const;
    void SetPicker(TAccDocAccountPicker Picker) { m_picker = std::move(Picker); }

    // A header just put in insert: number, cross reference, date, the temporary state and the
    // first kind, no attachments, the signed-in user.
    void FillNewDocument(const QString &Today);
    // A row just put in insert: its number and its accounts picked level by level. False (said
    // to the user where there is something to say) when the row must be cancelled.
    bool FillNewRow();

    // The condition of a level's accounts under the row's chosen ones.
    SqlCondition LevelCondition(int Level) const;
    // Picks the level's account into the row (put in edit when browsed), dropping the levels
    // below it when it changed, then the levels below where they exist; false when a general
    // or subsidiary account was given up (a detail account given up leaves none).
    bool ChooseFrom(int Level);

    QString GeneralName() const;
    QString SubName() const;
    QString DetailName() const;
    // Total debit minus total credit of the current document as stored.
    std::int64_t Difference() const;

    // The next document posted goes before the current one.
    bool StartInsertBefore();
    // Moves to the document of that number; false (said) when there is none.
    bool GoToDocument(std::int64_t Code);

private:
    bool pick(int Level);

    TDM_Tables &m_module;
    TAccDocAccountPicker m_picker;
};

// ---- the services of the document windows ----

extern const QString MsgDocRangeOpen;  // "محدوده اسناد (" first MsgDocRangeTo last MsgDocRangeClose
extern const QString MsgDocRangeTo;
extern const QString MsgDocRangeClose;
extern const QString MsgNoLedgerDocument;
extern const QString CaptionShowConjunctionNo;

// The message of a range of documents that has nothing to show.
QString EmptyDocRangeMessage(std::int64_t First, std::int64_t Last);
// The documents First..Last (0: open) as a report type reads them: 17 as entered, 18
// classified, 19 the list, 21 the ledger documents of that range.
SqlCondition DocumentRangeStatement(TReportType RpType, std::int64_t First, std::int64_t Last);
// One row per ledger document: its number, date, the accounting documents it covers and its totals.
SqlCondition LedgerDocsListStatement();
// Whether a statement has rows; false too when it failed (its error shown).
bool StatementHasRows(const SqlCondition &Statement);
