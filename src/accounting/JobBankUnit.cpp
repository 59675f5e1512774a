/*
 * Guards and carries out the changes to the bank list that the banks window offers, and stores the
 * opening balance of one account. Replacing or deleting the banks takes the same path: the usage
 * check, the question, the change, then a fresh read of the bank table. The opening balance works
 * on the current bank row instead: its code forms the treasury place under which the balance is
 * first looked up and later saved. An early false means that nothing was changed.
 */
#include "accounting/JobBankUnit.h"

#include "common/AmountUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MasterDataCommands.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/MethodsProcedures.h"
#include "data/MethodsTreasuryLists.h"
#include "platform/DataSet.h"

const QString MsgBanksInUse = QStringLiteral("به دلیل استفاده از بانکها در چکها، عملیات دریافت و پرداخت انجام فرمان مقدور نیست!");
const QString MsgConfirmDefaultBanks = QStringLiteral(" همه بانکها با مقادیر پیش فرض جایگزین می شوند!\r\n آیا با اجرای این فرمان موافق هستید؟ ");
const QString MsgConfirmDeleteAllBanks = QStringLiteral(" همه بانکهای تعریف شده حذف می شوند!!\r\n آیا با اجرای این فرمان موافق هستید؟ ");
// The arguments go in placeholder order: here the amount comes before the bank, in the prompt
// below the bank comes before the account number.
const QString MsgBankOpeningStored = QStringLiteral("قبلاً مبلغ « %d » به عنوان موجودي اوليه بانک «%s» ثبت شده است\r\nآيا مي خواهيد آنرا اصلاح نماييد؟");
const QString MsgBankOpeningPrompt = QStringLiteral("مبلغ موجودي اوليه بانک «%s» و شماره حساب «%s» را وارد نماييد");
const QString MsgZeroBankOpening = QStringLiteral("مبلغ صفر به عنوان موجودی اولیه ثبت گردد؟");
const QString MsgBankOpeningSaved = QStringLiteral("مبلغ « %d » به عنوان موجودي اوليه بانک «%s»  ثبت شد");

namespace {

// Banks may be replaced or deleted only while nothing names one.
bool BanksInUse()
{
    // The tables are asked one after another, and the first that does not answer zero ends the
    // check.
    for (const QString &table : {QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Jobs_ChecksBook"),
                                 QStringLiteral("Jobs_SaleCheckout")}) {
        const std::int64_t count = TMethods::TableHasValues(table);
        if (count != 0) {
            // A negative count also blocks the command, but without the warning, since it does not
            // show that banks are in use.
            if (count > 0)
                ShowMessageDlg(MsgBanksInUse, mtWarning, mbOK);
            return true;
        }
    }
    return false;
}

// Leaves the answer in the shared MsgDlgResult as well; an answer other than Yes counts as a
// refusal.
bool Confirmed(const QString &question)
{
    MsgDlgResult = ShowMessageDlg(question, mtConfirmation, mbYes | mbNo);
    return MsgDlgResult == mrYes;
}

} // namespace

bool InstallDefaultBanks(TDM_Tables &Module)
{
    // The usage check stands first, so the user is not asked to confirm a command that would be
    // refused anyway.
    if (BanksInUse() || !Confirmed(MsgConfirmDefaultBanks))
        return false;
    const bool done = TMethods::InsertDefaultBanks();
    // Read again whether or not the insert succeeded, so the window shows what the table now
    // holds.
    Module.Tbl_JobsBank.requery();
    return done;
}

bool DeleteAllBanks(TDM_Tables &Module)
{
    if (BanksInUse() || !Confirmed(MsgConfirmDeleteAllBanks))
        return false;
    const bool done = TMethods::DeleteFromTable(QStringLiteral("Jobs_Bank"));
    ShowMessageDlg(done ? MsgRowsDeleted : MsgRowsDeleteFailed, done ? mtInformation : mtError, mbOK);
    Module.Tbl_JobsBank.requery();
    return done;
}

bool EnterBankOpeningBalance(TDM_Tables &Module)
{
    DataSet &Banks = Module.Tbl_JobsBank;
    const std::int64_t bank = Banks.value(QStringLiteral("Bank_Code")).asInt64();
    const QString label = TrimmedText(Banks, QStringLiteral("Bank_Name")) + QStringLiteral(" - ")
                          + TrimmedText(Banks, QStringLiteral("Branch"));
    const QString account = TrimmedText(Banks, QStringLiteral("AccountNumber"));
    // A balance needs a bank code and an account number; a row lacking either is refused before
    // anything is looked up.
    if (bank == 0 || account.isEmpty()) {
        ShowMessageDlg(MsgBankNotChosen, mtWarning, mbOK);
        return false;
    }
    const TTreasuryPlace place{PaymentTypeBank, bank};
    std::int64_t stored = 0;
    bool found = false;
    if (!TMethods::GetOpeningBalance(place, stored, found))
        return false;
    // Only a stored amount other than zero brings up the question whether to change it.
    if (stored != 0 && !AskYesNo(FormatMessageText(MsgBankOpeningStored, {AmountInMessage(stored), label})).accepted())
        return false;
    // The text box starts with the stored amount, and the same string brings back what was typed.
    QString typed = QString::number(stored);
    const std::int64_t amount = ShowInputQuery(CaptionEnterAmount, FormatMessageText(MsgBankOpeningPrompt, {label, account}), typed)
                                    ? ReadTypedAmount(typed)
                                    : stored;
    // Zero is a permitted balance, but it has to be confirmed.
    if (amount == 0 && !AskYesNo(MsgZeroBankOpening).accepted())
        return false;
    if (!TMethods::SaveOpeningBalance(place, amount, OpenYearFirstDay()))
        return false;
    ShowMessageDlg(FormatMessageText(MsgBankOpeningSaved, {AmountInMessage(amount), label + QStringLiteral(" - ") + account}),
                   mtInformation, mbOK);
    Module.RefreshTables(19);
    return true;
}
