#include "reports/ReportContext.h"

#include <map>

namespace {

std::map<TReportType, TReportProcedures> &table()
{
    static std::map<TReportType, TReportProcedures> procedures;
    return procedures;
}

} // namespace

void TReportQueries::closeAll()
{
    HelpQuery.close();
    HelpQuery2.close();
    HelpQuery3.close();
    HelpQuery4.close();
}

void RegisterReportProcedures(TReportType type, TReportProcedures procedures)
{
    table()[type] = std::move(procedures);
}

const TReportProcedures *FindReportProcedures(TReportType type)
{
    const auto it = table().find(type);
    return it == table().end() ? nullptr : &it->second;
}
