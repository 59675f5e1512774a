#pragma once

// The system settings of this computer's database (warnings, search, backups, questions)
// and the setting of the computer's date and time, on two pages.

#include <QDialog>
#include <QTimer>

#include "common/SettingsFileUnit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class TFrmSystemSettings : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSystemSettings(QWidget *parent = nullptr);

    QTabWidget *pgCtrlSysSettings;
    QCheckBox *ChkBoxWarnDueDate;
    QComboBox *CmbBoxDueDateRange;
    QRadioButton *RadSearchFromStart;
    QRadioButton *RadSearchAnywhere;
    QCheckBox *ChkBoxResumeMinimized;
    QCheckBox *ChkBoxProcessEnterKey;
    QCheckBox *ChkBoxDefaultConfirmPost;
    QCheckBox *chkBoxSaveFirmPeriodSelection;
    QCheckBox *ChkBoxShowTipOfTheDayOnStartup;
    QCheckBox *ChkBoxWarnReorderLimit;
    QLineEdit *EditBackupPath;
    QPushButton *SpeedBtnSelectPath;
    QCheckBox *chkBoxBackupHourSchedule;
    QComboBox *CmbBoxBackupHourSchedule;
    QCheckBox *ChkBoxAutoBackup;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnExit;
    QPushButton *BitBtnHelp;

    QLabel *LblNow;
    QCheckBox *ChkBoxChange;
    QWidget *PnlDate;
    QWidget *PnlTime;
    QComboBox *CmbBoxDay, *CmbBoxMonth, *CmbBoxYear;
    QComboBox *CmbBoxHour, *CmbBoxMinute, *CmbBoxSecond;
    QPushButton *BitbtnSet;

    // The controls from the record, and back (the fields without a control keep their values).
    void ShowSettings(const TSystemSettings &Settings);
    TSystemSettings ReadSettings() const;
    // "اعمال شود": the controls into the record, then the question; Yes saves the file.
    void Apply();
    void ChangeClockClicked(bool Checked);
    void SetClock();

private:
    void ShowNow();

    QTimer Timer1;
    bool m_dateChanged = false;
    bool m_timeChanged = false;
};
