#pragma once

// The trade report window's engine: what each of the main window's report commands opens (a page
// of the window and how it is arranged), how its controls change one another, which report the
// page and its options ask for, and how its entries become the report's parameters. Each check of
// an entry answers a verdict (its message and the control at fault); the window only binds its
// controls to TTradeReportEntries, shows the refusals and prints the parameters.
//
//     TTradeReportEntries entries = ArrangeTradeReports(TTradeReportMode::BillOfSale, context);
//     entries.FromDate = u"1403/01/01"_s;  // as the user types
//     const TTradeReportRequest request = BuildTradeReportRequest(entries, context);
//     if (request.Refused) ... else RunReport(request.Params, ...);

#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <optional>

#include "common/DataTypesUnit.h"
#include "data/ReportParams.h"
#include "platform/DataSet.h"
#include "platform/SqlCondition.h"
#include "reports/SelectionChecks.h" // the range checks and messages every selection window shares

extern const QString TradeReportsCaption; // " گزارشهای جامع مالی"
extern const QString MsgChooseReportType;
extern const QString MsgEndWarehouseBeforeStart;
extern const QString MsgNoPaymentKindTicked;
extern const QString MsgNoReceiptKindTicked;
extern const QString MsgNoEntryKindTicked;
extern const QString MsgNoExitKindTicked;
extern const QString MsgNoStateTicked;
extern const QString MsgReportNotAvailable;
extern const QString ChooseWarehouseItem; // "انتخاب کنید", the warehouse lists' first entry
extern const QString PayOffListDateCaption;
// The check lists, their heading first (as the window shows them); the items are stored values.
extern const QStringList ReceiptKindList, PaymentKindList, StateList, EntryKindList, ExitKindList;
// The captions of the pages, by page.
extern const QStringList TradeReportPageCaptions;

// The pages of the window, in their order.
enum class TTradeReportPage : std::uint8_t {
    Balances,
    PersonsLedger,
    DisplayInvoices,
    GoodsLedger,
    BankCashBoxTurnover,
    ExpenseInCome,
    GoodsBalance,
    PayOff,
    SeasonalDeals,
    PeopleInvoicePayoff,
};
constexpr int TradeReportPageCount = 10;

// What a report command of the main window opens.
enum class TTradeReportMode : std::uint8_t {
    Balances,             // "مانده حسابها"
    PersonsLedger,        // "حساب اشخاص"
    SellerBuyerList,      // "لیست خریداران و فروشندگان"
    DisplayInvoices,      // "نمایش اسناد"
    BillOfSale,           // "صورتحساب فروش"
    GoodsLedger,          // "صورتحساب و گردش کالا"
    CashBankTurnover,     // "گردش و مانده صندوق و بانک"
    IncomeExpenseAccount, // "حساب درآمد و هزینه"
    GoodsBalance,         // "موجودی کالا"
    GoodsProfit,          // "سود(زیان) کالاها"
    DeadStock,            // "کالاهای راکد"
    GoodsStatistics,      // "آمار و جستجوی کالا"
    Payments,             // "گزارش پرداخت"
    Receipts,             // "گزارش دریافت"
    PayOffList,           // "لیست دریافت و پرداخت"
    SeasonalDeals,        // "صورت معاملات فصلی"
    PeopleInvoicePayoff,  // "صورتحساب معین اشخاص"
};
constexpr int TradeReportModeCount = 17;
TTradeReportPage PageOfMode(TTradeReportMode Mode);

// The groups of controls a page shows or hides as a whole.
enum class TTradeReportGroup : std::uint8_t {
    LedgerAccounts,   // the account level and code range
    Constraints,      // the document range: dates or numbers
    DocNumbers,       // its number button and number fields
    Persons,          // the person range
    Warehouses,       // the warehouse range
    EntryExitType,    // the entry and exit kind lists, with their select-all buttons
    EntryKinds,       // the entry kind list
    ExitKinds,        // the exit kind list
    PeopleDetail,     // "با جزئیات" of the people statements
    PaymentType,      // the people lists' kind
    OperationType,    // purchase, sale, expense
    LedgerType,       // purchase, sale, expense, depreciation documents
    DisplayFactor,    // simple or full sale invoice
    CashBankType,     // cash box or bank turnover
    SelectBank,       // the chosen bank
    Inventory,        // the opening and closing stock values
    SelectGoods,      // the goods level and code range
    QuantityType,     // by count, by value
    EvalMethod,       // weighted average or FIFO
    ReportKind,       // the stock report's kind
    DeadStockPercent, // the dead-stock threshold
    Barcode,          // the barcode
    FifoProfitDetail, // "با جزئیات" of the FIFO profit
    ApplyDiscounts,   // "با اعمال تخفیفات"
    ZeroStock,        // "نمایش موجودی صفر"
    DateRanges,       // daily, weekly, monthly, yearly settlement dates
    DueDate,          // the settlement dates and their column
    ChequeSerials,    // one cheque's serial
    PayOffFilters,    // the settlement kind lists and the overall-list box
    PaymentKinds,     // the payment kind list
    ReceiptKinds,     // the receipt kind list
    States,           // the cheque and installment state list
    PayOffType,       // payments, receipts, both
    YearSeason,       // the seasonal deals' year and season
    SeasonDealType,   // purchases, sales, refusals, contracts
    SeasonalReport,   // the seasonal report's kind
    MakeAccessFile,   // the seasonal export button
    ShowReport,       // "مشاهده"
};
constexpr int TradeReportGroupCount = 38;

