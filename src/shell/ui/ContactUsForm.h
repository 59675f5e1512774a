#pragma once

// The about box and the contact window. The installation's own contact details, web site
// and download page are data shipped beside the program: "Data/Contact.ini", section
// "Contact" (WebSite, DownloadPage, RemoteSupportPage, Line1, Line2, ...); a link without its
// address is disabled. The remote-support tool is offered from RemoteSupportPage, else from the
// download page.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

extern const QString ContactUsCaption;
extern const QString AboutUsCaption;

struct TContactDetails {
    QString WebSite;
    QString DownloadPage;
    QString RemoteSupportPage;
    QStringList Lines;
};
QString ContactFilePath();
TContactDetails ReadContactDetails();

class TFrmContactUs : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmContactUs(QWidget *parent = nullptr);

    QPushButton *BtnWebSite;

    static int Execute(QWidget *parent = nullptr);
};

class TFrmAboutUs : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAboutUs(QWidget *parent = nullptr);

    QLabel *lblVersionInfo;
    QPushButton *BtnWebSite;
    QPushButton *BtnDownload;
    QPushButton *BtnContactUs;

    static int Execute(QWidget *parent = nullptr);
};
