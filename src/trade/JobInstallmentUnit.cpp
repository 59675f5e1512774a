/*
 * Fills new installment plans, computes their amounts, generates their installments and finds
 * plans by person. The amounts go into the plan's row first, and generation later reads them from
 * there, so the plan must be calculated and out of edit before its list is made. Generation checks
 * for collected installments before it asks about replacing existing ones, then refreshes the
 * tables and returns to the plan. Refusals usually pass through one helper that shows a warning
 * and yields false.
 */
#include "trade/JobInstallmentUnit.h"

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRowRules.h"
#include "data/DmRulesBanksCheques.h"
#include "data/DmRulesCheckout.h"
#include "data/DmUnit.h"
#include "data/InstallmentPlan.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "platform/DataSet.h"

const QString MsgFinishPlanEdit = QStringLiteral("لطفا تغييرات مشخصات اقساط را نهايي کنيد");
const QString MsgCollectedPlanNoRegenerate = QStringLiteral("به دليل وجود اقساط وصول شده، حذف ريز اقساط موجود و جايگزيني با ليست جديد مقدور نيست!");
const QString MsgReplaceInstallments = QStringLiteral("براي «%s» قبلاً ريز اقساط با کد «%d» صادر شده است\r\nآيا با حذف آنها و جايگزيني با ريز اقساط جديد موافقيد");
const QString MsgPlanOfPersonFound = QStringLiteral("طرف حساب « %s » در سند « %d » يافت شد ");
const QString MsgNoPlanOfPerson = QStringLiteral("سندي با طرف حساب « %s » يافت نشد! ");

namespace {

const QString ListCode = QStringLiteral("InstallmentList_Code");

// Its result is always false, so a caller can show the warning and refuse in one return statement.
bool Warn(const QString &message)
{
    ShowMessageDlg(message, mtWarning, mbOK);
    return false;
}

} // namespace

void FillNewPlan(DataSet &Plans)
{
    // The registration date is the open year's default date, and the first due date is counted
    // from it.
    const QString today = OpenYearDefaultDate();
    QString firstDue;
    TFarDate::DateIncrement(today, Shamsi, firstDue, 1, 30);
    // The first due date is one of the year's too: the plan refuses any other.
    if (!DateInPeriod(firstDue, CurrentConnInfo.CurrentPeriod))
        firstDue = today;
    Plans.fieldByName(QStringLiteral("Installment_Date")).setValue(today);
    Plans.fieldByName(QStringLiteral("First_DueDate")).setValue(firstDue);
    Plans.fieldByName(QStringLiteral("ApplyFineDelay")).setValue(false);
}

bool CalculateInstallmentAmounts(DataSet &Plans)
{
    // The figures are worked out before the plan is put into edit, so a refused calculation leaves
    // a browsed plan untouched.
    const std::optional<TInstallmentPlanFigures> figures =
        CalculateInstallmentFigures(Plans.value(QStringLiteral("Total_Amount")).asInt64(),
                                    Plans.value(QStringLiteral("PrePaid_Amount")).asInt64(),
                                    Plans.value(QStringLiteral("Total_Installment")).asInteger(),
                                    Plans.value(QStringLiteral("Interest_Rate")).asFloat());
    if (!figures)
        return Warn(MsgPlanCountEmpty);
    // A plan already in edit or insert is used as it is. The results are only set in the fields;
    // nothing is posted here.
    if (!Plans.isEditing() && !Plans.edit())
        return false;
    Plans.fieldByName(QStringLiteral("Total_Rate")).setValue(qlonglong(figures->Interest));
    Plans.fieldByName(QStringLiteral("Total_NotPaid")).setValue(qlonglong(figures->NotPaid));
    Plans.fieldByName(QStringLiteral("Installment_Amount")).setValue(qlonglong(figures->Installment));
    Plans.fieldByName(QStringLiteral("Installment_LastAmount")).setValue(qlonglong(figures->LastInstallment));
    return true;
}

