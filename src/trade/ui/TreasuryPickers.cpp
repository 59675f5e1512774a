/*
 * Clears the caller's record before passing the choice to AskTradeWindows, so no values of an
 * earlier pick are carried in; a picked person goes straight into a dataset field instead.
 */
#include "trade/ui/TreasuryPickers.h"

#include "platform/DataSet.h"
#include "trade/JobSaleUnit.h"
#include "trade/TradeWindowRequests.h"

bool PickTreasuryBank(TBankRec &Picked)
{
    Picked = {};
    // A window that answers true with a code of 0 or less still counts as no choice.
    return AskTradeWindows().PickBank(Picked) && Picked.BankCode > 0;
}

bool PickChequeLeaf(TCheckInfo &Picked)
{
    Picked = {};
    return AskTradeWindows().PickChequeLeaf(Picked);
}

bool PickReceivedChequeFor(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked)
{
    Picked = {};
    return AskTradeWindows().PickReceivedCheque(Condition, ForPayment, Picked);
}

bool PickInstallmentOf(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked)
{
    Picked = {};
    return AskTradeWindows().PickInstallment(PersonCode, FullName, Picked) && Picked.Code > 0;
}

bool PickPersonInto(DataSet &Rows, const QString &Field)
{
    std::int64_t person = 0;
    QString name;
    if (!PickTradePerson(person, name))
        return false;
    // Only a browsing dataset needs edit(); a row already in edit or insert keeps its pending
    // values.
    if (Rows.state() == DataSet::State::Browse && !Rows.edit())
        return false;
    return Rows.fieldByName(Field).setValue(qint64(person));
}
