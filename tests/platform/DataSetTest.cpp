/*
 * Drives datasets through opening, moving, locating, editing, filtering, master and detail links
 * and rule hooks, on SQLite and on PostgreSQL. Tests start from the same few seeded rows, whose
 * keys and amounts the expectations name directly. Writes are checked both through the dataset's
 * fields and by separate SQL, so a value that only looks stored is noticed. Hooks answer with a
 * Verdict: the Before hooks decide whether a write starts, InPost and InDelete work inside its
 * transaction, and AfterPost follows the commit. The error and refusal handlers are static, so
 * TearDown() has to detach them before the fixture goes.
 */
#include <QSignalSpy>

#include "DataSetFixture.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/TransactionGuard.h"

namespace {
// Text outside ASCII, so comparing refusal messages also shows that such text arrives unchanged.
const QString kNameRequired = QStringLiteral("لطفاً نام را وارد نماييد.");

// Holds the seeded tables and a list of reported errors. The helpers storedName() and itemCount()
// ask the database directly, past whatever a dataset holds in memory.
class DataSetTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A fatal failure in the base leaves only the base function, so without this check the
        // table statements would run on a connection that may not be there.
        if (HasFatalFailure())
            return;
        const QString integer = isPg() ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
        // Tests lean on these constraints: leaving Name out makes a write fail, and leaving Amount
        // out has to bring the 7 back from the database.
        exec(QStringLiteral("CREATE TABLE %1 (Item_Code %2, Name VARCHAR(100) NOT NULL, Amount %3 DEFAULT 7, Note TEXT)")
                 .arg(table(QStringLiteral("Items")), autoKey(), integer));
        // This key is given by hand, unlike that of Items, so sales are numbered 1 to 3 exactly as
        // inserted below.
        exec(QStringLiteral("CREATE TABLE %1 (Sale_Code %2 PRIMARY KEY, Sale_Date VARCHAR(10))")
                 .arg(table(QStringLiteral("Sale")), integer));
        exec(QStringLiteral("CREATE TABLE %1 (Sale_Code %2 NOT NULL, Entry_No %2 NOT NULL, Quantity REAL, "
                            "PRIMARY KEY (Sale_Code, Entry_No))")
                 .arg(table(QStringLiteral("SaleRows")), integer));
        // The insertion order makes the generated keys 1 to 3, and tests use them as such: 1 is
        // Alef with 10, 2 is Be with 20, 3 is Pe with 30. The first element spells out std::pair
        // because bare braces give the loop no type to deduce.
        for (const auto &[name, amount] : {std::pair{"Alef", 10}, {"Be", 20}, {"Pe", 30}})
            exec(QStringLiteral("INSERT INTO %1 (Name, Amount) VALUES (?, ?)").arg(table(QStringLiteral("Items"))),
                 {QString::fromUtf8(name), amount});
        // Key 4. Amount is named and set to NULL on purpose, since leaving the column out would
        // store its default of 7.
        exec(QStringLiteral("INSERT INTO %1 (Name, Amount, Note) VALUES ('Te', NULL, NULL)").arg(table(QStringLiteral("Items"))));
        for (int sale : {1, 2, 3})
            exec(QStringLiteral("INSERT INTO %1 VALUES (?, '1403/01/0%2')").arg(table(QStringLiteral("Sale"))).arg(sale), {sale});
        // Sale 1 gets two rows, sale 2 one and sale 3 none, so stepping through the master shows a
        // full, a short and an empty detail.
        for (const auto &[sale, entry] : {std::pair{1, 1}, {1, 2}, {2, 1}})
            exec(QStringLiteral("INSERT INTO %1 VALUES (?, ?, 1.5)").arg(table(QStringLiteral("SaleRows"))), {sale, entry});
        // Captures this in a static handler, which makes the reset in TearDown() necessary.
        DataSet::setErrorHandler([this](const DataSet &, const QString &message) { errors << message; });
    }
    void TearDown() override
    {
        DataSet::setErrorHandler(nullptr);
        // A test installs this handler with a lambda that refers to its own local list, so it must
        // not stay set for the next test.
        DataSet::setRefusalHandler(nullptr);
        EngineFixture::TearDown();
    }

    std::unique_ptr<DataSet> items()
    {
        auto ds = std::make_unique<DataSet>(db, QStringLiteral("Tbl_Items"));
        ds->setTableName(table(QStringLiteral("Items")));
        // EXPECT_TRUE, because a function that returns a value cannot use the ASSERT macros. A
        // failed open is recorded, and the caller goes on with the dataset it gets.
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
    QVariant storedName(qint64 code)
    {
        return scalar(QStringLiteral("SELECT Name FROM %1 WHERE Item_Code = ?").arg(table(QStringLiteral("Items"))), {code});
    }
    int itemCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table(QStringLiteral("Items")))).toInt(); }

    QStringList errors;
};
} // namespace

