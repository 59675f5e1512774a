// The account and people pickers over a real year database, driven by the keys a user types.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>

#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SelectBankForm.h"
#include "accounting/ui/SelectChequeForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "data/MasterRulesFixture.h"
#include "platform/ui/DBGrid.h"
#include "common/AmountUnit.h"
#include "reports/DmReportsUnit.h"
#include "support/PrintedRows.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedReportWindows.h"

namespace {

// Replaces the year's accounts with a few known rows, so that whole result lists can be compared.
// Three names start with "شير", one of them outside the goods group, and two people share a first
// name, so a search has something to tell apart.
class Pickers : public MasterRulesYear
{
protected:
    void SetUp() override
    {
        // Without this, a failed base SetUp would return here and the inserts would run on a year
        // that is not ready.
        ASSERT_NO_FATAL_FAILURE(MasterRulesYear::SetUp());
        // A setting shared by the whole program: a test that changes it would otherwise carry its
        // method over into the next one.
        SystemSettingsRecord.SearchMethod = 0;
        // Emptied from the lowest level up and filled again from the top down, so no account is
        // left without its parent.
        exec(QStringLiteral("DELETE FROM Subsidiary_Accounts"));
        exec(QStringLiteral("DELETE FROM General_Accounts"));
        exec(QStringLiteral("DELETE FROM Group_Accounts"));
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) VALUES (3, 'هزينه ها'), (4, 'کالاها')"));
        exec(QStringLiteral("INSERT INTO General_Accounts (Group_Code, General_Code, GenAcc_Name) VALUES "
                            "(3, 301, 'هزينه هاي جاري'), (4, 401, 'لبنيات'), (4, 402, 'نوشيدني')"));
        goods(401, 4010001, QStringLiteral("شير پاستوريزه"), QStringLiteral("6260000000011"));
        goods(401, 4010002, QStringLiteral("پنير سفيد"), QStringLiteral("6260000000028"));
        goods(402, 4020001, QStringLiteral("آب معدني"), QString());
        goods(402, 4020002, QStringLiteral("شير کاکائو"), QString());
        // Starts with "شير" like two of the goods but belongs to group 3, so a restriction to
        // group 4 has a row to keep out.
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name) "
                            "VALUES (3, 301, 3010001, 'شير آب')"));
        person(QStringLiteral("علي"), QStringLiteral("رضايي"));
        person(QStringLiteral("مريم"), QStringLiteral("احمدي"));
        person(QStringLiteral("علي"), QStringLiteral("کريمي"));
    }
    // The group is fixed at 4, so the general account has to be one of that group's, 401 or 402.
    // An empty barcode is stored as NULL, not as an empty text.
    void goods(int general, int code, const QString &name, const QString &barcode)
    {
        exec(QStringLiteral("INSERT INTO Subsidiary_Accounts (Group_Code, General_Code, Sub_Code, SubAcc_Name, Unit_Name, "
                            "Barcode, SalePrice) VALUES (4, ?, ?, ?, 'عدد', ?, 1000)"),
             {general, code, name, barcode.isEmpty() ? QVariant() : QVariant(barcode)});
    }
    qint64 person(const QString &first, const QString &last)
    {
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName, PersonType) VALUES (?, ?, '1')"), {first, last});
        // The highest code is the new person's as long as codes are given out in rising order.
        return scalar(QStringLiteral("SELECT MAX(Person_Code) FROM Jobs_People")).toLongLong();
    }
    // Gives the column in list order, so a comparison checks the sorting as well as the content.
    // It reads by row number and leaves the current row alone, which the arrow keys pressed
    // afterwards rely on.
    static QList<qint64> codes(PickerWindow &picker, const QString &column)
    {
        QList<qint64> out;
        for (int row = 0; row < picker.Query.recordCount(); ++row)
            out << picker.Query.rowAt(row).fieldByName(column).asInt64();
        return out;
    }
    // Sends the key to the given widget whether or not it has the focus, since the test platform
    // may give the focus to none.
    static void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
    }
    // Typing, letter by letter, as a Persian keyboard sends it.
    static void type(QWidget *w, const QString &text)
    {
        // A line edit inserts the text a key press carries, so Persian letters need no key code of
        // their own. A letter is handled before the next one is sent, so the search runs on each
        // partial text as it would for a user.
        for (QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &up);
        }
    }
};

