#include "platform/DataSet.h"

#include "platform/DbEngine.h"
#include "platform/TransactionGuard.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <stdexcept>

namespace {
const QString kRowNotFound = QStringLiteral("رديف مورد نظر در پايگاه داده يافت نشد؛ فهرست را بازخواني کنيد.");
const QString kReadOnly = QStringLiteral("اين فهرست فقط خواندني است.");
const QString kNoKey = QStringLiteral("کليد جدول براي ثبت تغييرات معلوم نيست.");
const QString kEmptyDataSet = QStringLiteral("رديفي براي اين کار وجود ندارد.");
const QString kBadName = QStringLiteral("نام جدول يا ستون نادرست است: ");

DataSet::ErrorHandler g_errorHandler;
DataSet::RefusalHandler g_refusalHandler;

bool isNumericType(const QMetaType &t)
{
    switch (t.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Char: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(const QMetaType &t)
{
    return isNumericType(t) && t.id() != QMetaType::Double && t.id() != QMetaType::Float;
}

// A table name: one identifier, or a schema (or attached database) and an identifier.
bool isTableName(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString &p : parts)
        if (!IsSqlIdentifier(p))
            return false;
    return true;
}

// Equality of a stored value with a wanted one: numbers by value, anything else as text.
bool valuesMatch(const QVariant &stored, const QVariant &wanted, DataSet::LocateOptions options)
{
    if (wanted.isNull() || stored.isNull())
        return wanted.isNull() && stored.isNull();
    const bool partial = options.testFlag(DataSet::LocateOption::PartialKey);
    if (!partial && (isNumericType(stored.metaType()) || isNumericType(wanted.metaType()))) {
        bool ok1 = false, ok2 = false;
        const double a = stored.toDouble(&ok1);
        const double b = wanted.toDouble(&ok2);
        if (ok1 && ok2)
            return a == b;
    }
    const Qt::CaseSensitivity cs =
        options.testFlag(DataSet::LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString s = stored.toString();
    const QString w = wanted.toString();
    return partial ? s.startsWith(w, cs) : s.compare(w, cs) == 0;
}

QVariant coerce(const QVariant &value, const FieldInfo &field)
{
    if (value.isNull() || value.metaType().id() != QMetaType::QString || !isNumericType(field.type))
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    if (isIntegerType(field.type)) {
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return n;
    } else {
        const double d = text.toDouble(&ok);
        if (ok)
            return d;
    }
    return value; // the database refuses it and says why
}
// Key columns of a table in key order; the drivers' own lookup misses schema-qualified names.
QStringList primaryKeyColumns(const QSqlDatabase &db, const QString &table)
{
    QStringList columns;
    QSqlQuery q(db);
    if (EngineOf(db) == DbEngine::PostgreSQL) {
        q.prepare(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                 "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = CAST(? AS regclass) AND i.indisprimary "
                                 "ORDER BY array_position(CAST(i.indkey AS int2[]), a.attnum)"));
        q.addBindValue(table);
        if (q.exec())
            while (q.next())
                columns << q.value(0).toString();
        return columns;
    }
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    const QString schema = dot < 0 ? QString() : table.left(dot + 1);
    const QString name = table.mid(dot + 1);
    // PRAGMA takes no bound values; both names are checked identifiers.
    if (!q.exec(QStringLiteral("PRAGMA ") + schema + QStringLiteral("table_info(") + name + QLatin1Char(')')))
        return columns;
    QMap<int, QString> byPosition;
    while (q.next())
        if (q.value(5).toInt() > 0)
            byPosition.insert(q.value(5).toInt(), q.value(1).toString());
    return byPosition.values();
}

// SQLite reports most declared types as text; its own affinity rules give the real ones,
// and the declared length of text columns sizes grid columns.
void applySqliteDeclaredTypes(const QSqlDatabase &db, const QString &table, QVector<FieldInfo> &fields)
{
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA ") + (dot < 0 ? QString() : table.left(dot + 1)) + QStringLiteral("table_info(")
                + table.mid(dot + 1) + QLatin1Char(')')))
        return;
    static const QRegularExpression lengthRe(QStringLiteral("\\(\\s*(\\d+)"));
    QHash<QString, QString> declared;
    while (q.next())
        declared.insert(q.value(1).toString().toLower(), q.value(2).toString().toUpper());
    for (FieldInfo &f : fields) {
        const auto it = declared.constFind(f.name.toLower());
        if (it == declared.constEnd())
            continue;
        const QString &t = *it;
        if (t.contains(QLatin1String("INT")))
            f.type = QMetaType(QMetaType::LongLong);
        else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
            f.type = QMetaType(QMetaType::QString);
        else if (t.contains(QLatin1String("BLOB")) || t.isEmpty())
            f.type = QMetaType(QMetaType::QByteArray);
        else if (t.contains(QLatin1String("BOOL")))
            f.type = QMetaType(QMetaType::Bool);
        else
            f.type = QMetaType(QMetaType::Double);
        const QRegularExpressionMatch m = lengthRe.match(t);
        if (m.hasMatch())
            f.length = m.captured(1).toInt();
    }
}

QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    QStringList names;
    if (q.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"))) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            names << r.fieldName(i).toLower();
    }
    return names;
}
} // namespace

