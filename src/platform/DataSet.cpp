/*
 * Shows a table or query as a list with a current row, paging keyed tables from the database and
 * writing edits back row by row. The view interleaves two sequences: server rows, numbered in
 * ORDER BY order and partly held in m_runs, and local rows, kept in m_locals in front of a server
 * row; slotAt tells which one a view index means. open reads the columns and key, reload fills the
 * first page, and serverRow fetches further pages when asked. Edits collect in m_buffer until post
 * writes them in one transaction and placeRow puts the stored row back into the view.
 */
#include "platform/DataSet.h"

#include "platform/DbEngine.h"
#include "platform/PreparedStatements.h"
#include "platform/TransactionGuard.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {
// Reported when an update or delete touches no row, and when a row just written cannot be read
// back.
const QString kRowNotFound = QStringLiteral("رديف مورد نظر در پايگاه داده يافت نشد؛ فهرست را بازخواني کنيد.");
const QString kReadOnly = QStringLiteral("اين فهرست فقط خواندني است.");
// Updates, deletes and refreshes find their row by key columns; without them they stop with this
// text before a statement for the row is built. An insert can do without a key.
const QString kNoKey = QStringLiteral("کليد جدول براي ثبت تغييرات معلوم نيست.");
const QString kEmptyDataSet = QStringLiteral("رديفي براي اين کار وجود ندارد.");
// Ends in a colon and a space because the refused name is appended to it.
const QString kBadName = QStringLiteral("نام جدول يا ستون نادرست است: ");

// Rows kept in memory by a paged dataset: enough for a few screens around each place in use.
constexpr int kCachedRows = 40 * DataSet::PageSize;
// Rows between landmarks, and the skip beyond which a seek looks for them.
constexpr int kLandmarkStep = 4096;
constexpr int kFarSkip = 16 * DataSet::PageSize;
// compareOrder's answer for values the client cannot order as the database does.
constexpr int kIncomparable = 2;

// One handler serves every dataset in the program; while it is unset, reportError writes to
// qWarning instead.
DataSet::ErrorHandler g_errorHandler;
// Shared by every dataset as well. reportRefusal calls it last, when m_refusalShown is still false
// after the refused signal.
DataSet::RefusalHandler g_refusalHandler;

// A post or delete: its rules' notes start empty and go when it ends, however it ends.
class WriteNotesScope
{
public:
    explicit WriteNotesScope(std::map<std::type_index, std::any> &notes) : m_notes(notes) { m_notes.clear(); }
    ~WriteNotesScope() { m_notes.clear(); }
    // A copy would clear the shared notes at its own end, while the write they belong to is still
    // running.
    WriteNotesScope(const WriteNotesScope &) = delete;
    WriteNotesScope &operator=(const WriteNotesScope &) = delete;

private:
    // A reference, not a copy: the map has to outlive the scope. post and remove create the scope
    // as a local over their own m_writeNotes.
    std::map<std::type_index, std::any> &m_notes;
};

// Bool is left out of the list, so valuesMatch compares two bools as the texts "true" and "false",
// and asColumnValue passes a bool column's value on unchanged.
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

// Whole numbers are told apart so that they can be compared as 64-bit integers. As doubles they
// lose digits beyond 2^53: 9007199254740993 would read as 9007199254740992.
bool isIntegerType(const QMetaType &t)
{
    return isNumericType(t) && t.id() != QMetaType::Double && t.id() != QMetaType::Float;
}

// Decides whether LOWER and SUBSTR can work on a column directly or need it cast to TEXT first.
bool isTextType(const QMetaType &t)
{
    return t.id() == QMetaType::QString;
}

// A table name: one identifier, or a schema (or attached database) and an identifier.
bool isTableName(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    // "main.stock" gives two parts and passes when both are identifiers; "a.b.c" gives three and
    // is refused. The name goes into SQL text as it stands, since a table name cannot be a bound
    // value, so this check has to come before the name is used.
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
    // NULL matches NULL here, though SQL's = does not; matchCondition writes IS NULL to get the
    // same answer from the database.
    if (wanted.isNull() || stored.isNull())
        return wanted.isNull() && stored.isNull();
    const bool partial = options.testFlag(DataSet::LocateOption::PartialKey);
    // A partial match skips the comparison by value and works on the digits as text, so 12 finds
    // 120 and 1234. In a full match a stored 5 equals a wanted "5.0", because both read as the
    // same double.
    if (!partial && (isNumericType(stored.metaType()) || isNumericType(wanted.metaType()))) {
        bool ok1 = false, ok2 = false;
        const double a = stored.toDouble(&ok1);
        const double b = wanted.toDouble(&ok2);
        // When one side is not a number, as with 5 against "abc", the comparison falls through to
        // text.
        if (ok1 && ok2)
            return a == b;
    }
    const Qt::CaseSensitivity cs =
        options.testFlag(DataSet::LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString s = stored.toString();
    const QString w = wanted.toString();
    return partial ? s.startsWith(w, cs) : s.compare(w, cs) == 0;
}

// A wanted value in the column's own type, so the database compares like with like; no value
// when a number column is asked for text that is not a number (nothing can match it).
std::optional<QVariant> asColumnValue(const QVariant &value, const FieldInfo &field)
{
    // A NULL comes back as a NULL value. nullopt is a different answer, "nothing can match", which
    // filterCondition and matchCondition turn into never().
    if (value.isNull())
        return value;
    if (isNumericType(field.type)) {
        // A whole number for a whole-number column stays a 64-bit integer; other pairs become
        // doubles. 2.5 asked of an integer column is bound as 2.5 and so equals no row, where
        // cutting it to 2 would find the wrong ones.
        if (isNumericType(value.metaType()))
            return isIntegerType(field.type) && isIntegerType(value.metaType()) ? QVariant(value.toLongLong())
                                                                                : QVariant(value.toDouble());
        bool ok = false;
        // Text is tried as a whole number first: " 12 " gives 12, "12.5" fails that and gives
        // 12.5, and "12a" or blank text fails both and gives no value.
        const QString text = value.toString().trimmed();
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        const double d = text.toDouble(&ok);
        if (ok)
            return QVariant(d);
        return std::nullopt;
    }
    // A number asked of a text column is bound as its text, 7 as "7".
    if (isTextType(field.type))
        return QVariant(value.toString());
    // Columns that are neither numbers nor text take the value as given.
    return value;
}

// A stored value against a bound of a range in the column's terms; none for a NULL stored
// value or a bound a number column cannot read (no row passes, as in the database).
std::optional<int> compareValues(const QVariant &stored, const QVariant &bound, const FieldInfo &field)
{
    // rowPasses leaves out NULL bounds before it calls this. A NULL bound would come through
    // asColumnValue as a value and read as 0 in a number column, which is not the open bound it
    // stands for.
    const std::optional<QVariant> b = asColumnValue(bound, field);
    if (stored.isNull() || !b)
        return std::nullopt;
    if (isNumericType(field.type) || isNumericType(stored.metaType())) {
        // Two whole numbers are compared as 64-bit integers, so large ones that would round to the
        // same double still differ.
        if (isIntegerType(stored.metaType()) && isIntegerType(b->metaType())) {
            const qlonglong x = stored.toLongLong(), y = b->toLongLong();
            // Gives 1, 0 or -1 without subtracting the values, whose difference could overflow: 5
            // against 9 is 0 - 1 = -1.
            return (x > y) - (x < y);
        }
        const double x = stored.toDouble(), y = b->toDouble();
        return (x > y) - (x < y);
    }
    // Without an option, QString compares code units with case: "B" (66) comes before "a" (97).
    const int order = stored.toString().compare(b->toString());
    return (order > 0) - (order < 0);
}

// Turns text set into a number column into a number, so the buffer holds the column's kind of
// value. Values that are not text, and text for other columns, pass through unchanged.
QVariant coerce(const QVariant &value, const FieldInfo &field)
{
    if (value.isNull() || value.metaType().id() != QMetaType::QString || !isNumericType(field.type))
        return value;
    const QString text = value.toString().trimmed();
    // Blank text in a number column means NULL, not 0.
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    // A whole-number column takes no fraction here: "12.5" fails toLongLong and goes on as the
    // text that was set.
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

// SQLite reports most declared types as text; its own affinity rules give the real ones,
// and the declared length of text columns sizes grid columns.
void applyDeclaredType(FieldInfo &f, const QString &declared)
{
    // Takes the first number after an opening bracket: "VARCHAR(50)" gives 50 and "DECIMAL(10,2)"
    // gives 10. Being static, the pattern is built once for all columns.
    static const QRegularExpression lengthRe(QStringLiteral("\\(\\s*(\\d+)"));
    const QString t = declared.toUpper();
    // The order of the tests decides names that fit more than one: INT wins over CHAR and TEXT, as
    // in SQLite's own rules. What matches none of them, such as REAL or DECIMAL(10,2), ends as a
    // double.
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

// A condition no row meets. It lets an impossible match be built and run like any other statement,
// with an empty result instead of an error.
SqlCondition never() { return SqlCondition(QStringLiteral("1 = 0")); }
} // namespace

// ---------------------------------------------------------------- values

QString FieldValue::asString() const { return m_value.isNull() ? QString() : m_value.toString(); }
// Read as 64 bits and then narrowed to int; a value that may pass 2147483647 needs asInt64. NULL
// reads as 0 here and in the two conversions below, so it cannot be told from a stored zero.
int FieldValue::asInteger() const { return m_value.isNull() ? 0 : int(m_value.toLongLong()); }
qint64 FieldValue::asInt64() const { return m_value.isNull() ? 0 : m_value.toLongLong(); }
double FieldValue::asFloat() const { return m_value.isNull() ? 0.0 : m_value.toDouble(); }
// NULL is false. For text, blanks, "0" and "False" in any case are false even with spaces around
// them; other text is true, "no" included.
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

// A Field holds a dataset and a column number, no value. It therefore follows the current row: the
// same Field answers for another row once the dataset has moved.
QString Field::fieldName() const { return m_dataSet->fieldInfo(m_column).name; }
QVariant Field::value() const { return m_dataSet->currentValue(m_column); }
// The value before the edit under way, read from the held row and not from the edit buffer; NULL
// while a new row is being inserted.
QVariant Field::oldValue() const { return m_dataSet->storedValue(m_column); }
// Returns false, with a warning in the log, when the dataset is not in Edit or Insert.
bool Field::setValue(const QVariant &value) { return m_dataSet->setCurrentValue(m_column, value); }

FieldValue RowRef::fieldByName(const QString &name) const
{
    // The name is matched without regard to case. An unknown one throws, so that a misspelt name
    // is not taken for a NULL.
    const int column = m_dataSet->fieldIndex(name);
    if (column < 0)
        throw std::invalid_argument("no field " + name.toStdString() + " in " + m_dataSet->objectName().toStdString());
    // value() and not at(): a row that could not be read is empty, and then gives NULL for its
    // columns.
    return FieldValue(m_row.value(column));
}

// ---------------------------------------------------------------- binding

DataSet::DataSet(QObject *parent) : QObject(parent) {}

// The name becomes the object name, which the warnings and the texts of the exceptions quote.
DataSet::DataSet(QSqlDatabase db, const QString &name, QObject *parent) : QObject(parent), m_db(std::move(db))
{
    setObjectName(name);
}

DataSet::~DataSet() = default;

// Rows already held stay as they are; the new connection serves the reads and writes that follow.
void DataSet::setConnection(QSqlDatabase db)
{
    m_db = std::move(db);
    // Types, nullability and the key come from the database's catalogue, so the next open has to
    // read them again. The flag is looked at in open alone: requery goes on with the columns
    // resolved before.
    m_described = false;
}

void DataSet::setTableName(const QString &table)
{
    m_table = table;
    // A statement left in m_sql would win over the table name in selectRows, so naming a table
    // drops it.
    m_sql.reset();
    m_writable = true;
    m_described = false;
}

void DataSet::setKeyFields(const QStringList &fields)
{
    m_keyNames = fields;
    m_described = false;
}

QStringList DataSet::keyFields() const
{
    // Once the columns are resolved this is the key in real use, which may have come from the
    // table's primary key; before that, the names that were asked for.
    if (m_keyColumns.isEmpty())
        return m_keyNames;
    QStringList names;
    for (int c : m_keyColumns)
        names << m_fields.at(c).name;
    return names;
}

// Needs a requery when the dataset is open. Pages fetched later are built with the new condition
// at once, while the count and the rows already held belong to the old one, and the row numbers of
// the two do not agree.
void DataSet::setCondition(const SqlCondition &condition) { m_condition = condition; }
void DataSet::setOrderBy(const QStringList &fields)
{
    m_orderBy = fields;
    // The order columns are turned into column numbers by resolveColumns, so they too wait for the
    // next open.
    m_described = false;
}

// A query starts read-only and without a table. setUpdateTable can then give it one to write to,
// and has to come after this call, which clears the table name.
void DataSet::setSql(const SqlCondition &statement)
{
    m_sql = statement;
    m_table.clear();
    m_writable = false;
    m_described = false;
}

// For a paged query these names take the place of m_keyNames when resolveColumns looks for the
// key.
void DataSet::setQueryKey(const QStringList &fields) { m_queryKeyNames = fields; }

SqlCondition DataSet::selectRows(const QString &columns, const SqlCondition &where) const
{
    QString from = m_table;
    QVariantList values;
    // The query becomes a derived table named q, so a condition, a COUNT or a LIMIT can be put
    // around it without taking its text apart.
    if (m_sql) {
        from = QStringLiteral("(") + m_sql->sql() + QStringLiteral(") AS q");
        values = m_sql->values();
    }
    // Placeholders are bound in the order they stand in the text: the query's own come first, the
    // condition's after them.
    values += where.values();
    return SqlCondition(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + where.whereClause(), values);
}

// Leaves m_sql in place: rows are still read from the query, while INSERT, UPDATE and DELETE go to
// this table. Columns of the query that the table does not have stay unwritable.
void DataSet::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    m_table = table;
    m_keyNames = keyFields;
    m_writable = true;
    m_described = false;
}

bool DataSet::isReadOnly() const { return !m_writable || m_table.isEmpty(); }

void DataSet::setMaster(DataSet *master, const QString &masterField, const QString &detailField)
{
    // The old master's signals are cut first; otherwise its moves would go on triggering checks
    // for a link that no longer holds.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterField = masterField;
    // An empty detail name means that both sides call the column the same.
    m_detailField = detailField.isEmpty() ? masterField : detailField;
    m_masterValue = QVariant();
    m_described = false;
    if (!master)
        return;
    // Several signals can announce the same change, and masterMoved can be called by each of them:
    // it compares values and reads again only when the value differs.
    connect(master, &DataSet::currentChanged, this, [this] { masterMoved(); });
    connect(master, &DataSet::dataReset, this, [this] { masterMoved(); });
    connect(master, &DataSet::stateChanged, this, [this] { masterMoved(); });
    // Only the master's current row decides which details are shown. recNo counts from 1 and the
    // row in the signal from 0, hence the - 1.
    connect(master, &DataSet::rowChanged, this, [this](int row) {
        if (m_master && row == m_master->recNo() - 1)
            masterMoved();
    });
    // A destroyed master must not be asked for its value again; masterMoved and reload both test
    // this pointer.
    connect(master, &QObject::destroyed, this, [this] { m_master = nullptr; });
}

void DataSet::masterMoved()
{
    if (!isActive() || !m_master)
        return;
    // A closed master counts as NULL. While the master is being edited, value reads its edit
    // buffer, so the details follow a value that is set but not yet posted.
    const QVariant now = m_master->isActive() ? m_master->value(m_masterField).value() : QVariant();
    // Being NULL is compared apart from the value, so that a typed NULL is not taken for a zero or
    // an empty text. A master that moved to a row with the same value ends here, without a read.
    if (now.isNull() == m_masterValue.isNull() && now == m_masterValue)
        return;
    // The details are now a different set, so the old position means nothing. requery first posts
    // an edit still open among the details and stays on the old rows if that fails.
    requery(Position::First);
}

// ---------------------------------------------------------------- schema

QString DataSet::quoted(const QString &column) const
{
    return m_db.driver()->escapeIdentifier(column, QSqlDriver::FieldName);
}

// The columns of a table as declared: types (SQLite), NOT NULL and the primary key.
bool DataSet::describeTable(const QString &table, QHash<QString, ColumnInfo> &columns)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (EngineOf(m_db) == DbEngine::PostgreSQL) {
        // indkey counts its subscripts from 0, so array_position + 1 gives 1 for the first key
        // column and COALESCE gives 0 for columns outside the key, the same numbering as SQLite's.
        // The LEFT JOIN keeps the columns of a table without a primary key, and attnum > 0 leaves
        // out PostgreSQL's system columns.
        q.prepare(QStringLiteral("SELECT a.attname, a.attnotnull, "
                                 "COALESCE(array_position(CAST(i.indkey AS int2[]), a.attnum) + 1, 0) "
                                 "FROM pg_attribute a LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary "
                                 "WHERE a.attrelid = CAST(? AS regclass) AND a.attnum > 0 AND NOT a.attisdropped"));
        q.addBindValue(table);
        if (!q.exec()) {
            reportError(q.lastError().text());
            return false;
        }
        // Names go in lower case because resolveColumns looks them up so. The declared type stays
        // empty: applyDeclaredType is used for SQLite alone.
        while (q.next())
            columns.insert(q.value(0).toString().toLower(), {QString(), q.value(1).toBool(), q.value(2).toInt()});
        return true;
    }
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    // PRAGMA takes no bound values; both names are checked identifiers.
    if (!q.exec(QStringLiteral("PRAGMA ") + (dot < 0 ? QString() : table.left(dot + 1)) + QStringLiteral("table_info(")
                + table.mid(dot + 1) + QLatin1Char(')'))) {
        reportError(q.lastError().text());
        return false;
    }
    // table_info gives the name in column 1, the declared type in 2, NOT NULL in 3 and the place
    // in the primary key in 5, counted from 1, with 0 for a column outside it.
    while (q.next())
        columns.insert(q.value(1).toString().toLower(),
                       {q.value(2).toString(), q.value(3).toInt() != 0, q.value(5).toInt()});
    return true;
}

