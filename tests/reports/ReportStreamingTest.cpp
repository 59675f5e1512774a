// Long reports: pages kept packed (in memory, then in a scratch file) read back as they were
// printed, and a preview fed page by page: opened at the first page while the rest are still to
// come, stopped where the user closes it, and growing into the very document a whole generation
// makes, which prints and writes the same.
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "reports/PaymentsSpec.h"

#include "data/ReportQuery.h"
#include "data/storage/Session.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportKit.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportRender.h"
#include "reports/ReportSettingsUnit.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"

namespace {

using namespace DeclareReport;

// Every item of a page, as comparable texts.
QStringList itemsOf(const ReportPage &page)
{
    QStringList out;
    for (const ReportCell &c : page.cells)
        out << QStringLiteral("cell %1 %2 %3 %4 [%5] %6 %7 %8 %9 %10 %11 %12 %13 %14 %15")
                   .arg(c.x)
                   .arg(c.y)
                   .arg(c.width)
                   .arg(c.height)
                   .arg(c.text)
                   .arg(int(c.justify))
                   .arg(c.boxLines)
                   .arg(c.shade)
                   .arg(c.shadeColor)
                   .arg(c.margin)
                   .arg(c.font)
                   .arg(c.color)
                   .arg(c.pen.color)
                   .arg(int(c.pen.style))
                   .arg(c.pen.width);
    for (const ReportText &t : page.texts)
        out << QStringLiteral("text %1 %2 %3 [%4] %5 %6 %7 %8 %9")
                   .arg(t.x)
                   .arg(t.y)
                   .arg(t.lineHeight)
                   .arg(t.text)
                   .arg(int(t.anchor))
                   .arg(t.rotation)
                   .arg(t.font)
                   .arg(t.color)
                   .arg(t.baseline);
    for (const ReportLine &l : page.lines)
        out << QStringLiteral("line %1 %2 %3 %4 %5 %6").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2).arg(l.pen.color).arg(l.pen.width);
    for (const ReportBar &b : page.bars)
        out << QStringLiteral("bar %1 %2 %3 %4").arg(b.rect.x()).arg(b.rect.y()).arg(b.rect.width()).arg(b.rect.height());
    for (const ReportPicture &p : page.pictures)
        out << QStringLiteral("picture %1 %2 %3").arg(p.rect.x()).arg(p.image.width()).arg(p.image.pixel(0, 0));
    return out;
}

// A page of a long list: rows of cells in a handful of looks, with a header, a line, a bar and,
// on some pages, a picture; texts of every kind (Persian, digits, empty, long).
ReportPage listPage(int n)
{
    ReportPage page;
    for (int row = 0; row < 30; ++row) {
        const double y = 3 + row * 0.6 + (n % 3) * 0.001;
        for (int col = 0; col < 6; ++col) {
            ReportCell c;
            c.x = 1 + col * 3.1;
            c.y = y;
            c.width = 3.1;
            c.height = 0.6;
            c.text = col == 0   ? QString::number(n * 30 + row)
                     : col == 1 ? QStringLiteral("کالای شماره %1").arg(row)
                     : col == 2 ? QString()
                                : QStringLiteral("%L1").arg(qlonglong(n) * 1000003 + row * col);
            c.justify = TabJustify(col % 3);
            c.boxLines = std::uint8_t(col == 0 ? BoxAll : BoxLeft | BoxBottom);
            c.shade = row % 2 ? 5 : 0;
            c.shadeColor = 0xFF808080;
            c.margin = 0.05;
            c.font = row == 0 ? 1 : 0;
            c.pen.width = col == 0 ? 2 : 1;
            page.cells.push_back(c);
        }
    }
    page.texts.push_back(ReportText{19.5, 1, 0, QStringLiteral("صفحه: %1").arg(n), TabJustify::Right, 0, 2, 0xFF000000});
    page.texts.push_back(ReportText{2, 27, 0, QStringLiteral("x"), TabJustify::Left, 90, 0, 0xFF0000FF, true});
    page.lines.push_back(ReportLine{1, 2.5, 20, 2.5, ReportPen{0xFF000000, Qt::DashLine, 3}});
    page.bars.push_back(ReportBar{QRectF(1, 27.5, 0.05, 1)});
    if (n % 7 == 0) {
        QImage logo(4, 4, QImage::Format_RGB32);
        logo.fill(qRgb(n % 256, 10, 20));
        page.pictures.push_back(ReportPicture{QRectF(1, 1, 2, 2), logo});
    }
    return page;
}