// ---------------------------------------------------------------- values

QString FieldValue::asString() const { return m_value.isNull() ? QString() : m_value.toString(); }
int FieldValue::asInteger() const { return m_value.isNull() ? 0 : int(m_value.toLongLong()); }
qint64 FieldValue::asInt64() const { return m_value.isNull() ? 0 : m_value.toLongLong(); }
double FieldValue::asFloat() const { return m_value.isNull() ? 0.0 : m_value.toDouble(); }
bool FieldValue::asBool() const
{
    if (m_value.isNull())
        return false;
    if (m_value.metaType().id() == QMetaType::QString) {
        const QString t = m_value.toString().trimmed();
        return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    return m_value.toBool();
}

QString Field::fieldName() const { return m_dataSet->fieldInfo(m_column).name; }
QVariant Field::value() const { return m_dataSet->currentValue(m_column); }
QVariant Field::oldValue() const { return m_dataSet->storedValue(m_column); }
bool Field::setValue(const QVariant &value) { return m_dataSet->setCurrentValue(m_column, value); }

FieldValue RowRef::fieldByName(const QString &name) const
{
    const int column = m_dataSet->fieldIndex(name);
    if (column < 0)
        throw std::invalid_argument("no field " + name.toStdString() + " in " + m_dataSet->objectName().toStdString());
    return FieldValue(m_row->at(column));
}

// ---------------------------------------------------------------- binding

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::DataSet(QSqlDatabase db, const QString &name, QObject *parent) : QObject(parent), m_db(std::move(db))
{
    setObjectName(name);
}

DataSet::~DataSet() = default;

void DataSet::setConnection(QSqlDatabase db) { m_db = std::move(db); }

void DataSet::setTableName(const QString &table)
{
    m_table = table;
    m_sql.reset();
    m_writable = true;
}

void DataSet::setKeyFields(const QStringList &fields) { m_keyNames = fields; }

QStringList DataSet::keyFields() const
{
    if (m_keyColumns.isEmpty())
        return m_keyNames;
    QStringList names;
    for (int c : m_keyColumns)
        names << m_fields.at(c).name;
    return names;
}

void DataSet::setCondition(const SqlCondition &condition) { m_condition = condition; }
void DataSet::setOrderBy(const QStringList &fields) { m_orderBy = fields; }

void DataSet::setSql(const SqlCondition &statement)
{
    m_sql = statement;
    m_table.clear();
    m_writable = false;
}

void DataSet::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    m_table = table;
    m_keyNames = keyFields;
    m_writable = true;
}

bool DataSet::isReadOnly() const { return !m_writable || m_table.isEmpty(); }

void DataSet::setMaster(DataSet *master, const QString &masterField, const QString &detailField)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField.isEmpty() ? masterField : detailField;
    m_masterValue = QVariant();
    if (!master)
        return;
    connect(master, &DataSet::currentChanged, this, [this] { masterMoved(); });
    connect(master, &DataSet::dataReset, this, [this] { masterMoved(); });
    connect(master, &DataSet::stateChanged, this, [this] { masterMoved(); });
    connect(master, &DataSet::rowChanged, this, [this](int row) {
        if (m_master && row == m_master->recNo() - 1)
            masterMoved();
    });
    connect(master, &QObject::destroyed, this, [this] { m_master = nullptr; });
}

void DataSet::masterMoved()
{
    if (!isActive() || !m_master)
        return;
    const QVariant now = m_master->isActive() ? m_master->value(m_masterField).value() : QVariant();
    if (now.isNull() == m_masterValue.isNull() && now == m_masterValue)
        return;
    requery(Position::First);
}

