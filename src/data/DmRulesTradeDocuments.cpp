/*
 * Checks sale and purchase invoices with one set of functions; what differs between the two is
 * held in a TTradeSide record. InstallInvoiceRules hands the header checks, row checks, stock
 * check and delete work of a side to the shared document rules. The header check turns the
 * invoice's kind into a numeric tag and stores it in the header row. The row and stock checks then
 * read that tag to decide about price, barcode and stock, so they depend on the header being on
 * the row's own invoice.
 */
#include "data/DmRulesTradeDocuments.h"

#include <QSqlQuery>

#include "common/CodesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesAccounts.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "data/storage/TemplateGoodsStock.h"
#include "data/storage/WindowRequests.h"
#include "platform/DbEngine.h"

const QString MsgBuyerEmpty = QStringLiteral("لطفاً نام طرف حساب(خريدار) را وارد نماييد!");
const QString MsgSellerEmpty = QStringLiteral("لطفاً نام طرف حساب(فروشنده) را وارد نماييد!");
const QString MsgKindNotChangeable = QStringLiteral("تغيير نوع فاکتور ممکن نيست!");
const QString MsgKindNotChangeableHow = QStringLiteral("در صورت نیاز، نخست اقلام ریز فاکتور را حذف کنید.");
const QString MsgKindEmpty = QStringLiteral("لطفاً نوع فاکتور را تعيين نماييد!");
const QString MsgExitWarehouseEmpty = QStringLiteral("لطفاً انبار خروجي را تعيين نماييد!");
const QString MsgEntryWarehouseEmpty = QStringLiteral("لطفاً انبار ورودي را تعيين نماييد!");
const QString MsgPriceEmpty = QStringLiteral("لطفاً قيمت را وارد نماييد!");
const QString MsgUnitEmpty = QStringLiteral("لطفاً واحد را تعيين نماييد!");
const QString MsgDiscountAboveAmount = QStringLiteral("مبلغ تخفیف نباید از مبلغ کل ردیف بیشتر باشد!");
const QString MsgDiscountNegative = QStringLiteral("مبلغ تخفیف نباید منفی باشد!");
const QString MsgRowAmountTooLarge = QStringLiteral("مبلغ رديف (قيمت ضرب در مقدار) بيش از حد مجاز است!");
// FormatMessageText fills the goods name here and the two figures in the next message, available
// quantity first.
const QString MsgStockShort = QStringLiteral("موجودي کالاي «%s» در انبار فعلي کافي نمي باشد!");
const QString MsgStockShortFigures = QStringLiteral("تعداد موجودي = %g و تعداد وارد شده = %g");
// A kind's tag is its position here plus 1, and the tag lists in Sides() are written in those
// numbers. Reordering the texts would change the meaning of those lists and of tags already
// stored.
const QStringList SaleKindTexts{QStringLiteral("درآمد خدمات"), QStringLiteral("فروش دارايي"), QStringLiteral("فروش کالا"),
                                QStringLiteral("برگشت از فروش کالا"), QStringLiteral("مصرف مواد"), QStringLiteral("انتقال بين انباري"),
                                QStringLiteral("کسري انبار"), QStringLiteral("برگشت از ارائه خدمات"), QStringLiteral("برگشت از فروش دارايي")};
// Has its own numbering: 5 is opening stock here but material consumption in the sale list.
const QStringList PurchaseKindTexts{QStringLiteral("خريد خدمات/مواد مصرفي"), QStringLiteral("خريد دارايي"), QStringLiteral("خريد کالا/مواد اوليه"),
                                    QStringLiteral("برگشت از خريد کالا"), QStringLiteral("موجودي اول دوره"), QStringLiteral("انتقال بين انباري"),
                                    QStringLiteral("برگشت از خريد خدمات"), QStringLiteral("برگشت از خريد دارايي")};

