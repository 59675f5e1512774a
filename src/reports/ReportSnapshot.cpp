/*
 * Writes a recorded report to a file and reads it back, field by field, through a QDataStream.
 * Both directions follow one order: header, fonts, pages with their five lists, then the table. A
 * change to the order or width of a field on one side therefore needs the same change on the
 * other, and a new Version with a branch for older files. Loading hands out a document only when
 * every part was read, the values pass their checks and no bytes are left over.
 */
#include "reports/ReportSnapshot.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <functional>

const QString ReportSnapshotExtension = QStringLiteral("ndr");

namespace {

constexpr quint32 Magic = 0x544E4452; // "TNDR"
// 2 keeps the printed table (for the export to Excel) after the pages; 1 had none. 3 keeps
// whether a font is underlined (a statement's totals). 4 keeps which columns and rows of the
// table are figures (numbers in the export).
constexpr quint16 Version = 4;
// Far above any real report; a count beyond it is a damaged or foreign file.
constexpr quint32 MaxItems = 10'000'000;

QDataStream &operator<<(QDataStream &s, const ReportPen &p)
{
    // Colour and style are written with fixed widths, so the file does not depend on the size of
    // the types in memory.
    return s << quint32(p.color) << qint32(p.style) << p.width;
}
QDataStream &operator>>(QDataStream &s, ReportPen &p)
{
    quint32 color = 0;
    qint32 style = 0;
    s >> color >> style >> p.width;
    p.color = color;
    // A style outside the named Qt pens is pulled to the nearest end: 9 becomes DashDotDotLine
    // (5), -1 becomes NoPen (0).
    p.style = Qt::PenStyle(std::clamp<qint32>(style, Qt::NoPen, Qt::DashDotDotLine));
    return s;
}

template <typename T, typename Write> void writeList(QDataStream &s, const std::vector<T> &items, Write write)
{
    s << quint32(items.size());
    for (const T &item : items)
        write(item);
}

template <typename T, typename Read> bool readList(QDataStream &s, std::vector<T> &items, Read read)
{
    quint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count > MaxItems)
        return false;
    items.clear();
    // The count comes from the file, so at most 4096 places are reserved ahead. A cut file that
    // claims 9,000,000 items fails at its first missing item instead of taking the memory first.
    items.reserve(std::min<quint32>(count, 4096));
    for (quint32 i = 0; i < count; ++i) {
        T item{};
        read(item);
        if (s.status() != QDataStream::Ok)
            return false;
        items.push_back(std::move(item));
    }
    return true;
}

void writeList(QDataStream &s, const ReportPages &pages, const std::function<void(const ReportPage &)> &write)
{
    // Pages are laid out like the lists of the template above, a 32-bit count and then the items.
    s << quint32(pages.size());
    for (const ReportPage &page : pages)
        write(page);
}

bool readList(QDataStream &s, ReportPages &pages, const std::function<void(ReportPage &)> &read)
{
    quint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count > MaxItems)
        return false;
    pages.clear();
    for (quint32 i = 0; i < count; ++i) {
        ReportPage page;
        read(page);
        if (s.status() != QDataStream::Ok)
            return false;
        pages.push_back(std::move(page));
    }
    return true;
}

// Keeps a stored justification within the enum: a raw value above Right is read as Right.
quint8 justifyOf(quint8 raw) { return std::min<quint8>(raw, quint8(TabJustify::Right)); }

} // namespace

