#include "data/DmRulesAccDocuments.h"

#include <QSqlDatabase>

#include "common/AmountUnit.h"
#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsLookups.h"
#include "data/MethodsSql.h"
#include "data/ProcedureSupport.h"
#include "data/TableNames.h"
#include "data/TemplateProcedures.h"

const QString MsgAccDocStateEmpty = QStringLiteral("لطفاً وضعيت سند را تعيين نماييد!");
const QString MsgAccDocKindEmpty = QStringLiteral("لطفاً نوع سند را تعيين نماييد!");
const QString MsgAccDocEmpty = QStringLiteral("سند خالي است و قطعي نمي شود!");
const QString MsgAccDocUnbalanced = QStringLiteral("جمع بدهكار و بستانكار سند برابر نيست و سند قطعي نمي شود!");
const QString MsgAccDocTotals = QStringLiteral("جمع بدهكار: %s  جمع بستانكار: %s");
const QString MsgAccDocFinalLocked = QStringLiteral("سند قطعي قابل تغيير يا حذف نيست!");
const QString MsgDebitAndCredit = QStringLiteral("هر رديف سند يا بدهكار است يا بستانكار!");
const QString MsgAmountNegative = QStringLiteral("مبلغ نبايد منفي باشد!");
const QStringList AccDocKinds{QStringLiteral("عادي"), QStringLiteral("افتتاحيه"), QStringLiteral("بستن حسابهاي موقت"),
                              QStringLiteral("اختتاميه")};

namespace {

namespace H = Db::GeneralAcc_Document;
namespace R = Db::DetailAcc_Document;

std::int64_t Number(const DataSet &table, const QString &field)
{
    return table.value(field).asInt64();
}

bool IsFinal(const QString &state)
{
    return state.trimmed() == DocStateFinal;
}

// A document becomes final only with rows whose debits equal their credits, as stored on db.
Verdict CheckFinal(QSqlDatabase db, std::int64_t code)
{
    QVariantList sums;
    bool found = false;
    const QSqlError error = ProcReadRow(
        db,
        SqlCondition(QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(Debit), 0) AS BIGINT), CAST(COALESCE(SUM(Credit), 0) AS BIGINT) "
                                    "FROM DetailAcc_Document WHERE GenDoc_Code = ?"),
                     {qlonglong(code)}),
        sums, found);
    if (error.isValid()) {
        SQLErrorFlag = true;
        LogDatabaseError(error);
        return Verdict::Refuse(StoredProcErrorText + MsgLineBreak + error.text(), H::Doc_Type);
    }
    const std::int64_t debit = sums.value(1).toLongLong();
    const std::int64_t credit = sums.value(2).toLongLong();
    if (sums.value(0).toLongLong() == 0 || (debit == 0 && credit == 0))
        return Verdict::Refuse(MsgAccDocEmpty, H::Doc_Type);
    if (debit != credit)
        return Verdict::Refuse(MsgAccDocUnbalanced + MsgLineBreak
                                   + FormatMessageText(MsgAccDocTotals, {FormatAmount(QStringLiteral(","), debit),
                                                                         FormatAmount(QStringLiteral(","), credit)}),
                               H::Doc_Type);
    return Verdict::Accept();
}

// A final document's stored state, read on db (the header's row as another terminal left it).
Verdict RefuseFinalStored(QSqlDatabase db, std::int64_t code)
{
    QVariantList row;
    bool found = false;
    const QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT Doc_Type FROM GeneralAcc_Document WHERE GenDoc_Code = ?"),
                                                         {qlonglong(code)}),
                                        row, found);
    if (error.isValid()) {
        SQLErrorFlag = true;
        LogDatabaseError(error);
        return Verdict::Refuse(StoredProcErrorText + MsgLineBreak + error.text());
    }
    return found && IsFinal(row.value(0).toString()) ? Verdict::Refuse(MsgAccDocFinalLocked) : Verdict::Accept();
}

Verdict HeaderChecks(TDM_Tables &module, DataSet &header)
{
    const QString state = FieldText(header, H::Doc_Type).trimmed();
    if (!AccDocStates().contains(state))
        return Verdict::Refuse(MsgAccDocStateEmpty, H::Doc_Type);
    header.fieldByName(H::Doc_Type).setValue(state);
    if (FieldIsBlank(header, H::Method))
        return Verdict::Refuse(MsgAccDocKindEmpty, H::Method);
    if (header.value(H::Attachments).isNull())
        header.fieldByName(H::Attachments).setValue(0);
    // The user who made a document is kept with it (such a user is not deleted).
    if (header.state() == DataSet::State::Insert && Number(header, H::User_Code) == 0)
        header.fieldByName(H::User_Code).setValue(int(module.Session.User().CurrentUser));
    if (IsFinal(state) && header.state() != DataSet::State::Insert)
        if (Verdict v = CheckFinal(header.connection(), Number(header, H::GenDoc_Code)); !v.accepted())
            return v;
    if (IsFinal(state) && header.state() == DataSet::State::Insert)
        return Verdict::Refuse(MsgAccDocEmpty, H::Doc_Type);
    return ConfirmRowChanges(header);
}

