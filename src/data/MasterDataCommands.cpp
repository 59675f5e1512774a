#include "data/MasterDataCommands.h"

#include <QSqlQuery>

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/MethodsProcedures.h"
#include "data/MethodsSql.h"
#include "data/ProcedureSupport.h"

const QString MsgCashBoxOpeningExists = QStringLiteral("قبلاً مبلغ « %d » به عنوان موجودي اوليه صندوق ثبت شده است\r\nآيا مي خواهيد آنرا اصلاح نماييد؟");
const QString CaptionEnterAmount = QStringLiteral("ورود مبلغ");
const QString PromptCashBoxOpening = QStringLiteral("مبلغ موجودي اوليه صندوق را وارد نماييد\r\nدر صورت عدم موجودي اوليه عدد صفر را وارد کنيد");
const QString MsgZeroCashBoxOpening = QStringLiteral("مبلغ صفر به عنوان موجودي اوليه ثبت گردد؟");
const QString OpeningBalanceKind = QStringLiteral("موجودي اوليه");
const QString MsgCashBoxOpeningSaved = QStringLiteral("مبلغ « %d » به عنوان موجودي اوليه صندوق  ثبت شد");
const QString MsgEnterJobTypeFirst = QStringLiteral("نخست بايد مشخصات واحد شغلي و نوع فعاليت خود را در قسمت زير وارد نماييد:\r\nاطلاعات پايه --> مشخصات واحد شغلي");
const QString MsgDefaultCodingRefused = QStringLiteral("درج کدينگ پيش فرض به دليل ثبت اطلاعات زير مقدور نيست:\n\r");
const QString MsgReplaceGeneralAccounts = QStringLiteral("قبلاً حسابهاي کل تعريف شده اند!\r\nآيا با جايگزيني آنها با کدينگ پيش فرض موافقيد؟");
const QString MsgConfirmDefaultCoding = QStringLiteral("شما مشخصات واحد شغلي «%s» را انتخاب نموده ايد\r\nآيا با درج کدينگ پيش فرض آن موافقيد؟");
const QString MsgDefaultCodingDone = QStringLiteral("درج کدينگ پيش فرض انجام شد!");
const QString MsgDeleteDefaultCodingRefused = QStringLiteral("حذف کدينگ پيش فرض به دليل ثبت اطلاعات زير مقدور نيست:\n\r");
const QString MsgDeleteGeneralAccounts = QStringLiteral("قبلاً حسابهاي کل تعريف شده اند!\r\nآيا با حذف آنها موافقيد؟");
const QString MsgDefaultCodingDeleted = QStringLiteral("حذف کدينگ پيش فرض انجام شد!");

namespace {

// The account tables are read again after the chart changed.
constexpr int AccountTablesGroup = 2;
constexpr int ReceiptTablesGroup = 19;

// The trade documents that keep the chart as it is; true when the command may go on.
bool NoDocuments(TDM_Tables &module, const QString &refusal)
{
    const TUsedBy documents = module.CheckJobDocuments();
    if (documents.Used)
        ShowMessageDlg(refusal + documents.Text, mtWarning, mbOK);
    return !documents.Refuses();
}

// True when there are no general accounts or the user agrees to lose them.
bool MayReplaceGeneralAccounts(const QString &question)
{
    const std::int64_t accounts = TMethods::TableHasValues(QStringLiteral("General_Accounts"));
    if (accounts < 0)
        return false;
    return accounts == 0 || ShowMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes;
}

SqlCondition OpeningRowQuery()
{
    return SqlCondition(QStringLiteral("SELECT Row_No, Amount FROM Jobs_SaleCheckout WHERE PaymentType = ? "
                                       "AND Person_Code IS NULL AND Amount_Type = ? ORDER BY Row_No LIMIT 1"),
                        {PaymentTypeCashBox, OpeningBalanceKind});
}

} // namespace

