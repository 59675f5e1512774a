// A shop's chart of accounts from the ribbon, over a real year database and from the keyboard:
// the suggested chart, a general account and a goods item typed into the editors, a duplicate
// barcode refused on its box, each found again through the pickers; the chart fixed once a
// sale exists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "accounting/ui/GeneralAccountsForm.h"
#include "accounting/ui/OperationForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesAccounts.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "common/ui/GridMarks.h"
#include "data/DmRowRules.h"
#include "data/MasterDataCommands.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/MasterWindowsFixture.h"
#include "shell/RibbonCommands.h"
#include "shell/ui/AccountWindows.h"
#include "shell/ui/WindowPorts.h"
#include "shell/ui/ProgramWindows.h"
#include "reports/SelectJobsReportsUnit.h"
#include "reports/ui/SelectJobsReportsForm.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/TradeReportCommands.h"
#include "support/ScriptedReportWindows.h"
#include "support/ui/ModalWindows.h"

namespace {

// Thirteen digits with a valid EAN-13 check digit: the first twelve, weighted 1 and 3 in turn, sum
// to 113, and 7 brings that to 120. The scanning test types the first twelve, then the 7 apart.
const QString Barcode = QStringLiteral("6261234567897");

// Fixture for the account windows: on top of the base fixture's database it wires a ribbon with
// the account and trade report commands, so a test can start from a command or open a window
// directly. Tests insert rows with plain SQL through exec and must requery the table concerned
// before a window or a locate relies on them.
class AccountWindows : public MasterWindows
{
protected:
    void SetUp() override
    {
        // Stops here if the base set-up failed, because the lines below already use its module and
        // database.
        ASSERT_NO_FATAL_FAILURE(MasterWindows::SetUp());
        std::array<bool, 50> rights{};
        // A right is recorded twice: in the session and in the array that becomes the ribbon's
        // mask. A test that needs another right has to set both.
        for (int right : {3, 4, 5, 28, 33}) {
            rights[right] = true;
            module.Session.SetRight(right, true);
        }
        ports = std::make_unique<TWindowPorts>(&main);
        ribbon = std::make_unique<TMainRibbon>(&main);
        WireAccountCommands(*ribbon, &main);
        WireTradeReportCommands(*ribbon, &main);
        ribbon->ApplyAccess(AccessRightsMask(rights), TradingBusiness);
        // Leaves a single unit in the table, so the goods item typed in later can be expected to
        // carry it although no test types a unit.
        exec(QStringLiteral("DELETE FROM Units"));
        exec(QStringLiteral("INSERT INTO Units (Unit_Name) VALUES ('عدد')"));
        // exec writes past the open table, which has to be read again to show the new unit.
        module.Tbl_Units.requery();
    }
    void TearDown() override
    {
        // Released in the reverse order of creation, and before the base fixture takes down what
        // the commands work on.
        ribbon.reset();
        ports.reset();
        MasterWindows::TearDown();
    }

    // The pharmacy's suggested chart, taken from the ribbon.
    void suggestedChart()
    {
        // The job type is bound from TradingJobTypes and not spelled out, so the row holds the
        // very text the program uses for it.
        exec(QStringLiteral("INSERT INTO Jobs (Job_Code, LastName, JobType) VALUES (1, 'x', ?)"), {TradingJobTypes.at(6)});
        // The answer must be queued before the command runs, since the question is asked inside
        // Run.
        dialogs.expectMessage(mrYes);
        ASSERT_TRUE(ribbon->Run(QStringLiteral("actDefaultCoding")));
        ASSERT_EQ(dialogs.lastText(), MsgDefaultCodingDone);
        // Forgets the question and the closing message, so that later checks on the dialogs see
        // just what the test itself provokes.
        dialogs.clear();
    }

