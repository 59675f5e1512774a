/*
 * Captures the screen with a labelled window showing, then checks the returned path and that the
 * saved image loads.
 */
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/DateUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/ui/DesktopUtilsUi.h"

TEST(DesktopUtilsUi, ScreenCaptureIsSavedInTheScreenShotsFolder)
{
    QTemporaryDir root;
    SetDataRoot(root.path());
    CurrentConnInfo.DataBaseName = QStringLiteral("Tar1403");
    SystemSettingsRecord = TSystemSettings{};
    // A fixed clock makes the file name predictable: 20 March 2024 is 1403-01-01 in the Persian
    // calendar.
    TFarDate::SetClock([] { return QDateTime(QDate(2024, 3, 20), QTime(10, 0, 5)); });

    QLabel window(QStringLiteral("پنجره اصلي"));
    window.resize(320, 200);
    window.show();
    const QString file = TakeScreenshot(true);

    EXPECT_EQ(file, root.path() + QStringLiteral("/Tar1403/ScreenShots/1403-01-01--10-00-05.jpg"));
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_GT(saved.width(), 0);

    // Clock and data root outlive the test, so both are reset.
    TFarDate::SetClock({});
    SetDataRoot(QString());
}
