/*
 * Drives the particulars window by key presses, typed text and clicks, then checks the outcome
 * both in the shared data module and by SQL against the stored rows. Data flows from the editors
 * into the module's Jobs table, is posted with F2 and is read back with scalar(). The module
 * belongs to the fixture and outlives each window, so rows changed by direct SQL need a requery
 * before a window opens, and a filter set by a window must be gone once it closes.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/DmRulesPeopleUnits.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/ui/MasterWindowsFixture.h"
#include "data/ui/SelectCityForm.h"
#include "shell/ui/JobsForm.h"

namespace {

using ParticularsWindow = MasterWindows;

TEST_P(ParticularsWindow, TheParticularsAreSavedWithATradeOfTheBusinessKind)
{
    // The rows are deleted behind the data set's back, so without the requery the window would
    // open on rows that no longer exist.
    exec(QStringLiteral("DELETE FROM Jobs"));
    module.Tbl_Jobs.requery();
    TfrmJobs *window = open<TfrmJobs>();
    EXPECT_EQ(window->windowTitle(), JobsCaption);
    // A trading business is offered the trading list only.
    QStringList offered;
    // Collects the list in display order, because the comparison below is sensitive to order as
    // well as to content.
    for (int i = 0; i < window->JobTypeBox()->count(); ++i)
        offered << window->JobTypeBox()->itemText(i);
    EXPECT_EQ(offered, TradingJobTypes);
    EXPECT_EQ(window->JobTypeBox()->objectName(), QStringLiteral("DBCmbBoxTradingJobType"));
    // A new year lists the tax offices, each province's among them.
    QComboBox *offices = window->editor<QComboBox>(QStringLiteral("EdareKolCode"));
    EXPECT_GE(offices->count(), 31);
    EXPECT_GE(offices->findText(QStringLiteral("اداره کل امور مالیاتی استان زنجان")), 0);
    // NULL is tested separately because in SQL a NULL compared with NOT IN yields NULL rather than
    // true, so an office without a province would escape the count.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_EdareKol WHERE OstanCode IS NULL OR OstanCode NOT IN "
                                    "(SELECT OstanCode FROM Jobs_Ostan)")).toLongLong(), 0);
    // The window fits a 1280x800 screen's work area with its title bar.
    EXPECT_LE(window->minimumSizeHint().height(), 800 - 80);
    EXPECT_LE(window->frameGeometry().height(), 800 - 30);

    // F3 starts a new row and puts the focus on the first name, where the text typed without a
    // named target will land.
    key(Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), window->editor(QStringLiteral("FirstName")));
    // A new row is a real Iranian man in an owned shop before anything is typed.
    EXPECT_EQ(window->editor<QComboBox>(QStringLiteral("Gender"))->currentText(), QStringLiteral("مرد"));
    EXPECT_EQ(window->editor<QComboBox>(QStringLiteral("PropertyType"))->currentText(), QStringLiteral("ملکي"));
    // This editor is a container of radio buttons rather than a single input, so its default is
    // read from the first button found inside it.
    EXPECT_TRUE(window->editor(QStringLiteral("PersonType"))->findChildren<QRadioButton *>().first()->isChecked());
    EXPECT_TRUE(window->editor(QStringLiteral("Nationality"))->findChildren<QRadioButton *>().first()->isChecked());
    EXPECT_TRUE(window->editor(QStringLiteral("Band"))->isVisibleTo(window));

    type(QStringLiteral("علی"));
    typeInto(window->editor(QStringLiteral("LastName")), QStringLiteral("رضایی"));
    typeInto(window->editor(QStringLiteral("IDNumber")), QStringLiteral("123"));
    typeInto(window->editor(QStringLiteral("NationalIdentity")), QStringLiteral("0013542419"));
    for (const char *field : {"PostalCode", "Telephone", "Mobile"})
        typeInto(window->editor(QLatin1String(field)), QStringLiteral("12345"));
    typeInto(window->editor(QStringLiteral("CaseNumber")), QStringLiteral("77"));
    typeInto(window->editor(QStringLiteral("JobUnitName")), QStringLiteral("پوشاک"));
    typeInto(window->editor(QStringLiteral("SyndicateName")), QStringLiteral("اتحادیه"));
    // The answer has to be arranged before the click, since the label is expected to show the city
    // as soon as click() returns.
    pickCityWhenAsked(1400002);
    window->BtnSelectCity->click();
    // Keyboard focus exists only inside the active window, so this window is activated again
    // before more keys are sent.
    QApplication::setActiveWindow(window);
    EXPECT_EQ(window->LblCityName->text(), QStringLiteral("ابهر"));
    QComboBox *trades = window->JobTypeBox();
    trades->setFocus();
    trades->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user, so the signal is sent by hand to imitate one.
    emit trades->activated(2);
    key(Qt::Key_F2);
    // Browse means the insert has ended after F2. On failure the texts of the dialogs shown are
    // printed, which tells why the row was refused.
    EXPECT_EQ(module.Tbl_Jobs.state(), DataSet::State::Browse) << dialogs.texts().join('|').toStdString();
    // The column holds the text of the trade, not its index in the list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT JobType FROM Jobs")).toString(), TradingJobTypes.at(2));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CityCode FROM Jobs")).toLongLong(), 1400002);
    // The saved row still names its city, and so does the window opened again.
    EXPECT_EQ(window->LblCityName->text(), QStringLiteral("ابهر"));
    window->done(QDialog::Accepted);
    // The second window starts without the choice made above, so its label can only come from the
    // stored city code.
    window = open<TfrmJobs>();
    EXPECT_EQ(window->LblCityName->text(), QStringLiteral("ابهر"));
}

TEST_P(ParticularsWindow, ATaxOfficeNarrowsTheProvincesToItsOwnUntilTheWindowCloses)
{
    // One office names province 14 and the other has none, which covers both the narrowing case
    // and the case that lifts it.
    exec(QStringLiteral("INSERT INTO Jobs_EdareKol (EdareKolCode, EdareKolName, OstanCode) VALUES "
                        "(1, 'اداره کل مالیاتی زنجان', 14), (2, 'اداره کل بدون استان', NULL)"));
    module.Tbl_EdareKol.requery();
    const int allProvinces = module.Tbl_Ostan.recordCount();
    // With a single province in the table, a narrowed list would look the same as the full one.
    ASSERT_GT(allProvinces, 1);
    TfrmJobs *window = open<TfrmJobs>();
    QComboBox *offices = window->editor<QComboBox>(QStringLiteral("EdareKolCode"));
    QComboBox *provinces = window->editor<QComboBox>(QStringLiteral("OstanCode"));
    key(Qt::Key_F3);
    ASSERT_EQ(module.Tbl_Jobs.state(), DataSet::State::Insert);
    // A failed ASSERT inside the lambda leaves only the lambda, and the test itself goes on.
    const auto choose = [offices](const QString &name) {
        const int index = offices->findText(name);
        ASSERT_GE(index, 0);
        offices->setCurrentIndex(index);
        emit offices->activated(index);
    };
    choose(QStringLiteral("اداره کل مالیاتی زنجان"));
    EXPECT_EQ(provinces->count(), 1);
    EXPECT_EQ(provinces->itemText(0), scalar(QStringLiteral("SELECT OstanName FROM Jobs_Ostan WHERE OstanCode = 14")).toString());
    // an office that names no province offers them all again
    choose(QStringLiteral("اداره کل بدون استان"));
    EXPECT_EQ(provinces->count(), allProvinces);
    // Narrows the list once more, so that a filter is in force when the window closes and the last
    // two checks have something to prove.
    choose(QStringLiteral("اداره کل مالیاتی زنجان"));
    ASSERT_EQ(provinces->count(), 1);
    key(Qt::Key_F4);
    window->done(QDialog::Accepted);
    // The provinces table is shared through the module, so a filter left behind would hide rows
    // from its next user.
    EXPECT_FALSE(module.Tbl_Ostan.isFiltered());
    EXPECT_EQ(module.Tbl_Ostan.recordCount(), allProvinces);
}

INSTANTIATE_ON_SQLITE(ParticularsWindow);

} // namespace
