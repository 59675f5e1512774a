// Builds the user guide's PDF and its help page table, and the tip of the day's frame pictures:
//   tarnolis_guide <guide folder> <program folder>
// writes <program folder>/Help/Help_Tarnovelis.pdf, Help/HelpPages.ini and images/Frame (n).jpg.
#include <QGuiApplication>
#include <cstdio>

#include "GuideBook.h"

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnolis_guide <guide folder> <program folder>\n");
        return 2;
    }
    const QString guide = QString::fromLocal8Bit(argv[1]);
    const QString program = QString::fromLocal8Bit(argv[2]);
    GuideBook book;
    QString error;
    const bool ok = book.Load(guide, &error) && book.WritePdf(program + QStringLiteral("/Help/Help_Tarnovelis.pdf"), &error)
                    && WriteHelpPageTable(book.HelpPageTable(), program + QStringLiteral("/Help/HelpPages.ini"), &error)
                    && WriteTipFrames(guide + QStringLiteral("/pictures"), program + QStringLiteral("/images"), 100, &error);
    if (!ok) {
        std::fprintf(stderr, "tarnolis_guide: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("tarnolis_guide: %d pages\n", book.PageCount());
    return 0;
}
