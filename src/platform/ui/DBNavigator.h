#pragma once

// The navigator bar of a data window: one button per dataset action, right to left,
// enabled by the dataset's state. A press records the button on the shared last-action
// stack before the action runs, so the rules can tell how a post was started.

#include <QPointer>
#include <QWidget>

#include <array>

#include "common/DataTypesUnit.h"

class DataSet;
class DataSource;
class QToolButton;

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

    // Presses the button as a click does (nothing when it is disabled or hidden).
    void press(TNavigateBtn button);
    void updateButtons();

signals:
    // Before the action runs (after the button is on the stack).
    void beforeAction(TNavigateBtn button);
    // After the action ran.
    void clicked(TNavigateBtn button);

private:
    void run(TNavigateBtn button);

    QPointer<DataSource> m_source;
    std::array<QToolButton *, NavigateBtnCount> m_buttons{};
    std::array<bool, NavigateBtnCount> m_visible{};
};
