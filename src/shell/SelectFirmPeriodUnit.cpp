/*
 * Brings the program to a fiscal year's database with a signed-in user, at start-up and when the
 * user changes years. The main database lists firms and years, so it is connected first;
 * ChooseYear then binds the chosen rows, connects to that year and signs in. At start-up a
 * remembered choice goes round the window. The steps share global state, namely CurrentConnInfo,
 * SystemSettingsRecord, CompanyInfo and the data sets of DM_Tables, so their order matters. The
 * remaining functions keep the fixed-size connection file and PostgreSQL's password file.
 */
#include "shell/SelectFirmPeriodUnit.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QTextStream>

#include "common/CodesUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/PasswordUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/DmRulesFirmPeriodUsers.h"
#include "data/DmUnit.h"
#include "data/MethodsUnit.h"
#include "data/storage/TemplateUnit.h"
#include "data/storage/WindowRequests.h"
#include "shell/LoginUnit.h"

const QString MsgMainDataBaseMissing = QStringLiteral("پايگاه داده اصلي وجود ندارد(master)!");
const QString MsgYearDataBaseMissing = QStringLiteral("پايگاه داده مربوط به سال مالي انتخاب شده وجود ندارد!");
const QString MsgNoFirm = QStringLiteral("لطفاً اطلاعات شركت را تعيين نماييد!\r\nدكمه ويرايش را بزنيد.");
const QString MsgNoPeriod = QStringLiteral("لطفاً اطلاعات سال مالي را تعيين نماييد!\r\nدكمه ويرايش را بزنيد.");
const QString MsgChooseFirmPeriod = QStringLiteral("لطفاً شركت و سال مالي را انتخاب نماييد!");
const QString MsgNoFiscalYearChosen = QStringLiteral("هيچ سال مالي انتخاب نشده است، از فرمان «تغيير سال مالي» استفاده کنيد!\r\nيا از برنامه خارج و دوباره وارد شويد!");
const QString DefaultFirmLatinName = QStringLiteral("TGM");
const QString MsgAdminNameEmpty = QStringLiteral("نام كاربري مدير سيستم نمي تواند خالي باشد!\r\nلطفاً نام كاربري را وارد نماييد.");
const QString MsgAdminPasswordEmpty = QStringLiteral("رمز عبور مدير سيستم نمي تواند خالي باشد!\r\nلطفاً رمز عبور را وارد نماييد.");

