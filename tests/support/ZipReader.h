#pragma once

// Reads the members of a zip file (stored or deflated) for tests that check written
// workbooks. zlib is loaded at run time, so no test needs a link to it.

#include <QByteArray>
#include <QMap>
#include <QString>

// Member name → uncompressed content; empty when the file is not a readable zip.
QMap<QString, QByteArray> ReadZipMembers(const QString &path);
