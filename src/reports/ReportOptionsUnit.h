#pragma once

// What the report options dialog decides: the lines allowed per orientation, the column widths of
// a report's layout row (their sums, the check against the row's total and the spreading of a
// difference over the columns in use), the values its OK button writes into the settings, and the
// list of report fonts kept in CustomFonts.fnt.

#include <QList>
#include <QString>
#include <QStringList>

#include "common/DataTypesUnit.h"
#include "reports/ReportSettingsUnit.h"

extern const QString ReportOptionsCaption;
extern const QString MsgColumnWidthsOutOfRange; // widths that do not add up to the row's total
extern const QString MsgSaveReportSettings;     // the question after OK
extern const QString MsgLinesPerPageOutOfRange; // %d and %d: the orientation's range
extern const QString MsgFontNotSuitable;        // a chosen font that is not TrueType

// The message that refuses a typed number of lines outside the orientation's range (15 to 40
// upright, 10 to 28 across), empty when the number is inside it.
QString LinesPerPageRefusal(const QString &typed, TMyOrientation orientation);
// Lines per page as the settings keep them: portrait 15..40 else 36, landscape 10..28 else 20.
Word ClampLinesPerPage(int lines, TMyOrientation orientation);

// Rounded to two decimals, as the dialog shows widths.
double RoundWidth(double v);
// The difference label: |entered - required| with two decimals, followed by " - " when entered is short.
QString ColumnDifferenceText(const QList<double> &widths, double required);
bool ColumnWidthsAddUp(const QList<double> &widths, double required);
// Spreads the difference evenly over the columns not 0, the rounding rest to column 1. Columns all 0
// have nothing to spread and come back unchanged.
QList<double> ProrateColumnWidths(const QList<double> &widths, double required);

// The controls' values that OK writes into the settings.
struct TReportOptionsInput {
    QString Lines, Precision, RollWidth; // as typed
    TMyOrientation Orientation = poPortrait;
    int PaperIndex = -1; // 0..3 = A3..A6; -1 none selected
    bool DotLines = false, GrayScale = true, ShowPrintSetup = true, ShowCreditDebit = false, ReportDate = true;
    int MoneyUnitIndex = 0;
    QString DocTitles[4];
    QString DocDesc;
    QList<double> Widths; // of the layout row of the report type, when it has one
};

// Steps of OK: false when the widths do not add up (nothing changed then but what was typed).
bool ApplyReportOptions(TReportSettings &settings, TReportType type, const TReportOptionsInput &input);

// The report fonts: the custom font file of the data folder, or the built-in names without it.
QString CustomFontsFilePath();
QStringList LoadReportFontList();
void SaveReportFontList(const QStringList &fonts); // throws EInOutError when it cannot write
