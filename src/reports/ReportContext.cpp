/*
 * Closes the row query and its three companions in one call.
 */
#include "reports/ReportContext.h"

void TReportQueries::closeAll()
{
    HelpQuery.close();
    HelpQuery2.close();
    HelpQuery3.close();
    HelpQuery4.close();
}