namespace {

// The sale and purchase tables name these columns alike; the sale's name them here.
namespace H = Db::Jobs_Sale;
namespace R = Db::Jobs_Sale_Detail;

// Below this a difference of real quantities is their rounding, not goods.
constexpr double QuantityTolerance = 0.005;

// Callers take 0 to mean that nothing has been chosen.
std::int64_t Number(DataSet &table, const QString &field)
{
    return table.value(field).asInt64();
}

// ---- stock ----

// Goods taken from one warehouse are checked one terminal at a time, so two sales of the last
// unit cannot both pass. SQLite writers are one at a time already.
QSqlError LockGoodsItem(QSqlDatabase &db, std::int64_t warehouse, std::int64_t goods)
{
    // A default QSqlError is not valid, so the caller reads it as success and goes on.
    if (EngineOf(db) != DbEngine::PostgreSQL)
        return QSqlError();
    constexpr int goodsLocks = 0x4753; // "GS"
    // The lock lasts until the transaction ends, so it must be taken in the transaction that
    // writes the row. The key is a hash of schema, warehouse and goods; two items that share a
    // hash merely wait for each other.
    return ProcExec(db, SqlCondition(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(current_schema() || ':' || ? || ':' || ?))"),
                                     {goodsLocks, QString::number(warehouse), QString::number(goods)}));
}

// Rounds halves away from zero and removes the noise of adding doubles: 9.999999999 becomes 10.
double RoundedTo2(double value)
{
    return std::round(value * 100) / 100;
}

double RoundedTo4(double value)
{
    return std::round(value * 10000) / 10000;
}

// ---- sides ----

struct TSides {
    TTradeSide sale, purchase;
};

// Built once and never changed afterwards. The installed handlers keep references into it, so it
// has to live as long as the program.
const TSides &Sides()
{
    static const TSides sides = [] {
        TSides s;
        s.sale.Header = SaleDocument();
        s.sale.DetailTable = QStringLiteral("Jobs_Sale_Detail");
        s.sale.KindField = QStringLiteral("Exit_Type");
        s.sale.TagField = QStringLiteral("ExitType_Tag");
        s.sale.PartyTypeField = QStringLiteral("BuyerType");
        s.sale.KindTexts = SaleKindTexts;
        // The kinds offered to a service business; TTradeSide::ListedTags returns this list for
        // it.
        s.sale.ServiceTags = {1, 2, 8, 9};
        s.sale.WarehouseTags = {3, 4, 5, 6, 7};
        // A transfer between warehouses and a stock shortage have no buyer, so the header check
        // does not ask for one.
        s.sale.PartyFreeTags = {6, 7};
        // A sale return brings goods back: it is never short of stock.
        s.sale.StockTakingTags = {3, 5, 6};
        s.sale.BarcodeTags = {3, 4, 5, 6};
        // Rows of this kind have their price forced to 0 instead of being asked for one.
        s.sale.PricelessTag = PricelessSaleTag;
        s.sale.HasDiscount = true;
        s.sale.CheckoutRefreshGroup = 19;
        s.sale.MsgPartyEmpty = MsgBuyerEmpty;
        s.sale.MsgWarehouseEmpty = MsgExitWarehouseEmpty;
        s.sale.MsgConfirmDelete = QStringLiteral("همه رديفهاي سند فروش و ريز آن حذف  مي شوند! موافقيد؟");
        // Pointers to members rather than tables, so one record serves whichever module is passed
        // in.
        s.sale.HeaderTable = &TDM_Tables::Tbl_JobSales;
        s.sale.RowTable = &TDM_Tables::Tbl_JobSaleDetail;
        s.sale.CheckoutTable = &TDM_Tables::Tbl_JobSaleCheckout;

        s.purchase.Header = PurchaseDocument();
        s.purchase.DetailTable = QStringLiteral("Jobs_Purchase_Detail");
        s.purchase.KindField = QStringLiteral("Entry_Type");
        s.purchase.TagField = QStringLiteral("EntryType_Tag");
        s.purchase.PartyTypeField = QStringLiteral("SellerType");
        s.purchase.KindTexts = PurchaseKindTexts;
        s.purchase.ServiceTags = {1, 2, 7, 8};
        s.purchase.WarehouseTags = {3, 4, 5, 6};
        // Opening stock and transfers need no seller, yet both are in the warehouse list above, so
        // they still need a warehouse.
        s.purchase.PartyFreeTags = {5, 6};
        s.purchase.BarcodeTags = {1, 2, 3, 4, 5, 6, 7, 8};
        s.purchase.CheckoutRefreshGroup = 18;
        s.purchase.MsgPartyEmpty = MsgSellerEmpty;
        s.purchase.MsgWarehouseEmpty = MsgEntryWarehouseEmpty;
        s.purchase.MsgConfirmDelete = QStringLiteral("همه رديفهاي سند خريد و ريز آن حذف  مي شوند! موافقيد؟");
        s.purchase.HeaderTable = &TDM_Tables::Tbl_JobPurchase;
        s.purchase.RowTable = &TDM_Tables::Tbl_JobPurchaseDetail;
        s.purchase.CheckoutTable = &TDM_Tables::Tbl_JobPurchaseCheckout;
        return s;
    }();
    return sides;
}