Verdict RowChecks(DataSet &row)
{
    const std::int64_t general = Number(row, R::General_Code);
    if (general == 0)
        return Verdict::Refuse(MsgGeneralAccountEmpty, R::General_Code);
    const std::int64_t subs = TMethods::TableHasValues(Db::Subsidiary_Accounts::Table,
                                                       SqlCondition::equals(Db::Subsidiary_Accounts::General_Code, qlonglong(general)));
    if (subs < 0)
        return Verdict::Abort();
    if (subs > 0 && Number(row, R::Sub_Code) == 0)
        return Verdict::Refuse(MsgSubAccountEmpty, R::Sub_Code);
    for (const QString &field : {R::Debit, R::Credit})
        if (row.value(field).isNull())
            row.fieldByName(field).setValue(0);
    const std::int64_t debit = Number(row, R::Debit);
    const std::int64_t credit = Number(row, R::Credit);
    if (debit < 0 || credit < 0)
        return Verdict::Refuse(MsgAmountNegative, debit < 0 ? R::Debit : R::Credit);
    if (debit > 0 && credit > 0)
        return Verdict::Refuse(MsgDebitAndCredit, R::Debit);
    if (debit == 0 && credit == 0)
        return Verdict::Refuse(MsgAmountEmpty, R::Debit);
    // The row's group is its general account's, so the group ledger and balance read it.
    QVariantList group;
    if (!TMethods::ReadFirstRow(SqlCondition(QStringLiteral("SELECT Group_Code FROM General_Accounts WHERE General_Code = ?"),
                                             {qlonglong(general)}),
                                group))
        return Verdict::Abort();
    row.fieldByName(R::Group_Code).setValue(group.value(0));
    return ConfirmRowChanges(row);
}

// Wraps a hook: the guard first, then what was there.
void Guard(DataSetEvents::Before &hook, const DataSetEvents::Before &guard)
{
    hook = [guard, next = hook](DataSet &table) {
        if (Verdict v = guard(table); !v.accepted())
            return v;
        return next ? next(table) : Verdict::Accept();
    };
}

} // namespace

const QStringList &AccDocStates()
{
    // Built on first use: the state texts are constants of other units.
    static const QStringList states{DocTypeTemporary, DocStateFinal, DocStateNote};
    return states;
}

const TDocumentTable &AccDocument()
{
    static const TDocumentTable document{TJobDocument::Accounting, H::Table, H::GenDoc_Code, H::Event_Date,
                                         TMethods::GetEventDate, 1, TMethods::GetMaxDocCode};
    return document;
}

void InstallAccDocumentRules(TDM_Tables &Module)
{
    DataSet &header = Module.Tbl_GenAccDocument;
    DataSet &rows = Module.Tbl_DetailAccDocument;
    InstallDocumentHeaderRules(Module, {&AccDocument(), &header, &rows, true,
                                        [&Module](DataSet &table) { return HeaderChecks(Module, table); },
                                        MsgConfirmDocumentDelete, Proc_DeleteAccDocument, {}, 0, {}});
    InstallDocumentRowRules(Module, {&AccDocument(), &header, &rows, RowChecks,
                                     [](DataSet &table) { return RefuseFinalStored(table.connection(), Number(table, R::GenDoc_Code)); },
                                     {}});

    DataSetEvents &h = header.events;
    // A final document stays as it is; what refuses it is its state as stored.
    const auto storedFinal = [](DataSet &table) {
        return IsFinal(table.fieldByName(H::Doc_Type).oldValue().toString()) || IsFinal(FieldText(table, H::Doc_Type))
                   ? Verdict::Refuse(MsgAccDocFinalLocked)
                   : Verdict::Accept();
    };
    Guard(h.BeforeEdit, storedFinal);
    Guard(h.BeforeDelete, storedFinal);
    // The state is checked again where it is written, under the rows as they then are.
    const DataSetEvents::InWrite placed = h.InPost;
    h.InPost = [placed](DataSet &table) {
        if (IsFinal(FieldText(table, H::Doc_Type)))
            if (Verdict v = CheckFinal(table.connection(), Number(table, H::GenDoc_Code)); !v.accepted())
                return v;
        return placed ? placed(table) : Verdict::Accept();
    };

    DataSetEvents &r = rows.events;
    const auto headerFinal = [&header](DataSet &) {
        return !header.isEmpty() && IsFinal(FieldText(header, H::Doc_Type)) ? Verdict::Refuse(MsgAccDocFinalLocked)
                                                                           : Verdict::Accept();
    };
    Guard(r.BeforeInsert, headerFinal);
    Guard(r.BeforeEdit, headerFinal);
    Guard(r.BeforeDelete, headerFinal);
    const DataSetEvents::InWrite closeGap = r.InDelete;
    r.InDelete = [closeGap](DataSet &table) {
        if (Verdict v = RefuseFinalStored(table.connection(), Number(table, R::GenDoc_Code)); !v.accepted())
            return v;
        return closeGap ? closeGap(table) : Verdict::Accept();
    };
}
