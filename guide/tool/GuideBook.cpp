/*
 * Turns a folder of marked-up text chapters and pictures into a paged, right-to-left Persian
 * guide, and writes the PDF, the help page table and the tip window's frames. Load reads the
 * chapters into lines and headings, html builds one HTML text from them, and Layout sets that text
 * twice so that the contents can show the page numbers found by the first pass. PaintPage and
 * HelpPageTable use the result, so Load and then Layout must come before them; WritePdf calls
 * Layout itself with its own writer. The laid-out document keeps using the device it was measured
 * for, which must therefore outlive it.
 */
#include "GuideBook.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace {

// BookTitle is the only heading written before the chapters, and layoutOnce drops exactly one
// heading block for it. ContentsTitle is therefore written as a plain paragraph; as a heading it
// would shift every page number by one heading.
const QString BookTitle = QStringLiteral("راهنمای نرم افزار تارنولیس");
const QString ContentsTitle = QStringLiteral("فهرست مطالب");
const QString BodyFonts = QStringLiteral("'Nazli', 'Noto Naskh Arabic', 'DejaVu Sans'");
const QString TitleFonts = QStringLiteral("'Titr', 'Noto Kufi Arabic', 'DejaVu Sans'");
// Pictures take the text's width and about half a page's height at most, so that a tall window
// does not leave most of a page empty before it; in the layout's own units (a 96 dpi pixel).
constexpr int PictureWidth = 620;
constexpr int PictureHeight = 440;

// The Persian digits stand in a row from U+06F0, so the distance from '0' is enough: '7' becomes
// U+06F7. Other characters stay as they are.
QString persianDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(u'\u06F0' + (c.unicode() - u'0'));
    return out;
}

// Escaping comes first, since done afterwards it would turn the <b> tags into visible text. The
// shortest match is taken, so "**a** and **b**" gives two bold words and not one long run. A **
// without its pair stays as written.
QString inline_(const QString &text)
{
    QString out = text.toHtmlEscaped();
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    out.replace(bold, QStringLiteral("<b>\\1</b>"));
    return out;
}

QString styleSheet()
{
    return QStringLiteral("body { font-family: %1; font-size: 13pt; }"
                          "h1 { font-family: %2; font-size: 22pt; color: #1f4e79; }"
                          "h2 { font-family: %2; font-size: 16pt; color: #2e75b6; }"
                          "h3 { font-family: %1; font-size: 14pt; font-weight: bold; color: #333333; }"
                          "p.caption { font-size: 10pt; color: #555555; }"
                          "td { font-size: 11pt; } td.toc1 { font-weight: bold; }")
        .arg(BodyFonts, TitleFonts);
}

} // namespace

GuideBook::GuideBook() = default;
GuideBook::~GuideBook() = default;

// Stops at the first error and reports it through error, which must not be null, with the file and
// line where there is one. After a failure the lines and headings read so far remain until the
// next Load clears them.
bool GuideBook::Load(const QString &folder, QString *error)
{
    m_folder = folder;
    m_lines.clear();
    m_headings.clear();
    const QDir text(folder + QStringLiteral("/text"));
    // The order of the names is the order of the book. It is a text order, in which "10.txt" comes
    // before "2.txt", so numbered chapters need numbers of equal width.
    const QStringList files = text.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("no chapter in %1").arg(text.path());
        return false;
    }
    // A space is needed after the signs, and a line with four of them is ordinary text. html()
    // repeats this pattern and must accept the same lines, because layoutOnce matches headings to
    // their blocks by position alone.
    static const QRegularExpression heading(QStringLiteral("^(#{1,3})\\s+(.+)$"));
    static const QRegularExpression picture(QStringLiteral("^!\\[(.*)\\]\\((.+)\\)$"));
    for (const QString &name : files) {
        QFile file(text.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(file.fileName());
            return false;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            // Trimming removes the carriage return of Windows line ends, and also any indent, so a
            // list cannot be nested by indenting it.
            const QString line = lines[i].trimmed();
            const QString where = QStringLiteral("%1:%2: ").arg(name).arg(i + 1);
            if (const auto m = heading.match(line); m.hasMatch()) {
                // The page stays 0 until layoutOnce fills it in. The line itself is also kept in
                // m_lines, from which html() writes the heading.
                m_headings.append({m.captured(2).trimmed(), int(m.captured(1).size()), {}, 0});
            } else if (line.startsWith(QStringLiteral("@help"))) {
                // Help numbers belong to the nearest heading above them: "@help 12 13" gives that
                // heading the pages 12 and 13. Without a heading there is nothing to attach them
                // to.
                if (m_headings.isEmpty()) {
                    *error = where + QStringLiteral("@help before any heading");
                    return false;
                }
                for (const QString &n : line.mid(5).split(u' ', Qt::SkipEmptyParts)) {
                    bool ok = false;
                    const int page = n.toInt(&ok);
                    // Number 1 is refused because HelpPageTable reserves it for the guide's first
                    // page.
                    if (!ok || page <= 1) {
                        *error = where + QStringLiteral("bad help page number %1").arg(n);
                        return false;
                    }
                    m_headings.last().HelpPages.append(page);
                }
                // The line is an instruction and not text, so it is left out of m_lines and never
                // printed.
                continue;
            } else if (const auto p = picture.match(line); p.hasMatch()) {
                if (!QFileInfo::exists(folder + QStringLiteral("/pictures/") + p.captured(2))) {
                    *error = where + QStringLiteral("missing picture %1").arg(p.captured(2));
                    return false;
                }
            }
            m_lines.append(line);
        }
        // The empty line ends a paragraph or list left open at the end of a file, which would
        // otherwise run on into the next chapter's first line.
        m_lines.append(QString());
    }
    return true;
}

