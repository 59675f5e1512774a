// The units of src (a header and its source, named by their path under src) depend one way: no
// unit includes, through others, a unit that includes it. A circle is named unit by unit.

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Includes = QMap<QString, QSet<QString>>; // unit -> the units of src it includes

Includes ReadSourceIncludes()
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#include\s+"([\w/]+)\.h")"),
                                            QRegularExpression::MultilineOption);
    const QString root = QStringLiteral(TARNOLIS_SOURCE_DIR "/src/");
    Includes units;
    for (QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString name = path.mid(root.size());
        const QString unit = name.left(name.lastIndexOf(QLatin1Char('.')));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QSet<QString> &used = units[unit];
        for (auto match = include.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();)
            if (const QString other = match.next().captured(1); other != unit)
                used.insert(other);
    }
    // Only units of src count (a generated header or a library's is no unit of ours).
    for (QSet<QString> &used : units)
        for (auto it = used.begin(); it != used.end();)
            it = units.contains(*it) ? std::next(it) : used.erase(it);
    return units;
}

// The first circle found from unit, as the path that closes it; empty when there is none.
QStringList CircleFrom(const Includes &units, const QString &unit, QStringList &path, QSet<QString> &done)
{
    path << unit;
    for (const QString &next : units.value(unit)) {
        if (const qsizetype at = path.indexOf(next); at >= 0)
            return path.mid(at) << next;
        if (done.contains(next))
            continue;
        if (QStringList circle = CircleFrom(units, next, path, done); !circle.isEmpty())
            return circle;
    }
    path.removeLast();
    done.insert(unit);
    return {};
}

QStringList FirstCircle(const Includes &units)
{
    QSet<QString> done;
    for (auto it = units.begin(); it != units.end(); ++it) {
        QStringList path;
        if (!done.contains(it.key()))
            if (QStringList circle = CircleFrom(units, it.key(), path, done); !circle.isEmpty())
                return circle;
    }
    return {};
}

TEST(SourceUnits, ACircleOfIncludesIsFound)
{
    const Includes units{{QStringLiteral("A"), {QStringLiteral("B")}},
                         {QStringLiteral("B"), {QStringLiteral("C")}},
                         {QStringLiteral("C"), {QStringLiteral("A")}},
                         {QStringLiteral("D"), {QStringLiteral("A")}}};
    EXPECT_EQ(FirstCircle(units).size(), 4);
    const Includes layered{{QStringLiteral("A"), {QStringLiteral("B"), QStringLiteral("C")}},
                           {QStringLiteral("B"), {QStringLiteral("C")}},
                           {QStringLiteral("C"), {}}};
    EXPECT_TRUE(FirstCircle(layered).isEmpty());
}

TEST(SourceUnits, IncludeEachOtherInNoCircle)
{
    const Includes units = ReadSourceIncludes();
    ASSERT_GT(units.size(), 200) << "the units were not found under " TARNOLIS_SOURCE_DIR "/src";
    ASSERT_TRUE(units.contains(QStringLiteral("data/storage/TableNames")) && units.contains(QStringLiteral("reports/printing/ReportCatalog")));
    const QStringList circle = FirstCircle(units);
    EXPECT_TRUE(circle.isEmpty()) << "units of src include each other: " << circle.join(QStringLiteral(" -> ")).toStdString();
}

} // namespace
