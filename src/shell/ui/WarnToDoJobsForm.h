#pragma once

// The reminder of the to-do notes of one date (or of every note), filtered by status.

#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"

class QComboBox;
class SolarDateEdit;

extern const QString WarnToDoJobsCaption;
extern const QString MsgToDoListEmpty;

class TFrmWarnToDoJobs : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TFrmWarnToDoJobs(QWidget *parent = nullptr);

    DataSet AdoDueDateQuery;
    SolarDateEdit *sdpToDoDate;
    QComboBox *CmbBoxStatus;

    // The notes of the date (every note for an empty one); false when the read failed.
    bool OpenList(const QString &DateFilter);
    // Only the notes of the status at the filter's index (0: every note).
    void FilterByStatus(int Index);

    // Shows the notes of the date when there are some; otherwise says so unless SilentIfEmpty.
    static void OnShowForm(const QString &DateFilter, QWidget *parent = nullptr);

protected:
    bool handleKey(QKeyEvent *Key) override;
};
