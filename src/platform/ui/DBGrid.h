#pragma once

// A grid over a dataset: the model reads the dataset's rows in place (no query per row),
// and the grid's current row and the dataset's current row are one.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTableView>

class DataSet;
class DataSource;

// How a column shows its values: as they are, as money (",###": thousands grouped, nothing for
// zero) or as a quantity ("0.####": up to four fraction digits, none when whole).
enum class DBGridFormat { Text, Amount, Quantity };

// The text a column of the format shows for a value.
QString DBGridFormatted(DBGridFormat format, const QVariant &value);

struct DBGridColumn {
    QString fieldName; // empty or unknown: a column without a field
    QString title;
    int width = 100;
    bool readOnly = false;
    bool visible = true;
    DBGridFormat format = DBGridFormat::Text;
    // The colour of a cell's text by the text it shows (a state shown in its colour); others the
    // grid's own.
    QHash<QString, QColor> textColors = {};
    // A column that shows, for the row's value of fieldName, lookupDisplay of the row of lookup
    // whose lookupKey holds that value (a person's name for a person's code); empty when none does.
    DataSet *lookup = nullptr;
    QString lookupKey = {}, lookupDisplay = {};
};

class DBGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DBGridModel(QObject *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    DataSet *dataSet() const;

    // No columns given: one per field of the dataset, titled by the field's name.
    void setColumns(const QList<DBGridColumn> &columns);
    const QList<DBGridColumn> &columns() const { return m_columns; }
    bool hasOwnColumns() const { return m_ownColumns; }
    int addColumn(const DBGridColumn &column);
    // The dataset column of a grid column; -1 for a column without a field.
    int fieldColumn(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void reset();
    void resolveFields();

    // The lookup columns' displays by the key's text, read once per change of their lookup.
    QVariant lookedUp(int column, const QVariant &key) const;
    void watchLookups();

    QPointer<DataSource> m_source;
    QList<DBGridColumn> m_columns;
    mutable QHash<int, QHash<QString, QVariant>> m_lookups;
    QList<QMetaObject::Connection> m_lookupWatches;
    QList<int> m_fieldColumns;
    bool m_ownColumns = false;
};

class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    void setDataSource(DataSource *source);
    DataSource *dataSource() const { return m_model->dataSource(); }
    DataSet *dataSet() const { return m_model->dataSet(); }
    DBGridModel *gridModel() const { return m_model; }

    void setColumns(const QList<DBGridColumn> &columns);
    int addColumn(const DBGridColumn &column);
    // Widths of the columns as the model defines them (a fresh layout).
    void applyColumnWidths();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followDataSet(int row);

    DBGridModel *m_model;
    bool m_syncing = false;
    bool m_rowsChanging = false; // the view adjusts its current row to the dataset's change
};
