/*
 * Draws the pages of a laid-out ReportDocument, whose coordinates are in centimetres, through a
 * QPainter. PaintReportPage does the drawing for both outputs: RenderReportPage gives it a white
 * image, WriteReportPdf a PDF writer whose pages come from SelectedReportPages and whose paper
 * comes from ReportPageLayout. For each page it builds a Painting, which holds the scale and the
 * fonts and lays down cells and texts. The dpi handed over has to be the device's own resolution,
 * since positions are scaled by it while the point-sized fonts follow the device.
 * ParsePageSelection turns typed page ranges into a list of page numbers.
 */
#include "reports/ReportRender.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "common/DataWindowUnit.h"

namespace {

constexpr double CmPerInch = 2.54;
// Pen width 1 of the engine is this fine line.
constexpr double PenUnitCm = 0.018;
constexpr double Wide = 1000; // px beyond any text, for anchored texts that must not clip
// The smallest share of its size a cell's text is reduced to so that it fits its cell.
constexpr double MinFitScale = 0.5;

// Lives for the drawing of one page: it keeps references to the painter and the document, so both
// must outlast it.
struct Painting {
    QPainter &p;
    const ReportDocument &doc;
    // Converts the document's centimetres to device pixels: at 600 dpi it is 600 / 2.54, about
    // 236.2.
    double pxPerCm;
    std::vector<QFont> fonts;

    Painting(QPainter &painter, const ReportDocument &d, double dpi) : p(painter), doc(d), pxPerCm(dpi / CmPerInch)
    {
        // The fonts keep the order of the document's, because cells and texts name their font by
        // its index there.
        fonts.reserve(d.fonts.size());
        for (const ReportFont &f : d.fonts) {
            QFont font(f.family);
            font.setPointSizeF(f.size);
            font.setBold(f.bold);
            font.setUnderline(f.underline);
            font.setStyleStrategy(QFont::PreferAntialias);
            fonts.push_back(font);
        }
    }
    double px(double cm) const { return cm * pxPerCm; }
    QRectF rect(double x, double y, double w, double h) const { return QRectF(px(x), px(y), px(w), px(h)); }

