/*
 * Supplies the steps that table hooks chain together: each reads the current row or asks the user,
 * then answers with an accept, a refusal at a field or a silent abort. Answers to the single-row
 * questions also land in the shared MsgDlgResult, and the save and empty-table checks both work on
 * the shared navigator action stack through LastNavAction. DeleteChosenRows turns the shared
 * ConfirmRowDelete off while it runs and puts it back at the end, so delete rules that end in
 * AskRowDelete do not ask for each row.
 */
#include "data/DmRowRules.h"

#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/OpenYearDates.h"
#include "common/SettingsFileUnit.h"
#include "data/storage/MethodsSql.h"
#include "platform/TransactionGuard.h"

const QString MsgConfirmRowChanges = QStringLiteral("تغييرات رديف ثبت شوند؟");
const QString MsgNulInText = QStringLiteral("متن وارد شده نويسه نامعتبر (NUL) دارد و ثبت نمي شود؛ لطفاً آن را حذف کنيد.");
const QString MsgNoRowToEdit = QStringLiteral("رديفي براي ويرايش وجود ندارد، دكمه ايجاد را بزنيد!");
const QString MsgConfirmRowDelete = QStringLiteral("اين سطر حذف شود؟");
const QString DateCaption = QStringLiteral("ورود تاريخ");
const QString PersianDateCaption = QStringLiteral("ورود تاریخ");
const QString ConfirmChequeOpen = QStringLiteral("چک با شماره سريال « ");
const QString MsgChequeNotDue = QStringLiteral("تاريخ وصول چک هنوز فرا نرسيده است!");
const QString MsgOnlyThreeStatesTo = QStringLiteral("فقط چکهای با وضعیت «%s» و «%s» و «%s» قابل تبدیل به «%s» می باشند!");
const QString PromptBounceDate = QStringLiteral("تاريخ برگشت را تعيين نماييد");
const QString PromptReturnDate = QStringLiteral("تاریخ استرداد را تعیین نمایید");
const QString MsgFinishChanges = QStringLiteral("لطفاً نخست تغييرات را نهايي کنيد!");
const QString MsgLineBreak = QStringLiteral("\r\n");
const QString MsgConfirmDeleteChosenRows = QStringLiteral("آيا رديفهاي انتخاب شده حذف شوند؟");
const QString MsgChooseRowsToDelete = QStringLiteral("لطفاً رديفهاي مورد نظر براي حذف را بصورت زير انتخاب نماييد:");
const QString MsgChooseRowsHow = QStringLiteral("نگه داشتن کليد « Ctrl » و کليک روي رديف مورد نظر");
const QString MsgRowsDeleted = QStringLiteral("عمليات حذف رديفها انجام شد.");
const QString MsgRowsDeleteFailed = QStringLiteral("حذف رديفها با خطا مواجه شد!");

Verdict RefuseNulInText(DataSet &DataSet)
{
    for (int column = 0; column < DataSet.fieldCount(); ++column) {
        const FieldInfo &field = DataSet.fieldInfo(column);
        if (!field.writable)
            continue;
        // The type is tested before the text, so numbers and other non-text values are passed
        // over; the first text found with a NUL ends the search.
        const QVariant value = DataSet.value(field.name).value();
        if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(u'\0')))
            return Verdict::Refuse(MsgNulInText, field.name);
    }
    return Verdict::Accept();
}

Verdict ConfirmRowChanges(DataSet &DataSet)
{
    PeekNavAction(NavigatorActionStack, LastNavAction);
    if (DataSet.isEditing() && LastNavAction != nbPost && !SystemSettingsRecord.DefaultConfirmPost) {
        MsgDlgResult = ShowMessageDlg(MsgConfirmRowChanges, mtConfirmation, mbYes | mbNo);
        if (MsgDlgResult != mrYes) {
            // The edit is cancelled before the abort, so a No drops the typed values instead of
            // leaving the row open.
            DataSet.cancel();
            return Verdict::Abort();
        }
    }
    PopNavAction(NavigatorActionStack, LastNavAction);
    return Verdict::Accept();
}

Verdict CheckEditOnEmptyTable(DataSet &DataSet)
{
    PeekNavAction(NavigatorActionStack, LastNavAction);
    // Either condition is enough: nbInsert passes on an empty table, which is how a first row gets
    // in, and a table with rows passes for other actions too.
    if (LastNavAction == nbInsert || !DataSet.isEmpty())
        return Verdict::Accept();
    ShowMessageDlg(MsgNoRowToEdit, mtWarning, mbOK);
    DataSet.cancel();
    PopNavAction(NavigatorActionStack, LastNavAction);
    return Verdict::Abort();
}

Verdict AskRowDelete(bool EvenWhenSwitchedOff)
{
    if (!ConfirmRowDelete && !EvenWhenSwitchedOff) {
        // Nothing was asked, yet the answer is set to Yes, so code that reads MsgDlgResult
        // afterwards does not find the answer to some earlier question.
        MsgDlgResult = mrYes;
        return Verdict::Accept();
    }
    MsgDlgResult = ShowMessageDlg(MsgConfirmRowDelete, mtWarning, mbYes | mbNo);
    return MsgDlgResult == mrYes ? Verdict::Accept() : Verdict::Abort();
}

