/*
 * Fills in new accounting documents and rows, leads the choice of accounts down the levels, and
 * builds the statements and messages that document lists and reports start from. FillNewRow
 * numbers a row and hands over to ChooseFrom, which asks the picker level by level, each time
 * narrowed by LevelCondition to the account just written into the row. The methods work on the
 * current records of the module's two document tables, so the right record must be current before
 * a call. Posting or cancelling the row is left to the caller.
 */
#include "accounting/AccDocumentUnit.h"

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesAccDocuments.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"

const QString AccDocumentCaption = QStringLiteral("اسناد حسابداري");
const QString MsgEnterAccDocFirst = QStringLiteral("لطفاً نخست مشخصات کلي سند را وارد نماييد!!");
const QString MsgAccDocNotFound = QStringLiteral("سند شماره « %d » وجود ندارد!");
const QString MsgNoAccountsDefined = QStringLiteral("هيچ حسابي تعريف نشده است!");

const QString MsgDocRangeOpen = QStringLiteral("محدوده اسناد (");
const QString MsgDocRangeTo = QStringLiteral(" تا ");
const QString MsgDocRangeClose = QStringLiteral(") وجود ندارد يا خالي است!");
const QString MsgNoLedgerDocument = QStringLiteral("سند کلی وجود ندارد");
const QString CaptionShowConjunctionNo = QStringLiteral("نمایش شماره عطف سند");

namespace {

namespace H = Db::GeneralAcc_Document;
namespace R = Db::DetailAcc_Document;

// Anything but 2 or 3 falls to the detail account, so callers must keep level within 2 to 4.
// LevelTable splits the same way, and the two must change together: pick looks for a field from
// here in a table from there.
const QString &LevelField(int level)
{
    return level == 2 ? R::General_Code : level == 3 ? R::Sub_Code : R::Detail_Code;
}

const QString &LevelTable(int level)
{
    return level == 2 ? Db::General_Accounts::Table : level == 3 ? Db::Subsidiary_Accounts::Table : Db::Detail_Accounts::Table;
}

// How many accounts a level offers under a condition on T1; -1 when the count failed.
std::int64_t Offered(int level, const SqlCondition &condition)
{
    // The alias has to be T1, the name that LevelCondition and pick write their conditions
    // against.
    SqlCondition count(QStringLiteral("SELECT COUNT(*) FROM ") + LevelTable(level) + QStringLiteral(" T1"));
    count.append(condition.whereClause(), condition.values());
    QVariantList found;
    return TMethods::ReadFirstRow(count, found) ? found.value(0).toLongLong() : -1;
}

} // namespace

// Module is kept by reference and must outlive this object. An empty Picker is accepted and makes
// every pick fail.
TAccDocumentWindow::TAccDocumentWindow(TDM_Tables &Module, TAccDocAccountPicker Picker)
    : m_module(Module), m_picker(std::move(Picker))
{
}

DataSet &TAccDocumentWindow::Header() const
{
    return m_module.Tbl_GenAccDocument;
}

DataSet &TAccDocumentWindow::Rows() const
{
    return m_module.Tbl_DetailAccDocument;
}

// The free function fills the header first, then kind, attachments and user are set. The :: is
// needed because the plain name finds this member, which takes other arguments. AccDocKinds must
// have an entry for first().
void TAccDocumentWindow::FillNewDocument(const QString &Today)
{
    DataSet &header = Header();
    ::FillNewDocument(header, AccDocument(), Today);
    header.fieldByName(H::Method).setValue(AccDocKinds.first());
    header.fieldByName(H::Attachments).setValue(0);
    header.fieldByName(H::User_Code).setValue(int(m_module.Session.User().CurrentUser));
}