    QPen pen(const ReportPen &rp) const
    {
        QPen pen{QColor::fromRgba(rp.color)};
        // A line never gets thinner than one pixel: width 1 is 0.018 cm, about 4.3 px at 600 dpi
        // but only 0.7 px at 96 dpi, where it is raised to 1.
        pen.setWidthF(std::max(1.0, px(PenUnitCm * rp.width)));
        pen.setStyle(rp.style);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // AlignAbsolute keeps left and right as they are; without it the page's right-to-left layout
    // direction would mirror them.
    static int align(TabJustify j)
    {
        switch (j) {
        case TabJustify::Left: return Qt::AlignLeft | Qt::AlignAbsolute;
        case TabJustify::Right: return Qt::AlignRight | Qt::AlignAbsolute;
        case TabJustify::Center: return Qt::AlignHCenter;
        }
        return Qt::AlignLeft;
    }

    // Touches the painter only where something changes. An index outside the list leaves the
    // current font in place.
    void setFont(int index, QRgb color)
    {
        if (index >= 0 && index < int(fonts.size()) && p.font() != fonts[index])
            p.setFont(fonts[index]);
        // The style is compared as well as the colour, since a dashed or dotted pen of the same
        // colour may be left from the box lines.
        if (p.pen().color().rgba() != color || p.pen().style() != Qt::SolidLine)
            p.setPen(QColor::fromRgba(color));
    }

    // Shades of neighbouring cells of a row become one rectangle, and box lines one segment per
    // straight run: a PDF page then holds a fraction of the drawing operations.
    void fills(const std::vector<ReportCell> &cells)
    {
        QRectF run;
        QRgb runColor = 0;
        const auto flush = [&] {
            if (!run.isNull())
                p.fillRect(rect(run.x(), run.y(), run.width(), run.height()), QColor::fromRgba(runColor));
            run = QRectF();
        };
        for (const ReportCell &c : cells) {
            if (c.shade <= 0) {
                flush();
                continue;
            }
            const QRgb color = LightenColor(QColor::fromRgba(c.shadeColor), c.shade).rgba();
            const QRectF r(c.x, c.y, c.width, c.height);
            // Only a cell that directly follows the run in the list can join it: same colour, same
            // top and height, and a shared edge on either side, so rows listed from the right
            // merge as well as those from the left. Cells from 2 to 5 and 5 to 9 cm become one
            // rectangle from 2 to 9. The tolerance absorbs the rounding of summed widths.
            const bool joins = !run.isNull() && color == runColor && std::abs(r.top() - run.top()) < 1e-6
                               && std::abs(r.height() - run.height()) < 1e-6
                               && (std::abs(r.right() - run.left()) < 1e-6 || std::abs(r.left() - run.right()) < 1e-6);
            if (joins) {
                run = run.united(r);
            } else {
                flush();
                run = r;
                runColor = color;
            }
        }
        flush();
    }

    struct Segments {
        // by (pen, fixed coordinate in thousandths of a cm): the runs along the other axis
        std::map<std::pair<int, long long>, std::vector<std::pair<double, double>>> vertical, horizontal;
        std::vector<ReportPen> pens;
        // Numbers the pens in order of first use, so equal pens share an index and their lines can
        // merge.
        int penIndex(const ReportPen &pen)
        {
            for (int i = 0; i < int(pens.size()); ++i)
                if (pens[i] == pen)
                    return i;
            pens.push_back(pen);
            return int(pens.size()) - 1;
        }
    };

    void boxLines(const std::vector<ReportCell> &cells)
    {
        Segments seg;
        // Rounding to thousandths brings edges reached by different sums onto one key: 4.9999999
        // and 5.0 both give 5000.
        const auto key = [](double v) { return std::llround(v * 1000); };
        for (const ReportCell &c : cells) {
            if (c.boxLines == BoxNone)
                continue;
            const int pen = seg.penIndex(c.pen);
            const double right = c.x + c.width, bottom = c.y + c.height;
            // Two neighbours with a line on their shared edge both add it here; the merging below
            // draws it once.
            if (c.boxLines & BoxLeft)
                seg.vertical[{pen, key(c.x)}].emplace_back(c.y, bottom);
            if (c.boxLines & BoxRight)
                seg.vertical[{pen, key(right)}].emplace_back(c.y, bottom);
            if (c.boxLines & BoxTop)
                seg.horizontal[{pen, key(c.y)}].emplace_back(c.x, right);
            if (c.boxLines & BoxBottom)
                seg.horizontal[{pen, key(bottom)}].emplace_back(c.x, right);
        }
        // Pens are drawn in the order the cells first used them, so where two cross, the later one
        // lies on top.
        for (int pen = 0; pen < int(seg.pens.size()); ++pen) {
            p.setPen(this->pen(seg.pens[pen]));
            for (bool vertical : {true, false}) {
                for (auto &[k, runs] : vertical ? seg.vertical : seg.horizontal) {
                    if (k.first != pen)
                        continue;
                    // Sorted by start, the runs can be merged in one pass. None of the lists is
                    // empty, since an entry is created only by adding a run to it.
                    std::sort(runs.begin(), runs.end());
                    const double at = px(k.second / 1000.0);
                    double from = runs.front().first, to = runs.front().second;
                    const auto draw = [&] {
                        if (vertical)
                            p.drawLine(QPointF(at, px(from)), QPointF(at, px(to)));
                        else
                            p.drawLine(QPointF(px(from), at), QPointF(px(to), at));
                    };
                    for (const auto &[a, b] : runs) {
                        if (a > to + 1e-6) {
                            draw();
                            from = a;
                        }
                        // The larger end is kept because a short run may lie inside a longer one:
                        // after (1,5), the run (2,3) must leave the end at 5.
                        to = std::max(to, b);
                    }
                    // The loop draws a run only on meeting a gap, so the last one is still
                    // pending.
                    draw();
                }
            }
        }
    }

    void cells(const std::vector<ReportCell> &cells)
    {
        // Shades go down first for all cells, then the lines, then the texts; painted cell by
        // cell, a shade could cover half of its neighbour's line.
        fills(cells);
        boxLines(cells);
        // The text is shaped once: the width that decides whether it fits is the width of the
        // glyphs then drawn (only a text that does not fit is shaped again, smaller).
        QTextOption option;
        option.setTextDirection(p.layoutDirection());
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); // placed in its cell below
        option.setWrapMode(QTextOption::NoWrap);
        QTextLayout layout;
        layout.setTextOption(option);
        // The glyphs are sized for the painter's device, as its own text drawing does.
        std::vector<QFont> deviceFonts;
        deviceFonts.reserve(fonts.size());
        for (const QFont &f : fonts)
            deviceFonts.emplace_back(f, p.device());
        // The line returned belongs to the one shared layout, so it holds only until the next
        // call: measure and draw it before shaping another text.
        const auto shape = [&](const QString &text, const QFont &font) {
            layout.setText(text);
            layout.setFont(font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            // Practically unlimited, so that the natural width measured afterwards is that of the
            // whole text.
            line.setLineWidth(std::numeric_limits<float>::max() / 4);
            layout.endLayout();
            return line;
        };
        for (const ReportCell &c : cells) {
            if (c.text.isEmpty())
                continue;
            // Called here mainly for the colour: the glyphs carry the layout's font but are drawn
            // with the painter's pen.
            setFont(c.font, c.color);
            const QRectF r = rect(c.x + c.margin, c.y, c.width - 2 * c.margin, c.height);
            QTextLine line = shape(c.text, c.font >= 0 && c.font < int(deviceFonts.size()) ? deviceFonts[c.font]
                                                                                         : QFont(p.font(), p.device()));
            double width = line.naturalTextWidth();
            // A text wider than its cell is set in a smaller size rather than cut at the cell's edge.
            if (width > r.width() && r.width() > 0 && c.font >= 0 && c.font < int(fonts.size())) {
                QFont smaller = fonts[c.font];
                // The size shrinks by the ratio of the widths, with 2% to spare as glyph widths
                // don't scale exactly with the size. At 10 points, a text of 120 px in a cell of
                // 100 gets 10 * 100 / 120 * 0.98, about 8.2 points. One of 300 px would need 3.3,
                // so it stops at 5 and still runs past the cell.
                smaller.setPointSizeF(std::max(fonts[c.font].pointSizeF() * MinFitScale,
                                               fonts[c.font].pointSizeF() * r.width() / width * 0.98));
                line = shape(c.text, QFont(smaller, p.device()));
                width = line.naturalTextWidth();
            }
            // The line was laid out far wider than the cell, so its place is worked out from the
            // measured width.
            double x = r.left();
            if (c.justify == TabJustify::Right)
                x = r.right() - width;
            else if (c.justify == TabJustify::Center)
                x = r.left() + (r.width() - width) / 2;
            line.draw(&p, QPointF(x, r.top() + (r.height() - line.height()) / 2));
        }
    }

    void texts(const std::vector<ReportText> &texts)
    {
        for (const ReportText &t : texts) {
            setFont(t.font, t.color);
            // Such a text starts with its baseline at the given point, which is also the pivot of
            // its rotation; the anchor and line height play no part. QPainter turns clockwise for
            // positive angles, hence the minus: a positive rotation turns the text
            // counter-clockwise. The save and restore keep the turned axes from the texts that
            // follow.
            if (t.baseline) {
                p.save();
                p.translate(px(t.x), px(t.y));
                p.rotate(-t.rotation);
                p.drawText(QPointF(0, 0), t.text);
                p.restore();
                continue;
            }
            const double h = t.lineHeight > 0 ? px(t.lineHeight) : Wide;
            // The rectangle is placed so that its aligned edge or middle falls on the anchor: at
            // 500 px, a right-anchored text gets -500 to 500 and a centred one 0 to 1000.
            QRectF r;
            switch (t.anchor) {
            case TabJustify::Left: r = QRectF(px(t.x), px(t.y), Wide, h); break;
            case TabJustify::Right: r = QRectF(px(t.x) - Wide, px(t.y), Wide, h); break;
            case TabJustify::Center: r = QRectF(px(t.x) - Wide / 2, px(t.y), Wide, h); break;
            }
            // With a line height the text is centred in the line; without one its top sits at the
            // given y.
            const int vertical = t.lineHeight > 0 ? Qt::AlignVCenter : Qt::AlignTop;
            p.drawText(r, align(t.anchor) | vertical | Qt::TextSingleLine | Qt::TextDontClip, t.text);
        }
    }
};

} // namespace

// Pages count from 1, and a number out of range draws nothing. Later steps cover earlier ones:
// pictures lie beneath the cells, free lines and texts above them, bars on top. The painter's
// state is restored at the end, so the caller's settings survive.
void PaintReportPage(QPainter &painter, const ReportDocument &doc, int page, double dpi)
{
    if (page < 1 || page > doc.pageCount())
        return;
    const ReportPage &pg = doc.pages[page - 1];
    Painting paint(painter, doc, dpi);
    painter.save();
    // Also the base direction for the cells' text layout, which reads it back from the painter.
    painter.setLayoutDirection(Qt::RightToLeft);
    // Off for lines and shades, so their edges stay sharp instead of blurring over neighbouring
    // pixels; text is smoothed separately.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const ReportPicture &pic : pg.pictures)
        painter.drawImage(QRectF(paint.px(pic.rect.x()), paint.px(pic.rect.y()), paint.px(pic.rect.width()),
                                 paint.px(pic.rect.height())),
                          pic.image);
    paint.cells(pg.cells);
    for (const ReportLine &l : pg.lines) {
        painter.setPen(paint.pen(l.pen));
        painter.drawLine(QPointF(paint.px(l.x1), paint.px(l.y1)), QPointF(paint.px(l.x2), paint.px(l.y2)));
    }
    paint.texts(pg.texts);
    for (const ReportBar &b : pg.bars)
        painter.fillRect(paint.rect(b.rect.x(), b.rect.y(), b.rect.width(), b.rect.height()), Qt::black);
    painter.restore();
}

QImage RenderReportPage(const ReportDocument &doc, int page, double dpi)
{
    // A page of 21 by 29.7 cm at 96 dpi becomes 794 by 1123 pixels.
    const QSize size(qRound(doc.pageWidth / CmPerInch * dpi), qRound(doc.pageHeight / CmPerInch * dpi));
    QImage image(size, QImage::Format_RGB32);
    // Has to be set before painting: point sizes are turned into pixels by the image's resolution,
    // and text would otherwise not match the scaled positions.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(painter, doc, page, dpi);
    return image;
}

// The margins are zero because the document's coordinates count from the paper's edge.
QPageLayout ReportPageLayout(const ReportDocument &doc)
{
    const double w = doc.pageWidth * 10, h = doc.pageHeight * 10; // mm
    for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::A6}) {
        const QSizeF s = QPageSize::size(id, QPageSize::Millimeter);
        // Sizes within 0.6 mm count as equal, which leaves room for rounding in the document's
        // centimetres.
        const auto same = [](double a, double b) { return std::abs(a - b) < 0.6; };
        if (same(s.width(), w) && same(s.height(), h))
            return QPageLayout(QPageSize(id), QPageLayout::Portrait, QMarginsF());
        // The same sheet turned: 29.7 by 21 cm is A4 landscape.
        if (same(s.width(), h) && same(s.height(), w))
            return QPageLayout(QPageSize(id), QPageLayout::Landscape, QMarginsF());
    }
    // Other sizes, a roll for instance, are taken exactly as given. They stay Portrait even when
    // wider than high, since Landscape would swap the two sides.
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}

