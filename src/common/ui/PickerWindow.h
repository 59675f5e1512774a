#pragma once

// The base of the search-and-pick windows (accounts, people): a list read a page at a time,
// narrowed on the server by the name typed (a bound LIKE) and moved to the code typed, used
// from the keyboard alone: type, arrows move the list, Enter picks, Esc cancels, Ctrl+F goes
// back to the name. A window says only what it lists, which column is its code and what a
// pick answers.

#include <QList>
#include <QStringList>

#include "common/ui/DataWindow.h"
#include "data/MethodsLists.h"
#include "platform/DataSet.h"

class DBGrid;
class TGridMarks;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class PickerWindow : public DataWindow
{
    Q_OBJECT
public:
    explicit PickerWindow(QWidget *parent = nullptr);

    DataSet Query;
    DataSource *DS_Query = nullptr;
    DBGrid *Grid = nullptr;
    DBNavigator *Navigator = nullptr;
    QLineEdit *EditSearchName = nullptr;
    QLineEdit *EditSearchCode = nullptr;
    QLabel *LblTitle = nullptr;
    QPushButton *BtnSelect = nullptr;
    QPushButton *BtnMultiSelect = nullptr; // hidden unless the caller shows it
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnHelp = nullptr;
    QHBoxLayout *ButtonRow = nullptr; // a window adds its own buttons here
    int HelpPage = 0; // the window's page of the guide, opened by the help button and F1

    // Where the search starts: digits go to the code box, any other text to the name box.
    void SetStartText(const QString &Text);
    // Reads the list again for the name box's text; false (the list empty) when the read failed.
    bool Search();
    // The codes of the rows marked with Ctrl+click, in the order they were marked.
    QList<qint64> MarkedCodes() const;

protected:
    // The list for a name text ("" for every row of the window's base condition).
    virtual TListQuery ListFor(const QString &NameText) const = 0;
    virtual QString CodeColumn() const = 0;
    // The current row was chosen (Enter, double-click, the select button).
    virtual void Choose() = 0;
    // Rows were marked and the multi-select button pressed.
    virtual void ChooseMarked(const QList<qint64> &Codes) = 0;
    // Called after each read of the list (grid columns follow the query's fields).
    virtual void ListOpened() {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void locateCode(const QString &Text);

    TGridMarks *m_marks;
    bool m_searched = false;
};
