/*
 * Collects a user name and a password and keeps them for the caller, without checking them against
 * anything. The constructor lays out the list and the password box, showEvent resets the entry
 * each time the dialog appears, and the OK handler fills it just before accepting. After a cancel
 * the entry is therefore empty, and the caller should read it once the dialog has been accepted.
 */
#include "shell/ui/LoginForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString LoginCaption = QStringLiteral("ورود به سيستم");
const QString LoginPasswordLabel = QStringLiteral("رمز عبور:");
const QString LoginOkCaption = QStringLiteral("تأييد");
const QString LoginCancelCaption = QStringLiteral("لغو ");
// Must stay at index 0 of the list: the constructor and the OK handler both take index 0 or below
// as no user.
const QString LoginFirstItem = QStringLiteral("انتخاب نمایید");

TFrmLogin::TFrmLogin(const QStringList &UserNames, const QString &PresetUser, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(LoginCaption);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(354, 140);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    setFont(bold);
    setStyleSheet(QStringLiteral("QLabel, QComboBox, QLineEdit, QPushButton { color: purple; }"));

    cmbBoxUserName = new QComboBox(this);
    cmbBoxUserName->setObjectName(QStringLiteral("cmbBoxUserName"));
    cmbBoxUserName->addItem(LoginFirstItem);
    cmbBoxUserName->addItems(UserNames);
    cmbBoxUserName->setCurrentIndex(0);
    if (!PresetUser.isEmpty()) {
        // findText gives -1 for a missing name and 0 for the prompt, and both lead to appending.
        // With users A and B at 1 and 2, preset B selects 2, while preset C is added as the fourth
        // item and selected at 3.
        int index = cmbBoxUserName->findText(PresetUser, Qt::MatchExactly);
        if (index <= 0) {
            cmbBoxUserName->addItem(PresetUser);
            index = cmbBoxUserName->count() - 1;
        }
        cmbBoxUserName->setCurrentIndex(index);
        // The disabled state also tells showEvent to start in the password box.
        cmbBoxUserName->setEnabled(false);
    }
    EditPassWord = new QLineEdit(this);
    EditPassWord->setObjectName(QStringLiteral("EditPassWord"));
    EditPassWord->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    EditPassWord->setStyleSheet(QStringLiteral("QLineEdit { color: purple; lineedit-password-character: 42; }"));
    BitBtnOK = new QPushButton(LoginOkCaption, this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(LoginCancelCaption, this);
    BitBtnCancel->setObjectName(QStringLiteral("BitBtnCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(LoginUserNameLabel, this), 0, 0);
    grid->addWidget(cmbBoxUserName, 0, 1);
    grid->addWidget(new QLabel(LoginPasswordLabel, this), 1, 0);
    grid->addWidget(EditPassWord, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);
    // Given the dialog as parent, this becomes its layout and takes ownership of the two
    // parentless layouts added to it.
    auto *layout = new QGridLayout(this);
    layout->addLayout(grid, 0, 0);
    layout->addLayout(buttons, 1, 0);

    // activated comes only from the user's own pick, so selecting the preset user in code does not
    // trigger it.
    connect(cmbBoxUserName, &QComboBox::activated, this, [this] { EditPassWord->setFocus(); });
    connect(BitBtnOK, &QPushButton::clicked, this, &TFrmLogin::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditPassWord->clear();
    // Clears what an earlier showing accepted, so a cancel this time cannot leave old credentials
    // behind. The chosen user stays selected.
    m_entry = TLoginEntry();
    if (cmbBoxUserName->isEnabled())
        cmbBoxUserName->setFocus();
    else
        EditPassWord->setFocus();
    raise();
    activateWindow();
}

void TFrmLogin::BitBtnOKClick()
{
    // An incomplete form keeps the dialog open and moves the focus to the box still to be filled,
    // the user before the password.
    if (cmbBoxUserName->currentIndex() <= 0) {
        cmbBoxUserName->setFocus();
        return;
    }
    if (EditPassWord->text().isEmpty()) {
        EditPassWord->setFocus();
        return;
    }
    // Stored before accept, which ends the modal loop and returns control to the caller. The
    // password is taken exactly as typed, spaces included.
    m_entry = TLoginEntry{cmbBoxUserName->currentText(), EditPassWord->text()};
    accept();
}
