#pragma once

// Parts for the reports whose page parts or bodies print their own rows (a statement's lines, a
// closing section under a table, a description row under a document): a run of cells, a row of
// texts printed and kept for the export, the captions kept once, the money unit line, and the
// stepping of a body from line to line over its pages.

#include <functional>

#include "reports/ReportKit.h"
#include "reports/ReportConventionsUnit.h"
#include "reports/ReportSettingsUnit.h"

extern const QString PreparedCaption;       // "تاريخ تهيه: " (the accounting books)
extern const QString ReportPreparedCaption; // "تاريخ تهيه گزارش : " (the trade books)

// A cell of an amount when it is above 0; a blank cell (adding nothing) otherwise.
TCellData IfAboveZero(std::int64_t amount);
// The same of a column's amount.
TCellValue AmountAboveZero(const QString &column);
// A line of the page's top: the caption, then a column of the page's current row.
TTopLine RowValueLine(double top, TabJustify side, const QString &caption, const QString &column);

// A figure between parentheses (a negative or contrary amount in a statement), its marks outside.
QString Parenthesized(QString figure);

// Cells on the columns first..last of the layout (first the rightmost), alike.
void SetColumnTabs(TReportContext &ctx, int first, int last, TabJustify justify, std::uint8_t lines, int shade);
// Prints the texts in the cells set, one each, and keeps them as a row of the printed table.
void PrintRowCells(TReportContext &ctx, const QStringList &texts);
// The captions of the printed table for the export, kept by the first page that prints them.
void RecordTableLabels(TReportContext &ctx, const QStringList &labels);
// The sentence naming the money unit, then a new line (a page part under the title).
void PrintMoneyUnitLine(TReportContext &ctx);
// The report's font at step points over the body size, in a colour (as the settings store
// colours), bold or not.
void SetReportFont(TReportContext &ctx, int step, TColor color, bool bold);
// The footer of a print whose body prints its own rows: the signature block under the last row,
// on the last page only.
void SignaturesAfterBody(TReportContext &ctx);

// A body that prints its rows itself, line by line: the page-break rule of its form with lines
// kept for the footer, and the body's font and pen, set again on every new page.
class TBodyLines
{
public:
    TBodyLines(TReportContext &ctx, std::function<void()> font, PageBreakForm form = PageBreakForm::A,
               int footerLines = 0);
    // Before a row: a new line; past the page's limit the row goes on a new page, under its
    // captions. The cells of the line before are cleared.
    void before();
    // After a row: a new line; past the page's limit a new page.
    void after();
    // The body has printed its last row: the footer closes the print.
    void finish();

private:
    TReportContext &m_ctx;
    std::function<void()> m_font;
};
