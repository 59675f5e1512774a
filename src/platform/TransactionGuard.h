#pragma once

#include <QSqlDatabase>
#include <QString>

// Opens a transaction on a connection and rolls it back unless commit() is called.
// Guards nest: an inner guard on a connection that already has one open uses a
// savepoint, so a procedure that runs inside a rule's transaction stays atomic with it.
class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when the transaction could not be started; lastError() says why.
    bool isActive() const { return m_active; }
    bool commit();
    void rollback();
    QString lastError() const { return m_error; }

    // Depth of open guards on a connection (0 = none).
    static int depth(const QSqlDatabase &db);

private:
    bool exec(const QString &sql);

    QSqlDatabase m_db;
    QString m_savepoint; // empty for the outermost guard
    bool m_active = false;
    QString m_error;
};