// The columns of the table, as the database reports them.
bool DataSet::readFields()
{
    // selectRows puts the table name into the statement unquoted, so it has to be checked before
    // the first read. A query has no such name to check.
    if (!m_sql && !isTableName(m_table)) {
        reportError(kBadName + m_table);
        return false;
    }
    PreparedStatement read(m_db);
    // The condition 1 = 0 makes the database describe its columns without sending a row.
    if (!execRead(read, selectRows(QStringLiteral("*"), SqlCondition(QStringLiteral("1 = 0"))), false))
        return false;
    setFields(read.query().record());
    return true;
}

void DataSet::setFields(const QSqlRecord &record)
{
    // Builds a new list, so the writable marks and types from an earlier table do not survive;
    // resolveColumns has to run after this to set them again.
    m_fields = QVector<FieldInfo>(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        m_fields[i].name = f.name();
        m_fields[i].type = f.metaType();
        m_fields[i].length = f.length();
    }
    // Keys are in lower case, which makes fieldIndex blind to case. When a query returns two
    // columns of one name, the later replaces the earlier in this index.
    m_fieldIndex.clear();
    for (int i = 0; i < m_fields.size(); ++i)
        m_fieldIndex.insert(m_fields[i].name.toLower(), i);
}

// Types, writable columns and key of the table the dataset reads or writes.
bool DataSet::resolveColumns()
{
    m_keyColumns.clear();
    m_detailColumn = -1;
    // Tables alone get a column number for the detail field; for a query masterCondition uses the
    // field's name.
    if (m_master && !m_sql) {
        m_detailColumn = fieldIndex(m_detailField);
        if (m_detailColumn < 0) {
            reportError(kBadName + m_detailField);
            return false;
        }
    }
    QHash<QString, ColumnInfo> columns;
    if (!m_table.isEmpty()) {
        if (!isTableName(m_table)) {
            reportError(kBadName + m_table);
            return false;
        }
        if (!describeTable(m_table, columns))
            return false;
    }
    const bool sqlite = EngineOf(m_db) == DbEngine::SQLite;
    for (FieldInfo &f : m_fields) {
        const auto it = columns.constFind(f.name.toLower());
        // Two things are needed: the dataset may write, and the table itself has the column. A
        // joined or computed column of a query fails the second and is left out of INSERT and
        // UPDATE.
        f.writable = !isReadOnly() && it != columns.constEnd();
        if (!m_sql && sqlite && it != columns.constEnd())
            applyDeclaredType(f, it->declared);
    }
    // A query read whole, with no table to write to, needs neither key nor seek order; loadAll
    // puts its ORDER BY into the statement by name.
    if (m_table.isEmpty() && !pagedQuery())
        return true;
    QStringList keys = pagedQuery() ? m_queryKeyNames : m_keyNames;
    if (keys.isEmpty()) {
        // The map sorts by place in the primary key, not by place in the table: for PRIMARY KEY
        // (b, a) the key becomes b, a. Explicitly given names win, and this is used when there are
        // none.
        QMap<int, QString> byPosition;
        for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
            if (it->keyPosition > 0)
                byPosition.insert(it->keyPosition, it.key());
        keys = byPosition.values();
    }
    for (const QString &k : keys) {
        const int c = fieldIndex(k);
        if (c < 0 || (pagedQuery() && !IsSqlIdentifier(k))) {
            reportError(kBadName + k);
            return false;
        }
        m_keyColumns << c;
    }
    // a key column is never NULL; other order columns are when the table allows it
    m_orderNullable.clear();
    // m_orderColumns and m_orderNullable run in parallel, and beyond reads both by one index, so
    // what is added to one has to be added to the other.
    m_orderColumns.clear();
    for (const QString &f : m_orderBy) {
        const int c = fieldIndex(f);
        if (c < 0 || !IsSqlIdentifier(f)) {
            reportError(kBadName + f);
            return false;
        }
        // A column named twice keeps its first place; a second mention could not change the order.
        if (!m_orderColumns.contains(c)) {
            m_orderColumns << c;
            const ColumnInfo info = columns.value(m_fields.at(c).name.toLower());
            m_orderNullable << !(info.notNull || info.keyPosition > 0 || m_keyColumns.contains(c));
        }
    }
    // The key closes the order, so no two rows tie: an order by date becomes date, id. Seeking
    // past a row and counting the rows before it depend on this; with ties, a row could show on
    // two pages or on none.
    for (int c : std::as_const(m_keyColumns))
        if (!m_orderColumns.contains(c)) {
            m_orderColumns << c;
            m_orderNullable << false;
        }
    // False for an empty order. Text columns rule out comparison on the client, since the database
    // may sort them by rules the client does not know.
    m_orderComparable = !m_orderColumns.isEmpty();
    for (int c : std::as_const(m_orderColumns))
        m_orderComparable = m_orderComparable && isNumericType(m_fields.at(c).type);
    return true;
}

// Returns -1 for an unknown name and leaves it to the caller whether that is an error.
int DataSet::fieldIndex(const QString &name) const { return m_fieldIndex.value(name.toLower(), -1); }

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const FieldInfo &f : m_fields)
        names << f.name;
    return names;
}

// Unlike fieldIndex, an unknown name throws here, because a Field without a column could not
// answer anything.
Field DataSet::fieldByName(const QString &name)
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw std::invalid_argument("no field " + name.toStdString() + " in " + objectName().toStdString());
    return Field(this, column);
}

// Reads the edit buffer while the row is edited and the stored row otherwise.
FieldValue DataSet::value(const QString &name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        throw std::invalid_argument("no field " + name.toStdString() + " in " + objectName().toStdString());
    return FieldValue(currentValue(column));
}

// ---------------------------------------------------------------- the view

DataSet::Slot DataSet::slotAt(int view) const
{
    // A group stands in front of the server row numbered by its anchor. With one group of two rows
    // at anchor 3, view rows 0 to 2 are server rows 0 to 2, view rows 3 and 4 are local, and view
    // row 5 is server row 5 - 2 = 3. The walk relies on m_locals being sorted by anchor.
    int before = 0; // local rows before the group
    for (int g = 0; g < m_locals.size(); ++g) {
        const LocalGroup &group = m_locals.at(g);
        const int first = group.anchor + before;
        if (view < first)
            return {-1, -1, view - before};
        if (view < first + group.rows.size())
            return {g, view - first, -1};
        before += int(group.rows.size());
    }
    return {-1, -1, view - before};
}

