#pragma once

#include <QByteArray>
#include <QString>

// Windows-1256 (Arabic/Persian) code page, our own table: the fixed binary files
// keep their short texts in it. Characters the code page lacks become '?'.
namespace Cp1256 {
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
}
