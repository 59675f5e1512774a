#include "data/storage/YearStorage.h"

#include <QDir>

QString YearDatabaseFile(const QString &dataFolder, const QString &name)
{
    // Database names are case-insensitive, as on the server engine: one file per name.
    return QDir(dataFolder).filePath(name.toLower() + QStringLiteral(".db"));
}

QString BackupFileName(const QString &name, const QString &stamp)
{
    return name + QLatin1Char('(') + stamp + QStringLiteral(").BAK");
}