// The way back from slotAt. A group anchored at this very row stands before it and is counted too:
// with two local rows at anchor 3, server row 3 is view row 5.
int DataSet::viewIndexOfServer(int index) const
{
    int before = 0;
    for (const LocalGroup &group : m_locals) {
        if (group.anchor > index)
            break;
        before += int(group.rows.size());
    }
    return index + before;
}

// With two local rows at anchor 3 and no earlier group, the second one (offset 1) is view row 3 +
// 0 + 1 = 4.
int DataSet::viewIndexOfLocal(int group, int offset) const
{
    int before = 0;
    for (int g = 0; g < group; ++g)
        before += int(m_locals.at(g).rows.size());
    return m_locals.at(group).anchor + before + offset;
}

// Finds the group at this anchor or puts in an empty one at its sorted place. The caller has to
// add a row at once, and the reference holds only until m_locals next changes.
DataSet::LocalGroup &DataSet::groupAt(int anchor)
{
    auto it = std::lower_bound(m_locals.begin(), m_locals.end(), anchor,
                               [](const LocalGroup &g, int a) { return g.anchor < a; });
    if (it == m_locals.end() || it->anchor != anchor)
        it = m_locals.insert(it, LocalGroup{anchor, {}});
    return *it;
}

// The values of a view row as stored (an empty row when it cannot be read).
DataSet::Row DataSet::rowOfView(int view) const
{
    if (view < 0 || view >= recordCount())
        return {};
    const Slot slot = slotAt(view);
    if (slot.isLocal())
        return m_locals.at(slot.group).rows.at(slot.offset);
    // Read on behalf of a view, so a failure is reported later and not in the middle of painting.
    // storedRow passes false for the same page and reports at once.
    const Row *row = serverRow(slot.server, true);
    return row ? *row : Row();
}

DataSet::Row DataSet::storedRow() const
{
    // A row being inserted has nothing stored yet; its place in the list is an empty placeholder.
    // In Edit the stored values are still returned, which is how writeUpdate gets the key the row
    // had.
    if (m_state == State::Insert || m_current < 0 || m_current >= recordCount())
        return {};
    const Slot slot = slotAt(m_current);
    if (slot.isLocal())
        return m_locals.at(slot.group).rows.at(slot.offset);
    const Row *row = serverRow(slot.server, false);
    return row ? *row : Row();
}

QVariant DataSet::currentValue(int column) const
{
    // Buffer first: what the user has set counts as the current value before it is posted.
    if (isEditing())
        return m_buffer.value(column);
    return storedValue(column);
}

QVariant DataSet::storedValue(int column) const
{
    // An invalid value stands for several cases at once: no current row, a new row, or a row that
    // could not be read.
    if (m_state == State::Insert || m_current < 0 || m_current >= recordCount())
        return QVariant();
    const Slot slot = slotAt(m_current);
    if (slot.isLocal())
        return m_locals.at(slot.group).rows.at(slot.offset).value(column);
    const Row *row = serverRow(slot.server, false);
    return row ? row->value(column) : QVariant();
}

bool DataSet::setCurrentValue(int column, const QVariant &value)
{
    // Inside a write, fields can be set only while the InPostStart hook runs, before the statement
    // is built. A value set later would show on the screen without having been written.
    if (!isEditing() || (m_inWrite && !m_inWriteSetsFields)) {
        qWarning("DataSet %s: a field was set outside Edit or Insert", qPrintable(objectName()));
        return false;
    }
    // The value is converted before it is stored, so the buffer, the signals below and the
    // statement see the same one.
    m_buffer[column] = coerce(value, m_fields.at(column));
    // writeInsert and writeUpdate send only the columns marked here; a column left alone keeps its
    // stored value, or gets the table's default in a new row.
    m_changed[column] = true;
    m_modified = true;
    // With controls disabled nothing is sent; the flag makes enableControls send one full reset
    // instead.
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
    // The row being edited is shown from the buffer, the others as stored.
    if (isEditing() && row == m_current)
        return m_buffer.value(column);
    return rowOfView(row).value(column);
}

RowRef DataSet::rowAt(int row) const
{
    if (isEditing() && row == m_current)
        return RowRef(this, m_buffer);
    return RowRef(this, rowOfView(row));
}

QVariantList DataSet::keyValuesOf(const Row &row) const
{
    QVariantList values;
    for (int c : m_keyColumns)
        values << row.value(c);
    return values;
}

bool DataSet::rowHasKey(const Row &row, const QVariantList &key) const
{
    // An empty row is the placeholder of an insert and has no key to compare; at() below would
    // also run past its end.
    if (row.isEmpty())
        return false;
    for (int k = 0; k < m_keyColumns.size(); ++k)
        if (!valuesMatch(row.at(m_keyColumns.at(k)), key.value(k), LocateOption::None))
            return false;
    return true;
}

QVariantList DataSet::currentKey() const
{
    // An empty list means there is no row or no key. During an edit the values come from the
    // buffer, so a changed key is given as changed.
    if (m_current < 0 || m_keyColumns.isEmpty())
        return {};
    QVariantList values;
    for (int c : m_keyColumns)
        values << currentValue(c);
    return values;
}

// ---------------------------------------------------------------- the server sequence

bool DataSet::hasServerCondition() const
{
    // Tells placeRow whether a changed row could drop out of the result: with no condition, master
    // or field filter, an update cannot make it leave.
    return !m_condition.isEmpty() || m_master || (m_filtered && !m_fieldFilters.isEmpty());
}

SqlCondition DataSet::masterCondition() const
{
    if (!m_master)
        return {};
    if (m_sql)
        return SqlCondition::equals(m_detailField, m_masterValue); // checked when the statement is built
    // SQL's = holds for no row against NULL, and never() says that outright: a master without a
    // value has no details.
    if (m_masterValue.isNull())
        return never();
    return SqlCondition(columnSql(m_detailColumn) + QStringLiteral(" = ?"), {m_masterValue});
}

// The field filters as a condition: bound values, LIKE patterns with their wildcards escaped,
// case folded on both sides.
SqlCondition DataSet::filterCondition() const
{
    SqlCondition where;
    if (!m_filtered)
        return where;
    for (const FieldFilter &f : m_fieldFilters) {
        const int c = fieldIndex(f.fieldName);
        // setFilter can check names only while the dataset is open, so an unknown one may first
        // show up here. It lets no row pass, just as in rowPasses.
        if (c < 0)
            return never();
        const FieldInfo &info = m_fields.at(c);
        const QString column = columnSql(c);
        if (f.match == FieldFilter::Match::Equals) {
            if (f.value.isNull()) {
                where.andAlso(SqlCondition(column + QStringLiteral(" IS NULL")));
                continue;
            }
            if (isTextType(info.type)) {
                where.andAlso(SqlCondition(QStringLiteral("LOWER(") + column + QStringLiteral(") = LOWER(?)"),
                                           {f.value.toString()}));
                continue;
            }
            // "12a" asked of a number column gives no value, and the whole filter then matches
            // nothing.
            const std::optional<QVariant> v = asColumnValue(f.value, info);
            if (!v)
                return never();
            where.andAlso(SqlCondition(column + QStringLiteral(" = ?"), {*v}));
            continue;
        }
        if (f.match == FieldFilter::Match::AtLeast || f.match == FieldFilter::Match::AtMost) {
            // A range with one end left NULL is open at that end.
            if (f.value.isNull())
                continue;
            const std::optional<QVariant> v = asColumnValue(f.value, info);
            if (!v)
                return never();
            const QString op = f.match == FieldFilter::Match::AtLeast ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?");
            where.andAlso(SqlCondition(column + op, {*v}));
            continue;
        }
        const QString text = f.value.toString();
        if (text.isEmpty())
            continue; // every row starts with and contains nothing
        // "ab" becomes "ab%" for a start and, with the sign put in front below, "%ab%" for text
        // anywhere.
        QString pattern = EscapeLikeText(text) + QLatin1Char('%');
        if (f.match == FieldFilter::Match::Contains)
            pattern.prepend(QLatin1Char('%'));
        // A number column is searched by its digits, so a search for 12 anywhere finds 312 as
        // well.
        const QString subject = isTextType(info.type) ? column : QStringLiteral("CAST(") + column + QStringLiteral(" AS TEXT)");
        where.andAlso(SqlCondition(QStringLiteral("LOWER(") + subject + QStringLiteral(") LIKE LOWER(?)") + LikeEscapeClause,
                                   {pattern}));
    }
    return where;
}

