#pragma once

// The parts the tabular renderer prints a declared report with, for the page parts of a
// declaration (the blocks under an invoice's title, a closing block) and for the few reports
// that are no table and print with procedures of their own. The lower-level conventions (fonts,
// pens, tab cells on the column table, the page-break rule, amounts) are ReportConventionsUnit's,
// the page set-up and the title band ReportPageSetupUnit's.

#include "reports/ReportKit.h"

// ---- information lines of the page's top ----

// "صفحه: " and the page number, at the left.
TTopLine PageNumberLine(double top = 0.5);
// The caption and today's date at the left, when the settings ask for the preparation date.
TTopLine PreparationDateLine(const QString &caption, double top = 1.0);
// "از تاريخ: " and "تا تاريخ: " with the parameters' dates, at the right.
TTopLine FromDateLine(double top = 1.0);
TTopLine ToDateLine(double top = 1.5);
// A caption with a column of the page's current row after a mark, at a side.
TTopLine RowFieldLine(double top, TabJustify side, const QString &caption, const QString &column);

// ---- parts of a table ----

// The page's top as the declaration gives it: the information lines, the parts above the title,
// the title band and the parts below it.
void PrintPageTop(TReportContext &ctx);
// Takes the y where this page's body begins (the page-break rule counts from it) here rather
// than just above the captions.
void TakeBodyTop(TReportContext &ctx);
// True on the first page of the current group: its identifying blocks print there.
bool GroupsFirstPage(const TReportContext &ctx);
// The caption rows of the declared columns, in the caption font.
void PrintCaptionRows(TReportContext &ctx);
// A total row: label over the label columns, each column's carried total in its own cell (the
// columns before a totalled one share its cell), in the given shade; a zero total blank when asked.
void PrintTotalsRow(TReportContext &ctx, const QString &label, int shade, bool blankZeros = false);
// The amount in words with the currency word, one cell across the printable width: boxed and
// shaded like a total, or plain (the roll).
void PrintWordsLine(TReportContext &ctx, std::int64_t amount, bool boxed = true);
// The total of the last totalled column of the current group so far.
std::int64_t LastColumnTotal(const TReportContext &ctx);
// The four signature captions of the settings under a grand total, in a box across the page
// (the first caption the rightmost).
void PrintSignatureBlock(TReportContext &ctx);
// Two rows from the left margin in the body's shade, each a quarter beside three quarters: the
// texts and box edges of each row's two cells.
void PrintQuarterBesideRest(TReportContext &ctx, const QString (&texts)[2][2], const std::uint8_t (&lines)[2][2]);
// A box of two rows from the left margin: the seal caption in a quarter beside "توضيحات: " in
// three quarters, then an empty quarter beside an empty three quarters, for a seal, a signature
// and remarks written by hand.
TPagePart SealAndRemarksBox(const QString &seal);
// The footer's font: bold, in the titles' colour, two points above the body.
void SetFooterFont(TReportContext &ctx);
// " همه مبالغ درج شده برحسب (unit) مي باشد " at the left, 1 cm in from the margin.
void PrintMoneyUnitSentence(TReportContext &ctx);
// A cell's text as the column's format prints it.
QString FormatCell(const TReportContext &ctx, TCellFormat format, const FieldValue &value);
// A row of the printed table for the export (the marks that order texts on paper dropped).
void RecordTableRow(TReportContext &ctx, const QStringList &texts);
// The same for a row of a block of sums under the table: its plain digits are figures too.
void RecordTableFigures(TReportContext &ctx, const QStringList &texts);
// Whether a column's cells are amounts or quantities (numbers in the export).
bool IsFigureFormat(TCellFormat format);

// ---- the renderer ----

// The header, body and footer that print any declared table.
TReportProcedures TabularProcedures();
// Those of a declaration: the renderer's, each replaced by the declaration's own where it gives
// one (a body that prints rows of several kinds under the renderer's captions). A report that is
// no table keeps the renderer's header (its page top and its Captions part) unless it gives one,
// and has only the body and footer it gives.
TReportProcedures TableProcedures(const TReportSpec &spec);
// The page a declaration forces, on the print's copy of the settings.
void ApplyForcedPage(TReportSettings &settings, const TForcedPage &page);
