// The trade report window over a real year, on both engines: every report command of the ribbon
// opens its page (caption, presets, groups, ticks), the pickers fill their fields, a sale list
// filtered by date, person, warehouse and kind prints only the matching invoices, each refusal
// shows its message with the focus on its control, an empty result keeps the entries and a print
// empties them; every page fits a 1280x800 screen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "accounting/ui/OperationForm.h"
#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/MethodsCheques.h"
#include "platform/ui/SolarDateEdit.h"
#include "reports/TradeDocumentsFixture.h"
#include "reports/ui/SelectJobsReportsForm.h"
#include "shell/RibbonCommands.h"
#include "shell/ui/RibbonBuilder.h"
#include "shell/ui/TradeReportCommands.h"
#include "support/PrintedRows.h"
#include "support/ScriptedReportWindows.h"
#include "support/ui/Keys.h"
#include "support/ui/ModalWindows.h"
#include "support/ui/ScriptedReportPickers.h"

namespace {

using M = TTradeReportMode;

// Settlement kind that both settlement pages leave unticked when they open. The ribbon table
// checks it by name as well as by count, because the right number of ticks could still include
// this one.
const QString CardReader = QStringLiteral("کارتخوان");

// The controls a page shows or hides as a whole, by object name.
const QStringList Groups{
    "GrpBoxLederAccounts", "GrBoxConstraints", "GrpBoxAccConstraint", "GrBoxPersons", "GrBoxWarehouses", "grBoxEntryExitType",
    "ChkListBoxEntryType", "ChkListBoxExitType", "ChkBoxPeopleDetailLedger", "RadGrpPaymentType", "RadGrpOperationType",
    "RadGrpLedgerType", "radgrpDisplayFactor", "RadGrpCashBankType", "GrBoxSelectBank", "GrBoxInventry", "GrpBoxSelectGoods",
    "GrpBoxQuantityType", "radGroupEvalMethod", "RadGrpReportType", "GrBoxDeadStockPercent", "grpBoxBarcode",
    "ChkBoxFIFOProfitDetail", "chkBoxProfitApplyDiscounts", "ChkBoxZero", "RadGrpDateRanges", "GrpBoxDueDate",
    "GrpBoxChequeSerials", "grpBoxPayOffFilters", "ChkListBoxPurchasePayOffType", "ChkListBoxSalePayOffType",
    "ChkListBoxChequeStatus", "RadGroupPayOffType", "grBoxYearSeason", "radGroupSeasonDealType", "RadGroupSeasonalReportType",
    "BitBtnMakeAccessFile", "BitBtnShowReport"};

// Looks each name up among the window's descendants and keeps those on screen, in the order of
// Groups. isVisible is also false when an ancestor is hidden, so groups on the other pages of the
// stacked widget drop out without any check of the page. The window must already be shown, or the
// result is empty. A name that finds no widget is skipped silently, so a renamed control turns up
// as a difference from the expected list.
QStringList visibleGroups(const QWidget &window)
{
    QStringList shown;
    for (const QString &name : Groups)
        if (const auto *w = window.findChild<QWidget *>(name); w && w->isVisible())
            shown << name;
    return shown;
}

// Reads the ticks from row 1 on, so the state of row 0 has no say in the result. Expected lists
// must therefore drop their first entry, as ExitKindList.mid(1) and StateList.mid(1) do.
QStringList tickedItems(const QListWidget *list)
{
    QStringList ticked;
    for (int i = 1; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    return ticked;
}

// Clears the named rows and leaves row 0 alone, even when its text is among the items. Texts that
// match no row are ignored, so a misspelt kind leaves its tick standing and shows only in the
// result of the test.
void untick(QListWidget *list, const QStringList &items)
{
    for (int i = 1; i < list->count(); ++i)
        if (items.contains(list->item(i)->text()))
            list->item(i)->setCheckState(Qt::Unchecked);
}

class TradeReportWindow : public TradeDocuments
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns only from that function. The macro makes
        // this one stop too, so nothing below runs against a half-prepared database.
        ASSERT_NO_FATAL_FAILURE(TradeDocuments::SetUp());
        BarcodeEnabled = true;
        BusinessKind = TradingBusiness;
        // The period feeds several expectations: the date button fills in 1403/01/01 as the start,
        // and the seasonal page opens on the year 1403.
        CurrentConnInfo.CurrentPeriod.FiscalYear = QStringLiteral("1403");
        CurrentConnInfo.CurrentPeriod.EndDate = QStringLiteral("1403/12/30");
        // Two warehouses are the least that the tests need: one puts a single sale in the second
        // to filter it out, and another picks rows 2 and 1 of the boxes to get a backwards range.
        exec(QStringLiteral("INSERT INTO Jobs_Warehouse (Warehouse_Name) VALUES ('مرکزی'), ('شعبه')"));
        windows.emplace();
        pickers.emplace();
    }
    // Takes things down in the reverse order of their use: the window first, while the scripted
    // pickers and report windows it may call still exist, and the base fixture's data last.
    void TearDown() override
    {
        window.reset();
        pickers.reset();
        windows.reset();
        TradeDocuments::TearDown();
    }

