/*
 * Checks what becomes of invoices, their rows, receipts and warehouse stock when documents are
 * posted, edited, inserted before others or deleted, and which figures are refused. The usual path
 * is to buy stock, post a sale header, post rows on it, and then compare the refusal, the stored
 * columns and the stock figure. The three suite names are aliases of one fixture, so they share
 * its setup but are instantiated apart: the terminals on PostgreSQL alone, the others on both
 * engines. One plain test checks the tax arithmetic without a database.
 */
#include <gtest/gtest.h>

#include "TradeRulesFixture.h"
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>
#include <limits>
#include <thread>

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateTrade.h"
#include "platform/TransactionGuard.h"

namespace {

using SaleRules = TradeRulesYear;
using StockFigures = TradeRulesYear;

// Writes the stock table as one comparable text, in key order. Rows at zero are left out, so that
// a figure which has come back to nothing compares equal to one that was never stored.
QString stockRowsOf(QSqlDatabase db)
{
    QSqlQuery q(db);
    QStringList out;
    if (q.exec(QStringLiteral("SELECT Sub_Code, Warehouse_Code, Stock_Date, Quantity FROM Jobs_GoodsStock WHERE Quantity <> 0 "
                              "ORDER BY Sub_Code, Warehouse_Code, Stock_Date")))
        while (q.next())
            out << QStringLiteral("%1:%2:%3:%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                     q.value(3).toString());
    return out.join(QLatin1Char(' '));
}

// Reads the dataset's current record and not the database, so a test using it also shows that the
// totals have reached the open header.
qint64 headerValue(DataSet &header, const char *field)
{
    return header.value(QString::fromLatin1(field)).asInt64();
}

// Tax and duty are each rounded on their own from the net, price times quantity less discount. For
// 1000 x 2.5 - 100 the net is 2400, which gives 216 at 9 % and 24 at 1 %.
TEST(RowTaxes, ArePercentsOfTheExactNetRoundedHalfToEven)
{
    // The values in a case stand in the order price, quantity, discount, tax percent, duty
    // percent, and then the expected tax and duty.
    const struct {
        qint64 price;
        double quantity;
        qint64 discount, tax, duty;
        TRowTaxes expected;
    } cases[] = {
        {1000, 1.5, 0, 9, 0, {135, 0}},
        {50, 1, 0, 9, 1, {4, 0}},        // 4.5 and 0.5 go down to the even unit
        {150, 1, 0, 9, 1, {14, 2}},      // 13.5 and 1.5 go up to it
        {1000, 2.5, 100, 9, 1, {216, 24}},
        {1, 0.3333, 0, 9, 0, {0, 0}},
        {4000000000000, 2, 0, 9, 3, {720000000000, 240000000000}}, // no 64-bit overflow on the way
    };
    for (const auto &c : cases)
        EXPECT_EQ(RowTaxes(c.price, c.quantity, c.discount, c.tax, c.duty), c.expected) << c.price << " x " << c.quantity;
}

TEST_P(SaleRules, ARowItsTotalsAndItsStockAreWrittenTogether)
{
    // The stock has to come first, because a sale of this kind is refused when the warehouse
    // cannot cover it.
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    DataSet &sale = module.Tbl_JobSales;
    // The purchase made by stock was posted before this sale, yet the sale gets 1: sales are
    // numbered apart from purchases.
    EXPECT_EQ(headerValue(sale, "Sale_Code"), 1);
    // 2.5 kg at 1000 less 100, taxed 9 % and 1 %: net 2400, tax 216, duty 24.
    ASSERT_TRUE(row(SaleSide(), Rice, 2.5, 1000, 100, true)) << module.Tbl_JobSaleDetail.lastRefusal().message.toStdString();
    // The total is the gross amount, 2.5 x 1000. The payable amount takes off the discount and
    // adds both taxes: 2500 - 100 + 240 = 2640.
    EXPECT_EQ(headerValue(sale, "TotalAmount"), 2500);
    EXPECT_EQ(headerValue(sale, "SumDiscount"), 100);
    EXPECT_EQ(headerValue(sale, "SumTotalTaxDuty"), 240);
    EXPECT_EQ(headerValue(sale, "PayableAmount"), 2640);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 7.5);
}

TEST_P(SaleRules, ARowShortOfStockIsRefusedWithTheFiguresAndLeavesTheInvoiceAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 3));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 1, 1000));
    // 3 kg bought less 1 kg sold leaves 2 kg, half a kilo short of this row.
    EXPECT_FALSE(row(SaleSide(), Rice, 2.5, 1000));
    // The message has two lines: the name of the goods, then the quantity available and the
    // quantity asked for, written without trailing zeros.
    EXPECT_EQ(module.Tbl_JobSaleDetail.lastRefusal().message,
              FormatMessageText(MsgStockShort, {QStringLiteral("Rice")}) + MsgLineBreak
                  + FormatMessageText(MsgStockShortFigures, {QStringLiteral("2"), QStringLiteral("2.5")}));
    // The refused row is still being edited, and cancelling it is what lets the next row be
    // started.
    module.Tbl_JobSaleDetail.cancel();
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale_Detail")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM Jobs_Sale")).toLongLong(), 1000);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 2);
    // Another warehouse's stock does not count.
    ASSERT_NO_FATAL_FAILURE(stock(Tea, 5, backStore));
    // The invoice draws on the main warehouse, while all 5 units of tea lie in the back one, so
    // even a single unit is short. The purchase in between did not move the sale header.
    EXPECT_FALSE(row(SaleSide(), Tea, 1, 1000));
    module.Tbl_JobSaleDetail.cancel();
}

