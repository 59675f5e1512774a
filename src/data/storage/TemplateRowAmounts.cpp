#include "data/storage/TemplateRowAmounts.h"

#include <QList>
#include <QRegularExpression>

#include <cmath>
#include <utility>

#include "data/storage/GoodsStockScale.h"
#include "data/storage/TemplateRowIds.h"

std::int64_t DivideHalfEven(__int128 value, __int128 divisor)
{
    const bool negative = value < 0;
    if (negative)
        value = -value;
    __int128 quotient = value / divisor;
    const __int128 twice = (value % divisor) * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 == 1))
        ++quotient;
    return std::int64_t(negative ? -quotient : quotient);
}

std::int64_t RowTotalPrice(std::int64_t Price, double Quantity)
{
    // A quantity no row can hold has no amount (the row's rules refuse it first).
    if (!std::isfinite(Quantity) || std::fabs(Quantity) * GoodsStockScale >= 1e18)
        return 0;
    return DivideHalfEven(__int128(Price) * std::llround(Quantity * GoodsStockScale), GoodsStockScale);
}

QString RowTotalPriceSql(const QString &Price, const QString &Quantity)
{
    // Both factors whole: the price, and the quantity in ten-thousandths (read as a decimal, so that
    // 0.1 is 1,000 of them on either engine). The product is taken in parts, each within 64 bits
    // for any row up to the largest amount: p x q / s = p x (q / s) + (p / s) x (q % s)
    // + (p % s) x (q % s) / s, the last part's remainder deciding the rounding.
    const QString scale = QString::number(GoodsStockScale);
    const QString p = QStringLiteral("ABS(CAST(COALESCE(%1, 0) AS BIGINT))").arg(Price);
    const QString q = QStringLiteral("ABS(CAST(ROUND(CAST(COALESCE(%1, 0) AS NUMERIC) * %2) AS BIGINT))").arg(Quantity, scale);
    const QString tail = QStringLiteral("((%1 % %3) * (%2 % %3))").arg(p, q, scale);
    const QString whole = QStringLiteral("(%1 * (%2 / %3) + (%1 / %3) * (%2 % %3) + %4 / %3)").arg(p, q, scale, tail);
    const QString half = QString::number(GoodsStockScale / 2);
    const QString rounded = QStringLiteral("(%1 + CASE WHEN %2 % %3 > %4 OR (%2 % %3 = %4 AND %1 % 2 = 1) THEN 1 ELSE 0 END)")
                                .arg(whole, tail, scale, half);
    return QStringLiteral("(CASE WHEN (COALESCE(%1, 0) < 0) = (COALESCE(%2, 0) < 0) THEN 1 ELSE -1 END * %3)")
        .arg(Price, Quantity, rounded);
}

namespace {

struct TDerivedColumn {
    QString name;
    QString expression;
};

const QString TaxAndDuty = QStringLiteral("COALESCE(Tax, 0) + COALESCE(Duty, 0)");

// The derived columns of the two row tables, in their order.
QList<std::pair<QString, QList<TDerivedColumn>>> derivedColumns()
{
    const QString amount = RowTotalPriceSql(QStringLiteral("Price"), QStringLiteral("Quantity"));
    const QString net = amount + QStringLiteral(" - COALESCE(DiscountAmount, 0)");
    return {
        {QStringLiteral("Jobs_Sale_Detail"),
         {{QStringLiteral("TotalPrice"), amount},
          {QStringLiteral("NetAmount"), net},
          {QStringLiteral("SumTaxDuty"), TaxAndDuty},
          {QStringLiteral("SumAmount"), net + QStringLiteral(" + ") + TaxAndDuty}}},
        {QStringLiteral("Jobs_Purchase_Detail"),
         {{QStringLiteral("TotalPrice"), amount},
          {QStringLiteral("SumTaxDuty"), TaxAndDuty},
          {QStringLiteral("SumAmount"), amount + QStringLiteral(" + ") + TaxAndDuty}}},
    };
}

QString columnDefinition(const TDerivedColumn &column)
{
    return QStringLiteral("%1 BIGINT GENERATED ALWAYS AS (%2) STORED").arg(column.name, column.expression);
}

// The table's definition with each derived column's line made anew; empty when one is missing.
QString redefined(QString definition, const QList<TDerivedColumn> &columns)
{
    for (const TDerivedColumn &column : columns) {
        const QRegularExpression line(QStringLiteral("^([ \\t]*)%1\\s+BIGINT\\s+GENERATED\\s+ALWAYS\\s+AS\\s+\\(.*\\)\\s+STORED")
                                          .arg(column.name),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(definition);
        if (!m.hasMatch())
            return {};
        definition.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + columnDefinition(column));
    }
    return definition;
}

// Each view named made again by its latest definition in the year before.
QStringList viewsMadeAgain(const QStringList &yearBefore, const QStringList &views)
{
    QStringList statements;
    for (const QString &view : views) {
        const QRegularExpression made(QStringLiteral("^CREATE VIEW %1 AS\\b").arg(view));
        QString latest;
        for (const QString &before : yearBefore)
            if (made.match(before).hasMatch())
                latest = before;
        if (latest.isEmpty())
            return {QStringLiteral("SELECT no_definition_of_the_view_%1").arg(view)}; // fails where it runs
        statements << latest;
    }
    return statements;
}

} // namespace

QStringList RowAmountsStatements(DbEngine engine, const QStringList &yearBefore, const QStringList &droppedViews)
{
    if (yearBefore.isEmpty())
        return {QStringLiteral("SELECT no_year_before_the_row_amounts")}; // fails where it runs
    QStringList statements;
    if (engine == DbEngine::SQLite) {
        // SQLite changes no generated column in place: the tables are made anew with their rows.
        QList<std::pair<QString, TTableRedefinition>> tables;
        for (const auto &table : derivedColumns()) {
            const QList<TDerivedColumn> columns = table.second;
            tables.append({table.first, [columns](const QString &definition) { return redefined(definition, columns); }});
        }
        statements = SqliteTableRebuildStatements(yearBefore, tables);
        if (statements.isEmpty())
            return {QStringLiteral("SELECT no_rebuild_of_the_row_tables")};
    } else {
        // Dropped and added again in their order, so the columns keep their places; adding a
        // stored column computes it for every row.
        for (const auto &[table, columns] : derivedColumns()) {
            QStringList drops, adds;
            for (const TDerivedColumn &column : columns) {
                drops << QStringLiteral("DROP COLUMN ") + column.name;
                adds << QStringLiteral("ADD COLUMN ") + columnDefinition(column);
            }
            statements << QStringLiteral("ALTER TABLE %1 %2").arg(table, drops.join(QStringLiteral(", ")))
                       << QStringLiteral("ALTER TABLE %1 %2").arg(table, adds.join(QStringLiteral(", ")));
        }
    }
    return statements << viewsMadeAgain(yearBefore, droppedViews);
}