// ---- headers ----

// The sale or purchase header's own checks, after its date's: the kind, the person, a kind
// that cannot change once the invoice has rows, the warehouse.
Verdict InvoiceHeaderChecks(const TTradeSide &side, DataSet &header)
{
    const bool inserting = header.state() == DataSet::State::Insert;
    // TagOf gives 0 for a blank or unknown text. A known kind is refused as well when the business
    // may not use it, such as a goods sale (3) in a service business.
    const int tag = side.TagOf(FieldText(header, side.KindField));
    if (tag == 0 || !side.ListedTags(BusinessKind).contains(tag))
        return Verdict::Refuse(MsgKindEmpty, side.KindField);
    // On a sale the person is cleared, so a buyer chosen before the kind was switched is not
    // stored with it. A purchase keeps what it has.
    if (side.PartyFreeTags.contains(tag)) {
        if (side.IsSale())
            header.fieldByName(H::Person_Code).clear();
    } else if (Number(header, H::Person_Code) == 0) {
        return Verdict::Refuse(side.MsgPartyEmpty, H::Person_Code);
    }
    // Rows were checked under the rules of the old kind, so the kind is frozen once there are any.
    // The count runs only when an existing invoice's kind really differs.
    const QString oldKind = header.fieldByName(side.KindField).oldValue().toString();
    if (!inserting && !oldKind.isEmpty() && oldKind != FieldText(header, side.KindField)) {
        const std::int64_t rows = TMethods::TableHasValues(
            side.DetailTable, SqlCondition::equals(side.Header.CodeField, qlonglong(Number(header, side.Header.CodeField))));
        if (Verdict v = RefuseWhenFound(rows, MsgKindNotChangeable + MsgLineBreak + MsgKindNotChangeableHow, side.KindField);
            !v.accepted())
            return v;
    }
    if (side.WarehouseTags.contains(tag) && Number(header, H::Warehouse_Code) == 0)
        return Verdict::Refuse(side.MsgWarehouseEmpty, H::Warehouse_Code);
    // Written once the kind has passed, because the row checks read this tag and not the text.
    header.fieldByName(side.TagField).setValue(tag);
    return ConfirmRowChanges(header);
}

// ---- rows ----