// ---------------------------------------------------------------- reading

QString DataSet::quoted(const QString &column) const
{
    return m_db.driver()->escapeIdentifier(column, QSqlDriver::FieldName);
}

bool DataSet::fetch()
{
    SqlCondition statement;
    if (m_sql) {
        statement = *m_sql;
    } else {
        if (!isTableName(m_table)) {
            reportError(kBadName + m_table);
            return false;
        }
        statement = SqlCondition(QStringLiteral("SELECT * FROM ") + m_table);
    }
    SqlCondition where = m_sql ? SqlCondition() : m_condition;
    if (m_master) {
        m_masterValue = m_master->isActive() ? m_master->value(m_masterField).value() : QVariant();
        try {
            where.andAlso(SqlCondition::equals(m_detailField, m_masterValue));
        } catch (const std::invalid_argument &) {
            reportError(kBadName + m_detailField);
            return false;
        }
    }
    if (m_sql && !where.isEmpty())
        statement = SqlCondition(QStringLiteral("SELECT * FROM (") + statement.sql() + QStringLiteral(") AS q"),
                                 statement.values());
    statement.append(where.whereClause(), where.values());

    QStringList order = m_orderBy;
    if (order.isEmpty() && !m_sql)
        order = m_keyNames.isEmpty() ? QStringList() : m_keyNames;
    if (order.isEmpty() && !m_sql && isTableName(m_table))
        order = primaryKeyColumns(m_db, m_table);
    if (!order.isEmpty()) {
        for (const QString &f : order)
            if (!IsSqlIdentifier(f)) {
                reportError(kBadName + f);
                return false;
            }
        statement.append(QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")));
    }

    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(statement.sql())) {
        reportError(q.lastError().text());
        return false;
    }
    for (const QVariant &v : statement.values())
        q.addBindValue(v);
    if (!q.exec()) {
        reportError(q.lastError().text());
        return false;
    }

    const QSqlRecord record = q.record();
    const int n = record.count();
    QVector<FieldInfo> fields(n);
    for (int i = 0; i < n; ++i) {
        const QSqlField f = record.field(i);
        fields[i].name = f.name();
        fields[i].type = f.metaType();
        fields[i].length = f.length();
    }

    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        rows.append(std::move(row));
    }
    if (q.lastError().isValid()) {
        reportError(q.lastError().text());
        return false;
    }
    q.finish();

    if (!m_sql && EngineOf(m_db) == DbEngine::SQLite)
        applySqliteDeclaredTypes(m_db, m_table, fields);
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_insertRow = -1;
    return resolveColumns();
}

bool DataSet::resolveColumns()
{
    m_fieldIndex.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        m_fieldIndex.insert(m_fields[i].name.toLower(), i);

    if (isReadOnly()) {
        m_keyColumns.clear();
        for (FieldInfo &f : m_fields)
            f.writable = false;
        return true;
    }
    if (!isTableName(m_table)) {
        reportError(kBadName + m_table);
        return false;
    }
    if (m_sql) {
        // Only the query's columns that belong to the table it writes to are written.
        const QStringList columns = tableColumns(m_db, m_table);
        for (FieldInfo &f : m_fields)
            f.writable = columns.contains(f.name.toLower());
    } else {
        for (FieldInfo &f : m_fields)
            f.writable = true;
    }
    QStringList keys = m_keyNames;
    if (keys.isEmpty())
        keys = primaryKeyColumns(m_db, m_table);
    m_keyColumns.clear();
    for (const QString &k : keys) {
        const int c = fieldIndex(k);
        if (c < 0) {
            reportError(kBadName + k);
            return false;
        }
        m_keyColumns << c;
    }
    return true;
}

int DataSet::fieldIndex(const QString &name) const { return m_fieldIndex.value(name.toLower(), -1); }

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const FieldInfo &f : m_fields)
        names << f.name;
    return names;
}

Field DataSet::fieldByName(const QString &name)
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw std::invalid_argument("no field " + name.toStdString() + " in " + objectName().toStdString());
    return Field(this, column);
}

FieldValue DataSet::value(const QString &name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw std::invalid_argument("no field " + name.toStdString() + " in " + objectName().toStdString());
    return FieldValue(currentValue(column));
}

