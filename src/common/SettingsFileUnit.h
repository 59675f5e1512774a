#pragma once

// Machine-local preferences kept per database: the data root, the folder of each
// database below it, the system settings file and the saved column layouts of the grids.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <stdexcept>

#include "common/DataTypesUnit.h"

class DataSet;

// A file that could not be written (or a folder that could not be made); the
// application's error handler reports it with this class name.
class EInOutError : public std::runtime_error
{
public:
    explicit EInOutError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The system settings record, stored as one 628-byte little-endian image.
struct TSystemSettings {
    ShortString<200> BackupPath;
    ShortString<200> DataPath;
    ShortString<200> MainBackgroundImage;
    bool ResumeMinimized = false;
    bool OnLeaveShowLogin = false;
    bool ProcessEnterKey = false;
    bool WarnExpireDate = false;
    bool AutoBackup = false;
    bool DisplayArm = false;
    bool WarnDueDate = false;
    bool DefaultConfirmPost = false;
    bool SaveFirmPeriodSelection = false;
    bool ShowConjunctionNumber = false;
    bool ShowTipOfTheDayOnStartup = false;
    bool BackupHourSchedule = false;
    bool WarnReorderLimit = false;
    Word ExpireDateRange = 0;
    Word DueDateRange = 0;
    Word BackupHours = 0;
    Byte SearchMethod = 0;
    Byte OnLeaveShowLoginMinutes = 0;
    std::int32_t SavedFirmCode = 0;

    bool operator==(const TSystemSettings &) const = default;
};

constexpr int SystemSettingsFileSize = 628;

extern TSystemSettings SystemSettingsRecord;

// The file image of the record and back. Reading needs at least the full record;
// bytes past it are ignored.
QByteArray SystemSettingsToBytes(const TSystemSettings &settings);
bool SystemSettingsFromBytes(const QByteArray &image, TSystemSettings &settings);

// Every field set to its default, DataPath to the current database folder;
// SavedFirmCode keeps the value it had.
void SetDefaultSystemSettings(TSystemSettings &settings);

// Writes a whole file through a temporary one (folders made first), so a failed write leaves
// the old file whole; throws EInOutError on failure.
void WriteFileWhole(const QString &path, const QByteArray &bytes);

// ---- Folders ----

// The root of every per-machine file, with a trailing separator: the user's application data
// folder (~/.local/share/Tarnolis/Tarnolis), never the program's folder, which is a build folder
// that a rebuild deletes; only a data root that an earlier version kept beside the program is
// still used there. The environment variable TARNOLIS_DATA_ROOT or SetDataRoot (tests) replace it.
QString DataRoot();
void SetDataRoot(const QString &root); // empty: back to the computed root, computed afresh
// The data root without TARNOLIS_DATA_ROOT or SetDataRoot: programFolder when it holds the data
// of an earlier version (HoldsEarlierDataRoot), else appDataFolder.
QString DefaultDataRoot(const QString &programFolder, const QString &appDataFolder);
// True when the folder holds what an earlier version wrote at its first start.
bool HoldsEarlierDataRoot(const QString &folder);
// True when a file can be made in the folder (made first when missing).
bool IsFolderWritable(const QString &folder);

// Data root + the current database's name (no separator between them).
QString DatabaseFolder();
QString SystemSettingsFilePath();
// Beside the settings file: the exact texts of the record's paths that the code page of the
// fixed layout cannot hold (a folder spelled with the Persian ی, for one). The record keeps its
// layout; a companion text counts only while the record's own text is still its code-page form.
QString SystemSettingsCompanionPath();
// The folder of grid layouts and report settings: DataPath of the settings, or the
// database folder while DataPath is empty.
QString DataPathFolder();

// Reads the settings file (and its companion); a missing or short file gives the defaults,
// saved at once.
void LoadSystemSettings(TSystemSettings &settings);
// Writes the settings file and its companion, making their folders; throws EInOutError on failure.
void SaveSystemSettings(const TSystemSettings &settings);

// True when the text survives the fixed layout's code page as it is.
bool FitsCodePage(const QString &text);

// Makes Path and its subfolders; False for an empty path or one that already exists.
bool CreateDataFolders(const QString &path);
// Deletes a folder with everything below it; True on success.
bool DeleteFolderTree(const QString &path);

// ---- Grid layouts ----

struct TGridColumnLayout {
    QString FieldName;
    int Width = 100;
    bool Visible = true;
    int Position = 0; // visual order, 0 = first

    bool operator==(const TGridColumnLayout &) const = default;
};
using TGridLayout = QList<TGridColumnLayout>;

QString GridLayoutFilePath(const QString &gridName);
QByteArray GridLayoutToBytes(const TGridLayout &layout);
bool GridLayoutFromBytes(const QByteArray &bytes, TGridLayout &layout);

// Saves the layout of the named grid; throws EInOutError when it cannot be written.
void SaveGridLayout(const QString &gridName, const TGridLayout &layout);
// True when a saved layout exists; Layout is filled only when the file reads well
// (an unreadable file is ignored but still answers True).
bool LoadGridLayout(const QString &gridName, TGridLayout &layout);
// Removes every saved layout of the current data folder; errors are ignored.
void ClearGridLayouts();

// ---- Detail-code ranges (blob of the settings row) ----

struct TDetailCodeRange {
    Cardinal FromCode = 0;
    Cardinal ToCode = 0;
    bool operator==(const TDetailCodeRange &) const = default;
};
using TDetailCodeRanges = std::array<TDetailCodeRange, 9>;
constexpr int DetailCodeRangesSize = 72;

TDetailCodeRanges DefaultDetailCodeRanges();
QByteArray DetailCodeRangesToBytes(const TDetailCodeRanges &ranges);
// Reads up to 72 bytes; ranges past a short blob keep their values.
void ReadDetailCodeRanges(const QByteArray &blob, TDetailCodeRanges &ranges);

// The ranges of the settings row's DetailCodingSettings blob. A null blob gets the defaults,
// saved at once; a blob shorter than the record replaces only its own bytes of Ranges.
void LoadDetailCodingSettings(DataSet &DataSet, TDetailCodeRanges &Ranges);
// Writes the ranges into the current row and posts it without the row-save question (the
// row's own rules still run). False when the post was refused or failed; the row is then
// left as it was.
bool SaveDetailCodingSettings(DataSet &DataSet, const TDetailCodeRanges &Ranges);
