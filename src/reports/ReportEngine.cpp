/*
 * Records a print as a document of pages holding cells, texts, lines, bars and pictures, by
 * letting the report's event handlers draw on a canvas. execute drives a run: each page it starts
 * opens with the header handler and closes with the footer and page-done handlers, and newPage
 * does both between two pages. The page being filled stays as objects, while earlier ones are
 * packed into bytes, in memory or in a scratch file, and unpacked when read. Position, tabs, font
 * and pen live on the canvas between calls, and each drawing call records those it needs as they
 * stand.
 */
#include "reports/ReportEngine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <string_view>
#include <unordered_map>

namespace {

constexpr double CmPerInch = 2.54;
constexpr double CmPerPoint = CmPerInch / 72.0;
// Lines are never lower than this many times the font size, so a large font does not run into
// the next line whatever the lines per inch.
constexpr double MinLineFactor = 1.2;
// Metrics are taken at a fixed high resolution, independent of any screen.
constexpr int MetricsDpi = 1200;

// The one-pixel image is never drawn on; it only lends its resolution to the font metrics, and
// every measurement shares it.
const QImage &metricsDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // Qt wants dots per metre: 1200 per inch becomes 47,244.
        image.setDotsPerMeterX(qRound(MetricsDpi / 0.0254));
        image.setDotsPerMeterY(qRound(MetricsDpi / 0.0254));
        return image;
    }();
    return device;
}

} // namespace

