#pragma once

// The report engine: a report object on which the header, body and footer procedures print
// (tab cells with box lines and shading, text at positions, header lines at the top margin,
// rotated text, pictures, EAN-13 bar codes), lines per inch, margins, and the page events with
// the page break a body asks for in the middle of its walk. It draws nothing itself: every page
// is kept as a list of items in centimetres (ReportDocument), which the back ends of
// ReportRender paint on a preview image, a PDF file or a printer, and which tests read as
// recorded cells and texts.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/UtilsUnit.h"

enum class TabJustify : std::uint8_t { Left, Center, Right };

// Box lines of a tab cell, a bit set.
enum BoxLine : std::uint8_t { BoxNone = 0, BoxLeft = 1, BoxRight = 2, BoxTop = 4, BoxBottom = 8, BoxAll = 15 };

struct ReportFont {
    QString family;
    double size = 10; // points
    bool bold = false;
    bool underline = false; // totals that close a section are underlined
    bool operator==(const ReportFont &) const = default;
};

struct ReportPen {
    QRgb color = 0xFF000000;
    Qt::PenStyle style = Qt::SolidLine;
    double width = 1; // in the engine's pen units: 1 is a fine line
    bool operator==(const ReportPen &) const = default;
};

// One printed tab cell: its box in centimetres from the page's top-left corner, its text, the
// justification inside the inner margins, the box lines and the shade (percent of the shading
// colour, 0 = no fill).
struct ReportCell {
    double x = 0, y = 0, width = 0, height = 0;
    QString text;
    TabJustify justify = TabJustify::Left;
    std::uint8_t boxLines = BoxNone;
    int shade = 0;
    QRgb shadeColor = 0xFFFFFFFF;
    double margin = 0; // cm on each side
    int font = 0;      // index into ReportDocument::fonts
    QRgb color = 0xFF000000;
    ReportPen pen;
};

// Text at a point. anchor is where x lies on the text (its left end, centre or right end).
// y is the top of the line the text is centred in (of height lineHeight; 0 = the text's own
// height, for header lines hanging from the top margin), or its baseline when baseline is set;
// a rotated text turns about its anchor point on the baseline.
struct ReportText {
    double x = 0, y = 0, lineHeight = 0;
    QString text;
    TabJustify anchor = TabJustify::Left;
    int rotation = 0; // degrees, counter-clockwise
    int font = 0;
    QRgb color = 0xFF000000;
    bool baseline = false;
};

struct ReportLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ReportPen pen;
};

struct ReportPicture {
    QRectF rect; // cm
    QImage image;
};

struct ReportBar {
    QRectF rect; // cm, filled black
};

// The items of one page, each kind in the order it was printed. Pictures are painted first
// (a background logo stays behind the text), then cells, lines, texts and bars.
struct ReportPage {
    std::vector<ReportPicture> pictures;
    std::vector<ReportCell> cells;
    std::vector<ReportLine> lines;
    std::vector<ReportText> texts;
    std::vector<ReportBar> bars;
};

// The pages of a document. Only the last page is kept as items; a page before it is packed when
// the next one starts: the look its cells share with others (box, justification, lines, shade,
// font, colours) is kept once for the document and each cell as that look's number, its top
// (when the row changes) and its text. A packed page is unpacked when it is read; the last few
// read stay unpacked, so a reference to a page read lasts while a handful of others are read
// after it. Past the memory limit the packed pages go to a scratch file: a report of tens of
// thousands of pages keeps a few tens of MB however long it is.
class ReportPages
{
public:
    // Packed pages kept in memory before the rest go to the scratch file, bytes.
    static constexpr std::size_t DefaultMemoryLimit = 32u << 20;

