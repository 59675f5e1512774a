/*
 * Parses three XML parts of an unzipped workbook, each in one forward pass: shared strings, styles
 * and the first worksheet. The two lookups are built first because a cell holds only indexes into
 * them. Shared text is resolved while the sheet is read, whereas a number format is resolved
 * later, through Styles and then Formats. A part absent from the archive gives empty bytes, so its
 * loop stops at once and its result stays empty.
 */
#include "support/SheetReader.h"

#include <QXmlStreamReader>

#include "support/ZipReader.h"

namespace {

QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && inItem) {
            // One item may split its text over several runs: "Ab" and "cd" join into "Abcd".
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            // Empty items are appended too, since cells refer to strings by position.
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

// Style index -> number format code, through cellXfs and numFmts.
QMap<int, QString> formats(const QByteArray &xml)
{
    QMap<int, QString> codes; // numFmtId -> code
    QMap<int, QString> byStyle;
    QXmlStreamReader r(xml);
    // Only xf elements inside cellXfs are numbered; the styles part can hold others outside it.
    bool inXfs = false;
    // Counts from 0 in document order: a third xf with numFmtId 164 sets byStyle[2] to codes[164],
    // or to an empty text if no numFmt declared 164 earlier.
    int style = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("numFmt"))
            codes[r.attributes().value(QLatin1String("numFmtId")).toInt()] = r.attributes().value(QLatin1String("formatCode")).toString();
        else if (r.isStartElement() && r.name() == QLatin1String("cellXfs"))
            inXfs = true;
        else if (r.isEndElement() && r.name() == QLatin1String("cellXfs"))
            inXfs = false;
        else if (inXfs && r.isStartElement() && r.name() == QLatin1String("xf"))
            byStyle[style++] = codes.value(r.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return byStyle;
}

} // namespace

TSheet ReadFirstSheet(const QString &path)
{
    TSheet sheet;
    const QMap<QString, QByteArray> zip = ReadZipMembers(path);
    const QStringList strings = sharedStrings(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    sheet.Formats = formats(zip.value(QStringLiteral("xl/styles.xml")));
    QXmlStreamReader r(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    TSheetCell cell;
    bool shared = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("sheetView")) {
            sheet.RightToLeft = r.attributes().value(QLatin1String("rightToLeft")) == QLatin1String("1");
        } else if (r.isStartElement() && r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            shared = r.attributes().value(QLatin1String("t")) == QLatin1String("s");
            cell = TSheetCell{};
            // Any t attribute makes the cell a text, whose Value stays 0.
            cell.Number = !r.attributes().hasAttribute(QLatin1String("t"));
            sheet.Styles[ref] = r.attributes().value(QLatin1String("s")).toInt();
        } else if (r.isStartElement() && r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            cell.Text = shared ? strings.value(v.toInt()) : v;
            cell.Value = cell.Number ? v.toDouble() : 0;
        } else if (r.isEndElement() && r.name() == QLatin1String("c")) {
            // Stored at the closing tag, so a cell without a value is still recorded.
            sheet.Cells[ref] = cell;
        }
    }
    return sheet;
}
