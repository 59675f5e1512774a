#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// A piece of SQL with positional placeholders ("?") and the values to bind to them.
// Filters, conditions and whole statements travel as this type, so a user's value is
// never spliced into SQL text.
class SqlCondition
{
public:
    SqlCondition() = default;
    explicit SqlCondition(QString sql, QVariantList values = {});

    // column = value; the column name must be a plain identifier (optionally "alias.column").
    static SqlCondition equals(const QString &column, const QVariant &value);
    // column LIKE pattern, with % and _ in the user's text matched literally; NUL characters
    // are dropped from the text (SQLite would end the pattern there and match every row).
    enum class LikeMode { Contains, StartsWith, EndsWith, Exact };
    static SqlCondition like(const QString &column, const QString &text, LikeMode mode = LikeMode::Contains);
    // column BETWEEN a AND b
    static SqlCondition between(const QString &column, const QVariant &from, const QVariant &to);
    // column <> value, column >= value, column <= value
    static SqlCondition notEquals(const QString &column, const QVariant &value);
    static SqlCondition atLeast(const QString &column, const QVariant &value);
    static SqlCondition atMost(const QString &column, const QVariant &value);
    // column IN (?, ?, ...) and column NOT IN (...). An empty list matches no row for IN and every
    // row for NOT IN (SQL has no empty list).
    static SqlCondition in(const QString &column, const QVariantList &values);
    static SqlCondition notIn(const QString &column, const QVariantList &values);
    // A condition no row meets, where a filter leaves nothing to choose.
    static SqlCondition never();

    // Joins with " AND "; an empty side leaves the other as it is.
    SqlCondition &andAlso(const SqlCondition &other);
    SqlCondition &orElse(const SqlCondition &other);
    // Appends raw text (fixed fragments of our own code only) and values.
    SqlCondition &append(const QString &fixedSql, const QVariantList &values = {});

    bool isEmpty() const { return m_sql.trimmed().isEmpty(); }
    const QString &sql() const { return m_sql; }
    const QVariantList &values() const { return m_values; }

    // " WHERE <sql>" or nothing.
    QString whereClause() const;

    bool operator==(const SqlCondition &) const = default;

private:
    SqlCondition &join(const QString &op, const SqlCondition &other);

    QString m_sql;
    QVariantList m_values;
};

// The ESCAPE clause that goes with EscapeLikeText. Its character is no escape in a string
// literal, so the clause reads the same whether standard_conforming_strings is on or off.
extern const QString LikeEscapeClause; // " ESCAPE '!'"

// Escapes % _ and the escape character itself for a LIKE pattern with LikeEscapeClause, and
// drops NUL characters.
QString EscapeLikeText(const QString &text);
