#pragma once

// The services of the accounting document window: a range of documents shown as entered,
// classified or as a list; the search in documents; and the ledger documents (the journal
// summed per general account and month). Each shows its rows in a grid and prints them in their
// printed form, after the report options when its "نمايش تنظيمات چاپ" box is ticked.

#include <QDialog>

#include <cstdint>
#include <functional>

#include "data/ReportParams.h"
#include "platform/SqlCondition.h"
#include "platform/ui/DBGrid.h"

class DataSet;
class DataSource;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A grid over the rows of a statement, read again each time it is given one.
class TStatementGrid : public QObject
{
public:
    TStatementGrid(const QString &Name, QWidget *Parent);
    // Shows the statement's rows in these columns; false when it failed (its error shown).
    bool Show(const SqlCondition &Statement, const QList<DBGridColumn> &Columns);
    DataSet &Rows() const { return *m_rows; }
    DBGrid *Grid;

private:
    DataSet *m_rows;
    DataSource *m_source;
};

class TFrmDisplayDocs : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDisplayDocs(QWidget *parent = nullptr);

    QLineEdit *EditFromDoc;
    QLineEdit *EditToDoc;
    QRadioButton *RadDocument;
    QRadioButton *RadClassified;
    QRadioButton *RadList;
    QCheckBox *ChkShowConjunctionNo;
    QCheckBox *ChkShowPrintSetup;
    QPushButton *BitBtnDisplay;
    QPushButton *BitBtnPrint;
    TStatementGrid *Rows;

    // Shows the chosen form of the range; false (said) when the range has nothing.
    bool Display();
    // Prints the chosen form of the range; false when nothing was printed (said when empty).
    bool Print();

private:
    TReportType chosenType() const;
};

class TFrmSearchAccDocuments : public QDialog
{
    Q_OBJECT
public:
    // GoTo moves the document window to a found document.
    TFrmSearchAccDocuments(std::function<bool(std::int64_t)> GoTo, QWidget *parent = nullptr);

    QLineEdit *EditText;
    QLineEdit *EditAmount;
    QLineEdit *EditAccount;
    QLineEdit *EditFromDate;
    QLineEdit *EditToDate;
    QPushButton *BitBtnSearch;
    QPushButton *BitBtnGoTo;
    QPushButton *BitBtnPrint;
    QPushButton *BitBtnHelp; // the guide at the window's section, as F1
    QPushButton *BitBtnExit;
    TStatementGrid *Found;

    // The rows found; false (said) when none.
    bool Search();
    bool GoToFound();
    // Prints the rows found; false when there are none.
    bool Print();

private:
    std::function<bool(std::int64_t)> m_goTo;
    TReportParams m_found; // the search whose rows the grid shows
};

class TFrmLedgerDocs : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmLedgerDocs(QWidget *parent = nullptr);

    TStatementGrid *Documents; // one row per ledger document
    TStatementGrid *Rows;      // the rows of the range or of the current document
    QLineEdit *EditFromDoc;
    QLineEdit *EditToDoc;
    QPushButton *BitBtnDisplayRange;
    QPushButton *BitBtnDisplayCurrent;
    QPushButton *BitBtnPrint;
    QCheckBox *ChkShowPrintSetup;

    bool DisplayRange();
    bool DisplayCurrent();
    // Prints what was shown last: the range, or the current document (also before any display).
    bool Print();

private:
    std::int64_t currentDocument() const;
    bool m_rangeShown = false;
    std::int64_t m_first = 0, m_last = 0;
};
