#pragma once

// The report kit: a printed report is a declaration, not a procedure.
//
// How to declare a report
// -----------------------
// 1. Its rows. In the data layer, a pure function of the parameters returns the statement:
//        SqlCondition TMethods::SaleInvoiceRows(const TReportParams &Params);
//    Most are one TReportSource (a view or table named through TableNames.h, the column of each
//    filter role, a total order) rendered by SourceRows; the filter terms of the parameters
//    (dates, numbers, people, check lists ...) become bound conditions on those columns.
// 2. Its declaration. A TReportSpec names the type, title, layout row, the query, the columns
//    (caption lines, justification, a column of the rows or a small function of the row, the
//    format, whether it is totalled), the group (a new page per invoice), the page break,
//    shading, carried totals, the words line and the closing block:
//
//        using namespace DeclareReport;
//        namespace V = Db::View_DisplaySaleFactor;
//        TReportSpec SimpleSaleInvoice()
//        {
//            return {.Type = DisplaySimpleSaleInvoice,
//                    .Title = u"صورتحساب فروش کالا(خدمات)"_s,
//                    .LayoutRow = 69,
//                    .Query = TMethods::SaleInvoiceRows,
//                    .Columns = {{{u"رديف"_s}, Center, V::Entry_No, Code},
//                                {{u"مبلغ کل"_s}, Right, V::SumAmount, Amount, Totalled}},
//                    .Group = {V::Sale_Code, TGroupPolicy::NewPage},
//                    .Carry = {TCarriedFrom::WhenAboveZero, TFooterTotals::EveryPage},
//                    .Words = TWordsLine::LastPage};
//        }
//
//    A family that differs in a few columns is one function over a table per type (see the
//    people lists). What is not a plain table (the invoices' party blocks, a statement's two
//    sides) is a TPagePart: a function printed with the parts of ReportParts.h and
//    ReportRowParts.h. A report that is no table at all gives Procedures (a body, a footer)
//    instead of Columns, and still declares its top lines, title and Captions.
// 3. Its catalog row: the type and the function that declares it, in the table of
//    reports/printing/ReportCatalog.cpp. The catalog is installed once, at the program's start
//    (and by the tests' program set-up); nothing else registers a report.
// 4. Its layout row: the type's row of column widths in the settings file (ReportSettingsUnit).
//    A report is then a query, a declaration, a catalog row and a layout row, and nothing else
//    to remember: the catalog's test holds each row to its declaration and its layout row, and
//    fails for a type a selection window can ask for that the catalog lacks.
// 5. Its request (ReportRun.h). A window builds TReportParams and calls PrintReport(params): the rows are
//    read (an empty result shows the declaration's message), the stored settings are loaded, the
//    options dialog runs when asked, and the pages go to the preview, a printer, a PDF or an
//    Excel file. No report reads a global, and a print never changes the stored settings: it
//    works on a copy of them.
//
// One renderer prints every declared table: the page's information lines and the title band,
// caption rows (one or two lines), zebra rows, the page-break rule and its forms, the carried
// totals ("جمع نقل از صفحه قبل" at the top, "جمع نقل به صفحه بعد" at the foot), a new page per
// group, the grand total, the total in words and the closing block. It also keeps the printed
// table (captions, cells as printed, grand totals) for the export to Excel.
//
// Things to know:
// - Declarations use Qt's u"..."_s and the short names of DeclareReport; Persian texts are
//   copied, never retyped.
// - A Totalled column's amounts are carried from page to page and totalled per group; the words
//   line spells the last totalled column. A balance column is a cell function, totalled too.
// - The header and its parts read the row the page starts with; the footer runs after the rows
//   have moved on to the next group, so what it prints of a group is kept by the header
//   (TReportState, as TakeInvoiceRemarksAndBalance does).
// - The layout row and the forced page are the settings file's (ReportSettingsUnit); a test holds
//   every declaration to them.
//
// Tests compare whole printed rows of recorded pages: HasRows and RowStartingWith of
// tests/support/PrintedRows.h over ReportDocument::rowsOfPage; tests/reports/ReportKitTest.cpp
// shows the renderer on rows in memory, tests/reports/PeopleListsTest.cpp a family on a year.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <functional>
#include <optional>

