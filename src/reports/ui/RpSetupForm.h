#pragma once

// The print set-up window: where a report goes (printer, preview or a file in a format), copies,
// collation and the pages to print. From the preview's print command it offers only the printer
// options and the page range of the document shown.

#include <QDialog>

#include <functional>

#include "reports/DmReportsUnit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TRpFrmSetup : public QDialog
{
    Q_OBJECT
public:
    // pageCount: the pages of the document when opened from the preview (PreviewSetup), else 0.
    TRpFrmSetup(bool previewSetup, int pageCount, QWidget *parent = nullptr);

    // Fills the window from setup, shows it modally and on OK writes the choice back.
    bool run(TPrintSetup &setup);

    QRadioButton *RadPrinter = nullptr, *RadPreview = nullptr, *RadFile = nullptr;
    QLineEdit *EditFileName = nullptr;
    QComboBox *CmbFormat = nullptr;
    QSpinBox *EditCopies = nullptr;
    QCheckBox *ChkCollate = nullptr;
    QCheckBox *ChkDuplex = nullptr;
    QPushButton *BtnPrinterSetup = nullptr;
    QRadioButton *RadAllPages = nullptr, *RadSelection = nullptr, *RadPages = nullptr;
    QLineEdit *EditSelection = nullptr;
    QSpinBox *EditFrom = nullptr, *EditTo = nullptr;
    QPushButton *BtnOk = nullptr;
    QLabel *LblPrinter = nullptr;

    // The printer's set-up dialog behind "تنظيمات چاپگر"; tests put a script in its place.
    std::function<bool(QWidget *Parent, QString &PrinterName, ReportDuplex &Duplex)> PrinterSetupDialog;

    // The format chosen in "قالب:", and choosing one (PDF in place of one that cannot be made here).
    ReportFileFormat format() const;
    void setFormat(ReportFileFormat Format);

private:
    bool formatUsable(int Index) const;
    void updateControls();
    void showPrinter();
    bool m_previewSetup;
    QString m_printerName;
    // The duplex mode the printer's set-up chose; the check box turns it on or off.
    ReportDuplex m_duplexMode = ReportDuplex::None;
    int m_pageCount;
};
