/*
 * Shows a dataset's rows in a table and keeps the table's current row and the dataset's record
 * number in step, both ways. The model stores no row values: data() reads them by row and field
 * number, and the data source's signals are turned into resets, row inserts and removals, and
 * dataChanged. Grid columns reach dataset fields through a parallel list of field numbers, rebuilt
 * when the columns or the dataset change. In the view, followDataSet() takes moves from the
 * dataset and currentChanged() sends moves to it, while two flags stop one from answering the
 * other.
 */
#include "platform/ui/DBGrid.h"

#include <QHeaderView>

#include "common/AmountUnit.h"
#include "platform/ui/GridLayoutView.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"

// ---------------------------------------------------------------- model

QString DBGridFormatted(DBGridFormat format, const QVariant &value)
{
    switch (format) {
    case DBGridFormat::Amount: {
        // A value that does not convert to a number reads as 0 here, so it shows as empty text
        // just as a real zero does.
        const qint64 amount = value.toLongLong();
        return amount == 0 ? QString() : FormatAmount(QStringLiteral(","), amount);
    }
    case DBGridFormat::Quantity: {
        // Four fixed digits are written first and then trimmed: 2.5 gives "2.5000" and then "2.5";
        // 100 gives "100.0000", "100." and then "100". The point ends the loop, which keeps the
        // zeros of the whole part.
        QString text = QString::number(value.toDouble(), 'f', 4);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0", so the sign
        // is dropped here.
        return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
    }
    case DBGridFormat::Text:
        break;
    }
    return value.toString();
}

DBGridModel::DBGridModel(QObject *parent) : QAbstractTableModel(parent) {}

DataSource *DBGridModel::dataSource() const { return m_source; }

// m_source is a QPointer and turns null when the source is destroyed, so callers have to expect
// null here even after a source was set.
DataSet *DBGridModel::dataSet() const { return m_source ? m_source->dataSet() : nullptr; }