bool InsertSuggestedChart(TDM_Tables &Module)
{
    const std::int64_t particulars = TMethods::TableHasValues(QStringLiteral("Jobs"));
    if (particulars < 0)
        return false;
    QString trade;
    if (particulars > 0)
        TMethods::GetFieldAsString(QStringLiteral("Jobs"), QStringLiteral("JobType"), trade);
    SetJobType(trade);
    if (particulars == 0 || JobTypeIndex == 0 || JobTypeName.isEmpty()) {
        ShowMessageDlg(MsgEnterJobTypeFirst, mtWarning, mbOK);
        return false;
    }
    if (!NoDocuments(Module, MsgDefaultCodingRefused) || !MayReplaceGeneralAccounts(MsgReplaceGeneralAccounts))
        return false;
    if (ShowMessageDlg(FormatMessageText(MsgConfirmDefaultCoding, {JobTypeName}), mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    if (!TMethods::InsertJobsDefaultCoding(JobTypeIndex))
        return false;
    Module.RefreshTables(AccountTablesGroup);
    ShowMessageDlg(MsgDefaultCodingDone, mtInformation, mbOK);
    return true;
}

bool DeleteSuggestedChart(TDM_Tables &Module)
{
    if (!NoDocuments(Module, MsgDeleteDefaultCodingRefused) || !MayReplaceGeneralAccounts(MsgDeleteGeneralAccounts))
        return false;
    if (!TMethods::DeleteJobsDefaultCoding())
        return false;
    Module.RefreshTables(AccountTablesGroup);
    ShowMessageDlg(MsgDefaultCodingDeleted, mtInformation, mbOK);
    return true;
}

bool ReadOpeningCashBox(TOpeningCashBox &Opening)
{
    Opening = TOpeningCashBox();
    QSqlQuery query;
    if (!TMethods::OpenSQLQuery(query, OpeningRowQuery()))
        return false;
    if (query.next())
        Opening = {true, query.value(0).toLongLong(), query.value(1).toLongLong()};
    query.finish();
    return true;
}

bool SaveOpeningCashBox(std::int64_t Amount, const QString &Date)
{
    return TMethods::ExecuteSQLCommand([&](QSqlDatabase &db) {
        QVariantList row;
        bool found = false;
        if (QSqlError error = ProcReadRow(db, OpeningRowQuery(), row, found); error.isValid())
            return error;
        if (found)
            return ProcExec(db, SqlCondition(QStringLiteral("UPDATE Jobs_SaleCheckout SET Amount = ?, PayOff_Date = ? "
                                                            "WHERE Row_No = ?"),
                                             {qlonglong(Amount), Date, row.at(0)}));
        return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO Jobs_SaleCheckout (Amount_Type, Amount, PayOff_Date, "
                                                        "PaymentType) VALUES (?, ?, ?, ?)"),
                                         {OpeningBalanceKind, qlonglong(Amount), Date, PaymentTypeCashBox}));
    });
}

bool EnterOpeningCashBox(TDM_Tables &Module)
{
    TOpeningCashBox opening;
    if (!ReadOpeningCashBox(opening))
        return false;
    if (opening.Amount != 0
        && ShowMessageDlg(FormatMessageText(MsgCashBoxOpeningExists, {QString::number(opening.Amount)}), mtWarning,
                          mbYes | mbNo)
               != mrYes)
        return false;
    QString typed = QString::number(opening.Amount);
    const std::int64_t amount = ShowInputQuery(CaptionEnterAmount, PromptCashBoxOpening, typed) ? ReadTypedAmount(typed)
                                                                                                 : opening.Amount;
    if (amount == 0 && ShowMessageDlg(MsgZeroCashBoxOpening, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    if (!SaveOpeningCashBox(amount, TFarDate::GetFarsiDateNow()))
        return false;
    ShowMessageDlg(FormatMessageText(MsgCashBoxOpeningSaved, {QString::number(amount)}), mtInformation, mbOK);
    Module.RefreshTables(ReceiptTablesGroup);
    return true;
}

std::int64_t ReadTypedAmount(const QString &Text)
{
    QString digits;
    for (const QChar c : Text.trimmed()) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
        else if (c == u',' || c == QChar(0x066C))
            continue;
        else if ((c == u'-' || c == u'+') && digits.isEmpty())
            digits += c;
        else
            return 0;
    }
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    return ok ? value : 0;
}
