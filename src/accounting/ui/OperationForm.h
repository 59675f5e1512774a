#pragma once

// The goods statistics: one row per goods item with what was bought and sold of it, its stock
// and its average prices, as the statistics command prepared them, narrowed by a part of the
// item's name as the user types.

#include "common/ui/DataWindow.h"
#include "platform/DataSet.h"

class DBGrid;
class DataSource;
class QLineEdit;
class QPushButton;
class QWidget;

extern const QString OperationCaption;
extern const QString MsgRequestedReportEmpty;

class TFrmOperation : public DataWindow
{
    Q_OBJECT
public:
    // Over the statistics made last on the connection (TMethods::MakeGoodsStatistics).
    explicit TFrmOperation(QWidget *parent = nullptr);

    DataSet Tbl_Query;
    DataSource *DS_Query;
    DBGrid *DBGridQuery;
    DBNavigator *DBNavQuery;
    QLineEdit *EditSearchName;
    QPushButton *BtnShowAll;
    QPushButton *BitBtnPrint; // the statistics as a printed report
    QPushButton *SpeedBtnHelp;
    QPushButton *SpeedBtnExit;

    // Makes the statistics of every goods item of the year and shows them; an empty list is
    // refused with its message.
    static void ShowGoodsStatistics(QWidget *parent);

private:
    void search(const QString &Text);
};
