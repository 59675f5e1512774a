#pragma once

// What the installment-plan windows decide apart from their widgets: a new plan's defaults, its
// figures, the installments it is given, and the installment a receipt may collect.

#include <QString>

#include <cstdint>

class DataSet;
class TDM_Tables;

extern const QString MsgFinishPlanEdit;
extern const QString MsgCollectedPlanNoRegenerate;
extern const QString MsgReplaceInstallments; // %s customer, %d plan
extern const QString MsgPlanOfPersonFound;    // %s customer, %d plan
extern const QString MsgNoPlanOfPerson;       // %s customer

// After the navigator's Insert: registered today, first due in 30 days, no late fine.
void FillNewPlan(DataSet &Plans);

// "محاسبه اقساط": the interest, the rest to pay, each installment and the last into the current
// plan (put into edit when it is browsing). A plan of no installments is refused with its message.
bool CalculateInstallmentAmounts(DataSet &Plans);

// "ایجاد لیست اقساط" for the current plan: refused while the plan is edited or one of its installments is collected;
// asks before replacing installments; the new ones replace them in one transaction. True when made.
bool CreateInstallmentDetailList(TDM_Tables &Module);

// "طرف حساب" of the editor: the first plan of the person becomes current, and the user is told
// which one or that there is none. Nothing without a person.
bool FindPlanOfPerson(DataSet &Plans, std::int64_t PersonCode, const QString &FullName);
// "طرف حساب" of the review (and the receipt's installment picker): the plans narrowed to the
// person's; none of theirs says so and shows every plan again, as does no person.
bool FilterPlansOfPerson(DataSet &Plans, std::int64_t PersonCode, const QString &FullName);

// The installment a receipt collects, as the review window hands it over.
struct TPickedInstallment {
    std::int64_t ListCode = 0, Code = 0, Amount = 0;
};
// The current installment into Picked; true when it is still due (issued), else the warning.
bool PickInstallment(DataSet &Installments, TPickedInstallment &Picked);
