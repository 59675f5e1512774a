#pragma once

// The progress window of the long database jobs and of the data reset: a caption, a bold
// purple prompt and an endless bar. It is application-modal while shown, so the user can reach
// nothing else until the job's completion handler closes it.

#include <QDialog>

#include "data/ThreadUnit.h"

class QLabel;
class QProgressBar;
class QTimer;

class TFrmShowProgress : public QDialog, public TProgressView
{
    Q_OBJECT
public:
    explicit TFrmShowProgress(QWidget *parent = nullptr);

    QLabel *LblPrompt;
    QProgressBar *ProgressBar1;
    QTimer *Timer1;

    // Advances the bar by 5, starting again at 0 when it would reach the maximum.
    void Timer1Timer();
    // Lays the prompt out at the top and the bar 5 pixels below it.
    void FormCreate();
};

// Makes a progress window owned by the active window, centred on it, shown and painted at once.
std::unique_ptr<TProgressView> MakeProgressWindow(const QString &Caption, const QString &Prompt);
