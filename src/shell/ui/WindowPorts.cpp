#include "shell/ui/WindowPorts.h"

#include <QApplication>
#include <QPushButton>

#include "accounting/ui/ChecksBookForm.h"
#include "accounting/ui/GeneralAccountsForm.h"
#include "accounting/ui/JobBankForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SelectBankForm.h"
#include "accounting/ui/SelectChequeForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "common/MessageDlgUnit.h"
#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/WarehousesForm.h"
#include "reports/ui/ReportWindowsUi.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/SystemSettingsForm.h"
#include "trade/JobSaleUnit.h"
#include "trade/ui/JobInstallmentForm.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/JobReviewInstallmentForm.h"
#include "trade/ui/JobSaleCheckoutForm.h"
#include "trade/ui/JobsReceivedChequesForm.h"
#include "trade/ui/SelectReceivableChequesForm.h"

namespace {

constexpr qint64 GoodsGroup = 4;

TAccountKind TradeLevelKind(int Level)
{
    switch (Level) {
    case 2: return General;
    case 3: return Subsidiary;
    default: return Detail;
    }
}

// The editors work on the rows chosen above them: the group, then the general account.
bool MoveToAccount(const TAccounts &Account, bool WithGeneral)
{
    if (!DM_Tables->Tbl_GroupAccounts.locate(Db::Group_Accounts::Group_Code, qint64(Account.GroupCode)))
        return false;
    return !WithGeneral
           || DM_Tables->Tbl_GeneralAccounts.locate(Db::General_Accounts::General_Code, qint64(Account.GeneralCode));
}

// A person of a kind through the people picker, over Parent.
bool PickPersonOfKind(TPersonType Kind, QWidget *Parent, std::int64_t &Code, QString &Name)
{
    TPeopleRec chosen;
    if (!TFrmSelectPeople::PickPerson(Kind, QString(), chosen, Parent))
        return false;
    Code = chosen.PeolpeCode;
    Name = chosen.FullName;
    return true;
}

// A long-lived window shown modally unless it is already on the screen (a picker opened from it
// asks for it again).
template <typename Window> void ShowUnlessVisible(Window *window)
{
    if (!window->isVisible())
        window->exec();
}

} // namespace

TWindowPorts::TWindowPorts(QWidget *Main)
    : m_main(Main), m_previousTrade(InstallTradeWindowRequests(this)), m_previousAccounting(InstallAccountingWindowRequests(this))
{
}

TWindowPorts::~TWindowPorts()
{
    InstallTradeWindowRequests(m_previousTrade);
    InstallAccountingWindowRequests(m_previousAccounting);
}

QWidget *TWindowPorts::pickerParent() const
{
    QWidget *active = QApplication::activeWindow();
    return active ? active : m_main;
}

// ---- the trade windows ----

bool TWindowPorts::PickAccount(int Level, const SqlCondition &Condition, TPickedAccount &Picked)
{
    const TAccountKind kind = TradeLevelKind(Level);
    TfrmSearchAccounts picker(kind, pickerParent());
    picker.AccountSearchCondition = Condition;
    const int found = picker.SetTableValues(kind, SqlCondition());
    if (found == 0)
        ShowMessageDlg(MsgNoRelatedAccount, mtWarning, mbOK);
    if (found <= 0 || picker.exec() != QDialog::Accepted)
        return false;
    const TAccounts &chosen = picker.Accounts;
    Picked = {chosen.GeneralCode, chosen.SubsidiaryCode, chosen.DetailCode, chosen.AccountName, chosen.Unit_Name};
    return true;
}

bool TWindowPorts::PickPerson(std::int64_t &Code, QString &Name)
{
    return PickPersonOfKind(ptAll, pickerParent(), Code, Name);
}

bool TWindowPorts::PickPlanPerson(std::int64_t &Code, QString &Name)
{
    return PickPersonOfKind(ptInstallment, pickerParent(), Code, Name);
}

bool TWindowPorts::PickBank(TBankRec &Picked)
{
    return TFrmSelectBank::PickBank(Picked, pickerParent());
}

