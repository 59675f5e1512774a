/*
 * Checks that a report saved as a snapshot opens again as the same document, and that damaged or
 * foreign files are refused with an error message. A sample document is drawn through
 * ReportCanvas, saved, loaded and compared by rendering both copies page by page, with title,
 * fonts and table compared directly. The refusal test derives its bad files from the bytes of a
 * good one where it can.
 */
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "reports/ReportRender.h"
#include "reports/ReportSnapshot.h"

namespace {

// Two pages of every kind of item: boxed and shaded cells, lines, a rotated text, a picture and a bar code.
std::shared_ptr<ReportDocument> sample()
{
    ReportCanvas rp;
    rp.setTitle(QStringLiteral("فروش روزانه"));
    // The callback only draws when execute() runs it below, so the table is filled and the
    // document taken after that call.
    rp.events.print = [](ReportCanvas &r) {
        for (int page = 1; page <= 2; ++page) {
            r.setTab(1, TabJustify::Right, 6, 3, BoxAll, 20);
            r.setTab(8, TabJustify::Left, 4, 2, BoxLeft | BoxBottom, 0);
            r.printTab(QStringLiteral("برنج %1").arg(page));
            r.printTab(QStringLiteral("12,500"));
            r.newLine();
            r.drawLine(1, r.yPos(), 19, r.yPos());
            r.printCenter(QStringLiteral("جمع"), 10);
            QImage logo(8, 8, QImage::Format_RGB32);
            logo.fill(Qt::darkCyan);
            r.printBitmapRect(2, 20, 4, 22, logo);
            // EAN-13 has twelve data digits and a check digit that follows from them; only the
            // twelve are passed.
            r.printBarcodeEan13(12, 20, 4, 1.5, QStringLiteral("626123456789"));
            r.printXY(3, 25, QStringLiteral("ABC"));
            // Only the first page is followed by a break; another one after the second would start
            // a third page and fail the page counts below.
            if (page == 1)
                r.newPage();
        }
    };
    rp.execute();
    rp.table().Labels = {QStringLiteral("شرح"), QStringLiteral("مبلغ")};
    rp.table().Rows = {{QStringLiteral("برنج 1"), QStringLiteral("12,500")}, {QStringLiteral("برنج 2"), QStringLiteral("12,500")}};
    return rp.takeDocument();
}

TEST(ReportSnapshot, APreviewedReportSavedAndOpenedAgainIsTheSamePages)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("day.ndr"));
    const auto doc = sample();
    ASSERT_EQ(doc->pageCount(), 2);
    ASSERT_TRUE(SaveReportSnapshot(*doc, file));
    QString error;
    const auto again = LoadReportSnapshot(file, &error);
    // Stops here on failure, since the checks below dereference the loaded document.
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->title, doc->title);
    EXPECT_EQ(again->fonts, doc->fonts);
    ASSERT_EQ(again->pageCount(), 2);
    for (int page = 1; page <= 2; ++page)
        EXPECT_EQ(RenderReportPage(*again, page, 48), RenderReportPage(*doc, page, 48)) << "page " << page;
    // The printed table comes back too, for the export to Excel of a report opened again.
    EXPECT_EQ(again->table.Labels, doc->table.Labels);
    EXPECT_EQ(again->table.Rows, doc->table.Rows);
}

TEST(ReportSnapshot, AnotherFileOrACutOneIsRefused)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.ndr"));
    ASSERT_TRUE(SaveReportSnapshot(*sample(), whole));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    struct Case {
        const char *name;
        QByteArray content;
    };
    // The last case is a complete snapshot with one extra byte, so the loader must also notice
    // data after the end, not just data that runs out.
    for (const Case &c : {Case{"cut.ndr", bytes.left(bytes.size() / 2)}, Case{"text.ndr", QByteArray("hello, report")},
                          Case{"empty.ndr", QByteArray()}, Case{"trailing.ndr", bytes + "x"}}) {
        QFile out(dir.filePath(QLatin1String(c.name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        // Closing flushes the content to disk before the loader opens the file by name.
        out.close();
        QString error;
        EXPECT_FALSE(LoadReportSnapshot(out.fileName(), &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // A file that doesn't exist is refused too, here without the optional error argument.
    EXPECT_FALSE(LoadReportSnapshot(dir.filePath(QStringLiteral("none.ndr"))));
}

} // namespace
