/*
 * Turns a table of field rows into a working data window. TFieldPanel walks the rows once, making
 * a bound editor for those that have one and placing it on a grid of label and editor columns,
 * while GridColumnsOf derives the list columns from the same rows. TFieldWindow::Build joins both
 * with a navigator and buttons over one shared data source, and has to run before the window's
 * other methods use those parts. Closing goes through done, which holds the window open while an
 * edited row cannot be finished. The free functions at the end make smaller pieces for windows
 * that lay themselves out.
 */
#include "common/ui/FieldTable.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/DataWindowUnit.h"
#include "common/UtilsUnit.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/LatinDigitInput.h"
#include "platform/ui/SolarDateEdit.h"

const QString FieldWindowHelpCaption = QStringLiteral("راهنما");
const QString FieldWindowExitCaption = QStringLiteral("خروج");

namespace {

constexpr int MemoHeight = 54;

// A field the user never types into stays read-only whatever the dataset's
// state.
void keepReadOnly(FieldDataLink *link, const std::function<void()> &makeReadOnly)
{
    // Replaces the link's own hook, so a later call asking for a writable editor still ends in
    // makeReadOnly. It has to follow the binding, which supplies the link; the direct call below
    // applies the state at once.
    link->setReadOnly = [makeReadOnly](bool) { makeReadOnly(); };
    makeReadOnly();
}

} // namespace

// Hidden rows still yield a column, merely flagged as not shown, so positions in the list count
// them; rows placed at None are left out altogether.
QList<DBGridColumn> GridColumnsOf(const TFieldTable &Fields)
{
    QList<DBGridColumn> columns;
    for (const TFieldRow &row : Fields) {
        if (row.Grid == TGridPlace::None)
            continue;
        // Amounts are listed as they are edited: grouped by thousands.
        columns << DBGridColumn{row.Field, row.GridTitle.isEmpty() ? row.Caption : row.GridTitle, row.GridWidth, true,
                                row.Grid == TGridPlace::Shown,
                                row.Editor == TFieldEditor::Amount ? DBGridFormat::Amount : row.GridFormat, row.GridColors};
    }
    return columns;
}

TFieldPanel::TFieldPanel(const TFieldTable &Fields, DataSource *Source, int PairsPerLine, QWidget *parent)
    : QWidget(parent),
      m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    // At least one pair per line is needed: std::clamp below requires an upper bound no smaller
    // than its lower bound of 1.
    PairsPerLine = std::max(1, PairsPerLine);
    int line = 0, pair = 0;
    for (const TFieldRow &row : Fields) {
        if (row.Editor == TFieldEditor::None)
            continue;
        const int span = std::clamp(row.Span, 1, PairsPerLine);
        // Breaks the line when the row asks for it or no longer fits: with two pairs per line, a
        // span of 2 at pair 1 gives 3 > 2 and moves down. The pair > 0 test avoids an empty line
        // when the previous one was just filled.
        if (pair > 0 && (row.NewLine || !row.Section.isEmpty() || pair + span > PairsPerLine)) {
            ++line;
            pair = 0;
        }
        if (!row.Section.isEmpty()) {
            auto *heading = new QLabel(row.Section.trimmed(), this);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            // The heading covers both columns of every pair, and the increment puts the row's own
            // editor on the line below it.
            m_grid->addWidget(heading, line++, 0, 1, PairsPerLine * 2);
        }
        QWidget *editor = makeEditor(row, Source);
        // The hashes are keyed by field name, so if two rows name the same field both editors
        // appear, but lookups find the later one.
        m_editors.insert(row.Field, editor);
        // The editor sits in a cell of its own so that windows can add buttons
        // beside it.
        auto *cell = new QWidget(this);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        // Without a width the editor takes all the stretch of its cell; with one it stays fixed
        // and the stretch added after it absorbs the rest.
        cellLayout->addWidget(editor, row.Width > 0 ? 0 : 1);
        if (row.Width > 0) {
            editor->setFixedWidth(row.Width);
            cellLayout->addStretch(1);
        }
        m_cells.insert(row.Field, cell);
        // In a right-to-left window column 0 is the rightmost: each label stands
        // right of its editor.
        if (row.Editor != TFieldEditor::Check) {
            auto *label = new QLabel(row.Caption, this);
            label->setBuddy(editor);
            label->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
            m_labels.insert(row.Field, label);
            m_grid->addWidget(label, line, pair * 2, row.Editor == TFieldEditor::Memo ? Qt::AlignTop : Qt::Alignment());
        }
        // Each pair owns two grid columns, label then editor. A span of 2 at pair 0 covers 2 * 2 -
        // 1 = 3 columns, 1 to 3, running over the label column of the pair it swallows.
        m_grid->addWidget(cell, line, pair * 2 + 1, 1, span * 2 - 1);
        pair += span;
        if (pair >= PairsPerLine) {
            ++line;
            pair = 0;
        }
    }
    // Just the editor columns share the spare width; label columns stay as wide as their longest
    // caption.
    for (int i = 0; i < PairsPerLine; ++i)
        m_grid->setColumnStretch(i * 2 + 1, 1);
}