bool TWindowPorts::PickChequeLeaf(TCheckInfo &Picked)
{
    return TFrmSelectCheque::PickLeaf(Picked, pickerParent());
}

bool TWindowPorts::PickReceivedCheque(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked)
{
    return TFrmSelectReceivableCheques::PickCheque(Condition, ForPayment, Picked, pickerParent());
}

bool TWindowPorts::PickInstallment(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked)
{
    return LongLivedWindow<TfrmJobReviewInstallment>(m_main)->PickFor(PersonCode, FullName, Picked);
}

void TWindowPorts::ShowGoods()
{
    // The goods are the subsidiary accounts of the goods group, under the general accounts' window.
    DM_Tables->Tbl_GroupAccounts.locate(Db::Group_Accounts::Group_Code, GoodsGroup);
    LongLivedWindow<TfrmGeneralAccount>(m_main)->exec();
}

void TWindowPorts::ShowWarehouses()
{
    LongLivedWindow<TfrmWarehouses>(m_main)->exec();
}

void TWindowPorts::ShowPayoffs(TSettlementKind Kind, std::int64_t PersonCode)
{
    if (Kind == TSettlementKind::Sale)
        LongLivedWindow<TFrmJobSaleCheckout>(m_main)->ShowForPerson(PersonCode, true);
    else
        LongLivedWindow<TFrmJobPurchaseCheckout>(m_main)->ShowForPerson(PersonCode, true);
}

void TWindowPorts::ShowWarningSettings()
{
    TFrmSystemSettings settings(pickerParent());
    settings.exec();
}

void TWindowPorts::ShowPlanEditor()
{
    ShowUnlessVisible(LongLivedWindow<TfrmJobInstallment>(m_main));
}

void TWindowPorts::ShowReceivedCheques(const QString &Serial)
{
    auto *cheques = LongLivedWindow<TFrmJobsReceivedCheques>(m_main);
    if (!Serial.isEmpty())
        DM_Tables->Tbl_JobsReceivedCheques.locate(Db::Jobs_ReceivedCheques::Serial_No, Serial);
    ShowUnlessVisible(cheques);
}

bool TWindowPorts::Print(const TTradePrintRequest &Request)
{
    return PrintTradeDocument(Request);
}

// ---- the master-data and accounting windows ----

void TWindowPorts::EditAccounts(TAccountKind EditorLevel, const TAccounts &Account)
{
    auto *generals = LongLivedWindow<TfrmGeneralAccount>(m_main);
    if (EditorLevel == General && MoveToAccount(Account, false)) {
        if (Account.GeneralCode != 0)
            DM_Tables->Tbl_GeneralAccounts.locate(Db::General_Accounts::General_Code, qint64(Account.GeneralCode));
        generals->exec();
    } else if (EditorLevel == Subsidiary && MoveToAccount(Account, true)) {
        if (Account.SubsidiaryCode != 0)
            DM_Tables->Tbl_SubsidiaryAccounts.locate(Db::Subsidiary_Accounts::Sub_Code, qint64(Account.SubsidiaryCode));
        generals->SubsidiaryWindow()->exec();
    }
}

void TWindowPorts::ShowPeople(Cardinal PersonCode)
{
    if (PersonCode != 0)
        DM_Tables->Tbl_JobPeolpe.locate(Db::Jobs_People::Person_Code, qint64(PersonCode));
    LongLivedWindow<TfrmJobPeople>(m_main)->exec();
}

void TWindowPorts::ShowBanks(Cardinal BankCode)
{
    if (BankCode != 0)
        DM_Tables->Tbl_JobsBank.locate(Db::Jobs_Bank::Bank_Code, qint64(BankCode));
    LongLivedWindow<TfrmJobsBank>(m_main)->exec();
}

void TWindowPorts::ShowChequeBooks()
{
    LongLivedWindow<TFrmChecksBook>(m_main)->exec();
}

qint64 TWindowPorts::SearchPerson(QWidget *Parent)
{
    TFrmSelectPeople picker(ptAll, Parent);
    picker.SpeedBtnEditPeople->setVisible(false);
    return picker.exec() == QDialog::Accepted ? qint64(picker.SelectedPerson.PeolpeCode) : qint64(0);
}
