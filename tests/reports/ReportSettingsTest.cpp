/*
 * Checks how report settings survive on disk and how each report type picks and fills its layout
 * row. The file tests go through the global ReportSettings and a real file in a temporary data
 * root, comparing raw bytes so that a shift in the fixed-offset format shows up. The layout tests
 * need no file and work on local settings objects. A layout row holds the total width, then the
 * number of columns, then the widths themselves.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "reports/ReportSettingsUnit.h"

namespace {

// Gives each test its own empty data root and fresh global settings, so no file or value leaks
// from one test to the next.
class ReportSettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        ASSERT_TRUE(root.isValid());
        SetDataRoot(root.path());
        CurrentConnInfo.DataBaseName = QStringLiteral("TNB1403");
        SystemSettingsRecord = TSystemSettings();
        ReportSettings = TReportSettings();
    }
    // Runs before the root member is destroyed, so the global data root no longer points at the
    // directory when it is deleted.
    void TearDown() override { SetDataRoot(QString()); }

    // Returns an empty array when the file can't be opened, so callers check the size before they
    // index into the bytes.
    QByteArray fileBytes() const
    {
        QFile f(ReportSettingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &bytes) { WriteFileWhole(ReportSettingsFilePath(), bytes); }

    QTemporaryDir root;
};

TEST_F(ReportSettingsFile, AMissingFileIsCreatedWithTheDefaults)
{
    LoadReportSettings(ReportSettings);
    const QByteArray bytes = fileBytes();
    ASSERT_EQ(bytes.size(), ReportSettingsFileSize);
    TReportSettings read;
    // Decoded into a separate object, so the checks below prove what was written to disk and not
    // just what is in the global.
    ASSERT_TRUE(ReportSettingsFromBytes(bytes, read));
    EXPECT_EQ(read.LinesPerPage, 36);
    EXPECT_EQ(read.PageOrient, poPortrait);
    EXPECT_EQ(read.PaperSize, PaperSizeA4);
    EXPECT_EQ(read.RpFontName.text(), QStringLiteral("Nazanin"));
    EXPECT_EQ(read.RpFontSize, 10);
    EXPECT_EQ(read.PrecisionNums, 2);
    EXPECT_EQ(read.MyThermalPaperWidth, 80);
    EXPECT_EQ(read.RowShadeColor, 0x008000u);
    EXPECT_EQ(read.RpDocTitle2.text(), QStringLiteral("تنظيم كننده"));
    // Offsets of the file format: a few fields read straight from the bytes.
    EXPECT_EQ(quint8(bytes[0]), 36);
    EXPECT_EQ(quint8(bytes[990]), 10);
    EXPECT_EQ(quint8(bytes[10538]), 80);
    EXPECT_EQ(quint8(bytes[969]), 7); // "Nazanin"
    // Row 69 (simple invoice): 19 cm, 7 columns, 1.5 first.
    const TReportLayoutRow &row = read.row(69);
    EXPECT_DOUBLE_EQ(row[0], 19);
    EXPECT_DOUBLE_EQ(row[1], 7);
    EXPECT_DOUBLE_EQ(row[2], 1.5);
    EXPECT_DOUBLE_EQ(row[8], 3);
    // Rows no report uses stay zero.
    for (double v : read.row(20))
        EXPECT_EQ(v, 0);
}

TEST_F(ReportSettingsFile, AShortFileIsReplacedByTheDefaults)
{
    // One byte short is enough for the file to be rejected as a whole. The filler is 5, so a line
    // count read from it could not pass for the default 36.
    writeFile(QByteArray(ReportSettingsFileSize - 1, '\x05'));
    LoadReportSettings(ReportSettings);
    EXPECT_EQ(ReportSettings.LinesPerPage, 36);
    EXPECT_EQ(fileBytes().size(), ReportSettingsFileSize);
}

TEST_F(ReportSettingsFile, AFileReadAndSavedComesBackByteForByte)
{
    // Arbitrary bytes in padding and unspecified places, flags other than 0 and 1, text tails.
    QByteArray image(ReportSettingsFileSize, '\0');
    QRandomGenerator rng(1403); // seeded: the same bytes every run
    for (char &c : image)
        c = char(rng.bounded(256));
    image[5] = 7;       // IsDotLines: any non-zero byte is true
    // This byte is the text's length and must not exceed the field's capacity, which a random
    // value could do. The same goes for the font name's length at 969.
    image[12] = 3;      // RpDocTitle1 of three bytes, the rest of its capacity unspecified
    image[969] = 7;
    writeFile(image);
    LoadReportSettings(ReportSettings);
    EXPECT_TRUE(ReportSettings.IsDotLines);
    SaveReportSettings(ReportSettings);
    // Holds only if saving keeps bytes that the fields don't express: the flag stored as 7 must
    // not come back as 1, and unused text capacity must keep its random content.
    EXPECT_EQ(fileBytes(), image);

    // A change writes that field and leaves every other byte alone.
    ReportSettings.LinesPerPage = 28;
    ReportSettings.RpFontName = QStringLiteral("Tahoma");
    SaveReportSettings(ReportSettings);
    const QByteArray changed = fileBytes();
    EXPECT_EQ(quint8(changed[0]), 28);
    // The line count takes two bytes, low byte first, so 28 is stored as 28, 0 and the random high
    // byte is cleared.
    EXPECT_EQ(quint8(changed[1]), 0);
    EXPECT_EQ(changed.mid(970, 6), QByteArray("Tahoma"));
    // Together with the check from 990 on, this leaves out only bytes 969 to 989, the font name's
    // length and text.
    EXPECT_EQ(changed.mid(2, 967), image.mid(2, 967));
    EXPECT_EQ(changed.mid(990), image.mid(990));
}

// Row 0 means that the type has no layout row. The result can also depend on RpCustomDoc, which
// moves DisplayDocument from row 1 to 23, and on the optional last argument: GroupBalance gives 6
// without it and 0 with 3.
TEST(ReportLayoutRows, EachReportTypeUsesItsRow)
{
    TReportSettings s;
    s.RpCustomDoc = 1;
    const struct {
        TReportType type;
        int row;
    } cases[] = {{Journal, 9},         {DetailLedger, 3},           {AllDetailBalance, 8},   {DisplayDocument, 1},
                 {DisplaySaleInvoice, 40}, {DisplayPurchaseInvoice, 41}, {DisplayExpenseInvoice, 42},
                 {DisplayDepreciationExpense, 43}, {PrintOnThermalPrinter, 68}, {DisplaySimpleSaleInvoice, 69},
                 {GoodsFIFOProfit, 70}, {SeasonalDeals, 0},  {NonReport, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ReportLayoutRow(c.type, s, 2), c.row) << int(c.type);
    s.RpCustomDoc = 0;
    EXPECT_EQ(ReportLayoutRow(DisplayDocument, s), 23);
    EXPECT_EQ(ReportLayoutRow(GroupBalance, s, 3), 0);
    EXPECT_EQ(ReportLayoutRow(GroupBalance, s), 6);
}

TEST(ReportLayoutRows, TheMonthlyComparativeBalanceHasAColumnPerMonth)
{
    TReportSettings s;
    ResetReportColumnWidths(ComparativeBalance, s, 3);
    const TReportLayoutRow &row = s.row(38);
    EXPECT_DOUBLE_EQ(row[0], 27.7);
    // Two fixed columns plus one for each of the 3 months. The months share what the fixed ones
    // leave: (27.7 - 1.6 - 4.5) / 3 = 7.2.
    EXPECT_DOUBLE_EQ(row[1], 5);
    EXPECT_DOUBLE_EQ(row[2], 1.6);
    EXPECT_DOUBLE_EQ(row[3], 4.5);
    for (int i = 4; i < 7; ++i)
        EXPECT_NEAR(row[i], 7.2, 1e-9);
}

TEST(ReportLayoutRows, ForcedSettingsPerType)
{
    TReportSettings s;
    s.LinesPerPage = 36;
    s.PageOrient = poPortrait;
    AdjustReportSettingsForType(s, JobsLedger);
    EXPECT_EQ(s.PageOrient, poLandScape);
    EXPECT_EQ(s.LinesPerPage, 20);
    // Starts from the landscape and 20 lines that the previous call left in s, so both values have
    // to change here.
    AdjustReportSettingsForType(s, CapitalBill);
    EXPECT_EQ(s.PageOrient, poPortrait);
    EXPECT_EQ(s.LinesPerPage, 15);
    s.LinesPerPage = 12;
    AdjustReportSettingsForType(s, DisplaySaleInvoice);
    EXPECT_EQ(s.LinesPerPage, 12);
}

} // namespace
