// The opening of a new year from the previous year's rows, on both engines.

#include <QSet>

#include <gtest/gtest.h>

#include "data/storage/BackupEngine.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/MethodsAccountingReports.h"
#include "reports/MethodsStatements.h"
#include "data/storage/YearTemplates.h"
#include "data/MasterDataCommands.h"
#include "data/YearTestSupport.h"
#include "stock/YearOpening.h"
#include "stock/YearOpeningBooks.h"
#include "support/PreviousYearScenario.h"

using namespace Stock;
namespace py = previous_year;

namespace {

// Each test starts from a filled previous year, opens the new year on the same database through
// open(), and compares what is stored afterwards with literal rows or with a snapshot taken
// before. A refusal and a database failure both come back as a valid QSqlError; only a refusal
// also fills result.Refusal, so the tests check the two together. Tests that need accounting
// documents add them with booksChart and then booksYear before opening, because the documents post
// to the chart's accounts. The last test needs no database and checks a rounding threshold alone.
class YearOpening : public YearDataBase
{
protected:
    // A fatal assertion in the base SetUp ends only that function, not this one. Without the
    // HasFatalFailure check, Fill would go on to write to a year that was never set up.
    void SetUp() override
    {
        YearDataBase::SetUp();
        if (HasFatalFailure())
            return;
        people = py::Fill(year);
    }

    QSqlError open(TYearOpeningResult &result)
    {
        return OpenYear(module.ADOConn, {py::PeriodStart, py::FromDate, py::ToDate, 2}, result);
    }

    // One list per query, in the order of FingerprintQueries, so two fingerprints are equal only
    // when each query gives the same rows in the same order. Stock figures and triggers are read
    // apart by the tests that depend on them.
    QList<QStringList> fingerprint()
    {
        QList<QStringList> all;
        for (const QString &query : py::FingerprintQueries())
            all << rows(query);
        return all;
    }

    // The snapshot is taken here, after the test has prepared its data, so rows the test added, or
    // a first opening it made, count as the state that must survive. Both the error and the
    // refusal text are checked, since an error alone could come from a failed statement.
    void expectRefused(const QString &refusal)
    {
        const QList<QStringList> before = fingerprint();
        TYearOpeningResult result;
        EXPECT_TRUE(open(result).isValid());
        EXPECT_EQ(result.Refusal, refusal);
        EXPECT_EQ(fingerprint(), before);
    }

    // Person keys become text because the arg() overload that fills several places at once takes
    // strings only.
    QString p(qint64 person) const { return QString::number(person); }

