/*
 * Declares the printed forms of accounting documents (as entered, classified by account level,
 * listed, found by a search, and the ledger document) and starts their prints. A declaration is a
 * table of columns, grouping, totals and callbacks that are evaluated against the current row in a
 * TReportContext, so most functions here are small readers of ctx.Field without state of their
 * own. The two document forms share their head lines, description block, carry rules and closing.
 * The Print functions make the parameters, choose the message for an empty result and pass both to
 * PrintReport.
 */
#include "reports/printing/RpAccDocumentUnit.h"

#include "accounting/AccDocumentUnit.h"
#include "common/AmountUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/storage/TableNames.h"
#include "reports/ReportParts.h"
#include "reports/ReportRowParts.h"
#include "reports/ReportSettingsUnit.h"

using namespace Qt::StringLiterals;
using namespace DeclareReport;

namespace {

namespace D = Db::View_DisplayDocument;
namespace C = Db::View_ClassifiedAccDocument;
namespace G = Db::GeneralAcc_Document;
namespace L = Db::LedgerDocs;

// The grand total's caption for the form as entered and for the ledger document; the classified
// form composes its own, with the amount in words.
const QString DocumentTotalText = u"جمع سند"_s;

// A blank cell where the value is 0.
TCellData unlessZero(std::int64_t value)
{
    return value != 0 ? TCellData(value) : TCellData();
}

// ---- the document's head, on every page of it ----

QList<TTopLine> documentTopLines()
{
    // Lines of one height pair a right and a left text: 1.0 holds the date and the attachments,
    // 1.5 the status and the conjunction number. The heights end at 2.0, where documentDescription
    // starts its text, so a line added further down would share its space with the description.
    return {RowValueLine(0.5, Right, u"شماره سند: "_s, D::GenDoc_Code),
            PageNumberLine(0.5),
            RowValueLine(1.0, Right, u"تاريخ: "_s, D::Event_Date),
            {1.0, Left,
             [](const TReportContext &ctx) {
                 // The count is given twice, in digits and then in words within brackets.
                 const std::int64_t sheets = ctx.Field(D::Attachments).asInt64();
                 return u"پيوست: "_s + QString::number(sheets) + u" ("_s + NumberToPersianWords(sheets) + u") برگ"_s;
             }},
            RowValueLine(1.5, Right, u"وضعيت ثبت سند: "_s, D::Doc_Type),
            {1.5, Left,
             [](const TReportContext &ctx) {
                 // The flag is read when the line is printed, because the declaration is made
                 // without the print's parameters. With the flag off, the line stays in the list
                 // and gives an empty text.
                 return ctx.Params.Flags.has(TReportFlag::ConjunctionNumber)
                            ? u"شماره عطف: "_s + ctx.Field(D::Conjunction_No).asString()
                            : QString();
             }},
            PreparationDateLine(PreparedCaption, 2.0)};
}

// "شرح سند: " and the document's description wrapped at width characters, one line under the
// other; the columns start below the description (never above the title's place).
TPagePart documentDescription(int width)
{
    // The width is captured by value, since the returned function is called long after this one
    // has ended.
    return [width](TReportContext &ctx) {
        ReportCanvas &rp = ctx.Rp;
        // The right margin is moved for the wrapped lines and put back at the end, because the
        // rest of the page is printed on the same canvas.
        const double margin = rp.marginRight();
        rp.setBold(true);
        PrintHeaderLineAt(ctx, 2.0, u"شرح سند: "_s + RLM, Right);
        rp.setBold(false);
        QStringList lines;
        WrapTextToList(ctx.Field(D::Description).asString(), width, lines);
        double top = 2.0;
        for (int i = 0; i < lines.size(); ++i, top += 0.5) {
            // The first line shares its height with the bold caption and is set in by 2.5 to clear
            // it; the lines below have no caption beside them and start at 1.2.
            rp.setMarginRight(i == 0 ? 2.5 : 1.2);
            PrintHeaderLineAt(ctx, top, RLM + lines[i] + RLM, Right);
        }
        rp.setMarginRight(margin);
        // Each line takes 0.5, counted from 2.0. Three lines end at 3.5 and leave the columns
        // where they would be anyway, five end at 4.5 and push them down by 1.0, and an empty
        // description still gives 3.5.
        ctx.State.TopMarginOverride = std::max(3.5, top);
    };
}

// Under a document's total: the settings' remark, then the signatures.
void documentClosing(TReportContext &ctx)
{
    ReportCanvas &rp = ctx.Rp;
    if (!ctx.Settings.RpDocDesc.isEmpty()) {
        // The tabs of the row printed before are dropped first, so that the remark gets a single
        // borderless cell from the left margin to the body's right edge.
        rp.clearTabs();
        SetTabAt(ctx, rp.marginLeft(), ctx.State.RightEdge - rp.marginLeft(), Right, BoxNone, ctx.State.BodyShade);
        rp.printTab(ctx.Settings.RpDocDesc);
        rp.newLine();
    }
    // This line feed is made with or without a remark, and keeps the signatures apart from what
    // stands above them.
    rp.newLine();
    PrintSignatureBlock(ctx);
}

// The document's amounts carry over its pages; the carried row of a page after the print's
// first shows them only when above 0, so a document's first page shows none.
TCarry documentCarry(TPageText grand)
{
    // The first page is the print's, not the document's. When a second document starts on page 3,
    // that page does get a carried row, but its sums are still 0 and CarriedBlankZeros leaves the
    // cells empty.
    return {.From = TCarriedFrom::AfterFirstPage,
            .Footer = TFooterTotals::EveryPage,
            .Grand = std::move(grand),
            .CarriedBlankZeros = true};
}

// ---- as entered ----

QString accountCaption(const TReportContext &ctx)
{
    const QString general = ctx.Field(D::GenAcc_Name).asString();
    // A sub code of 0 means the row was entered on the general account itself, so there is no
    // subsidiary name to add after the slash.
    return ctx.Field(D::Sub_Code).asInt64() != 0 ? general + u" / "_s + ctx.Field(D::SubAcc_Name).asString() : general;
}

// ---- classified ----

int classLevel(const TReportContext &ctx)
{
    // Level 1 is a general account, 2 a subsidiary and 3 a row of the document. The columns, the
    // row style and the description line all branch on this number.
    return ctx.Field(C::AccLevel).asInteger();
}

// A document row without a detail account names no account of its own under its subsidiary (or
// its general account): it prints as its description alone.
bool descriptionOnly(const TReportContext &ctx)
{
    if (classLevel(ctx) != 3)
        return false;
    // The row's own code is compared with that of the account it stands under. Under subsidiary
    // 1201, a row with AccCode 1201 is a description alone, while one with 45 names a detail
    // account; when the sub code is 0 the general code takes its place in the comparison.
    const std::int64_t sub = ctx.Field(C::Sub_Code).asInt64();
    return ctx.Field(C::AccCode).asInt64() == (sub != 0 ? sub : ctx.Field(C::General_Code).asInt64());
}

// The right-to-left marks at both ends keep punctuation and digits at the edges of the text in
// their proper order. An empty description still gives the caption, which is why
// classifiedDescription tests the field itself before it calls this.
QString descriptionText(const TReportContext &ctx)
{
    return RLM + u"شرح رديف: "_s + ctx.Field(C::Event_Description).asString().trimmed() + RLM;
}

TRowStyle classifiedRow(const TReportContext &ctx)
{
    // Tested before the switch because such a row is of level 3 as well, and would otherwise take
    // the default's smaller font.
    if (descriptionOnly(ctx))
        return {.NewShade = false, .Bold = false, .FontStep = -1, .Lines = BoxLeft | BoxRight, .Counts = false};
    switch (classLevel(ctx)) {
    // Levels 1 and 2 both fill the two totalled columns, so only level 1 may count: a general
    // account of 500 over subsidiaries of 300 and 200 adds 500 to the document's total, not 1,000.
    case 1: return {.NewShade = true, .Bold = true, .FontStep = 0, .Lines = BoxLeft | BoxRight | BoxTop, .Counts = true};
    case 2: return {.NewShade = false, .Bold = true, .FontStep = -1, .Lines = BoxLeft | BoxRight, .Counts = false};
    default: return {.NewShade = false, .Bold = false, .FontStep = -2, .Lines = BoxLeft | BoxRight, .Counts = false};
    }
}

// Under a row that has a description: the description in the row's shade.
void classifiedDescription(TReportContext &ctx)
{
    const QString text = ctx.Field(C::Event_Description).asString().trimmed();
    // A description-only row has already shown this text in its name column, and would print it
    // twice.
    if (text.isEmpty() || descriptionOnly(ctx))
        return;
    ReportCanvas &rp = ctx.Rp;
    // Size and weight are set outright, since the row just printed has left the font as its own
    // style wanted it, bold for levels 1 and 2.
    rp.setFontSize(ctx.Settings.RpFontSize - 1);
    rp.setBold(false);
    rp.clearTabs();
    // The tabs span the form's six columns, so the text stands in the third, under the account's
    // name, and the side borders run on. A column added to the form needs both this span and the
    // list of cells below changed with it.
    SetColumnTabs(ctx, 1, 6, Right, BoxLeft | BoxRight, ctx.State.RowShade);
    PrintRowCells(ctx, {QString(), QString(), descriptionText(ctx), QString(), QString(), QString()});
    rp.newLine();
}

// ---- ledger documents ----

std::int64_t ledgerNet(const TReportContext &ctx)
{
    // Above 0 is a net credit, below 0 a net debit: a debit of 300 against a credit of 500 gives
    // 200.
    return ctx.Field(L::SumCredit).asInt64() - ctx.Field(L::SumDebit).asInt64();
}

bool printDocuments(const TReportParams &params, const QString &empty, const TPrintHow &how)
{
    // The message goes into a copy, so the caller's settings stay as they were. An EmptyMessage
    // already in them is replaced, even by an empty text.
    TPrintHow with = how;
    with.EmptyMessage = empty;
    return PrintReport(params, with);
}

} // namespace