    // Declared before ports and ribbon, which are given its address: members are destroyed in
    // reverse order, so it outlives both.
    QWidget main;
    std::unique_ptr<TWindowPorts> ports;
    std::unique_ptr<TMainRibbon> ribbon;
};

// Takes the suggested chart once, then records a sale and runs the command that makes the chart
// and the one that deletes it. Both must refuse and leave the accounts as they were.
TEST_P(AccountWindows, TheSuggestedChartIsTakenFromTheRibbonAndRefusedOnceASaleExists)
{
    ASSERT_NO_FATAL_FAILURE(suggestedChart());
    EXPECT_GT(count(QStringLiteral("General_Accounts")), 0);
    EXPECT_EQ(module.Tbl_GroupAccounts.recordCount(), 9);

    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
    // One sale line naming an account is enough to fix the whole chart, so no amounts are needed.
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, Sub_Code) VALUES (1, 1, 4010001)"));
    const qint64 generals = count(QStringLiteral("General_Accounts"));
    for (const char *command : {"actDefaultCoding", "ActDeleteDefaultCoding"}) {
        SCOPED_TRACE(command);
        dialogs.clear();
        // Run answers true even though the command refuses: it tells that the command was run, not
        // that it succeeded. Compare the false at the end of this test, where the right is
        // missing.
        EXPECT_TRUE(ribbon->Run(QLatin1String(command)));
        // The two refusals open differently but share the reason appended below.
        const QString refused =
            QLatin1String(command) == QLatin1String("actDefaultCoding") ? MsgDefaultCodingRefused : MsgDeleteDefaultCodingRefused;
        // Comparing the whole list also proves that no confirmation was asked before the refusal.
        EXPECT_EQ(dialogs.texts(), QStringList{refused + UsedInSaleDocuments});
        EXPECT_EQ(count(QStringLiteral("General_Accounts")), generals);
    }

    // without the right the commands do not run
    ribbon->ApplyAccess(0, TradingBusiness);
    // With an empty mask Run answers false.
    EXPECT_FALSE(ribbon->Run(QStringLiteral("actDefaultCoding")));
    EXPECT_FALSE(ribbon->Run(QStringLiteral("ActJobInitialCashBox")));
}

