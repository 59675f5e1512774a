#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <typeindex>

#include "platform/SqlCondition.h"

class DataSet;
class PreparedStatement;
class QSqlQuery;
class QSqlRecord;
class TransactionGuard;

// A rule's answer to a before-event: accept, or refuse with the message to show and the
// field whose control should take the focus. An empty message is a silent abort (the rule
// has already said what it had to, or cancelled the row itself).
struct Refusal
{
    QString message;
    QString fieldName;
    bool isSilent() const { return message.isEmpty(); }
};
Q_DECLARE_METATYPE(Refusal)

class Verdict
{
public:
    static Verdict Accept() { return Verdict(); }
    static Verdict Refuse(QString message, QString fieldName = {})
    {
        return Verdict(Refusal{std::move(message), std::move(fieldName)});
    }
    static Verdict Abort() { return Verdict(Refusal{}); }

    bool accepted() const { return !m_refusal.has_value(); }
    const Refusal &refusal() const { return *m_refusal; }

private:
    Verdict() = default;
    explicit Verdict(Refusal r) : m_refusal(std::move(r)) {}
    std::optional<Refusal> m_refusal;
};

// A value read from a row, with the typed reads the rules use: NULL reads as 0, false or
// empty text.
class FieldValue
{
public:
    FieldValue() = default;
    explicit FieldValue(QVariant v) : m_value(std::move(v)) {}

    const QVariant &value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    bool asBool() const;

private:
    QVariant m_value;
};

// The current row's field of a dataset, by column; writes go to the edit buffer.
class Field
{
public:
    Field(DataSet *dataSet, int column) : m_dataSet(dataSet), m_column(column) {}

    QString fieldName() const;
    QVariant value() const;
    // The value the row had when editing began (the stored value); NULL for a new row.
    QVariant oldValue() const;
    bool isNull() const { return read().isNull(); }
    QString asString() const { return read().asString(); }
    int asInteger() const { return read().asInteger(); }
    qint64 asInt64() const { return read().asInt64(); }
    double asFloat() const { return read().asFloat(); }
    bool asBool() const { return read().asBool(); }

    // Only in Edit or Insert state; false otherwise. Text for a numeric column is converted,
    // blank text becomes NULL.
    bool setValue(const QVariant &value);
    bool clear() { return setValue(QVariant()); }

private:
    FieldValue read() const { return FieldValue(value()); }
    DataSet *m_dataSet;
    int m_column;
};

// Read access to one stored row, for filters and searches over rows other than the current.
// It holds the row's values (shared, not copied), so it stays valid while the dataset pages.
class RowRef
{
public:
    RowRef(const DataSet *dataSet, QVector<QVariant> row) : m_dataSet(dataSet), m_row(std::move(row)) {}
    FieldValue fieldByName(const QString &name) const;
    FieldValue at(int column) const { return FieldValue(m_row.value(column)); }

private:
    const DataSet *m_dataSet;
    QVector<QVariant> m_row;
};

struct FieldInfo
{
    QString name;    // as the database reports it
    QMetaType type;  // type of the column as declared
    int length = -1; // declared length of text columns, -1 when unknown
    bool writable = false; // belongs to the table the dataset writes to
};

// Fixed-string match of one field against a value, case-insensitive (never a pattern), or a
// bound of a range (AtLeast, AtMost: inclusive; a NULL value bounds nothing, a NULL field never
// passes; numbers by value, text such as dates "yyyy/mm/dd" character by character). A table
// dataset sends it to the database as a condition with the value bound (LIKE with % and _
// escaped); a query dataset applies it to its rows.
struct FieldFilter
{
    enum class Match { Equals, StartsWith, Contains, AtLeast, AtMost };
    QString fieldName;
    QVariant value;
    Match match = Match::Equals;
};

// The hooks that rules attach, named after the events they stand for.
struct DataSetEvents
{
    using Before = std::function<Verdict(DataSet &)>;
    using After = std::function<void(DataSet &)>;
    // Work inside the write's transaction, after the row's statement and before the commit.
    using InWrite = std::function<Verdict(DataSet &)>;

