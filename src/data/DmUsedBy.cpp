/*
 * Counts the rows in other tables that refer to a code and turns the counts into a TUsedBy:
 * unused, used with a text for the place, or check failed. Most checks pass through usedIn, for a
 * list of tables, or codeUsedIn, for a single one; the bank and unit checks run their own queries.
 * A negative count means the read failed and is kept apart from zero throughout, so that Guard can
 * answer it with an abort instead of an acceptance.
 */
#include "data/DmUnit.h"

#include <QSqlQuery>

#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"

// usedIn appends these texts to one another with nothing between them, so a separator has to be
// part of the text itself.
const QString UsedInExpenseDocuments = QStringLiteral("اسناد هزينه هاي جاري / ");
const QString UsedInDepreciationDocuments = QStringLiteral("اسناد هزينه هاي استهلاک / ");
const QString UsedInPurchaseDocuments = QStringLiteral("اسناد و فاکتور خريد / ");
const QString UsedInSaleDocuments = QStringLiteral("اسناد و فاکتور فروش");
const QString UsedInGeneralAccounts = QStringLiteral("حسابهاي کل،");
const QString UsedInSubsidiaryAccounts = QStringLiteral("حسابهاي معين");
const QString UsedInPersonPurchases = QStringLiteral("خريد کالا يا خدمات، ");
const QString UsedInPersonSales = QStringLiteral("فروش کالا يا خدمات");
const QString UsedInPersonExpenses = QStringLiteral("هزينه ها");
const QString UsedInPersonReceipts = QStringLiteral("عمليات دريافت");
const QString UsedInPersonPayments = QStringLiteral("عمليات پرداخت");
const QString UsedInPersonReceivedCheques = QStringLiteral("چکهاي دريافتي");
const QString UsedInPersonInstallments = QStringLiteral("اقساط");

Verdict TUsedBy::Guard(const QString &Message, const QString &FieldName) const
{
    // Failed is tested before Used: after a failed count, Used proves nothing, and accepting would
    // pass an unanswered question off as no use.
    if (Failed)
        return Verdict::Abort();
    return Used ? Verdict::Refuse(Message, FieldName) : Verdict::Accept();
}

namespace {

struct TUsePlace {
    QString table;
    QString text;
};

// The places in order; with firstOnly the first place that uses the row answers alone.
TUsedBy usedIn(const QList<TUsePlace> &places, const SqlCondition &condition, bool firstOnly)
{
    TUsedBy usage;
    for (const TUsePlace &place : places) {
        const std::int64_t count = TMethods::TableHasValues(place.table, condition);
        // One failed count drops the places gathered so far, because a partial list would look
        // complete to the caller.
        if (count < 0)
            return TUsedBy::CheckFailed();
        if (count == 0)
            continue;
        usage.Used = true;
        usage.Text += place.text;
        if (firstOnly)
            break;
    }
    return usage;
}

TUsedBy codeUsedIn(const QString &table, const QString &column, std::int64_t code, const QString &text)
{
    const std::int64_t count = TMethods::CodeExistsInTable(table, column, code);
    if (count < 0)
        return TUsedBy::CheckFailed();
    return count > 0 ? TUsedBy::UsedIn(text) : TUsedBy::Unused();
}

} // namespace

TUsedBy TDM_Tables::CheckJobDocuments(const SqlCondition &Condition)
{
    return usedIn({{Db::Jobs_Expense_Detail::Table, UsedInExpenseDocuments},
                   {Db::Jobs_Depreciation_Expense::Table, UsedInDepreciationDocuments},
                   {Db::Jobs_Purchase_Detail::Table, UsedInPurchaseDocuments},
                   {Db::Jobs_Sale_Detail::Table, UsedInSaleDocuments}},
                  Condition, false);
}

