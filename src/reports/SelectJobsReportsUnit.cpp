/*
 * Decides what the trade reports window shows for a command and turns what the user entered into a
 * report request. ArrangeTradeReports builds the entries for a mode, the functions ending in
 * Changed, Ticked or Chosen update them when a control changes, and BuildTradeReportRequest checks
 * them and fills the parameters. All of them share TTradeReportEntries, whose Placed and Visible
 * flags also steer the request: a hidden group's fields are often left out, and the report type
 * itself can depend on a group being shown. Facts about the business, period and warehouses come
 * in through TTradeReportContext.
 */
#include "reports/SelectJobsReportsUnit.h"

#include <algorithm>

#include "common/AmountUnit.h"
#include "common/CodesUnit.h"
#include "common/DateUnit.h"
#include "common/OpenYearDates.h"
#include "data/MethodsCheques.h"
#include "data/ReportQuery.h"
#include "data/TableNames.h"

const QString TradeReportsCaption = QStringLiteral(" گزارشهای جامع مالی");
// MsgChooseReportType is the statements' own message (StatementRequests), the same words.
const QString MsgEndWarehouseBeforeStart = QStringLiteral("کد انبار پايان نبايد از كد شروع كوچكتر باشد!");
const QString MsgNoPaymentKindTicked = QStringLiteral("لطفاً حداقل يكي از انواع پرداخت را انتخاب نماييد! ");
const QString MsgNoReceiptKindTicked = QStringLiteral("لطفاً حداقل يكي از انواع دريافت را انتخاب نماييد! ");
const QString ChooseWarehouseItem = QStringLiteral("انتخاب کنید");
const QString SuffixSellerBuyerList = QStringLiteral("ليست خريداران و فروشندگان");
const QString SuffixGoodsProfit = QStringLiteral(" --> سود (زيان) کالا ها");
const QString SuffixDeadStock = QStringLiteral(" --> کالاهای راکد");
const QString SuffixGoodsStatistics = QStringLiteral(" --> آمار و جستجوي کالا");
const QString SuffixPayments = QStringLiteral(" --> گزارش پرداخت");
const QString SuffixReceipts = QStringLiteral(" --> گزارش دريافت");
const QString PayOffListDateCaption = QStringLiteral(" محدوده تاريخ ");
// The first text of this list and of the four after it is a heading. itemsOf drops it, so
// positions used in the code count from the item behind it: here cash is 0, the cheque 1 and the
// card reader 4.
const QStringList ReceiptKindList{QStringLiteral("نوع دريافت"), QStringLiteral("نقدي"), QStringLiteral("دريافت چک"), QStringLiteral("چک تضميني"), QStringLiteral("دريافت قسط"), QStringLiteral("کارتخوان"), QStringLiteral("واريز به حساب"), QStringLiteral("بستانکاري اوليه"), QStringLiteral("موجودي اوليه"), QStringLiteral("انتقالي به صندوق"), QStringLiteral("انتقالي بين بانکها")};
const QStringList PaymentKindList{QStringLiteral("نوع پرداخت"), QStringLiteral("نقدي"), QStringLiteral("صدور چک"), QStringLiteral("چک تضميني"), QStringLiteral("خرج چک ديگران"), QStringLiteral("کارتخوان"), QStringLiteral("واريز به حساب"), QStringLiteral("بدهکاري اوليه"), QStringLiteral("انتقالي از صندوق"), QStringLiteral("انتقالي بين بانکها")};
const QStringList StateList{QStringLiteral("وضعيت چک/قسط"), QStringLiteral("صادر شده"), QStringLiteral("نزد صندوق"), QStringLiteral("در جريان وصول"), QStringLiteral("چک تضميني"), QStringLiteral("وصول شده"), QStringLiteral("خرج شده"), QStringLiteral("برگشت خورده"), QStringLiteral("باطل شده"), QStringLiteral("مسترد شده")};
const QStringList EntryKindList{QStringLiteral("نوع خريد/ورودي"), QStringLiteral("خريد خدمات/مواد مصرفي"), QStringLiteral("خريد دارايي"), QStringLiteral("خريد کالا/مواد اوليه"), QStringLiteral("برگشت از خريد کالا"), QStringLiteral("موجودي اول دوره"), QStringLiteral("انتقال بين انباري"), QStringLiteral("برگشت از خريد خدمات"), QStringLiteral("برگشت از خريد دارايي")};
const QStringList ExitKindList{QStringLiteral("نوع فروش/خروجي"), QStringLiteral("درآمد خدمات"), QStringLiteral("فروش دارايي"), QStringLiteral("فروش کالا"), QStringLiteral("مصرف مواد"), QStringLiteral("برگشت از فروش کالا"), QStringLiteral("انتقال بين انباري"), QStringLiteral("کسري انبار"), QStringLiteral("برگشت از ارائه خدمات"), QStringLiteral("برگشت از فروش دارايي")};
// Indexed by the numeric value of the page, so the order must stay that of TTradeReportPage.
const QStringList TradeReportPageCaptions{QStringLiteral("مانده حسابها"), QStringLiteral("حساب اشخاص"), QStringLiteral("نمایش فاکتورها"), QStringLiteral("صورتحساب و گردش کالا"), QStringLiteral("گردش و مانده صندوق و بانک"), QStringLiteral("حساب درآمد و هزینه"), QStringLiteral("سود(زیان) و موجودی کالا"), QStringLiteral("دریافت و پرداخت"), QStringLiteral("صورت معاملات فصلی"), QStringLiteral("صورتحساب معین اشخاص")};
// A check list that refuses to be empty names what it lists.
const QString MsgNoEntryKindTicked = QStringLiteral("لطفاً حداقل يكي از انواع خريد/ورودي را انتخاب نماييد! ");
const QString MsgNoExitKindTicked = QStringLiteral("لطفاً حداقل يكي از انواع فروش/خروجي را انتخاب نماييد! ");
const QString MsgNoStateTicked = QStringLiteral("لطفاً حداقل يكي از وضعيتهاي چک/قسط را انتخاب نماييد! ");
const QString MsgReportNotAvailable = QStringLiteral("اين گزارش در اين نسخه از برنامه هنوز آماده نشده است.");