    py::People people;
};

TEST_P(YearOpening, CarriesWhatIsOpenAndTurnsWhatIsSettledIntoOpeningRows)
{
    TYearOpeningResult result;
    const QSqlError error = open(result);
    ASSERT_FALSE(error.isValid()) << error.text().toStdString();

    const QString day = py::PeriodStart;
    // Rows of cash box and bank carry person 0, while what is owed to a person opens here as a
    // credit under that person's key. Cheques and installments still open keep their own kind and
    // amount and are not folded into a balance.
    EXPECT_EQ(rows(py::ReceiptRows),
              (QStringList{
                  // a cash box whose movements cancel still gets its row; the bank counts collected cheques only
                  QStringLiteral("0|%1|0|%2|%3|0||0|0").arg(OpeningBalanceKind, day, PaymentTypeCashBox),
                  QStringLiteral("0|%1|3750|%2|%3|7||0|0").arg(OpeningBalanceKind, day, PaymentTypeBank),
                  QStringLiteral("%1|%2|500|%3||0||0|0").arg(p(people.seller), OpeningCreditKind, day),
                  QStringLiteral("%1|%2|5000|%3||0||0|0").arg(p(people.landlord), OpeningCreditKind, day),
                  // the open installment and the cheque still held go on, at the new year's first day
                  QStringLiteral("%1|دريافت|200|%2||0||1|2").arg(p(people.buyer), day),
                  QStringLiteral("%1|دريافت|600|%2||0|R9|0|0").arg(p(people.buyer), day),
              }));
    // A person's debt opens on this side, the mirror of the credits among the receipts: the
    // buyer's 700 is here, the seller's 500 and the landlord's 5000 are there.
    EXPECT_EQ(rows(py::PaymentRows),
              (QStringList{
                  // book 2's open leaf shares its serial with book 1's collected one, and stays
                  QStringLiteral("%1|پرداخت|500|%2|%3|7|2|100").arg(p(people.seller), day, PaymentTypeBank),
                  QStringLiteral("%1|%2|700|%3||0|0|").arg(p(people.buyer), OpeningDebitKind, day),
              }));
    // warehouses 1, 2 (empty) and 3: documents 1 and 2, the previous year's purchases gone
    EXPECT_EQ(rows(py::PurchaseRows), (QStringList{
                                          QStringLiteral("1|1|1404/01/01|1|5|0|1|4010001|کیلوگرم|150000|115"),
                                          QStringLiteral("2|2|1404/01/01|3|5|0|1|4010004|کیلوگرم|50000|20"),
                                      }));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")).toInt(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Period_Start, From_Date, To_Date FROM Jobs_YearOpening")),
              QStringList{QStringLiteral("1404/01/01|1403/01/01|1403/12/30")});
    // PlaceRows counts the cash box and the bank. PersonRows counts the two opening credits and
    // the one opening debit; the carried cheques and the installment are in neither figure.
    EXPECT_EQ(result.PlaceRows, 2);
    EXPECT_EQ(result.PersonRows, 3);
    EXPECT_EQ(result.Documents, 2);
    // Goods that get no opening row are reported with their warehouse, quantity and name. Tea
    // stands at minus one whole unit, and salt at 4 stored units, which is 0.0004 at 10000 stored
    // units to one.
    EXPECT_EQ(result.LeftOut, (std::vector<TLeftGoods>{{1, py::Tea, -QuantityScale, QStringLiteral("چای")},
                                                       {3, py::Salt, 4, QStringLiteral("نمک")}}));
}

TEST_P(YearOpening, ASecondOpeningIsRefusedAndChangesNothing)
{
    TYearOpeningResult first;
    ASSERT_FALSE(open(first).isValid());
    // The first opening's own rows are dated in the new period too, yet the answer must be that
    // the year is already opened, not that it holds rows of its own.
    expectRefused(MsgYearAlreadyOpened.arg(py::PeriodStart));
}

TEST_P(YearOpening, AYearWithRowsOfTheNewPeriodIsRefused)
{
    // One sale dated four days after the period start is enough to refuse, and the message must
    // name that row's date.
    year.sale(3, QStringLiteral("1404/01/05"), people.buyer, {{1, 10, 0, 0, 0, py::Rice}});
    expectRefused(MsgYearHoldsItsOwnRows.arg(QStringLiteral("1404/01/05"), py::PeriodStart));
}

