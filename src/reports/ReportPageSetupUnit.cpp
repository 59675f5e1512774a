/*
 * Works out the page in centimetres, fills the column table, and prints the logo and title lines
 * at the head of a page. The two Initialize functions run the matching set-up first, which fixes
 * line spacing, margins and paper and clears the running state, then scale the layout row to the
 * printable width and hand the final size to the canvas. The results stay in the context's State,
 * where the header, body and footer code reads them. For a roll, its width and length must be in
 * State before the set-up starts.
 */
#include "reports/ReportPageSetupUnit.h"

#include <cmath>

#include "common/AmountUnit.h"
#include "reports/ReportKit.h"
#include "reports/ReportSettingsUnit.h"
#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"

const QString ReportMakerWebAddress = QStringLiteral("www.tarnolis.ir");

namespace {

namespace J = Db::Jobs;

const QString AdvertisingText = QStringLiteral(" -- حسابداري مالي و صندوق مکانيزه فروش تارنولیس ");

// Puts the counters and totals at their start for a new print. GroupStartPending makes the first
// header bring opening amounts forward, and AnyRowPrinted set to false makes that page count as
// the first of its group. On a roll the balance column totals and the balance marker keep their
// values.
void resetPageState(TReportContext &ctx, bool thermal)
{
    TReportState &s = ctx.State;
    s.TopMarginOverride = 0;
    s.HeaderShade = 10;
    s.RowShadeStep = 5;
    s.BodyShade = 0;
    s.RowShade = s.RowShadeStep;
    s.RunningDebit = s.RunningCredit = s.RunningBalance = 0;
    s.ColumnTotals.fill(0);
    if (!thermal) {
        s.BalanceColumnTotals.fill(0);
        s.BalanceMarker.clear();
    }
    s.LedgerCurKey = 0;
    s.LastPrintedKey = 0;
    s.AnyRowPrinted = false;
    s.GroupStartPending = true;
    // A unit word the request chose (amounts divided by a thousand or a million) is kept.
    if (!ctx.Params.MoneyUnitName.isEmpty())
        s.MoneyUnitName = ctx.Params.MoneyUnitName;
    else
        s.MoneyUnitName = ctx.Settings.MoneyUnit == 1 ? QStringLiteral("تومان") : QStringLiteral("ريال");
}

void buildColumnTable(TReportContext &ctx, double printableWidth, Byte rpStandard)
{
    if (rpStandard != 1)
        return;
    const int r = ctx.Spec.LayoutRow;
    if (r < 1)
        return;
    const TReportLayoutRow &row = ctx.Settings.row(r);
    // The column count is kept among the widths as a double, so it is rounded, then capped to the
    // size the table can take.
    const int n = std::min(MaxReportColumns, int(std::lround(row[1])));
    if (n <= 0 || row[0] <= 0)
        return; // no division by a zero total
    double pos = 0;
    for (int i = 1; i <= n; ++i) {
        const double w = row[i + 1] * printableWidth / row[0];
        pos += w;
        ctx.State.ColumnTabs[i] = TColumnTab{w, pos};
    }
}

} // namespace

// The number of the matching band is itself the lines per inch: 36 lines upright fall in the
// fourth band and give 4, 20 lines across also give 4.
int LinesPerInchFor(int lines, TMyOrientation orientation, bool thermal)
{
    static const int portrait[][2] = {{1, 5}, {6, 15}, {16, 26}, {27, 36}, {37, 46}, {47, 55}};
    static const int landscape[][2] = {{1, 4}, {5, 10}, {11, 16}, {17, 22}, {23, 28}, {29, 34}};
    // A roll takes counts far beyond the last band, so this test comes before the table search,
    // which would return 0 from 56 up.
    if (thermal && lines >= 47 && lines <= 255)
        return 6;
    const auto &bands = orientation == poLandScape && !thermal ? landscape : portrait;
    for (int i = 0; i < 6; ++i)
        if (lines >= bands[i][0] && lines <= bands[i][1])
            return i + 1;
    return 0;
}