QVariant DataSet::currentValue(int column) const
{
    if (isEditing())
        return m_buffer.value(column);
    return storedValue(column);
}

QVariant DataSet::storedValue(int column) const
{
    if (m_state == State::Insert || m_current < 0 || m_current >= m_visible.size())
        return QVariant();
    return m_rows.at(m_visible.at(m_current)).value(column);
}

bool DataSet::setCurrentValue(int column, const QVariant &value)
{
    if (!isEditing()) {
        qWarning("DataSet %s: a field was set outside Edit or Insert", qPrintable(objectName()));
        return false;
    }
    m_buffer[column] = coerce(value, m_fields.at(column));
    m_changed[column] = true;
    m_modified = true;
    if (!controlsDisabled()) {
        emit fieldChanged(m_fields.at(column).name);
        emit rowChanged(m_current);
    } else {
        m_resetPending = true;
    }
    return true;
}

QVariant DataSet::displayValue(int row, int column) const
{
    if (isEditing() && row == m_current)
        return m_buffer.value(column);
    return m_rows.at(m_visible.at(row)).value(column);
}

RowRef DataSet::rowAt(int row) const
{
    if (isEditing() && row == m_current)
        return RowRef(this, &m_buffer);
    return RowRef(this, &m_rows.at(m_visible.at(row)));
}

QVariantList DataSet::keyValuesOf(const QVector<QVariant> &row) const
{
    QVariantList values;
    for (int c : m_keyColumns)
        values << row.at(c);
    return values;
}

QVariantList DataSet::currentKey() const
{
    if (m_current < 0 || m_keyColumns.isEmpty())
        return {};
    QVariantList values;
    for (int c : m_keyColumns)
        values << currentValue(c);
    return values;
}

// ---------------------------------------------------------------- life

bool DataSet::open()
{
    if (isActive())
        return true;
    m_lastError.clear();
    if (!fetch())
        return false;
    rebuildVisible();
    setState(State::Browse);
    m_current = -1;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    notifyReset();
    runAfter(events.AfterOpen);
    if (!m_visible.isEmpty())
        moveTo(0, true);
    else
        runAfter(events.AfterScroll);
    return true;
}

void DataSet::close()
{
    if (!isActive() || busyWriting())
        return;
    m_rows.clear();
    m_visible.clear();
    m_buffer.clear();
    m_insertRow = -1;
    m_current = -1;
    m_bof = m_eof = true;
    m_masterValue = QVariant();
    setState(State::Inactive);
    notifyReset();
}

bool DataSet::requery(Position position)
{
    if (!isActive())
        return false;
    if (!checkBrowseMode())
        return false;
    const QVariantList key = position == Position::Keep ? currentKey() : QVariantList();
    const int oldIndex = m_current;
    if (!fetch())
        return false;
    rebuildVisible();
    m_current = -1;
    int target = m_visible.isEmpty() ? -1 : 0;
    if (position == Position::Keep && !m_visible.isEmpty()) {
        if (m_keyColumns.isEmpty()) {
            target = qBound(0, oldIndex, int(m_visible.size()) - 1);
        } else if (!key.isEmpty()) {
            const int found = findRow(m_keyColumns, key, LocateOption::None);
            if (found >= 0)
                target = found;
        }
    }
    m_bof = target <= 0;
    m_eof = m_visible.isEmpty();
    notifyReset();
    if (target >= 0)
        moveTo(target, true);
    else
        runAfter(events.AfterScroll);
    return true;
}

bool DataSet::refreshRow(const QVariantList &keyValues)
{
    if (!keyValues.isEmpty() || !isActive() || isEditing() || busyWriting())
        return false;
    if (m_current < 0)
        return true;
    if (m_sql || m_keyColumns.isEmpty())
        return requery(Position::Keep);
    const int stored = m_visible.at(m_current);
    QVector<QVariant> row = m_rows.at(stored);
    if (!refetchRow(row, keyCondition(), keyValuesOf(row))) {
        // Gone meanwhile: the rows as they now are.
        if (m_writeError == kRowNotFound)
            return requery(Position::Keep);
        reportError(m_writeError);
        return false;
    }
    m_rows[stored] = row;
    if (!controlsDisabled())
        emit rowChanged(m_current);
    else
        m_resetPending = true;
    return true;
}

void DataSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    if (!controlsDisabled())
        emit stateChanged(s);
    else
        m_resetPending = true;
}