TEST_P(SaleRules, AnEditedRowNeedsOnlyItsIncreaseAndAnotherItemNeedsAllOfIt)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 8));
    ASSERT_NO_FATAL_FAILURE(stock(Tea, 2));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 5, 1000));
    // The dataset stays on the row just posted, and the edits below all work on that same row.
    DataSet &rows = module.Tbl_JobSaleDetail;
    // 3 left: raising 5 to 7 needs 2.
    ASSERT_TRUE(postEdit(rows, {{"Quantity", 7.0}})) << rows.lastRefusal().message.toStdString();
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 1);
    // 1 left: the stock quoted is what the row may take, 8.
    EXPECT_FALSE(postEdit(rows, {{"Quantity", 9.0}}));
    // The row may take what is left plus what it already holds: 1 + 7 = 8, which is less than 9.
    EXPECT_EQ(rows.lastRefusal().message,
              FormatMessageText(MsgStockShort, {QStringLiteral("Rice")}) + MsgLineBreak
                  + FormatMessageText(MsgStockShortFigures, {QStringLiteral("8"), QStringLiteral("9")}));
    // Cancelling brings the row back to 7 kg of rice, the starting point of the next edit.
    rows.cancel();
    // Moved to tea, the row's 7 kg of rice are no stock of tea.
    EXPECT_FALSE(postEdit(rows, {{"Sub_Code", Tea}}));
    // After a change of goods the row's old quantity no longer counts in its favour, so the full 7
    // is set against the 2 units of tea.
    EXPECT_EQ(rows.lastRefusal().message,
              FormatMessageText(MsgStockShort, {QStringLiteral("Tea")}) + MsgLineBreak
                  + FormatMessageText(MsgStockShortFigures, {QStringLiteral("2"), QStringLiteral("7")}));
    rows.cancel();
    // The old goods get back everything the row held and the new goods give all it now asks: rice
    // 1 + 7 = 8, tea 2 - 2 = 0. Both goods belong to general account 401, so that field can stay
    // as it is.
    ASSERT_TRUE(postEdit(rows, {{"Sub_Code", Tea}, {"Quantity", 2.0}})) << rows.lastRefusal().message.toStdString();
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 8);
    EXPECT_DOUBLE_EQ(figure(Tea, mainStore), 0);
}

TEST_P(SaleRules, ASaleReturnAddsStockWithoutACheckAndAShortageKindTakesItUnchecked)
{
    // Nothing has been bought, so an ordinary sale would be refused here. The return brings in 4
    // kg by itself.
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), ReturnKindTag));
    ASSERT_TRUE(row(SaleSide(), Rice, 4, 1000)) << module.Tbl_JobSaleDetail.lastRefusal().message.toStdString();
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 4);
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/06"), PricelessSaleTag));
    // This kind takes a price of 0 and 6 kg where 4 are in stock. The balance goes to 4 - 6 = -2,
    // so a negative figure is a legal state of the stock.
    ASSERT_TRUE(row(SaleSide(), Rice, 6, 0)) << module.Tbl_JobSaleDetail.lastRefusal().message.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Price FROM Jobs_Sale_Detail WHERE Sale_Code = 2")).toLongLong(), 0);
    // The invoice helper leaves the person out for a party-free kind, and the header keeps a null
    // instead of a made-up code.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Person_Code FROM Jobs_Sale WHERE Sale_Code = 2")).isNull(), true);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), -2);
}

