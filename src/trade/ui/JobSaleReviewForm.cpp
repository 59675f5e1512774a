/*
 * Shows the invoices of one trade side, sales by default, in an upper grid and the rows of the
 * current invoice in a lower one, both for browsing only. The side object supplies captions,
 * statements, field names and rights, so one class serves every side. ShowInvoices reopens the
 * upper query, and the signals of its data source then make showRows reopen the lower one. Actions
 * such as opening, settling and printing take the invoice the upper grid stands on. Since
 * ShowInvoices closes that query first, the current code must be read before it is called, as its
 * callers do.
 */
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
#include "common/ui/WindowPlacement.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/DmUnit.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "trade/JobSaleReviewUnit.h"
#include "trade/ui/JobSaleForm.h"
#include "trade/ui/SettlementForm.h"
#include "trade/TradeWindowRequests.h"

namespace {


// Hides the five buttons that change data and leaves the navigator's other buttons as they were.
// Both navigators go through it, so the lists are moved through here but not edited.
void BrowseOnly(DBNavigator *navigator)
{
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel})
        navigator->setButtonVisible(b, false);
}

} // namespace

// Delegates to the general constructor with the sale side, so the window is set up in one place.
TfrmJobSaleReview::TfrmJobSaleReview(std::function<void(std::int64_t)> OpenInvoice, QWidget *parent)
    : TfrmJobSaleReview(SaleReviewSide(), std::move(OpenInvoice), parent)
{
}

// Builds the window and its connections without opening either query. OpenInvoice may be empty:
// the edit button is then disabled on show, and OpenCurrentInvoice returns at once.
TfrmJobSaleReview::TfrmJobSaleReview(const TTradeReviewSide &Side, std::function<void(std::int64_t)> OpenInvoice, QWidget *parent)
    : DataWindow(parent), m_side(Side), m_openInvoice(std::move(OpenInvoice))
{
    const TTradeWindowSide &window = Side.Window();
    setObjectName(Side.Name);
    setWindowTitle(Side.Caption);
    // Room for every column where the screen has it.
    ResizeWithinScreen(this, QSize(1150, 760));
    QSqlDatabase db = QSqlDatabase::database(TDM_Tables::ConnectionName);
    // These are the window's own data sets on the data module's connection, so moving through the
    // review does not move the module's header table, which OpenCurrentInvoice reads separately.
    m_invoices = new DataSet(db, Side.Name, this);
    m_rows = new DataSet(db, Side.Name + QStringLiteral("Rows"), this);
    m_invoiceSource = new DataSource(m_invoices, this);
    m_rowSource = new DataSource(m_rows, this);

    DBNavJobSale = new DBNavigator(this);
    DBNavJobSale->setDataSource(m_invoiceSource);
    BrowseOnly(DBNavJobSale);
    setKeyNavigator(DBNavJobSale);
    DBGridJobSaleReview = new DBGrid(this);
    DBGridJobSaleReview->setObjectName(Side.InvoiceGridName);
    DBGridJobSaleReview->setDataSource(m_invoiceSource);
    // The columns are chosen once, from the BusinessKind in force when the window is made. A later
    // change of it does not rebuild them.
    DBGridJobSaleReview->setColumns(TradeGridColumns(TradeReviewColumns(Side, BusinessKind == TradingBusiness)));
    auto *rowsBox = new QGroupBox(window.RowBox, this);
    DBNavJobSaleDetail = new DBNavigator(rowsBox);
    DBNavJobSaleDetail->setDataSource(m_rowSource);
    BrowseOnly(DBNavJobSaleDetail);
    DBGridJobSaleDetailReview = new DBGrid(rowsBox);
    DBGridJobSaleDetailReview->setObjectName(Side.RowGridName);
    DBGridJobSaleDetailReview->setDataSource(m_rowSource);
    DBGridJobSaleDetailReview->setColumns(TradeGridColumns(TradeReviewRowColumns(Side)));
    auto *rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->addWidget(DBNavJobSaleDetail);
    rowsLayout->addWidget(DBGridJobSaleDetailReview);

    SpeedBtnExit = new QPushButton(QStringLiteral("خروج"), this);
    SpeedBtnHelp = new QPushButton(QStringLiteral("راهنما"), this);
    SpeedBtnSearchPerson = new QPushButton(QStringLiteral("جستجوی طرف حساب"), this);
    SpeedBtnPrint = new QPushButton(Side.PrintCaptions.value(0), this);
    SpeedBtnPrint->setObjectName(QStringLiteral("SpeedBtnPrint"));
    // A second print button exists only for a side with two or more print captions. With one
    // caption the pointer stays null, which the button loop and the connection below both test
    // for.
    if (Side.PrintCaptions.size() > 1) {
        SpeedBtnPrint2 = new QPushButton(Side.PrintCaptions.value(1), this);
        SpeedBtnPrint2->setObjectName(QStringLiteral("SpeedBtnPrint2"));
    }
    SpBtnEditSaleDoc = new QPushButton(QStringLiteral("صدور و ویرایش سند"), this);
    SpBtnEditSaleDoc->setObjectName(Side.EditDocName);
    SpeedBtnPayoff = new QPushButton(QStringLiteral("تسویه نقدی"), this);
    auto *bar = new QHBoxLayout;
    for (QPushButton *b : {SpeedBtnExit, SpeedBtnHelp, SpeedBtnSearchPerson, SpeedBtnPrint, SpeedBtnPrint2, SpBtnEditSaleDoc,
                           SpeedBtnPayoff})
        if (b) {
            LetButtonNarrow(b);
            bar->addWidget(b);
        }
    bar->addWidget(DBNavJobSale, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // The stretch factors share the height 3 to 2: of 500 spare pixels the invoices get about 300
    // and the rows about 200, size limits aside.
    layout->addWidget(DBGridJobSaleReview, 3);
    layout->addWidget(rowsBox, 2);

    connect(SpeedBtnExit, &QPushButton::clicked, this, [this] { accept(); });
    connect(SpeedBtnHelp, &QPushButton::clicked, this, [this] { OpenHelpAtPage(m_side.HelpPage); });
    connect(SpeedBtnSearchPerson, &QPushButton::clicked, this, [this] { SearchByPerson(); });
    connect(SpBtnEditSaleDoc, &QPushButton::clicked, this, [this] { OpenCurrentInvoice(); });
    connect(DBGridJobSaleReview, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrentInvoice(); });
    connect(SpeedBtnPayoff, &QPushButton::clicked, this, [this] { SettleCurrentInvoice(); });
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [this] { PrintCurrentInvoice(false); });
    if (SpeedBtnPrint2)
        connect(SpeedBtnPrint2, &QPushButton::clicked, this, [this] { PrintCurrentInvoice(true); });
    // Both signals are needed: the first follows a move to another invoice, the second a reopened
    // list, where the rows must be read again too.
    connect(m_invoiceSource, &DataSource::currentChanged, this, [this] { showRows(); });
    connect(m_invoiceSource, &DataSource::dataReset, this, [this] { showRows(); });
    // Nothing is read until the window is first shown: it is made at start, on a year of any size.
}

