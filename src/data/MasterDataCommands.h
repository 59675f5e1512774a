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
extern const QString MsgCashBoxOpeningSaved; // %d the amount
extern const QString MsgEnterJobTypeFirst;
extern const QString MsgDefaultCodingRefused; // + the kinds of documents entered
extern const QString MsgReplaceGeneralAccounts;
extern const QString MsgConfirmDefaultCoding; // %s the trade
extern const QString MsgDefaultCodingDone;
extern const QString MsgDeleteDefaultCodingRefused;
extern const QString MsgDeleteGeneralAccounts;
extern const QString MsgDefaultCodingDeleted;

// Opening balances of people: Amount_Type of their rows, and the texts of the command.
extern const QString OpeningCreditKind;
extern const QString OpeningDebitKind;
// An order key that puts the opening balances (cash box, bank, person) before every other row of
// their day: 0 for an opening's kind in amountType, 1 otherwise. The kinds are the program's own
// constants, written into the text.
QString OpeningRowsFirst(const QString &amountType);
extern const QString MsgOpeningCreditSum;
extern const QString MsgAddAnotherRow;
extern const QString MsgOpeningCreditExists;
extern const QString MsgCorrectIt;
extern const QString PromptOpeningCredit;
extern const QString MsgZeroOpeningCredit;
extern const QString MsgOpeningCreditSaved;
extern const QString MsgOpeningDebitSum;
extern const QString MsgOpeningDebitExists;
extern const QString PromptOpeningDebit;
extern const QString MsgZeroOpeningDebit;
extern const QString MsgOpeningDebitSaved;

// The suggested chart of the trade of the business particulars replaces the chart of accounts.
bool InsertSuggestedChart(TDM_Tables &Module);
// The chart of accounts is emptied.
bool DeleteSuggestedChart(TDM_Tables &Module);

// The cash box's opening balance: the receipt row of the opening-balance kind at the cash box
// with no person. A transfer or any other row at the cash box is never taken for it.
struct TOpeningCashBox {
    bool Found = false;
    std::int64_t Amount = 0;
};
// False after a failed read (its error already shown).
bool ReadOpeningCashBox(TOpeningCashBox &Opening);
// Stores Amount dated Date as the opening balance: that row when there is one, else a new
// row; one transaction.
bool SaveOpeningCashBox(std::int64_t Amount, const QString &Date);
// The command: shows the stored amount, asks the new one and stores it dated today.
bool EnterOpeningCashBox(TDM_Tables &Module);

// A person's opening balance: credit rows are receipts (Jobs_SaleCheckout), debit rows
// payments (Jobs_PurchaseCheckout), of the opening kind and the person.
enum class TOpeningSide { Credit, Debit };
struct TPersonOpening {
    int Rows = 0;
    std::int64_t Sum = 0;
    std::int64_t RowNo = 0; // the row when there is exactly one
};
// False after a failed read (its error already shown).
bool ReadPersonOpening(TOpeningSide Side, std::int64_t PersonCode, TPersonOpening &Opening);
// Stores Amount dated Date in the row RowNo of the person (refused when it is no longer
// theirs), or in a new row when RowNo is 0; one transaction.
bool SavePersonOpening(TOpeningSide Side, std::int64_t PersonCode, std::int64_t RowNo, std::int64_t Amount,
                       const QString &Date);
// The people window's command: a second row or a correction of the one row, the amount,
// the zero question, the save dated today and the requery of the treasury table.
bool EnterPersonOpening(TDM_Tables &Module, TOpeningSide Side, std::int64_t PersonCode);

// A whole amount typed by the user (Persian or Latin digits, an optional sign and thousands
// separators); 0 for text that is not one.
std::int64_t ReadTypedAmount(const QString &Text);