bool CreateInstallmentDetailList(TDM_Tables &Module)
{
    DataSet &Plans = Module.Tbl_JobsInstallmentList;
    // The installments are made from the plan's current fields, so changes not yet posted must be
    // finished first; otherwise the list could differ from the stored plan.
    if (Plans.isEditing())
        return Warn(MsgFinishPlanEdit);
    const std::int64_t plan = Plans.value(ListCode).asInt64();
    const int count = Plans.value(QStringLiteral("Total_Installment")).asInteger();
    // No current plan ends quietly, while a plan with a count of 0 or less is told to the user.
    if (plan == 0)
        return false;
    if (count <= 0)
        return Warn(MsgPlanCountEmpty);
    QString customer;
    // The flag is shared, so it is cleared first; if it is set after the call, this lookup failed
    // and not an earlier one.
    SQLErrorFlag = false;
    TMethods::GetFieldAsString(QStringLiteral("Jobs_People"), QStringLiteral("Person_Code"), customer,
                               Plans.value(QStringLiteral("Person_Code")).asInt64(), QStringLiteral("FullName"));
    if (SQLErrorFlag)
        return false;
    const std::int64_t collected = TMethods::CollectedInstallments(plan);
    // Both outcomes refuse. With 3 collected, the warning is shown and gives false; with a
    // negative count, the lookup failed and the && stops before the warning, which would be
    // untrue.
    if (collected != 0)
        return collected > 0 && Warn(MsgCollectedPlanNoRegenerate);
    const std::int64_t installments = TMethods::CodeExistsInTable(QStringLiteral("Jobs_Installment"), ListCode, plan);
    if (installments < 0)
        return false;
    // The question is asked only when there are installments to lose; a plan without any gets its
    // list at once.
    if (installments > 0) {
        MsgDlgResult = ShowMessageDlg(FormatMessageText(MsgReplaceInstallments, {customer, QString::number(plan)}), mtConfirmation,
                                      mbYes | mbNo);
        if (MsgDlgResult != mrYes)
            return false;
    }
    // The last installment has an amount of its own, apart from the regular one; both are the
    // fields that CalculateInstallmentAmounts fills.
    if (!TMethods::CreateInstallmentList(plan, count, Plans.value(QStringLiteral("Installment_Amount")).asInt64(),
                                         Plans.value(QStringLiteral("Installment_LastAmount")).asInt64(),
                                         TrimmedText(Plans, QStringLiteral("First_DueDate"))))
        return false;
    Module.RefreshTables(16);
    // The plan is located again by its code, so it is current whichever row the refresh leaves
    // selected.
    Plans.locate(ListCode, qlonglong(plan));
    return true;
}

// Picked is filled before the state is checked, so it holds the installment's values even when the
// result is false; callers must go by the result.
bool PickInstallment(DataSet &Installments, TPickedInstallment &Picked)
{
    Picked.ListCode = Installments.value(ListCode).asInt64();
    Picked.Code = Installments.value(QStringLiteral("Installment_Code")).asInt64();
    Picked.Amount = Installments.value(QStringLiteral("Installment_Amount")).asInt64();
    if (TrimmedText(Installments, QStringLiteral("Installment_Status")) == ChequeStateIssued)
        return true;
    return Warn(FormatMessageText(MsgChosenInstallmentState, {ChequeStateIssued}));
}

bool FindPlanOfPerson(DataSet &Plans, std::int64_t PersonCode, const QString &FullName)
{
    if (PersonCode == 0)
        return false;
    // A successful locate moves the current row, and the message below reads the plan's code from
    // that row.
    if (!Plans.locate(QStringLiteral("Person_Code"), qlonglong(PersonCode)))
        return Warn(FormatMessageText(MsgNoPlanOfPerson, {FullName}));
    ShowMessageDlg(FormatMessageText(MsgPlanOfPersonFound, {FullName, QString::number(Plans.value(ListCode).asInt64())}),
                   mtInformation, mbOK);
    return true;
}

bool FilterPlansOfPerson(DataSet &Plans, std::int64_t PersonCode, const QString &FullName)
{
    // The old filter goes first, whatever follows, so with no person the full list is left
    // showing.
    Plans.clearFilter();
    if (PersonCode == 0)
        return false;
    Plans.setFilter(FieldFilter{QStringLiteral("Person_Code"), qlonglong(PersonCode)});
    Plans.setFiltered(true);
    if (!Plans.isEmpty())
        return true;
    // Without this the user would be left with an empty list after the warning.
    Plans.clearFilter();
    return Warn(FormatMessageText(MsgNoPlanOfPerson, {FullName}));
}