TReportSpec AccDocumentReport()
{
    // The same query function serves the classified form and the document list, which read other
    // columns from it, so a change to AccDocumentRows touches three reports.
    return {.Type = DisplayDocument,
            .Title = u"سند حسابداري"_s,
            .LayoutRow = 1,
            .Query = TMethods::AccDocumentRows,
            .TopLines = documentTopLines(),
            .AboveTitle = documentDescription(40),
            .Columns = {{{u"رديف"_s}, Center, D::Entry_No, Code},
                        {{u"كد معين"_s}, Center,
                         [](const TReportContext &ctx) {
                             // Falls back to the general code under the same condition by which
                             // accountCaption leaves out the subsidiary's name, so code and name
                             // speak of the same account.
                             const std::int64_t sub = ctx.Field(D::Sub_Code).asInt64();
                             return sub != 0 ? sub : ctx.Field(D::General_Code).asInt64();
                         },
                         Code},
                        {{u"نام حساب معين"_s}, Right, accountCaption, EnclosedText},
                        {{u"کد تفصيلي"_s}, Center, [](const TReportContext &ctx) { return unlessZero(ctx.Field(D::Detail_Code).asInt64()); },
                         Code},
                        {{u"نام تفصيلي"_s}, Right,
                         [](const TReportContext &ctx) {
                             // The detail code decides, not the name's own text, so the two detail
                             // columns are filled or blank together.
                             return ctx.Field(D::Detail_Code).asInt64() != 0 ? TCellData(ctx.Field(D::DetAcc_Name).asString()) : TCellData();
                         },
                         EnclosedText},
                        // Every line of a long row description prints, each on a row of its own.
                        {{u"شرح رديف"_s}, Right, D::Event_Description, EnclosedText, NoTotal, EveryRow, WrapToWidth},
                        {{u"بدهكار"_s}, Right, AmountAboveZero(D::Debit), Amount, Totalled},
                        {{u"بستانكار"_s}, Right,
                         [](const TReportContext &ctx) {
                             // The debit alone chooses the side: any debit above 0 blanks this
                             // cell, and otherwise the credit is shown as it is, so a row with 0
                             // on both sides gets a 0 here.
                             return ctx.Field(D::Debit).asInt64() > 0 ? TCellData() : TCellData(ctx.Field(D::Credit).asInt64());
                         },
                         Amount, Totalled}},
            .Group = {D::GenDoc_Code, TGroupPolicy::NewPage},
            // The document form's rows are a point smaller than the captions.
            .RowStyle = [](const TReportContext &) { return TRowStyle{.FontStep = -1}; },
            .Break = {PageBreakForm::B, TLimitTest::Beyond},
            .Carry = documentCarry(DocumentTotalText),
            .Closing = documentClosing};
}