void DataSet::notifyReset()
{
    if (controlsDisabled()) {
        m_resetPending = true;
        return;
    }
    emit dataReset();
    emit currentChanged(m_current);
}

bool DataSet::runBefore(const DataSetEvents::Before &hook)
{
    m_lastRefusal = Refusal();
    if (!hook)
        return true;
    const Verdict verdict = hook(*this);
    if (verdict.accepted())
        return true;
    reportRefusal(verdict.refusal());
    return false;
}

void DataSet::reportRefusal(const Refusal &refusal)
{
    m_lastRefusal = refusal;
    m_refusalShown = false;
    emit refused(refusal);
    if (!m_refusalShown && !refusal.isSilent() && g_refusalHandler)
        g_refusalHandler(*this, refusal);
    m_refusalShown = false;
}

void DataSet::setRefusalHandler(RefusalHandler handler) { g_refusalHandler = std::move(handler); }

void DataSet::runAfter(const DataSetEvents::After &hook)
{
    if (hook)
        hook(*this);
}

void DataSet::reportError(const QString &message)
{
    m_lastError = message;
    emit errorOccurred(message);
    if (g_errorHandler)
        g_errorHandler(*this, message);
    else
        qWarning("DataSet %s: %s", qPrintable(objectName()), qPrintable(message));
}

void DataSet::setErrorHandler(ErrorHandler handler) { g_errorHandler = std::move(handler); }

// ---------------------------------------------------------------- navigation

bool DataSet::moveTo(int index, bool forceScroll)
{
    if (index == m_current && !forceScroll)
        return true;
    if (!runBefore(events.BeforeScroll))
        return false;
    m_current = index;
    if (!controlsDisabled())
        emit currentChanged(m_current);
    else
        m_resetPending = true;
    runAfter(events.AfterScroll);
    return true;
}

bool DataSet::first()
{
    if (!isActive() || !checkBrowseMode())
        return false;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    return !m_visible.isEmpty() && moveTo(0);
}

bool DataSet::last()
{
    if (!isActive() || !checkBrowseMode())
        return false;
    m_eof = true;
    m_bof = m_visible.isEmpty();
    return !m_visible.isEmpty() && moveTo(int(m_visible.size()) - 1);
}

bool DataSet::next() { return moveBy(1) == 1; }
bool DataSet::prior() { return moveBy(-1) == -1; }

int DataSet::moveBy(int distance)
{
    if (!isActive() || !checkBrowseMode())
        return 0;
    const int count = int(m_visible.size());
    if (count == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    const qint64 wanted = qint64(m_current) + distance;
    const int target = int(std::clamp<qint64>(wanted, 0, count - 1));
    const int moved = target - m_current;
    if (moved != 0 && !moveTo(target))
        return 0;
    m_bof = wanted < 0;
    m_eof = wanted >= count;
    return moved;
}

bool DataSet::setRecNo(int recNo)
{
    if (!isActive() || recNo < 1 || recNo > m_visible.size() || !checkBrowseMode())
        return false;
    if (!moveTo(recNo - 1))
        return false;
    m_bof = m_eof = false;
    return true;
}

int DataSet::findRow(const QVector<int> &columns, const QVariantList &values, LocateOptions options) const
{
    for (int i = 0; i < m_visible.size(); ++i) {
        const QVector<QVariant> &row = m_rows.at(m_visible.at(i));
        bool all = true;
        for (int k = 0; k < columns.size() && all; ++k)
            all = valuesMatch(row.at(columns.at(k)), values.value(k), options);
        if (all)
            return i;
    }
    return -1;
}

bool DataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

bool DataSet::locate(const QStringList &fields, const QVariantList &values, LocateOptions options)
{
    if (!isActive() || !checkBrowseMode())
        return false;
    QVector<int> columns;
    for (const QString &f : fields) {
        const int c = fieldIndex(f);
        if (c < 0)
            throw std::invalid_argument("no field " + f.toStdString() + " in " + objectName().toStdString());
        columns << c;
    }
    const int found = findRow(columns, values, options);
    if (found < 0 || !moveTo(found))
        return false;
    m_bof = m_eof = false;
    return true;
}

bool DataSet::locateKey(const QVariantList &keyValues)
{
    if (!isActive() || m_keyColumns.isEmpty() || !checkBrowseMode())
        return false;
    const int found = findRow(m_keyColumns, keyValues, LocateOption::None);
    if (found < 0 || !moveTo(found))
        return false;
    m_bof = m_eof = false;
    return true;
}

// ---------------------------------------------------------------- filter

bool DataSet::rowPasses(const QVector<QVariant> &row) const
{
    if (!m_filtered)
        return true;
    for (const FieldFilter &f : m_fieldFilters) {
        const int c = fieldIndex(f.fieldName);
        if (c < 0)
            return false;
        const QVariant &v = row.at(c);
        switch (f.match) {
        case FieldFilter::Match::Equals:
            if (!valuesMatch(v, f.value, LocateOption::CaseInsensitive))
                return false;
            break;
        case FieldFilter::Match::StartsWith:
            if (!v.toString().startsWith(f.value.toString(), Qt::CaseInsensitive))
                return false;
            break;
        case FieldFilter::Match::Contains:
            if (!v.toString().contains(f.value.toString(), Qt::CaseInsensitive))
                return false;
            break;
        }
    }
    return !m_predicate || m_predicate(RowRef(this, &row));
}

void DataSet::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        if (rowPasses(m_rows.at(i)))
            m_visible.append(i);
}

