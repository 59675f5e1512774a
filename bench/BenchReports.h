#pragma once

// What the report benchmarks share: report windows that stand in for the program's (no set-up,
// the preview keeps the document, the status window's first page timed) and a bare read of a
// statement's rows, the figure beside which a report's own time is read.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <chrono>
#include <memory>

#include "common/MessageDlgUnit.h"
#include "reports/DmReportsUnit.h"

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
