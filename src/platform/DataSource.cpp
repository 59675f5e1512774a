/*
 * Passes a dataset's signals on as its own, so controls stay connected to one object while the
 * dataset behind it is exchanged. Exchanging it or toggling the enabled flag ends in dataReset,
 * the cue to read everything again. While disabled, signals still pass, but state() reports
 * Inactive and startEdit() refuses.
 */
#include "platform/DataSource.h"

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::DataSource(DataSet *dataSet, QObject *parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    // Otherwise the old dataset would keep driving the controls next to the new one.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &DataSet::stateChanged, this, &DataSource::stateChanged);
        connect(dataSet, &DataSet::dataReset, this, &DataSource::dataReset);
        connect(dataSet, &DataSet::rowInserted, this, &DataSource::rowInserted);
        connect(dataSet, &DataSet::rowRemoved, this, &DataSource::rowRemoved);
        connect(dataSet, &DataSet::rowChanged, this, &DataSource::rowChanged);
        connect(dataSet, &DataSet::currentChanged, this, &DataSource::currentChanged);
        connect(dataSet, &DataSet::fieldChanged, this, &DataSource::fieldChanged);
        connect(dataSet, &DataSet::refused, this, &DataSource::refused);
    }
    emit dataSetChanged(dataSet);
    emit dataReset();
}

void DataSource::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    emit dataReset();
}

DataSet::State DataSource::state() const
{
    return m_dataSet && m_enabled ? m_dataSet->state() : DataSet::State::Inactive;
}

bool DataSource::startEdit()
{
    if (!m_dataSet || !m_enabled || !m_dataSet->isActive())
        return false;
    // Tested before m_autoEdit, so an open edit goes on with auto-edit off.
    if (m_dataSet->isEditing())
        return true;
    return m_autoEdit && m_dataSet->edit();
}
