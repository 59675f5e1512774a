/*
 * Checks what the program keeps under its data root: the fixed-size settings record with its
 * companion for texts the code page cannot hold, the grid layouts, and the detail-code ranges. The
 * fixture points the data root at a temporary folder and names a database, and the paths follow
 * from those two globals together with DataPath in the settings record. Most checks write a file,
 * by the program's own call or as raw bytes, then load it and compare. The rest cover where the
 * data root lies when none is set: the environment first, then a default beside the program or in
 * the user's data folder.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"

namespace {

// Reads size bytes, at most four, with the lowest first. The cast to unsigned char matters where
// char is signed: without it a byte such as 0xFE would be sign-extended and set all the higher
// bits of the result.
std::uint32_t le(const QByteArray &b, int offset, int size)
{
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(b[offset + i])) << (8 * i);
    return v;
}

// Each test gets an empty data root with database Tar1404 selected. The globals are reset before
// the root is set, so nothing from an earlier test shows through; the temporary folder goes with
// the fixture.
class DataRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ResetSharedGlobals();
        SetDataRoot(root.path());
        CurrentConnInfo.DataBaseName = QStringLiteral("Tar1404");
        SystemSettingsRecord = TSystemSettings{};
    }
    // An empty root counts as not set, so later code finds its root by the environment or the
    // default and not by a folder that is about to be deleted.
    void TearDown() override { SetDataRoot(QString()); }

    QString dbFolder() const { return root.path() + QStringLiteral("/Tar1404"); }
    QString settingsFile() const { return dbFolder() + QStringLiteral("/Settings/SystemSettings.dat"); }

    QTemporaryDir root;
};

// Each of the thirteen flags is the opposite of its default, and the ranges, hours, search method
// and minutes differ from theirs too. A load that fell back to defaults could therefore not pass
// for a true round trip.
TSystemSettings sampleSettings()
{
    TSystemSettings s;
    s.BackupPath = QStringLiteral("/backups/پشتيبان");
    s.DataPath = QStringLiteral("/data/Tar1404");
    s.MainBackgroundImage = QStringLiteral("bg.jpg");
    s.ResumeMinimized = true;
    s.OnLeaveShowLogin = true;
    s.ProcessEnterKey = false;
    s.WarnExpireDate = true;
    s.AutoBackup = true;
    s.DisplayArm = false;
    s.WarnDueDate = false;
    s.DefaultConfirmPost = true;
    s.SaveFirmPeriodSelection = true;
    s.ShowConjunctionNumber = true;
    s.ShowTipOfTheDayOnStartup = false;
    s.BackupHourSchedule = true;
    s.WarnReorderLimit = false;
    // Two different bytes, so a swapped byte order would show.
    s.ExpireDateRange = 0x1234;
    s.DueDateRange = 59;
    s.BackupHours = 24;
    s.SearchMethod = 0;
    s.OnLeaveShowLoginMinutes = 45;
    s.SavedFirmCode = -2; // all four bytes set, sign kept
    return s;
}

} // namespace

// The record is 628 bytes: three texts of 201 bytes each (a length byte and room for 200) at 0,
// 201 and 402, thirteen one-byte flags from 603, then the numbers from 616 to the end.
TEST_F(DataRootTest, FileImageHasTheFieldsAtTheirOffsets)
{
    const TSystemSettings s = sampleSettings();
    SaveSystemSettings(s);
    const QByteArray b = readAll(settingsFile());
    ASSERT_EQ(b.size(), 628);

    // The seven Persian letters take one byte each in the code page, so the length byte is 9 + 7 =
    // 16; in UTF-8 they would take fourteen.
    const QByteArray backup = QByteArray("/backups/") + QByteArray::fromHex("81d4caedc8c7e4");
    EXPECT_EQ(le(b, 0, 1), unsigned(backup.size()));
    EXPECT_EQ(b.mid(1, backup.size()), backup);
    EXPECT_EQ(le(b, 201, 1), 13u);
    EXPECT_EQ(b.mid(202, 13), QByteArray("/data/Tar1404"));
    EXPECT_EQ(le(b, 402, 1), 6u);
    EXPECT_EQ(b.mid(403, 6), QByteArray("bg.jpg"));

    // The values follow the order in which sampleSettings sets its flags.
    const int flags[13] = {1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 1, 0};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(int(b[603 + i]), flags[i]) << "flag at offset " << 603 + i;
    EXPECT_EQ(le(b, 616, 2), 0x1234u);
    EXPECT_EQ(uchar(b[616]), 0x34); // little endian
    EXPECT_EQ(le(b, 618, 2), 59u);
    EXPECT_EQ(le(b, 620, 2), 24u);
    EXPECT_EQ(le(b, 622, 1), 0u);
    EXPECT_EQ(le(b, 623, 1), 45u);
    // -2 as a signed four-byte number is 0xFFFFFFFE.
    EXPECT_EQ(le(b, 624, 4), 0xFFFFFFFEu);

    TSystemSettings back;
    LoadSystemSettings(back);
    EXPECT_EQ(back, s);
}

TEST_F(DataRootTest, MissingFileGivesDefaultsAndWritesThem)
{
    TSystemSettings s;
    // Two values are set beforehand to show what the defaults do with the caller's record: the
    // stale path is cleared, while the saved firm code is kept.
    s.SavedFirmCode = 100;
    s.BackupPath = QStringLiteral("stale");
    LoadSystemSettings(s);

    EXPECT_TRUE(s.BackupPath.isEmpty());
    // The default data path is the database's own folder under the data root, so it depends on
    // both globals being set before the load.
    EXPECT_EQ(s.DataPath.text(), dbFolder());
    EXPECT_TRUE(s.MainBackgroundImage.isEmpty());
    EXPECT_TRUE(s.ProcessEnterKey);
    EXPECT_TRUE(s.DisplayArm);
    EXPECT_TRUE(s.WarnDueDate);
    EXPECT_TRUE(s.ShowTipOfTheDayOnStartup);
    EXPECT_TRUE(s.WarnReorderLimit);
    EXPECT_FALSE(s.ResumeMinimized || s.OnLeaveShowLogin || s.WarnExpireDate || s.AutoBackup
                 || s.DefaultConfirmPost || s.SaveFirmPeriodSelection || s.ShowConjunctionNumber
                 || s.BackupHourSchedule);
    EXPECT_EQ(s.ExpireDateRange, 7);
    EXPECT_EQ(s.DueDateRange, 15);
    EXPECT_EQ(s.BackupHours, 0);
    EXPECT_EQ(s.SearchMethod, 1);
    EXPECT_EQ(s.OnLeaveShowLoginMinutes, 0);
    EXPECT_EQ(s.SavedFirmCode, 100);

    const QByteArray b = readAll(settingsFile());
    ASSERT_EQ(b.size(), 628);
    TSystemSettings onDisk;
    // The load has also written the defaults, with the kept firm code among them, so the next
    // start reads the same record back.
    ASSERT_TRUE(SystemSettingsFromBytes(b, onDisk));
    EXPECT_EQ(onDisk, s);
}

struct BadFileCase {
    const char *name;
    int size;
};

// The fixture takes its parameter through WithParamInterface because DataRootTest is a plain
// fixture; TestWithParam would bring in a second ::testing::Test base.
class BadSettingsFileTest : public DataRootTest, public ::testing::WithParamInterface<BadFileCase>
{
};

TEST_P(BadSettingsFileTest, IsReplacedByDefaults)
{
    // Each size is below 628, so the file counts as unreadable. Were its bytes used all the same,
    // a two-byte range would read 0x0707, or 1799, and not the default 15.
    writeAll(settingsFile(), QByteArray(GetParam().size, '\x07'));
    TSystemSettings s = sampleSettings();
    LoadSystemSettings(s);
    EXPECT_EQ(s.DueDateRange, 15);
    EXPECT_EQ(s.DataPath.text(), dbFolder());
    // The firm code comes from the record passed in, not from the bad file, and it goes into the
    // replacement file as well.
    EXPECT_EQ(s.SavedFirmCode, -2);
    EXPECT_EQ(readAll(settingsFile()), SystemSettingsToBytes(s));
}

// GoogleTest allows letters, digits and underscores in these names, hence "oneByteShort" without
// blanks.
INSTANTIATE_TEST_SUITE_P(Files, BadSettingsFileTest,
                         ::testing::Values(BadFileCase{"empty", 0}, BadFileCase{"short", 100},
                                           BadFileCase{"oneByteShort", 627}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DataRootTest, OverlongTextLengthsAreClippedAndExtraBytesIgnored)
{
    QByteArray b = SystemSettingsToBytes(sampleSettings());
    b[201] = char(255); // a length past the 200-byte capacity
    b.append("trailing garbage");
    writeAll(settingsFile(), b);

    TSystemSettings s;
    LoadSystemSettings(s);
    // The claimed 255 is cut to 200, the room the text has. The stored path fills the first 13
    // characters and the rest is whatever the record held there, so the next check looks at the
    // start alone.
    EXPECT_EQ(s.DataPath.text().size(), 200);
    EXPECT_TRUE(s.DataPath.text().startsWith(QStringLiteral("/data/Tar1404")));
    // The fields after the text are read at their fixed offsets, so a wrong length does not shift
    // them.
    EXPECT_EQ(s.SavedFirmCode, -2);
    EXPECT_EQ(readAll(settingsFile()).size(), 628 + 16); // a readable file is left as it is
}

TEST_F(DataRootTest, KeptOnlyFieldsSurviveARoundTrip)
{
    TSystemSettings s;
    // With no file yet, this load fills the record with defaults, so the values set below are the
    // only differences that the save has to carry.
    LoadSystemSettings(s);
    s.OnLeaveShowLogin = true;
    s.WarnExpireDate = true;
    s.DisplayArm = false;
    s.ShowConjunctionNumber = true;
    s.ExpireDateRange = 30;
    s.OnLeaveShowLoginMinutes = 9;
    SaveSystemSettings(s);

    TSystemSettings back;
    LoadSystemSettings(back);
    EXPECT_TRUE(back.OnLeaveShowLogin);
    EXPECT_TRUE(back.WarnExpireDate);
    EXPECT_FALSE(back.DisplayArm);
    EXPECT_TRUE(back.ShowConjunctionNumber);
    EXPECT_EQ(back.ExpireDateRange, 30);
    EXPECT_EQ(back.OnLeaveShowLoginMinutes, 9);
}

TEST_F(DataRootTest, SaveFailureRaisesInOutError)
{
    // A plain file takes the name of the Settings folder, so the folder cannot be made. This fails
    // for any user, the superuser included, which a permission would not.
    writeAll(dbFolder() + QStringLiteral("/Settings"), "a file where the folder should be");
    EXPECT_THROW(SaveSystemSettings(sampleSettings()), EInOutError);
}

TEST_F(DataRootTest, DatabaseNameThatIsNotAPlainNameIsRefused)
{
    // The database name becomes a folder name under the data root; "../etc" would lead out of it.
    CurrentConnInfo.DataBaseName = QStringLiteral("../etc");
    EXPECT_THROW(SystemSettingsFilePath(), EInOutError);
}

TEST_F(DataRootTest, CreateDataFoldersMakesTheSubfoldersOnlyForANewFolder)
{
    EXPECT_FALSE(CreateDataFolders(QString()));
    ASSERT_TRUE(CreateDataFolders(dbFolder()));
    for (const char *sub : {"Settings", "DBGridSettings", "ScreenShots", "Temp", "Backup"})
        EXPECT_TRUE(QDir(dbFolder() + QLatin1Char('/') + QLatin1String(sub)).exists()) << sub;

    // A folder that is already there is left untouched: the call returns false and adds no
    // subfolder, so false does not mean that the folder is absent.
    const QString existing = root.path() + QStringLiteral("/Old1400");
    ASSERT_TRUE(QDir().mkpath(existing));
    EXPECT_FALSE(CreateDataFolders(existing));
    EXPECT_FALSE(QDir(existing + QStringLiteral("/Settings")).exists());
}

TEST_F(DataRootTest, DataRootComesFromTheEnvironmentWhenNotSet)
{
    // The variable counts when no root has been set by call, so the fixture's root is cleared
    // first. The result gains a trailing slash, on which callers that append a relative path rely.
    SetDataRoot(QString());
    qputenv("TARNOLIS_DATA_ROOT", root.path().toUtf8());
    EXPECT_EQ(DataRoot(), root.path() + QLatin1Char('/'));
    // The environment belongs to the whole process, so the variable is removed before another test
    // asks for the root.
    qunsetenv("TARNOLIS_DATA_ROOT");
}

// This test program is itself a program in a writable build folder: what its first start writes
// lands in the user's application data folder, and nothing in the build folder.
TEST_F(DataRootTest, AProgramInAWritableBuildFolderKeepsItsDataElsewhere)
{
    const QString buildFolder = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFileInfo(buildFolder).isWritable());
    // A precondition: if the build folder held an earlier data root, the default would rightly be
    // that folder and the checks below would not apply.
    ASSERT_FALSE(HoldsEarlierDataRoot(buildFolder));
    QTemporaryDir home;
    // Qt takes the application data folder from XDG_DATA_HOME on Linux, so the default root lands
    // in a temporary folder and not in the real home of whoever runs the test.
    const ScopedEnv dataHome("XDG_DATA_HOME", home.path().toLocal8Bit());
    const ScopedEnv named("TARNOLIS_DATA_ROOT", QByteArray()); // empty: not set
    SetDataRoot(QString());
    // Without a database name the Settings folder lies directly under the data root, as the path
    // checked below shows.
    CurrentConnInfo.DataBaseName = QString();

    const QString dataRoot = DataRoot();
    EXPECT_EQ(dataRoot, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/'));
    EXPECT_TRUE(dataRoot.startsWith(home.path() + QLatin1Char('/'))) << dataRoot.toStdString();
    LoadSystemSettings(SystemSettingsRecord); // the first start's settings file, written at once
    EXPECT_TRUE(QFile::exists(dataRoot + QStringLiteral("Settings/SystemSettings.dat")));
    EXPECT_FALSE(QFile::exists(buildFolder + QStringLiteral("/Settings")));
    EXPECT_FALSE(HoldsEarlierDataRoot(buildFolder));
}

// A data root that an earlier version kept beside the program is still found and used there;
// the rest of a build folder does not count as one.
TEST(DefaultDataRoot, OnlyAnEarlierDataRootBesideTheProgramIsUsedThere)
{
    // The marker files count when they lie directly in the program's folder or its Settings
    // folder. The same names one level further down, as in "tests/master.db", do not.
    const struct {
        const char *file; // written into the program's folder; nullptr: nothing
        bool earlier;
    } cases[] = {
        {nullptr, false},
        {"CMakeCache.txt", false},
        {"tests/master.db", false},
        {"Tar1403/Settings/SystemSettings.dat", false},
        {"master.db", true},
        {"Settings/SystemSettings.dat", true},
        {"Settings/ConnInfo.dat", true},
    };
    for (const auto &c : cases) {
        // New folders for each case, so a marker written for one cannot decide the next.
        QTemporaryDir program, appData;
        if (c.file)
            writeAll(program.path() + QLatin1Char('/') + QLatin1String(c.file), "x");
        const QString expected = (c.earlier ? program.path() : appData.path()) + QLatin1Char('/');
        EXPECT_EQ(DefaultDataRoot(program.path(), appData.path()), expected) << (c.file ? c.file : "nothing");
    }
}

// An earlier data root moved out of the build folder (as the README says) still names the build
// folder in DataPath: the grid layouts and report settings follow the data root instead.
TEST_F(DataRootTest, AMovedEarlierDataRootTakesItsLayoutsAlong)
{
    TSystemSettings s = sampleSettings();
    // A DataPath inside the program's folder is passed over in favour of the database's folder
    // under the data root, even though the settings file still names it.
    s.DataPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Tar1404");
    writeAll(settingsFile(), SystemSettingsToBytes(s));
    LoadSystemSettings(SystemSettingsRecord);
    EXPECT_EQ(DataPathFolder(), dbFolder());

    s.DataPath = root.path() + QStringLiteral("/elsewhere/Tar1404"); // the user's own: kept
    writeAll(settingsFile(), SystemSettingsToBytes(s));
    LoadSystemSettings(SystemSettingsRecord);
    EXPECT_EQ(DataPathFolder(), root.path() + QStringLiteral("/elsewhere/Tar1404"));
}

// ---- Grid layouts ----

TEST_F(DataRootTest, GridLayoutRoundTripsUnderDataPath)
{
    // DataPath, not the database's folder, decides where the layouts go when the user has set one.
    SystemSettingsRecord.DataPath = root.path() + QStringLiteral("/elsewhere");
    // The columns hold field name, width, visibility and position. The positions differ from the
    // list order and one column is hidden with width 0, so the round trip covers both.
    const TGridLayout layout = {{QStringLiteral("Person_Code"), 60, true, 1},
                                {QStringLiteral("FullName"), 220, true, 0},
                                {QStringLiteral("Description"), 0, false, 2}};
    SaveGridLayout(QStringLiteral("DBGridToDoJobs"), layout);
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/elsewhere/DBGridSettings/DBGridToDoJobs.grid")));

    TGridLayout back;
    ASSERT_TRUE(LoadGridLayout(QStringLiteral("DBGridToDoJobs"), back));
    EXPECT_EQ(back, layout);
}

// The result tells whether a layout file exists, not whether it could be used: a missing file
// gives false, an unreadable one true. In each case the caller's layout stays as it was.
TEST_F(DataRootTest, GridLayoutMissingOrUnreadable)
{
    TGridLayout layout = {{QStringLiteral("A"), 10, true, 0}};
    const TGridLayout before = layout;
    EXPECT_FALSE(LoadGridLayout(QStringLiteral("DBGridNone"), layout));

    writeAll(dbFolder() + QStringLiteral("/DBGridSettings/DBGridBad.grid"), "{not json");
    EXPECT_TRUE(LoadGridLayout(QStringLiteral("DBGridBad"), layout));
    EXPECT_EQ(layout, before);

    // Well-formed JSON with a negative width: the layout is refused as a whole, so the caller
    // never gets a column of width -5.
    writeAll(dbFolder() + QStringLiteral("/DBGridSettings/DBGridNeg.grid"),
             R"({"format":"tarnolis-grid-layout","version":1,"columns":[{"field":"A","width":-5,"visible":true,"position":0}]})");
    EXPECT_TRUE(LoadGridLayout(QStringLiteral("DBGridNeg"), layout));
    EXPECT_EQ(layout, before);
}

TEST_F(DataRootTest, ClearGridLayoutsRemovesTheFolder)
{
    // The settings record is fresh and has no DataPath, so the layout goes under the database's
    // folder.
    SaveGridLayout(QStringLiteral("DBGridOne"), {{QStringLiteral("A"), 10, true, 0}});
    ClearGridLayouts();
    EXPECT_FALSE(QDir(dbFolder() + QStringLiteral("/DBGridSettings")).exists());
    TGridLayout layout;
    EXPECT_FALSE(LoadGridLayout(QStringLiteral("DBGridOne"), layout));
    ClearGridLayouts(); // nothing left: no error
}

TEST_F(DataRootTest, GridNameThatIsNotAControlNameIsRefused)
{
    // The grid's name becomes the file name, so a name with path parts is refused before anything
    // is written.
    EXPECT_THROW(SaveGridLayout(QStringLiteral("../x"), {}), EInOutError);
}

// ---- Detail-code ranges ----

TEST(DetailCodeRanges, DefaultsAndImage)
{
    const TDetailCodeRanges r = DefaultDetailCodeRanges();
    EXPECT_EQ(r[0], (TDetailCodeRange{1001, 1500}));
    EXPECT_EQ(r[1], (TDetailCodeRange{1501, 2000}));
    EXPECT_EQ(r[8], (TDetailCodeRange{5001, 5500}));
    const QByteArray b = DetailCodeRangesToBytes(r);
    // Nine ranges of two four-byte numbers make 72 bytes. Each range covers 500 codes, so the
    // ninth starts at 1001 + 8 * 500 = 5001, and its end, 5500, is the last number, at offset 68.
    ASSERT_EQ(b.size(), 72);
    EXPECT_EQ(le(b, 0, 4), 1001u);
    EXPECT_EQ(le(b, 68, 4), 5500u);

    TDetailCodeRanges back{};
    ReadDetailCodeRanges(b, back);
    EXPECT_EQ(back, r);
}

TEST(DetailCodeRanges, ShortBlobReplacesOnlyItsBytes)
{
    TDetailCodeRanges r = DefaultDetailCodeRanges();
    // The ranges passed in must already hold usable values, since bytes that the blob lacks leave
    // them as they are; an empty blob changes nothing.
    ReadDetailCodeRanges(QByteArray(), r);
    EXPECT_EQ(r, DefaultDetailCodeRanges());

    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // Eight bytes are one range, 1 to 2, so the second keeps its default.
    ReadDetailCodeRanges(QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00", 8), r);
    EXPECT_EQ(r[0], (TDetailCodeRange{1, 2}));
    EXPECT_EQ(r[1], (TDetailCodeRange{1501, 2000}));
}

TEST_F(DataRootTest, APathTheCodePageCannotHoldIsKeptExactlyBesideTheRecord)
{
    // Persian ی is no letter of the code page; ک is. The record keeps its layout.
    const QString persian = root.path() + QStringLiteral("/پشتیبان یک");
    TSystemSettings s;
    LoadSystemSettings(s);
    s.BackupPath = persian;
    SaveSystemSettings(s);
    EXPECT_EQ(readAll(settingsFile()).size(), 628);
    // The exact text goes into a companion file, so the record itself stays at 628 bytes and
    // readable for a program that knows nothing of the companion.
    EXPECT_TRUE(QFile::exists(SystemSettingsCompanionPath()));

    TSystemSettings back;
    LoadSystemSettings(back);
    EXPECT_EQ(back.BackupPath.text(), persian);
    EXPECT_EQ(back.DataPath, s.DataPath);

    // A record written since by a program that knows no companion: its own text counts.
    TSystemSettings other = back;
    other.BackupPath = QStringLiteral("/elsewhere");
    // Written as raw bytes and not by SaveSystemSettings, so the companion of the earlier save
    // still lies there. It must not override a record whose text has changed since.
    writeAll(settingsFile(), SystemSettingsToBytes(other));
    LoadSystemSettings(back);
    EXPECT_EQ(back.BackupPath.text(), QStringLiteral("/elsewhere"));

    // A path the code page holds needs no companion.
    s.BackupPath = QStringLiteral("/backups/پشتيبان");
    SaveSystemSettings(s);
    // The save removes a companion that is no longer needed; left behind, it would hold a path
    // that has been replaced.
    EXPECT_FALSE(QFile::exists(SystemSettingsCompanionPath()));
    LoadSystemSettings(back);
    EXPECT_EQ(back.BackupPath.text(), QStringLiteral("/backups/پشتيبان"));
}
