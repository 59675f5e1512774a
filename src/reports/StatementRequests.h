#pragma once

// What the financial statement window and the comparative balance, chart and capital statement
// panels ask for, as plain values, and the report parameters made from them, headless: the
// statement dates (every month's true last day), the year compared with, the money unit and its
// divisor, and each refusal with its message and the control it puts the focus on.

#include <QString>
#include <QStringList>

#include <optional>

#include "common/DataTypesUnit.h"
#include "data/MethodsStatements.h"
#include "data/ReportParams.h"
#include "platform/DataSet.h"
#include "reports/SelectionChecks.h" // MsgEndCodeBeforeStart, the comparative balance's reversed range

class TSession;

extern const QString MsgChooseReportType;      // "لطفاً « نوع گزارش » را با تنظيم و انتخاب پارامترها تعيين نماييد!"
extern const QString MsgBalanceSheetDateEmpty; // "لطفاً تاريخ تهيه تراز نامه را وارد نماييد"
extern const QString MsgStatementEmpty;        // "گزارش درخواست شده خالي است، لطفاً پارامترهاي گزارش را بازبيني نماييد."
extern const QString MsgChooseTwoMonths;       // "حداقل بايد دو ماه را انتخاب نماييد!"
extern const QString MsgChooseAnAccount;       // "لطفاً يک حساب را انتخاب نماييد!"
extern const QString NonProfitCorporateType;   // "غيرانتفاعي"

// The kind of institution the profit and loss tab shows: the firm's own type, except the type every
// firm is given at its creation ("خدماتي"), which says nothing of a trading business (BusinessKind):
// that one is a trading firm ("بازرگاني").
QString ShownCorporateType(const QString &FirmType, Byte Kind);

// The amount units a request chooses from: "ريال", "هزار ريال", "ميليون ريال".
extern const QStringList MoneyUnitCaptions;
std::int64_t MoneyUnitDivisor(int Unit);

// The open year as the requests need it.
struct TOpenYear {
    int FiscalYear = 0;
    QString BeginDate, EndDate; // the fiscal period
    bool NonProfit = false;     // the firm is a non-profit body
    TComparedYear Previous;     // the year before, from the period table
};

// The session's open year and the year before it; false when a question failed (said).
bool ReadOpenYear(const TSession &Session, TOpenYear &Year);

// Parameters, or the refusal a window shows (its field names the control to focus).
struct TStatementRequest {
    TReportParams Params;
    std::optional<Refusal> Refused;
    bool ok() const { return !Refused.has_value(); }
};

// A typed date as a request takes it: valid and within the fiscal period, rewritten "yyyy/mm/dd";
// otherwise the refusal ("تاريخ وارد شده معتبر نيست!" or the out-of-period message) on field.
TStatementRequest CheckDateInFiscalPeriod(const QString &Text, const TOpenYear &Year, const QString &Field, QString &Normalized);

// The month a statement ends with when the window opens: the month before today's, or the
// first month in Farvardin.
int DefaultStatementMonth(const RecDate &Today);

// ---- the financial statement window ----

enum class TStatementTab { ProfitLoss, BalanceSheet, Other };
enum class TCompareWith { SamePeriod, YearEnd };
enum class TBalanceSheetKind { CurrentYear, Interim, YearEnd };

// The controls the window names in its refusals.
extern const QString FieldBalanceSheetDate; // "sdpBalanceSheetDate"

struct TStatementChoice {
    TStatementTab Tab = TStatementTab::ProfitLoss;
    int Month = 1;        // the profit and loss statement ends with this month (1..12)
    bool Compare = false; // the profit and loss statement beside the year before
    TCompareWith CompareWith = TCompareWith::SamePeriod;
    TBalanceSheetKind SheetKind = TBalanceSheetKind::CurrentYear;
    QString SheetDate;        // the current year's balance sheet: its date as typed
    int InterimMonths = 3;    // the interim balance sheet: 3, 6 or 9 months
    bool ChangePercent = false; // the year-end balance sheet with its percent of change
    int MoneyUnit = 0;        // index into MoneyUnitCaptions
    bool Temporary = true, Final = true; // the documents' states read (notes never are)
};

// The profit and loss statement (22, or 23 beside the year before) or the balance sheet (24 of
// the current year, 25 interim or at the year's end beside the year before's end).
TStatementRequest FinancialStatementRequest(const TStatementChoice &Choice, const TOpenYear &Year);

// ---- the panels of the accounting report window ----

extern const QString FieldAccountFromCode; // "EditFromCodeBalance"

// The monthly comparative balance (30) and the chart (29).
struct TMonthlyChoice {
    TMonthSet Months;             // months 1..12
    TAccountKind Level = Group;   // the accounts' level
    std::int64_t FromCode = 0, ToCode = 0; // comparative balance: the code range (0: open)
    std::int64_t AccountCode = 0; // chart: the account charted
    bool ByBalance = false;       // balances up to each month's end, else each month's turnover
    Byte AmountSide = 0;          // chart: 0 debit, 1 credit, 2 both
    bool ShowTable = false;       // chart: the month table beside the picture
    int MoneyUnit = 0;
};

TStatementRequest ComparativeBalanceRequest(const TMonthlyChoice &Choice, const TOpenYear &Year);
TStatementRequest ComparativeChartRequest(const TMonthlyChoice &Choice, const TOpenYear &Year);

// The capital statement (31) up to the end of Month; compared with the year before, the date
// compared with is the same month's end of that year, or its last day.
TStatementRequest CapitalBillRequest(int Month, int MoneyUnit, const TOpenYear &Year,
                                     std::optional<TCompareWith> Compare = std::nullopt);

// ---- the chart's texts ----

// The level word of a chart's or comparison's account (1 "گروه حساب" .. 4 "حساب تفصيلي").
QString AccountLevelWord(TAccountKind Level);

struct TChartTexts {
    QString Title, LeftAxisTitle, BottomAxisTitle;
};
// The chart of an account (its name and code as the chart's rows give them) over the months.
TChartTexts ComparativeChartTexts(const TReportParams &Params, const QString &AccountName, std::int64_t AccountCode);
