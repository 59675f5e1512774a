// The two longest previews of a busy year, from their parameters to the last page: the whole-year
// journal over 1,000,000 accounting rows (100,000 documents of ten rows) and the business ledger
// over 1,000,000 sale rows (100,000 invoices). For each: the time to the first page (when the
// preview opens), to the whole preview, the pages, and the memory the print takes (the process's
// resident memory sampled while the pages are generated and while the preview holds them, above
// where it stood before), beside bare SQL reading the rows the report reads. SQLite always;
// PostgreSQL too when TARNOLIS_PG_HOST is set. BENCH_STREAM_DOCUMENTS sets a smaller year for a
// quick run.

#include <malloc.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <chrono>

#include "BenchKit.h"
#include "BenchYear.h"

namespace {

int documents()
{
    const int asked = qEnvironmentVariableIntValue("BENCH_STREAM_DOCUMENTS");
    return asked > 0 ? asked : 100000;
}

// The process's resident memory now, MB.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

// The report windows of the benchmark, sampling the memory every few pages and in the preview.
class SampledWindows : public BenchReportWindows
{
public:
    double peakMb = 0;
    int pages = 0;
    bool updateStatus(const QString &text) override
    {
        if (++pages % 64 == 1)
            peakMb = std::max(peakMb, residentMb());
        return BenchReportWindows::updateStatus(text);
    }
    void showPreview(const std::shared_ptr<ReportDocument> &doc) override
    {
        peakMb = std::max(peakMb, residentMb());
        BenchReportWindows::showPreview(doc);
    }
};

// Ours: the report to the preview; first page, pages, peak memory above the start and the bytes
// the packed pages take.
void ToPreview(benchmark::State &state, const TReportParams &params)
{
    InstallReportCatalog();
    LoadReportSettings(ReportSettings);
    double firstPageMs = 0, peakMb = 0, packedMb = 0, spilledMb = 0;
    int pages = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = residentMb();
        SampledWindows windows;
        const auto start = std::chrono::steady_clock::now();
        if (RunReport(params) != TPrintOutcome::Printed || !windows.previewed)
            return state.SkipWithError("the report did not print");
        firstPageMs = std::chrono::duration<double, std::milli>(windows.firstPage - start).count();
        pages = windows.previewed->pageCount();
        peakMb = windows.peakMb - before;
        packedMb = double(windows.previewed->pages.packedBytes()) / (1 << 20);
        spilledMb = double(windows.previewed->pages.spilledBytes()) / (1 << 20);
    }
    state.counters["pages"] = pages;
    state.counters["first_page_ms"] = firstPageMs;
    state.counters["peak_mb_above_start"] = peakMb;
    state.counters["packed_pages_mb"] = packedMb;
    state.counters["spilled_mb"] = spilledMb;
}

// Bare SQL: the rows the report reads, read whole, with the memory they take.
void BareRows(benchmark::State &state, QSqlDatabase db, const SqlCondition &statement)
{
    malloc_trim(0);
    const double before = residentMb();
    BareRowsRead(state, db, statement);
    state.counters["peak_mb_above_start"] = residentMb() - before;
}

// ---- the whole-year journal ----

const QString AccountingYear = QStringLiteral("BNS1403");

bool seedAccounting(QSqlDatabase db, QString &error)
{
    const int docs = documents();
    return RunBenchSql(
        db,
        {QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (1, 'دارایی'), (2, 'بدهی'), (3, 'هزینه'), (4, 'درآمد')"),
         BenchNumbers(100) + QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) "
                                            "SELECT 1 + i % 4, 100 + i, 'حساب کل ' || CAST(i AS TEXT) FROM n"),
         BenchNumbers(1000) + QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                                             "SELECT 1 + i % 4, 100 + i % 100, 1000000 + i, 'معین ' || CAST(i AS TEXT) FROM n"),
         BenchNumbers(docs) + QStringLiteral("INSERT INTO GeneralAcc_Document (GenDoc_Code, Conjunction_No, Event_Date, Doc_Type, "
                                             "Method, Total_Debit, Total_Credit, Description) SELECT i + 1, i + 1, ")
             + BenchDateOf(docs)
             + QStringLiteral(", CASE WHEN i % 3 = 0 THEN 'موقت' ELSE 'قطعي' END, 'عادي', 0, 0, 'سند شماره ' || CAST(i + 1 AS TEXT) FROM n"),
         // Row pairs balance: an even row's debit is the next row's credit.
         BenchNumbers(docs * 10)
             + QStringLiteral("INSERT INTO DetailAcc_Document (GenDoc_Code, Entry_No, Group_Code, General_Code, Sub_Code, Debit, Credit, "
                              "Event_Description) SELECT i / 10 + 1, i % 10 + 1, 1 + ((i * 37) % 1000) % 4, 100 + ((i * 37) % 1000) % 100, "
                              "1000000 + (i * 37) % 1000, CASE WHEN i % 2 = 0 THEN 1000 + (i / 2) % 5000 ELSE 0 END, "
                              "CASE WHEN i % 2 = 1 THEN 1000 + (i / 2) % 5000 ELSE 0 END, 'بابت ردیف ' || CAST(i % 10 + 1 AS TEXT) FROM n"),
         QStringLiteral("ANALYZE")},
        error);
}

TReportParams journal()
{
    TReportParams params;
    params.Type = Journal;
    return params;
}

void JournalToPreview(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, AccountingYear, seedAccounting));
    ToPreview(state, journal());
}

void JournalBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, AccountingYear, seedAccounting));
    InstallReportCatalog();
    BareRows(state, db, FindReport(Journal)->Query(journal()));
}

// ---- the business ledger ----

const QString TradeYear = QStringLiteral("BNU1403");

bool seedTrade(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(100000, 1000);
    statements << QStringLiteral("INSERT INTO Jobs (Job_Code, FirstName, LastName) VALUES (1, 'فروشگاه', 'نمونه')")
               << BenchTaxedSales(documents(), 10, QStringLiteral("1"), QStringLiteral("401 + i % 100")) << QStringLiteral("ANALYZE");
    return RunBenchSql(db, statements, error);
}

TReportParams ledger()
{
    TReportParams params;
    params.Type = JobsLedger;
    return params;
}

void LedgerToPreview(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, TradeYear, seedTrade));
    ToPreview(state, ledger());
}

void LedgerBare(benchmark::State &state, DbEngine engine)
{
    BENCH_YEAR_OR_SKIP(BoundBenchYearOn(engine, TradeYear, seedTrade));
    InstallReportCatalog();
    const TReportSpec *spec = FindReport(JobsLedger);
    if (!spec->Query)
        return state.SkipWithError("the ledger reads no single statement");
    BareRows(state, db, spec->Query(ledger()));
}

void registerOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("WholeYearJournal_BareSQL", JournalBare)->Iterations(1);
    add("WholeYearJournal_ToPreview", JournalToPreview)->Iterations(1);
    add("BusinessLedger_BareSQL", LedgerBare)->Iterations(1);
    add("BusinessLedger_ToPreview", LedgerToPreview)->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, registerOn, TBenchApp::Gui);
}