// A failure after the row's statement and before its totals: nothing of the row stays.
TEST_P(SaleRules, AFailureBetweenARowAndItsTotalsLeavesTheInvoiceAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 1, 1000));
    DataSet &rows = module.Tbl_JobSaleDetail;
    // This handler is the step that writes the totals. It is kept so that the real step can be put
    // back for the second attempt.
    const DataSetEvents::InWrite totals = rows.events.InPost;
    bool rowWasWritten = false;
    // The handler holds references to this test's locals. Use EXPECT rather than ASSERT until it
    // is replaced again, because an early return would leave it pointing at dead variables.
    rows.events.InPost = [&](DataSet &table) {
        // Two rows at this moment prove that the row's INSERT has already run. Without this, the
        // single row counted afterwards could also mean that the second was never written.
        rowWasWritten = scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_Sale_Detail")).toInt() == 2;
        return Verdict::Refuse(QStringLiteral("forced"));
    };
    EXPECT_FALSE(row(SaleSide(), Rice, 2, 1000));
    EXPECT_TRUE(rowWasWritten);
    EXPECT_EQ(rows.lastRefusal().message, QStringLiteral("forced"));
    EXPECT_TRUE(rows.isEditing()); // the user's row is still there to post again
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale_Detail")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM Jobs_Sale")).toLongLong(), 1000);
    // Back to 10 - 1 = 9: the 2 kg taken by the failed row have been returned along with it.
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 9);
    rows.events.InPost = totals;
    // The same pending row is posted again with nothing retyped. It brings the total to 1000 + 2 x
    // 1000 = 3000 and the stock to 10 - 3 = 7.
    ASSERT_TRUE(pressPost(rows)) << rows.lastRefusal().message.toStdString();
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale_Detail")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM Jobs_Sale")).toLongLong(), 3000);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 7);
}

// Here the real totals step breaks with a database error, where the test before has a handler that
// refuses. Both ways of failing have to undo the row and its stock.
TEST_P(SaleRules, AFailedTotalRollsTheRowBackWithItsStock)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 1, 1000));
    // The totals procedure itself fails: its column is gone.
    exec(QStringLiteral("ALTER TABLE Jobs_Sale RENAME COLUMN SumDiscount TO SumDiscountGone"));
    // The column is not renamed back, so no later step of this test can post a row. The checks
    // below read TotalAmount, which still exists.
    EXPECT_FALSE(row(SaleSide(), Rice, 2, 1000));
    module.Tbl_JobSaleDetail.cancel();
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale_Detail")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM Jobs_Sale")).toLongLong(), 1000);
    // 1 kg was sold by the row that stayed, and the 2 kg of the failed one are back in stock.
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 9);
}

