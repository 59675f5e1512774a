/*
 * Builds the report specs of the journal and the ledgers, which print nothing themselves:
 * JournalReport and LedgerReport return a TReportSpec whose lambdas read the current row, the
 * parameters and the running state once printing calls them. The form comes from two flags,
 * SummaryForm and SummaryByDocument, which together decide the title's suffix, the blank cells and
 * the journal's grouping. Each spec names its own builder in ForParams, because what it holds
 * depends on the parameters. Both share the check for empty or note documents before printing and
 * the signature block at the end.
 */
#include "reports/printing/RpJournalLedgerUnit.h"

#include "common/AmountUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportSettingsUnit.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

// The header's extern declaration gives this const external linkage; a const at namespace scope
// would otherwise be private to this unit.
const QString MsgEmptyOrNoteDocuments = u"اسناد حسابداري زير خالي يا از نوع يادداشت هستند:"_s;

namespace {

namespace J = Db::JournalView;

const QString ByNumberSuffix = u" (خلاصه براساس شماره سند)"_s;
const QString ByDateSuffix = u" (خلاصه براساس تاريخ سند)"_s;

bool summary(const TReportContext &ctx)
{
    return ctx.Params.Flags.has(TReportFlag::SummaryForm);
}

// Has a meaning only together with SummaryForm, so callers test that flag too: a detailed print
// without SummaryByDocument also gets false here, and that does not make it a summary by date.
bool byDocument(const TReportParams &params)
{
    return params.Flags.has(TReportFlag::SummaryByDocument);
}

// A summary title names its form.
QString summaryTitle(const QString &title, const TReportParams &params)
{
    if (!params.Flags.has(TReportFlag::SummaryForm))
        return title;
    // The suffix ends in a parenthesis, which has no direction of its own; the closing RLM keeps
    // it on the right-to-left side of the title.
    return title + (byDocument(params) ? ByNumberSuffix : ByDateSuffix) + RLM;
}

// A document's rows, and the summaries' groups, close with a row of their description.
void journalDescription(TReportContext &ctx)
{
    QString caption, text;
    // A summary row stands for summed entries, so it gets a fixed text and is printed even when
    // descriptions are empty; only the caption tells one document from the several of a date.
    if (summary(ctx)) {
        caption = byDocument(ctx.Params) ? u"شرح سند : "_s : u"شرح اسناد : "_s;
        text = u"به شرح سند حسابداري"_s;
    } else {
        text = ctx.Field(J::Description).asString().trimmed();
        // A description of blanks alone counts as empty after trimming. Leaving here, before the
        // shade is taken and the tabs are replaced, adds no row and leaves the canvas as it was.
        if (text.isEmpty() && !ctx.Settings.DisplayEmptyDesc)
            return;
        caption = u"شرح سند : "_s;
    }
    ReportCanvas &rp = ctx.Rp;
    const int shade = NextRowShade(ctx);
    rp.setBold(true);
    rp.clearTabs();
    // Three cells cover the five columns: 1 and 2 stand alone, and 3 to 5 merge into one for the
    // text. The list given to PrintRowCells must keep the same three entries in this order, the
    // first of them empty.
    SetColumnTab(ctx, 1, Left, BoxRight | BoxBottom, shade);
    SetColumnTab(ctx, 2, Center, BoxBottom, shade);
    SetSpanTab(ctx, 3, 5, Right, BoxLeft | BoxBottom, shade);
    PrintRowCells(ctx, {QString(), caption + RLM, RLM + text + RLM});
    rp.newLine();
    rp.setBold(false);
}

// ---- ledgers ----

QString ledgerTitle(TReportType type)
{
    switch (type) {
    case GeneralLedger: return u"دفتر كل"_s;
    case SubsidiaryLedger: return u"دفتر معين"_s;
    case DetailLedger: return u"دفتر تفصيلي"_s;
    default: return {};
    }
}

QString ledgerNameColumn(TReportType type)
{
    switch (type) {
    case SubsidiaryLedger: return J::SubAcc_Name;
    case DetailLedger: return J::DetAcc_Name;
    default: return J::GenAcc_Name;
    }
}

// The account's name: whole when shorter than 31 characters, else its first 30 (to a word) here
// and the rest on the line below.
QString nameLine(const TReportContext &ctx, bool rest)
{
    // Called twice per page top, for the 1.0 and the 1.5 line, and splits afresh each time, so the
    // two parts agree without stored state. A name of 30 characters leaves the second line empty;
    // one of 31 is split.
    const QString name = ctx.Field(ledgerNameColumn(ctx.Params.Type)).asString();
    QString first = name, second;
    if (name.size() >= 31)
        SplitAtWidth(name, 30, first, second);
    if (rest)
        return second.isEmpty() ? QString() : RLM + second + RLM;
    return u"نام حساب: "_s + RLM + RLM + first + RLM;
}

} // namespace