// Called once without and once with page numbers. The two results must take up the same space, or
// the printed numbers would no longer fit the pages.
QString GuideBook::html(bool withPageNumbers) const
{
    QString out = QStringLiteral("<html><body>");
    // The first page: the title and the contents.
    out += QStringLiteral("<h1 align=\"center\">%1</h1><p align=\"center\">%2</p>").arg(BookTitle, ContentsTitle);
    out += QStringLiteral("<table width=\"100%\" cellpadding=\"1\" cellspacing=\"0\">");
    for (const GuideHeading &h : m_headings) {
        // Third-level headings are left out of the contents but still get a page in layoutOnce, so
        // they can carry help numbers.
        if (h.Level > 2)
            continue;
        // The three zeros hold the place of a number not yet known, so that the contents have as
        // many lines in the first pass as in the second.
        const QString page = withPageNumbers ? persianDigits(QString::number(h.Page)) : QStringLiteral("۰۰۰");
        const QString indent = h.Level == 1 ? QString() : QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
        // Qt lays a table's columns out left to right: the page number first, at the left edge.
        out += QStringLiteral("<tr><td width=\"8%\" align=\"left\">%1</td><td width=\"92%\" class=\"toc%2\">%3%4</td></tr>")
                   .arg(page)
                   .arg(h.Level)
                   .arg(indent, h.Title.toHtmlEscaped());
    }
    out += QStringLiteral("</table>");

    static const QRegularExpression heading(QStringLiteral("^(#{1,3})\\s+(.+)$"));
    static const QRegularExpression picture(QStringLiteral("^!\\[(.*)\\]\\((.+)\\)$"));
    QString paragraph;
    bool inList = false;
    // Lines that follow one another are gathered in paragraph and written together here, so bold
    // text may run over a line end within a paragraph. At most one of the two, a paragraph or a
    // list, is open at a time.
    const auto flush = [&] {
        if (!paragraph.isEmpty())
            out += QStringLiteral("<p>%1</p>").arg(inline_(paragraph));
        paragraph.clear();
    };
    const auto closeList = [&] {
        if (inList)
            out += QStringLiteral("</ul>");
        inList = false;
    };
    for (const QString &line : m_lines) {
        if (line.isEmpty()) {
            flush();
            closeList();
        } else if (const auto m = heading.match(line); m.hasMatch()) {
            flush();
            closeList();
            const int level = int(m.captured(1).size());
            // Each chapter starts on a new page, which also keeps the first one apart from the
            // contents.
            const QString breakBefore = level == 1 ? QStringLiteral(" style=\"page-break-before: always;\"") : QString();
            out += QStringLiteral("<h%1%2>%3</h%1>").arg(level).arg(breakBefore, m.captured(2).trimmed().toHtmlEscaped());
        } else if (const auto p = picture.match(line); p.hasMatch()) {
            flush();
            closeList();
            const QImage image(m_folder + QStringLiteral("/pictures/") + p.captured(2));
            // The smallest of three widths wins, so a picture is never enlarged. One of 1240 x
            // 1100 gets min(620, 1240, 1240 * 440 / 1100 = 496) = 496 and is then 440 high; one of
            // 300 x 200 keeps 300. The test of the height avoids a division by zero for an image
            // that could not be read.
            const int width = std::min({PictureWidth, image.width(),
                                        image.height() > 0 ? image.width() * PictureHeight / image.height() : PictureWidth});
            // The src must be the same text as the resource name given in layoutOnce, or the
            // document will not find the loaded picture.
            out += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\"></p>").arg(p.captured(2)).arg(width);
            if (!p.captured(1).isEmpty())
                out += QStringLiteral("<p align=\"center\" class=\"caption\">%1</p>").arg(inline_(p.captured(1)));
        } else if (line.startsWith(QStringLiteral("- "))) {
            flush();
            if (!inList)
                out += QStringLiteral("<ul>");
            inList = true;
            out += QStringLiteral("<li>%1</li>").arg(inline_(line.mid(2)));
        } else {
            // While a list is open, out ends with "</li>", which is 5 characters, so the text goes
            // in just before it: "<li>a</li>" becomes "<li>a b</li>". Each such line is formatted
            // alone, so bold text must begin and end on one line here.
            if (inList) // a line under a list item continues it
                out.insert(out.size() - 5, QLatin1Char(' ') + inline_(line));
            else
                paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
    }
    flush();
    closeList();
    return out + QStringLiteral("</body></html>");
}

