/*
 * Keeps the settings of the current database: a fixed binary record, a JSON companion for texts
 * its code page cannot hold, JSON grid layouts, and code ranges stored as a blob in a dataset
 * field. Paths start at DataRoot, and DatabaseFolder adds the connection's database name, so that
 * name must be set before settings are loaded. Grid layouts follow the DataPath in
 * SystemSettingsRecord instead, so the record should be loaded before they are used. Files are
 * written through WriteFileWhole, which throws on failure.
 */
#include "common/SettingsFileUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#include "common/Cp1256.h"
#include "platform/DataSet.h"
#include "platform/DbEngine.h"

TSystemSettings SystemSettingsRecord;

namespace {

// Field offsets of the file image.
constexpr int OffBackupPath = 0;
// Each of the three paths takes 201 bytes, which puts the first switch at 603. The offsets are the
// file format: moving one makes files already written read back wrongly.
constexpr int OffDataPath = 201;
constexpr int OffMainBackgroundImage = 402;
constexpr int OffFirstFlag = 603;
constexpr int OffExpireDateRange = 616;
constexpr int OffDueDateRange = 618;
constexpr int OffBackupHours = 620;
constexpr int OffSearchMethod = 622;
constexpr int OffOnLeaveShowLoginMinutes = 623;
// Four bytes from here end at 628, so SystemSettingsFileSize must be at least that for the reads
// and writes to stay inside the buffer.
constexpr int OffSavedFirmCode = 624;

// The thirteen one-byte switches in file order.
constexpr bool TSystemSettings::*kFlags[] = {
    &TSystemSettings::ResumeMinimized,      &TSystemSettings::OnLeaveShowLogin,
    &TSystemSettings::ProcessEnterKey,      &TSystemSettings::WarnExpireDate,
    &TSystemSettings::AutoBackup,           &TSystemSettings::DisplayArm,
    &TSystemSettings::WarnDueDate,          &TSystemSettings::DefaultConfirmPost,
    &TSystemSettings::SaveFirmPeriodSelection, &TSystemSettings::ShowConjunctionNumber,
    &TSystemSettings::ShowTipOfTheDayOnStartup, &TSystemSettings::BackupHourSchedule,
    &TSystemSettings::WarnReorderLimit,
};
// 603 + 13 = 616: a switch added or removed without moving the later offsets stops the build.
static_assert(OffFirstFlag + std::size(kFlags) == OffExpireDateRange);

// Low byte first whatever the machine's own order: 258 in two bytes is stored as 2, 1. The buffer
// must already reach offset + size.
void putLE(QByteArray &out, int offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t getLE(const QByteArray &in, int offset, int size)
{
    std::uint32_t v = 0;
    // The step through unsigned char matters: a byte of 128 or more may be a negative char, and
    // its sign bits would fill the higher bytes.
    for (int i = 0; i < size; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(in[offset + i])) << (8 * i);
    return v;
}

// Copies the string's image over existing bytes; std::copy does not grow the buffer, so the caller
// must have sized it.
template <int N>
void putText(QByteArray &out, int offset, const ShortString<N> &s)
{
    const QByteArray image = s.toBytes();
    std::copy(image.begin(), image.end(), out.begin() + offset);
}

template <int N>
ShortString<N> getText(const QByteArray &in, int offset)
{
    return ShortString<N>::fromBytes(in.mid(offset, ShortString<N>::ByteSize));
}

QString g_dataRootOverride;
QString g_computedDataRoot;

// The closing slash lets DatabaseFolder append the name directly.
QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

void WriteFileWhole(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw EInOutError(QStringLiteral("Cannot create the folder of %1").arg(path));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // at any step, a short write included, leaves the earlier file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

QByteArray SystemSettingsToBytes(const TSystemSettings &s)
{
    QByteArray out(SystemSettingsFileSize, '\0');
    putText(out, OffBackupPath, s.BackupPath);
    putText(out, OffDataPath, s.DataPath);
    putText(out, OffMainBackgroundImage, s.MainBackgroundImage);
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        out[OffFirstFlag + int(i)] = s.*kFlags[i] ? 1 : 0;
    putLE(out, OffExpireDateRange, s.ExpireDateRange, 2);
    putLE(out, OffDueDateRange, s.DueDateRange, 2);
    putLE(out, OffBackupHours, s.BackupHours, 2);
    putLE(out, OffSearchMethod, s.SearchMethod, 1);
    putLE(out, OffOnLeaveShowLoginMinutes, s.OnLeaveShowLoginMinutes, 1);
    // The cast keeps the bit pattern of a negative code, and the reader's cast back restores it.
    putLE(out, OffSavedFirmCode, static_cast<std::uint32_t>(s.SavedFirmCode), 4);
    return out;
}

bool SystemSettingsFromBytes(const QByteArray &in, TSystemSettings &s)
{
    // A short image is refused before any field is touched, so the caller's settings stay as they
    // were; bytes past the record are ignored.
    if (in.size() < SystemSettingsFileSize)
        return false;
    s.BackupPath = getText<200>(in, OffBackupPath);
    s.DataPath = getText<200>(in, OffDataPath);
    s.MainBackgroundImage = getText<200>(in, OffMainBackgroundImage);
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        s.*kFlags[i] = in[OffFirstFlag + int(i)] != 0;
    s.ExpireDateRange = Word(getLE(in, OffExpireDateRange, 2));
    s.DueDateRange = Word(getLE(in, OffDueDateRange, 2));
    s.BackupHours = Word(getLE(in, OffBackupHours, 2));
    s.SearchMethod = Byte(getLE(in, OffSearchMethod, 1));
    s.OnLeaveShowLoginMinutes = Byte(getLE(in, OffOnLeaveShowLoginMinutes, 1));
    s.SavedFirmCode = static_cast<std::int32_t>(getLE(in, OffSavedFirmCode, 4));
    return true;
}

void SetDefaultSystemSettings(TSystemSettings &s)
{
    // The chosen firm is the one value that outlives a reset; everything else returns to the
    // type's initial values or those set below.
    const std::int32_t firm = s.SavedFirmCode;
    s = TSystemSettings{};
    s.ProcessEnterKey = true;
    s.DisplayArm = true;
    s.WarnDueDate = true;
    s.ShowTipOfTheDayOnStartup = true;
    s.WarnReorderLimit = true;
    s.ExpireDateRange = 7;
    s.DueDateRange = 15;
    s.SearchMethod = 1;
    s.SavedFirmCode = firm;
    s.DataPath = DatabaseFolder(); // ShortString keeps the first 200 characters
}

// ---- Folders ----

bool IsFolderWritable(const QString &folder)
{
    // The check has a side effect: it creates the folder when it is missing.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    // Creating a real file tests more than permission flags can tell, such as a read-only disk;
    // the probe is deleted when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

bool HoldsEarlierDataRoot(const QString &folder)
{
    // What every earlier version wrote at its first start: the main database (embedded engine),
    // the settings of the firm choice, or the connection file (either engine).
    const QDir dir(folder);
    for (const char *file : {"master.db", "Settings/SystemSettings.dat", "Settings/ConnInfo.dat"})
        if (QFileInfo(dir.filePath(QLatin1String(file))).isFile())
            return true;
    return false;
}

QString DefaultDataRoot(const QString &programFolder, const QString &appDataFolder)
{
    // An empty program folder is skipped because QDir takes an empty path as the current
    // directory, whose files would then decide.
    if (!programFolder.isEmpty() && HoldsEarlierDataRoot(programFolder))
        return withSeparator(QDir::cleanPath(programFolder));
    return withSeparator(QDir::cleanPath(appDataFolder));
}

QString DataRoot()
{
    // An explicit root comes first, then the environment variable, read again at each call, and
    // then the computed folder.
    if (!g_dataRootOverride.isEmpty())
        return g_dataRootOverride;
    const QString fromEnv = qEnvironmentVariable("TARNOLIS_DATA_ROOT");
    if (!fromEnv.isEmpty())
        return withSeparator(QDir::cleanPath(fromEnv));
    // Computed once: the data of one run stays in one place even if a folder appears meanwhile.
    if (g_computedDataRoot.isEmpty())
        g_computedDataRoot = DefaultDataRoot(QCoreApplication::applicationDirPath(),
                                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return g_computedDataRoot;
}

void SetDataRoot(const QString &root)
{
    g_dataRootOverride = root.isEmpty() ? QString() : withSeparator(QDir::cleanPath(root));
    // Dropping the computed folder makes an empty root a true reset: the next DataRoot call
    // searches again.
    g_computedDataRoot.clear();
}

QString DatabaseFolder()
{
    // An empty name is allowed and gives the data root itself, closing slash included. With root
    // "/data/" and name "firm1" the result is "/data/firm1".
    const QString name = CurrentConnInfo.DataBaseName.text();
    // The name becomes part of a path: nothing but a plain name may get there.
    if (!name.isEmpty() && !IsSqlIdentifier(name))
        throw EInOutError(QStringLiteral("Invalid database name for a folder: %1").arg(name));
    return DataRoot() + name;
}

QString SystemSettingsFilePath()
{
    return DatabaseFolder() + QStringLiteral("/Settings/SystemSettings.dat");
}

QString SystemSettingsCompanionPath()
{
    return DatabaseFolder() + QStringLiteral("/Settings/SystemSettings.paths.json");
}

bool FitsCodePage(const QString &text)
{
    // A letter the code page lacks does not survive the round trip, so the texts differ.
    return Cp1256::decode(Cp1256::encode(text)) == text;
}

namespace {

// The record's short texts that may need a companion entry, by the names the entries carry.
const struct {
    const char *name;
    ShortString<200> TSystemSettings::*field;
} kCompanionTexts[] = {
    {"BackupPath", &TSystemSettings::BackupPath},
    {"DataPath", &TSystemSettings::DataPath},
    {"MainBackgroundImage", &TSystemSettings::MainBackgroundImage},
};

QByteArray companionBytes(const TSystemSettings &settings)
{
    QJsonObject texts;
    for (const auto &entry : kCompanionTexts) {
        const QString text = (settings.*entry.field).text();
        if (!FitsCodePage(text))
            texts.insert(QLatin1String(entry.name), text);
    }
    // Empty bytes mean that no text needs a companion, and SaveSystemSettings then deletes the
    // file.
    return texts.isEmpty() ? QByteArray() : QJsonDocument(texts).toJson(QJsonDocument::Indented);
}

// Puts back the exact texts whose code-page form the record still holds; an entry the record
// no longer matches (the file was written by another program since) is ignored.
void applyCompanion(TSystemSettings &settings)
{
    QFile file(SystemSettingsCompanionPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Malformed JSON gives an empty object, so the record's own texts stand.
    const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
    for (const auto &entry : kCompanionTexts) {
        const QJsonValue value = texts.value(QLatin1String(entry.name));
        if (!value.isString())
            continue;
        const ShortString<200> exact(value.toString());
        const ShortString<200> stored = settings.*entry.field;
        // The exact text is passed through the code page the same way the record was. If the
        // results agree, the record still holds the lossy form of this very text; if not, the
        // record's path has changed since and wins.
        if (ShortString<200>::fromBytes(exact.toBytes()) == stored)
            settings.*entry.field = exact;
    }
}

// An earlier version kept its data root beside the program and wrote DataPath as that folder +
// the database's name. Once that data root is moved out of the program's (build) folder, the path
// would put grid layouts and report settings back into it: the database folder under the data root
// in use takes its place. A DataPath the user's files name anywhere else is kept.
void followMovedDataRoot(TSystemSettings &settings)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // While the data root is still the program's folder, the earlier path is the right one and
    // nothing moves.
    if (programFolder.isEmpty() || QDir::cleanPath(DataRoot()) == QDir::cleanPath(programFolder))
        return;
    const QString earlierDefault =
        QDir::cleanPath(programFolder + QLatin1Char('/') + CurrentConnInfo.DataBaseName.text());
    // Both sides are cleaned first, so a closing slash cannot hide a match. With the program in
    // "/opt/app", database "firm1" and root "/data/", "/opt/app/firm1" becomes "/data/firm1". Only
    // the settings in memory change here.
    if (QDir::cleanPath(settings.DataPath.text()) == earlierDefault)
        settings.DataPath = DatabaseFolder();
}

} // namespace

QString DataPathFolder()
{
    const QString dataPath = SystemSettingsRecord.DataPath.text();
    return dataPath.isEmpty() ? DatabaseFolder() : dataPath;
}

void LoadSystemSettings(TSystemSettings &settings)
{
    QFile file(SystemSettingsFilePath());
    if (file.open(QIODevice::ReadOnly)
        && SystemSettingsFromBytes(file.read(SystemSettingsFileSize), settings)) {
        // The companion goes first: followMovedDataRoot compares the whole DataPath, and a path
        // with a lost letter would not match.
        applyCompanion(settings);
        followMovedDataRoot(settings);
        return;
    }
    file.close();
    // A missing, unreadable or short file is replaced with defaults on disk at once, so loading
    // can throw as saving does. The firm code the caller passed in is kept.
    SetDefaultSystemSettings(settings);
    SaveSystemSettings(settings);
}

void SaveSystemSettings(const TSystemSettings &settings)
{
    // The companion first: a record written without it would read back with '?' for a letter.
    const QByteArray companion = companionBytes(settings);
    if (companion.isEmpty()) {
        // A companion left from an earlier save could otherwise match a later record by chance and
        // bring back an old text.
        QFile::remove(SystemSettingsCompanionPath());
    } else {
        WriteFileWhole(SystemSettingsCompanionPath(), companion);
    }
    // If this write fails, the new companion stands beside the old record, and applyCompanion
    // skips the entries that do not match it.
    WriteFileWhole(SystemSettingsFilePath(), SystemSettingsToBytes(settings));
}

bool CreateDataFolders(const QString &path)
{
    // An existing path also gives false and gets no subfolders; true tells only that the folder
    // itself was made by this call.
    if (path.isEmpty() || QFileInfo::exists(path) || !QDir().mkpath(path))
        return false;
    QDir dir(path);
    for (const char *sub : {"Settings", "DBGridSettings", "ScreenShots", "Temp", "Backup"})
        dir.mkdir(QLatin1String(sub));
    return true;
}

bool DeleteFolderTree(const QString &path)
{
    // An empty path would mean the current directory to QDir, and its whole content would be
    // removed.
    if (path.isEmpty())
        return false;
    QDir dir(path);
    return dir.exists() && dir.removeRecursively();
}

// ---- Grid layouts ----

namespace {
const QString kGridFormat = QStringLiteral("tarnolis-grid-layout");
// The reader accepts this version only, so raising it turns away every layout saved before.
constexpr int kGridFormatVersion = 1;
QString gridFolder() { return DataPathFolder() + QStringLiteral("/DBGridSettings"); }
}

QString GridLayoutFilePath(const QString &gridName)
{
    // Grid names are control names; anything else must not reach the path.
    if (!IsSqlIdentifier(gridName))
        throw EInOutError(QStringLiteral("Invalid grid name: %1").arg(gridName));
    return gridFolder() + QLatin1Char('/') + gridName + QStringLiteral(".grid");
}

QByteArray GridLayoutToBytes(const TGridLayout &layout)
{
    QJsonArray columns;
    for (const TGridColumnLayout &c : layout)
        columns.append(QJsonObject{{QStringLiteral("field"), c.FieldName},
                                   {QStringLiteral("width"), c.Width},
                                   {QStringLiteral("visible"), c.Visible},
                                   {QStringLiteral("position"), c.Position}});
    const QJsonObject root{{QStringLiteral("format"), kGridFormat},
                           {QStringLiteral("version"), kGridFormatVersion},
                           {QStringLiteral("columns"), columns}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool GridLayoutFromBytes(const QByteArray &bytes, TGridLayout &layout)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != kGridFormat
        || root.value(QStringLiteral("version")).toInt() != kGridFormatVersion
        || !root.value(QStringLiteral("columns")).isArray())
        return false;
    TGridLayout result;
    for (const QJsonValue &v : root.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonValue field = o.value(QStringLiteral("field")), width = o.value(QStringLiteral("width")),
                         visible = o.value(QStringLiteral("visible")),
                         position = o.value(QStringLiteral("position"));
        // An entry that is not an object becomes an empty one and fails here. One bad column
        // rejects the whole layout, and since the columns gather in result, the caller's layout is
        // untouched.
        if (!field.isString() || !width.isDouble() || !visible.isBool() || !position.isDouble()
            || width.toInt() < 0 || position.toInt() < 0)
            return false;
        result.append({field.toString(), width.toInt(), visible.toBool(), position.toInt()});
    }
    layout = result;
    return true;
}

void SaveGridLayout(const QString &gridName, const TGridLayout &layout)
{
    WriteFileWhole(GridLayoutFilePath(gridName), GridLayoutToBytes(layout));
}

// True means that a file exists, not that it was read: an unreadable or rejected one leaves the
// layout as the caller passed it.
bool LoadGridLayout(const QString &gridName, TGridLayout &layout)
{
    QFile file(GridLayoutFilePath(gridName));
    if (!file.exists())
        return false;
    if (file.open(QIODevice::ReadOnly))
        GridLayoutFromBytes(file.readAll(), layout);
    return true;
}

void ClearGridLayouts()
{
    // The name is checked only when DataPath is empty, since DataPathFolder then falls back to
    // DatabaseFolder. The folder itself returns with the next saved layout, as WriteFileWhole
    // creates it.
    try {
        DeleteFolderTree(gridFolder());
    } catch (const EInOutError &) {
        // an unusable database name has no layouts to clear
    }
}

// ---- Detail-code ranges ----

TDetailCodeRanges DefaultDetailCodeRanges()
{
    TDetailCodeRanges ranges;
    for (Cardinal i = 0; i < ranges.size(); ++i)
        ranges[i] = {1001 + 500 * i, 1500 + 500 * i};
    return ranges;
}

QByteArray DetailCodeRangesToBytes(const TDetailCodeRanges &ranges)
{
    QByteArray out(DetailCodeRangesSize, '\0');
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // Eight bytes a range, FromCode before ToCode: the range at index 2 fills bytes 16 to 23.
        putLE(out, int(i) * 8, ranges[i].FromCode, 4);
        putLE(out, int(i) * 8 + 4, ranges[i].ToCode, 4);
    }
    return out;
}

void ReadDetailCodeRanges(const QByteArray &blob, TDetailCodeRanges &ranges)
{
    // A raw copy over the current image: a short blob replaces only its own bytes.
    QByteArray image = DetailCodeRangesToBytes(ranges);
    // A blob of 10 bytes replaces the first range and the two low bytes of the second FromCode; a
    // longer one is cut at the image size. The ranges passed in must therefore hold usable values
    // already.
    const int n = std::min<int>(blob.size(), DetailCodeRangesSize);
    std::copy(blob.begin(), blob.begin() + n, image.begin());
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = {getLE(image, int(i) * 8, 4), getLE(image, int(i) * 8 + 4, 4)};
}

namespace {
const QString DetailCodingField = QStringLiteral("DetailCodingSettings");
}

void LoadDetailCodingSettings(DataSet &DataSet, TDetailCodeRanges &Ranges)
{
    const FieldValue blob = DataSet.value(DetailCodingField);
    if (blob.isNull()) {
        Ranges = DefaultDetailCodeRanges();
        // The result of the save is not needed: the defaults are in Ranges even when the row
        // cannot be edited or posted.
        SaveDetailCodingSettings(DataSet, Ranges);
        return;
    }
    ReadDetailCodeRanges(blob.value().toByteArray(), Ranges);
}

bool SaveDetailCodingSettings(DataSet &DataSet, const TDetailCodeRanges &Ranges)
{
    // An edit already under way is joined, not restarted, so a failure further down cancels the
    // caller's edit as well.
    if (!DataSet.isEditing() && !DataSet.edit())
        return false;
    if (!DataSet.fieldByName(DetailCodingField).setValue(DetailCodeRangesToBytes(Ranges))) {
        DataSet.cancel();
        return false;
    }
    const bool confirmPost = SystemSettingsRecord.DefaultConfirmPost;
    // The switch is true only during post() and gets its earlier value back whether or not the row
    // was posted.
    SystemSettingsRecord.DefaultConfirmPost = true;
    const bool posted = DataSet.post();
    SystemSettingsRecord.DefaultConfirmPost = confirmPost;
    // A failed post can leave the row in edit state; cancelling keeps a later call from joining
    // that edit.
    if (!posted && DataSet.isEditing())
        DataSet.cancel();
    return posted;
}