bool SaveReportSnapshot(const ReportDocument &doc, const QString &fileName, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a save that fails
    // half way leaves an earlier snapshot of that name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QDataStream s(&file);
    // Fixes how Qt types such as QString are encoded, whatever Qt the program is built with. The
    // loader must set the same version.
    s.setVersion(QDataStream::Qt_6_0);
    s << Magic << Version << doc.pageWidth << doc.pageHeight << doc.title;
    writeList(s, doc.fonts, [&](const ReportFont &f) { s << f.family << f.size << f.bold << f.underline; });
    writeList(s, doc.pages, [&](const ReportPage &page) {
        writeList(s, page.pictures, [&](const ReportPicture &p) { s << p.rect << p.image; });
        writeList(s, page.cells, [&](const ReportCell &c) {
            s << c.x << c.y << c.width << c.height << c.text << quint8(c.justify) << c.boxLines << qint32(c.shade)
              << quint32(c.shadeColor) << c.margin << qint32(c.font) << quint32(c.color) << c.pen;
        });
        writeList(s, page.lines, [&](const ReportLine &l) { s << l.x1 << l.y1 << l.x2 << l.y2 << l.pen; });
        writeList(s, page.texts, [&](const ReportText &t) {
            s << t.x << t.y << t.lineHeight << t.text << quint8(t.anchor) << qint32(t.rotation) << qint32(t.font)
              << quint32(t.color) << t.baseline;
        });
        writeList(s, page.bars, [&](const ReportBar &b) { s << b.rect; });
    });
    s << doc.table.Labels;
    s << quint32(doc.table.Rows.size());
    for (const QStringList &row : doc.table.Rows)
        s << row;
    s << doc.table.FigureColumns << doc.table.FigureRows;
    // The commit is tried only while the stream is sound. Without a commit the temporary file is
    // discarded when the QSaveFile goes out of scope.
    if (s.status() != QDataStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::shared_ptr<ReportDocument> LoadReportSnapshot(const QString &fileName, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::shared_ptr<ReportDocument>();
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QDataStream s(&file);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    // Files of versions 1 to 4 are read; a later one is refused, since its extra fields would
    // shift everything after them.
    if (s.status() != QDataStream::Ok || magic != Magic || version < 1 || version > Version)
        return fail(QStringLiteral("not a report snapshot"));
    auto doc = std::make_shared<ReportDocument>();
    s >> doc->pageWidth >> doc->pageHeight >> doc->title;
    const auto readPage = [&](ReportPage &page) -> bool {
        // The && chain keeps the order of the file and stops at the first list that fails, because
        // nothing after it could be read from the right place.
        return readList(s, page.pictures, [&](ReportPicture &p) { s >> p.rect >> p.image; })
            && readList(s, page.cells,
                        [&](ReportCell &c) {
                            quint8 justify = 0;
                            qint32 shade = 0, font = 0;
                            quint32 shadeColor = 0, color = 0;
                            s >> c.x >> c.y >> c.width >> c.height >> c.text >> justify >> c.boxLines >> shade >> shadeColor
                                >> c.margin >> font >> color >> c.pen;
                            c.justify = TabJustify(justifyOf(justify));
                            // Unknown bits are masked off and the shade is held to 0 to 100, so
                            // 250 is read as 100.
                            c.boxLines &= BoxAll;
                            c.shade = std::clamp(shade, 0, 100);
                            c.shadeColor = shadeColor;
                            c.font = font;
                            c.color = color;
                        })
            && readList(s, page.lines, [&](ReportLine &l) { s >> l.x1 >> l.y1 >> l.x2 >> l.y2 >> l.pen; })
            && readList(s, page.texts,
                        [&](ReportText &t) {
                            quint8 anchor = 0;
                            qint32 rotation = 0, font = 0;
                            quint32 color = 0;
                            s >> t.x >> t.y >> t.lineHeight >> t.text >> anchor >> rotation >> font >> color >> t.baseline;
                            t.anchor = TabJustify(justifyOf(anchor));
                            t.rotation = rotation;
                            t.font = font;
                            t.color = color;
                        })
            && readList(s, page.bars, [&](ReportBar &b) { s >> b.rect; });
    };
    // A page can fail while the stream status is still Ok, namely when one of its counts is above
    // MaxItems. The page list looks at the status alone, so the failure is remembered here.
    bool pagesOk = true;
    const bool ok = readList(s, doc->fonts,
                             [&](ReportFont &f) {
                                 s >> f.family >> f.size >> f.bold;
                                 // In files before version 3 the field is absent, and the font
                                 // keeps the value it was constructed with.
                                 if (version >= 3)
                                     s >> f.underline;
                             })
                    && readList(s, doc->pages, [&](ReportPage &page) {
                           if (!readPage(page))
                               pagesOk = false;
                       });
    bool tableOk = true;
    // A version 1 file ends after its pages, so its table stays empty. Versions 2 and 3 have the
    // table without the figure columns and rows.
    if (ok && pagesOk && version >= 2) {
        quint32 rows = 0;
        s >> doc->table.Labels >> rows;
        tableOk = s.status() == QDataStream::Ok && rows <= MaxItems;
        for (quint32 r = 0; tableOk && r < rows; ++r) {
            QStringList row;
            s >> row;
            tableOk = s.status() == QDataStream::Ok;
            doc->table.Rows << row;
        }
        if (tableOk && version >= 4) {
            s >> doc->table.FigureColumns >> doc->table.FigureRows;
            tableOk = s.status() == QDataStream::Ok;
        }
    }
    // The sizes a page is drawn at must be real ones.
    const bool sized = doc->pageWidth > 0 && doc->pageHeight > 0 && doc->pageWidth < 1000 && doc->pageHeight < 1000;
    // Bytes left after the last field also refuse the file, because they show that it was not
    // written in this layout.
    if (!ok || !pagesOk || !tableOk || !sized || s.status() != QDataStream::Ok || !s.atEnd())
        return fail(QStringLiteral("a damaged report snapshot"));
    return doc;
}