// Builds a fresh document, splits it into pages and stores each heading's page. The device, style
// sheet and pictures are set before the HTML, since a default style sheet applies only to HTML set
// after it.
void GuideBook::layoutOnce(bool withPageNumbers)
{
    m_doc = std::make_unique<QTextDocument>();
    // Makes the text be measured at the device's resolution, the unit in which m_body is given.
    m_doc->documentLayout()->setPaintDevice(m_device);
    m_doc->setDefaultStyleSheet(styleSheet());
    QFont font(QStringLiteral("Nazli"));
    font.setFamilies({QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(13);
    m_doc->setDefaultFont(font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_doc->setDefaultTextOption(option);
    // m_body already lies inside the page's margins, so the document adds none of its own.
    m_doc->setDocumentMargin(0);
    for (const QString &line : m_lines)
        if (const auto p = QRegularExpression(QStringLiteral("^!\\[(.*)\\]\\((.+)\\)$")).match(line); p.hasMatch())
            m_doc->addResource(QTextDocument::ImageResource, QUrl(p.captured(2)),
                               QImage(m_folder + QStringLiteral("/pictures/") + p.captured(2)));
    m_doc->setHtml(html(withPageNumbers));
    // Every block reads right to left; a table's cells too.
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format;
        format.setLayoutDirection(Qt::RightToLeft);
        // Merging changes only the direction; setting a whole new format would lose the heading
        // levels and page breaks that are needed below.
        cursor.mergeBlockFormat(format);
    }
    m_doc->setPageSize(m_body);
    // Headings in the order written: the first heading block is the book's title.
    QList<QTextBlock> headingBlocks;
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            headingBlocks.append(block);
    headingBlocks.removeFirst();
    for (int i = 0; i < m_headings.size() && i < headingBlocks.size(); ++i) {
        const QRectF rect = m_doc->documentLayout()->blockBoundingRect(headingBlocks[i]);
        // The document is one tall strip cut into pages of equal height: with a page 1000 high, a
        // heading at 2350 gives int(2.35) + 1 = 3.
        m_headings[i].Page = int(rect.top() / m_body.height()) + 1;
    }
}

// The device's resolution and page layout must be final before this call, because the text area is
// measured from them here.
void GuideBook::Layout(QPagedPaintDevice *device)
{
    m_device = device;
    m_resolution = device->logicalDpiY();
    const QRectF paint = device->pageLayout().paintRectPixels(m_resolution);
    m_footer = m_resolution * 0.4; // under the text: the guide's name and the page number
    m_body = QSizeF(paint.width(), paint.height() - m_footer);
    layoutOnce(false);
    layoutOnce(true); // the contents list the pages found by the first pass: same length, same pages
}

int GuideBook::PageCount() const { return m_doc ? m_doc->pageCount() : 0; }

// Pages count from 1, and Layout must have run before.
void GuideBook::PaintPage(QPainter &painter, int page) const
{
    painter.save();
    // Moves the wanted page's part of the strip up to the top: page 3 of pages 1000 high is drawn
    // 2000 higher. The clip is in the strip's coordinates, so it is set after the move, and it
    // keeps the neighbouring pages out of the footer.
    painter.translate(0, -(page - 1) * m_body.height());
    const QRectF clip(0, (page - 1) * m_body.height(), m_body.width(), m_body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    painter.setClipRect(clip);
    m_doc->documentLayout()->draw(&painter, context);
    // Undoes the move and the clip before the footer is drawn, which lies below the clipped area
    // and would otherwise not show.
    painter.restore();
    if (page == 1)
        return;
    QFont font(QStringLiteral("Nazli"));
    font.setFamilies({QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic")});
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    const QRectF footer(0, m_body.height(), m_body.width(), m_footer);
    painter.drawLine(footer.topLeft() + QPointF(0, m_footer * 0.2), footer.topRight() + QPointF(0, m_footer * 0.2));
    // Absolute sides: right to left text would otherwise mirror both to the left edge, one over the other.
    QTextOption rtl(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignBottom);
    rtl.setTextDirection(Qt::RightToLeft);
    painter.drawText(footer, BookTitle, rtl);
    painter.drawText(footer, persianDigits(QString::number(page)), QTextOption(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignBottom));
}

QMap<int, int> GuideBook::HelpPageTable() const
{
    // Help page 1 leads to the first page. If a number stands under two headings, the later
    // heading wins, as insert replaces the earlier value.
    QMap<int, int> table{{1, 1}};
    for (const GuideHeading &h : m_headings)
        for (int number : h.HelpPages)
            table.insert(number, h.Page);
    return table;
}

// Needs a successful Load before it. The writer is kept as a member, so the document still has a
// valid device after this returns.
bool GuideBook::WritePdf(const QString &path, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The old document refers to the old writer, so it goes before that writer is replaced.
    m_doc.reset();
    m_writer = std::make_unique<QPdfWriter>(path);
    QPdfWriter &writer = *m_writer;
    writer.setTitle(BookTitle);
    writer.setCreator(QStringLiteral("Tarnolis"));
    writer.setResolution(144);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 14),
                                     QPageLayout::Millimeter));
    Layout(&writer);
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    for (int page = 1; page <= PageCount(); ++page) {
        // The writer already stands on its first page, so a new one is asked for only from the
        // second on; otherwise the PDF would begin with an empty page.
        if (page > 1)
            writer.newPage();
        PaintPage(painter, page);
    }
    painter.end();
    return true;
}

// Writes one "number=page" line for each entry, in rising order of number, below a [Pages] line.
// The text goes to a temporary file that replaces the old one only on commit, so a failed write
// leaves the old table in place; commit also reports an error of the write before it.
bool WriteHelpPageTable(const QMap<int, int> &table, const QString &path, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    QByteArray text = "[Pages]\n";
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        text += QByteArray::number(it.key()) + '=' + QByteArray::number(it.value()) + '\n';
    file.write(text);
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

// Makes count frames and starts again from the first picture when they run out: with three
// pictures, frame 4 uses the first. The names are sorted, so the same folder gives the same
// frames. Frames already saved stay if a later one fails.
bool WriteTipFrames(const QString &pictures, const QString &folder, int count, QString *error)
{
    QDir().mkpath(folder);
    const QStringList names = QDir(pictures).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        *error = QStringLiteral("no picture in %1").arg(pictures);
        return false;
    }
    // 520 x 360, the tip window's picture: one of the guide's pictures of the program's windows
    // behind a light opening in the middle where the tip stands, in a coloured frame.
    const QSize size(520, 360);
    // Centred in the frame: 80 + 360 + 80 = 520 across and 50 + 260 + 50 = 360 down.
    const QRectF opening(80, 50, 360, 260);
    for (int n = 1; n <= count; ++n) {
        const QImage window(QDir(pictures).filePath(names[(n - 1) % names.size()]));
        if (window.isNull()) {
            *error = QStringLiteral("cannot read %1").arg(names[(n - 1) % names.size()]);
            return false;
        }
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The window's top right corner (its title and first fields, right to left) fills the frame.
        const QImage cover = window.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // A window of 1000 x 500 is scaled to 720 x 360, and the part from x = 200 is taken, so
        // its left side is cut off. A window taller in proportion loses its bottom.
        painter.drawImage(QPointF(0, 0), cover, QRectF(cover.width() - size.width(), 0, size.width(), size.height()));
        // Steps of 137 degrees keep the colours of neighbouring frames far apart: 137, 274, then
        // 411 - 360 = 51.
        const QColor base = QColor::fromHsv((n * 137) % 360, 110, 200);
        painter.setPen(QPen(base.darker(130), 10));
        painter.drawRoundedRect(QRectF(5, 5, size.width() - 10, size.height() - 10), 16, 16);
        QPainterPath path;
        path.addRoundedRect(opening, 24, 24);
        painter.fillPath(path, QColor(255, 255, 250, 245));
        painter.setPen(QPen(base.darker(150), 2));
        painter.drawPath(path);
        // Painting must be finished before the image is saved.
        painter.end();
        const QString file = QDir(folder).filePath(QStringLiteral("Frame (%1).jpg").arg(n));
        if (!image.save(file, "JPG", 85)) {
            *error = QStringLiteral("cannot write %1").arg(file);
            return false;
        }
    }
    return true;
}
