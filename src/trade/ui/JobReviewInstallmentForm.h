#pragma once

// The review of every installment plan with its installments, read only; it opens the plan
// editor, narrows the plans to a customer's, and picks the installment a receipt collects.

#include "common/ui/DataWindow.h"
#include "trade/JobInstallmentUnit.h"

class DBGrid;
class DBNavigator;
class QPushButton;

extern const QString JobReviewInstallmentCaption;

class TfrmJobReviewInstallment : public DataWindow
{
    Q_OBJECT
public:
    explicit TfrmJobReviewInstallment(QWidget *parent = nullptr);

    bool InstallmentPickMode = false; // set while a receipt picks an installment
    TPickedInstallment SelectedInstallment;

    DBGrid *DBGridJobReviewInstallmentList;
    DBNavigator *DBNavJobReviewInstallmentList;
    DBGrid *DBGridJobReviewInstallment;
    DBNavigator *DBNavJobReviewInstallment;
    QPushButton *BitBtnEditPlan;
    QPushButton *BitBtnPerson;
    QPushButton *BitBtnPrintDetail;
    QPushButton *BitBtnPrintList;
    QPushButton *BitBtnExit;

    // The current installment, when still due, closes the window as the receipt's choice.
    void ChooseInstallment();
    // Shown for a receipt: the plans of the person (0: every plan); true with Picked when an
    // installment still due was chosen. The plans are shown whole again afterwards.
    bool PickFor(std::int64_t PersonCode, const QString &FullName, TPickedInstallment &Picked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
