/*
 * Replaces the user and prepares the databases for shell tests. The two view classes hook their
 * Execute into a ScriptedWindows member: a test queues replies or actions, the shell code opens a
 * window, and the oldest queued entry is taken and answered. Showings are recorded for later
 * checks, and both an unscripted showing and a leftover entry fail the test. ShellDataBases must
 * be started first, then given a main or year database, and only then rows, since its inserts
 * expect the template's tables.
 */
#pragma once

// A main database and fiscal-year databases made from the template on either engine, the
// server information file, and scripted sign-in and selection windows.

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "common/PasswordUnit.h"
#include "data/DataTestSupport.h"
#include "data/storage/TemplateUnit.h"
#include "shell/LoginUnit.h"
#include "shell/SelectFirmPeriodUnit.h"
#include "support/ScriptedWindows.h"

// Answers the sign-in dialog from a script: an entry, or nothing for Cancel.
class ScriptedLoginView
{
public:
    ScriptedLoginView()
    {
        // The lambda keeps a pointer to this object, so the view has to stay at one address while
        // m_windows can still call it.
        m_windows.signIn = [this](const QStringList &names, const QString &preset, TLoginEntry &entry) {
            return Execute(names, preset, entry);
        };
    }
    // A leftover reply means the code asked less often than the test planned, so it counts as a
    // failure.
    ~ScriptedLoginView() { EXPECT_TRUE(replies.isEmpty()) << "sign-in replies left over"; }
    ScriptedLoginView &answer(const QString &user, const QString &password)
    {
        replies.append(TLoginEntry{user, password});
        return *this;
    }
    ScriptedLoginView &cancel()
    {
        replies.append(std::nullopt);
        return *this;
    }
    bool Execute(const QStringList &UserNames, const QString &PresetUser, TLoginEntry &Entry)
    {
        // Names and preset are recorded before the script is consulted, so even a showing without
        // a reply appears in the lists.
        lists.append(UserNames);
        presets.append(PresetUser);
        if (replies.isEmpty()) {
            ADD_FAILURE() << "sign-in dialog shown without a scripted reply";
            return false;
        }
        // An empty optional stands for Cancel: Entry keeps what the caller had in it and the
        // result is false.
        const std::optional<TLoginEntry> reply = replies.takeFirst();
        if (reply)
            Entry = *reply;
        return reply.has_value();
    }

    QList<std::optional<TLoginEntry>> replies;
    QList<QStringList> lists;
    QStringList presets;

private:
    // Declared last and so destroyed first, while the lists used by its lambda still exist.
    ScriptedWindows m_windows;
};

// Runs one scripted action per showing of the selection window; each answers the modal result.
class ScriptedSelectionView
{
public:
    ScriptedSelectionView()
    {
        m_windows.selectFirmPeriod = [this](bool editEnabled) { return Execute(editEnabled); };
    }
    ~ScriptedSelectionView() { EXPECT_TRUE(actions.isEmpty()) << "selection actions left over"; }
    int Execute(bool EditFirmPeriodEnabled)
    {
        editEnabled.append(EditFirmPeriodEnabled);
        if (actions.isEmpty()) {
            ADD_FAILURE() << "selection window shown without a scripted action";
            return mrCancel;
        }
        // The action leaves the queue before it runs, and its return value becomes the modal
        // result.
        return actions.takeFirst()();
    }
    // Shows, picks the firm and year and presses the select button until it closes the window.
    ScriptedSelectionView &choose(int firmCode, const QString &year, bool keep = false)
    {
        // The action runs long after choose has returned, so firmCode, year and keep are captured
        // by copy.
        actions.append([=] {
            bool keepChoice = FirmPeriod::PrepareSelection();
            // keep can only switch the choice on: with keep false, the value from PrepareSelection
            // stands.
            keepChoice = keep || keepChoice;
            // ConfirmSelection gets no firm or year as arguments, so both shared tables must be
            // placed on the wanted rows before it is called.
            EXPECT_TRUE(DM_Tables->Tbl_Firm.locate(QStringLiteral("Firm_Code"), firmCode));
            EXPECT_TRUE(DM_Tables->Tbl_Period.locate(QStringLiteral("Fiscal_Year"), year));
            return FirmPeriod::ConfirmSelection(true, true, keepChoice) ? mrOk : mrCancel;
        });
        return *this;
    }
    ScriptedSelectionView &cancel()
    {
        // Cancelling still runs PrepareSelection, so whatever showing the window does happens here
        // too.
        actions.append([] {
            FirmPeriod::PrepareSelection();
            return int(mrCancel);
        });
        return *this;
    }