bool TAccDocumentWindow::FillNewRow()
{
    DataSet &header = Header();
    DataSet &rows = Rows();
    if (header.isEmpty()) {
        ShowMessageDlg(MsgEnterAccDocFirst, mtWarning, mbOK);
        return false;
    }
    // The number follows the highest stored one, not the row count, so gaps cause no duplicates:
    // entries 1, 2 and 5 give 6. COALESCE turns the NULL of a document without rows into 0, so its
    // first row gets 1.
    const std::int64_t code = header.value(H::GenDoc_Code).asInt64();
    QVariantList last;
    if (!TMethods::ReadFirstRow(SqlCondition(QStringLiteral("SELECT COALESCE(MAX(Entry_No), 0) FROM DetailAcc_Document "
                                                            "WHERE GenDoc_Code = ?"),
                                             {qlonglong(code)}),
                                last))
        return false;
    rows.fieldByName(R::GenDoc_Code).setValue(qlonglong(code));
    rows.fieldByName(R::Entry_No).setValue(qlonglong(last.value(0).toLongLong() + 1));
    rows.fieldByName(R::Debit).setValue(0);
    rows.fieldByName(R::Credit).setValue(0);
    // Tested before the picker is asked, so that the user hears a reason; pick itself refuses
    // without a message.
    if (Offered(2, SqlCondition()) <= 0) {
        ShowMessageDlg(MsgNoAccountsDefined, mtWarning, mbOK);
        return false;
    }
    return ChooseFrom(2);
}

// Reads the codes now in the row, so the level above must be written first: with General_Code 12
// chosen, level 3 gives T1.General_Code = 12. Level 2 has nothing above it and gets an empty
// condition.
SqlCondition TAccDocumentWindow::LevelCondition(int Level) const
{
    const DataSet &rows = Rows();
    if (Level == 3)
        return SqlCondition(QStringLiteral("T1.General_Code = ?"), {qlonglong(rows.value(R::General_Code).asInt64())});
    if (Level == 4)
        return SqlCondition(QStringLiteral("T1.Sub_Code = ?"), {qlonglong(rows.value(R::Sub_Code).asInt64())});
    return SqlCondition();
}

bool TAccDocumentWindow::pick(int Level)
{
    DataSet &rows = Rows();
    if (!rows.isEditing() && !rows.edit())
        return false;
    std::int64_t code = 0;
    // A missing picker, a refusal and a code of 0 or less all end here with the row's old account
    // unchanged.
    if (!m_picker || !m_picker(Level, LevelCondition(Level), code) || code <= 0)
        return false;
    // Only an account of the condition is taken, whatever the picker answered.
    SqlCondition mine = LevelCondition(Level);
    // If 305 is answered for level 3 under general account 12, the count asks for General_Code =
    // 12 and Sub_Code = 305 together; 0 means 305 is not an account of 12.
    mine.andAlso(SqlCondition(QStringLiteral("T1.") + LevelField(Level) + QStringLiteral(" = ?"), {qlonglong(code)}));
    if (Offered(Level, mine) <= 0)
        return false;
    return rows.fieldByName(LevelField(Level)).setValue(qlonglong(code));
}

// Each pass writes one level and the next pass filters by it. Giving up can leave the row half
// changed: if a new general account is taken and its subsidiary refused, the result is false with
// the new General_Code already written and the levels below cleared.
bool TAccDocumentWindow::ChooseFrom(int Level)
{
    DataSet &rows = Rows();
    for (int level = Level; level <= 4; ++level) {
        if (level > Level && Offered(level, LevelCondition(level)) <= 0)
            return true; // the chosen account has no accounts below it
        // Read before pick overwrites the field, as the test for an unchanged account needs the
        // former code.
        const std::int64_t old = rows.value(LevelField(level)).asInt64();
        if (!pick(level))
            return level == 4; // a row may do without a detail account
        if (rows.value(LevelField(level)).asInt64() == old && level == Level && old != 0)
            return true; // the same account again: the levels below stay
        // The lower codes belong to the former account. Clearing them before the next pass keeps
        // an old subsidiary from staying under a new general account when the choice ends early.
        for (int below = level + 1; below <= 4; ++below)
            rows.fieldByName(LevelField(below)).clear();
    }
    return true;
}

