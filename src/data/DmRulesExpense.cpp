/*
 * Supplies what is particular to expenses in the shared rules of numbered documents: the checks of
 * header and row, and the handling of cheques when a whole expense is deleted. InstallExpenseRules
 * hands these functions to the two shared installers, which call them as the user saves or
 * deletes. In a delete, the question about collected leaves comes first, outside the write; then
 * the cheques are put back and the expense is removed on one connection. That order matters,
 * because the cheques are found through the payment rows that vanish with the expense.
 */
#include "data/DmRulesExpense.h"
#include "data/storage/TableNames.h"

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesCheckout.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TemplateProcedures.h"

namespace {

const QString &PersonCode = Db::Jobs_Expense::Person_Code;
const QString &ExpenseAmount = Db::Jobs_Expense_Detail::Expense_Amount;


// The person is tested before the save question, so the user is never asked to confirm a header
// that would then be refused.
Verdict HeaderChecks(DataSet &header)
{
    if (header.value(PersonCode).asInt64() == 0)
        return Verdict::Refuse(MsgSellerEmpty, PersonCode);
    return ConfirmRowChanges(header);
}

Verdict RowChecks(TDM_Tables &module, DataSet &row)
{
    if (Verdict v = CheckRowAccounts(row); !v.accepted())
        return v;
    std::int64_t amount = 0;
    if (Verdict v = CheckRowAmount(row, ExpenseAmount, amount); !v.accepted())
        return v;
    // An empty amount arrives here as 0 and is refused together with negative ones, so the
    // smallest amount that passes is 1.
    if (amount <= 0)
        return Verdict::Refuse(MsgAmountEmpty, ExpenseAmount);
    // An expense row has no quantity or discount, so 1 and 0 stand in for them: an amount of
    // 500,000 is taxed on 500,000 x 1 - 0 = 500,000.
    SetRowTaxes(module, row, amount, 1, 0);
    return ConfirmRowChanges(row);
}

// The payments of an expense as the payment delete rules leave them: the own leaves they
// wrote back to blank (unless returned), the received cheques they spent back in the cash box.
QSqlError RevertPaymentCheques(QSqlDatabase &db, std::int64_t expenseCode)
{
    const qlonglong code = expenseCode;
    // COALESCE makes a null status count as empty, so leaves without a status are left alone. A
    // leaf is matched on book and serial number together. The bound values must keep the order of
    // the question marks.
    if (QSqlError error = ProcExec(
            db, SqlCondition(QStringLiteral("UPDATE Jobs_DetailChecks SET Cheque_Status = ?, Cheque_IssueDate = '', "
                                            "Cheque_DueDate = '', Cheque_ReceiptDate = '', Recipient = '', Cheque_Amount = 0 "
                                            "WHERE COALESCE(Cheque_Status, '') NOT IN ('', ?) AND EXISTS (SELECT 1 FROM "
                                            "Jobs_PurchaseCheckout p WHERE p.Expense_Code = ? AND p.Amount_Type IN (?, ?) "
                                            "AND p.BookNo = Jobs_DetailChecks.BookNo AND p.Serial_No = Jobs_DetailChecks.Serial_No)"),
                             {ChequeStateBlank, ChequeStateReturned, code, AmountTypeIssueCheque, AmountTypeGuaranteeCheque}));
        error.isValid())
        return error;
    // Received cheques are matched on serial number alone, so blank numbers are excluded;
    // otherwise a payment without a number could release cheques that have none either.
    return ProcExec(db, SqlCondition(QStringLiteral("UPDATE Jobs_ReceivedCheques SET Cheque_Status = ?, Receipt_Date = '', "
                                                    "Cheque_FineAmount = 0 WHERE COALESCE(Cheque_Status, '') <> '' AND Serial_No IN "
                                                    "(SELECT Serial_No FROM Jobs_PurchaseCheckout WHERE Expense_Code = ? "
                                                    "AND Amount_Type = ? AND COALESCE(Serial_No, '') <> '')"),
                                     {ChequeStateHeld, code, AmountTypeSpendCheque}));
}

// A payment of the expense paid with a leaf that has been collected: the payment rules ask
// before such a row goes. False when the answer is No, or the look-up failed (its error shown).
bool AcceptCollectedLeaves(std::int64_t expenseCode)
{
    const std::int64_t collected = TMethods::TableHasValues(
        QStringLiteral("Jobs_DetailChecks"),
        SqlCondition(QStringLiteral("Cheque_Status = ? AND EXISTS (SELECT 1 FROM Jobs_PurchaseCheckout p WHERE "
                                    "p.Expense_Code = ? AND p.Amount_Type IN (?, ?) AND p.BookNo = Jobs_DetailChecks.BookNo "
                                    "AND p.Serial_No = Jobs_DetailChecks.Serial_No)"),
                     {ChequeStateCollected, qlonglong(expenseCode), AmountTypeIssueCheque, AmountTypeGuaranteeCheque}));
    // A negative result means the look-up failed; it counts as a No, so nothing is deleted while
    // the state of the leaves is unknown.
    if (collected < 0)
        return false;
    // With no collected leaf the dialog is skipped; otherwise one question covers the whole
    // expense.
    return collected == 0 || ShowMessageDlg(MsgDeleteCollectedCheque, mtWarning, mbYes | mbNo) == mrYes;
}

} // namespace

// The row check keeps a reference to Module, and the rules point at its datasets, so Module must
// outlive them.
void InstallExpenseRules(TDM_Tables &Module)
{
    DataSet &header = Module.Tbl_JobExpense;
    DataSet &rows = Module.Tbl_JobExpenseDetail;
    // The values are positional and must follow the field order of TDocumentRules; true lets an
    // expense be inserted before another. Group 18 is requeried after a delete and also when codes
    // move.
    TDocumentRules rules{&ExpenseDocument(), &header, &rows, true, HeaderChecks, MsgConfirmDocumentDelete,
                         [](QSqlDatabase &db, std::int64_t code) {
                             // The payments go with their expense (their key cascades) once their cheques are back.
                             if (QSqlError error = RevertPaymentCheques(db, code); error.isValid())
                                 return error;
                             return Proc_DeleteJobExpense(db, code);
                         },
                         {18, 8, 17}, 18, AcceptCollectedLeaves};
    InstallDocumentHeaderRules(Module, rules);
    // The last two hooks stay empty: an expense row has no stock to check inside its write and
    // needs nothing once editing ends.
    InstallDocumentRowRules(Module, {&ExpenseDocument(), &header, &rows,
                                     [&Module](DataSet &table) { return RowChecks(Module, table); }, {}, {}});
}
