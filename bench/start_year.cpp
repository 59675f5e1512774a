// The start of the program on a busy year: 1,000,000 sale rows in 100,000 invoices, 200,000
// purchase rows and 100,000 goods with reorder limits (about half of them short). The program's
// own start-up path runs headless in this process, from the splash window through the choice of
// the kept firm and year, the sign-in and the long-lived windows to the main window's first
// showing with its reminders (the stock-shortage list among them, closed as soon as it shows),
// beside a trivial window shown the same way. Then the two lists a start or a user opens on
// such a year, each beside the bare SQL that reads the stock figures they are made from: the
// stock-shortage list and the goods statistics.
//
// The SQLite year is made once and kept under /tmp (named by the schema version and the sizes)
// for later runs; PostgreSQL (when TARNOLIS_PG_HOST is set) gets the same rows for the lists.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

#include "BenchDataRoot.h"
#include "BenchKit.h"
#include "BenchYear.h"
#include "common/DateUnit.h"
#include "data/DataModule.h"
#include "data/MethodsConnection.h"
#include "data/MethodsGoodsBalance.h"
#include "data/storage/Session.h"
#include "data/storage/TemplateGoodsStock.h"
#include "shell/SelectFirmPeriodUnit.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/ProgramStartup.h"
#include "shell/ui/ProgramWindows.h"
#include "trade/WarnStockShortageUnit.h"
#include "trade/ui/WarnStockShortageForm.h"

namespace {

constexpr int Goods = 100000;
constexpr int Sales = 100000;
constexpr int RowsPerSale = 10;
constexpr int Purchases = 20000;
constexpr int RowsPerPurchase = 10;
const QString Year = QStringLiteral("BST1403");
const QString User = QStringLiteral("bench");
const QString Password = QStringLiteral("bench-password");

// A day of 1403 from a number 0 .. 359, as "1403/mm/dd".
QString DayOf(const QString &n)
{
    const QString month = QStringLiteral("(%1) / 30 + 1").arg(n), day = QStringLiteral("(%1) % 30 + 1").arg(n);
    return QStringLiteral("'1403/' || CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS TEXT) || '/' || "
                          "CASE WHEN %2 < 10 THEN '0' ELSE '' END || CAST(%2 AS TEXT)")
        .arg(month, day);
}

// The year's rows: goods in a hundred groups, each bought twice by 15 and sold about ten times by
// one to three, its reorder limit 0 .. 19.
QStringList YearRows()
{
    return {
        BenchNumbers(100) + QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) "
                                           "SELECT 4, 401 + i, 'گروه کالا ' || CAST(i AS TEXT) FROM n"),
        BenchNumbers(Goods) + QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, "
                                             "Unit_Name, Barcode, SalePrice, PurchasePrice, ReorderLimit) "
                                             "SELECT 4, 401 + i % 100, 4000001 + i, 'کالای شماره ' || CAST(i AS TEXT), 'عدد', "
                                             "CAST(6260000000000 + i AS TEXT), 1500, 1000, i % 20 FROM n"),
        BenchNumbers(Purchases) + QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Entry_Type, "
                                                 "EntryType_Tag, Warehouse_Code) SELECT i + 1, i + 1, %1, 'x', 1, 1 FROM n")
                                      .arg(DayOf(QStringLiteral("i * 360 / %1").arg(Purchases))),
        BenchNumbers(Purchases * RowsPerPurchase)
            + QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, "
                             "Price) SELECT i / %1 + 1, i % %1 + 1, 401 + (i % %2) % 100, 4000001 + i % %2, 'عدد', 15, 1000 + i % 100 "
                             "FROM n")
                  .arg(RowsPerPurchase)
                  .arg(Goods),
        BenchNumbers(Sales) + QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date, Person_Code, Exit_Type, "
                                             "ExitType_Tag, Warehouse_Code) SELECT i + 1, i + 1, %1, NULL, 'x', 3, 1 FROM n")
                                  .arg(DayOf(QStringLiteral("i * 360 / %1").arg(Sales))),
        BenchNumbers(Sales * RowsPerSale)
            + QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, Price) "
                             "SELECT i / %1 + 1, i % %1 + 1, 401, 4000001 + (CAST(i AS BIGINT) * 7919) % %2, 'عدد', 1 + i % 3, 1500 "
                             "FROM n")
                  .arg(RowsPerSale)
                  .arg(Goods),
    };
}

// A data root as the program keeps one, with the stock-shortage reminder on; the triggers keep
// the stock figures as the rows go in, as the windows' posts do.
bool PrepareRoot(const QString &root, QString *error)
{
    SetDataRoot(root);
    ResetSharedGlobals();
    const auto rows = [](QSqlDatabase &db, QString *error) {
        return db.transaction() && RunBenchSql(db, YearRows(), *error) && db.commit();
    };
    const auto reminders = [](TSystemSettings &settings) {
        settings.WarnReorderLimit = true;
        settings.ShowTipOfTheDayOnStartup = false;
    };
    return PrepareBenchDataRoot(Year, QStringLiteral("BST"), User, Password, rows, reminders, error);
}

