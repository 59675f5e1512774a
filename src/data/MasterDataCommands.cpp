/*
 * Runs the dialogs and writes behind four commands: insert or delete the suggested chart of
 * accounts, and enter the opening balance of the cash box or of a person. Each command reads the
 * present state, asks its questions, writes, and only then refreshes the affected tables; a failed
 * read or a declined question returns false before anything is written. The two sides of a
 * person's balance share one code path, with table, kind, messages and refresh group taken from
 * SideTexts. The trade used for the chart passes through the shared JobTypeIndex and JobTypeName.
 */
#include "data/MasterDataCommands.h"

#include <QSqlQuery>

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmRowRules.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsCheques.h"
#include "data/MethodsLookups.h"
#include "data/MethodsProcedures.h"
#include "data/storage/MethodsSql.h"
#include "data/MethodsTreasuryLists.h"
#include "data/storage/ProcedureSupport.h"
#include "common/AmountUnit.h"

// The %d and %s marks are filled by FormatMessageText, whose arguments are listed in the order of
// the marks; a reworded message must keep that order.
const QString MsgCashBoxOpeningExists = QStringLiteral("قبلاً مبلغ « %d » به عنوان موجودي اوليه صندوق ثبت شده است\r\nآيا مي خواهيد آنرا اصلاح نماييد؟");
const QString CaptionEnterAmount = QStringLiteral("ورود مبلغ");
const QString PromptCashBoxOpening = QStringLiteral("مبلغ موجودي اوليه صندوق را وارد نماييد\r\nدر صورت عدم موجودي اوليه عدد صفر را وارد کنيد");
const QString MsgZeroCashBoxOpening = QStringLiteral("مبلغ صفر به عنوان موجودي اوليه ثبت گردد؟");
const QString MsgCashBoxOpeningSaved = QStringLiteral("مبلغ « %d » به عنوان موجودي اوليه صندوق  ثبت شد");
const QString MsgEnterJobTypeFirst = QStringLiteral("نخست بايد مشخصات واحد شغلي و نوع فعاليت خود را در قسمت زير وارد نماييد:\r\nاطلاعات پايه --> مشخصات واحد شغلي");
const QString MsgDefaultCodingRefused = QStringLiteral("درج کدينگ پيش فرض به دليل ثبت اطلاعات زير مقدور نيست:\n\r");
const QString MsgReplaceGeneralAccounts = QStringLiteral("قبلاً حسابهاي کل تعريف شده اند!\r\nآيا با جايگزيني آنها با کدينگ پيش فرض موافقيد؟");
const QString MsgConfirmDefaultCoding = QStringLiteral("شما مشخصات واحد شغلي «%s» را انتخاب نموده ايد\r\nآيا با درج کدينگ پيش فرض آن موافقيد؟");
const QString MsgDefaultCodingDone = QStringLiteral("درج کدينگ پيش فرض انجام شد!");
const QString MsgDeleteDefaultCodingRefused = QStringLiteral("حذف کدينگ پيش فرض به دليل ثبت اطلاعات زير مقدور نيست:\n\r");
const QString MsgDeleteGeneralAccounts = QStringLiteral("قبلاً حسابهاي کل تعريف شده اند!\r\nآيا با حذف آنها موافقيد؟");
const QString MsgDefaultCodingDeleted = QStringLiteral("حذف کدينگ پيش فرض انجام شد!");

const QString OpeningCreditKind = QStringLiteral("بستانکاري اوليه");
const QString OpeningDebitKind = QStringLiteral("بدهکاري اوليه");

