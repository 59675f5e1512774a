#include "trade/WarnDueDateUnit.h"

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesCheckout.h"
#include "data/MethodsCheques.h"
#include "platform/DataSet.h"

const QString PayableDueTitle = QStringLiteral("ليست چکهاي پرداختني که تاريخ سررسيد آنها نزديک است!");
const QString ReceivableDueTitle = QStringLiteral("ليست چکهاي(قسط) دريافتني که تاريخ وصول آنها نزديک است!");
const QString DueLimitLabel = QStringLiteral("تا تاریخ: «");
const QString DueRangeHint = QStringLiteral("محدوده تاريخ اخطار را در قسمت تنظيمات سيستم مشخص نماييد.");
const QString MsgDueListEmpty = QStringLiteral("گزارش مورد نظر خالي است!");
const QString MsgDueWarningOff = QStringLiteral("گزارش مورد نظر خالي است يا تنظيمات هشدار تاريخ سررسيد انجام نشده است!");

QString DueDateLimit(int Days)
{
    QString limit;
    TFarDate::DateIncrement(TFarDate::GetFarsiDateNow(), Shamsi, limit, 1, Days);
    return limit;
}

SqlCondition DueDateListStatement(const QString &Limit, bool IsPayable)
{
    SqlCondition rows;
    QVariantList states;
    if (IsPayable) {
        rows = SqlCondition(
            QStringLiteral("SELECT p.Person_Code, p.Amount, p.Amount_Type, p.Serial_No, p.Due_Date AS DueDate, "
                           "l.Cheque_ReceiptDate AS ReceiptDate, b.Bank_Name, b.AccountNumber AS Account_Number, "
                           "b.AccountOwner AS Account_Owner, l.Cheque_Status AS PayOff_Status, p.Description "
                           "FROM Jobs_PurchaseCheckout p "
                           "JOIN Jobs_DetailChecks l ON l.BookNo = p.BookNo AND l.Serial_No = p.Serial_No "
                           "LEFT JOIN Jobs_ChecksBook cb ON cb.BookNo = l.BookNo "
                           "LEFT JOIN Jobs_Bank b ON b.Bank_Code = cb.Bank_Code WHERE p.Amount_Type = ? "
                           "UNION ALL "
                           "SELECT p.Person_Code, p.Amount, p.Amount_Type, p.Serial_No, p.Due_Date, r.Receipt_Date, "
                           "r.Bank_Name, r.Account_Number, r.Account_Owner, r.Cheque_Status, p.Description "
                           "FROM Jobs_PurchaseCheckout p JOIN Jobs_ReceivedCheques r ON r.Serial_No = p.Serial_No "
                           "WHERE p.Amount_Type = ?"),
            {AmountTypeIssueCheque, AmountTypeSpendCheque});
        states = {ChequeStateIssued, ChequeStateSpent, ChequeStateHeld, ChequeStateInCollection};
    } else {
        rows = SqlCondition(
            QStringLiteral("SELECT s.Person_Code, s.Amount, s.Amount_Type, s.Serial_No, r.Due_Date AS DueDate, "
                           "r.Receipt_Date AS ReceiptDate, r.Bank_Name, r.Account_Number, r.Account_Owner, "
                           "r.Cheque_Status AS PayOff_Status, s.Description "
                           "FROM Jobs_SaleCheckout s JOIN Jobs_ReceivedCheques r ON r.Serial_No = s.Serial_No "
                           "WHERE s.Amount_Type = ? "
                           "UNION ALL "
                           "SELECT l.Person_Code, i.Installment_Amount, CAST(? AS TEXT), "
                           "CAST(i.InstallmentList_Code AS TEXT) || '/' || CAST(i.Installment_Code AS TEXT), "
                           "i.Installment_DueDate, i.Installment_ReceiptDate, NULL, NULL, NULL, i.Installment_Status, "
                           "l.Description FROM Jobs_Installment i "
                           "JOIN Jobs_InstallmentList l ON l.InstallmentList_Code = i.InstallmentList_Code"),
            {AmountTypeReceivedCheque, AmountTypeInstallment});
        states = {ChequeStateHeld, ChequeStateInCollection, ChequeStateIssued};
    }
    SqlCondition list(QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY d.DueDate, d.Serial_No) AS RowNumber, "
                                     "pe.FullName, d.Amount, d.Amount_Type, d.Serial_No, d.DueDate, d.ReceiptDate, "
                                     "d.Bank_Name, d.Account_Number, d.Account_Owner, d.PayOff_Status, d.Description, "
                                     "d.Person_Code FROM ("));
    list.append(rows.sql(), rows.values());
    list.append(QStringLiteral(") d LEFT JOIN Jobs_People pe ON pe.Person_Code = d.Person_Code WHERE d.PayOff_Status IN (")
                    + QStringList(states.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                    + QStringLiteral(") AND COALESCE(d.DueDate, '') <> '' AND d.DueDate <= ? ORDER BY d.DueDate, d.Serial_No"),
                states + QVariantList{Limit});
    return list;
}

bool LoadDueDateList(DataSet &List, int DueDateRange, bool IsPayable, bool SilentIfEmpty, TDueDateTexts &Texts)
{
    Texts.Limit = DueDateLimit(DueDateRange);
    Texts.LimitLabel = DueLimitLabel + Texts.Limit + QStringLiteral("»");
    Texts.Warning = (IsPayable ? PayableDueTitle : ReceivableDueTitle) + QStringLiteral("   ***   ") + DueRangeHint;
    List.close();
    List.setSql(DueDateListStatement(Texts.Limit, IsPayable));
    if (List.open() && !List.isEmpty())
        return true;
    if (!SilentIfEmpty)
        ShowMessageDlg(MsgDueListEmpty, mtInformation, mbOK);
    return false;
}

bool DueDateWarningEnabled(bool WarnDueDate)
{
    if (WarnDueDate)
        return true;
    ShowMessageDlg(MsgDueWarningOff, mtInformation, mbOK);
    return false;
}
