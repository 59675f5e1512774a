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

private:
    void search(const QString &Text);
};
