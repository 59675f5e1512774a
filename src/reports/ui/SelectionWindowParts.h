#pragma once

// What the report selection windows share: the row of buttons under their pages and the radio
// groups they choose from (the money unit among them).

#include <QList>
#include <QString>
#include <QStringList>

class QDialog;
class QGroupBox;
class QWidget;
struct Refusal;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

// The window's own members the buttons are made into.
struct TSelectionButtons {
    QPushButton *&Show, *&Settings, *&Help, *&Exit;
};

// "مشاهده" (the default button), "تنظيمات", "راهنما" (the guide at HelpPage, as F1 anywhere in the
// window) and "خروج" (closes the window) in a row; the caller connects the first two.
QHBoxLayout *SelectionButtonRow(QDialog *Window, TSelectionButtons Buttons, int HelpPage);

// The captions as radio buttons in a row inside Box, the first checked.
QList<QRadioButton *> RadioRow(QGroupBox *Box, const QStringList &Captions, const QString &NamePrefix = QString());
// The index of the checked button (0 when none is).
int CheckedIndex(const QList<QRadioButton *> &Buttons);

// Says a refused request and puts the focus on the control it names, if any, in Window; a field
// whose text was refused has it selected (SelectText) for typing again.
void ShowSelectionRefusal(QWidget *Window, const Refusal &Refused, bool SelectText);
