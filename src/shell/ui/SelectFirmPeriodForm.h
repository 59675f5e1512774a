#pragma once

#include <QDialog>

#include "shell/SelectFirmPeriodUnit.h"

class DataSet;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

extern const QString SelectCaption;

// The choice of firm and fiscal year over the data module's firms and their periods, shown
// by the engine's choice through AskWindows().SelectFirmPeriod.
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtnSelectClick();
    void BitBtnEditFirmPeriodClick();
    void ShowVersionInfo(bool shown);
    void FillList(QListWidget *list, DataSet &table, const QString &field);
};
