/*
 * Logs errors, opens the help guide and the calculator, saves screenshots, reads INI files,
 * exports rows to a workbook and prepares mixed Persian and Latin text for display. Dated names
 * and log stamps come from one solar reading of the clock, and folders are made before the files
 * in them. Programs are started and files opened through the current DesktopLauncher, which
 * SetDesktopLauncher can replace; finding programs and asking for the default PDF viewer go to the
 * system directly. Failed writes of logs, screenshots and workbooks throw EInOutError, while a
 * missing help file, server file or calculator is told to the user in a message box.
 */
#include "common/UtilsUnit.h"
#include "common/HelpViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <xlsxwriter.h>

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "common/Cp1256.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "platform/LatinDigits.h"

const QString MsgHelpFileMissing = QStringLiteral("فايل راهنما(Help_Tarnovelis.pdf) در مسير برنامه يافت نشد");
const QString MsgHelpFileMissingAtPage = QStringLiteral("فايل راهنما(Help_Tarnovelis.PDF) در مسير برنامه يافت نشد");
const QString MsgFileMissingOrInvalid = QStringLiteral("فايل زير در مسير برنامه يافت نشد يا اطلاعات آن نادرست است! ");
const QString MsgRunAsAdministrator = QStringLiteral("لطفاً برنامه را در حالت Run as Administrator اجرا کنید. \r\nبرای اطلاعات بیشتر به دفترچه راهنما مراجعه نمایید.");
// The Access file of seasonal deals has no writer on this platform.
const QString MsgSeasonalDealsUnsupported =
    QStringLiteral("ساخت فايل معاملات فصلي (TTMS.mdb) در اين نسخه از برنامه امکان پذير نيست.");
// A workbook the desktop has no program for stays where it was written.
const QString MsgExportedWithoutProgram = QStringLiteral(
    "برنامه ای برای باز کردن فایل اکسل یافت نشد.\r\nفایل در مسیر زیر ذخیره شد:\r\n%s");
// The calculator is a desktop program of the user's choice.
const QString MsgCalculatorNotFound = QStringLiteral(
    "برنامه ماشین حساب اجرا نشد.\r\nفرمان اجرای ماشین حساب را در متغیر محیطی TARNOLIS_CALCULATOR تعیین نمایید.");

namespace {

// One reading of the clock for a whole file name or log entry.
struct SolarMoment {
    QString date; // yyyy/mm/dd
    QString time; // hh-mm-ss
    QString dateWith(QChar delimiter) const { return QString(date).replace(u'/', delimiter); }
    // The delimiter goes into the date alone: '-' gives 1404-01-01--09-05-07, fit for a file name,
    // while '/' gives 1404/01/01--09-05-07 for the text of a log entry.
    QString stamp(QChar delimiter) const { return dateWith(delimiter) + QStringLiteral("--") + time; }
};

// The Gregorian date and the time are cut from the same QDateTime, so a call just at midnight
// cannot pair the old day with the new day's time.
SolarMoment solarNow()
{
    const QDateTime now = TFarDate::Now();
    const QDate d = now.date();
    const RecDate solar = TFarDate::MiladiToShamsi(RecDate{Word(d.year()), Byte(d.month()), Byte(d.day())});
    const QTime t = now.time();
    return {TFarDate::FDateToStr(solar, u'/'),
            TFarDate::FTimeToStr(RecTime{Byte(t.hour()), Byte(t.minute()), Byte(t.second()), 2}, u'-')};
}

// mkpath also succeeds when the folder is already there, so callers need no check of their own
// before each write.
void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create the folder %1").arg(folder));
}

} // namespace

// ---- Error log ----

QString ErrorLogFilePath()
{
    // Gives one file per solar day, such as ErrorLog/Log(1404-01-01).txt below the database
    // folder. LogError builds the same name from its own clock reading, so the two patterns must
    // change together.
    return DatabaseFolder() + QStringLiteral("/ErrorLog/Log(") + solarNow().dateWith(u'-') + QStringLiteral(").txt");
}

