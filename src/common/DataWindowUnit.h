#pragma once

// What every data window shares and that decides without a screen: the navigators'
// last-action stack and button texts, the grid colours and computed column widths,
// and the small text, colour and dataset helpers.

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

#include "common/DataTypesUnit.h"

class DataSet;

// ---- Navigator last-action stack ----

void PushNavAction(TNavActionStack &Stack, TNavigateBtn Button);
// nbCancel when the stack is empty.
void PopNavAction(TNavActionStack &Stack, TNavigateBtn &Button);
void PeekNavAction(const TNavActionStack &Stack, TNavigateBtn &Button);

// Key hint and Persian caption of a navigator button.
QString NavButtonHint(TNavigateBtn Button);
QString NavButtonCaption(TNavigateBtn Button);

extern const QString MsgRowCodeNotFound; // with %d for the code

// ---- Grid colours ----

inline const QColor GridOddRowColor{255, 255, 252};
inline const QColor GridEvenRowColor{249, 248, 248};
inline const QColor GridTextColor{0, 0, 128};
inline const QColor GridCurrentRowColor{191, 205, 219}; // the system's inactive-caption colour
inline const QColor GridCurrentTextColor{128, 0, 0};
inline const QColor GridFixedColor{199, 199, 199};
inline const QColor GridTitleColor{128, 0, 128};
inline const QColor NavigatorCaptionColor{128, 0, 0};

// ---- Computed column widths ----

// Base width of a column by the type of its field (0: none). Text columns go by their
// declared size in bytes; a text of unknown size has none.
int GridFieldBaseWidth(QMetaType Type, int Size);

struct TGridColumnSizing {
    bool Visible = true;
    bool HasField = true;
    int Tag = 0;        // the field's base width
    int TitleWidth = 0; // pixels of the title text
};

struct TGridSizingFrame {
    int ClientWidth = 0;
    bool ColumnLines = true;
    bool Indicator = false;
};

// The width of every column (hidden ones keep -1): the needs of the visible columns,
// then the spare client width shared out evenly.
QList<int> ComputeGridColumnWidths(const QList<TGridColumnSizing> &Columns, const TGridSizingFrame &Frame);

// ---- Datasets ----

// Posts a pending edit or insert; always True.
bool PostIfEditing(DataSet &DataSet);
bool IsBrowsingWithRecords(const DataSet &DataSet);
// The dataset stands on a row to show: a current row, or one being entered.
bool HasRowToShow(const DataSet &DataSet);
// Drops the change that a choice or fill given up was part of: the navigator's last action is
// forgotten and a pending edit or insert cancelled.
void DropGivenUpChange(DataSet &DataSet);
// The dataset keeps its rows and its current record.
void RequeryKeepPosition(DataSet &DataSet);
// Asks for a row code (pre-filled "1") and goes to the first row whose KeyField has it;
// a code that is not there keeps the current row and says so.
void LocateByCodePrompt(DataSet &DataSet, const QString &KeyField, const QString &Caption, const QString &Prompt);

// ---- Texts and colours ----

// Characters that are neither "/" nor blank; a complete masked date gives 8.
int CountDateChars(const QString &Text);
QString ReplaceFirst(const QString &Text, const QString &Find, const QString &Repl);
// Replaces from the start of the text while Find occurs; Repl must not contain Find.
QString ReplaceAllText(const QString &Text, const QString &Find, const QString &Repl);
// Each channel moves towards white: Percent 100 keeps the colour, 0 gives white.
QColor LightenColor(const QColor &Color, int Percent);
inline void AssignString(const QString &Source, QString &Dest) { Dest = Source; }