TEST_P(DataSetTest, OpensOnTheFirstRowAndNavigates)
{
    auto ds = items();
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_TRUE(ds->bof());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Alef")); // any letter case
    EXPECT_TRUE(ds->next());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).asInt64(), 20);
    EXPECT_TRUE(ds->last());
    // last() raises eof() while standing on a readable row, and the next() that fails afterwards
    // leaves the row where it is.
    EXPECT_TRUE(ds->eof());
    EXPECT_FALSE(ds->next());
    EXPECT_TRUE(ds->eof());
    // NULL reads as nothing
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Amount")).isNull());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).asInteger(), 0);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Note")).asString(), QString());
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("Note")).asBool());
    // The result is the distance really moved: from row 4 only three rows lie before, so -10
    // becomes -3, with bof() raised.
    EXPECT_EQ(ds->moveBy(-10), -3);
    EXPECT_TRUE(ds->bof());
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_TRUE(ds->setRecNo(3));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Pe"));
    // A misspelt field name throws at once instead of reading as an empty value.
    EXPECT_THROW(ds->fieldByName(QStringLiteral("Missing")), std::invalid_argument);
    const FieldInfo &name = ds->fieldInfo(ds->fieldIndex(QStringLiteral("Name")));
    EXPECT_EQ(name.length, 100);
    EXPECT_EQ(name.type.id(), QMetaType::QString);
    // BIGINT and INTEGER both have to arrive as 64-bit values, so callers see one type on either
    // engine.
    EXPECT_TRUE(ds->fieldInfo(ds->fieldIndex(QStringLiteral("Amount"))).type.id() == QMetaType::LongLong);

    int visited = 0;
    // Counting four visits depends on next() arriving at the last row without raising eof().
    // Otherwise this usual loop would stop after three.
    for (ds->first(); !ds->eof(); ds->next())
        ++visited;
    EXPECT_EQ(visited, 4);
}

TEST_P(DataSetTest, LocatesByKeyAndByFieldValues)
{
    auto ds = items();
    EXPECT_TRUE(ds->locate(QStringLiteral("Name"), QStringLiteral("Pe")));
    EXPECT_EQ(ds->recNo(), 3);
    // Without options the comparison is exact in letter case, so pe does not find Pe.
    EXPECT_FALSE(ds->locate(QStringLiteral("Name"), QStringLiteral("pe")));
    EXPECT_EQ(ds->recNo(), 3) << "a failed locate keeps the row";
    // With both options, b needs to match only the start of Be, in either case.
    EXPECT_TRUE(ds->locate(QStringLiteral("Name"), QStringLiteral("b"),
                           DataSet::LocateOption::CaseInsensitive | DataSet::LocateOption::PartialKey));
    EXPECT_EQ(ds->recNo(), 2);
    // Values pair with field names by position, and the text 10 matches the number 10, since the
    // comparison follows the field's type.
    EXPECT_TRUE(ds->locate({QStringLiteral("Name"), QStringLiteral("Amount")}, {QStringLiteral("Alef"), QStringLiteral("10")}));
    EXPECT_EQ(ds->recNo(), 1);
    // An invalid QVariant searches for NULL, which finds Te, the only row without an Amount.
    EXPECT_TRUE(ds->locate(QStringLiteral("Amount"), QVariant()));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Te"));
    EXPECT_TRUE(ds->locateKey({2}));
    // A key is a list, because a table such as SaleRows has more than one key column.
    EXPECT_EQ(ds->currentKey(), QVariantList{ds->fieldByName(QStringLiteral("Item_Code")).value()});
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Item_Code")).asInteger(), 2);
}

// One awkward text and the label that names it in a failure message.
struct NastyText
{
    const char *label;
    QString text;
};

TEST_P(DataSetTest, InsertEditDeleteRoundTripOfAwkwardText)
{
    // These texts would break a statement or change its meaning if they were pasted into it, or
    // alter a match if read as a pattern. They have to come back character for character,
    // including both Unicode forms of the Persian and Arabic letters.
    const QList<NastyText> cases = {
        {"quotes and semicolons", QStringLiteral("O'Brien\"; DROP TABLE Items; --")},
        {"like wildcards", QStringLiteral("100% _done_ \\ ?")},
        {"persian letters of both forms", QStringLiteral("فروش كالا «ي» و کالای ی")},
    };
    auto ds = items();
    for (const NastyText &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(ds->append());
        EXPECT_EQ(ds->state(), DataSet::State::Insert);
        ASSERT_TRUE(ds->fieldByName(QStringLiteral("Name")).setValue(c.text));
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        // The new row's key is known only after the insert, so post() has to fetch it. Without it
        // the edit and the delete that follow could not address the row.
        const qint64 key = ds->fieldByName(QStringLiteral("Item_Code")).asInt64();
        EXPECT_GT(key, 4) << "the database's key is read back";
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).asInt64(), 7) << "the column default is read back";
        EXPECT_EQ(storedName(key).toString(), c.text);

        ASSERT_TRUE(ds->edit());
        ds->fieldByName(QStringLiteral("Name")).setValue(c.text + QStringLiteral("'2"));
        // Text typed with blanks around it is turned into the field's number, and value() gives 42
        // as a 64-bit integer, not as the text.
        ds->fieldByName(QStringLiteral("Amount")).setValue(QStringLiteral(" 42 "));
        ds->fieldByName(QStringLiteral("Note")).setValue(QString());
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).value(), QVariant(qlonglong(42)));
        EXPECT_EQ(storedName(key).toString(), c.text + QStringLiteral("'2"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM %1 WHERE Item_Code = ?").arg(table(QStringLiteral("Items"))), {key}).toLongLong(), 42);

        ASSERT_TRUE(ds->remove());
        // With the row gone, its key no longer leads to the text. The loop thus ends with the four
        // seeded rows, which the counts after it confirm.
        EXPECT_FALSE(storedName(key).toString().startsWith(c.text));
    }
    EXPECT_EQ(itemCount(), 4);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // A second dataset sees what the first one wrote.
    ds->append();
    // Only a row that is still stored can be found by a second dataset, so the last text is added
    // once more and kept. Its generated key makes it the last row there.
    ds->fieldByName(QStringLiteral("Name")).setValue(cases[2].text);
    ASSERT_TRUE(ds->post());
    DataSet other(db, QStringLiteral("other"));
    other.setTableName(table(QStringLiteral("Items")));
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.last());
    EXPECT_EQ(other.fieldByName(QStringLiteral("Name")).asString(), cases[2].text);
}

