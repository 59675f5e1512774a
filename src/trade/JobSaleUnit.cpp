/*
 * Carries out what the sale and purchase invoice windows do with their data: new invoices and
 * rows, the choice of accounts and parties, barcode entry, row tax, searches and the handover to
 * settlement. One class serves both windows; what differs sits in a TTradeWindowSide, and the
 * tables are reached through the rules that side points to. An invoice header has to exist before
 * rows are added, because a row takes its code, kind and price date from it. Rows entered by hand
 * and by barcode share FillNewRow, with m_fillActive telling it to leave out the account pickers.
 * The total discount of a sale works on stored data instead, and reloads the tables afterwards.
 */
#include "trade/JobSaleUnit.h"

#include <QSqlQuery>

#include <utility>

#include "common/AmountUnit.h"
#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRowRules.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsGoodsFigures.h"
#include "data/MethodsLookups.h"
#include "data/MethodsProcedures.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"
#include "platform/LatinDigits.h"

// The sale and purchase tables name these columns alike; the sale's name them here.
namespace H = Db::Jobs_Sale;
namespace R = Db::Jobs_Sale_Detail;
namespace A = Db::Subsidiary_Accounts;

const QString TotalDiscountCaption = QStringLiteral("ورود مبلغ تخفیف کلی");
const QString TotalDiscountPrompt = QStringLiteral("لطفاً مبلغ تخفیف کلی فاکتور را وارد نمایید:");
const QString MsgTotalDiscountAboveTotal = QStringLiteral("مبلغ تخفیف کلی از جمع فکتور بیشتر است!");
const QString MsgTotalDiscountConfirm = QStringLiteral("مبلغ «%d» به عنوان تخفیف کلی بر ردیفهای فاکتور تسهیم شده");
const QString MsgTotalDiscountConfirmHow = QStringLiteral("و جایگزین تخفیف ردیفها می گردد! آیا موافق هستید؟");
const QString MsgTotalDiscountApplied = QStringLiteral("اعمال تخفیف کلی به مبلغ «%d» انجام شد.");

// Asks for one discount for the whole sale, checks it against the invoice's total, and after a
// confirmation lets ProrateSaleTotalDiscount write it to the database. True only when it was
// applied; each refusal or cancelled dialog leaves the invoice as it was.
bool ApplySaleTotalDiscount(TDM_Tables &Module)
{
    DataSet &sale = Module.Tbl_JobSales;
    const TTradeSide &side = SaleSide();
    if (!sale.isActive() || sale.isEmpty() || sale.value(side.TagField).asInt64() == PricelessSaleTag)
        return false;
    // The prorating gets only the invoice's code and the amount, so values still being edited
    // would not reach it. Both tables must be out of edit, the header being checked first.
    for (const auto &[table, message] : {std::pair<DataSet *, QString>{&sale, MsgFinishHeaderFirst},
                                         std::pair<DataSet *, QString>{&Module.Tbl_JobSaleDetail, MsgFinishRowsFirst}})
        if (table->isEditing()) {
            ShowMessageDlg(message, mtWarning, mbOK);
            return false;
        }
    // The prompt opens with the discount the invoice has now.
    QString answer = QString::number(sale.value(H::SumDiscount).asInt64());
    if (!ShowInputQuery(TotalDiscountCaption, TotalDiscountPrompt, answer))
        return false;
    bool isNumber = false;
    // Text that does not parse as a whole number, such as "12,000" with its separator, counts as
    // 0, and 0 goes on to the confirmation like any other amount.
    std::int64_t amount = LatinDigits(answer).trimmed().toLongLong(&isNumber);
    if (!isNumber)
        amount = 0;
    if (amount < 0) {
        ShowMessageDlg(MsgDiscountNegative, mtWarning, mbOK);
        return false;
    }
    // A discount equal to the total passes: with a total of 500000, 500000 is accepted and 500001
    // refused.
    if (amount > sale.value(H::TotalAmount).asInt64()) {
        ShowMessageDlg(MsgTotalDiscountAboveTotal, mtWarning, mbOK);
        return false;
    }
    const QString figure = AmountInMessage(amount);
    if (ShowMessageDlg(FormatMessageText(MsgTotalDiscountConfirm, {figure}) + MsgLineBreak + MsgTotalDiscountConfirmHow,
                       mtConfirmation, mbYes | mbNo)
        != mrYes)
        return false;
    // The code is kept before the refresh, because reloading may leave the table on another
    // record; locate then brings the same invoice back.
    const std::int64_t code = sale.value(side.Header.CodeField).asInt64();
    if (!TMethods::ProrateSaleTotalDiscount(code, amount))
        return false;
    // Marks the record moves of the refresh and the locate as the program's own. The earlier value
    // is restored, not simply false, so a caller that had already set the flag keeps it.
    const bool wasScrolled = std::exchange(Module.ScrolledBySystem, true);
    Module.RefreshTables(side.Header.RefreshGroup);
    sale.locate(side.Header.CodeField, qlonglong(code));
    Module.ScrolledBySystem = wasScrolled;
    ShowMessageDlg(FormatMessageText(MsgTotalDiscountApplied, {figure}), mtInformation, mbOK);
    return true;
}

