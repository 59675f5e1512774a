#pragma once

// The window side of the data window conventions: the navigator's and the grids' look,
// the keys of every data window, field alignment, the striped cells and the keyboard
// helpers.

#include <QIcon>
#include <QStyledItemDelegate>

#include "common/DataTypesUnit.h"

class DBGrid;
class DBNavigator;
class QKeyEvent;
class QPainter;
class QPushButton;
class QWidget;

// ---- Navigator ----

// The button's glyph: a normal and a greyed image.
QIcon NavigatorGlyph(TNavigateBtn Button);
// Edit hidden; flat, hand pointer, hints; glyph above the caption, Tahoma 8, maroon.
void StyleDBNavigator(DBNavigator *Navigator);
bool NavButtonUsable(const DBNavigator *Navigator, TNavigateBtn Button);

// ---- Keys (each answers whether it used the key) ----

// F1: presses the window's help button (SpeedBtnHelp or BitBtnHelp), else opens the guide.
void PressHelp(QWidget *Form);
// The key-down handling of every data window; presses go through the navigator.
bool HandleNavigatorKeys(DBNavigator *Navigator, QWidget *Form, QKeyEvent *Key);
// Enter moves on as Tab does (a grid moves to its next cell), from a button too; multi-line
// texts keep their Enter.
bool EnterAsTab(QWidget *Control, QKeyEvent *Key);
// A named push button that Enter presses only when it is made the default one.
QPushButton *NamedButton(const QString &Name, const QString &Caption, QWidget *Parent);
// Up and Down move the grid's dataset while the grid does not have the focus.
bool GridArrowKeys(DBGrid *Grid, QKeyEvent *Key);

// ---- Fields ----

// Every bound edit, combo box and label of the form takes the alignment.
void SetDBControlsAlignment(QWidget *Form, Qt::Alignment Alignment);

// ---- Grids ----

QFont GridTitleFont();
void StyleDBGrid(DBGrid *Grid);
// The saved layout when there is one, else widths computed from the fields and titles.
void AutoSizeGridColumns(DBGrid *Grid);
int AddGridColumn(DBGrid *Grid, const QString &FieldName, const QString &Caption);
// One cell: the row colour by the record number (the current or a selected row in the
// highlight colours) and the text in from the cell's right edge.
void DrawStripedGridCell(QPainter *Painter, const QRect &Rect, const QString &Text, int RecNo, bool Highlighted);

class StripedGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit StripedGridDelegate(DBGrid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
};

// ---- Keyboard and fonts ----

// 0: English (United States), 1: Persian. Best effort on X11; True when it switched.
bool SwitchKeyboardLayout(int Language);
// Sets a lock key (Windows key code: Num Lock 0x90, Caps Lock 0x14, Scroll Lock 0x91) to
// State. Best effort on X11; True when it changed it.
bool SetToggleKeyState(int VirtualKey, bool State);
bool IsTrueTypeFont(const QString &FontName);
