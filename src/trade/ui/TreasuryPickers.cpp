#include "trade/ui/TreasuryPickers.h"

#include <utility>

#include "common/MessageDlgUnit.h"
#include "platform/DataSet.h"
#include "trade/JobSaleUnit.h"

const QString MsgNoTreasuryPicker = QStringLiteral("پنجره انتخاب «%s» در دسترس نیست!");

namespace {

TTreasuryBankPicker g_bankPicker;
TChequeLeafPicker g_leafPicker;
TReceivedChequePicker g_receivedPicker;
TInstallmentPicker g_installmentPicker;

bool Unavailable(const QString &what)
{
    ShowMessageDlg(FormatMessageText(MsgNoTreasuryPicker, {what}), mtWarning, mbOK);
    return false;
}

} // namespace

TTreasuryBankPicker SetTreasuryBankPicker(TTreasuryBankPicker Picker)
{
    return std::exchange(g_bankPicker, std::move(Picker));
}

bool PickTreasuryBank(TBankRec &Picked)
{
    Picked = {};
    if (!g_bankPicker)
        return Unavailable(QStringLiteral("بانک"));
    return g_bankPicker(Picked) && Picked.BankCode > 0;
}

TChequeLeafPicker SetChequeLeafPicker(TChequeLeafPicker Picker)
{
    return std::exchange(g_leafPicker, std::move(Picker));
}

bool PickChequeLeaf(TCheckInfo &Picked)
{
    Picked = {};
    if (!g_leafPicker)
        return Unavailable(QStringLiteral("دسته چک"));
    return g_leafPicker(Picked);
}

TReceivedChequePicker SetReceivedChequePicker(TReceivedChequePicker Picker)
{
    return std::exchange(g_receivedPicker, std::move(Picker));
}

bool PickReceivedChequeFor(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Picked)
{
    Picked = {};
    if (!g_receivedPicker)
        return Unavailable(QStringLiteral("چک دریافتی"));
    return g_receivedPicker(Condition, ForPayment, Picked);
}

TInstallmentPicker SetInstallmentPicker(TInstallmentPicker Picker)
{
    return std::exchange(g_installmentPicker, std::move(Picker));
}

bool PickInstallmentOf(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked)
{
    Picked = {};
    if (!g_installmentPicker)
        return Unavailable(QStringLiteral("قسط"));
    return g_installmentPicker(PersonCode, FullName, Picked) && Picked.Code > 0;
}

bool PickPersonInto(DataSet &Rows, const QString &Field)
{
    std::int64_t person = 0;
    QString name;
    if (!PickTradePerson(person, name))
        return false;
    if (Rows.state() == DataSet::State::Browse && !Rows.edit())
        return false;
    return Rows.fieldByName(Field).setValue(qint64(person));
}
