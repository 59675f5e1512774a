#pragma once

// The accounting document window: a header (number, cross reference, date, kind, state,
// attachments, description, the totals kept by the rows) and its rows (accounts picked level
// by level, debit or credit, the row's description), each declared as a table of fields over
// the data module's tables, whose rules do the checks. The window adds the defaults, the
// account buttons and names, insertion before a document, going to a document by number, and
// the three services: a range of documents, the search in documents and the ledger documents.

#include "accounting/AccDocumentUnit.h"
#include "data/ui/DocumentRowsWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class SolarDateEdit;
class AmountEdit;

class TfrmAccDocument : public TDocumentRowsWindow
{
    Q_OBJECT
public:
    explicit TfrmAccDocument(QWidget *parent = nullptr);

    TAccDocumentWindow &Document() { return m_document; }

    DBNavigator *DBNavGenDocument;
    SolarDateEdit *DBEditEventDate;
    QLabel *LblDifference;

    DBNavigator *DBNavDetailDocument;
    DBGrid *DBGridDetailDocument;
    QPushButton *BitBtnGenAcc;
    QPushButton *BitBtnSubAcc;
    QPushButton *BitBtnDetAcc;
    QLabel *LblGenAccName;
    QLabel *LblSubAccName;
    QLabel *LblDetAccName;
    AmountEdit *DBEditDebit;
    AmountEdit *DBEditCredit;

    QPushButton *SpeedBtnInsertBetween;
    QPushButton *SpeedBtnGoToDocument;
    QPushButton *SpeedBtnDisplayDocs;
    QPushButton *SpeedBtnSearchDocs;
    QPushButton *SpeedBtnLedgerDocs;

protected:
    void fillNewDocument(const QString &Today) override;
    bool fillNewRow() override;
    void showHeaderLabels() override;
    void showRowLabels() override;

private:
    void chooseFrom(int Level);

    TAccDocumentWindow m_document;
};
