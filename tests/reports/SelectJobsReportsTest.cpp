// The trade report window's engine: what each report command opens, which report the options
// name, the checks of the entries (each refusal's message and control) and the parameters they
// make, without a window or a database.
#include <gtest/gtest.h>

#include "common/AmountUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/MethodsCheques.h"
#include "reports/SelectJobsReportsUnit.h"

namespace {

using G = TTradeReportGroup;
using M = TTradeReportMode;

// Builds the fixed surroundings the tests share, so that a failure can only come from the entries
// a test sets. Pass ServiceBusiness for the pages that lose their warehouses and inventory. A test
// that changes the context must give the same one to ArrangeTradeReports and
// BuildTradeReportRequest.
TTradeReportContext context(Byte kind = TradingBusiness)
{
    TTradeReportContext c;
    c.BusinessKind = kind;
    c.BarcodeEnabled = true;
    c.FiscalYear = QStringLiteral("1403");
    c.PeriodBegin = QStringLiteral("1403/01/01");
    c.PeriodEnd = QStringLiteral("1403/12/30");
    // Today lies inside the period and in the fifth month, which has 31 days in the Persian
    // calendar. The settlement range tests rest on this day: seven days on is 1403/05/27, and its
    // month runs from 05/01 to 05/31.
    c.Today = QStringLiteral("1403/05/20");
    // The codes differ from their positions on purpose. The entries hold a position counted from 1
    // and the parameters hold a code, so position 2 must come out as 7; with codes 1, 2, 3 a
    // mix-up of the two would pass unseen. The names below stand in the same order.
    c.WarehouseCodes = {3, 7, 9};
    c.WarehouseNames = {QStringLiteral("مرکزی"), QStringLiteral("شعبه"), QStringLiteral("انبار دور")};
    c.ThresholdAmount = 2500;
    return c;
}

// Walks the group numbers upwards, so the result is in the enumeration's order, and the expected
// lists must be written in that order too. It asks Shown for each number, so a new group takes
// part once TradeReportGroupCount counts it.
QList<G> shownGroups(const TTradeReportEntries &e)
{
    QList<G> shown;
    for (int g = 0; g < TradeReportGroupCount; ++g)
        if (e.Shown(G(g)))
            shown << G(g);
    return shown;
}

// Gives the groups' numbers for a failure message, so a wrong page shows which groups it really
// had.
std::string describe(const QList<G> &groups)
{
    std::string out;
    for (G g : groups)
        out += std::to_string(int(g)) + " ";
    return out;
}

// The window's captions share this prefix. Building it here leaves only the part that differs from
// command to command in the expectations.
QString suffixed(const QString &text)
{
    return TradeReportsCaption + QStringLiteral(" --> ") + text;
}

// ---- what each command opens ----

struct OpenedPage {
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique there and hold only letters, digits and underscores, as GoogleTest demands.
    const char *name;
    M mode;
    // Kept beside the mode because commands share pages: GoodsBalance, GoodsProfit, DeadStock and
    // GoodsStatistics open the same page and differ in the groups shown on it.
    TTradeReportPage page;
    QList<G> shown; // in the groups' order
};

class ReportCommandPages : public ::testing::TestWithParam<OpenedPage>
{
};

// Checks the state straight after opening, before any control is touched. Other tests start from
// this state and change a field or two, so a changed default here can shift their results as well.
TEST_P(ReportCommandPages, OpenOnTheirPageWithTheirGroupsAndEveryFieldEmpty)
{
    const OpenedPage &c = GetParam();
    const TTradeReportEntries e = ArrangeTradeReports(c.mode, context());
    EXPECT_EQ(e.Page, c.page);
    // The comparison counts the order and the length, so a group shown too many fails just as a
    // missing one does.
    EXPECT_EQ(shownGroups(e), c.shown) << describe(shownGroups(e));
    // Every range is empty, the dates too, although the date button filled them.
    for (const QString &field : {e.AccFrom, e.AccTo, e.FromDate, e.ToDate, e.FromDoc, e.ToDoc, e.PersonFrom, e.PersonTo,
                                 e.GoodsFrom, e.GoodsTo, e.Barcode, e.FromPayOffDate, e.ToPayOffDate, e.ChequeSerial})
        EXPECT_TRUE(field.isEmpty());
    // Every kind and state is ticked but the card reader among the settlement kinds.
    EXPECT_EQ(e.EntryKinds.Ticked, EntryKindList.mid(1));
    EXPECT_EQ(e.ExitKinds.Ticked, ExitKindList.mid(1));
    EXPECT_EQ(e.States.Ticked, StateList.mid(1));
    // The first pair fixes the element type, and the second braced pair is converted to it. Both
    // pairs hold copies, so the loop cannot change the entries.
    for (const auto &[list, items] : {std::pair{e.PaymentKinds, PaymentKindList}, {e.ReceiptKinds, ReceiptKindList}}) {
        EXPECT_FALSE(list.Ticked.contains(QStringLiteral("کارتخوان")));
        // Two items are missing from the ticked ones: the list's first item, as in the lists
        // above, and the card reader. A list of 11 items therefore opens with 9 ticked.
        EXPECT_EQ(list.Ticked.size(), items.size() - 2);
    }
}

// Shared by DisplayInvoices and BillOfSale, which open with the same groups. The exit kinds are
// among them and the entry kinds are not, because both commands open on sales; choosing purchases
// swaps the two.
const QList<G> invoiceGroups{G::LedgerAccounts, G::Constraints, G::DocNumbers, G::Persons, G::Warehouses, G::EntryExitType,
                             G::ExitKinds,      G::LedgerType,  G::DisplayFactor, G::ShowReport};
// The stock page without a choice of report, valuation or percentage. The other commands of that
// page add such groups, so their rows spell out their own lists.
const QList<G> stockGroups{G::Constraints, G::Warehouses, G::SelectGoods, G::Barcode, G::ZeroStock, G::ShowReport};

// One row for each command, for a trading business with barcodes on. Groups that depend on the
// business or on the barcode setting are checked with other contexts in the test below. When a
// command gains a group, put it at its place in the enumeration's order, not at the end.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ReportCommandPages,
    ::testing::Values(
        OpenedPage{"Balances", M::Balances, TTradeReportPage::Balances, {G::LedgerAccounts, G::Constraints, G::ShowReport}},
        OpenedPage{"PersonsLedger", M::PersonsLedger, TTradeReportPage::PersonsLedger,
                   {G::Constraints, G::Persons, G::EntryExitType, G::EntryKinds, G::PeopleDetail, G::OperationType,
                    G::SelectGoods, G::ShowReport}},
        OpenedPage{"SellerBuyerList", M::SellerBuyerList, TTradeReportPage::PersonsLedger,
                   {G::Constraints, G::Persons, G::PaymentType, G::ShowReport}},
        OpenedPage{"DisplayInvoices", M::DisplayInvoices, TTradeReportPage::DisplayInvoices, invoiceGroups},
        OpenedPage{"BillOfSale", M::BillOfSale, TTradeReportPage::DisplayInvoices, invoiceGroups},
        OpenedPage{"GoodsLedger", M::GoodsLedger, TTradeReportPage::GoodsLedger,
                   {G::Constraints, G::Persons, G::OperationType, G::SelectGoods, G::Barcode, G::ShowReport}},
        OpenedPage{"CashBankTurnover", M::CashBankTurnover, TTradeReportPage::BankCashBoxTurnover,
                   {G::Constraints, G::Persons, G::CashBankType, G::ShowReport}},
        OpenedPage{"IncomeExpenseAccount", M::IncomeExpenseAccount, TTradeReportPage::ExpenseInCome,
                   {G::Constraints, G::Inventory, G::ShowReport}},
        OpenedPage{"GoodsBalance", M::GoodsBalance, TTradeReportPage::GoodsBalance,
                   {G::Constraints, G::Warehouses, G::SelectGoods, G::QuantityType, G::EvalMethod, G::ReportKind, G::Barcode,
                    G::ZeroStock, G::ShowReport}},
        OpenedPage{"GoodsProfit", M::GoodsProfit, TTradeReportPage::GoodsBalance,
                   {G::Constraints, G::Warehouses, G::SelectGoods, G::EvalMethod, G::Barcode, G::ApplyDiscounts, G::ZeroStock,
                    G::ShowReport}},
        OpenedPage{"DeadStock", M::DeadStock, TTradeReportPage::GoodsBalance,
                   {G::Constraints, G::Warehouses, G::SelectGoods, G::DeadStockPercent, G::Barcode, G::ZeroStock, G::ShowReport}},
        OpenedPage{"GoodsStatistics", M::GoodsStatistics, TTradeReportPage::GoodsBalance, stockGroups},
        OpenedPage{"Payments", M::Payments, TTradeReportPage::PayOff,
                   {G::Persons, G::DateRanges, G::DueDate, G::ChequeSerials, G::PayOffFilters, G::PaymentKinds, G::States,
                    G::ShowReport}},
        OpenedPage{"Receipts", M::Receipts, TTradeReportPage::PayOff,
                   {G::Persons, G::DateRanges, G::DueDate, G::ChequeSerials, G::PayOffFilters, G::ReceiptKinds, G::States,
                    G::ShowReport}},
        OpenedPage{"PayOffList", M::PayOffList, TTradeReportPage::PayOff, {G::Persons, G::DateRanges, G::DueDate, G::ShowReport}},
        OpenedPage{"SeasonalDeals", M::SeasonalDeals, TTradeReportPage::SeasonalDeals,
                   {G::YearSeason, G::SeasonDealType, G::SeasonalReport, G::MakeAccessFile}},
        OpenedPage{"PeopleInvoicePayoff", M::PeopleInvoicePayoff, TTradeReportPage::PeopleInvoicePayoff,
                   {G::Constraints, G::Persons, G::SelectGoods, G::ShowReport}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TradeReportPages, CaptionsAndPresetsOfTheCommands)
{
    const TTradeReportContext c = context();
    // Balances takes its caption from the page's own entry in the table. The three commands after
    // it share their pages with other commands, so each has a caption of its own.
    EXPECT_EQ(ArrangeTradeReports(M::Balances, c).Caption, suffixed(TradeReportPageCaptions[0]));
    EXPECT_EQ(ArrangeTradeReports(M::SellerBuyerList, c).Caption, suffixed(QStringLiteral("ليست خريداران و فروشندگان")));
    EXPECT_EQ(ArrangeTradeReports(M::GoodsProfit, c).Caption, suffixed(QStringLiteral("سود (زيان) کالا ها")));
    EXPECT_EQ(ArrangeTradeReports(M::Receipts, c).Caption, suffixed(QStringLiteral("گزارش دريافت")));

    const TTradeReportEntries balances = ArrangeTradeReports(M::Balances, c);
    EXPECT_TRUE(balances.ByDate);
    // Level 1 is the general level: left as it is, the page names JobsGeneralBalance, while 0
    // gives the group balance and 2 the subsidiary one.
    EXPECT_EQ(balances.LedgerAccLevel, 1);
    // LedgerType counts 0 purchase, 1 sale, 2 expense and 3 depreciation. BillOfSale opens on 1
    // and locks the choice, whereas DisplayInvoices uses the same page with the choice open.
    const TTradeReportEntries sale = ArrangeTradeReports(M::BillOfSale, c);
    EXPECT_EQ(sale.LedgerType, 1);
    EXPECT_FALSE(sale.LedgerTypeEnabled);
    EXPECT_FALSE(sale.ByDate || sale.ByNumber) << "neither range is chosen on the invoices' page";
    EXPECT_TRUE(ArrangeTradeReports(M::DisplayInvoices, c).LedgerTypeEnabled);
    const TTradeReportEntries goodsLedger = ArrangeTradeReports(M::GoodsLedger, c);
    // The goods ledger offers only the first two operation types and opens on 1, which makes its
    // person picker list buyers.
    EXPECT_EQ(goodsLedger.OperationItems, (QList<int>{0, 1}));
    EXPECT_EQ(goodsLedger.OperationType, 1);
    // Kinds 2 and 3 are the reorder limit and the dead stock. A service business is offered
    // neither, so its list stops at 1.
    EXPECT_EQ(ArrangeTradeReports(M::GoodsBalance, c).ReportKinds, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(ArrangeTradeReports(M::GoodsBalance, context(ServiceBusiness)).ReportKinds, (QList<int>{0, 1}));
    EXPECT_FALSE(ArrangeTradeReports(M::GoodsBalance, context(ServiceBusiness)).Shown(G::Warehouses));
    EXPECT_FALSE(ArrangeTradeReports(M::IncomeExpenseAccount, context(ServiceBusiness)).Shown(G::Inventory));
    // Kinds 4 and 5 are not among the choices GoodsBalance offers; the commands for profit and
    // statistics set them. DeadStock sets 3, which a trading business can also choose by hand on
    // the balance page.
    EXPECT_EQ(ArrangeTradeReports(M::GoodsProfit, c).ReportKind, 4);
    EXPECT_EQ(ArrangeTradeReports(M::DeadStock, c).ReportKind, 3);
    EXPECT_EQ(ArrangeTradeReports(M::GoodsStatistics, c).ReportKind, 5);
    // The type tells three commands of one page apart: 0 payments, 1 receipts, 2 both together.
    // The combined list also has its own caption for the due date.
    EXPECT_EQ(ArrangeTradeReports(M::Payments, c).PayOffType, 0);
    EXPECT_EQ(ArrangeTradeReports(M::Receipts, c).PayOffType, 1);
    const TTradeReportEntries list = ArrangeTradeReports(M::PayOffList, c);
    EXPECT_EQ(list.PayOffType, 2);
    EXPECT_EQ(list.DueDateCaption, PayOffListDateCaption);
    EXPECT_EQ(ArrangeTradeReports(M::CashBankTurnover, c).CashBankType, 0);

    // Works on a copy with only the barcode switched off, so the missing group can have no other
    // cause.
    TTradeReportContext noBarcode = c;
    noBarcode.BarcodeEnabled = false;
    EXPECT_FALSE(ArrangeTradeReports(M::GoodsLedger, noBarcode).Shown(G::Barcode));
}

TEST(TradeReportPages, TheYearListHoldsEveryYearWithTheFiscalYearChosen)
{
    const QStringList years = SeasonalYears(QStringLiteral("1403"));
    EXPECT_EQ(years.first(), QStringLiteral("1394"));
    EXPECT_EQ(years.last(), QStringLiteral("1410"));
    // From 1394 to 1410 inclusive is 1410 - 1394 + 1 = 17 years, so together with the first and
    // last year the count rules out a gap that nothing else fills.
    EXPECT_EQ(years.size(), 17);
    EXPECT_TRUE(years.contains(QStringLiteral("1402")));
    const TTradeReportEntries e = ArrangeTradeReports(M::SeasonalDeals, context());
    // Year is a position in Years, not the year itself. value() gives an empty text for a position
    // outside the list, so a wrong default fails the comparison instead of stopping the test run.
    EXPECT_EQ(e.Years.value(e.Year), QStringLiteral("1403"));
    // A fiscal year past 1410 stretches the list to reach it; otherwise the current year could not
    // be chosen.
    EXPECT_EQ(SeasonalYears(QStringLiteral("1420")).last(), QStringLiteral("1420"));
}

// ---- what a control does to the others ----

TEST(TradeReportControls, ControlsShowAndHideWhatHangsOnThem)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::DisplayInvoices, c);
    e.LedgerType = 0;
    LedgerTypeChanged(e, c);
    EXPECT_TRUE(e.Shown(G::EntryKinds));
    EXPECT_FALSE(e.Shown(G::ExitKinds));
    // Depreciation is the narrowest invoice kind: the kinds, the warehouses and the persons all
    // go. The entries still carry the state of the purchase step, so this also shows that the
    // handler works from a page already changed.
    e.LedgerType = 3;
    LedgerTypeChanged(e, c);
    EXPECT_FALSE(e.Shown(G::EntryExitType));
    EXPECT_FALSE(e.Shown(G::Warehouses));
    EXPECT_FALSE(e.Shown(G::Persons)) << "depreciation has no person";

    e = ArrangeTradeReports(M::CashBankTurnover, c);
    e.CashBankType = 1;
    CashBankTypeChanged(e);
    EXPECT_TRUE(e.Shown(G::SelectBank));

    e = ArrangeTradeReports(M::GoodsBalance, c);
    // A report by value is held at goods level 2. The level is set to 0 first so that the handler
    // has something to correct, and it locks the choice until ByValue is off again.
    e.ByValue = true;
    e.GoodsLevel = 0;
    ByValueChanged(e);
    EXPECT_EQ(e.GoodsLevel, 2);
    EXPECT_FALSE(e.GoodsLevelEnabled);
    e.ByValue = false;
    ByValueChanged(e);
    EXPECT_TRUE(e.GoodsLevelEnabled);
    e.ReportKind = 3;
    ReportKindChanged(e);
    EXPECT_TRUE(e.Shown(G::DeadStockPercent));

    e = ArrangeTradeReports(M::GoodsProfit, c);
    // Method 1 is FIFO. The handler both shows the detail option and ticks it, so FIFO opens on
    // the detailed profit report, and it takes away the discounts, which belong to the average
    // method.
    e.EvalMethod = 1;
    EvalMethodChanged(e);
    EXPECT_TRUE(e.Shown(G::FifoProfitDetail));
    EXPECT_TRUE(e.FifoProfitDetail);
    EXPECT_FALSE(e.Shown(G::ApplyDiscounts));

    e = ArrangeTradeReports(M::Payments, c);
    // These three are the payment kinds made with cheques. Removing them by name leaves the other
    // kinds ticked, so it is the missing cheques that hide the states and not an empty list.
    e.PaymentKinds.Ticked.removeAll(QStringLiteral("صدور چک"));
    e.PaymentKinds.Ticked.removeAll(QStringLiteral("چک تضميني"));
    e.PaymentKinds.Ticked.removeAll(QStringLiteral("خرج چک ديگران"));
    PayOffKindsChanged(e);
    EXPECT_FALSE(e.Shown(G::States)) << "without cheques the states have nothing to filter";
    // The second argument chooses the payment kinds here, and the third says whether to tick or to
    // clear them. No PayOffKindsChanged follows: the states are back after the last call, so
    // TickAllKinds refreshes the groups itself.
    TickAllKinds(e, true, false);
    EXPECT_TRUE(e.PaymentKinds.Ticked.isEmpty());
    TickAllKinds(e, true, true);
    EXPECT_EQ(e.PaymentKinds.Ticked, e.PaymentKinds.Items);
    EXPECT_TRUE(e.Shown(G::States));

    e = ArrangeTradeReports(M::SeasonalDeals, c);
    // Reads the stored flag directly, where the other checks ask Shown. The seasonal page opens
    // with the button that makes a file in place of the one that shows a report.
    EXPECT_FALSE(e.Visible[std::size_t(G::ShowReport)]);
    e.SeasonalReport = 1;
    SeasonalReportChanged(e);
    EXPECT_TRUE(e.Shown(G::ShowReport));
    EXPECT_FALSE(e.Shown(G::MakeAccessFile));
    // SeasonalReport is still 1 here. Contracts have no list of people to show, so the deal type
    // overrides that choice: the choice is hidden and the file button returns.
    e.DealType = 3;
    SeasonDealTypeChanged(e);
    EXPECT_FALSE(e.Shown(G::SeasonalReport));
    EXPECT_TRUE(e.Shown(G::MakeAccessFile));
}

TEST(TradeReportControls, DateButtonsAndSettlementRangesFillTheirDates)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::PersonsLedger, c);
    // Opening the page leaves the dates empty although its date button may be on; only ticking the
    // button fills them, from the first day of the period to today and not to the period's end.
    DateConstraintTicked(e, c);
    EXPECT_EQ(e.FromDate, c.PeriodBegin);
    EXPECT_EQ(e.ToDate, c.Today);
    e = ArrangeTradeReports(M::Payments, c);
    // The ranges in turn are today alone, today and the seven days after it, the whole current
    // month and the whole period. The month ends on 31 because the first six Persian months have
    // 31 days.
    const QList<std::pair<int, std::pair<QString, QString>>> ranges{
        {0, {QStringLiteral("1403/05/20"), QStringLiteral("1403/05/20")}},
        {1, {QStringLiteral("1403/05/20"), QStringLiteral("1403/05/27")}},
        {2, {QStringLiteral("1403/05/01"), QStringLiteral("1403/05/31")}},
        {3, {QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")}}};
    for (const auto &[range, dates] : ranges) {
        // The same entries serve each range, so a choice has to overwrite both dates left by the
        // one before it. A handler that filled only empty dates would fail from the second round
        // on.
        e.DateRange = range;
        DateRangeChosen(e, c);
        EXPECT_EQ(std::pair(e.FromPayOffDate, e.ToPayOffDate), dates) << range;
    }
}

// ---- the pickers ----

TEST(TradeReportPickers, PickersListTheRightPeopleAndAccountsAndFillTheirFields)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::BillOfSale, c);
    // The picker's kind is worked out from the fields at the moment of asking, so the change of
    // LedgerType below takes effect without a handler: sales ask for buyers, purchases for
    // sellers.
    EXPECT_EQ(PersonPickerKind(e), ptBuyer);
    e.LedgerType = 0;
    EXPECT_EQ(PersonPickerKind(e), ptSeller);
    EXPECT_EQ(PersonPickerKind(ArrangeTradeReports(M::SellerBuyerList, c)), ptAll);
    EXPECT_EQ(PersonPickerKind(ArrangeTradeReports(M::PersonsLedger, c)), ptSeller);
    EXPECT_EQ(PersonPickerKind(ArrangeTradeReports(M::GoodsLedger, c)), ptBuyer);
    EXPECT_EQ(PersonPickerKind(ArrangeTradeReports(M::Receipts, c)), ptAll);

    // The restriction narrows which accounts the picker lists. It depends on the page and also on
    // the field: on the sale page the from-account may come from groups 2 and 4, the to-account
    // from group 2 only.
    const TAccountPick balances = AccountPickerFor(ArrangeTradeReports(M::Balances, c), TPickedField::AccountFrom);
    EXPECT_EQ(balances.Level, General);
    EXPECT_EQ(balances.Restriction, SqlCondition::notEquals(QStringLiteral("Group_Code"), 4));
    TTradeReportEntries sale = ArrangeTradeReports(M::BillOfSale, c);
    EXPECT_EQ(AccountPickerFor(sale, TPickedField::AccountFrom).Restriction, SqlCondition::in(QStringLiteral("Group_Code"), {2, 4}));
    EXPECT_EQ(AccountPickerFor(sale, TPickedField::AccountTo).Restriction, SqlCondition::equals(QStringLiteral("Group_Code"), 2));
    // Goods are picked one level lower than ledger accounts, and several at once, because the
    // from-goods field can hold a list of codes.
    const TAccountPick goods = AccountPickerFor(ArrangeTradeReports(M::GoodsBalance, c), TPickedField::GoodsFrom);
    EXPECT_EQ(goods.Level, Subsidiary);
    EXPECT_TRUE(goods.Many);
    EXPECT_FALSE(AccountPickerFor(sale, TPickedField::AccountFrom).Many);

    // The codes are joined with a comma and a space, a form that CodesOfField splits again when
    // the request is built. Changing the separator on one side needs the same change on the other.
    TakePickedCodes(sale, TPickedField::PersonFrom, {12, 15});
    EXPECT_EQ(sale.PersonFrom, QStringLiteral("12, 15"));
    TakePickedCodes(sale, TPickedField::PersonTo, {20});
    EXPECT_EQ(sale.PersonTo, QStringLiteral("20"));
    TakePickedCodes(sale, TPickedField::PersonFrom, {});
    EXPECT_TRUE(sale.PersonFrom.isEmpty()) << "a cancelled picker empties its field";
    // Of the two accounts only the first, 201, is kept. A to-field marks the end of a range, where
    // a list has no meaning.
    TakePickedCodes(sale, TPickedField::AccountTo, {201, 202});
    EXPECT_EQ(sale.AccTo, QStringLiteral("201")) << "only the from-goods and from-person fields take a list";

    TTradeReportEntries bank = ArrangeTradeReports(M::CashBankTurnover, c);
    TBankRec melli{5, QStringLiteral("ملی"), QStringLiteral("مرکزی"), QStringLiteral("1234"), {}};
    // The result is an optional refusal, so false means the bank was accepted. The name is put
    // together from the bank, its branch and the account number, as the next lines show.
    EXPECT_FALSE(TakePickedBank(bank, true, melli));
    EXPECT_EQ(bank.BankCode, 5);
    EXPECT_EQ(bank.BankName, QStringLiteral("ملی - مرکزی / 1234"));
    TBankRec noBranch = melli;
    // The code differs from the accepted bank's, so a refusal that came after storing would leave
    // 6 behind and be noticed.
    noBranch.BankCode = 6;
    noBranch.Branch.clear();
    const std::optional<Refusal> refused = TakePickedBank(bank, true, noBranch);
    // Stops the test when there is no refusal, since the next line reads through the optional.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, MsgBankNotChosen);
    EXPECT_EQ(bank.BankCode, 5) << "a refused bank leaves the fields as they were";
    // False stands for a picker closed without a choice. Unlike a refused bank, it clears both
    // fields, and code 0 then means that no bank is chosen.
    EXPECT_FALSE(TakePickedBank(bank, false, {}));
    EXPECT_EQ(bank.BankCode, 0);
    EXPECT_TRUE(bank.BankName.isEmpty());
}

