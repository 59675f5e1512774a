/*
 * Pins down the progress window: how its bar advances, its timer, its layout, and the modal hold
 * it has on the application while a job runs. The stepping test calls the timer's handler directly
 * and so needs no waiting. The last two tests get the window through the TProgressView interface,
 * whose owner closes it by destroying it.
 */
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "data/ui/ProgressForm.h"

TEST(ProgressForm, TheBarStepsByFiveAndStartsAgainInsteadOfReachingTheEnd)
{
    TFrmShowProgress form;
    // The starting value plus 21 ticks makes 22 values. The first 20 are 0 to 95; the twentieth
    // tick would reach 100 but gives 0, and the last one gives 5.
    QList<int> seen{form.ProgressBar1->value()};
    for (int i = 0; i < 21; ++i) {
        form.Timer1Timer();
        seen << form.ProgressBar1->value();
    }
    QList<int> expected;
    for (int v = 0; v <= 95; v += 5)
        expected << v;
    expected << 0 << 5;
    EXPECT_EQ(seen, expected);
}

TEST(ProgressForm, ItsTimerTicksEvery200Milliseconds)
{
    TFrmShowProgress form;
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 200);
    EXPECT_EQ(form.ProgressBar1->maximum(), 100);
}

TEST(ProgressForm, ThePromptIsAtTheTopInBoldPurpleAndTheBarFivePixelsBelow)
{
    TFrmShowProgress form;
    EXPECT_EQ(form.windowTitle(), ProgressCaptionText);
    EXPECT_EQ(form.LblPrompt->text(), ProgressPromptText);
    EXPECT_EQ(form.LblPrompt->y(), 8);
    // QRect::bottom() is the last row inside the label, hence the extra 1. A label 20 high at y 8
    // has its bottom at 27, which puts the bar at 33 with rows 28 to 32 free.
    EXPECT_EQ(form.ProgressBar1->y(), form.LblPrompt->geometry().bottom() + 1 + 5);
    EXPECT_TRUE(form.LblPrompt->font().bold());
    EXPECT_EQ(form.LblPrompt->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    EXPECT_EQ(form.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
}

TEST(ProgressForm, AJobsWindowShowsItsCaptionAndPromptAndHoldsTheApplication)
{
    std::unique_ptr<TProgressView> view = MakeProgressWindow(RestoreCaptionText, RestorePromptText);
    auto *form = dynamic_cast<TFrmShowProgress *>(view.get());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), form);
    EXPECT_EQ(form->windowTitle(), RestoreCaptionText);
    EXPECT_EQ(form->LblPrompt->text(), RestorePromptText);
    EXPECT_GE(form->width(), form->LblPrompt->geometry().right());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    // Destroying the view is what ends the modal state; a leaked one would keep blocking the other
    // windows.
    view.reset();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ProgressForm, TheProgramsWindowsShowItForTheJobs)
{
    std::unique_ptr<TProgressView> view = AskWindows().ShowProgress(CreateYearCaptionText, CreateYearPromptText);
    EXPECT_NE(dynamic_cast<TFrmShowProgress *>(view.get()), nullptr);
}
