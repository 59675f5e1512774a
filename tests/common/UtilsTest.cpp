/*
 * Checks the program's shared helpers: the error log and its redaction of secrets, the write check
 * on the data root, help, captures, INI files, the spreadsheet export and the handling of mixed
 * Persian and Latin text. The fixture replaces what would make the results vary or reach the
 * desktop: the data root is a temporary folder, the clock stands still, and dialogs and launches
 * are recorded. Tests that need none of this are plain tests outside the fixture. Most helpers
 * read shared globals, so those are reset before each test, and the clock, launcher and data root
 * are released afterwards.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>
#include <optional>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "support/FileBytes.h"
#include "common/UtilsUnit.h"
#include "common/HelpViewer.h"
#include "support/RecordingLauncher.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"
#include "support/ZipReader.h"

namespace {

// 2024-03-20 is 1403/01/01 of the Solar calendar.
QDateTime at(int day, int h, int m, int s) { return QDateTime(QDate(2024, 3, day), QTime(h, m, s)); }

// The pinned time, 1403/01/01 09:07:03, appears in the expected log texts and file names below. A
// test that needs another moment pins it again, and the next call sees it at once.
class UtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ResetSharedGlobals();
        SetDataRoot(root.path());
        CurrentConnInfo.DataBaseName = QStringLiteral("Tar1403");
        SystemSettingsRecord = TSystemSettings{};
        // The replaced launcher is kept and put back in TearDown: the recording one is a member,
        // so a pointer left to it would dangle once the fixture is gone.
        previousLauncher = SetDesktopLauncher(&launcher);
        pinClock(at(20, 9, 7, 3));
    }
    void TearDown() override
    {
        // An empty function removes the pinned clock, so tests outside the fixture do not run at
        // its time.
        TFarDate::SetClock({});
        SetDesktopLauncher(previousLauncher);
        SetDataRoot(QString());
    }
    // The time is captured by value, because the clock function is called long after this method
    // has returned.
    void pinClock(const QDateTime &now) { TFarDate::SetClock([now] { return now; }); }
    QString path(const QString &relative) const { return root.path() + QLatin1Char('/') + relative; }

    QTemporaryDir root;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    DesktopLauncher *previousLauncher = nullptr;
};

} // namespace

// ---- Error log ----

TEST_F(UtilsTest, ErrorsOfOneDayShareAFileAndTheNextDayStartsAnother)
{
    // This overload takes the class name and the message from the exception; the other takes both
    // as texts. The two write the same kind of entry.
    LogError(EInOutError(QStringLiteral("دیسک پر است")));
    pinClock(at(20, 23, 59, 59));
    LogError(QStringLiteral("EDatabaseError"), QStringLiteral("no such table: Jobs_Sale"));
    pinClock(at(21, 0, 0, 1));
    LogError(QStringLiteral("EOleException"), QStringLiteral("third"));

    // The path follows the clock at the moment of the call, now on the second day, so the first
    // day's file has to be named in full below.
    EXPECT_EQ(ErrorLogFilePath(), path(QStringLiteral("Tar1403/ErrorLog/Log(1403-01-02).txt")));
    const QByteArray first = readAll(path(QStringLiteral("Tar1403/ErrorLog/Log(1403-01-01).txt")));
    // The whole file is compared, so this also fixes the CRLF line ends, the UTF-8 text without a
    // byte order mark, and that the second entry is appended and does not replace the first.
    EXPECT_EQ(first, QStringLiteral("**************\r\n"
                                    "Error at: 1403/01/01--09-07-03\r\n"
                                    "Error Class: EInOutError\r\n"
                                    "Error Message: دیسک پر است\r\n"
                                    "**************\r\n"
                                    "Error at: 1403/01/01--23-59-59\r\n"
                                    "Error Class: EDatabaseError\r\n"
                                    "Error Message: no such table: Jobs_Sale\r\n")
                         .toUtf8());
    EXPECT_EQ(readAll(path(QStringLiteral("Tar1403/ErrorLog/Log(1403-01-02).txt"))),
              QByteArray("**************\r\nError at: 1403/01/02--00-00-01\r\nError Class: EOleException\r\n"
                         "Error Message: third\r\n"));
}

TEST_F(UtilsTest, ErrorLogFailureReachesTheCaller)
{
    // A plain file where the log folder should be makes the write fail for any user. The failure
    // is thrown to the caller and not swallowed, so code that logs from an error handler has to
    // expect it.
    writeAll(path(QStringLiteral("Tar1403/ErrorLog")), "a file where the folder should be");
    EXPECT_THROW(LogError(QStringLiteral("E"), QStringLiteral("m")), EInOutError);
}

TEST_F(UtilsTest, NoSecretReachesTheErrorLog)
{
    // Two secrets are known to the program through these globals and are found wherever they stand
    // in a text. The others in the message are recognised by their form: a named value or an
    // Argon2 hash.
    CurrentConnInfo.PassWord = QStringLiteral("Hunter22");
    CurrentUserInfo.PassWord = QStringLiteral("رمز۱۲۳");
    LogError(QStringLiteral("EDatabaseError"),
             QStringLiteral("connect failed (host=db;Password='a b';pwd=xyz) user pass Hunter22 typed رمز۱۲۳ "
                            "hash $argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA end"));
    const QString log = QString::fromUtf8(readAll(ErrorLogFilePath()));
    for (const char *secret : {"Hunter22", "a b", "xyz", "argon2id", "c2FsdA"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
    // Checked apart from the loop, whose QLatin1String cannot hold Persian text.
    EXPECT_FALSE(log.contains(QStringLiteral("رمز۱۲۳")));
    // The unquoted value after "pwd=" runs to the next blank, so the closing bracket is swallowed
    // with it; the quoted one ends at its quote, and its blank does not cut it short.
    EXPECT_TRUE(log.contains(QStringLiteral("Error Message: connect failed (host=db;Password=***;pwd=*** user pass *** "
                                            "typed *** hash *** end")))
        << log.toStdString();
}

TEST_F(UtilsTest, EverySecretFormIsRedacted)
{
    struct Case {
        const char *message, *logged;
    };
    // What helps to find the fault stays readable: the name of the setting, the user and host of
    // the URL, and the text around them. The last case holds no secret and must come out
    // unchanged.
    const Case cases[] = {
        {"PGPASSWORD=s3cret pg_restore failed", "PGPASSWORD=*** pg_restore failed"},
        {"env PGPASSWORD='s3 cret' psql", "env PGPASSWORD=*** psql"},
        {"--db-password=s3cret --user=x", "--db-password=*** --user=x"},
        {"CREATE ROLE r LOGIN PASSWORD 's3cret'", "CREATE ROLE r LOGIN PASSWORD ***"},
        {"postgresql://tarnolis:s3cret@db:5432/x failed", "postgresql://tarnolis:***@db:5432/x failed"},
        {"api_key: s3cret; auth_token=s3cret", "api_key: ***; auth_token=***"},
        {"secret=\"s3cret\" end", "secret=*** end"},
        {"no such table: Jobs_Sale", "no such table: Jobs_Sale"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(RedactSecrets(QString::fromUtf8(c.message)), QString::fromUtf8(c.logged));
    }
    LogError(QStringLiteral("EDatabaseError"), QStringLiteral("PGPASSWORD=s3cret"));
    // LogError applies the redaction itself, so its callers do not have to.
    EXPECT_FALSE(readAll(ErrorLogFilePath()).contains("s3cret"));
}

// A password the program knows leaves nothing of itself behind, whatever it holds: a blank,
// ";" or "," ends an unquoted value for the patterns, so the known secrets go first, whole.
TEST_F(UtilsTest, AKnownPasswordWithSeparatorsLeavesNoTail)
{
    struct Case {
        const char *password, *message, *logged;
    };
    // The last two cases hold the password as it looks inside a quoted value, once with a
    // backslash and once with a doubled quote. Neither spelling equals the known password "it's",
    // and still no tail may stay behind.
    const Case cases[] = {
        {"open sesame", "PGPASSWORD=open sesame failed", "PGPASSWORD=*** failed"},
        {"a;b=c", "host=db;password=a;b=c;user=x", "host=db;password=***;user=x"},
        {"x,y,z", "pwd: x,y,z denied", "pwd: *** denied"},
        {"it's", "password='it\\'s' refused", "password=*** refused"},
        {"it's", "CREATE ROLE r PASSWORD 'it''s'", "CREATE ROLE r PASSWORD ***"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        CurrentConnInfo.PassWord = QString::fromUtf8(c.password);
        EXPECT_EQ(RedactSecrets(QString::fromUtf8(c.message)), QString::fromUtf8(c.logged));
    }
    // The connection password is cleared, so what follows can be found through the user's password
    // alone.
    CurrentConnInfo.PassWord = QString();
    CurrentUserInfo.PassWord = QStringLiteral("رمز من، ۱۲");
    // The password is replaced both in running text, where no name marks it, and after "secret=",
    // where its blank and Persian comma must not leave a rest.
    EXPECT_EQ(RedactSecrets(QStringLiteral("login رمز من، ۱۲ failed; secret=رمز من، ۱۲")), QStringLiteral("login *** failed; secret=***"));
    CurrentUserInfo.PassWord = QString();
}

TEST_F(UtilsTest, TheErrorLogIsForItsUserAlone)
{
    // A folder an earlier run left open is closed again.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Tar1403/ErrorLog"))));
    // In Qt's layout the last two digits are group and others, so 0x7755 lets both read and enter
    // the folder. The call to LogError has to take that away from a folder that already exists.
    QFile::setPermissions(path(QStringLiteral("Tar1403/ErrorLog")), QFileDevice::Permissions(0x7755));
    LogError(QStringLiteral("E"), QStringLiteral("m"));
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileInfo folder(path(QStringLiteral("Tar1403/ErrorLog")));
    const QFileInfo file(ErrorLogFilePath());
    // The mask leaves out Qt's separate bits for the current user, which are reported beside the
    // owner's and would upset an exact comparison.
    EXPECT_EQ(folder.permissions() & (owner | QFileDevice::ExeOwner | others), owner | QFileDevice::ExeOwner);
    // The file lacks the execute bit that the folder needs for being entered.
    EXPECT_EQ(file.permissions() & (owner | QFileDevice::ExeOwner | others), owner);
}

// ---- Administrator check ----

TEST_F(UtilsTest, WritableDataRootPassesTheAdministratorCheck)
{
    // The check asks whether the data root can be written, not who the user is; an ordinary user
    // with a folder of their own passes.
    EXPECT_TRUE(IsUserAdministrator());
    EXPECT_TRUE(EnsureAdministrator());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Hidden files are listed too, since a leftover probe could carry a name with a leading dot.
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()); // no probe left behind
}

TEST_F(UtilsTest, DataRootThatCannotBeMadeFailsTheCheckWithTheWarning)
{
    writeAll(path(QStringLiteral("plainfile")), "x");
    // The root would lie below a plain file, so it cannot be created, whoever runs the test.
    SetDataRoot(path(QStringLiteral("plainfile/root")));
    EXPECT_FALSE(IsUserAdministrator());
    EXPECT_FALSE(EnsureAdministrator());
    // IsUserAdministrator answers silently and EnsureAdministrator adds the warning, so two failed
    // checks leave one message.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, MsgRunAsAdministrator);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(dialogs.messages()[0].kind, mtWarning);
    EXPECT_EQ(dialogs.messages()[0].buttons, mbOK);
}

// A data root that takes no new file fails the check, whoever runs the test: permissions do not
// bind the superuser, the proc file system takes a file from nobody.
TEST_F(UtilsTest, ReadOnlyDataRootFailsTheCheck)
{
    QStringList folders{QStringLiteral("/proc")};
    const QString readOnly = path(QStringLiteral("readonly"));
    // The superuser could write to the folder in spite of its permissions, so that case is added
    // for other users and /proc alone serves for both.
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir().mkpath(readOnly));
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
        folders.append(readOnly);
    }
    for (const QString &folder : folders) {
        SetDataRoot(folder);
        EXPECT_FALSE(IsUserAdministrator()) << folder.toStdString();
    }
    // Write permission is given back so that the temporary folder can be cleaned up. For the
    // superuser the folder was never made, and the call has nothing to change.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ---- Help ----

TEST_F(UtilsTest, MissingHelpFileIsReported)
{
    // Page 0 stands for no help page: nothing is opened and nothing reported, even though the help
    // file is missing here.
    OpenHelpAtPage(0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    OpenHelpFile();
    OpenHelpAtPage(50);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].text, MsgHelpFileMissing);
    // The two calls report the missing file in different words, so they are told apart by their
    // order.
    EXPECT_EQ(dialogs.messages()[1].text, MsgHelpFileMissingAtPage);
    EXPECT_EQ(dialogs.messages()[1].kind, mtWarning);
    EXPECT_TRUE(launcher.urls.isEmpty());
}

// The page goes to each viewer in the argument it reads; xdg-open, the last resort, gets the URL
// with the page as its fragment.
TEST(HelpViewer, EachViewerIsToldThePageInItsOwnArgument)
{
    const QString file = QStringLiteral("/opt/t/Help/Help_Tarnovelis.pdf");
    const struct {
        QString viewer;
        QStringList command;
    } cases[] = {
        {QStringLiteral("/usr/bin/evince"), {QStringLiteral("/usr/bin/evince"), QStringLiteral("--page-index=37"), file}},
        {QStringLiteral("/usr/bin/okular"), {QStringLiteral("/usr/bin/okular"), QStringLiteral("--page"), QStringLiteral("37"), file}},
        {QStringLiteral("/usr/bin/qpdfview"), {QStringLiteral("/usr/bin/qpdfview"), QStringLiteral("--unique"), file + QStringLiteral("#37")}},
        {QStringLiteral("/usr/bin/xdg-open"),
         {QStringLiteral("/usr/bin/xdg-open"), QStringLiteral("file:///opt/t/Help/Help_Tarnovelis.pdf#page=37")}},
    };
    // The viewer is recognised by its program name, and the order of the arguments is fixed as
    // well: qpdfview gets the page behind a "#" in the file argument, while okular gets it as an
    // argument of its own before the file.
    for (const auto &c : cases)
        EXPECT_EQ(HelpViewerCommand(c.viewer, file, 37), c.command) << c.viewer.toStdString();
}

// The desktop's default viewer when it takes a page and is there, else the first one that is,
// else xdg-open.
TEST(HelpViewer, TheDesktopsViewerIsChosenWhenItTakesAPage)
{
    const struct {
        const char *name;
        QString desktopDefault;
        QStringList installed;
        QString chosen;
    } cases[] = {
        {"the default okular", QStringLiteral("okularApplication_pdf.desktop"),
         {QStringLiteral("evince"), QStringLiteral("okular"), QStringLiteral("xdg-open")}, QStringLiteral("/bin/okular")},
        {"the default qpdfview", QStringLiteral("qpdfview.desktop"), {QStringLiteral("evince"), QStringLiteral("qpdfview")},
         QStringLiteral("/bin/qpdfview")},
        {"a default that is not installed", QStringLiteral("org.gnome.Evince.desktop"), {QStringLiteral("qpdfview")},
         QStringLiteral("/bin/qpdfview")},
        {"a default that takes no page", QStringLiteral("firefox.desktop"), {QStringLiteral("okular"), QStringLiteral("xdg-open")},
         QStringLiteral("/bin/okular")},
        {"no default, two viewers", QString(), {QStringLiteral("qpdfview"), QStringLiteral("evince")}, QStringLiteral("/bin/evince")},
        {"none that takes a page", QStringLiteral("org.gnome.Evince.desktop"), {QStringLiteral("xdg-open")},
         QStringLiteral("/bin/xdg-open")},
        {"nothing at all", QString(), {}, QString()},
    };
    for (const auto &c : cases) {
        // The lookup below captures this list by reference, which is sound as long as
        // ChooseHelpViewer calls it before the pass ends.
        const QStringList installed = c.installed;
        // The chooser gets its search as a function that returns a program's full path, or an
        // empty text if it is not there, so the cases do not depend on the machine. In the case
        // without a default qpdfview is listed first and evince is still chosen: the preference is
        // the chooser's own.
        EXPECT_EQ(ChooseHelpViewer(c.desktopDefault,
                                   [&installed](const QString &program) {
                                       return installed.contains(program) ? QStringLiteral("/bin/") + program : QString();
                                   }),
                  c.chosen)
            << c.name;
    }
}

// On this machine: a viewer on the path is started at the guide's page; without any, the desktop's
// services get the URL with the page.
TEST_F(UtilsTest, HelpOpensWithAViewerAtThePage)
{
    writeAll(path(QStringLiteral("Help/Help_Tarnovelis.pdf")), "%PDF-1.4");
    // The script need not do anything, since the launcher merely records the start; it has to
    // exist and be executable to be found.
    writeAll(path(QStringLiteral("bin/okular")), "#!/bin/sh\n");
    QFile::setPermissions(path(QStringLiteral("bin/okular")), QFile::ReadOwner | QFile::ExeOwner);
    // PATH holds this one folder, so viewers installed on the machine cannot be picked. ScopedEnv
    // limits the change to the test.
    const ScopedEnv onlyOkular("PATH", path(QStringLiteral("bin")).toLocal8Bit());
    // Of the four calls, opening the file without a page goes to the desktop as a plain URL, page
    // 0 does nothing, page 50 starts okular, and page 50 without okular goes to the desktop again.
    // That makes one program and two URLs.
    OpenHelpFile();
    OpenHelpAtPage(0);
    OpenHelpAtPage(50);
    QFile::remove(path(QStringLiteral("bin/okular")));
    OpenHelpAtPage(50);
    ASSERT_EQ(launcher.programs, QStringList{path(QStringLiteral("bin/okular"))});
    // There is no page table in this test, so the number 50 is used as the page itself.
    EXPECT_EQ(launcher.arguments[0], (QStringList{QStringLiteral("--page"), QStringLiteral("50"), HelpFilePath()}));
    ASSERT_EQ(launcher.urls.size(), 2);
    EXPECT_EQ(launcher.urls[0].toLocalFile(), HelpFilePath());
    EXPECT_FALSE(launcher.urls[0].hasFragment());
    EXPECT_EQ(launcher.urls[1].toLocalFile(), HelpFilePath());
    EXPECT_EQ(launcher.urls[1].fragment(), QStringLiteral("page=50"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(UtilsTest, HelpOpensAtTheGuidePageItsTableGivesTheWindow)
{
    writeAll(path(QStringLiteral("Help/Help_Tarnovelis.pdf")), "%PDF-1.4");
    // The table leads from a window's number to a page of the guide, as 155 to 12. Once the table
    // exists, a number it lacks gives page 1 and no longer the number itself.
    writeAll(path(QStringLiteral("Help/HelpPages.ini")), "[Pages]\n1=1\n155=12\n50=4\n");
    for (const auto &[number, page] : {std::pair{155, 12}, {50, 4}, {1, 1}, {77, 1}})
        EXPECT_EQ(HelpGuidePage(number), page) << number; // a number the table lacks: the contents
    // The folder does not exist, so no viewer is found and the page can be read from the URL's
    // fragment.
    const ScopedEnv noViewer("PATH", path(QStringLiteral("nothing")).toLocal8Bit());
    OpenHelpAtPage(155);
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(launcher.urls[0].fragment(), QStringLiteral("page=12"));
}

TEST_F(UtilsTest, ShippedFilesAreTheDataFoldersOwnElseThoseBesideTheProgram)
{
    QTemporaryDir program;
    const QString tips = QStringLiteral("Data/TipsOfTheDay.ini");
    // Neither: the data folder's path, where an installation would put it.
    EXPECT_EQ(ShippedFilePath(tips, program.path()), path(tips));
    writeAll(program.path() + QStringLiteral("/") + tips, "[Tips]\n1=a\n");
    EXPECT_EQ(ShippedFilePath(tips, program.path()), program.path() + QStringLiteral("/") + tips);
    writeAll(path(tips), "[Tips]\n1=b\n");
    // Both files exist now and the data folder's wins, so an installation can replace a shipped
    // file without touching the program's folder.
    EXPECT_EQ(ShippedFilePath(tips, program.path()), path(tips));
}

// ---- Screen captures ----

TEST_F(UtilsTest, ScreenShotIsAJpegNamedByTheSolarTime)
{
    // Captures follow DataPath, not the database's folder under the data root; the ScreenShots
    // folder below it does not exist yet and is made by the call.
    SystemSettingsRecord.DataPath = path(QStringLiteral("data"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString file = SaveScreenShot(picture);
    EXPECT_EQ(file, path(QStringLiteral("data/ScreenShots/1403-01-01--09-07-03.jpg")));
    // JPEG data starts with these three bytes, so the content is checked and not merely the
    // extension.
    EXPECT_TRUE(readAll(file).startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage(file).size(), QSize(40, 30));
    // A null picture raises an error, so no caller gets the name of a file that was never written.
    EXPECT_THROW(SaveScreenShot(QImage()), EInOutError);
}

// ---- INI files ----

TEST(IniFile, SectionsKeysAndPersianTextStayIntact)
{
    // The text starts with a byte order mark directly before a comment, uses CRLF, and repeats key
    // 1; none of this may disturb the sections and keys.
    const TIniFile ini = TIniFile::FromBytes(QStringLiteral("\xFEFF; comment\r\n"
                                                            "[Tips]\r\n"
                                                            "1=کليد F2 ، رديف را ثبت مي کند, سپس F3\r\n"
                                                            "2 = a=b\r\n"
                                                            "1=repeated\r\n"
                                                            "[server]\r\n"
                                                            "InstanceName=SQLEXPRESS\r\n")
                                                 .toUtf8());
    // Three lines, but two keys: the repeated 1 counts once, and the next check shows that its
    // first value stands.
    EXPECT_EQ(CountIniSectionKeys(ini, QStringLiteral("Tips")), 2);
    // Section and key names are matched without regard to case, and the comma stays in the value
    // and does not split it into a list.
    EXPECT_EQ(ini.value(QStringLiteral("tips"), QStringLiteral("1")),
              QStringLiteral("کليد F2 ، رديف را ثبت مي کند, سپس F3"));
    // The first "=" ends the key and later ones belong to the value; the blanks around that first
    // one are dropped.
    EXPECT_EQ(ini.value(QStringLiteral("Tips"), QStringLiteral("2")), QStringLiteral("a=b"));
    EXPECT_EQ(ini.value(QStringLiteral("Server"), QStringLiteral("instancename")), QStringLiteral("SQLEXPRESS"));
    EXPECT_EQ(ini.value(QStringLiteral("Server"), QStringLiteral("ServerIP"), QStringLiteral("kept")),
              QStringLiteral("kept"));
    EXPECT_EQ(CountIniSectionKeys(ini, QStringLiteral("None")), 0);
}

TEST(IniFile, TextThatIsNotUtf8IsReadAsWindows1256)
{
    // The encoded name is not valid UTF-8, and that is what makes the reader fall back to the
    // other code page. Text in plain ASCII reads the same either way.
    const TIniFile ini = TIniFile::FromBytes(QByteArray("[Server]\nServerName=") + Cp1256::encode(QStringLiteral("سرور")));
    EXPECT_EQ(ini.value(QStringLiteral("Server"), QStringLiteral("ServerName")), QStringLiteral("سرور"));
}

TEST_F(UtilsTest, ServerInfoKeepsTheCallersValuesForMissingKeys)
{
    writeAll(path(QStringLiteral("Data/ServerInfo.ini")), "[Server]\r\nServerName=Main-PC\r\nInstanceName=SQLEXPRESS\r\n");
    // The caller fills in its defaults first, and a key that the file lacks leaves its variable
    // alone. Here ServerIP is missing, so the address survives.
    QString ip = QStringLiteral("127.0.0.1"), name, instance;
    ASSERT_TRUE(ReadServerInfo(0, ip, name, instance));
    EXPECT_EQ(ip, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(name, QStringLiteral("Main-PC"));
    EXPECT_EQ(instance, QStringLiteral("SQLEXPRESS"));
}

TEST_F(UtilsTest, MissingServerInfoIsReportedWithItsPath)
{
    QString ip, name, instance = QStringLiteral("old");
    EXPECT_FALSE(ReadServerInfo(0, ip, name, instance));
    // On failure the variables keep their values, so a caller may go on with its defaults after
    // the message.
    EXPECT_EQ(instance, QStringLiteral("old"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, MsgFileMissingOrInvalid + QStringLiteral("\r\n") + ServerInfoFilePath());
    EXPECT_EQ(dialogs.messages()[0].kind, mtError);
    EXPECT_EQ(dialogs.messages()[0].buttons, mbOK);
}

TEST_F(UtilsTest, RandomTipComesFromTheTipsSection)
{
    QString tip = QStringLiteral("before");
    GetRandomTip(tip); // no file: nothing to pick
    EXPECT_EQ(tip, QStringLiteral("before"));

    writeAll(path(QStringLiteral("Data/TipsOfTheDay.ini")),
             QStringLiteral("[Tips]\n1=نکته اول\n2=نکته دوم\n3=نکته سوم\n").toUtf8());
    // With three tips and even odds, the chance that 200 draws miss one of them is about 3 *
    // (2/3)^200, so this does not fail by bad luck.
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        GetRandomTip(tip);
        seen.insert(tip);
    }
    EXPECT_EQ(seen, (QSet<QString>{QStringLiteral("نکته اول"), QStringLiteral("نکته دوم"), QStringLiteral("نکته سوم")}));

    // The pick is a number from 1 to the count of keys, so tips must be numbered from 1 without
    // gaps to be reachable.
    writeAll(path(QStringLiteral("Data/TipsOfTheDay.ini")), "[Tips]\n7=only seven\n");
    tip = QStringLiteral("kept");
    GetRandomTip(tip); // one key, so key "1" is asked for, and it is missing
    EXPECT_EQ(tip, QStringLiteral("kept"));
}

// ---- Spreadsheet export ----

TEST(ExcelColumns, NamesRunPastZ)
{
    // There is no digit for zero, so this is not plain base 26: Z is 25 and AA follows at 26.
    // Column 29 is 26 + 3, hence AD; 26 one-letter and 676 two-letter names end at 701, ZZ.
    const std::pair<int, const char *> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {29, "AD"}, {51, "AZ"},
                                                  {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto &[column, name] : cases)
        EXPECT_EQ(ExcelColumnName(column), QLatin1String(name)) << column;
}

TEST_F(UtilsTest, WorkbookHoldsLabelsInRowOneAndRowsBelow)
{
    // Thirty columns reach past Z to AD, and three rows below the labels end in row 4, so the used
    // range is A1:AD4.
    TExportTable table;
    for (int c = 0; c < 30; ++c)
        table.Labels << QStringLiteral("ستون %1").arg(c + 1);
    for (int r = 0; r < 3; ++r) {
        QStringList row;
        // The row in the text is the sheet's row, counted from 1 with the labels in row 1; "r4c30"
        // is therefore the text of cell AD4.
        for (int c = 0; c < 30; ++c)
            row << QStringLiteral("r%1c%2").arg(r + 2).arg(c + 1);
        table.Rows << row;
    }
    // Two cells are replaced by printed figures, one a plain amount and one a balance on the
    // credit side. They land in A2 and A3.
    table.Rows[0][0] = QStringLiteral("1,250,000");
    table.Rows[1][0] = QStringLiteral("3,729,000 بس");
    const QString file = path(QStringLiteral("out.xlsx"));
    WriteRowsToXlsx(table, file);

    const QMap<QString, QByteArray> zip = ReadZipMembers(file);
    // An assertion, because without the sheet all later checks would fail on empty texts; the
    // member names found are printed instead.
    ASSERT_TRUE(zip.contains(QStringLiteral("xl/worksheets/sheet1.xml"))) << zip.keys().join(u' ').toStdString();
    const QString sheet = QString::fromUtf8(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Texts are kept once in the shared strings and cells refer to them, so a cell's text is
    // looked for there and its position in the sheet.
    const QString strings = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    const QString styles = QString::fromUtf8(zip.value(QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<dimension ref=\"A1:AD4\"/>"))) << sheet.left(400).toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"AD4\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"A5\"")));
    for (const QString &text : {QStringLiteral("ستون 1"), QStringLiteral("ستون 30"), QStringLiteral("r4c30")})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>") + text + QStringLiteral("</t>"))) << text.toStdString();
    // The amount is a number a spreadsheet sums, shown with its separators; the sheet runs right to left.
    EXPECT_FALSE(strings.contains(QStringLiteral("1,250,000")));
    // The style number is left open in the pattern, because the order in which the writer numbers
    // its styles does not matter.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\" s=\"\\d+\"><v>1250000</v></c>")))) << sheet.toStdString();
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0;(#,##0)\"")));
    // A balance is a signed number shown with its side.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A3\" s=\"\\d+\"><v>-3729000</v></c>")))) << sheet.toStdString();
    // The format's three parts are for positive, negative and zero. The second has no minus sign,
    // so -3729000 shows as 3,729,000 with the credit side, while sums still count it as negative.
    // The quotes are escaped because the format stands in an XML attribute.
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0&quot; بد&quot;;#,##0&quot; بس&quot;;0\""))) << styles.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("rightToLeft=\"1\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<name val=\"Tahoma\"/>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<b/>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<color rgb=\"FF0000FF\"/>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("vertical=\"center\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<cols>")));
}

TEST_F(UtilsTest, ExportWritesANewWorkbookInTempAndOpensIt)
{
    TExportTable table;
    table.Labels = {QStringLiteral("کد"), QStringLiteral("نام")};
    table.Rows = {{QStringLiteral("1"), QStringLiteral("علي")}};
    const QString first = ExportQueryToExcel(table);
    const QString second = ExportQueryToExcel(table);
    EXPECT_EQ(first, path(QStringLiteral("Tar1403/Temp/Export(1403-01-01--09-07-03).xlsx")));
    // The clock stands still, so both exports ask for the same name; the second must get another
    // one, or it would overwrite a workbook the user may have open.
    EXPECT_NE(second, first);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    ASSERT_EQ(launcher.urls.size(), 2);
    EXPECT_EQ(launcher.urls[0].toLocalFile(), first);
    // The first workbook is read after the second export, so it is shown to have stayed whole.
    EXPECT_FALSE(ReadZipMembers(first).value(QStringLiteral("xl/sharedStrings.xml")).isEmpty());
}

// Without a program for workbooks the file stays in Temp and the user is told where.
TEST_F(UtilsTest, AnExportNoProgramOpensSaysWhereTheFileIs)
{
    TExportTable table;
    table.Labels = {QStringLiteral("کد")};
    table.Rows = {{QStringLiteral("1")}};
    // The launcher now reports that it has no program for the file. That is not an error: the file
    // is written and its path returned as usual, and a message takes the place of the launch.
    launcher.hasProgram = false;
    const QString file = ExportQueryToExcel(table);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(launcher.urls.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QDir::toNativeSeparators(file))) << dialogs.messages()[0].text.toStdString();
    // The message is a template with a placeholder for the path, so the part before the first "%"
    // is what can be compared.
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(MsgExportedWithoutProgram.section(QLatin1Char('%'), 0, 0)));
}

// What the export reads as a figure: the printed forms of amounts and quantities; plain digits
// only where figures are expected, and never a code with a leading zero.
TEST(ExportFigures, PrintedAmountsAndQuantitiesReadBackAsNumbers)
{
    // The plain flag says that bare digits may count as a figure: "500" is read with it and
    // refused without it, since it might be a code. A value of nullopt means that the text stays a
    // text in the sheet.
    struct Case {
        const char *text;
        bool plain;
        std::optional<double> value;
        int decimals;
    };
    // Grouping has to be right, so "12,34" is refused, as are a lone bracket and a bracket
    // together with a minus or a side. "0012" is no figure even where plain digits are: as a
    // number it would lose its zeros.
    const Case cases[] = {
        {"1,500,000", false, 1500000, 0}, {"(3,729,000)", false, -3729000, 0}, {"- 1,500", false, -1500, 0},
        {"-12", false, -12, 0},           {"2.5", false, 2.5, 1},              {"1,234.125", false, 1234.125, 3},
        {"500", false, std::nullopt, 0},  {"500", true, 500, 0},                {"0", true, 0, 0},
        {"0012", true, std::nullopt, 0},  {"1403/02/03", true, std::nullopt, 0}, {"(12", true, std::nullopt, 0},
        {"12)", true, std::nullopt, 0},   {"(-12)", true, std::nullopt, 0},    {"12,34", true, std::nullopt, 0},
        {"بد", true, std::nullopt, 0},    {"", true, std::nullopt, 0},
        // Balances with their side: debit above zero, credit below; the side needs a size before it.
        {"3,500 بس", false, -3500, 0},    {"12 بد", false, 12, 0},           {"3,500 بد", true, 3500, 0},
        {"(3,500) بس", true, std::nullopt, 0}, {"3,500بس", true, std::nullopt, 0}, {"0012 بد", true, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TExportFigure> figure = ReadExportFigure(QString::fromUtf8(c.text), c.plain);
        // An assertion, so that the two optionals agree before either is dereferenced below.
        ASSERT_EQ(figure.has_value(), c.value.has_value());
        if (figure) {
            EXPECT_DOUBLE_EQ(figure->Value, *c.value);
            EXPECT_EQ(figure->Decimals, c.decimals);
        }
    }
    // Persian digits and the marks that order a printed text read as well.
    const std::optional<TExportFigure> persian = ReadExportFigure(QStringLiteral("\u200F(۱,۲۰۰)\u200F"), false);
    // The digits are Persian and the text is wrapped in right-to-left marks; brackets mean a
    // negative amount here as well, so the value is -1200.
    ASSERT_TRUE(persian);
    EXPECT_DOUBLE_EQ(persian->Value, -1200);
}

TEST_F(UtilsTest, SeasonalDealsFileIsRefusedWithAMessage)
{
    // The file is refused whatever the target holds, and the target is left alone, so a caller
    // must go by the result and not by the path.
    QString target = QStringLiteral("unchanged");
    EXPECT_FALSE(PrepareSeasonalDealsFile(1, target));
    EXPECT_EQ(target, QStringLiteral("unchanged"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, MsgSeasonalDealsUnsupported);
}

// ---- Pictures and texts ----

TEST(Pictures, SmallPicturesAreTiled)
{
    // The limit of 60 percent is included. The heights are equal here, so a picture that falls
    // short in width alone is tiled.
    EXPECT_TRUE(PictureNeedsTiling(QSize(60, 10), QSize(100, 10)));  // 60 %
    EXPECT_FALSE(PictureNeedsTiling(QSize(61, 10), QSize(100, 10))); // 61 %
    // An empty area gives no ratio to compare, so nothing is tiled.
    EXPECT_FALSE(PictureNeedsTiling(QSize(10, 10), QSize(0, 0)));

    QImage small(2, 1, QImage::Format_RGB32);
    small.setPixel(0, 0, qRgb(255, 0, 0));
    small.setPixel(1, 0, qRgb(0, 0, 255));
    // Tiling starts at the top left and cuts off what does not fit: column 4 is 4 mod 2 = 0, red,
    // and column 3 is 3 mod 2 = 1, blue. The second row repeats the first, as the picture is one
    // pixel high.
    const QImage tiled = TileSmallPicture(small, QSize(5, 2));
    ASSERT_EQ(tiled.size(), QSize(5, 2));
    EXPECT_EQ(tiled.pixel(4, 1), qRgb(255, 0, 0));
    EXPECT_EQ(tiled.pixel(3, 0), qRgb(0, 0, 255));
    // Two of three pixels is 67 percent, above the limit, so the picture comes back in its own
    // size.
    EXPECT_EQ(TileSmallPicture(small, QSize(3, 1)).size(), QSize(2, 1));
}

TEST(MixedText, LatinRunsMoveAsUnits)
{
    const QString word = QStringLiteral("فارسی");
    // The runs are put in reverse order and a Latin run gets a blank on each side. "ABC " keeps
    // its own blank as well, so it ends in two; in the second case the blank before ABC stays with
    // the Persian word.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ABC ") + word, word + QStringLiteral(" ABC  ")},
        {word + QStringLiteral(" ABC"), QStringLiteral(" ABC ") + word + QStringLiteral(" ")},
        {word + QStringLiteral(" 123"), word + QStringLiteral(" 123")}, // no Latin letter: unchanged
        {QString(), QString()},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ReorderMixedText(text), expected) << text.toStdString();
    EXPECT_TRUE(ContainsLatinLetters(QStringLiteral("کالا z")));
    // Digits are not letters, in either script, so a text of Persian and numbers is not reordered.
    EXPECT_FALSE(ContainsLatinLetters(QStringLiteral("کالا ۱۲ 34")));
}

TEST(MixedText, LeftToRightStretchesInPersianTextAreIsolated)
{
    // U+202A opens a left-to-right embedding and U+202C closes it. They are invisible, so the
    // expected texts are put together from these names to show where each one falls.
    const QString lri(QChar(0x202A)), pdi(QChar(0x202C));
    const QString missing = QStringLiteral("پوشه وجود ندارد:");
    // A stretch keeps the marks inside it, as the slashes of a path, while the full stop or "!"
    // that ends the sentence stays outside. Brackets go in with their content when that is wholly
    // left to right, as in "(master)"; when they also hold Persian words they stay outside and
    // each date is wrapped by itself.
    const std::pair<QString, QString> cases[] = {
        // a path after a Persian sentence, on a line of its own and at the end of one
        {missing + QStringLiteral("\n/home/ali/Data/Years/"), missing + QStringLiteral("\n") + lri + QStringLiteral("/home/ali/Data/Years/") + pdi},
        {missing + QStringLiteral(" C:\\Data\\x.db."), missing + QStringLiteral(" ") + lri + QStringLiteral("C:\\Data\\x.db") + pdi + QStringLiteral(".")},
        // a database name in brackets keeps the sentence's punctuation outside
        {QStringLiteral("پايگاه داده اصلي وجود ندارد(master)!"), QStringLiteral("پايگاه داده اصلي وجود ندارد") + lri + QStringLiteral("(master)") + pdi + QStringLiteral("!")},
        // a server's message after a line break, whole
        {QStringLiteral("خطا\nconnection to server failed: No such file"), QStringLiteral("خطا\n") + lri + QStringLiteral("connection to server failed: No such file") + pdi},
        // a date in the sentence's brackets: the brackets stay the sentence's, each facing its date
        {QStringLiteral("منتقل شده اند (آغاز 1404/01/01)."),
         QStringLiteral("منتقل شده اند (آغاز ") + lri + QStringLiteral("1404/01/01") + pdi + QStringLiteral(").")},
        {QStringLiteral("سال مالي (1404/01/01 تا 1404/12/29) است"),
         QStringLiteral("سال مالي (") + lri + QStringLiteral("1404/01/01") + pdi + QStringLiteral(" تا ") + lri + QStringLiteral("1404/12/29") + pdi
             + QStringLiteral(") است")},
        {QStringLiteral("پشتيبان (1404/02/03)"), QStringLiteral("پشتيبان ") + lri + QStringLiteral("(1404/02/03)") + pdi},
        // numbers and Persian alone: unchanged
        {QStringLiteral("لطفاً 3 بار سعی کنید!"), QStringLiteral("لطفاً 3 بار سعی کنید!")},
        {QString(), QString()},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsolateLatinRuns(text), expected) << text.toStdString();
    // A text may pass through more than one place that isolates it before it is shown, so marks
    // already there must not be wrapped again.
    EXPECT_EQ(IsolateLatinRuns(IsolateLatinRuns(cases[0].first)), cases[0].second) << "isolating twice changes nothing";
}

TEST(Version, FourNumbers)
{
    // The number itself changes with the program, so the form alone is checked: four parts between
    // dots, each a whole number. An empty part, as in "1..2.3", would fail the conversion.
    const QStringList parts = GetFileVersionString().split(u'.');
    ASSERT_EQ(parts.size(), 4);
    for (const QString &p : parts) {
        bool ok = false;
        p.toInt(&ok);
        EXPECT_TRUE(ok) << p.toStdString();
    }
}