TfrmJobSaleReview::~TfrmJobSaleReview() = default;

// Reopens the list, for one person or, with PersonCode 0, for everyone, and stands on Code when it
// is above 0. False means the query did not open; true does not promise that Code was found, as
// the result of locate is not looked at.
bool TfrmJobSaleReview::ShowInvoices(std::int64_t PersonCode, std::int64_t Code)
{
    // Remembered so that OpenCurrentInvoice can refresh the list under the same person's filter.
    m_person = PersonCode;
    m_invoices->close();
    // A page at a time in the code's order: a year of a hundred thousand invoices opens as fast as one of ten.
    const QString code = m_side.Window().Rules().Header.CodeField;
    m_invoices->setSql(TradeReviewStatement(m_side, PersonCode));
    m_invoices->setOrderBy({code});
    m_invoices->setQueryKey({code});
    if (!m_invoices->open())
        return false;
    if (Code > 0)
        m_invoices->locate(m_side.Window().Rules().Header.CodeField, qlonglong(Code));
    return true;
}

void TfrmJobSaleReview::showRows()
{
    // Closed before the test below, so an empty invoice list leaves no rows of an earlier invoice
    // on view.
    m_rows->close();
    if (!m_invoices->isActive() || m_invoices->isEmpty())
        return;
    // An opening stock of a hundred thousand rows is read a page at a time, as the grid reaches it.
    m_rows->setSql(TradeReviewRowsStatement(m_side, currentCode()));
    m_rows->setOrderBy({QStringLiteral("Entry_No")});
    m_rows->setQueryKey({QStringLiteral("Entry_No")});
    m_rows->open();
}