namespace {

using G = TTradeReportGroup;
using P = TTradeReportPage;
using M = TTradeReportMode;

// SuffixSellerBuyerList and the page captions have no arrow of their own and get this one. The
// other suffixes already begin with it.
const QString Arrow = QStringLiteral(" --> ");
// The list separator a user types between codes, besides the comma the pickers write.
constexpr QChar ListSeparator(0x0648);

// The object names of the controls a refusal puts the focus on.
const QString FromPersonControl = QStringLiteral("EdFromPersonCode");
const QString ToPersonControl = QStringLiteral("EdToPersonCode");
const QString ToGoodsControl = QStringLiteral("EditToGoodsCode");
const QString BeginInventoryControl = QStringLiteral("EdBeginInventry");
const QString EndInventoryControl = QStringLiteral("EdEndInventry");
const QString DeadStockPercentControl = QStringLiteral("editDeadStockPercent");
const QString FromWarehouseControl = QStringLiteral("CmbBoxFromWarehouse");
const QString FromGoodsControl = QStringLiteral("EditFromGoodsCode");
const QString FromPayOffDateControl = QStringLiteral("sdpFromPayOffDate");
const QString ToPayOffDateControl = QStringLiteral("sdpToPayOffDate");
const QString PaymentKindsControl = QStringLiteral("ChkListBoxPurchasePayOffType");
const QString ReceiptKindsControl = QStringLiteral("ChkListBoxSalePayOffType");
const QString StatesControl = QStringLiteral("ChkListBoxChequeStatus");
const QString EntryKindsControl = QStringLiteral("ChkListBoxEntryType");
const QString ExitKindsControl = QStringLiteral("ChkListBoxExitType");

// The seasonal deals' years as the window lists them (the fiscal year joins them when outside).
constexpr int FirstSeasonalYear = 1394, LastSeasonalYear = 1410;

// Items 2, 3 and 4 of a settlement kind list (its heading counted) are the cheques and the
// installments, whose states the state list filters.
constexpr int FirstStatefulKind = 1, LastStatefulKind = 3;
// Item 5 of both settlement kind lists (the heading counted), the card reader.
constexpr int CardReaderKind = 4;

// Placed says that a group belongs to the current page, Visible that nothing hides it. Shown needs
// both, so showing a group that was not placed here has no effect on the window.
void place(TTradeReportEntries &e, G g, bool on = true)
{
    e.Placed[std::size_t(g)] = on;
}

void show(TTradeReportEntries &e, G g, bool on = true)
{
    e.Visible[std::size_t(g)] = on;
}

QStringList itemsOf(const QStringList &listWithHeading)
{
    return listWithHeading.mid(1);
}

bool isTrading(const TTradeReportContext &c)
{
    // Every kind of business except the service business counts as trading and gets the warehouse
    // and stock entries.
    return c.BusinessKind != ServiceBusiness;
}

// The groups designed on a page, before any command moves others onto it. The groups shared by
// several pages are designed on the invoices' page.
void placeDesigned(TTradeReportEntries &e)
{
    place(e, G::ShowReport);
    // Pages that fall to the default have no group of their own besides ShowReport; pageChange
    // moves onto them what they need.
    switch (e.Page) {
    case P::PersonsLedger:
        for (G g : {G::PeopleDetail, G::EntryExitType, G::EntryKinds, G::ExitKinds, G::PaymentType, G::OperationType})
            place(e, g);
        break;
    case P::DisplayInvoices:
        for (G g : {G::LedgerAccounts, G::Constraints, G::DocNumbers, G::Persons, G::Warehouses, G::LedgerType, G::DisplayFactor})
            place(e, g);
        break;
    case P::BankCashBoxTurnover:
        place(e, G::CashBankType);
        place(e, G::SelectBank);
        break;
    case P::ExpenseInCome: place(e, G::Inventory); break;
    case P::GoodsBalance:
        for (G g : {G::SelectGoods, G::QuantityType, G::EvalMethod, G::ReportKind, G::DeadStockPercent, G::Barcode,
                    G::FifoProfitDetail, G::ApplyDiscounts, G::ZeroStock})
            place(e, g);
        break;
    case P::PayOff:
        for (G g : {G::DateRanges, G::DueDate, G::ChequeSerials, G::PayOffFilters, G::PaymentKinds, G::ReceiptKinds,
                    G::States, G::PayOffType})
            place(e, g);
        break;
    case P::SeasonalDeals:
        for (G g : {G::YearSeason, G::SeasonDealType, G::SeasonalReport, G::MakeAccessFile})
            place(e, g);
        break;
    default: break;
    }
}

// The document range on a page: its dates offered, its numbers not; the date button ticked or not.
void dateRange(TTradeReportEntries &e, bool on, const TTradeReportContext &c)
{
    place(e, G::Constraints);
    place(e, G::DocNumbers);
    show(e, G::DocNumbers, false);
    if (on)
        DateConstraintTicked(e, c);
    else
        e.ByDate = e.ByNumber = false;
}

void pageChange(TTradeReportEntries &e, const TTradeReportContext &c)
{
    // Puts back the general state first, then the page's branch departs from it. The document
    // numbers shown here are hidden again by dateRange, so they stay visible on the invoices'
    // page, which does not call it.
    show(e, G::DocNumbers);
    show(e, G::DisplayFactor, false);
    show(e, G::FifoProfitDetail, false);
    show(e, G::ApplyDiscounts, false);
    switch (e.Page) {
    case P::Balances:
        dateRange(e, true, c);
        place(e, G::LedgerAccounts);
        break;
    case P::PersonsLedger:
        place(e, G::Persons);
        e.OperationType = 0;
        OperationTypeChanged(e);
        dateRange(e, false, c);
        break;
    case P::DisplayInvoices:
        // 1 stands for sales. LedgerTypeChanged must follow, since it derives the visible groups
        // from this value.
        e.LedgerType = 1;
        show(e, G::DisplayFactor);
        LedgerTypeChanged(e, c);
        e.ByDate = e.ByNumber = false;
        break;
    case P::GoodsLedger:
        for (G g : {G::OperationType, G::SelectGoods, G::Persons})
            place(e, g);
        // Goods ledgers are of purchases and sales only.
        e.OperationItems = {0, 1};
        e.OperationType = 1;
        OperationTypeChanged(e);
        dateRange(e, false, c);
        break;
    case P::BankCashBoxTurnover:
        place(e, G::Persons);
        dateRange(e, false, c);
        break;
    case P::ExpenseInCome: dateRange(e, true, c); break;
    case P::GoodsBalance:
        dateRange(e, true, c);
        place(e, G::Warehouses);
        break;
    case P::PayOff: place(e, G::Persons); break;
    // This also resets the choice of seasonal report to 0, so the page opens with the file button
    // shown and the report button hidden.
    case P::SeasonalDeals: SeasonDealTypeChanged(e); break;
    case P::PeopleInvoicePayoff:
        place(e, G::SelectGoods);
        place(e, G::Persons);
        dateRange(e, false, c);
        break;
    }
    // Runs last, so the texts set by the branches, such as the dates of DateConstraintTicked, are
    // emptied again. ByDate and the other choices stay as the branch left them.
    ClearEntries(e);
}

void removeKinds(TTradeReportEntries &e, std::initializer_list<int> kinds)
{
    // Kinds are removed by value and not by position, so those that remain keep the numbers that
    // DetermineReportType tests.
    for (int k : kinds)
        e.ReportKinds.removeAll(k);
}

// What a command adjusts after the page is arranged.
void adjustForMode(TTradeReportEntries &e, M mode, const TTradeReportContext &c)
{
    // Runs after pageChange because it overrides the groups and choices set there. The general
    // caption built here stands unless a branch replaces it.
    const QString pageCaption = TradeReportPageCaptions[int(e.Page)];
    e.Caption = TradeReportsCaption + Arrow + pageCaption;
    switch (mode) {
    case M::PersonsLedger:
        place(e, G::SelectGoods);
        // Whether this group is shown tells the two commands of the page apart later.
        // PersonPickerKind and DetermineReportType choose a list of sellers and buyers while it is
        // visible, and a ledger while it is hidden.
        show(e, G::PaymentType, false);
        break;
    case M::SellerBuyerList:
        e.Caption = TradeReportsCaption + Arrow + SuffixSellerBuyerList;
        show(e, G::PaymentType);
        for (G g : {G::EntryExitType, G::OperationType, G::PeopleDetail})
            show(e, g, false);
        break;
    case M::DisplayInvoices:
        e.LedgerTypeEnabled = true;
        // The kind lists belong to the people's ledger page by design and are moved here. Placing
        // the holder alone would not do: its two lists carry Placed flags of their own.
        place(e, G::EntryExitType);
        place(e, G::EntryKinds);
        place(e, G::ExitKinds);
        show(e, G::DisplayFactor);
        break;
    case M::BillOfSale:
        // Fixes the page on sales: the value is set, the dependent groups follow, and the choice
        // is then disabled.
        e.LedgerType = 1;
        LedgerTypeChanged(e, c);
        e.LedgerTypeEnabled = false;
        place(e, G::EntryExitType);
        place(e, G::EntryKinds);
        place(e, G::ExitKinds);
        break;
    case M::GoodsLedger: place(e, G::Barcode); break;
    case M::CashBankTurnover:
        e.CashBankType = 0;
        CashBankTypeChanged(e);
        break;
    case M::IncomeExpenseAccount: show(e, G::Inventory, isTrading(c)); break;
    case M::GoodsBalance:
        place(e, G::Barcode);
        // The profit (4) and statistics (5) kinds have commands of their own, so they are not
        // offered here. A service business also loses the reorder limit (2) and dead stock (3),
        // which leaves 0 and 1.
        removeKinds(e, {5, 4});
        if (!isTrading(c))
            removeKinds(e, {3, 2});
        show(e, G::Warehouses, isTrading(c));
        break;
    case M::GoodsProfit:
        e.Caption = TradeReportsCaption + SuffixGoodsProfit;
        place(e, G::Barcode);
        show(e, G::EvalMethod);
        e.EvalMethodEnabled = true;
        show(e, G::QuantityType, false);
        // The kind is set by the command and its group hidden below. The hidden value still
        // counts: DetermineReportType reads ReportKind without asking whether it is shown.
        e.ReportKind = 4;
        ReportKindChanged(e);
        show(e, G::ReportKind, false);
        show(e, G::ApplyDiscounts);
        break;
    case M::DeadStock:
    case M::GoodsStatistics:
        e.Caption = TradeReportsCaption + (mode == M::DeadStock ? SuffixDeadStock : SuffixGoodsStatistics);
        place(e, G::Barcode);
        show(e, G::EvalMethod, false);
        e.EvalMethodEnabled = mode == M::DeadStock;
        show(e, G::QuantityType, false);
        // Kind 3 makes ReportKindChanged show the percent field that dead stock needs; kind 5
        // keeps it hidden.
        e.ReportKind = mode == M::DeadStock ? 3 : 5;
        ReportKindChanged(e);
        show(e, G::ReportKind, false);
        break;
    case M::Payments:
    case M::Receipts:
        e.Caption = TradeReportsCaption + (mode == M::Payments ? SuffixPayments : SuffixReceipts);
        // The command fixes the direction, 0 for payments and 1 for receipts, and the choice
        // between them is hidden. PayOffTypeChanged then shows the matching kind list.
        e.PayOffType = mode == M::Payments ? 0 : 1;
        PayOffTypeChanged(e);
        show(e, G::PayOffType, false);
        show(e, G::PayOffFilters);
        break;
    case M::PayOffList:
        e.DueDateCaption = PayOffListDateCaption;
        // Type 2 lists both directions, so neither kind list applies. Hiding PayOffFilters also
        // hides the states, which stand inside it.
        e.PayOffType = 2;
        PayOffTypeChanged(e);
        show(e, G::PayOffType, false);
        show(e, G::PayOffFilters, false);
        break;
    // Needs Years, which ArrangeTradeReports fills beforehand. A fiscal year that is not in the
    // list gives -1, meaning no year is selected.
    case M::SeasonalDeals: e.Year = int(e.Years.indexOf(c.FiscalYear)); break;
    default: break;
    }
}

// What showing the window fills in: the warehouses, the check lists and what hangs on them.
void fillLists(TTradeReportEntries &e, const TTradeReportContext &c)
{
    e.WarehouseCodes = c.WarehouseCodes;
    e.WarehouseNames = c.WarehouseNames;
    // Position 0 means no warehouse chosen. Position n refers to WarehouseCodes[n - 1], as the
    // request reads it.
    e.WarehouseFrom = e.WarehouseTo = 0;
    // Ticks everything in a list except the item at position unticked; -1 leaves out none. With
    // CardReaderKind (4) the fifth item after the heading starts unticked.
    const auto tickAll = [](TTickList &list, const QStringList &withHeading, int unticked = -1) {
        list.Items = itemsOf(withHeading);
        list.Ticked = list.Items;
        if (unticked >= 0)
            list.Ticked.removeAll(list.Items[unticked]);
    };
    tickAll(e.ReceiptKinds, ReceiptKindList, CardReaderKind);
    tickAll(e.PaymentKinds, PaymentKindList, CardReaderKind);
    tickAll(e.States, StateList);
    tickAll(e.EntryKinds, EntryKindList);
    tickAll(e.ExitKinds, ExitKindList);
    // Repeated here because adjustForMode ran before these ticks were set, and the visibility of
    // the states depends on them.
    PayOffKindsChanged(e);
    show(e, G::Barcode, c.BarcodeEnabled);
}

// Whether the stateful kinds (cheques and installments) of a settlement list are ticked.
bool statefulKindTicked(const TTickList &list)
{
    // Ticks are kept as texts, so positions 1 to 3 are looked up by their item text. The size test
    // covers a list that is shorter or not filled yet.
    for (int i = FirstStatefulKind; i <= LastStatefulKind && i < list.Items.size(); ++i)
        if (list.Ticked.contains(list.Items[i]))
            return true;
    return false;
}

const TTickList &currentSettlementList(const TTradeReportEntries &e)
{
    // Any type but 0 gives the receipts, type 2 included. There the result does not show, because
    // the filters around the states are hidden.
    return e.PayOffType == 0 ? e.PaymentKinds : e.ReceiptKinds;
}

// ---- checks ----

QVariant int64Value(std::int64_t v)
{
    return QVariant::fromValue<qlonglong>(v);
}

// A date field holds something besides its separators and blanks.
bool dateTyped(const QString &text)
{
    // An untouched mask such as "____/__/__" therefore counts as an empty field and leaves that
    // end of the range open instead of being refused as a bad date.
    for (const QChar ch : text)
        if (ch != u'/' && ch != u' ' && ch != u'_')
            return true;
    return false;
}

// A date range over two fields: the dates in normal form, or the refusal of the first bad field
// (an invalid date, or an end before the start). Empty fields leave their end open.
std::optional<Refusal> checkDateRange(const QString &fromText, const QString &toText, const QString &fromControl,
                                      const QString &toControl, QString &from, QString &to)
{
    // Both results are cleared first, so an end left empty comes back as an empty text. A bad end
    // date also drops the start already read, and no half range is handed back.
    from.clear();
    to.clear();
    RecDate date;
    if (dateTyped(fromText)) {
        if (!TFarDate::EncodeStrDate2(fromText.trimmed(), Shamsi, date))
            return Refusal{TFarDate::InvalidDateText, fromControl};
        from = TFarDate::FDateToStr(date);
    }
    if (dateTyped(toText)) {
        if (!TFarDate::EncodeStrDate2(toText.trimmed(), Shamsi, date)) {
            from.clear();
            return Refusal{TFarDate::InvalidDateText, toControl};
        }
        to = TFarDate::FDateToStr(date);
    }
    return CheckDateOrder(from, to, fromControl);
}

// A code range as filter terms: between both ends (one code when equal), from one, up to the other.
void addCodeRange(TReportFilter &terms, TFilterRole role, std::int64_t from, std::int64_t to)
{
    // 0 stands for an end that was not given. For example 5 and 5 give equals 5, 5 and 9 between,
    // 5 and 0 at least 5, 0 and 9 at most 9, and 0 and 0 add no term.
    if (from != 0 && to != 0 && from == to)
        terms << TFilterTerm::equals(role, int64Value(from));
    else if (from != 0 && to != 0)
        terms << TFilterTerm::between(role, int64Value(from), int64Value(to));
    else if (from != 0)
        terms << TFilterTerm{role, TFilterOp::AtLeast, {int64Value(from)}};
    else if (to != 0)
        terms << TFilterTerm{role, TFilterOp::AtMost, {int64Value(to)}};
}

bool isList(const QString &text)
{
    // One separator is enough: "101" is read as the start of a range, "101," as a list holding one
    // code.
    return text.contains(ListSeparator) || text.contains(u',') || text.contains(QChar(0x060C));
}

// A range or list of codes (people or goods) into terms of the role; a list leaves the to-field
// aside. The refusal of an end below the start.
std::optional<Refusal> checkCodes(const QString &fromText, const QString &toText, const QString &fromControl,
                                  const QString &toControl, TFilterRole role, TReportFilter &terms,
                                  QList<std::int64_t> *list = nullptr)
{
    if (isList(fromText)) {
        QString why;
        const QList<std::int64_t> codes = CodesOfField(fromText, &why);
        // A text made of separators alone, such as ",", yields no codes and no message, so the
        // general message for a wrong number is used.
        if (!why.isEmpty() || codes.isEmpty())
            return Refusal{why.isEmpty() ? MsgBoxNotANumber : why, fromControl};
        // A caller that passes a list gets the codes there and no filter term is added; the people
        // of a request go this way. Without a list, as for goods, the codes become an "in" term.
        if (list) {
            *list = codes;
        } else {
            QVariantList values;
            for (std::int64_t c : codes)
                values << int64Value(c);
            terms << TFilterTerm::in(role, values);
        }
        // Returns before the to-field is read, so a leftover text in it neither limits the list
        // nor refuses it.
        return std::nullopt;
    }
    std::int64_t from = 0, to = 0;
    if (auto refused = CheckNumberRange(fromText, toText, fromControl, toControl, from, to))
        return refused;
    addCodeRange(terms, role, from, to);
    return std::nullopt;
}

TAccountKind levelOf(int comboIndex)
{
    // Any position other than 0 and 1, a combo without a selection included, gives the lowest
    // level.
    switch (comboIndex) {
    case 0: return Group;
    case 1: return General;
    default: return Subsidiary;
    }
}

// The kind of people a page's operation names: purchases sellers, sales buyers, expenses their parties.
TPersonType personKindOfOperation(int operation)
{
    // Called with an operation type or a ledger type, which agree on 0 for purchases and 1 for
    // sales. All other values mean the parties of expenses.
    switch (operation) {
    case 0: return ptSeller;
    case 1: return ptBuyer;
    default: return PtExpense;
    }
}

bool isGoodsReport(TReportType t)
{
    // The two ranges rest on the order of TReportType. A type inserted between their ends becomes
    // a goods report here, and in ReportHasWarehouse one that reads warehouses.
    return t == GoodsLedger || (t >= GoodsPriceQtyBasedBalance && t <= GoodsPriceQtyCardIndex)
           || (t >= GoodsProfit && t <= GoodsDeadStock);
}

// The group a group stands inside, if any.
std::optional<G> container(G g)
{
    // Pairs each inner group with the group drawn around it. Shown follows this link, so hiding
    // the outer group is enough to take the inner ones out of the request as well.
    switch (g) {
    case G::DocNumbers: return G::Constraints;
    case G::EntryKinds:
    case G::ExitKinds: return G::EntryExitType;
    case G::PaymentKinds:
    case G::ReceiptKinds:
    case G::States: return G::PayOffFilters;
    default: return std::nullopt;
    }
}

} // namespace