// ---- which report ----

struct ChosenReport {
    const char *name;
    M mode;
    // Runs on freshly arranged entries and plays the user's part. It need not call a control's
    // handler unless the row depends on what the handler sets.
    std::function<void(TTradeReportEntries &)> choose;
    TReportType type;
};

class ReportOfOptions : public ::testing::TestWithParam<ChosenReport>
{
};

// DetermineReportType works from the fields, so most rows set a single option and call no handler.
// A row pins both the option that counts on a page and those that must be ignored there.
TEST_P(ReportOfOptions, ThePageAndItsOptionsNameTheReport)
{
    TTradeReportEntries e = ArrangeTradeReports(GetParam().mode, context());
    GetParam().choose(e);
    EXPECT_EQ(DetermineReportType(e), GetParam().type);
}

// For rows that name the report a command gives with no option touched, so they guard the defaults
// of ArrangeTradeReports too.
const auto asIs = [](TTradeReportEntries &) {};

// Some rows set an option that must not count. PeopleDetail selects a report on the persons'
// ledger but changes nothing for SellerBuyerList, and FifoProfitDetail changes nothing while the
// average method is chosen. DisplayFactor -1 means that no form is chosen, which gives NonReport
// and later a refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportOfOptions,
    ::testing::Values(
        ChosenReport{"GroupBalance", M::Balances, [](auto &e) { e.LedgerAccLevel = 0; }, JobsGroupBalance},
        ChosenReport{"GeneralBalance", M::Balances, asIs, JobsGeneralBalance},
        ChosenReport{"SubBalance", M::Balances, [](auto &e) { e.LedgerAccLevel = 2; }, JobsSubBalance},
        ChosenReport{"PeopleLedger", M::PersonsLedger, asIs, PeopleLedger},
        ChosenReport{"PeopleDetailLedger", M::PersonsLedger, [](auto &e) { e.PeopleDetail = true; }, PeopleDetailLedger},
        ChosenReport{"SellerBuyerList", M::SellerBuyerList, [](auto &e) { e.PeopleDetail = true; }, SellerBuyerList},
        ChosenReport{"BuyersList", M::SellerBuyerList, [](auto &e) { e.PaymentType = 1; }, BuyersList},
        ChosenReport{"SellersList", M::SellerBuyerList, [](auto &e) { e.PaymentType = 2; }, SellersList},
        ChosenReport{"SellerExpenseList", M::SellerBuyerList, [](auto &e) { e.PaymentType = 3; }, SellerExpenseList},
        ChosenReport{"FullSaleInvoices", M::BillOfSale, asIs, DisplaySaleInvoice},
        ChosenReport{"SimpleSaleInvoices", M::BillOfSale, [](auto &e) { e.DisplayFactor = 0; }, DisplaySimpleSaleInvoice},
        ChosenReport{"PurchaseInvoices", M::DisplayInvoices, [](auto &e) { e.LedgerType = 0; }, DisplayPurchaseInvoice},
        ChosenReport{"ExpenseInvoices", M::DisplayInvoices, [](auto &e) { e.LedgerType = 2; }, DisplayExpenseInvoice},
        ChosenReport{"Depreciation", M::DisplayInvoices, [](auto &e) { e.LedgerType = 3; }, DisplayDepreciationExpense},
        ChosenReport{"NoSaleForm", M::BillOfSale, [](auto &e) { e.DisplayFactor = -1; }, NonReport},
        ChosenReport{"GoodsLedger", M::GoodsLedger, asIs, GoodsLedger},
        ChosenReport{"CashBox", M::CashBankTurnover, asIs, CashBoxTurnover},
        ChosenReport{"Bank", M::CashBankTurnover, [](auto &e) { e.CashBankType = 1; }, BankTurnover},
        ChosenReport{"IncomeExpense", M::IncomeExpenseAccount, asIs, JobsExpenseInCome},
        ChosenReport{"Quantities", M::GoodsBalance, asIs, GoodsQtyBasedBalance},
        ChosenReport{"Values", M::GoodsBalance, [](auto &e) { e.ByValue = true; }, GoodsPriceQtyBasedBalance},
        ChosenReport{"CardIndex", M::GoodsBalance, [](auto &e) { e.ReportKind = 1; }, GoodsPriceQtyCardIndex},
        ChosenReport{"Reorder", M::GoodsBalance, [](auto &e) { e.ReportKind = 2; }, GoodsReorderLimit},
        ChosenReport{"DeadStock", M::DeadStock, asIs, GoodsDeadStock},
        ChosenReport{"ProfitAverage", M::GoodsProfit, [](auto &e) { e.FifoProfitDetail = true; }, GoodsProfit},
        ChosenReport{"FifoDetail", M::GoodsProfit,
                     [](auto &e) {
                         // The detail option is not set here: the handler ticks it for FIFO, and
                         // that tick is what selects the detailed report.
                         e.EvalMethod = 1;
                         EvalMethodChanged(e);
                     },
                     GoodsFIFOProfit},
        ChosenReport{"FifoSummary", M::GoodsProfit,
                     [](auto &e) {
                         // Set without the handler, which would tick the detail option. The
                         // summary is the FIFO report with that option off.
                         e.EvalMethod = 1;
                         e.FifoProfitDetail = false;
                     },
                     GoodsFIFOProfitSummary},
        ChosenReport{"Statistics", M::GoodsStatistics, asIs, GoodsStatistics},
        ChosenReport{"Payments", M::Payments, asIs, PurchasePayOff},
        ChosenReport{"Receipts", M::Receipts, asIs, SalePayOff},
        ChosenReport{"AllPayOffs", M::PayOffList, asIs, DisplayAllPeoplePayOff},
        ChosenReport{"PurchaseStatement", M::SeasonalDeals, asIs, SeasonalDealPurchase},
        ChosenReport{"SaleStatement", M::SeasonalDeals, [](auto &e) { e.DealType = 1; }, SeasonalDealSale},
        ChosenReport{"RefusalStatement", M::SeasonalDeals, [](auto &e) { e.DealType = 2; }, SeasonalDealRefusal},
        ChosenReport{"SeasonalPeople", M::SeasonalDeals, [](auto &e) { e.SeasonalReport = 1; }, DisplayPeopleList},
        ChosenReport{"Contracts", M::SeasonalDeals, [](auto &e) { e.DealType = 3; }, SeasonalDealContracts},
        ChosenReport{"InvoicePayoff", M::PeopleInvoicePayoff, asIs, PeopleInvoicePayoff}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the checks ----

struct RefusedEntry {
    const char *name;
    M mode;
    // Spoils one thing in entries that would otherwise pass, so the expected refusal is the first
    // one met. Entries with two faults also pin the order of the checks.
    std::function<void(TTradeReportEntries &)> enter;
    QString message;
    QString focused; // the control's object name; empty: none
};

class EntryChecks : public ::testing::TestWithParam<RefusedEntry>
{
};

// Compares the whole message and the control's name, because the window shows the one and moves
// the focus to the other. The ASSERT guards the two reads through the optional after it.
TEST_P(EntryChecks, EachFailedCheckSaysSoAndNamesItsControl)
{
    TTradeReportEntries e = ArrangeTradeReports(GetParam().mode, context());
    GetParam().enter(e);
    const TTradeReportRequest request = BuildTradeReportRequest(e, context());
    ASSERT_TRUE(request.Refused);
    EXPECT_EQ(request.Refused->message, GetParam().message);
    EXPECT_EQ(request.Refused->fieldName, GetParam().focused);
}

// Ticks the date button along with filling the dates. The invoices' page opens with neither range
// chosen and ignores typed dates while the button is off, so without the tick a bad date would
// pass unread.
void datesOn(TTradeReportEntries &e, const QString &from, const QString &to)
{
    e.ByDate = true;
    e.FromDate = from;
    e.ToDate = to;
}

// BadToDate also fixes an order: 1400/12/30 lies before its start date, yet the refusal is for an
// invalid date, because 1400 is no leap year and its last month has 29 days. Validity is thus
// checked before the order of the ends. When the ends are reversed, it is the from-control that is
// named, for dates and codes alike.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryChecks,
    ::testing::Values(
        RefusedEntry{"NoReportType", M::BillOfSale, [](auto &e) { e.DisplayFactor = -1; }, MsgChooseReportType, {}},
        RefusedEntry{"BadFromDate", M::BillOfSale, [](auto &e) { datesOn(e, QStringLiteral("1403/13/01"), {}); },
                     TFarDate::InvalidDateText, QStringLiteral("sdpFromDate")},
        RefusedEntry{"BadToDate", M::BillOfSale,
                     [](auto &e) { datesOn(e, QStringLiteral("1403/01/01"), QStringLiteral("1400/12/30")); },
                     TFarDate::InvalidDateText, QStringLiteral("sdpToDate")},
        RefusedEntry{"StartAfterEnd", M::BillOfSale,
                     [](auto &e) { datesOn(e, QStringLiteral("1403/02/01"), QStringLiteral("1403/01/31")); },
                     MsgStartDateAfterEnd, QStringLiteral("sdpFromDate")},
        RefusedEntry{"DocumentsBackwards", M::BillOfSale,
                     [](auto &e) {
                         // The page opens with the number range off, so the row ticks it before
                         // entering 9 to 3.
                         e.ByNumber = true;
                         e.FromDoc = QStringLiteral("9");
                         e.ToDoc = QStringLiteral("3");
                     },
                     MsgEndCodeBeforeStart, QStringLiteral("EditFromDocCode")},
        RefusedEntry{"AccountsBackwards", M::Balances,
                     [](auto &e) {
                         e.AccFrom = QStringLiteral("301");
                         e.AccTo = QStringLiteral("201");
                     },
                     MsgEndCodeBeforeStart, QStringLiteral("EditAccFromCode")},
        RefusedEntry{"PeopleBackwards", M::BillOfSale,
                     [](auto &e) {
                         // Single codes on both sides form a range, and 5 to 2 runs backwards. A
                         // list in the from-field would not be compared at all, since it leaves
                         // the to-field aside.
                         e.PersonFrom = QStringLiteral("5");
                         e.PersonTo = QStringLiteral("2");
                     },
                     MsgEndCodeBeforeStart, QStringLiteral("EdFromPersonCode")},
        RefusedEntry{"WarehousesBackwards", M::BillOfSale,
                     [](auto &e) {
                         // These are positions in the warehouse boxes, not codes. Positions 3 and
                         // 1 stand for codes 9 and 3, so the range is reversed by either measure.
                         e.WarehouseFrom = 3;
                         e.WarehouseTo = 1;
                     },
                     MsgEndWarehouseBeforeStart, QStringLiteral("CmbBoxFromWarehouse")},
        RefusedEntry{"GoodsBackwards", M::GoodsLedger,
                     [](auto &e) {
                         e.GoodsFrom = QStringLiteral("4010009");
                         e.GoodsTo = QStringLiteral("4010001");
                     },
                     MsgEndCodeBeforeStart, QStringLiteral("EditFromGoodsCode")},
        RefusedEntry{"NoSaleKind", M::BillOfSale, [](auto &e) { e.ExitKinds.Ticked.clear(); }, MsgNoExitKindTicked,
                     QStringLiteral("ChkListBoxExitType")},
        RefusedEntry{"NoPurchaseKind", M::DisplayInvoices,
                     [](auto &e) {
                         e.LedgerType = 0;
                         // The page opens on sales with the exit kinds shown. The handler brings
                         // the entry kinds into view before they are emptied, so the refusal names
                         // their list and not the other.
                         LedgerTypeChanged(e, context());
                         e.EntryKinds.Ticked.clear();
                     },
                     MsgNoEntryKindTicked, QStringLiteral("ChkListBoxEntryType")},
        RefusedEntry{"NoPaymentKind", M::Payments, [](auto &e) { e.PaymentKinds.Ticked.clear(); }, MsgNoPaymentKindTicked,
                     QStringLiteral("ChkListBoxPurchasePayOffType")},
        RefusedEntry{"NoReceiptKind", M::Receipts, [](auto &e) { e.ReceiptKinds.Ticked.clear(); }, MsgNoReceiptKindTicked,
                     QStringLiteral("ChkListBoxSalePayOffType")},
        RefusedEntry{"NoState", M::Receipts, [](auto &e) { e.States.Ticked.clear(); }, MsgNoStateTicked,
                     QStringLiteral("ChkListBoxChequeStatus")},
        RefusedEntry{"PayOffDatesBackwards", M::Payments,
                     [](auto &e) {
                         // Both dates are valid by themselves, which leaves their order as the
                         // only thing to refuse. The settlement page has its own pair of date
                         // fields, so a different control is named.
                         e.FromPayOffDate = QStringLiteral("1403/06/01");
                         e.ToPayOffDate = QStringLiteral("1403/05/01");
                     },
                     MsgStartDateAfterEnd, QStringLiteral("sdpFromPayOffDate")},
        RefusedEntry{"TurnoverBadDate", M::CashBankTurnover, [](auto &e) { e.ToDate = QStringLiteral("1403/02/40"); },
                     TFarDate::InvalidDateText, QStringLiteral("sdpToDate")},
        // A number a box cannot read is refused there, never read as an empty box (every row).
        RefusedEntry{"DocumentWithLetters", M::BillOfSale,
                     [](auto &e) {
                         // The leading digit matters: a lenient reading would take 2x as 2 and
                         // report on the wrong documents.
                         e.ByNumber = true;
                         e.FromDoc = QStringLiteral("2x");
                     },
                     MsgBoxNotANumber, QStringLiteral("EditFromDocCode")},
        RefusedEntry{"DocumentPast32Bits", M::BillOfSale,
                     [](auto &e) {
                         e.ByNumber = true;
                         // This is 2^32 + 1, which would turn into 1 if it were cut to 32 bits.
                         // The message has a second line that gives the largest number allowed,
                         // here 2147483647. The row with 20 digits does the same for accounts,
                         // whose limit is MaxBoxNumber.
                         e.ToDoc = QStringLiteral("4294967297");
                     },
                     MsgBoxTooLarge + QStringLiteral("\r\n") + FormatMessageText(MsgBoxLargestIs, {AmountInMessage(2147483647)}),
                     QStringLiteral("EditToDocCode")},
        RefusedEntry{"NegativeDocument", M::BillOfSale,
                     [](auto &e) {
                         e.ByNumber = true;
                         // A minus sign has a message of its own, apart from text that is no
                         // number. So does a fraction: person 5.5 is refused as not whole.
                         // Separators with nothing between them are refused as well, and so is
                         // 5,00, since digits after a comma must come in threes.
                         e.FromDoc = QStringLiteral("-5");
                     },
                     MsgBoxNotNegative, QStringLiteral("EditFromDocCode")},
        RefusedEntry{"AccountWithLetters", M::Balances, [](auto &e) { e.AccFrom = QStringLiteral("301abc"); }, MsgBoxNotANumber,
                     QStringLiteral("EditAccFromCode")},
        RefusedEntry{"AccountOf20Digits", M::Balances, [](auto &e) { e.AccTo = QStringLiteral("12345678901234567890"); },
                     MsgBoxTooLarge + QStringLiteral("\r\n") + FormatMessageText(MsgBoxLargestIs, {AmountInMessage(MaxBoxNumber)}),
                     QStringLiteral("EditAccToCode")},
        RefusedEntry{"PersonAFraction", M::BillOfSale, [](auto &e) { e.PersonFrom = QStringLiteral("5.5"); }, MsgBoxNotWhole,
                     QStringLiteral("EdFromPersonCode")},
        RefusedEntry{"PersonToWithLetters", M::BillOfSale, [](auto &e) { e.PersonTo = QStringLiteral("x"); }, MsgBoxNotANumber,
                     QStringLiteral("EdToPersonCode")},
        RefusedEntry{"PersonListWithLetters", M::BillOfSale, [](auto &e) { e.PersonFrom = QStringLiteral("3, x"); },
                     MsgBoxNotANumber, QStringLiteral("EdFromPersonCode")},
        RefusedEntry{"PersonListOfNothing", M::BillOfSale, [](auto &e) { e.PersonFrom = QStringLiteral(", ,"); },
                     MsgBoxNotANumber, QStringLiteral("EdFromPersonCode")},
        RefusedEntry{"GoodsListWithLetters", M::GoodsLedger, [](auto &e) { e.GoodsFrom = QStringLiteral("4010001و4010x"); },
                     MsgBoxNotANumber, QStringLiteral("EditFromGoodsCode")},
        RefusedEntry{"GoodsToNegative", M::GoodsLedger, [](auto &e) { e.GoodsTo = QStringLiteral("-4010001"); },
                     MsgBoxNotNegative, QStringLiteral("EditToGoodsCode")},
        RefusedEntry{"InventoryWithLetters", M::IncomeExpenseAccount, [](auto &e) { e.EndInventory = QStringLiteral("abc"); },
                     MsgBoxNotANumber, QStringLiteral("EdEndInventry")},
        RefusedEntry{"InventoryBadlyGrouped", M::IncomeExpenseAccount, [](auto &e) { e.BeginInventory = QStringLiteral("5,00"); },
                     MsgBoxNotANumber, QStringLiteral("EdBeginInventry")},
        RefusedEntry{"DeadStockPercentWithLetters", M::DeadStock, [](auto &e) { e.DeadStockPercent = QStringLiteral("۲۰x"); },
                     MsgBoxNotANumber, QStringLiteral("editDeadStockPercent")}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the parameters ----

TEST(TradeReportParams, ASaleListTakesItsDatesPeopleWarehousesAndKinds)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::BillOfSale, c);
    // The start is typed without leading zeros and must come out as 1403/02/01. The end is a real
    // day, since the second Persian month has 31 days.
    datesOn(e, QStringLiteral("1403/2/1"), QStringLiteral("1403/02/31"));
    // The Persian word for and separates codes just as a comma does. The to-field below holds 3,
    // which would be a reversed range after 12 but is not looked at beside a list.
    e.PersonFrom = QStringLiteral("12و15");
    e.PersonTo = QStringLiteral("3");
    e.WarehouseFrom = 2;
    e.WarehouseTo = 2;
    e.ExitKinds.Ticked = {QStringLiteral("فروش کالا")};
    const TTradeReportRequest request = BuildTradeReportRequest(e, c);
    // The text after the macro is evaluated only when the check fails, and then there is a refusal
    // to read from.
    ASSERT_FALSE(request.Refused) << request.Refused->message.toStdString();
    const TReportParams &p = request.Params;
    EXPECT_EQ(p.Type, DisplaySaleInvoice);
    EXPECT_EQ(p.FromDate, QStringLiteral("1403/02/01"));
    EXPECT_EQ(p.ToDate, QStringLiteral("1403/02/31"));
    EXPECT_EQ(p.Persons, (QList<std::int64_t>{12, 15})) << "a list leaves the to-field aside";
    // Position 2 of the warehouse boxes becomes the code 7 of the context's second warehouse.
    EXPECT_EQ(p.FromWarehouse, 7);
    EXPECT_EQ(p.ToWarehouse, 7);
    EXPECT_EQ(p.ExitKinds.Ticked, QStringList{QStringLiteral("فروش کالا")});
    // A list that does not belong to the report is handed on without items, so it adds no term to
    // the filter even though its kinds were ticked when the page opened.
    EXPECT_TRUE(p.EntryKinds.Items.isEmpty());
    EXPECT_EQ(p.AccountLevel, General);
    // The terms are compared in their order: date, person, warehouse, kinds. Two different dates
    // give a range, while the equal warehouse ends 7 and 7 shrink to a single comparison.
    EXPECT_EQ(p.Terms(),
              (TReportFilter{TFilterTerm::between(TFilterRole::Date, p.FromDate, p.ToDate),
                             TFilterTerm::in(TFilterRole::Person, {qlonglong(12), qlonglong(15)}),
                             TFilterTerm::equals(TFilterRole::Warehouse, qlonglong(7)),
                             TFilterTerm{TFilterRole::KindList, TFilterOp::AnyOf, {QStringLiteral("فروش کالا")}}}));
    // Read from the field each time: the same entries ask the same again.
    EXPECT_EQ(BuildTradeReportRequest(e, c).Params.Persons, p.Persons);
}

