#pragma once

#include <QMainWindow>

class TMainRibbon;

// The main window of the program. It holds the ribbon and the status bar; the
// windows of each subsystem are opened from its commands.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    TMainRibbon &MainRibbon() const { return *m_ribbon; }

    // Applies the signed-in user's access rights to the commands.
    void ManageApplicationUserAccess();
    // Enables the commands by the business kind and the rights, on the accounting page.
    void ManageMenues();
    // The ribbon's title line: the program and the firm's name.
    void ShowRibbonDocumentName();

protected:
    // The middle mouse button, anywhere in the program, takes a screen capture.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMainRibbon *m_ribbon = nullptr;
};
