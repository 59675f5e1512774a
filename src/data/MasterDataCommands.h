#pragma once

// The engine halves of the ribbon's master-data commands: inserting the suggested chart of
// accounts of the business's trade and removing it (both refused once trade documents
// exist), and the opening balance of the cash box. Each asks its questions through the
// program's dialogs and writes in one transaction.

#include <QString>

#include <cstdint>

class TDM_Tables;

extern const QString MsgCashBoxOpeningExists; // %d the stored amount
extern const QString CaptionEnterAmount;
extern const QString PromptCashBoxOpening;
extern const QString MsgZeroCashBoxOpening;
extern const QString OpeningBalanceKind; // Amount_Type of an opening balance row
extern const QString MsgCashBoxOpeningSaved; // %d the amount
extern const QString MsgEnterJobTypeFirst;
extern const QString MsgDefaultCodingRefused; // + the kinds of documents entered
extern const QString MsgReplaceGeneralAccounts;
extern const QString MsgConfirmDefaultCoding; // %s the trade
extern const QString MsgDefaultCodingDone;
extern const QString MsgDeleteDefaultCodingRefused;
extern const QString MsgDeleteGeneralAccounts;
extern const QString MsgDefaultCodingDeleted;

// The suggested chart of the trade of the business particulars replaces the chart of accounts.
bool InsertSuggestedChart(TDM_Tables &Module);
// The chart of accounts is emptied.
bool DeleteSuggestedChart(TDM_Tables &Module);

// The cash box's opening balance: the receipt row of the opening-balance kind at the cash box
// with no person. A transfer or any other row at the cash box is never taken for it.
struct TOpeningCashBox {
    bool Found = false;
    std::int64_t RowNo = 0;
    std::int64_t Amount = 0;
};
// False after a failed read (its error already shown).
bool ReadOpeningCashBox(TOpeningCashBox &Opening);
// Stores Amount dated Date as the opening balance: that row when there is one, else a new
// row; one transaction.
bool SaveOpeningCashBox(std::int64_t Amount, const QString &Date);
// The command: shows the stored amount, asks the new one and stores it dated today.
bool EnterOpeningCashBox(TDM_Tables &Module);

// A whole amount typed by the user (Persian or Latin digits, an optional sign and thousands
// separators); 0 for text that is not one.
std::int64_t ReadTypedAmount(const QString &Text);
