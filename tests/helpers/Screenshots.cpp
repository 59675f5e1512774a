// Pictures of every window of the program over a demo year, for looking at their layouts: each
// window is shown as the program shows it and saved as a PNG named after it. Run under a real
// X server (tools/screenshots.sh starts one with Xvfb); the pictures go to TARNOLIS_SHOTS.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextStream>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "GuideBook.h"

#include "accounting/ui/ChecksBookForm.h"
#include "accounting/ui/GeneralAccountsForm.h"
#include "accounting/ui/JobBankForm.h"
#include "accounting/ui/OperationForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "accounting/ui/SelectChequeForm.h"
#include "accounting/ui/SelectPeopleForm.h"
#include "accounting/ui/SubsidiaryAccountsForm.h"
#include "common/MessageDlgUnit.h"
#include "common/ui/MessageDlgForm.h"
#include "data/MethodsGoodsBalance.h"
#include "data/TradeRulesFixture.h"
#include "data/ui/JobPeopleForm.h"
#include "data/ui/JobSearchTelBookForm.h"
#include "data/ui/JobTelBookForm.h"
#include "data/ui/ProgressForm.h"
#include "data/ui/SelectCityForm.h"
#include "data/ui/UnitsForm.h"
#include "data/ui/WarehousesForm.h"
#include "reports/ReportEngine.h"
#include "reports/ui/FinancialStatementsForm.h"
#include "reports/ui/ReportOptionsForm.h"
#include "reports/ui/RpPreviewForm.h"
#include "reports/ui/RpSetupForm.h"
#include "reports/ui/RpStatusForm.h"
#include "reports/ui/SelectJobsReportsForm.h"
#include "reports/ui/SelectReportsForm.h"
#include "shell/ShellTestSupport.h"
#include "shell/ui/AccountCodeLenForm.h"
#include "shell/ui/ConfirmCloseForm.h"
#include "shell/ui/ContactUsForm.h"
#include "shell/ui/DefineUsersForm.h"
#include "shell/ui/FirmForm.h"
#include "shell/ui/JobsForm.h"
#include "shell/ui/LoginForm.h"
#include "shell/ui/MainForm.h"
#include "shell/ui/SelectFirmPeriodForm.h"
#include "shell/ui/SplashForm.h"
#include "shell/ui/SystemSettingsForm.h"
#include "shell/ui/TipOfTheDayForm.h"
#include "shell/ui/ToDoJobsForm.h"
#include "shell/ui/UsersListForm.h"
#include "shell/ui/WarnToDoJobsForm.h"
#include "trade/ui/JobDepreciationExpenseForm.h"
#include "trade/ui/JobExpenseForm.h"
#include "accounting/ui/AccDocumentForm.h"
#include "accounting/ui/AccDocServicesForm.h"
#include "trade/ui/JobInstallmentForm.h"
#include "trade/ui/JobPurchaseCheckoutForm.h"
#include "trade/ui/JobPurchaseForm.h"
#include "trade/ui/JobPurchaseReviewForm.h"
#include "trade/ui/JobReviewInstallmentForm.h"
#include "trade/ui/JobSaleCheckoutForm.h"
#include "trade/ui/JobsReceivedChequesForm.h"
#include "trade/ui/MoneyTransferForm.h"
#include "trade/ui/WarnDueDateForm.h"
#include "trade/ui/WarnStockShortageForm.h"
#include "trade/ui/JobSaleForm.h"
#include "trade/ui/JobSaleReviewForm.h"
#include "trade/ui/SettlementForm.h"
#include "stock/ui/CloseOpenAccountsForm.h"
#include "support/ScriptedDialogs.h"

