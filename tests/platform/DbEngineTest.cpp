/*
 * Pins down which texts pass as database names, SQL identifiers and scratch names, and how quoting
 * keeps an embedded quote inside the name.
 */
#include <gtest/gtest.h>

#include "platform/DbEngine.h"

TEST(NameChecks, MatchTheWholeText)
{
    // Ten letters before the four digits still make a database name, eleven do not, though the
    // longer text remains an identifier. The newline rows matter because a pattern ending in $
    // would also match before a final newline.
    const struct {
        const char *text;
        bool databaseName, identifier;
    } cases[] = {
        {"Tar1405", true, true},
        {"tar1405", true, true},
        {"Abcdefghij1405", true, true},
        {"Tar1405\n", false, false},
        {"\nTar1405", false, false},
        {"Tar1405\r\n", false, false},
        {"Tar 1405", false, false},
        {"Abcdefghijk1405", false, true},
        {"Tar14051", false, true},
        {"Tar_1405", false, true},
        {"1405", false, false},
        {"", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidDatabaseName(QString::fromLatin1(c.text)), c.databaseName);
        EXPECT_EQ(IsSqlIdentifier(QString::fromLatin1(c.text)), c.identifier);
    }
}

TEST(NameChecks, ScratchNamesAreNoYearsAndQuotedNamesStayNames)
{
    const QString scratch = NewScratchName(QStringLiteral("restore"));
    EXPECT_TRUE(IsScratchName(scratch)) << scratch.toStdString();
    EXPECT_FALSE(IsValidDatabaseName(scratch));
    EXPECT_NE(NewScratchName(QStringLiteral("restore")), scratch);
    EXPECT_FALSE(IsScratchName(scratch + QLatin1Char('\n')));
    EXPECT_FALSE(IsScratchName(QStringLiteral("tarnolis_restore_0000")));
    EXPECT_EQ(QuoteIdentifier(QStringLiteral("tar1405")), QStringLiteral("\"tar1405\""));
    // The inner quote is doubled, so a"b becomes "a""b" and cannot end the quoted name early.
    EXPECT_EQ(QuoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}
