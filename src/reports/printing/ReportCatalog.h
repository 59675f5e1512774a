#pragma once

// The catalog of printed reports: every report type that prints, beside the function that
// declares it. It is installed into the kit's registry once, when the program starts (and when a
// test program starts); no entry point installs anything. A new report adds its row here.

#include <QList>

#include "common/DataTypesUnit.h"
#include "reports/ReportKit.h"

struct TReportCatalogRow {
    TReportType Type = NonReport;
    // The type's declaration; a family made for its parameters gives its form for default ones.
    TReportSpec (*Declare)(TReportType type) = nullptr;
};

// Every row of the catalog, each type once.
const QList<TReportCatalogRow> &ReportCatalog();

// Registers the declaration of every row; a second call changes nothing.
void InstallReportCatalog();