TReportSpec ClassifiedAccDocumentReport()
{
    // Makes the reader for either amount column. Rows of level 3 stay blank in both, as their
    // amount belongs in the part amount column. The column's name is captured by value because the
    // reader outlives this function.
    const auto amountOf = [](const QString &column) {
        return [column](const TReportContext &ctx) {
            const std::int64_t amount = ctx.Field(column).asInt64();
            return classLevel(ctx) <= 2 && amount != 0 ? TCellData(amount) : TCellData();
        };
    };
    return {.Type = DisplayClassifiedDocument,
            .Title = u"سند حسابداري"_s,
            .LayoutRow = 2,
            .Query = TMethods::AccDocumentRows,
            .TopLines = documentTopLines(),
            .AboveTitle = documentDescription(50),
            .Columns = {{{u"رديف"_s}, Center,
                         [](const TReportContext &ctx) {
                             // The number counts general accounts, so the subsidiaries and rows
                             // beneath one show none.
                             return classLevel(ctx) == 1 ? TCellData(ctx.Field(QStringLiteral("GeneralRowNo")).asInt64()) : TCellData();
                         },
                         Code},
                        {{u"كد"_s}, Left,
                         [](const TReportContext &ctx) {
                             // The code of such a row only repeats that of the account above it.
                             if (descriptionOnly(ctx))
                                 return TCellData();
                             switch (classLevel(ctx)) {
                             case 1: return TCellData(ctx.Field(C::General_Code).asInt64());
                             case 2: return TCellData(ctx.Field(C::Sub_Code).asInt64());
                             default: return TCellData(ctx.Field(C::AccCode).asInt64());
                             }
                         },
                         Code},
                        // A credit account's name stands to the left.
                        {{u"نام حساب"_s},
                         [](const TReportContext &ctx) {
                             if (descriptionOnly(ctx))
                                 return Right;
                             const std::int64_t debit = ctx.Field(C::Debit).asInt64(), credit = ctx.Field(C::Credit).asInt64();
                             // At levels 1 and 2 the larger side decides: a debit of 300 and a
                             // credit of 500 send the name left, and equal sums keep it right. A
                             // level 3 row goes left as soon as it has a credit other than 0.
                             const bool creditSide = classLevel(ctx) <= 2 ? credit - debit > 0 : credit != 0;
                             return creditSide ? Left : Right;
                         },
                         [](const TReportContext &ctx) {
                             return descriptionOnly(ctx) ? TCellData(descriptionText(ctx)) : TCellData(RLM + ctx.Field(C::AccName).asString() + RLM);
                         },
                         Text},
                        {{u"مبلغ جزء"_s}, Right,
                         [](const TReportContext &ctx) {
                             if (classLevel(ctx) != 3 || descriptionOnly(ctx))
                                 return TCellData();
                             // One column serves both sides, so a credit of 500 and a debit of 500
                             // print alike here; the name's alignment in the column before is what
                             // tells them apart.
                             const std::int64_t credit = ctx.Field(C::Credit).asInt64();
                             return TCellData(credit > 0 ? credit : ctx.Field(C::Debit).asInt64());
                         },
                         Amount},
                        {{u"بدهكار"_s}, Right, amountOf(C::Debit), Amount, Totalled},
                        {{u"بستانكار"_s}, Right, amountOf(C::Credit), Amount, Totalled}},
            .Group = {C::GenDoc_Code, TGroupPolicy::NewPage},
            // A general account's row boxes its subsidiaries and rows; only it adds to the total.
            .RowStyle = classifiedRow,
            .AfterRow = classifiedDescription,
            .Break = {PageBreakForm::B, TLimitTest::Beyond},
            .Carry = documentCarry([](const TReportContext &ctx) {
                // Index 5 is the sixth column, the credit, counting from 0. The caption relies on
                // that position, so a column inserted before it, or a new column order, has to
                // change the index too.
                return u"جمع سند: "_s + AmountInWordsLine(ctx, ctx.State.ColumnTotals[5]);
            }),
            .Closing = documentClosing};
}

