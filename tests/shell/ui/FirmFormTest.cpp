/*
 * Drives the firm and fiscal period window by keyboard and mouse over a main database that starts
 * empty, then checks the table's state, the stored rows and the dialog texts. The fixture connects
 * the data module before it creates the form, and activates the form because keys are sent to the
 * focused widget. A pinned clock fixes the year that new periods propose. Firms come either from
 * typing them in or straight from the database, and the latter needs a requery before the form
 * sees them. A separate test covers the year range and file name helpers without a form.
 */
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/DmRulesFirmPeriodUsers.h"
#include "data/ThreadUnit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SolarDateEdit.h"
#include "shell/FirmFormUnit.h"
#include "shell/ShellTestSupport.h"
#include "shell/ui/FirmForm.h"
#include "support/PinnedClock.h"
#include "support/ui/Keys.h"

namespace {

const QString FirmName = QStringLiteral("فروشگاه نمونه");

// The form over an empty main database on SQLite, shown as the selection window shows it.
class FirmForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createMain());
        CurrentConnInfo = dbs.on(QString());
        ASSERT_TRUE(TMethods::ConnectToMainDataBase(dbs.on(MainDataBaseName)));
        form = std::make_unique<TfrmFirm>();
        form->show();
        QApplication::setActiveWindow(form.get());
        // Qt reports no focus widget without an active window, so the tests wait here before they
        // send keys or compare the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override { form.reset(); }

    void key(Qt::Key k)
    {
        // With nothing focused the key goes to the form itself, so its function keys still arrive.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, k);
    }
    // A firm typed in and saved with F3 ... F2.
    void newFirm(const QString &name, const QString &latin)
    {
        // F3 must start an insert and put the focus in the firm name; the checks stop the helper
        // if it does not. They return only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The Persian name needs typeText, while keyClicks is enough for
        // the Latin one.
        key(Qt::Key_F3);
        ASSERT_EQ(module.Tbl_Firm.state(), DataSet::State::Insert);
        ASSERT_EQ(QApplication::focusWidget(), form->DbEditFirmName);
        typeText(form->DbEditFirmName, name);
        form->DBEditLatinName->setFocus();
        QTest::keyClicks(form->DBEditLatinName, latin);
        key(Qt::Key_F2);
    }

    ShellDataBases dbs{DbEngine::SQLite};
    ScriptedDialogs dialogs;
    RecordedEndProgram ended;
    // New periods propose the year of this date, so without the pin the expected 1403 would hold
    // only during that year.
    PinnedClock clock{QDateTime(QDate(2024, 6, 1), QTime(9, 0))}; // 1403/03/12
    TDataModule module;
    std::unique_ptr<TfrmFirm> form;
};

} // namespace

TEST_F(FirmForm, OpensOnTheFirmPageWithItsCaptionsAndHiddenColumns)
{
    EXPECT_EQ(form->pgCtrlFirm->currentIndex(), 0);
    EXPECT_EQ(form->windowTitle(), FirmPageCaption);
    EXPECT_TRUE(form->SpeedBtnPeriod->isVisible());
    EXPECT_FALSE(form->SpeedBtnFirm->isVisible());
    EXPECT_FALSE(form->SpeedBtnDeleteImage->isEnabled());
    EXPECT_FALSE(form->DbComboBoxFirmType->isVisible());
    EXPECT_EQ(form->DBGridFirm->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("کد واحد شغلي"));
    // Columns 9 to 15 are hidden and 8 is the last one shown before them, so both sides of the
    // boundary are checked.
    for (int column = 9; column < 16; ++column)
        EXPECT_TRUE(form->DBGridFirm->isColumnHidden(column)) << column;
    EXPECT_FALSE(form->DBGridFirm->isColumnHidden(8));
    EXPECT_TRUE(form->DBGridPeriod->isColumnHidden(1));
}