TEST_P(Pickers, AGoodsItemIsPickedByNameWithArrowsAndEnter)
{
    TfrmSearchAccounts picker(Subsidiary);
    picker.show();
    // Accepts no focus at all, for platforms that do not activate the window, but not a focus on
    // some other widget.
    ASSERT_TRUE(picker.EditSearchName->hasFocus() || QApplication::focusWidget() == nullptr);
    type(picker.EditSearchName, QStringLiteral("شير"));
    EXPECT_EQ(codes(picker, QStringLiteral("Sub_Code")), QList<qint64>({3010001, 4010001, 4020002}));
    // The arrow is pressed in the name box and still moves the list: from the first match,
    // 3010001, to the second, 4010001.
    press(picker.EditSearchName, Qt::Key_Down);
    press(picker.EditSearchName, Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Accounts.SubsidiaryCode, 4010001u);
    EXPECT_EQ(picker.Accounts.GeneralCode, 401u);
    EXPECT_EQ(picker.Accounts.GroupCode, 4);
    EXPECT_EQ(picker.Accounts.AccountName, QStringLiteral("شير پاستوريزه"));
    EXPECT_EQ(picker.Accounts.Barcode, QStringLiteral("6260000000011"));
    EXPECT_EQ(picker.Accounts.Unit_Name, QStringLiteral("عدد"));
}