// Makes the editor, binds it to the row's field and applies the read-only rule, name and direction
// common to all kinds. Rows with TFieldEditor::None must be skipped by the caller, as the
// constructor does, because no widget is made for them and the lines after the switch use it.
QWidget *TFieldPanel::makeEditor(const TFieldRow &Row, DataSource *Source)
{
    QWidget *made = nullptr;
    FieldDataLink *link = nullptr;
    switch (Row.Editor) {
    case TFieldEditor::None:
        break;
    case TFieldEditor::Line:
    case TFieldEditor::Number:
    case TFieldEditor::Quantity: {
        auto *edit = new QLineEdit(this);
        if (Row.MaxLength > 0)
            edit->setMaxLength(Row.MaxLength);
        if (Row.Editor != TFieldEditor::Line) {
            // Both patterns also match an empty text, so a field can be cleared. For Quantity
            // "12", "12." and "12.3456" pass, while a fifth decimal is refused.
            const QString digits = Row.Editor == TFieldEditor::Number ? QStringLiteral("[0-9]*")
                                                                      : QStringLiteral("[0-9]*([.][0-9]{0,4})?");
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), edit));
            AcceptLocalDigits(edit);
        }
        link = BindLineEdit(edit, Source, Row.Field);
        if (Row.ReadOnly)
            keepReadOnly(link, [edit] { edit->setReadOnly(true); });
        made = edit;
        break;
    }
    case TFieldEditor::Amount: {
        auto *edit = new AmountEdit(this);
        link = BindAmountEdit(edit, Source, Row.Field);
        if (Row.ReadOnly)
            keepReadOnly(link, [edit] { edit->setReadOnly(true); });
        made = edit;
        break;
    }
    case TFieldEditor::Date: {
        auto *edit = new SolarDateEdit(this);
        link = BindSolarDateEdit(edit, Source, Row.Field);
        if (Row.ReadOnly)
            keepReadOnly(link, [edit] { edit->setReadOnly(true); });
        made = edit;
        break;
    }
    case TFieldEditor::Combo:
    case TFieldEditor::Lookup: {
        auto *combo = new QComboBox(this);
        link = Row.Editor == TFieldEditor::Combo
                   ? BindComboBox(combo, Source, Row.Field, Row.Items)
                   : BindLookupComboBox(combo, Source, Row.Field, Row.Lookup, Row.LookupKey, Row.LookupDisplay);
        // QComboBox has no read-only mode, so the box is disabled instead; check boxes and radio
        // buttons are treated the same way.
        if (Row.ReadOnly)
            keepReadOnly(link, [combo] { combo->setEnabled(false); });
        made = combo;
        break;
    }
    case TFieldEditor::Check: {
        auto *check = new QCheckBox(Row.Caption, this);
        // Values are used when both are given, the checked one first; the size test also keeps
        // at(1) within the list.
        link = Row.Values.size() >= 2 ? BindCheckBox(check, Source, Row.Field, Row.Values.at(0), Row.Values.at(1))
                                      : BindCheckBox(check, Source, Row.Field);
        if (Row.ReadOnly)
            keepReadOnly(link, [check] { check->setEnabled(false); });
        made = check;
        break;
    }
    case TFieldEditor::Radio: {
        auto *group = new QWidget(this);
        auto *buttons = new QHBoxLayout(group);
        buttons->setContentsMargins(0, 0, 0, 0);
        QList<QRadioButton *> radios;
        // The buttons are collected in the order of Items, and that list is handed to the binding
        // together with Values.
        for (const QString &item : Row.Items) {
            auto *radio = new QRadioButton(item, group);
            buttons->addWidget(radio);
            radios << radio;
        }
        buttons->addStretch(1);
        link = BindRadioGroup(group, radios, Source, Row.Field, Row.Values);
        if (Row.ReadOnly)
            keepReadOnly(link, [radios] {
                for (QRadioButton *radio : radios)
                    radio->setEnabled(false);
            });
        made = group;
        break;
    }
    case TFieldEditor::Memo: {
        auto *memo = new QPlainTextEdit(this);
        memo->setFixedHeight(MemoHeight);
        // Tab leaves the memo for the next editor instead of inserting a tab character.
        memo->setTabChangesFocus(true);
        link = BindMemo(memo, Source, Row.Field);
        if (Row.ReadOnly)
            keepReadOnly(link, [memo] { memo->setReadOnly(true); });
        made = memo;
        break;
    }
    case TFieldEditor::Label: {
        auto *label = new QLabel(this);
        label->setFrameShape(QFrame::StyledPanel);
        link = BindLabel(label, Source, Row.Field);
        made = label;
        break;
    }
    }
    Q_UNUSED(link);
    // An unnamed editor is named after its field: "Location" gives "DBEditLocation".
    made->setObjectName(Row.Name.isEmpty() ? QStringLiteral("DBEdit") + Row.Field : Row.Name);
    if (Row.LeftToRight)
        made->setLayoutDirection(Qt::LeftToRight);
    return made;
}