TReportSpec AccDocumentListReport()
{
    // A row here is a whole document with its own two sums, not one of its entries. No column is
    // totalled and there is neither a group nor a carry, so the rows run on from page to page
    // without sums.
    return {.Type = DisplayDocumentList,
            .Title = u"ليست اسناد حسابداري"_s,
            .LayoutRow = 32,
            .Query = TMethods::AccDocumentRows,
            .TopLines = {PageNumberLine(0.5), PreparationDateLine(PreparedCaption, 1.0)},
            .Columns = {{{u"شماره"_s}, Center, G::GenDoc_Code, Code},
                        {{u"عطف"_s}, Center, G::Conjunction_No, Code},
                        {{u"تاريخ"_s}, Center, G::Event_Date, MarkedText},
                        {{u"نوع سند"_s}, Right, G::Method, MarkedText},
                        {{u"وضعيت"_s}, Right, G::Doc_Type, MarkedText},
                        {{u"بدهكار"_s}, Right, G::Total_Debit, Amount},
                        {{u"بستانكار"_s}, Right, G::Total_Credit, Amount},
                        {{u"شرح"_s}, Right, G::Description, EnclosedText}},
            .Break = {PageBreakForm::B, TLimitTest::Beyond},
            .Export = TExportTotals::None};
}