TEST(TradeReportParams, RangesOfOneValueAndOpenEnds)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::BillOfSale, c);
    datesOn(e, QStringLiteral("1403/03/05"), QStringLiteral("1403/03/05"));
    e.PersonFrom = QStringLiteral("4");
    e.PersonTo = QStringLiteral("4");
    TReportParams p = BuildTradeReportRequest(e, c).Params;
    EXPECT_EQ(p.Terms().first(), TFilterTerm::equals(TFilterRole::Date, QStringLiteral("1403/03/05")));
    // Filter holds the person but not the date. The dates stay in their own parameters and join
    // only when Terms is called, so a change to one of the two has to keep a condition from
    // appearing twice.
    EXPECT_EQ(p.Filter, (TReportFilter{TFilterTerm::equals(TFilterRole::Person, qlonglong(4))}));
    // The date texts stay in their fields, which makes this a test of the button and not of empty
    // dates.
    e.ByDate = false;
    e.ByNumber = true;
    e.ToDoc = QStringLiteral("40");
    e.PersonFrom.clear();
    p = BuildTradeReportRequest(e, c).Params;
    EXPECT_TRUE(p.FromDate.isEmpty()) << "typed dates count only while the date button is ticked";
    EXPECT_EQ(p.ToDocCode, 40);
    EXPECT_EQ(p.Filter, (TReportFilter{TFilterTerm{TFilterRole::Person, TFilterOp::AtMost, {qlonglong(4)}}}));
}