TEST_P(AccountWindows, AGeneralAccountAndAGoodsItemAreTypedInAndPickedBackByNameAndCode)
{
    ASSERT_NO_FATAL_FAILURE(suggestedChart());
    // The new account takes its group from the row the group table stands on, which is why the
    // stored row below is expected to hold group 4.
    ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), 4));

    // the general account: Insert gives the next code, the goods type and the increasing nature
    auto *generals = open<TfrmGeneralAccount>();
    key(Qt::Key_F3);
    // F3 starts a new row and must leave the focus on the name, because the text that follows goes
    // to whichever widget has the focus.
    ASSERT_EQ(QApplication::focusWidget(), generals->editor(QStringLiteral("GenAcc_Name")));
    type(QStringLiteral("خشکبار"));
    key(Qt::Key_F2);
    // Back in Browse means the row was posted. On failure the dialog texts are printed, as they
    // hold the reason for a refusal.
    ASSERT_EQ(module.Tbl_GeneralAccounts.state(), DataSet::State::Browse) << dialogs.texts().join(' ').toStdString();
    // The code was suggested by the program, so it is read back here and used for the later
    // comparisons instead of a fixed number.
    const qint64 general = module.Tbl_GeneralAccounts.value(QStringLiteral("General_Code")).asInt64();
    // Joining the columns in SQL checks them in one comparison. A NULL in one of them makes the
    // whole result NULL, so a field left unset fails the test as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Group_Code || ' ' || Account_Type || ' ' || Account_Nature FROM General_Accounts "
                                    "WHERE GenAcc_Name = ?"),
                     {QStringLiteral("خشکبار")})
                  .toString(),
              QStringLiteral("4 کالا افزاينده"));

    // the goods item of it, with its unit, barcode and prices
    TfrmSubsidiaryAccounts *items = generals->SubsidiaryWindow();
    items->show();
    // Focus checks and typed keys depend on the active window, so the test waits until this one
    // has really become active over the accounts window.
    QApplication::setActiveWindow(items);
    ASSERT_TRUE(QTest::qWaitForWindowActive(items));
    EXPECT_TRUE(items->editor(QStringLiteral("Barcode"))->isVisible());
    key(Qt::Key_F3);
    ASSERT_EQ(QApplication::focusWidget(), items->editor(QStringLiteral("SubAcc_Name")));
    type(QStringLiteral("پسته اکبری"));
    typeInto(items->editor(QStringLiteral("Barcode")), Barcode);
    typeInto(items->editor(QStringLiteral("PurchasePrice")), QStringLiteral("850000"));
    typeInto(items->editor(QStringLiteral("SalePrice")), QStringLiteral("990000"));
    key(Qt::Key_F2);
    ASSERT_EQ(module.Tbl_SubsidiaryAccounts.state(), DataSet::State::Browse) << dialogs.texts().join(' ').toStdString();
    const qint64 item = module.Tbl_SubsidiaryAccounts.value(QStringLiteral("Sub_Code")).asInt64();
    // The unit was not typed: it comes with the new row. The expected text puts the suggested
    // general code and the barcode into the two placeholders, with both prices following as plain
    // digits.
    EXPECT_EQ(scalar(QStringLiteral("SELECT General_Code || ' ' || Unit_Name || ' ' || Barcode || ' ' || PurchasePrice || ' ' || "
                                    "SalePrice FROM Subsidiary_Accounts WHERE Sub_Code = ?"),
                     {item})
                  .toString(),
              QStringLiteral("%1 عدد %2 850000 990000").arg(general).arg(Barcode));

    // a second item with the same barcode is refused on the barcode box
    key(Qt::Key_F3);
    type(QStringLiteral("پسته فندقی"));
    typeInto(items->editor(QStringLiteral("Barcode")), Barcode);
    // Moves the focus off the barcode before saving, so finding it there afterwards can only be
    // the work of the refusal.
    items->editor(QStringLiteral("SalePrice"))->setFocus();
    dialogs.clear();
    key(Qt::Key_F2);
    // A refused row stays in Insert with what was typed, so the user can correct it and save
    // again.
    EXPECT_EQ(module.Tbl_SubsidiaryAccounts.state(), DataSet::State::Insert);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(FormatMessageText(MsgBarcodeTaken, {Barcode})));
    // The refusal names its field, and the window is expected to focus the editor of that same
    // field.
    EXPECT_EQ(module.Tbl_SubsidiaryAccounts.lastRefusal().fieldName, QStringLiteral("Barcode"));
    EXPECT_EQ(QApplication::focusWidget(), items->editor(QStringLiteral("Barcode")));
    // Cancels the refused row. Both windows are then hidden so that the pickers below can take the
    // activation and the keys.
    key(Qt::Key_F4);
    items->hide();
    generals->hide();

    // both found again: the general account by name, the item by code
    TfrmSearchAccounts byName(General);
    // Shown with show and not exec, so the test keeps control and can type into the picker. Return
    // closes it and the choice is read from the object afterwards.
    byName.show();
    QApplication::setActiveWindow(&byName);
    // The first three letters of the name are enough for the search to find the account, and
    // Return takes the row found.
    typeInto(byName.EditSearchName, QStringLiteral("خشک"));
    key(Qt::Key_Return);
    EXPECT_EQ(byName.result(), QDialog::Accepted);
    EXPECT_EQ(byName.Accounts.GeneralCode, Cardinal(general));

    TfrmSearchAccounts byCode(Subsidiary);
    byCode.show();
    QApplication::setActiveWindow(&byCode);
    // Searching by code uses its own box, and the code is typed in full.
    typeInto(byCode.EditSearchCode, QString::number(item));
    key(Qt::Key_Return);
    EXPECT_EQ(byCode.Accounts.SubsidiaryCode, Cardinal(item));
    // The picker hands back more than the code: barcode and name come along, and they must belong
    // to the item typed in above.
    EXPECT_EQ(byCode.Accounts.Barcode, Barcode);
    EXPECT_EQ(byCode.Accounts.AccountName, QStringLiteral("پسته اکبری"));
}

