/*
 * Builds SQL fragments with positional placeholders and keeps the bound values in the order of
 * those placeholders. The factories that take a column check its name first, because it goes into
 * the SQL text itself, while values go only into the list. Fragments are then combined through
 * join, which puts the right side's text and values after the left side's, so the two stay in
 * step.
 */
#include "platform/SqlCondition.h"

#include "platform/DbEngine.h"

#include <stdexcept>

namespace {
// Splits the name at its dots and throws when there are more than two parts or one of them is no
// identifier: "a.b.c" is refused whatever its parts are.
void requireColumn(const QString &column)
{
    const auto parts = column.split(QLatin1Char('.'));
    for (const QString &p : parts)
        if (parts.size() > 2 || !IsSqlIdentifier(p))
            throw std::invalid_argument("not a column name: " + column.toStdString());
}

// "?, ?, ?" for n values.
QString placeholders(qsizetype n)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), n);
    return marks.join(QStringLiteral(", "));
}
}

const QString LikeEscapeClause = QStringLiteral(" ESCAPE '!'");

SqlCondition::SqlCondition(QString sql, QVariantList values) : m_sql(std::move(sql)), m_values(std::move(values)) {}

SqlCondition SqlCondition::equals(const QString &column, const QVariant &value)
{
    requireColumn(column);
    return SqlCondition(column + QStringLiteral(" = ?"), {value});
}

SqlCondition SqlCondition::like(const QString &column, const QString &text, LikeMode mode)
{
    requireColumn(column);
    // Escaping has to come before the wildcards are added, or they would be escaped too. With
    // Contains, "50%" becomes "50!%" and then "%50!%%".
    QString pattern = EscapeLikeText(text);
    switch (mode) {
    case LikeMode::Contains: pattern = QLatin1Char('%') + pattern + QLatin1Char('%'); break;
    case LikeMode::StartsWith: pattern += QLatin1Char('%'); break;
    case LikeMode::EndsWith: pattern.prepend(QLatin1Char('%')); break;
    case LikeMode::Exact: break;
    }
    return SqlCondition(column + QStringLiteral(" LIKE ?") + LikeEscapeClause, {pattern});
}

SqlCondition SqlCondition::between(const QString &column, const QVariant &from, const QVariant &to)
{
    requireColumn(column);
    return SqlCondition(column + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
}

SqlCondition SqlCondition::notEquals(const QString &column, const QVariant &value)
{
    requireColumn(column);
    return SqlCondition(column + QStringLiteral(" <> ?"), {value});
}

SqlCondition SqlCondition::atLeast(const QString &column, const QVariant &value)
{
    requireColumn(column);
    return SqlCondition(column + QStringLiteral(" >= ?"), {value});
}

SqlCondition SqlCondition::atMost(const QString &column, const QVariant &value)
{
    requireColumn(column);
    return SqlCondition(column + QStringLiteral(" <= ?"), {value});
}

SqlCondition SqlCondition::in(const QString &column, const QVariantList &values)
{
    requireColumn(column);
    if (values.isEmpty())
        return never();
    return SqlCondition(column + QStringLiteral(" IN (") + placeholders(values.size()) + QLatin1Char(')'), values);
}

SqlCondition SqlCondition::notIn(const QString &column, const QVariantList &values)
{
    requireColumn(column);
    // An empty condition is skipped by join and gives no WHERE, which is how every row is kept.
    if (values.isEmpty())
        return SqlCondition();
    return SqlCondition(column + QStringLiteral(" NOT IN (") + placeholders(values.size()) + QLatin1Char(')'), values);
}

SqlCondition SqlCondition::never()
{
    return SqlCondition(QStringLiteral("1 = 0"));
}

// Both sides get brackets, so the order of the calls decides the grouping: a, orElse b, andAlso c
// gives ((a) OR (b)) AND (c).
SqlCondition &SqlCondition::join(const QString &op, const SqlCondition &other)
{
    if (other.isEmpty())
        return *this;
    if (isEmpty()) {
        *this = other;
        return *this;
    }
    m_sql = QLatin1Char('(') + m_sql + QStringLiteral(") ") + op + QStringLiteral(" (") + other.m_sql + QLatin1Char(')');
    m_values += other.m_values;
    return *this;
}

SqlCondition &SqlCondition::andAlso(const SqlCondition &other) { return join(QStringLiteral("AND"), other); }

SqlCondition &SqlCondition::orElse(const SqlCondition &other) { return join(QStringLiteral("OR"), other); }

// Adds no space, bracket or operator: the fragment brings its own leading space, and its values
// must follow the order of its placeholders.
SqlCondition &SqlCondition::append(const QString &fixedSql, const QVariantList &values)
{
    m_sql += fixedSql;
    m_values += values;
    return *this;
}

// Text of blanks only counts as empty, so no bare WHERE is produced.
QString SqlCondition::whereClause() const
{
    return isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_sql;
}

QString EscapeLikeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c.isNull())
            continue;
        // The escape character is doubled as well: "a_b!" becomes "a!_b!!".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            out.append(QLatin1Char('!'));
        out.append(c);
    }
    return out;
}
