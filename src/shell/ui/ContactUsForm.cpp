/*
 * Builds two modal dialogs, an about box and a contact window, from the texts and addresses in the
 * shipped contact file. Both constructors call ReadContactDetails, so the file is read again each
 * time a window is built and no details are kept between openings. LinkButton turns an address
 * into a button that opens it through the desktop launcher. The about box can open the contact
 * window on top of itself, and it stays open underneath.
 */
#include "shell/ui/ContactUsForm.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"

const QString ContactUsCaption = QStringLiteral("اطلاعات تماس");
const QString AboutUsCaption = QStringLiteral("درباره سيستم هاي تارنولیس");

namespace {

const QString ContactSection = QStringLiteral("Contact");
const QString WebSiteCaption = QStringLiteral("وب سایت");
const QString DownloadCaption = QStringLiteral("دریافت آخرین نسخه");
const QString ExitCaption = QStringLiteral("خروج");
// Wide enough for the description to read in a few lines.
constexpr int InfoWindowWidth = 380;
const QString AboutText = QStringLiteral("نرم افزار صندوق مکانیزه فروش تارنولیس");
const QString AboutDescription =
    QStringLiteral("حسابداری، فروش، خرید، انبار و خزانه داری واحدهای کسب و کار کوچک، با تاریخ شمسی و گزارشهای فارسی.");

// The address is copied into the click handler, because the caller's details are gone once its
// constructor ends. The parent is both the button's owner and the handler's context, so the
// connection ends with the window.
QPushButton *LinkButton(const QString &name, const QString &caption, const QString &address, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setEnabled(!address.isEmpty());
    QObject::connect(button, &QPushButton::clicked, parent,
                     [address] { CurrentDesktopLauncher().openUrl(QUrl(address)); });
    return button;
}

QLabel *TextLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

QString ContactFilePath()
{
    return ShippedFilePath(QStringLiteral("Data/Contact.ini"));
}

TContactDetails ReadContactDetails()
{
    const TIniFile ini = TIniFile::FromFile(ContactFilePath());
    TContactDetails details;
    details.WebSite = ini.value(ContactSection, QStringLiteral("WebSite"));
    details.DownloadPage = ini.value(ContactSection, QStringLiteral("DownloadPage"));
    // DownloadPage has to be read first, since its value is passed here as the default for a
    // missing RemoteSupportPage.
    details.RemoteSupportPage = ini.value(ContactSection, QStringLiteral("RemoteSupportPage"), details.DownloadPage);
    // Counting starts at 1 and ends at the first missing key: with Line1, Line2 and Line4 in the
    // file, only the first two are read. A gap in the numbering therefore hides the lines after
    // it.
    for (int i = 1; ini.hasKey(ContactSection, QStringLiteral("Line%1").arg(i)); ++i)
        details.Lines << ini.value(ContactSection, QStringLiteral("Line%1").arg(i));
    return details;
}

TFrmContactUs::TFrmContactUs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmContactUs"));
    setWindowTitle(ContactUsCaption);
    setLayoutDirection(Qt::RightToLeft);
    const TContactDetails details = ReadContactDetails();
    auto *layout = new QVBoxLayout(this);
    for (const QString &line : details.Lines)
        layout->addWidget(TextLabel(line, this));
    if (details.Lines.isEmpty())
        layout->addWidget(TextLabel(AboutText, this)); // no address yet: at least whose program this is
    BtnWebSite = LinkButton(QStringLiteral("BtnWebSite"), WebSiteCaption, details.WebSite, this);
    layout->addWidget(BtnWebSite);
    auto *exit = new QPushButton(ExitCaption, this);
    exit->setObjectName(QStringLiteral("BtnExit"));
    layout->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(InfoWindowWidth);
}

// The window lives on the stack, so it and its child widgets are destroyed as soon as exec
// returns.
int TFrmContactUs::Execute(QWidget *parent)
{
    TFrmContactUs window(parent);
    return window.exec();
}

TFrmAboutUs::TFrmAboutUs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAboutUs"));
    setWindowTitle(AboutUsCaption);
    setLayoutDirection(Qt::RightToLeft);
    const TContactDetails details = ReadContactDetails();
    // The version comes from the running program, not from the contact file, so it is shown
    // whatever that file holds.
    lblVersionInfo = new QLabel(QStringLiteral("نسخه نرم افزار شما : ") + GetFileVersionString(), this);
    lblVersionInfo->setObjectName(QStringLiteral("lblVersionInfo"));
    BtnWebSite = LinkButton(QStringLiteral("BtnWebSite"), WebSiteCaption, details.WebSite, this);
    BtnDownload = LinkButton(QStringLiteral("BtnDownload"), DownloadCaption, details.DownloadPage, this);
    BtnContactUs = new QPushButton(QStringLiteral("تماس با ما  "), this);
    BtnContactUs->setObjectName(QStringLiteral("BtnContactUs"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TextLabel(AboutText, this));
    layout->addWidget(TextLabel(AboutDescription, this));
    layout->addWidget(lblVersionInfo);
    for (QPushButton *button : {BtnWebSite, BtnDownload, BtnContactUs})
        layout->addWidget(button);
    // Runs a nested event loop: this handler returns only when the contact window has closed.
    // Passing this makes the contact window modal over the about box.
    connect(BtnContactUs, &QPushButton::clicked, this, [this] { TFrmContactUs::Execute(this); });
    setMinimumWidth(InfoWindowWidth);
}

int TFrmAboutUs::Execute(QWidget *parent)
{
    TFrmAboutUs window(parent);
    return window.exec();
}