namespace {

// Shows the window as the program does, lets it settle and keeps its picture.
void shootInto(const QString &folder, const QString &name, QWidget *window)
{
    // A failed wait or save is only an EXPECT, so one bad window marks the test as failed while
    // the pictures of the remaining windows are still made.
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << name.toStdString();
    // An exposed window may still have layout and paint events queued. This wait runs the event
    // loop for 150 ms, so they are handled before the grab.
    QTest::qWait(150);
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    // grab() renders the widget itself instead of copying the screen, so another window lying on
    // top does not get into the picture. save() picks the PNG format from the file suffix and
    // returns false when the file can't be written.
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    // Hiding leaves the window alive and with its state, so a caller can resize it or turn a page
    // and shoot the same object again.
    window->hide();
}

// What a keyboard user meets in a window, as text to compare between builds: its size, every
// visible caption in reading order (top to bottom, right to left), the default button, and the
// fields Tab walks through from the first one until it comes round again.
QString walkOf(QWidget *window)
{
    // The window must already be on screen and laid out, since the sizes and positions are read
    // from live widgets. The walk presses real Tab keys and leaves the focus elsewhere, so
    // anything that depends on the first focus has to be done before it.
    QStringList lines;
    lines << QStringLiteral("size %1x%2").arg(window->width()).arg(window->height());
    // Positions are relative to the window's own top left corner, not to the parent or the screen,
    // so the text does not change with where the window was placed. A button at (10, 20) measuring
    // 80 by 24 gives "@10,20 80x24".
    const auto where = [window](QWidget *w) {
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        return QStringLiteral("@%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
    };
    // An empty result means the widget has nothing to read, and the listing below leaves it out.
    // Line edits and combos return a prefix even when blank, so empty fields stay in the listing.
    const auto textOf = [](QWidget *w) -> QString {
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        // The marks are appended in a fixed order: a checked, disabled box captioned Cash gives
        // "Cash [x] (off)". A plain enabled button that has only an icon returns an empty text and
        // drops out, while a checkable one still shows its mark.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->text() + (b->isCheckable() ? (b->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) : QString())
                   + (b->isEnabled() ? QString() : QStringLiteral(" (off)"));
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return QStringLiteral("box ") + g->title() + (g->isEnabled() ? QString() : QStringLiteral(" (off)"));
        if (auto *c = qobject_cast<QComboBox *>(w))
            return QStringLiteral("combo ") + c->currentText();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return QStringLiteral("edit '") + e->text() + QLatin1Char('\'') + (e->isEnabled() ? QString() : QStringLiteral(" (off)"));
        // Captions of all the tabs go on one line with the current index, for example "tabs A|B|C
        // at 1" when B is open. The fields of the other pages are hidden and don't appear in the
        // listing.
        if (auto *t = qobject_cast<QTabWidget *>(w)) {
            QStringList tabs;
            for (int i = 0; i < t->count(); ++i)
                tabs << t->tabText(i);
            return QStringLiteral("tabs ") + tabs.join(QLatin1Char('|')) + QStringLiteral(" at ") + QString::number(t->currentIndex());
        }
        return QString();
    };
    QList<QWidget *> shown;
    // isVisibleTo() asks whether the widget would show if the window did, so anything hidden by
    // itself or by a parent between it and the window is left out. The search goes through all
    // levels of children, not just the direct ones.
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisibleTo(window) && !textOf(w).isEmpty())
            shown << w;
    // Widgets are compared by their top right corner, because reading starts at the right. With
    // right edges at 300 and 120 on the same y, the one at 300 comes first. The top edge decides
    // before that, so even one pixel of difference in y puts the higher widget first. Equal
    // corners keep the order of findChildren, which makes the output repeatable.
    std::stable_sort(shown.begin(), shown.end(), [window](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(window, QPoint(a->width(), 0)), pb = b->mapTo(window, QPoint(b->width(), 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() > pb.x();
    });
    // All three texts go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a caption that itself contains something like %2 would be filled in by the
    // next one.
    for (QWidget *w : shown)
        lines << QStringLiteral("  %1 %2 %3").arg(w->objectName(), textOf(w), where(w));
    // Visibility is not checked here, so a default button on a hidden page is listed as well.
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->isDefault())
            lines << QStringLiteral("default ") + b->objectName() + QLatin1Char(' ') + b->text();
    // A widget without an object name takes the name of its nearest named ancestor, and the class
    // name tells it from that ancestor: an unnamed line edit inside a widget called box1 gives
    // "box1 QLineEdit".
    const auto nameOf = [](QWidget *w) {
        QString name;
        for (QWidget *p = w; p && name.isEmpty(); p = p->parentWidget())
            name = p->objectName();
        return name + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
    };
    // The window's own focus (a private X server may give no window the keyboard), else the
    // first field Tab would reach.
    QWidget *first = window->focusWidget();
    // The focus chain is a ring that passes through the window itself, so coming back to the
    // window ends the search when no field accepts Tab. The loop is skipped altogether when the
    // window already has a focus widget. Widgets with a focus proxy are passed over, as they would
    // hand the focus to another widget.
    for (QWidget *w = window->nextInFocusChain(); !first && w != window; w = w->nextInFocusChain())
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            // setFocus() records the window's focus widget even when the window is not the active
            // one. Reading it back through focusWidget() gives the widget that really took the
            // focus.
            w->setFocus(Qt::TabFocusReason);
            first = window->focusWidget();
        }
    lines << QStringLiteral("first ") + (first ? nameOf(first) : QStringLiteral("none"));
    lines << QStringLiteral("tab order:");
    QWidget *at = first;
    // Fields A, B, C and back to A print three lines and stop. If Tab falls into a smaller ring
    // that never returns to the first field, such as A, B, C, B, neither test below would end the
    // walk, so 120 steps is the ceiling.
    for (int step = 0; at && step < 120; ++step) {
        lines << QStringLiteral("  ") + nameOf(at);
        QWidget *was = at;
        // The key goes through the widget's own event handling instead of a lookup in the focus
        // chain, so a field that keeps Tab for itself shows up as the place where the walk stops.
        QTest::keyClick(at, Qt::Key_Tab);
        at = window->focusWidget();
        if (at == first || at == was) // round again, or nowhere further
            break;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Shows the window, walks it by keyboard into name.txt and keeps its picture.
void shootAndWalk(const QString &folder, const QString &name, QWidget *window)
{
    // These steps repeat shootInto() because that function hides the window at its end, and the
    // walk needs it still shown.
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << name.toStdString();
    QTest::qWait(150);
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    // The picture is taken before the walk, while the focus is still where the window opened with
    // it.
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    QFile walk(QDir(folder).filePath(name + QStringLiteral(".txt")));
    // An ASSERT in a void helper leaves only the helper. The calling test goes on with its next
    // window, and the failure is still recorded.
    ASSERT_TRUE(walk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The stream is a temporary, so it flushes into the file at the end of this statement, before
    // the file object closes at the end of the function.
    QTextStream(&walk) << walkOf(window);
    window->hide();
}

// Fixture of the parameterised tests, built on the trade rules year, which supplies the buyer and
// seller codes used here. Each test gets a fresh fixture, so SetUp() fills the demo year again
// before each of them and rows changed by one test don't carry over in the fixture's own members.
class Screenshots : public TradeRulesYear
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function returns only from that function. This wrapper
        // stops SetUp() too, so the demo data is not written over a year that failed to open. The
        // same holds for demoYear() below.
        ASSERT_NO_FATAL_FAILURE(TradeRulesYear::SetUp());
        folder = qEnvironmentVariable("TARNOLIS_SHOTS", QStringLiteral("/tmp/tarnolis-shots"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Rights are kept in two places, the global array and the session, and both are filled
        // before any window is built. The loop grants the session's rights 2 to 49 inclusive.
        AccessRights.fill(true);
        for (int right = 2; right <= 49; ++right)
            module.Session.SetRight(right, true);
        BusinessKind = TradingBusiness;
        BarcodeEnabled = true;
        CompanyInfo.CompanyName = QStringLiteral("فروشگاه نمونه");
        ASSERT_NO_FATAL_FAILURE(demoYear());
        // The tip of the day's frames, as the build puts them beside the program.
        QString error;
        ASSERT_TRUE(WriteTipFrames(QStringLiteral(TARNOLIS_SOURCE_DIR "/guide/pictures"), DataRoot() + QStringLiteral("images"),
                                   100, &error))
            << error.toStdString();
    }

    // Persian names everywhere, a few more goods, people and documents.
    void demoYear()
    {
        // The account is renamed, not added: code 401 has to exist in the base year already. An
        // UPDATE that matches no row is not an SQL error, so a changed code in the base fixture
        // would just leave the old names in the pictures.
        exec(QStringLiteral("UPDATE General_Accounts SET GenAcc_Name = 'مواد غذایی', Account_Type = 'کالا', "
                            "Account_Nature = 'افزاينده' WHERE General_Code = 401"));
        exec(QStringLiteral("UPDATE General_Accounts SET GenAcc_Name = 'درآمد خدمات' WHERE General_Code = 201"));
        exec(QStringLiteral("UPDATE General_Accounts SET GenAcc_Name = 'هزینه های جاری' WHERE General_Code = 301"));
        // The row is added only when the group is absent, so this works whether or not the base
        // year has group 4. EveryWindow needs it, as it moves to that group before opening the
        // accounts window. The units further down are added the same way.
        exec(QStringLiteral("INSERT INTO Group_Accounts (Group_Code, Group_Name) SELECT 4, 'موجودی کالا' "
                            "WHERE NOT EXISTS (SELECT 1 FROM Group_Accounts WHERE Group_Code = 4)"));
        // The two prices are repeated in the purchase and sale lines below, so change them
        // together to keep the windows consistent with each other.
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET SubAcc_Name = 'برنج هاشمی درجه یک', Unit_Name = 'کیلوگرم', "
                            "Barcode = '6260000000019', PurchasePrice = 950000, SalePrice = 1150000, PlaceHolder = 'قفسه ۳', "
                            "ReorderLimit = 20 WHERE Sub_Code = 4010001"));
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET SubAcc_Name = 'چای سیاه لاهیجان', Unit_Name = 'بسته' "
                            "WHERE Sub_Code = 4010002"));
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET SubAcc_Name = 'تعمیرات' WHERE Sub_Code = 2010001"));
        exec(QStringLiteral("UPDATE Subsidiary_Accounts SET SubAcc_Name = 'اجاره مغازه' WHERE Sub_Code = 3010001"));
        // There is no WHERE, so every warehouse is renamed: code 1 becomes the main store and any
        // other code the back store, all with the same keeper and location.
        exec(QStringLiteral("UPDATE Jobs_Warehouse SET Warehouse_Name = CASE Warehouse_Code WHEN 1 THEN 'انبار اصلی' "
                            "ELSE 'انبار پشتی' END, Warehouseman_Name = 'محمد کریمی', Location = 'خیابان آزادی'"));
        // The person code comes from the base fixture and is bound as a parameter, so these names
        // follow the buyer whatever code it was given.
        exec(QStringLiteral("UPDATE Jobs_People SET FirstName = 'علی', LastName = 'رضایی', Mobile = '09121234567', "
                            "Address = 'تهران - خیابان انقلاب' WHERE Person_Code = ?"),
             {buyer});
        exec(QStringLiteral("UPDATE Jobs_People SET FirstName = 'حسین', LastName = 'کاظمی', Mobile = '09351234567' "
                            "WHERE Person_Code = ?"),
             {seller});
        exec(QStringLiteral("INSERT INTO Jobs_TelBook (FirstName, LastName, Mobile, Tel, Address) VALUES "
                            "('مریم', 'احمدی', '09131234567', '02166554433', 'اصفهان - چهارباغ')"));
        // The first serial and the sheet count must agree with the leaves inserted next: five
        // sheets from 245101 run to 245105.
        exec(QStringLiteral("INSERT INTO Jobs_ChecksBook (BookNo, FirstSheetSerialNo, NumberOfSheets, Issued_Date, "
                            "Description, Bank_Code) VALUES (1, '245101', 5, '1403/01/02', 'دسته چک جاری', 1)"));
        // Leaf 1 gets serial 245101 and is filled in as an issued cheque of 12500000; leaves 2 to
        // 5 are blank. An empty QVariant is stored as NULL, so a blank leaf has no amount, dates
        // or recipient instead of zeros or empty texts.
        for (int leaf = 1; leaf <= 5; ++leaf)
            exec(QStringLiteral("INSERT INTO Jobs_DetailChecks (BookNo, RowNo, Serial_No, Cheque_Status, Cheque_Amount, "
                                "Cheque_IssueDate, Cheque_DueDate, Recipient) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
                 {leaf, QString::number(245100 + leaf), leaf == 1 ? QStringLiteral("صادر شده") : QStringLiteral("سفيد"),
                  leaf == 1 ? QVariant(qint64(12500000)) : QVariant(), leaf == 1 ? QVariant(QStringLiteral("1403/01/05")) : QVariant(),
                  leaf == 1 ? QVariant(QStringLiteral("1403/02/05")) : QVariant(),
                  leaf == 1 ? QVariant(QStringLiteral("حسین کاظمی")) : QVariant()});
        exec(QStringLiteral("INSERT INTO ToDoJobs (ToDoDescription, ToDoPlace, ToDoDate, ToDoTime, ToDoStatus) VALUES "
                            "('سفارش برنج از پخش', 'دفتر', '1403/01/10', '10:00:00', 'انجام نشده')"));
        // The header goes in before its line, and both carry Purchase_Code 1. The sale below is
        // built the same way with Sale_Code 1.
        exec(QStringLiteral("INSERT INTO Jobs_Purchase (Purchase_Code, Purchase_Date, Entry_Type, EntryType_Tag, Warehouse_Code, "
                            "Person_Code, Doc_Type) VALUES (1, '1403/01/05', 'خرید', 1, 1, ?, 'موقت')"),
             {seller});
        exec(QStringLiteral("INSERT INTO Jobs_Purchase_Detail (Purchase_Code, Entry_No, General_Code, Sub_Code, UnitName, "
                            "Quantity, Price) VALUES (1, 1, 401, 4010001, 'کیلوگرم', 50, 950000)"));
        exec(QStringLiteral("INSERT INTO Jobs_Sale (Sale_Code, Sale_Date, Exit_Type, ExitType_Tag, Warehouse_Code, Person_Code, "
                            "Doc_Type) VALUES (1, '1403/01/06', 'فروش', 1, 1, ?, 'موقت')"),
             {buyer});
        // Three units at 1150000 make 3450000, the amount the settlement window is opened with in
        // the tests. A change to the quantity or the price has to be made there too. The purchase
        // above brings in 50 units of the same goods, enough to cover the sale.
        exec(QStringLiteral("INSERT INTO Jobs_Sale_Detail (Sale_Code, Entry_No, General_Code, Sub_Code, UnitName, Quantity, "
                            "Price) VALUES (1, 1, 401, 4010001, 'کیلوگرم', 3, 1150000)"));
        exec(QStringLiteral("INSERT INTO Units (Unit_Name, UnitLatin_Name) SELECT 'کیلوگرم', 'kg' "
                            "WHERE NOT EXISTS (SELECT 1 FROM Units WHERE Unit_Name = 'کیلوگرم')"));
        exec(QStringLiteral("INSERT INTO Units (Unit_Name, UnitLatin_Name) SELECT 'بسته', 'pack' "
                            "WHERE NOT EXISTS (SELECT 1 FROM Units WHERE Unit_Name = 'بسته')"));
        exec(QStringLiteral("INSERT INTO Jobs (Job_Code, PersonType, FirstName, LastName, OstanCode, JobType) VALUES "
                            "(1, '1', 'رضا', 'محمدی', 14, 'داروخانه')"));
        // The rows above were written by plain SQL, so a table that is already open still holds
        // its earlier result and has to be queried again. Closed tables are skipped; they will
        // read the new rows when they are opened.
        for (DataSet *table : {&module.Tbl_GroupAccounts, &module.Tbl_GeneralAccounts, &module.Tbl_SubsidiaryAccounts,
                               &module.Tbl_JobPeolpe, &module.Tbl_JobsTelBook, &module.Tbl_JobWarehouse, &module.Tbl_Units,
                               &module.Tbl_ToDoJobs, &module.Tbl_Jobs, &module.Tbl_JobSales, &module.Tbl_JobSaleDetail,
                               &module.Tbl_JobPurchase, &module.Tbl_JobPurchaseDetail, &module.Tbl_ChecksBook,
                               &module.Tbl_DetailChecks})
            if (table->isActive())
                ASSERT_TRUE(table->requery());
    }

    void shoot(const QString &name, QWidget *window) { shootInto(folder, name, window); }
    // Builds a window from the given arguments, shoots it and destroys it before returning, so the
    // next window starts without this one around. Use shoot() directly when the window needs some
    // preparation between its construction and the picture.
    template <typename Window, typename... Args> void shootNew(const QString &name, Args &&...args)
    {
        auto window = std::make_unique<Window>(std::forward<Args>(args)...);
        shoot(name, window.get());
    }

    QString folder;
};

// The firm and fiscal-year choice over a main database of two firms and their years.
class ShellScreenshots : public ::testing::Test
{
protected:
    // Globals left by an earlier test in the same process are reset first, then the main database
    // is created and filled, and the program connects to it last, when the firms, years and user
    // are already there.
    void SetUp() override
    {
        ResetSharedGlobals();
        SystemSettingsRecord = TSystemSettings();
        folder = qEnvironmentVariable("TARNOLIS_SHOTS", QStringLiteral("/tmp/tarnolis-shots"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_NO_FATAL_FAILURE(dbs.start());
        ASSERT_NO_FATAL_FAILURE(dbs.createMain());
        dbs.addFirm(100, QStringLiteral("فروشگاه نمونه"), QStringLiteral("SHOP"));
        dbs.addFirm(200, QStringLiteral("تعمیرگاه رضایی"), QStringLiteral("REPAIR"));
        // The first firm gets three fiscal years and the second only one.
        for (const QString &year : {QStringLiteral("1402"), QStringLiteral("1403"), QStringLiteral("1404")})
            dbs.addPeriod(100, year);
        dbs.addPeriod(200, QStringLiteral("1403"));
        dbs.addUser(MainDataBaseName, QStringLiteral("boss"), HashPassword(QStringLiteral("pw")), 0);
        // The saved connection names no database; the main one is named only for the connect call
        // below.
        CurrentConnInfo = dbs.on(QString());
        SaveConnectionInfo(CurrentConnInfo);
        ASSERT_TRUE(TMethods::ConnectToMainDataBase(dbs.on(MainDataBaseName)));
    }

    // Members are destroyed in reverse order, so the data module goes before the databases it was
    // connected to. Keep dbs declared ahead of it.
    ShellDataBases dbs{DbEngine::SQLite};
    ScriptedDialogs dialogs;
    TDataModule module;
    QString folder;
};

// Produces a small report with one boxed cell for the preview window. The drawing is done in the
// print handler, which has to be set before execute() runs. The document is taken out of the
// canvas at the end, since the canvas is a local and is gone once the function returns.
std::shared_ptr<ReportDocument> DemoReport()
{
    ReportCanvas rp;
    rp.events.print = [](ReportCanvas &r) {
        r.setTab(1, TabJustify::Right, 10, 5, BoxAll, 10);
        r.printTab(QStringLiteral("گزارش نمونه"));
    };
    rp.execute();
    return rp.takeDocument();
}

// Goes through the windows one after another over the same demo year. Steps that later windows
// rely on, such as finding the account group or making the goods statistics, are ASSERTs and end
// the test; a failed picture does not.
TEST_P(Screenshots, EveryWindow)
{
    // the shell
    {
        // The block destroys the main window before the next one is opened. The size is fixed at
        // 1280 by 800, so its picture does not depend on the window's own default.
        TfrmMain main;
        main.resize(1280, 800);
        main.ManageMenues();
        shoot(QStringLiteral("MainForm"), &main);
    }
    shootNew<TfrmSplash>(QStringLiteral("Splash"));
    shootNew<TFrmLogin>(QStringLiteral("Login"), QStringList{QStringLiteral("مدیر"), QStringLiteral("صندوقدار")},
                        QStringLiteral("مدیر"));
    shootNew<TFrmClose>(QStringLiteral("ConfirmClose"));
    shootNew<TFrmSystemSettings>(QStringLiteral("SystemSettings"));
    shootNew<TfrmAccountCodeLen>(QStringLiteral("AccountCodeLen"));
    shootNew<TfrmJobs>(QStringLiteral("Jobs"));
    shootNew<TfrmToDoJobs>(QStringLiteral("ToDoJobs"));
    shootNew<TFrmWarnToDoJobs>(QStringLiteral("WarnToDoJobs"));
    {
        // The tips beside the frames now: the main window, shown above, would have shown one.
        ASSERT_TRUE(QDir().mkpath(DataRoot() + QStringLiteral("Data")));
        // QFile::copy() never overwrites, so this also fails when the tips file is already in the
        // data folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNOLIS_SOURCE_DIR "/guide/data/TipsOfTheDay.ini"),
                                DataRoot() + QStringLiteral("Data/TipsOfTheDay.ini")));
        shootNew<TfrmTipOfTheDay>(QStringLiteral("TipOfTheDay"));
    }
    shootNew<TFrmAboutUs>(QStringLiteral("AboutUs"));
    shootNew<TFrmContactUs>(QStringLiteral("ContactUs"));
    shootNew<TFrmDefineUsers>(QStringLiteral("DefineUsers"));
    shootNew<TFrmUsersList>(QStringLiteral("UsersList"), std::function<void()>());
    shootNew<TMessageForm>(QStringLiteral("MessageDialog"), QStringLiteral("تغييرات رديف ثبت شوند؟"), mtConfirmation,
                           mbYes | mbNo);

