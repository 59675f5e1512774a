// The units of src/data and of its storage layer (a header and its source) depend one way: no
// unit includes, through others, a unit that includes it. A circle is named unit by unit.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using Includes = QMap<QString, QSet<QString>>; // unit -> the units of data it includes

Includes ReadDataIncludes()
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#include\s+"data/((?:storage/)?\w+)\.h")"),
                                            QRegularExpression::MultilineOption);
    Includes units;
    for (const QString folder : {QString(), QStringLiteral("storage/")}) {
        const QDir dir(QStringLiteral(TARNOLIS_SOURCE_DIR "/src/data/") + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
            const QString unit = folder + name.section(QLatin1Char('.'), 0, 0);
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QSet<QString> &used = units[unit];
            for (auto it = include.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
                if (const QString other = it.next().captured(1); other != unit)
                    used.insert(other);
        }
    }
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

TEST(DataUnits, ACircleOfIncludesIsFound)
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

TEST(DataUnits, IncludeEachOtherInNoCircle)
{
    const Includes units = ReadDataIncludes();
    ASSERT_GT(units.size(), 30) << "the data units were not found under " TARNOLIS_SOURCE_DIR;
    const QStringList circle = FirstCircle(units);
    EXPECT_TRUE(circle.isEmpty()) << "units of data include each other: " << circle.join(QStringLiteral(" -> ")).toStdString();
}

} // namespace
