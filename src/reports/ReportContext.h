#pragma once

// What one print carries: the request (report type, dates, codes, the main query's condition with
// its values), the report object, the settings in force, the data queries, and the state the
// header, body and footer procedures of the report share from page to page (page geometry,
// column table, shading, line limit, running totals, the group flag). The procedures of every
// report type are found here by type.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

#include "common/DataTypesUnit.h"
#include "data/ReportQuery.h"
#include "platform/SqlCondition.h"
#include "reports/ReportEngine.h"

struct TReportSettings;

// A report request: one typed value instead of shared texts spliced into SQL.
struct TReportRequest {
    TReportType Type = NonReport;
    QString FromDate, ToDate, CompareToDate; // Solar "yyyy/mm/dd"
    int FromDocCode = 0, ToDocCode = 0;
    SqlCondition Condition; // the main query's rows
    // The currency word the request chose (statements that divide their amounts); empty: the
    // settings' word.
    QString MoneyUnitName;
};

struct TColumnTab {
    double Width = 0;
    double Pos = 0; // from the right margin to the column's left edge
};

constexpr int MaxReportColumns = 15;
constexpr int ColumnTotalSlots = 8;
// The slot of ColumnTotals where the invoices keep the person balance.
constexpr int BalanceSlot = 5;

// The state shared by the procedures of one print; lengths in centimetres.
struct TReportState {
    double RpMarginLeft = 0, RpMarginRight = 0, RpMarginBottom = 0;
    double RpPageWidth = 0, RpPageHeight = 0;
    double LinesPerCm = 0;
    double TopMarginOverride = 0;
    int HeaderShade = 10, RowShadeStep = 5, RowShade = 5, BodyShade = 0;
    std::array<TColumnTab, MaxReportColumns + 1> ColumnTabs{}; // entries 1..15
    std::int64_t RunningDebit = 0, RunningCredit = 0, RunningBalance = 0;
    std::array<std::int64_t, ColumnTotalSlots> ColumnTotals{};
    std::array<std::int64_t, 4> BalanceColumnTotals{};
    QString BalanceMarker;
    std::int64_t LedgerCurKey = 0, LedgerPrevKey = 0;
    std::int32_t LastPrintedKey = 0;
    std::int32_t CurrentDocCode = 0;
    QString MoneyUnitName;
    double RightEdge = 0;
    double BodyTopY = 0;
    double MaxLineNo = 0;
    int FooterReserveLines = 0;
    bool GroupFinished = false;
    double QuarterWidth = 0;
    std::array<QString, 2> DescLines;
    bool FirstHeaderPending = false;
    // The invoice whose person balance ColumnTotals[BalanceSlot] holds (it is read once per invoice).
    std::int32_t BalanceDocCode = 0;
};

// The queries a report reads: HelpQuery holds its rows, the others second sections, the seller,
// the party and sums.
struct TReportQueries {
    ReportQuery HelpQuery, HelpQuery2, HelpQuery3, HelpQuery4;
    void closeAll();
};

struct TReportContext {
    ReportCanvas &Rp;
    TReportSettings &Settings;
    const TReportRequest &Request;
    TReportQueries &Queries;
    TReportState State;
    // The first day of the open fiscal period (balances of invoices start there).
    QString PeriodBeginDate;
};

// The header, body and footer of a report type; an empty one prints nothing.
struct TReportProcedures {
    std::function<void(TReportContext &)> Header, Body, Footer;
    // Report-specific page preparation after the layout (the receipt's length), may be empty.
    std::function<void(TReportContext &)> Prepare;
};

// The dispatch table: the printing units register their types.
void RegisterReportProcedures(TReportType type, TReportProcedures procedures);
const TReportProcedures *FindReportProcedures(TReportType type);
