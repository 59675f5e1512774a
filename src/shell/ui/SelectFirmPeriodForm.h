#pragma once

#include <QDialog>

#include "shell/SelectFirmPeriodUnit.h"

class DataSet;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

extern const QString SelectCaption;
extern const QString VendorDownloadUrl;

// The choice of firm and fiscal year over the data module's firms and their periods.
// Its class methods run the engine's choice with this window and the sign-in dialog as views.
class TFrmSelectFirmPeriod : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSelectFirmPeriod(bool EditFirmPeriodEnabled, QWidget *parent = nullptr);

    QListWidget *DBLkupLstBoxFirm;
    QListWidget *DBLkupLstBoxPeriod;
    QPushButton *BitBtnSelect;
    QPushButton *BitBtnCancel;
    QPushButton *BitBtnHelp;
    QPushButton *BitBtnEditFirmPeriod;
    QCheckBox *chkBoxSaveFirmPeriodSelection;
    QPushButton *BitBtnVersionInfo;
    QPushButton *bitBtnVersionInfo2;
    QGroupBox *GrpBoxVersionInfo;

    static constexpr int ClosedHeight = 241;
    static constexpr int OpenHeight = 361;

    static bool SystemSelectFirmPeriod();
    static bool SystemChangeFirmPeriod();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtnSelectClick();
    void BitBtnEditFirmPeriodClick();
    void ShowVersionInfo(bool shown);
    void FillList(QListWidget *list, DataSet &table, const QString &field);
};

// Shows TFrmSelectFirmPeriod for the engine's choice.
class TSelectFirmPeriodDialogView : public TSelectFirmPeriodView
{
public:
    int Execute(bool EditFirmPeriodEnabled) override;
};