TEST_P(DataSetTest, InsertGoesBeforeTheCurrentRowAndAppendAfterTheLast)
{
    auto ds = items();
    QSignalSpy inserted(ds.get(), &DataSet::rowInserted);
    // The new row goes in before row 2 and becomes row 2 itself, pushing Be to row 3. In the
    // zero-based calls below these are rows 1 and 2.
    ds->setRecNo(2);
    ASSERT_TRUE(ds->insert());
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(ds->recordCount(), 5);
    EXPECT_FALSE(ds->isEmpty());
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("New"));
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(ds->displayValue(1, ds->fieldIndex(QStringLiteral("Name"))).toString(), QStringLiteral("New"));
    EXPECT_EQ(ds->displayValue(2, ds->fieldIndex(QStringLiteral("Name"))).toString(), QStringLiteral("Be"));
    ASSERT_TRUE(ds->append());
    // Row 6 while still being typed: a pending row counts in the view before it is posted.
    EXPECT_EQ(ds->recNo(), 6);
    // Two signals for one posted and one pending row: rowInserted comes when a row appears in the
    // view, and post() does not repeat it.
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[0][0].toInt(), 1);
    EXPECT_EQ(inserted[1][0].toInt(), 5);
}

// Runs the same refusal against an existing row and a new one, which differ in the state and the
// row count to expect.
struct RefusalCase
{
    const char *label;
    bool inserting;
};

TEST_P(DataSetTest, RefusedPostKeepsStateAndValuesAndNamesTheField)
{
    for (const RefusalCase &c : {RefusalCase{"edit", false}, RefusalCase{"insert", true}}) {
        SCOPED_TRACE(c.label);
        auto ds = items();
        const QString storedBefore = storedName(1).toString();
        // Refuses as long as Note is empty. Row 1 starts with a NULL Note, and so does a new row,
        // so both cases meet the refusal first and pass once Note is filled.
        ds->events.BeforePost = [](DataSet &d) {
            if (d.fieldByName(QStringLiteral("Note")).asString().isEmpty())
                return Verdict::Refuse(kNameRequired, QStringLiteral("Note"));
            return Verdict::Accept();
        };
        QSignalSpy refused(ds.get(), &DataSet::refused);
        // Each case opens its own dataset on the shared table. The edit runs first and adds no
        // row, so the insert also starts from four.
        ASSERT_TRUE(c.inserting ? ds->append() : ds->edit());
        ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("typed"));
        EXPECT_FALSE(ds->post());
        EXPECT_EQ(ds->state(), c.inserting ? DataSet::State::Insert : DataSet::State::Edit);
        EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("typed"));
        EXPECT_EQ(ds->lastRefusal().message, kNameRequired);
        EXPECT_EQ(ds->lastRefusal().fieldName, QStringLiteral("Note"));
        ASSERT_EQ(refused.count(), 1);
        EXPECT_EQ(refused[0][0].value<Refusal>().fieldName, QStringLiteral("Note"));
        // The refusal comes before anything is written, so the stored name is still the one read
        // at the start, although the field shows the typed text.
        EXPECT_EQ(storedName(1).toString(), storedBefore);
        EXPECT_EQ(itemCount(), 4);
        // moving off the row tries the post too, and the refusal keeps the row
        EXPECT_FALSE(ds->first());
        EXPECT_EQ(ds->state(), c.inserting ? DataSet::State::Insert : DataSet::State::Edit);

        ds->fieldByName(QStringLiteral("Note")).setValue(QStringLiteral("now valid"));
        EXPECT_TRUE(ds->post());
        EXPECT_EQ(ds->state(), DataSet::State::Browse);
        // A successful post clears the earlier refusal, so lastRefusal() does not show a stale
        // message.
        EXPECT_TRUE(ds->lastRefusal().message.isEmpty());
        EXPECT_EQ(itemCount(), c.inserting ? 5 : 4);
        if (!c.inserting)
            EXPECT_EQ(storedName(1).toString(), QStringLiteral("typed"));
    }
}

TEST_P(DataSetTest, CancelRestoresTheOldValuesAndDropsANewRow)
{
    auto ds = items();
    bool afterCancel = false;
    ds->events.AfterCancel = [&](DataSet &) { afterCancel = true; };
    ds->setRecNo(2);
    ASSERT_TRUE(ds->edit());
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("changed"));
    // During an edit the field keeps both values, and cancel() needs the old one to restore the
    // row.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).oldValue().toString(), QStringLiteral("Be"));
    EXPECT_TRUE(ds->isModified());
    ASSERT_TRUE(ds->cancel());
    EXPECT_TRUE(afterCancel);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Be"));

    ASSERT_TRUE(ds->insert());
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("never stored"));
    ASSERT_TRUE(ds->cancel());
    EXPECT_EQ(ds->recordCount(), 4);
    // Cancelling the insert removes the pending row, so Be moves back from row 3 to row 2 and is
    // current again.
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Be"));
    EXPECT_EQ(itemCount(), 4);
    // Values can be set only during an edit or insert. Outside one, setValue() returns false and
    // changes nothing, so a forgotten edit() shows in the result.
    EXPECT_FALSE(ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("x"))) << "browsing rows are not written";
}

TEST_P(DataSetTest, AHookThatCancelsTheRowAbortsThePostSilently)
{
    auto ds = items();
    ds->events.BeforePost = [](DataSet &d) {
        // The hook may cancel here because the write has not begun; inside InPost the same call is
        // turned down. post() then has to cope with a row that is no longer being edited when the
        // hook returns.
        d.cancel(); // the user answered No to the save question
        return Verdict::Abort();
    };
    ds->edit();
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("changed"));
    EXPECT_FALSE(ds->post());
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    // Abort() counts as a refusal without a message, so there is nothing to show the user, yet
    // post() still returns false.
    EXPECT_TRUE(ds->lastRefusal().isSilent());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Alef"));
    EXPECT_EQ(storedName(1).toString(), QStringLiteral("Alef"));
}

