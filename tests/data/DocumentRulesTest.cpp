/*
 * Posts and deletes purchases, expenses and depreciation documents through the module's tables and
 * checks the rules that fire on the way. Documents of a kind are numbered without gaps in date
 * order, so inserting between two of them or deleting one shifts the later codes, and the linked
 * payments must shift along. The tests seed payments and cheques with SQL, then compare codes and
 * amounts read back from the database. A refused row stays pending with its reason in lastRefusal,
 * so a test either corrects it or cancels it before going on. InsertBeforeDocCode and
 * ConfirmRowDelete are globals that change what a post or a delete does.
 */
#include <gtest/gtest.h>

#include "TradeRulesFixture.h"
#include "data/DmRulesAccounts.h"
#include "data/DmRulesDepreciation.h"

namespace {

using PurchaseRules = TradeRulesYear;
using ExpenseRules = TradeRulesYear;
using DepreciationRules = TradeRulesYear;

TEST_P(PurchaseRules, OpeningStockMakesGoodsSellableAndAReturnTakesThemBack)
{
    // Opening stock needs no seller, only a warehouse.
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/01/01"), OpeningStockTag));
    // Six units of rice go into stock here, and the rest of the test counts from them: the sale of
    // 4 leaves 2, and the return of 1 leaves 1.
    ASSERT_TRUE(row(PurchaseSide(), Rice, 6, 400, 0, true)) << module.Tbl_JobPurchaseDetail.lastRefusal().message.toStdString();
    // 1.5 units at 1000 taxed 9 %: tax 135.
    ASSERT_TRUE(row(PurchaseSide(), Tea, 1.5, 1000, 0, true));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tax FROM Jobs_Purchase_Detail WHERE Entry_No = 2")).toLongLong(), 135);
    // 6 x 400 = 2400 and 1.5 x 1000 = 1500 make 3900. The payable amount adds 9 % tax (216 + 135 =
    // 351) and 1 % duty (24 + 15 = 39), together 390.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TotalAmount FROM Jobs_Purchase")).toLongLong(), 3900);
    EXPECT_EQ(module.Tbl_JobPurchase.value(QStringLiteral("PayableAmount")).asInt64(), 3900 + 390);
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/02"), 3));
    ASSERT_TRUE(row(SaleSide(), Rice, 4, 900)) << module.Tbl_JobSaleDetail.lastRefusal().message.toStdString();
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/01/03"), ReturnKindTag));
    // A purchase return sends goods back to the seller, so it lowers the stock although it is
    // entered on the purchase side.
    ASSERT_TRUE(row(PurchaseSide(), Rice, 1, 400));
    EXPECT_DOUBLE_EQ(figure(Rice, mainStore), 1);
    ASSERT_TRUE(invoice(SaleSide(), QStringLiteral("1403/01/04"), 3));
    // One unit is left, so selling 2 is refused and the refusal points at the quantity.
    EXPECT_FALSE(row(SaleSide(), Rice, 2, 900));
    EXPECT_EQ(module.Tbl_JobSaleDetail.lastRefusal().fieldName, QStringLiteral("Quantity"));
    module.Tbl_JobSaleDetail.cancel();
    // The opening stock and the return share one number sequence with the other purchases.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Code")), QStringLiteral("1 2"));
}

TEST_P(PurchaseRules, RefusalsOfTheHeaderAndRows)
{
    // Each header is wrong in one respect, so the message shows which rule refused it. The last
    // two differ by kind: an ordinary purchase with a warehouse still needs a seller, while
    // opening stock without a seller is stopped only by its missing warehouse.
    const struct {
        const char *name;
        Values values;
        QString message, field;
    } headers[] = {
        {"a day after the period", {{"Purchase_Date", "1404/01/01"}, {"Entry_Type", PurchaseKindTexts[0]}, {"Person_Code", 2}},
         MsgDateOutOfPeriodOpen + "1403/01/01" + MsgDateOutOfPeriodTo + "1403/12/30" + MsgDateOutOfPeriodClose, "Purchase_Date"},
        {"no kind", {{"Purchase_Date", "1403/05/01"}, {"Person_Code", 2}}, MsgKindEmpty, "Entry_Type"},
        {"no seller", {{"Purchase_Date", "1403/05/01"}, {"Entry_Type", PurchaseKindTexts[2]}, {"Warehouse_Code", 1}}, MsgSellerEmpty, "Person_Code"},
        {"opening stock without a warehouse", {{"Purchase_Date", "1403/05/01"}, {"Entry_Type", PurchaseKindTexts[4]}},
         MsgEntryWarehouseEmpty, "Warehouse_Code"},
    };
    DataSet &purchase = module.Tbl_JobPurchase;
    for (const auto &c : headers) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(postNew(purchase, c.values));
        EXPECT_EQ(purchase.lastRefusal().message, c.message);
        EXPECT_EQ(purchase.lastRefusal().fieldName, c.field);
        // Drops the refused header so that the next case starts a row of its own.
        purchase.cancel();
    }
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/05/01"), 3));
    // An earlier date than the last purchase's is refused for a new one.
    EXPECT_FALSE(invoice(PurchaseSide(), QStringLiteral("1403/04/30"), 3));
    EXPECT_EQ(purchase.lastRefusal().message, MsgDateBeforePrevious);
    purchase.cancel();
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/05/01"), 3)); // the same day passes
    // The barcode has 13 digits but the wrong check digit: the weighted sum of the first twelve is
    // 12 + 3 x 3 = 21, which calls for 9, and the code ends in 8.
    const struct {
        const char *name;
        Values values;
        QString message;
    } rows[] = {
        {"no price, whatever the kind", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Quantity", 1.0}, {"UnitName", "kg"}}, MsgPriceEmpty},
        {"a barcode that is no EAN-13", {{"General_Code", 401}, {"Sub_Code", Rice}, {"Quantity", 1.0}, {"Price", 5}, {"UnitName", "kg"}, {"Barcode", "6260000000018"}}, MsgBarcodeInvalid},
    };
    for (const auto &c : rows) {
        SCOPED_TRACE(c.name);
        Values values = c.values;
        values << std::pair<QString, QVariant>{"Entry_No", 1};
        EXPECT_FALSE(postNew(module.Tbl_JobPurchaseDetail, values));
        EXPECT_EQ(module.Tbl_JobPurchaseDetail.lastRefusal().message, c.message);
        module.Tbl_JobPurchaseDetail.cancel();
    }
}

TEST_P(PurchaseRules, PaymentsFollowTheirPurchaseThroughInsertAndDelete)
{
    // Purchases get the codes 1, 2 and 3 and payments of 10, 20 and 30. The amount then identifies
    // a payment however its purchase is renumbered.
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/03/0%1").arg(day), 1));
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, Purchase_Code) VALUES (?, 'cash', ?, ?)"),
             {seller, day * 10, day});
    }
    // Asks for the next purchase to be placed before number 2 instead of at the end. The old 2 and
    // 3 become 3 and 4.
    InsertBeforeDocCode = 2;
    ASSERT_TRUE(invoice(PurchaseSide(), QStringLiteral("1403/03/02"), 1));
    EXPECT_EQ(module.Tbl_JobPurchase.value(QStringLiteral("Purchase_Code")).asInt64(), 2);
    // The new purchase 2 has no payment, so the list skips from 1 to 3; payments left on their old
    // codes would now belong to the wrong purchase.
    EXPECT_EQ(codes(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Purchase_Code || ':' || Amount")),
              QStringLiteral("1:10 3:20 4:30"));
    ASSERT_TRUE(module.Tbl_JobPurchase.locate(QStringLiteral("Purchase_Code"), 1));
    dialogs.expectMessage(mrYes, PurchaseSide().MsgConfirmDelete);
    // False is the expected answer although the user said yes and the purchase is gone. The caller
    // must not read it as a delete that did not happen.
    EXPECT_FALSE(pressDelete(module.Tbl_JobPurchase));
    EXPECT_EQ(codes(QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Code")), QStringLiteral("1 2 3"));
    // The payment of 10 goes with its purchase, and the other two move down from 3 and 4 to 2 and
    // 3.
    EXPECT_EQ(codes(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Purchase_Code || ':' || Amount")),
              QStringLiteral("2:20 3:30"));
    // The purchase that took over the deleted one's code becomes current.
    EXPECT_EQ(module.Tbl_JobPurchase.value(QStringLiteral("Purchase_Code")).asInt64(), 1);
}

TEST_P(ExpenseRules, DeletingAnExpenseTakesItsPaymentsAndGivesTheirChequesBack)
{
    // The bank and the cheque book are the first of their tables, so the rows that follow can
    // refer to both by the number 1.
    exec(QStringLiteral("INSERT INTO Jobs_Bank (Bank_Name, Branch, AccountNumber) VALUES ('Melli', 'Central', '123')"));
    exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (FirstSheetSerialNo, NumberOfSheets, Bank_Code) VALUES ('A/100', 2, 1)"));
    // Sheet 1 is an issued cheque of 700 and sheet 2 is still blank. The delete should bring the
    // first into the state of the second.
    exec(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status, Cheque_Amount, Cheque_IssueDate, "
                        "Cheque_DueDate, Recipient) VALUES (1, 1, 'A/100', ?, 700, '1403/02/01', '1403/03/01', 'Reza'), "
                        "(1, 2, 'A/101', ?, 0, '', '', '')"),
         {QStringLiteral("صادر شده"), ChequeStateBlank});
    // Three expenses with one row each, so that the middle one can be deleted and the third has to
    // move down.
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(postNew(module.Tbl_JobExpense, {{"Expense_Date", QStringLiteral("1403/02/0%1").arg(day)}, {"Person_Code", seller}}))
            << module.Tbl_JobExpense.lastRefusal().message.toStdString();
        ASSERT_TRUE(postNew(module.Tbl_JobExpenseDetail, {{"Entry_No", 1}, {"General_Code", 301}, {"Sub_Code", Rent},
                                                          {"Expense_Amount", 1000}, {"TaxValueApplied", "2"}}))
            << module.Tbl_JobExpenseDetail.lastRefusal().message.toStdString();
    }
    // A row of 1000 with tax 9 % and duty 1 %.
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("PayableAmount")).asInt64(), 1100);
    // Expense 2 is paid by 400 in cash and a cheque of 700, expense 3 by 50 in cash. Only the last
    // payment should remain.
    exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, Expense_Code, PaymentType) VALUES "
                        "(?, ?, 400, 2, ?), (?, ?, 700, 2, ?), (?, ?, 50, 3, ?)"),
         {seller, QStringLiteral("نقدي"), PaymentTypeCashBox, seller, QStringLiteral("صدور چک"), PaymentTypeBank, seller,
          QStringLiteral("نقدي"), PaymentTypeCashBox});
    // Book number and serial are what link the payment to its cheque sheet; the amount of 700
    // picks out that one payment.
    exec(QStringLiteral("UPDATE Jobs_PurchaseCheckout SET BookNo = 1, Serial_No = 'A/100' WHERE Amount = 700"));
    // An edit never renumbers.
    ASSERT_TRUE(module.Tbl_JobExpense.locate(QStringLiteral("Expense_Code"), 2));
    ASSERT_TRUE(postEdit(module.Tbl_JobExpense, {{"ExpenseDocuments", "receipt 17"}}));
    EXPECT_EQ(module.Tbl_JobExpense.value(QStringLiteral("Expense_Code")).asInt64(), 2);
    dialogs.expectMessage(mrYes, MsgConfirmDocumentDelete);
    EXPECT_FALSE(pressDelete(module.Tbl_JobExpense));
    EXPECT_EQ(codes(QStringLiteral("Jobs_Expense"), QStringLiteral("Expense_Code")), QStringLiteral("1 2"));
    // The payment of 50 now names expense 2, because its expense moved down from 3.
    EXPECT_EQ(codes(QStringLiteral("Jobs_PurchaseCheckout"), QStringLiteral("Expense_Code || ':' || Amount")), QStringLiteral("2:50"));
    // Joining with || gives null as soon as one part is null, so this also requires that the
    // cleared date and recipient are empty strings. A blank sheet reads as its state followed by
    // "|||0".
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cheque_Status || '|' || Cheque_IssueDate || '|' || Recipient || '|' || Cheque_Amount "
                                    "FROM Jobs_DetailChecks WHERE RowNo = 1"))
                  .toString(),
              ChequeStateBlank + QStringLiteral("|||0"));
    // The deleted expense took its own row along and the other two kept theirs.
    EXPECT_EQ(count(QStringLiteral("Jobs_Expense_Detail")), 2);
}

