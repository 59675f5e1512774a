#pragma once

// Another terminal on the same year: a connection of its own to a database of the test server,
// made and used on one thread.

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QThread>

#include "data/MethodsConnection.h"
#include "data/MethodsUnit.h"

class Terminal
{
public:
    Terminal(const TConnectionInfo &info, const QString &database, const QString &name) : m_name(name)
    {
        m_db = QSqlDatabase::addDatabase(info.LocalDBConnection ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        QSqlError error;
        if (!OpenDatabase(m_db, TMethods::GetConnectionString(info, database), &error))
            m_error = error.text();
    }
    ~Terminal()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    QSqlDatabase &db() { return m_db; }
    const QString &error() const { return m_error; }

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
};

// Waits, up to a minute, until a connection to the test's database (which is the test's own, so
// any such connection is one of the test's terminals) is as the condition on pg_stat_activity
// says: waiting on a lock, sleeping in a trigger. False when none got there.
inline bool WaitForActivity(QSqlDatabase &watch, const QString &condition)
{
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QSqlQuery w(watch);
        if (w.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND ") + condition)
            && w.next() && w.value(0).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}