    QList<std::function<int()>> actions;
    QList<bool> editEnabled;

private:
    ScriptedWindows m_windows;
};

// Firms, years and users on a test server, made from the program's own template.
class ShellDataBases
{
public:
    explicit ShellDataBases(DbEngine engine) : server(engine) {}

    void start()
    {
        // A fatal assertion inside a helper returns from that helper only. This wrapper passes the
        // stop on to start, and callers of the void helpers below need it likewise.
        ASSERT_NO_FATAL_FAILURE(server.start());
        QDir().mkpath(DataRoot() + QStringLiteral("Data"));
        QFile ini(ServerInfoFilePath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Server]\nInstanceName=%1\n").arg(server.info.InstanceName.text()).toUtf8());
    }

    TConnectionInfo on(const QString &name) const { return server.on(name); }

    void createMain() { createFrom(MainDataBaseName, TemplateKind::Main); }
    void createYear(const QString &name) { createFrom(name, TemplateKind::Year); }

    void run(const QString &database, const QString &sql, const QVariantList &values = {})
    {
        // The values are passed apart from the SQL text, one for each question mark and in the
        // same order.
        ASSERT_TRUE(TMethods::ExecuteSQLWithConnString(SqlCondition(sql, values),
                                                       TMethods::GetConnectionString(server.info, database)))
            << sql.toStdString();
    }
    void addFirm(int code, const QString &name, const QString &latin)
    {
        run(MainDataBaseName, QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name, Firm_Type) "
                                             "VALUES (?, ?, ?, ?)"),
            {code, name, latin, DefaultFirmType});
    }
    void addPeriod(int firmCode, const QString &year)
    {
        // The period dates are built as text: year 1403 gives 1403/01/01 to 1403/12/29. Day 29
        // exists in the last month of every Persian year, leap or not.
        run(MainDataBaseName, QStringLiteral("INSERT INTO Financial_Period2 (Firm_Code, Fiscal_Year, Begin_Period, "
                                             "End_Period) VALUES (?, ?, ?, ?)"),
            {firmCode, year, year + QStringLiteral("/01/01"), year + QStringLiteral("/12/29")});
    }
    // The stored text goes into PassWord unchanged, so the caller decides whether it is a hash or
    // a scrambled password.
    void addUser(const QString &database, const QString &user, const QString &stored, qint64 mask,
                 const QString &state = ActiveUserState)
    {
        run(database, QStringLiteral("INSERT INTO Users (Name_Family, User_Name, PassWord, UserControl, UserState) "
                                     "VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("Full ") + user, user, stored, mask, state});
    }

    // Rows of a query as texts, one list per row.
    QList<QStringList> rows(const QString &database, const QString &sql)
    {
        QList<QStringList> out;
        QSqlQuery q;
        // Fatal assertions need a void function, so a failed query is only noted here and the
        // result comes back empty.
        EXPECT_TRUE(TMethods::OpenSQLQuery(q, TMethods::GetConnectionString(server.info, database), SqlCondition(sql)));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row;
        }
        return out;
    }
    QString storedPassword(const QString &database, const QString &user)
    {
        QSqlQuery q;
        EXPECT_TRUE(TMethods::OpenSQLQuery(q, TMethods::GetConnectionString(server.info, database),
                                           SqlCondition(QStringLiteral("SELECT PassWord FROM Users WHERE User_Name = ?"),
                                                        {user})));
        // A missing user yields a null string, so a test that expects a password fails on its own
        // comparison.
        return q.next() ? q.value(0).toString() : QString();
    }

    TestServer server;

private:
    void createFrom(const QString &name, TemplateKind kind)
    {
        QString error;
        const QStringList statements = TemplateStatements(kind, server.engine(), &error);
        // Stops before the database is created when the template yields no statements, and shows
        // the template's own error.
        ASSERT_FALSE(statements.isEmpty()) << error.toStdString();
        server.createDataBase(name, statements);
    }
};
