#pragma once

// A SQLite database in a temporary file, closed and removed with the fixture.
//
//     TempSqliteDb db;
//     db.exec("CREATE TABLE t (...)");
//     DataSet ds(db.db, "Tbl_T");

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

class TempSqliteDb
{
public:
    TempSqliteDb();
    ~TempSqliteDb();
    TempSqliteDb(const TempSqliteDb &) = delete;
    TempSqliteDb &operator=(const TempSqliteDb &) = delete;

    // Runs one statement with bound values; fails the test when it fails.
    void exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    QTemporaryDir dir;
    QSqlDatabase db;

private:
    QString m_name;
};