    // master data
    shootNew<TfrmUnits>(QStringLiteral("Units"));
    shootNew<TfrmWarehouses>(QStringLiteral("Warehouses"));
    shootNew<TfrmJobPeople>(QStringLiteral("JobPeople"));
    shootNew<TfrmJobTelBook>(QStringLiteral("JobTelBook"));
    shootNew<TfrmJobSearchTelBook>(QStringLiteral("JobSearchTelBook"));
    shootNew<TFrmSelectCity>(QStringLiteral("SelectCity"), qint64(14));
    shootNew<TFrmShowProgress>(QStringLiteral("ShowProgress"));

    // the chart of accounts and the pickers
    ASSERT_TRUE(module.Tbl_GroupAccounts.locate(QStringLiteral("Group_Code"), 4));
    {
        // The current group is 4 at this point, from the locate() above. The subsidiary window is
        // obtained from the general accounts window, so it is shot inside the block while that
        // window still exists.
        TfrmGeneralAccount generals;
        shoot(QStringLiteral("GeneralAccounts"), &generals);
        shoot(QStringLiteral("SubsidiaryAccounts"), generals.SubsidiaryWindow());
    }
    // A new window is built for each level, and the level's name ends the file name, as in
    // SearchAccountsGroup.
    for (const auto &[level, name] : {std::pair{Group, "Group"}, std::pair{General, "General"},
                                      std::pair{Subsidiary, "Subsidiary"}, std::pair{Detail, "Detail"}})
        shootNew<TfrmSearchAccounts>(QStringLiteral("SearchAccounts") + QLatin1String(name), level);
    shootNew<TFrmSelectPeople>(QStringLiteral("SelectPeople"), ptAll);
    // The statistics are made before the window that shows them is opened, and a result of zero or
    // less stops the test instead of giving a picture of an empty list.
    ASSERT_GT(TMethods::MakeGoodsStatistics(SqlCondition(), QString(), QString()), 0);
    shootNew<TFrmOperation>(QStringLiteral("GoodsStatistics"));

