#pragma once

// The report options dialog over the settings in memory: lines, decimals, roll width, paper,
// orientation, money unit, font and size from the report font list, colours, the remark, and the
// column widths of the report about to be printed.

#include <QDialog>
#include <QList>

#include "common/DataTypesUnit.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TFrmReportOptions : public QDialog
{
    Q_OBJECT
public:
    TFrmReportOptions(TReportType type, QWidget *parent = nullptr);

    // Loads the stored settings, shows the dialog for the report type and answers 1 (OK) or 2 (Cancel).
    static int ShowReportSettingsDialog(TReportType type);

    QLineEdit *EditRowNum = nullptr, *EditPrecisionNums = nullptr, *EditThermalPaperWidth = nullptr;
    QCheckBox *ChkBoxDotLine = nullptr, *ChkBoxShowPrintSetup = nullptr, *ChkBoxShowFactorCreditDebit = nullptr,
              *ChkBoxReportDate = nullptr;
    QRadioButton *RadBtnPortrait = nullptr, *RadBtnLandScape = nullptr;
    QList<QRadioButton *> MoneyUnits, PaperSizes;
    QListWidget *ChkLstBoxSelectFont = nullptr;
    QComboBox *CmbBoxFontSize = nullptr;
    QLabel *LblFontSize = nullptr;
    QPlainTextEdit *MemDocDesc = nullptr;
    QTabWidget *Pages = nullptr;
    QList<QDoubleSpinBox *> ColumnEdits;
    QLabel *LblEntered = nullptr, *LblRequired = nullptr, *LblDifference = nullptr;

    void pressOk();

private:
    void loadFromSettings();
    void buildColumnPage();
    void refreshSums();
    void showSelectedFont();
    void addFont();
    void deleteFont();
    QList<double> enteredWidths() const;

    TReportType m_type;
    int m_row = 0;
    bool m_grayScale = true;
    QString m_docTitles[4];
    QGridLayout *m_columnGrid = nullptr;
    QWidget *m_columnPage = nullptr;
};
