#pragma once

// The status window while a report's pages are generated: the page being made and a cancel button.

#include <QDialog>

class QLabel;
class QPushButton;

class TRpFrmStatus : public QDialog
{
    Q_OBJECT
public:
    explicit TRpFrmStatus(QWidget *parent = nullptr);
    QLabel *StatusLabel = nullptr;
    QPushButton *CancelButton = nullptr;
    // Shows the text and lets the window react; false once the user has pressed cancel.
    bool update(const QString &text);
    bool cancelled() const { return m_cancelled; }

private:
    bool m_cancelled = false;
};