// typeid on a reference to a polymorphic type gives the class that was really thrown, not
// std::exception. When the name cannot be demangled, the mangled one is returned, so the log still
// holds some name.
QString ExceptionClassName(const std::exception &E)
{
    const char *mangled = typeid(E).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

// Works in two stages: the passwords now in use are replaced wherever they stand, then three
// patterns catch secrets the program does not know by value. What surrounds a secret is kept so
// that the message can still be understood.
QString RedactSecrets(const QString &Message)
{
    // A key naming a secret, also inside a longer name (PGPASSWORD, --db-password, api_key,
    // auth_token), then its value after "=" or ":", or quoted after a blank (PASSWORD 'x'); a
    // quoted value runs to its closing quote, past quotes escaped (or doubled) inside it.
    static const QRegularExpression keyValue(
        QStringLiteral(R"(((?:password|passwd|passphrase|pwd|secret|token|api[_-]?key)\w*(?:\s*[=:]\s*|\s+(?=['"])))('(?:[^'\\]|\\.|'')*'|"(?:[^"\\]|\\.|"")*"|[^\s;,]*))"),
        QRegularExpression::CaseInsensitiveOption);
    // user:password@host in a connection address
    static const QRegularExpression address(QStringLiteral(R"((\b[a-z][a-z0-9+.-]*://[^\s:/@]*:)[^\s@/]*@)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // An Argon2 hash runs on to the next blank or quote, so its parameters, salt and digest go
    // together.
    static const QRegularExpression hashes(QStringLiteral(R"(\$argon2(?:id|i|d)\$[^\s'"]*)"));
    // The secrets the program knows go first, whole: a password holding a blank, ";" or ","
    // would otherwise lose only its head to the patterns below, its tail left in the log. Each
    // also as a connection string quotes it (a quote or backslash escaped), the longest first
    // so that no secret inside another leaves the other's rest behind.
    QStringList known;
    for (const QString &secret : {CurrentConnInfo.PassWord.text(), CurrentUserInfo.PassWord}) {
        // An empty password must be left out: replacing an empty string would put asterisks
        // between all the characters of the message.
        if (secret.isEmpty())
            continue;
        QString quoted = secret;
        // Backslashes are doubled first. In the other order, the backslash just put before a quote
        // would be doubled too, and the text would no longer match the connection string: a'b\c
        // has to become a\'b\\c.
        quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        known << secret << quoted;
    }
    std::sort(known.begin(), known.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString text = Message;
    for (const QString &secret : known)
        text.replace(secret, QStringLiteral("***"));
    // Group 1 is the key with its separator, so "password=abc" becomes "password=***". A value
    // already replaced above matches again and comes out the same.
    text.replace(keyValue, QStringLiteral("\\1***"));
    text.replace(address, QStringLiteral("\\1***@"));
    text.replace(hashes, QStringLiteral("***"));
    return text;
}

// Takes the reference as it was caught, so that the name of the derived class can still be found,
// and leaves the writing to the overload below.
void LogError(const std::exception &E)
{
    LogError(ExceptionClassName(E), QString::fromUtf8(E.what()));
}

// Appends one entry to the day's file and throws EInOutError when the folder or the file cannot be
// written, so a handler calling this must be ready for a second exception. Class and message both
// pass through RedactSecrets before they reach the disk.
void LogError(const QString &ErrorClass, const QString &Message)
{
    // One reading serves both the file name and the stamp inside the entry, so an entry written
    // around midnight lies in the file of its own day.
    const SolarMoment now = solarNow();
    const QString folder = DatabaseFolder() + QStringLiteral("/ErrorLog");
    makeFolder(folder);
    // The log tells of the firm's data: for its user alone, also when an earlier run made it open.
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // On a folder the execute bit is what lets the owner reach the files inside; without it the
    // log could not be opened.
    QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner);
    const QString path = folder + QStringLiteral("/Log(") + now.dateWith(u'-') + QStringLiteral(").txt");
    const QString entry = QStringLiteral("**************\r\n")
                          + QStringLiteral("Error at: ") + now.stamp(u'/') + QStringLiteral("\r\n")
                          + QStringLiteral("Error Class: ") + RedactSecrets(ErrorClass) + QStringLiteral("\r\n")
                          + QStringLiteral("Error Message: ") + RedactSecrets(Message) + QStringLiteral("\r\n");
    // Appending keeps earlier entries intact even when this write fails.
    QFile file(path);
    const QByteArray bytes = entry.toUtf8();
    // The order matters. The permissions given to open apply only to a file it creates, so
    // setPermissions narrows one that already existed before more text goes in. flush pushes out
    // Qt's buffer, so that a full disk is noticed here and not when the file is closed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, ownerOnly) || !file.setPermissions(ownerOnly)
        || file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

// ---- Administrator check ----

bool IsUserAdministrator(const QString &)
{
    // What counts is whether a file can be made in the data root; the user name passed in plays no
    // part.
    return IsFolderWritable(DataRoot());
}

// Tells the user when the data root cannot be written and answers False; the caller has to stop
// its own work on that answer.
bool EnsureAdministrator()
{
    if (IsUserAdministrator())
        return true;
    ShowMessageDlg(MsgRunAsAdministrator, mtWarning, mbOK);
    return false;
}

// ---- Desktop ----

namespace {
// The launcher used while no other is set. Its methods pass straight to Qt, except hasProgramFor,
// which asks the desktop whether opening a file would start anything.
class SystemDesktopLauncher : public DesktopLauncher
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    bool hasProgramFor(const QString &filePath) override
    {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        // The desktop opens files through xdg-open, which finds nothing to start when no
        // program is the default for the file's type (and still answers that it started).
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            return false;
        // MatchExtension judges by the file name alone, so the file's content is not read.
        const QString type = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension).name();
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
        // A query that does not finish within five seconds, or does not start, counts as no
        // program. The export then shows where its file lies instead of waiting longer.
        if (!query.waitForFinished(5000))
            return false;
        return !query.readAllStandardOutput().trimmed().isEmpty();
#else
        (void)filePath;
        // On other platforms there is no such query, so the answer of openUrl alone decides.
        return true;
#endif
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    bool startDetachedIn(const QString &program, const QStringList &arguments, const QString &folder) override
    {
        return QProcess::startDetached(program, arguments, folder);
    }
};
SystemDesktopLauncher g_systemLauncher;
// Null stands for the system launcher; CurrentDesktopLauncher makes that choice on each call.
DesktopLauncher *g_launcher = nullptr;
} // namespace

// Only the pointer is kept, so the launcher must outlive its use here and is not deleted. The
// previous one is returned to be set again later; it is null when the system launcher was in use,
// and passing null brings that one back.
DesktopLauncher *SetDesktopLauncher(DesktopLauncher *launcher)
{
    DesktopLauncher *previous = g_launcher;
    g_launcher = launcher;
    return previous;
}

DesktopLauncher &CurrentDesktopLauncher() { return g_launcher ? *g_launcher : g_systemLauncher; }

// A copy below the data root wins over the one beside the program, so a machine can have its own
// version of a file. When neither exists the data root path is returned, and the caller must still
// check that the file is there. An empty ProgramFolder means the folder of the running program.
QString ShippedFilePath(const QString &Relative, const QString &ProgramFolder)
{
    const QString own = DataRoot() + Relative;
    if (QFileInfo::exists(own))
        return own;
    const QString folder = ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder;
    const QString shipped = QDir(folder).filePath(Relative);
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString HelpFilePath() { return ShippedFilePath(QStringLiteral("Help/Help_Tarnovelis.pdf")); }

// Looked up beside the help file that was chosen, so that a guide in the data root is used with
// its own page table and not with the shipped one.
QString HelpPagesFilePath() { return QFileInfo(HelpFilePath()).dir().filePath(QStringLiteral("HelpPages.ini")); }

// Turns the program's page number into the guide's. Without a table the number stays as it is, and
// so does a positive number the table does not list. An entry that is no positive number leads to
// page 1: with "7=12" page 7 opens at 12, with "7=" or "7=0" at 1.
int HelpGuidePage(int Page)
{
    const QString table = HelpPagesFilePath();
    if (!QFileInfo(table).isFile())
        return Page;
    bool ok = false;
    const int page = TIniFile::FromFile(table).value(QStringLiteral("Pages"), QString::number(Page)).toInt(&ok);
    return ok && page > 0 ? page : 1;
}

void OpenHelpFile(const QString &)
{
    if (!QFileInfo::exists(HelpFilePath())) {
        ShowMessageDlg(MsgHelpFileMissing, mtWarning, mbOK);
        return;
    }
    CurrentDesktopLauncher().openUrl(QUrl::fromLocalFile(HelpFilePath()));
}

namespace {

// The viewers that open a PDF at a page of their command line, in the order tried.
const QStringList PageTakingViewers{QStringLiteral("evince"), QStringLiteral("okular"), QStringLiteral("qpdfview")};

// The desktop file of the default application for PDF files ("okularApplication_pdf.desktop"),
// empty when the desktop cannot say.
QString desktopDefaultPdfViewer()
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty())
        return QString();
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    if (!query.waitForFinished(2000)) {
        query.kill();
        // After the kill a short wait lets the process end before QProcess is destroyed.
        query.waitForFinished(500);
        return QString();
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

} // namespace

// Two passes: first the viewer the user has as default, if it is one that takes a page, then the
// first installed one of the list. Find maps a program name to its path, or to an empty text when
// it is missing. The result is empty when even xdg-open is not found.
QString ChooseHelpViewer(const QString &DesktopDefault, const std::function<QString(const QString &)> &Find)
{
    // Desktop files may be spelled with capitals, as in org.gnome.Evince.desktop, while the
    // viewers' names are in lower case.
    const QString desktop = DesktopDefault.toLower();
    for (const QString &viewer : PageTakingViewers)
        if (desktop.contains(viewer)) {
            const QString found = Find(viewer);
            if (!found.isEmpty())
                return found;
        }
    for (const QString &viewer : PageTakingViewers) {
        const QString found = Find(viewer);
        if (!found.isEmpty())
            return found;
    }
    return Find(QStringLiteral("xdg-open"));
}

// The first item is the program and the rest are its arguments. The viewer is recognised by its
// file name, so a full path works as well as a bare name; each has its own way of taking the page.
QStringList HelpViewerCommand(const QString &Viewer, const QString &File, int Page)
{
    const QString name = QFileInfo(Viewer).fileName();
    const QString page = QString::number(Page);
    if (name == QLatin1String("evince"))
        return {Viewer, QStringLiteral("--page-index=") + page, File};
    if (name == QLatin1String("okular"))
        return {Viewer, QStringLiteral("--page"), page, File};
    if (name == QLatin1String("qpdfview"))
        return {Viewer, QStringLiteral("--unique"), File + QLatin1Char('#') + page};
    // Other programs, xdg-open among them, get a file address ending in #page=12 or the like;
    // whether the page is honoured depends on the program that opens it.
    QUrl url = QUrl::fromLocalFile(File);
    url.setFragment(QStringLiteral("page=") + page);
    return {Viewer, url.toString()};
}

// Page 0 means that there is no help to show, and nothing happens, not even the message about a
// missing guide. Other numbers go through HelpGuidePage before a viewer gets them.
void OpenHelpAtPage(int Page)
{
    if (Page == 0)
        return;
    if (!QFileInfo::exists(HelpFilePath())) {
        ShowMessageDlg(MsgHelpFileMissingAtPage, mtWarning, mbOK);
        return;
    }
    const int page = HelpGuidePage(Page);
    const QString viewer = ChooseHelpViewer(desktopDefaultPdfViewer(), [](const QString &program) {
        return QStandardPaths::findExecutable(program);
    });
    if (!viewer.isEmpty()) {
        const QStringList command = HelpViewerCommand(viewer, HelpFilePath(), page);
        // A viewer that was found but did not start falls through to the desktop's services below.
        if (CurrentDesktopLauncher().startDetached(command.first(), command.mid(1)))
            return;
    }
    // No viewer of our own to start: the desktop's services, with the page as the fragment.
    QUrl url = QUrl::fromLocalFile(HelpFilePath());
    url.setFragment(QStringLiteral("page=%1").arg(page));
    CurrentDesktopLauncher().openUrl(url);
}

// A command in the environment variable wins and is not checked for existence; StartCalculator
// reports it if it fails to start. Otherwise the first installed program of the list is taken. An
// empty list means that none was found.
QStringList CalculatorCommand()
{
    const QString configured = qEnvironmentVariable("TARNOLIS_CALCULATOR").trimmed();
    // splitCommand honours quotes, so a path with blanks and extra arguments can both be given:
    // "/opt/my calc/run" -s becomes two items.
    if (!configured.isEmpty())
        return QProcess::splitCommand(configured);
    for (const char *program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!found.isEmpty())
            return {found};
    }
    return {};
}

bool StartCalculator()
{
    const QStringList command = CalculatorCommand();
    if (!command.isEmpty() && CurrentDesktopLauncher().startDetached(command.first(), command.mid(1)))
        return true;
    // A command that was tried and did not start is shown below the message, so the user can see
    // which one it was.
    ShowMessageDlg(command.isEmpty() ? MsgCalculatorNotFound : MsgCalculatorNotFound + QStringLiteral("\r\n") + command.join(u' '),
                   mtWarning, mbOK);
    return false;
}

// ---- Screen captures ----

QString ScreenShotFilePath()
{
    return DataPathFolder() + QStringLiteral("/ScreenShots/") + solarNow().stamp(u'-') + QStringLiteral(".jpg");
}

QString SaveScreenShot(const QImage &picture)
{
    // The path is built once and reused, because another call of ScreenShotFilePath could fall in
    // the next second and give a different name.
    const QString path = ScreenShotFilePath();
    makeFolder(QFileInfo(path).absolutePath());
    if (picture.isNull() || !picture.save(path, "JPG"))
        throw EInOutError(QStringLiteral("Cannot write %1").arg(path));
    return path;
}

// ---- INI files ----

namespace {
// Section and key names are stored and looked up in this form, so case and outer blanks make no
// difference. A lookup that skips it would miss names with capitals.
QString fold(const QString &name) { return name.trimmed().toCaseFolded(); }

// The text is tried as UTF-8 first and read as code page 1256 only when that fails. Persian text
// in the code page rarely passes as UTF-8: the bytes C7 E1 (alef, lam) are no valid sequence,
// since E1 cannot continue C7.
QString decodeIniText(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? Cp1256::decode(bytes) : text;
}
} // namespace

TIniFile TIniFile::FromFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty one, so callers that must tell the two apart
    // check for the file first, as ReadServerInfo does.
    return FromBytes(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

TIniFile TIniFile::FromBytes(const QByteArray &bytes)
{
    TIniFile ini;
    // Stays null until the first section header; lines before that are dropped.
    Section *current = nullptr;
    const QStringList lines = decodeIniText(bytes).split(u'\n');
    for (const QString &raw : lines) {
        // Trimming also takes off the carriage return that Windows line ends leave after the split
        // at the line feed.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A section named twice continues the earlier one instead of replacing it. The pointer
            // stays usable because m_sections gets a new entry only here, where current is set
            // anew.
            current = &ini.m_sections[fold(line.mid(1, line.size() - 2))];
            continue;
        }
        // Only the first "=" separates, so "Address=a=b" gives the value "a=b". Lines without one,
        // or with nothing before it, are skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (current->values.contains(fold(key)))
            continue; // the first of repeated keys counts
        // The list keeps the keys in file order and as they were spelled, while the values are
        // stored under the folded name.
        current->keys.append(key);
        current->values.insert(fold(key), line.mid(eq + 1).trimmed());
    }
    return ini;
}

QStringList TIniFile::keys(const QString &section) const
{
    return m_sections.value(fold(section)).keys;
}

bool TIniFile::hasKey(const QString &section, const QString &key) const
{
    const auto it = m_sections.constFind(fold(section));
    return it != m_sections.constEnd() && it->values.contains(fold(key));
}

// The fallback is for a missing section or key only. A key that is present with nothing after the
// "=" gives an empty text.
QString TIniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    const auto it = m_sections.constFind(fold(section));
    if (it == m_sections.constEnd())
        return fallback;
    return it->values.value(fold(key), fallback);
}