TEST_P(SaleRules, InsertingBeforeTheFirstOfFiveKeepsEachReceiptOnItsInvoice)
{
    // Five invoices on five successive days, numbered 1 to 5. The kind with tag 1 is posted
    // without goods, so no stock is needed.
    for (int day = 1; day <= 5; ++day) {
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/0%1").arg(day), 1));
        // The amount serves as the receipt's identity: 100 belongs to the first invoice, 500 to
        // the fifth. It stays the same while the invoice numbers move, so the receipts can be
        // followed.
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, Sale_Code) VALUES (?, 'cash', ?, ?)"),
             {buyer, day * 100, day});
    }
    // Dated after the first invoice it does not fit before it; dated on its day it does.
    InsertBeforeDocCode = 1;
    // Numbers must follow dates. The invoice to be pushed back is dated 1403/02/01, so one of the
    // next day cannot stand before it.
    EXPECT_FALSE(invoice(SaleSide(), QStringLiteral("1403/02/02"), 1));
    EXPECT_EQ(module.Tbl_JobSales.lastRefusal().message, MsgDateAfterNext);
    set(module.Tbl_JobSales, QStringLiteral("Sale_Date"), QStringLiteral("1403/02/01"));
    // The refused header is still in editing and the insertion point is still set, so correcting
    // the date is enough to post it. An equal date is accepted.
    ASSERT_TRUE(pressPost(module.Tbl_JobSales)) << module.Tbl_JobSales.lastRefusal().message.toStdString();
    // The post uses up the insertion point. Left set, it would send the next invoice to the front
    // as well.
    EXPECT_EQ(InsertBeforeDocCode, 0);
    EXPECT_EQ(headerValue(module.Tbl_JobSales, "Sale_Code"), 1);
    EXPECT_EQ(codes(QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code")), QStringLiteral("1 2 3 4 5 6"));
    // Each receipt has moved up with its invoice: the one of 100 from invoice 1 to 2, the one of
    // 500 from 5 to 6.
    for (int old = 1; old <= 5; ++old)
        EXPECT_EQ(scalar(QStringLiteral("SELECT Sale_Code FROM Jobs_SaleCheckout WHERE Amount = ?"), {old * 100}).toInt(), old + 1);
    // A cancelled insertion leaves no insertion point for the next invoice.
    InsertBeforeDocCode = 3;
    ASSERT_TRUE(pressInsert(module.Tbl_JobSales));
    // The insertion point has to be dropped on cancel too, since no post comes to clear it.
    ASSERT_TRUE(module.Tbl_JobSales.cancel());
    EXPECT_EQ(InsertBeforeDocCode, 0);
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/03/01"), 1));
    // Six invoices exist, so an appended one gets 7. A leftover insertion point would have given
    // it 3.
    EXPECT_EQ(headerValue(module.Tbl_JobSales, "Sale_Code"), 7);
}

TEST_P(SaleRules, DeletingAnInvoiceTakesItsRowsReceiptsAndStockAndClosesTheGap)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    // The invoices take 1, 2 and 3 kg, which leaves 10 - 6 = 4. Quantity and receipt amount both
    // carry the old number, so what moves can be recognised after the renumbering.
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/02/0%1").arg(day), 3));
        ASSERT_TRUE(row(SaleSide(), Rice, day, 1000));
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, Sale_Code) VALUES (?, 'cash', ?, ?)"),
             {buyer, day * 100, day});
    }
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 4);
    DataSet &sale = module.Tbl_JobSales;
    ASSERT_TRUE(sale.locate(QStringLiteral("Sale_Code"), 2));
    // The answer has to be prepared before the button is pressed, because the question comes up
    // during the delete.
    dialogs.expectMessage(mrYes, SaleSide().MsgConfirmDelete);
    // The dataset's own remove reports false although the invoice goes. The checks that follow are
    // the proof of the deletion, not this result.
    EXPECT_FALSE(pressDelete(sale));
    EXPECT_EQ(codes(QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Code")), QStringLiteral("1 2"));
    EXPECT_EQ(codes(QStringLiteral("Jobs_SaleCheckout"), QStringLiteral("Amount")), QStringLiteral("100 300"));
    // The third invoice has become number 2, and its receipt of 300 and its row of 3 kg have come
    // along.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Sale_Code FROM Jobs_SaleCheckout WHERE Amount = 300")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Quantity FROM Jobs_Sale_Detail WHERE Sale_Code = 2")).toDouble(), 3);
    EXPECT_EQ(headerValue(sale, "Sale_Code"), 2); // the next invoice now has the number
    // The 2 kg of the deleted invoice return to stock: 4 + 2 = 6.
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 6);
    // Without the right nothing is asked and nothing goes.
    module.Session.SetRight(DeleteDocumentsRight, false);
    // No answer is prepared this time: the right is checked before the question would be asked.
    EXPECT_FALSE(pressDelete(sale));
    EXPECT_EQ(sale.lastRefusal().message, MsgNoRightToDeleteDocuments);
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale")), 2);
}

TEST_P(SaleRules, AKindThatDoesNotFitRefusesTheHeader)
{
    // Each case spoils or omits one field and gives what its kind needs otherwise, so the message
    // can come from one rule alone. Kind texts are indexed by tag less one, so SaleKindTexts[2] is
    // the kind with tag 3.
    struct {
        const char *name;
        Values values;
        QString message, field;
    } cases[] = {
        {"a date outside the period", {{"Sale_Date", "1404/01/01"}, {"Exit_Type", SaleKindTexts[0]}, {"Person_Code", 1}},
         MsgDateOutOfPeriodOpen + "1403/01/01" + MsgDateOutOfPeriodTo + "1403/12/30" + MsgDateOutOfPeriodClose, "Sale_Date"},
        {"no kind", {{"Sale_Date", "1403/05/01"}, {"Person_Code", 1}}, MsgKindEmpty, "Exit_Type"},
        {"no buyer", {{"Sale_Date", "1403/05/01"}, {"Exit_Type", SaleKindTexts[2]}, {"Warehouse_Code", 1}},
         MsgBuyerEmpty, "Person_Code"},
        {"goods without a warehouse", {{"Sale_Date", "1403/05/01"}, {"Exit_Type", SaleKindTexts[2]}, {"Person_Code", 1}},
         MsgExitWarehouseEmpty, "Warehouse_Code"},
    };
    DataSet &sale = module.Tbl_JobSales;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(postNew(sale, c.values));
        EXPECT_EQ(sale.lastRefusal().message, c.message);
        // The field name tells which field the refusal is about, so it is checked along with the
        // text.
        EXPECT_EQ(sale.lastRefusal().fieldName, c.field);
        // A refused header stays in editing, and the next case needs a fresh record.
        sale.cancel();
    }
    // A date that is no date refuses without a word.
    EXPECT_FALSE(postNew(sale, {{"Sale_Date", "1403/13/01"}, {"Exit_Type", SaleKindTexts[0]}, {"Person_Code", 1}}));
    // Month 13 cannot be a date. The post is still refused, but the refusal carries no message to
    // show.
    EXPECT_TRUE(sale.lastRefusal().isSilent());
    sale.cancel();
    // A service business lists kinds 1, 2, 8 and 9 only.
    BusinessKind = ServiceBusiness;
    // A kind that is not listed for the business counts as no kind at all. The warehouse is
    // missing here too, but the kind is reported first.
    EXPECT_FALSE(postNew(sale, {{"Sale_Date", "1403/05/01"}, {"Exit_Type", SaleKindTexts[2]}, {"Person_Code", 1}}));
    EXPECT_EQ(sale.lastRefusal().message, MsgKindEmpty);
    sale.cancel();
    // Not one of the refused headers has reached the table.
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale")), 0);
    EXPECT_EQ(SaleSide().ListedTags(ServiceBusiness), (QList<int>{1, 2, 8, 9}));
    EXPECT_EQ(PurchaseSide().ListedTags(ServiceBusiness), (QList<int>{1, 2, 7, 8}));
}