    ReportPages();
    ~ReportPages();
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const ReportPage &operator[](std::size_t index) const;
    const ReportPage &front() const { return (*this)[0]; }
    const ReportPage &back() const { return *m_last; }
    // The last page, the one still printed on.
    ReportPage &back() { return *m_last; }
    // Packs the last page and starts a new empty one.
    ReportPage &emplace_back();
    void push_back(ReportPage page);
    void clear();
    // Bytes of the packed pages, in memory and in the scratch file (what a report's pages cost).
    std::size_t packedBytes() const { return m_memory.size() + std::size_t(m_spilled); }
    std::size_t spilledBytes() const { return std::size_t(m_spilled); }
    void setMemoryLimit(std::size_t bytes) { m_memoryLimit = bytes; }

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ReportPage;
        using difference_type = std::ptrdiff_t;
        using pointer = const ReportPage *;
        using reference = const ReportPage &;
        const_iterator(const ReportPages *pages, std::size_t index) : m_pages(pages), m_index(index) {}
        reference operator*() const { return (*m_pages)[m_index]; }
        pointer operator->() const { return &(*m_pages)[m_index]; }
        const_iterator &operator++() { ++m_index; return *this; }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const ReportPages *m_pages;
        std::size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

private:
    struct Packed;
    void pack(const ReportPage &page);
    std::unique_ptr<ReportPage> unpack(std::size_t index) const;

    std::size_t m_count = 0;
    std::unique_ptr<ReportPage> m_last; // page m_count - 1 (an empty page when there is none)
    std::unique_ptr<Packed> m_packed;
    std::string m_memory;
    qint64 m_spilled = 0;
    std::size_t m_memoryLimit = DefaultMemoryLimit;
};

// The generated report: the pages and the fonts their items name, and the printed table (its
// captions, its rows and grand totals as printed, without the marks that order them on paper)
// that goes to Excel.
struct ReportDocument {
    double pageWidth = 21, pageHeight = 29.7; // cm, as printed (landscape already swapped)
    std::vector<ReportFont> fonts;
    ReportPages pages;
    QString title;
    TExportTable table;

    int pageCount() const { return int(pages.size()); }
    // The cells of a page (1-based) whose text is exactly text, in print order.
    std::vector<const ReportCell *> cellsWithText(int page, const QString &text) const;
    // Every cell of a page laid out as printed rows: cells grouped by their top, rows from the top
    // of the page, each row's cells from the right (the reading order of a right-to-left page).
    std::vector<std::vector<const ReportCell *>> rowsOfPage(int page) const;
};

// Raised by a report whose generation was cancelled (status window, set-up window).
class ReportAborted : public std::runtime_error
{
public:
    ReportAborted() : std::runtime_error("report aborted") {}
};

// The report object. Lengths are in centimetres from the page's top-left corner; y grows downwards.
// The current line spans from yPos() to yPos() + lineHeight(); newLine moves below it.
class ReportCanvas
{
public:
    struct Events {
        std::function<void(ReportCanvas &)> beforePrint, printHeader, print, printFooter, afterPrint;
        // After each page is finished; answer false to abort (the status window's cancel).
        std::function<bool(int page)> pageDone;
    };

