#pragma once

// A figure as the program shows it, written out by hand in a test: the digits with their
// thousands separators between right-to-left marks, so a page or a message keeps them in order
// in a right-to-left line. A minus stands before the marks.
//
//     EXPECT_EQ(cell, Figure("1,500"));      // fifteen hundred
//     EXPECT_EQ(cell, Figure("- 1,500"));    // minus fifteen hundred
//     EXPECT_EQ(cell, Figure("(1,500)"));    // a negative balance in brackets

#include <QString>

#include "common/AmountUnit.h"

inline QString Figure(const char *shown)
{
    QString text = QString::fromLatin1(shown);
    QString minus;
    if (text.startsWith(QLatin1String("- "))) {
        minus = text.left(2);
        text.remove(0, 2);
    }
    return minus + RLM + text + RLM;
}
