// The rules of the accounting documents under values a window never offers and under another
// terminal: a row's amounts and accounts are those the books can carry, and a document made
// final at one terminal while another deletes one of its rows ends final and balanced, or not
// final, with the other told why.
#include <QSqlQuery>
#include <QThread>

#include <limits>

#include "Terminal.h"
#include "TradeRulesFixture.h"
#include "common/AmountUnit.h"
#include "data/DmRulesAccDocuments.h"
#include "data/MethodsAccountingReports.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateProcedures.h"

namespace {

constexpr qint64 Cash = 101; // a general account without subsidiaries
// Both are detail accounts of subsidiary 3010001; SetUp adds them to the chart.
constexpr qint64 Office = 90001, Shop = 90002;

// Gives each test a chart with a plain account and two detail accounts, and short ways to post
// documents and rows through the module's own data sets, so that their rules judge the input.
// Direct SQL is kept for preparing data, reading back what was stored and playing the other
// terminal.
class AccDocumentRules : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp would return from that function alone; the wrapper
        // ends this one as well, before it uses a database that isn't there.
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        SystemSettingsRecord.DefaultConfirmPost = false;
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (1, 101, 'Cash')"));
        exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) VALUES "
                            "(90001, 3010001, 301, 'Office'), (90002, 3010001, 301, 'Shop')"));
        // A table the base fixture has already opened is left as it is.
        for (DataSet *table : {&header(), &rows()})
            if (!table->isActive())
                ASSERT_TRUE(table->open());
    }

    DataSet &header() { return module.Tbl_GenAccDocument; }
    DataSet &rows() { return module.Tbl_DetailAccDocument; }

    // Returns whether the post went through. The new document stays current in header(), and row()
    // puts its rows on that one.
    bool document(const QString &date)
    {
        return postNew(header(), {{QStringLiteral("Event_Date"), date},
                                  {QStringLiteral("Doc_Type"), DocTypeTemporary},
                                  {QStringLiteral("Method"), AccDocKinds.first()}});
    }
    // A row on the current document: general, subsidiary and detail codes (0: none).
    bool row(qint64 general, qint64 sub, qint64 detail, const QVariant &debit, const QVariant &credit)
    {
        // Read from the data set at each call, so rows go to the document the window is on,
        // whichever was posted last in the database.
        const qint64 code = header().value(QStringLiteral("GenDoc_Code")).asInt64();
        // The next number within this document: the highest plus 1, or 1 when it has no rows yet.
        // A refused row is not in the table, so it leaves no gap.
        const qint64 entry = scalar(QStringLiteral("SELECT COALESCE(MAX(Entry_No), 0) + 1 FROM DetailAcc_Document WHERE GenDoc_Code = ?"),
                                    {code})
                                 .toLongLong();
        Values values{{QStringLiteral("GenDoc_Code"), code}, {QStringLiteral("Entry_No"), entry},
                      {QStringLiteral("General_Code"), general}, {QStringLiteral("Debit"), debit},
                      {QStringLiteral("Credit"), credit}};
        // A code of 0 leaves the field unset instead of passing 0. General_Code above is passed
        // even as 0, which is how the case without a general account reaches the rules.
        if (sub)
            values << std::pair<QString, QVariant>{QStringLiteral("Sub_Code"), sub};
        if (detail)
            values << std::pair<QString, QVariant>{QStringLiteral("Detail_Code"), detail};
        // After a refusal the row is still being edited, so the caller has to cancel it before
        // posting another.
        return postNew(rows(), values);
    }
};

// The text expected for an amount past the edge: the refusal and, on a new line, the largest
// amount, formatted as messages show it.
QString Largest()
{
    return MsgAmountTooLarge + MsgLineBreak + FormatMessageText(MsgLargestIs, {AmountInMessage(MaxRowAmount)});
}

