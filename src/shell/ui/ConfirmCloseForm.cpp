/*
 * Asks whether to leave the program and whether to make a backup on the way out.
 * ShowCloseConfirmation runs the dialog modally and returns both answers; the box starts from the
 * user's access rights and the saved settings, which are only read here.
 */
#include "shell/ui/ConfirmCloseForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/DataTypesUnit.h"
#include "common/SettingsFileUnit.h"

const QString CloseCaption = QStringLiteral("خروج از برنامه");
const QString MsgAskExit = QStringLiteral("آيا مي خواهيد از برنامه خارج شويد؟");
const QString CloseBackupCaption = QStringLiteral("تهيه نسخه پشتيبان  بصورت اتوماتيک");

namespace {
const QString CloseYesCaption = QStringLiteral("بلي");
const QString CloseNoCaption = QStringLiteral("خير");
// Index into AccessRights of the right that enables the backup box.
constexpr int BackupRight = 7;
} // namespace

TFrmClose::TFrmClose(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmClose"));
    setWindowTitle(CloseCaption);
    setLayoutDirection(Qt::RightToLeft);

    auto *layout = new QVBoxLayout(this);
    auto *question = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    question->addWidget(icon);
    LblQuestion = new QLabel(MsgAskExit, this);
    question->addWidget(LblQuestion, 1);
    layout->addLayout(question);

    ChkBoxBackup = new QCheckBox(CloseBackupCaption, this);
    // Enabling and ticking are independent: with AutoBackup on but the right absent, the box is
    // ticked yet greyed, and DoBackUp answers false because it tests both.
    ChkBoxBackup->setEnabled(AccessRights[BackupRight]);
    ChkBoxBackup->setChecked(SystemSettingsRecord.AutoBackup);
    layout->addWidget(ChkBoxBackup);

    auto *buttons = new QHBoxLayout;
    BitBtnYes = new QPushButton(CloseYesCaption, this);
    BitBtnNo = new QPushButton(CloseNoCaption, this);
    BitBtnYes->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(BitBtnYes);
    buttons->addWidget(BitBtnNo);
    layout->addLayout(buttons);
    connect(BitBtnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnNo, &QPushButton::clicked, this, &QDialog::reject);
    // Fixed last, since the size hint depends on the widgets added above.
    setFixedSize(sizeHint());
}

bool TFrmClose::DoBackUp() const
{
    return ChkBoxBackup->isEnabled() && ChkBoxBackup->isChecked();
}

bool TFrmClose::ShowCloseConfirmation(bool &DoBackUp)
{
    TFrmClose dialog;
    const bool leave = dialog.exec() == QDialog::Accepted;
    // Filled in even when the user declines, so the return value must be looked at first.
    DoBackUp = dialog.DoBackUp();
    return leave;
}