int CountIniSectionKeys(const TIniFile &IniFile, const QString &Section)
{
    return int(IniFile.keys(Section).size());
}

// Looked for in the data root alone, unlike the tips file below, which may also come from the
// program's folder.
QString ServerInfoFilePath() { return DataRoot() + QStringLiteral("Data/ServerInfo.ini"); }
QString TipsFilePath() { return ShippedFilePath(QStringLiteral("Data/TipsOfTheDay.ini")); }

// The three texts are both input and output: a key missing from the file leaves the caller's
// value, while an empty entry clears it. Without the file all three stay untouched, the user sees
// its path and the answer is False.
bool ReadServerInfo(int, QString &ServerIP, QString &ServerName, QString &InstanceName)
{
    const QString path = ServerInfoFilePath();
    if (!QFileInfo(path).isFile()) {
        ShowMessageDlg(MsgFileMissingOrInvalid + QStringLiteral("\r\n") + QDir::toNativeSeparators(path), mtError, mbOK);
        return false;
    }
    const TIniFile ini = TIniFile::FromFile(path);
    const QString section = QStringLiteral("Server");
    ServerIP = ini.value(section, QStringLiteral("ServerIP"), ServerIP);
    ServerName = ini.value(section, QStringLiteral("ServerName"), ServerName);
    InstanceName = ini.value(section, QStringLiteral("InstanceName"), InstanceName);
    return true;
}

