#pragma once

// The tip of the day over a frame picture, with the choice to see it at every start.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

extern const QString TipOfTheDayCaption;

class TfrmTipOfTheDay : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTipOfTheDay(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *lblTip;
    QPushButton *BitbtnNextTip;
    QPushButton *BitBtnNextFrame;
    QPushButton *BitBtnSave;
    QPushButton *BitBtnFont;
    QPushButton *BitBtnCancel;
    QCheckBox *chkBoxShowTipOnStartup;
    QAction *MnuDeskImage;

    void NextTip();
    void NextFrame();
    // The picture as shown, saved among the screen captures; its path (empty after a failure, said).
    QString SavePicture();
    // The saved picture becomes the main window's background.
    void UseAsBackground();

    // The file of frame picture n (1..100).
    static QString FramePath(int n);

signals:
    void backgroundChosen(const QString &FileName);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void StoreShowOnStartup();
};