    // trade
    shootNew<TfrmJobSale>(QStringLiteral("JobSale"));
    shootNew<TfrmJobPurchase>(QStringLiteral("JobPurchase"));
    shootNew<TfrmJobSaleReview>(QStringLiteral("JobSaleReview"));
    // Invoice 1 of the demo year with its buyer, date and total: 3 units at 1150000 are 3450000.
    shootNew<TFrmSettlement>(QStringLiteral("Settlement"),
                             TSettlementInvoice{TSettlementKind::Sale, 1, buyer, QStringLiteral("1403/01/06"), 3450000});
    shootNew<TfrmJobPurchaseReview>(QStringLiteral("JobPurchaseReview"));
    shootNew<TfrmJobExpense>(QStringLiteral("JobExpense"));
    shootNew<TfrmJobDepreciationExpense>(QStringLiteral("JobDepreciationExpense"));

    // accounting documents
    shootNew<TfrmAccDocument>(QStringLiteral("AccDocument"));
    shootNew<TFrmDisplayDocs>(QStringLiteral("DisplayDocs"));
    // The callback accepts any document number, so the window can be built without the documents
    // window behind it.
    shootNew<TFrmSearchAccDocuments>(QStringLiteral("SearchAccDocuments"), [](std::int64_t) { return true; });
    shootNew<TFrmLedgerDocs>(QStringLiteral("LedgerDocs"));

