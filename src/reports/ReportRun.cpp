#include "reports/ReportRun.h"

#include "common/MessageDlgUnit.h"
#include "data/storage/Session.h"
#include "reports/ReportSettingsUnit.h"

bool PrintReport(const TReportParams &params, const TPrintHow &how)
{
    return RunReport(params, how) == TPrintOutcome::Printed;
}

TPrintOutcome RunReport(const TReportParams &params, const TPrintHow &how)
{
    const TReportSpec *registered = FindReport(params.Type);
    if (!registered)
        return TPrintOutcome::Refused;
    // A family's declaration is made for the print's parameters, and a print's copy tailored to them.
    TReportSpec spec = registered->ForParams ? registered->ForParams(params) : *registered;
    if (spec.Tailor)
        spec.Tailor(spec, params);
    return RunReport(spec, params, how);
}

bool PrintReport(const TReportSpec &spec, const TReportParams &params, const TPrintHow &how)
{
    return RunReport(spec, params, how) == TPrintOutcome::Printed;
}

TPrintOutcome RunReport(const TReportSpec &spec, const TReportParams &params, const TPrintHow &how)
{
    if ((!spec.Query && !spec.Read && !spec.ReadQueries) || !HasNeededParams(spec, params))
        return TPrintOutcome::Refused;
    TReportPrintSession session(params.Type);
    if (!session.active())
        return TPrintOutcome::Refused;
    TDM_Reports &dm = DM_Reports();
    // Nothing a previous request read is taken for this one's. A query the server refused has
    // shown its error already and reads as no rows.
    dm.Queries.closeAll();
    const bool read = spec.ReadQueries ? spec.ReadQueries(params, dm.Queries)
                      : spec.Read      ? spec.Read(params, dm.HelpQuery)
                                       : dm.HelpQuery.open(spec.Query(params));
    // The costing's columns are added to rows that were read; its failure too reads as no rows.
    if (!read || (spec.Derive && !spec.Derive(params, dm.HelpQuery)) || dm.HelpQuery.isEmpty()) {
        ShowMessageDlg(how.EmptyMessage.isEmpty() ? spec.EmptyMessage : how.EmptyMessage, mtWarning, mbOK);
        return TPrintOutcome::Empty;
    }
    // What the pages print beside the rows is read now: a failure stops the print (it has been
    // said) rather than printing amounts it could not read.
    const auto openBeside = [&params](SqlCondition (*query)(const TReportParams &), ReportQuery &into) {
        if (!query)
            return true;
        const SqlCondition statement = query(params);
        return statement.isEmpty() || into.open(statement);
    };
    if (!openBeside(spec.Opening.Query, dm.HelpQuery2) || !openBeside(spec.Beside, dm.HelpQuery3))
        return TPrintOutcome::Empty;
    if (spec.BeforePrint)
        spec.BeforePrint(params);
    LoadReportSettings(ReportSettings);
    if (how.ShowOptions && CurrentReportWindows() && CurrentReportWindows()->showReportOptions(params.Type) != mrOk)
        return TPrintOutcome::Cancelled;
    // What the pages read of the program around them is taken once, now that the options are set.
    return dm.PrintReport(spec, params, PrintSurroundingsOf(TSession::Current()), how.Output) ? TPrintOutcome::Printed
                                                                                             : TPrintOutcome::Cancelled;
}
