#pragma once

// The rules of the trade documents: sale and purchase invoices share one implementation,
// told apart by their tables, kinds and texts (TTradeSide), over the steps every document
// shares (data/DmRulesDocuments.h); a row, the document's totals and the stock it takes are
// written together or not at all.

#include <QList>
#include <QString>
#include <QStringList>

#include "data/DmRulesDocuments.h"
#include "data/storage/DocumentTags.h"
#include "platform/DataSet.h"

class TDM_Tables;

extern const QString MsgBuyerEmpty;
extern const QString MsgSellerEmpty;
extern const QString MsgKindNotChangeable; // + line break + MsgKindNotChangeableHow
extern const QString MsgKindNotChangeableHow;
extern const QString MsgKindEmpty;
extern const QString MsgExitWarehouseEmpty;
extern const QString MsgEntryWarehouseEmpty;
extern const QString MsgPriceEmpty;
extern const QString MsgUnitEmpty;
extern const QString MsgDiscountAboveAmount;
extern const QString MsgDiscountNegative;
extern const QString MsgRowAmountTooLarge;  // + line break + MsgLargestIs
extern const QString MsgStockShort;       // %s goods name
extern const QString MsgStockShortFigures; // %g stock, %g quantity
extern const QStringList SaleKindTexts;     // tag 1..9
extern const QStringList PurchaseKindTexts; // tag 1..8

// Goods returns: a sale return brings goods back, a purchase return takes them out.
inline constexpr int ReturnKindTag = 4;
// Sales of this kind (stock shortage) carry no price.
inline constexpr int PricelessSaleTag = 7;
// Purchases of OpeningStockTag (data/storage/DocumentTags.h) are the opening stock.

// What tells the sale and purchase invoices apart.
struct TTradeSide {
    TDocumentTable Header;
    QString DetailTable;
    QString KindField, TagField, PartyTypeField;
    QStringList KindTexts;     // by tag, from 1
    QList<int> ServiceTags;    // the kinds a service business lists, in list order
    QList<int> WarehouseTags;  // kinds that need a warehouse
    QList<int> PartyFreeTags;  // kinds without a person
    QList<int> StockTakingTags; // kinds whose rows must be in stock
    QList<int> BarcodeTags;    // kinds whose rows' barcodes are checked
    int PricelessTag = 0;      // kind whose rows carry no price (none: 0)
    bool HasDiscount = false;
    int CheckoutRefreshGroup = 0;
    QString MsgPartyEmpty, MsgWarehouseEmpty, MsgConfirmDelete;
    DataSet TDM_Tables::*HeaderTable;
    DataSet TDM_Tables::*RowTable;
    DataSet TDM_Tables::*CheckoutTable;

    // The kinds listed for a business kind, as tags in list order.
    QList<int> ListedTags(int BusinessKind) const;
    // The tag of a kind text (0 when it is none of them).
    int TagOf(const QString &KindText) const;
    QString TextOf(int Tag) const;
    bool IsSale() const { return Header.Document == TJobDocument::Sale; }
};
const TTradeSide &SaleSide();
const TTradeSide &PurchaseSide();

// Attaches the rules to the sale and purchase tables of the module.
void InstallTradeDocumentRules(TDM_Tables &Module);
