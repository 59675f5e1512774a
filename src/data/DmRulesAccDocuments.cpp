#include "data/DmRulesAccDocuments.h"

#include <QSqlDatabase>

#include "common/AmountUnit.h"
#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/ProcedureSupport.h"
#include "data/storage/TableNames.h"
#include "data/storage/TemplateProcedures.h"

const QString MsgAccDocStateEmpty = QStringLiteral("لطفاً وضعيت سند را تعيين نماييد!");
const QString MsgAccDocKindEmpty = QStringLiteral("لطفاً نوع سند را تعيين نماييد!");
const QString MsgAccDocEmpty = QStringLiteral("سند خالي است و قطعي نمي شود!");
const QString MsgAccDocUnbalanced = QStringLiteral("جمع بدهكار و بستانكار سند برابر نيست و سند قطعي نمي شود!");
const QString MsgAccDocTotals = QStringLiteral("جمع بدهكار: %s  جمع بستانكار: %s");
const QString MsgAccDocFinalLocked = QStringLiteral("سند قطعي قابل تغيير يا حذف نيست!");
const QString MsgDebitAndCredit = QStringLiteral("هر رديف سند يا بدهكار است يا بستانكار!");
const QString MsgAmountNegative = QStringLiteral("مبلغ نبايد منفي باشد!");
const QString MsgAccDocGeneralUnknown = QStringLiteral("حساب کل « %s » در سرفصل حسابها وجود ندارد!");
const QString MsgAccDocGeneralHasNoSubs = QStringLiteral("حساب کل « %s » حساب معين ندارد و رديف آن بدون حساب معين ثبت مي شود!");
const QString MsgAccDocSubNotOfGeneral = QStringLiteral("حساب معين « %s » از حسابهاي معين حساب کل « %s » نيست!");
const QString MsgAccDocDetailWithoutSub = QStringLiteral("حساب تفصيلي بدون حساب معين ثبت نمي شود!");
const QString MsgAccDocDetailNotOfSub = QStringLiteral("حساب تفصيلي « %s » از حسابهاي تفصيلي حساب معين « %s » نيست!");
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
// The document is the one its window shows: its code and cross-reference number together (an
// insertion before it at another terminal moves its code, never its cross-reference number), so
// a moved document is refused as moved, never judged by the rows of the one now at its code.
Verdict CheckFinal(QSqlDatabase db, std::int64_t code, const QVariant &conjunction)
{
    QVariantList sums;
    bool found = false;
    const QSqlError error = ProcReadRow(
        db,
        SqlCondition(QStringLiteral("SELECT (SELECT COUNT(*) FROM GeneralAcc_Document WHERE GenDoc_Code = ? AND COALESCE(Conjunction_No, -1) = ?), "
                                    "COUNT(*), CAST(COALESCE(SUM(Debit), 0) AS BIGINT), CAST(COALESCE(SUM(Credit), 0) AS BIGINT) "
                                    "FROM DetailAcc_Document WHERE GenDoc_Code = ?"),
                     {qlonglong(code), conjunction.isNull() ? qlonglong(-1) : conjunction.toLongLong(), qlonglong(code)}),
        sums, found);
    if (error.isValid()) {
        SQLErrorFlag = true;
        LogDatabaseError(error);
        return Verdict::Refuse(StoredProcErrorText + MsgLineBreak + error.text(), H::Doc_Type);
    }
    if (sums.value(0).toLongLong() == 0)
        return Verdict::Refuse(MsgDocumentMovedElsewhere + MsgLineBreak + MsgDocumentMovedReadAgain);
    const std::int64_t debit = sums.value(2).toLongLong();
    const std::int64_t credit = sums.value(3).toLongLong();
    if (sums.value(1).toLongLong() == 0 || (debit == 0 && credit == 0))
        return Verdict::Refuse(MsgAccDocEmpty, H::Doc_Type);
    if (debit != credit)
        return Verdict::Refuse(MsgAccDocUnbalanced + MsgLineBreak
                                   + FormatMessageText(MsgAccDocTotals, {FormatAmount(QStringLiteral(","), debit),
                                                                         FormatAmount(QStringLiteral(","), credit)}),
                               H::Doc_Type);
    return Verdict::Accept();
}

Verdict CheckFinal(DataSet &header)
{
    return CheckFinal(header.connection(), Number(header, H::GenDoc_Code), header.value(H::Conjunction_No).value());
}

// Whether the document's stored state is final, read on db (the header's row as another terminal
// left it) under the document numbering's lock: a document being made final at another terminal
// holds it until its state is committed, so no change of the document or its rows slips in
// beside it.
QSqlError ReadStoredFinal(QSqlDatabase &db, std::int64_t code, bool &final)
{
    final = false;
    if (QSqlError error = LockJobDocumentNumbering(db, TJobDocument::Accounting); error.isValid())
        return error;
    QVariantList row;
    bool found = false;
    const QSqlError error = ProcReadRow(db, SqlCondition(QStringLiteral("SELECT Doc_Type FROM GeneralAcc_Document WHERE GenDoc_Code = ?"),
                                                         {qlonglong(code)}),
                                        row, found);
    final = found && IsFinal(row.value(0).toString());
    return error;
}

Verdict RefuseFinalStored(QSqlDatabase db, std::int64_t code)
{
    bool final = false;
    if (const QSqlError error = ReadStoredFinal(db, code, final); error.isValid()) {
        SQLErrorFlag = true;
        LogDatabaseError(error);
        return Verdict::Refuse(StoredProcErrorText + MsgLineBreak + error.text());
    }
    return final ? Verdict::Refuse(MsgAccDocFinalLocked) : Verdict::Accept();
}