// ---- the invoice window ----

const QString MsgEnterHeaderFirst = QStringLiteral("لطفاً نخست مشخصات کلي سند را وارد نماييد!");
const QString MsgNoAccountDefined = QStringLiteral("هيچ حسابي تعريف نشده است!");
const QString MsgNoRelatedSubAccount = QStringLiteral("حساب معين مرتبط تعريف نشده است!");
const QString MsgSubAccountNotPicked = QStringLiteral("حساب معين انتخاب نشده است!");
const QString MsgNoRelatedAccount = QStringLiteral("حساب مرتبط تعريف نشده است، یا نوع حسابها به درستی تنظیم نشده اند.");
const QString MsgGoodsNotDefined = QStringLiteral(" کالای مورد نظر تعریف نشده است!آیا می خواهید به فرم تعریف کالاها بروید؟");
const QString MsgPartyFoundIn = QStringLiteral("طرف حساب « %s » در سندهاي فروش زير يافت شد: ");
const QString MsgPartyFoundList = QStringLiteral("[%s]");
const QString MsgPartyNotFound = QStringLiteral("سندي با طرف حساب « %s » يافت نشد! ");
namespace {

const QString PurchaseFoundIn = QStringLiteral("طرف حساب « %s » در سندهاي خريد زير يافت شد: ");
// The two texts stored in TaxValueApplied. A new row starts with "1", and ApplyRowTax switches
// between them.
const QString TaxNotApplied = QStringLiteral("1");
const QString TaxApplied = QStringLiteral("2");
// Counts characters of the joined list, not invoice codes; it keeps the message box of
// SearchByPerson to a bounded size.
constexpr int PartyCodesLength = 800;

// The rows of a statement on the year's connection; false (the error shown) when it failed.
bool Select(const SqlCondition &statement, const std::function<void(QSqlQuery &)> &eachRow)
{
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, statement))
        return false;
    // A statement that finds nothing still returns true without calling eachRow, so callers start
    // from a default (0, false or an empty list) that stands for "none".
    while (q.next())
        eachRow(q);
    return true;
}

// The placeholders are the account type, or two types with orOther, and then the nature. The
// caller has to bind its values in that order: two values without orOther, three with it.
QString TypeCondition(int group, bool orOther)
{
    return QStringLiteral("(T1.Group_Code = %1) AND ").arg(group)
        + (orOther ? QStringLiteral("((T1.Account_Type = ?) OR (T1.Account_Type = ?))") : QStringLiteral("(T1.Account_Type = ?)"))
        + QStringLiteral(" AND (T1.Account_Nature = ?)");
}

// Compared in SQL with the stored Account_Type and Account_Nature, so the spelling has to stay as
// stored, down to the letter forms; a text changed here would match no account.
const QString Services = QStringLiteral("خدمات");
const QString FixedAssets = QStringLiteral("دارايي ثابت");
const QString Others = QStringLiteral("ساير");
const QString Increasing = QStringLiteral("افزاينده");
const QString Decreasing = QStringLiteral("کاهنده");

} // namespace

bool PickTradeAccount(int Level, const SqlCondition &Condition, TPickedAccount &Picked)
{
    return AskTradeWindows().PickAccount(Level, Condition, Picked);
}

bool PickTradePerson(std::int64_t &Code, QString &Name)
{
    // Cleared first, so a picker that leaves the code alone cannot pass off the caller's old value
    // as a choice.
    Code = 0;
    return AskTradeWindows().PickPerson(Code, Name) && Code > 0;
}

bool PickDocumentPerson(DataSet &Header, QString &Name)
{
    // The person is picked before the header goes into edit, so a cancelled choice does not open
    // the record. Name may already be filled when the header then refuses the edit, hence callers
    // go by the result.
    std::int64_t code = 0;
    if (!PickTradePerson(code, Name))
        return false;
    if (!Header.isEditing() && !Header.edit())
        return false;
    return Header.fieldByName(H::Person_Code).setValue(qlonglong(code));
}

