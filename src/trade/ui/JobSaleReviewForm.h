#pragma once

// The sale review: the invoices with their rows, read-only and paged, with the buyer's and
// warehouse's names and the rows' account names joined in the query; an invoice opens in the
// sale window, is settled in cash, or is searched for by buyer or number.

#include <functional>

#include "common/ui/DataWindow.h"

class DBGrid;
class DBNavigator;
class DataSet;
class DataSource;
class QPushButton;

class TfrmJobSaleReview : public DataWindow
{
    Q_OBJECT
public:
    // OpenInvoice shows the sale window on an invoice (none: the button is disabled).
    explicit TfrmJobSaleReview(std::function<void(std::int64_t SaleCode)> OpenInvoice = {}, QWidget *parent = nullptr);
    ~TfrmJobSaleReview() override;

    DataSet &Invoices() const { return *m_invoices; }
    DataSet &Rows() const { return *m_rows; }

    DBGrid *DBGridJobSaleReview;
    DBNavigator *DBNavJobSale;
    DBGrid *DBGridJobSaleDetailReview;
    DBNavigator *DBNavJobSaleDetail;
    QPushButton *SpeedBtnExit;
    QPushButton *SpeedBtnHelp;
    QPushButton *SpeedBtnSearchPerson;
    QPushButton *SpeedBtnPrint;  // the simple invoice
    QPushButton *SpeedBtnPrint2; // the official invoice
    QPushButton *SpBtnEditSaleDoc;
    QPushButton *SpeedBtnPayoff;

    // The invoices again (of the buyer when given), standing on Code when it is there.
    bool ShowInvoices(std::int64_t PersonCode, std::int64_t Code);
    void OpenCurrentInvoice();
    void SettleCurrentInvoice();
    void SearchByPerson();
    // The current invoice, simple or official, through the installed print.
    void PrintCurrentInvoice(bool Official);

protected:
    bool handleKey(QKeyEvent *key) override;
    void showEvent(QShowEvent *event) override;

private:
    void showRows();

    std::function<void(std::int64_t)> m_openInvoice;
    DataSet *m_invoices;
    DataSet *m_rows;
    DataSource *m_invoiceSource;
    DataSource *m_rowSource;
    std::int64_t m_person = 0;
};