TEST_P(SaleRules, RowRefusalsNameTheirField)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    // A row with a single thing wrong per case. The discount limit is the gross amount: 2.5 x 1000
    // = 2500, so 2501 is the first whole discount over it.
    const struct {
        const char *name;
        Values values;
        QString message, field;
    } cases[] = {
        {"no general account", {{"Sub_Code", Rice}, {"Quantity", 1.0}, {"Price", 10}, {"UnitName", "kg"}}, MsgGeneralAccountEmpty, "General_Code"},
        {"no subsidiary account", {{"General_Code", 401}, {"Quantity", 1.0}, {"Price", 10}, {"UnitName", "kg"}}, MsgSubAccountEmpty, "Sub_Code"},
        {"no quantity", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Price", 10}, {"UnitName", "kg"}}, MsgQuantityEmpty, "Quantity"},
        {"a negative quantity", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Quantity", -1.0}, {"Price", 10}, {"UnitName", "kg"}}, MsgQuantityEmpty, "Quantity"},
        {"no price", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Quantity", 1.0}, {"UnitName", "kg"}}, MsgPriceEmpty, "Price"},
        {"no unit", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Quantity", 1.0}, {"Price", 10}}, MsgUnitEmpty, "UnitName"},
        {"a discount above the amount", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Quantity", 2.5}, {"Price", 1000}, {"UnitName", "kg"}, {"DiscountAmount", 2501}}, MsgDiscountAboveAmount, "DiscountAmount"},
        {"a negative discount", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Quantity", 1.0}, {"Price", 10}, {"UnitName", "kg"}, {"DiscountAmount", -1}}, MsgDiscountNegative, "DiscountAmount"},
    };
    DataSet &rows = module.Tbl_JobSaleDetail;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are constant, so a copy takes the entry number. The row helper is of no use
        // here, because it fills in the very fields that have to be missing.
        Values values = c.values;
        values << std::pair<QString, QVariant>{"Entry_No", 1};
        EXPECT_FALSE(postNew(rows, values));
        EXPECT_EQ(rows.lastRefusal().message, c.message);
        EXPECT_EQ(rows.lastRefusal().fieldName, c.field);
        rows.cancel();
    }
    // A discount equal to the amount passes.
    EXPECT_TRUE(row(SaleSide(), Rice, 2.5, 1000, 2500)) << rows.lastRefusal().message.toStdString();
    // The one row is the last, which passed, so none of the refused rows was stored.
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale_Detail")), 1);
}

// Figures at the edges, refused before any arithmetic with a message of their own at their
// field: money is whole and at most MaxRowAmount, quantities count in 1/10,000 up to MaxQuantity.
TEST_P(SaleRules, RowFiguresPastTheirEdgesAreRefusedWithTheirOwnMessage)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    // Builds the second line of the message, the largest figure allowed with its digits grouped by
    // commas.
    const auto largest = [](std::int64_t n) {
        return MsgLineBreak + FormatMessageText(MsgLargestIs, {FormatAmount(QStringLiteral(","), n)});
    };
    const QString amountTooLarge = MsgAmountTooLarge + largest(MaxRowAmount);
    const QString rowTooLarge = MsgRowAmountTooLarge + largest(MaxRowAmount);
    const QString quantityTooLarge = MsgQuantityTooLarge + largest(std::int64_t(MaxQuantity));
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Variants let the same field be given as a whole number, a real or a text, each of which
    // reaches the rule in its own form.
    const struct {
        const char *name;
        QVariant quantity, price, discount;
        QString message, field;
    } cases[] = {
        {"a fraction of a unit in the price", 1.0, 12.5, 0, MsgAmountNotWhole, "Price"},
        {"a fraction typed in the price", 1.0, QStringLiteral("12.5"), 0, MsgAmountNotWhole, "Price"},
        {"a text for a price", 1.0, QStringLiteral("12a"), 0, MsgAmountNotWhole, "Price"},
        {"a fraction of a unit in the discount", 1.0, 100, 0.5, MsgAmountNotWhole, "DiscountAmount"},
        {"a price past the largest amount", 1.0, qlonglong(MaxRowAmount + 1), 0, amountTooLarge, "Price"},
        {"the largest 64-bit price", 2.0, std::numeric_limits<qlonglong>::max(), 0, amountTooLarge, "Price"},
        {"a price too large for a double", 1.0, 1e300, 0, amountTooLarge, "Price"},
        {"a discount past the largest amount", 1.0, 100, qlonglong(MaxRowAmount) * 9, amountTooLarge, "DiscountAmount"},
        {"a product past the largest amount", 2.0, qlonglong(MaxRowAmount), 0, rowTooLarge, "Quantity"},
        {"a product of two large figures", 1e9, qlonglong(10'000'000), 0, rowTooLarge, "Quantity"},
        {"a quantity past the largest", MaxQuantity + 1, 1, 0, quantityTooLarge, "Quantity"},
        {"an endless quantity", inf, 1, 0, quantityTooLarge, "Quantity"},
        {"a quantity that is no number", nan, 1, 0, MsgQuantityEmpty, "Quantity"},
        {"a quantity finer than 1/10,000", 0.00004, 1000, 0, MsgQuantityTooFine, "Quantity"},
    };
    // A limit on each figure is checked before the limit on their product. The largest 64-bit
    // price would overflow when doubled, and it is refused as a price. With 1e9 x 10,000,000 both
    // figures pass alone, but the product of 1e16 is over the limit and is reported at the
    // quantity.
    DataSet &rows = module.Tbl_JobSaleDetail;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Several quantities far exceed the 10 kg in stock and still get the message about the
        // figure, so the stock check comes later. Counted in 1/10,000, a quantity of 0.00004
        // rounds to nothing, hence too fine instead of empty.
        EXPECT_FALSE(postNew(rows, {{"Entry_No", 1}, {"General_Code", 401}, {"Sub_Code", Rice}, {"UnitName", "kg"},
                                    {"Quantity", c.quantity}, {"Price", c.price}, {"DiscountAmount", c.discount}}));
        // The dataset's error text is printed as well, to tell a failure in the database from a
        // refusal with the wrong message.
        EXPECT_EQ(rows.lastRefusal().message, c.message) << rows.lastRefusal().message.toStdString() << " / "
                                                         << rows.lastError().toStdString();
        EXPECT_EQ(rows.lastRefusal().fieldName, c.field);
        rows.cancel();
    }
    EXPECT_EQ(count(QStringLiteral("Jobs_Sale_Detail")), 0);
}

// At the edges and within them, a row is stored as it is counted: whole money, quantities in
// 1/10,000, and the stock moves by what was stored.
TEST_P(SaleRules, RowFiguresAreStoredAsTheyAreCounted)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    DataSet &rows = module.Tbl_JobSaleDetail;
    // The amount is worked out from the rounded quantity: 1.23456 becomes 1.2346, and times 1000
    // that is 1234.6, stored as 1235. Likewise 0.00006 becomes 0.0001, which at 10000 makes 1.
    const struct {
        const char *name;
        QVariant quantity, price;
        QString stored; // quantity, price as text, row amount
    } cases[] = {
        {"a quantity to five decimals", 1.23456, 1000, "1.2346 1000 1235"},
        {"a whole price given as a real", 2.0, 1500.0, "2 1500 3000"},
        {"a whole price typed", 1.0, QStringLiteral("700"), "1 700 700"},
        {"the smallest quantity", 0.00006, 10000, "0.0001 10000 1"},
        {"the largest amount", 1.0, qlonglong(MaxRowAmount), "1 999999999999999 999999999999999"},
    };
    // The running sum of what the database holds. The cases sell 5.2347 kg together, within the 10
    // kg bought; a new case has to fit into the rest.
    double sold = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of earlier cases stay on the invoice, so each new one needs the next entry
        // number.
        const qlonglong entry = count(QStringLiteral("Jobs_Sale_Detail")) + 1;
        ASSERT_TRUE(postNew(rows, {{"Entry_No", entry}, {"General_Code", 401}, {"Sub_Code", Rice}, {"UnitName", "kg"},
                                   {"Quantity", c.quantity}, {"Price", c.price}}))
            << rows.lastRefusal().message.toStdString();
        // The database turns the values into text itself, so the check sees what was stored and
        // not what the dataset shows.
        const QString stored = scalar(QStringLiteral("SELECT CAST(Quantity AS TEXT) || ' ' || CAST(Price AS TEXT) || ' ' || "
                                                     "CAST(TotalPrice AS TEXT) FROM Jobs_Sale_Detail WHERE Entry_No = ?"),
                                      {entry})
                                   .toString();
        // The engines write a real's text differently ("2.0" against "2").
        QStringList parts = stored.split(u' ');
        // Just the quantity is brought to one form. Price and amount are compared as they come, so
        // a fraction in either would be noticed.
        parts[0] = QString::number(parts[0].toDouble(), 'g', 15);
        EXPECT_EQ(parts.join(u' ').toStdString(), c.stored.toStdString());
        sold += parts[0].toDouble();
        // The stock has to move by the stored 1.2346 and not by the typed 1.23456; a difference of
        // 0.00004 is far outside the tolerance.
        EXPECT_NEAR(figure(Rice, mainStore), 10 - sold, 1e-9);
    }
}

