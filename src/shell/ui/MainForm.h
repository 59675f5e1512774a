#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <exception>
#include <functional>

#include "shell/MainFormUnit.h"

class QLabel;
class QPushButton;
class TMainRibbon;

// The main window: the ribbon, the background picture, the status bar, and what belongs to
// the whole application: the error handler, the wheel and focus conventions, the rights on
// the commands, the change of user, the timed backup and the confirmation on closing.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // Touches no data: the data module and the sign-in come later at start-up.
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    TMainRibbon &MainRibbon() const { return *m_ribbon; }
    // The contact panel's button: the contact window.
    QPushButton *spBtnContactInfo = nullptr;

    // Applies the signed-in user's access rights to the commands.
    void ManageApplicationUserAccess();
    // Enables the commands by the business kind and the rights, on the accounting page.
    void ManageMenues();
    // Date mask, the settings row of the year, the job type and the currency word.
    void InitConfigurationValues();
    // The ribbon's title line: the program and the firm's name.
    void ShowRibbonDocumentName();
    // A new sign-in; false leaves only the unrestricted commands enabled.
    bool ChangeCurrentUser();

    // Shows, logs and (for a delete refused by the server) reloads: every exception that
    // reaches the application comes here.
    void ApplicationExceptionHandler(QObject *Sender, const std::exception &E);

    // Timer1's work: the four panels of the status bar.
    void RefreshStatusBar();
    QString StatusPanelText(int Panel) const;
    // BackupTimer's work: one ten-minute tick.
    void BackupTimerTick();
    const TBackupTicker &BackupTicks() const { return m_backupTicks; }

    // The background picture from a file; an empty or unreadable file shows none.
    void LoadBackgroundImage(const QString &FileName);
    bool HasBackgroundImage() const;

    // The question on closing; tests put a script in place of the window.
    using TCloseConfirmation = std::function<bool(bool &DoBackUp)>;
    void SetCloseConfirmation(TCloseConfirmation Confirm) { m_closeConfirmation = std::move(Confirm); }

    // A right click on the title: the window rolls up to its title line, or back down.
    void RollUpOrDown();

    // Another copy of the program asked this one to come to the front.
    void BringToFront();


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void WireCommands();
    void FitMainFormToWorkArea();
    void FormShowFirstTime();
    void ShowStartupReminders();
    void ActiveControlChanged(QWidget *Old, QWidget *Now);
    void CenterActiveFormInMainPanel(QWidget *Form);
    void ChangeFiscalYear();
    void ChooseBackgroundImage();
    void ClearBackgroundImage();

    TMainRibbon *m_ribbon = nullptr;
    QWidget *PnlContactInfo = nullptr;
    QWidget *PnlMain = nullptr;
    QLabel *ImgMain = nullptr;
    std::array<QLabel *, 4> m_panels{};
    QTimer Timer1;
    QTimer BackupTimer;
    TBackupTicker m_backupTicks;
    bool m_shown = false;
    bool m_switchedKeyboard = false;
    bool m_sessionEnding = false;
    QPointer<QWidget> m_focused;
    QPalette m_focusedPalette;
    TCloseConfirmation m_closeConfirmation;
    int fOldClientHeight = 0;
};

class TfrmTipOfTheDay;
// The tip window, made once and kept by the main window: its picture may become the background.
TfrmTipOfTheDay *TipOfTheDayWindow(QWidget *Main);

