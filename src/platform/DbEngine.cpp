#include "platform/DbEngine.h"

#include <QRegularExpression>

DbEngine EngineOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? DbEngine::PostgreSQL : DbEngine::SQLite;
}

bool IsSqlIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

bool IsValidDatabaseName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{1,10}[0-9]{4}$"));
    return re.match(name).hasMatch();
}
