#pragma once

// Whole printed rows of a recorded page, for print tests:
//
//     EXPECT_TRUE(HasRows(doc, 1, {{Figure("1"), QStringLiteral("برنج")}, ...}));
//
// A row is the texts of its cells from the right (rowsOfPage). HasRows holds when every expected
// row is a row of the page, whole and in the given order (other rows may stand between them); the
// failure lists the page's rows.

#include <QStringList>

#include <gtest/gtest.h>

#include "reports/ReportEngine.h"
#include "support/Figures.h"

using PrintedRow = QStringList;

// The texts of every row of a page, from the top; each row's cells from the right.
inline QList<PrintedRow> PrintedRowTexts(const ReportDocument &doc, int page)
{
    QList<PrintedRow> rows;
    for (const auto &row : doc.rowsOfPage(page)) {
        PrintedRow texts;
        for (const ReportCell *cell : row)
            texts << cell->text;
        rows << texts;
    }
    return rows;
}

// The first row of the page whose first (rightmost) cell is firstCell; empty when there is none.
inline PrintedRow RowStartingWith(const ReportDocument &doc, int page, const QString &firstCell)
{
    for (const PrintedRow &row : PrintedRowTexts(doc, page))
        if (!row.isEmpty() && row.first() == firstCell)
            return row;
    return {};
}

// Whether a cell or a text of the page (1-based) contains text.
inline bool PageHasText(const ReportDocument &doc, int page, const QString &text)
{
    for (const ReportCell &c : doc.pages[page - 1].cells)
        if (c.text.contains(text))
            return true;
    for (const ReportText &t : doc.pages[page - 1].texts)
        if (t.text.contains(text))
            return true;
    return false;
}

inline QString DescribeRows(const QList<PrintedRow> &rows)
{
    QString out;
    for (const PrintedRow &row : rows)
        out += QStringLiteral("  [") + row.join(QStringLiteral(" | ")) + QStringLiteral("]\n");
    return out;
}

inline ::testing::AssertionResult HasRows(const ReportDocument &doc, int page, const QList<PrintedRow> &expected)
{
    if (page < 1 || page > doc.pageCount())
        return ::testing::AssertionFailure() << "no page " << page << " of " << doc.pageCount();
    const QList<PrintedRow> rows = PrintedRowTexts(doc, page);
    qsizetype at = 0;
    for (const PrintedRow &want : expected) {
        while (at < rows.size() && rows[at] != want)
            ++at;
        if (at == rows.size())
            return ::testing::AssertionFailure()
                   << "page " << page << " has no row [" << want.join(QStringLiteral(" | ")).toStdString()
                   << "] (in this order); its rows:\n"
                   << DescribeRows(rows).toStdString();
        ++at;
    }
    return ::testing::AssertionSuccess();
}
