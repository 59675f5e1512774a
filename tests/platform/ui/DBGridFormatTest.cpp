/*
 * Checks, case by case, the text that DBGridFormatted gives for a value under the Amount, Quantity
 * and Text formats.
 */
#include <gtest/gtest.h>

#include "common/AmountUnit.h"
#include "platform/ui/DBGrid.h"

namespace {

struct FormatCase {
    DBGridFormat format;
    QVariant value;
    QString shown;
};

TEST(DBGridFormat, MoneyIsGroupedAndQuantitiesKeepUpToFourFractionDigits)
{
    const QString sep = QStringLiteral(",");
    // A zero amount shows as an empty cell, while a zero quantity shows as 0. Quantities round to
    // four fraction digits and lose trailing zeros: 0.12346 gives 0.1235, and -0.00001 gives 0
    // without a minus sign.
    const std::vector<FormatCase> cases{
        {DBGridFormat::Amount, qlonglong(1234567), FormatAmount(sep, 1234567)},
        {DBGridFormat::Amount, qlonglong(-2500), FormatAmount(sep, -2500)},
        {DBGridFormat::Amount, qlonglong(0), QString()},
        {DBGridFormat::Amount, qlonglong(9'000'000'000'123), FormatAmount(sep, 9'000'000'000'123)},
        {DBGridFormat::Quantity, 3.0, QStringLiteral("3")},
        {DBGridFormat::Quantity, 2.5, QStringLiteral("2.5")},
        {DBGridFormat::Quantity, 0.12346, QStringLiteral("0.1235")},
        {DBGridFormat::Quantity, -0.00001, QStringLiteral("0")},
        {DBGridFormat::Quantity, 0.0, QStringLiteral("0")},
        {DBGridFormat::Text, QStringLiteral("1403/02/01"), QStringLiteral("1403/02/01")},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(DBGridFormatted(c.format, c.value), c.shown) << c.value.toString().toStdString();
}

} // namespace
