// Digits typed on a Persian or an Arabic keyboard reach a number box that takes Latin digits only
// as the Latin digits they are: a line edit with a validator, a spin box, an editable combo box.
#include <QApplication>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/LatinDigitInput.h"
#include "support/ui/Keys.h"

TEST(LatinDigitInput, NumberBoxesTakeLocalDigits)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setValidator(new QIntValidator(0, 9999, edit));
    auto *spin = new QSpinBox(&window);
    spin->setRange(0, 9999);
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setValidator(new QIntValidator(0, 9999, combo));
    for (QWidget *box : std::initializer_list<QWidget *>{edit, spin, combo})
        AcceptLocalDigits(box);
    window.show();
    QApplication::setActiveWindow(&window);

    typeText(edit, QStringLiteral("۱۲٣٤"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    spin->selectAll();
    typeText(spin, QStringLiteral("۷۵"));
    EXPECT_EQ(spin->value(), 75);
    typeText(combo, QStringLiteral("۱۵۰"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("150"));
}