    Before BeforeInsert, BeforeEdit, BeforePost, BeforeDelete, BeforeCancel, BeforeScroll;
    After AfterInsert, AfterEdit, AfterPost, AfterDelete, AfterCancel, AfterScroll, AfterOpen;
    // Fills the defaults of a new row (the dataset is in Insert state; master fields are set).
    After OnNewRecord;

    // The rule's own writes of a post (insert or update) and of a delete: totals, stock,
    // renumbering. They run on the dataset's connection inside the transaction of the row's
    // statement, so the row and what they write commit or roll back together.
    // During InPost the dataset is still in Insert or Edit and its fields read the row as
    // stored (the database's key and defaults included); during InDelete the current row is
    // the row being deleted. A refusal (or Abort, after the hook has shown its own error)
    // rolls everything back: a post leaves the dataset in Insert or Edit with the user's
    // values, a delete leaves the row in place. The hooks only write: they cannot move, edit
    // or requery this dataset, and windows are refreshed in AfterPost / AfterDelete, which
    // run after the commit.
    InWrite InPost, InDelete;
    // Work inside a post's transaction before the row's statement: the locks the row is
    // written under and the values it takes under them (a new document's number). It may
    // set the row's fields; a refusal rolls back as InPost's does.
    InWrite InPostStart;
};

