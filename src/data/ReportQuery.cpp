/*
 * Loads a report's rows into memory and serves them through a cursor. open() and assign() clear
 * the old contents, set the columns and have append() pack each row into one byte buffer, with
 * m_rows holding the offset where each row starts. Reads unpack a whole row into one of two
 * caches, one for the current row and one for the last other row asked for. append(), the put
 * functions, unpack() and skipCell() share one cell format and must change together.
 */
#include "data/ReportQuery.h"

#include <QDataStream>
#include <QIODevice>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdint>
#include <cstring>

#include "data/storage/MethodsSql.h"

bool ReportQuery::open(const SqlCondition &statement)
{
    // Done before the statement runs, so a failed open leaves an empty, inactive query and not the
    // previous report's rows.
    close();
    QSqlQuery query;
    if (!TMethods::OpenForwardQuery(query, statement))
        return false;
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    // Sets up the columns with no rows, because append() packs as many cells as there are columns.
    assign(columns, {});
    const int n = int(columns.size());
    QVector<QVariant> row(n);
    while (query.next()) {
        for (int i = 0; i < n; ++i)
            row[i] = query.value(i);
        append(row);
    }
    // assign() already called first(), but at that point there were no rows; the cursor has to be
    // placed again now that they are loaded.
    first();
    return true;
}

void ReportQuery::assign(const QStringList &columns, QVector<QVector<QVariant>> rows)
{
    close();
    m_columns = columns;
    // Names are stored in lower case and column() lowers its argument too, which makes lookups
    // ignore case.
    for (int i = 0; i < int(columns.size()); ++i)
        m_index.insert(columns.at(i).toLower(), i);
    for (const QVector<QVariant> &row : std::as_const(rows))
        append(row);
    first();
    m_active = true;
}

namespace {

// How a value is packed: its kind, then the kind's bytes (and the value's own type where the
// kind serves several).
enum Packed : std::uint8_t { PackedNull, PackedInteger, PackedDouble, PackedText, PackedBool, PackedOther };

// Writes seven bits per byte, lowest first, with the top bit set on each byte but the last. 300
// becomes 0xAC 0x02, and values below 128 take one byte.
void putVarint(std::string &out, std::uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

// Leaves at just past the number, ready for the next read. It stops only at a byte without the top
// bit, so at must stand on the start of a number written by putVarint. 0xAC 0x02 gives 44 + (2 <<
// 7) = 300.
std::uint64_t readVarint(const char *&at)
{
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = std::uint8_t(*at++);
        v |= std::uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return v;
    }
}

// The length goes first, so the data may hold zero bytes and skipCell can jump over it without
// decoding.
void putBytes(std::string &out, const char *data, qsizetype size)
{
    putVarint(out, std::uint64_t(size));
    out.append(data, std::size_t(size));
}

} // namespace

