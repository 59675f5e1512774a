#include "reports/ReportKit.h"

#include <map>

#include "common/MessageDlgUnit.h"
#include "reports/ReportSettingsUnit.h"

const QString CarriedFromText = QStringLiteral("جمع نقل از صفحه قبل");
const QString CarriedToText = QStringLiteral("جمع نقل به صفحه بعد");
const QString GrandTotalText = QStringLiteral("جمع کل");
const QString SumText = QStringLiteral("جمع");

namespace {

std::map<TReportType, TReportSpec> &registry()
{
    static std::map<TReportType, TReportSpec> specs;
    return specs;
}

} // namespace

void RegisterReport(TReportSpec spec)
{
    const TReportType type = spec.Type;
    registry().insert_or_assign(type, std::move(spec));
}

const TReportSpec *FindReport(TReportType type)
{
    const auto it = registry().find(type);
    return it == registry().end() ? nullptr : &it->second;
}

bool HasNeededParams(const TReportSpec &spec, const TReportParams &params)
{
    for (TNeed need : spec.Needs) {
        switch (need) {
        case TNeed::Dates:
            if (params.FromDate.isEmpty() || params.ToDate.isEmpty())
                return false;
            break;
        case TNeed::DocumentRange:
            if (params.FromDocCode == 0 && params.ToDocCode == 0)
                return false;
            break;
        case TNeed::Persons:
            if (params.Persons.isEmpty())
                return false;
            break;
        }
    }
    return true;
}

bool PrintReport(const TReportParams &params, const TPrintHow &how)
{
    const TReportSpec *spec = FindReport(params.Type);
    return spec && PrintReport(*spec, params, how);
}

bool PrintReport(const TReportSpec &spec, const TReportParams &params, const TPrintHow &how)
{
    if ((!spec.Query && !spec.ReadQueries) || !HasNeededParams(spec, params))
        return false;
    TReportPrintSession session(params.Type);
    if (!session.active())
        return false;
    TDM_Reports &dm = DM_Reports();
    // Nothing a previous request read is taken for this one's.
    dm.Queries.closeAll();
    if (!(spec.ReadQueries ? spec.ReadQueries(params, dm.Queries) : dm.HelpQuery.open(spec.Query(params))))
        return false;
    if (dm.HelpQuery.isEmpty()) {
        ShowMessageDlg(spec.EmptyMessage, mtWarning, mbOK);
        return false;
    }
    LoadReportSettings(ReportSettings);
    if (how.ShowOptions && CurrentReportWindows() && CurrentReportWindows()->showReportOptions(params.Type) != mrOk)
        return false;
    return dm.PrintReport(spec, params, how.Output);
}