#include "data/ReportParams.h"
#include "reports/ReportContext.h"
#include "reports/ReportConventionsUnit.h"

extern const QString CarriedFromText; // "جمع نقل از صفحه قبل"
extern const QString CarriedToText;   // "جمع نقل به صفحه بعد"
extern const QString GrandTotalText;  // "جمع کل"
extern const QString SumText;         // "جمع"
extern const QString MsgReportEmpty;  // "گزارش مربوطه خالي است!"

// A text of the page: fixed, or made from the print (its parameters, its current row).
class TPageText
{
public:
    TPageText() = default;
    TPageText(QString text) : m_text(std::move(text)) {}
    template <typename F>
        requires std::invocable<const F &, const TReportContext &>
    TPageText(F make) : m_make(std::move(make))
    {
    }
    QString operator()(const TReportContext &ctx) const { return m_make ? m_make(ctx) : m_text; }

private:
    QString m_text;
    std::function<QString(const TReportContext &)> m_make;
};

// A cell's value before it is formatted: a text or a number, or nothing (a blank cell, which
// adds nothing to its column's total).
class TCellData
{
public:
    TCellData() = default; // blank
    TCellData(const QString &text) : m_value(text) {}
    TCellData(const FieldValue &value) : m_value(value.value()) {}
    template <std::integral I>
    TCellData(I number) : m_value(qlonglong(number))
    {
    }
    TCellData(double number) : m_value(number) {}
    FieldValue value() const { return FieldValue(m_value); }

private:
    QVariant m_value;
};

// What a cell shows: a column of the rows, or a small function of the current row.
class TCellValue
{
public:
    TCellValue() = default;
    TCellValue(QString column) : m_column(std::move(column)) {}
    template <typename F>
        requires std::invocable<const F &, const TReportContext &>
    TCellValue(F make) : m_make(std::move(make))
    {
    }
    FieldValue operator()(const TReportContext &ctx) const
    {
        return m_make ? m_make(ctx).value() : ctx.Field(m_column);
    }
    bool isSet() const { return m_make || !m_column.isEmpty(); }

private:
    QString m_column;
    std::function<TCellData(const TReportContext &)> m_make;
};

// How a value is printed. The marks keep a Persian text with Latin letters or digits in its
// order: MarkedText puts one before it, TextMarked after it, EnclosedText on both sides.
enum class TCellFormat : std::uint8_t {
    Text,
    MarkedText,
    TextMarked,
    EnclosedText,
    Code,         // digits without a separator
    Amount,       // "," separated, a negative with its minus
    SignedAmount, // "," separated, a negative between parentheses (lists and statements)
    Quantity,     // with the settings' fraction digits
    // Exact quantities in 1 / 10,000 (the stock costing's), with the settings' fraction digits;
    // a row's NULL prints nothing.
    ExactQuantity,
    SignedExactQuantity, // as ExactQuantity, a negative between parentheses (a statement's returns)
    OptionalAmount, // as Amount; a row's NULL prints nothing
    NonZeroAmount,  // as Amount, nothing for 0 (a debit or credit column: the other side's rows)
    AbsoluteAmount, // a balance's size, its side in a BalanceSide column beside it
    BalanceSide,    // a balance's side: "بد" below zero, "بس" above, nothing at 0
    // A person's balance, debit positive, with its side: "1,500 بد" what he owes, "1,500 بس"
    // what the business owes him, 0 alone.
    SidedAmount,
    // An EAN-13 bar code: a row with one takes a second line, the bars drawn over the column's two
    // cells; the cells print no text, the export the code's digits.
    Ean13,
};