    // treasury
    shootNew<TfrmJobsBank>(QStringLiteral("JobsBank"));
    shootNew<TFrmChecksBook>(QStringLiteral("ChecksBook"));
    shootNew<TFrmJobsReceivedCheques>(QStringLiteral("JobsReceivedCheques"));
    shootNew<TfrmJobInstallment>(QStringLiteral("JobInstallment"));
    shootNew<TfrmJobReviewInstallment>(QStringLiteral("JobReviewInstallment"));
    shootNew<TFrmJobSaleCheckout>(QStringLiteral("JobSaleCheckout"));
    shootNew<TFrmJobPurchaseCheckout>(QStringLiteral("JobPurchaseCheckout"));
    shootNew<TFrmMoneyTransfer>(QStringLiteral("MoneyTransfer"));
    shootNew<TFrmWarnDueDate>(QStringLiteral("WarnDueDate"));
    shootNew<TFrmWarnStockShortage>(QStringLiteral("WarnStockShortage"));

    // reports
    shootNew<TFrmReportOptions>(QStringLiteral("ReportOptions"), NonReport);
    shootNew<TRpFrmSetup>(QStringLiteral("ReportSetup"), false, 3);
    shootNew<TRpFrmStatus>(QStringLiteral("ReportStatus"));
    shootNew<TRpFrmPreview>(QStringLiteral("ReportPreview"), DemoReport());
    // The mode is padded to two digits, so mode 3 gives TradeReports03 and the files sort in the
    // order of the modes.
    for (int mode = 0; mode < TradeReportModeCount; ++mode)
        shootNew<TFrmSelectJobsReports>(QStringLiteral("TradeReports%1").arg(mode, 2, 10, QLatin1Char('0')), TTradeReportMode(mode),
                                        CurrentTradeReportContext());
    // Both ends are included, and the loop counts on the page constants being consecutive. A new
    // window for each page keeps the choices made on one from showing on the next.
    for (int page = TFrmSelectReports::LedgersPage; page <= TFrmSelectReports::CapitalBillPage; ++page) {
        TFrmSelectReports accounting;
        accounting.SetActivePage(page);
        shoot(QStringLiteral("AccountingReports%1").arg(page), &accounting);
    }
    shootNew<TFrmSelectFinancialStatementReports>(QStringLiteral("FinancialStatements"), module.Session);
    shootNew<TFrmSelectCheque>(QStringLiteral("SelectCheque"));
    {
        TFrmCloseOpenAccounts opening;
        opening.ShowPage(2, CloseOpenAccountsCaption);
        shoot(QStringLiteral("CloseOpenAccounts"), &opening);
    }
}

TEST_F(ShellScreenshots, FirmAndYearChoice)
{
    {
        TFrmSelectFirmPeriod choice(true);
        // The window is shown before the row is chosen, so the selection is made in a live window.
        // The show() inside shootInto() then changes nothing, as it is already visible.
        choice.show();
        choice.DBLkupLstBoxFirm->setCurrentRow(0);
        shootInto(folder, QStringLiteral("SelectFirmPeriod"), &choice);
    }
    TfrmFirm firms;
    shootInto(folder, QStringLiteral("FirmForm"), &firms);
    // The first picture left the window hidden, so it is shown again before the page is turned.
    // Both pictures come from the same object.
    firms.show();
    firms.SetActivePage(1);
    shootInto(folder, QStringLiteral("FirmFormPeriods"), &firms);
}

// The invoice windows with every button they can show, at the window's own size and at the
// common laptop screens.
TEST_P(Screenshots, TradeWindowsOnSmallScreens)
{
    // The first picture is taken before any resize, as the window's own size is lost afterwards.
    // The others carry the size in their name, such as JobSale-1024x768. A window can't shrink
    // below its minimum size, so a picture larger than its name says shows a layout that doesn't
    // fit. The plain names match those of EveryWindow, and the test that runs later replaces the
    // files.
    const auto shootSizes = [this](const QString &name, QWidget *window) {
        shoot(name, window);
        for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
            window->resize(size);
            shoot(name + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()), window);
        }
    };
    {
        TfrmJobSale sale;
        shootSizes(QStringLiteral("JobSale"), &sale);
    }
    {
        TfrmJobPurchase purchase;
        shootSizes(QStringLiteral("JobPurchase"), &purchase);
    }
    {
        TfrmJobSaleReview review;
        shootSizes(QStringLiteral("JobSaleReview"), &review);
    }
    shootNew<TFrmSettlement>(QStringLiteral("Settlement"),
                             TSettlementInvoice{TSettlementKind::Sale, 1, buyer, QStringLiteral("1403/01/06"), 3450000});
}

