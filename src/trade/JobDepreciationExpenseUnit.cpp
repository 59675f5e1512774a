/*
 * Fills a freshly inserted depreciation document: the shared document defaults go in first, then
 * the expense account is picked from general down to detail. The account choice is bound to the
 * same table, so each pick is stored in the document itself, and the next level is narrowed by the
 * code just stored.
 */
#include "trade/JobDepreciationExpenseUnit.h"

#include "common/MessageDlgUnit.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"
#include "data/MethodsLookups.h"
#include "trade/JobSaleUnit.h"

const QString DepreciationCaption = QStringLiteral("ثبت هزینه استهلاک");
const QString MsgNoDepreciationAccount = QStringLiteral("حساب مرتبط تعریف نشده است!");

TDepreciationWindow::TDepreciationWindow(TDM_Tables &Module)
    : m_module(Module), m_accounts(Module.Tbl_JobDepreciation_Expense, MsgNoDepreciationAccount)
{
}

DataSet &TDepreciationWindow::Document() const
{
    return m_module.Tbl_JobDepreciation_Expense;
}

bool TDepreciationWindow::FillNew(const QString &Today)
{
    DataSet &document = Document();
    FillNewDocument(document, DepreciationDocument(), Today);
    if (TMethods::TableHasValues(QStringLiteral("General_Accounts")) <= 0) {
        ShowMessageDlg(MsgNoAccountDefined, mtWarning, mbOK);
        return false;
    }
    if (!m_accounts.Pick(2))
        return false;
    // A general account without subsidiaries is enough; where it has them one is chosen, and a detail where there are some.
    if (!TExpenseAccountChoice::HasSubsidiaries(document.value(QStringLiteral("General_Code")).asInt64()))
        return true;
    if (!m_accounts.Pick(3))
        return false;
    // The result of this pick is ignored: giving up the detail account still leaves a filled
    // document.
    if (TExpenseAccountChoice::HasDetails(document.value(QStringLiteral("Sub_Code")).asInt64()))
        m_accounts.Pick(4);
    return true;
}