TEST(TradeReportParams, WarehousesApplyOnlyToReportsThatHaveOneAndWhileShown)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::DisplayInvoices, c);
    e.WarehouseFrom = 1;
    EXPECT_EQ(BuildTradeReportRequest(e, c).Params.FromWarehouse, 3);
    e.LedgerType = 2;
    LedgerTypeChanged(e, c);
    // WarehouseFrom is still 1. The value is dropped because the handler has hidden the group, and
    // 0 stands for no warehouse.
    EXPECT_EQ(BuildTradeReportRequest(e, c).Params.FromWarehouse, 0) << "expenses have no warehouse";
    // The service context is needed in both calls: the first hides the warehouses, and the second
    // must describe the same business.
    TTradeReportEntries service = ArrangeTradeReports(M::DisplayInvoices, context(ServiceBusiness));
    service.WarehouseFrom = 1;
    EXPECT_EQ(BuildTradeReportRequest(service, context(ServiceBusiness)).Params.FromWarehouse, 0);
}

TEST(TradeReportParams, GoodsListsRangesAndTheBarcode)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::GoodsLedger, c);
    // Both separators are mixed in one list. The to-code below lies inside the span of the list
    // and must neither limit nor extend it.
    e.GoodsFrom = QStringLiteral("4010001و4010003, 4010007");
    e.GoodsTo = QStringLiteral("4010002");
    EXPECT_EQ(BuildTradeReportRequest(e, c).Params.Filter,
              (TReportFilter{TFilterTerm::in(TFilterRole::GoodsCode, {qlonglong(4010001), qlonglong(4010003), qlonglong(4010007)})}));
    // A valid barcode takes the place of the goods codes, which are still in their fields. The
    // digits before the last give a weighted sum of 30 with weights 1 and 3 in turn, so the check
    // digit is 0.
    e.Barcode = QStringLiteral("6260100220010"); // a valid EAN-13
    EXPECT_EQ(BuildTradeReportRequest(e, c).Params.Filter,
              (TReportFilter{TFilterTerm::equals(TFilterRole::Barcode, QStringLiteral("6260100220010"))}));
    e.Barcode = QStringLiteral("6260100220017"); // a wrong check digit adds nothing
    // The last digit is 7 where 0 is due. The barcode is passed over without a refusal, and the
    // goods list still in its field filters again.
    EXPECT_EQ(BuildTradeReportRequest(e, c).Params.Filter.first().Role, TFilterRole::GoodsCode);
    EXPECT_EQ(BuildTradeReportRequest(e, c).Params.PersonKind, ptBuyer);
}

