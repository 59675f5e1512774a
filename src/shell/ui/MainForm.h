#pragma once

#include <QMainWindow>

// The main window of the program. It holds the ribbon and the status bar; the
// windows of each subsystem are opened from its commands.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
};
