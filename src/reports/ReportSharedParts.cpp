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
    return {top, side, [caption, date, form](const TReportContext &ctx) {
                const QString &value = ctx.Params.*date;
                if (value.isEmpty() && form != TDateLineForm::Always)
                    return QString();
                return form == TDateLineForm::WhenGivenPlain ? caption + value : caption + RLM + value;
            }};
}

void PrintSealBesideRemarks(TReportContext &ctx, const QString &first, const QString &rest)
{
    ReportCanvas &rp = ctx.Rp;
    TReportState &s = ctx.State;
    s.QuarterWidth = (s.RpPageWidth - s.RpMarginRight - s.RpMarginLeft) / 4;
    const double x0 = rp.marginLeft(), q = s.QuarterWidth;
    const std::uint8_t lines[2][2] = {{BoxLeft | BoxTop, BoxRight | BoxTop}, {BoxLeft | BoxBottom, BoxRight | BoxBottom}};
    const QString texts[2][2] = {{QStringLiteral("مهروامضا "), QStringLiteral("توضيحات: ") + first + RLM}, {QString(), rest + RLM}};
    for (int row = 0; row < 2; ++row) {
        rp.clearTabs();
        SetTabAt(ctx, x0, q, TabJustify::Center, lines[row][0], s.BodyShade);
        SetTabAt(ctx, x0 + q, 3 * q, TabJustify::Right, lines[row][1], s.BodyShade);
        rp.printTab(texts[row][0]);
        rp.printTab(texts[row][1]);
        rp.newLine();
    }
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