TEST(TradeReportParams, SettlementsTakeTheirDatesKindsStatesAndSerial)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::Receipts, c);
    // Only the end is given, so the open start has to be filled from the period.
    e.ToPayOffDate = QStringLiteral("1403/04/01");
    e.ByDueDate = true;
    e.ChequeSerial = QStringLiteral(" 123456 ");
    e.States.Ticked = {ChequeStateCollected};
    TReportParams p = BuildTradeReportRequest(e, c).Params;
    EXPECT_EQ(p.Type, SalePayOff);
    EXPECT_EQ(p.FromDate, c.PeriodBegin) << "an open start is the period's first day";
    EXPECT_EQ(p.ToDate, QStringLiteral("1403/04/01"));
    EXPECT_TRUE(p.Flags.has(TReportFlag::ByDueDate));
    EXPECT_FALSE(p.Flags.has(TReportFlag::CardNumber));
    EXPECT_EQ(p.ChequeSerial, QStringLiteral("123456"));
    // Nine kinds are ticked and the card reader is the one left out. The filter below therefore
    // excludes that kind by name instead of listing the nine, whereas the sale list above, with
    // one kind ticked, names the kind it wants.
    EXPECT_EQ(p.PayOffKinds.Ticked.size(), 9);
    // The one state ticked is kept, and so is money without a state.
    const TReportFilter terms = p.Terms();
    EXPECT_TRUE(terms.contains(TFilterTerm{TFilterRole::StateList, TFilterOp::AnyOf, {ChequeStateCollected, QString()}}));
    EXPECT_TRUE(terms.contains(TFilterTerm{TFilterRole::KindList, TFilterOp::NoneOf, {QStringLiteral("کارتخوان")}}));

    // Without cheques and installments among the kinds the states are hidden and filter nothing.
    e.ReceiptKinds.Ticked = {QStringLiteral("نقدي"), QStringLiteral("کارتخوان")};
    PayOffKindsChanged(e);
    p = BuildTradeReportRequest(e, c).Params;
    // The tick on the collected state is still in the entries. What counts is that the group is
    // hidden, so the states reach the report without items.
    EXPECT_TRUE(p.States.Items.isEmpty());
    EXPECT_TRUE(p.Flags.has(TReportFlag::CardNumber));

    TTradeReportEntries list = ArrangeTradeReports(M::PayOffList, c);
    // Nothing is entered, so both ends are filled in: the period's first day and today. This list
    // covers payments and receipts together, and no kinds are passed on.
    p = BuildTradeReportRequest(list, c).Params;
    EXPECT_EQ(p.Type, DisplayAllPeoplePayOff);
    EXPECT_EQ(std::pair(p.FromDate, p.ToDate), std::pair(c.PeriodBegin, c.Today));
    EXPECT_TRUE(p.PayOffKinds.Items.isEmpty());
}