void DataSet::applyFilter()
{
    if (!isActive())
        return;
    if (!checkBrowseMode())
        return;
    rebuildVisible();
    m_current = -1;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    notifyReset();
    if (!m_visible.isEmpty())
        moveTo(0, true);
}

void DataSet::setFilter(std::function<bool(const RowRef &)> predicate)
{
    m_predicate = std::move(predicate);
    if (m_filtered)
        applyFilter();
}

void DataSet::setFilter(const QList<FieldFilter> &fields)
{
    for (const FieldFilter &f : fields)
        if (isActive() && fieldIndex(f.fieldName) < 0)
            throw std::invalid_argument("no field " + f.fieldName.toStdString() + " in " + objectName().toStdString());
    m_fieldFilters = fields;
    if (m_filtered)
        applyFilter();
}

void DataSet::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    applyFilter();
}

void DataSet::clearFilter()
{
    m_predicate = nullptr;
    m_fieldFilters.clear();
    const bool was = m_filtered;
    m_filtered = false;
    if (was)
        applyFilter();
}

// ---------------------------------------------------------------- editing

bool DataSet::checkBrowseMode()
{
    if (busyWriting())
        return false;
    if (!isEditing())
        return isActive();
    return post();
}

bool DataSet::insert()
{
    return startInsert(m_current < 0 ? 0 : m_current);
}

bool DataSet::append()
{
    return startInsert(-1);
}

bool DataSet::startInsert(int at)
{
    if (!isActive())
        return false;
    if (isReadOnly()) {
        reportError(kReadOnly);
        return false;
    }
    if (!checkBrowseMode())
        return false;
    if (!runBefore(events.BeforeInsert))
        return false;
    if (m_state != State::Browse) // the hook cancelled or closed the dataset
        return false;
    if (at < 0 || at > m_visible.size())
        at = int(m_visible.size());
    const int n = int(m_fields.size());
    m_buffer = QVector<QVariant>(n);
    m_changed = QVector<bool>(n, false);
    m_modified = false;
    m_rows.append(QVector<QVariant>(n));
    m_insertRow = int(m_rows.size()) - 1;
    m_visible.insert(at, m_insertRow);
    m_current = at;
    m_bof = m_eof = false;
    if (!controlsDisabled())
        emit rowInserted(at);
    else
        m_resetPending = true;
    setState(State::Insert);
    if (m_master) {
        const int c = fieldIndex(m_detailField);
        if (c >= 0)
            setCurrentValue(c, m_masterValue);
    }
    runAfter(events.OnNewRecord);
    if (!controlsDisabled())
        emit currentChanged(m_current);
    runAfter(events.AfterInsert);
    runAfter(events.AfterScroll);
    return true;
}

bool DataSet::edit()
{
    if (busyWriting())
        return false;
    if (isEditing())
        return true;
    if (!isActive())
        return false;
    if (isReadOnly()) {
        reportError(kReadOnly);
        return false;
    }
    if (m_visible.isEmpty())
        return insert();
    if (!runBefore(events.BeforeEdit))
        return false;
    if (m_state != State::Browse || m_current < 0)
        return false;
    m_buffer = m_rows.at(m_visible.at(m_current));
    m_changed = QVector<bool>(m_buffer.size(), false);
    m_modified = false;
    setState(State::Edit);
    runAfter(events.AfterEdit);
    return true;
}

