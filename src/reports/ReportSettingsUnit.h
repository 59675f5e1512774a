#pragma once

// The report settings record and its file ReportSettings.dat (one 10,544-byte little-endian
// record per fiscal-year database): page, look, signature captions, the column widths of every
// report layout row, the built-in widths, the layout row of each report type and the page
// settings some report types force while they print.

#include <QByteArray>
#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

#include "common/DataTypesUnit.h"

// A Windows colour as stored: 0x00BBGGRR.
using TColor = std::uint32_t;
QRgb TColorToRgb(TColor color);
TColor RgbToTColor(QRgb rgb);

constexpr int ReportLayoutRowCount = 70;
constexpr int ReportLayoutRowValues = 17; // total, column count, up to 15 widths
using TReportLayoutRow = std::array<double, ReportLayoutRowValues>;

struct TReportSettings {
    Word LinesPerPage = 0;
    Byte RpStandard = 0;
    Byte RpCustomDoc = 0;
    TMyOrientation PageOrient = poPortrait;
    bool IsDotLines = false;
    bool ArmGrayScaled = false;
    bool ArmInBackground = false;
    bool DisplayReportDate = false;
    bool ShowPrintSetup = false;
    bool DisplayEmptyDesc = false;
    bool ShowFactorCreditDebit = false;
    ShortString<50> RpDocTitle1, RpDocTitle2, RpDocTitle3, RpDocTitle4;
    ShortString<250> RpExitDesc1, RpExitDesc2, RpDocDesc;
    ShortString<20> RpFontName;
    Byte RpFontSize = 0;
    TColor RowShadeColor = 0, TitlesColor = 0, ColumnsColor = 0, BodyColor = 0;
    TIndividualKind IndividualDetail = Accounts;
    std::int32_t MoneyUnit = 0;
    std::array<TReportLayoutRow, ReportLayoutRowCount> ReportCustomWidth{}; // rows 1..70 at 0..69
    Byte PrecisionNums = 0;
    TPaperSizes PaperSize = PaperSizeA4;
    Byte MyThermalPaperWidth = 0;

    // The image last read or written: padding and unspecified bytes keep their values, so a
    // record read from a file writes back byte for byte.
    QByteArray Image;

    TReportLayoutRow &row(int r) { return ReportCustomWidth.at(r - 1); }
    const TReportLayoutRow &row(int r) const { return ReportCustomWidth.at(r - 1); }
};

constexpr int ReportSettingsFileSize = 10544;

// The settings in memory, read by every printing procedure.
extern TReportSettings ReportSettings;

QByteArray ReportSettingsToBytes(const TReportSettings &settings);
// False (settings untouched) for an image shorter than one record.
bool ReportSettingsFromBytes(const QByteArray &image, TReportSettings &settings);

// Settings folder of the current database + "ReportSettings.dat".
QString ReportSettingsFilePath();
// Reads the file; a missing or short file gives the defaults, written back at once.
void LoadReportSettings(TReportSettings &settings);
// Writes the record (folders made first); throws EInOutError when it cannot.
void SaveReportSettings(const TReportSettings &settings);
// The defaults of every field that has one, all built-in column widths included.
void SetDefaultReportSettings(TReportSettings &settings);

// The layout row (1..70) of a report type, 0 when it has none; the trial balances' row follows
// their form (trialBalanceColumns 0 two columns, 1 four, 2 six).
int ReportLayoutRow(TReportType type, const TReportSettings &settings = ReportSettings, Byte trialBalanceColumns = 0);
// The built-in widths of a row: total, column count, widths; all zero for a row without them.
// The monthly comparative balance's row has a column per month of monthCount.
TReportLayoutRow BuiltInLayoutRow(int row, int monthCount = 0);
// Writes the built-in widths of the type's rows into settings (NonReport: every row that has them).
void ResetReportColumnWidths(TReportType type, TReportSettings &settings = ReportSettings, int monthCount = 0);
// Orientation and lines forced by some report types, in memory only.
void AdjustReportSettingsForType(TReportSettings &settings, TReportType type);

// Roll widths a receipt printer can have, millimetres; others read as the 80 mm roll.
constexpr int MinThermalPaperWidth = 40, MaxThermalPaperWidth = 120, DefaultThermalPaperWidth = 80;
int ValidThermalPaperWidth(int millimetres);

// The name of the report on the options dialog's column page, empty for other types.
QString ReportColumnPageName(TReportType type);
