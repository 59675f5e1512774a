#pragma once

// The trade report window: one page per report family in a stack, opened by the main window's
// report commands on the page of each (OpenTradeReports). Its controls are bound to the entries of
// its engine (reports/SelectJobsReportsUnit), which arranges the page, says what each control does
// to the others and turns the entries into the report's parameters; the window shows the checks'
// refusals with the focus on the control at fault, prints through the report kit and keeps its
// entries after an empty result, emptying them after a print.

#include <QGroupBox>
#include <QList>

#include "common/ui/DataWindow.h"
#include "reports/SelectJobsReportsUnit.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class SolarDateEdit;

// A captioned group of radio buttons chosen by item index; items a command removes are hidden
// and keep their index.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString &Name, const QString &Caption, const QStringList &Items, QWidget *Parent = nullptr,
                int Columns = 1);
    int itemIndex() const;
    void setItemIndex(int Index);
    // Only the items of these indexes are offered.
    void offerItems(const QList<int> &Indexes);
    QRadioButton *button(int Index) const { return m_buttons.value(Index); }

signals:
    // The user chose an item.
    void chosen(int Index);

private:
    QList<QRadioButton *> m_buttons;
    QButtonGroup *m_group;
};

class TFrmSelectJobsReports : public DataWindow
{
    Q_OBJECT
public:
    TFrmSelectJobsReports(TTradeReportMode Mode, const TTradeReportContext &Context, QWidget *Parent = nullptr);

    // The entries as the controls hold them now.
    const TTradeReportEntries &Entries();

    QStackedWidget *PgControlReports;

    // the account range
    QGroupBox *GrpBoxLederAccounts;
    QComboBox *cmbBoxLedgerAccLevel;
    QLineEdit *EditAccFromCode, *EditAccToCode;
    QPushButton *BitBtnSelectAccFrom, *BitBtnSelectAccTo;
    // the document range
    QGroupBox *GrBoxConstraints;
    QRadioButton *radBtnDateConstraint, *radBtnDocConstraint;
    QGroupBox *GrpBoxEventDate, *GrpBoxAccConstraint;
    SolarDateEdit *sdpFromDate, *sdpToDate;
    QLineEdit *EditFromDocCode, *EditToDocCode;
    // people
    QGroupBox *GrBoxPersons;
    QLineEdit *EdFromPersonCode, *EdToPersonCode;
    QPushButton *BitBtnFromPersonCode, *BitBtnToPersonCode;
    // warehouses
    QGroupBox *GrBoxWarehouses;
    QComboBox *CmbBoxFromWarehouse, *CmbBoxToWarehouse;
    // kinds of documents
    QGroupBox *grBoxEntryExitType;
    QListWidget *ChkListBoxEntryType, *ChkListBoxExitType;
    QPushButton *BitBtnSelectEntryAll, *BitBtnDeSelectEntryAll;
    // people statements and lists
    QCheckBox *ChkBoxPeopleDetailLedger;
    TRadioGroup *RadGrpPaymentType, *RadGrpOperationType;
    // invoices
    TRadioGroup *RadGrpLedgerType, *radgrpDisplayFactor;
    // cash box and bank
    TRadioGroup *RadGrpCashBankType;
    QGroupBox *GrBoxSelectBank;
    QLineEdit *EditBankCode, *EditBankName;
    QPushButton *BitBtnSelectBank, *BitBtnClearBank;
    // income and expense
    QGroupBox *GrBoxInventry;
    QLineEdit *EdBeginInventry, *EdEndInventry;
    QPushButton *BitBtnCalcEndingInventory;
    // goods
    QGroupBox *GrpBoxSelectGoods;
    QComboBox *CmbBoxGoodsLevel;
    QLineEdit *EditFromGoodsCode, *EditToGoodsCode;
    QPushButton *BitBtnSelectFromGoods, *BitBtnSelectToGoods;
    QGroupBox *GrpBoxQuantityType;
    QCheckBox *ChkBoxCount, *ChkBoxPrice;
    TRadioGroup *radGroupEvalMethod, *RadGrpReportType;
    QGroupBox *GrBoxDeadStockPercent;
    QLineEdit *editDeadStockPercent;
    QGroupBox *grpBoxBarcode;
    QLineEdit *EditBarcode;
    QCheckBox *ChkBoxFIFOProfitDetail, *chkBoxProfitApplyDiscounts, *ChkBoxZero;
    // receipts and payments
    TRadioGroup *RadGrpDateRanges;
    QGroupBox *GrpBoxDueDate;
    SolarDateEdit *sdpFromPayOffDate, *sdpToPayOffDate;
    QRadioButton *radBtndueDate, *RadBtnPayoffDate;
    QGroupBox *GrpBoxChequeSerials;
    QLineEdit *EditSerialNo;
    QGroupBox *grpBoxPayOffFilters;
    QCheckBox *ChkBoxDisplayChequesList;
    QListWidget *ChkListBoxPurchasePayOffType, *ChkListBoxSalePayOffType, *ChkListBoxChequeStatus;
    QPushButton *BitBtnSelectAllPayOff, *BitBtnDeSelectAllPayOff;
    TRadioGroup *RadGroupPayOffType;
    // seasonal deals
    QGroupBox *grBoxYearSeason;
    QComboBox *cmbBoxYear, *cmbBoxSeason;
    TRadioGroup *radGroupSeasonDealType, *RadGroupSeasonalReportType;
    QPushButton *BitBtnMakeAccessFile;
    // the footer
    QPushButton *BitBtnShowReport, *BitBtnReportSettings, *BitBtnHelp, *BitBtnExit;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildShared();
    void buildPages();
    void placeGroups();
    void setTabOrder();
    void connectControls();
    QWidget *groupWidget(TTradeReportGroup Group) const;

    // Entries from the controls, and the controls from the entries.
    void read();
    void apply();
    // Reads, lets the engine change the entries, shows them again.
    template <typename F> void change(F engineChange);

    void showReport();
    // The stock values of the income and expense account into their fields.
    void calcInventory();
    void reportSettings();
    void pickCodes(TPickedField Field);
    void pickBank();
    bool showRefusal(const std::optional<Refusal> &Refused);

    TTradeReportMode m_mode;
    TTradeReportContext m_context;
    TTradeReportEntries m_entries;
    QList<QWidget *> m_pages;
    QList<QVBoxLayout *> m_columns[TradeReportPageCount];
    bool m_applying = false;
};

// The trade report window of a report command, shown modally over Parent.
void OpenTradeReports(TTradeReportMode Mode, QWidget *Parent);