QString OpeningRowsFirst(const QString &amountType)
{
    // amountType goes into the SQL as it is, so it must be a column expression and not user text.
    // A NULL type matches no kind and falls to ELSE, giving 1.
    return QStringLiteral("CASE WHEN %1 IN ('%2', '%3', '%4') THEN 0 ELSE 1 END")
        .arg(amountType, OpeningBalanceKind, OpeningDebitKind, OpeningCreditKind);
}
const QString MsgOpeningCreditSum = QStringLiteral("مجموع مبلغ « %d » به عنوان بستانکاری اولیه ثبت شده است");
const QString MsgAddAnotherRow = QStringLiteral("آيا مي خواهيد ردیف جدید ثبت شود؟");
const QString MsgOpeningCreditExists = QStringLiteral("قبلاً مبلغ « %d » به عنوان بستانکاری اولیه ثبت شده است");
const QString MsgCorrectIt = QStringLiteral("آيا مي خواهيد آنرا اصلاح نماييد؟");
const QString PromptOpeningCredit = QStringLiteral("مبلغ بستانکاری اولیه را وارد نمایید");
const QString MsgZeroOpeningCredit = QStringLiteral("مبلغ صفر به عنوان بستانکاری اولیه ثبت گردد؟");
const QString MsgOpeningCreditSaved = QStringLiteral("مبلغ « %d » به عنوان بستانکاری اولیه برای «%s» ثبت شد");
const QString MsgOpeningDebitSum = QStringLiteral("مجموع مبلغ « %d » به عنوان بدهکاری اولیه ثبت شده است");
const QString MsgOpeningDebitExists = QStringLiteral("قبلاً مبلغ « %d » به عنوان بدهکاری اولیه ثبت شده است");
const QString PromptOpeningDebit = QStringLiteral("مبلغ بدهکاری اولیه را وارد نمایید");
const QString MsgZeroOpeningDebit = QStringLiteral("مبلغ صفر به عنوان بدهکاری اولیه ثبت گردد؟");
const QString MsgOpeningDebitSaved = QStringLiteral("مبلغ « %d » به عنوان بدهکاری اولیه برای «%s» ثبت شد");

namespace {

// The account tables are read again after the chart changed.
constexpr int AccountTablesGroup = 2;
// The group must match the table written: receipts after a credit or cash box opening, payments
// after a debit one.
constexpr int ReceiptTablesGroup = 19;
constexpr int PaymentTablesGroup = 18;

// The trade documents that keep the chart as it is; true when the command may go on.
bool NoDocuments(TDM_Tables &module, const QString &refusal)
{
    const TUsedBy documents = module.CheckJobDocuments();
    // The message depends on Used and the answer on Refuses(), so a refusal for a reason other
    // than use shows no dialog here.
    if (documents.Used)
        ShowMessageDlg(refusal + documents.Text, mtWarning, mbOK);
    return !documents.Refuses();
}

// True when there are no general accounts or the user agrees to lose them.
bool MayReplaceGeneralAccounts(const QString &question)
{
    // An empty chart passes without a question, and a failed count stops the command rather than
    // being taken for an empty one.
    const std::int64_t accounts = TMethods::TableHasValues(QStringLiteral("General_Accounts"));
    if (accounts < 0)
        return false;
    return accounts == 0 || ShowMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes;
}

// The texts and places of one side of a person's opening balance.
struct TOpeningSideTexts {
    // Filled by position, and all seven are strings, so two swapped entries would still compile. A
    // new text goes in the same place for both sides.
    QString table, kind, sum, exists, prompt, zero, saved;
    int refreshGroup;
};

const TOpeningSideTexts &SideTexts(TOpeningSide side)
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const TOpeningSideTexts credit{QStringLiteral("Jobs_SaleCheckout"), OpeningCreditKind, MsgOpeningCreditSum,
                                          MsgOpeningCreditExists, PromptOpeningCredit, MsgZeroOpeningCredit,
                                          MsgOpeningCreditSaved, ReceiptTablesGroup};
    static const TOpeningSideTexts debit{QStringLiteral("Jobs_PurchaseCheckout"), OpeningDebitKind, MsgOpeningDebitSum,
                                         MsgOpeningDebitExists, PromptOpeningDebit, MsgZeroOpeningDebit,
                                         MsgOpeningDebitSaved, PaymentTablesGroup};
    return side == TOpeningSide::Credit ? credit : debit;
}

QString PersonName(std::int64_t personCode)
{
    QString first, last;
    const QString people = QStringLiteral("Jobs_People"), code = QStringLiteral("Person_Code");
    // A name that is missing or cannot be read comes back empty; the space between the two parts
    // is added regardless.
    TMethods::GetFieldAsString(people, code, first, personCode, QStringLiteral("FirstName"));
    TMethods::GetFieldAsString(people, code, last, personCode, QStringLiteral("LastName"));
    return first + QLatin1Char(' ') + last;
}

} // namespace

