#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/SettingsFileUnit.h"
#include "data/TreasuryFixture.h"
#include "support/ui/Keys.h"
#include "trade/WarnDueDateUnit.h"
#include "trade/WarnStockShortageUnit.h"
#include "trade/ui/WarnDueDateForm.h"
#include "trade/ui/WarnStockShortageForm.h"
#include "platform/ui/DBGrid.h"

namespace {

// Acts on a window of the type once it is the active modal one, until Armed is cleared (the
// list may well not open at all).
template <typename W> void PollModal(std::shared_ptr<bool> Armed, std::function<void(W &)> Action)
{
    QTimer::singleShot(0, [Armed, Action] {
        if (!*Armed)
            return;
        if (auto *window = qobject_cast<W *>(QApplication::activeModalWidget())) {
            *Armed = false;
            Action(*window);
            return;
        }
        PollModal<W>(Armed, Action);
    });
}

// Runs Show (which may open a window of the type) with Action on the window if it opens.
template <typename W> void WhenShown(const std::function<void()> &Show, std::function<void(W &)> Action)
{
    auto armed = std::make_shared<bool>(true);
    PollModal<W>(armed, std::move(Action));
    Show();
    *armed = false;
    QCoreApplication::processEvents();
}

// The cheques and installments falling due within 15 days of 1403/03/10 (up to 1403/03/25),
// one of each a day past it, and goods under their reorder limit.
class WarnWindows : public TreasuryYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TreasuryYear::SetUp());
        SystemSettingsRecord.DueDateRange = 15;
        SilentIfEmpty = false;
    }
    void TearDown() override
    {
        SilentIfEmpty = false;
        IsPayableWarning = false;
        TreasuryYear::TearDown();
    }

    void payByLeaf(qint64 book, int row, const QString &due)
    {
        exec(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_DueDate = ? WHERE BookNo = ? AND RowNo = ?"),
             {ChequeStateIssued, due, book, row});
        exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, "
                            "Due_Date, PaymentType) VALUES (?, ?, 1000, '1403/01/20', ?, ?, ?, ?)"),
             {supplier, AmountTypeIssueCheque, book, leafSerial(book, row), due, PaymentTypeBank});
    }
    void receive(const QString &serial, const QString &due)
    {
        addReceivedCheque(serial, customer, 9, due, ChequeStateHeld);
        exec(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, Serial_No) "
                            "VALUES (?, ?, 9, ?, ?)"),
             {customer, AmountTypeReceivedCheque, Today, serial});
    }

    // What the due-date window shows when opened as the main window opens it, then closed with Esc.
    struct Shown {
        bool shown = false;
        QStringList serials, amounts;
        QString limit, warning;
    };
    Shown showDueDates(bool payable, bool silent)
    {
        IsPayableWarning = payable;
        SilentIfEmpty = silent;
        dialogs.clear();
        Shown seen;
        WhenShown<TFrmWarnDueDate>([] { TFrmWarnDueDate::OnShowForm(); }, [&seen](TFrmWarnDueDate &w) {
            seen.shown = true;
            DataSet &list = w.AdoDueDateQuery;
            const DBGrid *grid = w.findChild<DBGrid *>(QStringLiteral("DBGridDueDate"));
            const QList<DBGridColumn> &columns = grid->gridModel()->columns();
            int amount = 0;
            while (amount < columns.size() && columns[amount].fieldName != QStringLiteral("Amount"))
                ++amount;
            for (list.first(); !list.eof(); list.next()) {
                seen.serials << list.value(QStringLiteral("Serial_No")).asString();
                // As the grid shows it, its right-to-left marks aside.
                seen.amounts << grid->model()->index(list.recNo() - 1, amount).data().toString().remove(QChar(0x200F));
            }
            seen.limit = w.lblDueDate->text();
            seen.warning = w.Lblwarn->text();
            w.SpeedBtnExit->click();
        });
        return seen;
    }
};

TEST_P(WarnWindows, TheDueDateListsHoldExactlyWhatFallsDueWithinTheRange)
{
    const qint64 book = addBook(QStringLiteral("70/1"), 5, mellat);
    payByLeaf(book, 1, QStringLiteral("1403/03/25")); // the last day of the range
    payByLeaf(book, 2, QStringLiteral("1403/03/26")); // a day past it
    receive(QStringLiteral("R-1"), QStringLiteral("1403/03/25"));
    receive(QStringLiteral("R-2"), QStringLiteral("1403/03/26"));
    const qint64 plan = addPlan(customer, 1'000'000, 0, 3, 0, QStringLiteral("1403/02/25")); // due 02/25, 03/25, 04/25
    exec(QStringLiteral("UPDATE Jobs_Installment SET Installment_Status = ? WHERE Installment_Code = 1"), {ChequeStateCollected});

    const Shown payable = showDueDates(true, true);
    ASSERT_TRUE(payable.shown);
    EXPECT_EQ(payable.serials, QStringList{leafSerial(book, 1)});
    EXPECT_EQ(payable.limit, DueLimitLabel + QStringLiteral("1403/03/25»"));
    EXPECT_EQ(payable.warning, PayableDueTitle + QStringLiteral("   ***   ") + DueRangeHint);

    const Shown receivable = showDueDates(false, true);
    ASSERT_TRUE(receivable.shown);
    EXPECT_EQ(receivable.serials, (QStringList{QString::number(plan) + QStringLiteral("/2"), QStringLiteral("R-1")}));
    EXPECT_EQ(receivable.amounts.value(0), QStringLiteral("330,000")) << receivable.amounts.join(u' ').toStdString();
    EXPECT_EQ(receivable.warning, ReceivableDueTitle + QStringLiteral("   ***   ") + DueRangeHint);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// An empty list shows nothing at start-up and says so from the ribbon.
TEST_P(WarnWindows, AnEmptyDueDateListIsSilentOnlyAtStartUp)
{
    EXPECT_FALSE(showDueDates(true, true).shown);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(showDueDates(true, false).shown);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgDueListEmpty});
}

// Goods bought and never sold, under their reorder limit, are listed with nothing sold; with
// no such goods the window does not open.
TEST_P(WarnWindows, TheStockShortageListOpensOnlyWithGoodsShort)
{
    QStringList seen;
    const auto show = [&seen] {
        seen.clear();
        WhenShown<TFrmWarnStockShortage>([] { TFrmWarnStockShortage::OnShowForm(); }, [&seen](TFrmWarnStockShortage &w) {
            DataSet &list = w.AdoStockShortageQuery;
            for (list.first(); !list.eof(); list.next())
                seen << list.value(QStringLiteral("AccCode")).asString() + QStringLiteral("|")
                            + QString::number(list.value(QStringLiteral("SumExitQuatity")).asFloat()) + QStringLiteral("|")
                            + QString::number(list.value(QStringLiteral("LessBalance")).asFloat());
            seen << w.lblDueDate->text();
            w.SpeedBtnExit->click();
        });
    };
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'kala')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, "
                        "ReorderLimit) VALUES (4, 401, 40101, 'rice', 'kg', 10)"));
    show();
    EXPECT_TRUE(seen.isEmpty());
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (1, '1403/02/01', 1)"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price) "
                        "VALUES (1, 1, 40101, 4, 1)"));
    show();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("40101|0|6"), StockLimitLabel + Today + QStringLiteral("»")}));
}

INSTANTIATE_ON_BOTH_ENGINES(WarnWindows);

} // namespace
