#include "trade/JobSaleUnit.h"

#include <utility>

#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsProcedures.h"

const QString TotalDiscountCaption = QStringLiteral("ورود مبلغ تخفیف کلی");
const QString TotalDiscountPrompt = QStringLiteral("لطفاً مبلغ تخفیف کلی فاکتور را وارد نمایید:");
const QString MsgTotalDiscountAboveTotal = QStringLiteral("مبلغ تخفیف کلی از جمع فکتور بیشتر است!");
const QString MsgTotalDiscountConfirm = QStringLiteral("مبلغ «%d» به عنوان تخفیف کلی بر ردیفهای فاکتور تسهیم شده");
const QString MsgTotalDiscountConfirmHow = QStringLiteral("و جایگزین تخفیف ردیفها می گردد! آیا موافق هستید؟");
const QString MsgTotalDiscountApplied = QStringLiteral("اعمال تخفیف کلی به مبلغ «%d» انجام شد.");

bool ApplySaleTotalDiscount(TDM_Tables &Module)
{
    DataSet &sale = Module.Tbl_JobSales;
    const TTradeSide &side = SaleSide();
    if (!sale.isActive() || sale.isEmpty() || sale.value(side.TagField).asInt64() == PricelessSaleTag)
        return false;
    for (const auto &[table, message] : {std::pair<DataSet *, QString>{&sale, MsgFinishHeaderFirst},
                                         std::pair<DataSet *, QString>{&Module.Tbl_JobSaleDetail, MsgFinishRowsFirst}})
        if (table->isEditing()) {
            ShowMessageDlg(message, mtWarning, mbOK);
            return false;
        }
    QString answer = QString::number(sale.value(QStringLiteral("SumDiscount")).asInt64());
    if (!ShowInputQuery(TotalDiscountCaption, TotalDiscountPrompt, answer))
        return false;
    bool isNumber = false;
    std::int64_t amount = answer.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        amount = 0;
    if (amount < 0) {
        ShowMessageDlg(MsgDiscountNegative, mtWarning, mbOK);
        return false;
    }
    if (amount > sale.value(QStringLiteral("TotalAmount")).asInt64()) {
        ShowMessageDlg(MsgTotalDiscountAboveTotal, mtWarning, mbOK);
        return false;
    }
    const QString figure = QString::number(amount);
    if (ShowMessageDlg(FormatMessageText(MsgTotalDiscountConfirm, {figure}) + MsgLineBreak + MsgTotalDiscountConfirmHow,
                       mtConfirmation, mbYes | mbNo)
        != mrYes)
        return false;
    const std::int64_t code = sale.value(side.Header.CodeField).asInt64();
    if (!TMethods::ProrateSaleTotalDiscount(code, amount))
        return false;
    const bool wasScrolled = std::exchange(Module.ScrolledBySystem, true);
    Module.RefreshTables(side.Header.RefreshGroup);
    sale.locate(side.Header.CodeField, qlonglong(code));
    Module.ScrolledBySystem = wasScrolled;
    ShowMessageDlg(FormatMessageText(MsgTotalDiscountApplied, {figure}), mtInformation, mbOK);
    return true;
}