void InstallReportFontSubstitutes()
{
    // Qt keeps substitutions for the whole application, so the static's initialiser does the work
    // on the first call and later canvases skip it.
    static const bool once = [] {
        const QStringList naskh{QStringLiteral("Nazli"), QStringLiteral("Noto Naskh Arabic"), QStringLiteral("DejaVu Sans")};
        for (const char *name : {"Nazanin", "B Nazanin", "Mitra", "B Mitra", "Zar", "B Zar", "Lotus", "B Lotus", "Badr",
                                 "B Badr", "Yagut", "B Yagut", "Roya", "B Roya", "Traditional Arabic", "Times New Roman"})
            QFont::insertSubstitutions(QString::fromLatin1(name), naskh);
        const QStringList sans{QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")};
        for (const char *name : {"Tahoma", "Koodak", "B Koodak", "Sina", "B Sina", "Traffic", "B Traffic", "Courier New"})
            QFont::insertSubstitutions(QString::fromLatin1(name), sans);
        QFont::insertSubstitutions(QStringLiteral("B Titr"), {QStringLiteral("Titr"), QStringLiteral("Noto Kufi Arabic")});
        return true;
    }();
    (void)once;
}

// ---- pages ----

namespace {

// Pages unpacked and kept for reading again (the preview's page, a test's rows).
constexpr std::size_t UnpackedPagesKept = 8;

// Seven bits go into each byte, lowest first, and the high bit says that more follow: 300 becomes
// AC 02, while values below 128 take one byte.
void putVarint(std::string &out, std::uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

// The sign moves to the lowest bit so that small negative numbers stay short: -1 becomes 1, 1
// becomes 2, -2 becomes 3.
void putSigned(std::string &out, std::int64_t v)
{
    putVarint(out, (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63));
}

// Copies the value's bytes as they lie in memory, so T must be trivially copyable and the result
// suits only the running program.
template <typename T> void putRaw(std::string &out, const T &v)
{
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void putText(std::string &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The length counts UTF-8 bytes, not characters, because the reader must know how far to move
    // on.
    putVarint(out, std::uint64_t(utf8.size()));
    out.append(utf8.constData(), std::size_t(utf8.size()));
}

// Reads what the put functions wrote; a packed page is our own bytes, so it is read as written.
struct Reader {
    // Moves past each value as it is read. Nothing in the bytes tells what a value is, so reads
    // must follow the order and types of the writes exactly.
    const char *at;
    std::uint64_t varint()
    {
        std::uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = std::uint8_t(*at++);
            v |= std::uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return v;
        }
    }
    std::int64_t signedVarint()
    {
        const std::uint64_t v = varint();
        // An odd value makes the right side all ones, which flips the bits back: 3 becomes 1 ^ -1,
        // which is -2.
        return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
    }
    template <typename T> T raw()
    {
        T v;
        // Values lie at arbitrary byte offsets, so they are copied out instead of being read
        // through a cast pointer that might be misaligned.
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
        return v;
    }
    QString text()
    {
        const auto size = qsizetype(varint());
        // fromUtf8 copies the characters, so the page does not depend on the buffer it was read
        // from.
        const QString t = QString::fromUtf8(at, size);
        at += size;
        return t;
    }
};

// What a cell has besides its top and its text: what recurs from row to row.
struct CellLook {
    // A field added here needs a line in both of() and apply(), or it is lost when its page is
    // packed.
    double x, width, height, margin;
    int shade, font;
    QRgb shadeColor, color;
    QRgb penColor;
    double penWidth;
    std::int32_t penStyle;
    std::uint8_t justify, boxLines;

    static CellLook of(const ReportCell &c)
    {
        CellLook l;
        std::memset(&l, 0, sizeof l); // the padding too: looks compare and hash by their bytes
        l.x = c.x;
        l.width = c.width;
        l.height = c.height;
        l.margin = c.margin;
        l.shade = c.shade;
        l.font = c.font;
        l.shadeColor = c.shadeColor;
        l.color = c.color;
        l.penColor = c.pen.color;
        l.penWidth = c.pen.width;
        l.penStyle = std::int32_t(c.pen.style);
        l.justify = std::uint8_t(c.justify);
        l.boxLines = c.boxLines;
        return l;
    }
    void apply(ReportCell &c) const
    {
        c.x = x;
        c.width = width;
        c.height = height;
        c.margin = margin;
        c.shade = shade;
        c.font = font;
        c.shadeColor = shadeColor;
        c.color = color;
        c.pen = ReportPen{penColor, Qt::PenStyle(penStyle), penWidth};
        c.justify = TabJustify(justify);
        c.boxLines = boxLines;
    }
    // A view into this object, valid only while it lives. Comparing bytes is stricter than
    // comparing numbers: 0.0 and -0.0 make two looks, which costs an entry but loses nothing.
    std::string_view bytes() const { return {reinterpret_cast<const char *>(this), sizeof *this}; }
};

} // namespace

// Tables shared by all packed pages. Looks and pens may only be appended, because pages refer to
// them by number and a moved entry would change pages already packed.
struct ReportPages::Packed {
    struct Where {
        // Counts from the start of the scratch file when spilled is set, otherwise from the start
        // of the memory buffer.
        qint64 offset;
        std::uint32_t size;
        bool spilled;
    };
    std::vector<Where> where; // by page index
    std::vector<CellLook> looks;
    std::unordered_map<std::string, std::uint32_t> lookIndex; // a look's bytes -> its number
    std::uint32_t lastLook = 0;
    std::vector<ReportPen> pens;
    std::map<std::size_t, std::vector<ReportPicture>> pictures; // pictures share their images
    std::unique_ptr<QTemporaryFile> scratch;
    std::list<std::pair<std::size_t, std::unique_ptr<ReportPage>>> unpacked; // most recently read first

    std::uint32_t look(const ReportCell &c)
    {
        const CellLook l = CellLook::of(c);
        // Cells of a row come in the order of their tabs: most often the look is the one before's next.
        for (std::uint32_t guess : {lastLook + 1, lastLook})
            if (guess < looks.size() && std::memcmp(&looks[guess], &l, sizeof l) == 0)
                return lastLook = guess;
        // emplace adds only bytes not seen before, and the number it offers is the index push_back
        // then gives the look, so map and vector stay in step.
        const auto [it, added] = lookIndex.emplace(std::string(l.bytes()), std::uint32_t(looks.size()));
        if (added)
            looks.push_back(l);
        return lastLook = it->second;
    }
    std::uint32_t pen(const ReportPen &p)
    {
        for (std::uint32_t i = 0; i < pens.size(); ++i)
            if (pens[i] == p)
                return i;
        pens.push_back(p);
        return std::uint32_t(pens.size() - 1);
    }
};

ReportPages::ReportPages() : m_last(std::make_unique<ReportPage>()), m_packed(std::make_unique<Packed>()) {}

// Defined where Packed is complete, which its unique_ptr needs in order to delete it.
ReportPages::~ReportPages() = default;

void ReportPages::clear()
{
    m_count = 0;
    m_last = std::make_unique<ReportPage>();
    // Drops the looks, the pens and the unpacked pages, and closes the scratch file, which
    // QTemporaryFile then removes.
    m_packed = std::make_unique<Packed>();
    m_memory.clear();
    // clear() alone may keep the capacity, which after a long report can be large.
    m_memory.shrink_to_fit();
    m_spilled = 0;
}

// The returned page may be filled until the next call, which packs and replaces it; references to
// it are dead from then on.
ReportPage &ReportPages::emplace_back()
{
    // Before the first page m_last is only an empty filler, and packing it would add a page to the
    // count of packed ones.
    if (m_count > 0)
        pack(*m_last);
    m_last = std::make_unique<ReportPage>();
    ++m_count;
    return *m_last;
}

void ReportPages::push_back(ReportPage page)
{
    emplace_back() = std::move(page);
}

void ReportPages::pack(const ReportPage &page)
{
    Packed &pk = *m_packed;
    // Pages are packed in order, so the number packed so far is this page's index.
    const std::size_t index = pk.where.size();
    std::string out;
    out.reserve(page.cells.size() * 16 + page.texts.size() * 48 + 64);
    putVarint(out, page.cells.size());
    // unpack starts from the same -1, so even a first cell at that height comes back right.
    double y = -1;
    for (const ReportCell &c : page.cells) {
        const bool newTop = c.y != y;
        // Look number and new-top flag share one number: look 6 on a new row is 13, and look 7
        // beside it is 14, with no height stored again.
        putVarint(out, std::uint64_t(pk.look(c)) << 1 | (newTop ? 1 : 0));
        if (newTop) {
            putRaw(out, c.y);
            y = c.y;
        }
        putText(out, c.text);
    }
    putVarint(out, page.texts.size());
    for (const ReportText &t : page.texts) {
        putRaw(out, t.x);
        putRaw(out, t.y);
        putRaw(out, t.lineHeight);
        // The anchor takes the two low bits, so its values must stay below 4; an anchor of 2 with
        // the baseline flag gives 6.
        out.push_back(char(std::uint8_t(t.anchor) | (t.baseline ? 4 : 0)));
        putSigned(out, t.rotation);
        putSigned(out, t.font);
        putRaw(out, t.color);
        putText(out, t.text);
    }
    putVarint(out, page.lines.size());
    for (const ReportLine &l : page.lines) {
        for (double v : {l.x1, l.y1, l.x2, l.y2})
            putRaw(out, v);
        putVarint(out, pk.pen(l.pen));
    }
    putVarint(out, page.bars.size());
    for (const ReportBar &b : page.bars)
        for (double v : {b.rect.x(), b.rect.y(), b.rect.width(), b.rect.height()})
            putRaw(out, v);
    // Pictures are kept as objects beside the bytes, so they stay in memory even when the rest of
    // their page goes to the file.
    if (!page.pictures.empty())
        pk.pictures[index] = page.pictures;

    Packed::Where where{0, std::uint32_t(out.size()), false};
    // The file is opened when a page would push memory past the limit. Pages packed earlier stay
    // where they are; later ones try the file first.
    if (!pk.scratch && m_memory.size() + out.size() > m_memoryLimit) {
        auto scratch = std::make_unique<QTemporaryFile>();
        if (scratch->open())
            pk.scratch = std::move(scratch);
    }
    // The seek is needed because reading an earlier page moves the file position. m_spilled
    // advances only after a complete write, so the remains of a failed one are overwritten by the
    // next page.
    if (pk.scratch && pk.scratch->seek(m_spilled) && pk.scratch->write(out.data(), qint64(out.size())) == qint64(out.size())) {
        where.offset = m_spilled;
        where.spilled = true;
        m_spilled += qint64(out.size());
    } else { // no scratch file to be had: the page stays in memory
        where.offset = qint64(m_memory.size());
        m_memory += out;
    }
    pk.where.push_back(where);
}

// Mirrors pack step by step; a change to the order or type of a value in one must be made in the
// other.
std::unique_ptr<ReportPage> ReportPages::unpack(std::size_t index) const
{
    const Packed &pk = *m_packed;
    const Packed::Where &where = pk.where.at(index);
    // Owns the bytes of a spilled page while data points into them, so it must outlive the reader.
    QByteArray read;
    const char *data = nullptr;
    if (where.spilled) {
        if (!pk.scratch->seek(where.offset))
            throw std::runtime_error("the report's scratch file cannot be read");
        read = pk.scratch->read(where.size);
        // A short read is raised as an error here, since decoding would run past the end of the
        // bytes.
        if (read.size() != qsizetype(where.size))
            throw std::runtime_error("the report's scratch file cannot be read");
        data = read.constData();
    } else {
        data = m_memory.data() + where.offset;
    }
    auto page = std::make_unique<ReportPage>();
    Reader r{data};
    page->cells.resize(std::size_t(r.varint()));
    double y = -1;
    for (ReportCell &c : page->cells) {
        const std::uint64_t head = r.varint();
        pk.looks[std::size_t(head >> 1)].apply(c);
        // Without the flag the cell keeps the height of the one before it, as cells of one row do.
        if (head & 1)
            y = r.raw<double>();
        c.y = y;
        c.text = r.text();
    }
    page->texts.resize(std::size_t(r.varint()));
    for (ReportText &t : page->texts) {
        t.x = r.raw<double>();
        t.y = r.raw<double>();
        t.lineHeight = r.raw<double>();
        const auto flags = r.raw<std::uint8_t>();
        t.anchor = TabJustify(flags & 3);
        t.baseline = flags & 4;
        t.rotation = int(r.signedVarint());
        t.font = int(r.signedVarint());
        t.color = r.raw<QRgb>();
        t.text = r.text();
    }
    page->lines.resize(std::size_t(r.varint()));
    for (ReportLine &l : page->lines) {
        l.x1 = r.raw<double>();
        l.y1 = r.raw<double>();
        l.x2 = r.raw<double>();
        l.y2 = r.raw<double>();
        l.pen = pk.pens[std::size_t(r.varint())];
    }
    page->bars.resize(std::size_t(r.varint()));
    for (ReportBar &b : page->bars) {
        // Separate declarators are read in the order written; the same calls as arguments of
        // QRectF could run in any order and swap the values.
        const double x = r.raw<double>(), y0 = r.raw<double>(), w = r.raw<double>(), h = r.raw<double>();
        b.rect = QRectF(x, y0, w, h);
    }
    if (const auto it = pk.pictures.find(index); it != pk.pictures.end())
        page->pictures = it->second;
    return page;
}

// Counts pages from 0. A reference to an earlier page holds only while that page is among the
// unpacked ones, so it should not be kept across reads of many others.
const ReportPage &ReportPages::operator[](std::size_t index) const
{
    // The newest page has not been packed yet, so it is handed out directly and shows what has
    // been drawn so far.
    if (index + 1 == m_count)
        return *m_last;
    if (index >= m_count)
        throw std::out_of_range("no such page");
    auto &kept = m_packed->unpacked;
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->first == index) {
            // splice relinks the entry without moving the page, so references to it survive the
            // reordering.
            kept.splice(kept.begin(), kept, it);
            return *kept.front().second;
        }
    // unpack runs before the list changes, so a failed read leaves no empty entry behind.
    kept.emplace_front(index, unpack(index));
    // The ninth page pushes out the one read longest ago, and pointers to its cells die with it.
    if (kept.size() > UnpackedPagesKept)
        kept.pop_back();
    return *kept.front().second;
}

// ---- document ----

std::vector<const ReportCell *> ReportDocument::cellsWithText(int page, const QString &text) const
{
    // Page numbers count from 1 here, and one out of range gives an empty result. The pointers
    // lead into the stored page and last no longer than it does.
    std::vector<const ReportCell *> out;
    if (page < 1 || page > pageCount())
        return out;
    for (const ReportCell &c : pages[page - 1].cells)
        if (c.text == text)
            out.push_back(&c);
    return out;
}

std::vector<std::vector<const ReportCell *>> ReportDocument::rowsOfPage(int page) const
{
    std::vector<std::vector<const ReportCell *>> rows;
    if (page < 1 || page > pageCount())
        return rows;
    // Tops are keyed in thousandths of a centimetre, so 2.0000001 and 2 share the key 2000 despite
    // rounding noise; the map also orders the rows from top to bottom.
    std::map<long long, std::vector<const ReportCell *>> byTop;
    for (const ReportCell &c : pages[page - 1].cells)
        byTop[std::llround(c.y * 1000)].push_back(&c);
    for (auto &[top, cells] : byTop) {
        // Cells are ordered by their right edge, rightmost first, as the columns are numbered;
        // equal edges keep the order of printing.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const ReportCell *a, const ReportCell *b) { return a->x + a->width > b->x + b->width; });
        rows.push_back(std::move(cells));
    }
    return rows;
}

// ---- canvas ----

ReportCanvas::ReportCanvas() : m_doc(std::make_shared<ReportDocument>())
{
    InstallReportFontSubstitutes();
    m_font.family = QStringLiteral("Nazanin");
}

ReportCanvas::~ReportCanvas() = default;

void ReportCanvas::setPageSize(double width, double height)
{
    m_doc->pageWidth = width;
    m_doc->pageHeight = height;
}

void ReportCanvas::setMargins(double left, double right, double top, double bottom)
{
    m_marginLeft = left;
    m_marginRight = right;
    m_marginTop = top;
    m_marginBottom = bottom;
}

void ReportCanvas::setLinesPerInch(double lpi)
{
    // Zero or less is ignored because lineHeight divides by this value.
    if (lpi > 0)
        m_lpi = lpi;
}

double ReportCanvas::lineHeight() const
{
    // At 6 lines per inch a line is 0.42 cm, just enough for 10 points; a 12-point font raises it
    // to 0.51 cm.
    return std::max(CmPerInch / m_lpi, m_font.size * MinLineFactor * CmPerPoint);
}

std::shared_ptr<ReportDocument> ReportCanvas::takeDocument()
{
    auto doc = m_doc;
    // The canvas goes on with an empty document of the same page size, so later printing does not
    // touch the one handed out.
    m_doc = std::make_shared<ReportDocument>();
    m_doc->pageWidth = doc->pageWidth;
    m_doc->pageHeight = doc->pageHeight;
    return doc;
}

// Called around page boundaries, so a stop takes effect there and unwinds through whichever
// handler asked for the new page.
void ReportCanvas::checkAborted()
{
    if (m_aborted)
        throw ReportAborted();
}

void ReportCanvas::execute()
{
    m_doc->pages.clear();
    m_doc->fonts.clear();
    m_doc->table = TExportTable();
    // The font list was just emptied, so an index kept from an earlier run would point at nothing.
    m_fontIndex = -1;
    m_page = 0;
    m_aborted = false;
    // While this is set newPage only adds a bare page, so beforePrint cannot set off the header
    // and footer handlers.
    m_inEvent = true;
    if (events.beforePrint)
        events.beforePrint(*this);
    m_inEvent = false;
    checkAborted();
    startPage();
    if (events.print)
        events.print(*this);
    // Closes the page still open when the print handler returns; newPage has closed the ones
    // before it.
    finishPage();
    if (events.afterPrint)
        events.afterPrint(*this);
}

void ReportCanvas::startPage()
{
    checkAborted();
    m_doc->pages.emplace_back();
    ++m_page;
    m_x = 0;
    m_y = 0;
    m_nextTab = 0;
    if (events.printHeader) {
        // Without the flag, a header that asks for a new page would start its own handler again.
        m_inEvent = true;
        events.printHeader(*this);
        m_inEvent = false;
    }
}

void ReportCanvas::finishPage()
{
    if (events.printFooter) {
        m_inEvent = true;
        events.printFooter(*this);
        m_inEvent = false;
    }
    // A false answer ends the print after this page, footer included; checkAborted then throws and
    // afterPrint is not reached.
    if (events.pageDone && !events.pageDone(m_page))
        m_aborted = true;
    checkAborted();
}

void ReportCanvas::newPage()
{
    if (m_inEvent) { // a header or footer that needs a new page gets a bare one
        m_doc->pages.emplace_back();
        ++m_page;
        m_x = 0;
        m_y = 0;
        return;
    }
    finishPage();
    startPage();
}

int ReportCanvas::lineNum() const
{
    return int(std::floor(m_y / lineHeight() + 1e-6)) + 1;
}

void ReportCanvas::newLine()
{
    // A page starts at height 0, so the first step is taken from the top margin and not from the
    // paper's edge.
    m_y = std::max(m_y, m_marginTop) + lineHeight();
    m_x = 0;
    m_nextTab = 0;
}

ReportPage &ReportCanvas::page()
{
    // Drawing before any page has been started opens one instead of failing.
    if (m_doc->pages.empty()) {
        m_doc->pages.emplace_back();
        m_page = 1;
    }
    return m_doc->pages.back();
}

int ReportCanvas::fontIndex()
{
    // The index is kept until a font setter resets it to -1, which spares a search of the list for
    // each cell.
    if (m_fontIndex >= 0)
        return m_fontIndex;
    auto &fonts = m_doc->fonts;
    const auto it = std::find(fonts.begin(), fonts.end(), m_font);
    if (it != fonts.end()) {
        m_fontIndex = int(it - fonts.begin());
    } else {
        fonts.push_back(m_font);
        m_fontIndex = int(fonts.size()) - 1;
    }
    return m_fontIndex;
}

void ReportCanvas::setFont(const QString &family, double size)
{
    // An unchanged font leaves the cached index valid, so repeated calls for each row cost
    // nothing.
    if (m_font.family == family && m_font.size == size)
        return;
    m_font.family = family;
    m_font.size = size;
    m_fontIndex = -1;
}

void ReportCanvas::setFontSize(double size)
{
    setFont(m_font.family, size);
}

void ReportCanvas::setBold(bool bold)
{
    if (m_font.bold == bold)
        return;
    m_font.bold = bold;
    m_fontIndex = -1;
}

void ReportCanvas::setUnderline(bool underline)
{
    if (m_font.underline == underline)
        return;
    m_font.underline = underline;
    m_fontIndex = -1;
}

void ReportCanvas::setPen(QRgb color, Qt::PenStyle style, double width)
{
    // The alpha bits are forced to opaque, so a plain 0 means black and not a transparent pen.
    m_pen = ReportPen{color | 0xFF000000, style, width};
}

double ReportCanvas::textWidth(const QString &text) const
{
    QFont f(m_font.family);
    f.setPointSizeF(m_font.size);
    f.setBold(m_font.bold);
    f.setUnderline(m_font.underline);
    // The metrics come in dots: 600 of them at 1200 per inch are half an inch, or 1.27 cm.
    return QFontMetricsF(f, &metricsDevice()).horizontalAdvance(text) / MetricsDpi * CmPerInch;
}

void ReportCanvas::clearTabs()
{
    m_tabs.clear();
    m_nextTab = 0;
}

void ReportCanvas::setTab(double x, TabJustify justify, double width, double margin, std::uint8_t boxLines, int shade)
{
    // The margin arrives in hundredths of an inch and is kept in centimetres: 5 becomes 0.127.
    m_tabs.push_back(Tab{x, width, margin * CmPerInch / 100.0, justify, boxLines, shade});
}

void ReportCanvas::printTab(const QString &text)
{
    if (m_tabs.empty())
        return;
    // Past the last tab the cells start again at the first one on the same line; only newLine
    // moves down, so a row must end with it.
    if (m_nextTab >= int(m_tabs.size()))
        m_nextTab = 0;
    const Tab &t = m_tabs[m_nextTab++];
    ReportCell c;
    c.x = t.x;
    // Cells printed before the first newLine sit at the top margin, not at height 0.
    c.y = std::max(m_y, m_marginTop);
    c.width = t.width;
    c.height = lineHeight();
    c.text = text;
    c.justify = t.justify;
    c.boxLines = t.boxLines;
    c.shade = std::clamp(t.shade, 0, 100);
    c.shadeColor = m_shadeColor;
    c.margin = t.margin;
    c.font = fontIndex();
    c.color = m_color;
    c.pen = m_pen;
    page().cells.push_back(std::move(c));
}

void ReportCanvas::printHeader(const QString &text, TabJustify justify)
{
    ReportText t;
    switch (justify) {
    case TabJustify::Left: t.x = m_marginLeft; break;
    case TabJustify::Right: t.x = pageWidth() - m_marginRight; break;
    // With margins of 2 and 1 on a 21 cm page the centre is 11, the middle of the printable width
    // and not of the paper.
    case TabJustify::Center: t.x = (m_marginLeft + pageWidth() - m_marginRight) / 2; break;
    }
    t.y = m_marginTop;
    t.lineHeight = 0; // a header line hangs from the top margin
    t.text = text;
    t.anchor = justify;
    t.font = fontIndex();
    t.color = m_color;
    page().texts.push_back(std::move(t));
}

void ReportCanvas::printLeft(const QString &text, double x)
{
    // x is the text's left end here, its right end in printRight and its middle in printCenter;
    // none of them moves the line or the tabs.
    page().texts.push_back(ReportText{x, std::max(m_y, m_marginTop), lineHeight(), text, TabJustify::Left, 0, fontIndex(), m_color});
}

void ReportCanvas::printRight(const QString &text, double x)
{
    page().texts.push_back(ReportText{x, std::max(m_y, m_marginTop), lineHeight(), text, TabJustify::Right, 0, fontIndex(), m_color});
}

void ReportCanvas::printCenter(const QString &text, double x)
{
    page().texts.push_back(ReportText{x, std::max(m_y, m_marginTop), lineHeight(), text, TabJustify::Center, 0, fontIndex(), m_color});
}

void ReportCanvas::printXY(double x, double y, const QString &text)
{
    // The final flag makes y the baseline of the text instead of its top, and the rotation is
    // applied by this call alone.
    page().texts.push_back(ReportText{x, y, 0, text, TabJustify::Left, m_rotation, fontIndex(), m_color, true});
}

void ReportCanvas::drawLine(double x1, double y1, double x2, double y2)
{
    page().lines.push_back(ReportLine{x1, y1, x2, y2, m_pen});
}

void ReportCanvas::printBitmapRect(double x1, double y1, double x2, double y2, const QImage &image)
{
    if (image.isNull())
        return;
    // The two corners may come in either order; normalizing keeps width and height from turning
    // negative.
    page().pictures.push_back(ReportPicture{QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), image});
}

