#pragma once

// What a report is asked for, as one typed value: the report type, its dates, ranges, people,
// warehouses, kinds, months, money unit and switches (TReportParams), and the filter of the
// report selection windows as a list of typed terms (TReportFilter). A report's source maps
// each role of a term to one of its columns (TFilterColumns); the terms then render into a
// SqlCondition whose values are bound, so no column name or user's value is ever spliced into
// SQL text. A report query is a pure function of these parameters (MethodsReports.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <initializer_list>

#include "common/DataTypesUnit.h"
#include "platform/SqlCondition.h"

// ---- filter terms ----

// What a term filters on; each report source names the column that plays the role.
enum class TFilterRole : std::uint8_t {
    Date,        // the document or movement date, Solar "yyyy/mm/dd"
    Number,      // the document number
    AccountCode, // an account code of the report's level
    GoodsCode,   // a goods item (its subsidiary code)
    Person,      // a person's code
    Warehouse,   // a warehouse's code
    Barcode,
    KindList,    // a document or movement kind (stored text)
    StateList,   // a cheque, installment or settlement state (stored text)
    Serial,      // a cheque's serial
    Bank,        // a bank account's code
    Name,        // a name typed in a search box (a person's, an account owner's)
};
constexpr int FilterRoleCount = 12;

// In is one IN list; AnyOf is "=" for each value joined by OR and NoneOf "<>" for each joined by
// AND, the two forms of a check list. An AnyOf or NoneOf of no values is no condition. StartsWith
// and Contains match a typed text as it stands (its "%" and "_" are no wildcards).
enum class TFilterOp : std::uint8_t { Equal, NotEqual, AtLeast, AtMost, Between, In, AnyOf, NoneOf, StartsWith, Contains };

// One term: role, operator and its values (one, two for Between, any number for the lists).
struct TFilterTerm {
    TFilterRole Role = TFilterRole::Number;
    TFilterOp Op = TFilterOp::Equal;
    QVariantList Values;

    static TFilterTerm equals(TFilterRole role, const QVariant &value) { return {role, TFilterOp::Equal, {value}}; }
    static TFilterTerm between(TFilterRole role, const QVariant &from, const QVariant &to)
    {
        return {role, TFilterOp::Between, {from, to}};
    }
    static TFilterTerm in(TFilterRole role, const QVariantList &values) { return {role, TFilterOp::In, values}; }
    // A text typed in a search box: at the start of the column (SearchMethod 0) or anywhere (1).
    static TFilterTerm search(TFilterRole role, const QString &text, int searchMethod)
    {
        return {role, searchMethod == 1 ? TFilterOp::Contains : TFilterOp::StartsWith, {text}};
    }
    // A check list of items (its captions, the values stored) with ticked ticked. With more than
    // half of the list ticked (the list's heading row counted, as the window shows it: n > N div 2)
    // the unticked items are left out (NoneOf), else the ticked ones are kept (AnyOf). So
    // everything ticked and nothing ticked both leave the rows unfiltered.
    static TFilterTerm checkList(TFilterRole role, const QStringList &ticked, const QStringList &items);

    bool operator==(const TFilterTerm &) const = default;
};

using TReportFilter = QList<TFilterTerm>;

// The columns of a report source by role; an empty name: the source has no such column.
class TFilterColumns
{
public:
    TFilterColumns() = default;
    TFilterColumns(std::initializer_list<std::pair<TFilterRole, QString>> columns);
    const QString &operator[](TFilterRole role) const { return m_columns[std::size_t(role)]; }
    TFilterColumns &set(TFilterRole role, QString column)
    {
        m_columns[std::size_t(role)] = std::move(column);
        return *this;
    }

private:
    std::array<QString, FilterRoleCount> m_columns;
};

// The terms joined by AND, each on its role's column, values bound. A term whose role the
// source has no column for is a mistake of the report's declaration: std::invalid_argument.
SqlCondition RenderFilter(const TReportFilter &filter, const TFilterColumns &columns);
SqlCondition RenderTerm(const TFilterTerm &term, const QString &column);

// ---- switches ----

enum class TReportFlag : std::uint8_t {
    SummaryForm,         // journal or ledger in summary form
    SummaryByDocument,   // the summary by document number rather than by date
    HigherLevels,        // level trial balances list the higher levels too
    ZeroStock,           // stock lists show items with no stock
    ChangePercent,       // statements with a percent-change column
    ComparativeTable,    // the comparative chart prints its table
    CompareByBalance,    // comparative balances by balance rather than by turnover
    ConjunctionNumber,   // accounting documents show the cross-reference number
    OperationTypeColumn, // settlement lists show the operation type
    ChequeList,          // settlement lists with the cheques' details
    CardNumber,          // settlement lists with the card reader's number
    PayableList,         // the due-date list of what the business pays (else what it receives)
    NonProfit,           // statements of a non-profit body: a surplus row instead of the result lines
    ByDueDate,           // settlement lists dated and ordered by the cheques' due dates (else by their own)
    Fifo,                // stock valued first in, first out (else at the moving weighted average)
    ApplyDiscounts,      // goods profit with the sales' discounts
};