// Rows of one table, or of one query; the counterpart of a table or query dataset of the
// windows. Table: name (optionally schema.table or attached-name.table) and key columns (the
// primary key when none are given). Query: SQL text with bound values, read-only unless it is
// given a table to write to. Writes go to the database at Post and Delete, with bound values
// only; a refused or failed write leaves the dataset in its state with the user's values.
//
// A table dataset with a key reads its rows in pages as views and navigation reach them: it
// knows how many rows match (one COUNT) and reads a page by seeking from a neighbouring page's
// last or first row in key order, so opening, moving, locating and requerying cost about a
// page whatever the table's size. Rows the user inserted stay where they were inserted, and a
// posted or deleted row changes the count and the positions without reading the table again;
// a requery puts every row in its order. Query datasets, tables without a key and tables with a
// predicate filter hold all their rows.
class DataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)
    enum class Position { First, Keep };
    enum class LocateOption { None = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    explicit DataSet(QObject *parent = nullptr);
    DataSet(QSqlDatabase db, const QString &name, QObject *parent = nullptr);
    ~DataSet() override;

    // --- binding (closed dataset) ---
    void setConnection(QSqlDatabase db);
    QSqlDatabase connection() const { return m_db; }
    // A table dataset reads all columns of the table, ordered by its key (or by orderBy).
    void setTableName(const QString &table);
    QString tableName() const { return m_table; }
    void setKeyFields(const QStringList &fields);
    QStringList keyFields() const;
    // A fixed condition on the table's rows (a detail's master condition is added to it).
    void setCondition(const SqlCondition &condition);
    // The rows' order, for a table (the key breaks ties) and for a query (its rows in this order).
    void setOrderBy(const QStringList &fields);
    // A query dataset: the whole statement with its values. Read-only unless setUpdateTable.
    void setSql(const SqlCondition &statement);
    // A read-only query whose rows are unique by these columns reads in pages as a table does
    // (its order, given by setOrderBy, is completed by them); without them it holds every row.
    void setQueryKey(const QStringList &fields);
    void setUpdateTable(const QString &table, const QStringList &keyFields = {});
    bool isReadOnly() const;

    // Detail of a master: the rows whose detailField equals the master's masterField on its
    // current row; follows the master's scroll and requery. New rows take the master's value.
    void setMaster(DataSet *master, const QString &masterField, const QString &detailField = {});
    DataSet *master() const { return m_master; }

    // --- life ---
    bool open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    // Re-reads the rows; Keep relocates the current row by its key (first row when it is gone).
    // Posts a pending edit first; false when that post is refused or the read fails.
    bool requery(Position position = Position::First);
    // Reads one row again, as the database now holds it: the current row, or the held row with
    // these key values (a row not held is read fresh when it is reached). For a row another
    // write changed (a document's totals after its row's post); call it after the commit, from
    // an after-event. A row gone from the database leaves the view. False when the read fails,
    // and for the current row while it is being edited (the user's values stay).
    bool refreshRow(const QVariantList &keyValues = {});
    // The same for a row a statement has just returned as stored (an UPDATE ... RETURNING * of
    // a rule's write), found by the key values it carries: nothing is read again. False, with
    // nothing done, when the record lacks a column of the dataset (a joined query's): read it then.
    bool takeStoredRow(const QSqlRecord &record);

    // --- fields ---
    int fieldCount() const { return m_fields.size(); }
    const FieldInfo &fieldInfo(int column) const { return m_fields.at(column); }
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when there is none (case-insensitive)
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Throws std::invalid_argument for a name the dataset does not have.
    Field fieldByName(const QString &name);
    FieldValue value(const QString &name) const;
    bool isModified() const { return m_modified; }

    // --- navigation (a pending edit is posted first, as moving off a row saves it) ---
    bool first();
    bool last();
    bool next();
    bool prior();
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    int recNo() const { return m_current + 1; } // 1-based; 0 when empty
    bool setRecNo(int recNo);
    int recordCount() const { return m_serverCount + m_localCount; }
    bool isEmpty() const { return recordCount() == 0; }
    bool locate(const QString &field, const QVariant &value, LocateOptions options = LocateOption::None);
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = LocateOption::None);
    bool locateKey(const QVariantList &keyValues);
    QVariantList currentKey() const;

    // --- filters: field filters go to the database with the table's conditions; a predicate
    // runs on the client over every row the conditions give ---
    void setFilter(std::function<bool(const RowRef &)> predicate);
    void setFilter(const QList<FieldFilter> &fields);
    void setFilter(const FieldFilter &field) { setFilter(QList<FieldFilter>{field}); }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    void clearFilter();

    // --- editing ---
    bool insert(); // before the current row
    bool append(); // after the last row
    bool edit();   // on an empty dataset: insert, as a grid does
    bool post();
    bool cancel();
    bool remove(); // Delete
    bool checkBrowseMode(); // posts a pending edit; true when the dataset is browsing after it
    QString lastError() const { return m_lastError; }
    // The refusal of the last refused operation (empty when it was accepted).
    const Refusal &lastRefusal() const { return m_lastRefusal; }

    // --- views ---
    // While disabled no view signal is sent, so details of this master do not follow either;
    // the last enableControls sends one reset when anything changed meanwhile. Hooks still run.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }
    // Value shown at a view row (0-based), the edit buffer for the current row while editing.
    // Rows not yet read are read here (a page around the row); a read that fails shows empty
    // values and is reported once, after the view has painted.
    QVariant displayValue(int row, int column) const;
    RowRef rowAt(int row) const;

    // Rows read from the database by this dataset since it was created (pages, located rows,
    // rows read back after a write, the key values it marks a large table with); counts
    // nothing for COUNT queries.
    qint64 fetchedRowCount() const { return m_fetchedRows; }
    // Rows read per page; the dataset keeps a bounded number of pages.
    static constexpr int PageSize = 100;

    DataSetEvents events;

    // What a write's rules carry from its first hooks to its last: from a post's BeforePost,
    // InPostStart and InPost to its AfterPost, from a delete's BeforeDelete and InDelete to its
    // AfterDelete. A post or delete starts with no note and drops its notes when it ends, stored
    // or not, so nothing a rule noted reaches the next write (or another dataset's). One note
    // of each type; an after hook reads its note before it writes this dataset again.
    template <typename Note> Note &writeNote()
    {
        std::any &note = m_writeNotes[std::type_index(typeid(Note))];
        if (!note.has_value())
            note = Note();
        return std::any_cast<Note &>(note);
    }

    // Where failed SQL goes (the data layer's error reporting); default: a warning in the log.
    // Every failed read or write of a dataset passes through it with the database's text,
    // and the operation returns false.
    using ErrorHandler = std::function<void(const DataSet &, const QString &message)>;
    static void setErrorHandler(ErrorHandler handler);

    // Where a refusal goes when no window showed it (a rule refusing on a dataset whose
    // window is hidden or absent): the program installs one that shows the message through
    // its dialogs. Silent refusals never reach it. A view that shows refusals itself calls
    // markRefusalShown() from its refused() handler, so the message appears once.
    using RefusalHandler = std::function<void(DataSet &, const Refusal &refusal)>;
    static void setRefusalHandler(RefusalHandler handler);
    void markRefusalShown() { m_refusalShown = true; }
    // Sends a refusal as a rule's refusal goes: lastRefusal(), refused(), then the program's
    // handler when no view showed it. For refusals made outside the dataset's hooks (a
    // navigator's before-action).
    void reportRefusal(const Refusal &refusal);

