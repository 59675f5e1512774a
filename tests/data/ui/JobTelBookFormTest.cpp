/*
 * Checks the phone book window, its search dialog and the city picker's help button over a year
 * database. Entries are typed in through the keyboard helpers, or inserted by SQL when the test is
 * about finding them. The search dialog runs its own query and, on acceptance, moves the phone
 * book's dataset, so both have to be looked at. Answers to dialogs are queued ahead of the key or
 * click that opens them.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "MasterWindowsFixture.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/ui/JobSearchTelBookForm.h"
#include "data/ui/JobTelBookForm.h"
#include "data/ui/SelectCityForm.h"
#include "support/GuideAtPage.h"

namespace {

using TelBookWindow = MasterWindows;

// The city picker's help opens the guide where the phone book and the picker are explained, as the
// phone book's own help does.
TEST_P(TelBookWindow, TheCityPickersHelpOpensItsPage)
{
    GuideAtPage guide({{299, 23}});
    TFrmSelectCity picker(14);
    picker.SpeedBtnHelp->click();
    EXPECT_EQ(guide.openedPages(), QList<int>{23});
}

TEST_P(TelBookWindow, AnEntryIsTypedInWithItsCityAndRefusalsFocusTheName)
{
    TfrmJobTelBook *window = open<TfrmJobTelBook>();
    EXPECT_EQ(window->windowTitle(), JobTelBookCaption);
    const struct {
        const char *name;
        QString first, last, message, box;
    } refused[] = {{"no first name", QString(), QStringLiteral("رضایی"), MsgTelFirstNameEmpty, "DBEditFirstName"},
                   {"no last name", QStringLiteral("علی"), QString(), MsgTelLastNameEmpty, "DBEditLastName"}};
    // An empty text sends no key events, so the missing name is left untouched instead of being
    // typed and erased. F3 must put the focus on the first name, because type() writes to whatever
    // is focused.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        key(Qt::Key_F3);
        EXPECT_EQ(QApplication::focusWidget(), window->editor(QStringLiteral("FirstName")));
        type(c.first);
        typeInto(window->editor(QStringLiteral("LastName")), c.last);
        // Moves to a box that is not at fault, so that the focus checked below can be credited to
        // the refusal.
        window->editor(QStringLiteral("Tel"))->setFocus();
        dialogs.clear();
        key(Qt::Key_F2);
        // Comparing the whole list, not just the last text, also fails if a second message follows
        // the first.
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.box);
        key(Qt::Key_F4);
    }
    key(Qt::Key_F3);
    EXPECT_EQ(window->editor<QComboBox>(QStringLiteral("OstanCode"))->currentData().toLongLong(), 14);
    type(QStringLiteral("سارا"));
    typeInto(window->editor(QStringLiteral("LastName")), QStringLiteral("احمدی"));
    typeInto(window->editor(QStringLiteral("Mobile")), QStringLiteral("09121234567"));
    // Has to come before the click: the pick runs from a timer that fires while the picker is
    // open.
    pickCityWhenAsked(1400002);
    window->BtnSelectCity->click();
    QApplication::setActiveWindow(window);
    window->editor(QStringLiteral("Address"))->setFocus();
    key(Qt::Key_F2);
    ASSERT_EQ(module.Tbl_JobsTelBook.state(), DataSet::State::Browse) << dialogs.texts().join('|').toStdString();
    // Nothing typed in the address: none is made up from the province and the city.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CityCode || '|' || COALESCE(Address, '') FROM Jobs_TelBook WHERE Mobile = '09121234567'"))
                  .toString(),
              QStringLiteral("1400002|"));
}

TEST_P(TelBookWindow, TheSearchListsEntriesContainingEveryTextAndEditMovesThePhoneBook)
{
    // The entries overlap so that neither filter is enough by itself. "علی" in the first name
    // keeps the first two, since "علیرضا" contains it; "0912" in the mobile keeps the first and
    // the third. Together they leave the first, "رضایی".
    const struct {
        QString first, last, mobile;
    } entries[] = {{QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("0912111")},
                   {QStringLiteral("علیرضا"), QStringLiteral("کریمی"), QStringLiteral("0935222")},
                   {QStringLiteral("مریم"), QStringLiteral("علوی"), QStringLiteral("0912333")}};
    for (const auto &e : entries)
        exec(QStringLiteral("INSERT INTO Jobs_TelBook (FirstName, LastName, Mobile) VALUES (?, ?, ?)"),
             {e.first, e.last, e.mobile});
    // The rows were inserted by SQL behind the dataset's back, so it is reloaded before the window
    // shows it.
    module.Tbl_JobsTelBook.requery();
    TfrmJobTelBook *window = open<TfrmJobTelBook>();
    // A local object, so it is destroyed before TearDown() destroys the window it was given.
    TfrmJobSearchTelBook search(window);
    // With the boxes still empty nothing is filtered, and all three entries are listed.
    search.Search(true);
    EXPECT_EQ(search.EngQuery.recordCount(), 3);
    search.EdFirstName->setText(QStringLiteral("علی"));
    search.EdMobile->setText(QStringLiteral("0912"));
    search.SpeedBtnSearchDocs->click();
    ASSERT_EQ(search.EngQuery.recordCount(), 1);
    EXPECT_EQ(search.EngQuery.value(QStringLiteral("LastName")).asString(), QStringLiteral("رضایی"));
    // Accepts the dialog and takes the phone book's dataset to the entry found, as the next two
    // checks confirm.
    search.SpeedBtnPrint->click();
    EXPECT_EQ(search.result(), QDialog::Accepted);
    EXPECT_EQ(module.Tbl_JobsTelBook.value(QStringLiteral("LastName")).asString(), QStringLiteral("رضایی"));

    // Ctrl+G goes to an entry by its code.
    const qint64 code =
        scalar(QStringLiteral("SELECT Person_Code FROM Jobs_TelBook WHERE Mobile = '0912333'")).toLongLong();
    // This entry differs from the one the search left current, so reaching "مریم" proves that the
    // shortcut moved the dataset.
    dialogs.expectInput(QString::number(code));
    window->editor(QStringLiteral("Tel"))->setFocus();
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(module.Tbl_JobsTelBook.value(QStringLiteral("FirstName")).asString(), QStringLiteral("مریم"));
}

// Gives the suite its engine. The suite goes by the alias TelBookWindow, which keeps its tests
// apart from those of other files that use the same fixture class.
INSTANTIATE_ON_SQLITE(TelBookWindow);

} // namespace
