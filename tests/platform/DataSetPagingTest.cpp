// Datasets over tables larger than their pages: what they read, and that paging never shows a
// row twice, loses one or puts one out of order.
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlRecord>

#include "DataSetFixture.h"
#include "platform/DataSet.h"

namespace {

// Row counts and jump distances below are multiples of this, so they follow a change of page size.
// The literal counts in the field filter test do not: they need 20 pages to be 2000 rows, so a
// page of 100.
constexpr int kPage = DataSet::PageSize;

// Collects the messages datasets report during a test, on the engine that isPg() tells. Expected
// orders come from keysInOrder(), which asks the database with its own SQL instead of going
// through a DataSet.
class PagingTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so the failure has to
        // be checked for here.
        if (HasFatalFailure())
            return;
        // The handler is static and captures this, so it would outlive the fixture if TearDown()
        // did not remove it.
        DataSet::setErrorHandler([this](const DataSet &, const QString &message) { errors << message; });
    }
    void TearDown() override
    {
        DataSet::setErrorHandler(nullptr);
        EngineFixture::TearDown();
    }

    // SQLite makes a primary key an alias of its rowid only for the exact word INTEGER, while
    // PostgreSQL's INTEGER holds just 32 bits.
    QString integer() const { return isPg() ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER"); }

    // Rows 1..n with a text, a grouping number, and a name and a score that repeat and are
    // sometimes NULL.
    void makeNumbers(const QString &name, int n)
    {
        exec(QStringLiteral("CREATE TABLE %1 (Id %2 PRIMARY KEY, Grp %2 NOT NULL, Label VARCHAR(20), Name VARCHAR(20), "
                            "Score %2)")
                 .arg(table(name), integer()));
        // Row 5 gets the Name k5 and a NULL Score, row 7 a NULL Name, and row 18 is k5 again,
        // since 18 % 13 = 5. The inner i % 1000 keeps the product under 8 million; i * 7919 would
        // overflow PostgreSQL's 32-bit integer soon after row 271,000.
        const QString values = QStringLiteral("i, i / 1000, 'n' || CAST(i AS VARCHAR(12)), "
                                              "CASE WHEN i % 7 = 0 THEN NULL ELSE 'k' || CAST(i % 13 AS VARCHAR(4)) END, "
                                              "CASE WHEN i % 5 = 0 THEN NULL ELSE ((i % 1000) * 7919) % 1000 END");
        // The SQLite branch counts with a recursive query that adds one while i < n, so n = 3
        // gives 1, 2, 3. It yields row 1 even for n = 0, unlike generate_series(), so n should be
        // at least 1.
        if (isPg())
            exec(QStringLiteral("INSERT INTO %1 SELECT %2 FROM generate_series(1, %3) AS g(i)").arg(table(name), values).arg(n));
        else
            exec(QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < %3) "
                                "INSERT INTO %1 SELECT %2 FROM g")
                     .arg(table(name), values)
                     .arg(n));
        // Gives PostgreSQL's planner statistics for the new rows at once, so its plans do not
        // depend on when autovacuum comes by.
        if (isPg())
            exec(QStringLiteral("ANALYZE %1").arg(table(name)));
    }

    std::unique_ptr<DataSet> numbers(const QString &name, const QStringList &orderBy = {})
    {
        // An empty orderBy leaves the rows in key order, and ids run from 1 without gaps, so tests
        // without an order can treat row number and Id as the same.
        auto ds = std::make_unique<DataSet>(db, QStringLiteral("Tbl_") + name);
        ds->setTableName(table(name));
        ds->setOrderBy(orderBy);
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }

    // 50,000 headers, the current one row 30000, and ten lines whose writes change the headers.
    void headersOnRow30000AndLines(std::unique_ptr<DataSet> &headers, std::unique_ptr<DataSet> &lines)
    {
        makeNumbers(QStringLiteral("Totals"), 50000);
        makeNumbers(QStringLiteral("Lines"), 10);
        headers = numbers(QStringLiteral("Totals"));
        lines = numbers(QStringLiteral("Lines"));
        // ASSERT_TRUE needs a void function, hence the out parameters. It leaves only this
        // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE before they use the
        // pointers.
        ASSERT_TRUE(headers->locateKey({30000}));
    }

    // The keys in the order the database itself gives.
    QList<qint64> keysInOrder(const QString &sql)
    {
        // By default NULLs sort first in SQLite and last in PostgreSQL, and text follows the
        // collation. Asking the database keeps such differences out of the expectations.
        QList<qint64> keys;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        while (q.next())
            keys << q.value(0).toLongLong();
        return keys;
    }

    static qint64 key(DataSet &ds) { return ds.value(QStringLiteral("Id")).asInt64(); }

    // Every view row's key, walked with next() from the first.
    static QList<qint64> walk(DataSet &ds)
    {
        QList<qint64> keys;
        // next() reaches the last row without raising eof(); one more next() returns false and
        // ends the loop. If eof() came up on arrival, the last key would be missing.
        for (bool more = ds.first(); more && !ds.eof(); more = ds.next())
            keys << key(ds);
        return keys;
    }

    QStringList errors;
};

} // namespace