bool PickSearchedPerson(std::int64_t &Code, QString &Name)
{
    if (!PickTradePerson(Code, Name))
        return false;
    // The found party also becomes the program-wide current person, and only after a real choice.
    // PickDocumentPerson leaves that shared value alone and writes to the header instead.
    CurrentPerson.PeolpeCode = Cardinal(Code);
    CurrentPerson.FullName = Name;
    return true;
}

const TTradeWindowSide &SaleWindowSide()
{
    static const TTradeWindowSide side = [] {
        TTradeWindowSide s;
        s.Rules = &SaleSide;
        s.Caption = QStringLiteral("فاکتور و سند فروش کالا یا انجام  خدمات");
        s.HeaderBox = QStringLiteral("   مشخصات کلی سند فروش یا ارائه خدمات");
        s.RowBox = QStringLiteral("  ریز مشخصات سند فروش یا ارائه خدمات ");
        s.TotalsBox = QStringLiteral("   جمع فاکتور  ");
        s.WarehouseBox = QStringLiteral("انبار خروجی:");
        s.PartyLabel = QStringLiteral("طرف حساب(خریدار)");
        s.PartyNameLabel = QStringLiteral("نام خریدار");
        s.TaxApplies = QStringLiteral("احتساب مالیات بر ارزش افزوده فروش");
        s.PayoffCaption = QStringLiteral("عملیات دریافت");
        s.SearchCaption = QStringLiteral("جستجوي  فاکتور فروش");
        s.SearchPrompt = QStringLiteral("لطفاً شماره فاکتور فروش را وارد نماييد:");
        s.PartyTypeBox = QStringLiteral("  نوع خریدار  ");
        s.PartyTypeTexts = {QStringLiteral("فروش توسط ماشينهاي فروش POS"), QStringLiteral("عادي"),
                            QStringLiteral("طرف معامله خارجي که در ايران اقامت و فعاليت اقتصادي ندارد")};
        s.DefaultPartyType = QStringLiteral("2");
        // The order matters beyond this grid: the purchase side renames item 0, and the review
        // inserts the account name at index 4 and removes the last item.
        s.RowColumns = {{QStringLiteral("Sale_Code"), QStringLiteral("کد"), false},
                        {QStringLiteral("Entry_No"), QStringLiteral("رديف")},
                        {QStringLiteral("General_Code"), QStringLiteral("کل")},
                        {QStringLiteral("Sub_Code"), QStringLiteral("معين")},
                        {QStringLiteral("Detail_Code"), QStringLiteral("تفصيلي"), false},
                        {QStringLiteral("Quantity"), QStringLiteral("مقدار")},
                        {QStringLiteral("UnitName"), QStringLiteral("واحد")},
                        {QStringLiteral("Price"), QStringLiteral("قيمت واحد")},
                        {QStringLiteral("TotalPrice"), QStringLiteral("قيمت کل")},
                        {QStringLiteral("DiscountAmount"), QStringLiteral("تخفيف")},
                        {QStringLiteral("NetAmount"), QStringLiteral("مبلغ خالص")},
                        {QStringLiteral("TaxValueApplied"), QStringLiteral("اعمال ماليات"), false},
                        {QStringLiteral("Tax"), QStringLiteral("ماليات")},
                        {QStringLiteral("Duty"), QStringLiteral("عوارض")},
                        {QStringLiteral("SumTaxDuty"), QStringLiteral("جمع ماليات و عوارض"), false},
                        {QStringLiteral("SumAmount"), QStringLiteral("جمع رديف")},
                        {QStringLiteral("Barcode"), QString(), false}};
        // The kinds whose row starts with a general account and then a subsidiary one under it.
        // The goods kinds 3 to 7 are absent, as their item is picked directly and brings its
        // general account along.
        s.GeneralFirstTags = {1, 2, 8, 9};
        // The first argument of GetLastPrice: 2 asks for sale prices and 1 for purchase prices, as
        // ShowGoodsStatistics uses them.
        s.LastPriceKind = 2;
        s.ListPriceField = QStringLiteral("SalePrice");
        s.HasRefusal = true;
        s.HasTotalDiscount = true;
        s.NoPayoffTag = PricelessSaleTag;
        s.SettlementKind = TSettlementKind::Sale;
        s.HelpPage = 155;
        return s;
    }();
    return side;
}