// The sign is that of credit less debit, as the ledger's last column counts it: credit 500 against
// debit 200 gives 300 and the credit marker, the reverse gives -300 and the debit marker.
QString BalanceMarkerText(std::int64_t Balance)
{
    return Balance > 0 ? u"بس"_s : Balance < 0 ? u"بد"_s : QString();
}

// The parameter is there for the BeforePrint signature only; the check is not narrowed to the
// report's dates or form.
void WarnEmptyOrNoteDocuments(const TReportParams &)
{
    QList<std::int64_t> codes;
    // A failed check is passed over silently, just like one that finds no documents, so it cannot
    // hold up the print.
    if (!TMethods::EmptyOrNoteDocuments(codes) || codes.isEmpty())
        return;
    QStringList numbers;
    for (std::int64_t code : std::as_const(codes))
        numbers << QString::number(code);
    ShowMessageDlg(MsgEmptyOrNoteDocuments + QLatin1Char('\n') + numbers.join(u" , "_s), mtWarning, mbOK);
}

TReportSpec JournalReport(const TReportParams &Params)
{
    // Tests the flag directly because summary() needs a report context, and none exists while the
    // spec is being built.
    const bool byDate = Params.Flags.has(TReportFlag::SummaryForm) && !byDocument(Params);
    // The group key follows the form: the date in a summary by date, the document number
    // otherwise. Number and date are FirstRowOfGroup cells, so a document of four rows shows them
    // once, and journalDescription then closes the group.
    return {.Type = Journal,
            .Title = [](const TReportContext &ctx) { return summaryTitle(u"دفتر روزنامه"_s, ctx.Params); },
            .LayoutRow = 9,
            .Query = TMethods::JournalRows,
            .Opening = {TMethods::JournalOpening, {J::Debit, J::Credit}},
            .BeforePrint = WarnEmptyOrNoteDocuments,
            .ForParams = JournalReport,
            .TopLines = {{0.5, Right, [](const TReportContext &ctx) { return u"صفحه: "_s + QString::number(ctx.Rp.currentPage()); }},
                         PreparationDateLine(PreparedCaption, 0.5)},
            .Columns = {{{u"سند"_s}, Center,
                         [](const TReportContext &ctx) {
                             // Several documents can fall on one date, so a row summed per date
                             // has no single number to show.
                             return summary(ctx) && !byDocument(ctx.Params) ? TCellData() : TCellData(ctx.Field(J::GenDoc_Code).asInt64());
                         },
                         Amount, NoTotal, FirstRowOfGroup},
                        {{u"تاريخ"_s}, Center, [](const TReportContext &ctx) { return ctx.Field(J::Event_Date).asString().left(10); },
                         MarkedText, NoTotal, FirstRowOfGroup},
                        // In a summary a credit account's name stands to the left.
                        {{u"شرح"_s},
                         [](const TReportContext &ctx) { return !summary(ctx) || ctx.Field(J::Debit).asInt64() > 0 ? Right : Left; },
                         J::GenAcc_Name, EnclosedText},
                        {{u"بدهكار"_s}, Right, AmountAboveZero(J::Debit), Amount, Totalled},
                        {{u"بستانكار"_s}, Right,
                         [](const TReportContext &ctx) {
                             // The debit side wins: with a debit above 0 this cell stays blank.
                             // Null is tested before the conversion, so a missing credit is blank,
                             // while a stored 0 is passed on as 0.
                             const FieldValue credit = ctx.Field(J::Credit);
                             return ctx.Field(J::Debit).asInt64() > 0 || credit.isNull() ? TCellData() : TCellData(credit.asInt64());
                         },
                         Amount, Totalled}},
            .Group = {byDate ? J::Event_Date : J::GenDoc_Code, TGroupPolicy::SamePage, journalDescription},
            .Break = {PageBreakForm::A, TLimitTest::AtLeast},
            .Carry = {.From = TCarriedFrom::EveryPage, .Footer = TFooterTotals::EveryPage},
            .Words = TWordsLine::LastPage,
            .WordsColumn = 4,
            .Closing = PrintSignatureBlock};
}

