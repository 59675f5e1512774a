/*
 * Drives a complete data window through the keyboard, the mouse and the navigator, and checks the
 * controls, the dataset and the database against each other. PeopleWindow binds its controls to
 * one DataSource over the people dataset, so typed text goes from control to dataset at once and
 * reaches the table only on a post. The fixture hooks the dataset's Before events, which can
 * refuse an action or ask about it, and ScriptedDialogs supplies the answers and records the
 * messages. An expected question therefore has to be scripted before the key or click that raises
 * it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/ui/DataWindow.h"
#include "data/DmRowRules.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/SolarDateEdit.h"
#include "support/ScriptedDialogs.h"
#include "support/TempSqliteDb.h"

namespace {

// Types text as the keyboard does (QTest's own typing knows only Latin characters).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The character travels as the event's text with an unknown key code, so any Unicode
        // letter can be sent; the widget reads the text and not the key.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

const QString NameMissing = QStringLiteral("نام شخص را وارد کنيد.");

// A people window as the data windows are built: bound fields, a grid and a navigator.
class PeopleWindow : public DataWindow
{
public:
    PeopleWindow(DataSet *people, DataSet *cities)
    {
        // The sources are children of the window and go with it, but the datasets belong to the
        // caller and have to outlive the window.
        source = new DataSource(people, this);
        citySource = new DataSource(cities, this);
        watchDataSource(source);
        auto *layout = new QVBoxLayout(this);
        navigator = new DBNavigator(this);
        navigator->setDataSource(source);
        layout->addWidget(navigator);
        for (QWidget *w : std::initializer_list<QWidget *>{name, credit, birth, active, city, kindA, kindB, notes, code})
            layout->addWidget(w);
        grid = new DBGrid(this);
        grid->setObjectName(QStringLiteral("DBGridPeople"));
        grid->setDataSource(source);
        grid->setColumns({{QStringLiteral("Person_Code"), QStringLiteral("کد")},
                          {QStringLiteral("FullName"), QStringLiteral("نام")},
                          {QStringLiteral("Credit"), QStringLiteral("اعتبار")}});
        layout->addWidget(grid);
        BindLineEdit(name, source, QStringLiteral("FullName"));
        BindAmountEdit(credit, source, QStringLiteral("Credit"));
        BindSolarDateEdit(birth, source, QStringLiteral("Birth_Date"));
        // The last two arguments are the values for checked and unchecked, so a ticked box stores
        // 1.
        BindCheckBox(active, source, QStringLiteral("Active"), 1, 0);
        // The combo box lists City_Name from the cities dataset but writes the matching City_Code
        // into the people row.
        BindLookupComboBox(city, source, QStringLiteral("City_Code"), cities, QStringLiteral("City_Code"),
                           QStringLiteral("City_Name"));
        // Buttons and values pair up by position: kindA stands for 1 and kindB for 2.
        BindRadioGroup(this, {kindA, kindB}, source, QStringLiteral("Kind"), {1, 2});
        BindMemo(notes, source, QStringLiteral("Notes"));
        BindLabel(code, source, QStringLiteral("Person_Code"));
        resize(700, 600);
    }

    DataSource *source;
    DataSource *citySource;
    DBNavigator *navigator;
    DBGrid *grid;
    // These initialisers run before the constructor body, so the controls exist when the body lays
    // them out and binds them. Qt's default focus chain follows the order of creation, and
    // EnterMovesToTheNextControl relies on credit coming right after name; keep the order when
    // adding a control.
    QLineEdit *name = new QLineEdit(this);
    AmountEdit *credit = new AmountEdit(this);
    SolarDateEdit *birth = new SolarDateEdit(this);
    QCheckBox *active = new QCheckBox(this);
    QComboBox *city = new QComboBox(this);
    QRadioButton *kindA = new QRadioButton(this);
    QRadioButton *kindB = new QRadioButton(this);
    QPlainTextEdit *notes = new QPlainTextEdit(this);
    QLabel *code = new QLabel(this);
};

class DataWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        // Each test gets its own data root in a temporary directory, so a grid layout saved by one
        // test cannot turn up in the next.
        SetDataRoot(root.path());
        CurrentConnInfo.DataBaseName = QStringLiteral("Tar1404");
        SystemSettingsRecord = TSystemSettings{};

        db.exec(QStringLiteral("CREATE TABLE Cities (City_Code INTEGER PRIMARY KEY, City_Name TEXT)"));
        db.exec(QStringLiteral("INSERT INTO Cities VALUES (1, 'تهران'), (2, 'شيراز')"));
        db.exec(QStringLiteral("CREATE TABLE People (Person_Code INTEGER PRIMARY KEY, FullName TEXT, Credit INTEGER, "
                               "Birth_Date TEXT, Active INTEGER, Kind INTEGER, City_Code INTEGER, Notes TEXT)"));
        // Codes run from 1 to 12 and credit is the code times 1000, so record number and code
        // agree until a row is deleted, and the last row has a credit of 12000.
        for (int i = 1; i <= 12; ++i)
            db.exec(QStringLiteral("INSERT INTO People VALUES (?, ?, ?, '1370/01/01', 1, 1, 1, '')"),
                    {i, QStringLiteral("شخص %1").arg(i), i * 1000});

        cities.setTableName(QStringLiteral("Cities"));
        ASSERT_TRUE(cities.open());
        people.setTableName(QStringLiteral("People"));
        people.events.BeforeInsert = [](DataSet &d) { return CheckEditOnEmptyTable(d); };
        people.events.BeforeEdit = [](DataSet &d) { return CheckEditOnEmptyTable(d); };
        // The name is checked before the question is asked, so a row that cannot be saved is
        // refused without asking. The refusal carries the field name, which lets the window focus
        // the control bound to it. ConfirmRowChanges then asks when the user moves off a changed
        // row, but lets a post by F2 through without a question.
        people.events.BeforePost = [](DataSet &d) {
            if (d.value(QStringLiteral("FullName")).asString().trimmed().isEmpty())
                return Verdict::Refuse(NameMissing, QStringLiteral("FullName"));
            return ConfirmRowChanges(d);
        };
        people.events.BeforeDelete = [](DataSet &) { return AskRowDelete(); };
        ASSERT_TRUE(people.open());
    }
    void TearDown() override
    {
        SetDataRoot(QString());
        ResetSharedGlobals();
    }

    // The caller owns the window. As a local of the test it is destroyed before the fixture's
    // datasets, which it uses through its sources.
    std::unique_ptr<PeopleWindow> openWindow()
    {
        auto w = std::make_unique<PeopleWindow>(&people, &cities);
        w->show();
        // Without an active window setFocus would not make a control the application's focus
        // widget, and key() would send its keys to the window instead.
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    // Keys go where the user's keys go: to the focused control of the window.
    static void key(QWidget *window, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // There may be no focus widget, or it may belong to another window; in both cases the key
        // goes to the window itself.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key(k), mods);
    }
    QString stored(const QString &column, int code)
    {
        // Reads the table directly and not through the dataset, so it shows what was really
        // written. A column name cannot be bound as a parameter, so it is put into the text; the
        // code is bound.
        return db.scalar(QStringLiteral("SELECT %1 FROM People WHERE Person_Code = ?").arg(column), {code}).toString();
    }

    QTemporaryDir root;
    // Declared before the datasets because they are built from its connection; destruction in
    // reverse order closes them before it goes.
    TempSqliteDb db;
    DataSet cities{db.db, QStringLiteral("Tbl_Cities")};
    DataSet people{db.db, QStringLiteral("Tbl_People")};
    ScriptedDialogs dialogs;
};

TEST_F(DataWindowTest, ControlsFollowTheCurrentRow)
{
    auto w = openWindow();
    EXPECT_EQ(w->name->text(), QStringLiteral("شخص 1"));
    EXPECT_EQ(w->credit->value(), 1000);
    EXPECT_EQ(w->birth->date(), QStringLiteral("1370/01/01"));
    EXPECT_TRUE(w->active->isChecked());
    EXPECT_EQ(w->city->currentText(), QStringLiteral("تهران"));
    EXPECT_TRUE(w->kindA->isChecked());
    EXPECT_EQ(w->code->text(), QStringLiteral("1"));
    EXPECT_EQ(w->grid->currentIndex().row(), 0);

    // Model rows count from 0 and recNo from 1, so row 3 is record 4.
    w->grid->setCurrentIndex(w->grid->model()->index(3, 1)); // a click on the fourth row
    EXPECT_EQ(people.recNo(), 4);
    EXPECT_EQ(w->name->text(), QStringLiteral("شخص 4"));
    EXPECT_EQ(w->code->text(), QStringLiteral("4"));

    people.last();
    EXPECT_EQ(w->grid->currentIndex().row(), 11);
    EXPECT_EQ(w->credit->value(), 12000);
}

TEST_F(DataWindowTest, F3InsertsTypingFillsTheFieldsAndF2PostsWithoutAQuestion)
{
    auto w = openWindow();
    w->name->setFocus();
    key(w.get(), Qt::Key_F3);
    ASSERT_EQ(people.state(), DataSet::State::Insert);
    EXPECT_EQ(w->name->text(), QString());

    typeText(w->name, QStringLiteral("مينا"));
    QTest::keyClicks(w->credit, QStringLiteral("25"));
    // The plus key multiplies the typed 25 by 1000, which gives the 25000 checked below.
    QTest::keyClick(w->credit, Qt::Key_Plus); // thousands
    // SolarDateEdit is a composite widget, so the keys have to go to the line edit inside it. The
    // cursor is put at the start, and the eight digits come out with their slashes as 1403/01/05.
    QLineEdit *date = w->birth->findChild<QLineEdit *>();
    date->setFocus();
    date->home(false);
    QTest::keyClicks(date, QStringLiteral("14030105"));
    w->city->setFocus();
    w->city->setCurrentIndex(1);
    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so the
    // test emits it by hand to stand for the user's choice.
    emit w->city->activated(1);
    w->kindB->click();
    w->active->click(); // the new row's box starts unchecked
    typeText(w->notes, QStringLiteral("x"));

    // The values are in the dataset while it is still in the Insert state; nothing has been posted
    // yet.
    EXPECT_EQ(people.value(QStringLiteral("FullName")).asString(), QStringLiteral("مينا"));
    EXPECT_EQ(people.value(QStringLiteral("Credit")).asInt64(), 25000);
    EXPECT_EQ(people.value(QStringLiteral("Birth_Date")).asString(), QStringLiteral("1403/01/05"));

    key(w.get(), Qt::Key_F2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(people.state(), DataSet::State::Browse);
    // The user typed no code. SQLite assigns the INTEGER PRIMARY KEY on insert, and the dataset
    // must know the new value after the post for the row to be found again.
    const int code = people.value(QStringLiteral("Person_Code")).asInteger();
    EXPECT_EQ(stored(QStringLiteral("FullName"), code), QStringLiteral("مينا"));
    EXPECT_EQ(stored(QStringLiteral("Credit"), code), QStringLiteral("25000"));
    EXPECT_EQ(stored(QStringLiteral("City_Code"), code), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("Kind"), code), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("Active"), code), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Notes"), code), QStringLiteral("x"));
    // The post must not be left on top of the stack once it is done. The test for empty comes
    // first because back() on an empty container is undefined.
    EXPECT_TRUE(NavigatorActionStack.empty() || NavigatorActionStack.back() != nbPost);
}

TEST_F(DataWindowTest, MovingOffAnEditedRowAsksAndNoRestoresTheOldValues)
{
    auto w = openWindow();
    w->name->setFocus();
    typeText(w->name, QStringLiteral("ز"));
    // Typing in a bound control is enough to put the dataset into the Edit state; no edit button
    // is pressed.
    ASSERT_EQ(people.state(), DataSet::State::Edit);

    dialogs.expectMessage(mrNo, MsgConfirmRowChanges);
    // Selecting another row makes the dataset settle the edited one first. The answer No drops the
    // changes and also stops the move, so the grid's current row has to return from 2 to 0 to
    // agree with the dataset.
    w->grid->setCurrentIndex(w->grid->model()->index(2, 1));
    EXPECT_EQ(people.state(), DataSet::State::Browse);
    EXPECT_EQ(people.recNo(), 1);
    EXPECT_EQ(w->grid->currentIndex().row(), 0);
    EXPECT_EQ(w->name->text(), QStringLiteral("شخص 1"));
    EXPECT_EQ(stored(QStringLiteral("FullName"), 1), QStringLiteral("شخص 1"));

    typeText(w->name, QStringLiteral("ز"));
    // The answer Yes posts the row and lets the move go on to record 2. The letter was typed at
    // the end of the restored text, hence the stored name with the letter behind it.
    dialogs.expectMessage(mrYes, MsgConfirmRowChanges);
    QTest::mouseClick(w->navigator->button(nbNext), Qt::LeftButton);
    EXPECT_EQ(people.recNo(), 2);
    EXPECT_EQ(stored(QStringLiteral("FullName"), 1), QStringLiteral("شخص 1ز"));
}

TEST_F(DataWindowTest, RefusedPostFocusesTheFieldAndKeepsTheTypedValues)
{
    auto w = openWindow();
    // The focus starts on credit so that finding it on name afterwards proves that the refusal
    // moved it.
    w->credit->setFocus();
    key(w.get(), Qt::Key_F3);
    QTest::keyClicks(w->credit, QStringLiteral("700"));
    key(w.get(), Qt::Key_F2);

    EXPECT_EQ(dialogs.lastText(), NameMissing);
    EXPECT_EQ(people.state(), DataSet::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), w->name);
    EXPECT_EQ(people.value(QStringLiteral("Credit")).asInt64(), 700);
    EXPECT_EQ(w->credit->value(), 700);
    // Still the 12 rows of SetUp: the refused row lives only in the dataset.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt(), 12);
}

TEST_F(DataWindowTest, EscCancelsTheEditAndKeepsTheWindowOpen)
{
    auto w = openWindow();
    w->name->setFocus();
    key(w.get(), Qt::Key_Escape); // browsing: nothing happens
    EXPECT_TRUE(w->isVisible());

    typeText(w->name, QStringLiteral("ب"));
    // Cancelling by key drops the change without a question, unlike moving off the row.
    key(w.get(), Qt::Key_Escape);
    EXPECT_EQ(people.state(), DataSet::State::Browse);
    EXPECT_EQ(w->name->text(), QStringLiteral("شخص 1"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DataWindowTest, EnterMovesToTheNextControl)
{
    auto w = openWindow();
    w->name->setFocus();
    key(w.get(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->credit);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DataWindowTest, PageKeysMoveFiveRowsAndCtrlKeysPressTheNavigator)
{
    auto w = openWindow();
    w->grid->setFocus();
    key(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(people.recNo(), 6);
    EXPECT_EQ(w->grid->currentIndex().row(), 5);
    // Steps of five go from 1 to 6 and 11; the third stops at the last row, 12, instead of going
    // to 16. Page up then counts from 12 and gives 7.
    key(w.get(), Qt::Key_PageDown);
    key(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(people.recNo(), 12);
    key(w.get(), Qt::Key_PageUp);
    EXPECT_EQ(people.recNo(), 7);
    key(w.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(people.recNo(), 1);
    // The key goes through the navigator's button and not straight to the dataset, which is why
    // the action is on the stack.
    EXPECT_EQ(NavigatorActionStack.back(), nbFirst);
    key(w.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(people.recNo(), 12);
}

TEST_F(DataWindowTest, CtrlDeleteAsksTheDeleteQuestion)
{
    auto w = openWindow();
    w->grid->setFocus();
    dialogs.expectMessage(mrNo, MsgConfirmRowDelete);
    key(w.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(people.recordCount(), 12);

    dialogs.expectMessage(mrYes, MsgConfirmRowDelete);
    key(w.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(people.recordCount(), 11);
    // The next row moves up into the deleted one's place, so the record number is still 1 while
    // the code there is 2.
    EXPECT_EQ(people.recNo(), 1);
    EXPECT_EQ(people.value(QStringLiteral("Person_Code")).asInteger(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MIN(Person_Code) FROM People")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM People")).toInt(), 11);
    EXPECT_EQ(w->name->text(), QStringLiteral("شخص 2"));
}

TEST_F(DataWindowTest, NavigatorFollowsTheDataSetState)
{
    auto w = openWindow();
    EXPECT_FALSE(w->navigator->isButtonVisible(nbEdit));
    EXPECT_FALSE(w->navigator->isButtonEnabled(nbPost));
    // The dataset stands on its first row, so only the moves forward make sense.
    EXPECT_FALSE(w->navigator->isButtonEnabled(nbFirst));
    EXPECT_TRUE(w->navigator->isButtonEnabled(nbNext));
    EXPECT_EQ(w->navigator->button(nbInsert)->text(), NavButtonCaption(nbInsert));
    EXPECT_EQ(w->navigator->button(nbInsert)->toolTip(), NavButtonHint(nbInsert));

    w->name->setFocus();
    typeText(w->name, QStringLiteral("x"));
    EXPECT_TRUE(w->navigator->isButtonEnabled(nbPost));
    EXPECT_TRUE(w->navigator->isButtonEnabled(nbCancel));
    // F4 cancels the edit, and the post button goes back to disabled with the state.
    key(w.get(), Qt::Key_F4);
    EXPECT_EQ(people.state(), DataSet::State::Browse);
    EXPECT_FALSE(w->navigator->isButtonEnabled(nbPost));
    key(w.get(), Qt::Key_F2); // Post disabled: nothing
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DataWindowTest, NavigatorBeforeActionCanRefuse)
{
    auto w = openWindow();
    // This hook runs before the dataset is asked. A refusal makes press return false, shows the
    // message and focuses the control of the named field.
    w->navigator->setBeforeAction([](TNavigateBtn button) {
        return button == nbInsert ? Verdict::Refuse(NameMissing, QStringLiteral("FullName")) : Verdict::Accept();
    });
    const size_t stacked = NavigatorActionStack.size();
    EXPECT_FALSE(w->navigator->press(nbInsert));
    EXPECT_EQ(people.state(), DataSet::State::Browse);
    EXPECT_EQ(people.recordCount(), 12);
    EXPECT_EQ(dialogs.lastText(), NameMissing);
    EXPECT_EQ(NavigatorActionStack.size(), stacked) << "a refused button leaves no trace on the stack";
    EXPECT_EQ(QApplication::focusWidget(), w->name);

    EXPECT_TRUE(w->navigator->press(nbNext));
    EXPECT_EQ(people.recNo(), 2);

    // with the window hidden the program's refusal handler shows it
    QStringList handled;
    // The handler is static and holds a reference to the local list, so it has to be taken off
    // again before the test ends; this is done right after the single press that needs it.
    DataSet::setRefusalHandler([&](DataSet &, const Refusal &r) { handled << r.message; });
    w->hide();
    dialogs.clear();
    EXPECT_FALSE(w->navigator->press(nbInsert));
    DataSet::setRefusalHandler(nullptr);
    EXPECT_EQ(handled, QStringList{NameMissing});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DataWindowTest, ReadOnlyDataSetMakesTheControlsReadOnly)
{
    DataSet query(db.db, QStringLiteral("Qry_People"));
    // A dataset opened from a query text instead of a table name cannot be edited, and its bound
    // controls have to show that from the start, without the window being shown.
    query.setSql(SqlCondition(QStringLiteral("SELECT * FROM People")));
    ASSERT_TRUE(query.open());
    PeopleWindow w(&query, &cities);
    EXPECT_TRUE(w.name->isReadOnly());
    EXPECT_TRUE(w.credit->isReadOnly());
    EXPECT_FALSE(w.active->isEnabled());
    EXPECT_FALSE(w.navigator->isButtonEnabled(nbInsert));
    EXPECT_FALSE(w.grid->model()->flags(w.grid->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DataWindowTest, SavedGridLayoutIsReusedOnReopen)
{
    int computed = 0;
    {
        auto w = openWindow();
        // The width of column 1 before the user touches it; the last check compares a window
        // without a saved layout with it.
        computed = w->grid->columnWidth(1);
        w->grid->setColumnWidth(1, computed + 37);
        // F10 closes the window, and the changed width must have been stored by then for the next
        // window to find it.
        key(w.get(), Qt::Key_F10);
        EXPECT_FALSE(w->isVisible());
    }
    auto again = openWindow();
    again->resize(900, 600);
    // The saved width has to survive the resize too and not be recomputed for the wider window.
    EXPECT_EQ(again->grid->columnWidth(1), computed + 37);

    ClearGridLayouts();
    again->close();
    // Clears once more after the close, because a layout stored while closing would give the fresh
    // window the widened column again.
    ClearGridLayouts();
    auto fresh = openWindow();
    EXPECT_EQ(fresh->grid->columnWidth(1), computed);
}

} // namespace

// A Persian keyboard types Persian digits, an Arabic one Arabic-Indic digits: the date,
// amount and number boxes take them as the Latin digits they stand for.
TEST_F(DataWindowTest, PersianAndArabicIndicDigitsAreTakenAsTheirValues)
{
    auto w = openWindow();
    QLineEdit *date = w->birth->findChild<QLineEdit *>();
    date->setFocus();
    // Selecting everything makes the typed digits replace the row's old date instead of mixing
    // with it; the same is done for the old amount of 1000 below.
    date->selectAll();
    typeText(date, QStringLiteral("۱۴۰۳۰۱۰۵"));
    EXPECT_EQ(date->text(), QStringLiteral("1403/01/05"));
    w->credit->setFocus();
    w->credit->selectAll();
    typeText(w->credit, QStringLiteral("٢٥٠٠"));
    ASSERT_EQ(people.state(), DataSet::State::Edit);
    EXPECT_EQ(people.value(QStringLiteral("Birth_Date")).asString(), QStringLiteral("1403/01/05"));
    EXPECT_EQ(people.value(QStringLiteral("Credit")).asInt64(), 2500);

    key(w.get(), Qt::Key_F2);
    ASSERT_EQ(people.state(), DataSet::State::Browse);
    EXPECT_EQ(stored(QStringLiteral("Birth_Date"), 1), QStringLiteral("1403/01/05"));
    EXPECT_EQ(stored(QStringLiteral("Credit"), 1), QStringLiteral("2500"));
}

// A number field bound to a plain box stores the value of Persian digits, not the text.
TEST_F(DataWindowTest, APlainBoxOfANumberFieldStoresPersianDigitsAsTheNumber)
{
    auto w = openWindow();
    auto *kind = new QLineEdit(w.get());
    // The Kind field now has two kinds of control on one source, the radio buttons and this box;
    // only the box is typed in.
    BindLineEdit(kind, w->source, QStringLiteral("Kind"));
    kind->show();
    kind->setFocus();
    kind->selectAll();
    typeText(kind, QStringLiteral("۲"));
    ASSERT_EQ(people.state(), DataSet::State::Edit);
    key(w.get(), Qt::Key_F2);
    // SQLite keeps text that it cannot read as a number as text even in an INTEGER column, so a
    // Persian digit written unconverted would come back as itself and fail this comparison.
    EXPECT_EQ(stored(QStringLiteral("Kind"), 1), QStringLiteral("2"));
}

// An impossible date is said (the calendar's own warning), keeps the focus and is never
// stored, whether the user leaves the box or saves the row from it.
TEST_F(DataWindowTest, AnInvalidDateIsSaidKeepsTheFocusAndIsNeverStored)
{
    auto w = openWindow();
    QLineEdit *date = w->birth->findChild<QLineEdit *>();
    date->setFocus();
    date->selectAll();
    // Month 13 and day 40 exist in no calendar year, yet the typing alone raises no warning; that
    // comes on saving or leaving.
    typeText(date, QStringLiteral("14041340"));
    ASSERT_EQ(people.state(), DataSet::State::Edit);

    key(w.get(), Qt::Key_F2);
    // Comparing with a list of one text also proves that the warning is shown once and not
    // repeated for the same key.
    EXPECT_EQ(dialogs.texts(), QStringList{TFarDate::InvalidDateText});
    EXPECT_EQ(people.state(), DataSet::State::Edit) << "the row is not written";
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(stored(QStringLiteral("Birth_Date"), 1), QStringLiteral("1370/01/01"));

    // The warning from F2 has to go, or the wait below would end at once on the old message.
    dialogs.clear();
    key(w.get(), Qt::Key_Tab);
    // The warning on leaving the box may come only after events are processed, so this waits in
    // steps of 20 ms, about two seconds at the longest, and ends as soon as a message is there.
    for (int i = 0; i < 100 && dialogs.messages().isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(dialogs.lastText(), TFarDate::InvalidDateText);
    EXPECT_EQ(QApplication::focusWidget(), date);

    // A half-typed year over a whole date was a valid date for a moment: it is not what is saved.
    date->selectAll();
    typeText(date, QStringLiteral("14041229"));
    dialogs.clear();
    key(w.get(), Qt::Key_F2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(people.state(), DataSet::State::Browse);
    EXPECT_EQ(stored(QStringLiteral("Birth_Date"), 1), QStringLiteral("1404/12/29"));
}