TEST_P(PagingTest, AMillionRowsOpenGoLastAndBackAndLocateReadingAFewPages)
{
    makeNumbers(QStringLiteral("Million"), 1000000);
    auto ds = numbers(QStringLiteral("Million"));
    EXPECT_EQ(ds->recordCount(), 1000000);
    EXPECT_EQ(key(*ds), 1);
    // fetchedRowCount() is a running total of rows read, not of rows held, so the cap at the end
    // of the test covers the jumps and the requery together.
    EXPECT_LE(ds->fetchedRowCount(), kPage);

    ASSERT_TRUE(ds->last());
    EXPECT_EQ(key(*ds), 1000000);
    EXPECT_EQ(ds->recNo(), 1000000);
    EXPECT_TRUE(ds->eof());
    ASSERT_TRUE(ds->first());
    EXPECT_EQ(key(*ds), 1);

    ASSERT_TRUE(ds->locateKey({654321}));
    EXPECT_EQ(ds->recNo(), 654321);
    EXPECT_EQ(ds->value(QStringLiteral("Label")).asString(), QStringLiteral("n654321"));
    // moveBy() returns the distance really moved. One page forward and two back end one page
    // before 654321.
    EXPECT_EQ(ds->moveBy(kPage), kPage);
    EXPECT_EQ(key(*ds), 654321 + kPage);
    EXPECT_EQ(ds->moveBy(-2 * kPage), -2 * kPage);
    EXPECT_EQ(key(*ds), 654321 - kPage);
    ASSERT_TRUE(ds->locate(QStringLiteral("Label"), QStringLiteral("n777777")));
    EXPECT_EQ(ds->recNo(), 777777);
    ASSERT_TRUE(ds->setRecNo(400001));
    EXPECT_EQ(key(*ds), 400001);
    // displayValue() takes a zero-based row, so 999998 holds Id 999999. It leaves the current row
    // alone, as recNo() after the requery confirms.
    EXPECT_EQ(ds->displayValue(999998, ds->fieldIndex(QStringLiteral("Id"))).toLongLong(), 999999);

    ASSERT_TRUE(ds->requery(DataSet::Position::Keep));
    EXPECT_EQ(ds->recNo(), 400001);
    EXPECT_EQ(ds->recordCount(), 1000000);
    EXPECT_LE(ds->fetchedRowCount(), 12 * kPage) << "a few pages, not the table";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, TiesAndNullsKeepTheDatabasesOrderInEveryDirection)
{
    makeNumbers(QStringLiteral("Named"), 5 * kPage + 17);
    // The dataset is told only Name, while this adds Id: equal names must come out in key order,
    // or pages read separately could disagree about where a tie breaks.
    const QList<qint64> expected =
        keysInOrder(QStringLiteral("SELECT Id FROM %1 ORDER BY Name, Id").arg(table(QStringLiteral("Named"))));
    auto ds = numbers(QStringLiteral("Named"), {QStringLiteral("Name")});
    ASSERT_EQ(ds->recordCount(), expected.size());
    EXPECT_EQ(walk(*ds), expected);

    QList<qint64> backwards;
    for (bool more = ds->last(); more && !ds->bof(); more = ds->prior())
        backwards.prepend(key(*ds));
    EXPECT_EQ(backwards, expected);

    // a fresh dataset read from its end first, then jumping about
    auto jumping = numbers(QStringLiteral("Named"), {QStringLiteral("Name")});
    ASSERT_TRUE(jumping->last());
    QRandomGenerator random(7);
    for (int i = 0; i < 60; ++i) {
        // bounded() gives 0 to size - 1, while recNo counts from 1.
        const int recNo = 1 + int(random.bounded(expected.size()));
        ASSERT_TRUE(jumping->setRecNo(recNo));
        ASSERT_EQ(key(*jumping), expected.at(recNo - 1)) << "row " << recNo;
    }

    // the first of equal names, where the database puts it
    ASSERT_TRUE(jumping->locate(QStringLiteral("Name"), QStringLiteral("k5")));
    const QList<qint64> k5 =
        keysInOrder(QStringLiteral("SELECT Id FROM %1 WHERE Name = 'k5' ORDER BY Id").arg(table(QStringLiteral("Named"))));
    // Ids 5, 18 and 31 are among those named k5. The locate must answer Id 5, not whichever of
    // them the jumps left in memory.
    EXPECT_EQ(key(*jumping), k5.first());
    EXPECT_EQ(jumping->recNo(), expected.indexOf(k5.first()) + 1);
    // An invalid QVariant looks for NULL. Id 7 is the first row without a name: row 1 where NULLs
    // sort first, and behind the named rows where they sort last.
    ASSERT_TRUE(jumping->locate(QStringLiteral("Name"), QVariant()));
    EXPECT_EQ(jumping->recNo(), expected.indexOf(7) + 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, AQueryWithAUniqueKeyPagesWithItsValuesBoundAndNullsInTheEnginesPlace)
{
    makeNumbers(QStringLiteral("Listed"), 30 * kPage + 11);
    const QString from = table(QStringLiteral("Listed"));
    // Grp >= 1 leaves out ids 1 to 999, so a row's number in the query matches its place in the
    // whole table no longer.
    const QList<qint64> expected =
        keysInOrder(QStringLiteral("SELECT Id FROM %1 WHERE Grp >= 1 ORDER BY Name, Id").arg(from));
    DataSet ds(db, QStringLiteral("Qry_Listed"));
    // The value 1 is bound to the placeholder, not written into the text, so it has to go along
    // with the statements that read later pages.
    ds.setSql(SqlCondition(QStringLiteral("SELECT Id, Name, Label FROM %1 WHERE Grp >= ?").arg(from), {1}));
    ds.setOrderBy({QStringLiteral("Name"), QStringLiteral("Id")});
    // Names the column that makes the query's rows unique. With Id also last in the order, a page
    // has one definite place to continue from even among equal names.
    ds.setQueryKey({QStringLiteral("Id")});
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.recordCount(), expected.size());
    EXPECT_LE(ds.fetchedRowCount(), kPage) << "one page, not the whole query";
    EXPECT_EQ(walk(ds), expected);

    ASSERT_TRUE(ds.locate(QStringLiteral("Label"), QStringLiteral("n2500")));
    EXPECT_EQ(ds.recNo(), expected.indexOf(2500) + 1);
    ASSERT_TRUE(ds.last());
    EXPECT_EQ(key(ds), expected.last());
    EXPECT_TRUE(ds.isReadOnly());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, RandomJumpsOverManyPagesStayRightWhileOldPagesAreDropped)
{
    // Three rows spill onto a last page, so jumps near the end meet a short one.
    const int n = 60 * kPage + 3;
    makeNumbers(QStringLiteral("Wide"), n);
    auto ds = numbers(QStringLiteral("Wide"));
    QRandomGenerator random(11);
    for (int i = 0; i < 300; ++i) {
        const int recNo = 1 + int(random.bounded(n));
        ASSERT_TRUE(ds->setRecNo(recNo));
        ASSERT_EQ(key(*ds), recNo);
        // a view reading around it
        const int row = int(random.bounded(n));
        // Column 0 is Id, and zero-based row r holds Id r + 1. This read lands away from the
        // current row, so both places need their page.
        ASSERT_EQ(ds->displayValue(row, 0).toLongLong(), row + 1);
    }
    EXPECT_EQ(walk(*ds).size(), n);
}