// "مانده حساب" prints the trade balance of an account of groups 1 to 3 and nothing for goods; the
// ribbon's tax books print at once.
TEST_P(AccountWindows, TheBalanceButtonsAndTheTaxBookCommandsPrint)
{
    // Starts from an empty array, so the ribbon ends up with these rights alone, while the session
    // keeps those given in SetUp and gains these.
    std::array<bool, 50> rights{};
    for (int right : {4, 21, 23, 24, 25}) {
        rights[right] = true;
        module.Session.SetRight(right, true);
    }
    ribbon->ApplyAccess(AccessRightsMask(rights), TradingBusiness);
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (2, 'خدمات'), (4, 'کالاها')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (2, 201, 'نصب'), (4, 401, 'لبنيات')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) VALUES (2, 201, 2010001, 'نصب کولر')"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Conjunction_No, Purchase_Date, Doc_Type, EntryType_Tag) "
                        "VALUES (1, 1, '1403/02/01', 'موقت', 1)"));
    // One unit at 4000 makes the balance of account 201 equal to 4000, printed below as 4,000.
    exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, Quantity, Price) "
                        "VALUES (1, 1, 201, 2010001, 1, 4000)"));
    module.Tbl_GroupAccounts.requery();
    // Has to exist before the first print, because the checks read the report from its Previewed
    // member.
    ScriptedReportWindows windows;
    ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), 2));
    auto *generals = open<TfrmGeneralAccount>();
    ASSERT_TRUE(generals->SpeedBtnBalances->isEnabled());
    generals->SpeedBtnBalances->click();
    ASSERT_TRUE(windows.Previewed);
    // The row holds the account's code, its group's name, its own name and the balance with
    // thousands separators.
    EXPECT_EQ(windows.Previewed->table.Rows.value(0), (QStringList{QStringLiteral("201"), QStringLiteral("خدمات"),
                                                                    QStringLiteral("نصب"), QStringLiteral("4,000")}));
    // Emptied so that a later check cannot be met by the report already seen.
    windows.Previewed.reset();
    generals->close();
    ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), 4));
    generals = open<TfrmGeneralAccount>();
    // Group 4 holds goods, for which no trade balance is offered. The window was closed and opened
    // again after the move to this group, so the button's state is the one it gets on opening
    // there.
    EXPECT_FALSE(generals->SpeedBtnBalances->isEnabled());
    generals->close();

    for (const char *command : {"ActJobsLedger", "ActJobValueAddedTax", "ActJobIncomeExpenseStatement"}) {
        // Cleared before each command, so each one has to produce a report of its own.
        windows.Previewed.reset();
        ASSERT_TRUE(ribbon->Run(QLatin1String(command))) << command;
        EXPECT_TRUE(windows.Previewed) << command;
    }
}