const TTradeWindowSide &PurchaseWindowSide()
{
    // Takes shared texts and columns from SaleWindowSide, which is built on the way if needed. The
    // sale side must not call back here, or the two would wait on each other's construction.
    static const TTradeWindowSide side = [] {
        TTradeWindowSide s;
        s.Rules = &PurchaseSide;
        s.Caption = QStringLiteral("فاکتور و سند خرید کالا یا خدمات");
        s.HeaderBox = QStringLiteral("  مشخصات کلی سند خرید  یا دریافت خدمات ");
        s.RowBox = QStringLiteral("  ریز مشخصات سند خرید یا دریافت خدمات ");
        s.TotalsBox = SaleWindowSide().TotalsBox;
        s.WarehouseBox = QStringLiteral("انبار ورودی:");
        s.PartyLabel = QStringLiteral("طرف حساب(فروشنده)");
        s.PartyNameLabel = QStringLiteral("نام فروشنده");
        s.TaxApplies = QStringLiteral("احتساب مالیات بر ارزش افزوده خرید");
        s.PayoffCaption = QStringLiteral("عملیات پرداخت");
        s.SearchCaption = QStringLiteral("جستجوي  فاکتور خريد");
        s.SearchPrompt = QStringLiteral("لطفاً شماره فاکتور خريد را وارد نماييد:");
        s.PartyTypeBox = QStringLiteral("   نوع فروشنده  ");
        s.PartyTypeTexts = {QStringLiteral("عادي"), QStringLiteral("طرف معامله خارجي که در ايران اقامت و فعاليت اقتصادي ندارد")};
        s.DefaultPartyType = QStringLiteral("1");
        // The sale's rows without their discount.
        for (const TTradeColumn &column : SaleWindowSide().RowColumns)
            if (column.Field != QStringLiteral("DiscountAmount") && column.Field != QStringLiteral("NetAmount"))
                s.RowColumns << column;
        // The first column copied from the sale is its invoice code; only the field name changes,
        // and the caption stays.
        s.RowColumns[0].Field = Db::Jobs_Purchase_Detail::Purchase_Code;
        s.GeneralFirstTags = {1, 2, 7, 8};
        s.LastPriceKind = 1;
        s.ListPriceField = QStringLiteral("PurchasePrice");
        s.SettlementKind = TSettlementKind::Purchase;
        s.HelpPage = 134;
        // Positions in the list of kinds offered, counted from 0, not kind numbers. Here only the
        // third listed kind gets a proposed price; the sale leaves the list empty, which means
        // every kind but the priceless one.
        s.PricedListPositions = {2};
        return s;
    }();
    return side;
}

// Level 2 picks a general account, 3 a subsidiary and 4 a detail one. The condition refers to the
// accounts as T1, so it fits only a picker query that uses that alias.
SqlCondition TradeAccountCondition(const TTradeWindowSide &Side, int Level, int Tag, std::int64_t GeneralCode,
                                   std::int64_t SubCode)
{
    if (Level == 4)
        return SqlCondition(QStringLiteral("(T1.Sub_Code = ?)"), {qlonglong(SubCode)});
    const bool sale = Side.Rules().IsSale();
    // Tested before level 3, so goods are offered from the whole of group 4 whatever general
    // account the row holds.
    const bool goods = sale ? (Tag >= 3 && Tag <= 7) : (Tag >= 3 && Tag <= 6);
    if (goods)
        return SqlCondition(QStringLiteral("(T1.Group_Code = 4)"));
    if (Level == 3)
        return SqlCondition(QStringLiteral("(T1.General_Code = ?)"), {qlonglong(GeneralCode)});
    // The general accounts of services and fixed assets, income for a sale and costs for a purchase.
    const int group = sale ? 2 : 1;
    const int returnOffset = sale ? 6 : 5; // kinds 8/9 of a sale, 7/8 of a purchase return services/assets
    const bool isReturn = Tag > returnOffset;
    // For a sale, kind 8 is above 6 and neither 2 nor 9: services, decreasing. Kind 9 is 6 + 3:
    // fixed assets, decreasing. For a purchase, 5 + 3 makes kind 8 the return of assets and leaves
    // 7 to services.
    const bool assets = (Tag == 2 || Tag == returnOffset + 3);
    const QString nature = isReturn ? Decreasing : Increasing;
    // Only a plain purchase of services accepts two account types, services and others, so this is
    // the one case that binds three values.
    if (!sale && !assets && !isReturn)
        return SqlCondition(TypeCondition(group, true), {Services, Others, nature});
    return SqlCondition(TypeCondition(group, false),
                        {assets ? FixedAssets : Services, nature});
}

bool KindTakesWarehouse(const TTradeWindowSide &Side, int Tag)
{
    // Both parts must hold: in a business that is not a trading one, no kind takes a warehouse,
    // whatever the rules list.
    return BusinessKind == TradingBusiness && Side.Rules().WarehouseTags.contains(Tag);
}

TTradeInvoiceWindow::TTradeInvoiceWindow(TDM_Tables &Module, const TTradeWindowSide &Side) : m_module(Module), m_side(Side) {}