// Keeps the order typed: "3,1-2" gives 3, 1, 2. One malformed piece empties the whole result, and
// a descending range such as "5-3" adds nothing.
QList<int> ParsePageSelection(const QString &selection, int pageCount)
{
    QList<int> pages;
    if (pageCount < 1)
        return pages;
    std::vector<bool> taken(std::size_t(pageCount) + 1, false); // a page named twice prints once
    static const QRegularExpression part(QStringLiteral(R"(^\s*(\d+)\s*(?:-\s*(\d*)\s*)?$)"));
    for (const QString &piece : selection.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = part.match(piece);
        if (!m.hasMatch())
            return {};
        // Numbers beyond the document are pulled to its nearest page: of 6 pages, "9" gives 6 and
        // "4-20" gives 4 to 6.
        const int from = std::clamp(m.captured(1).toInt(), 1, pageCount);
        int to = from;
        // The second number is missing both in "5" and in "5-"; the dash tells them apart.
        if (m.capturedLength(2) > 0)
            to = std::clamp(m.captured(2).toInt(), 1, pageCount);
        else if (piece.contains(QLatin1Char('-')))
            to = pageCount; // "5-" runs to the end
        for (int p = from; p <= to; ++p)
            if (!taken[std::size_t(p)]) {
                taken[std::size_t(p)] = true;
                pages << p;
            }
    }
    return pages;
}

