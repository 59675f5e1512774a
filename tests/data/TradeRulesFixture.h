/*
 * Puts a small trading business into the year's database before each test and gives the tests
 * short calls that post through the data module's tables, so that the installed rules run. A test
 * builds its state in order: goods come in through a purchase, a header is posted and becomes the
 * current record, and rows are then added to whichever header is current. A refused post leaves
 * its record in editing, and the test corrects or cancels it before going on. Results are read
 * back with plain SQL or as a stock figure worked out in two ways.
 */
#pragma once

// A year database with the data module bound to it and the trade rules installed: a period,
// goods, people and two warehouses, the delete right, and helpers that press the navigators'
// buttons on the sale, purchase, expense and depreciation tables as their windows do.

#include "MasterRulesFixture.h"
#include "data/DmRowRules.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/MethodsCheques.h"
#include "data/MethodsGoodsBalance.h"
#include "data/MethodsNumbering.h"
#include "data/storage/TemplateGoodsStock.h"

using Values = QList<std::pair<QString, QVariant>>;

class TradeRulesYear : public MasterRulesYear
{
protected:
    // The general account is the goods code divided by 10000: 4010001 gives 401. The row helper
    // relies on this, so a new code here needs a matching general account in SetUp.
    static constexpr qint64 Rice = 4010001;
    static constexpr qint64 Tea = 4010002;
    static constexpr qint64 Repair = 2010001;
    static constexpr qint64 Rent = 3010001;
    // Read back from the table in SetUp, since the database hands out the person codes.
    qint64 buyer = 0, seller = 0;
    // These hold because SetUp inserts Main first and Back second, and the table numbers its rows
    // from 1.
    const qint64 mainStore = 1, backStore = 2;

