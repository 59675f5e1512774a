#pragma once

// The financial statements window: the profit and loss statement up to a month's end (beside the
// same period or the end of the year before, when that year's database is there) and the balance
// sheet of a date, of the third, sixth or ninth month's end, or of the year's end beside the year
// before. The window only gathers the choice; the request, its refusals and the rows are the
// engine's (StatementRequests.h), the print the report kit's.

#include <QDialog>
#include <QList>

#include "reports/StatementRequests.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SolarDateEdit;
class TSession;
struct TPrintSetup;

class TFrmSelectFinancialStatementReports : public QDialog
{
    Q_OBJECT
public:
    // Reads the open year and whether the year before can be compared with; Output, when given,
    // takes every print (tests), else the set-up window or the preview do.
    explicit TFrmSelectFinancialStatementReports(const TSession &Session, QWidget *parent = nullptr,
                                                 const TPrintSetup *Output = nullptr);

    QTabWidget *PgControlfinancialStatementlReports = nullptr;
    QLineEdit *EditCorporateType = nullptr;
    QComboBox *cmbBoxProfitLossMonth = nullptr;
    QLabel *LblFiscalYear = nullptr;
    QCheckBox *ChkBoxCompareFiscalYear = nullptr;
    QRadioButton *radBtnCompareSameDate = nullptr, *radBtnCompareEndDate = nullptr;
    QRadioButton *radbtnCurrentYear = nullptr, *radbtnPeriods = nullptr, *radbtnEndOfYear = nullptr;
    SolarDateEdit *sdpBalanceSheetDate = nullptr;
    QComboBox *cmbBoxPeriods = nullptr;
    QCheckBox *chkBoxDisplayChangeRatePercent = nullptr;
    QCheckBox *ChkBoxPermanent = nullptr, *ChkBoxTemp = nullptr; // the documents' states read
    QList<QRadioButton *> radGrpAmountBase;
    QPushButton *BitBtnShowReport = nullptr, *BitBtnReportSettings = nullptr, *BitBtnHelp = nullptr, *BitBtnExit = nullptr;

    // What the controls ask for now.
    TStatementChoice Choice() const;
    // The request: a refusal is said (the focus on its control), else the statement printed.
    bool ShowReport();

private:
    void prepareStatementPage();
    void applyControlRules();

    TOpenYear m_year;
    const TPrintSetup *m_output;
};
