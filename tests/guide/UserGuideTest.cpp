// The user guide as built beside the program: every window's help page number opens a page of the
// guide that exists, the guide reads right to left, and the tips and contact files ship with it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuideBook.h"
#include "common/SettingsFileUnit.h"
#include "common/UtilsUnit.h"
#include "data/MethodsUsers.h"
#include "trade/JobSaleReviewUnit.h"
#include "trade/JobSaleUnit.h"

namespace {

const QString Program = QStringLiteral(TARNOLIS_PROGRAM_DIR);
const QString GuideFolder = QStringLiteral(TARNOLIS_SOURCE_DIR "/guide");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Every help page number the windows pass: written as a number in the code, or held by the trade
// windows' descriptions.
QSet<int> helpPagesOfTheWindows()
{
    QSet<int> numbers;
    static const QRegularExpression written(
        QStringLiteral("(?:HelpPage\\w*\\s*=\\s*|OpenHelpAtPage\\(\\s*)(\\d+)"));
    QDirIterator it(QStringLiteral(TARNOLIS_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = QString::fromUtf8(fileBytes(it.next()));
        for (auto m = written.globalMatch(text); m.hasNext();)
            numbers.insert(m.next().captured(1).toInt());
    }
    for (int n : {SaleWindowSide().HelpPage, PurchaseWindowSide().HelpPage, SaleReviewSide().HelpPage,
                  PurchaseReviewSide().HelpPage})
        numbers.insert(n);
    numbers.remove(0); // no help
    return numbers;
}

TIniFile helpTable() { return TIniFile::FromFile(Program + QStringLiteral("/Help/HelpPages.ini")); }

} // namespace

TEST(UserGuide, EveryWindowsHelpPageOpensAGuidePageOfItsOwn)
{
    const int pages = pdfPageCount(fileBytes(Program + QStringLiteral("/Help/Help_Tarnovelis.pdf")));
    ASSERT_GT(pages, 10) << "the guide's PDF is not built";
    const QSet<int> numbers = helpPagesOfTheWindows();
    for (int n : {1, 39, 50, 60, 88, 121, 134, 144, 155, 171, 181, 187, 188, 210, 212, 240, 250, 271})
        ASSERT_TRUE(numbers.contains(n)) << n << " not found in the code";
    const TIniFile table = helpTable();
    for (int n : numbers) {
        const QString key = QString::number(n);
        ASSERT_TRUE(table.hasKey(QStringLiteral("Pages"), key)) << "no guide page for help page " << n;
        const int page = table.value(QStringLiteral("Pages"), key).toInt();
        EXPECT_GE(page, 1) << n;
        EXPECT_LE(page, pages) << n;
        if (n != 1) { // 1 opens the contents; every window has a section past them
            EXPECT_GT(page, 1) << n;
        }
    }
}

TEST(UserGuide, TheBuiltGuideIsTheOneItsTextLaysOutRightToLeft)
{
    GuideBook book;
    QString error;
    ASSERT_TRUE(book.Load(GuideFolder, &error)) << error.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(book.WritePdf(dir.filePath(QStringLiteral("guide.pdf")), &error)) << error.toStdString();
    EXPECT_EQ(book.PageCount(), pdfPageCount(fileBytes(dir.filePath(QStringLiteral("guide.pdf")))));
    EXPECT_EQ(book.PageCount(), pdfPageCount(fileBytes(Program + QStringLiteral("/Help/Help_Tarnovelis.pdf"))));
    const TIniFile built = helpTable();
    const QMap<int, int> table = book.HelpPageTable();
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        EXPECT_EQ(built.value(QStringLiteral("Pages"), QString::number(it.key())).toInt(), it.value()) << it.key();

    // Each help number opens one section of its own.
    QMap<int, QString> sectionOf;
    for (const GuideHeading &h : book.Headings())
        for (int n : h.HelpPages) {
            EXPECT_FALSE(sectionOf.contains(n)) << n << " opens two sections";
            sectionOf.insert(n, h.Title);
        }
    EXPECT_EQ(sectionOf.value(181), QStringLiteral("انتقال حسابها به سال مالی جدید"));

    // The sale chapter's page: its Persian heading stands first, against the right margin.
    const auto sale = std::find_if(book.Headings().cbegin(), book.Headings().cend(),
                                   [](const GuideHeading &h) { return h.HelpPages.contains(155); });
    ASSERT_NE(sale, book.Headings().cend());
    EXPECT_TRUE(sale->Title.contains(QStringLiteral("فروش")));
    const QSizeF body = book.BodySize();
    QImage page(body.toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(book.Resolution() / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        book.PaintPage(painter, sale->Page);
    }
    const auto inkInRow = [&](int y) {
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160)
                return true;
        return false;
    };
    int top = 0;
    while (top < page.height() && !inkInRow(top))
        ++top;
    int bottom = top;
    while (bottom < page.height() && inkInRow(bottom))
        ++bottom;
    ASSERT_LT(top, page.height() / 4) << "no heading at the top of page " << sale->Page;
    int left = page.width(), right = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(right, page.width() * 0.95) << "the heading does not start at the right margin";
    EXPECT_GT(left, page.width() * 0.3) << "the heading runs to the left margin";
}

TEST(UserGuide, TipsContactAndFramesShipBesideTheProgramWhereItReadsThem)
{
    QTemporaryDir data; // a data folder of its own: nothing there
    SetDataRoot(data.path());
    const QString tips = ShippedFilePath(QStringLiteral("Data/TipsOfTheDay.ini"), Program);
    const QString contact = ShippedFilePath(QStringLiteral("Data/Contact.ini"), Program);
    SetDataRoot(QString());
    EXPECT_TRUE(tips.startsWith(Program));
    EXPECT_GE(CountIniSectionKeys(TIniFile::FromFile(tips), QStringLiteral("Tips")), 10);
    const TIniFile contacts = TIniFile::FromFile(contact);
    EXPECT_FALSE(contacts.value(QStringLiteral("Contact"), QStringLiteral("Line1")).isEmpty());
    for (int n : {1, 50, 100})
        EXPECT_FALSE(QImage(Program + QStringLiteral("/images/Frame (%1).jpg").arg(n)).isNull()) << n;
}

// The tip of the day's frames show the program's windows, the guide's pictures in turn, each with
// a light opening in the middle where the tip stands.
TEST(UserGuide, TipFramesShowTheGuidesPicturesInTurnAroundTheTipsOpening)
{
    QTemporaryDir dir;
    const QString pictures = dir.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QString error;
    EXPECT_FALSE(WriteTipFrames(pictures, dir.filePath(QStringLiteral("images")), 3, &error));
    EXPECT_FALSE(error.isEmpty()); // no picture: no frame
    for (const auto &[name, colour] : {std::pair{"a.png", Qt::darkRed}, {"b.png", Qt::darkBlue}}) {
        QImage window(800, 600, QImage::Format_RGB32);
        window.fill(colour);
        ASSERT_TRUE(window.save(QDir(pictures).filePath(QLatin1String(name))));
    }
    ASSERT_TRUE(WriteTipFrames(pictures, dir.filePath(QStringLiteral("images")), 3, &error)) << error.toStdString();
    for (const auto &[n, colour] : {std::pair{1, QColor(Qt::darkRed)}, {2, QColor(Qt::darkBlue)}, {3, QColor(Qt::darkRed)}}) {
        const QImage frame(dir.filePath(QStringLiteral("images/Frame (%1).jpg").arg(n)));
        ASSERT_EQ(frame.size(), QSize(520, 360)) << n;
        const QColor beside = frame.pixelColor(40, 180); // left of the opening, inside the frame's edge
        EXPECT_NEAR(beside.red(), colour.red(), 24) << n;
        EXPECT_NEAR(beside.blue(), colour.blue(), 24) << n;
        EXPECT_GT(qGray(frame.pixel(260, 180)), 200) << n; // the opening: light under the tip
    }
}

// The first start makes a firm of its own: the guide's first pages name it rather than say that
// no firm exists yet.
TEST(UserGuide, TheFirstPagesNameTheFirmTheFirstStartMakes)
{
    const QString firms = QString::fromUtf8(fileBytes(GuideFolder + QStringLiteral("/text/02-firms.txt")));
    ASSERT_FALSE(firms.isEmpty());
    EXPECT_TRUE(firms.contains(QStringLiteral("«") + DefaultFirmName + QStringLiteral("»")));
    EXPECT_FALSE(firms.contains(QStringLiteral("هنوز هیچ واحد شغلی ندارد")));
}