// The order matters: the trade must be known before the confirmation can name it, and every
// question comes before the write. Anything but mrYes counts as a no, including a dialog closed
// without an answer.
bool InsertSuggestedChart(TDM_Tables &Module)
{
    const std::int64_t particulars = TMethods::TableHasValues(QStringLiteral("Jobs"));
    if (particulars < 0)
        return false;
    QString trade;
    if (particulars > 0) {
        TMethods::GetFieldAsString(QStringLiteral("Jobs"), QStringLiteral("JobType"), trade);
        // GetFieldAsString returns nothing and leaves the text empty both for an empty field and
        // after a failed read; only the flag tells them apart.
        if (SQLErrorFlag)
            return false;
    }
    // Must run before JobTypeIndex and JobTypeName are read below. It is also called with an empty
    // trade when Jobs has no row.
    SetJobType(trade);
    if (particulars == 0 || JobTypeIndex == 0 || JobTypeName.isEmpty()) {
        ShowMessageDlg(MsgEnterJobTypeFirst, mtWarning, mbOK);
        return false;
    }
    // Existing trade documents end the command first, so the user is not asked about replacing
    // accounts that have to stay.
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
    // No trade is needed to delete. With no general accounts there is no question either, and the
    // deletion still runs.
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
    // Reset first, so that a failed read does not leave the caller with figures from an earlier
    // one.
    Opening = TOpeningCashBox();
    return TMethods::GetOpeningBalance({PaymentTypeCashBox, 0}, Opening.Amount, Opening.Found);
}

bool SaveOpeningCashBox(std::int64_t Amount, const QString &Date)
{
    // Uses the same key as ReadOpeningCashBox; the two must change together, or the save would
    // address another row than the one shown.
    return TMethods::SaveOpeningBalance({PaymentTypeCashBox, 0}, Amount, Date);
}

