#pragma once

// Page parts that several declared reports print alike: the row numbers, the lines of the page's
// top and of the request's dates, a row of cells over column spans and the seal box under a
// list's last total. The renderer's own parts are ReportParts.h's, the parts of reports that print
// their own rows ReportRowParts.h's.

#include "reports/ReportKit.h"

// The row's number in the print, from 1.
TCellData RowNumber(const TReportContext &ctx);
// The row's number within its group (a person's rows from 1 on each person).
TCellData GroupRowNumber(const TReportContext &ctx);

// "صفحه: " and the page number, and under it "تاريخ تهيه گزارش : " with today's date when the
// settings ask for it, at the left: the top of most lists.
QList<TTopLine> PageAndPreparationLines();

enum class TDateLineForm : std::uint8_t {
    Always,         // the caption, a mark and the date, given or not
    WhenGiven,      // the same, nothing when the date is not given
    WhenGivenPlain, // the caption and the date without a mark, nothing when it is not given
};
// A line of one of the request's dates (&TReportParams::FromDate, &TReportParams::ToDate).
TTopLine ParamDateLine(double top, TabJustify side, const QString &caption, QString TReportParams::*date,
                       TDateLineForm form = TDateLineForm::Always);

// A box of two rows across the page: "مهروامضا " in a quarter at the left beside "توضيحات: " and
// the first line of the remarks, the rest of them on the second row; no line between the two
// parts, so that the seal and the remarks are written by hand into one box.
void PrintSealBesideRemarks(TReportContext &ctx, const QString &first, const QString &rest);
// That box with its remarks left empty.
void SealBesideBlankRemarks(TReportContext &ctx);
// That box with the remarks of the print settings, as far as 120 characters on its first row.
void SealBesideSettingsRemarks(TReportContext &ctx);

// The box lines of a body row: its sides and its bottom.
inline constexpr std::uint8_t RowBoxLines = BoxLeft | BoxRight | BoxBottom;

// A cell over the declaration's columns First to Last.
struct TSpanCell {
    int First = 1, Last = 1;
    QString Text{};
    TabJustify Justify = TabJustify::Center;
};
// A row of such cells from the right, in the box lines and shade given (a block of sums under a
// total); the texts it printed.
QStringList PrintSpannedRow(TReportContext &ctx, const QList<TSpanCell> &cells, std::uint8_t lines, int shade);
