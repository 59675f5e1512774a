#pragma once

// The navigator bar of a data window: one button per dataset action, right to left,
// enabled by the dataset's state. A press records the button on the shared last-action
// stack before the action runs, so the rules can tell how a post was started.

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include "common/DataTypesUnit.h"

class DataSet;
class DataSource;
class QToolButton;
class Verdict;

class DBNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit DBNavigator(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    DataSet *dataSet() const;

    QToolButton *button(TNavigateBtn button) const { return m_buttons.at(button); }
    void setButtonVisible(TNavigateBtn button, bool visible);
    bool isButtonVisible(TNavigateBtn button) const;
    bool isButtonEnabled(TNavigateBtn button) const;

    // Presses the button as a click does (nothing when it is disabled or hidden). True when
    // the action ran and the dataset took it.
    bool press(TNavigateBtn button);
    void updateButtons();

    // Asked before each button's action, after the button is on the last-action stack. A
    // refusal takes the button off the stack again, runs no action and goes to the user as
    // the dataset's refusals go (its window shows it and focuses the field it names).
    using BeforeAction = std::function<Verdict(TNavigateBtn button)>;
    void setBeforeAction(BeforeAction hook);

    // Insert begins the new row after the last one rather than before the current one: for
    // rows numbered in the order they are entered, which the list shows in that order.
    void setInsertAtEnd(bool atEnd) { m_insertAtEnd = atEnd; }

signals:
    // Before the action runs (after the button is on the stack).
    void beforeAction(TNavigateBtn button);
    // After the action ran.
    void clicked(TNavigateBtn button);

private:
    bool run(TNavigateBtn button);

    QPointer<DataSource> m_source;
    BeforeAction m_beforeAction;
    std::array<QToolButton *, NavigateBtnCount> m_buttons{};
    std::array<bool, NavigateBtnCount> m_visible{};
    bool m_insertAtEnd = false;
};
