/*
 * Keeps the chart of general and subsidiary accounts consistent by hanging checks on the events of
 * both tables, and offers bulk deletes for a whole group or a whole general account. Before a
 * post, the code is checked first, then the name, then goods details in a trading business, and
 * the save question comes last. Detail accounts are moved or deleted in the subsidiary row's own
 * write hooks, after the checks have passed. Look-ups that fail stop the operation, and the rules
 * share MsgDlgResult, SQLErrorFlag and BarcodeRowPending with other code.
 */
#include "data/DmRulesAccounts.h"
#include "data/storage/TableNames.h"

#include <QSqlQuery>


#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/storage/AccountCodeScheme.h"
#include "data/DmRowRules.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/WindowRequests.h"

const QString MsgNoRightToEditDefaultCoding = QStringLiteral("کاربر گرامي، شما مجوز ويرايش کدينگ پيش فرض را نداريد!");
const QString MsgNoRightToDeleteDefaultCoding = QStringLiteral("کاربر گرامي، شما مجوز حذف کدينگ پيش فرض را نداريد!");
const QString MsgGeneralCodeEmpty = QStringLiteral("لطفاً كد حساب كل را وارد نماييد.");
// Shown as this opening, the low code, MsgRangeTo, the high code and MsgRangeClose; the subsidiary
// message differs only in its opening.
const QString MsgGeneralRangeOpen = QStringLiteral("کد حساب کل بايد در محدوده « ");
const QString MsgRangeTo = QStringLiteral(" تا ");
const QString MsgRangeClose = QStringLiteral(" » باشد!");
const QString MsgGeneralFixedOpen = QStringLiteral("اين حساب كل (");
const QString MsgGeneralFixedMiddle = QStringLiteral(" )، به دليل استفاده در ");
const QString MsgNotChangeable = QStringLiteral(" غير قابل تغيير است.");
const QString MsgAccountCodeDuplicate = QStringLiteral("كد حساب تكراري است. لطفاً كدي ديگر وارد نماييد.");
const QString MsgGeneralNameEmpty = QStringLiteral("لطفاً نام حساب كل را وارد نماييد.");
const QString MsgAccountNameDuplicate = QStringLiteral("نام حساب تكراري است. لطفاً نامي ديگر انتخاب نماييد.");
const QString MsgSubCodeEmpty = QStringLiteral("لطفاً كد حساب معين را وارد نماييد.");
const QString MsgSubRangeOpen = QStringLiteral("کد حساب معين بايد در محدوده « ");
const QString MsgSubFixedOpen = QStringLiteral("اين كد حساب معين (");
const QString MsgTurnoverIn = QStringLiteral(") به دليل گردش در ");
const QString MsgSubNameEmpty = QStringLiteral("لطفاً نام حساب معين را وارد نماييد.");
const QString MsgGoodsUnitEmpty = QStringLiteral("لطفاً واحد اندازه گيري کالا را تعيين نماييد!");
const QString MsgUnitFixedOpen = QStringLiteral("واحد اندازه گيري  (");
const QString MsgUnitFixedClose = QStringLiteral(" غير قابل تغيير است!");
const QString MsgBarcodeInvalid = QStringLiteral("قالب بارکد وارد شده درست نيست!");
const QString MsgBarcodeTaken = QStringLiteral("قبلاً کالايي با اين بارکد ثبت شده است : (%s)");
// The places are filled in order with the code, the joined general and subsidiary names, and the
// unit. The code is handed over as text although its place is %d.
const QString MsgBarcodeTakenItem = QStringLiteral("کد : %d / نام کالا : %s / واحد : %s");
const QString GoodsNameSeparator = QStringLiteral("-");
const QString MsgAccountOpen = QStringLiteral("اين حساب (");
const QString MsgGeneralInDocuments = QStringLiteral(" )، به دليل استفاده دراسناد زير غير قابل حذف است: ");
const QString MsgGeneralHasSubsidiaries = QStringLiteral(" )، به دليل داشتن زيرمجموعه حسابهاي معين غير قابل حذف است ");
const QString MsgSubOpen = QStringLiteral("اين حساب معين (");
const QString MsgGeneralsInDocuments = QStringLiteral("به دليل گردش در اسناد، حذف حسابهاي کل ممكن نيست!");
const QString MsgConfirmDeleteAllGenerals = QStringLiteral("تمام حسابهاي کل زير مجموعه اين گروه حذف مي شوند، موافقيد؟");
const QString MsgSubsidiariesInDocuments = QStringLiteral("به دليل گردش در اسناد، حذف حسابهاي معين ممكن نيست!");
const QString MsgConfirmDeleteAllSubsidiaries = QStringLiteral("تمام حسابهاي معين زير مجموعه اين حساب کل حذف مي شوند، موافقيد؟");