// ---- EAN-13 ----

int Ean13CheckDigit(const QString &twelveDigits)
{
    if (twelveDigits.size() != 12)
        return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = twelveDigits.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        // Weights alternate 1 and 3 from the left: 123456789012 gives 26 + 3 x 22 = 92, so its
        // check digit is 8.
        sum += (c.unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

QString Ean13Modules(const QString &code)
{
    // The length is tested first because the second test reads the thirteenth character.
    if (code.size() != 13 || Ean13CheckDigit(code.left(12)) != code.at(12).unicode() - u'0')
        return {};
    static const char *const L[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                      "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char *const G[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                      "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char *const Parity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                           "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    const auto digit = [&](int i) { return code.at(i).unicode() - u'0'; };
    QString out = QStringLiteral("101");
    // The first digit gets no bars of its own; it selects the pattern set for the next six. A
    // leading 1 gives LLGLGG, so the fourth of the thirteen digits is the first taken from G.
    const char *parity = Parity[digit(0)];
    for (int i = 1; i <= 6; ++i)
        out += QLatin1String(parity[i - 1] == 'L' ? L[digit(i)] : G[digit(i)]);
    out += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) {
        QString r = QLatin1String(L[digit(i)]);
        // The right half uses the L patterns with bars and spaces swapped: 0001101 becomes
        // 1110010.
        for (QChar &ch : r)
            ch = ch == u'0' ? u'1' : u'0';
        out += r;
    }
    // The closing guard completes 3 + 42 + 5 + 42 + 3 = 95 modules, the count that
    // printBarcodeEan13 walks through.
    out += QStringLiteral("101");
    return out;
}

bool ReportCanvas::printBarcodeEan13(double x, double y, double width, double height, const QString &code)
{
    QString digits = code.trimmed();
    // Twelve digits are completed with their check digit; thirteen must already carry the right
    // one. A refused code returns false before anything is drawn.
    if (digits.size() == 12) {
        const int check = Ean13CheckDigit(digits);
        if (check < 0)
            return false;
        digits += QChar(u'0' + check);
    }
    const QString modules = Ean13Modules(digits);
    if (modules.isEmpty())
        return false;
    // Eleven modules of quiet zone: the first digit stands left of the bars.
    const double module = width / (95 + 11);
    // Seven of the eleven spare modules go to the left and four remain on the right: a width of
    // 10.6 makes a module 0.1 and starts the bars 0.7 in.
    const double left = x + 7 * module;
    // The digits take a quarter of the height, but at most 0.4 cm: a height of 1 leaves them 0.25.
    const double textHeight = std::min(height * 0.25, 0.4);
    const double barHeight = height - textHeight;
    ReportPage &p = page();
    for (int i = 0; i < 95;) {
        if (modules.at(i) != u'1') {
            ++i;
            continue;
        }
        // Adjoining dark modules become one bar, so no hairline gap can show between them.
        int run = 1;
        while (i + run < 95 && modules.at(i + run) == u'1')
            ++run;
        // The guards at both ends and in the middle reach half the text height further down. A
        // space separates them from the digit bars, so no run mixes the two kinds.
        const bool guard = i < 3 || (i >= 45 && i < 50) || i >= 92;
        p.bars.push_back(ReportBar{QRectF(left + i * module, y, run * module, guard ? barHeight + textHeight / 2 : barHeight)});
        i += run;
    }
    const ReportFont saved = m_font;
    // Turns the text height into points, allowing for the line factor: 0.4 cm gives about 9.4, and
    // the size never falls below 5.
    setFontSize(std::max(5.0, textHeight / CmPerPoint / MinLineFactor));
    const double textTop = y + barHeight;
    const auto put = [&](double cx, const QString &s) {
        p.texts.push_back(ReportText{cx, textTop, textHeight, s, TabJustify::Center, 0, fontIndex(), 0xFF000000});
    };
    put(x + 3 * module, digits.left(1));
    // The left six digits span modules 3 to 45 and the right six 50 to 92, so their middles are 24
    // and 71.
    put(left + 24 * module, digits.mid(1, 6));
    put(left + 71 * module, digits.mid(7, 6));
    m_font = saved;
    // m_font was put back directly, past the setters, so the cached index of the small font has to
    // be dropped by hand.
    m_fontIndex = -1;
    return true;
}
