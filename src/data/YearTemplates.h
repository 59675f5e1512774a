#pragma once

// The backup engine over the program's own template: a new year made from it, a backup restored
// and held against it, and the check that a restored copy is a year of a version this program
// reads. The engine itself knows no template.

#include <QSqlDatabase>
#include <QString>

#include <utility>

#include "data/BackupEngine.h"

// The template unit's verdict on a restored copy: it records the kind "year" and the schema
// version this program reads, or an earlier one (brought up when the year is opened).
class TemplateYearCheck : public RestoredYearCheck
{
public:
    QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const override;
};

// The previous year's backup restored into a new period: the template unit's verdict, and no
// dated row of the copy on or after the period's first day (a later year, or the new year's own
// backup, is no previous year).
class PreviousYearCheck : public TemplateYearCheck
{
public:
    explicit PreviousYearCheck(QString periodStart) : m_periodStart(std::move(periodStart)) {}
    QString CheckRestoredYear(QSqlDatabase &db, const QString &schema) const override;

private:
    QString m_periodStart;
};
// Why a copy is no previous year: %1 the latest date in it, %2 the new period's first day.
extern const QString MsgNotPreviousYear;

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