TEST_P(ExpenseRules, RefusalsOfTheHeaderAndRows)
{
    EXPECT_FALSE(postNew(module.Tbl_JobExpense, {{"Expense_Date", "1403/02/01"}}));
    EXPECT_EQ(module.Tbl_JobExpense.lastRefusal().message, MsgSellerEmpty);
    module.Tbl_JobExpense.cancel();
    // The detail rows below need a saved expense to belong to.
    ASSERT_TRUE(postNew(module.Tbl_JobExpense, {{"Expense_Date", "1403/02/01"}, {"Person_Code", seller}}));
    // Each row breaks one rule. A negative amount gets the same refusal as a missing one, so the
    // rule asks for more than zero and not just for a value.
    const struct {
        const char *name;
        Values values;
        QString message;
    } rows[] = {
        {"no general account", {{"Sub_Code", Rent}, {"Expense_Amount", 10}}, MsgGeneralAccountEmpty},
        {"no subsidiary account", {{"General_Code", 301}, {"Expense_Amount", 10}}, MsgSubAccountEmpty},
        {"no amount", {{"General_Code", 301}, {"Sub_Code", Rent}}, MsgAmountEmpty},
        {"a negative amount", {{"General_Code", 301}, {"Sub_Code", Rent}, {"Expense_Amount", -5}}, MsgAmountEmpty},
    };
    for (const auto &c : rows) {
        SCOPED_TRACE(c.name);
        Values values = c.values;
        values << std::pair<QString, QVariant>{"Entry_No", 1};
        EXPECT_FALSE(postNew(module.Tbl_JobExpenseDetail, values));
        EXPECT_EQ(module.Tbl_JobExpenseDetail.lastRefusal().message, c.message);
        module.Tbl_JobExpenseDetail.cancel();
    }
}

