/*
 * Opens the code lengths window over a test database and drives it from the keyboard to show which
 * of its boxes accept typing. Text typed into a length box must leave the settings table in
 * Browse, while text typed into the description moves it to Edit, and F2 then posts the row once
 * the scripted confirmation is answered. The last checks read the database directly, so they cover
 * what was stored and not just what the window shows.
 */
#include <QLineEdit>
#include <gtest/gtest.h>

#include "data/DmRowRules.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/ui/MasterWindowsFixture.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBNavigator.h"
#include "shell/ui/AccountCodeLenForm.h"

namespace {

using CodeLengthsWindow = MasterWindows;

TEST_P(CodeLengthsWindow, OnlyTheDescriptionCanBeTypedAndIsSaved)
{
    // Read before the window opens, so the closing check can tell that the 9 typed below never
    // reached the column.
    const qint64 lengthBefore = scalar(QStringLiteral("SELECT GeneralCodeLen FROM SystemSettings")).toLongLong();
    TfrmAccountCodeLen *window = open<TfrmAccountCodeLen>();
    EXPECT_EQ(window->windowTitle(), AccountCodeLenCaption);
    EXPECT_FALSE(window->DBNavAccountCodeLen->isButtonVisible(nbInsert));
    EXPECT_FALSE(window->DBNavAccountCodeLen->isButtonVisible(nbDelete));
    auto *general = window->editor<QLineEdit>(QStringLiteral("GeneralCodeLen"));
    typeInto(general, QStringLiteral("9"));
    EXPECT_EQ(module.Tbl_Settings.state(), DataSet::State::Browse);
    EXPECT_TRUE(general->isReadOnly());
    EXPECT_TRUE(window->editor<AmountEdit>(QStringLiteral("ThresholdAmount"))->isReadOnly());
    typeInto(window->editor(QStringLiteral("Description")), QStringLiteral("تنظیمات سال"));
    EXPECT_EQ(module.Tbl_Settings.state(), DataSet::State::Edit);
    // Post still asks the settings' own confirmation.
    dialogs.expectMessage(mrYes, MsgSettingsAffectCoding + MsgLineBreak + MsgAgreeWithChanges);
    key(Qt::Key_F2);
    EXPECT_EQ(module.Tbl_Settings.state(), DataSet::State::Browse) << dialogs.texts().join('|').toStdString();
    // endsWith leaves room for text the column may already hold in front of the typed words.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Description FROM SystemSettings"))
                    .toString()
                    .endsWith(QStringLiteral("تنظیمات سال")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GeneralCodeLen FROM SystemSettings")).toLongLong(), lengthBefore);
}

INSTANTIATE_ON_SQLITE(CodeLengthsWindow);

} // namespace
