/*
 * Tells the engine from the connection's driver, and checks, makes and quotes names for SQL text,
 * each check matching the entire name through WholeText.
 */
#include "platform/DbEngine.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
// Anchored at both ends of the text: "$" alone would also end before a final line break.
QRegularExpression WholeText(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}
}

DbEngine EngineOf(const QSqlDatabase &db)
{
    // Any driver but QPSQL, even none, counts as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? DbEngine::PostgreSQL : DbEngine::SQLite;
}

bool IsSqlIdentifier(const QString &name)
{
    // One leading character plus up to 62 more: at most 63, PostgreSQL's default limit.
    static const QRegularExpression re = WholeText(QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,62}"));
    return re.match(name).hasMatch();
}

bool IsValidDatabaseName(const QString &name)
{
    static const QRegularExpression re = WholeText(QStringLiteral("[A-Za-z]{1,10}[0-9]{4}"));
    return re.match(name).hasMatch();
}

bool IsScratchName(const QString &name)
{
    static const QRegularExpression re = WholeText(QStringLiteral("tarnolis_[a-z]{1,20}_[0-9a-f]{16}"));
    return re.match(name).hasMatch();
}

QString NewScratchName(const QString &job)
{
    const quint64 n = QRandomGenerator::system()->generate64();
    // Padding keeps 16 digits: 255 ends in 00000000000000ff. IsScratchName accepts the result only
    // if job is 1 to 20 lowercase letters.
    return QStringLiteral("tarnolis_") + job + QLatin1Char('_') + QStringLiteral("%1").arg(n, 16, 16, QLatin1Char('0'));
}

QString QuoteIdentifier(const QString &name)
{
    // The name a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