// The whole document with its rows, unless it is final as stored.
QSqlError DeleteAccDocument(QSqlDatabase &db, std::int64_t code)
{
    bool final = false;
    if (QSqlError error = ReadStoredFinal(db, code, final); error.isValid())
        return error;
    return final ? ProcRefusal(MsgAccDocFinalLocked) : Proc_DeleteAccDocument(db, code);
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
        if (Verdict v = CheckFinal(header); !v.accepted())
            return v;
    if (IsFinal(state) && header.state() == DataSet::State::Insert)
        return Verdict::Refuse(MsgAccDocEmpty, H::Doc_Type);
    return ConfirmRowChanges(header);
}

// The row's accounts as the chart holds them: a general account that exists; its subsidiary
// when it has subsidiaries, and none when it has none; a subsidiary of that general account; a
// detail account only under a subsidiary, and one of that subsidiary. The row takes its group
// from its general account, so the group ledger and balance read it.
Verdict CheckRowChart(DataSet &row)
{
    const std::int64_t general = Number(row, R::General_Code);
    const std::int64_t sub = Number(row, R::Sub_Code);
    const std::int64_t detail = Number(row, R::Detail_Code);
    if (general == 0)
        return Verdict::Refuse(MsgGeneralAccountEmpty, R::General_Code);
    QVariantList chart;
    if (!TMethods::ReadFirstRow(SqlCondition(QStringLiteral("SELECT (SELECT Group_Code FROM General_Accounts WHERE General_Code = ?), "
                                               "(SELECT COUNT(*) FROM General_Accounts WHERE General_Code = ?), "
                                               "(SELECT COUNT(*) FROM Subsidiary_Accounts WHERE General_Code = ?), "
                                               "(SELECT COUNT(*) FROM Subsidiary_Accounts WHERE General_Code = ? AND Sub_Code = ?), "
                                               "(SELECT COUNT(*) FROM Detail_Accounts WHERE Sub_Code = ? AND Detail_Code = ?)"),
                                {qlonglong(general), qlonglong(general), qlonglong(general), qlonglong(general), qlonglong(sub),
                                 qlonglong(sub), qlonglong(detail)}),
                   chart))
        return Verdict::Abort();
    const QString generalText = QString::number(general);
    if (chart.value(1).toLongLong() == 0)
        return Verdict::Refuse(FormatMessageText(MsgAccDocGeneralUnknown, {generalText}), R::General_Code);
    const bool hasSubs = chart.value(2).toLongLong() > 0;
    if (hasSubs && sub == 0)
        return Verdict::Refuse(MsgSubAccountEmpty, R::Sub_Code);
    if (!hasSubs && sub != 0)
        return Verdict::Refuse(FormatMessageText(MsgAccDocGeneralHasNoSubs, {generalText}), R::Sub_Code);
    if (sub != 0 && chart.value(3).toLongLong() == 0)
        return Verdict::Refuse(FormatMessageText(MsgAccDocSubNotOfGeneral, {QString::number(sub), generalText}), R::Sub_Code);
    if (detail != 0 && sub == 0)
        return Verdict::Refuse(MsgAccDocDetailWithoutSub, R::Detail_Code);
    if (detail != 0 && chart.value(4).toLongLong() == 0)
        return Verdict::Refuse(FormatMessageText(MsgAccDocDetailNotOfSub, {QString::number(detail), QString::number(sub)}),
                               R::Detail_Code);
    row.fieldByName(R::Group_Code).setValue(chart.value(0));
    return Verdict::Accept();
}

Verdict RowChecks(DataSet &row)
{
    if (Verdict v = CheckRowChart(row); !v.accepted())
        return v;
    // Whole money within the edge every report's sums stay exact under, on either engine.
    std::int64_t debit = 0;
    std::int64_t credit = 0;
    for (auto [field, amount] : {std::pair{&R::Debit, &debit}, std::pair{&R::Credit, &credit}}) {
        if (row.value(*field).isNull())
            row.fieldByName(*field).setValue(0);
        if (Verdict v = CheckRowAmount(row, *field, *amount); !v.accepted())
            return v;
    }
    if (debit < 0 || credit < 0)
        return Verdict::Refuse(MsgAmountNegative, debit < 0 ? R::Debit : R::Credit);
    if (debit > 0 && credit > 0)
        return Verdict::Refuse(MsgDebitAndCredit, R::Debit);
    if (debit == 0 && credit == 0)
        return Verdict::Refuse(MsgAmountEmpty, R::Debit);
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
                                        MsgConfirmDocumentDelete, DeleteAccDocument, {}, 0, {}});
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
    // A document another terminal has made final meanwhile is not changed from a window that
    // still shows it otherwise: its stored state is read where it is written, under the lock.
    const DataSetEvents::InWrite shown = h.InPostStart;
    h.InPostStart = [shown](DataSet &table) {
        if (Verdict v = shown ? shown(table) : Verdict::Accept(); !v.accepted())
            return v;
        if (table.state() != DataSet::State::Edit)
            return Verdict::Accept();
        return RefuseFinalStored(table.connection(), Number(table, H::GenDoc_Code));
    };
    // The state is checked again where it is written, under the rows as they then are.
    const DataSetEvents::InWrite placed = h.InPost;
    h.InPost = [placed](DataSet &table) {
        if (IsFinal(FieldText(table, H::Doc_Type)))
            if (Verdict v = CheckFinal(table); !v.accepted())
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
