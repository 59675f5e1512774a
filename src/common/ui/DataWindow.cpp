#include "common/ui/DataWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/DataWindowUi.h"
#include "common/ui/WindowPlacement.h"
#include "platform/ui/GridLayoutView.h"
#include "platform/DataSource.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"

DataWindow::DataWindow(QWidget *parent) : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    // The window sees its controls' keys first, as a form that previews keys.
    qApp->installEventFilter(this);
}

DataWindow::~DataWindow()
{
    qApp->removeEventFilter(this);
}

void DataWindow::setKeyNavigator(DBNavigator *navigator)
{
    m_navigator = navigator;
}

DBNavigator *DataWindow::keyNavigator() const
{
    if (m_navigator)
        return m_navigator;
    return findChild<DBNavigator *>();
}

void DataWindow::watchDataSource(DataSource *source)
{
    connect(source, &DataSource::refused, this,
            [this, source](const Refusal &refusal) { showRefusal(source, refusal); });
}

void DataWindow::showRefusal(DataSource *source, const Refusal &refusal)
{
    if (!isVisible())
        return;
    if (DataSet *dataSet = source->dataSet())
        dataSet->markRefusalShown();
    if (!refusal.isSilent())
        ShowMessageDlg(refusal.message, mtWarning, mbOK);
    if (QWidget *control = FindBoundControl(this, source->dataSet(), refusal.fieldName))
        control->setFocus(Qt::OtherFocusReason);
}

bool DataWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    // Keys of this window only, and each once (a key not taken travels on to the parents).
    QWidget *focus = QApplication::focusWidget();
    const QWidget *first = focus && focus->window() == this ? focus : this;
    if (widget != first)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (EnterAsTab(widget, key) || HandleNavigatorKeys(keyNavigator(), this, key) || handleKey(key)) {
        key->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DataWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // No button is the window's default: Enter moves between the controls (a scanner's Enter
    // after its code too) and never presses a button, so it never closes the window.
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    const auto navigators = findChildren<DBNavigator *>();
    for (DBNavigator *navigator : navigators)
        StyleDBNavigator(navigator);
    SetDBControlsAlignment(this, Qt::AlignRight | Qt::AlignAbsolute);
    const auto grids = findChildren<DBGrid *>();
    for (DBGrid *grid : grids)
        AutoSizeGridColumns(grid);
    FitTitle(this);
    KeepInsideWorkArea(this);
}

void DataWindow::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    KeepInsideWorkArea(this);
}

void DataWindow::done(int result)
{
    saveGridLayouts();
    QDialog::done(result);
}

void DataWindow::saveGridLayouts()
{
    const auto grids = findChildren<DBGrid *>();
    for (DBGrid *grid : grids) {
        try {
            SaveGridLayout(grid);
        } catch (const std::exception &e) {
            // Closing goes on; the failure is reported and logged as the application does.
            LogError(e);
            ShowMessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
        }
    }
}