QString InstallationFilePath() { return DataRoot() + QStringLiteral("Data/Installation.ini"); }

bool BarcodeEntryInstalled()
{
    const QString value =
        TIniFile::FromFile(InstallationFilePath()).value(QStringLiteral("Installation"), QStringLiteral("Barcode")).trimmed();
    // Only "1", or "true" in whatever case, switches it on; a value such as "yes" does not.
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool HasTipsOfTheDay()
{
    return CountIniSectionKeys(TIniFile::FromFile(TipsFilePath()), QStringLiteral("Tips")) > 0;
}

// Expects the keys to be numbered from 1 without gaps. With three tips the pick is 0 to 2 and the
// key looked up "1" to "3"; when that key is missing, or there are no tips, Tip keeps its text.
void GetRandomTip(QString &Tip)
{
    const TIniFile ini = TIniFile::FromFile(TipsFilePath());
    const QString section = QStringLiteral("Tips");
    const int count = CountIniSectionKeys(ini, section);
    const int pick = count > 0 ? int(QRandomGenerator::global()->bounded(count)) : 0;
    Tip = ini.value(section, QString::number(pick + 1), Tip);
}

// ---- Export to a spreadsheet ----

QString ExcelColumnName(int column)
{
    QString name;
    // Letters count from 1 to 26 with no zero digit, hence the n - 1 in both places. Column 0
    // gives A and 25 gives Z; for 27, n = 28 gives B, then n = 27 / 26 = 1 gives A, together AB. A
    // negative column gives an empty name.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// ReadExportFigure takes these two off the end of a balance, and WriteRowsToXlsx shows them again
// through the cell's number format, so the cell holds a number that can be summed.
const QString DebitSideText = QStringLiteral("بد");
const QString CreditSideText = QStringLiteral("بس");

// Decides whether a displayed text goes into the workbook as a number; no value means that it
// stays text. PlainDigits tells that figures are expected at this place, because "1500" alone
// could as well be a code, while "1,500", "-12" or "2.5" is taken as a figure anywhere.
std::optional<TExportFigure> ReadExportFigure(const QString &Text, bool PlainDigits)
{
    // A balance with its side: the size as a figure, credit below zero so a column of balances sums.
    for (const QString &side : {DebitSideText, CreditSideText}) {
        const QString suffix = QLatin1Char(' ') + side;
        QString size = Text.trimmed();
        // Invisible direction marks may stand at the end of the text, where they would hide the
        // side from endsWith.
        size.remove(QChar(0x200F));
        size.remove(QChar(0x200E));
        if (!size.endsWith(suffix))
            continue;
        // The part before the side is read by the same rules, with plain digits allowed because
        // the side already shows it to be an amount. A negative amount or a second side is refused
        // below: the side alone gives the sign, so 1,500 on the credit side becomes -1500.
        std::optional<TExportFigure> figure = ReadExportFigure(size.chopped(suffix.size()), true);
        if (!figure || figure->Value < 0 || figure->Sided)
            return std::nullopt;
        if (side == CreditSideText)
            figure->Value = -figure->Value;
        figure->Sided = true;
        return figure;
    }
    // As the reports print them: "1,500,000", "- 1,500" and "(1,500)" for negatives, "2.5".
    static const QRegularExpression figure(
        QStringLiteral("^(\\()?(-\\s*)?([0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(?:\\.([0-9]+))?(\\))?$"));
    // The pattern knows only the digits 0-9, so the conversion has to come before the match.
    QString text = LatinDigits(Text);
    text.remove(QChar(0x200F));
    text.remove(QChar(0x200E));
    const QRegularExpressionMatch m = figure.match(text.trimmed());
    // Brackets must come as a pair and cannot be joined with a minus sign: "(1,500" and "(-5)"
    // both stay text.
    if (!m.hasMatch() || m.hasCaptured(1) != m.hasCaptured(5) || (m.hasCaptured(1) && m.hasCaptured(2)))
        return std::nullopt;
    const QString digits = m.captured(3);
    const bool grouped = digits.contains(QLatin1Char(','));
    const bool negative = m.hasCaptured(1) || m.hasCaptured(2);
    const QString fraction = m.captured(4);
    if (!grouped && !negative && fraction.isEmpty()) {
        // Plain digits are a figure only where figures are expected; "0012" is a code anyway.
        if (!PlainDigits || (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))))
            return std::nullopt;
    }
    bool ok = false;
    const double whole = QString(digits).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    double value = whole;
    if (!fraction.isEmpty())
        value += (QStringLiteral("0.") + fraction).toDouble();
    // The number of decimals is taken from the text, so "2.50" is stored as 2.5 with two decimals
    // and its cell shows the closing zero again.
    return TExportFigure{negative ? -value : value, int(fraction.size())};
}