    // Builds the window for a mode, shows it and waits until it is exposed. The new window is
    // constructed before the assignment destroys the previous one, so any reference returned by an
    // earlier call dangles from here on. A test that opens a second mode must go on with the new
    // reference only.
    TFrmSelectJobsReports &open(M mode)
    {
        window = std::make_unique<TFrmSelectJobsReports>(mode, CurrentTradeReportContext());
        window->resize(1280, 800);
        window->show();
        // Keyboard focus belongs to the active window, so without this focusedOn and the key tests
        // could find no focus widget at all.
        QApplication::setActiveWindow(window.get());
        // A non-fatal check, since the fatal ASSERT macros return without a value and so cannot
        // stand in a function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // The focus is on the window's control of that name (or inside it).
    bool focusedOn(const char *name) const
    {
        // An unknown name gives a null control and so the answer false, the same as a wrong focus.
        // The ancestor test is for compound controls such as sdpFromDate, where the tests type
        // into an inner line edit.
        const QWidget *control = window->findChild<QWidget *>(QLatin1String(name));
        QWidget *focus = QApplication::focusWidget();
        return control && focus && (control == focus || control->isAncestorOf(focus));
    }

    // The sale codes of the invoices the last print shows, one invoice a page.
    QStringList printedSales() const
    {
        // Collects the codes in page order from every text that begins with the number label. The
        // caller must first have asserted that Previewed holds a print, because it is dereferenced
        // unchecked.
        QStringList codes;
        const ReportDocument &doc = *windows->Previewed;
        // Page numbers run from 1 as in the print, while the pages container is indexed from 0.
        for (int page = 1; page <= doc.pageCount(); ++page)
            for (const ReportText &t : doc.pages[page - 1].texts)
                if (t.text.startsWith(QStringLiteral("شماره: ")))
                    codes << t.text.mid(7);
        return codes;
    }

    // Optional so that it is built in SetUp, after the database, and afresh for each test.
    // Previewed holds the last print until a test resets it, so a test that prints twice must
    // reset it in between or its second assertion would pass on the old print.
    std::optional<ScriptedReportWindows> windows;
    std::optional<ScriptedReportPickers> pickers;
    // Declared last, so it is also destroyed first if the fixture goes without a completed
    // TearDown.
    std::unique_ptr<TFrmSelectJobsReports> window;
};

// ---- every command of the ribbon ----

struct RibbonPage {
    // Action name handed to the ribbon's Run, and the trace shown when a row of the table fails.
    const char *command;
    QString caption; // after " --> "
    // Index in PgControlReports. Several commands share a page and differ only in the groups they
    // show and the presets they make.
    int page;
    // The complete set of visible names from Groups, not a minimum: a group too many fails the row
    // just as a missing one does. Both sides are sorted before the comparison, so the order here
    // is free.
    QStringList shown;
    // Further checks on the freshly opened window, run before anything is clicked. It must hold a
    // callable, since calling an empty std::function throws.
    std::function<void(TFrmSelectJobsReports &)> presets;
};

const auto noPresets = [](TFrmSelectJobsReports &) {};
// Shared by the two invoice commands, which show the same groups. What tells them apart is whether
// the ledger type can be changed, and their presets check that.
const QStringList invoiceGroups{"GrpBoxLederAccounts", "GrBoxConstraints", "GrpBoxAccConstraint", "GrBoxPersons", "GrBoxWarehouses",
                                "grBoxEntryExitType", "ChkListBoxExitType", "RadGrpLedgerType", "radgrpDisplayFactor",
                                "BitBtnShowReport"};
// What the payment and receipt pages have in common. Each row of the table adds its own list of
// settlement kinds, so showing the wrong one of the two fails.
const QStringList payOffGroups{"GrBoxPersons", "RadGrpDateRanges", "GrpBoxDueDate", "GrpBoxChequeSerials", "grpBoxPayOffFilters",
                               "ChkListBoxChequeStatus", "BitBtnShowReport"};

const QList<RibbonPage> &ribbonPages()
{
    static const QList<RibbonPage> pages{
        {"ActJobBalances", QStringLiteral("مانده حسابها"), 0, {"GrpBoxLederAccounts", "GrBoxConstraints", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_TRUE(w.radBtnDateConstraint->isChecked());
             EXPECT_EQ(w.cmbBoxLedgerAccLevel->currentIndex(), 1);
         }},
        {"ActJobPersons", QStringLiteral("حساب اشخاص"), 1,
         {"GrBoxConstraints", "GrBoxPersons", "grBoxEntryExitType", "ChkListBoxEntryType", "ChkBoxPeopleDetailLedger",
          "RadGrpOperationType", "GrpBoxSelectGoods", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_TRUE(w.RadGrpOperationType->button(0)->isChecked());
             EXPECT_FALSE(w.radBtnDateConstraint->isChecked());
         }},
        {"ActJobSellerBuyer", QStringLiteral("ليست خريداران و فروشندگان"), 1,
         {"GrBoxConstraints", "GrBoxPersons", "RadGrpPaymentType", "BitBtnShowReport"}, noPresets},
        {"ActJobPeopleInvoicePayoff", QStringLiteral("صورتحساب معین اشخاص"), 9,
         {"GrBoxConstraints", "GrBoxPersons", "GrpBoxSelectGoods", "BitBtnShowReport"}, noPresets},
        {"ActJobDisplayInvoices", QStringLiteral("نمایش فاکتورها"), 2, invoiceGroups,
         [](TFrmSelectJobsReports &w) {
             // With this command the user may switch between purchases and sales, and the window
             // starts on sales, button 1.
             EXPECT_TRUE(w.RadGrpLedgerType->isEnabled());
             EXPECT_TRUE(w.RadGrpLedgerType->button(1)->isChecked());
             EXPECT_FALSE(w.radBtnDateConstraint->isChecked() || w.radBtnDocConstraint->isChecked());
             EXPECT_EQ(tickedItems(w.ChkListBoxExitType), ExitKindList.mid(1));
         }},
        {"ActBillOfSale", QStringLiteral("نمایش فاکتورها"), 2, invoiceGroups,
         [](TFrmSelectJobsReports &w) {
             // The bill of sale fixes the choice on sales: the group stays visible, so it is still
             // among the expected groups, but it is disabled.
             EXPECT_FALSE(w.RadGrpLedgerType->isEnabled());
             EXPECT_TRUE(w.RadGrpLedgerType->button(1)->isChecked());
         }},
        {"ActJobGoodsLedger", QStringLiteral("صورتحساب و گردش کالا"), 3,
         {"GrBoxConstraints", "GrBoxPersons", "RadGrpOperationType", "GrpBoxSelectGoods", "grpBoxBarcode", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_TRUE(w.RadGrpOperationType->button(1)->isChecked());
             EXPECT_FALSE(w.RadGrpOperationType->button(2)->isVisible()) << "goods ledgers are of purchases and sales";
         }},
        {"ActJobCashTurnover2", QStringLiteral("گردش و مانده صندوق و بانک"), 4,
         {"GrBoxConstraints", "GrBoxPersons", "RadGrpCashBankType", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) { EXPECT_TRUE(w.RadGrpCashBankType->button(0)->isChecked()); }},
        {"ActJobCashTurnover", QStringLiteral("گردش و مانده صندوق و بانک"), 4,
         {"GrBoxConstraints", "GrBoxPersons", "RadGrpCashBankType", "BitBtnShowReport"}, noPresets},
        {"ActJobIncomeExpenseAccount", QStringLiteral("حساب درآمد و هزینه"), 5, {"GrBoxConstraints", "GrBoxInventry", "BitBtnShowReport"},
         noPresets},
        {"ActJobGoodsBalance", QStringLiteral("سود(زیان) و موجودی کالا"), 6,
         {"GrBoxConstraints", "GrBoxWarehouses", "GrpBoxSelectGoods", "GrpBoxQuantityType", "radGroupEvalMethod", "RadGrpReportType",
          "grpBoxBarcode", "ChkBoxZero", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_TRUE(w.RadGrpReportType->button(0)->isChecked());
             // Buttons 4 and 5 are the report types that the profit and statistics commands
             // preselect. On the balance page they have to stay out of reach, or one command would
             // offer the reports of the others.
             EXPECT_FALSE(w.RadGrpReportType->button(4)->isVisible());
             EXPECT_FALSE(w.RadGrpReportType->button(5)->isVisible());
             EXPECT_FALSE(w.CmbBoxGoodsLevel->isEnabled());
         }},
        {"ActJobGoodsProfit", QStringLiteral("سود (زيان) کالا ها"), 6,
         {"GrBoxConstraints", "GrBoxWarehouses", "GrpBoxSelectGoods", "radGroupEvalMethod", "grpBoxBarcode",
          "chkBoxProfitApplyDiscounts", "ChkBoxZero", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) { EXPECT_TRUE(w.RadGrpReportType->button(4)->isChecked()); }},
        {"ActJobStatistics", QStringLiteral("آمار و جستجوي کالا"), 6,
         {"GrBoxConstraints", "GrBoxWarehouses", "GrpBoxSelectGoods", "grpBoxBarcode", "ChkBoxZero", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) { EXPECT_TRUE(w.RadGrpReportType->button(5)->isChecked()); }},
        {"ActJobPurchasePayOff", QStringLiteral("گزارش پرداخت"), 7, payOffGroups + QStringList{"ChkListBoxPurchasePayOffType"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_TRUE(w.RadGroupPayOffType->button(0)->isChecked());
             EXPECT_TRUE(w.RadBtnPayoffDate->isChecked());
             // Two entries are missing from the ticks: the first, which tickedItems skips, and the
             // card reader. With a list of eight entries, for example, rows 1 to 7 are read and
             // six of them must be ticked.
             EXPECT_EQ(tickedItems(w.ChkListBoxPurchasePayOffType).size(), PaymentKindList.size() - 2);
             EXPECT_FALSE(tickedItems(w.ChkListBoxPurchasePayOffType).contains(CardReader));
         }},
        {"ActJobSalePayOff", QStringLiteral("گزارش دريافت"), 7, payOffGroups + QStringList{"ChkListBoxSalePayOffType"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_TRUE(w.RadGroupPayOffType->button(1)->isChecked());
             EXPECT_EQ(tickedItems(w.ChkListBoxSalePayOffType).size(), ReceiptKindList.size() - 2);
             EXPECT_FALSE(tickedItems(w.ChkListBoxSalePayOffType).contains(CardReader));
             // Unlike the settlement kinds, the cheque states all start ticked, apart from row 0,
             // which is not read.
             EXPECT_EQ(tickedItems(w.ChkListBoxChequeStatus), StateList.mid(1));
         }},
        {"ActJobAllPeoplePayOff", QStringLiteral("دریافت و پرداخت"), 7, {"GrBoxPersons", "RadGrpDateRanges", "GrpBoxDueDate", "BitBtnShowReport"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_TRUE(w.RadGroupPayOffType->button(2)->isChecked());
             EXPECT_EQ(w.GrpBoxDueDate->title(), PayOffListDateCaption);
         }},
        {"ActJobSeasonalDeals", QStringLiteral("صورت معاملات فصلی"), 8,
         {"grBoxYearSeason", "radGroupSeasonDealType", "RadGroupSeasonalReportType", "BitBtnMakeAccessFile"},
         [](TFrmSelectJobsReports &w) {
             EXPECT_EQ(w.cmbBoxYear->currentText(), QStringLiteral("1403"));
             EXPECT_EQ(w.cmbBoxSeason->currentIndex(), 0);
         }},
    };
    return pages;
}

TEST_P(TradeReportWindow, EveryReportCommandOfTheRibbonOpensItsPage)
{
    // Declared before the ribbon, which is given its address, so that it is destroyed after it.
    QWidget main;
    TMainRibbon ribbon(&main);
    WireTradeReportCommands(ribbon, &main);
    // Starts with every right granted, so that a command refused in the loop points to its wiring
    // and not to access.
    std::array<bool, 50> rights{};
    rights.fill(true);
    ribbon.ApplyAccess(AccessRightsMask(rights), TradingBusiness);
    for (const RibbonPage &page : ribbonPages()) {
        SCOPED_TRACE(page.command);
        // Set inside the modal handler. Without it a command that ran but showed no window would
        // pass, because none of the checks in the handler would have been made.
        bool opened = false;
        // The handler is registered before Run, as the command shows its window modally and
        // control comes back only after that window closes. All checks on the window therefore
        // have to happen in here.
        OnModal<TFrmSelectJobsReports>([&](TFrmSelectJobsReports &w) {
            opened = true;
            EXPECT_EQ(w.windowTitle(), TradeReportsCaption + QStringLiteral(" --> ") + page.caption);
            EXPECT_EQ(w.PgControlReports->currentIndex(), page.page);
            QStringList shown = page.shown;
            shown.sort();
            QStringList visible = visibleGroups(w);
            visible.sort();
            // Joined into one string each, so that a failure prints both whole lists side by side.
            EXPECT_EQ(visible.join(QLatin1Char(' ')), shown.join(QLatin1Char(' ')));
            page.presets(w);
            // Every range starts empty.
            for (QLineEdit *field : {w.EditAccFromCode, w.EdFromPersonCode, w.EditFromGoodsCode, w.EditFromDocCode})
                EXPECT_TRUE(field->text().isEmpty());
            EXPECT_TRUE(w.sdpFromDate->date().isEmpty());
            // Ends the modal window. Without this click Run would not return and the loop would
            // hang on its first command.
            w.BitBtnExit->click();
        });
        ASSERT_TRUE(ribbon.Run(QLatin1String(page.command)));
        EXPECT_TRUE(opened);
    }
    // A command needs its right.
    rights[22] = false;
    ribbon.ApplyAccess(AccessRightsMask(rights), TradingBusiness);
    EXPECT_FALSE(ribbon.Run(QStringLiteral("ActJobDisplayInvoices")));
    EXPECT_FALSE(ribbon.Run(QStringLiteral("ActBillOfSale")));
}

// ---- the pickers ----

TEST_P(TradeReportWindow, PickersFillTheFieldsOneOrSeveral)
{
    TFrmSelectJobsReports &w = open(M::DisplayInvoices);
    // Two people at once: the start field accepts a list, joined with a comma and a space. The
    // kind asked for is the buyer because the page opens on sales.
    pickers->People = {buyer, seller};
    w.BitBtnFromPersonCode->click();
    EXPECT_EQ(pickers->PeopleKind, ptBuyer);
    EXPECT_EQ(w.EdFromPersonCode->text(), QStringLiteral("%1, %2").arg(buyer).arg(seller));
    pickers->People = {seller};
    w.BitBtnToPersonCode->click();
    EXPECT_EQ(w.EdToPersonCode->text(), QString::number(seller));
    pickers->People.clear();
    w.BitBtnToPersonCode->click();
    EXPECT_TRUE(w.EdToPersonCode->text().isEmpty()) << "a cancelled person picker empties its field";

    pickers->Accounts = {202};
    // Switching to purchases has to change what the pickers are asked for: another set of account
    // groups, and sellers in place of buyers.
    keyOn(w.RadGrpLedgerType->button(0), Qt::Key_Space); // purchases: the entry accounts and goods
    w.BitBtnSelectAccFrom->click();
    EXPECT_EQ(pickers->AccountLevel, General);
    EXPECT_EQ(pickers->AccountRestriction, SqlCondition::in(QStringLiteral("Group_Code"), {1, 4}));
    EXPECT_EQ(w.EditAccFromCode->text(), QStringLiteral("202"));
    EXPECT_EQ(PersonPickerKind(w.Entries()), ptSeller);

    // Opening this window destroys the one above, so w must not be used after this line.
    TFrmSelectJobsReports &goods = open(M::GoodsLedger);
    pickers->Accounts = {4010001, 4010002};
    goods.BitBtnSelectFromGoods->click();
    EXPECT_EQ(pickers->AccountLevel, Subsidiary);
    EXPECT_TRUE(pickers->AccountsMany);
    EXPECT_EQ(goods.EditFromGoodsCode->text(), QStringLiteral("4010001, 4010002"));
    // The picker still returns two goods. The start field took both as a list, but the end field
    // is a single bound and keeps only the first, 4010001.
    goods.BitBtnSelectToGoods->click();
    EXPECT_EQ(goods.EditToGoodsCode->text(), QStringLiteral("4010001"));
    pickers->Accounts.clear();
    goods.BitBtnSelectFromGoods->click();
    EXPECT_TRUE(goods.EditFromGoodsCode->text().isEmpty());

    TFrmSelectJobsReports &bank = open(M::CashBankTurnover);
    // The bank controls are hidden while the first choice is ticked, as the ribbon table expects
    // of both turnover commands. They appear only after this key.
    keyOn(bank.RadGrpCashBankType->button(1), Qt::Key_Space);
    ASSERT_TRUE(bank.GrBoxSelectBank->isVisible());
    pickers->Bank = TBankRec{4, QStringLiteral("ملی"), QStringLiteral("بازار"), QStringLiteral("55"), {}};
    bank.BitBtnSelectBank->click();
    EXPECT_EQ(bank.EditBankCode->text(), QStringLiteral("4"));
    EXPECT_EQ(bank.EditBankName->text(), QStringLiteral("ملی - بازار / 55"));
    // Only the branch is emptied, and the code stays 4. The refusal is thus due to the missing
    // branch, and the fields must keep the previous choice instead of taking half of the new one.
    pickers->Bank->Branch.clear();
    bank.BitBtnSelectBank->click();
    EXPECT_EQ(dialogs.lastText(), MsgBankNotChosen);
    EXPECT_EQ(bank.EditBankCode->text(), QStringLiteral("4")) << "a bank without a branch leaves the fields";
    bank.BitBtnClearBank->click();
    EXPECT_TRUE(bank.EditBankName->text().isEmpty());
}

// ---- the sale list ----

TEST_P(TradeReportWindow, ASaleListFilteredByDatePersonWarehouseAndKindPrintsOnlyTheMatchingInvoices)
{
    // A third person, needed because the filter below names both the buyer and the seller of the
    // fixture.
    const qint64 other = person(QStringLiteral("رضا"), QStringLiteral("کریمی"));
    // Matching: 1 and 4. Each other one misses on one filter.
    sale(1, QStringLiteral("1403/02/05"), buyer, {{1, 1000}});
    sale(2, QStringLiteral("1403/01/20"), buyer, {{1, 1000}});              // before the dates
    sale(3, QStringLiteral("1403/02/06"), other, {{1, 1000}});              // another person
    sale(4, QStringLiteral("1403/02/10"), seller, {{2, 1500}});
    sale(5, QStringLiteral("1403/02/11"), buyer, {{1, 1000}});              // another warehouse
    sale(6, QStringLiteral("1403/02/12"), buyer, {{1, 1000}}, {}, 4);       // a return, not ticked
    // Order matters: this statement puts every sale in warehouse 1, and the next moves sale 5
    // alone. The other way round, sale 5 would be moved back and would match the filter.
    exec(QStringLiteral("UPDATE Jobs_Sale SET Warehouse_Code = 1"));
    exec(QStringLiteral("UPDATE Jobs_Sale SET Warehouse_Code = 2 WHERE Sale_Code = 5"));
    // The stored text has to equal the text of the item unticked below, as the two are matched by
    // their wording.
    exec(QStringLiteral("UPDATE Jobs_Sale SET Exit_Type = ? WHERE Sale_Code = 6"), {QStringLiteral("برگشت از فروش کالا")});

    TFrmSelectJobsReports &w = open(M::BillOfSale);
    keyOn(w.radBtnDateConstraint, Qt::Key_Space);
    EXPECT_EQ(w.sdpFromDate->date(), QStringLiteral("1403/01/01")) << "the date button fills the period";
    // Typed without slashes; the field reads 14030201 as 1403/02/01. The range covers the second
    // month, so sale 2 of 1403/01/20 falls before it while the others lie inside.
    typeInto(lineOf(w.sdpFromDate), QStringLiteral("14030201"));
    typeInto(lineOf(w.sdpToDate), QStringLiteral("14030231"));
    // The Persian word for "and" between two codes makes a list, and the end field stays empty.
    // Sale 4 belongs to the second code, so it is printed only if the whole list is read and not
    // just its first number.
    typeInto(w.EdFromPersonCode, QString::number(buyer) + QStringLiteral("و") + QString::number(seller));
    // Both ends on the first warehouse make a range of one, which leaves out sale 5 in warehouse
    // 2.
    w.CmbBoxFromWarehouse->setCurrentIndex(1);
    w.CmbBoxToWarehouse->setCurrentIndex(1);
    untick(w.ChkListBoxExitType, {QStringLiteral("برگشت از فروش کالا")});
    w.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed);
    EXPECT_EQ(printedSales(), (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_EQ(windows->Previewed->pageCount(), 2) << "an invoice a page";
    // After a print every field is empty for the next request.
    for (QLineEdit *field : {w.EdFromPersonCode, w.EdToPersonCode})
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(w.sdpFromDate->date().isEmpty());
    EXPECT_TRUE(w.isVisible()) << "the window stays open";

    // The simple form, asked again with nothing typed: the dates and people are open, the
    // warehouses and kinds keep their choice.
    keyOn(w.radgrpDisplayFactor->button(0), Qt::Key_Space);
    // Dropping the first print makes sure that the next assertion is met by a new one. Sales 2 and
    // 3 come back because dates and people are open again; 5 and 6 stay out through the warehouse
    // and the unticked kind.
    windows->Previewed.reset();
    w.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed);
    EXPECT_EQ(printedSales(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_P(TradeReportWindow, AnEmptyResultKeepsTheEntries)
{
    sale(1, QStringLiteral("1403/02/05"), buyer, {{1, 1000}});
    TFrmSelectJobsReports &w = open(M::BillOfSale);
    // Document 1 exists but belongs to the buyer, so asking for it together with the seller
    // matches nothing. Each filter is valid by itself, which makes this an empty result and not a
    // refusal.
    typeInto(w.EdFromPersonCode, QString::number(seller));
    keyOn(w.radBtnDocConstraint, Qt::Key_Space);
    typeInto(w.EditFromDocCode, QStringLiteral("1"));
    w.BitBtnShowReport->click();
    EXPECT_EQ(dialogs.lastText(), MsgRequestedReportEmpty);
    EXPECT_FALSE(windows->Previewed);
    EXPECT_EQ(w.EdFromPersonCode->text(), QString::number(seller));
    EXPECT_EQ(w.EditFromDocCode->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.radBtnDocConstraint->isChecked());
}

// ---- refusals ----

struct WindowRefusal {
    const char *name;
    M mode;
    // Puts the invalid entry into a freshly opened window. It should break one rule only, since
    // the test expects a single message.
    std::function<void(TFrmSelectJobsReports &)> enter;
    // The whole text of the message, compared exactly.
    QString message;
    // Object name of the control that must have the focus afterwards. For a backwards range it is
    // the start field, even though the message speaks of the end.
    const char *focused;
};

TEST_P(TradeReportWindow, EachRefusalShowsItsMessageAndFocusesItsControl)
{
    const QList<WindowRefusal> cases{
        {"start after end", M::BillOfSale,
         [](TFrmSelectJobsReports &w) {
             keyOn(w.radBtnDateConstraint, Qt::Key_Space);
             typeInto(lineOf(w.sdpFromDate), QStringLiteral("14030301"));
             typeInto(lineOf(w.sdpToDate), QStringLiteral("14030201"));
         },
         MsgStartDateAfterEnd, "sdpFromDate"},
        {"documents backwards", M::BillOfSale,
         [](TFrmSelectJobsReports &w) {
             keyOn(w.radBtnDocConstraint, Qt::Key_Space);
             typeInto(w.EditFromDocCode, QStringLiteral("9"));
             typeInto(w.EditToDocCode, QStringLiteral("2"));
         },
         MsgEndCodeBeforeStart, "EditFromDocCode"},
        {"people backwards", M::BillOfSale,
         [](TFrmSelectJobsReports &w) {
             typeInto(w.EdFromPersonCode, QStringLiteral("9"));
             typeInto(w.EdToPersonCode, QStringLiteral("2"));
         },
         MsgEndCodeBeforeStart, "EdFromPersonCode"},
        {"warehouses backwards", M::BillOfSale,
         [](TFrmSelectJobsReports &w) {
             w.CmbBoxFromWarehouse->setCurrentIndex(2);
             w.CmbBoxToWarehouse->setCurrentIndex(1);
         },
         MsgEndWarehouseBeforeStart, "CmbBoxFromWarehouse"},
        {"no sale kind", M::BillOfSale, [](TFrmSelectJobsReports &w) { w.BitBtnDeSelectEntryAll->click(); }, MsgNoExitKindTicked,
         "ChkListBoxExitType"},
        {"accounts backwards", M::Balances,
         [](TFrmSelectJobsReports &w) {
             typeInto(w.EditAccFromCode, QStringLiteral("30"));
             typeInto(w.EditAccToCode, QStringLiteral("20"));
         },
         MsgEndCodeBeforeStart, "EditAccFromCode"},
        {"goods backwards", M::GoodsLedger,
         [](TFrmSelectJobsReports &w) {
             typeInto(w.EditFromGoodsCode, QStringLiteral("4010009"));
             typeInto(w.EditToGoodsCode, QStringLiteral("4010001"));
         },
         MsgEndCodeBeforeStart, "EditFromGoodsCode"},
        {"no payment kind", M::Payments, [](TFrmSelectJobsReports &w) { w.BitBtnDeSelectAllPayOff->click(); },
         MsgNoPaymentKindTicked, "ChkListBoxPurchasePayOffType"},
        {"no state", M::Receipts, [](TFrmSelectJobsReports &w) { untick(w.ChkListBoxChequeStatus, StateList); },
         MsgNoStateTicked, "ChkListBoxChequeStatus"},
        {"settlement dates backwards", M::Receipts,
         [](TFrmSelectJobsReports &w) {
             typeInto(lineOf(w.sdpFromPayOffDate), QStringLiteral("14030601"));
             typeInto(lineOf(w.sdpToPayOffDate), QStringLiteral("14030501"));
         },
         MsgStartDateAfterEnd, "sdpFromPayOffDate"},
        // Numbers the boxes take (pasted Persian digits, groups) but cannot read are refused there.
        {"a document number past 32 bits, pasted in Persian digits", M::BillOfSale,
         [](TFrmSelectJobsReports &w) {
             // The document boxes are used together with their radio button, so it is chosen
             // before the number goes in.
             keyOn(w.radBtnDocConstraint, Qt::Key_Space);
             // insert places the text in one go, like a paste, without key events. The digits read
             // 4294967297, which is 2 to the power 32 plus 1: cut down to 32 bits it would become
             // 1 and pass as a valid document number, so only a real range check refuses it.
             w.EditToDocCode->insert(QStringLiteral("\u06F4\u06F2\u06F9\u06F4\u06F9\u06F6\u06F7\u06F2\u06F9\u06F7"));
         },
         MsgBoxTooLarge + QStringLiteral("\r\n") + FormatMessageText(MsgBoxLargestIs, {AmountInMessage(2147483647)}), "EditToDocCode"},
        {"an inventory badly grouped", M::IncomeExpenseAccount,
         [](TFrmSelectJobsReports &w) { w.EdBeginInventry->insert(QStringLiteral("5,00")); }, MsgBoxNotANumber, "EdBeginInventry"},
        {"a person list of separators alone", M::BillOfSale, [](TFrmSelectJobsReports &w) { w.EdFromPersonCode->insert(QStringLiteral(", ,")); },
         MsgBoxNotANumber, "EdFromPersonCode"},
    };
    for (const WindowRefusal &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so entries of the case before cannot cause the refusal.
        TFrmSelectJobsReports &w = open(c.mode);
        c.enter(w);
        // Cleared after the entries and just before the click, so that the exact comparison below
        // sees only what the report button brought up.
        dialogs.clear();
        w.BitBtnShowReport->click();
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_TRUE(focusedOn(c.focused)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        // Previewed is not reset between the cases, so a print made by any of them would also fail
        // those that follow.
        EXPECT_FALSE(windows->Previewed);
    }
}

// The number boxes take the digits of a Persian keyboard, typed or pasted, and groups of three.
TEST_P(TradeReportWindow, NumberBoxesTakePersianDigitsTypedOrPasted)
{
    TFrmSelectJobsReports &w = open(M::DeadStock);
    // Pasted text stays in the box as it came, in Persian digits, whereas the same digits typed
    // key by key turn into Latin ones: ۱۲.۵ becomes 12.5. Code that reads the boxes therefore has
    // to cope with both forms.
    w.editDeadStockPercent->insert(QStringLiteral("\u06F2\u06F0"));
    EXPECT_EQ(w.editDeadStockPercent->text(), QStringLiteral("\u06F2\u06F0")) << "pasted";
    typeInto(w.editDeadStockPercent, QStringLiteral("\u06F1\u06F2.\u06F5"));
    EXPECT_EQ(w.editDeadStockPercent->text(), QStringLiteral("12.5")) << "typed";

    TFrmSelectJobsReports &income = open(M::IncomeExpenseAccount);
    // The amount is 3,500,000 with its groups of three. The separators are kept along with the
    // digits.
    income.EdEndInventry->insert(QStringLiteral("\u06F3,\u06F5\u06F0\u06F0,\u06F0\u06F0\u06F0"));
    EXPECT_EQ(income.EdEndInventry->text(), QStringLiteral("\u06F3,\u06F5\u06F0\u06F0,\u06F0\u06F0\u06F0"));
}

// ---- the other buttons ----

// The settings ask for the report of the options; the seasonal page prints the season's people
// and says that the tax office's Access file cannot be made here.
TEST_P(TradeReportWindow, SettingsAskForTheReportOfTheOptionsAndTheSeasonalPagePrintsItsPeople)
{
    TFrmSelectJobsReports &w = open(M::BillOfSale);
    // The simple form is chosen first, and the settings button must ask for the options of that
    // form and not for those the window opened with.
    keyOn(w.radgrpDisplayFactor->button(0), Qt::Key_Space);
    w.BitBtnReportSettings->click();
    EXPECT_EQ(windows->OptionsShownFor, DisplaySimpleSaleInvoice);

    sale(1, QStringLiteral("1403/02/06"), buyer, {{1, 1500}});
    // The page opens on the first season, months 1 to 3. The sale of month 2 is inside it and this
    // one of month 4 is outside, so only the first buyer may be listed.
    sale(2, QStringLiteral("1403/04/06"), seller, {{1, 1500}});
    TFrmSelectJobsReports &seasonal = open(M::SeasonalDeals);
    // The second button of each group: deals that are sales, reported as the list of people, as
    // the title checked below shows.
    keyOn(seasonal.radGroupSeasonDealType->button(1), Qt::Key_Space);
    keyOn(seasonal.RadGroupSeasonalReportType->button(1), Qt::Key_Space);
    seasonal.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed) << dialogs.texts().join(QStringLiteral("/")).toStdString();
    EXPECT_TRUE(pageHasText(*windows->Previewed, 1, QStringLiteral("ليست اشخاص(خريداران)")));
    EXPECT_FALSE(RowStartingWith(*windows->Previewed, 1, RLM + QStringLiteral("مریم")).isEmpty());
    EXPECT_TRUE(RowStartingWith(*windows->Previewed, 1, RLM + QStringLiteral("شرکت")).isEmpty()) << "bought in summer";
    seasonal.BitBtnMakeAccessFile->click();
    EXPECT_EQ(dialogs.lastText(), MsgSeasonalDealsUnsupported);
}

// The people page prints the statement of the documents chosen, with their rows under it when
// asked; the goods page each item's rows; nothing to print keeps the entries.
TEST_P(TradeReportWindow, ThePeopleAndGoodsPagesPrintTheirStatements)
{
    // The amounts differ on purpose: 2 at 900 gives 1,800 for the seller, and 1 at 1,500 gives
    // 1,500 for the buyer, so a figure tells which document it came from.
    purchase(1, QStringLiteral("1403/01/05"), seller, {{2, 900}});
    sale(1, QStringLiteral("1403/01/06"), buyer, {{1, 1500}});
    TFrmSelectJobsReports &people = open(M::PersonsLedger);
    // The page starts on purchases, and this person has only a sale, so the first request finds
    // nothing although the person has documents.
    typeInto(people.EdFromPersonCode, QString::number(buyer));
    typeInto(people.EdToPersonCode, QString::number(buyer));
    people.BitBtnShowReport->click();
    EXPECT_EQ(dialogs.lastText(), MsgRequestedReportEmpty);
    EXPECT_FALSE(windows->Previewed);
    EXPECT_EQ(people.EdFromPersonCode->text(), QString::number(buyer));

    typeInto(people.EdFromPersonCode, QString::number(seller));
    typeInto(people.EdToPersonCode, QString::number(seller));
    people.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed);
    EXPECT_EQ(windows->Previewed->pageCount(), 1);
    EXPECT_EQ(RowStartingWith(*windows->Previewed, 1, Figure("1")).value(4), Figure("1,800"));
    windows->Previewed.reset();

    // On sales the same buyer now has a statement, and with the detail ticked the first row
    // carries the name of the goods.
    keyOn(people.RadGrpOperationType->button(1), Qt::Key_Space);
    keyOn(people.ChkBoxPeopleDetailLedger, Qt::Key_Space);
    // Both codes are typed again because the print just made has emptied the fields.
    typeInto(people.EdFromPersonCode, QString::number(buyer));
    typeInto(people.EdToPersonCode, QString::number(buyer));
    people.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed);
    EXPECT_EQ(RowStartingWith(*windows->Previewed, 1, Figure("1")).value(3), RLM + QStringLiteral("برنج هاشمی") + RLM);
    windows->Previewed.reset();

    TFrmSelectJobsReports &goods = open(M::GoodsLedger);
    // Asked with no range at all, which means all goods. The page opens on sales, so the first row
    // shows the 1,500 of the sale and not the 1,800 of the purchase.
    goods.BitBtnShowReport->click();
    ASSERT_TRUE(windows->Previewed) << dialogs.texts().join(QStringLiteral("/")).toStdString();
    EXPECT_EQ(RowStartingWith(*windows->Previewed, 1, Figure("1")).value(7), Figure("1,500"));
}

TEST_P(TradeReportWindow, TheStatisticsCommandShowsTheStatisticsOfTheGoodsChosen)
{
    // Buys two goods in one document, so a list holding only 4010002 shows that the code typed on
    // the page reached the statistics.
    purchase(1, QStringLiteral("1403/01/05"), seller, {{10, 900}, {3, 2000, 0, 0, 0, 4010002}});
    TFrmSelectJobsReports &w = open(M::GoodsStatistics);
    typeInto(w.EditFromGoodsCode, QStringLiteral("4010002"));
    QStringList listed;
    // Registered before the click, because the statistics window is modal and must be read and
    // closed while the click is still in progress. For the same reason listed can be captured by
    // reference.
    OnModal<TFrmOperation>([&listed](TFrmOperation &statistics) {
        for (int row = 0; row < statistics.Tbl_Query.recordCount(); ++row)
            listed << statistics.Tbl_Query.rowAt(row).fieldByName(QStringLiteral("AccCode")).asString();
        statistics.SpeedBtnExit->click();
    });
    w.BitBtnShowReport->click();
    EXPECT_EQ(listed, QStringList{QStringLiteral("4010002")});
    // The code lies above both goods, so nothing is left. No modal handler is set this time: the
    // empty message has to come in place of the statistics window.
    typeInto(w.EditFromGoodsCode, QStringLiteral("4019999"));
    w.BitBtnShowReport->click();
    EXPECT_EQ(dialogs.lastText(), MsgRequestedReportEmpty);
}

// ---- layout ----

TEST_P(TradeReportWindow, EveryPageFitsTheSmallestScreenWithNothingOverlapping)
{
    // The window's own size, with room for its title and the desktop's panel.
    const QSize screen(1280, 800 - 80);
    for (int mode = 0; mode < TradeReportModeCount; ++mode) {
        SCOPED_TRACE(mode);
        // Relies on the modes being numbered from 0 to TradeReportModeCount - 1 without gaps.
        TFrmSelectJobsReports &w = open(M(mode));
        // Takes the size hint and not the size, because open has already forced the window to
        // 1280x800 whatever the layout needs.
        const QSize needed = w.sizeHint();
        EXPECT_LE(needed.width(), screen.width());
        EXPECT_LE(needed.height(), screen.height());
        QWidget *page = w.PgControlReports->currentWidget();
        QList<const QWidget *> shown;
        // Only direct children of the page count. A group nested in another would otherwise be
        // reported as overlapping its own container, and its geometry would be in other
        // coordinates than the page's rectangle.
        for (const QString &name : Groups)
            if (const auto *g = w.findChild<QWidget *>(name); g && g->isVisible() && g->parentWidget() == page)
                shown << g;
        for (const QWidget *g : shown) {
            EXPECT_TRUE(page->rect().contains(g->geometry())) << g->objectName().toStdString();
            for (const QWidget *other : shown)
                if (other != g)
                    EXPECT_FALSE(g->geometry().intersects(other->geometry()))
                        << g->objectName().toStdString() << " / " << other->objectName().toStdString();
        }
    }
}

// Whatever page and whatever choice of its kinds, the window keeps to a 1280x800 screen's work
// area: it never grows below the screen, and its footer stays in it.
TEST_P(TradeReportWindow, EveryPageAndEveryChoiceStaysInsideTheWorkArea)
{
    const QSize area(1280, 800 - 80);
    for (int mode = 0; mode < TradeReportModeCount; ++mode) {
        SCOPED_TRACE(mode);
        // Built by hand, as open would resize to the full 800 in height, more than the 720 of the
        // work area that is under test.
        window = std::make_unique<TFrmSelectJobsReports>(M(mode), CurrentTradeReportContext());
        // Starts at the size the window asks for, cut down to the area. If it is taller later, its
        // layout has pushed it there.
        window->resize(window->sizeHint().boundedTo(area));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QWidget *page = window->PgControlReports->currentWidget();
        // Run after every choice. It first lets pending events through, since a layout changed by
        // a click is recalculated only then and the old sizes would be measured otherwise.
        const auto inside = [&](const char *choice) {
            QApplication::processEvents();
            EXPECT_LE(window->height(), area.height()) << choice;
            // The minimum hint is checked besides the height, because it tells what the layout
            // demands even where the window itself has not grown.
            EXPECT_LE(window->minimumSizeHint().height(), area.height()) << choice;
            for (const QPushButton *b : {window->BitBtnShowReport, window->BitBtnExit})
                if (b->isVisible()) // the seasonal page has buttons of its own
                    EXPECT_TRUE(window->rect().contains(QRect(b->mapTo(window.get(), QPoint()), b->size())))
                    << choice << " " << b->objectName().toStdString() << " at " << b->mapTo(window.get(), QPoint()).x() << ","
                    << b->mapTo(window.get(), QPoint()).y() << " " << b->width() << "x" << b->height() << " in " << window->width()
                    << "x" << window->height();
        };
        inside("as opened");
        // The groups are collected once, but their visibility is tested only when their turn
        // comes, so a group hidden or shown by an earlier click is judged by its state at that
        // moment.
        for (TRadioGroup *group : page->findChildren<TRadioGroup *>()) {
            if (!group->isVisible() || !group->isEnabled())
                continue;
            // Runs until button returns null, so the buttons of a group must be numbered from 0
            // without a gap. Hidden ones are passed over without ending the loop.
            for (int i = 0; group->button(i); ++i)
                if (group->button(i)->isVisible()) {
                    group->button(i)->click();
                    inside(qPrintable(group->objectName() + QString::number(i)));
                }
        }
        window.reset();
    }
}

// Enter moves on from every field, as in every window of the program; on the footer's focused
// button it presses it, as Space does.
TEST_P(TradeReportWindow, TheKeyboardReachesEveryFieldAndEnterOrSpacePressesTheFooter)
{
    sale(1, QStringLiteral("1403/02/05"), buyer, {{1, 1000}});
    TFrmSelectJobsReports &w = open(M::BillOfSale);
    w.EdFromPersonCode->setFocus();
    QTest::keyClick(w.EdFromPersonCode, Qt::Key_Return);
    // Two targets are accepted, the end field or the picker button beside the start field. The
    // rule tested is that the focus leaves the field forwards, not the exact tab order.
    EXPECT_TRUE(focusedOn("EdToPersonCode") || focusedOn("BitBtnFromPersonCode")) << "Enter moves on";
    w.BitBtnShowReport->setFocus();
    QTest::keyClick(w.BitBtnShowReport, Qt::Key_Return);
    ASSERT_TRUE(windows->Previewed) << "Enter presses the focused report button";
    EXPECT_EQ(printedSales(), QStringList{QStringLiteral("1")});
    windows->Previewed.reset();
    // The first print emptied the fields, so this request goes out with open filters. The only
    // sale still matches and a second print has to appear.
    QTest::keyClick(w.BitBtnShowReport, Qt::Key_Space);
    ASSERT_TRUE(windows->Previewed);
    EXPECT_TRUE(w.isVisible());
    w.BitBtnExit->setFocus();
    QTest::keyClick(w.BitBtnExit, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible()) << "Enter on the exit button closes the window";
}

// Runs every TEST_P above once for each engine. The expectations must therefore hold on both,
// including the order in which sales are printed.
INSTANTIATE_ON_BOTH_ENGINES(TradeReportWindow);

} // namespace
