/*
 * Declares the people lists and starts the printing of one of them. The identity list is a fixed
 * spec that reads the person kind only when its title is printed. The person-sums lists share one
 * spec builder, PartyListReport, which takes what differs between them from the table in partyList
 * and appends those columns to three common ones. PrintPeopleList only fills the parameters and
 * leaves the rest to PrintReport.
 */
#include "reports/printing/RpPeopleListUnit.h"

#include "data/MethodsReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportParts.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

// Keep in step with the table in partyList: a type added only here would print as the first entry
// there, the sellers and buyers list.
const QList<TReportType> PartyListTypes{SellerBuyerList, SellersList, BuyersList, SellerExpenseList};

namespace {

namespace P = Db::Jobs_People;
namespace F = PersonSums;

QString peopleListTitle(TPersonType kind)
{
    switch (kind) {
    case ptBuyer: return u"ليست اشخاص(خريداران)"_s;
    case ptSeller: return u"ليست اشخاص(فروشندگان)"_s;
    case ptRefusal: return u"ليست اشخاص(امتناع)"_s;
    case ptAll: return u"ليست اشخاص"_s;
    // A kind without a case prints an empty title; the list itself is still declared.
    default: return {};
    }
}

// The person-sums lists differ in their title, their last five columns and whether they close
// with the settled sums, a balance and totals.
struct TPartyList {
    TReportType Type;
    QString Title;
    QStringList Captions; // columns 4 to 8
    QStringList Sums;     // columns 4 to 8, or 4 to 7 before the balance
    // Whether the list ends with the person's balance (with its side) and totals.
    int BalanceSign = 0; // 0: no balance column, no totals
};

// The table is static, built at the first call, so the returned reference stays valid after the
// function ends.
const TPartyList &partyList(TReportType type)
{
    static const TPartyList lists[] = {
        {SellerBuyerList,
         u"گزارش ليست خريداران و فروشندگان"_s,
         {u"مبلغ فروش"_s, u"برگشت از فروش"_s, u"مبلغ خريد"_s, u"برگشت از خريد"_s, u"طرف حساب هزينه"_s},
         // Each return under its own name: sale returns under the sales, purchase returns under the purchases.
         {F::SumSaleAmount, F::SumReturnSaleAmount, F::SumPurchaseAmount, F::SumReturnPurchaseAmount, F::SumExpenseAmount}},
        {SellersList,
         u"گزارش ليست فروشندگان"_s,
         {u"مبلغ خريد"_s, u"برگشت از خريد"_s, u"پرداختي صندوق"_s, u"پرداختي بانک"_s, u"مبلغ مانده"_s},
         {F::SumTotalAmount, F::SumReturnAmount, F::SumCashAmount, F::SumBankAmount},
         1},
        {BuyersList,
         u"گزارش ليست خريداران"_s,
         {u"مبلغ فروش"_s, u"برگشت از فروش"_s, u"واريزي صندوق"_s, u"واريزي بانک"_s, u"مبلغ مانده"_s},
         {F::SumTotalAmount, F::SumReturnAmount, F::SumCashAmount, F::SumBankAmount},
         1},
        {SellerExpenseList,
         u"گزارش ليست طرف حساب هزينه"_s,
         {u"مبلغ هزينه"_s, u"مبلغ برگشت"_s, u"پرداختي صندوق"_s, u"پرداختي بانک"_s, u"مبلغ مانده"_s},
         {F::SumTotalAmount, F::SumReturnAmount, F::SumCashAmount, F::SumBankAmount},
         1},
    };
    for (const TPartyList &list : lists)
        if (list.Type == type)
            return list;
    // An unlisted type gets the sellers and buyers list. Since PartyListReport copies Type from
    // the entry, the spec then carries that list's type, not the one asked for.
    return lists[0];
}

} // namespace