namespace {

// These are references and not copies: binding one does not read the string, so nothing here
// depends on when the name constants are initialised.
const QString &GeneralTable = Db::General_Accounts::Table;
const QString &SubsidiaryTable = Db::Subsidiary_Accounts::Table;
const QString &GroupCodeField = Db::General_Accounts::Group_Code;
const QString &GeneralCodeField = Db::General_Accounts::General_Code;
const QString &GeneralName = Db::General_Accounts::GenAcc_Name;
const QString &SubCodeField = Db::Subsidiary_Accounts::Sub_Code;
const QString &SubName = Db::Subsidiary_Accounts::SubAcc_Name;
const QString &UnitName = Db::Subsidiary_Accounts::Unit_Name;
const QString &Barcode = Db::Subsidiary_Accounts::Barcode;
const QString &ExpireDate = Db::Subsidiary_Accounts::Expire_Date;

// The callers take 0 to mean that the row has no stored code yet, as with a new row.
std::int64_t OldCode(DataSet &table, const QString &field)
{
    return FieldValue(table.fieldByName(field).oldValue()).asInt64();
}

// Once the suggested chart is installed only a user with its right changes it.
Verdict DefaultCodingGuard(const TSession &session, const QString &message)
{
    const std::int64_t applied = TMethods::GetFieldAsInteger(QStringLiteral("SystemSettings"),
                                                             QStringLiteral("DefaultCodingApplied"));
    // The number alone does not tell whether the read worked, so the error flag is asked before
    // the number is used, and a failed read stops the change.
    if (SQLErrorFlag)
        return Verdict::Abort();
    // Only the value 1 together with a missing right refuses; with any other value every user
    // passes.
    if (applied != 1 || session.HasRight(DefaultCodingRight))
        return Verdict::Accept();
    // The message is shown here and the verdict is a plain abort, so a caller that only tests
    // accepted() has nothing left to report.
    ShowMessageDlg(message, mtError, mbOK);
    return Verdict::Abort();
}

SqlCondition SubCodeIs(std::int64_t code)
{
    return SqlCondition::equals(SubCodeField, qlonglong(code));
}

Verdict CheckCodeInRange(std::int64_t code, const TCodeRange &range, const QString &open, const QString &field)
{
    // The message names the limits: a range of 100 to 199 puts both numbers between the opening
    // and the close.
    if (range.Contains(code))
        return Verdict::Accept();
    return Verdict::Refuse(open + QString::number(range.Low) + MsgRangeTo + QString::number(range.High) + MsgRangeClose,
                           field);
}

// ---- General accounts ----

Verdict GeneralBeforePost(TDM_Tables &module, DataSet &general)
{
    // Set to No at the start, so that a refusal before the save question is not read as a Yes left
    // by an earlier dialog. ConfirmRowChanges overwrites it only when it really asks.
    MsgDlgResult = mrNo;
    if (FieldIsBlank(general, GeneralCodeField))
        return Verdict::Refuse(MsgGeneralCodeEmpty, GeneralCodeField);
    const std::int64_t code = general.value(GeneralCodeField).asInt64();
    // The allowed range follows from the row's group and the session's code lengths, so the group
    // must be set on the row before it is posted.
    if (Verdict v = CheckCodeInRange(code, GeneralCodeRange(module.Session.CodeLengths(), general.value(GroupCodeField).asInt64()), MsgGeneralRangeOpen,
                                     GeneralCodeField);
        !v.accepted())
        return v;
    const std::int64_t oldCode = OldCode(general, GeneralCodeField);
    // An unchanged code skips both look-ups; the duplicate check would otherwise count the row
    // itself. A new row, with old code 0, gets only the duplicate check, while a change from 101
    // to 102 must first show that 101 has no subsidiaries.
    if (code != oldCode) {
        if (oldCode != 0)
            if (Verdict v = module.GeneralUsedInSubsidiaries(oldCode).Guard(
                    MsgGeneralFixedOpen + FieldText(general, GeneralName) + MsgGeneralFixedMiddle + UsedInSubsidiaryAccounts
                        + MsgNotChangeable,
                    GeneralCodeField);
                !v.accepted())
                return v;
        // Looks for the new code, whereas the check above looked for the old one; a failed look-up
        // aborts through RefuseWhenFound.
        if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(GeneralTable, GeneralCodeField, code),
                                        MsgAccountCodeDuplicate, GeneralCodeField);
            !v.accepted())
            return v;
    }
    const QString name = FieldText(general, GeneralName).trimmed();
    if (name.isEmpty())
        return Verdict::Refuse(MsgGeneralNameEmpty, GeneralName);
    // Both sides are trimmed, so a name that differs from the stored one only by outer spaces
    // counts as unchanged and does not collide with its own row. The search covers the whole
    // table, not just the group.
    if (name != general.fieldByName(GeneralName).oldValue().toString().trimmed())
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(GeneralTable, GeneralName, name),
                                        MsgAccountNameDuplicate, GeneralName);
            !v.accepted())
            return v;
    // The trimmed name goes back into the row, so what is stored is the text that was checked.
    general.fieldByName(GeneralName).setValue(name);
    // Comes last, so the user is asked only about a row that has passed every check above.
    return ConfirmRowChanges(general);
}

