/*
 * Opens a SQLite file in a temporary folder under a uniquely named connection, so several
 * instances can coexist, and runs every statement through it.
 */
#include "support/TempSqliteDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

TempSqliteDb::TempSqliteDb() : m_name(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(dir.filePath(QStringLiteral("test.db")));
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
}

TempSqliteDb::~TempSqliteDb()
{
    db.close();
    // The member's handle is released first, because Qt warns about removing a connection still in
    // use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void TempSqliteDb::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    // A failed assertion leaves only this method; the calling test continues.
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

QVariant TempSqliteDb::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    // A query that yields no row also fails the test, and returns an invalid QVariant.
    if (!q.exec() || !q.next()) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}
