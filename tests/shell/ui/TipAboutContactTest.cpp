/*
 * Checks the tip of the day, about and contact windows against small data files written for each
 * test. A test writes its files under the fixture's own root first and then builds the window,
 * which takes its texts and pictures from there. Web links end in a recording launcher, so a press
 * can be checked by the address it asked for.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "OwnDataRoot.h"
#include "shell/ui/ContactUsForm.h"
#include "shell/ui/TipOfTheDayForm.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

namespace {

// The small shell windows over a data folder of their own.
class SmallShellWindows : public OwnDataRoot
{
protected:
    // Creates the Data folder if needed and replaces a file of the same name. A failed open ends
    // only this function, and the calling test goes on.
    void writeData(const QString &name, const QByteArray &text)
    {
        QDir().mkpath(root.path() + QStringLiteral("/Data"));
        QFile file(root.path() + QStringLiteral("/Data/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Declared before the scope that holds its address: members are destroyed in reverse order, so
    // the launcher outlives its use.
    RecordingLauncher launcher;
    ScopedLauncher scoped{&launcher};
};

TEST_F(SmallShellWindows, TheTipShowsWithoutAFrameAndItsCheckBoxStopsItAtTheNextStart)
{
    writeData(QStringLiteral("TipsOfTheDay.ini"), QStringLiteral("[Tips]\n1=کلید F3 ردیف جدید می سازد.\n").toUtf8());
    TfrmTipOfTheDay tip;
    EXPECT_EQ(tip.windowTitle(), TipOfTheDayCaption);
    tip.show();
    EXPECT_TRUE(tip.Image1->pixmap().isNull()); // no images folder
    EXPECT_EQ(tip.lblTip->text(), QStringLiteral("کلید F3 ردیف جدید می سازد."));
    EXPECT_TRUE(tip.chkBoxShowTipOnStartup->isChecked());
    tip.chkBoxShowTipOnStartup->click();
    tip.BitBtnCancel->click();
    EXPECT_EQ(tip.result(), QDialog::Rejected);
    // The window was closed by its cancel button, yet the unticked box is on file: the choice does
    // not depend on how the window is left.
    EXPECT_FALSE(onFile().ShowTipOfTheDayOnStartup);
}

TEST_F(SmallShellWindows, TheTipStandsInTheOpeningOfAFramePicture)
{
    writeData(QStringLiteral("TipsOfTheDay.ini"), QStringLiteral("[Tips]\n1=کلید F3 ردیف جدید می سازد.\n").toUtf8());
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/images")));
    QImage frame(520, 360, QImage::Format_RGB32);
    frame.fill(Qt::darkGreen);
    // The same picture is saved under each number from 1 to 100, so the expected size and position
    // hold whichever of them is loaded.
    for (int n = 1; n <= 100; ++n)
        ASSERT_TRUE(frame.save(root.path() + QStringLiteral("/images/Frame (%1).jpg").arg(n)));
    TfrmTipOfTheDay tip;
    tip.show();
    ASSERT_FALSE(tip.Image1->pixmap().isNull());
    EXPECT_EQ(tip.Image1->pixmap().size(), QSize(520, 360));
    EXPECT_EQ(tip.lblTip->text(), QStringLiteral("کلید F3 ردیف جدید می سازد."));
    // Half of 520 by 360 is (260, 180); going 160 left and 115 up from that centre puts the label
    // at (100, 65).
    EXPECT_EQ(tip.lblTip->pos(), QPoint(260 - 160, 180 - 115));
}

TEST_F(SmallShellWindows, AnEmptyTipsFileLeavesTheTipAsItWas)
{
    writeData(QStringLiteral("TipsOfTheDay.ini"), "[Tips]\n");
    TfrmTipOfTheDay tip;
    // A text of the test's own, so that a label cleared by NextTip would be told from one left
    // alone.
    tip.lblTip->setText(QStringLiteral("قبلی"));
    tip.NextTip();
    EXPECT_EQ(tip.lblTip->text(), QStringLiteral("قبلی"));
}

TEST_F(SmallShellWindows, TheAboutBoxShowsTheVersionAndOpensTheShippedAddresses)
{
    // The file has a web site and two lines but no download entry, which the disabled button below
    // depends on.
    writeData(QStringLiteral("Contact.ini"),
              "[Contact]\nWebSite=https://shop.test/\nLine1=Tel 021-1234\nLine2=Zanjan\n");
    TFrmAboutUs about;
    EXPECT_EQ(about.windowTitle(), AboutUsCaption);
    EXPECT_EQ(about.lblVersionInfo->text(), QStringLiteral("نسخه نرم افزار شما : ") + GetFileVersionString());
    about.BtnWebSite->click();
    EXPECT_EQ(launcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://shop.test/"))});
    // No download page is shipped: its link cannot be pressed.
    EXPECT_FALSE(about.BtnDownload->isEnabled());
    TFrmContactUs contact;
    EXPECT_EQ(contact.windowTitle(), ContactUsCaption);
    // The numbered keys come back as one list, Line1 before Line2.
    EXPECT_EQ(ReadContactDetails().Lines, (QStringList{QStringLiteral("Tel 021-1234"), QStringLiteral("Zanjan")}));
}

} // namespace
