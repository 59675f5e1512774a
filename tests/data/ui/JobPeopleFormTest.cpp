/*
 * Drives the people window from the keyboard over a year database and checks both what is stored
 * and where the focus ends up. A row is started with F3, filled through type() and typeInto(),
 * then posted with F2 or given up with F4. Dialog answers and the city pick are queued before the
 * action that asks for them. Results are read back from the dataset, from SQL, or from the report
 * that the scripted windows catch.
 */
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "MasterWindowsFixture.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/MasterDataCommands.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/SelectCityForm.h"
#include "platform/ui/DBGrid.h"
#include "support/ScriptedReportWindows.h"
#include "support/ZipReader.h"

namespace {

using PeopleWindow = MasterWindows;

// The tenth digit is a check digit. The first nine, weighted 10 down to 2, add up to
// 8+21+30+20+8+12+2 = 101; 101 mod 11 is 2, and 11 - 2 gives the final 9. The refusal test ends
// the same code in 8, which breaks the sum.
const QString ValidNationalCode = QStringLiteral("0013542419");

TEST_P(PeopleWindow, ACustomerTypedInGetsAnOpeningCredit)
{
    TfrmJobPeople *window = open<TfrmJobPeople>();
    EXPECT_EQ(window->windowTitle(), JobPeopleCaption);
    key(Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), window->editor(QStringLiteral("FirstName")));
    // A new person starts as a natural person in province 14.
    EXPECT_TRUE(window->editor(QStringLiteral("PersonType"))->findChildren<QRadioButton *>().first()->isChecked());
    EXPECT_EQ(window->editor<QComboBox>(QStringLiteral("OstanCode"))->currentData().toLongLong(), 14);
    type(QStringLiteral("علی"));
    typeInto(window->editor(QStringLiteral("LastName")), QStringLiteral("رضایی"));
    // Typed in Persian digits while the query below expects ASCII ones, so the conversion on the
    // way to the table is covered too.
    typeInto(window->editor(QStringLiteral("NationalIdentity")), QStringLiteral("۰۰۱۳۵۴۲۴۱۹"));
    // Queued before the click because the zero-delay timer has to fire from the event loop that
    // runs while the picker is open.
    pickCityWhenAsked(1400002);
    window->BtnSelectCity->click();
    // Makes this window active again after the picker, so that focusWidget() reports its boxes and
    // the later keys land there.
    QApplication::setActiveWindow(window);
    EXPECT_EQ(window->LblCityName->text(), QStringLiteral("ابهر"));
    // The address is only what is typed: the province shown by default is no part of it.
    window->editor(QStringLiteral("Address"))->setFocus();
    EXPECT_EQ(window->editor<QLineEdit>(QStringLiteral("Address"))->text(), QString());
    key(Qt::Key_F2);
    ASSERT_EQ(module.Tbl_JobPeolpe.state(), DataSet::State::Browse);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The dataset still stands on the new row after the save, which is how the test learns the
    // code the person was given.
    const qint64 code = module.Tbl_JobPeolpe.value(QStringLiteral("Person_Code")).asInt64();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT NationalIdentity || '/' || CityCode FROM Jobs_People WHERE Person_Code = ?"),
               {code})
            .toString(),
        ValidNationalCode + QStringLiteral("/1400002"));

    // The answer must be waiting when the click asks for the amount. The credit is then looked for
    // as a checkout row of the person, not as a column of Jobs_People.
    dialogs.expectInput(QStringLiteral("500000"));
    window->BitBtnCredit->click();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SUM(Amount) FROM Jobs_SaleCheckout WHERE Person_Code = ? AND Amount_Type = ?"),
               {code, OpeningCreditKind})
            .toLongLong(),
        500000);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("500,000"))) << dialogs.lastText().toStdString();
}

// "نمایش لیست" prints every person, landscape, through the set-up window: to the preview, to a
// PDF file or to Excel.
TEST_P(PeopleWindow, TheListButtonPrintsEveryPersonToThePreviewPdfAndExcel)
{
    // Twenty people are enough to spill the list on to a second page. Padding to two digits gives
    // 01 to 20, and the last of them is searched for in the workbook.
    for (int i = 1; i <= 20; ++i)
        exec(QStringLiteral("INSERT INTO Jobs_People (FirstName, LastName) VALUES (?, ?)"),
             {QStringLiteral("نفر"), QStringLiteral("شماره %1").arg(i, 2, 10, QLatin1Char('0'))});
    ScriptedReportWindows reports;
    TfrmJobPeople *window = open<TfrmJobPeople>();
    EXPECT_EQ(window->SpeedBtnPrint->text(), PeopleListCaption);
    QTest::keyClick(window->SpeedBtnPrint, Qt::Key_Space);
    ASSERT_NE(reports.Previewed, nullptr) << dialogs.lastText().toStdString();
    EXPECT_EQ(reports.Previewed->pageCount(), 2);
    // 29.7 cm is the long side of A4, so this width means landscape.
    EXPECT_DOUBLE_EQ(reports.Previewed->pageWidth, 29.7);
    EXPECT_EQ(reports.Previewed->table.Rows.size(), scalar(QStringLiteral("SELECT COUNT(*) FROM Jobs_People")).toInt());

    QTemporaryDir dir;
    reports.Setup.Destination = ReportDestination::File;
    reports.Setup.FileName = dir.filePath(QStringLiteral("people.pdf"));
    QTest::keyClick(window->SpeedBtnPrint, Qt::Key_Space);
    QFile pdf(reports.Setup.FileName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");

    // The destination is still File from the PDF run; the format and the name are what change.
    reports.Setup.Format = ReportFileFormat::Xlsx;
    reports.Setup.FileName = dir.filePath(QStringLiteral("people.xlsx"));
    QTest::keyClick(window->SpeedBtnPrint, Qt::Key_Space);
    // An .xlsx file is a ZIP archive, and the cell texts are looked up in its shared strings part.
    const QString strings = QString::fromUtf8(ReadZipMembers(reports.Setup.FileName).value(QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>شماره 20</t>")));
}

TEST_P(PeopleWindow, RefusalsFocusTheFieldAtFault)
{
    TfrmJobPeople *window = open<TfrmJobPeople>();
    const struct {
        const char *name;
        QString first, last, identity, message, box;
    } cases[] = {
        {"no last name", QStringLiteral("علی"), QString(), QString(), MsgPersonLastNameEmpty, "DBEditLastName"},
        {"no first name", QString(), QStringLiteral("رضایی"), QString(), MsgFirstNameEmpty, "DBEditFirstName"},
        {"invalid national code", QStringLiteral("علی"), QStringLiteral("رضایی"), QStringLiteral("0013542418"),
         MsgNationalCodeInvalid, "DBEditNationalIdentity"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        key(Qt::Key_F3);
        type(c.first);
        typeInto(window->editor(QStringLiteral("LastName")), c.last);
        typeInto(window->editor(QStringLiteral("NationalIdentity")), c.identity);
        // Leaves the boxes under test before saving, so that the focus found afterwards was put
        // there by the refusal.
        window->editor(QStringLiteral("Mobile"))->setFocus();
        dialogs.clear();
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.lastText(), c.message);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.box);
        // Gives up the refused row; otherwise the next F3 would meet a row still being edited, and
        // the final count of 0 could not be relied on.
        key(Qt::Key_F4);
    }
    EXPECT_EQ(count(QStringLiteral("Jobs_People")), 0);
}

// TEST_P bodies run once their suite is instantiated; the engine supplied here is what GetParam()
// hands to the server in the year fixture.
INSTANTIATE_ON_SQLITE(PeopleWindow);

} // namespace
