#pragma once

// The machinery every report's procedures share: right-to-left tab cells placed from the column
// table, the fonts and pens of headers, captions, bodies and footers, zebra shading, the
// page-break rule, the page number and preparation date lines, and amounts in figures and words.

#include "common/UtilsUnit.h" // DebitSideText, CreditSideText
#include "reports/ReportContext.h"

// Forms of the page-break rule: the cap over the lines per page when the page has room for more.
enum class PageBreakForm { A = 4, B = 2, C = 6 };

// x of the right edge of the printable area, from the report object's right margin.
double RightEdgeOf(const TReportContext &ctx);
// Start of a header: right edge, no tabs, the information font, a solid pen.
void BeginReportHeader(TReportContext &ctx);
// A header line at a top margin, at the left or the right.
void PrintHeaderLineAt(TReportContext &ctx, double topMargin, const QString &text, TabJustify side);

void SetInfoFont(TReportContext &ctx);    // size + 1, titles colour
void SetCaptionFont(TReportContext &ctx); // size, columns colour, bold
void SetBodyFont(TReportContext &ctx);    // size, body colour
void SetSolidPen(TReportContext &ctx);
void SetRowPen(TReportContext &ctx); // dotted when the settings ask for dotted row lines

// Left edge and width of column i (1 = rightmost) of the column table.
double ColumnLeft(const TReportContext &ctx, int column);
double ColumnWidth(const TReportContext &ctx, int column);
// A cell on column i; a cell over columns first..last (first the rightmost).
void SetColumnTab(TReportContext &ctx, int column, TabJustify justify, std::uint8_t lines, int shade);
void SetSpanTab(TReportContext &ctx, int first, int last, TabJustify justify, std::uint8_t lines, int shade);
// A cell at x (cm from the page's left edge) with the inner margin of every cell.
void SetTabAt(TReportContext &ctx, double x, double width, TabJustify justify, std::uint8_t lines, int shade);

// Sets MaxLineNo for the body on entry.
void ApplyPageBreakRule(TReportContext &ctx, PageBreakForm form);
// The line limit test after a row: beyond (>) or at least (>=) MaxLineNo minus the reserve.
bool LineLimitReached(const TReportContext &ctx, bool beyond = true);
// The zebra step before a body row: 5 and 0 percent alternate, starting shaded.
int NextRowShade(TReportContext &ctx);

// Amounts and numbers as reports print them.
QString AmountText(std::int64_t amount); // "," separated, in RLM marks
// A negative amount as its absolute value between parentheses (lists, statements).
QString SignedAmountText(std::int64_t amount);
// A person's balance, debit positive, as its size and side ("1,500 بد", "1,500 بس", "0").
QString SidedAmountText(std::int64_t balance);
QString PlainNumber(std::int64_t number);
QString QuantityText(const TReportContext &ctx, double quantity);
// Net unit price of a discounted row: its discount shared over the quantity, halves to even.
std::int64_t NetUnitPrice(std::int64_t price, std::int64_t discount, double quantity);
// A row's unit price as the amount its row prints over its quantity, with the fewest decimals
// (at most MaxRowPriceDecimals) that make price x quantity read as the amount.
inline constexpr int MaxRowPriceDecimals = 4;
QString RowUnitPriceText(std::int64_t amount, double quantity);
// The amount spelled out by DigitsToPersianWords with the currency word; "-" kept for debts.
QString AmountInWordsLine(const TReportContext &ctx, std::int64_t amount);
