#include "data/ReportQuery.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/storage/MethodsSql.h"

bool ReportQuery::open(const SqlCondition &statement)
{
    close();
    QSqlQuery query;
    if (!TMethods::OpenForwardQuery(query, statement))
        return false;
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    QVector<QVector<QVariant>> rows;
    const int n = int(columns.size());
    while (query.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = query.value(i);
        rows.push_back(std::move(row));
    }
    assign(columns, std::move(rows));
    return true;
}

void ReportQuery::assign(const QStringList &columns, QVector<QVector<QVariant>> rows)
{
    m_columns = columns;
    m_index.clear();
    for (int i = 0; i < int(columns.size()); ++i)
        m_index.insert(columns.at(i).toLower(), i);
    m_rows = std::move(rows);
    first();
    m_active = true;
}

void ReportQuery::next()
{
    if (m_current + 1 < m_rows.size())
        ++m_current;
    else
        m_eof = true;
}

void ReportQuery::close()
{
    m_columns.clear();
    m_index.clear();
    m_rows.clear();
    m_current = 0;
    m_eof = true;
    m_active = false;
}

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
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return FieldValue();
    return FieldValue(m_rows.at(row).at(column));
}

QString ReportQuery::displayText(int row, int column) const
{
    return fieldAt(row, column).asString();
}