bool TTradeReportEntries::Shown(TTradeReportGroup g) const
{
    // A group needs both of its own flags and a holder that is shown too. The states, for
    // instance, stay hidden while PayOffFilters is hidden, whatever their own flag says.
    if (!Placed[std::size_t(g)] || !Visible[std::size_t(g)])
        return false;
    const std::optional<G> holder = container(g);
    return !holder || Shown(*holder);
}

TTradeReportPage PageOfMode(TTradeReportMode Mode)
{
    // Several commands can open the same page; adjustForMode then tells them apart. The return
    // after the switch serves a value outside the enum.
    switch (Mode) {
    case M::Balances: return P::Balances;
    case M::PersonsLedger:
    case M::SellerBuyerList: return P::PersonsLedger;
    case M::DisplayInvoices:
    case M::BillOfSale: return P::DisplayInvoices;
    case M::GoodsLedger: return P::GoodsLedger;
    case M::CashBankTurnover: return P::BankCashBoxTurnover;
    case M::IncomeExpenseAccount: return P::ExpenseInCome;
    case M::GoodsBalance:
    case M::GoodsProfit:
    case M::DeadStock:
    case M::GoodsStatistics: return P::GoodsBalance;
    case M::Payments:
    case M::Receipts:
    case M::PayOffList: return P::PayOff;
    case M::SeasonalDeals: return P::SeasonalDeals;
    case M::PeopleInvoicePayoff: return P::PeopleInvoicePayoff;
    }
    return P::Balances;
}

