#include "trade/ui/JobSaleReviewForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/DmUnit.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "trade/JobSaleReviewUnit.h"
#include "trade/ui/JobSaleForm.h"
#include "trade/ui/SettlementForm.h"
#include "trade/ui/TradePrintHook.h"

namespace {

constexpr int SaleDocumentsRight = 15;
constexpr int HelpPage = 210;

void BrowseOnly(DBNavigator *navigator)
{
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel})
        navigator->setButtonVisible(b, false);
}

} // namespace

TfrmJobSaleReview::TfrmJobSaleReview(std::function<void(std::int64_t)> OpenInvoice, QWidget *parent)
    : DataWindow(parent), m_openInvoice(std::move(OpenInvoice))
{
    setObjectName(QStringLiteral("frmJobSaleReview"));
    setWindowTitle(SaleReviewCaption);
    resize(1000, 650);
    QSqlDatabase db = QSqlDatabase::database(TDM_Tables::ConnectionName);
    m_invoices = new DataSet(db, QStringLiteral("SaleReview"), this);
    m_rows = new DataSet(db, QStringLiteral("SaleReviewRows"), this);
    m_invoiceSource = new DataSource(m_invoices, this);
    m_rowSource = new DataSource(m_rows, this);

    DBNavJobSale = new DBNavigator(this);
    DBNavJobSale->setDataSource(m_invoiceSource);
    BrowseOnly(DBNavJobSale);
    setKeyNavigator(DBNavJobSale);
    DBGridJobSaleReview = new DBGrid(this);
    DBGridJobSaleReview->setObjectName(QStringLiteral("DBGridJobSaleReview"));
    DBGridJobSaleReview->setDataSource(m_invoiceSource);
    DBGridJobSaleReview->setColumns(TradeGridColumns(SaleReviewColumns(BusinessKind == TradingBusiness)));
    auto *rowsBox = new QGroupBox(SaleWindowSide().RowBox, this);
    DBNavJobSaleDetail = new DBNavigator(rowsBox);
    DBNavJobSaleDetail->setDataSource(m_rowSource);
    BrowseOnly(DBNavJobSaleDetail);
    DBGridJobSaleDetailReview = new DBGrid(rowsBox);
    DBGridJobSaleDetailReview->setObjectName(QStringLiteral("DBGridJobSaleDetailReview"));
    DBGridJobSaleDetailReview->setDataSource(m_rowSource);
    DBGridJobSaleDetailReview->setColumns(TradeGridColumns(SaleReviewRowColumns()));
    auto *rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->addWidget(DBNavJobSaleDetail);
    rowsLayout->addWidget(DBGridJobSaleDetailReview);

    SpeedBtnExit = new QPushButton(QStringLiteral("خروج"), this);
    SpeedBtnHelp = new QPushButton(QStringLiteral("راهنما"), this);
    SpeedBtnSearchPerson = new QPushButton(QStringLiteral("جستجوی طرف حساب"), this);
    SpeedBtnPrint = new QPushButton(QStringLiteral("نمایش سند ساده"), this);
    SpeedBtnPrint->setObjectName(QStringLiteral("SpeedBtnPrint"));
    SpeedBtnPrint2 = new QPushButton(QStringLiteral("نمایش سند کامل"), this);
    SpeedBtnPrint2->setObjectName(QStringLiteral("SpeedBtnPrint2"));
    SpBtnEditSaleDoc = new QPushButton(QStringLiteral("صدور و ویرایش سند"), this);
    SpeedBtnPayoff = new QPushButton(QStringLiteral("تسویه نقدی"), this);
    auto *bar = new QHBoxLayout;
    for (QPushButton *b : {SpeedBtnExit, SpeedBtnHelp, SpeedBtnSearchPerson, SpeedBtnPrint, SpeedBtnPrint2, SpBtnEditSaleDoc,
                           SpeedBtnPayoff})
        bar->addWidget(b);
    bar->addWidget(DBNavJobSale, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(DBGridJobSaleReview, 3);
    layout->addWidget(rowsBox, 2);

    connect(SpeedBtnExit, &QPushButton::clicked, this, [this] { accept(); });
    connect(SpeedBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(HelpPage); });
    connect(SpeedBtnSearchPerson, &QPushButton::clicked, this, [this] { SearchByPerson(); });
    connect(SpBtnEditSaleDoc, &QPushButton::clicked, this, [this] { OpenCurrentInvoice(); });
    connect(DBGridJobSaleReview, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrentInvoice(); });
    connect(SpeedBtnPayoff, &QPushButton::clicked, this, [this] { SettleCurrentInvoice(); });
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [this] { PrintCurrentInvoice(false); });
    connect(SpeedBtnPrint2, &QPushButton::clicked, this, [this] { PrintCurrentInvoice(true); });
    connect(m_invoiceSource, &DataSource::currentChanged, this, [this] { showRows(); });
    connect(m_invoiceSource, &DataSource::dataReset, this, [this] { showRows(); });
    ShowInvoices(0, 0);
}