// The rows of the server sequence: the table's condition, the master's row, the field filters,
// less the rows the client keeps (they are shown where the user put them).
SqlCondition DataSet::serverCondition() const
{
    // Each count and page is built from this condition anew, so server row numbers refer to the
    // sequence without the kept rows. When a row becomes local, removeServerRow renumbers what is
    // held to agree with it.
    SqlCondition where = m_condition;
    where.andAlso(masterCondition());
    if (!m_resident) // held rows are filtered as they arrive
        where.andAlso(filterCondition());
    // Without leaving out these keys, a kept row would show twice: where the user put it and at
    // its place in the database's order. Empty rows are skipped because the placeholder of an
    // insert has no key yet.
    QList<QVariantList> kept;
    for (const LocalGroup &g : m_locals)
        for (const Row &row : g.rows)
            if (!row.isEmpty())
                kept << keyValuesOf(row);
    if (kept.isEmpty() || m_keyColumns.isEmpty())
        return where;
    // With a key of one column, two kept rows give "id NOT IN (?, ?)".
    if (m_keyColumns.size() == 1) {
        QVariantList values;
        for (const QVariantList &k : kept)
            values << k.at(0);
        where.andAlso(SqlCondition(columnSql(m_keyColumns.at(0)) + QStringLiteral(" NOT IN (")
                                       + QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                                       + QLatin1Char(')'),
                                   values));
        return where;
    }
    // With a key of several columns the pairs are spelled out: NOT ((a = ? AND b = ?) OR (a = ?
    // AND b = ?)). Values are gathered in the same order as the placeholders.
    QStringList parts;
    QVariantList values;
    for (const QVariantList &k : kept) {
        QStringList eq;
        for (int i = 0; i < m_keyColumns.size(); ++i) {
            eq << columnSql(m_keyColumns.at(i)) + QStringLiteral(" = ?");
            values << k.at(i);
        }
        parts << QLatin1Char('(') + eq.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    where.andAlso(SqlCondition(QStringLiteral("NOT (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values));
    return where;
}

// Descending turns round every column, which gives the exact reverse of the forward order; in both
// engines NULLs change ends with it. fetchAround depends on this when it reads a page backwards.
QString DataSet::orderClause(bool descending) const
{
    QStringList parts;
    for (int c : m_orderColumns)
        parts << columnSql(c) + (descending ? QStringLiteral(" DESC") : QString());
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// The rows after (or before) a row in the dataset's order, and the row itself when inclusive.
// Each engine's own place for NULLs is kept (SQLite sorts them first, PostgreSQL last), so the
// condition agrees with ORDER BY. Without NULLs it is one row-value comparison, which both
// engines read as a range of the key's index.
SqlCondition DataSet::beyond(const Row &row, bool after, bool inclusive) const
{
    bool anyNullable = false;
    for (bool n : m_orderNullable)
        anyNullable = anyNullable || n;
    QStringList columns;
    QVariantList values;
    for (int c : m_orderColumns) {
        columns << columnSql(c);
        values << row.value(c);
    }
    const QString op = after ? QStringLiteral(" > ") : QStringLiteral(" < ");
    const QString opOrEqual = after ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
    // With order columns date, id and the row (5, 12), looking after gives date >= 5 AND (date,
    // id) > (5, 12): (5, 13) and (6, 1) pass, (5, 12) does not.
    if (!anyNullable) {
        const QString &o = inclusive ? opOrEqual : op;
        if (columns.size() == 1)
            return SqlCondition(columns.at(0) + o + QStringLiteral("?"), values);
        // the first column's own bound, implied, lets PostgreSQL estimate the range (it guesses
        // row comparisons at a third of the table and plans a parallel scan)
        SqlCondition bounded(columns.at(0) + opOrEqual + QStringLiteral("?"), {values.at(0)});
        bounded.andAlso(SqlCondition(QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')') + o
                                         + QLatin1Char('(')
                                         + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                                         + QLatin1Char(')'),
                                     values));
        return bounded;
    }
    const bool nullsFirst = EngineOf(m_db) == DbEngine::SQLite;
    // NULLs come on this side of every value when they sort first and we look before, or
    // sort last and we look after.
    const bool nullsBeyond = nullsFirst != after;
    // The comparison is spelled out column by column. For columns a, b and the row (5, 12),
    // looking after gives a > 5 OR (a = 5 AND b > 12): `any` gathers the alternatives, and
    // `prefix` holds the equalities of the columns already passed.
    SqlCondition any;
    SqlCondition prefix;
    for (int i = 0; i < columns.size(); ++i) {
        const QString &column = columns.at(i);
        const QVariant &v = values.at(i);
        SqlCondition step;
        // When the row has NULL here, either the values lie beyond it, and IS NOT NULL finds them,
        // or NULL is the far end and nothing lies beyond it in this column, so the step stays
        // empty.
        if (v.isNull()) {
            if (!nullsBeyond)
                step = SqlCondition(column + QStringLiteral(" IS NOT NULL"));
        } else if (m_orderNullable.at(i) && nullsBeyond) {
            step = SqlCondition(QLatin1Char('(') + column + op + QStringLiteral("? OR ") + column + QStringLiteral(" IS NULL)"), {v});
        } else {
            step = SqlCondition(column + op + QStringLiteral("?"), {v});
        }
        // An empty step must add no alternative: the prefix alone would let through rows that are
        // merely equal so far.
        if (!step.isEmpty()) {
            SqlCondition term = prefix;
            term.andAlso(step);
            any.orElse(term);
        }
        // Equality with a NULL has to be written IS NULL, or the later columns would never be
        // compared for such rows.
        prefix.andAlso(v.isNull() ? SqlCondition(column + QStringLiteral(" IS NULL"))
                                  : SqlCondition(column + QStringLiteral(" = ?"), {v}));
    }
    // After the loop the prefix demands equality in every order column, which the key makes true
    // of the row itself and no other.
    if (inclusive)
        any.orElse(prefix);
    // An empty condition would let every row through, the opposite of "nothing lies beyond".
    if (any.isEmpty())
        return never();
    // a plain bound on the first column lets the database start from its index, when its
    // NULLs lie on the other side
    if (!values.at(0).isNull() && !(m_orderNullable.at(0) && nullsBeyond)) {
        SqlCondition bounded(columns.at(0) + opOrEqual + QStringLiteral("?"), {values.at(0)});
        bounded.andAlso(any);
        return bounded;
    }
    return any;
}

void DataSet::readFailed(const QString &message, bool fromView) const
{
    if (!fromView) {
        reportError(message);
        return;
    }
    // A view reads while it paints: the error is reported once it has painted, and the view
    // reads nothing more until the next operation.
    if (m_viewReadFailed)
        return;
    // Cleared by moveTo and by reload; until then serverRow gives views nothing that is not
    // already held, so one broken connection does not bring a message for each painted cell.
    m_viewReadFailed = true;
    // The dataset is the call's context, so the message is dropped if the dataset is destroyed
    // before the event loop reaches it.
    QMetaObject::invokeMethod(const_cast<DataSet *>(this), [this, message] { reportError(message); },
                              Qt::QueuedConnection);
}

// Runs a read with its bound values; a failure is reported.
bool DataSet::execRead(PreparedStatement &read, const SqlCondition &statement, bool fromView) const
{
    if (read.exec(statement))
        return true;
    readFailed(read.query().lastError().text(), fromView);
    return false;
}

bool DataSet::select(const SqlCondition &statement, QVector<Row> &rows, bool fromView) const
{
    PreparedStatement read(m_db);
    if (!execRead(read, statement, fromView))
        return false;
    QSqlQuery &q = read.query();
    // True for a query read whole, whose columns open has cleared. That is why open calls reload
    // before resolveColumns in that case.
    if (m_fields.isEmpty()) // a query's first read names its columns
        const_cast<DataSet *>(this)->setFields(q.record());
    const int n = int(m_fields.size());
    if (q.record().count() != n) {
        readFailed(kBadName + m_table, fromView); // the table changed under the dataset
        return false;
    }
    while (q.next()) {
        Row row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        rows.append(std::move(row));
    }
    // next() returns false both at the end of the rows and on an error, so the error has to be
    // asked for: a page cut short would otherwise pass as the end of the table.
    if (q.lastError().isValid()) {
        readFailed(q.lastError().text(), fromView);
        return false;
    }
    m_fetchedRows += rows.size();
    return true;
}

bool DataSet::count(const SqlCondition &where, qint64 &result, bool fromView) const
{
    PreparedStatement read(m_db);
    if (!execRead(read, selectRows(QStringLiteral("COUNT(*)"), where), fromView))
        return false;
    QSqlQuery &q = read.query();
    if (!q.next()) {
        readFailed(q.lastError().text(), fromView);
        return false;
    }
    // The result is set on success alone; on failure the caller's number stays as it was.
    result = q.value(0).toLongLong();
    return true;
}

// Every row at once: query datasets, tables without a key and predicate filters.
bool DataSet::loadAll()
{
    SqlCondition statement;
    if (m_sql) {
        statement = *m_sql;
        // The query is wrapped only when a condition or an order has to be added; otherwise it
        // runs exactly as given.
        if (m_master || !m_orderBy.isEmpty())
            statement = SqlCondition(QStringLiteral("SELECT * FROM (") + statement.sql() + QStringLiteral(") AS q"),
                                     statement.values());
        if (m_master) {
            // A detail field that cannot be made into a condition is reported like a failed read,
            // so that the exception does not pass through open or requery.
            try {
                const SqlCondition master = masterCondition();
                statement.append(master.whereClause(), master.values());
            } catch (const std::invalid_argument &) {
                reportError(kBadName + m_detailField);
                return false;
            }
        }
        // the query's own column names, unquoted, fold as they do inside it
        for (const QString &f : std::as_const(m_orderBy))
            if (!IsSqlIdentifier(f)) {
                reportError(kBadName + f);
                return false;
            }
        if (!m_orderBy.isEmpty())
            statement.append(QStringLiteral(" ORDER BY ") + m_orderBy.join(QStringLiteral(", ")));
    } else {
        // m_resident is already set, so this condition leaves the field filters out; rowPasses
        // applies them below, together with the predicate.
        const SqlCondition where = serverCondition();
        statement = SqlCondition(QStringLiteral("SELECT * FROM ") + m_table + where.whereClause(), where.values());
        statement.append(orderClause(false));
    }
    QVector<Row> rows;
    if (!select(statement, rows, false))
        return false;
    // Rows are filtered in the order they arrived, so the kept ones stay in the statement's order.
    // The count below is that of the rows kept, and with one run from 0 every server row is at
    // hand.
    QVector<Row> kept;
    kept.reserve(rows.size());
    for (Row &row : rows)
        if (rowPasses(row))
            kept.append(std::move(row));
    m_serverCount = int(kept.size());
    // A run is never left empty: the code that seeks from runs reads their first and last rows
    // without asking.
    if (!kept.isEmpty())
        m_runs.append(Run{0, std::move(kept)});
    return true;
}

// The first page, and the count when the page is full (a short page is the whole sequence).
bool DataSet::loadFirstPage()
{
    // m_serverCount is already 0 here, so nothing has to be read to show an empty list.
    if (m_master && m_masterValue.isNull())
        return true; // a master row without a value has no details
    const SqlCondition where = serverCondition();
    SqlCondition statement = selectRows(QStringLiteral("*"), where);
    statement.append(orderClause(false) + QStringLiteral(" LIMIT ?"), {PageSize});
    QVector<Row> rows;
    if (!select(statement, rows, false))
        return false;
    qint64 total = rows.size();
    if (rows.size() == PageSize && !count(where, total, false))
        return false;
    // Held to half of int's range, 1073741823, which leaves room for adding local rows to a server
    // index without overflow.
    m_serverCount = int(std::min<qint64>(total, std::numeric_limits<int>::max() / 2));
    if (!rows.isEmpty())
        m_runs.append(Run{0, std::move(rows)});
    return true;
}

// Forgets the rows held and reads the sequence's count and first rows again.
bool DataSet::reload()
{
    // Local rows go too. A row that an edit or insert kept in the user's place now takes its place
    // in the database's order, or is gone if the conditions leave it out.
    m_runs.clear();
    m_locals.clear();
    m_localCount = 0;
    m_serverCount = 0;
    m_viewReadFailed = false;
    m_landmarks.clear();
    m_farSeeks = 0;
    // Everything is held at once in three cases: a query that is not paged, a table without a key,
    // which has no order to seek by, and a filter written as a function, which the database cannot
    // evaluate or count.
    m_resident = (m_sql && !pagedQuery()) || m_keyColumns.isEmpty() || (m_filtered && m_predicate);
    // Remembered so that masterMoved can tell whether a later signal really changes the details.
    if (m_master)
        m_masterValue = m_master->isActive() ? m_master->value(m_masterField).value() : QVariant();
    return m_resident ? loadAll() : loadFirstPage();
}

const DataSet::Row *DataSet::cachedServerRow(int index) const
{
    // Runs are sorted and do not overlap, so only the last one starting at or before the index can
    // hold it. With runs 0-99 and 300-399, index 350 falls in the second; index 200 leads to the
    // first, which ends too early, and gives null. The pointer holds until m_runs next changes.
    auto it = std::upper_bound(m_runs.cbegin(), m_runs.cend(), index, [](int i, const Run &r) { return i < r.start; });
    if (it == m_runs.cbegin())
        return nullptr;
    --it;
    return index < it->end() ? &it->rows.at(index - it->start) : nullptr;
}

const DataSet::Row *DataSet::serverRow(int index, bool fromView) const
{
    if (const Row *row = cachedServerRow(index))
        return row;
    // A dataset held whole has no page left to fetch, so a miss is final. After a failed read,
    // views get nothing new until the flag is cleared.
    if (m_resident || (fromView && m_viewReadFailed) || !fetchAround(index, fromView))
        return nullptr;
    return cachedServerRow(index);
}

// Reads a page holding server row `index`, from the nearest rows already held: a seek past
// the neighbouring page's edge row in the dataset's order, skipping on the server what lies
// between (only a jump far from every held page skips many rows).
bool DataSet::fetchAround(int index, bool fromView) const
{
    if (index < 0 || index >= m_serverCount)
        return false;
    // The gap is the stretch of rows not held around the index. The caller has already found that
    // no run holds it, so each run lies wholly before or wholly after.
    int gapStart = 0, gapEnd = m_serverCount;
    const Run *before = nullptr, *after = nullptr;
    for (const Run &r : m_runs) {
        if (r.end() <= index) {
            gapStart = r.end();
            before = &r;
        } else if (r.start > index) {
            gapEnd = r.start;
            after = &r;
            break;
        }
    }
    int from, to;
    // With pages of 100 rows and a gap from 1000 to 5000: index 1040 reads 1000-1099 and joins the
    // run before it, index 4950 reads 4900-4999 and joins the run after it, and index 3000 reads
    // 2975-3074 in the open.
    if (index - gapStart < PageSize) {
        from = gapStart;
        to = std::min(gapEnd, from + PageSize);
    } else if (gapEnd - index <= PageSize) {
        to = gapEnd;
        from = std::max(gapStart, to - PageSize);
    } else {
        // A quarter of the page goes before the wanted row. Both ends stay inside the gap, because
        // the cases above have taken the rows within a page of either edge.
        from = index - PageSize / 4;
        to = from + PageSize;
    }
    // the nearest place to seek from: a held page's edge, either end, or a landmark
    int forwardSkip = from - gapStart;
    // In the same example, the page 2975-3074 lies 2975 - 1000 = 1975 rows from the near edge and
    // 5000 - 3075 = 1925 from the far one, so it is read backwards from the end.
    int backwardSkip = gapEnd - to;
    const Landmark *forwardMark = nullptr, *backwardMark = nullptr;
    if (std::min(forwardSkip, backwardSkip) > kFarSkip && ensureLandmarks(fromView)) {
        for (const Landmark &l : m_landmarks) {
            // A mark counts for reading forward when it lies in the gap at or before the page. The
            // read starts with the marked row itself, so the skip is exactly from - l.index.
            if (l.index >= gapStart && l.index <= from && from - l.index < forwardSkip) {
                forwardMark = &l;
                forwardSkip = from - l.index;
            }
            // Read backwards, the first row met is the one before the mark, l.index - 1, and
            // l.index - to rows are skipped to reach to - 1.
            if (l.index >= to && l.index <= gapEnd && l.index - to < backwardSkip) {
                backwardMark = &l;
                backwardSkip = l.index - to;
            }
        }
    }
    const bool forward = forwardSkip <= backwardSkip;
    // With neither a held run nor a mark on the chosen side, no seek is added and the read starts
    // from that end of the whole sequence.
    SqlCondition where = serverCondition();
    if (forward && forwardMark)
        where.andAlso(atOrAfter(forwardMark->row));
    else if (forward && before)
        where.andAlso(beyond(before->rows.last(), true));
    else if (!forward && backwardMark)
        where.andAlso(beyond(backwardMark->row, false));
    else if (!forward && after)
        where.andAlso(beyond(after->rows.first(), false));
    // Two changes go together for a backward read: the order is turned round here, and the rows
    // are turned back once they have arrived.
    SqlCondition statement = selectRows(QStringLiteral("*"), where);
    statement.append(orderClause(!forward) + QStringLiteral(" LIMIT ? OFFSET ?"),
                     {to - from, forward ? forwardSkip : backwardSkip});
    QVector<Row> rows;
    if (!select(statement, rows, fromView))
        return false;
    if (rows.isEmpty())
        return false; // fewer rows than counted: another terminal deleted some
    if (forward) {
        addRun(from, std::move(rows));
    } else {
        std::reverse(rows.begin(), rows.end());
        // The far end is the fixed one in a backward read: if 60 rows come instead of 100 before
        // row 5000, they are rows 4940-4999.
        const int start = to - int(rows.size());
        addRun(start, std::move(rows));
    }
    evict(index);
    // Fewer rows than asked for may have come, and then the wanted one can still be missing.
    return cachedServerRow(index) != nullptr;
}

// Holds rows from `start`, joining the runs they touch (the new rows win where they overlap).
// Paging on past a run's edge, the common case, grows that run in place.
void DataSet::addRun(int start, QVector<Row> rows) const
{
    if (rows.isEmpty())
        return;
    // Runs are kept sorted, and two that touch are made one, so fetchAround's gaps always hold at
    // least one row. A run ending exactly at `start` therefore counts as touched: rows from 100
    // join the run 0-99.
    const int end = start + int(rows.size());
    // the runs that touch or overlap [start, end)
    const auto first = std::lower_bound(m_runs.begin(), m_runs.end(), start,
                                        [](const Run &r, int s) { return r.end() < s; });
    auto last = first;
    while (last != m_runs.end() && last->start <= end)
        ++last;
    // Nothing touches the new rows: they become a run of their own at the sorted place.
    if (first == last) {
        m_runs.insert(first, Run{start, std::move(rows)});
        return;
    }
    Run &lead = *first;
    const Run &tail = *(last - 1);
    // Copied before anything is changed, because the first and the last touched run may be the
    // same one.
    QVector<Row> suffix;
    if (tail.end() > end)
        suffix = tail.rows.mid(end - tail.start);
    if (lead.start < start) {
        // Cuts the old rows from `start` on, which the new ones replace. It cannot lengthen the
        // run, whose end is at or past `start`.
        lead.rows.resize(start - lead.start);
        lead.rows.append(std::move(rows));
    } else {
        if (last - first == 1 && tail.end() > end) {
            // before a run: its rows stay, the new ones go in front
            lead.rows.remove(0, end - lead.start);
            // For a run 100-199 and new rows 50-109, the ten overlapped rows have just gone; sixty
            // places are opened in front, and the run becomes 50-199.
            lead.rows.insert(0, rows.size(), Row());
            std::move(rows.begin(), rows.end(), lead.rows.begin());
            lead.start = start;
            return;
        }
        lead.start = start;
        lead.rows = std::move(rows);
    }
    lead.rows.append(std::move(suffix));
    // The runs after the first have given up what they had past the new rows, so they can go
    // whole.
    m_runs.erase(first + 1, last);
}

// Keeps the held rows within bounds, dropping those farthest from the rows in use.
void DataSet::evict(int requested) const
{
    qsizetype held = 0;
    for (const Run &r : m_runs)
        held += r.rows.size();
    if (held <= kCachedRows)
        return;
    // Two places are protected: the row just asked for and the current row, unless that is a local
    // one, which is not held in a run.
    QVector<int> keep{requested};
    if (m_current >= 0 && m_current < recordCount()) {
        const Slot slot = slotAt(m_current);
        if (!slot.isLocal())
            keep << slot.server;
    }
    // Zero for a run that holds a protected row. For the run 100-199, row 90 is 10 away and row
    // 250 is 250 - 200 + 1 = 51 away, so a row just past the end still counts as outside.
    const auto distance = [&keep](const Run &r) {
        int d = std::numeric_limits<int>::max();
        for (int p : keep)
            d = std::min(d, p < r.start ? r.start - p : p >= r.end() ? p - r.end() + 1 : 0);
        return d;
    };
    while (held > kCachedRows && !m_runs.isEmpty()) {
        int farthest = 0;
        for (int i = 1; i < m_runs.size(); ++i)
            if (distance(m_runs.at(i)) > distance(m_runs.at(farthest)))
                farthest = i;
        Run &r = m_runs[farthest];
        // If even the farthest run is at distance 0, every run left holds a protected row, and one
        // has to be trimmed instead of dropped.
        if (distance(r) > 0) {
            held -= r.rows.size();
            m_runs.removeAt(farthest);
            continue;
        }
        // the rows in use sit in this run: keep a window around them
        int low = r.end(), high = r.start;
        for (int p : keep)
            if (p >= r.start && p < r.end()) {
                low = std::min(low, p);
                high = std::max(high, p + 1);
            }
        // What this run may hold: the limit less the other runs, but at least the span of its
        // protected rows. With a limit of 4000, a single run 0-4099 and protected rows 4000 and
        // 4050, the margin is (4000 - 51) / 2 = 1974, and rows 2026-4099 stay.
        const int room = std::max(int(kCachedRows - (held - r.rows.size())), high - low);
        const int margin = (room - (high - low)) / 2;
        const int from = std::max(r.start, low - margin);
        const int to = std::min(r.end(), std::max(high + margin, from + room));
        // The end is cut before the front: both offsets are counted from the run's old start,
        // which removing the front would shift.
        r.rows.remove(to - r.start, r.end() - to);
        r.rows.remove(0, from - r.start);
        r.start = from;
        break;
    }
}

// The index of a stored row in the server sequence: from the rows held, else by counting the
// rows before it on the server. -1 when it is not there, -2 when the read failed.
int DataSet::serverIndexOf(const Row &row, bool fromView) const
{
    const QVariantList key = keyValuesOf(row);
    for (const Run &r : m_runs)
        for (int i = 0; i < r.rows.size(); ++i)
            if (rowHasKey(r.rows.at(i), key))
                return r.start + i;
    // All rows are held, so one not found among them is not in the sequence.
    if (m_resident)
        return -1;
    // count from the nearest known place before it: a held row or a landmark
    const Row *low = nullptr;
    int lowIndex = 0;
    bool comparable = m_orderComparable;
    // The first pass looks at the edges of the held runs and any landmarks; if the nearest places
    // on either side are still far apart, landmarks are made and a second pass uses them.
    for (int pass = 0; comparable && pass < 2; ++pass) {
        int highIndex = m_serverCount;
        const auto consider = [&](const Row &known, int index) {
            // A known row at or before the wanted one may serve as the place to count from, and
            // the nearest wins. One after it only narrows the distance, which decides whether
            // landmarks are worth making.
            const int order = compareOrder(known, row);
            if (order == kIncomparable)
                comparable = false;
            else if (order <= 0 && index >= lowIndex)
                low = &known, lowIndex = index;
            else if (order > 0)
                highIndex = std::min(highIndex, index);
        };
        for (const Run &r : m_runs) {
            consider(r.rows.first(), r.start);
            consider(r.rows.last(), r.end() - 1);
        }
        for (const Landmark &l : m_landmarks)
            consider(l.row, l.index);
        // Leaves when a second pass would bring nothing: it was the last one, the gap is small,
        // the marks were already there, or they cannot be made.
        if (pass > 0 || highIndex - lowIndex <= kFarSkip || !m_landmarks.isEmpty() || !ensureLandmarks(fromView))
            break;
    }
    // One value that could not be compared makes the places found so far doubtful, so the count
    // runs from the start of the sequence.
    if (!comparable) {
        low = nullptr;
        lowIndex = 0;
    }
    SqlCondition where = serverCondition();
    if (low)
        where.andAlso(atOrAfter(*low));
    where.andAlso(beyond(row, false));
    // The count includes the known row itself. With row 99 known and the wanted row at 5000, the
    // server counts rows 99 to 4999, which is 4901, and 4901 + 99 = 5000.
    qint64 before = 0;
    if (!count(where, before, fromView))
        return -2;
    before += lowIndex;
    // The number of rows before a row is its index, provided the row is in the sequence. A result
    // at or past the count no longer fits the rows known here and is given as not found.
    return before < m_serverCount ? int(before) : -1;
}

// The rows at or after a row in the dataset's order.
SqlCondition DataSet::atOrAfter(const Row &row) const { return beyond(row, true, true); }

// Two rows in the dataset's order, for order columns of numbers; kIncomparable for values the
// client cannot place as the database does.
int DataSet::compareOrder(const Row &a, const Row &b) const
{
    const bool nullsFirst = EngineOf(m_db) == DbEngine::SQLite;
    for (int c : m_orderColumns) {
        const QVariant x = a.value(c), y = b.value(c);
        if (x.isNull() || y.isNull()) {
            // Two NULLs tie, and the next order column decides.
            if (x.isNull() && y.isNull())
                continue;
            return x.isNull() == nullsFirst ? -1 : 1;
        }
        // SQLite can hold text in a column declared as a number. Such a value stops the
        // comparison, and serverIndexOf then counts from the start.
        if (!isNumericType(x.metaType()) || !isNumericType(y.metaType()))
            return kIncomparable;
        int order;
        if (isIntegerType(x.metaType()) && isIntegerType(y.metaType())) {
            const qlonglong p = x.toLongLong(), q = y.toLongLong();
            order = (p > q) - (p < q);
        } else {
            // With a double on either side both are read as doubles.
            const double p = x.toDouble(), q = y.toDouble();
            order = (p > q) - (p < q);
        }
        if (order != 0)
            return order;
    }
    return 0;
}

// Marks every kLandmarkStep rows, read by hops on the server, so a far seek or count covers a
// few thousand rows at most. Only for order columns the client can compare. SQLite hops in
// process and marks a table for less than one far count costs; over PostgreSQL's round trips
// the marks cost about one far count, so they are made on the second far seek after a reload.
bool DataSet::ensureLandmarks(bool fromView) const
{
    if (!m_landmarks.isEmpty())
        return true;
    const int seeksFirst = EngineOf(m_db) == DbEngine::SQLite ? 0 : 1;
    // Marks are made from 8 * 4096 = 32768 rows up. The counter stands last in the test, so it
    // moves only for datasets that could have marks: on PostgreSQL the first far seek finds 0 < 1
    // and goes without, the second finds 1 < 1 false and makes them.
    if (m_resident || !m_orderComparable || m_serverCount < 8 * kLandmarkStep || m_farSeeks++ < seeksFirst)
        return false;
    QStringList columns;
    for (int c : m_orderColumns)
        columns << columnSql(c);
    const SqlCondition base = serverCondition();
    QVector<Landmark> marks;
    for (int index = kLandmarkStep; index < m_serverCount; index += kLandmarkStep) {
        SqlCondition where = base;
        if (!marks.isEmpty())
            where.andAlso(beyond(marks.last().row, true));
        SqlCondition statement = selectRows(columns.join(QStringLiteral(", ")), where);
        // The first hop skips 4096 rows and lands on index 4096. Later ones start after the last
        // mark, so 4095 are skipped: 4096 + 1 + 4095 = 8192.
        statement.append(orderClause(false) + QStringLiteral(" LIMIT 1 OFFSET ?"),
                         {marks.isEmpty() ? kLandmarkStep : kLandmarkStep - 1});
        PreparedStatement read(m_db);
        if (!execRead(read, statement, fromView))
            return false;
        QSqlQuery &q = read.query();
        if (!q.next())
            break; // fewer rows than counted
        // Only the order columns are filled in; the rest stay NULL. That is enough for beyond and
        // compareOrder, but such a row must not be shown or placed in a run.
        Row row(m_fields.size());
        for (int i = 0; i < m_orderColumns.size(); ++i)
            row[m_orderColumns.at(i)] = q.value(i);
        marks.append(Landmark{std::move(row), index});
        ++m_fetchedRows;
    }
    // The marks are put in place when the hops are done; a failed read on the way leaves none
    // behind.
    m_landmarks = std::move(marks);
    return !m_landmarks.isEmpty();
}

// A server row leaves the sequence (deleted, or kept on the client as `keptLocally`): the rows
// after it move up one, and the local rows on either side of it join one group.
void DataSet::removeServerRow(int index, const Row *keptLocally)
{
    // Called after the row has been deleted, or as it moves to the local rows. In the second case
    // its view index does not change, since one server row less is made up for by one local row in
    // the same place.
    for (int i = 0; i < m_runs.size(); ++i) {
        Run &r = m_runs[i];
        if (r.end() <= index)
            continue;
        if (r.start > index) {
            --r.start;
            continue;
        }
        r.rows.removeAt(index - r.start);
        if (r.rows.isEmpty()) {
            m_runs.removeAt(i--);
        }
    }
    // runs on either side of the removed row now touch
    for (int i = 0; i + 1 < m_runs.size(); ++i)
        if (m_runs.at(i).end() == m_runs.at(i + 1).start) {
            // Removing a row that was not held can close a gap of one: runs 0-99 and 101-199
            // become 0-99 and 100-198, which addRun's rule wants as one run.
            m_runs[i].rows += m_runs.at(i + 1).rows;
            m_runs.removeAt(i + 1);
            --i;
        }
    --m_serverCount;
    // A mark on the removed row itself keeps its index: its values still name the place, and the
    // rows at or after them now begin with the successor, which has taken that index.
    for (Landmark &l : m_landmarks)
        if (l.index > index)
            --l.index;

    // Local rows before and after the removed row now stand in front of the same server row. With
    // A at anchor 5, the row R kept from index 5 and B at anchor 6, the result is one group at
    // anchor 5: A, R, B.
    QVector<Row> joined;
    QVector<LocalGroup> groups;
    for (LocalGroup &g : m_locals) {
        if (g.anchor < index) {
            groups.append(std::move(g));
        } else if (g.anchor == index) {
            joined += g.rows;
        } else if (g.anchor == index + 1) {
            if (keptLocally)
                joined.append(*keptLocally);
            // Set to null once the row has its place, so that the step after the loop does not add
            // it a second time.
            keptLocally = nullptr;
            joined += g.rows;
        } else {
            g.anchor -= 1;
            groups.append(std::move(g));
        }
    }
    if (keptLocally) {
        // no group followed the row: it goes last among the rows before its successor
        joined.append(*keptLocally);
    }
    if (!joined.isEmpty()) {
        auto it = std::lower_bound(groups.begin(), groups.end(), index,
                                   [](const LocalGroup &g, int a) { return g.anchor < a; });
        groups.insert(it, LocalGroup{index, std::move(joined)});
    }
    m_locals = std::move(groups);
    // Counted anew, since a kept row adds one and a deleted row adds none.
    m_localCount = 0;
    for (const LocalGroup &g : m_locals)
        m_localCount += int(g.rows.size());
}

// ---------------------------------------------------------------- life

bool DataSet::open()
{
    if (isActive())
        return true;
    m_lastError.clear();
    bool ok;
    if (m_sql && !pagedQuery()) {
        // A query read whole tells its columns with its first rows, so the read comes before the
        // columns are resolved; for a table it is the other way round, because the order and key
        // have to be known to ask for a page.
        m_fields.clear();
        m_keyColumns.clear();
        ok = reload() && resolveColumns();
    } else {
        // A table's columns and key are read once for its binding: each read is a catalogue
        // round trip on a server, at every opening of every window.
        m_described = m_described || (readFields() && resolveColumns());
        ok = m_described && reload();
    }
    if (!ok) {
        // A failure after the rows were read would leave them held in a closed dataset.
        m_runs.clear();
        m_serverCount = 0;
        return false;
    }
    setState(State::Browse);
    // No row is current while the reset is announced and AfterOpen runs; the first row becomes
    // current afterwards, through moveTo with its scroll hooks.
    m_current = -1;
    m_bof = true;
    m_eof = isEmpty();
    notifyReset();
    runAfter(events.AfterOpen);
    // AfterScroll runs for an empty dataset too, so a rule that follows the current row learns
    // that there is none.
    if (!isEmpty())
        moveTo(0, true);
    else
        runAfter(events.AfterScroll);
    return true;
}

void DataSet::close()
{
    // An edit still open is dropped, not posted; a caller that wants it kept has to post first.
    // What was learned of the columns stays, so opening again does not read the catalogue.
    if (!isActive() || busyWriting())
        return;
    m_runs.clear();
    m_locals.clear();
    m_localCount = 0;
    m_serverCount = 0;
    m_buffer.clear();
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
    // Posts an edit under way. If the post is refused or fails, nothing is read again and the edit
    // stays.
    if (!checkBrowseMode())
        return false;
    // Taken before reload, which forgets the rows the key is read from.
    const QVariantList key = position == Position::Keep ? currentKey() : QVariantList();
    const int oldIndex = m_current;
    bool ok = reload();
    if (!ok) {
        m_runs.clear();
        m_serverCount = 0;
    }
    m_current = -1;
    int target = isEmpty() ? -1 : 0;
    if (ok && position == Position::Keep && !isEmpty()) {
        if (m_keyColumns.isEmpty()) {
            // Without a key the row cannot be recognised, so the same position is kept, drawn in
            // when the list got shorter: position 9 in a list of 5 becomes 4.
            target = qBound(0, oldIndex, recordCount() - 1);
        } else if (!key.isEmpty()) {
            // A row that is gone leaves the first row as the target. A failed search (-2) does so
            // too, but makes the result false.
            const int found = findInView(m_keyColumns, key, LocateOption::None, false);
            if (found >= 0)
                target = found;
            else if (found == -2)
                ok = false;
        }
    }
    m_bof = target <= 0;
    m_eof = isEmpty();
    // Views drop what they know while no row is current, and then hear of the new current row
    // through moveTo.
    notifyReset();
    if (target >= 0)
        moveTo(target, true);
    else
        runAfter(events.AfterScroll);
    return ok;
}

void DataSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    // Held back while controls are disabled; enableControls sends the state once, as it is by
    // then.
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
    // Cleared before the hook runs, so a refusal read afterwards belongs to this action and not to
    // an earlier one.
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
    // The signal goes first, so that a listener can deal with the refusal. The common handler is
    // the fallback, for when nothing marked it as shown and it is not silent.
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

void DataSet::reportError(const QString &message) const
{
    m_lastError = message;
    // Reads made while painting are const but have to report as well; the signal needs a non-const
    // sender.
    DataSet *self = const_cast<DataSet *>(this);
    emit self->errorOccurred(message);
    if (g_errorHandler)
        g_errorHandler(*this, message);
    else
        qWarning("DataSet %s: %s", qPrintable(objectName()), qPrintable(message));
}

void DataSet::setErrorHandler(ErrorHandler handler) { g_errorHandler = std::move(handler); }

// ---------------------------------------------------------------- navigation

bool DataSet::moveTo(int index, bool forceScroll)
{
    // Staying on the same index sends nothing, unless forced: after a delete or a reload the same
    // index can mean another row.
    if (index == m_current && !forceScroll)
        return true;
    m_viewReadFailed = false;
    // The row's page is read before the hook runs and before m_current changes, so a failed read
    // leaves the dataset where it was. Index -1, no row, passes without a read.
    if (index >= 0 && index < recordCount()) {
        const Slot slot = slotAt(index);
        if (!slot.isLocal() && !serverRow(slot.server, false))
            return false;
    }
    // A refusal keeps the old current row, and no signal goes out.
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
    // An empty dataset is at both ends at once, and the call returns false because there is no row
    // to go to.
    m_eof = isEmpty();
    return !isEmpty() && moveTo(0);
}

bool DataSet::last()
{
    if (!isActive() || !checkBrowseMode())
        return false;
    m_eof = true;
    m_bof = isEmpty();
    return !isEmpty() && moveTo(recordCount() - 1);
}

// True only when the row really changed. On the last row moveBy returns 0, so next gives false and
// m_eof becomes true, which is what ends a loop over the rows.
bool DataSet::next() { return moveBy(1) == 1; }
bool DataSet::prior() { return moveBy(-1) == -1; }

int DataSet::moveBy(int distance)
{
    if (!isActive() || !checkBrowseMode())
        return 0;
    const int count = recordCount();
    if (count == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    // Added in 64 bits so that a large distance cannot overflow. With 10 rows, current row 8 and
    // distance 5: wanted is 13, target 9, and the result is 1.
    const qint64 wanted = qint64(m_current) + distance;
    const int target = int(std::clamp<qint64>(wanted, 0, count - 1));
    const int moved = target - m_current;
    if (moved != 0 && !moveTo(target))
        return 0;
    // The flags record an attempt to go past an end. Standing on the last row is not yet the end;
    // asking for the row after it is.
    m_bof = wanted < 0;
    m_eof = wanted >= count;
    return moved;
}

bool DataSet::setRecNo(int recNo)
{
    // Record numbers start at 1. The range is checked before a pending edit is posted, so a wrong
    // number changes nothing.
    if (!isActive() || recNo < 1 || recNo > recordCount() || !checkBrowseMode())
        return false;
    if (!moveTo(recNo - 1))
        return false;
    m_bof = m_eof = false;
    return true;
}

bool DataSet::matchesLocally(const Row &row, const QVector<int> &columns, const QVariantList &values,
                             LocateOptions options) const
{
    // The placeholder of a row being inserted is empty and matches nothing.
    if (row.isEmpty())
        return false;
    for (int k = 0; k < columns.size(); ++k)
        if (!valuesMatch(row.at(columns.at(k)), values.value(k), options))
            return false;
    return true;
}

// A located value as a condition the database evaluates as the client would.
SqlCondition DataSet::matchCondition(const QVector<int> &columns, const QVariantList &values,
                                     LocateOptions options) const
{
    const bool partial = options.testFlag(LocateOption::PartialKey);
    const bool folded = options.testFlag(LocateOption::CaseInsensitive);
    SqlCondition where;
    for (int k = 0; k < columns.size(); ++k) {
        const int c = columns.at(k);
        const FieldInfo &info = m_fields.at(c);
        const QString column = columnSql(c);
        const QVariant wanted = values.value(k);
        if (wanted.isNull()) {
            where.andAlso(SqlCondition(column + QStringLiteral(" IS NULL")));
        } else if (partial) {
            // The start is cut out and compared instead of using LIKE, which in SQLite ignores the
            // case of ASCII letters and in both engines reads % and _ as wildcards. "Ab" asks for
            // SUBSTR(column, 1, 2) = 'Ab'.
            const QString text = wanted.toString();
            QString subject = QStringLiteral("SUBSTR(") + (isTextType(info.type) ? column : QStringLiteral("CAST(") + column + QStringLiteral(" AS TEXT)"))
                              + QStringLiteral(", 1, ?)");
            if (folded)
                where.andAlso(SqlCondition(QStringLiteral("LOWER(") + subject + QStringLiteral(") = LOWER(?)"),
                                           {qlonglong(text.size()), text}));
            else
                where.andAlso(SqlCondition(subject + QStringLiteral(" = ?"), {qlonglong(text.size()), text}));
        } else if (isTextType(info.type) && folded) {
            where.andAlso(SqlCondition(QStringLiteral("LOWER(") + column + QStringLiteral(") = LOWER(?)"), {wanted.toString()}));
        } else {
            // Text that is not a number, asked of a number column, matches no row, and the whole
            // condition says so.
            const std::optional<QVariant> v = asColumnValue(wanted, info);
            if (!v)
                return never();
            where.andAlso(SqlCondition(column + QStringLiteral(" = ?"), {*v}));
        }
    }
    return where;
}

// The view index of the first row matching, -1 when none does, -2 when a read failed.
int DataSet::findInView(const QVector<int> &columns, const QVariantList &values, LocateOptions options,
                        bool localOnly) const
{
    // Groups and their rows are walked in view order, so the first local match is also the lowest.
    // A server row may still come before it, which is why the lower of the two is returned at the
    // end.
    int best = -1;
    for (int g = 0; g < m_locals.size() && best < 0; ++g) {
        const QVector<Row> &rows = m_locals.at(g).rows;
        for (int o = 0; o < rows.size(); ++o)
            if (matchesLocally(rows.at(o), columns, values, options)) {
                best = viewIndexOfLocal(g, o);
                break;
            }
    }
    if (localOnly)
        return best;
    // Only a full key may be answered from a part of the rows. For other columns a held match need
    // not be the first one, since rows before it may not be held.
    const bool unique = columns == m_keyColumns && !options.testFlag(LocateOption::PartialKey);
    if (m_resident || unique) {
        // held rows answer for a key (it is unique), and for every row when all are held
        for (const Run &r : m_runs)
            for (int i = 0; i < r.rows.size(); ++i)
                if (matchesLocally(r.rows.at(i), columns, values, options)) {
                    const int v = viewIndexOfServer(r.start + i);
                    return best < 0 || v < best ? v : best;
                }
        if (m_resident)
            return best;
    }
    // Without a master value there are no server rows to search; what the local rows gave is the
    // answer.
    if (m_master && m_masterValue.isNull())
        return best;
    const SqlCondition match = matchCondition(columns, values, options);
    SqlCondition where = serverCondition();
    where.andAlso(match);
    SqlCondition statement = selectRows(QStringLiteral("*"), where);
    statement.append(orderClause(false) + QStringLiteral(" LIMIT 1"));
    QVector<Row> rows;
    if (!select(statement, rows, false))
        return -2;
    if (rows.isEmpty())
        return best;
    // The database returns the row but not its place, which is found from the rows before it.
    const int index = serverIndexOf(rows.first(), false);
    if (index == -2)
        return -2;
    if (index < 0)
        return best;
    // Held as a run of one row, so that the moveTo which usually follows finds it without fetching
    // a page.
    if (!cachedServerRow(index)) {
        addRun(index, {rows.first()});
        evict(index);
    }
    const int v = viewIndexOfServer(index);
    return best < 0 || v < best ? v : best;
}

bool DataSet::locateColumns(const QVector<int> &columns, const QVariantList &values, LocateOptions options)
{
    // Not found (-1) and failed (-2) both leave the current row where it is; the failure has
    // already been reported by the read.
    const int found = findInView(columns, values, options, false);
    if (found < 0 || !moveTo(found))
        return false;
    m_bof = m_eof = false;
    return true;
}

bool DataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    return locate(QStringList{field}, QVariantList{value}, options);
}

bool DataSet::locate(const QStringList &fields, const QVariantList &values, LocateOptions options)
{
    // An edit under way is posted before the search, and if it cannot be posted the search does
    // not start.
    if (!isActive() || !checkBrowseMode())
        return false;
    QVector<int> columns;
    for (const QString &f : fields) {
        const int c = fieldIndex(f);
        // An unknown column throws, while a value that is not there returns false: the first is a
        // mistake in the calling code, the second an ordinary answer.
        if (c < 0)
            throw std::invalid_argument("no field " + f.toStdString() + " in " + objectName().toStdString());
        columns << c;
    }
    return locateColumns(columns, values, options);
}

bool DataSet::locateKey(const QVariantList &keyValues)
{
    if (!isActive() || m_keyColumns.isEmpty() || !checkBrowseMode())
        return false;
    // The values have to come in the order that keyFields gives.
    return locateColumns(m_keyColumns, keyValues, LocateOption::None);
}

// ---------------------------------------------------------------- filter

bool DataSet::rowPasses(const Row &row) const
{
    // Used by loadAll, when all rows are held; for paged data filterCondition says the same in
    // SQL. A change to one kind of match has to be made in both, or the same filter would show
    // different rows in the two modes.
    if (!m_filtered)
        return true;
    for (const FieldFilter &f : m_fieldFilters) {
        const int c = fieldIndex(f.fieldName);
        if (c < 0)
            return false;
        const QVariant &v = row.at(c);
        switch (f.match) {
        case FieldFilter::Match::Equals:
            // Case is ignored as in the SQL form, and NULL equals NULL alone.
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
        case FieldFilter::Match::AtLeast:
        case FieldFilter::Match::AtMost: {
            if (f.value.isNull())
                break;
            const std::optional<int> order = compareValues(v, f.value, m_fields.at(c));
            // No order means a NULL in the row or a bound the column cannot read, and such a row
            // is left out, as the database would do.
            if (!order || (f.match == FieldFilter::Match::AtLeast ? *order < 0 : *order > 0))
                return false;
            break;
        }
        }
    }
    // The function runs last, for rows that have already passed the field filters.
    return !m_predicate || m_predicate(RowRef(this, row));
}

void DataSet::applyFilter()
{
    // On a closed dataset the filter is just remembered; reload applies it at the next open.
    if (!isActive())
        return;
    if (!checkBrowseMode())
        return;
    // When the read fails the list is shown empty, not with rows of the former filter.
    if (!reload()) {
        m_runs.clear();
        m_serverCount = 0;
    }
    m_current = -1;
    m_bof = true;
    m_eof = isEmpty();
    notifyReset();
    if (!isEmpty())
        moveTo(0, true);
}

void DataSet::setFilter(std::function<bool(const RowRef &)> predicate)
{
    // Setting a filter does not switch it on: it takes effect at once only if filtering is on, and
    // otherwise waits for setFiltered.
    m_predicate = std::move(predicate);
    if (m_filtered)
        applyFilter();
}

void DataSet::setFilter(const QList<FieldFilter> &fields)
{
    // Names can be checked only once the columns are known. All are checked before the old filter
    // is replaced, so a throw leaves it as it was.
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
    // Filtering goes off before the rows are read again, so the read sees no filter; without a
    // filter in force there is nothing to read again.
    const bool was = m_filtered;
    m_filtered = false;
    if (was)
        applyFilter();
}

// ---------------------------------------------------------------- editing

bool DataSet::checkBrowseMode()
{
    // The gate that navigation, search, filters and inserts go through: it posts a pending row and
    // says whether the dataset is open and free to go on.
    if (busyWriting())
        return false;
    if (!isEditing())
        return isActive();
    return post();
}

bool DataSet::insert()
{
    return startInsert(false);
}

bool DataSet::append()
{
    return startInsert(true);
}

// A new row before the current one (or after the last): a placeholder among the local rows.
bool DataSet::startInsert(bool atEnd)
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
    int at;
    if (atEnd || isEmpty()) {
        // Anchored past the last server row, which puts the group at the end of the view.
        // Appending to it also keeps the new row after earlier local rows there.
        groupAt(m_serverCount).rows.append(Row());
        at = recordCount(); // counted before the placeholder joins the count
    } else if (m_current < 0) {
        groupAt(0).rows.prepend(Row());
        at = 0;
    } else {
        // The placeholder goes right in front of the current row and so takes its view index:
        // within the group if that row is local, otherwise as the last of the rows before that
        // server row.
        const Slot slot = slotAt(m_current);
        if (slot.isLocal())
            m_locals[slot.group].rows.insert(slot.offset, Row());
        else
            groupAt(slot.server).rows.append(Row());
        at = m_current;
    }
    ++m_localCount;
    const int n = int(m_fields.size());
    // NULL in every column and nothing marked as changed, so a column left untouched is not named
    // in the INSERT.
    m_buffer = Row(n);
    m_changed = QVector<bool>(n, false);
    m_modified = false;
    m_current = at;
    m_bof = m_eof = false;
    // Views hear of the row before the state changes and before fields are set, since the signals
    // for those already speak of a row at this index.
    if (!controlsDisabled())
        emit rowInserted(at);
    else
        m_resetPending = true;
    setState(State::Insert);
    // A new detail row belongs to the master's current row from the start. Set through
    // setCurrentValue, the value is marked as changed and so written.
    if (m_master && m_detailColumn >= 0)
        setCurrentValue(m_detailColumn, m_masterValue);
    else if (m_master) {
        const int c = fieldIndex(m_detailField);
        if (c >= 0)
            setCurrentValue(c, m_masterValue);
    }
    // Runs after the master's value is in and before AfterInsert, with the dataset already in
    // Insert, so it can set starting values.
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
    // Also true in Insert: a new row is already open for changes.
    if (isEditing())
        return true;
    if (!isActive())
        return false;
    if (isReadOnly()) {
        reportError(kReadOnly);
        return false;
    }
    // Editing an empty list starts a new row.
    if (isEmpty())
        return insert();
    if (!runBefore(events.BeforeEdit))
        return false;
    // The hook may have moved, closed or changed the dataset, so its state is asked again.
    if (m_state != State::Browse || m_current < 0)
        return false;
    // Read before the state changes; a page that cannot be read leaves the dataset browsing.
    const Row stored = storedRow();
    if (stored.isEmpty())
        return false; // its page could not be read; the error is reported
    m_buffer = stored;
    m_changed = QVector<bool>(m_buffer.size(), false);
    m_modified = false;
    setState(State::Edit);
    runAfter(events.AfterEdit);
    return true;
}

bool DataSet::post()
{
    // With nothing to post the call succeeds on an open dataset, which lets callers post without
    // asking first.
    if (!isEditing())
        return isActive();
    if (busyWriting())
        return false;
    const WriteNotesScope notes(m_writeNotes);
    if (!runBefore(events.BeforePost))
        return false;
    if (!isEditing()) // the hook cancelled the row
        return false;
    const bool wasInsert = m_state == State::Insert;
    // The buffer is overwritten with the row as stored before the InPost hook and the commit. If
    // either of them fails, the copy brings back what was typed, and the dataset stays in Edit or
    // Insert.
    const Row typed = m_buffer;
    // Taken before the write, since placeRow needs the old values to see whether the row has to
    // leave its place.
    const Row stored = wasInsert ? Row() : storedRow();
    if (!writeRow([this, wasInsert] { return wasInsert ? writeInsert() : writeUpdate(); }, events.InPostStart,
                  events.InPost)) {
        m_buffer = typed; // the user's values, as typed
        return false;
    }
    // A new row goes into its placeholder; an updated one replaces its old values or becomes a
    // local row.
    placeRow(slotAt(m_current), stored, m_buffer);
    m_buffer.clear();
    m_modified = false;
    setState(State::Browse);
    if (!controlsDisabled()) {
        emit rowChanged(m_current);
        emit currentChanged(m_current);
    }
    // Runs after the commit, so it can no longer undo the write.
    runAfter(events.AfterPost);
    return true;
}

// A row as the database now holds it, in the place of its stored values `stored`.
void DataSet::placeRow(const Slot &slot, const Row &stored, const Row &row)
{
    // A local row stays where the user put it, whatever its new values; the next reload gives it
    // its place in the order.
    if (slot.isLocal()) {
        m_locals[slot.group].rows[slot.offset] = row;
        return;
    }
    bool reordered = false;
    for (int c : std::as_const(m_orderColumns))
        reordered = reordered || stored.value(c) != row.value(c);
    // A change in a column outside the order matters too when there is a condition: the row may no
    // longer meet it.
    const bool mayLeave = hasServerCondition() && stored != row;
    if (!m_resident && (reordered || mayLeave)) {
        // the database may now place it elsewhere or not at all: the client keeps it here
        removeServerRow(slot.server, &row);
        return;
    }
    // Nothing that decides the row's place has changed, or all rows are held and keep their places
    // until the next reload, so the new values simply replace the old.
    for (Run &r : m_runs)
        if (slot.server >= r.start && slot.server < r.end())
            r.rows[slot.server - r.start] = row;
    // The row's page may have been dropped from memory in the meantime; the row is then held on
    // its own.
    if (!cachedServerRow(slot.server))
        addRun(slot.server, {row});
}

// A row leaves the view (deleted here or elsewhere); the current row stays on its row, or
// takes the place of the row removed.
void DataSet::dropViewRow(int view)
{
    const Slot slot = slotAt(view);
    if (slot.isLocal()) {
        m_locals[slot.group].rows.removeAt(slot.offset);
        // Groups without rows are dropped, as groupAt makes a new one when it is needed.
        if (m_locals.at(slot.group).rows.isEmpty())
            m_locals.removeAt(slot.group);
        --m_localCount;
    } else {
        removeServerRow(slot.server, nullptr);
    }
    // Removing view row 3 while row 5 is current makes the same row number 4. If the current row
    // itself goes, the next one takes its index, or the last row when none follows.
    if (view < m_current)
        --m_current;
    else if (view == m_current)
        m_current = isEmpty() ? -1 : qMin(view, recordCount() - 1);
    m_bof = m_current <= 0;
    m_eof = isEmpty();
    if (!controlsDisabled())
        emit rowRemoved(view);
    else
        m_resetPending = true;
}

bool DataSet::refreshRow(const QVariantList &keyValues)
{
    return renewRow(keyValues, nullptr);
}

bool DataSet::takeStoredRow(const QSqlRecord &record)
{
    if (!isActive() || busyWriting())
        return false;
    Row stored(m_fields.size());
    // Columns are matched by name, so their order in the record does not matter, but every column
    // of the dataset has to be there: a row filled in part would show NULLs that are not stored.
    for (int c = 0; c < m_fields.size(); ++c) {
        const int i = record.indexOf(m_fields.at(c).name);
        if (i < 0)
            return false;
        stored[c] = record.value(i);
    }
    return renewRow(keyValuesOf(stored), &stored);
}

// The held row with these key values (the current row when none) takes the fresh values: those
// given, or those read now.
bool DataSet::renewRow(const QVariantList &keyValues, const Row *fresh)
{
    if (!isActive() || busyWriting())
        return false;
    if (m_keyColumns.isEmpty()) {
        reportError(kNoKey);
        return false;
    }
    // The last argument limits the search to local rows, so no statement is sent for it; held
    // server rows are searched next.
    const int view = keyValues.isEmpty() ? m_current : findInView(m_keyColumns, keyValues, LocateOption::None, true);
    int held = view;
    if (!keyValues.isEmpty() && view < 0) {
        // among the rows held: a row not held is read fresh when it is reached
        for (const Run &r : m_runs)
            for (int i = 0; i < r.rows.size() && held < 0; ++i)
                if (rowHasKey(r.rows.at(i), keyValues))
                    held = viewIndexOfServer(r.start + i);
    }
    // A row that is not held counts as success, since there is nothing out of date to replace.
    if (held < 0)
        return true;
    if (held == m_current && isEditing())
        return false; // the user's values are not overwritten
    const Slot slot = slotAt(held);
    const Row stored = slot.isLocal() ? m_locals.at(slot.group).rows.at(slot.offset) : rowOfView(held);
    if (stored.isEmpty())
        return false;
    QVector<Row> rows;
    if (fresh)
        rows.append(*fresh);
    else if (!select(selectRows(QStringLiteral("*"), SqlCondition(keyCondition(), keyValuesOf(stored))), rows, false))
        return false;
    // Noted before dropViewRow changes m_current.
    const bool current = held == m_current;
    // The row is gone from the database and leaves the view. If it was the current one, the move
    // is forced, because the same index now means another row.
    if (rows.isEmpty()) {
        dropViewRow(held);
        if (current)
            moveTo(m_current, true);
        return true;
    }
    // The view index stays the same even if the row becomes local, so the signals below can still
    // use it.
    placeRow(slot, stored, rows.first());
    if (!controlsDisabled()) {
        emit rowChanged(held);
        if (current)
            emit currentChanged(m_current);
    } else {
        m_resetPending = true;
    }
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
    // The hook may have ended the edit itself, and then nothing is left to undo.
    if (!isEditing())
        return true;
    if (m_state == State::Insert) {
        // A cancelled insert takes its placeholder out again. The row that moves into its place
        // becomes current, or the last row when it stood at the end.
        const int removed = m_current;
        const Slot slot = slotAt(removed);
        m_locals[slot.group].rows.removeAt(slot.offset);
        if (m_locals.at(slot.group).rows.isEmpty())
            m_locals.removeAt(slot.group);
        --m_localCount;
        m_current = isEmpty() ? -1 : qMin(removed, recordCount() - 1);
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
    // A new row is not in the database yet, so deleting it is the same as cancelling it.
    if (m_state == State::Insert)
        return cancel();
    if (!isActive())
        return false;
    if (isReadOnly()) {
        reportError(kReadOnly);
        return false;
    }
    if (isEmpty()) {
        reportError(kEmptyDataSet);
        return false;
    }
    const WriteNotesScope notes(m_writeNotes);
    if (!runBefore(events.BeforeDelete))
        return false;
    // The hook may have closed the dataset or emptied it.
    if (!isActive() || isEmpty())
        return false;
    // A delete has no fields to set, so the first hook is left empty; InDelete runs after the
    // statement, inside the transaction.
    if (!writeRow([this] { return writeDelete(); }, {}, events.InDelete))
        return false;
    // Deleting is possible in the middle of an edit, and the edited values then go with the row.
    m_buffer.clear();
    dropViewRow(m_current);
    setState(State::Browse);
    runAfter(events.AfterDelete);
    // Forced, because the index may be unchanged while the row under it is another. When the last
    // row was deleted the index is -1, and the scroll hooks still run.
    moveTo(m_current, true);
    return true;
}

// ---------------------------------------------------------------- writing

bool DataSet::mergeRecord(const QSqlRecord &record, Row &row) const
{
    // Matched by name: columns of a query that the table does not have keep the value they had in
    // the row.
    for (int i = 0; i < record.count(); ++i) {
        const int c = fieldIndex(record.fieldName(i));
        if (c >= 0)
            row[c] = record.value(i);
    }
    ++m_fetchedRows;
    return true;
}

// Reads the row back within the same transaction, so that defaults and values set by triggers are
// shown as stored and not as typed.
bool DataSet::refetchRow(Row &row, const QString &where, const QVariantList &values)
{
    PreparedStatement read(m_db);
    if (!read.exec(QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE ") + where, values))
        return failWrite(read.query().lastError().text());
    QSqlQuery &q = read.query();
    if (!q.next())
        return failWrite(kRowNotFound);
    return mergeRecord(q.record(), row);
}

// The placeholders follow m_keyColumns, the same order in which keyValuesOf gives the values.
QString DataSet::keyCondition() const
{
    QStringList parts;
    for (int c : m_keyColumns)
        parts << columnSql(c) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

bool DataSet::failWrite(const QString &message)
{
    // Only remembers the text; abandonWrite reports it after the rollback. Returning false lets
    // callers return this call directly.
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
bool DataSet::execWrite(PreparedStatement &write, const QString &sql, const QVariantList &values, bool mustTouchRow)
{
    if (!write.exec(sql, values))
        return failWrite(write.query().lastError().text());
    // The test is for exactly 0: Qt gives -1 when the driver cannot tell the number, and that is
    // not taken as an error.
    if (mustTouchRow && write.query().numRowsAffected() == 0)
        return failWrite(kRowNotFound);
    return true;
}

// The pending row's statement; m_buffer becomes the row as stored.
bool DataSet::writeInsert()
{
    // Columns that were not set are left out, so the table's defaults apply to them; naming them
    // would write NULL instead.
    QStringList columns;
    QVariantList values;
    for (int c = 0; c < m_fields.size(); ++c)
        if (m_changed.at(c) && m_fields.at(c).writable) {
            columns << columnSql(c);
            values << m_buffer.at(c);
        }
    const bool pg = EngineOf(m_db) == DbEngine::PostgreSQL;
    QString sql = QStringLiteral("INSERT INTO ") + m_table;
    // With no column to name, an empty list in brackets would not be valid SQL in these engines.
    if (columns.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
               + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    // PostgreSQL returns the stored row with the insert itself, which saves a second statement.
    if (pg)
        sql += QStringLiteral(" RETURNING *");

    // Filled in on a copy, so the buffer changes only once the whole write of the row has worked.
    Row row = m_buffer;
    PreparedStatement write(m_db);
    if (!execWrite(write, sql, values, false))
        return false;
    QSqlQuery &q = write.query();
    if (pg) {
        if (q.next())
            mergeRecord(q.record(), row);
    } else {
        // In SQLite the last insert id is the rowid, which finds the new row even when its key was
        // made by the database. Without such an id the key values in the row are used, and without
        // a key either, the values stay as typed.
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
            sets << columnSql(c) + QStringLiteral(" = ?");
            values << m_buffer.at(c);
        }
    // Nothing to write is a success: no statement is sent, and the InPost hook still runs.
    if (sets.isEmpty())
        return true;
    // The WHERE uses the key as stored, because the user may have changed it. For a code changed
    // from 7 to 9 the statement sets 9 where the code is 7, and the row is then read back by 9,
    // from the buffer.
    values += keyValuesOf(storedRow());

    PreparedStatement write(m_db);
    if (!execWrite(write,
                   QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE ") + keyCondition(),
                   values, true))
        return false;
    write.release();
    Row row = m_buffer;
    if (!refetchRow(row, keyCondition(), keyValuesOf(row)))
        return false;
    m_buffer = row;
    return true;
}

bool DataSet::writeDelete()
{
    if (m_keyColumns.isEmpty())
        return failWrite(kNoKey);
    PreparedStatement write(m_db);
    // The stored key is used here too, so a key changed in an unposted edit does not aim the
    // delete at another row.
    return execWrite(write, QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + keyCondition(),
                     keyValuesOf(storedRow()), true);
}

// A rule's work inside the write's transaction; a refusal rolls the whole write back.
bool DataSet::runInWrite(const DataSetEvents::InWrite &hook, TransactionGuard &guard)
{
    m_lastRefusal = Refusal();
    if (!hook)
        return true;
    // While this is set, busyWriting turns down moving, editing, posting and closing, since the
    // hook runs in the middle of this dataset's own write.
    m_inWrite = true;
    const Verdict verdict = hook(*this);
    m_inWrite = false;
    if (verdict.accepted())
        return true;
    // The transaction ends before the refusal is shown, so rows are not kept locked while a
    // message waits for an answer.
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
    // Opens field setting for the first hook alone; the statement is built from the buffer right
    // after it.
    m_inWriteSetsFields = true; // the values the row is written with
    const bool started = runInWrite(first, guard);
    m_inWriteSetsFields = false;
    if (!started)
        return false;
    // The statement's own error text was set aside by failWrite; a refused hook, in contrast, has
    // already rolled back and reported.
    if (!statement())
        return abandonWrite(guard);
    if (!runInWrite(hook, guard))
        return false;
    // The commit can still fail; the write then counts as failed, and post gives the typed values
    // back.
    if (!guard.commit()) {
        reportError(guard.lastError());
        return false;
    }
    return true;
}

bool DataSet::busyWriting() const
{
    // Logged as a mistake in the rule's code; no message goes to the user, and the caller just
    // returns false.
    if (m_inWrite)
        qWarning("DataSet %s: the rule's work inside a write cannot move or change its own dataset",
                 qPrintable(objectName()));
    return m_inWrite;
}

// ---------------------------------------------------------------- views

void DataSet::disableControls() { ++m_controlsDisabled; }

void DataSet::enableControls()
{
    // Calls nest: only the one that brings the counter back to 0 goes on, and one without a
    // matching disableControls is ignored.
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0)
        return;
    if (!m_resetPending)
        return;
    // Cleared before the signals, so that a listener which disables the controls again can collect
    // a new reset.
    m_resetPending = false;
    // What was held back is sent as one set, from the state as it is now: the state first, then
    // the rows, then the current row.
    emit stateChanged(m_state);
    emit dataReset();
    emit currentChanged(m_current);
}
