/*
 * Creates a real Qt button box and checks that its Ok, Cancel and Open captions are in Persian, by
 * the script of their characters.
 */
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/ui/AppSetup.h"

namespace {

bool IsPersianText(const QString &text)
{
    // std::all_of is true for an empty range, so without the first test a missing caption would
    // pass.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isSpace() || c == u'&' || c.script() == QChar::Script_Arabic;
    });
}

} // namespace

// The test program set the application up as the program does (tests/support/GuiMain.cpp).
TEST(AppSetup, QtsOwnButtonsArePersian)
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Open})
        EXPECT_TRUE(IsPersianText(box.button(which)->text())) << box.button(which)->text().toStdString();
}
