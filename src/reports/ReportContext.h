#pragma once

// What one print carries while its pages are generated: the report object, the print's own copy
// of the settings, the parameters, the rows and the other queries, the report's declaration, and
// the state its header, body and footer share from page to page (page geometry, column table,
// shading, line limit, carried totals, the group flag).

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/DataTypesUnit.h"
#include "data/ReportParams.h"
#include "data/ReportQuery.h"
#include "reports/ReportEngine.h"

struct TReportSettings;
struct TReportSpec;

struct TColumnTab {
    double Width = 0;
    double Pos = 0; // from the right margin to the column's left edge
};

constexpr int MaxReportColumns = 15;

// The people a print of invoices names, read once for all its invoices: per person the running
// balance of his statement at the end of each day it moved (from the period's start), and his row
// among the party rows.
struct TInvoicePeople {
    bool BalancesRead = false, PartiesRead = false;
    QHash<std::int64_t, std::vector<std::pair<QString, std::int64_t>>> Balances;
    QHash<std::int64_t, int> PartyRows;
    ReportQuery Parties;
};

// The state shared by the procedures of one print; lengths in centimetres.
struct TReportState {
    double RpMarginLeft = 0, RpMarginRight = 0, RpMarginBottom = 0;
    double RpPageWidth = 0, RpPageHeight = 0;
    double LinesPerCm = 0;
    double TopMarginOverride = 0;
    // The point-of-sale roll: its width and the length asked for this print (cm).
    double RollWidth = 8, RollLength = 100;
    int HeaderShade = 10, RowShadeStep = 5, RowShade = 5, BodyShade = 0;
    std::array<TColumnTab, MaxReportColumns + 1> ColumnTabs{}; // entries 1..15
    std::int64_t RunningDebit = 0, RunningCredit = 0, RunningBalance = 0;
    // The carried totals by column (1..15): the rows printed so far of the current group.
    std::array<std::int64_t, MaxReportColumns + 1> ColumnTotals{};
    std::array<std::int64_t, 4> BalanceColumnTotals{};
    QString BalanceMarker;
    std::int64_t LedgerCurKey = 0, LedgerPrevKey = 0;
    // The group key of the last printed row (0 before the first) and of the current row.
    std::int64_t LastPrintedKey = 0;
    std::int64_t CurrentDocCode = 0;
    // The same keys as texts (a date groups too), whether a row has been printed yet, the number
    // of the current row within its group, and a group whose amounts brought forward are still
    // to be read (the first, and each that starts a page of its own).
    QString CurrentGroup, LastPrintedGroup;
    bool AnyRowPrinted = false;
    int GroupRowNo = 0;
    // The unit of the current group's quantities, and whether its rows mix units (a total of
    // kilograms and pieces means nothing).
    QString GroupUnit;
    bool GroupUnitsMixed = false;
    bool GroupStartPending = true;
    QString MoneyUnitName;
    double RightEdge = 0;
    double BodyTopY = 0;
    bool BodyTopTaken = false; // this page's header has taken BodyTopY already
    double MaxLineNo = 0;
    int FooterReserveLines = 0;
    bool GroupFinished = false;
    double QuarterWidth = 0;
    std::array<QString, 2> DescLines;
    bool FirstHeaderPending = false;
    // The person balance the invoices print under their total, read once per invoice.
    std::int64_t PersonBalance = 0;
    // The invoice whose balance is kept: a return (its total lowers what the party owes), and
    // whether it is trade with a party at all (the opening stock is not).
    bool InvoiceIsReturn = false;
    bool InvoiceHasParty = true;
    std::int64_t InvoiceDiscount = 0; // the discounts of the receipt's rows so far, printed under them
    std::int64_t BalanceDocCode = 0;
    TInvoicePeople InvoicePeople;
};

// The firm and period as the print shows them, taken once when the print begins.
struct TReportFirm {
    QString Name;           // the firm's name in every title band
    QImage Logo;            // null when the firm has none
    QString PeriodBeginDate; // the first day of the open fiscal period (invoice balances start there)
};

// The queries a report reads: HelpQuery holds its rows, the others what its parts print beside
// them (the seller, the party, sums).
struct TReportQueries {
    ReportQuery HelpQuery, HelpQuery2, HelpQuery3, HelpQuery4;
    void closeAll();
};

struct TReportContext {
    ReportCanvas &Rp;
    const TReportSettings &Settings; // the print's own copy
    const TReportParams &Params;
    TReportQueries &Queries;
    const TReportSpec &Spec;
    TReportState State;
    TReportFirm Firm;

    // The current row's value of a column of the report's rows.
    FieldValue Field(const QString &column) const { return Queries.HelpQuery.field(column); }
    const ReportQuery &Rows() const { return Queries.HelpQuery; }
};