// How a column takes part in the total rows (the carried rows and the footer's totals).
enum TColumnTotal : std::uint8_t {
    NoTotal,
    Totalled, // the column's amounts are carried and totalled
    // A running balance: each row's value (a change, credit minus debit say) moves the column's
    // total, which is what its cells print, as an absolute amount; the side it stands on is
    // RunningBalance of the state, for a marker column.
    Running,
    // Not totalled, but the column has a cell of its own in the total rows, printing its value
    // there too (the marker beside a running balance).
    InTotals,
    // The column already is a running figure (a balance read with the row): its cells print as
    // they are, and what is carried is its last row's value.
    LastValue,
};

// A key cell prints on its group's first row only (the journal's document number and date).
enum class TCellRepeat : std::uint8_t { EveryRow, FirstRowOfGroup };
// A long text wraps within its column, its further lines on rows of their own under the row.
enum class TCellWrap : std::uint8_t { NoWrap, WrapToWidth };

// The justification of a column's cells: fixed, or chosen per row (a credit account's name
// stands to the left).
class TCellJustify
{
public:
    TCellJustify(TabJustify justify = TabJustify::Right) : m_fixed(justify) {}
    template <typename F>
        requires std::invocable<const F &, const TReportContext &>
    TCellJustify(F make) : m_make(std::move(make))
    {
    }
    TabJustify operator()(const TReportContext &ctx) const { return m_make ? m_make(ctx) : m_fixed; }

private:
    TabJustify m_fixed = TabJustify::Right;
    std::function<TabJustify(const TReportContext &)> m_make;
};

struct TReportColumn {
    QStringList Caption{}; // one line, or two that stand in one box
    TCellJustify Justify = TabJustify::Right;
    TCellValue Value{};
    TCellFormat Format = TCellFormat::Text;
    TColumnTotal Total = NoTotal;
    TCellRepeat Repeat = TCellRepeat::EveryRow;
    TCellWrap Wrap = TCellWrap::NoWrap;
    // What a row adds to the column's total when that is not what the row shows (a balance
    // column totals the changes to end on the balance).
    TCellValue Adds{};
    bool BlankWhenNull = false;   // a NULL prints as an empty cell rather than as 0
    int Lines = 1;                // a longer text wraps onto up to this many printed lines
    TabJustify CaptionJustify = TabJustify::Center;
    // A total that means something only now and then (quantities of one unit): false leaves the
    // column's cell of the total rows blank.
    std::function<bool(const TReportContext &)> TotalShown{};
    // The total rows' format when it is not the cells' (rows with their minus, a negative total
    // between parentheses).
    std::optional<TCellFormat> TotalFormat{};
};

// Short names for the declaration files ("using namespace DeclareReport;").
namespace DeclareReport {
inline constexpr TabJustify Center = TabJustify::Center, Right = TabJustify::Right, Left = TabJustify::Left;
using enum TCellFormat;
using enum TColumnTotal;
using enum TCellRepeat;
using enum TCellWrap;
} // namespace DeclareReport

// A line of the page's top: at a top margin (cm), at the left or the right; an empty text
// prints nothing.
struct TTopLine {
    double Top = 0.5;
    TabJustify Side = TabJustify::Left;
    TPageText Text{};
};

// Part of a page printed by a function with the parts of ReportParts.h.
using TPagePart = std::function<void(TReportContext &)>;

enum class TGroupPolicy : std::uint8_t {
    OneGroup, // the whole print is one group
    NewPage,  // each value of the key starts a page of its own and carries its own totals
    // Groups follow one another on the page and the totals run over the whole print; a group
    // shows its key cells (TCellRepeat::FirstRowOfGroup) on its first row only.
    SamePage,
};
struct TGrouping {
    QString Key{}; // a column of the rows
    TGroupPolicy Policy = TGroupPolicy::OneGroup;
    TPagePart After{}; // a row under a group's last row (that row still current)
};