// Table-driven: for each case a new row is started, filled, saved and refused, then cancelled. The
// rows inserted first are what the duplicate names and codes collide with.
TEST_P(AccountWindows, TheEditorsRefuseWhatTheChartForbidsWithTheFocusOnTheFieldAtFault)
{
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالاها')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name, Account_Type, Account_Nature) "
                        "VALUES (4, 401, 'لبنيات', 'کالا', 'افزاينده')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) "
                        "VALUES (4, 401, 4010001, 'شير', 'عدد')"));
    module.Tbl_GroupAccounts.requery();
    ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), 4));
    auto *generals = open<TfrmGeneralAccount>();
    TfrmSubsidiaryAccounts *items = generals->SubsidiaryWindow();

    // One refusal: the window to use, what to type, the message expected and the field that must
    // receive the focus. An empty typed list saves the new row just as the program proposed it.
    struct Case {
        bool subsidiary;
        QList<std::pair<QString, QString>> typed; // field, text (replacing what the new row holds)
        QString message;                          // the whole message, or its start
        QString field;
    };
    // Each case has a single fault, so the message cannot come from another rule. Codes 401 and
    // 4010001 are taken by the rows above, 12 and 5 are refused for their range, and 12345 is no
    // valid barcode. The cases about codes type an unused name to get past the name checks.
    const QList<Case> cases = {
        {false, {}, MsgGeneralNameEmpty, QStringLiteral("GenAcc_Name")},
        {false, {{QStringLiteral("GenAcc_Name"), QStringLiteral("لبنيات")}}, MsgAccountNameDuplicate, QStringLiteral("GenAcc_Name")},
        {false, {{QStringLiteral("General_Code"), QStringLiteral("401")}, {QStringLiteral("GenAcc_Name"), QStringLiteral("تازه")}},
         MsgAccountCodeDuplicate, QStringLiteral("General_Code")},
        {false, {{QStringLiteral("General_Code"), QStringLiteral("12")}, {QStringLiteral("GenAcc_Name"), QStringLiteral("تازه")}},
         MsgGeneralRangeOpen, QStringLiteral("General_Code")},
        {true, {}, MsgSubNameEmpty, QStringLiteral("SubAcc_Name")},
        {true, {{QStringLiteral("SubAcc_Name"), QStringLiteral("شير")}}, MsgAccountNameDuplicate, QStringLiteral("SubAcc_Name")},
        {true, {{QStringLiteral("Sub_Code"), QStringLiteral("4010001")}, {QStringLiteral("SubAcc_Name"), QStringLiteral("ماست")}},
         MsgAccountCodeDuplicate, QStringLiteral("Sub_Code")},
        {true, {{QStringLiteral("Sub_Code"), QStringLiteral("5")}, {QStringLiteral("SubAcc_Name"), QStringLiteral("ماست")}},
         MsgSubRangeOpen, QStringLiteral("Sub_Code")},
        {true, {{QStringLiteral("SubAcc_Name"), QStringLiteral("ماست")}, {QStringLiteral("Barcode"), QStringLiteral("12345")}},
         MsgBarcodeInvalid, QStringLiteral("Barcode")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString() + " " + c.message.toStdString());
        // Neither window type converts to the other, so one side is cast to the shared base to
        // give the conditional a common type. The rest of the loop then works on either window.
        TFieldWindow *window = c.subsidiary ? static_cast<TFieldWindow *>(items) : generals;
        (c.subsidiary ? static_cast<QWidget *>(generals) : items)->hide();
        window->show();
        // The other window is hidden first, so that keys and focus belong to the one under test.
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        key(Qt::Key_F3);
        for (const auto &[field, text] : c.typed) {
            auto *box = window->editor<QLineEdit>(field);
            ASSERT_NE(box, nullptr) << field.toStdString();
            box->setFocus();
            // A new row may already hold a suggested code. Without selecting it, typed digits
            // would join it and the case would test another number.
            box->selectAll();
            type(text);
        }
        window->Grid->setFocus(); // the save is pressed away from the field at fault
        dialogs.clear();
        key(Qt::Key_F2);
        DataSet *table = window->dataSet();
        EXPECT_EQ(table->state(), DataSet::State::Insert);
        // Exactly one message: a row with one fault must not set off a second complaint.
        ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(' ').toStdString();
        // Just the start is compared, because some messages go on with details such as the range
        // that is open.
        EXPECT_TRUE(dialogs.lastText().startsWith(c.message)) << dialogs.lastText().toStdString();
        EXPECT_EQ(table->lastRefusal().fieldName, c.field);
        EXPECT_EQ(QApplication::focusWidget(), window->editor(c.field));
        // Drops the refused row. The next case presses F3 and relies on the table being in Browse.
        key(Qt::Key_F4);
        EXPECT_EQ(table->state(), DataSet::State::Browse);
    }
    // After all the refusals the tables hold just the rows inserted at the start.
    EXPECT_EQ(count(QStringLiteral("General_Accounts")), 1);
    EXPECT_EQ(count(QStringLiteral("Subsidiary_Accounts")), 1);
}

