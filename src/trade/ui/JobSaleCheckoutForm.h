#pragma once

// The receipts of one person ("عملیات دریافت") and, through the same frame, the payments to
// one person: the kind, date, place and description of a row above its grid, the input groups
// its kind shows below, the pickers that fill a row, and the person search. Every check,
// question and state change of a stored or deleted row is the table's rules'.

#include <cstdint>

#include "common/ui/FieldTable.h"
#include "trade/JobSaleCheckoutUnit.h"

class AmountEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SolarDateEdit;

extern const QString SaleCheckoutCaption;

// The frame both windows share; a side gives its kinds, groups, new-row defaults and pickers.
class TCheckoutWindow : public TFieldWindow
{
    Q_OBJECT
public:
    // The person whose rows the window shows and for whom new rows are made; 0: none.
    std::int64_t PersonCode = 0;

    // The person's rows, shown modally; with UnfilterOnClose (an invoice window opened it) the
    // table shows every row again once the window is closed.
    void PrepareForPerson(std::int64_t Person, bool UnfilterOnClose);
    int ShowForPerson(std::int64_t Person, bool UnfilterOnClose);

    // Shows the input groups of the current row's kind and place.
    void OperationTypeChange();
    // "جستجوی طرف حساب": another person's rows, only while no row is being edited.
    void SearchPerson();
    // The person button ("..."): a person for the row while the window has none of its own.
    void SelectPerson();
    // The bank picker into the row's bank.
    void SelectBank();

    QComboBox *DBCmbOperationType = nullptr;
    QLineEdit *DBEditPersonCode = nullptr;
    QComboBox *DBLkupcmbBoxPersonName = nullptr;
    QPushButton *BitBtnSelectPerson = nullptr;
    SolarDateEdit *DBEditPayOffDate = nullptr;
    QPlainTextEdit *DBMemoDesc = nullptr;
    QWidget *DBRadGrpPaymentType = nullptr;
    QGroupBox *grpBoxCash = nullptr;
    AmountEdit *DBEditAmount = nullptr;
    QGroupBox *grpBoxChequeDetails = nullptr;
    QLineEdit *DBEditSerialNo = nullptr;
    AmountEdit *DBEditChequeAmount = nullptr;
    QPushButton *BitBtnSelectReceivedCheque = nullptr;
    QGroupBox *GrpBoxCard = nullptr;
    QLineEdit *DBEditCardNumber = nullptr;
    QLineEdit *DBEditCardPursueNumber = nullptr;
    QLineEdit *DBEditCardTerminal = nullptr;
    AmountEdit *DBEditCardAmount = nullptr;
    QComboBox *DBLkupcmbBoxCardBankName = nullptr;
    QPushButton *BitBtnSelectBankCard = nullptr;
    QGroupBox *GrBoxSelectBank = nullptr;
    QComboBox *DBLkupcmbBoxBankName = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *SpeedBtnSearchPerson = nullptr;
    QPushButton *SpeedBtnPrint = nullptr;               // the person's receipts or payments
    QPushButton *speedBtnPeopleInvoicePayoff = nullptr; // the person's statement

    // The print button: the receipts or payments of the current row's person; an empty list
    // says so and prints nothing.
    void PrintRows();
    // The statement button: the statement of the window's person.
    void PrintStatement();

    void done(int result) override;

protected:
    // What tells receipts and payments apart.
    struct TCheckoutSpec {
        QString Name = {}, Caption = {}, NavigatorName = {}, GridName = {};
        DataSource *Source = nullptr;
        TFieldTable GridOnly = {}; // the table's columns in its order, with the editors of the frame
        int HelpPage = 0;
        TReportType PrintType = NonReport; // what the print button prints
        QString PrintCaption = {}, StatementCaption = {};
    };
    explicit TCheckoutWindow(QWidget *parent = nullptr);
    void BuildCheckout(const TCheckoutSpec &Spec);

    virtual TCheckoutGroups groupsOf(int Kind, const QString &Place) const = 0;
    virtual int kindOf(const QString &AmountType) const = 0;
    virtual bool fillNewRow() = 0;
    virtual bool bankNeedsAccount() const = 0;
    virtual void showSideGroups(const TCheckoutGroups &Groups) = 0;
    // A row just made for the person: the side's own defaults (the document it pays).
    virtual void afterNewRow() {}

    DataSet &rows() const;
    // A group box below the fields holding the editors of Fields and the buttons after them.
    QGroupBox *addGroup(const QString &Name, const QString &Caption, const TFieldTable &Fields,
                        const QList<QWidget *> &Buttons = {});
    QPushButton *groupButton(const QString &Name, const QString &Caption);
    // The grid column of a field (Editor None) that the frame or a group edits.
    static TFieldRow column(const QString &Field, const QString &Title, bool Shown = true);
    // An amount listed grouped by thousands.
    static TFieldRow amountColumn(const QString &Field, const QString &Title);
    // The frame's editors among the columns: the kind list, the person, the date, the
    // description and the place list.
    static TFieldRow kindField(const QString &Caption, const QStringList &Kinds);
    static TFieldRow personField();
    static TFieldRow dateField(const QString &Caption);
    static TFieldRow descriptionField();
    static TFieldRow placeField(const QString &Caption);
    // The groups both sides have: the cash amount first, the card and the bank after the side's own.
    void addCashGroup();
    void addCardAndBankGroups();

    void afterAction(TNavigateBtn Button) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_groups = nullptr;
    QList<QWidget *> m_placeWidgets;
    TReportType m_printType = NonReport;
    bool m_unfilterOnClose = false;
};

class TFrmJobSaleCheckout : public TCheckoutWindow
{
    Q_OBJECT
public:
    explicit TFrmJobSaleCheckout(QWidget *parent = nullptr);

    QGroupBox *GrpBoxInstallment = nullptr;
    QLineEdit *DBEditInstallmentListCode = nullptr;
    QLineEdit *DBEditInstallmentCode = nullptr;
    AmountEdit *DBEditInstallmentAmount = nullptr;
    QPushButton *BitBtnSelectInstallment = nullptr;

    // The received-cheque picker (the row's person, recorded cheques of the row's kind).
    void SelectReceivedCheque();
    // The installment picker (the row's person, installments still due).
    void SelectInstallment();

protected:
    TCheckoutGroups groupsOf(int Kind, const QString &Place) const override;
    int kindOf(const QString &AmountType) const override;
    bool fillNewRow() override;
    bool bankNeedsAccount() const override { return false; }
    void showSideGroups(const TCheckoutGroups &Groups) override;
};
