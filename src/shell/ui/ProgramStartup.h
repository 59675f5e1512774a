#pragma once

// The start of the program after the single-instance check: the splash window with its steps,
// the main window and the data modules, the administrator check, the choice of firm and year
// with the sign-in, and the long-lived windows, each created once in a fixed order.

#include <QStringList>

#include <memory>

class TDataModule;
class TfrmMain;
class TfrmSplash;
class TWindowPorts;

extern const QString StartingLine;
extern const QString ApplicationTitle;
extern const QString ChoosingLine;
extern const QString NotAuthorisedLine;
extern const QString AuthorisedLine;

class TProgram
{
public:
    TProgram();
    ~TProgram();
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    // Runs the start-up up to the long-lived windows; the main window is not shown yet.
    // False when the program must end (its messages have been shown).
    bool Start();
    // Frees the splash window and shows the main window (its first showing loads the settings,
    // applies the rights and shows the reminders).
    void ShowMainWindow();

    TfrmMain *MainWindow() const { return m_main.get(); }
    // The lines the splash window listed, in order (the window itself is freed at the end).
    const QStringList &Steps() const { return m_steps; }

private:
    void UpdateSplash(const QString &Line);
    void CreateLongLivedWindows();

    std::unique_ptr<TfrmSplash> m_splash;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TDataModule> m_tables;
    std::unique_ptr<TWindowPorts> m_ports;
    QStringList m_steps;
};
