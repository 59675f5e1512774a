/*
 * Shows the installment plans in an upper grid and the installments in a lower one, and doubles as
 * a picker for receipts. The constructor binds both grids to the shared tables of DM_Tables, so a
 * filter set here acts on those tables and not on a private copy. PickFor filters the plans, turns
 * the pick mode on and runs the window modally; a double click or Enter on an installment then
 * goes through ChooseInstallment, which fills SelectedInstallment and accepts. Outside PickFor the
 * same gestures do nothing.
 */
#include "trade/ui/JobReviewInstallmentForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/FieldTable.h"
#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "trade/TradeWindowRequests.h"
#include "trade/ui/JobInstallmentForm.h"

const QString JobReviewInstallmentCaption = QStringLiteral("اطلاعات اقساط   ");

namespace {

// Person_Code appears twice: once as a hidden raw code, and once as a lookup that shows FullName
// from the people table. The lookup keeps a pointer to Tbl_JobPeolpe, which the constructor opens.
QList<DBGridColumn> PlanColumns()
{
    namespace P = Db::Jobs_InstallmentList;
    const auto column = [](const QString &field, const QString &title, int width, bool visible = true) {
        return DBGridColumn{field, title, width, true, visible};
    };
    // Amount columns share one width and the Amount format; the plain columns above leave the
    // format at its default.
    const auto money = [](const QString &field, const QString &title) {
        return DBGridColumn{field, title, 105, true, true, DBGridFormat::Amount};
    };
    return {column(P::InstallmentList_Code, QStringLiteral("کد اقساط"), 60),
            column(P::Installment_Date, QStringLiteral("تاريخ ثبت"), 85),
            column(P::Person_Code, QStringLiteral("کد طرف حساب"), 60, false),
            money(P::Total_Amount, QStringLiteral("مبلغ کل فروش")),
            money(P::PrePaid_Amount, QStringLiteral("مبلغ پيش پرداخت")),
            column(P::Total_Installment, QStringLiteral("تعداد اقساط"), 60),
            column(P::Interest_Rate, QStringLiteral("نرخ بهره"), 60),
            money(P::Total_Rate, QStringLiteral("مبلغ کل بهره")),
            money(P::Total_NotPaid, QStringLiteral("باقيمانده(با بهره) ")),
            money(P::Installment_Amount, QStringLiteral("مبلغ هر قسط")),
            money(P::Installment_LastAmount, QStringLiteral("مبلغ قسط آخر")),
            column(P::First_DueDate, QStringLiteral("اولين سررسيد"), 85),
            column(P::ApplyFineDelay, QStringLiteral("اعمال جريمه"), 60),
            column(P::Description, QStringLiteral("شرح"), 150, false),
            // the customer's name beside the plan, from the people
            DBGridColumn{.fieldName = P::Person_Code,
                         .title = QStringLiteral("طرف حساب"),
                         .width = 150,
                         .readOnly = true,
                         .lookup = &DM_Tables->Tbl_JobPeolpe,
                         .lookupKey = Db::Jobs_People::Person_Code,
                         .lookupDisplay = Db::Jobs_People::FullName}};
}

} // namespace

