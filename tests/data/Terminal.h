#pragma once

// Another terminal on the same year: a connection of its own to a database of the test server,
// made and used on one thread.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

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