// The data root, made once and kept under /tmp for later runs (made aside and renamed, so a
// run stopped midway leaves none half made).
QString KeptRoot(QString *error)
{
    static QString kept;
    if (!kept.isEmpty())
        return kept;
    const QString root = QStringLiteral("/tmp/tarnolis-bench-start-y%1-g%2-s%3").arg(YearSchemaVersion).arg(Goods).arg(Sales * RowsPerSale);
    if (!QFileInfo::exists(root + QStringLiteral("/ready"))) {
        QDir(root).removeRecursively();
        const QString making = root + QStringLiteral(".making");
        QDir(making).removeRecursively();
        if (!QDir().mkpath(making) || !PrepareRoot(making + QLatin1Char('/'), error))
            return {};
        QFile ready(making + QStringLiteral("/ready"));
        if (!ready.open(QIODevice::WriteOnly) || !QDir().rename(making, root)) {
            *error = QStringLiteral("the year could not be kept");
            return {};
        }
    }
    kept = root + QLatin1Char('/');
    return kept;
}

// The sign-in answered with the bench user, as the user types it (still checked against the year).
class BenchSignIn : public TProgramWindows
{
public:
    bool SignInDialog(const QStringList &, const QString &, TLoginEntry &Entry) override
    {
        if (m_answered)
            return false;
        m_answered = true;
        Entry.UserName = User;
        Entry.PassWord = Password;
        return true;
    }

private:
    bool m_answered = false;
};

// Closes each reminder as soon as it shows, as a user glancing at it would; counts the
// stock-shortage lists.
class ReminderCloser : public QObject
{
public:
    ReminderCloser() { qApp->installEventFilter(this); }
    ~ReminderCloser() override { qApp->removeEventFilter(this); }
    int shortageLists = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isModal()) {
                if (qobject_cast<TFrmWarnStockShortage *>(dialog))
                    ++shortageLists;
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        return QObject::eventFilter(watched, event);
    }
};

#define ROOT_OR_SKIP()                                                                                      \
    QString error;                                                                                          \
    const QString root = KeptRoot(&error);                                                                  \
    if (root.isEmpty())                                                                                     \
        return state.SkipWithError(error.toStdString().c_str());                                           \
    QuietDialogs quiet

// From the splash window to the main window usable, its reminders shown and closed.
void StartProgram(benchmark::State &state)
{
    ROOT_OR_SKIP();
    int shortage = 0;
    double signedInMs = 0;
    for (auto _ : state) {
        SetDataRoot(root);
        ResetSharedGlobals();
        BenchSignIn windows;
        ReminderCloser closer;
        QElapsedTimer started;
        started.start();
        {
            TProgram program;
            if (!program.Start())
                return state.SkipWithError("the program did not start");
            signedInMs += double(started.nsecsElapsed()) / 1e6;
            program.ShowMainWindow();
            QCoreApplication::processEvents();
            state.SetIterationTime(double(started.nsecsElapsed()) / 1e9);
            program.MainWindow()->hide();
        }
        shortage += closer.shortageLists;
    }
    state.counters["shortage_lists_shown"] = benchmark::Counter(shortage, benchmark::Counter::kAvgIterations);
    // Up to the long-lived windows (the sign-in's password check at its real cost among them);
    // the rest is the main window's first showing with its reminders.
    state.counters["signed_in_ms"] = benchmark::Counter(signedInMs, benchmark::Counter::kAvgIterations);
}

// A window that does nothing, shown the same way.
void StartTrivialWindow(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer started;
        started.start();
        QMainWindow window;
        window.resize(1280, 800);
        window.show();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(started.nsecsElapsed()) / 1e9);
    }
}

// ---- the lists, on the program's bound year ----

struct TBound {
    std::unique_ptr<TDataModule> module;
    std::unique_ptr<TBenchYear> pg;
    QString error;
};

// The bound years; emptied before the application ends, while their connections can still close.
std::map<DbEngine, TBound> &BoundYears()
{
    static std::map<DbEngine, TBound> bound;
    return bound;
}

// The SQLite year kept under /tmp, or the PostgreSQL schema with the same rows, bound as the program binds it.
TBound &BoundOn(DbEngine engine)
{
    std::map<DbEngine, TBound> &bound = BoundYears();
    TBound &b = bound[engine];
    if (b.module || b.pg || !b.error.isEmpty())
        return b;
    if (engine == DbEngine::SQLite) {
        const QString root = KeptRoot(&b.error);
        if (root.isEmpty())
            return b;
        SetDataRoot(root);
        ResetSharedGlobals();
        LoadConnectionInfo(CurrentConnInfo);
        b.module = std::make_unique<TDataModule>();
        if (!TMethods::ConnectToDataBaseAll(CurrentConnInfo))
            b.error = QStringLiteral("the year did not bind");
        return b;
    }
    // One data module at a time holds the program's connection: the SQLite year's goes first.
    if (auto sqlite = bound.find(DbEngine::SQLite); sqlite != bound.end() && sqlite->second.module) {
        sqlite->second.module.reset();
        sqlite->second.error = QStringLiteral("the SQLite year was let go for PostgreSQL");
    }
    // The rows go in with the triggers off, and the figures are computed once from them.
    b.pg = OpenBenchYear(engine, Year, [](QSqlDatabase db, QString &error) {
        if (!RunBenchSql(db, QStringLiteral("SET session_replication_role = replica"), error)
            || !RunBenchSql(db, YearRows(), error)
            || !RunBenchSql(db, QStringLiteral("SET session_replication_role = origin"), error))
            return false;
        if (const QSqlError e = Proc_RebuildGoodsStock(db); e.isValid()) {
            error = e.text();
            return false;
        }
        return RunBenchSql(db, QStringLiteral("ANALYZE"), error);
    });
    b.error = b.pg->error;
    if (b.error.isEmpty()) {
        CurrentConnInfo = b.pg->info;
        if (!TMethods::ConnectToDataBaseAll(b.pg->info))
            b.error = QStringLiteral("the year did not bind");
    }
    return b;
}