TUsedBy TDM_Tables::BankCodeIsUsed(std::int64_t BankCode)
{
    const QVariant code = qlonglong(BankCode);
    // The list is shared with other queries, so it is emptied before use and again once the query
    // has run.
    SharedSQLList.Clear();
    SharedSQLList.Add(QStringLiteral("SELECT SUM(RecCount) AS SumCount FROM ("));
    // Each part carries its own bound code, in the order of the placeholders. UNION ALL keeps
    // equal counts apart: 1, 1 and 0 add up to 2.
    SharedSQLList.Add(QStringLiteral("  SELECT COUNT(*) AS RecCount FROM Jobs_ChecksBook WHERE Bank_Code = ?"), {code});
    SharedSQLList.Add(QStringLiteral("  UNION ALL SELECT COUNT(*) FROM Jobs_SaleCheckout WHERE Bank_Code = ?"), {code});
    SharedSQLList.Add(QStringLiteral("  UNION ALL SELECT COUNT(*) FROM Jobs_PurchaseCheckout WHERE Bank_Code = ?"), {code});
    SharedSQLList.Add(QStringLiteral(") BankUses"));
    QSqlQuery helpQuery;
    const bool ran = TMethods::OpenSQLQuery(helpQuery, SharedSQLList);
    // The row is read before finish() releases the result; a query that did not run is told apart
    // below, through ran.
    const bool used = ran && helpQuery.next() && helpQuery.value(0).toLongLong() > 0;
    helpQuery.finish();
    SharedSQLList.Clear();
    if (!ran)
        return TUsedBy::CheckFailed();
    return used ? TUsedBy::UsedIn(QString()) : TUsedBy::Unused();
}

TUsedBy TDM_Tables::UnitUsedInDetailGoods(std::int64_t UnitA, std::int64_t UnitB)
{
    // A unit counts as used when it stands in either column, so its code is bound twice. The first
    // unit found ends the loop, and the second is then not queried.
    for (const std::int64_t unit : {UnitA, UnitB}) {
        const SqlCondition either(QStringLiteral("MajorUnit_Code = ? OR MinorUnit_Code = ?"),
                                  {qlonglong(unit), qlonglong(unit)});
        const std::int64_t count = TMethods::CodeExistsInTable(Db::DetailGoods::Table, either);
        if (count < 0)
            return TUsedBy::CheckFailed();
        if (count > 0)
            return TUsedBy::UsedIn(QString());
    }
    return TUsedBy::Unused();
}

TUsedBy TDM_Tables::GroupUsedInGeneralAccounts(std::int64_t GroupCode)
{
    return codeUsedIn(Db::General_Accounts::Table, Db::General_Accounts::Group_Code, GroupCode, UsedInGeneralAccounts);
}

TUsedBy TDM_Tables::GeneralUsedInSubsidiaries(std::int64_t GeneralCode)
{
    return codeUsedIn(Db::Subsidiary_Accounts::Table, Db::Subsidiary_Accounts::General_Code, GeneralCode,
                      UsedInSubsidiaryAccounts);
}

TUsedBy TDM_Tables::PersonUsedInDocuments(std::int64_t PersonCode)
{
    // The one condition, named after the column of Jobs_Purchase, is applied to all seven tables,
    // so a table added here needs a person column of the same name. The order decides the answer:
    // for a person with sales and cheques but no purchases, the sales text is returned and the
    // five later tables are not read.
    return usedIn({{Db::Jobs_Purchase::Table, UsedInPersonPurchases},
                   {Db::Jobs_Sale::Table, UsedInPersonSales},
                   {Db::Jobs_Expense::Table, UsedInPersonExpenses},
                   {Db::Jobs_SaleCheckout::Table, UsedInPersonReceipts},
                   {Db::Jobs_PurchaseCheckout::Table, UsedInPersonPayments},
                   {Db::Jobs_ReceivedCheques::Table, UsedInPersonReceivedCheques},
                   {Db::Jobs_InstallmentList::Table, UsedInPersonInstallments}},
                  SqlCondition::equals(Db::Jobs_Purchase::Person_Code, qlonglong(PersonCode)), true);
}