Verdict GeneralBeforeDelete(TDM_Tables &module, DataSet &general)
{
    // Cleared, so that a refusal before the question leaves no answer from an earlier dialog
    // behind.
    MsgDlgResult = 0;
    if (Verdict v = DefaultCodingGuard(module.Session, MsgNoRightToDeleteDefaultCoding); !v.accepted())
        return v;
    const std::int64_t code = general.value(GeneralCodeField).asInt64();
    const QString name = FieldText(general, GeneralName);
    // The check takes a condition and not a code, so the same call serves a single account here
    // and a whole range in the bulk deletes.
    const TUsedBy documents = module.CheckJobDocuments(SqlCondition::equals(GeneralCodeField, qlonglong(code)));
    // The message ends with the text the check returned, which tells the user where the account is
    // used.
    if (Verdict v = documents.Guard(MsgAccountOpen + name + MsgGeneralInDocuments + MsgLineBreak + documents.Text);
        !v.accepted())
        return v;
    // Subsidiaries block the delete and are not removed along with the general account; they have
    // to go first.
    if (Verdict v = module.GeneralUsedInSubsidiaries(code).Guard(MsgAccountOpen + name + MsgGeneralHasSubsidiaries);
        !v.accepted())
        return v;
    return AskRowDelete();
}

// ---- Subsidiary accounts ----

// The goods item, other than the row itself, that already carries the barcode; none when
// nobody does. The look-up refuses when it failed.
Verdict CheckBarcodeFree(const QString &barcode)
{
    // The query does not leave out the row being saved. It relies on CheckGoodsDetails, which
    // calls it only when the barcode differs from the stored one.
    QSqlQuery query;
    const bool ran = TMethods::OpenSQLQuery(
        query, SqlCondition(QStringLiteral("SELECT S.Sub_Code, G.GenAcc_Name, S.SubAcc_Name, S.Unit_Name "
                                           "FROM Subsidiary_Accounts S LEFT JOIN General_Accounts G "
                                           "ON G.General_Code = S.General_Code WHERE S.Barcode = ? ORDER BY S.Sub_Code"),
                            {barcode}));
    if (!ran)
        return Verdict::Abort();
    if (!query.next())
        return Verdict::Accept();
    // Only the first holder is named, which is the one with the lowest code because of the query's
    // order. The name part joins the general and the subsidiary name with the separator.
    const QString item = FormatMessageText(
        MsgBarcodeTakenItem, {query.value(0).toString(),
                              query.value(1).toString() + GoodsNameSeparator + query.value(2).toString(),
                              query.value(3).toString()});
    // The result is closed here because only its first row was read.
    query.finish();
    return Verdict::Refuse(FormatMessageText(MsgBarcodeTaken, {barcode}) + MsgLineBreak + item, Barcode);
}