// Row 0 holds the column labels and source row r goes to sheet row r + 1. The sheet and the
// formats belong to the workbook, so they are not freed one by one.
void WriteRowsToXlsx(const TExportSource &Source, const QString &FilePath)
{
    // The library opens the file by a plain byte path, so the name is encoded for the file system;
    // the cell texts are passed as UTF-8 instead.
    const QByteArray path = QFile::encodeName(FilePath);
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        throw EInOutError(QStringLiteral("Cannot create %1").arg(FilePath));
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    worksheet_right_to_left(sheet);

    lxw_format *title = workbook_add_format(book);
    format_set_font_name(title, "Tahoma");
    format_set_bold(title);
    format_set_font_color(title, LXW_COLOR_BLUE);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *body = workbook_add_format(book);
    format_set_font_name(body, "Tahoma");
    // A number format per count of decimals and per kind (plain, or a balance shown with its
    // side), made when first needed.
    std::vector<lxw_format *> figures;
    const auto figureFormat = [&](const TExportFigure &figure) {
        const int decimals = std::clamp(figure.Decimals, 0, 8);
        // Plain formats take the even slots and sided ones the odd: two decimals with a side give
        // 2 * 2 + 1 = 5. Slots not yet needed hold null.
        const std::size_t slot = std::size_t(decimals) * 2 + (figure.Sided ? 1 : 0);
        if (figures.size() <= slot)
            figures.resize(slot + 1, nullptr);
        // The reference is taken after the resize, which may move the elements and leave an
        // earlier one dangling.
        lxw_format *&f = figures[slot];
        if (!f) {
            const QString digits = decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimals, u'0');
            // A balance: its size and its side, the credit side of a value below zero; zero alone.
            const QString code = figure.Sided ? digits + QStringLiteral("\" ") + DebitSideText + QStringLiteral("\";") + digits
                                                    + QStringLiteral("\" ") + CreditSideText + QStringLiteral("\";0")
                                              : digits + u';' + u'(' + digits + u')';
            f = workbook_add_format(book);
            format_set_font_name(f, "Tahoma");
            format_set_num_format(f, code.toUtf8().constData());
        }
        return f;
    };

    const int columns = Source.columnCount();
    const int rows = Source.rowCount();
    std::vector<qsizetype> widest(std::size_t(std::max(columns, 0)), 0);
    for (int c = 0; c < columns; ++c) {
        const QString label = Source.columnLabel(c);
        worksheet_write_string(sheet, 0, lxw_col_t(c), label.toUtf8().constData(), title);
        widest[std::size_t(c)] = label.size() + 1; // bold titles run wider
    }
    for (int r = 0; r < rows; ++r) {
        const bool figureRow = Source.figureRow(r);
        for (int c = 0; c < columns; ++c) {
            const QString text = Source.displayText(r, c);
            // Empty texts leave the cell unwritten.
            if (text.isEmpty())
                continue;
            if (const std::optional<TExportFigure> figure = ReadExportFigure(text, figureRow || Source.figureColumn(c)))
                worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), figure->Value, figureFormat(*figure));
            else
                worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), text.toUtf8().constData(), body);
            // Counted from the displayed text for numbers too, since their format shows about the
            // same characters. Ten characters give a width of 10 * 1.2 + 2 = 14; the width is kept
            // between 6 and 80.
            widest[std::size_t(c)] = std::max(widest[std::size_t(c)], text.size());
        }
    }
    // No autofit in the library: the width follows the longest text, in characters.
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             std::clamp<double>(double(widest[std::size_t(c)]) * 1.2 + 2, 6, 80), nullptr);

    // The library writes the file only now and frees the workbook with its sheet and formats, so
    // the pointers above must not be used afterwards. A full disk or a path that cannot be written
    // is therefore reported here.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(FilePath, QString::fromUtf8(lxw_strerror(result))));
}

