#pragma once

// Stands in for the desktop while it lives, to see where the guide opens: a help PDF and its page
// table in the data folder (window page number -> guide page), no PDF viewer on the path, so the
// guide goes to the desktop's services with its page as the URL fragment, which is recorded.
//
//     GuideAtPage guide({{299, 23}});
//     window.SpeedBtnHelp->click();
//     EXPECT_EQ(guide.openedPages(), QList<int>{23});

#include <QDir>
#include <QList>
#include <QMap>
#include <QTemporaryDir>

#include "common/SettingsFileUnit.h"
#include "support/FileBytes.h"
#include "support/RecordingLauncher.h"
#include "support/ScopedEnv.h"

class GuideAtPage
{
public:
    explicit GuideAtPage(const QMap<int, int> &pages) : m_path("PATH", m_empty.path().toLocal8Bit()), m_scoped(&launcher)
    {
        writeAll(DataRoot() + QStringLiteral("Help/Help_Tarnovelis.pdf"), "%PDF-1.4");
        QByteArray table = "[Pages]\n";
        for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
            table += QByteArray::number(it.key()) + '=' + QByteArray::number(it.value()) + '\n';
        writeAll(DataRoot() + QStringLiteral("Help/HelpPages.ini"), table);
    }
    ~GuideAtPage()
    {
        QDir(DataRoot() + QStringLiteral("Help")).removeRecursively();
    }
    GuideAtPage(const GuideAtPage &) = delete;
    GuideAtPage &operator=(const GuideAtPage &) = delete;

    // The guide pages opened so far, in order.
    QList<int> openedPages() const
    {
        QList<int> pages;
        for (const QUrl &url : launcher.urls)
            pages << url.fragment().remove(QStringLiteral("page=")).toInt();
        return pages;
    }

    RecordingLauncher launcher;

private:
    QTemporaryDir m_empty; // the path, without a viewer
    ScopedEnv m_path;
    ScopedLauncher m_scoped;
};
