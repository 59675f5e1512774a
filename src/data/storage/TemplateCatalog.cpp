/*
 * Tells whether a table, view or column name belongs to the database templates by reading the
 * template SQL itself. On first use catalog() runs readTemplate over the main and then the year
 * template, which takes each statement as a view, an added column or a table body and records the
 * names in lower case. Both public functions then look names up in that one constant catalogue.
 */
#include "data/storage/TemplateCatalog.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "data/storage/TemplateUnit.h"
#include "platform/DbEngine.h"

namespace {

struct Catalog {
    QHash<QString, QSet<QString>> tableColumns; // lower-case names
    QSet<QString> views;
};

QString withoutComments(const QString &statement)
{
    // The patterns in readTemplate are anchored to the start of a statement, so a comment line
    // left in front of CREATE would hide it from them.
    QStringList kept;
    for (const QString &line : statement.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            kept << line;
    return kept.join(QLatin1Char('\n'));
}

// The items of a CREATE TABLE body, split at commas outside parentheses.
QStringList bodyItems(const QString &body)
{
    QStringList items;
    int depth = 0;
    QString current;
    for (const QChar c : body) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // A comma inside parentheses belongs to its item: A NUMERIC(10, 2), B TEXT gives two
        // items, not three.
        if (c == QLatin1Char(',') && depth == 0) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    items << current;
    return items;
}

void readTemplate(TemplateKind kind, Catalog &catalog)
{
    static const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\w+)\s*\()"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createView(QStringLiteral(R"(^\s*CREATE\s+VIEW\s+(\w+))"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression addColumn(QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\w+)\s+ADD\s+COLUMN\s+(\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> constraintWords{QStringLiteral("primary"), QStringLiteral("check"),
                                               QStringLiteral("unique"), QStringLiteral("foreign"),
                                               QStringLiteral("constraint")};
    for (const QString &raw : SplitSqlStatements(TemplateSql(kind))) {
        const QString statement = withoutComments(raw);
        if (const auto view = createView.match(statement); view.hasMatch()) {
            catalog.views.insert(view.captured(1).toLower());
            continue;
        }
        if (const auto added = addColumn.match(statement); added.hasMatch()) {
            catalog.tableColumns[added.captured(1).toLower()].insert(added.captured(2).toLower());
            continue;
        }
        const auto table = createTable.match(statement);
        if (!table.hasMatch())
            continue;
        // The match ends just past the opening parenthesis, and the last closing one ends the
        // body. For CREATE TABLE T (A INT) these are 16 and 21, so the body is A INT.
        const int open = table.capturedEnd(0);
        const int close = statement.lastIndexOf(QLatin1Char(')'));
        // Fetching the entry creates it, and a table found in both templates gathers the columns
        // of both in one set.
        QSet<QString> &columns = catalog.tableColumns[table.captured(1).toLower()];
        for (const QString &item : bodyItems(statement.mid(open, close - open))) {
            // A column definition begins with its name, while a table rule begins with a word such
            // as PRIMARY or CHECK and adds no column.
            const QString first = item.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLower();
            if (!first.isEmpty() && !constraintWords.contains(first))
                columns.insert(first);
        }
    }
}

const Catalog &catalog()
{
    static const Catalog instance = [] {
        Catalog c;
        readTemplate(TemplateKind::Main, c);
        readTemplate(TemplateKind::Year, c);
        return c;
    }();
    return instance;
}

} // namespace

bool IsTemplateTable(const QString &name)
{
    const QString key = name.toLower();
    return IsSqlIdentifier(name) && (catalog().tableColumns.contains(key) || catalog().views.contains(key));
}

bool IsTemplateColumn(const QString &table, const QString &column)
{
    if (!IsSqlIdentifier(table) || !IsSqlIdentifier(column))
        return false;
    const auto found = catalog().tableColumns.constFind(table.toLower());
    // For a table its own column set decides. Other names go on to the views, and one that is
    // neither gives false.
    if (found != catalog().tableColumns.constEnd())
        return found->contains(column.toLower());
    return catalog().views.contains(table.toLower());
}