bool EnterOpeningCashBox(TDM_Tables &Module)
{
    TOpeningCashBox opening;
    if (!ReadOpeningCashBox(opening))
        return false;
    // The test is on the amount, not on Found, so a stored opening of 0 is edited without the
    // question about correcting it.
    if (opening.Amount != 0
        && ShowMessageDlg(FormatMessageText(MsgCashBoxOpeningExists, {AmountInMessage(opening.Amount)}), mtWarning,
                          mbYes | mbNo)
               != mrYes)
        return false;
    QString typed = QString::number(opening.Amount);
    // A cancelled prompt yields the stored amount, while text that is not a number yields 0.
    const std::int64_t amount = ShowInputQuery(CaptionEnterAmount, PromptCashBoxOpening, typed) ? ReadTypedAmount(typed)
                                                                                                 : opening.Amount;
    // Since unreadable text also arrives as 0, this question stands between a typing error and a
    // stored zero.
    if (amount == 0 && ShowMessageDlg(MsgZeroCashBoxOpening, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // The row is dated with the first day of the open year, whatever day the command is run.
    if (!SaveOpeningCashBox(amount, OpenYearFirstDay()))
        return false;
    ShowMessageDlg(FormatMessageText(MsgCashBoxOpeningSaved, {AmountInMessage(amount)}), mtInformation, mbOK);
    Module.RefreshTables(ReceiptTablesGroup);
    return true;
}

std::int64_t ReadTypedAmount(const QString &Text)
{
    QString digits;
    for (const QChar c : Text.trimmed()) {
        // Each digit is rewritten as its Latin form, because toLongLong does not read Persian
        // digits: ۱۲٬۵۰۰ becomes 12500. Separators are dropped wherever they stand, so 1,2,3 reads
        // as 123. A sign counts only before everything else; a second sign, a decimal point or a
        // letter makes the whole text 0.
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
    // Fails on an empty text, on a lone sign and on a number beyond 64 bits; all of them give 0.
    const qlonglong value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

bool ReadPersonOpening(TOpeningSide Side, std::int64_t PersonCode, TPersonOpening &Opening)
{
    Opening = TPersonOpening();
    const TOpeningSideTexts &side = SideTexts(Side);
    QSqlQuery query;
    // The aggregates return one row even when nothing matches, and COALESCE turns the NULL sum of
    // that case into 0. The table name cannot be a bound value, so it is inserted from the
    // constants in SideTexts.
    if (!TMethods::OpenSQLQuery(query, SqlCondition(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Amount), 0), MIN(Row_No) "
                                                                   "FROM %1 WHERE Person_Code = ? AND Amount_Type = ?")
                                                        .arg(side.table),
                                                    {qlonglong(PersonCode), side.kind})))
        return false;
    if (query.next())
        Opening = {query.value(0).toInt(), query.value(1).toLongLong(),
                   query.value(0).toInt() == 1 ? query.value(2).toLongLong() : 0};
    query.finish();
    return true;
}

bool SavePersonOpening(TOpeningSide Side, std::int64_t PersonCode, std::int64_t RowNo, std::int64_t Amount,
                       const QString &Date)
{
    const TOpeningSideTexts &side = SideTexts(Side);
    return TMethods::ExecuteSQLCommand([&](QSqlDatabase &db) {
        const QVariant person = qlonglong(PersonCode);
        // Row number 0 is the signal for a new row; EnterPersonOpening passes it unless the user
        // chose to correct the existing one.
        if (RowNo == 0)
            return ProcExec(db, SqlCondition(QStringLiteral("INSERT INTO %1 (Person_Code, Amount_Type, Amount, PayOff_Date) "
                                                            "VALUES (?, ?, ?, ?)")
                                                 .arg(side.table),
                                             {person, side.kind, qlonglong(Amount), Date}));
        int changed = 0;
        // Person and kind are repeated in the condition, so a row number that now belongs to
        // something else matches nothing.
        if (QSqlError error = ProcExec(db, SqlCondition(QStringLiteral("UPDATE %1 SET Amount = ?, PayOff_Date = ? WHERE Row_No = ? "
                                                                       "AND Person_Code = ? AND Amount_Type = ?")
                                                            .arg(side.table),
                                                        {qlonglong(Amount), Date, qlonglong(RowNo), person, side.kind}),
                                       changed);
            error.isValid())
            return error;
        // An UPDATE that matches no row is not an SQL error, so the count of changed rows is what
        // reveals a vanished row.
        return changed == 1 ? QSqlError() : ProcRefusal(QStringLiteral("the opening balance row is gone"));
    });
}

bool EnterPersonOpening(TDM_Tables &Module, TOpeningSide Side, std::int64_t PersonCode)
{
    const TOpeningSideTexts &side = SideTexts(Side);
    TPersonOpening opening;
    if (!ReadPersonOpening(Side, PersonCode, opening))
        return false;
    // Stays 0, meaning a new row, unless the single existing row is to be corrected. A sum of 0
    // asks nothing and also leads to a new row.
    std::int64_t replaced = 0;
    if (opening.Sum != 0 && opening.Rows >= 2) {
        if (ShowMessageDlg(FormatMessageText(side.sum, {AmountInMessage(opening.Sum)}) + MsgLineBreak + MsgAddAnotherRow,
                           mtWarning, mbYes | mbNo)
            != mrYes)
            return false;
    } else if (opening.Sum != 0) {
        const int answer = ShowMessageDlg(FormatMessageText(side.exists, {AmountInMessage(opening.Sum)}) + MsgLineBreak + MsgCorrectIt,
                                          mtWarning, mbYes | mbNo);
        // Here No has a meaning of its own: Yes corrects the row, No adds another beside it, and
        // only a dialog closed otherwise cancels.
        if (answer != mrYes && answer != mrNo)
            return false;
        replaced = answer == mrYes ? opening.RowNo : 0;
    }
    QString typed = QStringLiteral("0");
    // The prompt starts at 0 rather than at the stored sum. Cancelling it also gives 0, which
    // leads to the zero question below.
    const std::int64_t amount = ShowInputQuery(CaptionEnterAmount, side.prompt, typed) ? ReadTypedAmount(typed) : 0;
    if (amount == 0 && ShowMessageDlg(side.zero, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // The save runs in its own transaction and has to succeed before the message and the refresh,
    // which present the amount as stored.
    if (!SavePersonOpening(Side, PersonCode, replaced, amount, OpenYearFirstDay()))
        return false;
    ShowMessageDlg(FormatMessageText(side.saved, {AmountInMessage(amount), PersonName(PersonCode)}), mtInformation, mbOK);
    Module.RefreshTables(side.refreshGroup);
    return true;
}
