#pragma once

// What the report benchmarks share: report windows that stand in for the program's (no set-up,
// the preview keeps the document, the status window's first page timed), the report's run from
// its parameters to the preview, and a bare read of a statement's rows, the figure beside which a
// report's own time is read.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "common/MessageDlgUnit.h"
#include "platform/SqlCondition.h"
#include "reports/DmReportsUnit.h"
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

// Bare SQL beside it: the statement prepared with its values bound and every row read into
// memory, each run; the rows as a counter.
inline void BareRowsRead(benchmark::State &state, QSqlDatabase db, const SqlCondition &statement)
{
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(statement.sql());
        for (int i = 0; i < statement.values().size(); ++i)
            q.bindValue(i, statement.values().at(i));
        if (!q.exec())
            return state.SkipWithError(q.lastError().text().toStdString().c_str());
        rows = ReadAllRows(q);
    }
    state.counters["rows"] = rows;
}