DataSet &TTradeInvoiceWindow::Header() const
{
    // Rules().HeaderTable is a pointer to a member of TDM_Tables, so the same code reaches the
    // sale's or the purchase's table. Rows() works the same way.
    return m_module.*Rules().HeaderTable;
}

DataSet &TTradeInvoiceWindow::Rows() const
{
    return m_module.*Rules().RowTable;
}

int TTradeInvoiceWindow::HeaderTag() const
{
    // The record stores the kind as its text; the rules turn it back into the number that the tag
    // lists and comparisons use.
    return Rules().TagOf(Header().value(Rules().KindField).asString());
}

QList<int> TTradeInvoiceWindow::ListedTags() const
{
    return Rules().ListedTags(BusinessKind);
}

QStringList TTradeInvoiceWindow::KindListTexts() const
{
    // Keeps the order of ListedTags, so a position in the shown list leads back to the same kind.
    QStringList texts;
    for (int tag : ListedTags())
        texts << Rules().TextOf(tag);
    return texts;
}

bool TTradeInvoiceWindow::setRow(const QString &field, const QVariant &value) const
{
    // Does not put the row into edit; callers have to do that or start a new row first.
    return Rows().fieldByName(field).setValue(value);
}

void TTradeInvoiceWindow::FillNewInvoice(std::int64_t CurrentWarehouse, const QString &Today)
{
    DataSet &header = Header();
    FillNewDocument(header, Rules().Header, Today);
    const QList<int> tags = ListedTags();
    const bool trading = BusinessKind == TradingBusiness;
    // A trading business starts with the third kind of its list, others with the first.
    // QList::value gives 0 instead of failing when the list is shorter.
    const int tag = tags.value(trading ? 2 : 0);
    header.fieldByName(Rules().KindField).setValue(Rules().TextOf(tag));
    if (trading && CurrentWarehouse > 0)
        header.fieldByName(H::Warehouse_Code).setValue(qlonglong(CurrentWarehouse));
    // Has to follow the kind and the warehouse: it reads the kind, takes the warehouse out again
    // if that kind has none, and moves the date of an opening stock.
    KindChanged();
    header.fieldByName(Rules().PartyTypeField).setValue(m_side.DefaultPartyType);
    header.fieldByName(H::IsSumOver).setValue(QStringLiteral("0"));
    if (m_side.HasRefusal)
        header.fieldByName(H::IsRefusal).setValue(QStringLiteral("0"));
}

void TTradeInvoiceWindow::KindChanged()
{
    DataSet &header = Header();
    // The null test avoids touching a field that is already empty, and outside an edit nothing is
    // cleared.
    if (header.isEditing() && !KindTakesWarehouse(m_side, HeaderTag()) && !header.value(H::Warehouse_Code).isNull())
        header.fieldByName(H::Warehouse_Code).clear();
    // A new opening stock stands at the year's first day, where no earlier purchase keeps it from.
    if (!Rules().IsSale() && header.state() == DataSet::State::Insert && HeaderTag() == OpeningStockTag) {
        const TDocumentTable &document = Rules().Header;
        const QString first = OpenYearFirstDay();
        QString lastDate;
        const std::int64_t last = document.MaxCode(0);
        // The first day is set when there is no purchase yet, or when the last one has no date or
        // stands on or before that day. A later last purchase, a negative code or an unreadable
        // date leaves the proposed date. Dates are compared as text, which needs the year first
        // and parts of fixed width.
        if (last == 0 || (last > 0 && document.DateOf(last, lastDate) && (lastDate.isEmpty() || lastDate <= first)))
            header.fieldByName(document.DateField).setValue(first);
    }
}

bool TTradeInvoiceWindow::PickRowAccount(int Level)
{
    DataSet &rows = Rows();
    // Edit is tried before the picker opens, so the user is not asked for an account that the row
    // could not take.
    if (!rows.isEditing() && !rows.edit())
        return false;
    const int tag = HeaderTag();
    const SqlCondition condition
        = TradeAccountCondition(m_side, Level, tag, rows.value(R::General_Code).asInt64(), rows.value(R::Sub_Code).asInt64());
    TPickedAccount picked;
    const bool chosen = PickTradeAccount(Level, condition, picked);
    // The level decides which code of the choice counts. A code of 0 is treated as no choice even
    // when the picker reports one.
    const std::int64_t code = Level == 2 ? picked.GeneralCode : Level == 3 ? picked.SubCode : picked.DetailCode;
    if (!chosen || code == 0)
        return false;
    if (Level == 2) {
        setRow(R::General_Code, qlonglong(code));
    } else if (Level == 3) {
        // Without a general code from the picker, a goods item's own code supplies it by dropping
        // the last three digits: 4012005 / 1000 gives 4012. For the kinds that pick the general
        // account first, the one already in the row is kept and only an empty one is filled.
        setRow(R::Sub_Code, qlonglong(code));
        setRow(R::UnitName, picked.Unit);
        // A goods item stands under its own general account (the one its code extends).
        if (!m_side.GeneralFirstTags.contains(tag))
            setRow(R::General_Code, qlonglong(picked.GeneralCode != 0 ? picked.GeneralCode : code / 1000));
        else if (picked.GeneralCode != 0 && rows.value(R::General_Code).isNull())
            setRow(R::General_Code, qlonglong(picked.GeneralCode));
    } else {
        setRow(R::Detail_Code, qlonglong(code));
    }
    return true;
}