TEST_P(DataSetTest, FailedWriteKeepsTheRowAndReportsTheError)
{
    auto ds = items();
    // In PostgreSQL a failed statement blocks the whole transaction until it is rolled back, at
    // least to a savepoint. The second post() and the commit below succeed only if the failed
    // insert was undone on its own.
    TransactionGuard outer(db); // the failure must not spoil a surrounding transaction
    ASSERT_TRUE(ds->append());
    ds->fieldByName(QStringLiteral("Note")).setValue(QStringLiteral("typed by the user"));
    EXPECT_FALSE(ds->post()); // Name is NOT NULL
    EXPECT_EQ(ds->state(), DataSet::State::Insert);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Note")).asString(), QStringLiteral("typed by the user"));
    ASSERT_EQ(errors.size(), 1);
    // The same text reaches the handler and lastError(), and the failure is reported once.
    EXPECT_EQ(ds->lastError(), errors[0]);

    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("fixed"));
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    // The retried row belongs to the outer transaction too, so it is this commit that makes it
    // permanent.
    ASSERT_TRUE(outer.commit());
    EXPECT_EQ(itemCount(), 5);
}

TEST_P(DataSetTest, RowDeletedElsewhereIsReportedNotSilentlyLost)
{
    auto ds = items();
    // Happens behind the open dataset, which still shows the row. An UPDATE that matches no row is
    // no error to SQL, so the dataset has to notice the missing row itself.
    exec(QStringLiteral("DELETE FROM %1 WHERE Item_Code = 1").arg(table(QStringLiteral("Items"))));
    ds->edit();
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("lost?"));
    EXPECT_FALSE(ds->post());
    EXPECT_EQ(ds->state(), DataSet::State::Edit);
    EXPECT_EQ(errors.size(), 1);
}

TEST_P(DataSetTest, RequeryKeepsThePositionByKeyOrGoesFirst)
{
    auto ds = items();
    ASSERT_TRUE(ds->locateKey({3}));
    // Removing key 1 moves key 3 from row 3 to row 2. Keeping the row number instead of the key
    // would land on Te.
    exec(QStringLiteral("DELETE FROM %1 WHERE Item_Code = 1").arg(table(QStringLiteral("Items"))));
    exec(QStringLiteral("UPDATE %1 SET Name = 'Pe2' WHERE Item_Code = 3").arg(table(QStringLiteral("Items"))));
    QSignalSpy reset(ds.get(), &DataSet::dataReset);
    ASSERT_TRUE(ds->requery(DataSet::Position::Keep));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(ds->recordCount(), 3);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Item_Code")).asInteger(), 3);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Pe2"));
    EXPECT_EQ(ds->recNo(), 2);
    // Without an argument, requery() gives up the position and goes to the first row.
    ASSERT_TRUE(ds->requery());
    EXPECT_EQ(ds->recNo(), 1);
}

TEST_P(DataSetTest, ClientFilterMatchesFixedStrings)
{
    auto ds = items();
    // Three rows that only differ in the character between a and b. Their Amount is left out, so
    // each gets the default of 7, which the last case counts.
    for (const char *name : {"a%b", "axb", "a_b"}) {
        ds->append();
        ds->fieldByName(QStringLiteral("Name")).setValue(QString::fromUtf8(name));
        ASSERT_TRUE(ds->post());
    }
    struct Case
    {
        FieldFilter filter;
        int expected;
    };
    // The view holds seven rows. The % and _ cases find one row each, as they stand for
    // themselves, while A as a beginning finds four regardless of case: Alef and the three new
    // ones.
    const QList<Case> cases = {
        {{QStringLiteral("Name"), QStringLiteral("%"), FieldFilter::Match::Contains}, 1},
        {{QStringLiteral("Name"), QStringLiteral("a_"), FieldFilter::Match::StartsWith}, 1},
        {{QStringLiteral("Name"), QStringLiteral("A"), FieldFilter::Match::StartsWith}, 4},
        {{QStringLiteral("Name"), QStringLiteral("axb"), FieldFilter::Match::Equals}, 1},
        {{QStringLiteral("Amount"), 20, FieldFilter::Match::Equals}, 1},
        {{QStringLiteral("Amount"), QStringLiteral("7"), FieldFilter::Match::Equals}, 3},
    };
    ds->setFiltered(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.value.toString().toStdString());
        ds->setFilter(c.filter);
        EXPECT_EQ(ds->recordCount(), c.expected);
        // Changing the filter starts again at the first match.
        EXPECT_EQ(ds->recNo(), 1);
    }
    // An empty list removes the field filters, so the predicate that follows works alone. It keeps
    // 20 and 30; the NULL Amount reads as 0 and drops out.
    ds->setFilter(QList<FieldFilter>{});
    ds->setFilter([](const RowRef &row) { return row.fieldByName(QStringLiteral("Amount")).asInt64() > 15; });
    EXPECT_EQ(ds->recordCount(), 2);
    // Switching filtering off keeps the predicate, which applies again when it is switched on.
    // clearFilter() is what forgets it.
    ds->setFiltered(false);
    EXPECT_EQ(ds->recordCount(), 7);
    ds->setFiltered(true);
    EXPECT_EQ(ds->recordCount(), 2);
    ds->clearFilter();
    EXPECT_EQ(ds->recordCount(), 7);
}