TReportSpec LedgerReport(const TReportParams &Params)
{
    // Types below account level 2 fall back to the general ledger. The key below is taken from
    // this corrected type, not from Params.Type, so that it matches the spec's Type.
    const TReportType type = AccountLevelOf(Params.Type) >= 2 ? Params.Type : GeneralLedger;
    // Serves both as the group that starts a new page and as the code line at the top, so the code
    // shown is that of the page's own account.
    const QString key = AccountCodeColumn(AccountLevelOf(type));
    // The opening brings Balance besides debit and credit because the last column runs on from it:
    // from 1000, a debit of 300 leads to 700 and a credit of 50 then to 750.
    return {.Type = type,
            .Title = [](const TReportContext &ctx) { return summaryTitle(ledgerTitle(ctx.Params.Type), ctx.Params); },
            .LayoutRow = 3,
            .Query = TMethods::LedgerRows,
            .Opening = {TMethods::LedgerOpening, {J::Debit, J::Credit, QStringLiteral("Balance")}},
            .BeforePrint = WarnEmptyOrNoteDocuments,
            .ForParams = LedgerReport,
            .TopLines = {PageNumberLine(0.5),
                         RowFieldLine(0.5, Right, u"كد حساب: "_s, key),
                         PreparationDateLine(PreparedCaption, 1.0),
                         {1.0, Right, [](const TReportContext &ctx) { return nameLine(ctx, false); }},
                         {1.5, Right, [](const TReportContext &ctx) { return nameLine(ctx, true); }}},
            .Columns = {{{u"رديف"_s}, Center, [](const TReportContext &ctx) { return ctx.State.GroupRowNo; }, Amount},
                        {{u"سند"_s}, Center,
                         [](const TReportContext &ctx) {
                             if (summary(ctx) && !byDocument(ctx.Params))
                                 return TCellData();
                             const std::int64_t document = ctx.Field(J::GenDoc_Code).asInt64();
                             // Document number 0 means no document here and prints as a blank
                             // cell.
                             return document != 0 ? TCellData(document) : TCellData();
                         },
                         Amount},
                        {{u"تاريخ"_s}, Center, J::Event_Date, MarkedText},
                        {{u"شرح"_s}, Right,
                         [](const TReportContext &ctx) {
                             return summary(ctx) ? u"به شرح دفتر روزنامه"_s : RLM + ctx.Field(J::Event_Description).asString().trimmed();
                         }},
                        {{u"بدهكار"_s}, Right, AmountAboveZero(J::Debit), Amount, Totalled},
                        {{u"بستانكار"_s}, Right,
                         [](const TReportContext &ctx) {
                             // A summed row can hold both sides: debit 300 and credit 500 print in
                             // their own columns and move the balance by 200. A detailed row shows
                             // its credit only when the debit is not above 0.
                             if (summary(ctx))
                                 return IfAboveZero(ctx.Field(J::Credit).asInt64());
                             return ctx.Field(J::Debit).asInt64() > 0 ? TCellData() : TCellData(ctx.Field(J::Credit).asInt64());
                         },
                         Amount, Totalled},
                        {{u"ت"_s}, Center, [](const TReportContext &ctx) { return BalanceMarkerText(ctx.State.RunningBalance); }, Text,
                         InTotals},
                        {{u"مانده"_s}, Right,
                         [](const TReportContext &ctx) { return ctx.Field(J::Credit).asInt64() - ctx.Field(J::Debit).asInt64(); }, Amount,
                         Running}},
            .Group = {key, TGroupPolicy::NewPage},
            .Break = {PageBreakForm::B, TLimitTest::Beyond},
            .Carry = {.From = TCarriedFrom::EveryPage, .Footer = TFooterTotals::EveryPage, .CarriedBlankZeros = true},
            .Words = TWordsLine::EveryPage,
            .Closing = PrintSignatureBlock};
}