namespace {

// Offsets of the connection record.
constexpr int PeriodOffset = 710;
// The size one 100-character field takes in the record; the reader uses it to step over the
// password's place.
constexpr int TextFieldSize = ShortString<100>::ByteSize;

// Writes one field and moves offset past it, so the order of the calls is the layout of the
// record.
template <int N>
void PutText(QByteArray &image, int &offset, const ShortString<N> &text)
{
    // Overwrites the field in place. The image keeps its size only as long as toBytes() gives
    // exactly ByteSize bytes; otherwise each later field would shift.
    image.replace(offset, ShortString<N>::ByteSize, text.toBytes());
    offset += ShortString<N>::ByteSize;
}

// The counterpart of PutText: the calls must come in the same order and with the same sizes as the
// writing ones.
template <int N>
ShortString<N> TakeText(const QByteArray &image, int &offset)
{
    // mid() returns a shorter piece at the end of the data instead of failing, which is why the
    // caller checks the size of the whole image first.
    const ShortString<N> text = ShortString<N>::fromBytes(image.mid(offset, ShortString<N>::ByteSize));
    offset += ShortString<N>::ByteSize;
    return text;
}

QString EscapePgPassField(const QString &field)
{
    QString out = field;
    // Backslashes are doubled before colons are escaped. The other way round, the backslash just
    // put before a colon would be doubled too. With this order a\b:c becomes a\\b\:c.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return out;
}

// The first four fields of a password-file line as written (escapes kept), for comparison.
QString PgPassKey(const QString &line)
{
    int fields = 0;
    for (int i = 0; i < line.size(); ++i) {
        // A backslash takes the next character with it, so an escaped colon inside a field is not
        // counted as a separator.
        if (line[i] == QLatin1Char('\\')) {
            ++i;
        } else if (line[i] == QLatin1Char(':') && ++fields == 4) {
            // Cuts before the fourth separator and so leaves out the password: h\:1:*:db:u:p gives
            // h\:1:*:db:u.
            return line.left(i);
        }
    }
    // A line with fewer than four separators, such as a short remark, gets an empty key. That
    // never equals the key of a complete line, so SavePgPassword keeps it.
    return QString();
}

// Works through the shared SQL list and empties it before and after, so a caller must not have a
// query of its own half built there. The table name goes into the statement as it is; callers pass
// fixed names.
std::int64_t CountRows(const QString &table)
{
    SharedSQLList.Clear();
    SharedSQLList.Add(QStringLiteral("SELECT COUNT(*) AS RecCount FROM ") + table);
    const std::int64_t count = TMethods::ExecuteRecCountQuery();
    SharedSQLList.Clear();
    return count;
}

// A failed write is logged and shown but not passed on, so the caller continues with the settings
// it holds in memory.
void SaveSettingsReported()
{
    try {
        SaveSystemSettings(SystemSettingsRecord);
    } catch (const EInOutError &e) {
        LogError(e);
        ShowMessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
}

bool CreateMainDataBase(const TConnectionInfo &mainConnInfo)
{
    const QString name = QStringLiteral("create-main-database");
    bool created = false;
    {
        // A named connection of its own leaves the program's other connections alone. The block
        // around it ends the life of db before the name is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QSqlError error;
        QString templateError;
        // The template is applied only to a database that has opened; the result is true only when
        // both steps worked.
        created = OpenDatabase(db, TMethods::GetConnectionString(mainConnInfo, MainDataBaseName), &error, true)
               && ApplyTemplate(db, TemplateKind::Main, MainSchemaName, &templateError);
        if (!created && !templateError.isEmpty())
            LogError(QStringLiteral("EDatabaseError"), templateError);
        db.close();
    }
    // Has to stay outside the block: Qt requires that no QSqlDatabase object still uses a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(name);
    return created;
}

// Shows the window until a year is chosen, bound and signed in to, or the user gives up.
bool ChooseYear(bool editEnabled, bool *confirmed)
{
    for (;;) {
        if (AskWindows().SelectFirmPeriod(editEnabled) != mrOk)
            return false;
        // Set as soon as the window is confirmed, whatever happens afterwards.
        // SystemChangeFirmPeriod uses it to tell a choice that failed from a cancelled window;
        // other callers may pass null.
        if (confirmed)
            *confirmed = true;
        // Takes the rows on which the window left the data sets and builds the year's database
        // name from them. The check below needs that name.
        SetCurrentPeriodFromRows();
        bool exists = true;
        // A check that could not be carried out is treated like a missing database. Retry shows
        // the window again, another answer gives up.
        if (!TMethods::CheckDataBaseExists(CurrentConnInfo, exists) || !exists) {
            if (ShowMessageDlg(MsgYearDataBaseMissing, mtError, mbOK | mbRetry) == mrRetry)
                continue;
            return false;
        }
        // A year made by this program already has its maker as administrator; one made
        // elsewhere (or whose maker is gone) asks for one.
        if (TMethods::CountUsers(CurrentConnInfo) == 0) {
            TUserInfo admin;
            // Declining does not end the attempt: no user is added, and the connection and sign-in
            // below decide the outcome.
            if (AskFirstRunAdministrator(admin)) {
                // AskFirstRunAdministrator leaves the rights at their default, so they have to be
                // filled in before the user is written.
                admin.UserControl = DefaultAdminRightsMask(50);
                TMethods::InsertDefaultUserData(CurrentConnInfo, admin);
            }
        }
        // The sign-in is tried only once the year's database is connected.
        if (!TMethods::ConnectToDataBaseAll(CurrentConnInfo) || !SignIn::SystemLogIn())
            return false;
        // Saved last, so a year that could not be opened or signed in to is not remembered for the
        // next start.
        if (SystemSettingsRecord.SaveFirmPeriodSelection)
            SaveConnectionInfo(CurrentConnInfo);
        return true;
    }
}

} // namespace

QString ConnectionFilePath()
{
    return DataRoot() + QStringLiteral("Settings/ConnInfo.dat");
}

// Lays the connection out as a record of fixed offsets. ConnectionInfoFromBytes reads the same
// order, so a change here needs the same change there.
QByteArray ConnectionInfoToBytes(const TConnectionInfo &ConnInfo)
{
    // Filled with zeros first, so bytes that no field covers, such as those skipped on the way to
    // the period, have a defined value.
    QByteArray image(ConnectionFileSize, '\0');
    int offset = 0;
    PutText(image, offset, ConnInfo.DataBaseName);
    PutText(image, offset, ConnInfo.DataSource);
    PutText(image, offset, ConnInfo.InstanceName);
    PutText(image, offset, ConnInfo.LocalDBInstance);
    PutText(image, offset, ConnInfo.Provider);
    PutText(image, offset, ConnInfo.UserName);
    PutText(image, offset, ShortString<100>()); // the password never reaches the file
    image[offset++] = ConnInfo.WindowsSecurity ? 1 : 0;
    image[offset++] = ConnInfo.LocalDBConnection ? 1 : 0;
    // The period begins at a fixed place, not straight after the flags, so the offset is set and
    // not carried on.
    offset = PeriodOffset;
    const TRecPeriod &period = ConnInfo.CurrentPeriod;
    // Stored low byte first on each platform: code 300 is written as 0x2C, 0x01.
    image[offset++] = char(period.PeriodCode & 0xFF);
    image[offset++] = char(period.PeriodCode >> 8);
    PutText(image, offset, period.FiscalYear);
    PutText(image, offset, period.BeginDate);
    PutText(image, offset, period.EndDate);
    PutText(image, offset, period.FirmLatin);
    return image;
}

// Reads into a local record and copies it at the end, so a refused image leaves ConnInfo
// unchanged. On success the whole record is replaced, and its password is then the default one of
// a new record.
bool ConnectionInfoFromBytes(const QByteArray &Image, TConnectionInfo &ConnInfo)
{
    // Only the exact size is accepted, which also guarantees that the reads below stay inside the
    // image.
    if (Image.size() != ConnectionFileSize)
        return false;
    TConnectionInfo info;
    int offset = 0;
    info.DataBaseName = TakeText<100>(Image, offset);
    info.DataSource = TakeText<100>(Image, offset);
    info.InstanceName = TakeText<100>(Image, offset);
    info.LocalDBInstance = TakeText<100>(Image, offset);
    info.Provider = TakeText<100>(Image, offset);
    info.UserName = TakeText<100>(Image, offset);
    offset += TextFieldSize; // a password an older installation kept here is not taken up
    info.WindowsSecurity = Image[offset++] != 0;
    info.LocalDBConnection = Image[offset++] != 0;
    offset = PeriodOffset;
    // The quint8 casts matter where char is signed: without them a low byte of 0x80 or more would
    // spread ones over the high byte. The bytes 0x2C, 0x01 give 44 + 256 = 300.
    info.CurrentPeriod.PeriodCode = Word(quint8(Image[offset]) | (quint8(Image[offset + 1]) << 8));
    offset += 2;
    info.CurrentPeriod.FiscalYear = TakeText<4>(Image, offset);
    info.CurrentPeriod.BeginDate = TakeText<10>(Image, offset);
    info.CurrentPeriod.EndDate = TakeText<10>(Image, offset);
    info.CurrentPeriod.FirmLatin = TakeText<10>(Image, offset);
    ConnInfo = info;
    return true;
}

void LoadConnectionInfo(TConnectionInfo &ConnInfo)
{
    QFile file(ConnectionFilePath());
    // A missing, unreadable or wrongly sized file is not an error; it leads to the defaults below.
    if (file.open(QIODevice::ReadOnly) && ConnectionInfoFromBytes(file.readAll(), ConnInfo))
        return;
    // An empty name makes SystemSelectFirmPeriod show the selection window. Only the fields set
    // here are reset; the others, such as InstanceName, keep what the caller had in them.
    ConnInfo.DataBaseName = QString();
    ConnInfo.DataSource = QString();
    ConnInfo.WindowsSecurity = true;
    ConnInfo.LocalDBConnection = true; // the embedded engine is the default installation
    ConnInfo.UserName = QString();
    ConnInfo.PassWord = QString();
}

// Raises EInOutError when the folder or the file cannot be written, so callers have to be ready
// for it.
void SaveConnectionInfo(const TConnectionInfo &ConnInfo)
{
    const QString path = ConnectionFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw EInOutError(QStringLiteral("Cannot create folder: ") + QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed write
    // leaves the previous connection file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ConnectionInfoToBytes(ConnInfo)) != ConnectionFileSize
        || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write file: ") + path);
}

QString PgPassFilePath()
{
    // PostgreSQL's client library honours this variable ahead of the file in the home folder, so
    // the password has to be written where it will look.
    const QString own = qEnvironmentVariable("PGPASSFILE");
    return own.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : own;
}

QString PgPassLine(const QString &Host, int Port, const QString &DataBase, const QString &User,
                   const QString &Password)
{
    // An asterisk matches every value in that field. Without host, port and database, user u1 with
    // password a:b gives localhost:*:*:u1:a\:b.
    return QStringList{EscapePgPassField(Host.isEmpty() ? QStringLiteral("localhost") : Host),
                       Port > 0 ? QString::number(Port) : QStringLiteral("*"),
                       DataBase.isEmpty() ? QStringLiteral("*") : EscapePgPassField(DataBase),
                       EscapePgPassField(User), EscapePgPassField(Password)}
        .join(QLatin1Char(':'));
}

bool SavePgPassword(const TConnectionInfo &ConnInfo, const QString &Password, QString *Error)
{
    const TConnectionString server = TMethods::GetConnectionString(ConnInfo, MainDataBaseName);
    const QString line = PgPassLine(server.HostName, server.Port, server.ServerDataBase, server.UserName, Password);
    // The key is taken from the finished line, so both sides of the comparison below carry the
    // same escapes.
    const QString key = PgPassKey(line);
    const QString path = PgPassFilePath();
    QStringList lines;
    if (QFile old(path); old.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Keeps the lines for other servers or users and drops the one with the same key, so a
        // changed password replaces the old entry. Blank lines are lost on the way.
        for (const QString &existing : QString::fromUtf8(old.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (PgPassKey(existing) != key)
                lines << existing;
    }
    lines << line;
    QSaveFile file(path);
    // The permissions are narrowed before the content is written, so the password is not readable
    // by others even for a moment. On Unix, PostgreSQL's client library also ignores a password
    // file open to others.
    const bool written = file.open(QIODevice::WriteOnly)
                      && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                      && file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0
                      && file.commit();
    if (!written && Error)
        *Error = file.errorString();
    // Set again on the file in its final place; success is reported only when that worked too.
    return written && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString FiscalYearDataBaseName(const QString &LatinName, const QString &FiscalYear)
{
    return PeriodDataBaseName(LatinName, FiscalYear);
}

// Changes a copy, so the caller's record keeps the year's database name while the server details
// stay the same.
TConnectionInfo MainDataBaseConnInfo(const TConnectionInfo &ConnInfo)
{
    TConnectionInfo copy = ConnInfo;
    copy.DataBaseName = MainDataBaseName;
    return copy;
}

// An empty or undecodable picture leaves FirmLogo as it is.
void LoadFirmLogo(const QByteArray &Arm)
{
    if (Arm.isEmpty())
        return;
    QImage logo;
    if (logo.loadFromData(Arm, "JPEG"))
        FirmLogo = logo;
}

// Reads the row on which Tbl_Firm stands, so the caller must have the table open and placed on the
// right firm.
void CopyCurrentFirm()
{
    const DataSet &firm = DM_Tables->Tbl_Firm;
    LoadFirmLogo(firm.value(QStringLiteral("Arm")).value().toByteArray());
    CompanyInfo.CompanyName = firm.value(QStringLiteral("Firm_Name")).asString();
    CompanyInfo.Address = firm.value(QStringLiteral("Address")).asString();
    CompanyInfo.Tel = firm.value(QStringLiteral("Tel")).asString();
    CompanyInfo.Fax = firm.value(QStringLiteral("Fax")).asString();
    CompanyInfo.Mobile = firm.value(QStringLiteral("Mobile")).asString();
    CompanyInfo.Email = firm.value(QStringLiteral("Email")).asString();
    CompanyInfo.Website = firm.value(QStringLiteral("Website")).asString();
    CompanyInfo.Economic_Code = firm.value(QStringLiteral("Economic_Code")).asString();
    CompanyInfo.CorporateType = firm.value(QStringLiteral("Firm_Type")).asString();
}

void SetCurrentPeriodFromRows()
{
    const DataSet &firm = DM_Tables->Tbl_Firm;
    const DataSet &period = DM_Tables->Tbl_Period;
    TRecPeriod &current = CurrentConnInfo.CurrentPeriod;
    current.PeriodCode = Word(period.value(QStringLiteral("Period_Code")).asInteger());
    current.BeginDate = period.value(QStringLiteral("Begin_Period")).asString();
    current.EndDate = period.value(QStringLiteral("End_Period")).asString();
    current.FiscalYear = period.value(QStringLiteral("Fiscal_Year")).asString();
    // Trimmed because the name becomes part of the database name, where stray blanks would point
    // to another database.
    current.FirmLatin = firm.value(QStringLiteral("Latin_Name")).asString().trimmed();
    // Comes last, since it is built from the Latin name and the fiscal year set just above.
    CurrentConnInfo.DataBaseName = FiscalYearDataBaseName(current.FirmLatin, current.FiscalYear);
}

// Returns false when the user gives up at the name or the password; Admin is then untouched.
// Storing the user is left to the caller.
bool AskFirstRunAdministrator(TUserInfo &Admin)
{
    QString name;
    for (;;) {
        if (!ShowInputQuery(DefaultAdminFullName, LoginUserNameLabel, name))
            return false;
        // A name of nothing but blanks counts as empty and is asked for again.
        name = name.trimmed();
        if (!name.isEmpty())
            break;
        ShowMessageDlg(MsgAdminNameEmpty, mtWarning, mbOK);
    }
    // Without a password nobody could open what the administrator is made for.
    QString password;
    if (!SignIn::AskNewPassword(DefaultAdminFullName, password, MsgAdminPasswordEmpty))
        return false;
    Admin = TUserInfo();
    Admin.UserFullName = DefaultAdminFullName;
    Admin.UserName = name;
    Admin.PassWord = HashPassword(password);
    // An empty hash means that no usable password was produced, so such a user must not be stored.
    return !Admin.PassWord.isEmpty();
}

bool EnsureMainDataBase(const TConnectionInfo &MainConnInfo)
{
    bool exists = false;
    // Creation is tried only after a successful check that found nothing. A failed check also
    // leaves exists false, and that alone must not start creating a database.
    if (TMethods::CheckDataBaseExists(MainConnInfo, exists) && (exists || CreateMainDataBase(MainConnInfo)))
        return true;
    ShowMessageDlg(MsgMainDataBaseMissing, mtError, mbOK);
    return false;
}

namespace FirmPeriod {

// Needs the main database to be connected. Returns whether the choice is currently remembered,
// which the window can show.
bool PrepareSelection()
{
    LoadSystemSettings(SystemSettingsRecord);
    // The window lists the firms and the chosen firm's periods.
    DM_Tables->Open(DM_Tables->Tbl_Firm);
    DM_Tables->Open(DM_Tables->Tbl_Period);
    // When the user declines, the table stays empty and the question comes again next time.
    if (CountRows(QStringLiteral("Users")) == 0) {
        TUserInfo admin;
        if (AskFirstRunAdministrator(admin) && TMethods::InsertDefaultSystemUserData(admin))
            DM_Tables->Tbl_Users.requery();
    }
    // The data set was opened before the firm was added, so it is queried again to show the new
    // row.
    if (CountRows(QStringLiteral("Firm2")) == 0
        && TMethods::InsertDefaultFirmData(DefaultFirmCode, DefaultFirmName, DefaultFirmLatinName))
        DM_Tables->Tbl_Firm.requery();
    return SystemSettingsRecord.SaveFirmPeriodSelection;
}

// Answers whether the window may close. The firm's details and the settings are stored either way,
// so the remember choice survives a refused confirmation.
bool ConfirmSelection(bool FirmChosen, bool PeriodChosen, bool SaveSelection)
{
    DataSet &firm = DM_Tables->Tbl_Firm;
    bool close = false;
    if (firm.isEmpty())
        ShowMessageDlg(MsgNoFirm, mtWarning, mbOK);
    else if (DM_Tables->Tbl_Period.isEmpty())
        ShowMessageDlg(MsgNoPeriod, mtWarning, mbOK);
    else if (FirmChosen && PeriodChosen)
        close = true;
    else
        ShowMessageDlg(MsgChooseFirmPeriod, mtWarning, mbOK);
    if (!firm.isEmpty()) {
        CopyCurrentFirm();
        SystemSettingsRecord.SavedFirmCode = firm.value(QStringLiteral("Firm_Code")).asInteger();
    }
    SystemSettingsRecord.SaveFirmPeriodSelection = SaveSelection;
    SaveSettingsReported();
    return close;
}

bool EditFirmPeriod()
{
    // The confirmed user is the one who makes the years the firm form adds (their administrator).
    if (!SignIn::Login())
        return false;
    // True tells that the form was shown, not that something was changed in it.
    AskWindows().ShowFirmForm();
    return true;
}

bool SystemSelectFirmPeriod()
{
    LoadConnectionInfo(CurrentConnInfo);
    // The embedded engine has no server to name: its installation may come without the file.
    const bool serverNamed = !CurrentConnInfo.LocalDBConnection || QFileInfo::exists(ServerInfoFilePath());
    if (serverNamed) {
        // instanceName goes in with the stored value and comes back with the one read; the address
        // and the server name are not used further here.
        QString serverIp, serverName, instanceName = CurrentConnInfo.InstanceName;
        if (!ReadServerInfo(0, serverIp, serverName, instanceName))
            return false;
        CurrentConnInfo.InstanceName = instanceName;
    }
    LoadSystemSettings(SystemSettingsRecord);
    // What a killed run left (half-written backups, restored copies, scratch schemas) goes first.
    TMethods::RemoveCrashLeftovers(CurrentConnInfo);

    const TConnectionInfo mainConnInfo = MainDataBaseConnInfo(CurrentConnInfo);
    // A remembered choice needs both the setting and a database name. When the connection file was
    // missing, the name is empty and the window is shown after all.
    if (SystemSettingsRecord.SaveFirmPeriodSelection && !CurrentConnInfo.DataBaseName.isEmpty()) {
        if (!TMethods::ConnectToMainDataBase(mainConnInfo))
            return false;
        LoadSystemSettings(SystemSettingsRecord);
        // A saved firm that is no longer found does not stop the start; its details are just not
        // copied.
        if (DataSet &firm = DM_Tables->Tbl_Firm;
            DM_Tables->Open(firm) && firm.locate(QStringLiteral("Firm_Code"), SystemSettingsRecord.SavedFirmCode))
            CopyCurrentFirm();
        // Goes straight to the year saved in the connection file, without the window.
        return TMethods::ConnectToDataBaseAll(CurrentConnInfo) && SignIn::SystemLogIn();
    }
    if (!EnsureMainDataBase(mainConnInfo) || !TMethods::ConnectToMainDataBase(mainConnInfo))
        return false;
    return ChooseYear(true, nullptr);
}

bool SystemChangeFirmPeriod()
{
    const TConnectionInfo mainConnInfo = MainDataBaseConnInfo(CurrentConnInfo);
    bool exists = false;
    if (!TMethods::CheckDataBaseExists(mainConnInfo, exists) || !exists) {
        ShowMessageDlg(MsgMainDataBaseMissing, mtError, mbOK);
        return false;
    }
    // A change that does not complete leaves the program where it was: on the previous year,
    // with its user and his rights, never on the main database or with nobody's rights.
    const TConnectionInfo previousConnInfo = CurrentConnInfo;
    const TUserInfo previousUser = CurrentUserInfo;
    const auto previousRights = AccessRights;
    const TCompanyInfo previousFirm = CompanyInfo;
    if (!TMethods::ConnectToMainDataBase(mainConnInfo))
        return false;
    DataSet &firm = DM_Tables->Tbl_Firm;
    DM_Tables->Open(firm);
    // Limits the window to the firm in use, so this command changes the year but not the firm.
    firm.setFilter(FieldFilter{QStringLiteral("Latin_Name"), CurrentConnInfo.CurrentPeriod.FirmLatin.text()});
    firm.setFiltered(true);
    bool confirmed = false;
    const bool changed = ChooseYear(false, &confirmed);
    // Done before either return, because the table is shared and would otherwise go on showing one
    // firm.
    firm.clearFilter();
    if (changed)
        return true;
    CurrentConnInfo = previousConnInfo;
    CurrentUserInfo = previousUser;
    AccessRights = previousRights;
    CompanyInfo = previousFirm;
    LoadSystemSettings(SystemSettingsRecord);
    // Must follow the restoring of CurrentConnInfo, which names the year to return to.
    TMethods::ConnectToDataBaseAll(CurrentConnInfo);
    // Shown only when a confirmed choice failed; a cancelled window returns to the previous year
    // silently.
    if (confirmed)
        ShowMessageDlg(MsgNoFiscalYearChosen, mtWarning, mbOK);
    return false;
}

} // namespace FirmPeriod
