/*
 * Shows a list to choose from, narrowed by name and searched by code. A change in the name box
 * runs Search, which reads the list again for that text; a change in the code box only looks for
 * the row with that code in the list already read. The constructor reads nothing: the first read
 * comes from a text change or, failing that, from showEvent. Choosing goes through Choose for the
 * current row, or through ChooseMarked with the codes collected by the grid marks.
 */
#include "common/ui/PickerWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/UtilsUnit.h"
#include "common/ui/DataWindowUi.h"
#include "common/ui/GridMarks.h"
#include "data/storage/Session.h"
#include "platform/DataSource.h"
#include "platform/LatinDigits.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/LatinDigitInput.h"

namespace {

const QString SearchNameCaption = QStringLiteral("جستجو بر اساس نام:");
const QString SearchCodeCaption = QStringLiteral("جستجو بر اساس کد:");
const QString SelectCaption = QStringLiteral("انتخاب");
const QString MultiSelectCaption = QStringLiteral("انتخاب چندتایی");
const QString CancelCaption = QStringLiteral("انصراف");
const QString PickerHelpCaption = QStringLiteral("راهنما");

bool IsEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

} // namespace

// Without a current session the query gets an empty QSqlDatabase, so the window can still be
// built.
PickerWindow::PickerWindow(QWidget *parent)
    : DataWindow(parent), Query(TSession::Current() ? TSession::Current()->Connection() : QSqlDatabase(),
                                QStringLiteral("Query"))
{
    setLayoutDirection(Qt::RightToLeft);
    resize(760, 520);

    LblTitle = new QLabel(this);
    LblTitle->setObjectName(QStringLiteral("LblTitle"));
    EditSearchName = new QLineEdit(this);
    EditSearchName->setObjectName(QStringLiteral("EditSearchName"));
    EditSearchCode = new QLineEdit(this);
    EditSearchCode->setObjectName(QStringLiteral("EditSearchCode"));
    // Any number of 18 digits fits in the qint64 that locateCode converts to, whose largest value
    // has 19.
    EditSearchCode->setMaxLength(18);
    EditSearchCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditSearchCode));
    AcceptLocalDigits(EditSearchCode);

    DS_Query = new DataSource(&Query, this);
    Grid = new DBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(DS_Query);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setTabKeyNavigation(false);
    // The key column is still empty here; Search sets it before each read of the list.
    m_marks = new TGridMarks(Grid, QString());

    Navigator = new DBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DS_Query);
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh})
        Navigator->setButtonVisible(b, false);
    setKeyNavigator(Navigator);

    BtnSelect = new QPushButton(SelectCaption, this);
    BtnSelect->setObjectName(QStringLiteral("BtnSelect"));
    BtnMultiSelect = new QPushButton(MultiSelectCaption, this);
    BtnMultiSelect->setObjectName(QStringLiteral("BtnMultiSelect"));
    BtnMultiSelect->setVisible(false);
    BtnCancel = new QPushButton(CancelCaption, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnHelp = new QPushButton(PickerHelpCaption, this);
    BtnHelp->setObjectName(QStringLiteral("BitBtnHelp")); // F1 presses it
    // Keeps QDialog from making one of these the button that Enter presses; eventFilter decides
    // what Enter does.
    for (QPushButton *b : {BtnSelect, BtnMultiSelect, BtnCancel, BtnHelp})
        b->setAutoDefault(false);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(SearchNameCaption, this));
    search->addWidget(EditSearchName, 3);
    search->addWidget(new QLabel(SearchCodeCaption, this));
    search->addWidget(EditSearchCode, 1);
    ButtonRow = new QHBoxLayout;
    ButtonRow->addWidget(Navigator, 1);
    for (QPushButton *b : {BtnSelect, BtnMultiSelect})
        ButtonRow->addWidget(b);
    auto *closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(BtnHelp);
    closing->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblTitle);
    layout->addLayout(search);
    layout->addWidget(Grid, 1);
    layout->addLayout(ButtonRow);
    layout->addLayout(closing);

    connect(EditSearchName, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(EditSearchCode, &QLineEdit::textChanged, this, [this](const QString &text) { locateCode(text); });
    connect(BtnSelect, &QPushButton::clicked, this, [this] { Choose(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { Choose(); });
    connect(BtnMultiSelect, &QPushButton::clicked, this, [this] { ChooseMarked(MarkedCodes()); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this, [this] { OpenHelpAtPage(HelpPage); });
}

// Text made only of digits goes to the code box, any other to the name box: " 123 " is searched as
// code 123, "ab12" as a name. Either change triggers its search at once through textChanged. Empty
// text counts as a name; if the name box is already empty nothing changes, and the first read is
// left to showEvent.
void PickerWindow::SetStartText(const QString &Text)
{
    const QString text = LatinDigits(Text.trimmed());
    bool digits = !text.isEmpty();
    for (QChar c : text)
        digits = digits && c.isDigit();
    if (digits) {
        EditSearchCode->setText(text);
    } else {
        // the name box's change reads the list for it
        EditSearchName->setText(Text.trimmed());
    }
}

// Returns whether the query opened. ListOpened is called in both cases, so it must cope with a
// query that failed to open.
bool PickerWindow::Search()
{
    m_marks->setKeyColumn(CodeColumn());
    Query.close();
    ListFor(EditSearchName->text()).ApplyTo(Query, {CodeColumn()});
    // Must be set before locateCode is called below, which would otherwise call Search again
    // without end. It is also set when opening fails, so showing the window does not try a second
    // time.
    m_searched = true;
    const bool ok = Query.open();
    ListOpened();
    // The list has just been read anew, so the row of a code still in the code box is looked up
    // again.
    if (ok && !EditSearchCode->text().isEmpty())
        locateCode(EditSearchCode->text());
    return ok;
}

void PickerWindow::locateCode(const QString &Text)
{
    if (!m_searched)
        Search(); // the list is read on the first search; a code typed before it waits for it
    // An emptied code box leaves the current row where it is, and after a failed read there is
    // nothing to look in.
    if (Text.isEmpty() || !Query.isActive())
        return;
    bool ok = false;
    const qint64 code = Text.toLongLong(&ok);
    if (ok)
        Query.locate(CodeColumn(), code);
}

// Keeps the order in which the rows were marked. A key that is not a number would come out as 0.
QList<qint64> PickerWindow::MarkedCodes() const
{
    QList<qint64> codes;
    for (const QVariant &code : m_marks->marks())
        codes << code.toLongLong();
    return codes;
}

void PickerWindow::showEvent(QShowEvent *event)
{
    // Reads the list before the window appears, unless a start text or an earlier search has done
    // so.
    if (!m_searched)
        Search();
    DataWindow::showEvent(event);
    EditSearchName->setFocus();
}

// A key press that no widget accepts travels from the focused widget up through its parents, so
// the same press can come by here more than once. Only its first receiver counts, which is the
// focused widget or, when the focus is outside this window, the window itself; otherwise one Enter
// could choose twice.
bool PickerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        QWidget *focus = QApplication::focusWidget();
        const QWidget *first = focus && focus->window() == this ? focus : this;
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == first) {
            // Stays true for the keys handled here by name; for the others GridArrowKeys decides,
            // and what it does not use goes on to DataWindow.
            bool used = true;
            if (IsEnter(key) && key->modifiers() == Qt::NoModifier && BtnCancel && !BtnCancel->hasFocus() && !BtnHelp->hasFocus())
                Choose();
            else if (key->key() == Qt::Key_Escape)
                reject();
            else if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier)
                EditSearchName->setFocus();
            else
                used = GridArrowKeys(Grid, key);
            if (used) {
                key->accept();
                return true;
            }
        }
    }
    return DataWindow::eventFilter(watched, event);
}