std::int64_t TTradeInvoiceWindow::ProposedPrice(std::int64_t Goods) const
{
    const QString date = Header().value(Rules().Header.DateField).asString();
    // The last price as of the invoice's date comes first; the list price on the goods' own record
    // is used only when that gives nothing above zero.
    std::int64_t price = TMethods::GetLastPrice(m_side.LastPriceKind, Goods, date);
    if (price <= 0)
        price = TMethods::GetFieldAsLargeInt(QStringLiteral("Subsidiary_Accounts"), m_side.ListPriceField,
                                             SqlCondition::equals(A::Sub_Code, qlonglong(Goods)));
    // A negative answer from the look-up becomes 0, so it never lands in a row as a price.
    return std::max<std::int64_t>(price, 0);
}

bool TTradeInvoiceWindow::FillNewRow()
{
    // Expects the row to have been started already. False means it is only partly filled, and
    // removing it is up to the caller, as AddRowByBarcode does with cancel.
    DataSet &header = Header();
    if (header.isEmpty()) {
        ShowMessageDlg(MsgEnterHeaderFirst, mtWarning, mbOK);
        return false;
    }
    if (TMethods::TableHasValues(QStringLiteral("General_Accounts")) <= 0) {
        ShowMessageDlg(MsgNoAccountDefined, mtWarning, mbOK);
        return false;
    }
    const QString codeField = Rules().Header.CodeField;
    const std::int64_t code = header.value(codeField).asInt64();
    setRow(codeField, qlonglong(code));
    // Numbers run on from the highest stored one and gaps are not reused: rows 1, 2 and 5 are
    // followed by 6. An invoice without rows gives 0 and so starts at 1.
    std::int64_t last = 0;
    Select(SqlCondition(QStringLiteral("SELECT COALESCE(MAX(Entry_No), 0) FROM %1 WHERE %2 = ?").arg(Rules().DetailTable, codeField),
                        {qlonglong(code)}),
           [&](QSqlQuery &q) { last = q.value(0).toLongLong(); });
    setRow(R::Entry_No, qlonglong(last + 1));
    // During barcode entry the item is known already, so only the invoice code and row number are
    // set here and AddRowByBarcode fills in the rest.
    if (m_fillActive)
        return true;
    const int tag = HeaderTag();
    if (m_side.GeneralFirstTags.contains(tag)) {
        if (!PickRowAccount(2))
            return false;
        // Asked before the second picker opens, which would otherwise come up empty for a general
        // account without subsidiaries.
        if (TMethods::TableHasValues(QStringLiteral("Subsidiary_Accounts"),
                                     SqlCondition::equals(A::General_Code, Rows().value(R::General_Code).asInt64()))
            <= 0) {
            ShowMessageDlg(MsgNoRelatedSubAccount, mtWarning, mbOK);
            return false;
        }
    }
    if (!PickRowAccount(3)) {
        ShowMessageDlg(MsgSubAccountNotPicked, mtWarning, mbOK);
        return false;
    }
    // A kind missing from the list gives -1, which matches no priced position.
    const int position = int(ListedTags().indexOf(tag));
    const bool priced = m_side.PricedListPositions.isEmpty() ? tag != Rules().PricelessTag
                                                             : m_side.PricedListPositions.contains(position);
    // A kind that is neither priced nor the priceless one gets no price here, leaving it for the
    // user to enter; the priceless kind gets an explicit 0.
    if (priced)
        setRow(R::Price, qlonglong(ProposedPrice(Rows().value(R::Sub_Code).asInt64())));
    else if (tag == Rules().PricelessTag)
        setRow(R::Price, qlonglong(0));
    setRow(R::Quantity, 1.0);
    setRow(R::TaxValueApplied, TaxNotApplied);
    return true;
}

