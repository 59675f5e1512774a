/*
 * Shows the cheque books with the leaves below them and lets a payment take one leaf. Both grids
 * and their navigators work on the shared tables of DM_Tables, not on a query of this window, so
 * the current row is shared as well. The button, a double click and Enter all lead to ChooseLeaf,
 * which accepts the dialog only when PickLeafForPayment agrees to the current leaf. PickLeaf turns
 * ChequePickForPayment on before running the dialog; without that flag the window can browse, edit
 * and print, but not choose.
 */
#include "accounting/ui/SelectChequeForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/ChecksBookUnit.h"
#include "accounting/ui/ChecksBookForm.h"
#include "common/UtilsUnit.h"
#include "common/ui/FieldTable.h"
#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "data/ui/AccountingWindowRequests.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"

const QString SelectChequeCaption = QStringLiteral("دسته چکها");

namespace {

constexpr int SelectChequeHelpPage = 271;

QList<DBGridColumn> BookColumns()
{
    namespace C = Db::Jobs_ChecksBook;
    // The last two flags are true for every column here, so only field, title and width vary.
    const auto column = [](const QString &field, const QString &title, int width) {
        return DBGridColumn{field, title, width, true, true};
    };
    return {column(C::BookNo, QStringLiteral("شماره دسته چک"), 70), column(C::Bank_Code, QStringLiteral("کد بانک"), 60),
            column(C::FirstSheetSerialNo, QStringLiteral("سريال اولين برگه"), 110),
            column(C::NumberOfSheets, QStringLiteral("تعداد برگه ها"), 70),
            column(C::Issued_Date, QStringLiteral("تاريخ صدور"), 85), column(C::Description, QStringLiteral("توضيحات"), 200)};
}

} // namespace

TFrmSelectCheque::TFrmSelectCheque(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("FrmSelectCheque"));
    setWindowTitle(SelectChequeCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(820, 600);
    // These point into DM_Tables and are not owned here, so DM_Tables must exist before the window
    // is built and outlive it.
    DataSource *books = &DM_Tables->DS_ChecksBook;
    DataSource *leaves = &DM_Tables->DS_DetailChecks;
    DBGridSelChecksBook = ReadOnlyGrid(books, QStringLiteral("DBGridSelChecksBook"), BookColumns(), this);
    DBGridSelCheckSerials =
        ReadOnlyGrid(leaves, QStringLiteral("DBGridSelCheckSerials"), GridColumnsOf(ChequeLeafFields()), this);
    DBNavSelChecksBook = BrowseNavigator(books, QStringLiteral("DBNavSelChecksBook"), this);
    DBNavSelCheckSerials = BrowseNavigator(leaves, QStringLiteral("DBNavSelCheckSerials"), this);
    setKeyNavigator(DBNavSelCheckSerials);

    BitBtnSelectSerial = new QPushButton(QStringLiteral("انتخاب شماره سريال"), this);
    BitBtnSelectSerial->setObjectName(QStringLiteral("BitBtnSelectSerial"));
    BitBtnEditBook = new QPushButton(QStringLiteral("ويرايش دسته چک"), this);
    BitBtnEditBook->setObjectName(QStringLiteral("BitBtnEditBook"));
    BitBtnPrint = new QPushButton(PrintBookCaption, this);
    BitBtnPrint->setObjectName(QStringLiteral("BitBtnPrint"));
    BitBtnHelp = new QPushButton(QStringLiteral("راهنما"), this);
    BitBtnHelp->setObjectName(QStringLiteral("BitBtnHelp"));
    BitBtnExit = new QPushButton(QStringLiteral("خروج"), this);
    BitBtnExit->setObjectName(QStringLiteral("BitBtnExit"));
    // Keeps QDialog from handing Enter to one of these buttons, since Enter on the leaves is meant
    // to pick a leaf.
    for (QPushButton *b : {BitBtnSelectSerial, BitBtnEditBook, BitBtnPrint, BitBtnHelp, BitBtnExit})
        b->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBNavSelChecksBook);
    layout->addWidget(DBGridSelChecksBook, 1);
    layout->addWidget(DBNavSelCheckSerials);
    // Spare height is shared about 1 to 2 between the grids: of 300 extra pixels the leaves get
    // roughly 200.
    layout->addWidget(DBGridSelCheckSerials, 2);
    auto *bar = new QHBoxLayout;
    bar->addWidget(BitBtnSelectSerial);
    bar->addWidget(BitBtnEditBook);
    bar->addWidget(BitBtnPrint);
    bar->addStretch(1);
    bar->addWidget(BitBtnHelp);
    bar->addWidget(BitBtnExit);
    layout->addLayout(bar);

    connect(BitBtnSelectSerial, &QPushButton::clicked, this, [this] { ChooseLeaf(); });
    connect(DBGridSelCheckSerials, &QAbstractItemView::doubleClicked, this, [this] { ChooseLeaf(); });
    connect(BitBtnEditBook, &QPushButton::clicked, this, [this] {
        AskAccountingWindows().ShowChequeBooks();
        // Done after ShowChequeBooks returns, so that edits made there reach the grids of this
        // window.
        DM_Tables->RefreshTables(8);
    });
    connect(BitBtnPrint, &QPushButton::clicked, this, [] { PrintCurrentChequeBook(); });
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(SelectChequeHelpPage); });
    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelectCheque::ChooseLeaf()
{
    DataSet &leaves = DM_Tables->Tbl_DetailChecks;
    // The flag is tested first, so outside a payment a double click or Enter does nothing. A
    // closed or empty table has no current leaf to offer.
    if (!ChequePickForPayment || !leaves.isActive() || leaves.isEmpty())
        return;
    // A leaf that is turned down leaves the picker open, and the user can try another.
    if (PickLeafForPayment(leaves, SelectedCheque))
        accept();
}

bool TFrmSelectCheque::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the leaves picks the leaf, as a double click does.
    if (watched == DBGridSelCheckSerials && event->type() == QEvent::KeyPress) {
        // The cast is valid because the event type was checked first. Return is the main key and
        // Enter the one on the keypad, so both are tested.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseLeaf();
            // Stops the key here; passed on, it would also reach the grid after the leaf was
            // handled.
            return true;
        }
    }
    return DataWindow::eventFilter(watched, event);
}

bool TFrmSelectCheque::PickLeaf(TCheckInfo &Chosen, QWidget *parent)
{
    TFrmSelectCheque picker(parent);
    picker.ChequePickForPayment = true;
    // Accepted comes only from ChooseLeaf after a leaf was agreed to. Leaving by the exit button
    // rejects, and Chosen keeps what the caller had in it.
    if (picker.exec() != QDialog::Accepted)
        return false;
    Chosen = picker.SelectedCheque;
    return true;
}