// Each row alone on a new document: stored as a whole number, or refused at its field with its
// own message; nothing refused is stored.
TEST_P(AccDocumentRules, ARowTakesWholeMoneyWithinTheEdgeOnAccountsOfTheChart)
{
    // Codes of 0 mean none. For a refused case both the message and the field it is reported at
    // are compared, so a right message at the wrong field fails too.
    struct Case {
        const char *what;
        qint64 general, sub, detail;
        QVariant debit, credit;
        QString refusal; // empty: stored
        QString field;
    };
    const QString D = QStringLiteral("Debit"), C = QStringLiteral("Credit");
    const QString G = QStringLiteral("General_Code"), S = QStringLiteral("Sub_Code"), T = QStringLiteral("Detail_Code");
    // The largest row amount is 999999999999999, one below 10^15. Some cases fix the order of the
    // checks: a credit of -10^15 is both negative and too large and must be refused as too large,
    // while -5 is refused as negative. An amount on both sides, or on neither, is reported at
    // Debit.
    const QList<Case> cases{
        {"cash", Cash, 0, 0, 1000, 0, {}, {}},
        {"the largest amount", Cash, 0, 0, qlonglong(MaxRowAmount), 0, {}, {}},
        {"a whole double", Cash, 0, 0, 0, 2.0, {}, {}},
        {"a whole text", Cash, 0, 0, QStringLiteral("750"), 0, {}, {}},
        {"rent of the office", 301, Rent, Office, 500, 0, {}, {}},
        {"rent without a detail account", 301, Rent, 0, 0, 500, {}, {}},
        {"10^15", Cash, 0, 0, qlonglong(MaxRowAmount) + 1, 0, Largest(), D},
        {"2^63-1", Cash, 0, 0, std::numeric_limits<qlonglong>::max(), 0, Largest(), D},
        {"a credit past the edge", Cash, 0, 0, 0, -qlonglong(MaxRowAmount) - 1, Largest(), C},
        {"1.5", Cash, 0, 0, 1.5, 0, MsgAmountNotWhole, D},
        {"1.5 as text", Cash, 0, 0, 0, QStringLiteral("1.5"), MsgAmountNotWhole, C},
        {"no number", Cash, 0, 0, QStringLiteral("abc"), 0, MsgAmountNotWhole, D},
        {"negative", Cash, 0, 0, 0, -5, MsgAmountNegative, C},
        {"both sides", Cash, 0, 0, 5, 5, MsgDebitAndCredit, D},
        {"no amount", Cash, 0, 0, 0, 0, MsgAmountEmpty, D},
        {"no general account", 0, 0, 0, 100, 0, MsgGeneralAccountEmpty, G},
        {"a general account not in the chart", 999, 0, 0, 100, 0, FormatMessageText(MsgAccDocGeneralUnknown, {QStringLiteral("999")}), G},
        {"a general account with subsidiaries, none given", 301, 0, 0, 100, 0, MsgSubAccountEmpty, S},
        {"a subsidiary of another general account", 401, Repair, 0, 100, 0,
         FormatMessageText(MsgAccDocSubNotOfGeneral, {QString::number(Repair), QStringLiteral("401")}), S},
        {"a subsidiary not in the chart", 301, 3019999, 0, 100, 0,
         FormatMessageText(MsgAccDocSubNotOfGeneral, {QStringLiteral("3019999"), QStringLiteral("301")}), S},
        {"a subsidiary on a general account that has none", Cash, Rent, 0, 100, 0,
         FormatMessageText(MsgAccDocGeneralHasNoSubs, {QStringLiteral("101")}), S},
        {"a detail account without a subsidiary", Cash, 0, Office, 100, 0, MsgAccDocDetailWithoutSub, T},
        {"a detail account of another subsidiary", 401, Rice, Shop, 100, 0,
         FormatMessageText(MsgAccDocDetailNotOfSub, {QString::number(Shop), QString::number(Rice)}), T},
        {"a detail account not in the chart", 301, Rent, 99999, 100, 0,
         FormatMessageText(MsgAccDocDetailNotOfSub, {QStringLiteral("99999"), QString::number(Rent)}), T},
    };
    // One document serves all the cases. Since refused rows use up no number, the six stored ones
    // are entries 1 to 6.
    ASSERT_TRUE(document(QStringLiteral("1403/02/01"))) << said(header()).join(u'|').toStdString();
    int stored = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what the previous case left recorded, so messages printed on a failure belong to
        // this case.
        dialogs.clear();
        const bool posted = row(c.general, c.sub, c.detail, c.debit, c.credit);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(posted) << said(rows()).join(u'|').toStdString();
            ++stored;
            // Read from the data set after the post, while the new row is still the current one.
            const qint64 entry = rows().value(QStringLiteral("Entry_No")).asInt64();
            // Whole numbers as stored, of the type the engine keeps whole numbers in.
            const QStringList types = QueryRows(
                module.ADOConn,
                server.engine() == DbEngine::SQLite
                    ? QStringLiteral("SELECT typeof(Debit), typeof(Credit) FROM DetailAcc_Document WHERE Entry_No = ?")
                    : QStringLiteral("SELECT pg_typeof(Debit)::text, pg_typeof(Credit)::text FROM DetailAcc_Document WHERE Entry_No = ?"),
                {entry});
            // SQLite keeps a type with each value, so a 2.0 or "750" stored as given could show as
            // real or text; here both must have become integers. PostgreSQL reports the column's
            // type, bigint.
            EXPECT_EQ(types, QStringList{server.engine() == DbEngine::SQLite ? QStringLiteral("integer|integer")
                                                                             : QStringLiteral("bigint|bigint")});
        } else {
            EXPECT_FALSE(posted);
            EXPECT_EQ(rows().lastRefusal().message, c.refusal);
            EXPECT_EQ(rows().lastRefusal().fieldName, c.field);
            // Gives up the refused row; the next call of row() would otherwise meet one still
            // being edited.
            ASSERT_TRUE(rows().cancel());
        }
    }
    // Counts the whole table, so a refused row that was stored after all is noticed whatever its
    // content.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DetailAcc_Document")).toLongLong(), stored);
    // Entries 3 and 4 show 2.0 and "750" stored as 2 and 750. Group_Code, which row() doesn't set,
    // is filled in: 1 for account 101 and 3 for 301. The debits add up to 1000 + 999999999999999 +
    // 750 + 500 = 1000000000002249, above the edge for a row, so that edge doesn't limit a
    // document's total.
    EXPECT_EQ(QueryRows(module.ADOConn, QStringLiteral("SELECT Entry_No, Group_Code, General_Code, COALESCE(Sub_Code, 0), "
                                                       "COALESCE(Detail_Code, 0), Debit, Credit FROM DetailAcc_Document ORDER BY Entry_No")),
              (QStringList{"1|1|101|0|0|1000|0", "2|1|101|0|0|999999999999999|0", "3|1|101|0|0|0|2", "4|1|101|0|0|750|0",
                           "5|3|301|3010001|90001|500|0", "6|3|301|3010001|0|0|500"}));
    // The totals of the document are the rows' sums.
    EXPECT_EQ(QueryRows(module.ADOConn, QStringLiteral("SELECT Total_Debit, Total_Credit FROM GeneralAcc_Document")),
              QStringList{"1000000000002249|502"});
}

