/*
 * Builds a window from a declarative list of fields and checks the editors, grid columns and
 * keyboard handling that come out of it. The fixture opens a people table and a city lookup table
 * in a temporary database, installs a rule that refuses blank names, and only then creates and
 * activates the window. The tests drive the window with keys and clicks as a user would, then
 * compare the widgets, the data set's state and the rows stored in the database. Dialog texts are
 * collected, so a refusal can be checked without anyone answering it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/ui/FieldTable.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBNavigator.h"
#include "support/ScriptedDialogs.h"
#include "support/TempSqliteDb.h"

namespace {

// Shared by the rule that refuses the row and the test that expects this text in a dialog.
const QString NameMissing = QStringLiteral("نام را وارد کنيد.");

// A window over a small people table, declared as its fields.
class PeopleFields : public TFieldWindow
{
public:
    PeopleFields(DataSet *people, DataSet *cities)
    {
        // The window is the parent, so Qt deletes the source with it; the data sets stay owned by
        // the caller and must outlive the window.
        auto *source = new DataSource(people, this);
        // Members left out keep their defaults: Name gets a line edit without naming an editor,
        // and Fixed gets the object name DBEditFixed. Items and Values pair up by position, so the
        // second radio button stores 2. Hidden still creates a grid column, while None creates no
        // column.
        Build({.Name = QStringLiteral("FrmPeople"),
               .Caption = QStringLiteral("اشخاص"),
               .Source = source,
               .Fields = {{.Caption = QStringLiteral("کد"),
                           .Field = QStringLiteral("Code"),
                           .Editor = TFieldEditor::Label,
                           .GridWidth = 40},
                          {.Caption = QStringLiteral("نام"),
                           .Field = QStringLiteral("Name"),
                           .Name = QStringLiteral("DBEditName")},
                          {.Caption = QStringLiteral("مانده"),
                           .Field = QStringLiteral("Credit"),
                           .Editor = TFieldEditor::Amount},
                          {.Caption = QStringLiteral("شهر"),
                           .Field = QStringLiteral("City"),
                           .Editor = TFieldEditor::Lookup,
                           .Lookup = cities,
                           .LookupKey = QStringLiteral("Id"),
                           .LookupDisplay = QStringLiteral("Title"),
                           .GridTitle = QStringLiteral("کد شهر")},
                          {.Caption = QStringLiteral("نوع"),
                           .Field = QStringLiteral("Kind"),
                           .Editor = TFieldEditor::Radio,
                           .NewLine = true,
                           .Items = {QStringLiteral("حقيقي"), QStringLiteral("حقوقي")},
                           .Values = {1, 2},
                           .Grid = TGridPlace::Hidden},
                          {.Caption = QStringLiteral("كد ثابت"),
                           .Field = QStringLiteral("Fixed"),
                           .ReadOnly = true,
                           .Grid = TGridPlace::None}},
               .PairsPerLine = 2,
               .InsertFocus = QStringLiteral("Name")});
    }
};

// The window is declared last and so destroyed first, while the data sets and the database it
// shows still exist.
class FieldTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.exec(QStringLiteral("CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Title TEXT)"));
        db.exec(QStringLiteral("INSERT INTO Cities VALUES (1, 'زنجان'), (2, 'ابهر')"));
        db.exec(QStringLiteral("CREATE TABLE People (Code INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                               "Credit BIGINT, City INTEGER, Kind INTEGER, Fixed TEXT)"));
        // City 2 is the second city inserted above, so the lookup editor must show that title and
        // not the number.
        db.exec(QStringLiteral("INSERT INTO People (Name, Credit, City, Kind, Fixed) VALUES ('علی', 500, 2, 1, 'x')"));
        cities.setTableName(QStringLiteral("Cities"));
        ASSERT_TRUE(cities.open());
        people.setTableName(QStringLiteral("People"));
        // Runs before a row is written; the field name given with the refusal tells the window
        // where to put the focus.
        people.events.BeforePost = [](DataSet &d) {
            if (d.value(QStringLiteral("Name")).asString().trimmed().isEmpty())
                return Verdict::Refuse(NameMissing, QStringLiteral("Name"));
            return Verdict::Accept();
        };
        ASSERT_TRUE(people.open());
        window = std::make_unique<PeopleFields>(&people, &cities);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The tests read and send keys to the focused widget, which needs an active window;
        // activation may arrive late, so it is waited for.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Keys go to the focused editor, as real typing does, so a window shortcut must work from
    // inside an editor; the window itself is used when nothing has focus.
    void key(Qt::Key k)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k);
    }

    TempSqliteDb db;
    ScriptedDialogs dialogs;
    DataSet cities{db.db, QStringLiteral("Tbl_Cities")};
    DataSet people{db.db, QStringLiteral("Tbl_People")};
    std::unique_ptr<PeopleFields> window;
};

TEST_F(FieldTableTest, EveryRowGetsItsLabelAndBoundEditorLaidOutRightToLeft)
{
    auto *name = window->editor<QLineEdit>(QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->objectName(), QStringLiteral("DBEditName"));
    EXPECT_EQ(name->text(), QStringLiteral("علی"));
    EXPECT_EQ(window->editor<AmountEdit>(QStringLiteral("Credit"))->value(), 500);
    EXPECT_EQ(window->editor<QComboBox>(QStringLiteral("City"))->currentText(), QStringLiteral("ابهر"));
    EXPECT_EQ(window->editor(QStringLiteral("Fixed"))->objectName(), QStringLiteral("DBEditFixed"));
    EXPECT_EQ(FieldLinkOf(window->editor(QStringLiteral("Credit")))->fieldName(), QStringLiteral("Credit"));
    // Each label stands right of its editor; the second pair of a line stands left of the first.
    const auto x = [](QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    QLabel *nameLabel = window->Fields->label(QStringLiteral("Name"));
    QWidget *code = window->editor(QStringLiteral("Code"));
    EXPECT_EQ(nameLabel->buddy(), name);
    // Read from right to left, the first line is Code label, Code editor, Name label, Name editor,
    // so x falls at every step.
    EXPECT_GT(x(window->Fields->label(QStringLiteral("Code"))), x(code));
    EXPECT_GT(x(code), x(nameLabel));
    EXPECT_GT(x(nameLabel), x(name));
    // A new line for the radio group, which then stands below the first line.
    EXPECT_GT(window->editor(QStringLiteral("Kind"))->mapTo(window.get(), QPoint(0, 0)).y(),
              name->mapTo(window.get(), QPoint(0, 0)).y());
}

TEST_F(FieldTableTest, TheGridShowsTheRowsPlacedInItInTheirOrder)
{
    const QList<DBGridColumn> &columns = window->Grid->gridModel()->columns();
    QStringList titles;
    QList<bool> visible;
    for (const DBGridColumn &c : columns) {
        titles << c.title;
        visible << c.visible;
        EXPECT_TRUE(c.readOnly);
    }
    // Six fields give five titles: Fixed is kept out of the grid, and City shows its own grid
    // title in place of its caption.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("کد"), QStringLiteral("نام"), QStringLiteral("مانده"),
                                   QStringLiteral("کد شهر"), QStringLiteral("نوع")}));
    // Only Kind is invisible, yet it keeps its place in the column list.
    EXPECT_EQ(visible, (QList<bool>{true, true, true, true, false}));
}

TEST_F(FieldTableTest, InsertFocusesTheDeclaredFieldAndTypingFillsTheRow)
{
    // F3 begins a new row and F2 further down posts it.
    key(Qt::Key_F3);
    ASSERT_EQ(people.state(), DataSet::State::Insert);
    auto *name = window->editor<QLineEdit>(QStringLiteral("Name"));
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_TRUE(window->editor<QLineEdit>(QStringLiteral("Fixed"))->isReadOnly());
    QTest::keyClicks(name, QStringLiteral("Reza"));
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the signal is emitted by hand. Index 0 is the first city, with Id 1.
    window->editor<QComboBox>(QStringLiteral("City"))->setCurrentIndex(0);
    emit window->editor<QComboBox>(QStringLiteral("City"))->activated(0);
    window->editor(QStringLiteral("Kind"))->findChildren<QRadioButton *>().at(1)->click();
    key(Qt::Key_F2);
    EXPECT_EQ(people.state(), DataSet::State::Browse);
    // Read from the database itself, so it proves the row was stored: city 1 and kind 2 join to
    // 1/2.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT City || '/' || Kind FROM People WHERE Name = 'Reza'")).toString(),
              QStringLiteral("1/2"));
}

TEST_F(FieldTableTest, ClosingSavesThePendingRowAndARefusalKeepsTheWindowOpenOnTheField)
{
    // The new row has no name, so the close that follows tries to post it and the rule above
    // refuses.
    key(Qt::Key_F3);
    window->SpeedBtnExit->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList{NameMissing});
    EXPECT_EQ(people.lastRefusal().fieldName, QStringLiteral("Name"));
    EXPECT_EQ(QApplication::focusWidget(), window->editor(QStringLiteral("Name")));
    // The refused row is still being inserted, so typing a name completes it and the second close
    // can post it and shut the window.
    QTest::keyClicks(window->editor(QStringLiteral("Name")), QStringLiteral("Sara"));
    window->SpeedBtnExit->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE Name = 'Sara'")).toInt(), 1);
}

} // namespace
