/*
 * Builds the SQL test that a column holds one of a set of codes. The codes are sorted, stripped of
 * duplicates and cut into runs, and the number of values those runs would bind decides the form:
 * ranges plus a list with a placeholder per value, or a single text parameter that the database
 * expands into rows. The engine argument matters only for the second form.
 */
#include "platform/SqlCodes.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <stdexcept>

SqlCondition CodesIn(const QString &column, std::vector<std::int64_t> codes, DbEngine engine)
{
    const QStringList parts = column.split(QLatin1Char('.'));
    for (const QString &part : parts)
        if (parts.size() > 2 || !IsSqlIdentifier(part))
            throw std::invalid_argument("not a column name: " + column.toStdString());
    // std::unique drops only neighbouring duplicates and the run search needs ascending order, so
    // the sort comes first.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    if (codes.empty())
        return SqlCondition::never();
    QStringList terms;
    QVariantList values, singles;
    for (std::size_t i = 0; i < codes.size();) {
        std::size_t j = i;
        // codes[j] + 1 cannot overflow: a code with a larger one after it is below the maximum.
        while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1)
            ++j;
        // Three or more codes make a range: 1, 2, 3, 7, 8 gives BETWEEN 1 AND 3 and leaves 7 and 8
        // as singles.
        if (j - i >= 2) {
            terms << column + QStringLiteral(" BETWEEN ? AND ?");
            values << qlonglong(codes[i]) << qlonglong(codes[j]);
        } else {
            for (std::size_t k = i; k <= j; ++k)
                singles << qlonglong(codes[k]);
        }
        i = j + 1;
    }
    if (values.size() + singles.size() <= MaxBoundCodes) {
        if (!singles.isEmpty()) {
            QStringList marks;
            marks.fill(QStringLiteral("?"), singles.size());
            terms << column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
            // The IN term is the last one, so its values go after the range bounds.
            values += singles;
        }
        if (terms.size() == 1)
            return SqlCondition(terms.front(), values);
        return SqlCondition(QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);
    }
    QString list;
    list.reserve(qsizetype(codes.size()) * 9);
    for (std::int64_t code : codes) {
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += QString::number(code);
    }
    if (engine == DbEngine::PostgreSQL)
        return SqlCondition(column + QStringLiteral(" IN (SELECT unnest(CAST(? AS bigint[])))"),
                            {QLatin1Char('{') + list + QLatin1Char('}')});
    return SqlCondition(column + QStringLiteral(" IN (SELECT value FROM json_each(?))"),
                        {QLatin1Char('[') + list + QLatin1Char(']')});
}