TReportSpec PeopleListReport()
{
    // Takes no parameters because the columns are the same for every kind; one spec serves them
    // all.
    return {.Type = DisplayPeopleList,
            .Title = [](const TReportContext &ctx) { return peopleListTitle(ctx.Params.PersonKind); },
            .LayoutRow = 55,
            .Page = {.Orientation = poLandScape, .MaxLines = 20},
            .Query = TMethods::PeopleListRows,
            .TopLines = {PageNumberLine(1.0), PreparationDateLine(u"تاريخ تهيه گزارش : "_s, 1.5)},
            .BelowTitle =
                [](TReportContext &ctx) {
                    TakeBodyTop(ctx);
                    ctx.Rp.newLine();
                },
            .Columns = {{{u"نام"_s}, Right, P::FirstName, MarkedText},
                        {{u"نام خانوادگي/شرکت"_s}, Right, P::LastName, MarkedText},
                        {{u"کد/شناسه ملي"_s}, Center, P::NationalIdentity, MarkedText},
                        {{u"کد اقتصادي"_s}, Center, P::EconomicCode, MarkedText},
                        {{u"کد پستي"_s}, Center, P::PostalCode, MarkedText},
                        {{u"پيش شماره"_s}, Right, P::TelCode, MarkedText},
                        {{u"تلفن"_s}, Right, P::Tel, MarkedText},
                        {{u"موبايل"_s}, Right, P::Mobile, MarkedText},
                        {{u"آدرس"_s}, Right, P::Address, MarkedText}},
            .Break = {PageBreakForm::A, TLimitTest::Beyond, 3}};
}

TReportSpec PartyListReport(TReportType Type)
{
    // Each list ends up with eight columns: the three below and five more, either five sums or
    // four sums and the balance. The shared layout row relies on that count.
    const TPartyList &list = partyList(Type);
    TReportSpec spec{.Type = list.Type,
                     .Title = list.Title,
                     .LayoutRow = 63,
                     .Needs = {TNeed::Dates},
                     .Query = TMethods::PartySumsRows,
                     .TopLines = {PageNumberLine(), PreparationDateLine(u"تاريخ تهيه گزارش: "_s), FromDateLine(), ToDateLine()},
                     .Columns = {{{u"کد"_s}, Center, F::PersonCode, Code},
                                 {{u"نام خانوادگي و نام"_s}, Right, P::FullName, TextMarked},
                                 {{u"شماره تماس"_s}, Center, P::Mobile, EnclosedText}},
                     .Break = {PageBreakForm::A, TLimitTest::Beyond, 3}};
    // BalanceSign is only compared with 0, so its 1 works as a switch and does not change the sign
    // of an amount.
    const TColumnTotal total = list.BalanceSign != 0 ? Totalled : NoTotal;
    // Bounded by Sums, not Captions, because a list with a balance has five captions for four
    // sums: indexes 0 to 3 are used here and the last caption is left for the balance. Each sum
    // needs a caption at its own index, or the access runs past the end.
    for (int i = 0; i < list.Sums.size(); ++i)
        spec.Columns << TReportColumn{{list.Captions[i]}, Right, list.Sums[i], SignedAmount, total};
    if (list.BalanceSign != 0) {
        // The person's own balance with its side, the same in every list and statement of him.
        spec.Columns << TReportColumn{{list.Captions.last()}, Right, F::Balance, SidedAmount, Totalled};
        // Set only along with the balance: page footers carry totals where the columns are
        // totalled, and nothing is carried over to the next page. The sellers and buyers list
        // keeps the default.
        spec.Carry = {TCarriedFrom::Never, TFooterTotals::EveryPage};
    }
    return spec;
}

bool PrintPeopleList(TPersonType Kind, const TPrintHow &How)
{
    // The kind travels in the parameters, where the title lambda reads it back; what is not set
    // here keeps its default. The result is PrintReport's own.
    TReportParams params;
    params.Type = DisplayPeopleList;
    params.PersonKind = Kind;
    return PrintReport(params, How);
}