TEST(ReportPages, PackedPagesReadBackAsPrintedInMemoryAndFromTheScratchFile)
{
    for (std::size_t limit : {ReportPages::DefaultMemoryLimit, std::size_t(20000)}) {
        ReportPages pages;
        pages.setMemoryLimit(limit);
        constexpr int Count = 40;
        for (int n = 1; n <= Count; ++n)
            pages.push_back(listPage(n));
        ASSERT_EQ(pages.size(), std::size_t(Count));
        EXPECT_EQ(pages.spilledBytes() > 0, limit < ReportPages::DefaultMemoryLimit) << limit;
        // read in an order that leaves and comes back to pages past what is kept unpacked
        for (int n : {1, 40, 2, 39, 17, 1, 33, 40, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1})
            EXPECT_EQ(itemsOf(pages[std::size_t(n - 1)]), itemsOf(listPage(n))) << "page " << n << " limit " << limit;
        int n = 0;
        for (const ReportPage &page : pages)
            EXPECT_EQ(page.cells.size(), listPage(++n).cells.size());
        EXPECT_EQ(n, Count);
        pages.clear();
        EXPECT_TRUE(pages.empty());
        EXPECT_EQ(pages.packedBytes(), 0u);
    }
}

TEST(ReportPages, ALongListCostsAFractionOfItsItems)
{
    ReportPages pages;
    constexpr int Count = 300;
    std::size_t items = 0;
    for (int n = 1; n <= Count; ++n) {
        ReportPage page = listPage(n);
        items += page.cells.size() * sizeof(ReportCell);
        pages.push_back(std::move(page));
    }
    // 180 cells a page: a few bytes of look and top and the text's own bytes each, a sixth of the
    // cells' items before their texts' own memory is counted
    EXPECT_LT(pages.packedBytes(), std::size_t(Count) * 180 * 20);
    EXPECT_LT(pages.packedBytes() * 6, items);
}

// A report's rows kept packed: every kind of value reads back as it came, NULLs with their type,
// the current row and another row read in turn.
TEST(ReportRows, PackedValuesReadBackWithTheirTypes)
{
    const QVector<QVariant> values{QVariant(7), QVariant(qlonglong(-5'000'000'000LL)), QVariant(1234.5),
                                   QVariant(QStringLiteral("برنج هاشمی")), QVariant(QString()), QVariant(true),
                                   QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::LongLong)),
                                   QVariant(QDate(2024, 3, 20)), QVariant(QByteArray("\x00\x01", 2)), QVariant()};
    QStringList columns;
    for (int c = 0; c < values.size(); ++c)
        columns << QStringLiteral("C%1").arg(c);
    QVector<QVector<QVariant>> rows;
    for (int r = 0; r < 3; ++r) {
        QVector<QVariant> row = values;
        row[0] = r; // each row its own number
        rows << row;
    }
    ReportQuery q;
    q.assign(columns, rows);
    ASSERT_EQ(q.recordCount(), 3);
    for (int r = 0; r < 3; ++r, q.next()) {
        for (int c = 0; c < values.size(); ++c) {
            const QVariant got = q.field(c).value();
            EXPECT_EQ(got.metaType(), rows[r][c].metaType()) << r << "," << c;
            EXPECT_EQ(got.isNull(), rows[r][c].isNull()) << r << "," << c;
            EXPECT_EQ(got, rows[r][c]) << r << "," << c;
            // the next row's value in between, as a group's look-ahead reads it
            EXPECT_EQ(q.fieldAt(2 - r, 0).asInt64(), 2 - r);
        }
    }
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.fieldAt(1, q.column(QStringLiteral("c3"))).asString(), QStringLiteral("برنج هاشمی"));
    EXPECT_TRUE(q.fieldAt(3, 0).isNull()) << "past the last row";
}