TEST_P(PagingTest, InsertedRowsStayWhereTheyWereInsertedAndAreNeverShownTwice)
{
    const int n = 10 * kPage;
    makeNumbers(QStringLiteral("Grow"), n);
    auto ds = numbers(QStringLiteral("Grow"));
    // insert() puts the new row before row 50: it becomes row 50 and the old one moves to 51,
    // although its key n + 1 would sort last.
    ASSERT_TRUE(ds->setRecNo(50));
    ASSERT_TRUE(ds->insert());
    ds->fieldByName(QStringLiteral("Id")).setValue(n + 1);
    ds->fieldByName(QStringLiteral("Grp")).setValue(0);
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("new"));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    ASSERT_TRUE(ds->append());
    ds->fieldByName(QStringLiteral("Id")).setValue(0); // first in key order, shown last
    ds->fieldByName(QStringLiteral("Grp")).setValue(0);
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(ds->recordCount(), n + 2);

    QList<qint64> expected;
    for (int i = 1; i <= n; ++i) {
        if (i == 50)
            expected << n + 1;
        expected << i;
    }
    expected << 0;
    EXPECT_EQ(walk(*ds), expected);
    ASSERT_TRUE(ds->locateKey({n + 1}));
    EXPECT_EQ(ds->recNo(), 50);
    // The inserted row stands before key n and the appended one after it, so key n is at row n +
    // 1.
    ASSERT_TRUE(ds->locateKey({n}));
    EXPECT_EQ(ds->recNo(), n + 1);

    // a requery puts them in key order
    ASSERT_TRUE(ds->locateKey({n + 1}));
    ASSERT_TRUE(ds->requery(DataSet::Position::Keep));
    // Key order is now 0, 1 to n, n + 1, which puts n + 1 last of n + 2 rows.
    EXPECT_EQ(ds->recNo(), n + 2);
    EXPECT_EQ(key(*ds), n + 1);
    ASSERT_TRUE(ds->first());
    EXPECT_EQ(key(*ds), 0);
}

