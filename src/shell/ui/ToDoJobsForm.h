#pragma once

// The to-do notes: description, place, date, time and status of things to do.

#include "common/ui/FieldTable.h"

extern const QString ToDoJobsCaption;

class TfrmToDoJobs : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmToDoJobs(QWidget *parent = nullptr);

    DBNavigator *DBNavToDoJobs;
    DBGrid *DBGridToDoJobs;
    QPushButton *BitBtnReview;

protected:
    void afterAction(TNavigateBtn Button) override;
};