TTradeReportContext CurrentTradeReportContext()
{
    // Collects the global settings and the warehouses once, so that the arranging and checking
    // functions below work from the record passed to them.
    TTradeReportContext c;
    c.BusinessKind = BusinessKind;
    c.BarcodeEnabled = BarcodeEnabled;
    c.FiscalYear = CurrentConnInfo.CurrentPeriod.FiscalYear;
    c.PeriodBegin = CurrentConnInfo.CurrentPeriod.BeginDate;
    c.PeriodEnd = CurrentConnInfo.CurrentPeriod.EndDate;
    c.Today = OpenYearDefaultDate();
    c.ThresholdAmount = TaxSettings.ThresholdAmount;
    namespace W = Db::Jobs_Warehouse;
    ReportQuery warehouses;
    // Codes and names are appended together and share their positions. If the query does not open,
    // both lists stay empty and there is no warehouse to choose.
    if (warehouses.open(SqlCondition(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(W::Warehouse_Code, W::Warehouse_Name, W::Table))))
        for (int row = 0; row < warehouses.recordCount(); ++row) {
            c.WarehouseCodes << warehouses.fieldAt(row, 0).asInt64();
            c.WarehouseNames << warehouses.fieldAt(row, 1).asString();
        }
    return c;
}

TTradeReportEntries ArrangeTradeReports(TTradeReportMode Mode, const TTradeReportContext &Context)
{
    TTradeReportEntries e;
    e.Page = PageOfMode(Mode);
    // The order matters. All groups start visible, then the special ones are hidden; the designed
    // groups are placed before the page moves others in; the command adjusts the result; the lists
    // are filled last. Years is set early because adjustForMode looks up the fiscal year in it.
    e.Visible.set();
    for (G g : {G::DeadStockPercent, G::FifoProfitDetail, G::ApplyDiscounts, G::SelectBank, G::DisplayFactor})
        show(e, g, false);
    e.Years = SeasonalYears(Context.FiscalYear);
    placeDesigned(e);
    pageChange(e, Context);
    adjustForMode(e, Mode, Context);
    fillLists(e, Context);
    return e;
}