// Index 1 is directly after the editor and before any stretch, so on repeated calls the latest
// widget stands nearest the editor. For a field without an editor nothing happens and the widget
// keeps its old parent.
void TFieldPanel::addBeside(const QString &Field, QWidget *Widget)
{
    QWidget *cell = m_cells.value(Field);
    if (!cell)
        return;
    Widget->setParent(cell);
    static_cast<QHBoxLayout *>(cell->layout())->insertWidget(1, Widget);
}

TFieldWindow::TFieldWindow(QWidget *parent) : DataWindow(parent) {}

// Copies what later handlers need out of Spec, then makes the navigator, buttons, panel and
// optional grid on the same source. The bar is filled before the body so that addButton can find
// its place by the help button.
void TFieldWindow::Build(const TFieldWindowSpec &Spec)
{
    m_source = Spec.Source;
    m_insertFocus = Spec.InsertFocus;
    m_locateField = Spec.LocateField;
    m_locateCaption = Spec.LocateCaption;
    m_locatePrompt = Spec.LocatePrompt;
    setObjectName(Spec.Name);
    setWindowTitle(Spec.Caption);
    resize(Spec.Size);
    watchDataSource(m_source);

    Navigator = new DBNavigator(this);
    Navigator->setObjectName(Spec.NavigatorName.isEmpty() ? QStringLiteral("DBNav") + Spec.Name : Spec.NavigatorName);
    Navigator->setDataSource(m_source);
    for (TNavigateBtn button : Spec.HiddenButtons)
        Navigator->setButtonVisible(button, false);
    setKeyNavigator(Navigator);

    SpeedBtnHelp = new QPushButton(FieldWindowHelpCaption, this);
    SpeedBtnHelp->setObjectName(QStringLiteral("SpeedBtnHelp"));
    SpeedBtnExit = new QPushButton(FieldWindowExitCaption, this);
    SpeedBtnExit->setObjectName(QStringLiteral("SpeedBtnExit"));
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(Navigator, 1);
    m_buttons->addWidget(SpeedBtnHelp);
    m_buttons->addWidget(SpeedBtnExit);

    Fields = new TFieldPanel(Spec.Fields, m_source, Spec.PairsPerLine, this);
    m_body = new QVBoxLayout(this);
    m_body->addLayout(m_buttons);
    m_body->addWidget(Fields);
    // The grid takes the height left over by the bar and the fields; without a grid a stretch does
    // so and keeps the fields at the top.
    if (!Spec.NoGrid) {
        Grid = new DBGrid(this);
        Grid->setObjectName(Spec.GridName.isEmpty() ? QStringLiteral("DBGrid") + Spec.Name : Spec.GridName);
        Grid->setDataSource(m_source);
        Grid->setColumns(GridColumnsOf(Spec.Fields));
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_body->addWidget(Grid, 1);
    } else {
        m_body->addStretch(1);
    }

    // Copied into a local because Spec is a reference that may be gone by the time the button is
    // clicked.
    const int helpPage = Spec.HelpPage;
    connect(SpeedBtnHelp, &QPushButton::clicked, this, [helpPage] { OpenHelpAtPage(helpPage); });
    // Calls the virtual done, so leaving by this button passes the same save check as other calls
    // to it.
    connect(SpeedBtnExit, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // The focus is given before afterAction, so an override can still move it elsewhere.
    connect(Navigator, &DBNavigator::clicked, this, [this](TNavigateBtn button) {
        if (button == nbInsert)
            focusInsertEditor();
        afterAction(button);
    });
}

// Does nothing when no field is declared or the declared field has no editor in the panel.
void TFieldWindow::focusInsertEditor()
{
    if (m_insertFocus.isEmpty())
        return;
    if (QWidget *focus = editor(m_insertFocus))
        focus->setFocus(Qt::OtherFocusReason);
}

// Gives nullptr before Build has set the source, as well as for a window declared without one.
DataSet *TFieldWindow::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

// Inserting at the help button's current index keeps added buttons in the order of the calls, all
// before help and exit. Build must have run, since it makes both the bar and the help button.
QPushButton *TFieldWindow::addButton(const QString &Name, const QString &Caption)
{
    auto *button = new QPushButton(Caption, this);
    button->setObjectName(Name);
    m_buttons->insertWidget(m_buttons->indexOf(SpeedBtnHelp), button);
    return button;
}

// The check runs whatever the result, so a cancelling close also has to get past it. FinishEntries
// goes first, and checkBrowseMode is tried only if it succeeds; if either answers false, the
// method returns without reaching the base class and the window stays open.
void TFieldWindow::done(int result)
{
    if (DataSet *data = dataSet();
        data && data->isEditing() && (!FinishEntries(this, data) || !data->checkBrowseMode()))
        return;
    DataWindow::done(result);
}

// Without a locate field or without Ctrl the answer is false. With both it is true for any key,
// even when the dataset is missing and no prompt appears. Ctrl is tested as one bit among the
// modifiers, so Ctrl+Shift+G opens the prompt too.
bool TFieldWindow::handleKey(QKeyEvent *Key)
{
    if (m_locateField.isEmpty() || !(Key->modifiers() & Qt::ControlModifier))
        return false;
    if (Key->key() == Qt::Key_G && dataSet())
        LocateByCodePrompt(*dataSet(), m_locateField, m_locateCaption, m_locatePrompt);
    return true;
}

// With no edit triggers, no click or key opens a cell editor, and a click selects the whole row.
DBGrid *ReadOnlyGrid(DataSource *Source, const QString &Name, const QList<DBGridColumn> &Columns, QWidget *Parent)
{
    auto *grid = new DBGrid(Parent);
    grid->setObjectName(Name);
    grid->setDataSource(Source);
    grid->setColumns(Columns);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

// Hides the buttons that change rows. Refresh is set explicitly either way, so it does not depend
// on the navigator's default.
DBNavigator *BrowseNavigator(DataSource *Source, const QString &Name, QWidget *Parent, bool Refresh)
{
    auto *navigator = new DBNavigator(Parent);
    navigator->setObjectName(Name);
    navigator->setDataSource(Source);
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel})
        navigator->setButtonVisible(b, false);
    navigator->setButtonVisible(nbRefresh, Refresh);
    return navigator;
}

// Made without a parent, so the caller has to place it in a layout or give it an owner. The
// minimum width keeps its room while no name is shown.
QLabel *NameLabel(const QString &Name, int MinimumWidth)
{
    auto *label = new QLabel;
    label->setObjectName(Name);
    label->setMinimumWidth(MinimumWidth);
    return label;
}

// The width is the caption's width in the button's font plus 24 pixels: dots 9 pixels wide give a
// 33-pixel button. It has no parent yet; TFieldPanel::addBeside would give it one.
QPushButton *EllipsisButton(const QString &Name)
{
    const QString ellipsis = QStringLiteral("...");
    auto *button = new QPushButton(ellipsis);
    button->setObjectName(Name);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(ellipsis) + 24);
    return button;
}
