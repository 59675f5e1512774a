#pragma once

// The month-by-month reports of the accounting reports: the comparative balance of the accounts
// of one level over the chosen months, the chart of one account over them (through the chart
// preview) and the capital statement up to a month's end. Opened on one of its pages, as the
// ribbon's commands ask, or with every page's tab shown. The requests and their refusals are
// the engine's (StatementRequests.h).

#include <QDialog>
#include <QList>

#include "reports/StatementRequests.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TSession;
struct TPrintSetup;

class TFrmMonthlyReports : public QDialog
{
    Q_OBJECT
public:
    enum Page { ComparativeBalancePage = 0, ChartPage = 1, CapitalBillPage = 2 };

    // Output, when given, takes every print (tests), else the set-up window or the preview do.
    explicit TFrmMonthlyReports(const TSession &Session, QWidget *parent = nullptr, const TPrintSetup *Output = nullptr);

    // Shows one page alone, its caption after the window's.
    void SetActivePage(Page Which);

    QTabWidget *PgControlReports = nullptr;
    // the comparative balance
    QComboBox *CmbBoxAccBalance = nullptr;
    QLineEdit *EditFromCodeBalance = nullptr, *EditToCodeBalance = nullptr;
    // the chart
    QList<QRadioButton *> RadGrpAmountType; // debit, credit, both
    QComboBox *cmbBoxAccountLevel = nullptr;
    QLineEdit *EditAccountCode = nullptr;
    QPushButton *BitBtnSelectAccount = nullptr, *BitBtnDrawChart = nullptr;
    QCheckBox *chkBoxShowTable = nullptr;
    // the months, shared by the comparative balance and the chart
    QListWidget *ChkListBoxMonths = nullptr;
    QPushButton *BitBtnSelectAll = nullptr, *BitBtnDeselectAll = nullptr;
    QList<QRadioButton *> radGrpCompareBase; // turnover, balance
    // the capital statement
    QComboBox *cmbBoxCapitalBillMonth = nullptr;
    QLabel *LblFiscalYear = nullptr;
    // every page
    QList<QRadioButton *> radGrpAmountBase;
    QPushButton *BitBtnShowReport = nullptr, *BitBtnReportSettings = nullptr, *BitBtnHelp = nullptr, *BitBtnExit = nullptr;

    // The months checked and the rest of the active page's choice.
    TMonthlyChoice MonthlyChoice() const;
    // The active page's request: a refusal is said (the focus on its control), else the report
    // printed or, for the chart, previewed.
    bool ShowReport();

private:
    TStatementRequest request() const;
    void pickChartAccount();

    TOpenYear m_year;
    QString m_caption;
    const TPrintSetup *m_output;
};