TEST_P(DataSetTest, DetailFollowsItsMaster)
{
    DataSet sale(db, QStringLiteral("Tbl_Sale"));
    sale.setTableName(table(QStringLiteral("Sale")));
    DataSet rows(db, QStringLiteral("Tbl_SaleRows"));
    rows.setTableName(table(QStringLiteral("SaleRows")));
    // From here on the detail shows the rows whose Sale_Code equals that of the master's current
    // row. The master is opened first, so the detail's own open finds a row to follow.
    rows.setMaster(&sale, QStringLiteral("Sale_Code"));
    ASSERT_TRUE(sale.open());
    ASSERT_TRUE(rows.open()) << rows.lastError().toStdString();
    EXPECT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.keyFields().size(), 2);

    // Nothing is called on rows: moving the master is enough to read the detail for sale 2.
    sale.next();
    EXPECT_EQ(rows.recordCount(), 1);
    // a new row takes the master's value, and the composite key is written and read back
    ASSERT_TRUE(rows.append());
    // The link field is filled in by the dataset, so a new detail row belongs to its master
    // without the caller setting it.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Sale_Code")).asInteger(), 2);
    rows.fieldByName(QStringLiteral("Entry_No")).setValue(2);
    rows.fieldByName(QStringLiteral("Quantity")).setValue(QStringLiteral("2.25"));
    ASSERT_TRUE(rows.post()) << rows.lastError().toStdString();
    // Both key columns are needed to find this row, since sale 2 now has entries 1 and 2. The
    // direct read shows that the right one took the 3.5, a number REAL stores exactly.
    ASSERT_TRUE(rows.edit());
    rows.fieldByName(QStringLiteral("Quantity")).setValue(3.5);
    ASSERT_TRUE(rows.post()) << rows.lastError().toStdString();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Quantity FROM %1 WHERE Sale_Code = 2 AND Entry_No = 2")
                                .arg(table(QStringLiteral("SaleRows")))).toDouble(), 3.5);

    sale.next();
    EXPECT_TRUE(rows.isEmpty());
    // with its controls disabled the master does not drag its details along
    sale.disableControls();
    sale.first();
    EXPECT_TRUE(rows.isEmpty());
    sale.enableControls();
    EXPECT_EQ(rows.recordCount(), 2);
    // a new master row has no details
    ASSERT_TRUE(sale.insert());
    EXPECT_TRUE(rows.isEmpty());
    sale.cancel(); // back on the first invoice
    EXPECT_EQ(rows.recordCount(), 2);
}

TEST_P(DataSetTest, EventsRunInOrderAndEditOnAnEmptyTableInserts)
{
    DataSet ds(db, QStringLiteral("Tbl_Items"));
    ds.setTableName(table(QStringLiteral("Items")));
    // No seeded Amount is 999, so the dataset opens empty. OnNewRecord sets the same 999, or the
    // new row would be gone after the requery.
    ds.setCondition(SqlCondition::equals(QStringLiteral("Amount"), 999));
    QStringList log;
    // Builds a hook that logs its name and lets the action go on. The list is held by reference
    // and the name by value, as the hook is called after this function has returned.
    auto before = [&log](const char *name) {
        return [&log, name](DataSet &) { log << QString::fromUtf8(name); return Verdict::Accept(); };
    };
    auto after = [&log](const char *name) { return [&log, name](DataSet &) { log << QString::fromUtf8(name); }; };
    ds.events.BeforeInsert = before("BeforeInsert");
    ds.events.BeforeEdit = before("BeforeEdit");
    ds.events.BeforePost = before("BeforePost");
    ds.events.AfterInsert = after("AfterInsert");
    ds.events.AfterPost = after("AfterPost");
    ds.events.AfterOpen = after("AfterOpen");
    ds.events.OnNewRecord = [&log](DataSet &d) {
        log << QStringLiteral("OnNewRecord");
        d.fieldByName(QStringLiteral("Amount")).setValue(999);
        d.fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("default"));
    };
    ASSERT_TRUE(ds.open());
    EXPECT_TRUE(ds.isEmpty());
    // With no row to edit, edit() turns into an insert. BeforeEdit is therefore missing from the
    // expected log, though it is set.
    ASSERT_TRUE(ds.edit());
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    ASSERT_TRUE(ds.post());
    // OnNewRecord runs between the two insert hooks, so defaults are in place when AfterInsert
    // sees the row.
    EXPECT_EQ(log, (QStringList{"AfterOpen", "BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost", "AfterPost"}));
    ASSERT_TRUE(ds.requery());
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("default"));
}

TEST_P(DataSetTest, RefusedDeleteOrInsertChangesNothing)
{
    auto ds = items();
    // Both hooks run before anything changes, so a refusal has nothing to undo: the view and the
    // table keep four rows and no insert is started.
    ds->events.BeforeDelete = [](DataSet &) { return Verdict::Refuse(QStringLiteral("no")); };
    ds->events.BeforeInsert = [](DataSet &) { return Verdict::Refuse(QStringLiteral("no")); };
    EXPECT_FALSE(ds->remove());
    EXPECT_FALSE(ds->append());
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(itemCount(), 4);
}

TEST_P(DataSetTest, QueryIsReadOnlyUnlessGivenATable)
{
    // Amount >= 20 keeps Be and Pe. Te drops out, because comparing NULL is never true. The join
    // adds Sale_Date, a column of another table.
    const QString sql = QStringLiteral("SELECT I.Item_Code, I.Name, S.Sale_Date FROM %1 I LEFT JOIN %2 S ON S.Sale_Code = I.Item_Code "
                                       "WHERE I.Amount >= ? ORDER BY I.Item_Code")
                            .arg(table(QStringLiteral("Items")), table(QStringLiteral("Sale")));
    DataSet q(db, QStringLiteral("Query"));
    q.setSql(SqlCondition(sql, {20}));
    ASSERT_TRUE(q.open()) << q.lastError().toStdString();
    EXPECT_EQ(q.recordCount(), 2);
    // From a join the dataset cannot tell which table a change belongs to, so edit() is turned
    // down until setUpdateTable() names one.
    EXPECT_TRUE(q.isReadOnly());
    EXPECT_FALSE(q.edit());
    EXPECT_EQ(q.state(), DataSet::State::Browse);

    DataSet w(db, QStringLiteral("Writable"));
    w.setSql(SqlCondition(sql, {20}));
    // Names the table to write to and the column that finds the row in it. The query's first row
    // is key 2.
    w.setUpdateTable(table(QStringLiteral("Items")), {QStringLiteral("Item_Code")});
    ASSERT_TRUE(w.open()) << w.lastError().toStdString();
    ASSERT_TRUE(w.edit());
    w.fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("renamed"));
    // Sale_Date can be changed in the row but is left out of the write. Sent along, it would make
    // the statement fail, as Items has no such column.
    w.fieldByName(QStringLiteral("Sale_Date")).setValue(QStringLiteral("not a column of the table"));
    ASSERT_TRUE(w.post()) << w.lastError().toStdString();
    EXPECT_EQ(storedName(2).toString(), QStringLiteral("renamed"));
}