TEST_F(FirmForm, KeysMakeAFirmThenAPeriodWhoseYearDatabaseIsCreated)
{
    ASSERT_NO_FATAL_FAILURE(newFirm(FirmName, QStringLiteral("Shop")));
    EXPECT_EQ(module.Tbl_Firm.state(), DataSet::State::Browse);
    // Only the two names were typed. Code 1 and the firm type are filled in by the save.
    EXPECT_EQ(dbs.rows(MainDataBaseName, QStringLiteral("SELECT Firm_Code, Firm_Name, Latin_Name, Firm_Type FROM Firm2")),
              (QList<QStringList>{{QStringLiteral("1"), FirmName, QStringLiteral("Shop"), DefaultFirmType}}));

    QTest::mouseClick(form->SpeedBtnPeriod, Qt::LeftButton);
    ASSERT_EQ(form->pgCtrlFirm->currentIndex(), 1);
    EXPECT_EQ(form->windowTitle(), PeriodPageCaptionOpen + FirmName + PeriodPageCaptionClose);
    key(Qt::Key_F3);
    ASSERT_EQ(module.Tbl_Period.state(), DataSet::State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), form->DbEditPeriod);
    EXPECT_EQ(form->DbEditPeriod->text(), QStringLiteral("1403"));
    EXPECT_EQ(form->DbEditBeginDate->date(), QStringLiteral("1403/01/01"));
    // 1403 is a leap year, so its last month has 30 days.
    EXPECT_EQ(form->DbEditEndDate->date(), QStringLiteral("1403/12/30"));

    // The proposed year is selected: the digits typed replace it. Letters and Backspace never reach
    // the year box; leaving it sets the typed year's range.
    QTest::keyClicks(form->DbEditPeriod, QStringLiteral("14x02"));
    // Of the five keys above, the x is dropped and 1402 remains. Backspace must not shorten it to
    // 140.
    QTest::keyClick(form->DbEditPeriod, Qt::Key_Backspace);
    EXPECT_EQ(form->DbEditPeriod->text(), QStringLiteral("1402"));
    // A Persian keyboard's digits are the same digits.
    form->DbEditPeriod->selectAll();
    typeText(form->DbEditPeriod, QStringLiteral("۱۴۰۱"));
    EXPECT_EQ(form->DbEditPeriod->text(), QStringLiteral("1401"));
    // Clicked into again, the box selects its year for the digits typed.
    QTest::mouseClick(form->DbEditPeriodDesc, Qt::LeftButton);
    QTest::mouseClick(form->DbEditPeriod, Qt::LeftButton);
    // Lets events queued by the click run first, so the year is selected before the digits arrive
    // and they replace it instead of adding to it.
    QTest::qWait(0);
    QTest::keyClicks(form->DbEditPeriod, QStringLiteral("1402"));
    // Return leaves the box, which sets the range again. 1402 is not a leap year, so the end moves
    // from the proposed 1403/12/30 to 1402/12/29.
    key(Qt::Key_Return);
    EXPECT_EQ(module.Tbl_Period.value(QStringLiteral("Begin_Period")).asString(), QStringLiteral("1402/01/01"));
    EXPECT_EQ(module.Tbl_Period.value(QStringLiteral("End_Period")).asString(), QStringLiteral("1402/12/29"));

    key(Qt::Key_F2);
    // Creating the year's database takes time, so the test waits up to two minutes for the message
    // that reports it. The database name is the Latin name followed by the year: Shop and 1402
    // give Shop1402.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages().isEmpty(); }, 120000));
    EXPECT_EQ(dialogs.texts(), QStringList{YearCreatedOpenText + QStringLiteral("Shop1402") + YearCreatedCloseText});
    bool exists = false;
    // The return value says whether the check could be made; the answer itself comes back in
    // exists.
    ASSERT_TRUE(TMethods::CheckDataBaseExists(dbs.on(QStringLiteral("Shop1402")), exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(dbs.rows(MainDataBaseName, QStringLiteral("SELECT Firm_Code, Fiscal_Year, Begin_Period, End_Period FROM Financial_Period2")),
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("1402"), QStringLiteral("1402/01/01"),
                                   QStringLiteral("1402/12/29")}}));
}

TEST_F(FirmForm, PagesAreNotLeftWithUnsavedRowsOrWithoutAFirm)
{
    QTest::mouseClick(form->SpeedBtnPeriod, Qt::LeftButton);
    EXPECT_EQ(form->pgCtrlFirm->currentIndex(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgNoFirmDefined});

    dialogs.clear();
    key(Qt::Key_F3);
    QTest::mouseClick(form->SpeedBtnPeriod, Qt::LeftButton);
    EXPECT_EQ(form->pgCtrlFirm->currentIndex(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgFinishFirmChanges});
    // F4 gives up the unsaved firm. Otherwise the next attempt to change the page would be refused
    // for the same reason.
    key(Qt::Key_F4);

    dbs.addFirm(5, FirmName, QStringLiteral("ABC"));
    dbs.addPeriod(5, QStringLiteral("1403"));
    // The firm was written past the table, so the table must read the database again before the
    // form can open its periods.
    module.Tbl_Firm.requery();
    QTest::mouseClick(form->SpeedBtnPeriod, Qt::LeftButton);
    ASSERT_EQ(form->pgCtrlFirm->currentIndex(), 1);
    dialogs.clear();
    key(Qt::Key_F3);
    QTest::mouseClick(form->SpeedBtnFirm, Qt::LeftButton);
    EXPECT_EQ(form->pgCtrlFirm->currentIndex(), 1);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgFinishPeriodChanges});
}

TEST_F(FirmForm, ARefusedFirmShowsTheRulesMessageAndFocusesTheBox)
{
    key(Qt::Key_F3);
    // The name stays empty, and the focus is moved away from it so that finding it there after the
    // refused save means something.
    form->DBEditLatinName->setFocus();
    QTest::keyClicks(form->DBEditLatinName, QStringLiteral("Abc"));
    key(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgFirmNameEmpty});
    EXPECT_EQ(QApplication::focusWidget(), form->DbEditFirmName);
    EXPECT_EQ(module.Tbl_Firm.state(), DataSet::State::Insert);
}

