#pragma once

// The accounting reports of the open year, a tab each: the journal and the general, subsidiary
// and detail ledgers (detailed or summed); the trial balances of a level in two, four or six
// columns; the comparative balance of the accounts of a level over the chosen months; the chart
// of one account over them (through the chart preview); the capital statement up to a month's
// end. The groups that several tabs share move onto the tab shown: the documents the ledgers and
// trial balances read (their states, and a range of dates in the fiscal period or of document
// numbers), the accounts' level of the trial balance and the comparative balance, the months, the
// amounts' basis and their unit. A request checks them, makes the report's parameters and prints;
// the window stays open for the next one.

#include <QDialog>
#include <QList>

#include "data/ReportParams.h"
#include "reports/SelectReportsUnit.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SolarDateEdit;
class QVBoxLayout;
struct TPrintSetup;

class TFrmSelectReports : public QDialog
{
    Q_OBJECT
public:
    enum Page { LedgersPage, TrialBalancePage, ComparativeBalancePage, ChartPage, CapitalBillPage };

    // Output, when given, takes every print (tests), else the set-up window or the preview do.
    explicit TFrmSelectReports(QWidget *parent = nullptr, const TPrintSetup *Output = nullptr);

    // The window of a ribbon command: every tab (Page -1), or one tab alone under a caption that
    // names it.
    static void Open(int Page, QWidget *Parent);

    // Makes tab Index the active one and moves the shared groups onto it (the months of the
    // comparative balance and the chart all ticked).
    void SetActivePage(int Index);
    // Shows or hides the tab headers (hidden, the window shows its active tab alone).
    void ShowHideTabSheets(bool Value);

    // The entries as the controls hold them now.
    TAccountingReportEntries Entries() const;
    // The report the controls ask for (NonReport when none).
    TReportType DetermineReportType() const;
    // Checks the request, makes its parameters and prints (the chart: previews); false when
    // something refused it or nothing printed.
    bool ShowReport();
    // The months ticked and the rest of the comparative balance's or the chart's choice.
    TMonthlyChoice MonthlyChoice() const;
    // The parameters of the last request that passed its checks.
    const TReportParams &LastRequest() const { return m_request; }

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
    QGroupBox *GrpBoxAccountLevel; // shared with the comparative balance
    QCheckBox *ChkBoxDebit, *ChkBoxCredit, *ChkBoxZero, *ChkBoxWithHighLevel;
    // the chart
    QList<QRadioButton *> RadGrpAmountType; // debit, credit, both
    QComboBox *cmbBoxAccountLevel;
    QLineEdit *EditAccountCode;
    QPushButton *BitBtnSelectAccount, *BitBtnDrawChart;
    QCheckBox *chkBoxShowTable;
    // the months and the amounts' basis, shared by the comparative balance and the chart
    QGroupBox *GrpBoxMonths;
    QListWidget *ChkListBoxMonths;
    QPushButton *BitBtnSelectAll, *BitBtnDeselectAll;
    QList<QRadioButton *> radGrpCompareBase; // turnover, balance
    // the capital statement
    QComboBox *cmbBoxCapitalBillMonth;
    QLabel *LblFiscalYear;
    QCheckBox *ChkBoxCompareFiscalYear;
    QRadioButton *radBtnCompareSameDate, *radBtnCompareEndDate;
    // the amounts' unit of the comparative balance, the chart and the capital statement
    QList<QRadioButton *> radGrpAmountBase;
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
    // The shared groups onto the active tab, or hidden where it has no use for them.
    void moveSharedGroups();
    void pickChartAccount();
    void balanceTypeChanged();
    void balanceLevelChanged();
    void constraintModeChanged();
    void dateModeChosen();
    void selectAccountInto(QLineEdit *Edit, TAccountKind Level);

    TReportParams m_request;
    TOpenYear m_year;
    const TPrintSetup *m_output;
    QWidget *m_documents;       // the ledgers' and trial balances' documents
    QVBoxLayout *m_levelOnBalances, *m_levelOnComparative; // where the accounts' level sits
    QGroupBox *m_compareBase, *m_amountBase;
};
