#pragma once

// The invoice window of sales (the point of sale) and, with the purchase side, of purchases:
// a header box and a rows box over the data module's tables, whose rules do the checks; the
// window adds the defaults, the account and person choices, the barcode box, the tax box,
// the total discount, insertion before an invoice, the searches, the goods statistics, the
// receipts or payments of the person and the cash settlement.

#include <QKeySequence>

#include "common/DataTypesUnit.h"
#include "common/ui/DataWindow.h"
#include "platform/ui/DBGrid.h"
#include "data/DmRulesDocuments.h"
#include "trade/JobSaleUnit.h"

class AmountEdit;
class DBGrid;
class DBNavigator;
class DataSource;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SolarDateEdit;

// The read-only grid columns of a trade list: its money columns grouped by thousands
// (",###"), its quantities with up to four fraction digits ("0.####").
QList<DBGridColumn> TradeGridColumns(const QList<TTradeColumn> &Columns);
// Sizes a trade grid's columns to what they hold in the grid's fonts (money to billions, codes,
// dates, names), StretchField's column taking what the grid has to spare as it is resized.
// A layout the user saved is left as it is.
void FitTradeGridColumns(DBGrid *Grid, const QString &StretchField = {});
// The navigator's captions beside their glyphs: a line lower than captions under them.
void CompactNavigator(DBNavigator *Navigator);
// A bar button that, on a narrow screen, gives up its margins down to its caption's width.
void LetButtonNarrow(QPushButton *Button);

class TfrmJobSale : public DataWindow
{
    Q_OBJECT
public:
    explicit TfrmJobSale(const TTradeWindowSide &Side = SaleWindowSide(), QWidget *parent = nullptr);

    TTradeInvoiceWindow &Invoice() { return m_invoice; }
    // A row started from the barcode box was saved or cancelled: the box is emptied and
    // focused for the next code (asked through AskWindows().ReadyTradeBarcodeEntry).
    void ReadyBarcodeEntry();
    // The invoice the review asked to show (0: none), located when the window is shown.
    std::int64_t DocumentToShow = 0;

    DataSource *DS_Header;
    DataSource *DS_Rows;
    QGroupBox *GrBoxInfo;
    QLineEdit *DBEditCode;
    QLineEdit *DBEditConjNo;
    QLineEdit *DBEditDocType;
    SolarDateEdit *DBEditDate;
    QLineEdit *DBEditPersonCode;
    QPushButton *BitBtnSelectPerson;
    QLabel *LblPersonName;
    QComboBox *DBCmbBoxKind;
    QPlainTextEdit *DBMemoDocuments;
    QGroupBox *GrBoxInventory;
    QComboBox *DBLkupCmbBoxWarehouse;
    QCheckBox *DBCheckBoxIsSumOver;
    QCheckBox *DBCheckBoxIsRefusal = nullptr;
    QWidget *DBRadGroupPartyType;
    DBNavigator *DBNavHeader;
    QLabel *LblPayableInLetters;

    QGroupBox *GrBoxDetail;
    DBGrid *DBGridDetail;
    DBNavigator *DBNavDetail;
    QLineEdit *DBEditGenAccCode;
    QLineEdit *DBEditSubAccCode;
    QPushButton *BitBtnGenAcc;
    QPushButton *BitBtnSubAcc;
    QLabel *LblGenAccName;
    QLabel *LblSubAccName;
    QLineEdit *DBEditQuantity;
    QLineEdit *DBEditUnitName;
    AmountEdit *DBEditPrice;
    AmountEdit *DBEditDiscountAmount = nullptr;
    QCheckBox *DBChkBoxTaxApplies;
    QGroupBox *GrBoxTax;
    QLabel *LblBarCode;
    QLabel *LblTaxPercent;  // "ماليات (6%)", as the settings are when the window is shown
    QLabel *LblDutyPercent;
    QLineEdit *EditBarcode;

    QPushButton *BitBtnWarehouses;

    QPushButton *SpeedBtnExit;
    QPushButton *SpeedBtnHelp;
    QPushButton *SpeedBtnPrint;
    QPushButton *spBtnThermalPrinter = nullptr;
    QPushButton *SpeedBtnSearchPerson;
    QPushButton *SpeedBtnSearchDocNumber;
    QPushButton *SpeedBtnInsertBetween;
    QPushButton *SpeedBtnPayoff;
    QPushButton *BitBtnSettlement;
    QPushButton *SpeedBtnCalculator;
    QPushButton *SpeedBtnApplyTotalDiscount = nullptr;
    QPushButton *BitBtnStatistics;

    DBNavigator *keyNavigator() const override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    const TTradeWindowSide &side() const { return m_invoice.Side(); }
    void buildHeader();
    void buildRows();
    void buildButtons();
    void afterHeaderAction(TNavigateBtn button);
    void afterRowAction(TNavigateBtn button);
    void showHeaderLabels();
    void showRowLabels();
    void kindChanged();
    void barcodeEdited(const QString &text);
    void pickAccount(int level);
    void settle();
    void payoff();
    void insertBefore();
    void print(bool thermal);
    void showWarehouses();
    bool postAndBeginRow();

    TTradeInvoiceWindow m_invoice;
    std::function<void()> m_fitWords; // keeps the amount in words as tall as its lines
    bool m_closing = false;
    QKeySequence m_key; // the key being handled, for the navigator it goes to
};