// Units, expiry dates and barcodes, which a trading business keeps for every subsidiary account.
Verdict CheckGoodsDetails(TDM_Tables &module, DataSet &sub, std::int64_t code)
{
    if (FieldIsBlank(sub, UnitName))
        return Verdict::Refuse(MsgGoodsUnitEmpty, UnitName);
    const QString oldUnit = sub.fieldByName(UnitName).oldValue().toString();
    // A unit may be filled in where none was stored. Replacing a stored one is refused once
    // documents name the account, since their quantities were entered in the old unit.
    if (!oldUnit.isEmpty() && oldUnit != FieldText(sub, UnitName)) {
        // This looks up the code as typed. If the code was changed too, SubsidiaryBeforePost has
        // already refused unless the old code was free of documents.
        const TUsedBy documents = module.CheckJobDocuments(SubCodeIs(code));
        if (Verdict v = documents.Guard(MsgUnitFixedOpen + FieldText(sub, SubName) + MsgTurnoverIn + documents.Text
                                            + MsgUnitFixedClose,
                                        UnitName);
            !v.accepted())
            return v;
    }
    // The check works on a local copy, and the field is set from it only when the date is valid;
    // an empty date is allowed and skips the check.
    QString expiry = FieldText(sub, ExpireDate).trimmed();
    if (!expiry.isEmpty()) {
        if (!TFarDate::CheckStrDateValid(expiry, Shamsi))
            return Verdict::Refuse(QString(), ExpireDate);
        sub.fieldByName(ExpireDate).setValue(expiry);
    }
    const QString barcode = FieldText(sub, Barcode).trimmed();
    if (!barcode.isEmpty()) {
        // The format is tested before the table is searched, so a malformed barcode costs no query
        // and gets its own message.
        if (!IsValidBarcode(barcode))
            return Verdict::Refuse(MsgBarcodeInvalid, Barcode);
        // An unchanged barcode must skip the search, which would find this very row and refuse it.
        if (barcode != sub.fieldByName(Barcode).oldValue().toString())
            if (Verdict v = CheckBarcodeFree(barcode); !v.accepted())
                return v;
        sub.fieldByName(Barcode).setValue(barcode);
    }
    return Verdict::Accept();
}

bool MoveDetailAccounts(std::int64_t from, std::int64_t to)
{
    // A failure is only returned as false; the hook that calls this turns it into an abort of the
    // row's write.
    return TMethods::ExecuteSQLCommand(SqlCondition(QStringLiteral("UPDATE Detail_Accounts SET Sub_Code = ? WHERE Sub_Code = ?"),
                                                    {qlonglong(to), qlonglong(from)}));
}

bool DeleteDetailAccounts(std::int64_t subCode)
{
    return TMethods::ExecuteSQLCommand(SqlCondition(QStringLiteral("DELETE FROM Detail_Accounts WHERE Sub_Code = ?"),
                                                    {qlonglong(subCode)}));
}