// The edit fields the pickers fill.
enum class TPickedField : std::uint8_t { AccountFrom, AccountTo, GoodsFrom, GoodsTo, PersonFrom, PersonTo };

// A check list: its items (the stored values, without the heading) and those ticked.
using TTickList = TCheckList;

// Everything the window shows and the user enters: which groups stand on the page and which of
// them are visible, every field's text and every choice. A radio group's choice is the index of
// its item as designed (-1: none), whatever items a command removed.
struct TTradeReportEntries {
    TTradeReportPage Page = TTradeReportPage::Balances;
    QString Caption = TradeReportsCaption;
    std::bitset<TradeReportGroupCount> Placed;  // moved onto (or designed on) the page
    std::bitset<TradeReportGroupCount> Visible; // not hidden
    // On the page, visible, and so is the group that holds it.
    bool Shown(TTradeReportGroup g) const;

    // the account range
    int LedgerAccLevel = 1; // 0 group, 1 general, 2 subsidiary
    QString AccFrom, AccTo;
    // the document range: its two buttons and their fields
    bool ByDate = false, ByNumber = false;
    QString FromDate, ToDate, FromDoc, ToDoc;
    // people: the from-field holds a code or a list of codes ("12, 15" or "12و15")
    QString PersonFrom, PersonTo;
    // warehouses: each list's entry, 0 for "انتخاب کنید", i for WarehouseCodes[i - 1]
    QList<std::int64_t> WarehouseCodes;
    QStringList WarehouseNames;
    int WarehouseFrom = 0, WarehouseTo = 0;
    // goods: the level (0 group, 1 general, 2 goods item) and range or list; the barcode
    int GoodsLevel = 2;
    bool GoodsLevelEnabled = false;
    QString GoodsFrom, GoodsTo, Barcode;
    // page 1
    bool PeopleDetail = false;
    int PaymentType = 0;               // all, buyers, sellers, expense parties
    int OperationType = 0;             // purchase, sale, expense
    QList<int> OperationItems{0, 1, 2}; // the items offered
    // page 2
    int LedgerType = 1; // purchase, sale, expense, depreciation
    bool LedgerTypeEnabled = true;
    int DisplayFactor = 1; // simple, full
    // page 4
    int CashBankType = 0; // cash box, bank
    std::int64_t BankCode = 0;
    QString BankName;
    // page 5
    QString BeginInventory, EndInventory;
    // page 6
    bool ByValue = false; // "ريالي"
    int EvalMethod = 0;   // weighted average, FIFO
    bool EvalMethodEnabled = true;
    int ReportKind = 0; // summary, card index, reorder, dead stock, profit, statistics
    QList<int> ReportKinds{0, 1, 2, 3, 4, 5};
    QString DeadStockPercent;
    bool FifoProfitDetail = false, ApplyDiscounts = false, ZeroStock = false;
    // page 7
    int DateRange = -1; // daily, weekly, monthly, yearly
    QString FromPayOffDate, ToPayOffDate;
    QString DueDateCaption; // empty: as designed
    bool ByDueDate = false; // "تاریخ سررسید", else "تاریخ اسناد"
    QString ChequeSerial;
    bool ChequeList = false; // "نمایش لیست کلی عملیات"
    TTickList EntryKinds, ExitKinds, PaymentKinds, ReceiptKinds, States;
    int PayOffType = 0; // payments, receipts, both
    // page 8
    QStringList Years;
    int Year = -1;   // index into Years
    int Season = 0;  // spring .. winter
    int DealType = 0; // purchases, sales, refusals, contracts
    int SeasonalReport = 0; // the statement (exported), the person list (printed)
};

