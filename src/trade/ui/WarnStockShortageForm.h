#pragma once

// "اخطار کمبود موجودی کالا": the goods whose stock today is under their reorder limit or
// nothing at all. Made, shown only when the list has rows, and freed at each showing.

#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"

class QLabel;

extern const QString WarnStockShortageCaption;

class TFrmWarnStockShortage : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TFrmWarnStockShortage(QWidget *parent = nullptr);

    DataSet AdoStockShortageQuery;
    QLabel *lblDueDate;
    QPushButton *BitBtnSettings;
    QPushButton *BitBtnPrint;

    // Fills the list for today; true when it has rows.
    bool LoadList();

    // Shows the list when it has rows; an empty one shows nothing.
    static void OnShowForm(QWidget *parent = nullptr);

protected:
    bool handleKey(QKeyEvent *Key) override;
};