// Follows one scan from the barcode box through the new row and back: the last digit starts the
// row, the name is typed, the save empties the box and returns the focus to it.
TEST_P(AccountWindows, AScannedBarcodeStartsANewItemAndTheBoxWaitsForTheNextOnceItIsSaved)
{
    TProgramWindows windows;
    // A global switch, set before the window is built because the test expects the barcode box to
    // be visible in it.
    BarcodeEnabled = true;
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالاها')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'لبنيات')"));
    module.Tbl_GroupAccounts.requery();
    auto *items = new TfrmSubsidiaryAccounts(&main);
    items->show();
    QApplication::setActiveWindow(items);
    ASSERT_TRUE(QTest::qWaitForWindowActive(items));
    ASSERT_TRUE(items->EditBarcode->isVisible());
    typeInto(items->EditBarcode, QStringLiteral("626123456789")); // not yet a whole barcode
    EXPECT_EQ(module.Tbl_SubsidiaryAccounts.state(), DataSet::State::Browse);
    // type sends to the focused widget, which is still the barcode box. The thirteenth digit alone
    // starts the new row, with no Enter pressed.
    type(QStringLiteral("7"));
    ASSERT_EQ(module.Tbl_SubsidiaryAccounts.state(), DataSet::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), items->editor(QStringLiteral("SubAcc_Name")));
    type(QStringLiteral("ماست"));
    key(Qt::Key_F2);
    ASSERT_EQ(module.Tbl_SubsidiaryAccounts.state(), DataSet::State::Browse) << dialogs.texts().join(' ').toStdString();
    // Looking the item up by its barcode proves that the scanned digits were carried into the row,
    // since they were typed into the box and not into the Barcode editor.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SubAcc_Name FROM Subsidiary_Accounts WHERE Barcode = ?"), {Barcode}).toString(),
              QStringLiteral("ماست"));
    // The box must be empty as well as focused, or the next scan would be added to the old digits.
    EXPECT_TRUE(items->EditBarcode->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), items->EditBarcode);
    BarcodeEnabled = false;
}

// Clicks a grid row as the mouse does, with Ctrl to mark it.
void ClickRow(DBGrid *Grid, int Row, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    // visualRect answers in viewport coordinates, so the click below goes to the viewport and not
    // to the grid itself.
    const QRect cell = Grid->visualRect(Grid->model()->index(Row, 1));
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, Modifiers, cell.center());
}

// Deleting marked rows is all or nothing: one account used in a sale keeps the other marked rows
// too. The same button is pressed with nothing marked, with a blocked row among the marks, and
// with two free rows.
TEST_P(AccountWindows, RowsMarkedWithCtrlAreDeletedTogetherAndAnAccountInASaleKeepsThemAll)
{
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (2, 'درآمد')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES "
                        "(2, 201, 'خدمات'), (2, 202, 'اجاره'), (2, 203, 'کارمزد'), (2, 204, 'سایر')"));
    exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date) VALUES (1, '1403/01/05')"));
    // The sale uses general account 203 directly, with no subsidiary account, and that alone is
    // enough to block its deletion.
    exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code) VALUES (1, 1, 203, 0)"));
    module.Tbl_GroupAccounts.requery();
    ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), 2));
    auto *generals = open<TfrmGeneralAccount>();
    ASSERT_EQ(module.Tbl_GeneralAccounts.recordCount(), 4);

    // nothing marked: how to mark
    generals->SpeedBtnMultipleDelete->click();
    EXPECT_EQ(dialogs.texts(), QStringList{MsgChooseRowsToDelete + MsgLineBreak + MsgChooseRowsHow});

    // a plain click is no mark; Ctrl+clicks are
    ClickRow(generals->Grid, 0);
    // The rows stand in code order, so row 1 is 202 and row 2 is 203. Row 0, clicked without Ctrl,
    // becomes the current row but is not marked.
    ClickRow(generals->Grid, 1, Qt::ControlModifier);
    ClickRow(generals->Grid, 2, Qt::ControlModifier);
    EXPECT_EQ(generals->Marks->marks(), (QList<QVariant>{202, 203}));
    dialogs.clear();
    dialogs.expectMessage(mrYes, MsgConfirmDeleteChosenRows);
    generals->SpeedBtnMultipleDelete->click();
    EXPECT_TRUE(dialogs.lastText().startsWith(MsgAccountOpen + QStringLiteral("کارمزد"))) << dialogs.lastText().toStdString();
    // Account 202 could have been deleted by itself, yet all four rows remain because 203 was
    // marked with it.
    EXPECT_EQ(count(QStringLiteral("General_Accounts")), 4);
    EXPECT_EQ(module.Tbl_GeneralAccounts.recordCount(), 4);
    // The marks are gone after a refusal, so the Ctrl+clicks that follow mark afresh and do not
    // toggle the earlier choice.
    EXPECT_TRUE(generals->Marks->marks().isEmpty());

    // Marks 204 and 202, in the reverse of the grid's order. Neither is used in a sale, so 201 and
    // 203 are what remains.
    ClickRow(generals->Grid, 3, Qt::ControlModifier);
    ClickRow(generals->Grid, 1, Qt::ControlModifier);
    dialogs.clear();
    dialogs.expectMessage(mrYes, MsgConfirmDeleteChosenRows);
    generals->SpeedBtnMultipleDelete->click();
    // One question covers the whole batch: the confirmation for a single row must not appear for
    // each marked account.
    EXPECT_EQ(dialogs.texts(), QStringList{MsgConfirmDeleteChosenRows});
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(General_Code) FROM General_Accounts")).toString(),
              QStringLiteral("201,203"));
    EXPECT_EQ(module.Tbl_GeneralAccounts.recordCount(), 2);

    // a single delete asks its own question again
    dialogs.clear();
    // The batch must not leave the row confirmation switched off. Answering no here makes remove
    // report false.
    dialogs.expectMessage(mrNo, MsgConfirmRowDelete);
    ASSERT_TRUE(module.Tbl_GeneralAccounts.locate(QStringLiteral("General_Code"), 201));
    EXPECT_FALSE(module.Tbl_GeneralAccounts.remove());
}