TEST_P(Pickers, AnAccountIsPickedByCodeAtEveryLevel)
{
    // A detail account hangs under a subsidiary one, here 4010002 of general account 401, and no
    // group is given for it.
    exec(QStringLiteral("INSERT INTO Detail_Accounts (Detail_Code, Sub_Code, General_Code, DetAcc_Name) "
                        "VALUES (70001, 4010002, 401, 'پنير لاکتيکي')"));
    struct Case {
        TAccountKind level;
        QString code;
        TAccounts expected;
    };
    // The expected codes run group, general, subsidiary, detail, followed by the name and the
    // unit. A level below the one picked stays 0, as for general account 402, which answers {4,
    // 402, 0, 0}.
    const QList<Case> cases = {
        {Group, QStringLiteral("4"), {4, 0, 0, 0, QStringLiteral("کالاها"), {}, {}, {}}},
        {General, QStringLiteral("402"), {4, 402, 0, 0, QStringLiteral("نوشيدني"), {}, {}, {}}},
        {Subsidiary, QStringLiteral("4020001"), {4, 402, 4020001, 0, QStringLiteral("آب معدني"), QStringLiteral("عدد"), {}, {}}},
        // a detail account answers no group
        {Detail, QStringLiteral("70001"), {0, 401, 4010002, 70001, QStringLiteral("پنير لاکتيکي"), {}, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        TfrmSearchAccounts picker(c.level);
        picker.show();
        type(picker.EditSearchCode, c.code);
        // The Enter of the number pad, which is a different key code from the Return used in the
        // other tests.
        press(picker.EditSearchCode, Qt::Key_Enter);
        ASSERT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(picker.Accounts.GroupCode, c.expected.GroupCode);
        EXPECT_EQ(picker.Accounts.GeneralCode, c.expected.GeneralCode);
        EXPECT_EQ(picker.Accounts.SubsidiaryCode, c.expected.SubsidiaryCode);
        EXPECT_EQ(picker.Accounts.DetailCode, c.expected.DetailCode);
        EXPECT_EQ(picker.Accounts.AccountName, c.expected.AccountName);
        EXPECT_EQ(picker.Accounts.Unit_Name, c.expected.Unit_Name);
    }
}

TEST_P(Pickers, TheSearchMethodAndTheCallersRestrictionHoldThroughEveryNameSearch)
{
    struct Case {
        int method;
        QString text;
        QList<qint64> expected;
    };
    // "سفيد" is the second word of "پنير سفيد", so method 0 finds nothing and method 1 finds
    // 4010002. The two searches for "شير" leave out 3010001, which the restriction to group 4
    // removes.
    const QList<Case> cases = {
        {0, QStringLiteral("شير"), {4010001, 4020002}},
        {1, QStringLiteral("شير"), {4010001, 4020002}},
        {0, QStringLiteral("سفيد"), {}},
        {1, QStringLiteral("سفيد"), {4010002}},
        {1, QStringLiteral("%"), {}},           // the text is matched literally
        {0, QString(), {4010001, 4010002, 4020001, 4020002}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.method));
        // Set before the picker is made, so that the searches below run under this method.
        SystemSettingsRecord.SearchMethod = Byte(c.method);
        TfrmSearchAccounts picker(Subsidiary);
        // Given before show(), because the first list is already read under it.
        picker.AccountSearchCondition = SqlCondition(QStringLiteral("T1.Group_Code = ?"), {4});
        picker.show();
        // An empty text sends no key at all, so the last case checks the list as it opens: the
        // four goods of group 4.
        type(picker.EditSearchName, c.text);
        EXPECT_EQ(codes(picker, QStringLiteral("Sub_Code")), c.expected);
    }
}

TEST_P(Pickers, EscCancelsAndAStartingTextOpensTheSearch)
{
    TfrmSearchAccounts byName(Subsidiary);
    // Has to come before show(): the list is expected to be narrowed already when the window
    // opens, with no key pressed.
    byName.SetStartText(QStringLiteral("پنير"));
    byName.show();
    EXPECT_EQ(codes(byName, QStringLiteral("Sub_Code")), QList<qint64>({4010002}));
    press(byName.EditSearchName, Qt::Key_Escape);
    EXPECT_EQ(byName.result(), QDialog::Rejected);
    // A cancelled picker answers code 0, which callers can read as nothing chosen.
    EXPECT_EQ(byName.Accounts.SubsidiaryCode, 0u);

    // a code typed at the sale window arrives in Persian digits
    TfrmSearchAccounts byCode(Subsidiary);
    // A starting text made of digits goes to the code box, not the name box, and is turned into
    // Latin digits on the way.
    byCode.SetStartText(QStringLiteral("۴۰۲۰۰۰۲"));
    byCode.show();
    EXPECT_EQ(byCode.EditSearchCode->text(), QStringLiteral("4020002"));
    // Return is pressed in the name box although the code box holds the text: either one accepts
    // the row found.
    press(byCode.EditSearchName, Qt::Key_Return);
    EXPECT_EQ(byCode.Accounts.SubsidiaryCode, 4020002u);
}

TEST_P(Pickers, MarkedRowsAnswerTheFirstCodeAndAllInMarkingOrder)
{
    TfrmSearchAccounts picker(Subsidiary);
    picker.BtnMultiSelect->setVisible(true);
    picker.show();
    // The first press, with no row marked, explains how to mark rows and leaves the picker open.
    // The second press, further down, accepts.
    picker.BtnMultiSelect->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("لطفاً رديفهاي مورد نظر را بصورت زير انتخاب نماييد:") + QStringLiteral("\r\n")
                                      + QStringLiteral("نگه داشتن کليد « Ctrl » و کليک روي رديف مورد نظر"));
    EXPECT_TRUE(picker.isVisible());
    auto *view = picker.Grid;
    // Clicks the viewport, since an item view takes its mouse events there and visualRect is in
    // viewport coordinates.
    const auto mark = [view](int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->visualRect(view->model()->index(row, 3)).center());
    };
    // A plain click makes row 1 current but does not mark it: its code, 4010001, is missing from
    // the answer.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(view->model()->index(1, 3)).center());
    mark(3);
    mark(0);
    mark(4);
    mark(2);
    mark(4); // marked again: unmarked
    picker.BtnMultiSelect->click();
    ASSERT_EQ(picker.result(), QDialog::Accepted);
    // The first marked row, 3, gives the single code, not the topmost marked row and not the
    // current one.
    EXPECT_EQ(picker.Accounts.SubsidiaryCode, 4020001u);
    // The rows in list order are 3010001, 4010001, 4010002, 4020001 and 4020002. Marking 3, 0, 4,
    // 2 and then 4 again leaves 3, 0, 2, which gives 4020001, 3010001, 4010002.
    EXPECT_EQ(picker.Accounts.MultiSelect, QStringLiteral("4020001, 3010001, 4010002"));
}

