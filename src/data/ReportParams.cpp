/*
 * Turns typed report parameters into a list of filter terms, and that list into one SQL condition
 * with bound values. Terms() adds a term for each field that is set, with addRange and checkList
 * choosing the operator, and appends the extra Filter. RenderFilter then finds the column for each
 * term's role, renders it with RenderTerm and joins the results with AND.
 */
#include "data/ReportParams.h"

#include <stdexcept>

namespace {

// A range of a role: between both ends (one value when they are equal), or from or up to the end
// that is set; nothing when neither is.
void addRange(TReportFilter &terms, TFilterRole role, const QVariant &from, const QVariant &to, bool hasFrom, bool hasTo)
{
    // From 5 to 5 gives "= 5", from 5 to 9 a between, and 5 with an open upper end "at least 5".
    if (hasFrom && hasTo && from == to)
        terms << TFilterTerm::equals(role, from);
    else if (hasFrom && hasTo)
        terms << TFilterTerm::between(role, from, to);
    else if (hasFrom)
        terms << TFilterTerm{role, TFilterOp::AtLeast, {from}};
    else if (hasTo)
        terms << TFilterTerm{role, TFilterOp::AtMost, {to}};
}

QVariant int64Value(std::int64_t v)
{
    return QVariant::fromValue<qlonglong>(v);
}

} // namespace

TFilterTerm TFilterTerm::checkList(TFilterRole role, const QStringList &ticked, const QStringList &items)
{
    // With 5 items the count is 6 and its half 3: 4 ticked gives NoneOf with the one item left
    // out, while 3 ticked gives AnyOf with those three.
    const qsizetype listCount = items.size() + 1; // the heading row
    QVariantList values;
    if (ticked.size() > listCount / 2) {
        for (const QString &item : items)
            if (!ticked.contains(item))
                values << item;
        return {role, TFilterOp::NoneOf, values};
    }
    for (const QString &item : items)
        if (ticked.contains(item))
            values << item;
    return {role, TFilterOp::AnyOf, values};
}

TFilterColumns::TFilterColumns(std::initializer_list<std::pair<TFilterRole, QString>> columns)
{
    // The role's enum value is the array index, so FilterRoleCount has to grow with the enum.
    // Roles not listed keep an empty name, which RenderFilter rejects.
    for (const auto &[role, column] : columns)
        m_columns[std::size_t(role)] = column;
}

SqlCondition RenderTerm(const TFilterTerm &term, const QString &column)
{
    // value(0) yields an invalid QVariant for an empty list instead of failing, so AnyOf and
    // NoneOf without values can pass through here.
    const QVariant first = term.Values.value(0);
    switch (term.Op) {
    case TFilterOp::Equal: return SqlCondition::equals(column, first);
    case TFilterOp::NotEqual: return SqlCondition::notEquals(column, first);
    case TFilterOp::AtLeast: return SqlCondition::atLeast(column, first);
    case TFilterOp::AtMost: return SqlCondition::atMost(column, first);
    case TFilterOp::Between: return SqlCondition::between(column, first, term.Values.value(1));
    case TFilterOp::In: return SqlCondition::in(column, term.Values);
    case TFilterOp::AnyOf: {
        SqlCondition any;
        for (const QVariant &v : term.Values)
            any.orElse(SqlCondition::equals(column, v));
        return any;
    }
    case TFilterOp::NoneOf: {
        SqlCondition none;
        for (const QVariant &v : term.Values)
            none.andAlso(SqlCondition::notEquals(column, v));
        return none;
    }
    case TFilterOp::StartsWith: return SqlCondition::like(column, first.toString(), SqlCondition::LikeMode::StartsWith);
    case TFilterOp::Contains: return SqlCondition::like(column, first.toString(), SqlCondition::LikeMode::Contains);
    }
    return SqlCondition();
}

SqlCondition RenderFilter(const TReportFilter &filter, const TFilterColumns &columns)
{
    SqlCondition all;
    for (const TFilterTerm &term : filter) {
        const QString &column = columns[term.Role];
        // Skipping such a term would silently widen the report to rows the user had filtered out.
        if (column.isEmpty())
            throw std::invalid_argument("the report's source has no column for a term of its filter");
        all.andAlso(RenderTerm(term, column));
    }
    return all;
}

TReportFilter TReportParams::Terms() const
{
    TReportFilter terms;
    addRange(terms, TFilterRole::Date, FromDate, ToDate, !FromDate.isEmpty(), !ToDate.isEmpty());
    // Document numbers 10 and 0 give "at least 10", because 0 marks an open end; the account and
    // warehouse ranges below follow the same rule.
    addRange(terms, TFilterRole::Number, int64Value(FromDocCode), int64Value(ToDocCode), FromDocCode != 0, ToDocCode != 0);
    addRange(terms, TFilterRole::AccountCode, int64Value(FromAccount), int64Value(ToAccount), FromAccount != 0, ToAccount != 0);
    if (!Persons.isEmpty()) {
        QVariantList codes;
        for (std::int64_t p : Persons)
            codes << int64Value(p);
        terms << TFilterTerm::in(TFilterRole::Person, codes);
    }
    addRange(terms, TFilterRole::Warehouse, int64Value(FromWarehouse), int64Value(ToWarehouse), FromWarehouse != 0,
             ToWarehouse != 0);
    // Each filled list becomes its own KindList term on the same column, and terms are joined by
    // AND, so with two lists filled a row must satisfy both.
    for (const TCheckList *kinds : {&EntryKinds, &ExitKinds, &PayOffKinds})
        if (!kinds->Items.isEmpty())
            terms << TFilterTerm::checkList(TFilterRole::KindList, kinds->Ticked, kinds->Items);
    if (!States.Items.isEmpty()) {
        // The extra value goes only into an AnyOf that already has values. An empty AnyOf sets no
        // condition, and adding a value would turn it into a filter.
        TFilterTerm states = TFilterTerm::checkList(TFilterRole::StateList, States.Ticked, States.Items);
        // "<>" keeps an empty state already; "=" must name it.
        if (states.Op == TFilterOp::AnyOf && !states.Values.isEmpty())
            states.Values << QStringLiteral("");
        terms << states;
    }
    if (!ChequeSerial.isEmpty())
        terms << TFilterTerm::equals(TFilterRole::Serial, ChequeSerial);
    if (BankCode != 0)
        terms << TFilterTerm::equals(TFilterRole::Bank, int64Value(BankCode));
    // Filter adds to the fields and never replaces them: a role present in both is narrowed twice.
    return terms + Filter;
}

TReportParams DocumentParams(TReportType Type, std::int64_t FromCode, std::int64_t ToCode)
{
    TReportParams params;
    params.Type = Type;
    params.FromDocCode = FromCode;
    // DocumentParams(type, 12) covers 12 to 12, which Terms() turns into "= 12". With both codes 0
    // there is no number term at all.
    params.ToDocCode = ToCode != 0 ? ToCode : FromCode;
    return params;
}