// The search over the whole level ignores the group the window stands on, and it only shows: the
// picker has no select button and the window keeps its record.
TEST_P(AccountWindows, TheWholeSearchListsEveryAccountOfTheLevelWithItsParentsAndPicksNothing)
{
    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (2, 'درآمد'), (3, 'هزینه')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES "
                        "(2, 201, 'خدمات'), (3, 301, 'حقوق')"));
    module.Tbl_GroupAccounts.requery();
    ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), 2));
    auto *generals = open<TfrmGeneralAccount>();
    // The starting values are the opposite of what is expected, so the test also fails if the
    // picker never opens.
    int listed = -1;
    bool parentsShown = false, selectShown = true;
    // Registered before the click, because the click does not return until the picker is closed.
    // The reject at the end of the handler is what lets it return.
    OnModal<TfrmSearchAccounts>([&](TfrmSearchAccounts &picker) {
        listed = picker.Query.recordCount();
        parentsShown = !picker.Grid->isColumnHidden(1); // the group name
        selectShown = picker.BtnSelect->isVisible();
        picker.reject();
    });
    generals->BitBtnSearchAll->click();
    // One account of group 2 and one of group 3, although the window stands on group 2.
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(parentsShown);
    EXPECT_FALSE(selectShown);
    EXPECT_EQ(module.Tbl_GeneralAccounts.value(QStringLiteral("General_Code")).asInt64(), 201);
}

TEST_P(AccountWindows, ThePeopleWindowsSearchMovesToThePersonPickedByName)
{
    // The person searched for is the second of three, so a window left on the first row or moved
    // to the last would not pass.
    exec(QStringLiteral("INSERT INTO Jobs_People (Person_Code, PersonType, FirstName, LastName) VALUES "
                        "(1, '1', 'علی', 'رضایی'), (2, '1', 'مریم', 'کاظمی'), (3, '1', 'حسن', 'نوری')"));
    module.Tbl_JobPeolpe.requery();
    auto *people = open<TfrmJobPeople>();
    // Starts as true, so the later check fails unless the handler really ran and found the edit
    // button hidden.
    bool editShown = true;
    OnModal<TFrmSelectPeople>([&, this](TFrmSelectPeople &picker) {
        editShown = picker.SpeedBtnEditPeople->isVisible();
        QApplication::setActiveWindow(&picker);
        typeInto(picker.EditSearchName, QStringLiteral("مریم"));
        // Return accepts the person found and closes the picker, which lets the click on the
        // search button return.
        key(Qt::Key_Return);
    });
    people->SpeedBtnSearchPeople->click();
    EXPECT_FALSE(editShown);
    EXPECT_EQ(module.Tbl_JobPeolpe.value(QStringLiteral("Person_Code")).asInt64(), 2);

    // leaving the picker stays where the window stood
    OnModal<TFrmSelectPeople>([this](TFrmSelectPeople &picker) {
        QApplication::setActiveWindow(&picker);
        // The search text matches person 1 while the window stands on person 2. If Escape passed
        // the choice on, the last check would read 1.
        typeInto(picker.EditSearchName, QStringLiteral("علی"));
        key(Qt::Key_Escape);
    });
    people->SpeedBtnSearchPeople->click();
    EXPECT_EQ(module.Tbl_JobPeolpe.value(QStringLiteral("Person_Code")).asInt64(), 2);
}