Verdict InvoiceRowChecks(TDM_Tables &module, const TTradeSide &side, DataSet &row)
{
    // The header's current record supplies the tag, so it must be the invoice this row belongs to.
    DataSet &header = module.*side.HeaderTable;
    const int tag = int(Number(header, side.TagField));
    if (Verdict v = CheckRowAccounts(row); !v.accepted())
        return v;
    double quantity = 0;
    if (Verdict v = CheckRowQuantity(row, R::Quantity, quantity); !v.accepted())
        return v;
    // Stays 0 for the priceless kind, which makes the amount 0 and so allows no discount above 0
    // either.
    std::int64_t price = 0;
    if (side.PricelessTag != 0 && tag == side.PricelessTag) {
        row.fieldByName(R::Price).setValue(0);
    } else {
        if (Verdict v = CheckRowAmount(row, R::Price, price); !v.accepted())
            return v;
        if (price <= 0)
            return Verdict::Refuse(MsgPriceEmpty, R::Price);
    }
    if (FieldIsBlank(row, R::UnitName))
        return Verdict::Refuse(MsgUnitEmpty, R::UnitName);
    // The row's amount as the table derives it, price times quantity, kept where both engines
    // compute it exactly.
    const std::int64_t amount = RowAmount(price, quantity);
    // A negative amount is RowAmount's sign that the product is too large; the message adds the
    // largest amount allowed.
    if (amount < 0)
        return Verdict::Refuse(MsgRowAmountTooLarge + MsgLineBreak + LargestAmountText(), R::Quantity);
    std::int64_t discount = 0;
    if (side.HasDiscount) {
        // An empty discount is stored as 0, so the checks below have a number to work with.
        if (row.value(R::DiscountAmount).isNull())
            row.fieldByName(R::DiscountAmount).setValue(0);
        if (Verdict v = CheckRowAmount(row, R::DiscountAmount, discount); !v.accepted())
            return v;
        if (discount < 0)
            return Verdict::Refuse(MsgDiscountNegative, R::DiscountAmount);
        // A discount may use up the whole amount: with price 1000 and quantity 2.5 the amount is
        // 2500, so 2500 passes and 2501 is refused.
        if (discount > amount)
            return Verdict::Refuse(MsgDiscountAboveAmount, R::DiscountAmount);
    }
    // Comes after the checks on price, quantity and discount, as the taxes are worked out from all
    // three. A side without discounts passes 0.
    SetRowTaxes(module, row, price, quantity, discount);
    // A blank barcode is accepted; only one that is filled in must be valid.
    if (side.BarcodeTags.contains(tag)) {
        const QString barcode = FieldText(row, R::Barcode).trimmed();
        if (!barcode.isEmpty() && !IsValidBarcode(barcode))
            return Verdict::Refuse(MsgBarcodeInvalid);
    }
    return ConfirmRowChanges(row);
}

// The row as written must leave its goods item in stock: after the row's own statement, in
// its transaction, the item's stock in the warehouse up to the invoice's date is not below
// zero. An edited row thus needs only its increase, and a row moved to another item needs
// all of its quantity from that item.
Verdict CheckRowStock(TDM_Tables &module, const TTradeSide &side, DataSet &row)
{
    DataSet &header = module.*side.HeaderTable;
    // Kinds that take nothing out of stock leave here, before any lock or query.
    if (!side.StockTakingTags.contains(int(Number(header, side.TagField))))
        return Verdict::Accept();
    const std::int64_t goods = Number(row, R::Sub_Code);
    const std::int64_t warehouse = Number(header, H::Warehouse_Code);
    const QString date = FieldText(header, side.Header.DateField);
    double stock = 0;
    if (Verdict v = RunRuleWork(row, [&](QSqlDatabase &db) {
            // The lock comes before the stock is read; in the other order two terminals could both
            // read the same last unit.
            if (QSqlError error = LockGoodsItem(db, warehouse, goods); error.isValid())
                return error;
            return Func_GoodsStockFigure(db, goods, warehouse, date, stock);
        });
        !v.accepted())
        return v;
    // The stock read already has this row taken off, so adding its quantity back gives what was
    // available to it. With 10 in stock and a row of 12, the figure is -2 and available is 10, so
    // the row is refused.
    const double quantity = row.value(R::Quantity).asFloat();
    const double available = RoundedTo2(stock + quantity);
    // The margin is 0.000005, enough to absorb floating-point noise without letting a real
    // shortage through.
    if (quantity <= available + QuantityTolerance / 1000)
        return Verdict::Accept();
    QString name;
    TMethods::GetSubAccountName(goods, name);
    // Fifteen significant digits keep large quantities out of exponent form.
    return Verdict::Refuse(FormatMessageText(MsgStockShort, {name}) + MsgLineBreak
                               + FormatMessageText(MsgStockShortFigures,
                                                   {QString::number(available, 'g', 15), QString::number(RoundedTo4(quantity), 'g', 15)}),
                           R::Quantity);
}