    ReportCanvas();
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas &) = delete;
    ReportCanvas &operator=(const ReportCanvas &) = delete;

    // ---- page set-up, before execute ----
    void setPageSize(double width, double height);
    double pageWidth() const { return m_doc->pageWidth; }
    double pageHeight() const { return m_doc->pageHeight; }
    void setMargins(double left, double right, double top, double bottom);
    double marginLeft() const { return m_marginLeft; }
    double marginRight() const { return m_marginRight; }
    double marginTop() const { return m_marginTop; }
    double marginBottom() const { return m_marginBottom; }
    void setMarginTop(double cm) { m_marginTop = cm; }
    void setMarginRight(double cm) { m_marginRight = cm; }
    void setMarginLeft(double cm) { m_marginLeft = cm; }
    // Line height by lines per inch (1..6 in practice); lines never get lower than the font needs.
    void setLinesPerInch(double lpi);
    double linesPerInch() const { return m_lpi; }
    double lineHeight() const;
    void setTitle(const QString &title) { m_doc->title = title; }

    // ---- running the report ----
    Events events;
    // Generates every page through the events. Throws what the events throw, ReportAborted
    // when pageDone answered false or abort() was called.
    void execute();
    void abort() { m_aborted = true; }
    bool aborted() const { return m_aborted; }
    // The pages generated so far (all of them after execute).
    const ReportDocument &document() const { return *m_doc; }
    // The same document, for a reader that outlives this object (a preview shown while the rest
    // of the pages are generated); takeDocument hands on this very document.
    std::shared_ptr<const ReportDocument> sharedDocument() const { return m_doc; }
    std::shared_ptr<ReportDocument> takeDocument();
    // The printed table the report keeps for the export.
    TExportTable &table() { return m_doc->table; }

    // ---- position ----
    double yPos() const { return m_y; }
    void setYPos(double y) { m_y = y; }
    double xPos() const { return m_x; }
    void setXPos(double x) { m_x = x; }
    // Line number of the current line on the page, counted from the top edge in line heights.
    int lineNum() const;
    int currentPage() const { return m_page; }
    void newLine();
    // Ends the page (its footer runs), starts the next one and runs its header: called by a body
    // in the middle of its walk, so the footer and header see the body's state at that moment.
    void newPage();

    // ---- fonts, colours, pen ----
    void setFont(const QString &family, double size);
    void setFontSize(double size);
    void setBold(bool bold);
    void setUnderline(bool underline);
    void setFontColor(QRgb color) { m_color = color | 0xFF000000; }
    void setFontRotation(int degrees) { m_rotation = degrees; }
    const ReportFont &font() const { return m_font; }
    void setPen(QRgb color, Qt::PenStyle style, double width);
    void setTabShadeColor(QRgb color) { m_shadeColor = color | 0xFF000000; }
    // Width of the text in the current font, cm.
    double textWidth(const QString &text) const;

    // ---- tab cells ----
    void clearTabs();
    void clearAllTabs() { clearTabs(); }
    // A cell from x (its left edge) of width cm; margin in hundredths of an inch; shade in percent.
    void setTab(double x, TabJustify justify, double width, double margin, std::uint8_t boxLines, int shade);
    // Prints the next cell of the current line (cells are used in the order they were set; a new
    // line starts again with the first).
    void printTab(const QString &text);
    int tabCount() const { return int(m_tabs.size()); }

    // ---- text ----
    // A line of text at the top margin, placed at the left or right margin or centred on the page.
    void printHeader(const QString &text, TabJustify justify);
    // Text on the current line whose left end, right end or centre is at x.
    void printLeft(const QString &text, double x);
    void printRight(const QString &text, double x);
    void printCenter(const QString &text, double x);
    // Text whose baseline-left end is at (x, y), turned by the font rotation.
    void printXY(double x, double y, const QString &text);

    // ---- drawing ----
    void drawLine(double x1, double y1, double x2, double y2);
    void printBitmapRect(double x1, double y1, double x2, double y2, const QImage &image);
    // An EAN-13 bar code of 13 digits in the box: guard bars longer, digits printed under the bars.
    // False (nothing drawn) when code is not 12 or 13 digits; a 12-digit code gets its check digit.
    bool printBarcodeEan13(double x, double y, double width, double height, const QString &code);

private:
    struct Tab {
        double x, width, margin;
        TabJustify justify;
        std::uint8_t boxLines;
        int shade;
    };
    ReportPage &page();
    int fontIndex();
    void startPage();
    void finishPage();
    void checkAborted();

    std::shared_ptr<ReportDocument> m_doc;
    double m_marginLeft = 1, m_marginRight = 1, m_marginTop = 1, m_marginBottom = 1;
    double m_lpi = 6;
    double m_x = 0, m_y = 0;
    int m_page = 0;
    ReportFont m_font;
    int m_fontIndex = -1;
    QRgb m_color = 0xFF000000;
    int m_rotation = 0;
    ReportPen m_pen;
    QRgb m_shadeColor = 0xFF808080;
    std::vector<Tab> m_tabs;
    int m_nextTab = 0;
    bool m_inEvent = false;
    bool m_aborted = false;
};

// The EAN-13 check digit of twelve digits; -1 when they are not twelve digits.
int Ean13CheckDigit(const QString &twelveDigits);
// The 95 modules of an EAN-13 code ('1' bar, '0' space); empty for an invalid code.
QString Ean13Modules(const QString &thirteenDigits);

// Persian font names of the report settings stood in by the fonts this system has.
void InstallReportFontSubstitutes();