QString TrimmedText(DataSet &DataSet, const QString &Field)
{
    return DataSet.value(Field).asString().trimmed();
}

QString StoredText(DataSet &DataSet, const QString &Field)
{
    // Reads oldValue and not the current value, so during an edit this can differ from TrimmedText
    // on the same field.
    return FieldValue(DataSet.fieldByName(Field).oldValue()).asString().trimmed();
}

std::int64_t StoredNumber(DataSet &DataSet, const QString &Field)
{
    return FieldValue(DataSet.fieldByName(Field).oldValue()).asInt64();
}

Verdict AskYesNo(const QString &Question)
{
    MsgDlgResult = ShowMessageDlg(Question, mtWarning, mbYes | mbNo);
    return MsgDlgResult == mrYes ? Verdict::Accept() : Verdict::Abort();
}

Verdict RefuseWithError(const QString &Message, const QString &FieldName)
{
    ShowMessageDlg(Message, mtError, mbOK);
    // The text is left empty because the box above has already shown it; only the field goes
    // along.
    return Verdict::Refuse(QString(), FieldName);
}

int DeleteChosenRows(DataSet &Table, const QList<QVariantList> &Keys)
{
    if (Keys.isEmpty()) {
        ShowMessageDlg(MsgChooseRowsToDelete + MsgLineBreak + MsgChooseRowsHow, mtInformation, mbOK);
        return 0;
    }
    if (ShowMessageDlg(MsgConfirmDeleteChosenRows, mtConfirmation, mbYes | mbNo) != mrYes)
        return 0;
    // Kept for the restore at the end; no return may be added between here and there, or later
    // single deletes would go unasked.
    const bool askEachRow = ConfirmRowDelete;
    ConfirmRowDelete = false;
    int deleted = 0;
    // one operation: a row its rule refuses keeps every chosen row
    TransactionGuard guard(Table.connection());
    // Without an active transaction the loop deletes nothing and control falls to the rollback
    // branch.
    bool ok = guard.isActive();
    for (const QVariantList &key : Keys) {
        if (!ok)
            break;
        // A key that is no longer found is skipped and not counted as a failure: of three keys
        // with one gone, two rows are deleted and 2 is returned.
        if (!Table.locateKey(key))
            continue;
        ok = Table.remove();
        deleted += ok ? 1 : 0;
    }
    // Commit is tried only when no delete failed. If the third of three rows is refused, the first
    // two come back, the answer is 0, and the requery brings the data set in line with the
    // rolled-back table.
    if (!ok || !guard.commit()) {
        guard.rollback();
        deleted = 0;
        Table.requery(DataSet::Position::Keep);
    }
    ConfirmRowDelete = askEachRow;
    return deleted;
}

QString FieldText(DataSet &DataSet, const QString &FieldName)
{
    return DataSet.value(FieldName).asString();
}

bool FieldIsBlank(DataSet &DataSet, const QString &FieldName)
{
    return FieldText(DataSet, FieldName).trimmed().isEmpty();
}

Verdict RefuseWhenFound(std::int64_t Count, const QString &Message, const QString &FieldName)
{
    // A negative count stands for a failed look-up: -1 aborts, 0 accepts and 2 refuses with the
    // message.
    if (Count < 0)
        return Verdict::Abort();
    return Count > 0 ? Verdict::Refuse(Message, FieldName) : Verdict::Accept();
}

bool NormaliseDate(DataSet &DataSet, const QString &Field)
{
    QString date = TrimmedText(DataSet, Field);
    if (date.isEmpty())
        return true;
    if (!TFarDate::CheckStrDateValid(date, Shamsi))
        return false;
    // Written only after the check has passed, so an invalid date leaves the field as it was
    // typed.
    DataSet.fieldByName(Field).setValue(date);
    return true;
}

bool AskStateDate(const QString &Caption, const QString &Prompt, QString &Date)
{
    Date = OpenYearDefaultDate();
    // Cancel ends the test before the calendar check, so no date message follows it; Date has by
    // then lost the value the caller passed in.
    return ShowInputQuery(Caption, Prompt, Date) && TFarDate::CheckStrDateValid(Date, Shamsi);
}

Verdict RunInWrite(DataSet &DataSet, const std::function<QSqlError(QSqlDatabase &)> &Work)
{
    QSqlDatabase db = DataSet.connection();
    const QSqlError error = Work(db);
    if (!error.isValid())
        return Verdict::Accept();
    // The shared flag is raised as well, for code that tests it instead of the verdict.
    SQLErrorFlag = true;
    ReportDatabaseError(QueryErrorText, error);
    return Verdict::Abort();
}

void ShowRuleWarning(const QString &Message)
{
    ShowMessageDlg(Message, mtWarning, mbOK);
}