TfrmJobSaleReview::~TfrmJobSaleReview() = default;

bool TfrmJobSaleReview::ShowInvoices(std::int64_t PersonCode, std::int64_t Code)
{
    m_person = PersonCode;
    m_invoices->close();
    m_invoices->setSql(SaleReviewStatement(PersonCode));
    if (!m_invoices->open())
        return false;
    if (Code > 0)
        m_invoices->locate(QStringLiteral("Sale_Code"), qlonglong(Code));
    return true;
}

void TfrmJobSaleReview::showRows()
{
    m_rows->close();
    if (!m_invoices->isActive() || m_invoices->isEmpty())
        return;
    m_rows->setSql(SaleReviewRowsStatement(m_invoices->value(QStringLiteral("Sale_Code")).asInt64()));
    m_rows->open();
}

void TfrmJobSaleReview::showEvent(QShowEvent *event)
{
    DataWindow::showEvent(event);
    SpBtnEditSaleDoc->setEnabled(m_openInvoice && DM_Tables->Session.HasRight(SaleDocumentsRight));
    SpeedBtnPrint->setVisible(TradePrinterInstalled());
    SpeedBtnPrint2->setVisible(TradePrinterInstalled());
}

void TfrmJobSaleReview::OpenCurrentInvoice()
{
    if (!m_openInvoice || m_invoices->isEmpty())
        return;
    const std::int64_t code = m_invoices->value(QStringLiteral("Sale_Code")).asInt64();
    m_openInvoice(code);
    // The review stands on the invoice the sale window showed last.
    DataSet &sales = DM_Tables->Tbl_JobSales;
    const std::int64_t shown = sales.isActive() && !sales.isEmpty() ? sales.value(QStringLiteral("Sale_Code")).asInt64() : code;
    ShowInvoices(m_person, shown);
}

void TfrmJobSaleReview::SettleCurrentInvoice()
{
    if (m_invoices->isEmpty())
        return;
    TSettlementInvoice invoice;
    invoice.Kind = TSettlementKind::Sale;
    invoice.Code = m_invoices->value(QStringLiteral("Sale_Code")).asInt64();
    invoice.PayableAmount = m_invoices->value(QStringLiteral("PayableAmount")).asInt64();
    invoice.Date = m_invoices->value(QStringLiteral("Sale_Date")).asString();
    invoice.PersonCode = m_invoices->value(QStringLiteral("Person_Code")).asInt64();
    TFrmSettlement::ShowForm(invoice, this);
}

void TfrmJobSaleReview::PrintCurrentInvoice(bool Official)
{
    // No checks of its own: an invoice without rows is refused by the print as an empty report.
    TTradePrintRequest request;
    request.Document = Official ? TTradeDocument::SaleInvoice : TTradeDocument::SimpleSaleInvoice;
    request.Code = m_invoices->isActive() && !m_invoices->isEmpty() ? m_invoices->value(QStringLiteral("Sale_Code")).asInt64() : 0;
    PrintTradeDocument(request);
}

void TfrmJobSaleReview::SearchByPerson()
{
    std::int64_t person = 0;
    QString name;
    const std::int64_t current = m_invoices->isEmpty() ? 0 : m_invoices->value(QStringLiteral("Sale_Code")).asInt64();
    if (!PickTradePerson(person, name)) {
        ShowInvoices(0, current);
        return;
    }
    CurrentPerson.PeolpeCode = Cardinal(person);
    CurrentPerson.FullName = name;
    ShowInvoices(person, 0);
    if (m_invoices->isEmpty()) {
        ShowMessageDlg(FormatMessageText(MsgPartyNotFound, {name}), mtWarning, mbOK);
        ShowInvoices(0, current);
    }
}

bool TfrmJobSaleReview::handleKey(QKeyEvent *key)
{
    if (key->key() == Qt::Key_G && key->modifiers() == Qt::ControlModifier) {
        LocateByCodePrompt(*m_invoices, QStringLiteral("Sale_Code"), SaleWindowSide().SearchCaption, SaleWindowSide().SearchPrompt);
        return true;
    }
    return false;
}
