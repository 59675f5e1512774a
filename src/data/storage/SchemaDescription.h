#pragma once

// The whole schema of a database as text, to tell whether a restored copy has exactly the
// objects its template makes: every table with its columns and keys, every index, view,
// trigger, sequence and routine. Two databases made by the same template describe alike,
// whatever their data, object ids or the order their objects were made in.

#include <QSqlDatabase>
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantList>

// SQLite: schema is empty (the connection's own file) or an attached database's name.
// PostgreSQL: the schema's name. The lines come sorted; false with the reason when a catalog
// query failed.
bool DescribeSchema(QSqlDatabase &db, const QString &schema, QStringList *lines, QString *error);

// The first few lines that one description has and the other lacks, empty when they are alike.
QString SchemaDifferences(const QStringList &expected, const QStringList &found);

// Every row of a catalog query (or pragma) as text, NULL as "NULL"; false with the reason.
bool ReadRowsAsText(QSqlDatabase &db, const QString &sql, const QVariantList &values, QList<QStringList> *rows, QString *error);
