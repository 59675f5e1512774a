/*
 * Checks which warning windows come up at startup, and in what order, with a payable, a receivable
 * and a goods item short of stock in the database. The windows are modal and block the caller, so
 * a zero-delay timer that starts itself again runs inside their event loops, notes the name and
 * presses the exit button. showWarnings gives back the names once the blocking call has returned.
 * The test compares them for no rows, for rows of all three sorts, and with the business kind and
 * the due-date setting changed in turn.
 */
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "common/SettingsFileUnit.h"
#include "data/TreasuryFixture.h"
#include "shell/ui/MoneyWindows.h"

namespace {

// Closes each modal window as it comes, noting its name, until Armed is cleared.
void CloseEachModal(std::shared_ptr<bool> Armed, std::shared_ptr<QStringList> Seen)
{
    QTimer::singleShot(0, [Armed, Seen] {
        if (!*Armed)
            return;
        // With no modal window up the pointer is null, and the poll just goes round again.
        if (auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            *Seen << window->objectName();
            window->findChild<QPushButton *>(QStringLiteral("SpeedBtnExit"))->click();
        }
        CloseEachModal(Armed, Seen);
    });
}

// The main window's first showing brings the payable, then the receivable due dates, then the
// goods short of stock, as the settings ask; silent about the empty ones.
class StartupMoneyWarnings : public TreasuryYear
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TreasuryYear::SetUp());
        m_kind = BusinessKind;
        BusinessKind = TradingBusiness;
        SystemSettingsRecord.WarnDueDate = true;
        SystemSettingsRecord.WarnReorderLimit = true;
        SystemSettingsRecord.DueDateRange = 15;
    }
    void TearDown() override
    {
        BusinessKind = m_kind;
        TreasuryYear::TearDown();
    }
    QStringList showWarnings()
    {
        auto armed = std::make_shared<bool>(true);
        auto seen = std::make_shared<QStringList>();
        CloseEachModal(armed, seen);
        dialogs.clear();
        ShowStartupMoneyWarnings(nullptr);
        *armed = false;
        // The last shot is still queued. Run here, it finds the flag false and ends the chain, so
        // it cannot close a window of a later call.
        QCoreApplication::processEvents();
        return *seen;
    }

private:
    // BusinessKind is a global that outlives the test, so the value found in SetUp is put back in
    // TearDown.
    Byte m_kind = 0;
};

TEST_P(StartupMoneyWarnings, ComeInTheirOrderAndOnlyWithRows)
{
    EXPECT_TRUE(showWarnings().isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    const qint64 book = addBook(QStringLiteral("70/1"), 5, mellat);
    exec(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_DueDate = '1403/03/20' WHERE BookNo = ? AND RowNo = 1"),
         {ChequeStateIssued, book});
    exec(QStringLiteral("INSERT INTO Jobs_PurchaseCheckout (Person_Code, Amount_Type, Amount, PayOff_Date, BookNo, Serial_No, "
                        "Due_Date, PaymentType) VALUES (?, ?, 1000, '1403/01/20', ?, ?, '1403/03/20', ?)"),
         {supplier, AmountTypeIssueCheque, book, leafSerial(book, 1), PaymentTypeBank});
    addPlan(customer, 1'000'000, 0, 3, 0, QStringLiteral("1403/03/15"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'kala')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, "
                        "ReorderLimit) VALUES (4, 401, 40101, 'rice', 'kg', 10)"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (1, '1403/02/01', 1)"));
    // 4 kg bought against a reorder limit of 10 leaves the rice short by 6.
    exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, Sub_Code, Quantity, Price) "
                        "VALUES (1, 1, 40101, 4, 1)"));
    EXPECT_EQ(showWarnings(), (QStringList{"FrmWarnDueDate", "FrmWarnDueDate", "FrmWarnStockShortage"}));

    // A service business has no stock to warn of; with the due-date warning off only the stock remains.
    BusinessKind = ServiceBusiness;
    EXPECT_EQ(showWarnings(), (QStringList{"FrmWarnDueDate", "FrmWarnDueDate"}));
    BusinessKind = TradingBusiness;
    SystemSettingsRecord.WarnDueDate = false;
    EXPECT_EQ(showWarnings(), QStringList{"FrmWarnStockShortage"});
    EXPECT_FALSE(SilentIfEmpty);
}

INSTANTIATE_ON_SQLITE(StartupMoneyWarnings);

} // namespace
