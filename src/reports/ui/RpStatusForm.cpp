/*
 * Shows a progress text with a cancel button while the caller works: each update call paints the
 * text, lets a click arrive and reports whether cancel has been pressed.
 */
#include "reports/ui/RpStatusForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/DmReportsUnit.h"

TRpFrmStatus::TRpFrmStatus(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(ReportStatusTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    StatusLabel = new QLabel(this);
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setWordWrap(true);
    StatusLabel->setMinimumWidth(320);
    CancelButton = new QPushButton(QStringLiteral("لغو"), this);
    layout->addWidget(StatusLabel);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    connect(CancelButton, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

bool TRpFrmStatus::update(const QString &text)
{
    StatusLabel->setText(text);
    // Without this call neither the new text nor a click would get through during the work; socket
    // events wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !m_cancelled;
}
