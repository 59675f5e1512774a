/*
 * Pins down how connection settings are stored: a 750-byte record with fields at set offsets, its
 * file under the data root, the database name built from firm and year, and the PostgreSQL
 * password file. The password takes its own path: the record keeps its room zeroed and reading
 * ignores what is there, while SavePgPassword writes it to the file named by PGPASSFILE. Both
 * fixtures point process-wide state at a temporary directory, so TearDown must withdraw it before
 * that directory is deleted.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/SettingsFileUnit.h"
#include "shell/SelectFirmPeriodUnit.h"

namespace {

TConnectionInfo SampleConnection()
{
    TConnectionInfo info;
    info.DataBaseName = QStringLiteral("TGM1403");
    info.DataSource = QStringLiteral("db.example:5433");
    info.InstanceName = QStringLiteral("tarnolis");
    info.LocalDBInstance = QStringLiteral("v11.0");
    info.Provider = QStringLiteral("QPSQL");
    info.UserName = QStringLiteral("کاربر");
    info.PassWord = QStringLiteral("server-secret");
    info.WindowsSecurity = false;
    info.LocalDBConnection = true;
    info.CurrentPeriod.PeriodCode = 0x1234;
    info.CurrentPeriod.FiscalYear = QStringLiteral("1403");
    info.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
    info.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
    info.CurrentPeriod.FirmLatin = QStringLiteral("TGM");
    return info;
}

// Reads a length-prefixed string: the byte at offset gives the count, and that many Windows-1256
// bytes follow. At offset 0 the count is 7 and the text TGM1403. The cast keeps counts above 127
// from turning negative.
QString TextAt(const QByteArray &image, int offset)
{
    return Cp1256::decode(image.mid(offset + 1, quint8(image[offset])));
}

class ConnectionFile : public ::testing::Test
{
protected:
    void SetUp() override { SetDataRoot(root.path()); }
    void TearDown() override { SetDataRoot(QString()); }
    QTemporaryDir root;
};

} // namespace

TEST(ConnectionRecord, FieldsSitAtTheirOffsetsAndThePasswordIsNeverWritten)
{
    const QByteArray image = ConnectionInfoToBytes(SampleConnection());
    ASSERT_EQ(image.size(), 750);
    // The first texts lie 101 bytes apart, a count and room for 100. The year takes 1 + 4 bytes,
    // 712 to 716, and each date 1 + 10.
    const struct { int offset; QString text; } texts[] = {
        {0, QStringLiteral("TGM1403")},   {101, QStringLiteral("db.example:5433")},
        {202, QStringLiteral("tarnolis")}, {303, QStringLiteral("v11.0")},
        {404, QStringLiteral("QPSQL")},   {505, QStringLiteral("کاربر")},
        {712, QStringLiteral("1403")},    {717, QStringLiteral("1403/01/01")},
        {728, QStringLiteral("1403/12/30")}, {739, QStringLiteral("TGM")},
    };
    for (const auto &t : texts)
        EXPECT_EQ(TextAt(image, t.offset), t.text) << "offset " << t.offset;
    EXPECT_EQ(quint8(image[505]), 5) << "Windows-1256: one byte per Persian letter";
    // Bytes 606 to 706 are the password's room, count byte included; the next check searches the
    // whole record in case it landed elsewhere.
    EXPECT_EQ(image.mid(606, 101), QByteArray(101, '\0'));
    EXPECT_FALSE(image.contains("server-secret"));
    EXPECT_EQ(image[707], 0);
    EXPECT_EQ(image[708], 1);
    EXPECT_EQ(image[709], 0);
    // The period code 0x1234 has two different bytes, which shows that the low one is stored
    // first.
    EXPECT_EQ(quint8(image[710]), 0x34);
    EXPECT_EQ(quint8(image[711]), 0x12);
}

TEST(ConnectionRecord, ReadsBackWhatWasWrittenExceptThePassword)
{
    const TConnectionInfo written = SampleConnection();
    TConnectionInfo read;
    ASSERT_TRUE(ConnectionInfoFromBytes(ConnectionInfoToBytes(written), read));
    EXPECT_EQ(ConnectionInfoToBytes(read), ConnectionInfoToBytes(written));
    EXPECT_EQ(read.UserName, written.UserName);
    EXPECT_EQ(read.CurrentPeriod.PeriodCode, 0x1234);
    EXPECT_TRUE(read.LocalDBConnection);
    EXPECT_FALSE(read.WindowsSecurity);
    EXPECT_TRUE(read.PassWord.isEmpty());
}

TEST(ConnectionRecord, APasswordLeftInTheFileByAnOlderInstallationIsNotTakenUp)
{
    QByteArray image = ConnectionInfoToBytes(SampleConnection());
    // A count of 6 and six letters replace seven zero bytes, so the record keeps its length and
    // there really is a password to ignore.
    image.replace(606, 7, QByteArray("\x06secret", 7));
    TConnectionInfo read;
    ASSERT_TRUE(ConnectionInfoFromBytes(image, read));
    EXPECT_TRUE(read.PassWord.isEmpty());
}

TEST_F(ConnectionFile, SaveAndLoadGoThroughSettingsConnInfoDat)
{
    SaveConnectionInfo(SampleConnection());
    QFile file(root.path() + QStringLiteral("/Settings/ConnInfo.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ConnectionInfoToBytes(SampleConnection()));
    TConnectionInfo read;
    LoadConnectionInfo(read);
    EXPECT_EQ(read.DataBaseName, QStringLiteral("TGM1403"));
    EXPECT_EQ(read.CurrentPeriod.FirmLatin, QStringLiteral("TGM"));
}

TEST_F(ConnectionFile, AMissingOrShortFileGivesTheDefaultsAndKeepsTheOtherFields)
{
    // The missing file comes first, because the second pass writes one into the same root. A null
    // array means no file. 749 bytes is one short of a record, and its 0x01 bytes would give a
    // one-character DataBaseName if they were read anyway.
    for (const QByteArray &content : {QByteArray(), QByteArray(749, '\x01')}) {
        if (!content.isNull()) {
            QDir().mkpath(root.path() + QStringLiteral("/Settings"));
            QFile file(ConnectionFilePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        TConnectionInfo info = SampleConnection();
        info.WindowsSecurity = false;
        LoadConnectionInfo(info);
        EXPECT_TRUE(info.DataBaseName.isEmpty());
        EXPECT_TRUE(info.DataSource.isEmpty());
        EXPECT_TRUE(info.UserName.isEmpty());
        EXPECT_TRUE(info.PassWord.isEmpty());
        EXPECT_TRUE(info.WindowsSecurity);
        EXPECT_TRUE(info.LocalDBConnection);
        EXPECT_EQ(info.InstanceName, QStringLiteral("tarnolis"));
        EXPECT_EQ(info.CurrentPeriod.FiscalYear, QStringLiteral("1403"));
    }
}

TEST(FiscalYearName, IsTheTrimmedLatinNameCutToTenFollowedByTheYear)
{
    // Twelve letters are cut to ten, and 140301 contributes only its first four digits.
    const struct { const char *latin, *year, *name; } cases[] = {
        {"TGM", "1400", "TGM1400"},
        {"  TGM  ", "1400", "TGM1400"},
        {"ABCDEFGHIJKL", "1403", "ABCDEFGHIJ1403"},
        {"TGM", "140301", "TGM1403"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FiscalYearDataBaseName(QString::fromLatin1(c.latin), QString::fromLatin1(c.year)),
                  QString::fromLatin1(c.name));
}

class PgPassFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("pgpass"));
        qputenv("PGPASSFILE", path.toLocal8Bit());
        info.DataSource = QStringLiteral("db.example:5433");
        info.InstanceName = QStringLiteral("tarnolis");
        info.UserName = QStringLiteral("clerk");
    }
    void TearDown() override { qunsetenv("PGPASSFILE"); }
    QStringList lines()
    {
        QFile file(path);
        // EXPECT is needed here: ASSERT returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    QString path;
    TConnectionInfo info;
};

TEST_F(PgPassFile, HoldsTheServerLineReadableByItsOwnerOnly)
{
    // Colons separate the fields, so a colon or backslash inside the password is escaped:
    // pa:ss\word becomes pa\:ss\\word. The colon in DataSource stays bare because it divides host
    // from port.
    ASSERT_TRUE(SavePgPassword(info, QStringLiteral("pa:ss\\word")));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("db.example:5433:tarnolis:clerk:pa\\:ss\\\\word")});
    struct stat st{};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &st), 0);
    // The mask drops the file-type bits. On Unix, libpq ignores a password file that group or
    // others can access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PgPassFile, ReplacesTheEntryOfTheSameServerAndKeepsOthers)
{
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("other:5432:*:someone:x\ndb.example:5433:tarnolis:clerk:old\n");
    }
    // Host, port, database and user agree with the second line, so its password is replaced in
    // place and no third line appears.
    ASSERT_TRUE(SavePgPassword(info, QStringLiteral("new")));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("other:5432:*:someone:x"),
                                    QStringLiteral("db.example:5433:tarnolis:clerk:new")}));
}