bool DataSet::post()
{
    if (!isEditing())
        return isActive();
    if (busyWriting())
        return false;
    if (!runBefore(events.BeforePost))
        return false;
    if (!isEditing()) // the hook cancelled the row
        return false;
    const bool wasInsert = m_state == State::Insert;
    const QVector<QVariant> typed = m_buffer;
    if (!writeRow([this, wasInsert] { return wasInsert ? writeInsert() : writeUpdate(); }, events.InPostStart,
                  events.InPost)) {
        m_buffer = typed; // the user's values, as typed
        return false;
    }
    m_rows[m_visible.at(m_current)] = m_buffer;
    m_insertRow = -1;
    m_buffer.clear();
    m_modified = false;
    setState(State::Browse);
    if (!controlsDisabled()) {
        emit rowChanged(m_current);
        emit currentChanged(m_current);
    }
    runAfter(events.AfterPost);
    return true;
}

bool DataSet::cancel()
{
    if (busyWriting())
        return false;
    if (!isEditing())
        return isActive();
    if (!runBefore(events.BeforeCancel))
        return false;
    if (!isEditing())
        return true;
    if (m_state == State::Insert) {
        const int removed = m_current;
        m_visible.removeAt(removed);
        m_rows.removeAt(m_insertRow); // the pending row is always the last stored one
        m_insertRow = -1;
        m_current = m_visible.isEmpty() ? -1 : qMin(removed, int(m_visible.size()) - 1);
        if (!controlsDisabled())
            emit rowRemoved(removed);
        else
            m_resetPending = true;
    }
    m_buffer.clear();
    m_modified = false;
    setState(State::Browse);
    if (!controlsDisabled()) {
        if (m_current >= 0)
            emit rowChanged(m_current);
        emit currentChanged(m_current);
    }
    runAfter(events.AfterCancel);
    return true;
}

bool DataSet::remove()
{
    if (busyWriting())
        return false;
    if (m_state == State::Insert)
        return cancel();
    if (!isActive())
        return false;
    if (isReadOnly()) {
        reportError(kReadOnly);
        return false;
    }
    if (m_visible.isEmpty()) {
        reportError(kEmptyDataSet);
        return false;
    }
    if (!runBefore(events.BeforeDelete))
        return false;
    if (!isActive() || m_visible.isEmpty())
        return false;
    if (!writeRow([this] { return writeDelete(); }, {}, events.InDelete))
        return false;
    const int removed = m_current;
    const int stored = m_visible.at(removed);
    m_visible.removeAt(removed);
    m_rows.removeAt(stored);
    for (int &i : m_visible)
        if (i > stored)
            --i;
    m_buffer.clear();
    m_current = m_visible.isEmpty() ? -1 : qMin(removed, int(m_visible.size()) - 1);
    m_bof = m_current <= 0;
    m_eof = m_visible.isEmpty();
    if (!controlsDisabled())
        emit rowRemoved(removed);
    else
        m_resetPending = true;
    setState(State::Browse);
    runAfter(events.AfterDelete);
    moveTo(m_current, true);
    return true;
}

// ---------------------------------------------------------------- writing

bool DataSet::mergeRecord(const QSqlRecord &record, QVector<QVariant> &row) const
{
    for (int i = 0; i < record.count(); ++i) {
        const int c = fieldIndex(record.fieldName(i));
        if (c >= 0)
            row[c] = record.value(i);
    }
    return true;
}

bool DataSet::refetchRow(QVector<QVariant> &row, const QString &where, const QVariantList &values)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE ") + where);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return failWrite(q.lastError().text());
    if (!q.next())
        return failWrite(kRowNotFound);
    return mergeRecord(q.record(), row);
}