TEST_P(DepreciationRules, ADocumentIsRecordedInOrderAndDeletedByItsOwnCode)
{
    DataSet &table = module.Tbl_JobDepreciation_Expense;
    // Builds a document that is complete apart from the date and the amount, so those two alone
    // decide whether it is accepted.
    const auto document = [&](const QString &date, const QVariant &amount) {
        return postNew(table, {{"Depreciation_Date", date}, {"General_Code", 301}, {"Sub_Code", Rent}, {"Depreciation_Amount", amount}});
    };
    // Amounts of 100 to 500 mark the documents 1 to 5, which shows later which one was removed and
    // which were renumbered.
    for (int day = 1; day <= 5; ++day)
        ASSERT_TRUE(document(QStringLiteral("1403/04/0%1").arg(day), day * 100)) << table.lastRefusal().message.toStdString();
    // The last document is dated the 5th, so a new one on the 4th would break the date order.
    EXPECT_FALSE(document(QStringLiteral("1403/04/04"), 600));
    EXPECT_EQ(table.lastRefusal().message, MsgDateBeforePrevious);
    set(table, QStringLiteral("Depreciation_Date"), QStringLiteral("1403/04/05"));
    set(table, QStringLiteral("Depreciation_Amount"), 0);
    // The refused row is still pending and is corrected in place. With the date now equal to the
    // last one it passes that rule, and the amount of 0 is what stops it.
    EXPECT_FALSE(pressPost(table));
    EXPECT_EQ(table.lastRefusal().message, MsgAmountEmpty);
    set(table, QStringLiteral("General_Code"), QVariant());
    set(table, QStringLiteral("Depreciation_Amount"), 600);
    // The amount is valid again, which leaves the emptied general account as the only reason to
    // refuse.
    EXPECT_FALSE(pressPost(table));
    EXPECT_EQ(table.lastRefusal().message, MsgDepreciationAccountEmpty);
    table.cancel();
    // A stale insertion point of another window does not steer the delete.
    InsertBeforeDocCode = 5;
    ASSERT_TRUE(table.locate(QStringLiteral("Depreciation_Code"), 3));
    dialogs.expectMessage(mrYes, MsgConfirmDocumentDelete);
    EXPECT_FALSE(pressDelete(table));
    // Document 3 with its 300 is gone, and 400 and 500 moved from 4 and 5 to 3 and 4. A delete
    // steered by the value 5 would have removed the 500 instead.
    EXPECT_EQ(codes(QStringLiteral("Jobs_Depreciation_Expense"), QStringLiteral("Depreciation_Code || ':' || Depreciation_Amount")),
              QStringLiteral("1:100 2:200 3:400 4:500"));
    // The current row is the former number 4, which now holds the deleted document's code.
    EXPECT_EQ(table.value(QStringLiteral("Depreciation_Code")).asInt64(), 3);
    // Without the question, the last one goes and the one before becomes current.
    ConfirmRowDelete = false;
    ASSERT_TRUE(table.locate(QStringLiteral("Depreciation_Code"), 4));
    // Number 4 is the last, so nothing is renumbered and no later document can take its place as
    // the current row.
    EXPECT_FALSE(pressDelete(table));
    EXPECT_EQ(count(QStringLiteral("Jobs_Depreciation_Expense")), 3);
    EXPECT_EQ(table.value(QStringLiteral("Depreciation_Code")).asInt64(), 3);
}

INSTANTIATE_ON_BOTH_ENGINES(PurchaseRules);
INSTANTIATE_ON_BOTH_ENGINES(ExpenseRules);
INSTANTIATE_ON_BOTH_ENGINES(DepreciationRules);

} // namespace