TEST_P(DataSetTest, DataSourceForwardsAndStartsEdits)
{
    auto ds = items();
    DataSource source(ds.get());
    QSignalSpy state(&source, &DataSource::stateChanged);
    QSignalSpy field(&source, &DataSource::fieldChanged);
    QSignalSpy current(&source, &DataSource::currentChanged);
    ASSERT_TRUE(source.startEdit());
    EXPECT_EQ(source.state(), DataSet::State::Edit);
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("x"));
    EXPECT_EQ(field.count(), 1);
    ds->post();
    ds->next();
    // One change into Edit and one back to Browse with the post; moving to the next row adds none.
    EXPECT_EQ(state.count(), 2);
    // How often the current row is announced is left open. What counts is that the last signal
    // carries the zero-based row 1, where next() arrived.
    EXPECT_GE(current.count(), 1);
    EXPECT_EQ(current.last()[0].toInt(), 1);

    source.setAutoEdit(false);
    // startEdit() is for controls that begin an edit when the user types. With auto edit off it
    // must leave the dataset in Browse.
    EXPECT_FALSE(source.startEdit());
    EXPECT_EQ(ds->state(), DataSet::State::Browse);
}

// ---------------------------------------------------------------- rule work inside the write

namespace {
// Adds a one-row table of totals, which hooks change with their own statements. Whether the total
// moved shows if rule work shared the fate of the row's write.
class RuleWorkTest : public DataSetTest
{
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        if (HasFatalFailure())
            return;
        // Starts at 0, so a total after a write is exactly the sum the hooks added, and work left
        // behind by a rollback would show as a wrong number.
        exec(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY, Total BIGINT NOT NULL)").arg(totals()));
        exec(QStringLiteral("INSERT INTO %1 VALUES (1, 0)").arg(totals()));
    }
    QString totals() const { return table(QStringLiteral("Totals")); }
    qint64 total() { return scalar(QStringLiteral("SELECT Total FROM %1").arg(totals())).toLongLong(); }
    // What a totals rule does: its own statements, in a guard of its own (a savepoint inside the write).
    bool addToTotal(qint64 amount)
    {
        TransactionGuard guard(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE %1 SET Total = Total + ?").arg(totals()));
        q.addBindValue(amount);
        // The order matters: the statement runs only in an open transaction, and the commit only
        // after it succeeded. Otherwise the guard goes out of scope uncommitted and the caller
        // gets false.
        return guard.isActive() && q.exec() && guard.commit();
    }
    // A statement the database refuses (Name is NOT NULL), as a rule's failing procedure.
    bool failingStatement()
    {
        TransactionGuard guard(db);
        QSqlQuery q(db);
        // The insert is expected to fail, and the guard then ends without a commit, which confines
        // the failure to this step. Were it to succeed, the commit would make the function return
        // true and the caller's check would fail.
        if (q.exec(QStringLiteral("INSERT INTO %1 (Name) VALUES (NULL)").arg(table(QStringLiteral("Items")))))
            return guard.commit();
        return false;
    }
};

// The two ways a rule can stop a write: with a message of its own, or because one of its
// statements failed.
enum class RuleFailure { Refuses, StatementFails };
struct RuleWorkCase
{
    const char *label;
    bool inserting;
    RuleFailure failure;
};
} // namespace

