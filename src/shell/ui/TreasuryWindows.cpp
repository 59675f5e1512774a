#include "shell/ui/TreasuryWindows.h"

#include "accounting/ui/ChecksBookForm.h"
#include "accounting/ui/JobBankForm.h"
#include "accounting/ui/SelectBankForm.h"
#include "accounting/ui/SelectChequeForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "data/DmUnit.h"
#include "data/TableNames.h"
#include "shell/ui/AccountWindows.h"
#include "shell/ui/MasterDataWindows.h"
#include "shell/ui/RibbonBuilder.h"
#include "trade/ui/JobInstallmentForm.h"
#include "trade/ui/JobReviewInstallmentForm.h"
#include "trade/ui/JobsReceivedChequesForm.h"
#include "trade/ui/SelectReceivableChequesForm.h"
#include "trade/ui/TreasuryPickers.h"

void WireTreasuryCommands(TMainRibbon &Ribbon, QWidget *Main)
{
    SetTreasuryBankPicker([Main](TBankRec &Picked) { return TFrmSelectBank::PickBank(Picked, PickerParent(Main)); });
    SetBankEditorOpener([Main](Cardinal BankCode) {
        if (BankCode != 0)
            DM_Tables->Tbl_JobsBank.locate(Db::Jobs_Bank::Bank_Code, qint64(BankCode));
        LongLivedWindow<TfrmJobsBank>(Main)->exec();
    });
    SetChequeBooksOpener([Main] { LongLivedWindow<TFrmChecksBook>(Main)->exec(); });
    SetChequeLeafPicker([Main](TCheckInfo &Picked) { return TFrmSelectCheque::PickLeaf(Picked, PickerParent(Main)); });
    SetReceivedChequesOpener([Main](const QString &Serial) {
        auto *cheques = LongLivedWindow<TFrmJobsReceivedCheques>(Main);
        if (!Serial.isEmpty())
            DM_Tables->Tbl_JobsReceivedCheques.locate(Db::Jobs_ReceivedCheques::Serial_No, Serial);
        if (!cheques->isVisible())
            cheques->exec();
    });
    SetReceivedChequePicker([Main](const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked) {
        return TFrmSelectReceivableCheques::PickCheque(Condition, ForPayment, Picked, PickerParent(Main));
    });
    SetPlanPersonPicker([Main](std::int64_t &Code, QString &Name) {
        TPeopleRec chosen;
        if (!TFrmSelectPeople::PickPerson(ptInstallment, QString(), chosen, PickerParent(Main)))
            return false;
        Code = chosen.PeolpeCode;
        Name = chosen.FullName;
        return true;
    });
    SetPlanEditorOpener([Main] {
        auto *plans = LongLivedWindow<TfrmJobInstallment>(Main);
        if (!plans->isVisible())
            plans->exec();
    });
    SetInstallmentPicker([Main](std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked) {
        return LongLivedWindow<TfrmJobReviewInstallment>(Main)->PickFor(PersonCode, FullName, Picked);
    });
    Ribbon.Wire(QStringLiteral("ActJobsBank"), [Main] { LongLivedWindow<TfrmJobsBank>(Main)->exec(); });
    Ribbon.Wire(QStringLiteral("ActJobDefineCheques"), [] { OpenChequeBooks(); });
    Ribbon.Wire(QStringLiteral("ActJobReceivableCheque"), [] { OpenReceivedCheques(QString()); });
    Ribbon.Wire(QStringLiteral("ActJobInstallment"), [Main] {
        auto *review = LongLivedWindow<TfrmJobReviewInstallment>(Main);
        review->InstallmentPickMode = false;
        review->exec();
    });
}
