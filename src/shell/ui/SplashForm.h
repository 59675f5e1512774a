#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The start-up window: a picture above the list of the steps done so far.
class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // A non-empty Msg becomes the last line; an empty one clears the list.
    void UpdateListBox(const QString &Msg);

    QWidget *PnlContactInfo;
    QLabel *ImgArm;
    QListWidget *ListBoxProgramSteps;
};