    void SetUp() override
    {
        // A fatal failure inside the base SetUp would end just that function, so it is passed on
        // here to stop this one as well.
        ASSERT_NO_FATAL_FAILURE(MasterRulesYear::SetUp());
        ConfirmRowDelete = true;
        CurrentConnInfo.CurrentPeriod.BeginDate = QStringLiteral("1403/01/01");
        CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
        module.Session.SetRight(DeleteDocumentsRight, true);
        exec(QStringLiteral("UPDATE SystemSettings SET TaxPercentValue = 9, DutyPercentValue = 1"));
        // The rates were changed by SQL behind the dataset's back. Without this requery
        // LoadInitialValues would hand the session the old row.
        ASSERT_TRUE(module.Tbl_Settings.requery());
        module.LoadInitialValues(module.Tbl_Settings);
        ASSERT_EQ(module.Session.Tax().TaxPercentValue, 9);
        ASSERT_EQ(module.Session.Tax().DutyPercentValue, 1);
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'Food'), "
                            "(2, 201, 'Services'), (3, 301, 'Costs')"));
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                            "VALUES (4, 401, 4010001, 'Rice', 'kg'), (4, 401, 4010002, 'Tea', 'box'), "
                            "(2, 201, 2010001, 'Repair', NULL), (3, 301, 3010001, 'Rent', NULL)"));
        exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES ('Main'), ('Back')"));
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES ('Ali', 'Buyer'), ('Reza', 'Seller')"));
        buyer = scalar(QStringLiteral("SELECT MIN(Person_Code) FROM Jobs_People")).toLongLong();
        seller = scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Jobs_People")).toLongLong();
        // The helpers post straight into these datasets, so they have to be open before a test
        // starts. One that is already active is left as it is.
        for (DataSet *table : {&module.Tbl_JobSales, &module.Tbl_JobSaleDetail, &module.Tbl_JobPurchase,
                               &module.Tbl_JobPurchaseDetail, &module.Tbl_JobExpense, &module.Tbl_JobExpenseDetail,
                               &module.Tbl_JobDepreciation_Expense, &module.Tbl_JobSaleCheckout,
                               &module.Tbl_JobPurchaseCheckout})
            if (!table->isActive())
                ASSERT_TRUE(table->open());
    }
    void TearDown() override
    {
        // TearDown also runs after a test that stopped at a failed ASSERT, perhaps with an
        // insertion point still set.
        ClearInsertBeforeState();
        MasterRulesYear::TearDown();
    }

    bool pressEdit(DataSet &table)
    {
        // The action goes on the stack before the call, so that whatever runs inside the call can
        // find which button was pressed.
        PushNavAction(NavigatorActionStack, nbEdit);
        return table.edit();
    }
    bool pressPost(DataSet &table)
    {
        PushNavAction(NavigatorActionStack, nbPost);
        return table.post();
    }
    bool pressDelete(DataSet &table)
    {
        // The result is that of the dataset's remove and does not tell whether the record went: a
        // confirmed invoice delete returns false although the invoice is gone.
        PushNavAction(NavigatorActionStack, nbDelete);
        return table.remove();
    }
    bool postEdit(DataSet &table, const Values &values)
    {
        EXPECT_TRUE(pressEdit(table));
        // Fields are set in the order given. A refusal by the post leaves them in the record for
        // the caller to cancel or correct.
        for (const auto &[field, value] : values)
            set(table, field, value);
        return pressPost(table);
    }

    // An invoice of the side's kind tag; the person and warehouse as the kind wants them.
    bool invoice(const TTradeSide &side, const QString &date, int tag, qint64 warehouse = 1)
    {
        // The kind is written as its text, the way a user picks it, and not as its tag.
        Values values{{side.Header.DateField, date}, {side.KindField, side.TextOf(tag)}, {QStringLiteral("Doc_Type"), DocTypeTemporary}};
        if (!side.PartyFreeTags.contains(tag))
            values << std::pair<QString, QVariant>{QStringLiteral("Person_Code"), side.IsSale() ? buyer : seller};
        // For a kind outside WarehouseTags the warehouse argument has no effect.
        if (side.WarehouseTags.contains(tag))
            values << std::pair<QString, QVariant>{QStringLiteral("Warehouse_Code"), warehouse};
        return postNew(module.*side.HeaderTable, values);
    }
    // A row on the current invoice.
    bool row(const TTradeSide &side, qint64 goods, double quantity, qint64 price, qint64 discount = 0, bool taxed = false)
    {
        DataSet &rows = module.*side.RowTable;
        // The row goes to the invoice the header table stands on, which need not be the last one
        // posted on the other side.
        const qint64 code = (module.*side.HeaderTable).value(side.Header.CodeField).asInt64();
        // Entry numbers run within one invoice. COALESCE turns the null maximum of an empty
        // invoice into 0, so its first row gets 1.
        const qint64 entry = scalar(QStringLiteral("SELECT COALESCE(MAX(Entry_No), 0) + 1 FROM %1 WHERE %2 = ?")
                                        .arg(side.DetailTable, side.Header.CodeField),
                                    {code})
                                 .toLongLong();
        Values values{{QStringLiteral("Entry_No"), entry},
                      {QStringLiteral("General_Code"), goods / 10000},
                      {QStringLiteral("Sub_Code"), goods},
                      {QStringLiteral("UnitName"), QStringLiteral("kg")},
                      {QStringLiteral("Quantity"), quantity},
                      {QStringLiteral("Price"), price},
                      {QStringLiteral("TaxValueApplied"), taxed ? QStringLiteral("2") : QStringLiteral("1")}};
        // On a side without discounts the argument is dropped silently.
        if (side.HasDiscount)
            values << std::pair<QString, QVariant>{QStringLiteral("DiscountAmount"), discount};
        return postNew(rows, values);
    }
    // A purchase of goods into a warehouse, dated on the first day.
    void stock(qint64 goods, double quantity, qint64 warehouse = 1, const QString &date = QStringLiteral("1403/01/01"))
    {
        // Each call posts a purchase of its own and moves the purchase tables. The current sale
        // stays current, so goods can be bought in the middle of a sale test.
        ASSERT_TRUE(invoice(PurchaseSide(), date, 3, warehouse)) << module.Tbl_JobPurchase.lastRefusal().message.toStdString();
        ASSERT_TRUE(row(PurchaseSide(), goods, quantity, 500)) << module.Tbl_JobPurchaseDetail.lastRefusal().message.toStdString();
    }

    // Money received into the cash box.
    void treasuryIn(qint64 amount)
    {
        // Written by SQL, so no dataset rule runs, and no Sale_Code is given: the receipt belongs
        // to no invoice.
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PaymentType) VALUES (?, 'cash', ?, ?)"),
             {buyer, amount, PaymentTypeCashBox});
    }

    QString codes(const QString &table, const QString &column)
    {
        // A failed query gives the same empty text as an empty table. The names go into the
        // statement unescaped, so pass fixed ones.
        QSqlQuery q(module.ADOConn);
        QStringList out;
        if (q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table)))
            while (q.next())
                out << q.value(0).toString();
        return out.join(QLatin1Char(' '));
    }
    // The stock as the rule reads it, checked against the same figure summed from the rows.
    double figure(qint64 goods, qint64 warehouse, const QString &date = QStringLiteral("1403/12/30"))
    {
        QSqlDatabase db = module.ADOConn;
        // A figure still at -999 was not written by its call. The first call reports success as an
        // invalid error, the second as true.
        double kept = -999, summed = -999;
        EXPECT_FALSE(Func_GoodsStockFigure(db, goods, warehouse, date, kept).isValid());
        EXPECT_TRUE(TMethods::GetGoodsQuantityBalance(goods, warehouse, date, summed));
        // Sums of fractional quantities can differ in their last binary digits with the order of
        // adding, hence the tolerance.
        EXPECT_NEAR(kept, summed, 1e-9) << "goods " << goods << " warehouse " << warehouse;
        return kept;
    }
};