// How one body row prints: whether the zebra turns (false keeps the shade of the row above, so
// a higher-level row boxes the rows under it), its weight and size, its box lines and whether it
// adds to the totals.
struct TRowStyle {
    bool NewShade = true;
    bool Bold = false;
    int FontStep = 0; // points over the body font
    std::uint8_t Lines = BoxLeft | BoxRight | BoxBottom;
    bool Counts = true;
};

enum class TLimitTest : std::uint8_t {
    Beyond,  // a new page once the line number is past the limit
    AtLeast, // once it reaches the limit
    Never,   // one page however long (the roll)
};
struct TPageBreak {
    PageBreakForm Form = PageBreakForm::A;
    TLimitTest Test = TLimitTest::Beyond;
    int ReserveLines = 0; // lines kept for the footer
    // A page filled by the last row starts another for the footer; false: the print ends on it
    // (a list without totals).
    bool AfterLastRow = true;
};

enum class TShading : std::uint8_t {
    Zebra,     // rows alternate shaded and plain; captions and totals shaded
    PlainRows, // rows plain; captions and totals shaded
    Unshaded,  // nothing shaded, the words line without a box (the roll)
};

// WhenAboveZero: only while the carried total (of the last totalled column) is above zero, so a
// group's first page has none. AfterFirstPage: on every page but the print's first. LaterPages:
// on every page of a group but its first. WhenNotZero: while any total carried is not zero (a
// print's first page only with what it brings forward from before its dates).
enum class TCarriedFrom : std::uint8_t { Never, EveryPage, WhenAboveZero, AfterFirstPage, LaterPages, WhenNotZero };
// ClosingOnly: no total row, only the closing block on a group's last page.
enum class TFooterTotals : std::uint8_t { Never, EveryPage, LastPage, ClosingOnly };
struct TCarry {
    TCarriedFrom From = TCarriedFrom::Never; // the carry-over row under the captions
    TFooterTotals Footer = TFooterTotals::Never;
    TPageText CarriedTo = CarriedToText; // the footer's label before a group's last page
    TPageText Grand = GrandTotalText;    // and on it
    bool CarriedBlankZeros = false;      // the carry-over row leaves a total of 0 blank
    bool FooterBlankZeros = false;       // and so does the footer's
};

// The total of the last totalled column in words, on a group's last page or on every page.
enum class TWordsLine : std::uint8_t { None, LastPage, EveryPage };

// The amounts a report brings forward from before its range: a statement read before printing
// (a failure stops the print), one row per group key (a column named as the group's key; one row
// for a print of one group), whose Columns start the totals of the report's Totalled and Running
// columns, in their order; an empty name leaves its column at 0. An empty statement brings nothing
// forward.
struct TOpening {
    SqlCondition (*Query)(const TReportParams &) = nullptr;
    QStringList Columns{};
};

// What goes to Excel besides the rows: the grand total row of each group, or nothing.
enum class TExportTotals : std::uint8_t { GrandTotals, None };

// Page settings a report forces on its copy of the settings.
struct TForcedPage {
    TMyOrientation Orientation = poDefault; // poDefault: as the settings say
    Word Lines = 0;                         // lines per page, when not 0
    Word MaxLines = 0;                      // at most this many lines per page, when not 0
    bool Roll = false;                      // the point-of-sale roll, as long as the rows need
    // The type's built-in column widths for this print rather than the stored ones (a monthly
    // balance's row has a column per chosen month).
    bool BuiltInWidths = false;
};

// Parameters a report cannot print without.
enum class TNeed : std::uint8_t { Dates, DocumentRange, Persons };

// A report that is no table: its own header, body and footer (any may be empty).
struct TReportProcedures {
    TPagePart Header{}, Body{}, Footer{};
};

