/*
 * Builds a bar of buttons that drive a dataset and are enabled by its state. Signals of the data
 * source lead to updateButtons(), which works out every button afresh. A click goes to press(),
 * which checks the button, puts it on the shared NavigatorActionStack, asks the hook and then lets
 * run() call the dataset. Buttons, visibility and enabled states are all indexed by the
 * TNavigateBtn value, so their order has to agree with that enum.
 */
#include "platform/ui/DBNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "common/DataWindowUnit.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/DBControls.h"

DBNavigator::DBNavigator(QWidget *parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const auto b = TNavigateBtn(i);
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("NavButton%1").arg(i));
        // A click leaves the keyboard focus where it is, for instance in the box being edited.
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(NavButtonCaption(b));
        button->setToolTip(NavButtonHint(b));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The button's value is captured by copy, so each button keeps its own; clicks and calls
        // from code share the path through press().
        connect(button, &QToolButton::clicked, this, [this, b] { press(b); });
        layout->addWidget(button);
        m_buttons[i] = button;
        // Cached updates are not kept, so their buttons stay off the bar.
        m_visible[i] = b != nbApplyUpdates && b != nbCancelUpdates;
        button->setVisible(m_visible[i]);
    }
    updateButtons();
}

DataSource *DBNavigator::dataSource() const { return m_source; }

DataSet *DBNavigator::dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

void DBNavigator::setDataSource(DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        // Each of these signals can change the record number, the row count or the state, and the
        // enabled states are computed from those.
        connect(source, &DataSource::stateChanged, this, &DBNavigator::updateButtons);
        connect(source, &DataSource::dataReset, this, &DBNavigator::updateButtons);
        connect(source, &DataSource::currentChanged, this, &DBNavigator::updateButtons);
        connect(source, &DataSource::rowInserted, this, &DBNavigator::updateButtons);
        connect(source, &DataSource::rowRemoved, this, &DBNavigator::updateButtons);
        connect(source, &DataSource::dataSetChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setButtonVisible(TNavigateBtn button, bool visible)
{
    m_visible[button] = visible;
    m_buttons[button]->setVisible(visible);
}

bool DBNavigator::isButtonVisible(TNavigateBtn button) const { return m_visible[button]; }

bool DBNavigator::isButtonEnabled(TNavigateBtn button) const { return m_buttons[button]->isEnabled(); }

void DBNavigator::updateButtons()
{
    const DataSet *ds = dataSet();
    const bool active = ds && ds->isActive() && m_source->isEnabled();
    const bool editing = active && ds->isEditing();
    const bool canModify = active && !ds->isReadOnly();
    // Records count from 1, and 0 means no current row. On record 3 of 3, first and prior are on
    // while next and last are off; with 0 all four are off.
    const int recNo = active ? ds->recNo() : 0;
    const int count = active ? ds->recordCount() : 0;
    // The entries stand in the order of TNavigateBtn; a new button needs its entry at the same
    // place.
    const bool enabled[NavigateBtnCount] = {
        active && recNo > 1,                    // first
        active && recNo > 1,                    // prior
        active && recNo > 0 && recNo < count,   // next
        active && recNo > 0 && recNo < count,   // last
        canModify,                              // insert
        canModify && count > 0,                 // delete
        canModify && !editing,                  // edit
        editing,                                // post
        editing,                                // cancel
        active,                                 // refresh
        false,                                  // apply updates
        false,                                  // cancel updates
    };
    for (int i = 0; i < NavigateBtnCount; ++i)
        m_buttons[i]->setEnabled(enabled[i]);
}

void DBNavigator::setBeforeAction(BeforeAction hook) { m_beforeAction = std::move(hook); }

bool DBNavigator::press(TNavigateBtn button)
{
    // m_visible holds what was asked for, whereas the widget's own isVisible() is also false while
    // its window is not shown.
    if (!m_visible[button] || !m_buttons[button]->isEnabled())
        return false;
    // A row is not written while a date box of it still holds a text that is no date.
    if (DataSet *ds = dataSet(); ds && ds->isEditing() && button != nbCancel && !FinishEntries(window(), ds))
        return false;
    PushNavAction(NavigatorActionStack, button);
    emit beforeAction(button);
    if (m_beforeAction) {
        const Verdict verdict = m_beforeAction(button);
        if (!verdict.accepted()) {
            // The hook or a slot of beforeAction may have changed the stack, so the entry is taken
            // off only if this button is still on top.
            if (!NavigatorActionStack.empty() && NavigatorActionStack.back() == button)
                NavigatorActionStack.pop_back();
            if (DataSet *ds = dataSet())
                ds->reportRefusal(verdict.refusal());
            updateButtons();
            return false;
        }
    }
    // After the action has run, the button's entry stays on the stack, whether or not the dataset
    // accepted it.
    const bool done = run(button);
    updateButtons();
    // Emitted even when the dataset refused the action; the return value tells the two cases
    // apart.
    emit clicked(button);
    return done;
}

bool DBNavigator::run(TNavigateBtn button)
{
    DataSet *ds = dataSet();
    if (!ds)
        return false;
    switch (button) {
    case nbFirst: return ds->first();
    case nbPrior: return ds->prior();
    case nbNext: return ds->next();
    case nbLast: return ds->last();
    case nbInsert: return m_insertAtEnd ? ds->append() : ds->insert();
    case nbDelete: return ds->remove();
    case nbEdit: return ds->edit();
    case nbPost: return ds->post();
    case nbCancel: return ds->cancel();
    case nbRefresh: return ds->requery(DataSet::Position::Keep);
    // Both stay disabled in updateButtons(), so press() never gets this far with them.
    case nbApplyUpdates:
    case nbCancelUpdates: break;
    }
    return false;
}