// The document the window shows was moved by another terminal (a document put before it): made
// final, it is refused as moved, never judged by the rows of the document now at its number.
TEST_P(AccDocumentRules, AMovedDocumentMadeFinalIsRefusedAsMovedNotByAnotherDocumentsTotals)
{
    // Document 1 is left unbalanced with a debit of 300. Document 2 is balanced, 100 against 100,
    // so its own rows give no ground for refusing to make it final.
    ASSERT_TRUE(document(QStringLiteral("1403/02/01")));
    ASSERT_TRUE(row(Cash, 0, 0, 300, 0));
    ASSERT_TRUE(document(QStringLiteral("1403/02/05")));
    ASSERT_TRUE(row(Cash, 0, 0, 100, 0));
    ASSERT_TRUE(row(301, Rent, 0, 0, 100));
    // The rest depends on the window standing on number 2, the place the other terminal is about
    // to take.
    ASSERT_EQ(header().value(QStringLiteral("GenDoc_Code")).asInt64(), 2);
    {
        // The other terminal puts an unbalanced document before this one, at number 2.
        Terminal other(server.on(Year), Year, QStringLiteral("other"));
        ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
        // Taking a number, storing the document, shifting the others and adding the row run in one
        // transaction, and each step returns its error at once so that the later ones don't run on
        // a half-made state.
        const QSqlError e = ProcInTransaction(other.db(), [&]() -> QSqlError {
            // Filled in by TakeNextDocumentCode; with two documents present the new one first gets
            // number 3.
            std::int64_t code = 0, conjunction = 0;
            if (QSqlError e = TakeNextDocumentCode(other.db(), AccDocument(), code, conjunction); e.isValid())
                return e;
            if (QSqlError e = ProcExec(other.db(), SqlCondition(QStringLiteral("INSERT INTO GeneralAcc_Document (GenDoc_Code, Conjunction_No, "
                                                                                "Event_Date, Doc_Type, Method, Attachments) "
                                                                                "VALUES (?, ?, '1403/02/03', ?, ?, 0)"),
                                                                 {qlonglong(code), qlonglong(conjunction), DocTypeTemporary, AccDocKinds.first()}));
                e.isValid())
                return e;
            // Moves the numbers from 2 on by one, so this window's document becomes 3 and the new
            // one takes 2.
            if (QSqlError e = ShiftJobDocumentCodes(other.db(), TJobDocument::Accounting, 2, +1, code); e.isValid())
                return e;
            // Must follow the shift: before it, number 2 was still this window's document. A debit
            // of 7000 with no credit makes the new document unbalanced.
            return ProcExec(other.db(), SqlCondition(QStringLiteral("INSERT INTO DetailAcc_Document (GenDoc_Code, Entry_No, Group_Code, "
                                                                     "General_Code, Debit, Credit) VALUES (2, 1, 1, 101, 7000, 0)")));
        });
        ASSERT_FALSE(e.isValid()) << e.text().toStdString();
    }
    const QString moved = MsgDocumentMovedElsewhere + MsgLineBreak + MsgDocumentMovedReadAgain;
    // The data set still holds number 2 from before the shift, and editing starts from that old
    // reading.
    ASSERT_TRUE(pressEdit(header()));
    set(header(), QStringLiteral("Doc_Type"), DocStateFinal);
    EXPECT_FALSE(pressPost(header()));
    EXPECT_EQ(header().lastRefusal().message, moved);
    // 7,000 is the debit of the document now at number 2. Finding it in a message would mean that
    // the totals were read by number, from the wrong document.
    EXPECT_FALSE(said(header()).join(u'|').contains(QStringLiteral("7,000"))) << said(header()).join(u'|').toStdString();
    ASSERT_TRUE(header().cancel());
    // All three are still temporary: the refused post changed neither the moved document nor the
    // one in its old place.
    EXPECT_EQ(QueryRows(module.ADOConn, QStringLiteral("SELECT GenDoc_Code, Doc_Type FROM GeneralAcc_Document ORDER BY GenDoc_Code")),
              (QStringList{QStringLiteral("1|") + DocTypeTemporary, QStringLiteral("2|") + DocTypeTemporary,
                           QStringLiteral("3|") + DocTypeTemporary}));
}