void TTradeInvoiceWindow::ApplyRowTax(bool Applies)
{
    DataSet &rows = Rows();
    // Outside an edit the call does nothing, so merely showing a row cannot change its tax.
    if (!rows.isEditing())
        return;
    setRow(R::TaxValueApplied, Applies ? TaxApplied : TaxNotApplied);
    // Taxes are worked out from the price, quantity and discount the row holds at this moment. A
    // side without discounts passes 0 and does not read that field.
    SetRowTaxes(m_module, rows, rows.value(R::Price).asInt64(), rows.value(R::Quantity).asFloat(),
                Rules().HasDiscount ? rows.value(R::DiscountAmount).asInt64() : 0);
}

// Turns one scan into a row. A code other than the last one adds a new row, while the same code
// again adds 1 to the quantity of the current row. True only when the row was filled or changed.
bool TTradeInvoiceWindow::AddRowByBarcode(const QString &Text)
{
    const QString text = Text.trimmed();
    if (!IsValidBarcode(text))
        return false;
    bool found = false;
    TPickedAccount item;
    std::int64_t listPrice = 0;
    if (!Select(SqlCondition(QStringLiteral("SELECT General_Code, Sub_Code, SubAcc_Name, Unit_Name, %1 FROM Subsidiary_Accounts "
                                            "WHERE Group_Code = 4 AND Barcode = ?")
                                 .arg(m_side.ListPriceField),
                             {text}),
                [&](QSqlQuery &q) {
                    // If several goods share the barcode, the first one read is used and the
                    // others are ignored.
                    if (found)
                        return;
                    found = true;
                    item.GeneralCode = q.value(0).toLongLong();
                    item.SubCode = q.value(1).toLongLong();
                    item.Name = q.value(2).toString();
                    item.Unit = q.value(3).toString();
                    listPrice = q.value(4).toLongLong();
                }))
        return false;
    if (!found) {
        // Even after a visit to the goods window the scan counts as failed, so a newly defined
        // item has to be scanned again.
        if (ShowMessageDlg(MsgGoodsNotDefined, mtConfirmation, mbYes | mbNo) == mrYes)
            AskTradeWindows().ShowGoods();
        return false;
    }
    DataSet &rows = Rows();
    // Makes FillNewRow skip its pickers. Every way out from here on must set it back to false, or
    // later rows added by hand would come up without an account.
    m_fillActive = true;
    bool filled = false;
    // Only the last code is remembered: A, A, B, A gives a row of A with quantity 2, a row of B
    // and another row of A.
    if (text != m_lastBarcode || rows.isEmpty()) {
        if (rows.isEditing()) {
            PushNavAction(NavigatorActionStack, nbPost);
            // The open row has to be posted before a new one is appended. If it refuses, the scan
            // ends there and that row stays open for correction.
            if (!rows.post()) {
                m_fillActive = false;
                return false;
            }
        }
        PushNavAction(NavigatorActionStack, nbInsert);
        if (rows.append() && FillNewRow()) {
            setRow(R::General_Code, qlonglong(item.GeneralCode));
            setRow(R::Sub_Code, qlonglong(item.SubCode));
            setRow(R::UnitName, item.Unit);
            // The list price goes first here and the last price is the fallback, the reverse of
            // ProposedPrice. With a list price of 50000 and a last price of 48000, a scan takes
            // 50000 and a row added by hand 48000.
            setRow(R::Price, qlonglong(listPrice > 0 ? listPrice
                                                  : TMethods::GetLastPrice(m_side.LastPriceKind, item.SubCode,
                                                                           Header().value(Rules().Header.DateField).asString())));
            setRow(R::Barcode, text);
            setRow(R::Quantity, 1.0);
            setRow(R::TaxValueApplied, TaxNotApplied);
            filled = true;
        } else if (rows.isEditing()) {
            // Drops the row that was started but could not be filled, so no row without an item is
            // left behind.
            rows.cancel();
        }
    } else {
        // The raised quantity is not posted here; the row stays in edit until the next different
        // scan or the user posts it.
        if (rows.isEditing() || rows.edit())
            filled = setRow(R::Quantity, rows.value(R::Quantity).asFloat() + 1);
    }
    m_fillActive = false;
    // Remembered only after success, so repeating a failed scan does not raise the quantity of
    // some other row.
    if (filled)
        m_lastBarcode = text;
    return filled;
}

bool TTradeInvoiceWindow::InvoiceReady() const
{
    return DocumentReady(Header(), Rows());
}

bool TTradeInvoiceWindow::StartInsertBefore()
{
    if (!InvoiceReady())
        return false;
    // Inserts nothing itself; it only notes the current invoice's code in the shared
    // InsertBeforeDocCode.
    InsertBeforeDocCode = int(Header().value(Rules().Header.CodeField).asInt64());
    return true;
}

bool TTradeInvoiceWindow::PickPerson(QString &Name)
{
    return PickDocumentPerson(Header(), Name);
}