// A row without the account gives an empty name and no query; otherwise the name is looked up at
// each call. SubName and DetailName work alike.
QString TAccDocumentWindow::GeneralName() const
{
    QString name;
    if (const std::int64_t code = Rows().value(R::General_Code).asInt64(); code != 0)
        TMethods::GetGenAccountName(code, name);
    return name;
}

QString TAccDocumentWindow::SubName() const
{
    QString name;
    if (const std::int64_t code = Rows().value(R::Sub_Code).asInt64(); code != 0)
        TMethods::GetSubAccountName(code, name);
    return name;
}

QString TAccDocumentWindow::DetailName() const
{
    QString name;
    if (const std::int64_t code = Rows().value(R::Detail_Code).asInt64(); code != 0)
        TMethods::GetDetAccountName(code, name);
    return name;
}

// Positive when debit is larger: totals of 500 and 300 give 200, and a balanced document gives 0.
// The header's total fields are used; the rows are not summed here.
std::int64_t TAccDocumentWindow::Difference() const
{
    const DataSet &header = Header();
    return header.value(H::Total_Debit).asInt64() - header.value(H::Total_Credit).asInt64();
}

// Creates nothing: it only notes the current document's code in InsertBeforeDocCode, which lives
// outside this class. The header must be out of edit and not empty, so that there is a settled
// document to go before.
bool TAccDocumentWindow::StartInsertBefore()
{
    DataSet &header = Header();
    if (header.isEditing() || header.isEmpty()) {
        ShowMessageDlg(MsgDocumentNotPosted, mtWarning, mbOK);
        return false;
    }
    InsertBeforeDocCode = int(header.value(H::GenDoc_Code).asInt64());
    return true;
}

// A successful locate leaves the header table on the found document. Codes of 0 or less skip the
// search and get the same message.
bool TAccDocumentWindow::GoToDocument(std::int64_t Code)
{
    if (Code > 0 && Header().locate(H::GenDoc_Code, qlonglong(Code)))
        return true;
    ShowMessageDlg(FormatMessageText(MsgAccDocNotFound, {QString::number(Code)}), mtWarning, mbOK);
    return false;
}

// Bounds are printed as given, so an open bound shows as 0.
QString EmptyDocRangeMessage(std::int64_t First, std::int64_t Last)
{
    return MsgDocRangeOpen + QString::number(First) + MsgDocRangeTo + QString::number(Last) + MsgDocRangeClose;
}

SqlCondition DocumentRangeStatement(TReportType RpType, std::int64_t First, std::int64_t Last)
{
    return AccountingLedgerStatement(AccDocumentParams(RpType, First, Last));
}

// The sign of Balance picks the side: balances of -300, 200 and 100 in one ledger document give
// SumDebit 300 and SumCredit 300. Negative balances are negated so that both columns come out
// positive.
SqlCondition LedgerDocsListStatement()
{
    namespace L = Db::LedgerDocs;
    // The totals of a ledger document as it prints them: each account's net on its side.
    return SqlCondition(QStringLiteral("SELECT %1, %2, %3, %4, CAST(SUM(CASE WHEN %5 < 0 THEN -%5 ELSE 0 END) AS BIGINT) AS SumDebit, "
                                       "CAST(SUM(CASE WHEN %5 > 0 THEN %5 ELSE 0 END) AS BIGINT) AS SumCredit "
                                       "FROM %6 GROUP BY %1, %2, %3, %4 ORDER BY %1")
                            .arg(L::LedgerDoc_Code, L::LedgerDoc_Date, L::FromGenDocCode, L::ToGenDocCode, L::Balance, L::Table));
}

bool StatementHasRows(const SqlCondition &Statement)
{
    // The statement becomes a subquery and its values go along, so its placeholders stay matched.
    // For an empty statement the probe is built but not run, because isEmpty is tested first
    // below.
    SqlCondition probe(QStringLiteral("SELECT COUNT(*) FROM (") + Statement.sql() + QStringLiteral(") T"), Statement.values());
    QVariantList found;
    return !Statement.isEmpty() && TMethods::ReadFirstRow(probe, found) && found.value(0).toLongLong() > 0;
}
