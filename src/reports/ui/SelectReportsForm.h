#pragma once

// The accounting reports of the open year: on the ledgers tab the journal and the general,
// subsidiary and detail ledgers (detailed or summed), on the trial balance tab the trial
// balances of a level in two, four or six columns. Below the tabs the documents the report
// reads: their states, and a range of dates in the fiscal period or of document numbers. A
// request checks them, makes the report's parameters and prints; the window stays open for the
// next one.

#include <QDialog>

#include "data/ReportParams.h"
#include "reports/SelectJobsReportsUnit.h" // the refusals the selection windows share

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SolarDateEdit;

extern const QString SelectReportsCaption;  // " گزارشهای جامع مالی"
extern const QString MsgSixColumnsStartDate; // "لطفاً تاريخ شروع براي تراز شش ستوني را تعيين نماييد!"

class TFrmSelectReports : public QDialog
{
    Q_OBJECT
public:
    enum Page { LedgersPage, TrialBalancePage };

    explicit TFrmSelectReports(QWidget *parent = nullptr);

    // The window of a ribbon command: every tab (Page -1), or one tab alone under a caption that
    // names it.
    static void Open(int Page, QWidget *Parent);

    void SetActivePage(int Index);
    // Shows or hides the tab headers (hidden, the window shows its active tab alone).
    void ShowHideTabSheets(bool Value);

    // The report the controls ask for (NonReport when none).
    TReportType DetermineReportType() const;
    // Checks the request, makes its parameters and prints; false when something refused it or
    // nothing printed.
    bool ShowReport();
    // The parameters of the last request that passed its checks.
    const TReportParams &LastRequest() const { return m_request; }

    // Text as a date of the open fiscal period, in normal form; the calendar's or the period's
    // message and false otherwise.
    static bool CheckDateInFiscalPeriod(const QString &Text, QString &Normalized);

    QTabWidget *PgControlReports;
    // ledgers
    QButtonGroup *RadGrpLedgerType;
    QGroupBox *GrpBoxLederAccounts, *GrpBoxSummaryLedger;
    QLineEdit *EditAccFromCode, *EditAccToCode;
    QPushButton *BitBtnSelectAccFrom, *BitBtnSelectAccTo;
    QCheckBox *ChkBoxSummaryLedger;
    QRadioButton *RadBtnDocCode, *RadBtnDate;
    // trial balances
    QComboBox *CmbBoxAccBalance;
    QLineEdit *EditFromCodeBalance, *EditToCodeBalance;
    QPushButton *BitBtnSelectAccountBalancesFrom, *BitBtnSelectAccountBalancesTo;
    QButtonGroup *RadGrpBalanceType;
    QCheckBox *ChkBoxDebit, *ChkBoxCredit, *ChkBoxZero, *ChkBoxWithHighLevel;
    // the documents read
    QCheckBox *ChkBoxPermanent, *ChkBoxTemp;
    QRadioButton *radBtnDateConstraint, *radBtnDocConstraint;
    QGroupBox *GrpBoxEventDate, *GrpBoxAccConstraint;
    SolarDateEdit *sdpFromDate, *sdpToDate;
    QLineEdit *EditFromDocCode, *EditToDocCode;
    // buttons
    QPushButton *BitBtnShowReport, *BitBtnReportSettings, *BitBtnHelp, *BitBtnExit;

private:
    void arrangeLedgerGroups();
    void balanceTypeChanged();
    void balanceLevelChanged();
    void constraintModeChanged();
    void dateModeChosen();
    void selectAccountInto(QLineEdit *Edit, TAccountKind Level);
    // The documents: dates or numbers and states; false (said) when they refuse.
    bool documentConstraints(TReportParams &Params);
    // The account range of the report's level; false (said) when it is reversed.
    bool accountCodes(TReportParams &Params);

    TReportParams m_request;
};