TEST_F(FirmForm, ALogoIsAJpegFileStoredInTheRowAndShown)
{
    dbs.addFirm(5, FirmName, QStringLiteral("ABC"));
    module.Tbl_Firm.requery();
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // Both files hold the same JPEG picture, so only the name can decide: .JpG is accepted
    // whatever its case, and .jpeg is refused.
    const QString jpg = dir.filePath(QStringLiteral("logo.JpG"));
    const QString jpeg = dir.filePath(QStringLiteral("logo.jpeg"));
    ASSERT_TRUE(picture.save(jpg, "JPEG"));
    ASSERT_TRUE(picture.save(jpeg, "JPEG"));

    QString chosen = jpeg;
    // Replaces the file dialog. It captures chosen by reference, so the later assignment changes
    // what the next click picks.
    form->PickImageFile = [&chosen](const QString &filter) {
        EXPECT_EQ(filter, JpegFileFilter);
        return chosen;
    };
    QTest::mouseClick(form->SpeedBtnSelectNewImage, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{MsgOnlyJpegPictures});
    EXPECT_TRUE(module.Tbl_Firm.value(QStringLiteral("Arm")).isNull());

    dialogs.clear();
    chosen = jpg;
    QTest::mouseClick(form->SpeedBtnSelectNewImage, Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts().isEmpty()); // saved without the row-save question
    // Read from the database to show that the picture was saved at once. value(0) gives an empty
    // default for a missing row, so the test would fail there rather than crash.
    EXPECT_FALSE(dbs.rows(MainDataBaseName, QStringLiteral("SELECT Arm FROM Firm2")).value(0).value(0).isEmpty());
    EXPECT_TRUE(form->SpeedBtnDeleteImage->isEnabled());
    EXPECT_FALSE(form->ImgArm->pixmap().isNull());
    EXPECT_EQ(FirmLogo.size(), picture.size());

    QTest::mouseClick(form->SpeedBtnDeleteImage, Qt::LeftButton);
    EXPECT_TRUE(module.Tbl_Firm.value(QStringLiteral("Arm")).isNull());
    EXPECT_FALSE(form->SpeedBtnDeleteImage->isEnabled());
    EXPECT_TRUE(form->ImgArm->pixmap().isNull());
    EXPECT_FALSE(FirmLogo.isNull()); // the logo in use stays until the next choice
}

TEST(FirmFormUnit, AWholeYearEndsOnTheLastDayOfEsfand)
{
    // 1399 and 1403 are leap years and end on the 30th; 1402 and 1404 end on the 29th, so both
    // neighbours of 1403 are covered.
    const struct {
        int year;
        const char *end;
    } cases[] = {{1403, "1403/12/30"}, {1404, "1404/12/29"}, {1402, "1402/12/29"}, {1399, "1399/12/30"}};
    for (const auto &c : cases) {
        QString begin, end;
        WholeYearRange(c.year, begin, end);
        EXPECT_EQ(begin, QString::number(c.year) + QStringLiteral("/01/01"));
        EXPECT_EQ(end, QLatin1String(c.end)) << c.year;
    }
    EXPECT_TRUE(IsJpegFileName(QStringLiteral("/a/b.jpg")));
    EXPECT_TRUE(IsJpegFileName(QStringLiteral("/a/b.JPG")));
    EXPECT_FALSE(IsJpegFileName(QStringLiteral("/a/b.jpeg")));
    // Without a dot, jpg is the whole file name and not an extension.
    EXPECT_FALSE(IsJpegFileName(QStringLiteral("/a/jpg")));
}

namespace {

// A click into the Latin name of a firm being edited: the box has the focus, its text is selected
// and the keyboard is English, as when it is entered from the keyboard.
TEST_F(FirmForm, AClickIntoTheLatinNameTakesTheFocusAndSelectsIt)
{
    ASSERT_NO_FATAL_FAILURE(newFirm(FirmName, QStringLiteral("Shop")));
    key(Qt::Key_F3);
    ASSERT_EQ(module.Tbl_Firm.state(), DataSet::State::Insert);
    typeText(form->DbEditFirmName, FirmName);
    form->DBEditLatinName->setText(QStringLiteral("Abc"));
    // A point 5 pixels inside the box at half its height, turned into form coordinates because the
    // click below goes to the native window. Qt then finds the widget under it and moves the focus
    // as for a real click, which a click sent straight to the box would not show.
    const QPoint at = form->DBEditLatinName->mapTo(form.get(), QPoint(5, form->DBEditLatinName->height() / 2));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // Handles what the click left in the queue before the focus and the selection are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form->DBEditLatinName);
    EXPECT_EQ(form->DBEditLatinName->selectionStart(), 0);
    EXPECT_TRUE(form->DBEditLatinName->selectedText().startsWith(QStringLiteral("Abc")));
    EXPECT_EQ(form->LblLanguage->text(), QStringLiteral("EN"));
}

} // namespace