TEST_P(Pickers, APersonIsPickedByNameAndByCode)
{
    // Looked up by last name because the database gives out the code.
    const qint64 maryam = scalar(QStringLiteral("SELECT Person_Code FROM Jobs_People WHERE LastName = 'احمدي'")).toLongLong();
    TFrmSelectPeople byName(ptAll);
    byName.show();
    type(byName.EditSearchName, QStringLiteral("علي"));
    EXPECT_EQ(byName.Query.recordCount(), 2);
    // Two people share this first name, so one Down reaches the second of them.
    press(byName.EditSearchName, Qt::Key_Down);
    press(byName.EditSearchName, Qt::Key_Return);
    ASSERT_EQ(byName.result(), QDialog::Accepted);
    EXPECT_EQ(byName.SelectedPerson.FullName, QStringLiteral("علي کريمي"));

    TFrmSelectPeople byCode(ptAll);
    byCode.show();
    type(byCode.EditSearchCode, QString::number(maryam));
    press(byCode.EditSearchCode, Qt::Key_Return);
    ASSERT_EQ(byCode.result(), QDialog::Accepted);
    EXPECT_EQ(byCode.SelectedPerson.PeolpeCode, Cardinal(maryam));
    EXPECT_EQ(byCode.SelectedPerson.FullName, QStringLiteral("مريم احمدي"));

    // buyers are the people with a sale: none yet
    TFrmSelectPeople buyers(ptBuyer);
    buyers.show();
    EXPECT_TRUE(buyers.Query.isEmpty());
    press(buyers.EditSearchName, Qt::Key_Escape);
    // With no buyer to choose, Escape leaves the person code at 0.
    EXPECT_EQ(buyers.SelectedPerson.PeolpeCode, 0u);
}

// The picker's print button prints the people of its kind: all of them, or the buyers, of whom
// there are none yet.
TEST_P(Pickers, ThePrintButtonPrintsThePeopleOfThePickersKind)
{
    // Has to be in place before the button is pressed: it catches the report in Previewed, where
    // the checks below read it.
    ScriptedReportWindows reports;
    TFrmSelectPeople everyone(ptAll);
    everyone.show();
    EXPECT_EQ(everyone.SpeedBtnPrint->text(), PrintPeopleListCaption);
    // Space presses a button from the keyboard, so the mouse is not needed.
    QTest::keyClick(everyone.SpeedBtnPrint, Qt::Key_Space);
    // Stops here when no report was made, because the lines below read through the pointer.
    ASSERT_NE(reports.Previewed, nullptr);
    EXPECT_DOUBLE_EQ(reports.Previewed->pageWidth, 29.7);
    // The three people added in SetUp, with no search text to narrow them.
    EXPECT_EQ(reports.Previewed->table.Rows.size(), 3);
    // A printed cell starts with a right-to-left mark, so a person's empty values print as the
    // mark alone.
    EXPECT_TRUE(HasRows(*reports.Previewed, 1,
                        {{RLM + QStringLiteral("مريم"), RLM + QStringLiteral("احمدي"), RLM, RLM, RLM, RLM, RLM, RLM, RLM}}));
    everyone.close();

    // Drops the first report, which would otherwise still be there when the check below expects
    // none.
    reports.Previewed.reset();
    TFrmSelectPeople buyers(ptBuyer);
    buyers.show();
    QTest::keyClick(buyers.SpeedBtnPrint, Qt::Key_Space);
    EXPECT_EQ(reports.Previewed, nullptr);
    EXPECT_EQ(dialogs.lastText(), MsgReportEmpty);
}

