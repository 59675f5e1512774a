#pragma once

// Reads a list of the data layer the way a grid or a print does, for the list tests.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "data/MethodsUnit.h"

// The rows of a list in its order, each as the named columns joined by "|" (NULL for a null);
// one line "failed" when the list did not open.
inline QStringList ListRows(const TListQuery &list, const QStringList &columns)
{
    QSqlQuery query;
    if (!TMethods::OpenSQLQuery(query, list))
        return {QStringLiteral("failed")};
    QStringList out;
    while (query.next()) {
        QStringList cells;
        for (const QString &column : columns) {
            const int index = query.record().indexOf(column);
            if (index < 0)
                return {QStringLiteral("no column ") + column};
            const QVariant value = query.value(index);
            cells << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The column names of a list, lower case (PostgreSQL folds them).
inline QStringList ListColumns(const TListQuery &list)
{
    QSqlQuery query;
    if (!TMethods::OpenSQLQuery(query, list))
        return {QStringLiteral("failed")};
    QStringList names;
    for (int i = 0; i < query.record().count(); ++i)
        names << query.record().fieldName(i).toLower();
    return names;
}
