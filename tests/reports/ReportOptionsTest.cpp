/*
 * Pins down the rules applied to typed report options: line counts held to a range per
 * orientation, column widths that must add up to the layout's total, and the extension an output
 * file name gets. Most tests call one helper on its own, while the ApplyReportOptions test sends a
 * whole input through and reuses the same settings object from call to call. Its later checks
 * therefore depend on values that earlier calls left behind.
 */
#include <gtest/gtest.h>

#include "reports/DmReportsUnit.h"
#include "reports/ReportOptionsUnit.h"

namespace {

TEST(ReportOptions, LinesOutsideTheOrientationsRangeAreReplaced)
{
    // Too high a count falls back to 36 in portrait and 20 in landscape. The 0 further down also
    // becomes 36, so too low a count gets that same replacement, not the nearest allowed value.
    EXPECT_EQ(ClampLinesPerPage(45, poPortrait), 36);
    EXPECT_EQ(ClampLinesPerPage(29, poLandScape), 20);
    EXPECT_EQ(ClampLinesPerPage(12, poLandScape), 12);
    EXPECT_EQ(ClampLinesPerPage(15, poPortrait), 15);
    EXPECT_EQ(ClampLinesPerPage(10, poLandScape), 10);
    EXPECT_EQ(ClampLinesPerPage(0, poPortrait), 36);
}

TEST(ReportOptions, WidthsThatMissTheTotalAreRefusedAndSpreadEvenly)
{
    // These sum to 19.1, which is 0.1 over. Shared by five columns, that takes 0.02 off each, so
    // 1.2 becomes 1.18 and 8.8 becomes 8.78.
    const QList<double> typed{1.2, 2, 8.8, 3.5, 3.6};
    EXPECT_FALSE(ColumnWidthsAddUp(typed, 19));
    EXPECT_EQ(ColumnDifferenceText(typed, 19), QStringLiteral("0.10"));
    // A shortfall is marked by a trailing minus: 19 - 3 leaves 16.00, while the excess above
    // carries no sign.
    EXPECT_EQ(ColumnDifferenceText({1, 2}, 19), QStringLiteral("16.00 - "));
    const QList<double> spread = ProrateColumnWidths(typed, 19);
    const QList<double> expected{1.18, 1.98, 8.78, 3.48, 3.58};
    ASSERT_EQ(spread.size(), expected.size());
    for (int i = 0; i < spread.size(); ++i)
        EXPECT_NEAR(spread[i], expected[i], 1e-9) << i;
    EXPECT_TRUE(ColumnWidthsAddUp(spread, 19));
    // A hidden column stays hidden; nothing to spread over no column at all.
    const QList<double> withHidden = ProrateColumnWidths({10, 0, 10}, 19);
    // The sum of 20 is 1 too wide, and only the two non-zero columns may absorb it.
    EXPECT_EQ(withHidden[1], 0);
    EXPECT_TRUE(ColumnWidthsAddUp(withHidden, 19));
    EXPECT_EQ(ProrateColumnWidths({0, 0}, 19), (QList<double>{0, 0}));
}

TEST(ReportOptions, OkWritesTheTypedValuesWithSoundFallbacks)
{
    TReportSettings s;
    SetDefaultReportSettings(s);
    TReportOptionsInput in;
    in.Lines = QStringLiteral("45");
    in.Precision = QStringLiteral("x");
    in.RollWidth = QStringLiteral("0");
    in.Orientation = poPortrait;
    in.PaperIndex = 2;
    in.MoneyUnitIndex = 1;
    in.Widths = {1.5, 2, 6, 2, 2, 2.5, 3};
    EXPECT_TRUE(ApplyReportOptions(s, DisplaySimpleSaleInvoice, in));
    EXPECT_EQ(s.LinesPerPage, 36);
    EXPECT_EQ(s.PrecisionNums, 2);
    EXPECT_EQ(s.MyThermalPaperWidth, 80); // a roll of no width would make a page of no width
    EXPECT_EQ(s.PaperSize, PaperSizeA5);
    EXPECT_EQ(s.MoneyUnit, 1);

    // The sum is now 20 instead of 19, so the call returns false and the row keeps the last width
    // of 3 that the first call accepted.
    in.Widths = {1.5, 2, 6, 2, 2, 2.5, 4};
    EXPECT_FALSE(ApplyReportOptions(s, DisplaySimpleSaleInvoice, in));
    EXPECT_DOUBLE_EQ(s.row(69)[8], 3);
    // Back to a sum of 19. Widths start at index 2 of the row, so the third one, 7, lands at index
    // 4.
    in.Widths = {1.5, 2, 7, 2, 2, 2.5, 2};
    EXPECT_TRUE(ApplyReportOptions(s, DisplaySimpleSaleInvoice, in));
    EXPECT_DOUBLE_EQ(s.row(69)[4], 7);
    in.Widths.clear();
    EXPECT_TRUE(ApplyReportOptions(s, NonReport, in)); // no layout row: nothing to check
    in.RollWidth = QStringLiteral("58");
    ApplyReportOptions(s, NonReport, in);
    EXPECT_EQ(s.MyThermalPaperWidth, 58);
}

TEST(ReportOptions, OutputFilesGetTheirFormatsExtension)
{
    EXPECT_EQ(ReportOutputFileName(QStringLiteral(" /tmp/sale "), ReportFileFormat::Pdf), QStringLiteral("/tmp/sale.pdf"));
    EXPECT_EQ(ReportOutputFileName(QStringLiteral("/tmp/sale"), ReportFileFormat::Xlsx), QStringLiteral("/tmp/sale.xlsx"));
    // A name that already has a suffix is kept, even one such as .v2 that belongs to no report
    // format.
    EXPECT_EQ(ReportOutputFileName(QStringLiteral("/tmp/sale.v2"), ReportFileFormat::Pdf), QStringLiteral("/tmp/sale.v2"));
    EXPECT_EQ(ReportOutputFileName(QStringLiteral("/tmp/sale"), ReportFileFormat::Snapshot), QStringLiteral("/tmp/sale.ndr"));
    EXPECT_EQ(ReportOutputFileName(QStringLiteral("/tmp/sale"), ReportFileFormat::PrinterOutput), QStringLiteral("/tmp/sale.prn"));
    EXPECT_EQ(ReportOutputFileName(QStringLiteral("/tmp/sale.out"), ReportFileFormat::PrinterOutput), QStringLiteral("/tmp/sale.out"));
    EXPECT_EQ(ReportFormatOfFile(QStringLiteral("a.XLSX")), ReportFileFormat::Xlsx);
    EXPECT_EQ(ReportFormatOfFile(QStringLiteral("a.ndr")), ReportFileFormat::Snapshot);
    EXPECT_EQ(ReportFormatOfFile(QStringLiteral("a.PRN")), ReportFileFormat::PrinterOutput);
    EXPECT_EQ(ReportFormatOfFile(QStringLiteral("a.pdf")), ReportFileFormat::Pdf);
}

} // namespace