bool TTradeInvoiceWindow::SearchByPerson()
{
    QString name;
    std::int64_t code = 0;
    if (!PickSearchedPerson(code, name))
        return false;
    const QString codeField = Rules().Header.CodeField;
    QStringList codes;
    // Sorted by code, so the window moves to the party's lowest-numbered invoice and the message
    // lists them in rising order.
    if (!Select(SqlCondition(QStringLiteral("SELECT %1 FROM %2 WHERE Person_Code = ? ORDER BY %1").arg(codeField, Rules().Header.Table),
                             {qlonglong(code)}),
                [&](QSqlQuery &q) { codes << q.value(0).toString(); }))
        return false;
    // An invoice found in the database but not in the header table as it is loaded is reported
    // like no invoice at all.
    if (codes.isEmpty() || !Header().locate(codeField, codes.first().toLongLong())) {
        ShowMessageDlg(FormatMessageText(MsgPartyNotFound, {name}), mtWarning, mbOK);
        return false;
    }
    const QString list = codes.join(QStringLiteral(", ")).left(PartyCodesLength);
    const QString foundIn = Rules().IsSale() ? MsgPartyFoundIn : PurchaseFoundIn;
    ShowMessageDlg(FormatMessageText(foundIn, {name}) + MsgLineBreak + FormatMessageText(MsgPartyFoundList, {list}),
                   mtInformation, mbOK);
    return true;
}

QString GoodsStatisticsText(const QString &Name, const QString &Date, std::int64_t LastPurchase, std::int64_t AvgPurchase,
                            std::int64_t LastSale, std::int64_t AvgSale, double Stock)
{
    const QString sep = QStringLiteral(",");
    // Kept apart because its length sets the dashed line under the heading, which grows with the
    // goods' name.
    const QString first = FormatMessageText(QStringLiteral("نام کالا : %s"), {Name});
    const QStringList lines{first,
                            FormatMessageText(QStringLiteral("تا تاريخ : %s"), {Date}),
                            QString(first.size(), QLatin1Char('-')),
                            FormatMessageText(QStringLiteral("نرخ آخرين خريد = %s "), {FormatAmount(sep, LastPurchase)}),
                            FormatMessageText(QStringLiteral("ميانگين نرخ خريد = %s "), {FormatAmount(sep, AvgPurchase)}),
                            FormatMessageText(QStringLiteral("نرخ آخرين فروش = %s "), {FormatAmount(sep, LastSale)}),
                            FormatMessageText(QStringLiteral(" ميانگين نرخ فروش = %s "), {FormatAmount(sep, AvgSale)}),
                            FormatMessageText(QStringLiteral("موجودي فعلي = %s "), {FormatDecimalAmount(sep, Stock, 4)})};
    return lines.join(MsgLineBreak);
}

void TTradeInvoiceWindow::ShowGoodsStatistics() const
{
    const std::int64_t goods = Rows().value(R::Sub_Code).asInt64();
    if (Rows().isEmpty() || goods == 0)
        return;
    const QString date = Header().value(Rules().Header.DateField).asString();
    QString name;
    TMethods::GetSubAccountName(goods, name);
    // Prices, averages and stock are all taken at the invoice's date, not today's. Both kinds are
    // shown whichever window asks: 1 for purchases, 2 for sales.
    ShowMessageDlg(GoodsStatisticsText(name, date, TMethods::GetLastPrice(1, goods, date), TMethods::GetAvgPrice(1, goods, date),
                                       TMethods::GetLastPrice(2, goods, date), TMethods::GetAvgPrice(2, goods, date),
                                       TMethods::GetGoodsBalance(goods, date)),
                   mtInformation, mbOK);
}

bool TTradeInvoiceWindow::InvoiceToSettle(TSettlementInvoice &Invoice) const
{
    // A NoPayoffTag of 0 means the side has no kind barred from settlement. The sale sets the
    // priceless kind, which leaves nothing to collect.
    if (m_side.NoPayoffTag != 0 && HeaderTag() == m_side.NoPayoffTag)
        return false;
    if (!InvoiceReady())
        return false;
    // Invoice is written only after both checks, so a false result leaves the caller's record
    // untouched. The amount is the header's payable figure as it stands, which is why the invoice
    // has to be ready first.
    const DataSet &header = Header();
    Invoice.Kind = m_side.SettlementKind;
    Invoice.Code = header.value(Rules().Header.CodeField).asInt64();
    Invoice.PersonCode = header.value(H::Person_Code).asInt64();
    Invoice.Date = header.value(Rules().Header.DateField).asString();
    Invoice.PayableAmount = header.value(H::PayableAmount).asInt64();
    return true;
}
