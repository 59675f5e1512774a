/*
 * Checks how a ribbon caption is divided into lines, measured in the application's font. Each
 * named case gives a caption and its expected line count, and one parameterised body compares the
 * split with every other possible one.
 */
#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "platform/ui/Ribbon.h"

namespace {

int lineWidth(const QFontMetrics &fm, const QString &line)
{
    // TextShowMnemonic measures the text as drawn, so the & of "(&S)" adds no width of its own.
    return fm.boundingRect(QRect(), Qt::TextShowMnemonic, line).width();
}

struct CaptionCase
{
    const char *name;
    QString caption;
    int lineCount;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CaptionCase.
void PrintTo(const CaptionCase &c, std::ostream *os) { *os << c.name; }

class RibbonCaption : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(RibbonCaption, SplitsAtTheSpaceThatBalancesTheLines)
{
    const CaptionCase &c = GetParam();
    const QFontMetrics fm(QApplication::font());
    const QStringList lines = RibbonCaptionLines(c.caption, fm);
    // Stops the test on a wrong count, before first() and last() are read.
    ASSERT_EQ(lines.size(), c.lineCount);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), c.caption.simplified());
    // No other split at a space gives a narrower widest line.
    const int widest = lineWidth(fm, lines.first()) > lineWidth(fm, lines.last()) ? lineWidth(fm, lines.first())
                                                                                     : lineWidth(fm, lines.last());
    const QStringList words = c.caption.simplified().split(QLatin1Char(' '));
    // Starting at 1 leaves a word on both sides: nine words give eight splits to compare. One-line
    // results skip the loop.
    for (int i = 1; i < words.size() && lines.size() == 2; ++i)
        EXPECT_LE(widest, qMax(lineWidth(fm, words.mid(0, i).join(' ')), lineWidth(fm, words.mid(i).join(' '))));
}

INSTANTIATE_TEST_SUITE_P(
    Ribbon, RibbonCaption,
    ::testing::Values(CaptionCase{"ShortStaysOnOneLine", QStringLiteral("سند ها(&S)"), 1},
                      CaptionCase{"LongSplitsInTwo", QStringLiteral("فروش کالا یا خدمات(&V)"), 2},
                      CaptionCase{"ExtraSpacesDropped", QStringLiteral("  فروش   کالا یا   خدمات(&V) "), 2},
                      CaptionCase{"ManyWordsStillTwoLines", QStringLiteral("گزارش گردش و مانده صندوق و بانک و اشخاص(&U)"), 2},
                      CaptionCase{"OneLongWordIsNotBroken", QStringLiteral("حسابهاوکالاهاواشخاص(&Z)"), 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
