/*
 * Supplies page parts that reports share: cell values and top lines read from the print context
 * when a page needs them, and row printers that draw on the canvas at once. The three seal box
 * functions end in PrintSealBesideRemarks, so the box's texts and lines are set in one place.
 */
#include "reports/ReportSharedParts.h"

#include "common/AmountUnit.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportSettingsUnit.h"

TCellData RowNumber(const TReportContext &ctx)
{
    return ctx.Rows().recNo();
}

TCellData GroupRowNumber(const TReportContext &ctx)
{
    return ctx.State.GroupRowNo;
}

QList<TTopLine> PageAndPreparationLines()
{
    return {PageNumberLine(0.5), PreparationDateLine(ReportPreparedCaption, 1.0)};
}

TTopLine ParamDateLine(double top, TabJustify side, const QString &caption, QString TReportParams::*date, TDateLineForm form)
{
    // The lambda copies the caption, the member pointer and the form, because it runs after this
    // function has returned and reads the date from the context it is given then.
    return {top, side, [caption, date, form](const TReportContext &ctx) {
                const QString &value = ctx.Params.*date;
                if (value.isEmpty() && form != TDateLineForm::Always)
                    return QString();
                return form == TDateLineForm::WhenGivenPlain ? caption + value : caption + RLM + value;
            }};
}

void PrintSealBesideRemarks(TReportContext &ctx, const QString &first, const QString &rest)
{
    const QString texts[2][2] = {{QStringLiteral("مهروامضا "), QStringLiteral("توضيحات: ") + first + RLM}, {QString(), rest + RLM}};
    PrintQuarterBesideRest(ctx, texts, {{BoxLeft | BoxTop, BoxRight | BoxTop}, {BoxLeft | BoxBottom, BoxRight | BoxBottom}});
}

void SealBesideBlankRemarks(TReportContext &ctx)
{
    PrintSealBesideRemarks(ctx, QString(), QString());
}

void SealBesideSettingsRemarks(TReportContext &ctx)
{
    QString first, rest;
    SplitAtWidth(ctx.Settings.RpDocDesc.text(), 120, first, rest);
    PrintSealBesideRemarks(ctx, first, rest);
}

QStringList PrintSpannedRow(TReportContext &ctx, const QList<TSpanCell> &cells, std::uint8_t lines, int shade)
{
    ReportCanvas &rp = ctx.Rp;
    // The tabs of the row before are dropped first. Tabs and texts are then handed over in the
    // same order, so the order of the cells decides which text falls into which span.
    rp.clearTabs();
    QStringList texts;
    for (const TSpanCell &cell : cells) {
        SetSpanTab(ctx, cell.First, cell.Last, cell.Justify, lines, shade);
        texts << cell.Text;
    }
    for (const QString &text : std::as_const(texts))
        rp.printTab(text);
    return texts;
}