Verdict SubsidiaryBeforePost(TDM_Tables &module, DataSet &sub)
{
    // The general account decides both the range of allowed codes and the scope in which the name
    // must be unique.
    const std::int64_t general = sub.value(GeneralCodeField).asInt64();
    if (FieldIsBlank(sub, SubCodeField))
        return Verdict::Refuse(MsgSubCodeEmpty, SubCodeField);
    const std::int64_t code = sub.value(SubCodeField).asInt64();
    if (Verdict v = CheckCodeInRange(code, SubsidiaryCodeRange(module.Session.CodeLengths(), general), MsgSubRangeOpen, SubCodeField); !v.accepted())
        return v;
    const std::int64_t oldCode = OldCode(sub, SubCodeField);
    // As for general accounts, the look-ups run only for a changed code, and a new row with old
    // code 0 skips the search of documents.
    if (code != oldCode) {
        if (oldCode != 0) {
            // Documents that name the old code block the change. Detail accounts do not, because
            // SubsidiaryInPost moves them to the new code.
            const TUsedBy documents = module.CheckJobDocuments(SubCodeIs(oldCode));
            if (Verdict v = documents.Guard(MsgSubFixedOpen + FieldText(sub, SubName) + MsgTurnoverIn + documents.Text
                                                + MsgNotChangeable,
                                            SubCodeField);
                !v.accepted())
                return v;
        }
        // The code is searched for in the whole table and not just under this general account,
        // since detail accounts are tied to a subsidiary by its code alone.
        if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(SubsidiaryTable, SubCodeField, code),
                                        MsgAccountCodeDuplicate, SubCodeField);
            !v.accepted())
            return v;
    }
    const QString name = FieldText(sub, SubName).trimmed();
    if (name.isEmpty())
        return Verdict::Refuse(MsgSubNameEmpty, SubName);
    // The general account is passed to the search as well, so the same name may stand under two
    // different general accounts.
    if (name != sub.fieldByName(SubName).oldValue().toString())
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(SubsidiaryTable, SubName, GeneralCodeField, name, general),
                                        MsgAccountNameDuplicate, SubName);
            !v.accepted())
            return v;
    sub.fieldByName(SubName).setValue(name);
    // Other kinds of business skip this step, so unit, expiry date and barcode are neither
    // required nor checked for them.
    if (BusinessKind == TradingBusiness)
        if (Verdict v = CheckGoodsDetails(module, sub, code); !v.accepted())
            return v;
    // The question follows the goods checks too, so a Yes is not followed by a refusal from this
    // rule.
    return ConfirmRowChanges(sub);
}

Verdict SubsidiaryBeforeDelete(TDM_Tables &module, DataSet &sub)
{
    // No answer is left over from an earlier dialog if a check below refuses before the question.
    MsgDlgResult = 0;
    if (Verdict v = DefaultCodingGuard(module.Session, MsgNoRightToDeleteDefaultCoding); !v.accepted())
        return v;
    const std::int64_t code = sub.value(SubCodeField).asInt64();
    // Detail accounts are not looked for here, because they do not stop the delete;
    // SubsidiaryInDelete removes them with the row.
    const TUsedBy documents = module.CheckJobDocuments(SubCodeIs(code));
    if (Verdict v = documents.Guard(MsgSubOpen + FieldText(sub, SubName) + MsgTurnoverIn + documents.Text + MsgNotDeletable);
        !v.accepted())
        return v;
    return AskRowDelete();
}

// Detail accounts hang on their subsidiary's code: in the row's own transaction they follow
// a changed code and go with a deleted row.
Verdict SubsidiaryInPost(DataSet &sub)
{
    const std::int64_t oldCode = OldCode(sub, SubCodeField);
    const std::int64_t code = sub.value(SubCodeField).asInt64();
    // Only an edit that really changes a stored code has anything to move. Changing 1205 to 1207
    // gives every detail account under 1205 the code 1207; a new row or an edit of the name alone
    // passes straight on.
    if (sub.state() != DataSet::State::Edit || oldCode == 0 || oldCode == code)
        return Verdict::Accept();
    // An abort here makes the row's write fail as well, so the new code is not stored while the
    // detail accounts still carry the old one.
    return MoveDetailAccounts(oldCode, code) ? Verdict::Accept() : Verdict::Abort();
}

Verdict SubsidiaryInDelete(DataSet &sub)
{
    // Detail accounts that cannot be deleted abort the row's delete, which keeps them from being
    // left without their subsidiary.
    return DeleteDetailAccounts(sub.value(SubCodeField).asInt64()) ? Verdict::Accept() : Verdict::Abort();
}

