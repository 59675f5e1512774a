// What a keystroke in the account and people pickers costs, on a year of 100,000 goods and
// 100,000 people: the picker's list read again for the name typed (its row count and first
// page, as the paged grid shows it), by the start of the names or anywhere in them, and a move to
// a code typed. Each figure of ours stands beside bare SQL doing the same work (a COUNT and the
// first page).
// SQLite always; PostgreSQL too when TARNOLIS_PG_HOST is set.

#include "BenchKit.h"
#include "BenchYear.h"
#include "data/MethodsLists.h"
#include "data/MethodsTreasuryLists.h"
#include "platform/DataSet.h"

namespace {

const QString Year = QStringLiteral("BNP1403");
constexpr int Goods = 100000;
constexpr int People = 100000;
constexpr qint64 FirstGoods = 4000001;

bool seed(QSqlDatabase db, QString &error)
{
    QStringList statements = BenchGoodsAndPeople(Goods, People);
    statements << QStringLiteral("ANALYZE");
    return RunBenchSql(db, statements, error);
}

// The text typed: a name few have, a start that many share, nothing (the picker just opened).
const char *const Typed[2][3] = {{"کالای شماره 4242", "کالای شماره 9", ""}, {"نام4242 ", "نام9", ""}};

// method 0: names starting with the text; 1: names containing it.
SqlCondition::LikeMode ModeOf(int method)
{
    return method == 0 ? SqlCondition::LikeMode::StartsWith : SqlCondition::LikeMode::Contains;
}

TListQuery ListOf(bool people, const QString &text, int method = 0)
{
    if (people)
        return TMethods::SelectPeople(text.isEmpty() ? SqlCondition() : SqlCondition::like(QStringLiteral("FullName"), text, ModeOf(method)),
                                      ptAll);
    return TMethods::OpenSearchAcountsQuery(TMethods::AccountNameCondition(Subsidiary, text, method), Subsidiary);
}

QString CodeOf(bool people) { return people ? QStringLiteral("Person_Code") : QStringLiteral("Sub_Code"); }

// The picker's search: the list set on its dataset and opened (count and first page).
void SearchOurs(benchmark::State &state, DbEngine engine, bool people, int text, int method)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    DataSet list(db, QStringLiteral("Query"));
    const QString typed = QString::fromUtf8(Typed[people][text]);
    for (auto _ : state) {
        list.close();
        ListOf(people, typed, method).ApplyTo(list, {CodeOf(people)});
        if (!list.open() || list.isEmpty())
            return state.SkipWithError("search failed");
        benchmark::DoNotOptimize(list.recordCount());
    }
}

// The same: the count of the names found and their first page.
void SearchBare(benchmark::State &state, DbEngine engine, bool people, int text, int method)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    const QString where = people ? QStringLiteral(" WHERE P.FullName LIKE ?") + LikeEscapeClause
                                 : QStringLiteral(" WHERE S.SubAcc_Name LIKE ?") + LikeEscapeClause;
    const QString from = people ? QStringLiteral(" FROM Jobs_People P") : QStringLiteral(
                                                                            " FROM Subsidiary_Accounts S LEFT JOIN "
                                                                            "General_Accounts G ON G.General_Code = S.General_Code");
    const QString columns = people ? QStringLiteral("P.Person_Code, P.FirstName, P.LastName, P.Description, P.Mobile, P.Tel, "
                                                    "P.NationalIdentity, P.Address, P.FullName")
                                   : QStringLiteral("S.Group_Code, S.General_Code, G.GenAcc_Name, S.Sub_Code, S.SubAcc_Name, "
                                                    "S.Unit_Name, S.Barcode, S.SalePrice, S.PurchasePrice");
    const QString order = people ? QStringLiteral(" ORDER BY P.FullName, P.Person_Code") : QStringLiteral(" ORDER BY S.Sub_Code");
    const QString typed = EscapeLikeText(QString::fromUtf8(Typed[people][text]));
    const QString pattern = method == 0 ? typed + QLatin1Char('%') : QLatin1Char('%') + typed + QLatin1Char('%');
    BareRowsRead(state, db,
                 {SqlCondition(QStringLiteral("SELECT COUNT(*)") + from + where, {pattern}),
                  SqlCondition(QStringLiteral("SELECT ") + columns + from + where + order + QStringLiteral(" LIMIT %1").arg(DataSet::PageSize),
                               {pattern})});
}

// A code typed into the open picker of the whole list: the list moves to it.
void CodeOurs(benchmark::State &state, DbEngine engine, bool people)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    DataSet list(db, QStringLiteral("Query"));
    ListOf(people, QString()).ApplyTo(list, {CodeOf(people)});
    if (!list.open())
        return state.SkipWithError("open failed");
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 n = (i++ * 7919) % (people ? People : Goods);
        if (!list.locate(CodeOf(people), people ? 1 + n : FirstGoods + n))
            return state.SkipWithError("code not found");
    }
}

void CodeBare(benchmark::State &state, DbEngine engine, bool people)
{
    BENCH_YEAR_OR_SKIP(BenchYearOn(engine, Year, seed));
    // the row, and its place in the list's order, as the grid needs both
    const QString sql = people ? QStringLiteral("SELECT P.*, (SELECT COUNT(*) FROM Jobs_People Q WHERE Q.FullName < P.FullName "
                                                "OR (Q.FullName = P.FullName AND Q.Person_Code < P.Person_Code)) "
                                                "FROM Jobs_People P WHERE P.Person_Code = ?")
                               : QStringLiteral("SELECT S.*, (SELECT COUNT(*) FROM Subsidiary_Accounts Q WHERE Q.Sub_Code < S.Sub_Code) "
                                                "FROM Subsidiary_Accounts S WHERE S.Sub_Code = ?");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return state.SkipWithError("bare prepare failed");
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 n = (i++ * 7919) % (people ? People : Goods);
        q.bindValue(0, people ? 1 + n : FirstGoods + n);
        if (!q.exec() || !q.next())
            return state.SkipWithError("bare code failed");
        benchmark::DoNotOptimize(q.value(0));
    }
}

void RegisterOn(DbEngine engine, const char *engineName)
{
    const TBenchOn add(engine, engineName);
    const char *const which[] = {"FewMatches", "ManyMatches", "WholeList"};
    for (const bool people : {false, true}) {
        const std::string what = people ? "PeoplePicker" : "AccountPicker";
        for (int text = 0; text < 3; ++text)
            for (int method = 0; method < (text < 2 ? 2 : 1); ++method) {
                const std::string tail = std::string(method == 0 ? "/StartsWith/" : "/Contains/") + which[text];
                add(what + "Search" + tail, SearchOurs, people, text, method);
                add(what + "Search_BareSQL" + tail, SearchBare, people, text, method);
            }
        add(what + "Code", CodeOurs, people);
        add(what + "Code_BareSQL", CodeBare, people);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return RunOnBothEngines(argc, argv, RegisterOn);
}