void PaperDimensions(TPaperSizes size, double &width, double &height, double rollWidth, double rollLength)
{
    // A value outside the listed sizes is measured as A4.
    switch (size) {
    case PaperSizeA3: width = 29.7; height = 42; return;
    case PaperSizeA5: width = 14.85; height = 21; return;
    case PaperSizeA6: width = 10.5; height = 14.85; return;
    case PaperSizeThermal: width = rollWidth; height = rollLength; return;
    case PaperSizeA4:
    default: width = 21; height = 29.7; return;
    }
}

void SetupReportPage(TReportContext &ctx, TMyOrientation orientation)
{
    // With the default orientation, or a count outside the bands, the canvas keeps the lines per
    // inch it has.
    if (orientation != poDefault) {
        const int lpi = LinesPerInchFor(ctx.Settings.LinesPerPage, orientation);
        if (lpi > 0)
            ctx.Rp.setLinesPerInch(lpi);
    }
    // The side and bottom margins are repeated in State below, and the printable width is computed
    // from those copies, so both places must change together.
    ctx.Rp.setMargins(1, 1, 4, 2);
    TReportState &s = ctx.State;
    // Read back from the canvas after it was set above; 4 lines per inch make about 1.57 lines per
    // centimetre.
    s.LinesPerCm = ctx.Rp.linesPerInch() / 2.54;
    s.RpMarginRight = 1;
    s.RpMarginBottom = 2;
    s.RpMarginLeft = 1;
    PaperDimensions(ctx.Settings.PaperSize, s.RpPageWidth, s.RpPageHeight, s.RollWidth, s.RollLength);
    resetPageState(ctx, false);
}

double ThermalReceiptLength(int rowCount)
{
    return rowCount / 2 + 12;
}

const ReportQuery &SellerRow(TReportContext &ctx)
{
    // A query already active here is returned as it is, so HelpQuery2 must be closed or hold the
    // seller's row. The same query supplies the opening amounts in ReportParts, so one print
    // cannot use it for both.
    ReportQuery &seller = ctx.Queries.HelpQuery2;
    if (!seller.isActive())
        TMethods::OpenJobsSellerQuery(seller);
    return seller;
}

// The orientation is ignored: a roll is measured upright, and its size is taken from State instead
// of the paper setting.
void SetupThermalReportPage(TReportContext &ctx, TMyOrientation)
{
    const int lpi = LinesPerInchFor(ctx.Settings.LinesPerPage, poPortrait, true);
    if (lpi > 0)
        ctx.Rp.setLinesPerInch(lpi);
    ctx.Rp.setMargins(0.2, 0.2, 0.2, 0.2);
    TReportState &s = ctx.State;
    s.LinesPerCm = ctx.Rp.linesPerInch() / 2.54;
    s.RpMarginRight = s.RpMarginBottom = s.RpMarginLeft = 0.2;
    s.RpPageWidth = s.RollWidth;
    s.RpPageHeight = s.RollLength;
    resetPageState(ctx, true);
}

void InitializeReportLayout(TReportContext &ctx, TMyOrientation orientation, Byte rpStandard)
{
    SetupReportPage(ctx, orientation);
    TReportState &s = ctx.State;
    double w = s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft;
    // The set-up measures paper upright, so across the page the printable width comes from the
    // height, read before the swap: A4 gives 27.7 cm instead of 19.
    if (orientation == poLandScape) {
        w = s.RpPageHeight - s.RpMarginRight - s.RpMarginLeft;
        std::swap(s.RpPageWidth, s.RpPageHeight);
    }
    buildColumnTable(ctx, w, rpStandard);
    ctx.Rp.setPageSize(s.RpPageWidth, s.RpPageHeight);
}

void InitializeThermalReportLayout(TReportContext &ctx, TMyOrientation orientation, Byte rpStandard)
{
    SetupThermalReportPage(ctx, orientation);
    TReportState &s = ctx.State;
    buildColumnTable(ctx, s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft, rpStandard);
    ctx.Rp.setPageSize(s.RpPageWidth, s.RpPageHeight);
}

