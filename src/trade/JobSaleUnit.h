#pragma once

// What the sale and purchase windows decide beside their datasets' rules: the defaults of a
// new invoice and row, the accounts a kind offers, proposed prices, the barcode entry, the
// searches and statistics, and the total discount of a sale spread over its rows. One
// implementation serves both windows, told apart by TTradeWindowSide.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "platform/SqlCondition.h"
#include "data/DmRulesTradeDocuments.h"
#include "trade/SettlementUnit.h"
#include "trade/TradeWindowRequests.h"

class DataSet;
class TDM_Tables;
struct TDocumentTable;
struct TTradeSide;

extern const QString TotalDiscountCaption;
extern const QString TotalDiscountPrompt;
extern const QString MsgTotalDiscountAboveTotal;
extern const QString MsgTotalDiscountConfirm;     // %d amount; + line break + MsgTotalDiscountConfirmHow
extern const QString MsgTotalDiscountConfirmHow;
extern const QString MsgTotalDiscountApplied;     // %d amount

// The total discount of the current sale: asked (the current sum of discounts proposed),
// refused below 0 or above the invoice's total, confirmed, spread over the rows with their
// tax and duty and the totals in one transaction, then the invoice shown again. Not for a
// stock-shortage invoice, which has no prices. True when the discount was applied.
bool ApplySaleTotalDiscount(TDM_Tables &Module);

// ---- the invoice window, sale or purchase ----


extern const QString MsgEnterHeaderFirst;
extern const QString MsgNoAccountDefined;
extern const QString MsgNoRelatedSubAccount;
extern const QString MsgSubAccountNotPicked;
// The account picker found no account under the kind's condition.
extern const QString MsgNoRelatedAccount;
extern const QString MsgGoodsNotDefined;
extern const QString MsgPartyFoundIn; // %s name; + line break + MsgPartyFoundList
extern const QString MsgPartyFoundList;
extern const QString MsgPartyNotFound; // %s name

// A grid column: the field, its title, and whether it is shown.
struct TTradeColumn {
    QString Field, Title;
    bool Visible = true;
};

// What tells the sale and purchase windows apart beside their tables' rules.
struct TTradeWindowSide {
    const TTradeSide &(*Rules)() = nullptr;
    QString Caption, HeaderBox, RowBox, TotalsBox, WarehouseBox, PartyLabel, PartyNameLabel, TaxApplies;
    QString PayoffCaption, SearchCaption, SearchPrompt, PartyTypeBox;
    QStringList PartyTypeTexts;  // the party type's values "1", "2", ... in order
    QString DefaultPartyType;
    QList<TTradeColumn> RowColumns; // the rows grid
    QList<int> GeneralFirstTags; // kinds whose rows pick a general account first
    int LastPriceKind = 2;       // 1 purchase, 2 sale (the stored price a new row proposes)
    QString ListPriceField;      // the goods item's own price
    bool HasRefusal = false;     // the refusal flag of the tax-office export
    bool HasTotalDiscount = false;
    int NoPayoffTag = 0;         // a kind without receipts or settlement (none: 0)
    TSettlementKind SettlementKind = TSettlementKind::Sale;
    int HelpPage = 0;
    // The kinds whose new rows propose a price, by list position; empty: every kind but the priceless one.
    QList<int> PricedListPositions;
};
const TTradeWindowSide &SaleWindowSide();
const TTradeWindowSide &PurchaseWindowSide();

// The rights that show the window's buttons.
inline constexpr int GoodsStatisticsRight = 28;
inline constexpr int ReceiptsRight = 37;
inline constexpr int ShowDocumentsRight = 22;

// A person through the trade windows' picker; false when none was chosen.
bool PickTradePerson(std::int64_t &Code, QString &Name);
// A person picked into a document header (put in edit when browsed); false when none was.
bool PickDocumentPerson(DataSet &Header, QString &Name);
// A person picked for a search, kept as the current person; false when none was.
bool PickSearchedPerson(std::int64_t &Code, QString &Name);
// An account of the level among those of the condition, through the trade windows' picker.
bool PickTradeAccount(int Level, const SqlCondition &Condition, TPickedAccount &Picked);

// The condition of the account search for a level and the invoice's kind.
SqlCondition TradeAccountCondition(const TTradeWindowSide &Side, int Level, int Tag, std::int64_t GeneralCode,
                                   std::int64_t SubCode);

// The warehouse box is open for the kind (a trading business and a kind that moves goods).
bool KindTakesWarehouse(const TTradeWindowSide &Side, int Tag);

// The state of one window: the barcode being scanned and the window's picked account.
class TTradeInvoiceWindow
{
public:
    TTradeInvoiceWindow(TDM_Tables &Module, const TTradeWindowSide &Side);

    const TTradeWindowSide &Side() const { return m_side; }
    const TTradeSide &Rules() const { return m_side.Rules(); }
    DataSet &Header() const;
    DataSet &Rows() const;
    int HeaderTag() const;

    // The kinds the list shows, as tags in list order.
    QList<int> ListedTags() const;
    QStringList KindListTexts() const;

    // A header just put in insert: code, cross reference, state, date, kind with its warehouse
    // (the current one of the list), party type and flags.
    void FillNewInvoice(std::int64_t CurrentWarehouse, const QString &Today);
    // The kind changed: a kind without warehouse empties it.
    void KindChanged();

    // A row just put in insert: its number, then (unless a barcode fills it) the accounts picked,
    // a price proposed, quantity 1 and no tax. False (said to the user) when the row must be cancelled.
    bool FillNewRow();
    // Picks the account of a level into the current row; false when none was picked.
    bool PickRowAccount(int Level);
    // The price a new row proposes for the goods item up to the invoice's date.
    std::int64_t ProposedPrice(std::int64_t Goods) const;
    // The row's tax and duty from its price, quantity and discount when its tax applies.
    void ApplyRowTax(bool Applies);

    // A text from the barcode box: a known goods item starts a row, the same code scanned
    // again adds one to it. True when a row was filled or raised.
    bool AddRowByBarcode(const QString &Text);
    QString LastBarcode() const { return m_lastBarcode; }
    bool BarcodeFillActive() const { return m_fillActive; }
    void ForgetBarcode() { m_lastBarcode.clear(); }

    // Both tables stored and the invoice not empty (else said to the user).
    bool InvoiceReady() const;
    // The invoice goes before the current one once posted.
    bool StartInsertBefore();
    // The person of the header, picked.
    bool PickPerson(QString &Name);
    // The invoices of a person: their codes joined by ", " (at most 800 characters); the
    // first of them is located and the user told.
    bool SearchByPerson();
    // The goods statistics of the current row's item, said to the user.
    void ShowGoodsStatistics() const;
    // The current invoice as the settlement window takes it (false for a kind without it).
    bool InvoiceToSettle(TSettlementInvoice &Invoice) const;

private:
    bool setRow(const QString &field, const QVariant &value) const;

    TDM_Tables &m_module;
    const TTradeWindowSide &m_side;
    QString m_lastBarcode;
    bool m_fillActive = false;
};

// The statistics message of a goods item.
QString GoodsStatisticsText(const QString &Name, const QString &Date, std::int64_t LastPurchase, std::int64_t AvgPurchase,
                            std::int64_t LastSale, std::int64_t AvgSale, double Stock);
