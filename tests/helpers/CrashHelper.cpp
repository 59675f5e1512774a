// A program the crash tests start and kill midway: it backs a year up, or restores a backup over
// it, again and again until it is killed, on the engine and storage its arguments name.
//
//   tarnolis_crash_helper backup|restore sqlite|postgresql <data folder> <year> <backup folder or file>
//                         <SQLite template file> [<PostgreSQL database>]
//
// PostgreSQL is reached as the tests reach it (TARNOLIS_PG_*); the last argument names the database.
#include <cstdio>

#include <QCoreApplication>
#include <QFile>

#include "data/BackupFixture.h"

using namespace backup_fixture;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: backup|restore sqlite|postgresql folder year file template [database]\n");
        return 2;
    }
    const bool restore = args[0] == QLatin1String("restore");
    YearStorage storage;
    if (args[1] == QLatin1String("postgresql")) {
        if (!PostgresFromEnvironment(&storage))
            return 2;
        if (args.size() > 6)
            storage.database = args[6];
    }
    storage.dataFolder = args[2];
    const QString year = args[3];
    YearTemplate source;
    source.sqliteFile = args[5];
    source.postgresInstaller = [](QSqlDatabase &d, const QString &) { return InstallYear(d); };
    const BackupEngine engine(storage);
    const MarkerCheck check;
    for (int round = 1;; ++round) {
        const EngineResult r = restore ? engine.Restore(year, args[4], source, check)
                                       : engine.Backup(year, args[4], QString::number(round));
        std::printf("%d %s\n", round, r.ok() ? "ok" : qPrintable(r.message));
        std::fflush(stdout);
        if (!r.ok())
            return 1;
        if (!restore)
            QFile::remove(r.file);
    }
}