void ReportQuery::append(const QVector<QVariant> &row)
{
    // Recorded before any cell is written, so the offset points at the row's first cell.
    m_rows.push_back(m_packed.size());
    for (int c = 0; c < int(m_columns.size()); ++c) {
        // A row shorter than the column list is padded with nulls and surplus values are dropped,
        // which keeps one cell per column.
        const QVariant &v = c < row.size() ? row.at(c) : QVariant();
        const int type = v.metaType().id();
        // Tested before the type, since converting a null integer would store it as 0. The type id
        // is kept so that unpack() restores a null of the same type.
        if (v.isNull()) {
            m_packed.push_back(char(PackedNull));
            putVarint(m_packed, std::uint64_t(type));
            continue;
        }
        switch (type) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::Char:
        case QMetaType::SChar: {
            m_packed.push_back(char(PackedInteger));
            putVarint(m_packed, std::uint64_t(type));
            const qint64 i = v.toLongLong();
            // Folds the sign into the lowest bit so that small negative numbers stay short: -1
            // becomes 1, 1 becomes 2 and -3 becomes 5. Stored as plain two's complement, -1 would
            // take ten bytes.
            putVarint(m_packed, (std::uint64_t(i) << 1) ^ std::uint64_t(i >> 63));
            break;
        }
        case QMetaType::Double: {
            m_packed.push_back(char(PackedDouble));
            const double d = v.toDouble();
            // The double is copied in the machine's own layout, so the packed bytes are meant for
            // this process and not for a file.
            m_packed.append(reinterpret_cast<const char *>(&d), sizeof d);
            break;
        }
        case QMetaType::QString: {
            m_packed.push_back(char(PackedText));
            const QByteArray utf8 = v.toString().toUtf8();
            putBytes(m_packed, utf8.constData(), utf8.size());
            break;
        }
        case QMetaType::Bool:
            m_packed.push_back(char(PackedBool));
            m_packed.push_back(char(v.toBool() ? 1 : 0));
            break;
        default: { // dates, bytes, unsigned 64-bit and the rest: as the value streams itself
            m_packed.push_back(char(PackedOther));
            QByteArray bytes;
            QDataStream s(&bytes, QIODevice::WriteOnly);
            // The stream writes the value's type along with it, so no separate type id is stored
            // for this kind.
            s << v;
            putBytes(m_packed, bytes.constData(), bytes.size());
        }
        }
    }
}

// Cells have no fixed width and are found only by walking from the row's start, so each case must
// move at past exactly what was written for it.
void ReportQuery::unpack(qsizetype row, QVector<QVariant> &values) const
{
    const int n = int(m_columns.size());
    values.resize(n);
    const char *at = m_packed.data() + m_rows[std::size_t(row)];
    for (int c = 0; c < n; ++c) {
        switch (Packed(*at++)) {
        case PackedNull: values[c] = QVariant(QMetaType(int(readVarint(at)))); break;
        case PackedInteger: {
            const int type = int(readVarint(at));
            const std::uint64_t z = readVarint(at);
            // Undoes the sign folding: 5 gives 2 ^ -1 = -3.
            const qint64 i = qint64(z >> 1) ^ -qint64(z & 1);
            QVariant v(i);
            // Integers are unpacked as 64-bit and converted back, so a column that held Int does
            // not come back as LongLong.
            if (type != QMetaType::LongLong)
                v.convert(QMetaType(type));
            values[c] = std::move(v);
            break;
        }
        case PackedDouble: {
            double d;
            // A cell can start at any byte, so the double is copied out rather than read through a
            // cast pointer that might be misaligned.
            std::memcpy(&d, at, sizeof d);
            at += sizeof d;
            values[c] = d;
            break;
        }
        case PackedText: {
            const auto size = qsizetype(readVarint(at));
            values[c] = QString::fromUtf8(at, size);
            at += size;
            break;
        }
        case PackedBool: values[c] = bool(*at++); break;
        case PackedOther: {
            const auto size = qsizetype(readVarint(at));
            // Wraps the packed bytes without copying them, which works because the value is read
            // out before the buffer can change.
            QByteArray bytes = QByteArray::fromRawData(at, size);
            QDataStream s(&bytes, QIODevice::ReadOnly);
            QVariant v;
            s >> v;
            values[c] = v;
            at += size;
            break;
        }
        }
    }
}

namespace {

// Past one packed cell.
void skipCell(const char *&at)
{
    // Steps over the same widths that unpack() reads. A new kind needs a case here as well, or
    // packedCell() would lose its place after it.
    switch (Packed(*at++)) {
    case PackedNull: readVarint(at); break;
    case PackedInteger:
        readVarint(at);
        readVarint(at);
        break;
    case PackedDouble: at += sizeof(double); break;
    case PackedText:
    case PackedOther: {
        const auto size = readVarint(at);
        at += size;
        break;
    }
    case PackedBool: ++at; break;
    }
}

} // namespace

// Like the other put functions, this writes one cell and no entry in m_rows; the row's start must
// be recorded separately and the row needs one cell for each column.
void ReportQuery::putNull()
{
    m_packed.push_back(char(PackedNull));
    putVarint(m_packed, std::uint64_t(QMetaType::UnknownType));
}

