#include <QApplication>
#include <gtest/gtest.h>

#include "shell/ui/MainForm.h"

TEST(MainForm, OpensRightToLeft)
{
    TfrmMain form;
    form.show();
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("صندوق")));
}
