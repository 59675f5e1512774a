#pragma once

// Reads back the first sheet of a written workbook, as a spreadsheet would: each cell a number
// or a text, and whether the sheet runs right to left.

#include <QMap>
#include <QString>
#include <QStringList>

struct TSheetCell {
    bool Number = false;
    double Value = 0; // a number's value
    QString Text;     // a text's content, or a number's digits as stored
};

struct TSheet {
    bool RightToLeft = false;
    QMap<QString, TSheetCell> Cells; // by reference, "C2"
    QString NumberFormatOf(const QString &ref) const { return Formats.value(Styles.value(ref)); }
    QMap<QString, int> Styles;   // a cell's style index
    QMap<int, QString> Formats;  // a style index's number format code
};

// Empty (no cells) when the file is not a readable workbook.
TSheet ReadFirstSheet(const QString &path);