// The row started from the barcode entry box is done: the box is ready for the next barcode.
void EndBarcodeRow(DataSet &)
{
    // Runs after both a post and a cancel. For a row that was not started from the box the flag is
    // off and the window is not touched.
    if (BarcodeRowPending)
        AskWindows().ReadyBarcodeEntry();
    // Cleared so that the next row, if entered by hand, does not ready the box again.
    BarcodeRowPending = false;
}

// ---- Bulk deletes ----

bool RefuseBulkDelete(const QString &message)
{
    // The result is false in every case, so a caller can show the message and leave in a single
    // return.
    ShowMessageDlg(message, mtError, mbOK);
    return false;
}

bool RunBulkDelete(TDM_Tables &module, const QString &question, const SqlBatch &statements,
                   const QList<int> &refreshGroups)
{
    // The callers finish their checks before this point; after a Yes the statements run without
    // looking at documents or rights again.
    if (ShowMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // The statements are handed over together in the caller's order, which matters when a later
    // one removes rows that an earlier one reads.
    if (!TMethods::ExecuteSQLCommand(statements)) {
        ShowMessageDlg(MsgRowsDeleteFailed, mtError, mbOK);
        return false;
    }
    ShowMessageDlg(MsgRowsDeleted, mtInformation, mbOK);
    // The tables are reloaded only after a successful delete, in the order given, because the SQL
    // above went past the data sets and they still hold the old rows.
    for (int group : refreshGroups)
        module.RefreshTables(group);
    return true;
}

// The first general account of the group that has subsidiary accounts; empty when none.
bool FirstGeneralWithSubsidiaries(std::int64_t groupCode, QString &name)
{
    // The result tells whether the query ran, not whether something was found. With no match, name
    // stays as the caller passed it, so it must come in empty.
    QSqlQuery query;
    if (!TMethods::OpenSQLQuery(query, SqlCondition(QStringLiteral("SELECT G.GenAcc_Name FROM General_Accounts G "
                                                                   "WHERE G.Group_Code = ? AND EXISTS (SELECT 1 FROM "
                                                                   "Subsidiary_Accounts S WHERE S.General_Code = G.General_Code) "
                                                                   "ORDER BY G.General_Code LIMIT 1"),
                                                    {qlonglong(groupCode)})))
        return false;
    if (query.next())
        name = query.value(0).toString();
    query.finish();
    return true;
}

// Documents that name any code of the range; a failed check refuses too.
bool RangeInDocuments(TDM_Tables &module, const SqlCondition &codes, const QString &message)
{
    // A true answer means stop. After a failed check it comes without a message from here, and
    // when documents are found the caller's message is shown first.
    const TUsedBy documents = module.CheckJobDocuments(codes);
    if (documents.Failed)
        return true;
    if (documents.Used)
        RefuseBulkDelete(message);
    return documents.Used;
}

} // namespace

void InstallAccountRules(TDM_Tables &Module)
{
    // Both tables share these two hooks. They hold Module by reference, and the tables they hang
    // on are members of that same object.
    for (DataSet *table : {&Module.Tbl_GeneralAccounts, &Module.Tbl_SubsidiaryAccounts}) {
        table->events.BeforeInsert = CheckEditOnEmptyTable;
        table->events.BeforeEdit = [&Module](DataSet &) {
            return DefaultCodingGuard(Module.Session, MsgNoRightToEditDefaultCoding);
        };
    }
    DataSetEvents &general = Module.Tbl_GeneralAccounts.events;
    general.BeforePost = [&Module](DataSet &table) { return GeneralBeforePost(Module, table); };
    general.BeforeDelete = [&Module](DataSet &table) { return GeneralBeforeDelete(Module, table); };

    DataSetEvents &sub = Module.Tbl_SubsidiaryAccounts.events;
    // A subsidiary account lies in the group of its general account.
    sub.OnNewRecord = [](DataSet &table) {
        // Without a master table, or with an empty one, the group is left unset instead of being
        // read from a row that does not exist.
        if (DataSet *parent = table.master(); parent && !parent->isEmpty())
            table.fieldByName(GroupCodeField).setValue(parent->value(GroupCodeField).value());
    };
    sub.BeforePost = [&Module](DataSet &table) { return SubsidiaryBeforePost(Module, table); };
    // The checks run before the write and the detail accounts move within it, so a refused row has
    // changed nothing in Detail_Accounts.
    sub.InPost = SubsidiaryInPost;
    sub.BeforeDelete = [&Module](DataSet &table) { return SubsidiaryBeforeDelete(Module, table); };
    sub.InDelete = SubsidiaryInDelete;
    sub.AfterPost = [&Module](DataSet &table) {
        // The detail list followed the typed code before the detail accounts were moved to it.
        Module.RefreshTables(9);
        EndBarcodeRow(table);
    };
    // A cancelled row ends the barcode entry just as a saved one does; otherwise the pending flag
    // would carry over to the next row.
    sub.AfterCancel = EndBarcodeRow;
}

