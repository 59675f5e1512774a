#pragma once

// "اخطار تاريخ سررسيد چکها": the payable cheques, or the receivable cheques and installments,
// falling due within the days the settings give. Each showing makes its own window, shows it
// only when the list has rows and frees it.

#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"

class QLabel;

extern const QString WarnDueDateCaption;
extern const QString WarnSettingsCaption;
extern const QString WarnPrintCaption; // "چاپ گزارش"

class TFrmWarnDueDate : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TFrmWarnDueDate(QWidget *parent = nullptr);

    DataSet AdoDueDateQuery;
    QLabel *lblDueDate;
    QLabel *Lblwarn;
    QPushButton *BitBtnSettings;
    QPushButton *BitBtnPrint; // the list printed, as loaded: its kind and days ahead

    // Fills the list for the kind (payables or receivables) and the days ahead; true when it has rows.
    bool LoadList(bool IsPayable, int DueDateRange, bool SilentIfEmpty);

    // The list of IsPayableWarning for the settings' DueDateRange, shown when it has rows; an
    // empty one says so unless SilentIfEmpty.
    static void OnShowForm(QWidget *parent = nullptr);

protected:
    bool handleKey(QKeyEvent *Key) override;

private:
    bool m_payable = false;
    int m_range = 0;
};