// Rows written cell by cell, some cells copied packed from another report's rows, read back as
// the same values given to assign() would: every kind, NULLs with their type, texts in pieces.
TEST(ReportRows, RowsWrittenCellByCellReadAsAssignedValues)
{
    const QVector<QVariant> copied{QVariant(7), QVariant(qlonglong(-5'000'000'000LL)), QVariant(1234.5),
                                   QVariant(QStringLiteral("برنج هاشمی")), QVariant(QString()), QVariant(true),
                                   QVariant(QMetaType(QMetaType::QString)), QVariant(QDate(2024, 3, 20)), QVariant()};
    QStringList columns;
    for (int c = 0; c < copied.size(); ++c)
        columns << QStringLiteral("C%1").arg(c);
    ReportQuery source;
    source.assign(columns, {copied, copied});

    const QStringList written = columns + QStringList{QStringLiteral("Null"), QStringLiteral("Int"), QStringLiteral("Text"),
                                                      QStringLiteral("Empty"), QStringLiteral("Missing")};
    const QByteArray rice = QStringLiteral("برنج").toUtf8();
    ReportQuery q;
    q.start(written);
    for (int r = 0; r < 2; ++r) {
        q.beginRow();
        for (int c = 0; c < copied.size(); ++c)
            q.putPacked(source.packedCell(r, c));
        q.putNull();
        q.putInteger(r == 0 ? -1 : 9'000'000'000'000LL);
        q.putText({rice, " ", "42"});
        q.putText({});
        q.putPacked(source.packedCell(r, 99));
    }
    q.finish();

    QVector<QVector<QVariant>> rows;
    for (qlonglong integer : {-1LL, 9'000'000'000'000LL})
        rows << (copied + QVector<QVariant>{QVariant(), QVariant(integer), QVariant(QStringLiteral("برنج 42")),
                                            QVariant(QStringLiteral("")), QVariant()});
    ReportQuery expected;
    expected.assign(written, rows);
    ASSERT_EQ(q.recordCount(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < written.size(); ++c) {
            const QVariant got = q.fieldAt(r, c).value();
            const QVariant want = expected.fieldAt(r, c).value();
            EXPECT_EQ(got.metaType(), want.metaType()) << r << "," << c;
            EXPECT_EQ(got.isNull(), want.isNull()) << r << "," << c;
            EXPECT_EQ(got, want) << r << "," << c;
        }
    }
}


// Windows whose preview is fed page by page: what it was told, and when.
class StreamingWindows : public ScriptedReportWindows
{
public:
    std::shared_ptr<const ReportDocument> Streamed;
    QList<int> Ready;            // the pages told, in order
    int PagesWhenOpened = 0;     // pages the document held when the preview opened
    int PagesWhenFinished = -1;  // -1: never told of the end
    int CloseAt = 0;             // the user closes the preview when this page is told (0: never)

    std::unique_ptr<TReportPreviewStream> openPreview(const std::shared_ptr<const ReportDocument> &doc) override
    {
        Streamed = doc;
        PagesWhenOpened = doc->pageCount();
        return std::make_unique<Stream>(*this);
    }

private:
    struct Stream : TReportPreviewStream {
        StreamingWindows &w;
        explicit Stream(StreamingWindows &windows) : w(windows) {}
        bool pageReady(int page) override
        {
            w.Ready << page;
            return page != w.CloseAt;
        }
        void finished() override { w.PagesWhenFinished = w.Streamed->pageCount(); }
    };
};

class StreamedPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SetDefaultReportSettings(ReportSettings);
        // four documents of 70 rows: a dozen pages or so, carried totals on each
        for (int doc = 1; doc <= 4; ++doc)
            for (int n = 1; n <= 70; ++n)
                rows.push_back({doc, n, QStringLiteral("قسط %1").arg(n), qlonglong(100 * n + doc)});
    }

    bool print(StreamingWindows &windows)
    {
        windows.Setup.Destination = ReportDestination::Preview;
        TReportPrintSession session(spec.Type);
        DM_Reports().Queries.HelpQuery.assign(columns, rows);
        TReportParams params;
        params.Type = spec.Type;
        return DM_Reports().PrintReport(spec, params, PrintSurroundingsOf(TSession::Current()), &windows.Setup);
    }

    std::shared_ptr<ReportDocument> whole()
    {
        TReportQueries queries;
        queries.HelpQuery.assign(columns, rows);
        TReportParams params;
        params.Type = spec.Type;
        return GenerateReport(spec, params, ReportSettings, queries, PrintSurroundingsOf(TSession::Current()).Firm);
    }

    // The page count a PDF file declares.
    static int pdfPages(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
        return int(QString::fromLatin1(file.readAll()).count(page));
    }

    const TReportSpec spec = PaymentsSpec();
    const QStringList columns{QStringLiteral("Doc"), QStringLiteral("No"), QStringLiteral("Text"), QStringLiteral("Amount")};
    QVector<QVector<QVariant>> rows;
};

