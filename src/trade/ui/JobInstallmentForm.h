#pragma once

// Installment plans of credit sales: a long-lived editor of the plans with their figures
// computed, the installments each is given, and finding the plan of a customer.

#include <cstdint>

#include "common/ui/FieldTable.h"

class QToolButton;

extern const QString JobInstallmentCaption;

// The installments of a plan as the editor and the review list them.
TFieldTable InstallmentFields();
// A read-only grid over the plan's installments, in Parent.
DBGrid *InstallmentGrid(const QString &Name, QWidget *Parent);

extern const QString PrintInstallmentsCaption; // "نمایش ریز اقساط"
extern const QString PrintPlanCaption;         // "نمایش لیست اقساط"
// The plan the shared plan table stands on, printed as its installments (JobsInstallmentDetail) or
// its line in the plans still due (JobsInstallment); both windows' print buttons.
void PrintCurrentPlan(TReportType Type);

// A customer who has plans, for "طرف حساب"; false when none was chosen.
bool PickPlanPerson(std::int64_t &Code, QString &Name);

class TfrmJobInstallment : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmJobInstallment(QWidget *parent = nullptr);

    DBNavigator *DBNavJobInstallmentList;
    QToolButton *BtnSelectPerson;
    QPushButton *BitBtnPerson;
    QPushButton *BitBtnCalculate;
    QPushButton *BitBtnCreateList;
    QPushButton *BitBtnPrintDetail; // every installment of the plan
    QPushButton *BitBtnPrintList;   // the plan's line among the plans still due
    DBGrid *DBGridJobInstallment;

    // "...": the customer picked into the current plan (put into edit when browsing).
    void SelectPerson();

protected:
    void afterAction(TNavigateBtn Button) override;
};