TEST_P(YearOpening, AFailureMidwayLeavesTheYearAsItWas)
{
    // A statement refused by a trigger: among the first writes, and late, while the stock figures'
    // triggers are set aside.
    const bool server = GetParam() == DbEngine::PostgreSQL;
    // PostgreSQL triggers need a function, made once and shared by both cases; SQLite holds the
    // RAISE in the trigger body.
    if (server)
        exec(QStringLiteral("CREATE FUNCTION refuse_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    const std::pair<const char *, QString> cases[] = {
        {"the opening documents' rows", QStringLiteral("BEFORE INSERT ON Jobs_Purchase_Detail")},
        {"the numbering of the opening documents", QStringLiteral("BEFORE UPDATE ON Jobs_Purchase")},
    };
    for (const auto &[label, when] : cases) {
        SCOPED_TRACE(label);
        exec(server ? QStringLiteral("CREATE TRIGGER TR_Refuse %1 FOR EACH ROW EXECUTE FUNCTION refuse_row()").arg(when)
                    : QStringLiteral("CREATE TRIGGER TR_Refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(when));
        // Snapshots are taken with TR_Refuse already in place, so that the trigger list before and
        // after the failed opening can be equal.
        const QList<QStringList> before = fingerprint();
        const QStringList figures = rows(py::StockFigureRows);
        const QStringList triggers = rows(py::TriggerRows(GetParam()));
        TYearOpeningResult result;
        const QSqlError error = open(result);
        ASSERT_TRUE(error.isValid());
        EXPECT_TRUE(error.text().contains(QStringLiteral("refused"))) << error.text().toStdString();
        // A statement that fails is not a refusal, so the text meant for the user stays empty and
        // the cause is only in the error.
        EXPECT_TRUE(result.Refusal.isEmpty());
        EXPECT_EQ(fingerprint(), before);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale")).toInt(), 2);
        EXPECT_EQ(rows(py::StockFigureRows), figures);
        EXPECT_EQ(rows(py::TriggerRows(GetParam())), triggers);
        // The trigger must go before the next case, or the detail insert would fail again and the
        // later update would never be reached. PostgreSQL also wants the table in DROP TRIGGER:
        // section 3 of "BEFORE UPDATE ON Jobs_Purchase" is Jobs_Purchase.
        exec(QStringLiteral("DROP TRIGGER TR_Refuse") + (server ? QStringLiteral(" ON ") + when.section(QLatin1Char(' '), 3) : QString()));
    }
}

TEST_P(YearOpening, TheStockFiguresAreTheOpeningDocumentsAndFollowTheNewYearsRows)
{
    const QStringList triggers = rows(py::TriggerRows(GetParam()));
    exec(QStringLiteral("INSERT INTO Jobs_CostCheckpoint (Sub_Code, Cost_Method, Checkpoint_Month, Cost_State) "
                        "VALUES (?, 1, '1403/06', 'x')"),
         {py::Rice});
    // Read after the checkpoint is planted, so a higher stamp later can come only from the opening
    // and not from this insert.
    const qint64 stamp = value(QStringLiteral("SELECT Stamp FROM Jobs_CostCheckpointStamp")).toLongLong();
    TYearOpeningResult result;
    const QSqlError error = open(result);
    ASSERT_FALSE(error.isValid()) << error.text().toStdString();

    // Only the opening documents moved: the previous year's checkpoints went, counted as a change.
    EXPECT_EQ(rows(py::StockFigureRows), (QStringList{QStringLiteral("%1|1|1404/01/01|150000|150000|0|1|0").arg(py::Rice),
                                                      QStringLiteral("%1|3|1404/01/01|50000|50000|0|1|0").arg(py::Sugar)}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Jobs_CostCheckpoint")).toInt(), 0);
    EXPECT_GT(value(QStringLiteral("SELECT Stamp FROM Jobs_CostCheckpointStamp")).toLongLong(), stamp);
    EXPECT_EQ(rows(py::TriggerRows(GetParam())), triggers);

    // The triggers are back at work: a sale of the new year and its warehouse move the figures.
    year.sale(5, QStringLiteral("1404/01/05"), people.buyer, {{4, 200, 0, 0, 0, py::Rice}}, QString(), 3);
    // The update touches only the sale's header, so the figures must follow a change of warehouse
    // as well as new detail rows.
    exec(QStringLiteral("UPDATE Jobs_Sale SET Warehouse_Code = 1 WHERE Sale_Code = 5"));
    // The sale of 4 gives its own dated row of -40000, with 40000 out and one exit row; the
    // opening row of 150000 stays as it was.
    EXPECT_EQ(rows(py::StockFigureRows), (QStringList{QStringLiteral("%1|1|1404/01/01|150000|150000|0|1|0").arg(py::Rice),
                                                      QStringLiteral("%1|1|1404/01/05|-40000|0|40000|0|1").arg(py::Rice),
                                                      QStringLiteral("%1|3|1404/01/01|50000|50000|0|1|0").arg(py::Sugar)}));
}

TEST_P(YearOpening, ARestoredCopyWithRowsOfTheNewPeriodIsNoPreviousYear)
{
    const PreviousYearCheck check(py::PeriodStart);
    // PostgreSQL names the copy's schema; SQLite reads the connection's own file.
    const QString schema = GetParam() == DbEngine::PostgreSQL ? TestYear.toLower() : QString();
    EXPECT_EQ(check.CheckRestoredYear(module.ADOConn, schema), QString());
    // A single settlement date moved into the new period makes the same copy fail the check it has
    // just passed.
    year.exec(QStringLiteral("UPDATE Jobs_SaleCheckout SET PayOff_Date = '1404/02/01' WHERE Amount = 600"));
    EXPECT_EQ(check.CheckRestoredYear(module.ADOConn, schema), MsgNotPreviousYear.arg(QStringLiteral("1404/02/01"), py::PeriodStart));
}

// A small chart whose groups carry their statement classes, the capital accounts among them.
void booksChart(YearBuilder &year, bool withCapital = true)
{
    const struct {
        int group, groupClass, general;
        qint64 sub;
        const char *name;
    } accounts[] = {
        {5, 1, 501, 5010001, "صندوق"},          {7, 3, 705, 7050001, "وام کوتاه مدت"},
        {9, 5, 901, 9010001, "سرمايه گذاري اوليه"}, {9, 5, 901, 9010003, "برداشت"},
        {2, 6, 205, 2050001, "فروش کالا"},       {3, 9, 302, 3020001, "اجاره محل کسب"},
    };
    // Account 901 and its group occur twice in the table, so parents are remembered and inserted
    // once, each before the accounts beneath it.
    QSet<int> groups, generals;
    for (const auto &a : accounts) {
        // Only the capital account is left out. The withdrawal account keeps group 9 and general
        // account 901 in place, so the refusal rests on the missing account alone.
        if (!withCapital && a.sub == 9010001)
            continue;
        if (!groups.contains(a.group)) {
            groups << a.group;
            year.exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name, Group_Class) VALUES (?, ?, ?)"),
                      {a.group, QStringLiteral("گروه %1").arg(a.group), a.groupClass});
        }
        if (!generals.contains(a.general)) {
            generals << a.general;
            year.exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (?, ?, ?)"),
                      {a.group, a.general, QStringLiteral("کل %1").arg(a.general)});
        }
        year.exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (?, ?, ?, ?)"),
                  {a.group, a.general, a.sub, QString::fromUtf8(a.name)});
    }
}

// A year of accounting documents in every state: capital, a loan, a sale and the rent are final,
// a withdrawal too; one sale is temporary and one a note.
void booksYear(YearBuilder &year)
{
    year.accDocument(1, QStringLiteral("1403/01/05"), DocStateFinal, {{501, 5010001, 0, 1000, 0}, {901, 9010001, 0, 0, 1000}})
        .accDocument(2, QStringLiteral("1403/02/01"), DocStateFinal, {{501, 5010001, 0, 500, 0}, {705, 7050001, 0, 0, 500}})
        .accDocument(3, QStringLiteral("1403/03/01"), DocStateFinal, {{501, 5010001, 0, 300, 0}, {205, 2050001, 0, 0, 300}})
        .accDocument(4, QStringLiteral("1403/04/01"), DocStateFinal, {{302, 3020001, 0, 100, 0}, {501, 5010001, 0, 0, 100}})
        .accDocument(5, QStringLiteral("1403/05/01"), DocTypeTemporary, {{501, 5010001, 0, 50, 0}, {205, 2050001, 0, 0, 50}})
        .accDocument(6, QStringLiteral("1403/06/01"), DocStateNote, {{501, 5010001, 0, 70, 0}, {205, 2050001, 0, 0, 70}})
        .accDocument(7, QStringLiteral("1403/12/30"), DocStateFinal, {{901, 9010003, 0, 40, 0}, {501, 5010001, 0, 0, 40}});
}

// The new year's books open with the previous year's balance-sheet accounts as its final
// documents left them, the year's profit (300 of sales less 100 of rent) closed into capital.
TEST_P(YearOpening, OpensTheNewYearsBooksWithTheClosingBalancesAndTheProfitInCapital)
{
    booksChart(year);
    booksYear(year);
    TUnfinishedDocuments unfinished;
    ASSERT_FALSE(ReadUnfinishedDocuments(module.ADOConn, unfinished).isValid());
    // Unfinished documents are listed by number for the question to the user. They do not stop the
    // opening, which succeeds below with both still unfinished.
    EXPECT_EQ(unfinished.Temporary, QList<std::int64_t>{5});
    EXPECT_EQ(unfinished.Notes, QList<std::int64_t>{6});
    EXPECT_TRUE(UnfinishedDocumentsQuestion(unfinished).contains(QStringLiteral(": 5\n")));

    TYearOpeningResult result;
    const QSqlError error = open(result);
    ASSERT_FALSE(error.isValid()) << error.text().toStdString();
    EXPECT_EQ(result.OpeningDocument, 1);
    // The year's seven documents are replaced by one, numbered 1 and left temporary. Its sides
    // balance: 1660 + 40 debit against 500 + 1200 credit.
    EXPECT_EQ(rows(QStringLiteral("SELECT GenDoc_Code, Conjunction_No, Event_Date, Doc_Type, Method, Total_Debit, Total_Credit "
                                  "FROM GeneralAcc_Document")),
              QStringList{QStringLiteral("1|1|%1|%2|%3|1700|1700").arg(py::PeriodStart, DocTypeTemporary, OpeningDocumentKind)});
    // Cash is 1000 + 500 + 300 - 100 - 40 = 1660, without the 50 and 70 of the unfinished
    // documents. Capital is 1000 plus the profit of 200. Sales and rent get no line, and the
    // withdrawal stays on its own account.
    EXPECT_EQ(rows(QStringLiteral("SELECT Entry_No, Group_Code, General_Code, Sub_Code, COALESCE(Detail_Code, 0), Debit, Credit "
                                  "FROM DetailAcc_Document ORDER BY Entry_No")),
              (QStringList{QStringLiteral("1|5|501|5010001|0|1660|0"), QStringLiteral("2|7|705|7050001|0|0|500"),
                           QStringLiteral("3|9|901|9010001|0|0|1200"), QStringLiteral("4|9|901|9010003|0|40|0")}));
    EXPECT_EQ(OpeningDocumentIssuedText(1, py::PeriodStart).contains(QStringLiteral("1404/01/01")), true);
}

// A year that made a profit and has no capital account to close it into opens nothing.
TEST_P(YearOpening, AProfitWithoutACapitalAccountIsRefused)
{
    booksChart(year, false);
    year.accDocument(1, QStringLiteral("1403/03/01"), DocStateFinal, {{501, 5010001, 0, 300, 0}, {205, 2050001, 0, 0, 300}});
    expectRefused(MsgNoCapitalAccount.arg(PhraseInitialCapital));
}

INSTANTIATE_ON_BOTH_ENGINES(YearOpening);

TEST(NegligibleStock, IsATenthOfTheLastDecimalShown)
{
    // Units are stored quantities, 10000 to one: with 2 decimals shown, a tenth of 0.01 is 0.001,
    // or 10 units. With 4 decimals the tenth is smaller than one stored unit, so the threshold is
    // 0.
    const std::pair<int, Quantity> cases[] = {{0, 1000}, {1, 100}, {2, 10}, {3, 1}, {4, 0}};
    for (const auto &[decimals, units] : cases)
        EXPECT_EQ(NegligibleStock(decimals), units) << decimals;
}

} // namespace
