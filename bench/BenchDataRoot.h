#pragma once

// A data root as the program keeps one for a firm on SQLite, for the benchmarks that start the
// program itself on it.

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "common/PasswordUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/MethodsUnit.h"
#include "data/storage/TemplateUnit.h"
#include "shell/SelectFirmPeriodUnit.h"

// Runs sql with its values on q; false with *error set (the statement after the error).
inline bool BenchExec(QSqlQuery &q, const QString &sql, const QVariantList &values, QString *error)
{
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    *error = q.lastError().text() + QStringLiteral(" in ") + sql;
    return false;
}

// Under the data root set now: the main database with the firm 100 (firmLatin) and its year 1403
// named year; the year from the template with the user (the password hashed at the real cost) and
// the rows seed writes on the year's own connection; the connection file and the year's settings
// keeping that choice, after settings has changed them. False with *error set on a failure.
inline bool PrepareBenchDataRoot(const QString &year, const QString &firmLatin, const QString &user, const QString &password,
                                 const std::function<bool(QSqlDatabase &db, QString *error)> &seed,
                                 const std::function<void(TSystemSettings &)> &settings, QString *error)
{
    TConnectionInfo info;
    info.LocalDBConnection = true;
    info.WindowsSecurity = true;
    info.DataBaseName = year;
    info.CurrentPeriod.PeriodCode = 1;
    info.CurrentPeriod.FiscalYear = QStringLiteral("1403");
    info.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
    info.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
    info.CurrentPeriod.FirmLatin = firmLatin;
    if (!QDir().mkpath(QFileInfo(YearTemplateFilePath()).absolutePath())
        || !CreateSqliteYearDatabase(YearTemplateFilePath(), DataBaseFilePath(year), error))
        return false;
    const auto run = [error](QSqlQuery &q, const QString &sql, const QVariantList &values) { return BenchExec(q, sql, values, error); };
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-root-master"));
        QSqlError opened;
        if (!OpenDatabase(db, TMethods::GetConnectionString(info, MainDataBaseName), &opened, true)) {
            *error = opened.text();
        } else if (ApplyTemplate(db, TemplateKind::Main, MainDataBaseName, error)) {
            QSqlQuery q(db);
            ok = run(q, QStringLiteral("INSERT INTO Firm2 (Firm_Code, Firm_Name, Latin_Name) VALUES (100, ?, ?)"),
                     {QStringLiteral("فروشگاه نمونه"), firmLatin})
                 && run(q, QStringLiteral("INSERT INTO Financial_Period2 (Period_Code, Firm_Code, Fiscal_Year, Begin_Period, "
                                          "End_Period) VALUES (1, 100, '1403', '1403/01/01', '1403/12/30')"),
                        {});
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-root-master"));
    if (!ok)
        return false;
    ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-root-year"));
        QSqlError opened;
        if (!OpenDatabase(db, TMethods::GetConnectionString(info, year), &opened)) {
            *error = opened.text();
        } else {
            QSqlQuery q(db);
            ok = run(q, QStringLiteral("INSERT INTO Users (Name_Family, User_Name, PassWord, UserControl, UserState) VALUES (?, ?, ?, ?, ?)"),
                     {QStringLiteral("مدير سيستم"), user, HashPassword(password), qint64(DefaultAdminRightsMask(50)),
                      ActiveUserState})
                 && seed(db, error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-root-year"));
    if (!ok)
        return false;
    SaveConnectionInfo(info);
    CurrentConnInfo = info;
    LoadSystemSettings(SystemSettingsRecord);
    SystemSettingsRecord.SaveFirmPeriodSelection = true;
    SystemSettingsRecord.SavedFirmCode = 100;
    if (settings)
        settings(SystemSettingsRecord);
    SaveSystemSettings(SystemSettingsRecord);
    return true;
}