// ---- controls ----

void LedgerTypeChanged(TTradeReportEntries &E, const TTradeReportContext &Context)
{
    // 0 is purchases, 1 sales, 2 expenses and 3 depreciation. The first two deal in goods and have
    // kinds of documents and, in a trading business, warehouses. Depreciation has no people to
    // choose.
    const bool goods = E.LedgerType == 0 || E.LedgerType == 1;
    show(E, G::EntryExitType, goods);
    show(E, G::EntryKinds, E.LedgerType == 0);
    show(E, G::ExitKinds, E.LedgerType == 1);
    show(E, G::Warehouses, goods && isTrading(Context));
    show(E, G::Persons, E.LedgerType != 3);
}

void OperationTypeChanged(TTradeReportEntries &E)
{
    // Purchases (0) show the entry kinds and sales (1) the exit kinds. Any other operation hides
    // the holder and both lists.
    show(E, G::EntryExitType, E.OperationType == 0 || E.OperationType == 1);
    show(E, G::EntryKinds, E.OperationType == 0);
    show(E, G::ExitKinds, E.OperationType == 1);
    show(E, G::PeopleDetail);
}

void CashBankTypeChanged(TTradeReportEntries &E)
{
    // 1 is the bank turnover. The cash box needs no bank, and BuildTradeReportRequest passes a
    // bank code on only for the bank turnover while this group is shown.
    show(E, G::SelectBank, E.CashBankType == 1);
}

void ReportKindChanged(TTradeReportEntries &E)
{
    show(E, G::DeadStockPercent, E.ReportKind == 3);
}

void EvalMethodChanged(TTradeReportEntries &E)
{
    // The evaluation method changes the entries of the profit report (kind 4) alone; other kinds
    // keep their groups as they are.
    if (E.ReportKind != 4)
        return;
    const bool fifo = E.EvalMethod == 1;
    show(E, G::FifoProfitDetail, fifo);
    // Choosing FIFO ticks the detail at once, which makes the report GoodsFIFOProfit; unticking it
    // gives the summary. Leaving FIFO clears the tick and offers the discounts instead.
    E.FifoProfitDetail = fifo;
    show(E, G::ApplyDiscounts, !fifo);
}

void ByValueChanged(TTradeReportEntries &E)
{
    // The value of stock is always per goods item.
    E.GoodsLevel = 2;
    // Switching back to quantities unlocks the level but leaves it at 2, the goods item, until the
    // user picks another.
    E.GoodsLevelEnabled = !E.ByValue;
}

void PayOffTypeChanged(TTradeReportEntries &E)
{
    const bool payments = E.PayOffType == 0, receipts = E.PayOffType == 1;
    show(E, G::PaymentKinds, payments);
    show(E, G::ReceiptKinds, receipts);
    show(E, G::PayOffFilters, payments || receipts);
    show(E, G::ChequeSerials, payments || receipts);
    // Switching to a direction ticks its whole list, the card reader included, so the report
    // starts without a limit on kinds.
    if (payments)
        E.PaymentKinds.Ticked = E.PaymentKinds.Items;
    if (receipts)
        E.ReceiptKinds.Ticked = E.ReceiptKinds.Items;
    // Must follow the ticks above, because it reads them to decide whether the states are shown.
    PayOffKindsChanged(E);
}

void PayOffKindsChanged(TTradeReportEntries &E)
{
    // The states describe cheques and installments. With cash alone ticked, for example, the list
    // disappears and the request sends no states.
    show(E, G::States, statefulKindTicked(currentSettlementList(E)));
}

void SeasonDealTypeChanged(TTradeReportEntries &E)
{
    // Deal type 3, the contracts, has no choice of report. The choice goes back to 0 on every
    // change of type, and the buttons are then set to match it.
    show(E, G::SeasonalReport, E.DealType != 3);
    E.SeasonalReport = 0;
    SeasonalReportChanged(E);
}

void SeasonalReportChanged(TTradeReportEntries &E)
{
    // On the seasonal page 0 offers the file and 1 the printed list of people, so one button
    // replaces the other. All other pages keep the report button.
    show(E, G::MakeAccessFile, E.SeasonalReport == 0);
    show(E, G::ShowReport, E.Page != P::SeasonalDeals || E.SeasonalReport == 1);
}

void DateConstraintTicked(TTradeReportEntries &E, const TTradeReportContext &Context)
{
    // The two flags exclude each other. The range starts as the period's first day up to today and
    // can be edited afterwards.
    E.ByDate = true;
    E.ByNumber = false;
    E.FromDate = Context.PeriodBegin;
    E.ToDate = Context.Today;
}

void DateRangeChosen(TTradeReportEntries &E, const TTradeReportContext &Context)
{
    // 0 is today alone, 1 starts today and ends at the date DateIncrement gives, 2 is the month
    // around today and 3 the whole period. Any other position leaves the dates as typed.
    switch (E.DateRange) {
    case 0:
        E.FromPayOffDate = E.ToPayOffDate = Context.Today;
        break;
    case 1:
        E.FromPayOffDate = Context.Today;
        TFarDate::DateIncrement(Context.Today, Shamsi, E.ToPayOffDate, 1, 7);
        break;
    case 2: TFarDate::GetStartEndMonthDate(Context.Today, E.FromPayOffDate, E.ToPayOffDate); break;
    case 3:
        E.FromPayOffDate = Context.PeriodBegin;
        E.ToPayOffDate = Context.PeriodEnd;
        break;
    default: break;
    }
}

void TickAllKinds(TTradeReportEntries &E, bool Settlement, bool Tick)
{
    // Stays null when the current type has no kind list, such as settlement type 2 or the expense
    // invoices; the call then changes nothing.
    TTickList *list = nullptr;
    if (Settlement) {
        if (E.PayOffType == 0)
            list = &E.PaymentKinds;
        else if (E.PayOffType == 1)
            list = &E.ReceiptKinds;
    } else {
        // The people's ledger takes its direction from the operation type, the invoices from the
        // ledger type. Both use 0 for the entry list and 1 for the exit list.
        const int kind = E.Page == P::PersonsLedger ? E.OperationType : E.LedgerType;
        if (kind == 0)
            list = &E.EntryKinds;
        else if (kind == 1)
            list = &E.ExitKinds;
    }
    if (!list)
        return;
    list->Ticked = Tick ? list->Items : QStringList();
    // Unticking everything also hides the states, and ticking everything brings them back.
    if (Settlement)
        PayOffKindsChanged(E);
}

