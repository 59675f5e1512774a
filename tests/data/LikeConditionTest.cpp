/*
 * Checks that text typed by a user is matched literally by SqlCondition::like, on both engines and
 * with both string settings of PostgreSQL. The fixture fills a small table with names that contain
 * pattern characters and with near misses, and each case is run as a real query against it.
 */
#include "YearTestSupport.h"

namespace {

// Rows whose names hold the characters a LIKE pattern would otherwise read as its own.
class LikeCondition : public YearDataBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(YearDataBase::SetUp());
        exec(QStringLiteral("CREATE TABLE LikeRows (Name TEXT)"));
        for (const QString &name : names)
            exec(QStringLiteral("INSERT INTO LikeRows (Name) VALUES (?)"), {name});
    }

    QStringList matching(const SqlCondition &condition)
    {
        QSqlQuery q(module.ADOConn);
        SqlCondition select(QStringLiteral("SELECT Name FROM LikeRows"));
        // Text and bound values are appended together, so the placeholders and their values stay
        // in step.
        select.append(condition.whereClause(), condition.values());
        select.append(QStringLiteral(" ORDER BY Name"));
        // A failed statement comes back as a row of its own, which matches no expected list and
        // puts the database's error into the test output.
        if (!RunStatement(q, select))
            return {QStringLiteral("failed: ") + q.lastError().text()};
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // The pairs are chosen to catch a missed escape: an unescaped "a_b" would also find "aXb",
    // "a!b" and "a\b".
    const QStringList names{QStringLiteral("50%"), QStringLiteral("50x"), QStringLiteral("a!b"), QStringLiteral("a\\b"),
                            QStringLiteral("a_b"), QStringLiteral("aXb"), QStringLiteral("zzz")};
};

} // namespace

TEST_P(LikeCondition, UserTextMatchesLiterallyWhateverTheServersStringSetting)
{
    // The expected rows show that a NUL is dropped before matching: z, NUL, zz must find "zzz".
    const QString nul(QChar(0));
    const struct {
        const char *label;
        QString text;
        QStringList found;
    } cases[] = {
        {"percent", QStringLiteral("50%"), {QStringLiteral("50%")}},
        {"underscore", QStringLiteral("a_b"), {QStringLiteral("a_b")}},
        {"escape character", QStringLiteral("a!b"), {QStringLiteral("a!b")}},
        {"backslash", QStringLiteral("a\\b"), {QStringLiteral("a\\b")}},
        {"a NUL before the text", nul + QStringLiteral("zzz"), {QStringLiteral("zzz")}},
        {"a NUL inside the text", QStringLiteral("z") + nul + QStringLiteral("zz"), {QStringLiteral("zzz")}},
    };
    // With the setting off, PostgreSQL reads a backslash in an ordinary literal as an escape.
    // SQLite has no such setting and runs once.
    const QList<QString> settings = GetParam() == DbEngine::PostgreSQL
                                        ? QList<QString>{QStringLiteral("on"), QStringLiteral("off")}
                                        : QList<QString>{QString()};
    for (const QString &setting : settings) {
        if (setting == QLatin1String("off")) {
            // The server's own setting, as the connection finds it when it opens.
            exec(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(server.pgDataBase()));
            module.ADOConn.close(); // a binding keeps an open connection; the setting is read by a new one
            ASSERT_TRUE(TMethods::ConnectToDataBase(server.on(TestYear), module.ADOConn));
            // Makes sure the new connection really runs with the setting off; otherwise this round
            // would silently repeat the first.
            ASSERT_EQ(value(QStringLiteral("SHOW standard_conforming_strings")).toString(), QStringLiteral("off"));
        }
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.label) + " " + setting.toStdString());
            EXPECT_EQ(matching(SqlCondition::like(QStringLiteral("Name"), c.text)), c.found);
        }
        EXPECT_EQ(matching(SqlCondition::like(QStringLiteral("Name"), QStringLiteral("50"), SqlCondition::LikeMode::StartsWith)),
                  (QStringList{QStringLiteral("50%"), QStringLiteral("50x")}));
    }
}

INSTANTIATE_ON_BOTH_ENGINES(LikeCondition);