// The connection the program's own queries run on (the data module bound last).
QSqlDatabase BoundConnection(TBound &)
{
    return CurrentConnection();
}

#define BOUND_OR_SKIP(engine)                                                                               \
    QuietDialogs quiet;                                                                                     \
    TBound &bound = BoundOn(engine);                                                                        \
    if (!bound.error.isEmpty())                                                                             \
        return state.SkipWithError(bound.error.toStdString().c_str());                                     \
    QSqlDatabase db = BoundConnection(bound)

// The list as its window fills it, read to its last row.
void ShortageOurs(benchmark::State &state, DbEngine engine)
{
    BOUND_OR_SKIP(engine);
    ReportRowsRead(state, [&] {
        DataSet list;
        list.setConnection(db);
        QString label;
        if (!LoadStockShortage(list, label))
            return -1;
        int rows = 0;
        for (list.first(); !list.eof(); list.next())
            ++rows;
        return rows;
    });
}

// The figures the list is made from: each item's quantities bought and sold up to today.
void ShortageBare(benchmark::State &state, DbEngine engine)
{
    BOUND_OR_SKIP(engine);
    BareRowsRead(state, db,
                 SqlCondition(QStringLiteral("SELECT Sub_Code, SUM(Entry_Quantity), SUM(Exit_Quantity), SUM(Entry_Rows), SUM(Exit_Rows) "
                                             "FROM Jobs_GoodsStock WHERE Stock_Date <= ? GROUP BY Sub_Code"),
                              {TFarDate::GetFarsiDateNow()}));
}

// The statistics as the report selection makes them for their window, read whole by name.
void StatisticsOurs(benchmark::State &state, DbEngine engine)
{
    BOUND_OR_SKIP(engine);
    ReportRowsRead(state, [&] {
        if (TMethods::MakeGoodsStatistics(SqlCondition(), QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")) < 0)
            return -1;
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY AccName, AccCode").arg(TMethods::GoodsStatisticsTable)) ? ReadAllRows(q) : -1;
    });
}

// The same work read straight: every goods item with its name, unit and place, and its quantities,
// values and rows in the dates from the figures, in the order of the names.
void StatisticsBare(benchmark::State &state, DbEngine engine)
{
    BOUND_OR_SKIP(engine);
    BareRowsRead(state, db,
                 SqlCondition(QStringLiteral("SELECT S.Sub_Code, S.SubAcc_Name, S.Unit_Name, S.PlaceHolder, F.EntryUnits, F.ExitUnits, "
                                             "F.EntryValue, F.ExitValue, F.EntryRows, F.ExitRows FROM Subsidiary_Accounts S LEFT JOIN "
                                             "(SELECT Sub_Code, SUM(Entry_Quantity) AS EntryUnits, SUM(Exit_Quantity) AS ExitUnits, "
                                             "SUM(Entry_Value) AS EntryValue, SUM(Exit_Value) AS ExitValue, SUM(Entry_Rows) AS EntryRows, "
                                             "SUM(Exit_Rows) AS ExitRows FROM Jobs_GoodsStock WHERE Stock_Date >= ? AND Stock_Date <= ? "
                                             "GROUP BY Sub_Code) F ON F.Sub_Code = S.Sub_Code WHERE S.Group_Code = 4 "
                                             "ORDER BY S.SubAcc_Name, S.Sub_Code"),
                              {QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")}));
}

void RegisterLists(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    add("StockShortageList", ShortageOurs);
    add("StockShortageList_BareSQL", ShortageBare);
    add("GoodsStatistics", StatisticsOurs);
    add("GoodsStatistics_BareSQL", StatisticsBare);
}

} // namespace

int main(int argc, char **argv)
{
    // Headless: the windows are made and shown on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("StartProgram/SQLite", StartProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    benchmark::RegisterBenchmark("StartProgram_TrivialWindow", StartTrivialWindow)->Unit(benchmark::kMillisecond)->UseManualTime();
    RegisterLists(DbEngine::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("TARNOLIS_PG_HOST"))
        RegisterLists(DbEngine::PostgreSQL, "PostgreSQL");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BoundYears().clear();
    KeptBenchYears().clear();
    return 0;
}