TEST_P(SaleRules, AKindCannotChangeOnceTheInvoiceHasRows)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    DataSet &sale = module.Tbl_JobSales;
    // While the invoice is empty its kind may still change. The user's text sets the stored tag as
    // well: index 4 is tag 5.
    ASSERT_TRUE(postEdit(sale, {{"Exit_Type", SaleKindTexts[4]}})) << sale.lastRefusal().message.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExitType_Tag FROM Jobs_Sale")).toInt(), 5);
    ASSERT_TRUE(row(SaleSide(), Rice, 1, 1000));
    // Both kinds are goods sales, and the change is refused all the same: having a row is what
    // decides.
    EXPECT_FALSE(postEdit(sale, {{"Exit_Type", SaleKindTexts[2]}}));
    EXPECT_EQ(sale.lastRefusal().message, MsgKindNotChangeable + MsgLineBreak + MsgKindNotChangeableHow);
    sale.cancel();
    // Header and rows are never edited at once.
    ASSERT_TRUE(pressEdit(sale));
    // The refusal comes when the row is started, before anything can be typed into it. The header
    // has to be posted or cancelled first.
    EXPECT_FALSE(pressInsert(module.Tbl_JobSaleDetail));
    EXPECT_EQ(module.Tbl_JobSaleDetail.lastRefusal().message, MsgFinishHeaderFirst);
    sale.cancel();
}

