/*
 * Turns the stored report settings into a TReportSettings and back, and supplies the defaults,
 * column widths and per-type adjustments that go with them. The file is a little-endian record at
 * fixed offsets, which the reader and the writer share. Reading keeps the raw bytes in Image and
 * writing starts from that copy, so bytes outside the fields survive a load and save. Widths live
 * in numbered layout rows: ReportLayoutRow maps a report type to its row, and
 * ResetReportColumnWidths refills rows from the built-in ones. A file that cannot be opened or is
 * too short gives way to the defaults.
 */
#include "reports/ReportSettingsUnit.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/SettingsFileUnit.h"

// The settings a print works with; RunReport reloads them from the file before the options dialog
// and the pages.
TReportSettings ReportSettings;

QRgb TColorToRgb(TColor c)
{
    // A TColor holds red in its lowest byte and blue in its third, the reverse of QRgb: 0x800000
    // gives red 0, green 0, blue 128. A fourth byte is masked away and the result is opaque.
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor RgbToTColor(QRgb rgb)
{
    return TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
}

namespace {

// Offsets of the file format.
enum Offset : int {
    OffLinesPerPage = 0,
    OffRpStandard = 2,
    OffRpCustomDoc = 3,
    OffPageOrient = 4,
    OffIsDotLines = 5,
    OffArmGrayScaled = 6,
    OffArmInBackground = 7,
    OffDisplayReportDate = 8,
    OffShowPrintSetup = 9,
    OffDisplayEmptyDesc = 10,
    OffShowFactorCreditDebit = 11,
    // Each text takes one byte more than its capacity: 12 to 63 is 51 bytes for a ShortString<50>,
    // 216 to 467 is 251 for a ShortString<250>, 969 to 990 is 21 for a ShortString<20>.
    OffRpDocTitle1 = 12,
    OffRpDocTitle2 = 63,
    OffRpDocTitle3 = 114,
    OffRpDocTitle4 = 165,
    OffRpExitDesc1 = 216,
    OffRpExitDesc2 = 467,
    OffRpDocDesc = 718,
    OffRpFontName = 969,
    OffRpFontSize = 990,
    // Byte 991 belongs to no field, nor do 1009 to 1011 before OffMoneyUnit; they pass through by
    // way of Image.
    OffRowShadeColor = 992,
    OffTitlesColor = 996,
    OffColumnsColor = 1000,
    OffBodyColor = 1004,
    OffIndividualDetail = 1008,
    OffMoneyUnit = 1012,
    OffReportCustomWidth = 1016,
    OffPrecisionNums = 10536,
    OffPaperSize = 10537,
    OffMyThermalPaperWidth = 10538,
};
// The widths fill the space between the two offsets exactly: 10536 - 1016 = 9520 bytes, or 1190
// doubles. A changed row or value count stops the build here instead of running into the fields
// after the table.
static_assert(OffReportCustomWidth + ReportLayoutRowCount * ReportLayoutRowValues * 8 == OffPrecisionNums);

// One table drives both directions, so a flag added here is read and written at the same offset.
// RpStandard and RpCustomDoc stay out of it because their bytes are kept as numbers.
constexpr std::pair<int, bool TReportSettings::*> Flags[] = {
    {OffIsDotLines, &TReportSettings::IsDotLines},
    {OffArmGrayScaled, &TReportSettings::ArmGrayScaled},
    {OffArmInBackground, &TReportSettings::ArmInBackground},
    {OffDisplayReportDate, &TReportSettings::DisplayReportDate},
    {OffShowPrintSetup, &TReportSettings::ShowPrintSetup},
    {OffDisplayEmptyDesc, &TReportSettings::DisplayEmptyDesc},
    {OffShowFactorCreditDebit, &TReportSettings::ShowFactorCreditDebit},
};

template <typename T>
void put(QByteArray &out, int offset, T value)
{
    // T is named at each call because it sets how many bytes are written: put<quint16> writes two,
    // whatever the field's own type. The array must already hold offset + sizeof(T) bytes.
    qToLittleEndian(value, out.data() + offset);
}

template <typename T>
T get(const QByteArray &in, int offset)
{
    return qFromLittleEndian<T>(in.constData() + offset);
}

// A short text keeps its stored bytes (and the unspecified ones after them) while it reads the same.
template <int N>
void putText(QByteArray &out, int offset, const ShortString<N> &s)
{
    // Compared as decoded text, because the bytes after a short text can differ without changing
    // what it reads.
    if (ShortString<N>::fromBytes(out.mid(offset, ShortString<N>::ByteSize)) == s)
        return;
    const QByteArray image = s.toBytes();
    std::copy(image.begin(), image.end(), out.begin() + offset);
}

template <int N>
ShortString<N> getText(const QByteArray &in, int offset)
{
    return ShortString<N>::fromBytes(in.mid(offset, ShortString<N>::ByteSize));
}

// A flag keeps its stored byte while it reads the same (any non-zero byte is true).
void putFlag(QByteArray &out, int offset, bool value)
{
    // A stored 0xFF with value true stays 0xFF; only a change of meaning writes 1 or 0.
    if ((out[offset] != 0) != value)
        out[offset] = value ? 1 : 0;
}

struct BuiltInRow {
    int row;
    // Given apart from the columns, not summed from them, so a changed width needs its total
    // changed too. Row 1: 1 + 1.5 + 5.5 + 1.5 + 2 + 3.5 + 2 + 2 = 19.
    double total;
    std::initializer_list<double> widths;
};

// Rows a report uses, columns from the right, centimetres.
const BuiltInRow BuiltInRows[] = {
    {1, 19, {1, 1.5, 5.5, 1.5, 2, 3.5, 2, 2}},
    {2, 19, {1.2, 1.5, 8.8, 2.5, 2.5, 2.5}},
    {3, 19, {1, 1.2, 2, 6.5, 2.5, 2.5, 0.8, 2.5}},
    {6, 19, {3, 8, 4, 4}},
    {7, 27.7, {3, 8.7, 4, 4, 4, 4}},
    {8, 27.7, {2.8, 5.7, 3.2, 3.2, 3.2, 3.2, 3.2, 3.2}},
    {9, 19, {1.2, 2, 8.8, 3.5, 3.5}},
    {10, 27.7, {5.8, 3, 3, 2, 5.9, 3, 3, 2}},
    {11, 19, {6, 3.5, 6, 3.5}},
    {12, 19, {8.5, 3.5, 3.5, 3.5}},
    {13, 27.7, {6.7, 3.5, 3.5, 3.5, 3.5, 3.5, 3.5}},
    {23, 27.7, {1.2, 2.6, 5, 2, 2.9, 2, 2.9, 3.5, 2.8, 2.8}},
    {32, 19, {1.5, 1.5, 2, 2, 2, 3, 3, 4}},
    {36, 19, {1.5, 1.5, 2, 1.5, 1, 2, 2.5, 2, 2, 3}},
    {37, 19, {2, 2.5, 7.5, 3.5, 3.5}},
    {39, 19, {14, 5}},
    {40, 27.7, {1.5, 2, 6, 1.5, 1.7, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
    {41, 27.7, {1.5, 2, 8.2, 2, 2, 3, 3, 3, 3}},
    {42, 19, {1.5, 2, 6.5, 3, 3, 3}},
    {43, 19, {1.5, 1.5, 2, 1.5, 2, 5, 2.5, 3}},
    {44, 19, {1.5, 2.5, 3, 3, 3, 3, 3}},
    {45, 19, {2, 2, 8, 3.5, 3.5}},
    {46, 27.7, {1.5, 2, 3.2, 4, 2.5, 2.5, 2.5, 2.5, 3.5, 3.5}},
    {47, 19, {2, 3, 3, 3, 3, 2.5, 2.5}},
    {50, 19, {1.2, 1.8, 2, 4.5, 2.5, 2, 2.5, 2.5}},
    {51, 19, {3, 6, 7, 3}},
    {52, 19, {1.5, 2, 4.5, 2, 2, 2, 2.5, 2.5}},
    {53, 27.7, {2, 4, 1.2, 1.8, 2.2, 2.3, 1.2, 1.8, 2.2, 2.3, 1.8, 2.4, 2.5}},
    {54, 27.7, {1.2, 3, 3, 2.5, 2.2, 2.2, 2.5, 2.5, 2.5, 2, 4.1}},
    {55, 27.7, {3, 3, 2.5, 2.5, 2.5, 2, 2, 2.5, 7.7}},
    {56, 19, {4, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
    {57, 19, {2.5, 2.5, 1.5, 1.5, 1.5, 2, 2, 1.5, 2, 2}},
    {58, 19, {1.5, 2.5, 2, 2.5, 2.5, 2.5, 2.5, 3}},
    {59, 27.7, {1.2, 2.3, 3, 2, 2.5, 2, 2, 1.5, 2.5, 3.5, 1.5, 3.7}},
    {60, 19, {1.2, 1.5, 4, 1.5, 2, 2, 2, 2.3, 2.5}},
    {61, 27.7, {1.5, 3.7, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
    {62, 19, {1.5, 3, 1.5, 2, 2, 2, 2, 2.5, 2.5}},
    {63, 19, {1.2, 3, 2.3, 2.5, 2.5, 2.5, 2.5, 2.5}},
    {64, 19, {1.5, 2.5, 2.5, 3.5, 3, 3, 3}},
    {65, 27.7, {1.2, 2, 2.2, 4.5, 2.3, 2, 2.5, 3, 2.5, 2.5, 3}},
    {66, 27.7, {1.2, 2.5, 6.5, 2.5, 2, 2.5, 3, 3, 3, 1.5}},
    {67, 19, {1.2, 1.5, 4, 1.5, 2, 2, 2, 4.8}},
    {68, 7.6, {0.9, 2.8, 0.9, 1.5, 1.5}},
    {69, 19, {1.5, 2, 6, 2, 2, 2.5, 3}},
    {70, 27.7, {2, 2, 1.2, 1.8, 2.2, 2.3, 1.2, 1.8, 2.2, 2, 2.3, 1.8, 2.4, 2.5}},
};

// The monthly comparative balance: two fixed columns and one per selected month.
TReportLayoutRow comparativeBalanceRow(int monthCount)
{
    // At most 13 months, so the last column lands in row[16]; with 0 the loop below is skipped and
    // nothing is divided by zero.
    monthCount = std::clamp(monthCount, 0, 13);
    TReportLayoutRow row{};
    row[0] = 27.7;
    row[1] = monthCount + 2;
    row[2] = 1.6;
    row[3] = 4.5;
    // Twelve months get 21.6 / 12 = 1.8 each; with the fixed 1.6 and 4.5 the row again totals
    // 27.7.
    for (int m = 0; m < monthCount; ++m)
        row[4 + m] = 21.6 / monthCount;
    return row;
}

// Puts one built-in row into the settings. Row 38 is computed, as it depends on the month count. A
// number with no built-in row, such as the 0 of a type without a layout, changes nothing, so
// callers can pass on the result of ReportLayoutRow directly.
void writeRow(TReportSettings &settings, int row, int monthCount)
{
    if (row == 38)
        settings.row(38) = comparativeBalanceRow(monthCount);
    else if (row >= 1 && row <= ReportLayoutRowCount)
        for (const BuiltInRow &b : BuiltInRows)
            if (b.row == row)
                settings.row(row) = BuiltInLayoutRow(row);
}

} // namespace

// Lays a row out as the settings store it: total width, number of columns, then the widths from
// index 2, the rest zero. Row 6 becomes 19, 4, 3, 8, 4, 4, 0 and so on; an unknown number gives
// all zeros.
TReportLayoutRow BuiltInLayoutRow(int row, int monthCount)
{
    if (row == 38)
        return comparativeBalanceRow(monthCount);
    TReportLayoutRow out{};
    for (const BuiltInRow &b : BuiltInRows) {
        if (b.row != row)
            continue;
        out[0] = b.total;
        out[1] = double(b.widths.size());
        int i = 2;
        for (double w : b.widths)
            out[i++] = w;
    }
    return out;
}

// Writes the fields over a copy of the loaded image, or over zeros when no image of the right size
// is held.
QByteArray ReportSettingsToBytes(const TReportSettings &s)
{
    QByteArray out = s.Image.size() == ReportSettingsFileSize ? s.Image : QByteArray(ReportSettingsFileSize, '\0');
    // QByteArray shares its data on copy; the split keeps the writes below out of s.Image.
    out.detach();
    put<quint16>(out, OffLinesPerPage, s.LinesPerPage);
    out[OffRpStandard] = char(s.RpStandard);
    out[OffRpCustomDoc] = char(s.RpCustomDoc);
    out[OffPageOrient] = char(s.PageOrient);
    for (const auto &[offset, field] : Flags)
        putFlag(out, offset, s.*field);
    putText(out, OffRpDocTitle1, s.RpDocTitle1);
    putText(out, OffRpDocTitle2, s.RpDocTitle2);
    putText(out, OffRpDocTitle3, s.RpDocTitle3);
    putText(out, OffRpDocTitle4, s.RpDocTitle4);
    putText(out, OffRpExitDesc1, s.RpExitDesc1);
    putText(out, OffRpExitDesc2, s.RpExitDesc2);
    putText(out, OffRpDocDesc, s.RpDocDesc);
    putText(out, OffRpFontName, s.RpFontName);
    out[OffRpFontSize] = char(s.RpFontSize);
    put<quint32>(out, OffRowShadeColor, s.RowShadeColor);
    put<quint32>(out, OffTitlesColor, s.TitlesColor);
    put<quint32>(out, OffColumnsColor, s.ColumnsColor);
    put<quint32>(out, OffBodyColor, s.BodyColor);
    out[OffIndividualDetail] = char(s.IndividualDetail);
    put<qint32>(out, OffMoneyUnit, s.MoneyUnit);
    for (int r = 0; r < ReportLayoutRowCount; ++r)
        for (int c = 0; c < ReportLayoutRowValues; ++c) {
            // The double's bits travel as an integer so that byte order can be converted without
            // disturbing the value; memcpy is the defined way to reinterpret them.
            quint64 bits;
            std::memcpy(&bits, &s.ReportCustomWidth[r][c], 8);
            put<quint64>(out, OffReportCustomWidth + (r * ReportLayoutRowValues + c) * 8, bits);
        }
    out[OffPrecisionNums] = char(s.PrecisionNums);
    out[OffPaperSize] = char(s.PaperSize);
    out[OffMyThermalPaperWidth] = char(s.MyThermalPaperWidth);
    return out;
}

// Input shorter than the file size returns false before s is touched; in longer input the surplus
// is ignored.
bool ReportSettingsFromBytes(const QByteArray &in, TReportSettings &s)
{
    if (in.size() < ReportSettingsFileSize)
        return false;
    s.Image = in.left(ReportSettingsFileSize);
    s.LinesPerPage = get<quint16>(in, OffLinesPerPage);
    s.RpStandard = Byte(in[OffRpStandard]);
    s.RpCustomDoc = Byte(in[OffRpCustomDoc]);
    // Through Byte first: where char is signed, a stored byte above 127 would otherwise reach the
    // enum as a negative number.
    s.PageOrient = TMyOrientation(Byte(in[OffPageOrient]));
    for (const auto &[offset, field] : Flags)
        s.*field = in[offset] != 0;
    s.RpDocTitle1 = getText<50>(in, OffRpDocTitle1);
    s.RpDocTitle2 = getText<50>(in, OffRpDocTitle2);
    s.RpDocTitle3 = getText<50>(in, OffRpDocTitle3);
    s.RpDocTitle4 = getText<50>(in, OffRpDocTitle4);
    s.RpExitDesc1 = getText<250>(in, OffRpExitDesc1);
    s.RpExitDesc2 = getText<250>(in, OffRpExitDesc2);
    s.RpDocDesc = getText<250>(in, OffRpDocDesc);
    s.RpFontName = getText<20>(in, OffRpFontName);
    s.RpFontSize = Byte(in[OffRpFontSize]);
    s.RowShadeColor = get<quint32>(in, OffRowShadeColor);
    s.TitlesColor = get<quint32>(in, OffTitlesColor);
    s.ColumnsColor = get<quint32>(in, OffColumnsColor);
    s.BodyColor = get<quint32>(in, OffBodyColor);
    s.IndividualDetail = TIndividualKind(Byte(in[OffIndividualDetail]));
    s.MoneyUnit = get<qint32>(in, OffMoneyUnit);
    for (int r = 0; r < ReportLayoutRowCount; ++r)
        for (int c = 0; c < ReportLayoutRowValues; ++c) {
            // The offset formula must match the one in ReportSettingsToBytes, or widths would move
            // between columns on a load and save.
            const quint64 bits = get<quint64>(in, OffReportCustomWidth + (r * ReportLayoutRowValues + c) * 8);
            std::memcpy(&s.ReportCustomWidth[r][c], &bits, 8);
        }
    s.PrecisionNums = Byte(in[OffPrecisionNums]);
    s.PaperSize = TPaperSizes(Byte(in[OffPaperSize]));
    s.MyThermalPaperWidth = Byte(in[OffMyThermalPaperWidth]);
    return true;
}

QString ReportSettingsFilePath()
{
    return DataPathFolder() + QStringLiteral("/Settings/ReportSettings.dat");
}

// Sets fields only and leaves Image alone, so a caller that needs the two to agree rebuilds Image
// afterwards, as LoadReportSettings does.
void SetDefaultReportSettings(TReportSettings &s)
{
    s.LinesPerPage = 36;
    s.RpStandard = 1;
    // With 1, DisplayDocument uses layout row 1; another value selects row 23.
    s.RpCustomDoc = 1;
    s.PageOrient = poPortrait;
    s.IsDotLines = false;
    s.ArmGrayScaled = true;
    s.ArmInBackground = false;
    s.DisplayReportDate = true;
    s.ShowPrintSetup = true;
    s.DisplayEmptyDesc = false;
    s.RpDocTitle1 = QStringLiteral("حسابداري");
    s.RpDocTitle2 = QStringLiteral("تنظيم كننده");
    s.RpDocTitle3 = QStringLiteral("تأييد کننده");
    s.RpDocTitle4 = QStringLiteral("مدير عامل");
    s.RpDocDesc = QString();
    s.RpFontName = QStringLiteral("Nazanin");
    s.RpFontSize = 10;
    // Colours are in TColor order, blue highest: 0x008000 is a green, 0x800000 a dark blue,
    // 0xFF0000 full blue and 0x000080 a dark red.
    s.RowShadeColor = 0x008000;
    s.TitlesColor = 0x800000;
    s.ColumnsColor = 0xFF0000;
    s.BodyColor = 0x000080;
    s.IndividualDetail = Accounts;
    s.MoneyUnit = 0;
    s.PrecisionNums = 2;
    s.PaperSize = PaperSizeA4;
    s.MyThermalPaperWidth = 80;
    // NonReport stands for all the built-in layout rows, not for one report.
    ResetReportColumnWidths(NonReport, s);
}

// Falls back to the defaults when the file cannot be used, and writes them out so that the next
// load can find a complete file.
void LoadReportSettings(TReportSettings &settings)
{
    QFile file(ReportSettingsFilePath());
    if (file.open(QIODevice::ReadOnly) && ReportSettingsFromBytes(file.read(ReportSettingsFileSize), settings))
        return;
    // Released before SaveReportSettings writes to the same path; closing a file that never opened
    // does nothing.
    file.close();
    SetDefaultReportSettings(settings);
    settings.Image = ReportSettingsToBytes(settings);
    SaveReportSettings(settings);
}

void SaveReportSettings(const TReportSettings &settings)
{
    WriteFileWhole(ReportSettingsFilePath(), ReportSettingsToBytes(settings));
}

// Gives the layout row a type prints with, or 0 when it has none. Some types share a row, such as
// PeopleDetailLedger and GoodsLedger on 65, so a width changed for one changes for the other.
int ReportLayoutRow(TReportType type, const TReportSettings &settings, Byte trialBalanceColumns)
{
    switch (type) {
    case Journal: return 9;
    case GroupLedger: case GeneralLedger: case SubsidiaryLedger: case DetailLedger: return 3;
    case GroupBalance: case GeneralBalance: case SubsidiaryBalance: case DetailBalance: case AllGroupBalance:
    case AllGeneralBalance: case AllSubsidiaryBalance: case AllDetailBalance:
        // The balances have three layouts: 0, 1 and 2 give rows 6, 7 and 8, and a larger value
        // gives 0.
        return trialBalanceColumns <= 2 ? 6 + trialBalanceColumns : 0;
    case DisplayDocument: return settings.RpCustomDoc == 1 ? 1 : 23;
    case DisplayClassifiedDocument: return 2;
    case DisplayDocumentList: return 32;
    case DisplaySearchInDocs: return 36;
    case DisplayLedgerDocs: return 37;
    case ProfitLossStatement: return 12;
    case ComparativeProfitLossStatement: return 13;
    case BalanceSheet: return 11;
    case ComparativeBalanceSheet: return 10;
    case ChequeStatusReport: return 58;
    case WarnOnDueDate: case PrintReceivableCheques: return 54;
    case ComparativeBalance: return 38;
    case CapitalBill: return 39;
    case DisplaySaleInvoice: return 40;
    case DisplayPurchaseInvoice: return 41;
    case DisplayExpenseInvoice: return 42;
    case DisplayDepreciationExpense: return 43;
    case JobsExpenseInComeSummary: return 44;
    case JobsExpenseInCome: return 45;
    case JobsLedger: return 46;
    case PeopleLedger: return 50;
    case PeopleDetailLedger: case GoodsLedger: return 65;
    case PeopleInvoicePayoff: return 66;
    case ValueAddedTax: return 47;
    case JobsGroupBalance: case JobsGeneralBalance: case JobsSubBalance: return 51;
    case GoodsPriceQtyBasedBalance: case GoodsQtyBasedBalance: case GoodsReorderLimit: return 52;
    case GoodsPriceQtyCardIndex: return 53;
    case PurchasePayOff: case SalePayOff: return 59;
    case DisplayPeopleList: return 55;
    case DisplayAllPeoplePayOff: return 61;
    case SellerBuyerList: case SellersList: case BuyersList: case SellerExpenseList: return 63;
    case CashBoxTurnover: case BankTurnover: return 64;
    case JobsInstallment: return 56;
    case JobsInstallmentDetail: return 57;
    case GoodsProfit: case GoodsFIFOProfitSummary: case GoodsDeadStock: return 60;
    case GoodsFIFOProfit: return 70;
    case GoodsStatistics: return 62;
    case DisplayGoodsDetail: return 67;
    case PrintOnThermalPrinter: return 68;
    case DisplaySimpleSaleInvoice: return 69;
    default: return 0;
    }
}

// Restores built-in widths for the rows tied to a type; monthCount matters only to row 38. A
// shared row goes back for the other types on it as well.
void ResetReportColumnWidths(TReportType type, TReportSettings &settings, int monthCount)
{
    switch (type) {
    case NonReport:
        for (const BuiltInRow &b : BuiltInRows)
            writeRow(settings, b.row, monthCount);
        // Row 38 has no entry in BuiltInRows, so the loop above does not reach it.
        writeRow(settings, 38, monthCount);
        return;
    // These types leave the widths as they are, even where ReportLayoutRow gives them a row.
    case GroupLedger: case GroupBalance: case AllGroupBalance: case DrawComparativeBalanceChart: case GoodsReorderLimit:
        return;
    case GeneralBalance: case SubsidiaryBalance: case DetailBalance: case AllGeneralBalance: case AllSubsidiaryBalance:
    case AllDetailBalance:
        // Which of the three is in use depends on a column count that is not passed here, so all
        // are reset.
        for (int r : {6, 7, 8})
            writeRow(settings, r, monthCount);
        return;
    case DisplayDocument:
        // Both document forms are reset, whichever one RpCustomDoc selects at the moment.
        writeRow(settings, 1, monthCount);
        writeRow(settings, 23, monthCount);
        return;
    default:
        // A type without a layout yields 0 here, which writeRow ignores.
        writeRow(settings, ReportLayoutRow(type, settings), monthCount);
    }
}

// Changes the object passed in, so saving that object afterwards would store the adjusted values.
void AdjustReportSettingsForType(TReportSettings &settings, TReportType type)
{
    switch (type) {
    case WarnOnDueDate: case PrintReceivableCheques: case JobsLedger: case GoodsPriceQtyCardIndex: case PurchasePayOff:
    case SalePayOff: case DisplayPeopleList: case DisplayAllPeoplePayOff:
        settings.PageOrient = poLandScape;
        // An upper limit only: 36 becomes 20, while 15 stays 15.
        if (settings.LinesPerPage > 20)
            settings.LinesPerPage = 20;
        break;
    case ProfitLossStatement:
        // Set outright, so a smaller stored number is raised to 20 as well.
        settings.LinesPerPage = 20;
        settings.PageOrient = poPortrait;
        break;
    case CapitalBill:
        settings.LinesPerPage = 15;
        settings.PageOrient = poPortrait;
        break;
    default:
        break;
    }
}

int ValidThermalPaperWidth(int millimetres)
{
    // Both limits are allowed; a width outside them becomes the default, not the nearest limit.
    return millimetres >= MinThermalPaperWidth && millimetres <= MaxThermalPaperWidth ? millimetres
                                                                                        : DefaultThermalPaperWidth;
}

// A shared name does not mean a shared layout: DisplaySaleInvoice, PrintOnThermalPrinter and
// DisplaySimpleSaleInvoice have one name but use rows 40, 68 and 69. A type not listed gets an
// empty string even if it has a layout row, as Journal does with row 9.
QString ReportColumnPageName(TReportType type)
{
    switch (type) {
    case ChequeStatusReport: return QStringLiteral("وضعیت چکها");
    case WarnOnDueDate: case PrintReceivableCheques: return QStringLiteral("هشدار سررسید");
    case DisplaySaleInvoice: case PrintOnThermalPrinter: case DisplaySimpleSaleInvoice: return QStringLiteral("فاکتور فروش");
    case DisplayPurchaseInvoice: return QStringLiteral("فاکتور خرید");
    case DisplayExpenseInvoice: return QStringLiteral("فاکتور هزینه");
    case DisplayDepreciationExpense: return QStringLiteral("هزینه استهلاک");
    case JobsExpenseInComeSummary: return QStringLiteral("صورت خلاصه وضعیت درآمد و هزینه");
    case JobsExpenseInCome: return QStringLiteral("حساب درآمد و هزینه");
    case JobsLedger: return QStringLiteral("دفتر مشاغل");
    case PeopleLedger: return QStringLiteral("حساب اشخاص");
    case PeopleDetailLedger: return QStringLiteral("صورتحساب اشخاص(با جزئیات)");
    case GoodsLedger: return QStringLiteral("صورتحساب و گردش کالا");
    case PeopleInvoicePayoff: return QStringLiteral("صورتحساب اشخاص");
    case ValueAddedTax: return QStringLiteral("مالیات بر ارزش افزوده");
    case JobsGroupBalance: case JobsGeneralBalance: case JobsSubBalance: return QStringLiteral("مانده حسابها");
    case GoodsPriceQtyBasedBalance: case GoodsQtyBasedBalance: case GoodsReorderLimit: return QStringLiteral("موجودی کالا");
    case GoodsPriceQtyCardIndex: return QStringLiteral("کاردکس کالا");
    case PurchasePayOff: case SalePayOff: return QStringLiteral("دریافت و پرداخت");
    case DisplayPeopleList: return QStringLiteral("لیست اشخاص");
    case DisplayAllPeoplePayOff: case SellerBuyerList: case SellersList: case BuyersList: case SellerExpenseList:
        return QStringLiteral("لیست خریداران و فروشندگان");
    case CashBoxTurnover: case BankTurnover: return QStringLiteral("موجودی صندوق و بانک");
    case JobsInstallment: return QStringLiteral("اقساط");
    case JobsInstallmentDetail: return QStringLiteral("ریز اقساط");
    case GoodsProfit: return QStringLiteral("سود کالا");
    case GoodsStatistics: return QStringLiteral("آمار کالاها");
    case GoodsDeadStock: return QStringLiteral("کالاهای راکد");
    default: return {};
    }
}