class TReportFlags
{
public:
    TReportFlags() = default;
    TReportFlags(std::initializer_list<TReportFlag> flags)
    {
        for (TReportFlag f : flags)
            set(f);
    }
    bool has(TReportFlag f) const { return (m_bits >> unsigned(f)) & 1u; }
    TReportFlags &set(TReportFlag f, bool on = true)
    {
        m_bits = on ? m_bits | (1u << unsigned(f)) : m_bits & ~(1u << unsigned(f));
        return *this;
    }
    bool operator==(const TReportFlags &) const = default;

private:
    std::uint32_t m_bits = 0;
};

// ---- the parameters ----

// The items of a check list and those ticked (stored texts); no items: no filter.
struct TCheckList {
    QStringList Ticked, Items;
    bool operator==(const TCheckList &) const = default;
};

// Everything a report reads besides its rows and the settings. Ranges hold 0 or an empty text at
// an open end. A report that needs another value adds a field here, never a global.
struct TReportParams {
    TReportType Type = NonReport;

    QString FromDate, ToDate; // Solar "yyyy/mm/dd", both inclusive
    QString CompareToDate;    // the comparison period's date of comparative statements

    std::int64_t FromDocCode = 0, ToDocCode = 0; // document numbers

    std::int64_t FromAccount = 0, ToAccount = 0; // account codes of AccountLevel
    TAccountKind AccountLevel = AkNone;
    Byte TrialBalanceColumns = 0; // 0 two columns, 1 four, 2 six
    Byte BalanceKinds = 7;        // trial balances list: 4 credit, 2 debit, 1 zero balances

    TPersonType PersonKind = ptAll;
    QList<std::int64_t> Persons; // chosen people; empty: every person of the kind

    std::int64_t FromWarehouse = 0, ToWarehouse = 0;
    TCheckList EntryKinds, ExitKinds; // kinds of goods entries and exits (KindList terms)
    TMonthSet Months;                  // months of the monthly comparative balance
    Word FiscalYear = 0;               // the open year, whose months the monthly reports take
    // The database of the year a comparative statement compares with, as the period table names
    // it; empty for a statement of the open year alone.
    QString CompareDataBase;
    QString StatementTitle;            // the balance sheet's own title (current, interim, year end)
    // The side a chart's amounts stand on: 0 debit minus credit, 1 credit minus debit, 2 both
    // (credit minus debit, printed without its sign).
    Byte AmountSide = 0;
    TCheckList PayOffKinds;           // kinds of receipts or payments (KindList terms)
    // States of cheques and installments (StateList terms). Money that has no such state (cash,
    // card, deposits, transfers) has an empty state and is always kept.
    TCheckList States;
    QString ChequeSerial;       // one cheque's serial (a Serial term); empty: any
    std::int64_t BankCode = 0;  // one bank account (a Bank term); 0: any

    TAccountKind GoodsLevel = Subsidiary; // the goods lists' level: group, general account or goods item
    double DeadStockPercent = 0;          // dead stock: goods whose sales are at most this part of purchases
    std::int64_t BeginInventory = 0, EndInventory = 0; // stock values of the income and expense account
    int SeasonYear = 0;                   // seasonal deals: the Solar year and its season (1 spring .. 4 winter)
    int Season = 0;
    std::int64_t ThresholdAmount = 0;     // seasonal refusals: sales above this amount

    QString SearchText;               // a text the rows hold (the search in documents)
    std::int64_t SearchAmount = 0;    // an amount the rows hold; 0: any

    QString MoneyUnitName;            // the unit word of divided amounts; empty: the settings' word
    std::int64_t MoneyDivisor = 1;    // amounts are divided by it (1, 1000, 1000000)

    TReportFlags Flags;
    TReportFilter Filter; // terms of the selection window beyond the fields above

    // The fields above that filter rows (dates, document numbers, account codes, people,
    // warehouses, kinds, states, the cheque serial and the bank), then Filter.
    TReportFilter Terms() const;
    int MonthCount() const { return int(Months.count()); }
};

// Parameters of one document, or of a range of documents, of a report type.
TReportParams DocumentParams(TReportType Type, std::int64_t FromCode, std::int64_t ToCode = 0);
