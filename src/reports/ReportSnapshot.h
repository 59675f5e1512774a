#pragma once

// A generated report kept as a file of its own (".ndr"): the pages exactly as recorded, so that
// a preview can open them later and show, print or save them again. Not a picture of the pages,
// and not for exchange with other programs.

#include <QString>

#include <memory>

#include "reports/ReportEngine.h"

extern const QString ReportSnapshotExtension; // "ndr"

// Writes the document; false with *error when the file cannot be written.
bool SaveReportSnapshot(const ReportDocument &doc, const QString &fileName, QString *error = nullptr);
// Reads a file written by SaveReportSnapshot; nullptr with *error for any other file, a cut one
// or one whose items are out of range.
std::shared_ptr<ReportDocument> LoadReportSnapshot(const QString &fileName, QString *error = nullptr);