TEST(TradeReportParams, TurnoversListsAndStockReportsTakeTheirOwnValues)
{
    const TTradeReportContext c = context();
    TTradeReportEntries e = ArrangeTradeReports(M::CashBankTurnover, c);
    e.CashBankType = 1;
    CashBankTypeChanged(e);
    e.BankCode = 5;
    e.FromDate = QStringLiteral("1403/02/01"); // the date button is not ticked: the turnover reads the fields anyway
    TReportParams p = BuildTradeReportRequest(e, c).Params;
    EXPECT_EQ(p.Type, BankTurnover);
    // The start is the typed one, and the empty end becomes today.
    EXPECT_EQ(std::pair(p.FromDate, p.ToDate), std::pair(QStringLiteral("1403/02/01"), c.Today));
    EXPECT_EQ(p.BankCode, 5);

    e = ArrangeTradeReports(M::IncomeExpenseAccount, c);
    e.BeginInventory = QStringLiteral("2000000");
    // Persian digits and the Persian thousands mark are read like the plain number above, in
    // contrast to the badly grouped text that the checks refuse.
    e.EndInventory = QStringLiteral("۳٬۵۰۰٬۰۰۰"); // 3,500,000 typed in Persian
    p = BuildTradeReportRequest(e, c).Params;
    EXPECT_EQ(p.BeginInventory, 2000000);
    EXPECT_EQ(p.EndInventory, 3500000);

    e = ArrangeTradeReports(M::DeadStock, c);
    // The percentage may have a fraction, unlike the codes, so it is read as a floating-point
    // number.
    e.DeadStockPercent = QStringLiteral("12.5");
    EXPECT_DOUBLE_EQ(BuildTradeReportRequest(e, c).Params.DeadStockPercent, 12.5);
    e.DeadStockPercent = QStringLiteral("۲۰"); // 20 in Persian digits
    EXPECT_DOUBLE_EQ(BuildTradeReportRequest(e, c).Params.DeadStockPercent, 20);

    e = ArrangeTradeReports(M::GoodsProfit, c);
    // Set without the handler, so the discount tick below stays on beside FIFO. The request must
    // drop it by itself and not rely on the window having hidden the option.
    e.EvalMethod = 1;
    e.ApplyDiscounts = true;
    p = BuildTradeReportRequest(e, c).Params;
    EXPECT_TRUE(p.Flags.has(TReportFlag::Fifo));
    EXPECT_FALSE(p.Flags.has(TReportFlag::ApplyDiscounts)) << "discounts belong to the average's profit";

    e = ArrangeTradeReports(M::PersonsLedger, c);
    // Type 2 asks for expense persons. The persons' ledger opens on sellers, so PersonKind has to
    // follow this choice.
    e.OperationType = 2;
    e.PeopleDetail = true;
    p = BuildTradeReportRequest(e, c).Params;
    EXPECT_EQ(p.Type, PeopleDetailLedger);
    EXPECT_EQ(p.PersonKind, PtExpense);
    EXPECT_TRUE(p.Flags.has(TReportFlag::OperationTypeColumn));

    e = ArrangeTradeReports(M::SeasonalDeals, c);
    e.DealType = 1;
    e.SeasonalReport = 1;
    // Season is a position counted from 0, and the parameter is the season's number counted from
    // 1, so 2 becomes 3. The year is likewise looked up in the list and comes out as the number
    // 1403.
    e.Season = 2;
    p = BuildTradeReportRequest(e, c).Params;
    EXPECT_EQ(p.Type, DisplayPeopleList) << "the season's people print as the list of people";
    EXPECT_EQ(p.PersonKind, ptBuyer);
    EXPECT_EQ(p.ThresholdAmount, c.ThresholdAmount);
    EXPECT_EQ(p.SeasonYear, 1403);
    EXPECT_EQ(p.Season, 3);
}