// What the arrangement and the checks read of the program: its business, fiscal period and day.
struct TTradeReportContext {
    Byte BusinessKind = TradingBusiness;
    bool BarcodeEnabled = false;
    QString FiscalYear;                 // "1403"
    QString PeriodBegin, PeriodEnd;     // the fiscal period's first and last days
    QString Today;                      // Solar "yyyy/mm/dd"
    QList<std::int64_t> WarehouseCodes; // the warehouses, in the warehouse table's order
    QStringList WarehouseNames;
    std::int64_t ThresholdAmount = 0;   // the seasonal refusals' threshold of the tax settings
};

// The program's own context: its globals and the warehouses of the year.
TTradeReportContext CurrentTradeReportContext();

// The window as a command opens it: its page arranged, the command's adjustments, the lists
// filled and ticked, every field empty.
TTradeReportEntries ArrangeTradeReports(TTradeReportMode Mode, const TTradeReportContext &Context);

// ---- what a control does to the others ----

void LedgerTypeChanged(TTradeReportEntries &E, const TTradeReportContext &Context);
void OperationTypeChanged(TTradeReportEntries &E);
void CashBankTypeChanged(TTradeReportEntries &E);
void ReportKindChanged(TTradeReportEntries &E);
void EvalMethodChanged(TTradeReportEntries &E);
void ByValueChanged(TTradeReportEntries &E);
void PayOffTypeChanged(TTradeReportEntries &E);
void PayOffKindsChanged(TTradeReportEntries &E);
void SeasonDealTypeChanged(TTradeReportEntries &E);
void SeasonalReportChanged(TTradeReportEntries &E);
// The date button ticked: the range from the period's first day to today.
void DateConstraintTicked(TTradeReportEntries &E, const TTradeReportContext &Context);
void DateRangeChosen(TTradeReportEntries &E, const TTradeReportContext &Context);
// Ticks or unticks every item of the list the select-all buttons act on: the entry or exit list
// (Settlement false) or the payment or receipt list (true); the state list with States.
void TickAllKinds(TTradeReportEntries &E, bool Settlement, bool Tick);
void TickAllStates(TTradeReportEntries &E, bool Tick);
// Every field empty (after a print): texts, dates, the bank.
void ClearEntries(TTradeReportEntries &E);

// ---- the pickers ----

// The kind of people the person pickers list.
TPersonType PersonPickerKind(const TTradeReportEntries &E);
// The level and the accounts an account or goods picker of the field lists.
struct TAccountPick {
    TAccountKind Level = AkNone;
    SqlCondition Restriction;
    bool Many = false; // several may be chosen (the from-goods field)
};
TAccountPick AccountPickerFor(const TTradeReportEntries &E, TPickedField Field);
// A picker's answer into its field: the codes chosen (one, or several for a list), none when the
// user cancelled, which empties the field.
void TakePickedCodes(TTradeReportEntries &E, TPickedField Field, const QList<std::int64_t> &Codes);
// The bank picker's answer: the bank's fields, or the refusal of a bank without a name, branch or
// account number (its fields then stay); cancelled empties them.
std::optional<Refusal> TakePickedBank(TTradeReportEntries &E, bool Chosen, const TBankRec &Bank);

// ---- the request ----

// The report the page and its options ask for; NonReport when they name none.
TReportType DetermineReportType(const TTradeReportEntries &E);

// The parameters of the report, or the first check that failed (its message and the object name
// of the control to focus; none for a refusal that names no control).
struct TTradeReportRequest {
    std::optional<Refusal> Refused;
    TReportParams Params;
};
TTradeReportRequest BuildTradeReportRequest(const TTradeReportEntries &E, const TTradeReportContext &Context);

// The reports that read a warehouse: the invoice lists of sales and purchases and the stock lists.
bool ReportHasWarehouse(TReportType Type);
// The seasonal reports that go to the tax office's file rather than to paper.
bool IsSeasonalExport(TReportType Type);

// The years of the seasonal deals: every year of the list and the fiscal year's own, in order.
QStringList SeasonalYears(const QString &FiscalYear);

// The codes of a person or goods field: a list ("12, 15" or "12و15") or one code, each read as
// a number box reads it (Persian digits too). A part that reads as no code gives no codes at all,
// and Refused (when given) says why; empty otherwise.
QList<std::int64_t> CodesOfField(const QString &Text, QString *Refused = nullptr);