void DBGridModel::setDataSource(DataSource *source)
{
    // Without this the model would go on answering the signals of the source it had before.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataSource::dataReset, this, &DBGridModel::reset);
        connect(source, &DataSource::dataSetChanged, this, &DBGridModel::reset);
        connect(source, &DataSource::rowInserted, this, [this](int row) {
            // Nothing changes between begin and end, because the model keeps no rows of its own;
            // the pair just tells the attached views which row came in.
            beginInsertRows({}, row, row);
            endInsertRows();
        });
        connect(source, &DataSource::rowRemoved, this, [this](int row) {
            beginRemoveRows({}, row, row);
            endRemoveRows();
        });
        connect(source, &DataSource::rowChanged, this, [this](int row) {
            // The row comes from outside and may lie beyond what the grid shows, for instance 0
            // rows while the source is disabled; index() would then give an invalid index.
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        connect(source, &DataSource::stateChanged, this, [this] {
            if (columnCount() > 0 && rowCount() > 0) // editability follows the state
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
        });
    }
    // Runs for a null source too: the rows and the columns derived from fields go, while columns
    // set by the caller stay with field number -1.
    reset();
}

// An empty list turns m_ownColumns off, and reset() then derives the columns from the dataset's
// fields.
void DBGridModel::setColumns(const QList<DBGridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_ownColumns = !columns.isEmpty();
    // Has to come before endResetModel(), since views may read cells as soon as the reset ends and
    // data() needs the new field numbers.
    resolveFields();
    endResetModel();
    watchLookups();
}

// Has to run whenever lookup columns come or change place, because the cached displays are keyed
// by column number. The connections are kept so that the old ones can be cut one by one.
void DBGridModel::watchLookups()
{
    for (const QMetaObject::Connection &c : std::as_const(m_lookupWatches))
        disconnect(c);
    m_lookupWatches.clear();
    m_lookups.clear();
    // A change in one lookup empties the cache of every column. The repaint that dataChanged
    // causes then calls lookedUp(), which reads the lookups afresh.
    const auto changed = [this] {
        m_lookups.clear();
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    };
    for (const DBGridColumn &c : std::as_const(m_columns)) {
        if (!c.lookup)
            continue;
        m_lookupWatches << connect(c.lookup, &DataSet::dataReset, this, changed)
                        << connect(c.lookup, &DataSet::stateChanged, this, changed)
                        << connect(c.lookup, &DataSet::rowChanged, this, changed);
    }
}

// The first call for a column reads its whole lookup into a hash, and later calls are a single
// search in it. Keys are compared as text, so a number 7 in the row finds a key stored as "7".
// When two lookup rows hold the same key, the later one wins.
QVariant DBGridModel::lookedUp(int column, const QVariant &key) const
{
    const DBGridColumn &c = m_columns.at(column);
    auto cache = m_lookups.find(column);
    if (cache == m_lookups.end()) {
        QHash<QString, QVariant> displays;
        // If the lookup is closed or lacks one of the fields, the empty hash is cached as well,
        // and the column stays blank until a signal from a lookup clears the cache.
        if (c.lookup->isActive() && c.lookup->hasField(c.lookupKey) && c.lookup->hasField(c.lookupDisplay)) {
            const int k = c.lookup->fieldIndex(c.lookupKey), d = c.lookup->fieldIndex(c.lookupDisplay);
            for (int row = 0; row < c.lookup->recordCount(); ++row)
                displays.insert(c.lookup->displayValue(row, k).toString(), c.lookup->displayValue(row, d));
        }
        cache = m_lookups.insert(column, displays);
    }
    // An unknown key gives an invalid value, which data() shows as a blank cell.
    return cache->value(key.toString());
}

int DBGridModel::addColumn(const DBGridColumn &column)
{
    // Columns derived from the fields are dropped before the first column of the caller's own, so
    // the two kinds never mix.
    if (!m_ownColumns)
        setColumns({});
    m_ownColumns = true;
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    m_columns.append(column);
    resolveFields();
    endInsertColumns();
    // The new column goes at the end and shifts no other, so without a lookup the caches keyed by
    // column number still hold.
    if (column.lookup)
        watchLookups();
    return at;
}

void DBGridModel::reset()
{
    beginResetModel();
    const DataSet *ds = dataSet();
    if (!m_ownColumns) {
        m_columns.clear();
        // A closed or missing dataset leaves the list empty, so a grid without columns of its own
        // then has none at all.
        if (ds && ds->isActive())
            for (const QString &name : ds->fieldNames())
                m_columns.append({name, name});
    }
    resolveFields();
    endResetModel();
}

// Keeps m_fieldColumns the same length as m_columns, with -1 where there is no field name or no
// open dataset. Call it after each change to either side, or cells would read the wrong field.
void DBGridModel::resolveFields()
{
    m_fieldColumns.clear();
    const DataSet *ds = dataSet();
    for (const DBGridColumn &c : std::as_const(m_columns))
        m_fieldColumns.append(ds && ds->isActive() && !c.fieldName.isEmpty() ? ds->fieldIndex(c.fieldName) : -1);
}

int DBGridModel::fieldColumn(int column) const
{
    return m_fieldColumns.value(column, -1);
}

int DBGridModel::rowCount(const QModelIndex &parent) const
{
    const DataSet *ds = dataSet();
    // A valid parent is a cell, and cells of a table have no children. The source can be used here
    // without a test because dataSet() is non-null only when m_source is.
    return parent.isValid() || !ds || !ds->isActive() || !m_source->isEnabled() ? 0 : ds->recordCount();
}

int DBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DBGridModel::data(const QModelIndex &index, int role) const
{
    // The dataset may have shrunk since the index was made, so the row is checked against the
    // present count.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int field = fieldColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (field < 0)
            return {};
        QVariant v = dataSet()->displayValue(index.row(), field);
        if (m_columns.at(index.column()).lookup && !v.isNull())
            v = lookedUp(index.column(), v);
        // Null and binary values show as blank; an editor gets an empty string instead of an
        // invalid value.
        if (v.isNull() || v.metaType().id() == QMetaType::QByteArray)
            return role == Qt::EditRole ? QVariant(QString()) : QVariant();
        const DBGridFormat format = m_columns.at(index.column()).format;
        // The format applies to display only, so an editor opens on the plain value and not on the
        // formatted text.
        if (role == Qt::DisplayRole && format != DBGridFormat::Text)
            return DBGridFormatted(format, v);
        return v;
    }
    case Qt::TextAlignmentRole:
        // The grid runs right to left, where plain AlignRight would be mirrored to the left edge;
        // AlignAbsolute keeps it on the right.
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const QHash<QString, QColor> &colors = m_columns.at(index.column()).textColors;
        if (field < 0 || colors.isEmpty())
            return {};
        // The colour is looked up by the field's own display text, before any lookup or number
        // format is applied to it.
        const auto it = colors.constFind(dataSet()->displayValue(index.row(), field).toString());
        return it == colors.constEnd() ? QVariant() : QVariant(*it);
    }
    default:
        return {};
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).title;
    // GridColumnFieldName() asks for this role to match a column with its saved layout.
    case GridFieldNameRole:
        return m_columns.at(section).fieldName;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const DataSet *ds = dataSet();
    const int field = fieldColumn(index.column());
    // The field number is tested first, because fieldInfo() needs a real one.
    if (field >= 0 && !m_columns.at(index.column()).readOnly && !ds->isReadOnly() && ds->fieldInfo(field).writable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    DataSet *ds = dataSet();
    // Values are written to the dataset's current record, so it has to move to the edited row
    // first. Rows count from 0 and records from 1: a cell in row 4 needs record 5. A refused move
    // leaves the value unwritten.
    if (index.row() != ds->recNo() - 1 && !ds->setRecNo(index.row() + 1))
        return false;
    if (!m_source->startEdit())
        return false;
    // No dataChanged is emitted here; the handlers connected in setDataSource() do that when the
    // source reports a change.
    return ds->fieldByName(m_columns.at(index.column()).fieldName).setValue(value);
}