void TickAllStates(TTradeReportEntries &E, bool Tick)
{
    // While the list is shown, a request with no state ticked is refused, so clearing it is a step
    // towards ticking a few by hand.
    E.States.Ticked = Tick ? E.States.Items : QStringList();
}

void ClearEntries(TTradeReportEntries &E)
{
    // Empties typed texts alone; ticks, combo positions and chosen warehouses stay. The bank code
    // is reset with its name, because the two describe one choice.
    for (QString *text : {&E.AccFrom, &E.AccTo, &E.FromDate, &E.ToDate, &E.FromDoc, &E.ToDoc, &E.PersonFrom, &E.PersonTo,
                          &E.GoodsFrom, &E.GoodsTo, &E.Barcode, &E.BankName, &E.BeginInventory, &E.EndInventory,
                          &E.DeadStockPercent, &E.FromPayOffDate, &E.ToPayOffDate, &E.ChequeSerial})
        text->clear();
    E.BankCode = 0;
}

// ---- pickers ----

TPersonType PersonPickerKind(const TTradeReportEntries &E)
{
    // Follows the positions of the payment type: 0 all, 1 buyers, 2 sellers, 3 expenses. The array
    // in DetermineReportType has the same order, and the two must change together.
    static const TPersonType listKinds[] = {ptAll, ptBuyer, ptSeller, PtExpense};
    switch (E.Page) {
    case P::PersonsLedger:
        if (E.Shown(G::PaymentType))
            return listKinds[std::clamp(E.PaymentType, 0, 3)];
        return personKindOfOperation(E.OperationType);
    case P::DisplayInvoices:
        // The people of the documents listed: sellers of purchases, buyers of sales.
        return personKindOfOperation(E.LedgerType);
    // This page offers purchases and sales alone, so anything but 0 means buyers.
    case P::GoodsLedger: return E.OperationType == 0 ? ptSeller : ptBuyer;
    default: return ptAll;
    }
}

TAccountPick AccountPickerFor(const TTradeReportEntries &E, TPickedField Field)
{
    const QString group = Db::Subsidiary_Accounts::Group_Code;
    constexpr int goodsGroup = 4;
    TAccountPick pick;
    // Goods fields are settled before the page is looked at: they pick from the goods group at the
    // level of the goods combo. Several codes may be picked for the from-field, since that is the
    // field checkCodes reads a list from.
    if (Field == TPickedField::GoodsFrom || Field == TPickedField::GoodsTo) {
        pick.Level = levelOf(E.GoodsLevel);
        pick.Restriction = SqlCondition::equals(group, goodsGroup);
        pick.Many = Field == TPickedField::GoodsFrom;
        return pick;
    }
    pick.Level = levelOf(E.LedgerAccLevel);
    const bool from = Field == TPickedField::AccountFrom;
    // The balances cover the accounts outside the goods group, for both ends of the range. On
    // other pages the ledger type decides the groups below.
    if (E.Page == P::Balances) {
        pick.Restriction = SqlCondition::notEquals(group, goodsGroup);
        return pick;
    }
    switch (E.LedgerType) {
    case 0: pick.Restriction = from ? SqlCondition::in(group, {1, goodsGroup}) : SqlCondition::equals(group, 1); break;
    case 1: pick.Restriction = from ? SqlCondition::in(group, {2, goodsGroup}) : SqlCondition::equals(group, 2); break;
    default: pick.Restriction = SqlCondition::equals(group, 3); break;
    }
    return pick;
}

void TakePickedCodes(TTradeReportEntries &E, TPickedField Field, const QList<std::int64_t> &Codes)
{
    QString *text = nullptr;
    bool listAllowed = false;
    switch (Field) {
    case TPickedField::AccountFrom: text = &E.AccFrom; break;
    case TPickedField::AccountTo: text = &E.AccTo; break;
    case TPickedField::GoodsFrom:
        text = &E.GoodsFrom;
        listAllowed = true;
        break;
    case TPickedField::GoodsTo: text = &E.GoodsTo; break;
    case TPickedField::PersonFrom:
        text = &E.PersonFrom;
        listAllowed = true;
        break;
    case TPickedField::PersonTo: text = &E.PersonTo; break;
    }
    // Picking 12 and 15 writes "12, 15" into a field that takes lists, and "12" into one that does
    // not. An empty pick clears the field. Account fields take one code, because their check reads
    // a plain number range.
    QStringList codes;
    for (std::int64_t c : Codes)
        codes << QString::number(c);
    *text = listAllowed ? codes.join(QStringLiteral(", ")) : codes.value(0);
}

std::optional<Refusal> TakePickedBank(TTradeReportEntries &E, bool Chosen, const TBankRec &Bank)
{
    // A cancelled choice clears the bank, and 0 then means that none is chosen.
    if (!Chosen || Bank.BankCode == 0) {
        E.BankCode = 0;
        E.BankName.clear();
        return std::nullopt;
    }
    // A bank with a blank name, branch or account number is refused before anything is stored, so
    // the earlier choice remains.
    if (Bank.BankName.trimmed().isEmpty() || Bank.Branch.trimmed().isEmpty() || Bank.AccountNumber.trimmed().isEmpty())
        return Refusal{MsgBankNotChosen, {}};
    E.BankCode = Bank.BankCode;
    E.BankName = Bank.BankName + QStringLiteral(" - ") + Bank.Branch + QStringLiteral(" / ") + Bank.AccountNumber;
    return std::nullopt;
}

// ---- the request ----