QString DataSet::keyCondition() const
{
    QStringList parts;
    for (int c : m_keyColumns)
        parts << quoted(m_fields.at(c).name) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

bool DataSet::failWrite(const QString &message)
{
    m_writeError = message;
    return false;
}

// Rolls the write back before anyone is told, so no dialog waits while the row is locked.
bool DataSet::abandonWrite(TransactionGuard &guard)
{
    guard.rollback();
    reportError(m_writeError);
    return false;
}

// Runs one write with its bound values; an update or delete that touches no row
// (gone at another terminal) is an error, never a success.
bool DataSet::execWrite(QSqlQuery &q, const QString &sql, const QVariantList &values, bool mustTouchRow)
{
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return failWrite(q.lastError().text());
    if (mustTouchRow && q.numRowsAffected() == 0)
        return failWrite(kRowNotFound);
    return true;
}

// The pending row's statement; m_buffer becomes the row as stored.
bool DataSet::writeInsert()
{
    QStringList columns;
    QVariantList values;
    for (int c = 0; c < m_fields.size(); ++c)
        if (m_changed.at(c) && m_fields.at(c).writable) {
            columns << quoted(m_fields.at(c).name);
            values << m_buffer.at(c);
        }
    const bool pg = EngineOf(m_db) == DbEngine::PostgreSQL;
    QString sql = QStringLiteral("INSERT INTO ") + m_table;
    if (columns.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
               + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    if (pg)
        sql += QStringLiteral(" RETURNING *");

    QVector<QVariant> row = m_buffer;
    QSqlQuery q(m_db);
    if (!execWrite(q, sql, values, false))
        return false;
    if (pg) {
        if (q.next())
            mergeRecord(q.record(), row);
    } else {
        const QVariant rowId = q.lastInsertId();
        q.finish();
        bool ok;
        if (rowId.isValid())
            ok = refetchRow(row, QStringLiteral("rowid = ?"), {rowId});
        else
            ok = m_keyColumns.isEmpty() || refetchRow(row, keyCondition(), keyValuesOf(row));
        if (!ok)
            return false;
    }
    q.finish();
    m_buffer = row;
    return true;
}

bool DataSet::writeUpdate()
{
    if (m_keyColumns.isEmpty())
        return failWrite(kNoKey);
    QStringList sets;
    QVariantList values;
    for (int c = 0; c < m_fields.size(); ++c)
        if (m_changed.at(c) && m_fields.at(c).writable) {
            sets << quoted(m_fields.at(c).name) + QStringLiteral(" = ?");
            values << m_buffer.at(c);
        }
    if (sets.isEmpty())
        return true;
    values += keyValuesOf(m_rows.at(m_visible.at(m_current)));

    QSqlQuery q(m_db);
    if (!execWrite(q,
                   QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE ") + keyCondition(),
                   values, true))
        return false;
    q.finish();
    QVector<QVariant> row = m_buffer;
    if (!refetchRow(row, keyCondition(), keyValuesOf(row)))
        return false;
    m_buffer = row;
    return true;
}

bool DataSet::writeDelete()
{
    if (m_keyColumns.isEmpty())
        return failWrite(kNoKey);
    QSqlQuery q(m_db);
    if (!execWrite(q, QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + keyCondition(),
                   keyValuesOf(m_rows.at(m_visible.at(m_current))), true))
        return false;
    q.finish();
    return true;
}

// A rule's work inside the write's transaction; a refusal rolls the whole write back.
bool DataSet::runInWrite(const DataSetEvents::InWrite &hook, TransactionGuard &guard)
{
    m_lastRefusal = Refusal();
    if (!hook)
        return true;
    m_inWrite = true;
    const Verdict verdict = hook(*this);
    m_inWrite = false;
    if (verdict.accepted())
        return true;
    guard.rollback();
    reportRefusal(verdict.refusal());
    return false;
}

// Writes in one transaction: the rule's first work, the row's statement, the rule's work, the commit.
bool DataSet::writeRow(const std::function<bool()> &statement, const DataSetEvents::InWrite &first,
                       const DataSetEvents::InWrite &hook)
{
    TransactionGuard guard(m_db);
    if (!guard.isActive()) {
        reportError(guard.lastError());
        return false;
    }
    if (!runInWrite(first, guard))
        return false;
    if (!statement())
        return abandonWrite(guard);
    if (!runInWrite(hook, guard))
        return false;
    if (!guard.commit()) {
        reportError(guard.lastError());
        return false;
    }
    return true;
}

bool DataSet::busyWriting() const
{
    if (m_inWrite)
        qWarning("DataSet %s: the rule's work inside a write cannot move or change its own dataset",
                 qPrintable(objectName()));
    return m_inWrite;
}

// ---------------------------------------------------------------- views

void DataSet::disableControls() { ++m_controlsDisabled; }

void DataSet::enableControls()
{
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0)
        return;
    if (!m_resetPending)
        return;
    m_resetPending = false;
    emit stateChanged(m_state);
    emit dataReset();
    emit currentChanged(m_current);
}