// ---------------------------------------------------------------- view

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), m_model(new DBGridModel(this))
{
    setLayoutDirection(Qt::RightToLeft);
    // Before the view's own handlers, which move its current row when rows come and go.
    const auto changing = [this] { m_rowsChanging = true; };
    const auto changed = [this] { m_rowsChanging = false; };
    // Qt calls slots in the order they were connected, so these connections have to stand before
    // setModel(). The flag is then up when a removal makes the view pick another current row, and
    // currentChanged() does not move the dataset for it.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->hide();
    // Fixed row heights: a grid of many rows never measures them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setDefaultSectionSize(100);
    // Connected after setModel(), so it runs after the view's own reset, which drops the current
    // index; the dataset's row is then made current again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        if (const DataSet *ds = dataSet())
            followDataSet(ds->recNo() - 1);
    });
}

void DBGrid::setDataSource(DataSource *source)
{
    if (DataSource *old = m_model->dataSource())
        disconnect(old, nullptr, this, nullptr);
    // The model goes first, so that followDataSet() checks the row against the new dataset's
    // count.
    m_model->setDataSource(source);
    if (source)
        connect(source, &DataSource::currentChanged, this, &DBGrid::followDataSet);
    if (const DataSet *ds = dataSet())
        followDataSet(ds->recNo() - 1);
}

void DBGrid::setColumns(const QList<DBGridColumn> &columns)
{
    // Widths and visibility need no call here, as the model's reset leads to applyColumnWidths().
    m_model->setColumns(columns);
}

int DBGrid::addColumn(const DBGridColumn &column)
{
    const int at = m_model->addColumn(column);
    // Adding a column is an insertion and not a reset, so its width and visibility are set here.
    setColumnWidth(at, column.width);
    setColumnHidden(at, !column.visible);
    return at;
}

// Runs after each model reset, so a width dragged by hand lasts until the next one.
void DBGrid::applyColumnWidths()
{
    const QList<DBGridColumn> &columns = m_model->columns();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns.at(i).width);
        setColumnHidden(i, !columns.at(i).visible);
    }
}

// Takes a row counted from 0. Record number 0 arrives as -1 and clears the current cell.
void DBGrid::followDataSet(int row)
{
    if (m_syncing)
        return;
    // Setting the current index below calls currentChanged(), which must not send the move back to
    // the dataset.
    m_syncing = true;
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearCurrentIndex();
    } else if (currentIndex().row() != row) {
        // Stays in the user's column if there is one, else starts at 0 and passes over hidden
        // columns: with 0 and 1 of four hidden it stops at 2. The last column is taken even when
        // hidden.
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        while (column < m_model->columnCount() - 1 && isColumnHidden(column))
            ++column;
        const QModelIndex target = m_model->index(row, column);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    m_syncing = false;
    viewport()->update();
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    DataSet *ds = dataSet();
    // Only a move made in the view goes on to the dataset; moves that came from it, and shifts
    // caused by rows coming or going, end here.
    if (m_syncing || m_rowsChanging || !ds || !current.isValid() || current.row() == ds->recNo() - 1)
        return;
    if (!ds->setRecNo(current.row() + 1)) {
        // the move was refused (or the row-save question kept the row): back to the dataset's row
        m_syncing = true;
        // With m_syncing up, the nested currentChanged() returns early instead of asking the
        // dataset a second time. The column the user chose is kept.
        const QModelIndex back = m_model->index(ds->recNo() - 1, current.column());
        selectionModel()->setCurrentIndex(back, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_syncing = false;
    }
    viewport()->update();
}
