/*
 * Turns what is typed in the report options dialog into checked settings, and fits the entered
 * column widths to the fixed total of a layout row. Widths are compared and spread in hundredths,
 * through RoundWidth, so binary rounding does not make a correct sum fail. In a layout row, value
 * 0 is the total the widths must reach and the widths start at value 2. The font list is read and
 * written as UTF-8 text with one name a line.
 */
#include "reports/ReportOptionsUnit.h"

#include <QFile>

#include <cmath>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "platform/LatinDigits.h"

const QString ReportOptionsCaption = QStringLiteral("گزينه هاي نمايش يا چاپ گزارش");
const QString MsgColumnWidthsOutOfRange = QStringLiteral("مجموع مقادير وارد شده براي عرض ستونها بايد در محدوده مجاز باشد!");
const QString MsgSaveReportSettings = QStringLiteral("تغييرات ذخيره شوند؟");
// The lines box takes what the orientation allows; anything else is refused with the range.
const QString MsgLinesPerPageOutOfRange = QStringLiteral("تعداد سطرهاي گزارش بايد عددي از %d تا %d باشد!");
const QString MsgFontNotSuitable = QStringLiteral("فونت انتخاب شده براي نمايش مناسب نيست، لطفاً فونتي ديگر انتخاب نماييد!");

namespace {

double sum(const QList<double> &values)
{
    double s = 0;
    for (double v : values)
        s += v;
    return s;
}

// A number typed in a box, or the fallback when it is not one.
int typedNumber(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

// The fallback 0 lies below both ranges, so an empty or unreadable box is refused like a wrong
// number. An orientation other than landscape takes the portrait limits.
QString LinesPerPageRefusal(const QString &typed, TMyOrientation orientation)
{
    const int lowest = orientation == poLandScape ? 10 : 15;
    const int highest = orientation == poLandScape ? 28 : 40;
    const int lines = typedNumber(LatinDigits(typed), 0);
    if (lines >= lowest && lines <= highest)
        return {};
    return FormatMessageText(MsgLinesPerPageOutOfRange, {QString::number(lowest), QString::number(highest)});
}

// A count outside the range is replaced by the default, not moved to the nearest limit: 45 upright
// gives 36, not 40, and 29 across gives 20.
Word ClampLinesPerPage(int lines, TMyOrientation orientation)
{
    if (orientation == poLandScape)
        return Word(lines >= 10 && lines <= 28 ? lines : 20);
    return Word(lines >= 15 && lines <= 40 ? lines : 36);
}

double RoundWidth(double v)
{
    return std::round(v * 100) / 100;
}

QString ColumnDifferenceText(const QList<double> &widths, double required)
{
    const double entered = sum(widths);
    QString text = QString::number(RoundWidth(std::abs(entered - required)), 'f', 2);
    if (entered < required)
        text += QStringLiteral(" - ");
    return text;
}

// The rounding is the tolerance: a sum that misses the total by 0.004 still passes.
bool ColumnWidthsAddUp(const QList<double> &widths, double required)
{
    return RoundWidth(sum(widths) - required) == 0;
}

// For widths 3, 3, 4 and a total of 9, the difference is 1 and a share 0.333. The columns become
// 2.67, 2.67 and 3.67, which leaves 0.01 over; column 1 gives that up and ends at 2.66, so the sum
// is exactly 9.
QList<double> ProrateColumnWidths(const QList<double> &widths, double required)
{
    int count = 0;
    for (double w : widths)
        if (w != 0)
            ++count;
    if (count == 0)
        return widths;
    double diff = RoundWidth(sum(widths) - required);
    const double share = diff / count;
    QList<double> out = widths;
    for (int i = 0; i < out.size(); ++i) {
        if (out[i] != 0) {
            out[i] = RoundWidth(out[i] - share);
            diff = RoundWidth(diff - share);
        }
        // What remains is now smaller than one share, so it is settled on the first column and the
        // loop ends.
        if (std::abs(diff) < std::abs(share)) {
            out[0] = RoundWidth(out[0] - diff);
            break;
        }
    }
    return out;
}

bool ApplyReportOptions(TReportSettings &s, TReportType type, const TReportOptionsInput &in)
{
    // The orientation is settled first because the next line chooses its range by it.
    s.PageOrient = in.Orientation == poLandScape ? poLandScape : poPortrait;
    s.LinesPerPage = ClampLinesPerPage(typedNumber(in.Lines, 0), s.PageOrient);
    s.PrecisionNums = Byte(std::clamp(typedNumber(in.Precision, 2), 0, MaxPrecisionNums));
    // A roll the printer cannot have would give a page of no width.
    s.MyThermalPaperWidth = Byte(ValidThermalPaperWidth(typedNumber(in.RollWidth, DefaultThermalPaperWidth)));
    // Without a valid selection the paper already in the settings stays.
    if (in.PaperIndex >= 0 && in.PaperIndex <= 3)
        s.PaperSize = TPaperSizes(in.PaperIndex);
    s.IsDotLines = in.DotLines;
    s.ArmGrayScaled = in.GrayScale;
    s.ShowPrintSetup = in.ShowPrintSetup;
    s.ShowFactorCreditDebit = in.ShowCreditDebit;
    s.DisplayReportDate = in.ReportDate;
    s.MoneyUnit = in.MoneyUnitIndex == 1 ? 1 : 0;
    s.RpDocTitle1 = in.DocTitles[0];
    s.RpDocTitle2 = in.DocTitles[1];
    s.RpDocTitle3 = in.DocTitles[2];
    s.RpDocTitle4 = in.DocTitles[3];
    s.RpDocDesc = in.DocDesc;
    s.RpStandard = 1;
    s.RpCustomDoc = 1;
    // The fields above are already written when the widths are refused below; a false result
    // leaves just the layout row untouched.
    const int r = ReportLayoutRow(type, s);
    if (r < 1)
        return true;
    TReportLayoutRow &row = s.row(r);
    if (!ColumnWidthsAddUp(in.Widths, row[0]))
        return false;
    // The total and the column count in values 0 and 1 are kept, and widths beyond the row's
    // capacity are dropped.
    for (int i = 0; i < in.Widths.size() && i + 2 < ReportLayoutRowValues; ++i)
        row[i + 2] = in.Widths[i];
    return true;
}

QString CustomFontsFilePath()
{
    return DataPathFolder() + QStringLiteral("/Settings/CustomFonts.fnt");
}

QStringList LoadReportFontList()
{
    QFile file(CustomFontsFilePath());
    // The built-in names stand in for a file that cannot be opened; a file that opens but is blank
    // gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("Nazanin"), QStringLiteral("Tahoma"), QStringLiteral("Koodak"), QStringLiteral("Mitra"),
                QStringLiteral("Zar"), QStringLiteral("Lotus"), QStringLiteral("Badr"), QStringLiteral("Yagut"),
                QStringLiteral("Times New Roman"), QStringLiteral("Traditional Arabic"), QStringLiteral("Courier New"),
                QStringLiteral("Roya"), QStringLiteral("Sina"), QStringLiteral("Traffic")};
    QStringList fonts;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            fonts << line.trimmed();
    return fonts;
}

void SaveReportFontList(const QStringList &fonts)
{
    // The line ends written here are trimmed off by LoadReportFontList, and an empty list becomes
    // one blank line that it skips.
    WriteFileWhole(CustomFontsFilePath(), (fonts.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}
