#pragma once

// The measuring kit of the report benchmarks, one way for each of the four figures a report is
// read by, so that figures of different programs compare:
//   BareRowsRead     bare SQL: statements prepared once, values bound, every row's every column
//                    read into memory, each run (the floor beside a report);
//   ReportRowsRead   our rows: the report's own reading, as a callable answering the rows read
//                    (ReportQueryRowsRead: the rows its declaration's query reads);
//   ReportFirstPage  our first page: those rows read and the first page laid out;
//   ReportToPreview  our first page and whole preview: the report from its parameters to the
//                    preview, every page made, the first page's time (the status window's first
//                    page) and the pages as counters.
// Each sets the counter "rows" (or "pages") so a run shows that both sides did the same work.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/MessageDlgUnit.h"
#include "platform/SqlCondition.h"
#include "data/storage/Session.h"
#include "reports/DmReportsUnit.h"
#include "reports/ReportKit.h"
#include "reports/ReportRun.h"
#include "reports/ReportSettingsUnit.h"
#include "reports/printing/ReportCatalog.h"

class BenchReportWindows : public TReportWindows
{
public:
    BenchReportWindows() : m_previous(SetReportWindows(this)) {}
    ~BenchReportWindows() override { SetReportWindows(m_previous); }

    std::chrono::steady_clock::time_point firstPage{};
    std::shared_ptr<ReportDocument> previewed;

    bool runPrintSetup(TPrintSetup &) override { return true; }
    void beginStatus() override { firstPage = {}; }
    bool updateStatus(const QString &) override
    {
        if (firstPage == std::chrono::steady_clock::time_point{})
            firstPage = std::chrono::steady_clock::now();
        return true;
    }
    void endStatus() override {}
    void showPreview(const std::shared_ptr<ReportDocument> &doc) override { previewed = doc; }
    int showReportOptions(TReportType) override { return mrOk; }
    bool hasPrinter() override { return false; }
    bool printDocument(const ReportDocument &, const PrintOptions &, QString *) override { return false; }

private:
    TReportWindows *m_previous;
};

// Reads every row of an executed query into memory, as a report reads its rows; the row count.
inline int ReadAllRows(QSqlQuery &q)
{
    const int columns = q.record().count();
    QVector<QVector<QVariant>> read;
    while (q.next()) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = q.value(c);
        read.push_back(std::move(row));
    }
    return int(read.size());
}

// Ours: the report from its parameters to the preview, every page generated, each run; the pages
// and the time to the first page (the status window's first page) as counters.
inline void ReportToPreview(benchmark::State &state, const TReportParams &params)
{
    InstallReportCatalog();
    LoadReportSettings(ReportSettings);
    BenchReportWindows windows;
    double firstPageSeconds = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (RunReport(params) != TPrintOutcome::Printed)
            return state.SkipWithError("the report did not print");
        firstPageSeconds = std::chrono::duration<double>(windows.firstPage - start).count();
        pages = windows.previewed->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["first_page_ms"] = firstPageSeconds * 1000;
}

// Bare SQL beside it: the statements prepared once, then each run every statement executed with
// its values bound and every row read into memory; the rows of all as a counter. With expected
// rows (>= 0), a run that reads another count is an error: the floor does the report's work.
inline void BareRowsRead(benchmark::State &state, QSqlDatabase db, const QList<SqlCondition> &statements, int expectedRows = -1)
{
    std::vector<std::unique_ptr<QSqlQuery>> queries;
    for (const SqlCondition &statement : statements) {
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(statement.sql()))
            return state.SkipWithError(q->lastError().text().toStdString().c_str());
        queries.push_back(std::move(q));
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (std::size_t i = 0; i < queries.size(); ++i) {
            QSqlQuery &q = *queries[i];
            const QVariantList &values = statements.at(qsizetype(i)).values();
            for (int v = 0; v < values.size(); ++v)
                q.bindValue(v, values.at(v));
            if (!q.exec())
                return state.SkipWithError(q.lastError().text().toStdString().c_str());
            rows += ReadAllRows(q);
        }
        if (expectedRows >= 0 && rows != expectedRows)
            return state.SkipWithError(("bare SQL read " + std::to_string(rows) + " rows").c_str());
    }
    state.counters["rows"] = rows;
}

inline void BareRowsRead(benchmark::State &state, QSqlDatabase db, const SqlCondition &statement, int expectedRows = -1)
{
    BareRowsRead(state, db, QList<SqlCondition>{statement}, expectedRows);
}

// Ours beside it: the report's own reading, each run; read answers the rows it read, or -1 when it
// failed. With expected rows (>= 0), another count is an error.
template <typename Read>
void ReportRowsRead(benchmark::State &state, Read &&read, int expectedRows = -1)
{
    int rows = 0;
    for (auto _ : state) {
        rows = read();
        if (rows < 0)
            return state.SkipWithError("the report's rows were not read");
        if (expectedRows >= 0 && rows != expectedRows)
            return state.SkipWithError(("the report read " + std::to_string(rows) + " rows").c_str());
    }
    state.counters["rows"] = rows;
}

// Our rows of a report as its print reads them: its declaration's query, each run.
inline void ReportQueryRowsRead(benchmark::State &state, const TReportParams &params, int expectedRows = -1)
{
    InstallReportCatalog();
    const TReportSpec *spec = FindReport(params.Type);
    if (!spec)
        return state.SkipWithError("no such report");
    ReportRowsRead(
        state,
        [&] {
            TReportQueries queries;
            return queries.HelpQuery.open(spec->Query(params)) ? queries.HelpQuery.recordCount() : -1;
        },
        expectedRows);
}

// Our first page: the report's rows read and its first page laid out, each run; what the page adds
// to the rows is its layout.
inline void ReportFirstPage(benchmark::State &state, const TReportParams &params)
{
    InstallReportCatalog();
    TReportSettings settings;
    SetDefaultReportSettings(settings);
    const TReportSpec *spec = FindReport(params.Type);
    if (!spec)
        return state.SkipWithError("no such report");
    ReportRowsRead(state, [&] {
        TReportQueries queries;
        if (!queries.HelpQuery.open(spec->Query(params)))
            return -1;
        try {
            GenerateReport(*spec, params, settings, queries, PrintSurroundingsOf(TSession::Current()).Firm,
                           [](int page) { return page < 1; });
        } catch (const ReportAborted &) {
        }
        return queries.HelpQuery.recordCount();
    });
}
