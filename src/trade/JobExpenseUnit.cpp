/*
 * Prepares expense rows, searches expenses by party and hands the current expense to the
 * settlement. Accounts are chosen level by level in the target row itself: each pick stores a code
 * there, and the next level reads it back to build its condition, so general must come before
 * subsidiary and subsidiary before detail. One condition serves both the count of accounts on
 * offer and the picker. Fields are filled in the data sets without being posted here, so a false
 * result leaves the caller to cancel what was already written.
 */
#include "trade/JobExpenseUnit.h"

#include <QSqlQuery>

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"
#include "trade/JobSaleUnit.h"

const QString ExpenseCaption = QStringLiteral("فاکتور و سند  هزینه ها");
const QString MsgEnterExpenseHeaderFirst = QStringLiteral("لطفاً نخست مشخصات کلي سند را وارد نماييد!!");
const QString MsgNoExpenseAccount = QStringLiteral("حساب مرتبط تعريف نشده است!");
const QString MsgPickSubAccountFirst = QStringLiteral("نخست حساب معين را تعيين نماييد!");
const QString MsgPartyFoundInDocument = QStringLiteral("طرف حساب « %s » در سند « %d » يافت شد ");

namespace {

// The expense's tables; a depreciation's rows name their accounts alike.
namespace E = Db::Jobs_Expense;
namespace D = Db::Jobs_Expense_Detail;

const QString TaxApplied = QStringLiteral("2");
const QString TaxNotApplied = QStringLiteral("1");

// The first value of a statement's first row; false (the error shown) when it failed.
bool SelectValue(const SqlCondition &statement, QVariant &value)
{
    QSqlQuery q;
    if (!TMethods::OpenSQLQuery(q, statement))
        return false;
    // A statement that ran but gave no row is still a success with an invalid value, so callers
    // test the value as well as the result.
    value = q.next() ? q.value(0) : QVariant();
    return true;
}

// The accounts a level offers under a condition; -1 when the count failed.
std::int64_t AccountsOffered(int level, const SqlCondition &condition)
{
    const QString table = level == 2   ? QStringLiteral("General_Accounts")
                          : level == 3 ? QStringLiteral("Subsidiary_Accounts")
                                       : QStringLiteral("Detail_Accounts");
    // The alias T1 is required: the conditions from ExpenseAccountCondition name their columns
    // through it.
    SqlCondition statement(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" T1 WHERE "));
    statement.append(condition.sql(), condition.values());
    QVariant count;
    if (!SelectValue(statement, count))
        return -1;
    return count.toLongLong();
}

// Any level other than 2 or 3 means detail, as in AccountsOffered and ExpenseAccountCondition; the
// three must agree.
const QString &LevelField(int level)
{
    return level == 2 ? D::General_Code : level == 3 ? D::Sub_Code : D::Detail_Code;
}

} // namespace

// The codes are bound as values, not written into the text: level 3 with general account 12 gives
// "(T1.General_Code = ?)" with 12 bound. Level 2 uses neither code, and level 4 uses only SubCode.
SqlCondition ExpenseAccountCondition(int Level, std::int64_t GeneralCode, std::int64_t SubCode)
{
    if (Level == 2)
        return SqlCondition(QStringLiteral("(T1.Group_Code = 3)"));
    if (Level == 3)
        return SqlCondition(QStringLiteral("(T1.General_Code = ?)"), {qlonglong(GeneralCode)});
    return SqlCondition(QStringLiteral("(T1.Sub_Code = ?)"), {qlonglong(SubCode)});
}

// ---- the expense account ----

TExpenseAccountChoice::TExpenseAccountChoice(DataSet &Target, QString NoAccountMessage)
    : m_target(Target), m_noAccount(std::move(NoAccountMessage))
{
}

// Code 0 means no account chosen and is answered without a query. A lookup result that is not
// above zero counts as having none.
bool TExpenseAccountChoice::HasSubsidiaries(std::int64_t GeneralCode)
{
    return GeneralCode != 0
        && TMethods::TableHasValues(QStringLiteral("Subsidiary_Accounts"), SqlCondition::equals(QStringLiteral("General_Code"), qlonglong(GeneralCode))) > 0;
}

bool TExpenseAccountChoice::HasDetails(std::int64_t SubCode)
{
    return SubCode != 0
        && TMethods::TableHasValues(QStringLiteral("Detail_Accounts"), SqlCondition::equals(QStringLiteral("Sub_Code"), qlonglong(SubCode))) > 0;
}

