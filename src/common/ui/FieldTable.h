#pragma once

// Data windows declared as tables of fields. One row per field says how it is
// captioned, edited, bound and listed; the panel makes the labels and bound
// editors from the rows and lays them out right to left on a uniform grid, and
// the grid columns follow from the same rows. A window that edits one table is
// a TFieldWindow: navigator, buttons, the panel and the grid, with the keys,
// refusals and closing of every data window.
//
//     const TFieldTable fields{
//         {.Caption = "نام انبار", .Field = "Warehouse_Name", .Name =
//         "DBEditWarehouseName"},
//         {.Caption = "محل", .Field = "Location", .Name = "DBEditLocation",
//         .Width = 200},
//     };

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include "common/DataTypesUnit.h"
#include "common/ui/DataWindow.h"
#include "platform/ui/DBGrid.h"

class DataSet;
class DataSource;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;

enum class TFieldEditor {
    None,   // listed in the grid only
    Line,   // QLineEdit
    Number, // QLineEdit taking digits only (Persian and Arabic-Indic digits as
            // Latin ones)
    Quantity, // as Number, with up to four decimals (the stock figures count 1/10,000)
    Amount, // AmountEdit
    Date,   // SolarDateEdit
    Combo,  // QComboBox of Items; the field holds the chosen text
    Lookup, // QComboBox of the Lookup rows; the field holds the LookupKey of the
            // chosen one
    Check,  // QCheckBox captioned by Caption; Values: checked, unchecked
    Radio,  // a group of radio buttons captioned by Items, standing for Values
    Memo,   // QPlainTextEdit
    Label,  // QLabel showing the field, never writing it
};

enum class TGridPlace { Shown, Hidden, None };

struct TFieldRow {
    QString Caption = {};
    QString Field = {};
    TFieldEditor Editor = TFieldEditor::Line;
    QString Name = {};     // the editor's object name
    int Width = 0;         // the editor's width in pixels; 0 fills its cell
    int Span = 1;          // label-and-editor cells it takes on its line
    bool NewLine = false;  // starts a new line of the form
    QString Section = {};  // starts a new line under this heading
    bool ReadOnly = false; // shown, never typed into (set by the window's own code)
    int MaxLength = 0;     // 0: as long as the field takes
    bool LeftToRight = false;
    QStringList Items = {};
    QVariantList Values = {};
    DataSet *Lookup = nullptr;
    QString LookupKey = {};
    QString LookupDisplay = {};
    TGridPlace Grid = TGridPlace::Shown;
    QString GridTitle = {}; // empty: Caption
    int GridWidth = 100;
    DBGridFormat GridFormat = DBGridFormat::Text; // an Amount editor's column is money whatever this says
    QHash<QString, QColor> GridColors = {};       // the column's text colour by the text shown
};

using TFieldTable = QList<TFieldRow>;

// A grid of whole rows, read only, over Source.
DBGrid *ReadOnlyGrid(DataSource *Source, const QString &Name, const QList<DBGridColumn> &Columns, QWidget *Parent);
// A navigator that only moves through the rows of Source (and reads them again when Refresh).
DBNavigator *BrowseNavigator(DataSource *Source, const QString &Name, QWidget *Parent, bool Refresh = false);

// A picker's "..." button beside a box, as narrow as its caption.
QPushButton *EllipsisButton(const QString &Name);
// The label beside a code box that shows the name the code stands for.
QLabel *NameLabel(const QString &Name, int MinimumWidth);

// The grid columns of the rows placed in the grid, in the rows' order, read
// only.
QList<DBGridColumn> GridColumnsOf(const TFieldTable &Fields);

// The labels and bound editors of a field table, PairsPerLine label-and-editor
// cells to a line, the label on the right of its editor.
class TFieldPanel : public QWidget
{
    Q_OBJECT
public:
    TFieldPanel(const TFieldTable &Fields, DataSource *Source, int PairsPerLine, QWidget *parent = nullptr);

    // The editor of a field (nullptr for none).
    QWidget *editor(const QString &Field) const { return m_editors.value(Field); }
    template <typename Editor> Editor *editor(const QString &Field) const
    {
        return qobject_cast<Editor *>(editor(Field));
    }
    QLabel *label(const QString &Field) const { return m_labels.value(Field); }
    // Puts a widget of the window's own (a button beside an editor) in the
    // field's line, after its editor.
    void addBeside(const QString &Field, QWidget *Widget);

private:
    QWidget *makeEditor(const TFieldRow &Row, DataSource *Source);

    QGridLayout *m_grid;
    QHash<QString, QWidget *> m_editors;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QWidget *> m_cells; // the cell widget holding each editor
};

// A window over one table declared by its fields.
struct TFieldWindowSpec {
    QString Name = {}; // object name of the window
    QString Caption = {};
    QSize Size{640, 480};
    DataSource *Source = nullptr;
    TFieldTable Fields = {};
    int PairsPerLine = 1;
    QString NavigatorName = {};
    QString GridName = {};
    QList<TNavigateBtn> HiddenButtons = {};
    int HelpPage = 0;
    QString InsertFocus = {}; // the field whose editor takes the focus after Insert
    bool NoGrid = false;      // a single-row window: no grid
    // Ctrl+G asks a code and goes to the row with it in LocateField; the other Ctrl
    // combinations are swallowed. None when LocateField is empty.
    QString LocateField = {};
    QString LocateCaption = {};
    QString LocatePrompt = {};
};

extern const QString FieldWindowHelpCaption;
extern const QString FieldWindowExitCaption;

class TFieldWindow : public DataWindow
{
    Q_OBJECT
public:
    explicit TFieldWindow(QWidget *parent = nullptr);

    DataSource *source() const { return m_source; }
    DataSet *dataSet() const;

    // Made by Build.
    DBNavigator *Navigator = nullptr;
    TFieldPanel *Fields = nullptr;
    DBGrid *Grid = nullptr; // stays nullptr with NoGrid
    QPushButton *SpeedBtnHelp = nullptr;
    QPushButton *SpeedBtnExit = nullptr;

    QWidget *editor(const QString &Field) const { return Fields->editor(Field); }
    template <typename Editor> Editor *editor(const QString &Field) const { return Fields->editor<Editor>(Field); }

    // A button of the window's own on the button bar, before help and exit.
    QPushButton *addButton(const QString &Name, const QString &Caption);
    // The body, top to bottom: the bar, the fields, the grid; a window may add
    // below.
    QBoxLayout *body() const { return m_body; }

    // Pending entries are finished and the row saved first; a refused save keeps
    // it open.
    void done(int result) override;

protected:
    // Makes the window from its declaration; called once by the window's
    // constructor, after the members the declaration names (its own query,
    // lookups) exist.
    void Build(const TFieldWindowSpec &Spec);
    // After a navigator button ran (the Insert focus already given).
    virtual void afterAction(TNavigateBtn) {}
    // The declaration's InsertFocus editor takes the focus, where there is one.
    void focusInsertEditor();
    bool handleKey(QKeyEvent *Key) override;

private:
    DataSource *m_source = nullptr;
    QBoxLayout *m_body = nullptr;
    QBoxLayout *m_buttons = nullptr;
    QString m_insertFocus;
    QString m_locateField, m_locateCaption, m_locatePrompt;
};