void EndBarcodeRow(const TTradeSide &side)
{
    // The window is called only when the row came from a barcode entry. The shared flag is cleared
    // afterwards, so the next row saved by hand does not trigger it.
    if (BarcodeRowPending)
        AskWindows().ReadyTradeBarcodeEntry(side);
    BarcodeRowPending = false;
}

QSqlError DeleteInvoice(QSqlDatabase &db, const TTradeSide &side, std::int64_t code)
{
    return side.IsSale() ? Proc_DeleteJobSale(db, code) : Proc_DeleteJobPurchase(db, code);
}

// The handlers capture side by reference, so it must be one of the lasting records from Sides(),
// not a temporary copy.
void InstallInvoiceRules(TDM_Tables &module, const TTradeSide &side)
{
    DataSet &header = module.*side.HeaderTable;
    DataSet &rows = module.*side.RowTable;
    // The fields are filled by position, so their order must follow the structure's declaration.
    InstallDocumentHeaderRules(
        module, {&side.Header, &header, &rows, true, [&side](DataSet &table) { return InvoiceHeaderChecks(side, table); },
                 side.MsgConfirmDelete, [&side](QSqlDatabase &db, std::int64_t code) { return DeleteInvoice(db, side, code); },
                 {side.CheckoutRefreshGroup}, side.CheckoutRefreshGroup, {}});
    // The row checks look at the values before the write, while the stock check needs the row
    // already written. The two are therefore passed separately.
    InstallDocumentRowRules(module, {&side.Header, &header, &rows,
                                     [&module, &side](DataSet &table) { return InvoiceRowChecks(module, side, table); },
                                     [&module, &side](DataSet &table) { return CheckRowStock(module, side, table); },
                                     [&side](DataSet &) { EndBarcodeRow(side); }});
}

} // namespace

// A business of any other kind gets every tag from 1 to the number of texts, services included.
QList<int> TTradeSide::ListedTags(int Kind) const
{
    if (Kind == ServiceBusiness)
        return ServiceTags;
    QList<int> tags;
    for (int tag = 1; tag <= KindTexts.size(); ++tag)
        tags << tag;
    return tags;
}

// indexOf gives -1 for an unknown text, so adding 1 yields 0, which is never a real tag.
int TTradeSide::TagOf(const QString &KindText) const
{
    return int(KindTexts.indexOf(KindText.trimmed())) + 1;
}

// The reverse of TagOf. A tag out of range, 0 included, gives an empty text, because value()
// checks its bounds.
QString TTradeSide::TextOf(int Tag) const
{
    return KindTexts.value(Tag - 1);
}

const TTradeSide &SaleSide()
{
    return Sides().sale;
}

const TTradeSide &PurchaseSide()
{
    return Sides().purchase;
}

// Loops over pointers so that the lasting records themselves reach the handlers; a list of values
// would hold copies that vanish after the loop.
void InstallTradeDocumentRules(TDM_Tables &Module)
{
    for (const TTradeSide *side : {&SaleSide(), &PurchaseSide()})
        InstallInvoiceRules(Module, *side);
}