// Another terminal has made the document final while this window still shows it temporary:
// neither the document nor its rows are changed or deleted from here.
TEST_P(AccDocumentRules, ADocumentMadeFinalAtAnotherTerminalIsNotChangedHere)
{
    ASSERT_TRUE(document(QStringLiteral("1403/02/01")));
    ASSERT_TRUE(row(Cash, 0, 0, 400, 0));
    ASSERT_TRUE(row(301, Rent, 0, 0, 400));
    {
        Terminal other(server.on(Year), Year, QStringLiteral("other"));
        ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
        // The state is written straight to the database on the other connection, so this window's
        // data sets are not told of it.
        QSqlQuery q(other.db());
        q.prepare(QStringLiteral("UPDATE GeneralAcc_Document SET Doc_Type = ? WHERE GenDoc_Code = 1"));
        q.addBindValue(DocStateFinal);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    ASSERT_EQ(header().value(QStringLiteral("Doc_Type")).asString(), DocTypeTemporary) << "the window shows it as it was";

    // The edit touches the description alone, which shows that the lock covers the whole document
    // and not just its state.
    ASSERT_TRUE(pressEdit(header()));
    set(header(), QStringLiteral("Description"), QStringLiteral("changed"));
    EXPECT_FALSE(pressPost(header()));
    EXPECT_EQ(header().lastRefusal().message, MsgAccDocFinalLocked);
    ASSERT_TRUE(header().cancel());

    dialogs.clear();
    // Prepares the answer Yes to the confirmation, so that the deletion gets past the question and
    // is stopped by the rule.
    dialogs.expectMessage(mrYes);
    EXPECT_FALSE(pressDelete(header()));
    EXPECT_TRUE(dialogs.texts().join(u'|').contains(MsgAccDocFinalLocked)) << dialogs.texts().join(u'|').toStdString();

    dialogs.clear();
    dialogs.expectMessage(mrYes);
    EXPECT_FALSE(pressDelete(rows()));
    EXPECT_EQ(rows().lastRefusal().message, MsgAccDocFinalLocked);

    // Adding a row is refused like changing or deleting one, and the refused row has to be
    // cancelled afterwards.
    EXPECT_FALSE(row(Cash, 0, 0, 100, 0));
    EXPECT_EQ(rows().lastRefusal().message, MsgAccDocFinalLocked);
    ASSERT_TRUE(rows().cancel());

    // An empty description and two rows of 400 on either side show that the edit, both deletions
    // and the new row left nothing behind.
    EXPECT_EQ(QueryRows(module.ADOConn, QStringLiteral("SELECT G.Doc_Type, COALESCE(G.Description, ''), COUNT(D.Entry_No), SUM(D.Debit), "
                                                       "SUM(D.Credit) FROM GeneralAcc_Document G JOIN DetailAcc_Document D "
                                                       "ON D.GenDoc_Code = G.GenDoc_Code GROUP BY G.Doc_Type, G.Description")),
              QStringList{DocStateFinal + QStringLiteral("||2|400|400")});
}

INSTANTIATE_ON_BOTH_ENGINES(AccDocumentRules);

// Two terminals on a PostgreSQL server: the other makes the document final as the program does
// (under the document numbering's lock: its state written, then its rows checked as balanced),
// its header's update slowed by a trigger; meanwhile this terminal deletes one of the rows. One
// of the two is refused with its reason: the document ends final and balanced.
class PgAccDocumentRace : public AccDocumentRules
{
};

TEST_P(PgAccDocumentRace, ARowDeletedWhileAnotherTerminalMakesTheDocumentFinalIsRefused)
{
    ASSERT_TRUE(document(QStringLiteral("1403/02/01")));
    ASSERT_TRUE(row(Cash, 0, 0, 400, 0));
    ASSERT_TRUE(row(301, Rent, 0, 0, 400));
    // Read before the thread starts: the data set belongs to this thread, and the other one works
    // with the plain number.
    const qint64 code = header().value(QStringLiteral("GenDoc_Code")).asInt64();
    // Makes entry 2, the credit of 400, the current row. Deleting it would leave 400 against 0.
    ASSERT_TRUE(rows().locate(QStringLiteral("Entry_No"), 2));
    // The pause of 1.5 seconds keeps the other transaction open in the middle of its update. The
    // trigger is tied to Doc_Type, so updates that don't set that column are not slowed.
    exec(QStringLiteral("CREATE FUNCTION SlowFinal() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(1.5); RETURN NEW; END $$ "
                        "LANGUAGE plpgsql"));
    exec(QStringLiteral("CREATE TRIGGER SlowFinal BEFORE UPDATE OF Doc_Type ON GeneralAcc_Document FOR EACH ROW EXECUTE FUNCTION SlowFinal()"));

    // Written by the other thread and read here only after wait(), so it needs no lock.
    QString otherSaid;
    const TConnectionInfo info = server.on(Year);
    QThread *other = QThread::create([&] {
        // Made inside the thread because a Qt database connection may be used only in the thread
        // that created it.
        Terminal t(info, Year, QStringLiteral("finisher"));
        if (!t.error().isEmpty()) {
            // A failed connection is reported through the same text, so the comparison with
            // "final" below shows its reason.
            otherSaid = t.error();
            return;
        }
        QVariantList sums;
        bool found = false;
        const QSqlError e = ProcInTransaction(t.db(), [&]() -> QSqlError {
            if (QSqlError e = LockJobDocumentNumbering(t.db(), TJobDocument::Accounting); e.isValid())
                return e;
            if (QSqlError e = ProcExec(t.db(), SqlCondition(QStringLiteral("UPDATE GeneralAcc_Document SET Doc_Type = ? WHERE GenDoc_Code = ?"),
                                                            {DocStateFinal, code}));
                e.isValid())
                return e;
            // The second column is debit less credit. COALESCE turns the empty sum of a document
            // without rows into 0, and the count in the first column then tells it from a balanced
            // one.
            if (QSqlError e = ProcReadRow(t.db(), SqlCondition(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) "
                                                                              "FROM DetailAcc_Document WHERE GenDoc_Code = ?"),
                                                               {code}),
                                          sums, found);
                e.isValid())
                return e;
            // Two rows with 400 - 400 = 0 pass. With the credit row gone, the difference would be
            // 400 and the result "unbalanced".
            return sums.value(0).toLongLong() > 0 && sums.value(1).toLongLong() == 0 ? QSqlError()
                                                                                    : ProcRefusal(QStringLiteral("unbalanced"));
        });
        otherSaid = e.isValid() ? e.text() : QStringLiteral("final");
    });
    other->start();
    // Once the other terminal's update sleeps in its trigger, this terminal deletes the row.
    Terminal watch(server.on(Year), Year, QStringLiteral("watch"));
    // Deleting before the other update has begun could let this terminal win. This is an EXPECT
    // because leaving the test here would destroy the locals the running thread still refers to.
    EXPECT_TRUE(WaitForActivity(watch.db(), QStringLiteral("wait_event = 'PgSleep'")));
    dialogs.expectMessage(mrYes);
    const bool deleted = pressDelete(rows());
    // Must come before the thread is deleted and before otherSaid is read. QThread::create leaves
    // the deletion to its caller.
    other->wait();
    delete other;

    // The other terminal began first, so its change must go through and the deletion must be the
    // one refused, with the final document as its reason.
    EXPECT_EQ(otherSaid, QStringLiteral("final"));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(rows().lastRefusal().message, MsgAccDocFinalLocked);
    // Compares the totals kept on the header with the sums of the rows: 400 on both sides in each,
    // so the refused deletion didn't touch the stored totals either.
    EXPECT_EQ(QueryRows(module.ADOConn, QStringLiteral("SELECT G.Doc_Type, COUNT(D.Entry_No), SUM(D.Debit), SUM(D.Credit), "
                                                       "G.Total_Debit, G.Total_Credit FROM GeneralAcc_Document G "
                                                       "JOIN DetailAcc_Document D ON D.GenDoc_Code = G.GenDoc_Code "
                                                       "GROUP BY G.Doc_Type, G.Total_Debit, G.Total_Credit")),
              QStringList{DocStateFinal + QStringLiteral("|2|400|400|400|400")});
}

// A derived fixture needs its own instantiation and doesn't repeat the tests of its base. It runs
// on PostgreSQL alone, since the test needs pg_sleep, a plpgsql trigger and the server's wait
// events.
INSTANTIATE_TEST_SUITE_P(Engines, PgAccDocumentRace, ::testing::Values(DbEngine::PostgreSQL), EngineName);

} // namespace