bool TExpenseAccountChoice::Pick(int Level)
{
    // The row goes into edit before the picker opens, so a row that refuses editing never asks the
    // user for an account.
    if (!m_target.isEditing() && !m_target.edit())
        return false;
    // The parent codes come from the row, not from arguments, so the level above must already be
    // stored there. Level 2 ignores both.
    const SqlCondition condition
        = ExpenseAccountCondition(Level, m_target.value(D::General_Code).asInt64(), m_target.value(D::Sub_Code).asInt64());
    const std::int64_t offered = AccountsOffered(Level, condition);
    // A failed count is kept apart from an empty level: -1 ends quietly here because SelectValue
    // has shown the error, while 0 gets the message below.
    if (offered < 0)
        return false;
    if (offered == 0) {
        ShowMessageDlg(m_noAccount, mtWarning, mbOK);
        return false;
    }
    TPickedAccount picked;
    if (!PickTradeAccount(Level, condition, picked))
        return false;
    // The picker's record has a code for each level, and only the one for the asked level is
    // stored. A code of 0 counts as no pick and leaves the field as it was.
    const std::int64_t code = Level == 2 ? picked.GeneralCode : Level == 3 ? picked.SubCode : picked.DetailCode;
    return code != 0 && m_target.fieldByName(LevelField(Level)).setValue(qlonglong(code));
}

bool TExpenseAccountChoice::ChooseGeneral()
{
    // Read before Pick, which overwrites the field; afterwards the old code could no longer be
    // compared.
    const std::int64_t old = m_target.value(D::General_Code).asInt64();
    if (!Pick(2))
        return false;
    const std::int64_t general = m_target.value(D::General_Code).asInt64();
    // Picking the same general account again keeps the subsidiary and detail already in the row.
    if (general == old)
        return true;
    // The subsidiary and detail of another general account no longer belong to the row.
    m_target.fieldByName(D::Sub_Code).clear();
    m_target.fieldByName(D::Detail_Code).clear();
    // With 10 / 101 / 5 in the row, picking 20 clears 101 and 5, then asks for a subsidiary only
    // if 20 has some. If that is given up the result is false, but 20 is already stored and the
    // old codes are gone, which is why the caller has to cancel.
    return !HasSubsidiaries(general) || ChooseSub();
}

bool TExpenseAccountChoice::ChooseSub()
{
    // Same pattern as ChooseGeneral, one level down: the old code is kept for comparison before
    // Pick replaces it.
    const std::int64_t old = m_target.value(D::Sub_Code).asInt64();
    if (!Pick(3))
        return false;
    const std::int64_t sub = m_target.value(D::Sub_Code).asInt64();
    if (sub == old)
        return true;
    m_target.fieldByName(D::Detail_Code).clear();
    return !HasDetails(sub) || ChooseDetail();
}

bool TExpenseAccountChoice::ChooseDetail()
{
    if (m_target.value(D::Sub_Code).asInt64() == 0) {
        ShowMessageDlg(MsgPickSubAccountFirst, mtInformation, mbOK);
        // True although nothing was picked: the row is unchanged, so the caller has nothing to
        // cancel.
        return true;
    }
    return Pick(4);
}

QString TExpenseAccountChoice::GeneralName() const
{
    QString name;
    // Code 0 skips the lookup and leaves the name empty. SubName and DetailName work the same way.
    if (const std::int64_t code = m_target.value(D::General_Code).asInt64(); code != 0)
        TMethods::GetGenAccountName(code, name);
    return name;
}

QString TExpenseAccountChoice::SubName() const
{
    QString name;
    if (const std::int64_t code = m_target.value(D::Sub_Code).asInt64(); code != 0)
        TMethods::GetSubAccountName(code, name);
    return name;
}

QString TExpenseAccountChoice::DetailName() const
{
    QString name;
    if (const std::int64_t code = m_target.value(D::Detail_Code).asInt64(); code != 0)
        TMethods::GetDetAccountName(code, name);
    return name;
}

// ---- the expense window ----

TExpenseWindow::TExpenseWindow(TDM_Tables &Module)
    : m_module(Module), m_accounts(Module.Tbl_JobExpenseDetail, MsgNoExpenseAccount)
{
}

DataSet &TExpenseWindow::Header() const
{
    return m_module.Tbl_JobExpense;
}

DataSet &TExpenseWindow::Rows() const
{
    return m_module.Tbl_JobExpenseDetail;
}

void TExpenseWindow::FillNewExpense(const QString &Today)
{
    FillNewDocument(Header(), ExpenseDocument(), Today);
}