bool DeleteAllGeneralAccounts(TDM_Tables &Module, std::int64_t GroupCode)
{
    if (!DefaultCodingGuard(Module.Session, MsgNoRightToDeleteDefaultCoding).accepted())
        return false;
    // The range stands for all codes of the group, because GeneralBeforePost lets a code be saved
    // only inside it. One condition therefore covers every account about to go.
    const TCodeRange range = GeneralCodeRange(Module.Session.CodeLengths(), GroupCode);
    if (RangeInDocuments(Module, SqlCondition::between(GeneralCodeField, qlonglong(range.Low), qlonglong(range.High)),
                         MsgGeneralsInDocuments))
        return false;
    QString withSubsidiaries;
    // A failed look-up stops here, before the empty name could be taken to mean that there are no
    // subsidiaries.
    if (!FirstGeneralWithSubsidiaries(GroupCode, withSubsidiaries))
        return false;
    // One general account with subsidiaries stops the whole delete, and the message names the
    // first of them by code; no part of the group is deleted.
    if (!withSubsidiaries.isEmpty())
        return RefuseBulkDelete(MsgAccountOpen + withSubsidiaries + MsgGeneralHasSubsidiaries);
    return RunBulkDelete(Module, MsgConfirmDeleteAllGenerals,
                         {SqlCondition(QStringLiteral("DELETE FROM General_Accounts WHERE Group_Code = ?"),
                                       {qlonglong(GroupCode)})},
                         {6});
}

bool DeleteAllSubsidiaryAccounts(TDM_Tables &Module, std::int64_t GeneralCode)
{
    if (!DefaultCodingGuard(Module.Session, MsgNoRightToDeleteDefaultCoding).accepted())
        return false;
    const TCodeRange range = SubsidiaryCodeRange(Module.Session.CodeLengths(), GeneralCode);
    // Documents count when they name the general account itself or any subsidiary code in its
    // range, so the two conditions are joined with or. A row that carries only one of the two
    // codes is still found.
    SqlCondition codes = SqlCondition::equals(GeneralCodeField, qlonglong(GeneralCode));
    codes.orElse(SqlCondition::between(SubCodeField, qlonglong(range.Low), qlonglong(range.High)));
    if (RangeInDocuments(Module, codes, MsgSubsidiariesInDocuments))
        return false;
    // Both statements below take the same single value, so they share this list.
    const QVariantList general{qlonglong(GeneralCode)};
    // Detail accounts go first, because their statement finds the codes through
    // Subsidiary_Accounts. In the reverse order the subquery would find nothing and the detail
    // accounts would stay behind without a parent. Group 9, which is also reloaded after a
    // subsidiary is posted, is refreshed because detail rows are deleted too.
    return RunBulkDelete(Module, MsgConfirmDeleteAllSubsidiaries,
                         {SqlCondition(QStringLiteral("DELETE FROM Detail_Accounts WHERE Sub_Code IN "
                                                      "(SELECT Sub_Code FROM Subsidiary_Accounts WHERE General_Code = ?)"),
                                       general),
                          SqlCondition(QStringLiteral("DELETE FROM Subsidiary_Accounts WHERE General_Code = ?"), general)},
                         {11, 9});
}