void TfrmJobSaleReview::showEvent(QShowEvent *event)
{
    // Read when shown, not when made. Kept between uses: shown again, it lists the invoices as they
    // are now, standing where it was left; a buyer's filter ends with the use it was chosen in.
    ShowInvoices(0, currentCode());
    DataWindow::showEvent(event);
    CompactNavigator(DBNavJobSale);
    CompactNavigator(DBNavJobSaleDetail);
    // The remarks take the width left over, or the party's name where the side hides its remarks;
    // in the rows, the goods names.
    const TTradeColumn &remarks = m_side.Columns.last();
    FitTradeGridColumns(DBGridJobSaleReview, remarks.Visible ? remarks.Field : QStringLiteral("FullName"));
    FitTradeGridColumns(DBGridJobSaleDetailReview, QStringLiteral("AccName"));
    // Set again on each show, because the window is kept between uses. It takes both a callback
    // and the side's edit right.
    SpBtnEditSaleDoc->setEnabled(m_openInvoice && DM_Tables->Session.HasRight(m_side.EditRight));
}

// Gives 0 when the list is closed or empty, which ShowInvoices reads as no invoice to locate. The
// first show relies on this, as nothing is open yet.
std::int64_t TfrmJobSaleReview::currentCode() const
{
    if (!m_invoices->isActive() || m_invoices->isEmpty())
        return 0;
    return m_invoices->value(m_side.Window().Rules().Header.CodeField).asInt64();
}

void TfrmJobSaleReview::OpenCurrentInvoice()
{
    if (!m_openInvoice || m_invoices->isEmpty())
        return;
    const std::int64_t code = currentCode();
    m_openInvoice(code);
    // The review stands on the invoice the invoice window showed last.
    const TTradeSide &rules = m_side.Window().Rules();
    DataSet &invoices = DM_Tables->*rules.HeaderTable;
    // Falls back to the invoice that was opened when the module's header table is closed or empty.
    // If invoice 12 was opened and the table now stands on 15, the review moves to 15.
    const std::int64_t shown = invoices.isActive() && !invoices.isEmpty() ? invoices.value(rules.Header.CodeField).asInt64() : code;
    ShowInvoices(m_person, shown);
}

void TfrmJobSaleReview::SettleCurrentInvoice()
{
    if (m_invoices->isEmpty())
        return;
    const TTradeWindowSide &window = m_side.Window();
    TSettlementInvoice invoice;
    invoice.Kind = window.SettlementKind;
    invoice.Code = currentCode();
    // The amount, date and person come from the review's own query, so they are as they were when
    // the list was last read.
    invoice.PayableAmount = m_invoices->value(QStringLiteral("PayableAmount")).asInt64();
    invoice.Date = m_invoices->value(window.Rules().Header.DateField).asString();
    invoice.PersonCode = m_invoices->value(QStringLiteral("Person_Code")).asInt64();
    TFrmSettlement::ShowForm(invoice, this);
}

void TfrmJobSaleReview::PrintCurrentInvoice(bool Official)
{
    // No checks of its own: an invoice without rows is refused by the print as an empty report.
    TTradePrintRequest request;
    // Official matters only for a sale; any other side prints the purchase invoice whatever its
    // value.
    if (m_side.Window().Rules().IsSale())
        request.Document = Official ? TTradeDocument::SaleInvoice : TTradeDocument::SimpleSaleInvoice;
    else
        request.Document = TTradeDocument::PurchaseInvoice;
    request.Code = currentCode();
    AskTradeWindows().Print(request);
}

// Filters the list by a chosen person. Cancelling the choice drops any filter and returns to the
// invoice that was current; so does a person without invoices, after a warning.
void TfrmJobSaleReview::SearchByPerson()
{
    std::int64_t person = 0;
    QString name;
    const std::int64_t current = currentCode();
    if (!PickTradePerson(person, name)) {
        ShowInvoices(0, current);
        return;
    }
    // The shared current person is set before the list is read, so it stays on this choice even
    // when no invoice is found.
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
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+G is not taken here and false is returned
    // for it.
    if (key->key() == Qt::Key_G && key->modifiers() == Qt::ControlModifier) {
        const TTradeWindowSide &window = m_side.Window();
        LocateByCodePrompt(*m_invoices, window.Rules().Header.CodeField, window.SearchCaption, window.SearchPrompt);
        return true;
    }
    return false;
}