// The key fields are set before any account is asked for, and each false return leaves a partly
// filled row in insert for the caller to cancel.
bool TExpenseWindow::FillNewRow()
{
    DataSet &header = Header();
    DataSet &rows = Rows();
    if (header.isEmpty()) {
        ShowMessageDlg(MsgEnterExpenseHeaderFirst, mtWarning, mbOK);
        return false;
    }
    const std::int64_t code = header.value(E::Expense_Code).asInt64();
    // The new number follows the highest one in this expense: a highest of 4 gives 5. A negative
    // answer means the lookup failed, and no number may be derived from it.
    const std::int64_t last = TMethods::GetMaxExpenseDetailCode(code);
    if (last < 0)
        return false;
    rows.fieldByName(D::Expense_Code).setValue(qlonglong(code));
    rows.fieldByName(QStringLiteral("Entry_No")).setValue(qlonglong(last + 1));
    rows.fieldByName(D::TaxValueApplied).setValue(TaxNotApplied);
    if (TMethods::TableHasValues(QStringLiteral("General_Accounts")) <= 0) {
        ShowMessageDlg(MsgNoAccountDefined, mtWarning, mbOK);
        return false;
    }
    if (!m_accounts.Pick(2))
        return false;
    // Stricter than the depreciation document: an expense row must have a subsidiary account, so a
    // general account without any is refused.
    if (!TExpenseAccountChoice::HasSubsidiaries(rows.value(D::General_Code).asInt64())) {
        ShowMessageDlg(MsgNoRelatedSubAccount, mtWarning, mbOK);
        return false;
    }
    if (!m_accounts.Pick(3)) {
        ShowMessageDlg(MsgSubAccountNotPicked, mtWarning, mbOK);
        return false;
    }
    // A detail account is offered where the subsidiary has them; giving it up leaves none.
    if (TExpenseAccountChoice::HasDetails(rows.value(D::Sub_Code).asInt64()))
        m_accounts.Pick(4);
    return true;
}

// Works only on a row already in edit or insert; a browsed row is left alone and is not put into
// edit.
void TExpenseWindow::ApplyRowTax(bool Applies)
{
    DataSet &rows = Rows();
    if (!rows.isEditing())
        return;
    rows.fieldByName(D::TaxValueApplied).setValue(Applies ? TaxApplied : TaxNotApplied);
    // Called after the flag is stored, since Applies itself is not passed on: the row is what
    // carries the choice.
    SetRowTaxes(m_module, rows, rows.value(D::Expense_Amount).asInt64(), 1, 0);
}

bool TExpenseWindow::ExpenseReady() const
{
    return DocumentReady(Header(), Rows());
}

bool TExpenseWindow::StartInsertBefore()
{
    if (!ExpenseReady())
        return false;
    // Only the code is remembered, in a variable outside this class; nothing is inserted here.
    // ExpenseReady comes first, so an empty or unfinished expense never sets it.
    InsertBeforeDocCode = int(Header().value(E::Expense_Code).asInt64());
    return true;
}

bool TExpenseWindow::PickPerson(QString &Name)
{
    return PickDocumentPerson(Header(), Name);
}

bool TExpenseWindow::SearchByPerson()
{
    QString name;
    std::int64_t person = 0;
    if (!PickSearchedPerson(person, name))
        return false;
    // MIN over no matching rows still returns one row holding NULL, so a party without expenses
    // shows up as a null value and not as a failed statement.
    QVariant first;
    if (!SelectValue(SqlCondition(QStringLiteral("SELECT MIN(Expense_Code) FROM Jobs_Expense WHERE Person_Code = ?"), {qlonglong(person)}),
                     first))
        return false;
    // An expense that exists in the database but cannot be located in the open header table is
    // reported as not found too. When locate succeeds it has already made that expense current.
    if (first.isNull() || !Header().locate(E::Expense_Code, first.toLongLong())) {
        ShowMessageDlg(FormatMessageText(MsgPartyNotFound, {name}), mtWarning, mbOK);
        return false;
    }
    ShowMessageDlg(FormatMessageText(MsgPartyFoundInDocument, {name, first.toString()}), mtInformation, mbOK);
    return true;
}

// Invoice is filled only when the expense is ready; on false it keeps what it held before.
bool TExpenseWindow::ExpenseToSettle(TSettlementInvoice &Invoice) const
{
    if (!ExpenseReady())
        return false;
    const DataSet &header = Header();
    Invoice.Kind = TSettlementKind::Expense;
    Invoice.Code = header.value(E::Expense_Code).asInt64();
    Invoice.PersonCode = header.value(E::Person_Code).asInt64();
    Invoice.Date = header.value(QStringLiteral("Expense_Date")).asString();
    Invoice.PayableAmount = header.value(QStringLiteral("PayableAmount")).asInt64();
    return true;
}