TReportType DetermineReportType(const TTradeReportEntries &E)
{
    // The type follows from the page and its choices, and NonReport means that the choices name no
    // report. Where a combo position indexes an array it is clamped, so a combo without a
    // selection (-1) reads as its first entry.
    switch (E.Page) {
    case P::Balances:
        return std::array{JobsGroupBalance, JobsGeneralBalance, JobsSubBalance}[std::clamp(E.LedgerAccLevel, 0, 2)];
    case P::PersonsLedger:
        if (E.Shown(G::PaymentType))
            return std::array{SellerBuyerList, BuyersList, SellersList, SellerExpenseList}[std::clamp(E.PaymentType, 0, 3)];
        return E.PeopleDetail ? PeopleDetailLedger : PeopleLedger;
    case P::DisplayInvoices:
        switch (E.LedgerType) {
        case 0: return DisplayPurchaseInvoice;
        case 1:
            if (E.DisplayFactor == 0)
                return DisplaySimpleSaleInvoice;
            // A sale invoice form other than 0 or 1 gives NonReport, which the request answers
            // with the message to choose a report.
            return E.DisplayFactor == 1 ? DisplaySaleInvoice : NonReport;
        case 2: return DisplayExpenseInvoice;
        case 3: return DisplayDepreciationExpense;
        default: return NonReport;
        }
    case P::GoodsLedger: return GoodsLedger;
    case P::BankCashBoxTurnover: return E.CashBankType == 1 ? BankTurnover : CashBoxTurnover;
    case P::ExpenseInCome: return JobsExpenseInCome;
    case P::GoodsBalance:
        switch (E.ReportKind) {
        case 0: return E.ByValue ? GoodsPriceQtyBasedBalance : GoodsQtyBasedBalance;
        case 1: return GoodsPriceQtyCardIndex;
        case 2: return GoodsReorderLimit;
        case 3: return GoodsDeadStock;
        case 4:
            // Method 1 is FIFO. It has a detailed and a summary report; every other method shares
            // GoodsProfit.
            if (E.EvalMethod != 1)
                return GoodsProfit;
            return E.FifoProfitDetail ? GoodsFIFOProfit : GoodsFIFOProfitSummary;
        case 5: return GoodsStatistics;
        default: return NonReport;
        }
    case P::PayOff: return std::array{PurchasePayOff, SalePayOff, DisplayAllPeoplePayOff}[std::clamp(E.PayOffType, 0, 2)];
    case P::SeasonalDeals:
        // Tested before the choice of report, because contracts have none. After this line the
        // deal type selects the purchase, sale or refusal file unless the people's list was
        // chosen.
        if (E.DealType == 3)
            return SeasonalDealContracts;
        if (E.SeasonalReport == 1)
            return DisplayPeopleList; // the season's people
        return std::array{SeasonalDealPurchase, SeasonalDealSale, SeasonalDealRefusal}[std::clamp(E.DealType, 0, 2)];
    case P::PeopleInvoicePayoff: return PeopleInvoicePayoff;
    }
    return NonReport;
}

bool ReportHasWarehouse(TReportType Type)
{
    // Unlike isGoodsReport, this leaves out GoodsLedger and takes in the purchase and sale
    // invoices. Types outside it ignore the warehouse range even while it is shown.
    return Type == DisplaySaleInvoice || Type == DisplaySimpleSaleInvoice || Type == DisplayPurchaseInvoice
           || (Type >= GoodsPriceQtyBasedBalance && Type <= GoodsPriceQtyCardIndex) || (Type >= GoodsProfit && Type <= GoodsDeadStock);
}

bool IsSeasonalExport(TReportType Type)
{
    // The season's list of people is not among these: it comes from the same page but is printed.
    return Type == SeasonalDealSale || Type == SeasonalDealPurchase || Type == SeasonalDealRefusal
           || Type == SeasonalDealContracts;
}