// The report selection windows on every page and choice, each with its keyboard walk beside it.
TEST_P(Screenshots, SelectionWindows)
{
    for (int mode = 0; mode < TradeReportModeCount; ++mode) {
        // The window lives for one round only, so the Tab presses of one walk can't affect the
        // next mode.
        TFrmSelectJobsReports trade(TTradeReportMode(mode), CurrentTradeReportContext());
        shootAndWalk(folder, QStringLiteral("Select-Trade%1").arg(mode, 2, 10, QLatin1Char('0')), &trade);
    }
    for (int page = TFrmSelectReports::LedgersPage; page <= TFrmSelectReports::CapitalBillPage; ++page) {
        TFrmSelectReports accounting;
        accounting.SetActivePage(page);
        shootAndWalk(folder, QStringLiteral("Select-Accounting%1").arg(page), &accounting);
    }
    {
        TFrmSelectReports all;
        all.ShowHideTabSheets(true);
        shootAndWalk(folder, QStringLiteral("Select-AccountingAll"), &all);
    }
    for (int type = 1; type < 4; ++type) {
        TFrmSelectReports ledgers;
        ledgers.SetActivePage(TFrmSelectReports::LedgersPage);
        // click() is used instead of setChecked() because it also emits clicked(), as a user's
        // click does. button() returns null for an id the group doesn't have, so ids 1 to 3 must
        // exist.
        ledgers.RadGrpLedgerType->button(type)->click();
        shootAndWalk(folder, QStringLiteral("Select-AccountingLedger%1").arg(type), &ledgers);
    }
    {
        TFrmSelectReports summary;
        summary.SetActivePage(TFrmSelectReports::LedgersPage);
        // A click toggles the box, so this turns the summary on only if the box starts out
        // unchecked. The same goes for the comparison box on the capital page below.
        summary.ChkBoxSummaryLedger->click();
        summary.radBtnDocConstraint->click();
        shootAndWalk(folder, QStringLiteral("Select-AccountingSummaryByNumber"), &summary);
    }
    // One picture and walk for each of the balance type buttons 1 and 2, both with the second
    // entry of the balance combo and the date limit chosen.
    for (int columns = 1; columns < 3; ++columns) {
        TFrmSelectReports balances;
        balances.SetActivePage(TFrmSelectReports::TrialBalancePage);
        balances.CmbBoxAccBalance->setCurrentIndex(1);
        balances.RadGrpBalanceType->button(columns)->click();
        balances.radBtnDateConstraint->click();
        shootAndWalk(folder, QStringLiteral("Select-AccountingBalance%1").arg(columns), &balances);
    }
    {
        TFrmSelectReports capital;
        capital.SetActivePage(TFrmSelectReports::CapitalBillPage);
        capital.ChkBoxCompareFiscalYear->click();
        shootAndWalk(folder, QStringLiteral("Select-AccountingCapitalCompared"), &capital);
    }
    for (int tab = 0; tab < 5; ++tab) {
        TFrmSelectFinancialStatementReports statements(module.Session);
        // Tabs 0 to 4 are opened by index. QTabWidget ignores an index it doesn't have, so with
        // fewer tabs the last rounds would picture the page that was already open.
        statements.PgControlfinancialStatementlReports->setCurrentIndex(tab);
        shootAndWalk(folder, QStringLiteral("Select-Statements%1").arg(tab), &statements);
    }
}

// Without this line the TEST_P tests above have no parameter to run with. ShellScreenshots is a
// plain fixture that chooses SQLite itself and does not depend on it.
INSTANTIATE_ON_SQLITE(Screenshots);

} // namespace
