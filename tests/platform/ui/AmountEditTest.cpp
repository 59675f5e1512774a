/*
 * Drives AmountEdit with simulated keys and focus changes and checks its text, its 64-bit value
 * and its change signal. The text has two forms, plain digits while the box has the focus and
 * grouped digits once it has left, so the second box in the window exists to take the focus away.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <ostream>

#include "platform/ui/AmountEdit.h"

// gtest finds PrintTo by the argument's namespace, so this stands beside the global QString and
// not inside the unnamed namespace.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A window with the amount box and a second box to move the focus to.
class AmountEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new AmountEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Focus events reach only an active window, and the regrouping tests depend on them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    QWidget window;
    AmountEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(AmountEditTest, ValueIsTheUserPropertyOf64Bits)
{
    const QMetaProperty user = AmountEdit::staticMetaObject.userProperty();
    ASSERT_TRUE(user.isValid());
    EXPECT_STREQ(user.name(), "value");
    EXPECT_EQ(user.metaType(), QMetaType::fromType<qint64>());
    // Nine trillion does not fit in 32 bits, so a narrowing anywhere on the way would show.
    EXPECT_TRUE(user.write(edit, QVariant::fromValue<qint64>(9'000'000'000'000LL)));
    EXPECT_EQ(user.read(edit).value<qint64>(), 9'000'000'000'000LL);
    EXPECT_EQ(edit->layoutDirection(), Qt::RightToLeft);
}

TEST_F(AmountEditTest, TypedDigitsAreGroupedWhenTheFocusLeaves)
{
    QSignalSpy changed(edit, &AmountEdit::valueChanged);
    QTest::keyClicks(edit, "1234567");
    EXPECT_EQ(edit->text(), "1234567");
    other->setFocus();
    EXPECT_EQ(edit->text(), "1,234,567");
    EXPECT_EQ(edit->value(), 1'234'567);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).value<qint64>(), 1'234'567);
    edit->setFocus();
    EXPECT_EQ(edit->text(), "1234567");
}

TEST_F(AmountEditTest, OnlyWholeAmountsOf64BitsAreAccepted)
{
    QTest::keyClicks(edit, "12a3-4/5");
    EXPECT_EQ(edit->text(), "12345");
    edit->clear();
    QTest::keyClicks(edit, "92233720368547758079");
    // The first 19 digits are exactly the largest qint64; the twentieth would overflow and is
    // dropped.
    EXPECT_EQ(edit->text(), "9223372036854775807");
    EXPECT_EQ(edit->value(), 9'223'372'036'854'775'807LL);
}

TEST_F(AmountEditTest, QuickKeysMultiplyTheAmount)
{
    QTest::keyClicks(edit, "25");
    QTest::keyClick(edit, '+');
    // Plus multiplies by 1000 and the dot by 100, so 25 becomes 25000 here and 2500 below.
    EXPECT_EQ(edit->text(), "25000");
    EXPECT_EQ(edit->value(), 25'000);
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    edit->setText("25");
    QTest::keyClick(edit, '.');
    EXPECT_EQ(edit->text(), "2500");
}

TEST_F(AmountEditTest, QuickKeysDoNothingOnAnEmptyOrReadOnlyBox)
{
    QTest::keyClick(edit, '+');
    QTest::keyClick(edit, '.');
    EXPECT_EQ(edit->text(), "");
    edit->setText("25");
    edit->setReadOnly(true);
    QTest::keyClick(edit, '+');
    EXPECT_EQ(edit->text(), "25");
}

TEST_F(AmountEditTest, AnOverflowingQuickKeyLeavesTheAmount)
{
    // Times 1000 this is 9,223,372,036,854,776,000, just 193 above the largest qint64, so the key
    // must change nothing.
    edit->setText("9223372036854776");
    QTest::keyClick(edit, '+');
    EXPECT_EQ(edit->text(), "9223372036854776");
}

TEST_F(AmountEditTest, NegativeAmountsShowTheirSign)
{
    other->setFocus();
    edit->setValue(-1500);
    EXPECT_EQ(edit->text(), "-1,500");
    EXPECT_EQ(edit->value(), -1500);
}

} // namespace
