#pragma once

#include <QObject>
#include <QPointer>

#include "platform/DataSet.h"

// Links a dataset to the controls of a window (the DS_* sources that controls bind to).
//
// How the widget side binds: a control holds a DataSource and a field name. It shows
// dataSet()->fieldByName(field) on dataReset, currentChanged, stateChanged and fieldChanged(field), and is
// read-only unless the dataset is active and not read-only. When the user changes it, it calls
// startEdit() (which puts a browsing dataset into Edit when autoEdit is on) and then
// fieldByName(field).setValue(...). A grid model maps rows to displayValue(row, column) and
// follows dataReset / rowInserted / rowRemoved / rowChanged / currentChanged; a navigator calls
// first/prior/next/last/insert/remove/post/cancel/requery on dataSet() and enables its buttons
// by state(). On refused(refusal) the window shows the message (when not silent) and focuses
// the control bound to refusal.fieldName.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    explicit DataSource(DataSet *dataSet, QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }

    // Typing into a bound control starts an edit of a browsing dataset.
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }
    // Controls show nothing and accept nothing while the source is disabled.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    DataSet::State state() const;
    // Before a control writes a field: true when the dataset is (now) in Edit or Insert.
    bool startEdit();

signals:
    void dataSetChanged(DataSet *dataSet);
    void stateChanged(DataSet::State state);
    void dataReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void fieldChanged(const QString &fieldName);
    void refused(const Refusal &refusal);

private:
    QPointer<DataSet> m_dataSet;
    bool m_autoEdit = true;
    bool m_enabled = true;
};
