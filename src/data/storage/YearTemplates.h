#pragma once

// The backup engine over the program's own template: a new year made from it, a backup restored
// and held against it, and the check that a restored copy is a year of a version this program
// reads. The engine itself knows no template.

#include <QSqlDatabase>
#include <QString>

#include <utility>

#include "data/storage/BackupEngine.h"
#include "data/storage/RestoredYear.h"

// The template unit's verdict on a restored copy: it records the kind "year" and the schema
// version this program reads, or an earlier one (brought up when the year is opened).
class TemplateYearCheck : public RestoredYearCheck
{
public:
    QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const override;
    // Values the program never writes (RestoredValueProblems).
    QString CheckRestoredValues(QSqlDatabase &db, const QString &schema, QString *error) const override;
};

// The previous year's backup restored into a new period: the template unit's verdict, and no
// dated row of the copy on or after the period's first day (a later year, or the new year's own
// backup, is no previous year).
class PreviousYearCheck : public TemplateYearCheck
{
public:
    explicit PreviousYearCheck(QString periodStart) : m_periodStart(std::move(periodStart)) {}
    // Besides: the copy is the year previous names (its firm and fiscal year, as the copy records
    // them at its backup), and its documents lie inside previous's dates.
    PreviousYearCheck(QString periodStart, TYearIdentity previous)
        : m_periodStart(std::move(periodStart)), m_previous(std::move(previous)), m_identified(true)
    {
    }
    QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const override;

private:
    QString CheckIdentity(QSqlDatabase &db, const QString &schema) const;
    QString m_periodStart;
    TYearIdentity m_previous;
    bool m_identified = false;
};
// Why a copy is no previous year: %1 the latest date in it, %2 the new period's first day.
extern const QString MsgNotPreviousYear;
// A copy that records no firm and year: %1 the fiscal year expected, %2 its firm's name.
extern const QString MsgBackupNamesNoYear;
// Another firm's or another year's copy: %1 its fiscal year, %2 its firm's name, %3 and %4 those expected.
extern const QString MsgBackupOfAnotherYear;
// A copy with a document outside its year: %1 its fiscal year, %2 its firm, %3 the date, %4 and %5 the year's dates.
extern const QString MsgBackupOutsideItsYear;

// Creates a year from the template unit: on SQLite a copy of the year template file at
// sqliteTemplatePath (built first when missing or outdated); on PostgreSQL the template SQL.
EngineResult CreateYearFromTemplate(const BackupEngine &engine, const QString &name,
                                    const QString &sqliteTemplatePath);

// Restores a backup over a year, held against the template unit's year and TemplateYearCheck.
EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath);
// The same, held against check instead.
EngineResult RestoreYearFromBackup(const BackupEngine &engine, const QString &name, const QString &backupFile,
                                   const QString &sqliteTemplatePath, const RestoredYearCheck &check);
