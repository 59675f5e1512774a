#pragma once

// A report's rows: the result of one statement read whole into memory, walked forward by the
// printing procedures (first, next, end) and read by column name with NULL as 0 or empty text.
// It stays readable after the walk, for the preview's export of the report's data.
//
// The rows are kept packed, one after another in one block (a number in a few bytes, a text as
// its UTF-8): a year's million rows take a fifth of what as many rows of values would. The
// current row is unpacked once when the walk reaches it.

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/UtilsUnit.h"
#include "platform/DataSet.h"
#include "platform/SqlCondition.h"

class ReportQuery : public TExportSource
{
public:
    // Runs the statement on the program's connection; false (closed, no rows) after a database
    // error, which the query runner has shown and logged.
    bool open(const SqlCondition &statement);
    // Takes rows built in memory (a window's result copied for printing).
    void assign(const QStringList &columns, QVector<QVector<QVariant>> rows);
    void close();

    // Rows written cell by cell straight into the packed form, for a report that derives many
    // rows in code: the same rows as assign() of the same values, without a value per cell.
    // start() takes the columns; each row begins with beginRow() and gives every column in turn.
    void start(const QStringList &columns) { assign(columns, {}); }
    // Room for rows of about bytes each, so that a long result is not copied as it grows.
    void reserve(std::size_t rows, std::size_t bytes)
    {
        m_rows.reserve(rows);
        m_packed.reserve(rows * bytes);
    }
    void beginRow() { m_rows.push_back(m_packed.size()); }
    void putNull(); // an untyped NULL, as QVariant()
    void putInteger(qint64 value); // as a qlonglong
    // A text given in UTF-8 pieces, one after another.
    void putText(std::initializer_list<QByteArrayView> utf8);
    // A cell of another query (or of this one) as it is packed there, copied unchanged.
    std::string packedCell(int row, int column) const;
    void putPacked(std::string_view cell) { m_packed.append(cell); }
    // Ready to walk from the first row.
    void finish() { first(); }

    bool isActive() const { return m_active; }

    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void first() { m_current = 0; m_eof = m_rows.empty(); }
    // Moves to the next row; past the last one eof holds and the last row stays current.
    void next();
    bool eof() const { return m_eof; }
    int recNo() const { return int(m_current) + 1; }

    // Column index by name, case-insensitive; -1 when the query has no such column.
    int column(const QString &name) const;
    // The current row's value (NULL reads as 0 or empty); a missing column or row reads as NULL.
    FieldValue field(const QString &name) const { return field(column(name)); }
    FieldValue field(int column) const;
    FieldValue fieldAt(int row, int column) const;

    // Export of the rows to a spreadsheet.
    int columnCount() const override { return int(m_columns.size()); }
    QString columnLabel(int column) const override { return m_columns.value(column); }
    int rowCount() const override { return recordCount(); }
    QString displayText(int row, int column) const override;

private:
    void append(const QVector<QVariant> &row);
    // The row's values, unpacked.
    void unpack(qsizetype row, QVector<QVariant> &values) const;
    const QVector<QVariant> &currentValues() const;

    QStringList m_columns;
    QHash<QString, int> m_index; // folded name -> column
    std::string m_packed;            // the rows, one after another
    std::vector<std::size_t> m_rows; // where each row starts in m_packed
    mutable qsizetype m_unpackedRow = -1;
    mutable QVector<QVariant> m_unpacked; // row m_unpackedRow's values
    mutable qsizetype m_otherRow = -1;
    mutable QVector<QVariant> m_other; // another row read by fieldAt
    qsizetype m_current = 0;
    bool m_eof = true;
    bool m_active = false;
};
