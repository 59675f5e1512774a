#pragma once

// The window side of the main window's commands: the ribbon widget built from the
// command table, one action per command, and the handlers of the commands whose work
// exists so far.

#include <QHash>
#include <QIcon>
#include <QObject>

#include "shell/RibbonCommands.h"

class QAction;
class QMenu;
class QWidget;
class Ribbon;

class TMainRibbon : public QObject
{
    Q_OBJECT
public:
    // Builds the ribbon as a child of the window and adds every action to the window, so
    // their shortcuts work on any page.
    explicit TMainRibbon(QWidget *window);

    Ribbon *widget() const { return m_ribbon; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    const TRibbonCommandSet &commands() const { return m_commands; }

    // Gives a command its handler and enables it as the rule says.
    void Wire(const QString &name, TRibbonCommandSet::Handler run);
    // Enables every command by the rights mask and the business kind.
    void ApplyAccess(std::int64_t userRights, Byte businessKind);
    // Runs a command when it is enabled (the timed backup, the middle mouse button).
    bool Run(const QString &name) const { return m_commands.Run(name); }

private:
    void refreshEnabling();

    Ribbon *m_ribbon = nullptr;
    QMenu *m_appMenu = nullptr;
    QHash<QString, QAction *> m_actions;
    TRibbonCommandSet m_commands;
};

// A command's picture, drawn here.
QIcon RibbonCommandIcon(const QString &name);

// Wires the commands whose work exists: the screen capture, the calculator, exit, the
// help file and the two notices of work in preparation.
void WireAvailableCommands(TMainRibbon &ribbon, QWidget *mainWindow);