void PrintReportTitleBand(TReportContext &ctx, const QString &title)
{
    ReportCanvas &rp = ctx.Rp;
    const TReportSettings &set = ctx.Settings;
    const double size = set.RpFontSize;
    PrintReportLogo(ctx);
    rp.setFont(set.RpFontName.text(), size - 2);
    const TReportType type = ctx.Params.Type;
    const bool roll = ctx.Spec.Page.Roll;
    if (type != Journal && type != DisplayDocument && type != DisplayClassifiedDocument && !roll) {
        const QString line = ReportMakerWebAddress + AdvertisingText;
        rp.setBold(false);
        rp.setFontRotation(90);
        // Turned by 90 degrees the text runs upward, so it starts its own length below 5.2 cm and
        // ends there whatever the font. The width must be measured after the font is set.
        rp.printXY(0.8, 5.2 + rp.textWidth(line), line);
        rp.setFontRotation(0);
    }
    // Zero means no override. The page set-up clears it, so a report has to set it later, for
    // instance in its AboveTitle part.
    const double override = ctx.State.TopMarginOverride;
    rp.setBold(true);
    if (!roll) {
        // Moving the top margin before a header line is what places that line; the last value set
        // decides where the page continues.
        rp.setMarginTop(2.2);
        rp.setFontSize(size + 2);
        rp.printHeader(ctx.Firm.Name + RLM, TabJustify::Center);
        rp.setMarginTop(3.0);
        rp.setFontSize(size + 4);
        rp.printHeader(title + RLM, TabJustify::Center);
        rp.setMarginTop(override != 0 ? override : 3.5);
    } else {
        rp.setMarginTop(0.7);
        rp.setFontSize(size + 1);
        rp.printHeader(ctx.Firm.Name + RLM, TabJustify::Center);
        rp.setMarginTop(1.2);
        rp.setFontSize(size - 2);
        const ReportQuery &seller = SellerRow(ctx);
        // The mark keeps a telephone number after Persian letters in its own order.
        rp.printHeader(seller.field(J::Address).asString() + QStringLiteral(" - ") + RLM + seller.field(J::Telephone).asString()
                           + RLM,
                       TabJustify::Center);
        rp.setMarginTop(2.0);
        rp.setFontSize(size + 1);
        rp.printHeader(title + RLM, TabJustify::Center);
        rp.setMarginTop(override != 0 ? override : 2.5);
    }
    rp.newLine();
}

void PrintReportLogo(TReportContext &ctx)
{
    const QImage &firmLogo = ctx.Firm.Logo;
    if (firmLogo.isNull() || firmLogo.width() <= 0 || firmLogo.height() <= 0)
        return;
    ReportCanvas &rp = ctx.Rp;
    // Centred on the page as printed, in either orientation.
    const double x0 = rp.pageWidth() / 2;
    // The large picture is drawn first so that later printing lies over it, and it keeps its
    // colours even when the small logo is grey.
    if (ctx.Settings.ArmInBackground)
        rp.printBitmapRect(x0 - 7.5, 6, x0 + 7.5, 21, firmLogo);
    const QImage logo = ctx.Settings.ArmGrayScaled ? firmLogo.convertToFormat(QImage::Format_Grayscale8) : firmLogo;
    // Scale from pixels to centimetres so the logo covers 8 cm², then fit the 4 x 2 cm box.
    double scale = std::sqrt(8.0 / (double(logo.width()) * logo.height()));
    // The box's own area is 8, so at most one side can be too long. A 400 x 200 image gives
    // exactly 4 x 2 cm; 300 x 300 gives 2.83 each way and shrinks to 2 x 2; 800 x 200 gives 5.66 x
    // 1.41 and shrinks to 4 x 1.
    double w = logo.width() * scale, h = logo.height() * scale;
    if (h > 2) {
        w *= 2 / h;
        h = 2;
    } else if (w > 4) {
        h *= 4 / w;
        w = 4;
    }
    // The lower edge is fixed at 2.25 cm and the logo grows upward from it, which keeps it clear
    // of the page below.
    rp.printBitmapRect(x0 - w / 2, 2.25 - h, x0 + w / 2, 2.25, logo);
}
