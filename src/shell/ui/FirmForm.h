#pragma once

#include <QString>

#include <functional>

#include "common/ui/DataWindow.h"

class DBGrid;
class DBNavigator;
class DataSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class SolarDateEdit;

// The firms of the main database and each firm's fiscal periods, on two pages without tabs,
// with the firm's logo. Made once and shown modally from the selection window.
class TfrmFirm : public DataWindow
{
    Q_OBJECT
public:
    explicit TfrmFirm(QWidget *parent = nullptr);
    ~TfrmFirm() override;

    // Shows the window modally on the firm page.
    int ShowForm();
    void ShowImage();
    void SetActivePage(int Index);

    // Where a new logo is chosen; the file dialog unless a test replaces it.
    std::function<QString(const QString &Filter)> PickImageFile;

    QStackedWidget *pgCtrlFirm;
    QWidget *TabShtFirm;
    QWidget *TabShtPeriod;
    DBNavigator *DBNavigatorFirm;
    DBNavigator *DBNavigatorPeriod;
    QToolButton *SpeedBtnPeriod;
    QToolButton *SpeedBtnFirm;
    QToolButton *SpeedBtnHelp;
    QToolButton *SpeedBtnExit;
    QLineEdit *DBEditFirmCode;
    QLineEdit *DbEditFirmName;
    QLineEdit *DBEditLatinName;
    QToolButton *SpeedBtnChangeLanguage;
    QLabel *LblLanguage;
    QLabel *ImgArm = nullptr;
    QToolButton *SpeedBtnSelectNewImage;
    QToolButton *SpeedBtnDeleteImage = nullptr;
    QComboBox *DbComboBoxFirmType;
    DBGrid *DBGridFirm;
    QLabel *LblFirmName;
    QLabel *LblFirmLatinName;
    QLineEdit *DbEditPeriod;
    SolarDateEdit *DbEditBeginDate;
    SolarDateEdit *DbEditEndDate;
    QLineEdit *DbEditPeriodDesc;
    DBGrid *DBGridPeriod;

    DBNavigator *keyNavigator() const override;
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The Latin name box entered while the firm is edited: its text selected, the keyboard in English.
    void EnterLatinName();
    void FirmNavigatorClicked(int Button);
    void PeriodNavigatorClicked(int Button);
    void SpeedBtnPeriodClick();
    void SpeedBtnFirmClick();
    void SpeedBtnChangeLanguageClick();
    void SpeedBtnSelectNewImageClick();
    void SpeedBtnDeleteImageClick();
    void SetLanguage(int Language);

    DataSource *m_firm;
    DataSource *m_period;
    int m_language = 1; // 0 English, 1 Persian
};