void ReportQuery::putInteger(qint64 value)
{
    m_packed.push_back(char(PackedInteger));
    putVarint(m_packed, std::uint64_t(QMetaType::LongLong));
    putVarint(m_packed, (std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63));
}

// Joins the pieces into a single text cell. The sizes are summed first because the length precedes
// the bytes, and the pieces must be UTF-8, as unpack() decodes them so.
void ReportQuery::putText(std::initializer_list<QByteArrayView> utf8)
{
    qsizetype size = 0;
    for (QByteArrayView piece : utf8)
        size += piece.size();
    m_packed.push_back(char(PackedText));
    putVarint(m_packed, std::uint64_t(size));
    for (QByteArrayView piece : utf8)
        m_packed.append(piece.data(), std::size_t(piece.size()));
}

// Returns a copy of the cell's raw bytes, kind included, without unpacking the row. For column 2
// it skips two cells and copies the third. A position outside the rows or columns gives a packed
// null.
std::string ReportQuery::packedCell(int row, int column) const
{
    if (row < 0 || row >= qsizetype(m_rows.size()) || column < 0 || column >= m_columns.size()) {
        std::string null(1, char(PackedNull));
        putVarint(null, std::uint64_t(QMetaType::UnknownType));
        return null;
    }
    const char *at = m_packed.data() + m_rows[std::size_t(row)];
    for (int c = 0; c < column; ++c)
        skipCell(at);
    const char *from = at;
    skipCell(at);
    return std::string(from, at);
}

// Unpacks only when the cursor has moved since the last call, so reading a row column by column
// decodes it once. The reference holds the current row's values only until the cursor moves or the
// query is closed.
const QVector<QVariant> &ReportQuery::currentValues() const
{
    if (m_unpackedRow != m_current) {
        unpack(m_current, m_unpacked);
        m_unpackedRow = m_current;
    }
    return m_unpacked;
}

// At the end the cursor stays on the last row and only m_eof changes: with 3 rows, next() on row 2
// leaves it at 2, and field() still reads that row.
void ReportQuery::next()
{
    if (m_current + 1 < qsizetype(m_rows.size()))
        ++m_current;
    else
        m_eof = true;
}

void ReportQuery::close()
{
    m_columns.clear();
    m_index.clear();
    m_packed.clear();
    // clear() alone usually keeps the allocated capacity; this asks for a large report's memory to
    // be given back.
    m_packed.shrink_to_fit();
    m_rows.clear();
    m_rows.shrink_to_fit();
    // Both cached row numbers must be reset, or row 0 of the next report could be served from the
    // values of this one.
    m_unpackedRow = -1;
    m_unpacked.clear();
    m_otherRow = -1;
    m_other.clear();
    m_current = 0;
    m_eof = true;
    m_active = false;
}

// An unknown name gives -1, which fieldAt() answers with an empty FieldValue, so the result can be
// passed on unchecked.
int ReportQuery::column(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

FieldValue ReportQuery::field(int column) const
{
    return fieldAt(int(m_current), column);
}

FieldValue ReportQuery::fieldAt(int row, int column) const
{
    // Covers an empty query and a column of -1, and keeps unpack() from being given a row that
    // does not exist.
    if (row < 0 || row >= qsizetype(m_rows.size()) || column < 0 || column >= m_columns.size())
        return FieldValue();
    if (row == m_current)
        return FieldValue(currentValues().at(column));
    // Another row (the next one's group, the export's walk over the rows): kept unpacked beside
    // the current one while it is read column by column.
    if (row != m_otherRow) {
        // Only one other row is kept, so alternating between two rows that are not current unpacks
        // them again on each switch.
        unpack(row, m_other);
        m_otherRow = row;
    }
    return FieldValue(m_other.at(column));
}

QString ReportQuery::displayText(int row, int column) const
{
    return fieldAt(row, column).asString();
}