signals:
    void stateChanged(DataSet::State state);
    void dataReset();                 // rows replaced (open, requery, filter, close)
    void rowInserted(int row);        // a view row appeared at row (0-based)
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);     // the current row moved (-1: none)
    void fieldChanged(const QString &fieldName); // a value of the current row changed
    void refused(const Refusal &refusal);
    void errorOccurred(const QString &message);

private:
    friend class Field;
    friend class RowRef;
    using Row = QVector<QVariant>;
    // Consecutive rows of the server sequence (the rows the database gives, in order, without
    // the rows kept on the client), from index start.
    struct Run
    {
        int start = 0;
        QVector<Row> rows;
        int end() const { return start + int(rows.size()); }
    };
    // Rows kept on the client (inserted here, or edited out of the server sequence), shown
    // before server row `anchor` (after the last one when anchor is the server count). A row
    // being inserted is an empty placeholder; its values are the edit buffer.
    struct LocalGroup
    {
        int anchor = 0;
        QVector<Row> rows;
    };
    // Where a view row comes from: a local row (group, offset) or a server row.
    struct Slot
    {
        int group = -1;
        int offset = -1;
        int server = -1;
        bool isLocal() const { return group >= 0; }
    };
    // A place in the sequence: `index` rows come before `row` in the dataset's order. It stays
    // a true boundary when the row itself is deleted.
    struct Landmark
    {
        Row row;
        int index = 0;
    };
    struct ColumnInfo
    {
        QString declared;
        bool notNull = false;
        int keyPosition = 0; // 1-based place in the primary key; 0 when not in it
    };

    QVariant currentValue(int column) const;
    QVariant storedValue(int column) const;
    bool setCurrentValue(int column, const QVariant &value);

    bool runBefore(const DataSetEvents::Before &hook);
    bool runInWrite(const DataSetEvents::InWrite &hook, TransactionGuard &guard);
    bool busyWriting() const;
    void runAfter(const DataSetEvents::After &hook);
    void setState(State s);
    void masterMoved();

    // schema
    bool pagedQuery() const { return m_sql && !m_queryKeyNames.isEmpty() && m_table.isEmpty(); }
    // "SELECT columns FROM <table or (query)> WHERE ...", the query's values first.
    SqlCondition selectRows(const QString &columns, const SqlCondition &where) const;
    bool readFields();
    void setFields(const QSqlRecord &record);
    bool describeTable(const QString &table, QHash<QString, ColumnInfo> &columns);
    bool resolveColumns();
    bool resolveOrder();
    QString quoted(const QString &column) const;
    QString columnSql(int column) const { return quoted(m_fields.at(column).name); }

    // the server sequence
    bool reload();
    bool loadAll();
    bool loadFirstPage();
    SqlCondition serverCondition() const;
    SqlCondition masterCondition() const;
    SqlCondition filterCondition() const;
    SqlCondition beyond(const Row &row, bool after, bool inclusive = false) const;
    QString orderClause(bool descending) const;
    bool execRead(PreparedStatement &read, const SqlCondition &statement, bool fromView) const;
    bool select(const SqlCondition &statement, QVector<Row> &rows, bool fromView) const;
    bool count(const SqlCondition &where, qint64 &result, bool fromView) const;
    const Row *cachedServerRow(int index) const;
    const Row *serverRow(int index, bool fromView) const;
    bool fetchAround(int index, bool fromView) const;
    void addRun(int start, QVector<Row> rows) const;
    void evict(int requested) const;
    int serverIndexOf(const Row &row, bool fromView) const;
    bool ensureLandmarks(bool fromView) const;
    int compareOrder(const Row &a, const Row &b) const;
    SqlCondition atOrAfter(const Row &row) const;
    void removeServerRow(int index, const Row *keptLocally);
    void placeRow(const Slot &slot, const Row &stored, const Row &row);
    void dropViewRow(int view);
    void readFailed(const QString &message, bool fromView) const;
    bool rowHasKey(const Row &row, const QVariantList &key) const;

    // the view: server rows with the local rows among them
    Slot slotAt(int view) const;
    int viewIndexOfServer(int index) const;
    int viewIndexOfLocal(int group, int offset) const;
    Row rowOfView(int view) const;
    Row storedRow() const;
    LocalGroup &groupAt(int anchor);
    bool hasServerCondition() const;

    bool moveTo(int index, bool forceScroll = false);
    bool rowPasses(const Row &row) const;
    bool matchesLocally(const Row &row, const QVector<int> &columns, const QVariantList &values,
                        LocateOptions options) const;
    int findInView(const QVector<int> &columns, const QVariantList &values, LocateOptions options,
                   bool localOnly) const;
    bool locateColumns(const QVector<int> &columns, const QVariantList &values, LocateOptions options);
    SqlCondition matchCondition(const QVector<int> &columns, const QVariantList &values, LocateOptions options) const;
    bool startInsert(bool atEnd);
    bool writeInsert();
    bool writeUpdate();
    bool writeDelete();
    bool writeRow(const std::function<bool()> &statement, const DataSetEvents::InWrite &first,
                  const DataSetEvents::InWrite &hook);
    bool failWrite(const QString &message);
    bool abandonWrite(TransactionGuard &guard);
    bool execWrite(PreparedStatement &write, const QString &sql, const QVariantList &values, bool mustTouchRow);
    bool refetchRow(Row &row, const QString &where, const QVariantList &values);
    bool renewRow(const QVariantList &keyValues, const Row *stored);
    bool mergeRecord(const QSqlRecord &record, Row &row) const;
    QString keyCondition() const;
    void notifyReset();
    void applyFilter();
    void reportError(const QString &message) const;
    QVariantList keyValuesOf(const Row &row) const;

    QSqlDatabase m_db;
    QString m_table;       // table read (table dataset) or written (query dataset)
    QStringList m_keyNames; // as given; resolved to m_keyColumns at open
    QVector<int> m_keyColumns;
    SqlCondition m_condition;
    QStringList m_orderBy;
    std::optional<SqlCondition> m_sql; // set for a query dataset
    QStringList m_queryKeyNames;       // a query read in pages: its unique columns
    bool m_writable = true;

    DataSet *m_master = nullptr;
    QString m_masterField, m_detailField;
    QVariant m_masterValue;
    int m_detailColumn = -1;

    State m_state = State::Inactive;
    QVector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case name -> column
    QVector<int> m_orderColumns;      // a total order: the order fields, then the key
    QVector<bool> m_orderNullable;
    bool m_resident = false;          // every row is held (no paging)
    bool m_described = false;         // the table's columns and key are read, for this binding

    int m_serverCount = 0;
    mutable QVector<Run> m_runs;      // sorted, disjoint and not touching
    QVector<LocalGroup> m_locals;     // sorted by anchor, none empty
    int m_localCount = 0;
    int m_current = -1;               // view index
    bool m_bof = true, m_eof = true;
    mutable QVector<Landmark> m_landmarks; // every few thousand rows, once seeks go far
    mutable int m_farSeeks = 0;            // since the last reload
    bool m_orderComparable = false;        // number columns: the client orders as the database
    mutable qint64 m_fetchedRows = 0;
    mutable bool m_viewReadFailed = false; // views read nothing more until the next operation

    Row m_buffer; // the current row while editing
    QVector<bool> m_changed;
    bool m_modified = false;

    std::function<bool(const RowRef &)> m_predicate;
    QList<FieldFilter> m_fieldFilters;
    bool m_filtered = false;

    int m_controlsDisabled = 0;
    bool m_resetPending = false;
    mutable QString m_lastError;
    QString m_writeError; // why the write in progress failed, reported after its rollback
    Refusal m_lastRefusal;
    bool m_refusalShown = false;
    bool m_inWrite = false; // an InPost / InDelete hook is running
    bool m_inWriteSetsFields = false; // InPostStart may set the row's fields
    std::map<std::type_index, std::any> m_writeNotes; // of the post or delete under way
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataSet::LocateOptions)