// The stock figures follow every change of a row or of its header: dates, warehouses, kinds,
// renumbering and deletes, on whatever path the change takes.
TEST_P(StockFigures, FollowEveryChangeOfRowsAndHeaders)
{
    ASSERT_NO_FATAL_FAILURE(stock(Rice, 10, mainStore, QStringLiteral("1403/01/01")));
    ASSERT_NO_FATAL_FAILURE(stock(Tea, 4, backStore, QStringLiteral("1403/01/03")));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/05"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 3, 100));
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/06"), ReturnKindTag));
    ASSERT_TRUE(row(SaleSide(), Rice, 1.25, 100));
    // The returned values are dropped, because the figure helper itself compares the kept stock
    // with the sum of the rows. The dates fall before, between, on and after the movements, and
    // Repair is a service that has no stock at all.
    const auto everyFigure = [&] {
        for (qint64 goods : {Rice, Tea, Repair})
            for (qint64 warehouse : {mainStore, backStore})
                for (const char *date : {"1403/01/01", "1403/01/04", "1403/01/05", "1403/02/01", "1403/12/30"})
                    figure(goods, warehouse, QString::fromLatin1(date));
    };
    everyFigure();
    // On the fifth the purchase and the sale count, 10 - 3 = 7. The return of the day after adds
    // 1.25 for the later figure.
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore, QStringLiteral("1403/01/05")), 7);
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 8.25);
    // A later date, another warehouse, another kind: straight in the tables, as any writer might.
    exec(QStringLiteral("UPDATE Jobs_Purchase SET Purchase_Date = '1403/01/02', Warehouse_Code = 2 WHERE Purchase_Code = 1"));
    // The return becomes an ordinary sale, so its 1.25 kg change sign: they were added before and
    // are now taken away.
    exec(QStringLiteral("UPDATE Jobs_Sale SET ExitType_Tag = 3 WHERE Sale_Code = 2"));
    exec(QStringLiteral("UPDATE Jobs_Purchase_Detail SET Quantity = 12.5 WHERE Purchase_Code = 1"));
    everyFigure();
    // An invalid error means success. After the shift the rice purchase carries code 2, and that
    // is the number deleted next.
    EXPECT_FALSE(ShiftJobDocumentCodes(module.ADOConn, TJobDocument::Purchase, 1, +1, 2).isValid());
    everyFigure();
    EXPECT_FALSE(Proc_DeleteJobPurchase(module.ADOConn, 2).isValid());
    everyFigure();
    // The delete goes straight to the table, without the rules of the dataset, and the 3 kg of
    // this sale must stop counting all the same.
    exec(QStringLiteral("DELETE FROM Jobs_Sale WHERE Sale_Code = 1"));
    everyFigure();
    // With the purchase moved away and the first sale gone, the main warehouse has just the former
    // return left, now a sale of 1.25 kg. In the back one the 12.5 kg went with their purchase,
    // while the tea was not touched.
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), -1.25);
    EXPECT_DOUBLE_EQ(figure(Rice, backStore), 0);
    EXPECT_DOUBLE_EQ(figure(Tea, backStore), 4);
    // Built again from the rows, the figures are the same.
    const QString kept = stockRowsOf(module.ADOConn);
    EXPECT_FALSE(Proc_RebuildGoodsStock(module.ADOConn).isValid());
    // The text was taken before the rebuild and includes warehouse and date, so two errors that
    // cancel out in a total would still show.
    EXPECT_EQ(stockRowsOf(module.ADOConn), kept);
}