// Returns the path of the workbook whether or not a program opened it; a failed write throws
// before anything is opened.
QString ExportQueryToExcel(const TExportSource &Source)
{
    const QString folder = DataPathFolder() + QStringLiteral("/Temp");
    makeFolder(folder);
    // The bracket is left open here and closed by the endings below:
    // Export(1404-01-01--09-05-07).xlsx first, then the same with )-2.xlsx.
    const QString base = folder + QStringLiteral("/Export(") + solarNow().stamp(u'-');
    QString path = base + QStringLiteral(").xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n) // an earlier export of the same second stays
        path = base + QStringLiteral(")-%1.xlsx").arg(n);
    WriteRowsToXlsx(Source, path);
    DesktopLauncher &launcher = CurrentDesktopLauncher();
    // The program is asked for first because openUrl alone can report success with nothing
    // started. The path is marked left to right so that it reads properly inside the Persian
    // message.
    if (!launcher.hasProgramFor(path) || !launcher.openUrl(QUrl::fromLocalFile(path)))
        ShowMessageDlg(FormatMessageText(MsgExportedWithoutProgram, {LeftToRightText(QDir::toNativeSeparators(path))}), mtInformation, mbOK);
    return path;
}

// Answers False after telling the user, and leaves the caller's text unchanged.
bool PrepareSeasonalDealsFile(Byte, QString &)
{
    ShowMessageDlg(MsgSeasonalDealsUnsupported, mtWarning, mbOK);
    return false;
}

// ---- Pictures and texts ----

bool PictureNeedsTiling(QSize Picture, QSize Control)
{
    // Areas are compared in 64 bits, as a product of two sides times 100 could overflow an int.
    // The limit itself counts: 600 x 1000 in a control of 1000 x 1000 gives 60,000,000 on both
    // sides and is tiled.
    const qint64 control = qint64(Control.width()) * Control.height();
    // TileSmallPicture relies on this answer for an empty picture: it steps by the picture's width
    // and height, and a step of zero would never end.
    if (control <= 0 || Picture.isEmpty())
        return false;
    // Whole-number comparison of picture / control <= 60 %.
    return qint64(Picture.width()) * Picture.height() * 100 <= control * 60;
}

// Lays copies from the top left corner and cuts those that pass the right or bottom edge: a 40 x
// 40 picture in a 100 x 100 control starts at 0, 40 and 80, the last copy showing 20 pixels. A
// picture that needs no tiling is returned in its own size.
QImage TileSmallPicture(const QImage &Picture, QSize Control)
{
    if (!PictureNeedsTiling(Picture.size(), Control))
        return Picture;
    // The new image starts with undefined pixels, so the loops have to reach each one; the inner
    // limits keep them inside it.
    QImage tiled(Control, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < Control.height(); y += Picture.height())
        for (int x = 0; x < Control.width(); x += Picture.width())
            for (int py = 0; py < Picture.height() && y + py < Control.height(); ++py)
                for (int px = 0; px < Picture.width() && x + px < Control.width(); ++px)
                    tiled.setPixel(x + px, y + py, Picture.pixel(px, py));
    return tiled;
}

namespace {
bool isLatinLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isLatinRunChar(QChar c) { return c == u' ' || (c >= u'0' && c <= u'9') || isLatinLetter(c); }

// Persian letters and digits, and the line ends, bound a left-to-right stretch.
bool endsLatinStretch(QChar c)
{
    // The ranges are the Arabic blocks of Unicode with their presentation forms, which also hold
    // the Persian comma and question mark; U+200F is the right-to-left mark.
    const char16_t u = c.unicode();
    return c == u'\n' || c == u'\r' || (u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F)
        || (u >= 0x08A0 && u <= 0x08FF) || (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF)
        || u == 0x200F;
}

// Blanks and sentence punctuation at the edges of a stretch belong to the Persian sentence.
bool isStretchEdge(QChar c)
{
    return c.isSpace() || c == u'!' || c == u':' || c == u'?' || c == u'.' || c == u',' || c == u';' || c == u'-';
}

bool readsLeftToRight(const QString &stretch)
{
    // Digits alone do not count, so "1,500" stays as it is, while the date 1404/01/01 qualifies by
    // its slashes.
    return std::any_of(stretch.begin(), stretch.end(),
                       [](QChar c) { return isLatinLetter(c) || c == u'/' || c == u'\\'; });
}
} // namespace

QString IsolateLatinRuns(const QString &Text)
{
    // An embedding rather than an isolate: Qt's text layout of Debian 12 does not isolate.
    static const QChar LeftToRightIsolate(0x202A);
    static const QChar PopIsolate(0x202C);
    // Text that already carries the mark is returned as it is, so a second call does not nest the
    // embeddings.
    if (Text.contains(LeftToRightIsolate))
        return Text;
    QString result;
    result.reserve(Text.size() + 8);
    qsizetype i = 0;
    while (i < Text.size()) {
        if (endsLatinStretch(Text[i])) {
            result += Text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < Text.size() && !endsLatinStretch(Text[end]))
            ++end;
        // From here first and last close in on the part to embed, while i and end keep the bounds
        // of the whole stretch.
        qsizetype first = i, last = end;
        while (first < last && isStretchEdge(Text[first]))
            ++first;
        while (last > first && isStretchEdge(Text[last - 1]))
            --last;
        // A bracket whose partner lies outside the stretch ("(آغاز 1404/01/01)", "(1404/01/01 تا ...")
        // belongs to the Persian sentence: inside the embedding it would face the wrong way.
        for (bool moved = true; moved && first < last;) {
            moved = false;
            // Taken anew in each round, because the counts hold only for the current bounds; that
            // is why the loop breaks off after moving one. In "(1404/01/01 " followed by Persian,
            // one bracket opens and none closes, so it is left outside; "f(x)" is balanced and
            // keeps both.
            const QStringView inside(Text.constData() + first, last - first);
            for (const auto &[open, close] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}}) {
                const qsizetype opens = inside.count(QChar(open)), closes = inside.count(QChar(close));
                if (Text[first] == QChar(open) && opens > closes) {
                    ++first;
                    moved = true;
                    break;
                }
                if (Text[last - 1] == QChar(close) && closes > opens) {
                    --last;
                    moved = true;
                    break;
                }
            }
            // A bracket that was moved out can uncover a blank or a full stop, which then has to
            // go out as well before the next round looks at the edge.
            while (first < last && isStretchEdge(Text[first]))
                ++first;
            while (last > first && isStretchEdge(Text[last - 1]))
                --last;
        }
        const QString stretch = Text.mid(first, last - first);
        // The trimmed edges are written back outside the marks, here and after the stretch, so the
        // text loses no character.
        result += Text.mid(i, first - i);
        if (readsLeftToRight(stretch))
            result += LeftToRightIsolate + stretch + PopIsolate;
        else
            result += stretch;
        result += Text.mid(last, end - last);
        i = end;
    }
    return result;
}