struct TReportSpec {
    TReportType Type = NonReport;
    TPageText Title{};
    int LayoutRow = 0; // the settings file's column layout row
    TForcedPage Page{};
    QList<TNeed> Needs{};
    SqlCondition (*Query)(const TReportParams &) = nullptr;
    // Instead of Query, for rows merged in code: reads them into the query; false after a failure
    // (said).
    bool (*Read)(const TReportParams &, ReportQuery &) = nullptr;
    TOpening Opening{};                                  // read into HelpQuery2
    SqlCondition (*Beside)(const TReportParams &) = nullptr; // rows the page parts print (HelpQuery3)
    void (*BeforePrint)(const TReportParams &) = nullptr; // a notice once the rows are there
    // A family whose columns depend on the request (two, four or six columns): the declaration
    // made for the print's parameters; the registered one is the family's for default parameters.
    TReportSpec (*ForParams)(const TReportParams &) = nullptr;
    // Columns the rows gain in code once they are read, before the print (the stock costing's
    // figures of the goods listed, all in one pass); false after an error it has shown.
    bool (*Derive)(const TReportParams &, ReportQuery &) = nullptr;
    // Instead of Query, for a report that reads several queries at once (a statement's sections
    // into HelpQuery, HelpQuery2 and HelpQuery3): reads them all; false after a failure (said).
    bool (*ReadQueries)(const TReportParams &, TReportQueries &) = nullptr;
    QList<TTopLine> TopLines{};       // information lines above the title band
    TPagePart AboveTitle{};           // blocks after the top lines, before the title band
    TPagePart BelowTitle{};           // blocks between the title band and the captions
    QList<TReportColumn> Columns{};   // from the right
    int TotalsLabelColumns = 0;     // columns under a total row's label; 0: up to the first total
    TGrouping Group{};
    std::function<TRowStyle(const TReportContext &)> RowStyle{}; // none: every row alike
    TPagePart AfterRow{};             // a row under each body row (that row still current)
    // A row the declaration prints itself in place of the columns' (a subtotal standing among the
    // rows): true when it printed the row, which then neither counts, shades nor breaks the page.
    std::function<bool(TReportContext &)> OwnRow{};
    // Rows of its own under the last row, after that row's page break (an account's closing section).
    TPagePart AfterRows{};
    TPageBreak Break{};
    TShading Shading = TShading::Zebra;
    bool SolidRowLines = false;     // row lines solid even where the settings ask for dotted ones
    bool RedNegatives = false;      // a negative amount of a row prints in red
    TPagePart Captions{};           // caption rows of its own (spanning cells) instead of the columns'
    TCarry Carry{};
    TWordsLine Words = TWordsLine::None;
    int WordsColumn = 0;              // the column spelt out; 0: the last totalled or running one
    bool WordsWithoutSign = false;    // the words spell a negative total's absolute value
    TPagePart Closing{};              // the block under a group's grand total (signatures ...)
    TPagePart Foot{};                 // a block at the foot of every page, under its totals
    TExportTotals Export = TExportTotals::GrandTotals;
    QString EmptyMessage = MsgReportEmpty;
    // Instead of Columns, for a report that is no table (its page top, title and Captions part
    // still printed by the renderer unless it gives a Header); beside Columns, a part of its own
    // in place of the renderer's (a body printing rows of several kinds under the columns' captions).
    TReportProcedures Procedures{};
    // Fits the print's copy of the declaration to its parameters (a caption that names what was
    // asked for); nullptr: the declaration prints as it stands.
    void (*Tailor)(TReportSpec &spec, const TReportParams &params) = nullptr;

    bool IsTable() const { return !Columns.isEmpty(); }
};

// ---- the registry ----

// Registers (or replaces) the declaration of its type.
void RegisterReport(TReportSpec spec);
const TReportSpec *FindReport(TReportType type);

// False with the first parameter the report needs and lacks.
bool HasNeededParams(const TReportSpec &spec, const TReportParams &params);

// The rows with columns added at their end: add gives a row's values of them, by its index, or
// nothing for a row to leave out.
void AddRowColumns(ReportQuery &rows, const QStringList &columns,
                   const std::function<std::optional<QVariantList>(int row)> &add);