TTradeReportRequest BuildTradeReportRequest(const TTradeReportEntries &E, const TTradeReportContext &Context)
{
    // Checks run from the general ranges to the entries of the single report, and the first
    // refusal ends them.
    TTradeReportRequest request;
    TReportParams &p = request.Params;
    const auto refuse = [&request](Refusal refusal) {
        // The returned request still carries the parameters filled so far, so a caller must look
        // at Refused before using Params.
        request.Refused = std::move(refusal);
        return request;
    };
    // Comes first because the steps below ask the type which entries apply.
    p.Type = DetermineReportType(E);
    if (p.Type == NonReport)
        return refuse({MsgChooseReportType, {}});
    p.Flags.set(TReportFlag::ZeroStock, E.ZeroStock);

    // The document range: dates while the date button is ticked, else numbers.
    if (E.ByDate) {
        if (auto refused = checkDateRange(E.FromDate, E.ToDate, FieldFromDate, FieldToDate, p.FromDate, p.ToDate))
            return refuse(*refused);
    } else {
        std::int64_t from = 0, to = 0;
        if (auto refused = CheckNumberRange(E.FromDoc, E.ToDoc, FieldFromDocument, FieldToDocument, from, to, DocumentNumberBox))
            return refuse(*refused);
        p.FromDocCode = from;
        p.ToDocCode = to;
    }
    // The account range, at its level.
    if (E.Shown(G::LedgerAccounts)) {
        p.AccountLevel = levelOf(E.LedgerAccLevel);
        std::int64_t from = 0, to = 0;
        if (auto refused = CheckNumberRange(E.AccFrom, E.AccTo, FieldFromAccount, FieldToAccount, from, to))
            return refuse(*refused);
        p.FromAccount = from;
        p.ToAccount = to;
    }
    // People: a range, or a list read from the field each time.
    if (E.Shown(G::Persons))
        if (auto refused = checkCodes(E.PersonFrom, E.PersonTo, FromPersonControl, ToPersonControl, TFilterRole::Person, p.Filter, &p.Persons))
            return refuse(*refused);
    // Warehouses: only reports that read one, and only while the range is shown.
    if (ReportHasWarehouse(p.Type) && E.Shown(G::Warehouses)) {
        // Position 2 gives WarehouseCodes[1]. Position 0, or one beyond the list, gives 0, an open
        // end.
        p.FromWarehouse = E.WarehouseFrom > 0 ? E.WarehouseCodes.value(E.WarehouseFrom - 1) : 0;
        p.ToWarehouse = E.WarehouseTo > 0 ? E.WarehouseCodes.value(E.WarehouseTo - 1) : 0;
        // The order is tested when both ends are given; an open end cannot contradict the other.
        if (p.FromWarehouse != 0 && p.ToWarehouse != 0 && p.ToWarehouse < p.FromWarehouse)
            return refuse({MsgEndWarehouseBeforeStart, FromWarehouseControl});
    }
    // Goods: a range or list at the goods level; a valid barcode instead, for the goods reports.
    if (E.Shown(G::SelectGoods)) {
        // Goods terms are gathered apart from the request's filter so that a barcode can replace
        // them all without touching a term for people. The code fields are checked first, and a
        // wrong code is refused even when a barcode is present.
        TReportFilter goods;
        if (auto refused = checkCodes(E.GoodsFrom, E.GoodsTo, FromGoodsControl, ToGoodsControl, TFilterRole::GoodsCode, goods))
            return refuse(*refused);
        if (isGoodsReport(p.Type) && E.Shown(G::Barcode) && IsValidBarcode(E.Barcode.trimmed()))
            goods = {TFilterTerm::equals(TFilterRole::Barcode, E.Barcode.trimmed())};
        p.Filter << goods;
        // The level combo belongs to the goods balance page; elsewhere goods are read at the level
        // of the single item.
        p.GoodsLevel = E.Page == P::GoodsBalance ? levelOf(E.GoodsLevel) : Subsidiary;
    }
    // The kinds of documents: a list with nothing ticked would list nothing.
    const bool entryKinds = E.Shown(G::EntryExitType) && E.Shown(G::EntryKinds);
    const bool exitKinds = E.Shown(G::EntryExitType) && E.Shown(G::ExitKinds);
    // The kinds go with purchase invoices and with a people's ledger of purchases. If the list is
    // hidden, nothing is checked or copied.
    if (p.Type == DisplayPurchaseInvoice || (p.Type == PeopleLedger && E.OperationType == 0)) {
        if (entryKinds && E.EntryKinds.Ticked.isEmpty())
            return refuse({MsgNoEntryKindTicked, EntryKindsControl});
        if (entryKinds)
            p.EntryKinds = E.EntryKinds;
    }
    if (p.Type == DisplaySaleInvoice || p.Type == DisplaySimpleSaleInvoice || (p.Type == PeopleLedger && E.OperationType == 1)) {
        if (exitKinds && E.ExitKinds.Ticked.isEmpty())
            return refuse({MsgNoExitKindTicked, ExitKindsControl});
        if (exitKinds)
            p.ExitKinds = E.ExitKinds;
    }

    switch (p.Type) {
    case PeopleLedger:
    case PeopleDetailLedger:
    case GoodsLedger:
        p.PersonKind = personKindOfOperation(E.OperationType);
        // DetermineReportType returns PeopleLedger only without the detail, so the flag ends up
        // set for PeopleDetailLedger alone. The test for GoodsLedger keeps a tick left over from
        // elsewhere out of it.
        p.Flags.set(TReportFlag::OperationTypeColumn, E.PeopleDetail && p.Type != GoodsLedger);
        break;
    case PurchasePayOff:
    case SalePayOff:
    case DisplayAllPeoplePayOff: {
        // The settlement dates, on the due dates or the documents' dates; an open end is the
        // period's first day or today.
        if (auto refused = checkDateRange(E.FromPayOffDate, E.ToPayOffDate, FromPayOffDateControl, ToPayOffDateControl,
                                          p.FromDate, p.ToDate))
            return refuse(*refused);
        // An empty end is filled after the order check, so that check compares only dates the user
        // gave.
        if (p.FromDate.isEmpty())
            p.FromDate = Context.PeriodBegin;
        if (p.ToDate.isEmpty())
            p.ToDate = Context.Today;
        p.Flags.set(TReportFlag::ByDueDate, E.ByDueDate);
        // The list of both directions takes the dates and the due date flag; kinds, states and
        // serials belong to the single directions.
        if (p.Type == DisplayAllPeoplePayOff)
            break;
        const bool payments = p.Type == PurchasePayOff;
        const TTickList &kinds = payments ? E.PaymentKinds : E.ReceiptKinds;
        if (kinds.Ticked.isEmpty())
            return refuse({payments ? MsgNoPaymentKindTicked : MsgNoReceiptKindTicked,
                           payments ? PaymentKindsControl : ReceiptKindsControl});
        p.PayOffKinds = kinds;
        // The card number is asked for when the card reader, position 4 in both lists, is among
        // the ticked kinds.
        p.Flags.set(TReportFlag::CardNumber, kinds.Ticked.contains(kinds.Items.value(CardReaderKind)));
        // The states filter the cheques and installments only while their list is shown.
        if (E.Shown(G::States)) {
            // Shown covers both conditions, a visible filter group and a ticked cheque or
            // installment kind. Otherwise p.States is left untouched.
            if (E.States.Ticked.isEmpty())
                return refuse({MsgNoStateTicked, StatesControl});
            p.States = E.States;
        }
        if (E.Shown(G::ChequeSerials))
            p.ChequeSerial = E.ChequeSerial.trimmed();
        p.Flags.set(TReportFlag::ChequeList, E.ChequeList);
        break;
    }
    case SellerBuyerList:
    case SellersList:
    case BuyersList:
    case SellerExpenseList:
    case CashBoxTurnover:
    case BankTurnover:
        // These read the range of the date fields whichever button is ticked; an open end is the
        // period's first day or today.
        p.FromDocCode = p.ToDocCode = 0;
        if (auto refused = checkDateRange(E.FromDate, E.ToDate, FieldFromDate, FieldToDate, p.FromDate, p.ToDate))
            return refuse(*refused);
        if (p.FromDate.isEmpty())
            p.FromDate = Context.PeriodBegin;
        if (p.ToDate.isEmpty())
            p.ToDate = Context.Today;
        if (p.Type == BankTurnover && E.Shown(G::SelectBank))
            p.BankCode = E.BankCode;
        break;
    case JobsExpenseInCome:
        if (auto refused = ReadNumberFields(E.BeginInventory, E.EndInventory, BeginInventoryControl, EndInventoryControl,
                                            p.BeginInventory, p.EndInventory))
            return refuse(*refused);
        break;
    case GoodsDeadStock: {
        // The percent may have decimals, unlike the codes, which are read as whole numbers.
        const TBoxNumber percent = ReadBoxNumber(E.DeadStockPercent, {.Decimal = true});
        if (!percent.ok())
            return refuse({percent.Refusal, DeadStockPercentControl});
        p.DeadStockPercent = percent.Decimal;
        break;
    }
    case DisplayPeopleList:
    case SeasonalDealSale:
    case SeasonalDealPurchase:
    case SeasonalDealRefusal:
    case SeasonalDealContracts:
        // Purchases list sellers, sales buyers, refusals their own kind, and contracts everyone.
        p.PersonKind = std::array{ptSeller, ptBuyer, ptRefusal, ptAll}[std::clamp(E.DealType, 0, 3)];
        // The combo holds positions: with no year selected, value(-1) is an empty text and the
        // year becomes 0. The season counts from 0 in the window and from 1 in the request.
        p.SeasonYear = E.Years.value(E.Year).toInt();
        p.Season = E.Season + 1;
        p.ThresholdAmount = Context.ThresholdAmount;
        break;
    default: break;
    }
    if (isGoodsReport(p.Type)) {
        p.Flags.set(TReportFlag::Fifo, E.EvalMethod == 1);
        // Discounts apply to GoodsProfit alone, so a tick left from before a switch to FIFO has no
        // effect.
        p.Flags.set(TReportFlag::ApplyDiscounts, p.Type == GoodsProfit && E.ApplyDiscounts);
    }
    return request;
}

QStringList SeasonalYears(const QString &FiscalYear)
{
    QList<int> years;
    for (int y = FirstSeasonalYear; y <= LastSeasonalYear; ++y)
        years << y;
    bool ok = false;
    const int own = FiscalYear.toInt(&ok);
    // An outside year is appended and then sorted into place: 1393 gives 18 years with 1393 first.
    // A year within 1394 to 1410, or a text that is no number, leaves the 17 listed ones.
    if (ok && !years.contains(own))
        years << own;
    std::sort(years.begin(), years.end());
    QStringList texts;
    for (int y : years)
        texts << QString::number(y);
    return texts;
}

QList<std::int64_t> CodesOfField(const QString &Text, QString *Refused)
{
    QString text = Text;
    text.replace(ListSeparator, u',').replace(QChar(0x060C), u','); // "و" or the Arabic comma part a list too
    QList<std::int64_t> codes;
    // Cleared at the start so that the caller can tell a refusal by a text that is not empty.
    if (Refused)
        Refused->clear();
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        // In a list "," parts the codes: each is a plain number.
        const TBoxNumber code = ReadBoxNumber(part);
        // One bad part refuses the whole field: the codes read before it are dropped, so no report
        // runs on half a list.
        if (!code.ok()) {
            if (Refused)
                *Refused = code.Refusal;
            return {};
        }
        // Blank parts are passed over and a repeated code is kept once, in the place where it
        // first stood: "12,15,12" gives 12 and 15.
        if (!code.Empty && !codes.contains(code.Whole))
            codes << code.Whole;
    }
    return codes;
}