// The statistics command opens its page of the trade report window; "مشاهده" there shows the
// statistics of the goods chosen (all of them here).
TEST_P(AccountWindows, TheGoodsStatisticsNarrowToTheNamesHoldingTheTypedTextAndShowAllAgain)
{
    // Runs the statistics command and works through the report window it opens. The optional
    // callback runs just before the show button is pressed, which is the moment to register a
    // handler for the window that button opens.
    const auto showFromReportWindow = [this](std::function<void()> beforeShowing = {}) {
        OnModal<TFrmSelectJobsReports>([beforeShowing](TFrmSelectJobsReports &reports) {
            if (beforeShowing)
                beforeShowing();
            reports.BitBtnShowReport->click();
            // The report window stays open after showing, so it has to be closed here before Run
            // can return.
            reports.BitBtnExit->click();
        });
        return ribbon->Run(QStringLiteral("ActJobStatistics"));
    };
    // There are no goods yet: the command still counts as run, and the outcome is a message
    // instead of a statistics window.
    ASSERT_TRUE(showFromReportWindow());
    EXPECT_EQ(dialogs.texts(), QStringList{MsgRequestedReportEmpty});

    exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (4, 'کالاها')"));
    exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES (4, 401, 'خشکبار')"));
    exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name) VALUES "
                        "(4, 401, 4010001, 'پسته اکبری', 'کیلو'), (4, 401, 4010002, 'بادام', 'کیلو'), "
                        "(4, 401, 4010003, 'پسته فندقی', 'کیلو')"));
    exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, EntryType_Tag) VALUES (1, '1403/01/05', 1)"));
    // Ten units bought and none sold, so the goods balance of this item is expected to be 10. The
    // other two items have no movements but must be listed all the same.
    exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, Quantity, Price) "
                        "VALUES (1, 1, 401, 4010001, 10, 900000)"));
    QStringList names, narrowed, all;
    QString stock;
    const auto statistics = [&, this] {
        OnModal<TFrmOperation>([&, this](TFrmOperation &window) {
            // Collects the names in the order the window holds them, so the comparisons below also
            // check the sorting.
            const auto shown = [&window] {
                QStringList rows;
                for (int row = 0; row < window.Tbl_Query.recordCount(); ++row)
                    rows << window.Tbl_Query.rowAt(row).fieldByName(QStringLiteral("AccName")).asString();
                return rows;
            };
            names = shown();
            // Row 1 is the item with the purchase: the list is sorted by name, which puts item
            // 4010002 ahead of 4010001.
            stock = window.Tbl_Query.rowAt(1).fieldByName(QStringLiteral("GoodsBalance")).asString();
            QApplication::setActiveWindow(&window);
            typeInto(window.EditSearchName, QStringLiteral("پسته"));
            narrowed = shown();
            window.BtnShowAll->click();
            all = shown();
            // Closes the statistics window. The show button of the report window beneath it is
            // still waiting for that.
            window.SpeedBtnExit->click();
        });
    };
    dialogs.clear();
    ASSERT_TRUE(showFromReportWindow(statistics));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(names, (QStringList{QStringLiteral("بادام"), QStringLiteral("پسته اکبری"), QStringLiteral("پسته فندقی")}));
    EXPECT_EQ(stock, QStringLiteral("10"));
    // Two of the three names contain the typed text. Clearing the search through the show-all
    // button must then bring back the same list in the same order.
    EXPECT_EQ(narrowed, (QStringList{QStringLiteral("پسته اکبری"), QStringLiteral("پسته فندقی")}));
    EXPECT_EQ(all, names);
}

// TEST_P bodies run only through an instantiation, and this one runs the suite on SQLite.
INSTANTIATE_ON_SQLITE(AccountWindows);

} // namespace