TReportSpec SearchInDocsReport()
{
    // AccountCode and AccountName are asked for by their text, so the query has to return columns
    // of exactly these names. The credit is judged by its own value here and does not depend on
    // the debit, unlike in the document as entered.
    return {.Type = DisplaySearchInDocs,
            .Title = u"جستجو در اسناد حسابداري"_s,
            .LayoutRow = 36,
            .Query = TMethods::SearchInDocsRows,
            .TopLines = {PageNumberLine(0.5), PreparationDateLine(PreparedCaption, 1.0)},
            .Columns = {{{u"سند"_s}, Center, D::GenDoc_Code, Code},
                        {{u"عطف"_s}, Center, D::Conjunction_No, Code},
                        {{u"تاريخ"_s}, Center, D::Event_Date, MarkedText},
                        {{u"نوع سند"_s}, Right, D::Method, MarkedText},
                        {{u"رديف"_s}, Right, D::Entry_No, Code},
                        {{u"کد حساب"_s}, Right, QStringLiteral("AccountCode"), Code},
                        {{u"نام حساب"_s}, Right, QStringLiteral("AccountName"), MarkedText},
                        {{u"بدهكار"_s}, Right, AmountAboveZero(D::Debit), Amount},
                        {{u"بستانكار"_s}, Right, AmountAboveZero(D::Credit), Amount},
                        {{u"شرح"_s}, Right, D::Event_Description, EnclosedText}},
            .Break = {PageBreakForm::A, TLimitTest::Beyond},
            .Export = TExportTotals::None};
}

