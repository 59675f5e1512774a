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

void AddRowColumns(ReportQuery &rows, const QStringList &columns,
                   const std::function<std::optional<QVariantList>(int row)> &add)
{
    QStringList names;
    for (int c = 0; c < rows.columnCount(); ++c)
        names << rows.columnLabel(c);
    QVector<QVector<QVariant>> data;
    data.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        const std::optional<QVariantList> added = add(r);
        if (!added)
            continue;
        QVector<QVariant> row;
        row.reserve(names.size() + columns.size());
        for (int c = 0; c < names.size(); ++c)
            row << rows.fieldAt(r, c).value();
        for (const QVariant &v : *added)
            row << v;
        data << row;
    }
    rows.assign(names + columns, std::move(data));
}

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
    return dm.PrintReport(spec, params, how.Output) ? TPrintOutcome::Printed : TPrintOutcome::Cancelled;
}