bool ContainsLatinLetters(const QString &Text)
{
    return std::any_of(Text.begin(), Text.end(), isLatinLetter);
}

// Puts the pieces in reverse order for output that draws them from left to right. Persian P, then
// ABC, then Persian Q comes out as Q, ABC, P, with an added blank on each side of ABC. Text
// without Latin letters is returned unchanged.
QString ReorderMixedText(const QString &Text)
{
    if (!ContainsLatinLetters(Text))
        return Text;
    QString result;
    bool latinBefore = false;
    qsizetype i = 0;
    while (i < Text.size()) {
        qsizetype start = i;
        // The run also takes digits and blanks, so "ABC 12" stays in one piece with its own order.
        while (i < Text.size() && isLatinRunChar(Text[i]))
            ++i;
        if (i > start) {
            result = u' ' + Text.mid(start, i - start) + u' ' + result;
            latinBefore = true;
        }
        start = i;
        // This piece ends only at a Latin letter, so digits inside Persian text stay with it. One
        // of the two loops moves on in each round, since a character outside the run is no Latin
        // letter.
        while (i < Text.size() && !isLatinLetter(Text[i]))
            ++i;
        if (i > start) {
            if (latinBefore) {
                result = Text.mid(start, i - start) + result;
                latinBefore = false;
            } else {
                // Reached only for a piece at the very start of the text, when nothing has been
                // put in front yet.
                result += Text.mid(start, i - start);
            }
        }
    }
    return result;
}

QString GetFileVersionString()
{
    QStringList parts = QStringLiteral(TARNOLIS_VERSION).split(u'.', Qt::SkipEmptyParts);
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(u'.');
}
