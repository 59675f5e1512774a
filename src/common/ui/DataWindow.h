#pragma once

// The base of every window that edits or lists rows. It gives the window the keys of the
// data windows (Enter as Tab, F2 post, F3 insert, F4 cancel, F5 refresh, F10 close, F1
// help, Esc, Page Up/Down, Ctrl+Home/End/Insert/Delete) before its controls see them,
// styles its navigators, aligns its bound fields, lays out its grids when shown and
// saves their layouts when closed, and shows a rule's refusal with the focus on the
// control of the field at fault. Shown or dragged, it stays inside the screen's work area.

#include <QDialog>
#include <QList>
#include <QPointer>

class DBNavigator;
class DataSource;
struct Refusal;

class DataWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DataWindow(QWidget *parent = nullptr);
    ~DataWindow() override;

    // The navigator the keys press (the window's only or main one).
    void setKeyNavigator(DBNavigator *navigator);
    virtual DBNavigator *keyNavigator() const;

    // Refusals of the source's dataset are shown by this window while it is visible.
    void watchDataSource(DataSource *source);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Shown or dragged, the window stays inside the screen's work area, its title bar too.
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // A window's own keys, after the common ones declined the key.
    virtual bool handleKey(QKeyEvent *) { return false; }

private:
    void showRefusal(DataSource *source, const Refusal &refusal);
    void saveGridLayouts();

    QPointer<DBNavigator> m_navigator;
};
