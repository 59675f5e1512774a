#include "shell/ui/TipOfTheDayForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUrl>
#include <QVBoxLayout>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/DataWindowUi.h"

const QString TipOfTheDayCaption = QStringLiteral("نکته روز");

namespace {

const QString MsgFontNotSuitable =
    QStringLiteral("فونت انتخاب شده براي نمايش مناسب نيست، لطفاً فونتي ديگر انتخاب نماييد!");
constexpr int FrameCount = 100;
constexpr int MainBackgroundLength = 200;
const QSize PictureSize(520, 360);

} // namespace

QString TfrmTipOfTheDay::FramePath(int n)
{
    // Shipped beside the program; frames of the user's own in the data folder go first.
    return ShippedFilePath(QStringLiteral("images/Frame (%1).jpg").arg(n));
}

TfrmTipOfTheDay::TfrmTipOfTheDay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTipOfTheDay"));
    setWindowTitle(TipOfTheDayCaption);
    setLayoutDirection(Qt::RightToLeft);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(PictureSize);
    Image1->setScaledContents(true);
    Image1->setContextMenuPolicy(Qt::ActionsContextMenu);
    lblTip = new QLabel(Image1);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setWordWrap(true);
    lblTip->setFixedWidth(320);
    lblTip->setAlignment(Qt::AlignCenter);
    MnuDeskImage = new QAction(QStringLiteral("استفاده از تصویر به عنوان زمینه صفحه اصلی"), Image1);
    Image1->addAction(MnuDeskImage);
    const auto button = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    BitbtnNextTip = button(QStringLiteral("BitbtnNextTip"), QStringLiteral("نکته بعدی"));
    BitBtnNextFrame = button(QStringLiteral("BitBtnNextFrame"), QStringLiteral("قاب بعدی"));
    BitBtnSave = button(QStringLiteral("BitBtnSave"), QStringLiteral("ذخیره تصویر"));
    BitBtnFont = button(QStringLiteral("BitBtnFont"), QStringLiteral("فونت"));
    BitBtnCancel = button(QStringLiteral("BitBtnCancel"), QStringLiteral("خروج"));
    chkBoxShowTipOnStartup = new QCheckBox(QStringLiteral("نمایش در هنگام شروع اجرای برنامه "), this);
    chkBoxShowTipOnStartup->setObjectName(QStringLiteral("chkBoxShowTipOnStartup"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkBoxShowTipOnStartup);
    buttons->addStretch();
    for (QPushButton *b : {BitbtnNextTip, BitBtnNextFrame, BitBtnSave, BitBtnFont, BitBtnCancel})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addLayout(buttons);

    connect(BitbtnNextTip, &QPushButton::clicked, this, &TfrmTipOfTheDay::NextTip);
    connect(BitBtnNextFrame, &QPushButton::clicked, this, &TfrmTipOfTheDay::NextFrame);
    connect(BitBtnSave, &QPushButton::clicked, this, [this] {
        const QString file = SavePicture();
        if (!file.isEmpty())
            CurrentDesktopLauncher().openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    });
    connect(MnuDeskImage, &QAction::triggered, this, &TfrmTipOfTheDay::UseAsBackground);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkBoxShowTipOnStartup, &QCheckBox::clicked, this, &TfrmTipOfTheDay::StoreShowOnStartup);
    connect(BitBtnFont, &QPushButton::clicked, this, [this] {
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, lblTip->font(), this);
        if (!chosen)
            return;
        if (IsTrueTypeFont(font.family())) {
            lblTip->setFont(font);
            return;
        }
        ShowMessageDlg(MsgFontNotSuitable, mtWarning, mbOK);
        QFontDialog::getFont(&chosen, lblTip->font(), this);
    });
}

void TfrmTipOfTheDay::showEvent(QShowEvent *event)
{
    NextFrame();
    NextTip();
    BitbtnNextTip->setEnabled(true);
    chkBoxShowTipOnStartup->setChecked(SystemSettingsRecord.ShowTipOfTheDayOnStartup);
    QDialog::showEvent(event);
}

void TfrmTipOfTheDay::NextTip()
{
    QString tip = lblTip->text();
    GetRandomTip(tip);
    lblTip->setText(tip);
    lblTip->adjustSize();
}

void TfrmTipOfTheDay::NextFrame()
{
    const QString path = FramePath(QRandomGenerator::global()->bounded(1, FrameCount + 1));
    const QPixmap frame(path);
    if (frame.isNull()) {
        Image1->clear();
        lblTip->move(Image1->width() / 2 - lblTip->width() / 2, Image1->height() / 2 - lblTip->height() / 2);
        return;
    }
    Image1->setPixmap(frame);
    // The tip stands in the frame's opening.
    lblTip->move(qRound(Image1->width() / 2.0) - 160, qRound(Image1->height() / 2.0) - 115);
}

QString TfrmTipOfTheDay::SavePicture()
{
    try {
        return SaveScreenShot(Image1->grab().toImage());
    } catch (const std::exception &e) {
        ShowMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return QString();
    }
}

void TfrmTipOfTheDay::UseAsBackground()
{
    const QString file = SavePicture();
    if (file.isEmpty())
        return;
    SystemSettingsRecord.MainBackgroundImage = file.left(MainBackgroundLength);
    SaveSystemSettings(SystemSettingsRecord);
    emit backgroundChosen(file);
}

void TfrmTipOfTheDay::StoreShowOnStartup()
{
    SystemSettingsRecord.ShowTipOfTheDayOnStartup = chkBoxShowTipOnStartup->isChecked();
    SaveSystemSettings(SystemSettingsRecord);
}

void TfrmTipOfTheDay::done(int result)
{
    StoreShowOnStartup();
    QDialog::done(result);
}