TReportSpec LedgerDocsReport()
{
    return {.Type = DisplayLedgerDocs,
            .Title = u"سند حسابداري کل"_s,
            .LayoutRow = 37,
            .Query = TMethods::LedgerDocRows,
            .TopLines = {PageNumberLine(0.5),
                         RowValueLine(0.5, Right, u"از سند حسابداري: "_s, L::FromGenDocCode),
                         PreparationDateLine(PreparedCaption, 1.0),
                         RowValueLine(1.0, Right, u"تا سند حسابداري: "_s, L::ToGenDocCode),
                         RowValueLine(1.5, Right, u"از تاريخ: "_s, QStringLiteral("FromGenDocDate")),
                         RowValueLine(1.5, Left, u"شماره سند کل: "_s, L::LedgerDoc_Code),
                         RowValueLine(2.0, Right, u"تا تاريخ: "_s, QStringLiteral("ToGenDocDate")),
                         RowValueLine(2.0, Left, u"تاريخ سند کل: "_s, L::LedgerDoc_Date)},
            .BelowTitle =
                [](TReportContext &ctx) {
                    TakeBodyTop(ctx);
                    ctx.Rp.newLine();
                },
            .Columns = {{{u"رديف"_s}, Center, [](const TReportContext &ctx) { return ctx.State.GroupRowNo; }, Code},
                        {{u"کد حساب"_s}, Center, L::General_Code, Code},
                        {{u"نام حساب"_s}, Right, L::GenAcc_Name, MarkedText},
                        // The side of the account's net; an account that balances shows both sums.
                        {{u"بدهکار"_s}, Right,
                         [](const TReportContext &ctx) {
                             // A net of -200 prints 200 here and leaves the credit blank. With 700
                             // on both sides the net is 0 and each column shows 700, so the
                             // account's movement can still be seen.
                             const std::int64_t net = ledgerNet(ctx);
                             return net < 0 ? TCellData(-net) : net == 0 ? TCellData(ctx.Field(L::SumDebit).asInt64()) : TCellData();
                         },
                         Amount, Totalled},
                        {{u"بستانکار"_s}, Right,
                         [](const TReportContext &ctx) {
                             // The mirror of the debit cell: both are filled only when the net is
                             // 0, otherwise exactly one of them.
                             const std::int64_t net = ledgerNet(ctx);
                             return net > 0 ? TCellData(net) : net == 0 ? TCellData(ctx.Field(L::SumCredit).asInt64()) : TCellData();
                         },
                         Amount, Totalled}},
            .Group = {L::LedgerDoc_Code, TGroupPolicy::NewPage},
            // A balanced account adds nothing to the document's totals.
            .RowStyle = [](const TReportContext &ctx) { return TRowStyle{.Counts = ledgerNet(ctx) != 0}; },
            .Break = {PageBreakForm::B, TLimitTest::Beyond},
            .Carry = {.From = TCarriedFrom::EveryPage, .Footer = TFooterTotals::EveryPage, .Grand = DocumentTotalText,
                      .CarriedBlankZeros = true},
            .Closing = PrintSignatureBlock};
}

bool PrintAccDocuments(TReportType Type, std::int64_t First, std::int64_t Last, bool ConjunctionNumber, const TPrintHow &How)
{
    // The ledger document and the search have their own entry points below. Another type is turned
    // away before any parameters are made, and this function shows no message for it.
    if (Type != DisplayDocument && Type != DisplayClassifiedDocument && Type != DisplayDocumentList)
        return false;
    TReportParams params = AccDocumentParams(Type, First, Last);
    // The flag reaches the page through documentTopLines, so it matters to the two document forms;
    // the list has a conjunction number column whatever the flag says.
    params.Flags.set(TReportFlag::ConjunctionNumber, ConjunctionNumber);
    return printDocuments(params, EmptyDocRangeMessage(First, Last), How);
}

bool PrintLedgerDocs(std::int64_t First, std::int64_t Last, bool Single, const TPrintHow &How)
{
    // Single changes only the words shown for an empty result; the range asked for is First to
    // Last either way.
    return printDocuments(AccDocumentParams(DisplayLedgerDocs, First, Last),
                          Single ? MsgNoLedgerDocument : EmptyDocRangeMessage(First, Last), How);
}

bool PrintSearchInDocs(const TReportParams &Search, const TPrintHow &How)
{
    // The search is copied so that its type can be set without touching the caller's parameters;
    // whatever type it came with, the search list is what prints.
    TReportParams params = Search;
    params.Type = DisplaySearchInDocs;
    return printDocuments(params, QString(), How);
}