// Only an empty request means the whole document. A list whose numbers are all out of range gives
// an empty result, and the PDF writer then reports that there is no page. Order and repeats are
// kept.
QList<int> SelectedReportPages(const QList<int> &pages, int count)
{
    QList<int> out;
    for (int p : pages)
        if (p >= 1 && p <= count)
            out << p;
    if (pages.isEmpty())
        for (int p = 1; p <= count; ++p)
            out << p;
    return out;
}

bool WriteReportPdf(const ReportDocument &doc, const QString &path, const PdfOptions &options, QString *error)
{
    // Settled before the writer exists, so a request without a valid page fails without touching
    // the file at the path.
    const QList<int> pages = SelectedReportPages(options.pages, doc.pageCount());
    if (pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("no page to write");
        return false;
    }
    // Serves both as the writer's resolution and as the scale of the drawing; the two must stay
    // equal.
    constexpr int Dpi = 600;
    // The PDF writer grows and frees a page-sized buffer per page; without this the allocator hands
    // the memory back to the system and asks for it again every page, a third of the writing time.
    static const bool tuned = [] {
        // These settings hold for the whole process and are made once, at the first export: up to
        // 64 MiB of freed memory stays at the heap's top, and blocks below 32 MiB come from the
        // heap instead of a mapping of their own.
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        return true;
    }();
    (void)tuned;
    QPdfWriter writer(path);
    writer.setResolution(Dpi);
    writer.setCreator(options.creator);
    writer.setTitle(doc.title);
    // Set before the painter begins, because that opens the first page with the layout then in
    // force.
    writer.setPageLayout(ReportPageLayout(doc));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    bool first = true;
    for (int p : pages) {
        // The painter's start has already opened page one; a call before it would leave a blank
        // sheet in front.
        if (!first)
            writer.newPage();
        first = false;
        PaintReportPage(painter, doc, p, Dpi);
    }
    // Ending the painter finishes the document, so its result is part of the answer.
    return painter.end();
}
