/*
 * Keeps report declarations in one process-wide map keyed by type, where registering a type again
 * replaces its entry. A print looks its declaration up here, and its parameters can be tested
 * against the declared needs. Rows already read can gain computed columns, or lose rows, before
 * printing.
 */
#include "reports/ReportKit.h"

#include <map>


const QString CarriedFromText = QStringLiteral("جمع نقل از صفحه قبل");
const QString CarriedToText = QStringLiteral("جمع نقل به صفحه بعد");
const QString GrandTotalText = QStringLiteral("جمع کل");
const QString SumText = QStringLiteral("جمع");
const QString MsgReportEmpty = QStringLiteral("گزارش مربوطه خالي است!");

namespace {

std::map<TReportType, TReportSpec> &registry()
{
    // Built on the first call, so registration works even during static initialisation.
    static std::map<TReportType, TReportSpec> specs;
    return specs;
}

} // namespace

void RegisterReport(TReportSpec spec)
{
    const TReportType type = spec.Type;
    registry().insert_or_assign(type, std::move(spec));
}

// Null for an unregistered type. The pointer survives registration of other types, but
// re-registering this type overwrites what it points to.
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
            // One bound is enough: 0 to 50 passes, 0 to 0 fails.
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
        // Rows stay unchanged until the final assign, so r is always the original index: leaving
        // out row 2 still calls add(3) next.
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