TEST_P(Pickers, AListLargerThanItsPagesIsReadAPageAtATime)
{
    exec(QStringLiteral("DELETE FROM Subsidiary_Accounts"));
    // Three pages of goods. The number in the name is padded to four digits, as in "کالا 0007", so
    // sorting by name and by code gives the same order.
    for (int i = 1; i <= 3 * DataSet::PageSize; ++i)
        goods(401, 4010000 + i, QStringLiteral("کالا %1").arg(i, 4, 10, QLatin1Char('0')), QString());
    TfrmSearchAccounts picker(Subsidiary);
    picker.show();
    // The full count is known although not all the rows have been read, which the next check
    // limits to two pages.
    EXPECT_EQ(picker.Query.recordCount(), 3 * DataSet::PageSize);
    EXPECT_LE(picker.Query.fetchedRowCount(), 2 * DataSet::PageSize);
    // This is the 250th item, so three pages have to hold at least 250 rows for it to exist.
    type(picker.EditSearchCode, QStringLiteral("4010250"));
    press(picker.EditSearchCode, Qt::Key_Return);
    EXPECT_EQ(picker.Accounts.SubsidiaryCode, 4010250u);
}

// Each picker's help button, and F1 anywhere in it, opens the guide at the picker's own page.
TEST_P(Pickers, HelpOpensTheGuideAtThePickersOwnPage)
{
    ASSERT_TRUE(QDir().mkpath(DataRoot() + QStringLiteral("Help")));
    QFile guide(DataRoot() + QStringLiteral("Help/Help_Tarnovelis.pdf"));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.write("%PDF-1.4");
    guide.close();
    // Records the addresses instead of opening them. It is declared before the scope that points
    // to it, so it is destroyed after it.
    RecordingLauncher launcher;
    ScopedLauncher scoped(&launcher);
    TfrmSearchAccounts accounts(Subsidiary);
    TFrmSelectPeople people(ptAll);
    TFrmSelectBank banks;
    TFrmSelectCheque cheques;
    // The pickers are taken as plain dialogs, so the help button is looked up by its object name,
    // which they all share.
    for (const auto &[window, page] : {std::pair<QDialog *, int>{&accounts, 144}, {&people, 121}, {&banks, 88}, {&cheques, 271}}) {
        window->show();
        launcher.urls.clear();
        auto *help = window->findChild<QPushButton *>(QStringLiteral("BitBtnHelp"));
        ASSERT_NE(help, nullptr) << page;
        EXPECT_EQ(help->text(), QStringLiteral("راهنما"));
        help->click();
        // The focus may be nowhere or still in another window. F1 goes to the focused widget if it
        // belongs to this picker, otherwise to the picker itself.
        QWidget *focus = QApplication::focusWidget();
        press(focus && focus->window() == window ? focus : window, Qt::Key_F1);
        // One address from the button and one from F1; the list was emptied for this picker, so
        // those of the one before do not count.
        ASSERT_EQ(launcher.urls.size(), 2) << page;
        for (const QUrl &url : launcher.urls)
            EXPECT_EQ(url.fragment(), QStringLiteral("page=%1").arg(page));
        // Hidden before the next one is shown, so two pickers are not open at once.
        window->hide();
    }
}

// A TEST_P body runs for the engines its fixture is instantiated with, so a new fixture in this
// place needs a line of its own.
INSTANTIATE_ON_BOTH_ENGINES(Pickers);

} // namespace