TEST_P(PagingTest, DeletesAndEditsMoveTheRowsAfterThemWithoutReadingTheTable)
{
    const int n = 10 * kPage;
    makeNumbers(QStringLiteral("Shrink"), n);
    auto ds = numbers(QStringLiteral("Shrink"), {QStringLiteral("Label")}); // text order: n1, n10, n100, ...
    const QList<qint64> order =
        keysInOrder(QStringLiteral("SELECT Id FROM %1 ORDER BY Label, Id").arg(table(QStringLiteral("Shrink"))));
    // The first page came with the open; this and the next jump load the end and the middle. The
    // baseline is taken after that, so it leaves only the reads the writes cause.
    ASSERT_TRUE(ds->last());
    ASSERT_TRUE(ds->setRecNo(5 * kPage)); // a page in the middle
    const qint64 fetched = ds->fetchedRowCount();

    QList<qint64> expected = order;
    // delete the row in the middle: the next one takes its place
    const qint64 gone = key(*ds);
    ASSERT_TRUE(ds->remove()) << ds->lastError().toStdString();
    expected.removeOne(gone);
    EXPECT_EQ(ds->recNo(), 5 * kPage);
    // In the shortened list this index is the row that followed the deleted one.
    EXPECT_EQ(key(*ds), expected.at(5 * kPage - 1));
    // an edit that changes the order keeps the row where it is until a requery
    ASSERT_TRUE(ds->setRecNo(3));
    const qint64 renamed = key(*ds);
    ASSERT_TRUE(ds->edit());
    ds->fieldByName(QStringLiteral("Label")).setValue(QStringLiteral("zzz"));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_EQ(ds->value(QStringLiteral("Label")).asString(), QStringLiteral("zzz"));
    // and the last row
    ASSERT_TRUE(ds->last());
    ASSERT_TRUE(ds->remove());
    expected.removeLast();
    // Behind the last row there is none to move up, so the row before it becomes current.
    EXPECT_EQ(ds->recNo(), int(expected.size()));
    EXPECT_EQ(key(*ds), expected.last());
    EXPECT_LE(ds->fetchedRowCount() - fetched, 4) << "the written rows are read back, nothing else";

    EXPECT_EQ(ds->recordCount(), n - 2);
    // The renamed row is still third, where its old label put it, so the edit needs no change in
    // expected.
    EXPECT_EQ(walk(*ds), expected);
    ASSERT_TRUE(ds->setRecNo(3));
    ASSERT_TRUE(ds->requery(DataSet::Position::Keep));
    // The other labels start with n, so zzz sorts behind them, and two deletes leave n - 2 rows.
    EXPECT_EQ(key(*ds), renamed);
    EXPECT_EQ(ds->recNo(), n - 2) << "in its new place";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, FieldFiltersRunOnTheServerWithTheirTextBound)
{
    makeNumbers(QStringLiteral("Filtered"), 20 * kPage);
    // Gives one row real wildcard characters. Put unescaped into a LIKE pattern, the filter text
    // %_ would match any label that is not empty.
    exec(QStringLiteral("UPDATE %1 SET Label = 'a%_b' WHERE Id = 1234").arg(table(QStringLiteral("Filtered"))));
    auto ds = numbers(QStringLiteral("Filtered"));
    struct Case
    {
        FieldFilter filter;
        int expected;
    };
    // The counts hold for ids 1 to 2000. Ids containing 99 are 19 below 1000 (99 to 899 by
    // hundreds, then 990 to 999) and 19 more up to 1999. Text that is no number matches nothing in
    // a numeric field.
    const QList<Case> cases = {
        {{QStringLiteral("Label"), QStringLiteral("%_"), FieldFilter::Match::Contains}, 1},
        {{QStringLiteral("Label"), QStringLiteral("N19"), FieldFilter::Match::StartsWith}, 111}, // n19, n190..n199, n1900..n1999
        {{QStringLiteral("Label"), QStringLiteral("n7"), FieldFilter::Match::Equals}, 1},
        {{QStringLiteral("Grp"), QStringLiteral("1"), FieldFilter::Match::Equals}, 1000},
        {{QStringLiteral("Grp"), QStringLiteral("one"), FieldFilter::Match::Equals}, 0},
        {{QStringLiteral("Id"), QStringLiteral("99"), FieldFilter::Match::Contains}, 38},
        {{QStringLiteral("Id"), 1990, FieldFilter::Match::AtLeast}, 11},
        {{QStringLiteral("Id"), QStringLiteral("15"), FieldFilter::Match::AtMost}, 15},
        {{QStringLiteral("Label"), QStringLiteral("n999"), FieldFilter::Match::AtLeast}, 1}, // text order
        {{QStringLiteral("Label"), QStringLiteral("b"), FieldFilter::Match::AtMost}, 1},
        {{QStringLiteral("Score"), 10, FieldFilter::Match::AtMost},
         scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Score <= 10").arg(table(QStringLiteral("Filtered")))).toInt()},
        {{QStringLiteral("Id"), QVariant(), FieldFilter::Match::AtLeast}, 20 * kPage}, // no bound
        {{QStringLiteral("Grp"), QStringLiteral("x"), FieldFilter::Match::AtLeast}, 0},
    };
    // the same filters over a query's rows, on the client
    DataSet held(db, QStringLiteral("Qry_Filtered"));
    // This query gets no key, and the same cases must give the same counts here, which ties the
    // client's matching rules to the server's.
    held.setSql(SqlCondition(QStringLiteral("SELECT * FROM %1").arg(table(QStringLiteral("Filtered")))));
    ASSERT_TRUE(held.open());
    held.setFiltered(true);
    ds->setFiltered(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.fieldName.toStdString() + " " + c.filter.value.toString().toStdString());
        const qint64 before = ds->fetchedRowCount();
        ds->setFilter(c.filter);
        EXPECT_EQ(ds->recordCount(), c.expected);
        // Grp = 1 matches 1000 rows, more than this allows to be read, so the count cannot come
        // from fetching the matches.
        EXPECT_LE(ds->fetchedRowCount() - before, kPage);
        held.setFilter(c.filter);
        EXPECT_EQ(held.recordCount(), c.expected);
    }
    // a predicate stays on the client, over the rows the field filters leave
    ds->setFilter(FieldFilter{QStringLiteral("Grp"), 1, FieldFilter::Match::Equals});
    // The predicate adds to the field filter instead of replacing it: ids 1000 to 1990 in tens
    // make 100 rows, while the predicate alone would leave 200. clearFilter() drops both.
    ds->setFilter([](const RowRef &row) { return row.fieldByName(QStringLiteral("Id")).asInt64() % 10 == 0; });
    EXPECT_EQ(ds->recordCount(), 100);
    ASSERT_TRUE(ds->last());
    EXPECT_EQ(key(*ds), 1990);
    ds->clearFilter();
    EXPECT_EQ(ds->recordCount(), 20 * kPage);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, ADetailOfManyRowsPagesAndFollowsItsMaster)
{
    // Groups 0 to 3 get 999, 1000, 1000 and 501 rows, since ids run from 1 to 3500. Group 9 gets
    // none.
    makeNumbers(QStringLiteral("Rows"), 3500);
    exec(QStringLiteral("CREATE TABLE %1 (Grp %2 PRIMARY KEY)").arg(table(QStringLiteral("Groups")), integer()));
    exec(QStringLiteral("INSERT INTO %1 VALUES (0), (1), (2), (3), (9)").arg(table(QStringLiteral("Groups"))));
    DataSet groups(db, QStringLiteral("Tbl_Groups"));
    groups.setTableName(table(QStringLiteral("Groups")));
    DataSet rows(db, QStringLiteral("Tbl_Rows"));
    rows.setTableName(table(QStringLiteral("Rows")));
    rows.setMaster(&groups, QStringLiteral("Grp"));
    ASSERT_TRUE(groups.open());
    ASSERT_TRUE(rows.open());
    EXPECT_EQ(rows.recordCount(), 999);
    ASSERT_TRUE(groups.next());
    EXPECT_EQ(rows.recordCount(), 1000);
    ASSERT_TRUE(rows.last());
    EXPECT_EQ(key(rows), 1999);

    // an edited detail row that leaves its master stays in sight until the next requery
    ASSERT_TRUE(rows.setRecNo(500));
    // Row 500 of group 1 is Id 1499. Only requery() applies the master link again, which then
    // leaves 999 rows.
    ASSERT_TRUE(rows.edit());
    rows.fieldByName(QStringLiteral("Grp")).setValue(2);
    ASSERT_TRUE(rows.post());
    EXPECT_EQ(rows.recordCount(), 1000);
    EXPECT_EQ(walk(rows).size(), 1000);
    ASSERT_TRUE(rows.requery());
    EXPECT_EQ(rows.recordCount(), 999);

    ASSERT_TRUE(groups.last());
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_TRUE(groups.prior());
    EXPECT_EQ(rows.recordCount(), 501);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, ARowChangedByAnotherWriteIsReadAloneNotTheTable)
{
    std::unique_ptr<DataSet> headers, lines;
    ASSERT_NO_FATAL_FAILURE(headersOnRow30000AndLines(headers, lines));
    ASSERT_TRUE(headers->displayValue(29990, 0).isValid()); // a neighbour held for a view
    // a line's post adds to its header's score inside the write; the header is read again after
    lines->events.InPost = [&](DataSet &d) {
        QSqlQuery q(db);
        // COALESCE matters for header 30000: its Score is NULL, as 30000 % 5 = 0, and NULL + 1000
        // would stay NULL. value() reads that NULL as 0, so the score expected later is 1000.
        q.prepare(QStringLiteral("UPDATE %1 SET Score = COALESCE(Score, 0) + ?, Name = NULL WHERE Id IN (30000, 29991)")
                      .arg(table(QStringLiteral("Totals"))));
        q.addBindValue(d.value(QStringLiteral("Grp")).asInt64());
        return q.exec() ? Verdict::Accept() : Verdict::Abort();
    };
    // AfterPost runs once the line is committed, so the refreshes read final values. Without a
    // key, refreshRow() means the current row.
    lines->events.AfterPost = [&](DataSet &) {
        EXPECT_TRUE(headers->refreshRow());
        EXPECT_TRUE(headers->refreshRow({29991}));
        EXPECT_TRUE(headers->refreshRow({45000})); // not held: nothing to read
    };
    const qint64 score = headers->value(QStringLiteral("Score")).asInt64();
    QSignalSpy changed(headers.get(), &DataSet::rowChanged);
    const qint64 fetched = headers->fetchedRowCount();
    ASSERT_TRUE(lines->edit());
    lines->fieldByName(QStringLiteral("Grp")).setValue(1000);
    ASSERT_TRUE(lines->post()) << lines->lastError().toStdString();
    EXPECT_EQ(headers->fetchedRowCount() - fetched, 2) << "the two rows, nothing else";
    EXPECT_EQ(headers->value(QStringLiteral("Score")).asInt64(), score + 1000);
    EXPECT_TRUE(headers->value(QStringLiteral("Name")).isNull());
    EXPECT_TRUE(headers->displayValue(29990, headers->fieldIndex(QStringLiteral("Name"))).isNull());
    EXPECT_EQ(headers->recNo(), 30000);
    ASSERT_EQ(changed.count(), 2);
    // The signal carries a zero-based row, in the order of the refreshes: Id 30000 is 29999 and Id
    // 29991 is 29990.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 29999);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 29990);
    // a row another terminal deleted leaves the view; the current row keeps its place
    exec(QStringLiteral("DELETE FROM %1 WHERE Id = 29991").arg(table(QStringLiteral("Totals"))));
    QSignalSpy removed(headers.get(), &DataSet::rowRemoved);
    // The refresh finds no such row and takes it out of the view. Rows behind it move up, so Id
    // 30000 stays current but is now row 29999.
    EXPECT_TRUE(headers->refreshRow({29991}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 29990);
    EXPECT_EQ(headers->recordCount(), 49999);
    EXPECT_EQ(key(*headers), 30000);
    EXPECT_EQ(headers->recNo(), 29999);
    // the row being edited keeps the user's values
    ASSERT_TRUE(headers->edit());
    headers->fieldByName(QStringLiteral("Label")).setValue(QStringLiteral("typed"));
    // Reading the row again would overwrite what was typed, so the refresh is turned down, without
    // reporting an error.
    EXPECT_FALSE(headers->refreshRow());
    EXPECT_EQ(headers->value(QStringLiteral("Label")).asString(), QStringLiteral("typed"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, ARowReturnedByAnotherWriteIsTakenWithoutReadingItAgain)
{
    std::unique_ptr<DataSet> headers, lines;
    ASSERT_NO_FATAL_FAILURE(headersOnRow30000AndLines(headers, lines));
    // Filled in InPost and used in AfterPost. Both hold it by reference, so it has to live until
    // the post is done.
    QSqlRecord stored;
    lines->events.InPost = [&](DataSet &d) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE %1 SET Score = COALESCE(Score, 0) + ? WHERE Id = 30000 RETURNING *")
                      .arg(table(QStringLiteral("Totals"))));
        q.addBindValue(d.value(QStringLiteral("Grp")).asInt64());
        // next() must step onto the returned row before record() can carry its values. An update
        // that matched nothing returns no row and aborts the line's post.
        if (!q.exec() || !q.next())
            return Verdict::Abort();
        stored = q.record();
        return Verdict::Accept();
    };
    lines->events.AfterPost = [&](DataSet &) { EXPECT_TRUE(headers->takeStoredRow(stored)); };
    const qint64 score = headers->value(QStringLiteral("Score")).asInt64();
    QSignalSpy changed(headers.get(), &DataSet::rowChanged);
    const qint64 fetched = headers->fetchedRowCount();
    ASSERT_TRUE(lines->edit());
    lines->fieldByName(QStringLiteral("Grp")).setValue(1000);
    ASSERT_TRUE(lines->post()) << lines->lastError().toStdString();
    EXPECT_EQ(headers->fetchedRowCount(), fetched) << "nothing read again";
    EXPECT_EQ(headers->value(QStringLiteral("Score")).asInt64(), score + 1000);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 29999);
    // a record without every column of the dataset is not taken
    QSqlRecord partial = stored;
    partial.remove(partial.indexOf(QStringLiteral("Name")));
    // The 7 is a marker: a partly taken record would show it in place of score + 1000.
    partial.setValue(partial.indexOf(QStringLiteral("Score")), 7);
    EXPECT_FALSE(headers->takeStoredRow(partial));
    EXPECT_EQ(headers->value(QStringLiteral("Score")).asInt64(), score + 1000);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(PagingTest, FarSeeksMarkTheTableAndTheMarksFollowDeletes)
{
    const int n = 40000;
    makeNumbers(QStringLiteral("Marked"), n);
    const QString sql = QStringLiteral("SELECT Id FROM %1 ORDER BY Score, Id").arg(table(QStringLiteral("Marked")));
    QList<qint64> expected = keysInOrder(sql);
    auto ds = numbers(QStringLiteral("Marked"), {QStringLiteral("Score")}); // numbers with ties and NULLs
    // far seeks mark the table (SQLite at the first, PostgreSQL at the second)
    for (int recNo : {30001, 12345}) {
        // The key alone does not tell a row's place in Score order, so the position has to be
        // worked out, with ties and NULLs making it depend on Id too.
        ASSERT_TRUE(ds->locateKey({expected.at(recNo - 1)}));
        EXPECT_EQ(ds->recNo(), recNo);
    }
    // deletes in several places, one of them a marked row (every 4096th), shift what follows
    for (int recNo : {39000, 20002, 20001, 4097, 5000}) {
        // Row numbers count in the list as the earlier deletes left it. Once 4097 is gone, row
        // 5000 is the former row 5001, so expected has to shrink in step.
        ASSERT_TRUE(ds->setRecNo(recNo));
        ASSERT_TRUE(ds->remove()) << ds->lastError().toStdString();
        expected.removeAt(recNo - 1);
    }
    EXPECT_EQ(expected, keysInOrder(sql));
    ASSERT_EQ(ds->recordCount(), expected.size());
    const qint64 before = ds->fetchedRowCount();
    QRandomGenerator random(5);
    for (int i = 0; i < 80; ++i) {
        const int wanted = int(random.bounded(expected.size()));
        ASSERT_TRUE(ds->locateKey({expected.at(wanted)}));
        ASSERT_EQ(ds->recNo(), wanted + 1);
        const int recNo = 1 + int(random.bounded(expected.size()));
        ASSERT_TRUE(ds->setRecNo(recNo));
        ASSERT_EQ(key(*ds), expected.at(recNo - 1)) << "row " << recNo;
    }
    // The 80 rounds make 160 jumps, so on average a jump may read less than a page.
    EXPECT_LE(ds->fetchedRowCount() - before, 100 * kPage);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PagingTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