TfrmJobReviewInstallment::TfrmJobReviewInstallment(QWidget *parent) : DataWindow(parent)
{
    setObjectName(QStringLiteral("frmJobReviewInstallment"));
    setWindowTitle(JobReviewInstallmentCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(980, 620);
    DM_Tables->Open(DM_Tables->Tbl_JobPeolpe); // the plans' customers by name
    DataSource *plans = &DM_Tables->DS_JobsInstallmentList;
    DBGridJobReviewInstallmentList =
        ReadOnlyGrid(plans, QStringLiteral("DBGridJobReviewInstallmentList"), PlanColumns(), this);
    DBNavJobReviewInstallmentList = BrowseNavigator(plans, QStringLiteral("DBNavJobReviewInstallmentList"), this, true);
    DBGridJobReviewInstallment = InstallmentGrid(QStringLiteral("DBGridJobReviewInstallment"), this);
    DBNavJobReviewInstallment =
        BrowseNavigator(&DM_Tables->DS_JobsInstallment, QStringLiteral("DBNavJobReviewInstallment"), this);
    // Of the two navigators, the one of the plans is handed over as the window's key navigator.
    setKeyNavigator(DBNavJobReviewInstallmentList);

    BitBtnEditPlan = new QPushButton(QStringLiteral("ایجاد و ویرایش اقساط"), this);
    BitBtnEditPlan->setObjectName(QStringLiteral("BitBtnEditPlan"));
    BitBtnPerson = new QPushButton(QStringLiteral("طرف حساب"), this);
    BitBtnPerson->setObjectName(QStringLiteral("BitBtnPerson"));
    BitBtnPrintDetail = new QPushButton(PrintInstallmentsCaption, this);
    BitBtnPrintDetail->setObjectName(QStringLiteral("BitBtnPrintDetail"));
    BitBtnPrintList = new QPushButton(PrintPlanCaption, this);
    BitBtnPrintList->setObjectName(QStringLiteral("BitBtnPrintList"));
    BitBtnExit = new QPushButton(QStringLiteral("خروج"), this);
    BitBtnExit->setObjectName(QStringLiteral("BitBtnExit"));
    // Push buttons in a QDialog are auto-default, so Enter could click one of them; with that off,
    // Enter stays free for picking an installment.
    for (QPushButton *b : {BitBtnEditPlan, BitBtnPerson, BitBtnPrintDetail, BitBtnPrintList, BitBtnExit})
        b->setAutoDefault(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(DBNavJobReviewInstallmentList);
    bar->addWidget(BitBtnEditPlan);
    bar->addWidget(BitBtnPerson);
    bar->addWidget(BitBtnPrintDetail);
    bar->addWidget(BitBtnPrintList);
    bar->addStretch(1);
    bar->addWidget(BitBtnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(DBGridJobReviewInstallmentList, 1);
    auto *installmentBar = new QHBoxLayout;
    installmentBar->addWidget(DBNavJobReviewInstallment);
    installmentBar->addStretch(1);
    layout->addLayout(installmentBar);
    layout->addWidget(DBGridJobReviewInstallment, 1);

    // Shared by the button and by a double click on a plan. The editor is reached through
    // AskTradeWindows, so this window does not create it.
    const auto openPlan = [] { AskTradeWindows().ShowPlanEditor(); };
    connect(BitBtnEditPlan, &QPushButton::clicked, this, openPlan);
    connect(DBGridJobReviewInstallmentList, &QAbstractItemView::doubleClicked, this, openPlan);
    connect(DBGridJobReviewInstallment, &QAbstractItemView::doubleClicked, this, [this] { ChooseInstallment(); });
    // The filter is applied whatever the picker returns. If person is still 0 afterwards, the call
    // is the same one PickFor uses to show every plan again.
    connect(BitBtnPerson, &QPushButton::clicked, this, [] {
        std::int64_t person = 0;
        QString name;
        PickPlanPerson(person, name);
        FilterPlansOfPerson(DM_Tables->Tbl_JobsInstallmentList, person, name);
    });
    connect(BitBtnPrintDetail, &QPushButton::clicked, this, [] { PrintCurrentPlan(JobsInstallmentDetail); });
    connect(BitBtnPrintList, &QPushButton::clicked, this, [] { PrintCurrentPlan(JobsInstallment); });
    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Closes the window only when PickInstallment agrees; otherwise it stays open and the user can try
// another row.
void TfrmJobReviewInstallment::ChooseInstallment()
{
    DataSet &installments = DM_Tables->Tbl_JobsInstallment;
    // Both a double click and Enter arrive here in plain review too, so the mode is tested first;
    // a closed or empty table has no row to pick.
    if (!InstallmentPickMode || !installments.isActive() || installments.isEmpty())
        return;
    if (PickInstallment(installments, SelectedInstallment))
        accept();
}

// Picked is written only on success, so a caller's value survives a cancelled window.
bool TfrmJobReviewInstallment::PickFor(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked)
{
    DataSet &plans = DM_Tables->Tbl_JobsInstallmentList;
    // Clears the choice of an earlier opening, as the window object can be used again.
    SelectedInstallment = {};
    if (PersonCode != 0)
        FilterPlansOfPerson(plans, PersonCode, FullName);
    // The mode is on just while exec runs. accept() in ChooseInstallment ends exec with Accepted;
    // the exit button rejects and gives false.
    InstallmentPickMode = true;
    const bool chosen = exec() == QDialog::Accepted;
    InstallmentPickMode = false;
    // Runs before the result is tested, so a cancelled pick restores the list as well. The choice
    // is already held in SelectedInstallment and does not depend on the filter.
    FilterPlansOfPerson(plans, 0, QString()); // every plan again, for the next opening
    if (!chosen)
        return false;
    Picked = SelectedInstallment;
    return true;
}

bool TfrmJobReviewInstallment::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the installments picks one, as a double click does.
    if (watched == DBGridJobReviewInstallment && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. The event is consumed
        // even when nothing was picked, so neither the grid nor the dialog acts on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseInstallment();
            return true;
        }
    }
    return DataWindow::eventFilter(watched, event);
}
