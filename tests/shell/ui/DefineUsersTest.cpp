/*
 * Drives the users window and the users list through their real widgets, over a SQLite year
 * database that holds two users, admin and clerk. The fixture fills the database, connects the
 * data module and loads admin's rights before a test shows a window. Tests then click, type and
 * press navigator buttons, and compare three places: the row being edited, the row as stored, and
 * the recorded dialog texts. Rights travel between them as one 64-bit mask in which bit i stands
 * for line i of the rights tree.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "support/ui/ModalWindows.h"

#include "common/CodesUnit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "shell/AccessRightsUnit.h"
#include "shell/ShellTestSupport.h"
#include "shell/ui/DefineUsersForm.h"
#include "shell/ui/UsersListForm.h"
#include "shell/ui/MainForm.h"
#include "common/UtilsUnit.h"
#include "data/DmRowRules.h"
#include "data/storage/MethodsSql.h"

namespace {

const QString Year = QStringLiteral("TGM1403");
// The password mixes Persian letters with digits, so hashing and signing in are exercised with
// text outside ASCII.
const QString Secret = QStringLiteral("رمز-1403");

std::int64_t Bit(int i)
{
    // The one is widened before the shift because line numbers pass 31: Bit(37) is 137438953472,
    // while shifting a 32-bit int by 37 is undefined.
    return std::int64_t(1) << i;
}

// The mask with every right ticked. Lines of another level than 2 add 0, so tests can AND a mask
// with this one to drop the bits of group lines, which the tree never reports.
std::int64_t AllRights()
{
    std::int64_t rights = 0;
    for (int i = 0; i < RightsTreeLineCount; ++i)
        rights |= RightsTreeLines()[i].Level == 2 ? Bit(i) : 0;
    return rights;
}

// Types text as the keyboard does (QTest's own typing knows only Latin characters).
void typeText(QWidget *widget, const QString &text)
{
    // The character travels in the event's text, so the key code can stay unknown. Events go
    // straight to the given widget, which therefore needs no focus. One press and release is sent
    // per UTF-16 unit, which is one per letter for the Persian text used here.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class UsersWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: globals are cleared first, the year exists before users are added to
        // it, and CurrentConnInfo is set before the connection that reads it.
        // ASSERT_NO_FATAL_FAILURE is needed around the helpers because a fatal failure inside one
        // returns only from that helper, and the set-up would otherwise carry on without a
        // database.
        ResetSharedGlobals();
        SignIn::SignInRequired = false;
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createYear(Year));
        CurrentConnInfo = dbs.on(Year);
        ASSERT_NO_FATAL_FAILURE(
            dbs.addUser(Year, QStringLiteral("admin"), HashPassword(Secret), DefaultAdminRightsMask(50)));
        // Clerk holds the single right 15, a mask of 32768. Tests that change or cancel clerk's
        // row count from this value.
        ASSERT_NO_FATAL_FAILURE(dbs.addUser(Year, QStringLiteral("clerk"), HashPassword(Secret), Bit(15)));
        ASSERT_TRUE(TMethods::ConnectToDataBaseAll(CurrentConnInfo));
        CurrentUserInfo.UserName = QStringLiteral("admin");
        // The rights in memory come from the same mask as admin's stored row, so the signed-in
        // user and the database agree when a test starts.
        LoadAccessRights(DefaultAdminRightsMask(50));
    }
    void TearDown() override
    {
        // The window is destroyed before the globals are reset, while the data it shows is still
        // in place.
        window.reset();
        SignIn::SignInRequired = false;
        ResetSharedGlobals();
    }

    // Focus checks depend on this being the active window, so it is activated and waited for
    // before a test uses it. The wait is an EXPECT because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    TFrmDefineUsers &open()
    {
        window = std::make_unique<TFrmDefineUsers>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    // Clicks node i of the rights tree where the user would, opening its group first.
    void clickNode(int i)
    {
        QTreeView *view = window->RightsTreeView;
        const QModelIndex node = RightsTreeNode(*window->RightsTree, i);
        // A node below a closed parent has no rectangle to click. The call therefore repeats
        // itself upwards until it meets an open parent or the top, and then clicks its way down.
        // The isExpanded test matters because a click on an open group would close it.
        if (node.parent().isValid() && !view->isExpanded(node.parent()))
            clickNode(RightsTreeNodeNumber(*window->RightsTree, node.parent()));
        // Scrolling comes before visualRect, whose result is in viewport coordinates and changes
        // with the scroll position.
        view->scrollTo(node);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(node).center());
    }
    // Reads the database itself rather than the module's table, so edits that are not yet posted
    // do not show. The columns come back as 0 name, 1 rights mask, 2 state and 3 password hash;
    // tests index them by these numbers.
    QList<QStringList> stored(const QString &user)
    {
        return dbs.rows(Year, QStringLiteral("SELECT Name_Family, UserControl, UserState, PassWord FROM Users "
                                             "WHERE User_Name = '%1'").arg(user));
    }

    // Members are destroyed in reverse order, so the databases, declared first, outlive the data
    // module connected to them, and the window goes before both.
    ShellDataBases dbs{DbEngine::SQLite};
    ScriptedDialogs dialogs;
    TDataModule module;
    ScriptedLoginView login;
    std::unique_ptr<TFrmDefineUsers> window;
};

} // namespace

TEST_F(UsersWindowTest, IsLaidOutWithTheRightsTreeAndNoPasswordColumn)
{
    TFrmDefineUsers &w = open();
    EXPECT_EQ(w.windowTitle(), DefineUsersCaption);
    EXPECT_EQ(w.size(), QSize(817, 555));
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
    QStringList fields;
    for (const DBGridColumn &c : w.DBGridUsers->gridModel()->columns())
        fields << c.fieldName;
    EXPECT_EQ(fields, (QStringList{"User_Code", "Name_Family", "User_Name", "UserState"}));
    EXPECT_EQ(w.DBEditPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.EditConfirmPassword->echoMode(), QLineEdit::Password);
    // The current row has a stored hash, yet the box stays empty: the hash is not put into the
    // password box.
    EXPECT_TRUE(w.DBEditPassword->text().isEmpty());
    EXPECT_EQ(w.RightsTreeView->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w.RightsTreeView->height(), 500);
    EXPECT_TRUE(w.chkBoxCollapsePrevNode->isChecked());
    for (int i = 0; i < RightsTreeLineCount; ++i)
        EXPECT_FALSE(w.RightsTreeView->isExpanded(RightsTreeNode(*w.RightsTree, i))) << i;
    // The tree shows the current user's rights.
    EXPECT_EQ(GetMaskFromTreeChecks(*w.RightsTree), DefaultAdminRightsMask(50) & AllRights());
    // The first row is admin's. Moving to clerk's must redraw the tree from that row, leaving only
    // right 15 ticked.
    ASSERT_TRUE(module.Tbl_Users.next());
    EXPECT_EQ(GetMaskFromTreeChecks(*w.RightsTree), Bit(15));
}

TEST_F(UsersWindowTest, ClickingARightWritesTheTreesMaskIntoTheRow)
{
    TFrmDefineUsers &w = open();
    ASSERT_TRUE(module.Tbl_Users.locate(QStringLiteral("User_Name"), QStringLiteral("clerk")));
    clickNode(8);
    EXPECT_EQ(module.Tbl_Users.state(), DataSet::State::Edit);
    EXPECT_EQ(module.Tbl_Users.value(QStringLiteral("UserControl")).asInt64(), Bit(8) | Bit(15));
    EXPECT_TRUE(RightsTreeNode(*w.RightsTree, 8).data(Qt::FontRole).value<QFont>().bold());
    clickNode(15);
    EXPECT_EQ(module.Tbl_Users.value(QStringLiteral("UserControl")).asInt64(), Bit(8));
    QTest::keyClick(w.RightsTreeView, Qt::Key_Space);
    EXPECT_EQ(module.Tbl_Users.value(QStringLiteral("UserControl")).asInt64(), Bit(8) | Bit(15));
    w.BitBtnDeselectAll->click();
    EXPECT_EQ(module.Tbl_Users.value(QStringLiteral("UserControl")).asInt64(), 0);
    // Cancelling changes the row without a click in the tree, so this shows that the ticks follow
    // the row and not only the mouse.
    ASSERT_TRUE(module.Tbl_Users.cancel());
    EXPECT_EQ(GetMaskFromTreeChecks(*w.RightsTree), Bit(15)) << "a cancelled row shows its stored rights again";
}

TEST_F(UsersWindowTest, OpeningAGroupClosesTheOneOpenedBeforeOnlyWithTheSwitchOn)
{
    TFrmDefineUsers &w = open();
    const auto expanded = [&](int i) { return w.RightsTreeView->isExpanded(RightsTreeNode(*w.RightsTree, i)); };
    clickNode(0);
    clickNode(1);
    // With the switch on, as it is at first, opening 6 closes 1, the group opened before it.
    clickNode(6);
    EXPECT_TRUE(expanded(6));
    EXPECT_FALSE(expanded(1));
    // This click turns the switch off, so 13 can open while 6 stays open.
    w.chkBoxCollapsePrevNode->click();
    clickNode(13);
    EXPECT_TRUE(expanded(6) && expanded(13));
    clickNode(13);
    EXPECT_FALSE(expanded(13)) << "an open group closes";
}

TEST_F(UsersWindowTest, ANewUserStartsWithEveryRightAndActive)
{
    TFrmDefineUsers &w = open();
    w.DBNavUsers->press(nbInsert);
    ASSERT_EQ(module.Tbl_Users.state(), DataSet::State::Insert);
    // The ticks and the field are checked apart, because a tree drawn fully ticked would not prove
    // that the mask had reached the row.
    EXPECT_EQ(GetMaskFromTreeChecks(*w.RightsTree), AllRights());
    EXPECT_EQ(module.Tbl_Users.value(QStringLiteral("UserControl")).asInt64(), AllRights());
    EXPECT_EQ(module.Tbl_Users.value(QStringLiteral("UserState")).asString(), ActiveUserState);
    EXPECT_TRUE(w.DBCheckBoxUserState->isChecked());
    EXPECT_TRUE(w.DBEditName_Family->hasFocus());
}

TEST_F(UsersWindowTest, TheUsersListShowsEveryUserAndAnEmptyListOnlySaysSo)
{
    QList<QStringList> shown;
    // The handler is registered before OnShowForm because the list is modal: the handler reads the
    // grid and then clicks the exit button, which lets that call return. The rows are copied out
    // as text because they are compared after the list has closed.
    OnModal<TFrmUsersList>([&](TFrmUsersList &list) {
        EXPECT_EQ(list.windowTitle(), UsersListCaption);
        const DBGridModel &model = *list.DBGridUsersList->gridModel();
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model.columnCount(); ++c)
                row << model.index(r, c).data().toString();
            shown << row;
        }
        list.BitBtnExit->click();
    });
    TFrmUsersList::OnShowForm(SqlCondition(), {});
    EXPECT_EQ(shown, (QList<QStringList>{{"1", "1", "Full admin", "admin", ActiveUserState},
                                         {"2", "2", "Full clerk", "clerk", ActiveUserState}}));

    // Both users are active, so this condition matches no row. No modal handler is registered this
    // time, since only the message is expected.
    TFrmUsersList::OnShowForm(SqlCondition::equals(QStringLiteral("UserState"), InactiveUserState), {});
    EXPECT_EQ(dialogs.texts(), QStringList{MsgUsersListEmpty});
}

TEST_F(UsersWindowTest, TheListOpensTheUsersWindowOnlyForAUserWithTheUsersRight)
{
    int opened = 0;
    // Changes the right in memory only, after the set-up loaded it; admin's stored mask is
    // untouched.
    AccessRights[UsersRight] = false;
    OnModal<TFrmUsersList>([](TFrmUsersList &list) {
        list.BitBtnDefineUsers->click();
        list.BitBtnExit->click();
    });
    // The callback takes the place of opening the users window, so the counter tells whether the
    // list allowed it: 0 without the right, 1 after the second showing.
    TFrmUsersList::OnShowForm(SqlCondition(), [&] { ++opened; });
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgNoUsersRight});

    AccessRights[UsersRight] = true;
    OnModal<TFrmUsersList>([](TFrmUsersList &list) {
        list.BitBtnDefineUsers->click();
        list.BitBtnExit->click();
    });
    TFrmUsersList::OnShowForm(SqlCondition(), [&] { ++opened; });
    EXPECT_EQ(opened, 1);
}

TEST_F(UsersWindowTest, ANewUserIsSavedWithTheTickedRightsAndAHashedPassword)
{
    TFrmDefineUsers &w = open();
    w.DBNavUsers->press(nbInsert);
    typeText(w.DBEditName_Family, QStringLiteral("کاربر تازه"));
    // The spaces are deliberate. The row is later looked up as "cashier", so they have to be
    // dropped before it is stored.
    typeText(w.DBEditUserName, QStringLiteral("  cashier "));
    typeText(w.DBEditPassword, QStringLiteral("گذرواژه"));
    typeText(w.EditConfirmPassword, QStringLiteral("گذرواژه"));
    w.BitBtnDeselectAll->click();
    clickNode(15);
    clickNode(37);
    w.DBNavUsers->press(nbPost);
    ASSERT_EQ(module.Tbl_Users.state(), DataSet::State::Browse) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());

    const QList<QStringList> row = stored(QStringLiteral("cashier"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0], QStringLiteral("کاربر تازه"));
    EXPECT_EQ(row[0][1].toLongLong(), Bit(15) | Bit(37));
    EXPECT_EQ(row[0][2], ActiveUserState);
    EXPECT_TRUE(IsPasswordHash(row[0][3]));
    // The stored hash is tested by verifying the typed password against it, the same check whose
    // result type has Accepted as one outcome.
    EXPECT_EQ(VerifyPassword(QStringLiteral("گذرواژه"), row[0][3]), TPasswordCheck::Accepted);
    EXPECT_TRUE(w.DBEditPassword->text().isEmpty()) << "a saved row shows no password";
}

TEST_F(UsersWindowTest, ARefusedSaveSaysWhyFocusesTheBoxAndKeepsTheRow)
{
    // One refused save: change makes clerk's row unacceptable, message is the only text expected,
    // and focus names the widget that must have the focus afterwards. A null focus means that the
    // focus is not checked.
    struct Case {
        const char *name;
        std::function<void(TFrmDefineUsers &)> change;
        QString message;
        std::function<QWidget *(TFrmDefineUsers &)> focus;
    };
    const Case cases[] = {
        {"without the users right",
         [](TFrmDefineUsers &w) {
             AccessRights[UsersRight] = false;
             typeText(w.DBEditName_Family, QStringLiteral("x"));
         },
         MsgNoUsersRight, nullptr},
        {"passwords differ",
         [](TFrmDefineUsers &w) {
             typeText(w.DBEditPassword, QStringLiteral("one"));
             typeText(w.EditConfirmPassword, QStringLiteral("two"));
         },
         MsgPasswordsDiffer, [](TFrmDefineUsers &w) -> QWidget * { return w.DBEditPassword; }},
        {"only the confirmation", [](TFrmDefineUsers &w) { typeText(w.DBEditPassword, QStringLiteral("one")); },
         MsgPasswordConfirmEmpty, [](TFrmDefineUsers &w) -> QWidget * { return w.EditConfirmPassword; }},
        {"only group lines ticked",
         [this](TFrmDefineUsers &w) {
             w.BitBtnDeselectAll->click();
             clickNode(13);
         },
         MsgNoRightChosen, [](TFrmDefineUsers &w) -> QWidget * { return w.RightsTreeView; }},
    };
    TFrmDefineUsers &w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one window, so each starts afresh: the first case takes a right away, which
        // is loaded again here, and old messages are dropped before the texts are compared.
        LoadAccessRights(DefaultAdminRightsMask(50));
        dialogs.clear();
        ASSERT_TRUE(module.Tbl_Users.locate(QStringLiteral("User_Name"), QStringLiteral("clerk")));
        c.change(w);
        w.DBNavUsers->press(nbPost);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(module.Tbl_Users.state(), DataSet::State::Edit);
        if (c.focus)
            EXPECT_TRUE(c.focus(w)->hasFocus());
        // Leaves edit state so that the next case starts from the stored row. The mask is then
        // read from the database, where it must still be 32768.
        module.Tbl_Users.cancel();
        EXPECT_EQ(stored(QStringLiteral("clerk"))[0][1].toLongLong(), Bit(15));
    }
}

TEST_F(UsersWindowTest, ChangingOnesOwnRightsAsksToSignInAgainAndAppliesTheNewRights)
{
    int menus = 0;
    login.answer(QStringLiteral("admin"), Secret); // the identity check before the window
    // clickNode works through the fixture's window pointer, so the handler lends it the modal
    // window. That window is a local variable of the test, so release must give it up again before
    // the pointer could delete it.
    OnModal<TFrmDefineUsers>([this](TFrmDefineUsers &w) {
        window.reset(&w);
        clickNode(9);
        w.SpeedBtnExit->click();
        window.release();
    });
    // The two questions come in this order: leaving with the edited row unsaved asks about the
    // changes, and saving one's own new rights then asks for a new sign-in. The second login
    // answer below serves that sign-in; the first was for the identity check.
    dialogs.expectMessage(mrYes, MsgConfirmRowChanges).expectMessage(mrYes, MsgSignInAgainQuestion);
    login.answer(QStringLiteral("admin"), Secret);
    TFrmDefineUsers users;
    users.Execute([&] { ++menus; });

    EXPECT_EQ(users.OldCode, DefaultAdminRightsMask(50));
    // Admin held right 9, so the click took it away. The old mask may carry group bits but the new
    // one is built from the tree, hence the AND with AllRights() in the expected value.
    EXPECT_EQ(users.NewCode, DefaultAdminRightsMask(50) & AllRights() & ~Bit(9)) << "the tree holds no group bit";
    EXPECT_EQ(menus, 2) << "rights cleared, then the new ones applied";
    EXPECT_FALSE(AccessRights[9]);
    EXPECT_TRUE(AccessRights[8]);
}

TEST_F(UsersWindowTest, ChangingAnotherUsersRightsAsksNothingMore)
{
    int menus = 0;
    login.answer(QStringLiteral("admin"), Secret);
    OnModal<TFrmDefineUsers>([this](TFrmDefineUsers &w) {
        window.reset(&w);
        ASSERT_TRUE(module.Tbl_Users.locate(QStringLiteral("User_Name"), QStringLiteral("clerk")));
        clickNode(9);
        // Posting before the exit leaves no unsaved row, so no question about changes is due.
        // Clerk's mask becomes 32768 + 512 = 33280, and as clerk is not the signed-in user, the
        // menus callback is not called.
        w.DBNavUsers->press(nbPost);
        w.SpeedBtnExit->click();
        window.release();
    });
    TFrmDefineUsers users;
    users.Execute([&] { ++menus; });
    EXPECT_EQ(stored(QStringLiteral("clerk"))[0][1].toLongLong(), Bit(9) | Bit(15));
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(UsersWindowTest, AFailedIdentityCheckOpensNothing)
{
    // A wrong password is the only answer given, and no modal handler is registered, because
    // Execute must return without showing the window.
    login.answer(QStringLiteral("admin"), QStringLiteral("wrong"));
    TFrmDefineUsers users;
    users.Execute([] {});
    EXPECT_EQ(dialogs.texts(), QStringList{MsgLoginWrong});
    EXPECT_FALSE(users.isVisible());
}

// The users list has a key of its own; Ctrl+A is the sale window's.
TEST_F(UsersWindowTest, CtrlLInTheMainWindowOpensTheUsersList)
{
    TfrmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    // The shortcut works only in the active window, so the key has to wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Starts false and is set only inside the list's handler, so the test also fails if the key
    // opens nothing. The count of 2 is admin and clerk.
    bool listed = false;
    OnModal<TFrmUsersList>([&](TFrmUsersList &list) {
        listed = list.Qry_UsersList.recordCount() == 2;
        list.BitBtnExit->click();
    });
    QTest::keyClick(&main, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(listed);
}

TEST_F(UsersWindowTest, ANameSavedMeanwhileAtAnotherTerminalIsRefusedByTheDatabaseAndTheTypedRowStays)
{
    // The program installs the data layer's error handler at start-up.
    InstallDataErrorHandler();
    // A failed ASSERT returns from the test early; the guard removes the handler on that path too,
    // so later tests do not inherit it.
    const auto removed = qScopeGuard([] { RemoveDataErrorHandler(); });
    TFrmDefineUsers &w = open();
    // Another terminal saves the same user name after this one's rule found it free.
    const DataSetEvents::Before rule = module.Tbl_Users.events.BeforePost;
    // Wraps the table's own rule. The rule runs first and finds the name free, then the other
    // terminal's row is stored, and only after that does this row go to the database. The refusal
    // must therefore come from the unique constraint and not from the rule.
    module.Tbl_Users.events.BeforePost = [&](DataSet &users) {
        const Verdict verdict = rule(users);
        if (verdict.accepted())
            dbs.addUser(Year, QStringLiteral("cashier"), HashPassword(Secret), Bit(15));
        return verdict;
    };
    w.DBNavUsers->press(nbInsert);
    typeText(w.DBEditName_Family, QStringLiteral("کاربر تازه"));
    typeText(w.DBEditUserName, QStringLiteral("cashier"));
    typeText(w.DBEditPassword, QStringLiteral("گذرواژه"));
    typeText(w.EditConfirmPassword, QStringLiteral("گذرواژه"));
    w.DBNavUsers->press(nbPost);

    // Exactly one message is expected, so the failure is not reported a second time by the window.
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.messages()[0].kind, mtError);
    EXPECT_TRUE(dialogs.lastText().startsWith(QueryErrorText + QLatin1Char('\n'))) << dialogs.lastText().toStdString();
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("UNIQUE"))) << dialogs.lastText().toStdString();
    QFile log(ErrorLogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("UNIQUE")));
    // The row is still being typed, with everything the user typed.
    EXPECT_EQ(module.Tbl_Users.state(), DataSet::State::Insert);
    EXPECT_EQ(w.DBEditName_Family->text(), QStringLiteral("کاربر تازه"));
    EXPECT_EQ(w.DBEditUserName->text(), QStringLiteral("cashier"));
    EXPECT_EQ(w.DBEditPassword->text(), QStringLiteral("گذرواژه"));
    EXPECT_EQ(stored(QStringLiteral("cashier")).size(), 1) << "only the other terminal's row";
}
