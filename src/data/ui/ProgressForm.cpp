/*
 * Shows a modal window with a prompt and a bar that keeps cycling, because it measures no real
 * progress. The constructor lays the window out for the default prompt and starts the timer that
 * moves the bar. MakeProgressWindow then sets the job's texts, lays the window out again, centres
 * it and paints it, and hands ownership to the caller.
 */
#include "data/ui/ProgressForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kPurple(128, 0, 128);

void CentreOn(QWidget *form, const QWidget *owner)
{
    // Without an owner the window is centred on the free area of its screen.
    const QRect area = owner ? owner->frameGeometry() : form->screen()->availableGeometry();
    form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
}

} // namespace

TFrmShowProgress::TFrmShowProgress(QWidget *parent)
    : QDialog(parent),
      LblPrompt(new QLabel(this)),
      ProgressBar1(new QProgressBar(this)),
      Timer1(new QTimer(this))
{
    // Customised hints with a title only leave out the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setLayoutDirection(Qt::RightToLeft);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    setPalette(palette);
    setWindowTitle(ProgressCaptionText);

    QFont bold = font;
    bold.setBold(true);
    LblPrompt->setFont(bold);
    QPalette promptPalette = LblPrompt->palette();
    promptPalette.setColor(QPalette::WindowText, kPurple);
    LblPrompt->setPalette(promptPalette);
    LblPrompt->setText(ProgressPromptText);

    ProgressBar1->setTextVisible(false);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TFrmShowProgress::Timer1Timer);
    FormCreate();
    Timer1->start();
}

// The width is the prompt plus both margins, but at least 360: a prompt of 500 gives 516, one of
// 200 gives 360. The label is placed first because the bar hangs from its lower edge; QRect's
// bottom is one less than top plus height, hence the added 1. Must run again whenever the prompt
// changes.
void TFrmShowProgress::FormCreate()
{
    constexpr int margin = 8;
    const int width = std::max(360, LblPrompt->sizeHint().width() + 2 * margin);
    LblPrompt->setGeometry(margin, 8, width - 2 * margin, LblPrompt->sizeHint().height());
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(margin, LblPrompt->geometry().bottom() + 1 + 5, width - 2 * margin, 18);
    setFixedSize(width, ProgressBar1->geometry().bottom() + 1 + margin);
}

void TFrmShowProgress::Timer1Timer()
{
    // From 95 the next value would be 100, so the bar returns to 0: twenty ticks of 200 ms, about
    // four seconds a round.
    const int next = ProgressBar1->value() + 5;
    ProgressBar1->setValue(next >= ProgressBar1->maximum() ? 0 : next);
}

std::unique_ptr<TProgressView> MakeProgressWindow(const QString &Caption, const QString &Prompt)
{
    QWidget *owner = QApplication::activeWindow();
    auto form = std::make_unique<TFrmShowProgress>(owner);
    form->setWindowTitle(Caption);
    form->LblPrompt->setText(Prompt);
    form->FormCreate(); // the window fits the job's prompt
    CentreOn(form.get(), owner);
    form->show();
    // Paints at once, without waiting for the event loop, which the job may keep busy.
    form->repaint();
    return form;
}