TEST_P(RuleWorkTest, RuleWorkCommitsWithTheRowAndAfterPostRunsAfterTheCommit)
{
    auto ds = items();
    // Values no hook could produce, so a hook that did not run is told from one that ran at depth
    // 0.
    int depthInside = -1, depthAfter = -1;
    QVariant keyInside;
    qint64 totalAfter = -1;
    ds->events.InPost = [&](DataSet &d) {
        depthInside = TransactionGuard::depth(db);
        // The row is already inserted here, so its generated key can be read, although the dataset
        // still reports Insert until the write is through.
        keyInside = d.value(QStringLiteral("Item_Code")).value();
        EXPECT_EQ(d.state(), DataSet::State::Insert);
        return addToTotal(d.value(QStringLiteral("Amount")).asInt64()) ? Verdict::Accept() : Verdict::Abort();
    };
    // Depth 0 means the transaction has ended, so total() reads the committed 5. Work that must
    // not be undone with the row belongs here.
    ds->events.AfterPost = [&](DataSet &) {
        depthAfter = TransactionGuard::depth(db);
        totalAfter = total();
    };
    ASSERT_TRUE(ds->append());
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("new"));
    ds->fieldByName(QStringLiteral("Amount")).setValue(5);
    ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
    EXPECT_EQ(depthInside, 1) << "inside the row's transaction";
    EXPECT_FALSE(keyInside.isNull()) << "the rule reads the database's key of the new row";
    EXPECT_EQ(depthAfter, 0) << "after the commit";
    EXPECT_EQ(totalAfter, 5);
    EXPECT_EQ(itemCount(), 5);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_P(RuleWorkTest, AFailedRuleRollsBackTheRowAndItsWorkAndKeepsTheUsersValues)
{
    const QList<RuleWorkCase> cases = {
        {"insert, rule refuses", true, RuleFailure::Refuses},
        {"insert, rule's statement fails", true, RuleFailure::StatementFails},
        {"edit, rule refuses", false, RuleFailure::Refuses},
        {"edit, rule's statement fails", false, RuleFailure::StatementFails},
    };
    for (const RuleWorkCase &c : cases) {
        SCOPED_TRACE(c.label);
        errors.clear();
        auto ds = items();
        // The hooks hold both flags by reference, so the same dataset can fail first and pass
        // later without new hooks.
        bool failing = true, afterPost = false;
        ds->events.InPost = [&](DataSet &d) {
            // The total is changed before the rule fails, so that there is something to roll back.
            // A rule failing earlier would prove nothing about its own work.
            if (!addToTotal(d.value(QStringLiteral("Amount")).asInt64()))
                return Verdict::Abort();
            if (!failing)
                return Verdict::Accept();
            if (c.failure == RuleFailure::Refuses)
                return Verdict::Refuse(kNameRequired, QStringLiteral("Amount"));
            EXPECT_FALSE(failingStatement());
            return Verdict::Abort(); // the runner has shown the database's error
        };
        ds->events.AfterPost = [&](DataSet &) { afterPost = true; };
        QSignalSpy refused(ds.get(), &DataSet::refused);
        ASSERT_TRUE(c.inserting ? ds->append() : ds->edit());
        ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("typed"));
        ds->fieldByName(QStringLiteral("Amount")).setValue(9);
        EXPECT_FALSE(ds->post());
        EXPECT_EQ(ds->state(), c.inserting ? DataSet::State::Insert : DataSet::State::Edit);
        EXPECT_EQ(ds->value(QStringLiteral("Name")).asString(), QStringLiteral("typed"));
        EXPECT_EQ(ds->value(QStringLiteral("Amount")).asInt64(), 9);
        // During the attempt the database had handed out a key. It has to be cleared again, or the
        // retry would carry the key of a row that was rolled back.
        if (c.inserting)
            EXPECT_TRUE(ds->value(QStringLiteral("Item_Code")).isNull()) << "no key of a row that was never stored";
        EXPECT_EQ(total(), 0);
        EXPECT_EQ(itemCount(), 4);
        EXPECT_EQ(storedName(1).toString(), QStringLiteral("Alef"));
        EXPECT_FALSE(afterPost);
        // Both kinds of failure emit the signal; only the one from Refuse() carries a message.
        ASSERT_EQ(refused.count(), 1);
        EXPECT_EQ(ds->lastRefusal().message, c.failure == RuleFailure::Refuses ? kNameRequired : QString());
        EXPECT_EQ(TransactionGuard::depth(db), 0);

        // the transaction is clean again: the same row posts once the rule agrees
        failing = false;
        ASSERT_TRUE(ds->post()) << ds->lastError().toStdString();
        EXPECT_TRUE(afterPost);
        // 9 and not 18: the first attempt's addition was rolled back and only the second counted.
        EXPECT_EQ(total(), 9);
        EXPECT_EQ(itemCount(), c.inserting ? 5 : 4);
        // The cases share the tables, so the total and the changed or added row are put back
        // before the next case checks for 0, four rows and Alef.
        exec(QStringLiteral("UPDATE %1 SET Total = 0").arg(totals()));
        if (c.inserting)
            exec(QStringLiteral("DELETE FROM %1 WHERE Name = 'typed'").arg(table(QStringLiteral("Items"))));
        else
            exec(QStringLiteral("UPDATE %1 SET Name = 'Alef', Amount = 10 WHERE Item_Code = 1").arg(table(QStringLiteral("Items"))));
    }
}

TEST_P(RuleWorkTest, AFailedRuleKeepsTheDeletedRow)
{
    auto ds = items();
    ASSERT_TRUE(ds->setRecNo(2));
    bool failing = true, afterDelete = false;
    QString seen;
    // Runs while the dataset still holds the row, so a rule can read the values it has to take
    // back, here the 20 of Be.
    ds->events.InDelete = [&](DataSet &d) {
        seen = d.value(QStringLiteral("Name")).asString();
        if (!addToTotal(-d.value(QStringLiteral("Amount")).asInt64()))
            return Verdict::Abort();
        return failing ? Verdict::Refuse(kNameRequired) : Verdict::Accept();
    };
    ds->events.AfterDelete = [&](DataSet &) { afterDelete = true; };
    EXPECT_FALSE(ds->remove());
    EXPECT_EQ(seen, QStringLiteral("Be")) << "the rule reads the row being deleted";
    // The deletion was under way when the rule refused, so the rollback has to bring the stored
    // row back, and the view must not have dropped it early.
    EXPECT_EQ(itemCount(), 4);
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(ds->value(QStringLiteral("Name")).asString(), QStringLiteral("Be"));
    EXPECT_EQ(total(), 0);
    EXPECT_FALSE(afterDelete);
    EXPECT_EQ(ds->lastRefusal().message, kNameRequired);

    failing = false;
    ASSERT_TRUE(ds->remove());
    EXPECT_TRUE(afterDelete);
    // -20 and not -40, as the refused attempt left no trace in the total.
    EXPECT_EQ(total(), -20);
    EXPECT_EQ(itemCount(), 3);
    EXPECT_EQ(ds->value(QStringLiteral("Name")).asString(), QStringLiteral("Pe"));
}

