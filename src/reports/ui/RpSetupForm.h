#pragma once

// The print set-up window: where a report goes (printer, preview or a file in a format), copies,
// collation and the pages to print. From the preview's print command it offers only the printer
// options and the page range of the document shown.

#include <QDialog>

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
    QRadioButton *RadAllPages = nullptr, *RadSelection = nullptr, *RadPages = nullptr;
    QLineEdit *EditSelection = nullptr;
    QSpinBox *EditFrom = nullptr, *EditTo = nullptr;
    QPushButton *BtnOk = nullptr;
    QLabel *LblPrinter = nullptr;

private:
    void updateControls();
    bool m_previewSetup;
    int m_pageCount;
};