TEST_F(StreamedPreview, OpensAtTheFirstPageAndGrowsIntoTheWholeDocument)
{
    StreamingWindows windows;
    ASSERT_TRUE(print(windows));
    const auto expected = whole();
    ASSERT_GT(expected->pageCount(), 8);
    ASSERT_TRUE(windows.Streamed);
    // opened when the first page was done, the second just begun at most: the rest came after
    EXPECT_LE(windows.PagesWhenOpened, 2);
    QList<int> every;
    for (int p = 1; p <= expected->pageCount(); ++p)
        every << p;
    EXPECT_EQ(windows.Ready, every);
    EXPECT_EQ(windows.PagesWhenFinished, expected->pageCount());
    EXPECT_FALSE(windows.Previewed) << "a streamed preview is not shown again whole";
    EXPECT_EQ(DM_Reports().LastDocument(), windows.Streamed);

    // the same pages, the page number of each and the carried totals among them
    const ReportDocument &streamed = *windows.Streamed;
    ASSERT_EQ(streamed.pageCount(), expected->pageCount());
    for (int p = 1; p <= expected->pageCount(); ++p) {
        EXPECT_EQ(itemsOf(streamed.pages[std::size_t(p - 1)]), itemsOf(expected->pages[std::size_t(p - 1)])) << "page " << p;
        EXPECT_TRUE(PageHasText(streamed, p, QStringLiteral("صفحه: %1").arg(p))) << "page " << p;
    }
    EXPECT_EQ(streamed.table.Rows, expected->table.Rows);

    // written alike: the same pages in the PDF
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("streamed.pdf")), b = dir.filePath(QStringLiteral("whole.pdf"));
    ASSERT_TRUE(WriteReportPdf(streamed, a));
    ASSERT_TRUE(WriteReportPdf(*expected, b));
    EXPECT_EQ(pdfPages(a), expected->pageCount());
    EXPECT_EQ(pdfPages(b), expected->pageCount());
    EXPECT_EQ(QFile(a).size(), QFile(b).size());
}

TEST_F(StreamedPreview, ClosingThePreviewStopsTheGenerationThere)
{
    StreamingWindows windows;
    windows.CloseAt = 3;
    EXPECT_TRUE(print(windows)) << "the pages shown were the print";
    EXPECT_EQ(windows.Ready, (QList<int>{1, 2, 3}));
    EXPECT_EQ(windows.PagesWhenFinished, -1);
    EXPECT_FALSE(windows.Previewed);
}

TEST_F(StreamedPreview, WindowsThatShowOnlyWholeDocumentsGetThemWhole)
{
    ScriptedReportWindows windows;
    windows.Setup.Destination = ReportDestination::Preview;
    {
        TReportPrintSession session(spec.Type);
        DM_Reports().Queries.HelpQuery.assign(columns, rows);
        TReportParams params;
        params.Type = spec.Type;
        ASSERT_TRUE(DM_Reports().PrintReport(spec, params, PrintSurroundingsOf(TSession::Current()), &windows.Setup));
    }
    ASSERT_TRUE(windows.Previewed);
    EXPECT_EQ(windows.Previewed->pageCount(), whole()->pageCount());
}

} // namespace