// Checks the clearing of texts and of the bank code, then reads code lists directly with
// CodesOfField, whose second argument receives the reason when a text cannot be read.
TEST(TradeReportParams, ClearingEmptiesEveryField)
{
    TTradeReportEntries e = ArrangeTradeReports(M::CashBankTurnover, context());
    e.PersonFrom = e.FromDate = e.BankName = QStringLiteral("x");
    e.BankCode = 3;
    ClearEntries(e);
    EXPECT_TRUE(e.PersonFrom.isEmpty() && e.FromDate.isEmpty() && e.BankName.isEmpty());
    EXPECT_EQ(e.BankCode, 0);
    QString why;
    // Spaces and empty parts are skipped, Persian digits are read and a repeated code is kept
    // once: the parts 3, 5, nothing and 3 give 3 and 5. The reason stays empty on success, which
    // is how a caller can tell an empty result from a refused one.
    EXPECT_EQ(CodesOfField(QStringLiteral("3و ۵ ,, 3"), &why), (QList<std::int64_t>{3, 5}));
    EXPECT_TRUE(why.isEmpty());
    // A part that is no code gives no codes, and says why: dropped, it would widen the list.
    EXPECT_EQ(CodesOfField(QStringLiteral("3و 5 ,, 3,x"), &why), QList<std::int64_t>());
    EXPECT_EQ(why, MsgBoxNotANumber);
}

} // namespace