TEST_P(RuleWorkTest, RuleWorkCannotMoveOrChangeItsOwnDataSet)
{
    auto ds = items();
    ds->events.InPost = [](DataSet &d) {
        // The row is half written at this point. Cancelling, moving, reading again or posting
        // would pull it away from under the running write, so these calls return false and the
        // post carries on.
        EXPECT_FALSE(d.cancel());
        EXPECT_FALSE(d.first());
        EXPECT_FALSE(d.requery());
        EXPECT_FALSE(d.post());
        return Verdict::Accept();
    };
    ASSERT_TRUE(ds->setRecNo(3));
    ASSERT_TRUE(ds->edit());
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("kept"));
    ASSERT_TRUE(ds->post());
    EXPECT_EQ(ds->recNo(), 3);
    EXPECT_EQ(storedName(3).toString(), QStringLiteral("kept"));
}

// What a rule notes in a write's first hooks reaches its last hooks of the same write, and no
// later write: a refused post, a failed one and the next post each start without it.
TEST_P(RuleWorkTest, AWritesNoteTravelsWithItAndEndsWithIt)
{
    // A type of the test's own: writeNote() hands back the note as this type, with Text empty when
    // the write has not stored one yet.
    struct Note {
        QString Text;
    };
    auto ds = items();
    bool refuse = false, fail = false;
    QStringList seen; // what the later hooks found, one entry a hook
    ds->events.BeforePost = [&](DataSet &d) {
        // Logged before the note is set, so a note left over from an earlier write would appear
        // after the colon.
        seen << QStringLiteral("before:") + d.writeNote<Note>().Text;
        d.writeNote<Note>().Text = d.value(QStringLiteral("Name")).asString();
        return refuse ? Verdict::Refuse(QStringLiteral("no")) : Verdict::Accept();
    };
    ds->events.InPost = [&](DataSet &d) {
        seen << QStringLiteral("in:") + d.writeNote<Note>().Text;
        return fail ? Verdict::Abort() : Verdict::Accept();
    };
    ds->events.AfterPost = [&](DataSet &d) { seen << QStringLiteral("after:") + d.writeNote<Note>().Text; };
    // A delete has a note of its own, which here goes from BeforeDelete to AfterDelete and starts
    // empty although a post has just stored one.
    ds->events.BeforeDelete = [&](DataSet &d) {
        seen << QStringLiteral("delete:") + d.writeNote<Note>().Text;
        d.writeNote<Note>().Text = QStringLiteral("gone");
        return Verdict::Accept();
    };
    ds->events.AfterDelete = [&](DataSet &d) { seen << QStringLiteral("deleted:") + d.writeNote<Note>().Text; };

    ASSERT_TRUE(ds->setRecNo(1));
    ASSERT_TRUE(ds->edit());
    ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("one"));
    refuse = true;
    EXPECT_FALSE(ds->post());
    refuse = false;
    fail = true;
    EXPECT_FALSE(ds->post());
    fail = false;
    ASSERT_TRUE(ds->post());
    ASSERT_TRUE(ds->remove());
    // Three posts and a delete. The refused post logs one entry, the failed one two and the
    // successful one three, each starting with an empty before. The delete adds the last two.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("before:"), QStringLiteral("before:"), QStringLiteral("in:one"),
                                 QStringLiteral("before:"), QStringLiteral("in:one"), QStringLiteral("after:one"),
                                 QStringLiteral("delete:"), QStringLiteral("deleted:gone")}));
}

// Tests of a derived fixture are a suite of their own, so the line that instantiates DataSetTest
// does not run them.
INSTANTIATE_TEST_SUITE_P(Engines, RuleWorkTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);

// ---------------------------------------------------------------- refusals and errors reach the user

TEST_P(DataSetTest, ARefusalNoViewShowedGoesToTheProgramsHandler)
{
    QStringList shown;
    // Refers to a local list, so it is valid only for this test; TearDown() removes it.
    DataSet::setRefusalHandler([&](DataSet &, const Refusal &r) { shown << r.message; });
    auto ds = items();
    ds->events.BeforeDelete = [](DataSet &) { return Verdict::Refuse(QStringLiteral("no")); };
    ds->events.BeforeInsert = [](DataSet &) { return Verdict::Abort(); };

    DataSource source(ds.get()); // a window's source, but the window is not showing
    QSignalSpy spy(&source, &DataSource::refused);
    EXPECT_FALSE(ds->remove());
    // The source passes the refusal on, but a spy only counts. Nobody has marked it as shown, so
    // it goes on to the program's handler.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("no")});

    EXPECT_FALSE(ds->append());
    EXPECT_EQ(shown.size(), 1) << "a silent refusal has nothing to show";

    // a window that shows it says so, and the message appears once
    QObject window;
    // The slot runs directly within the signal, so the mark is set before the dataset decides
    // whether its handler still has to show the message.
    QObject::connect(&source, &DataSource::refused, &window, [&](const Refusal &) { ds->markRefusalShown(); });
    EXPECT_FALSE(ds->remove());
    EXPECT_EQ(shown.size(), 1);
    // The signal came for all three refusals, the silent one included. Only the call of the
    // handler depends on the message and the mark.
    EXPECT_EQ(spy.count(), 3);
}

TEST_P(DataSetTest, FailedReadsGoThroughTheErrorHandlerAndReturnFalse)
{
    DataSet missing(db, QStringLiteral("Tbl_Missing"));
    missing.setTableName(table(QStringLiteral("NoSuchTable")));
    EXPECT_FALSE(missing.open());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].isEmpty());
    EXPECT_EQ(missing.lastError(), errors[0]);

    auto ds = items();
    // Starts the count afresh, so the single error expected below belongs to the failed requery.
    errors.clear();
    // Takes the table away under an open dataset, so the requery fails on a dataset that had
    // worked before, unlike the first half, where the open itself fails.
    exec(QStringLiteral("DROP TABLE %1").arg(table(QStringLiteral("Items"))));
    EXPECT_FALSE(ds->requery());
    EXPECT_EQ(errors.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DataSetTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);