using Terminals = TradeRulesYear;

// Two terminals taking invoice numbers at once, each on its own connection: every number
// once, none refused.
TEST_P(Terminals, NeverShareAnInvoiceNumber)
{
    constexpr int perTerminal = 500;
    // Both threads count here, so it must be atomic.
    std::atomic<int> failures{0};
    // A plain string shared by two threads. It is written just by the one that raises the failure
    // count from 0, and read after both have been joined.
    QString firstError;
    const auto terminal = [&](int id) {
        const QString name = QStringLiteral("terminal-%1").arg(id);
        {
            // Qt allows a connection to be used only in the thread that opened it, so each
            // terminal adds its own under a name of its own. The inner block makes the connection
            // and query objects go out of scope before removeDatabase, which requires that none is
            // left.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(qEnvironmentVariable("TARNOLIS_PG_HOST"));
            db.setPort(qEnvironmentVariable("TARNOLIS_PG_PORT").toInt());
            db.setUserName(qEnvironmentVariable("TARNOLIS_PG_USER"));
            db.setDatabaseName(server.info.InstanceName);
            QSqlQuery q(db);
            // A new connection starts on the default schema. The search path leads the bare table
            // names to the year under test.
            if (!db.open() || !q.exec(QStringLiteral("SET search_path TO ") + Year.toLower())) {
                ++failures;
                return;
            }
            for (int i = 0; i < perTerminal; ++i) {
                std::int64_t code = 0, conjunction = 0;
                QSqlError error;
                // Taking the number and inserting the invoice belong to one transaction per pass.
                // If they were split, a number could be taken without its invoice being there for
                // the other terminal to see.
                TransactionGuard guard(db);
                if (!guard.isActive())
                    error = QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
                else if (error = TakeNextDocumentCode(db, SaleDocument(), code, conjunction); !error.isValid()) {
                    // The insert runs once a number has been obtained without error. It goes
                    // straight to the table, so what is tried here is the numbering and not the
                    // header rules.
                    error = ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Conjunction_No, Sale_Date) "
                                                                     "VALUES (?, ?, '1403/05/05')"),
                                                      {qlonglong(code), qlonglong(conjunction)}));
                    // A failed commit means the invoice is not stored, so it counts as a failure
                    // like any other.
                    if (!error.isValid() && !guard.commit())
                        error = QSqlError(QString(), guard.lastError(), QSqlError::TransactionError);
                }
                // The count goes up only when there is an error, and the old value 0 marks the
                // first one, whose text is kept.
                if (error.isValid() && failures++ == 0)
                    firstError = error.text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    std::thread one(terminal, 1), two(terminal, 2);
    // Both threads use this function's locals by reference, so they have to end before the results
    // are read or the function returns.
    one.join();
    two.join();
    EXPECT_EQ(failures.load(), 0) << firstError.toStdString();
    // 1000 different codes between 1 and 1000 leave room for neither a duplicate nor a gap. The
    // last figure asks the same uniqueness of the conjunction numbers.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Sale_Code) || ' ' || MIN(Sale_Code) || ' ' || MAX(Sale_Code) || ' ' "
                                    "|| COUNT(DISTINCT Conjunction_No) FROM Jobs_Sale"))
                  .toString(),
              QStringLiteral("1000 1 1000 1000"));
}

// The terminals open their connections with the PostgreSQL driver, so this suite has no second
// engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, Terminals, ::testing::Values(DbEngine::PostgreSQL), EngineName);
INSTANTIATE_ON_BOTH_ENGINES(SaleRules);
INSTANTIATE_ON_BOTH_ENGINES(StockFigures);

} // namespace
