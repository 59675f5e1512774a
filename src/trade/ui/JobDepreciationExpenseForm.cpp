/*
 * Builds the window for depreciation expense documents from a table of field descriptions and ties
 * it to the document data set held by m_depreciation. Moving to another document or reloading the
 * data makes Accounts show the account names again. A new document is filled in by afterAction
 * once the navigator has started the insert, and printing is handed to the installed trade windows
 * by document number.
 */
#include "trade/ui/JobDepreciationExpenseForm.h"
#include "data/storage/TableNames.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmUnit.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/SolarDateEdit.h"
#include "trade/TradeWindowRequests.h"

namespace {

constexpr int DepreciationHelpPage = 176;
// References bind without reading the strings, so these do not depend on the table names being
// constructed before this file's globals.
const QString &CodeField = Db::Jobs_Depreciation_Expense::Depreciation_Code;
const QString &GeneralCode = Db::Jobs_Depreciation_Expense::General_Code;
const QString &SubCode = Db::Jobs_Depreciation_Expense::Sub_Code;
const QString SearchCaption = QStringLiteral("جستجو");
const QString CodeCaption = QStringLiteral("شماره سند");

} // namespace

// DM_Tables is dereferenced before the body runs, so the data module must exist before this window
// is created.
TfrmJobDepreciationExpense::TfrmJobDepreciationExpense(QWidget *parent) : TFieldWindow(parent), m_depreciation(*DM_Tables)
{
    // The field names given here are the keys by which the editors are fetched below and the
    // insert focus is chosen, so a renamed field must be changed in each place. Designated
    // initializers have to follow the order in which the members are declared.
    Build({.Name = QStringLiteral("frmJobDepreciationExpense"),
           .Caption = DepreciationCaption,
           .Size = QSize(860, 600),
           .Source = &DM_Tables->DS_JobDepreciation_Expense,
           .Fields = {{.Caption = CodeCaption,
                       .Field = CodeField,
                       .Name = QStringLiteral("DBEditDepreciationCode"),
                       .Section = QStringLiteral("  مشخصات کلی سند هزینه استهلاک"),
                       .ReadOnly = true,
                       .GridTitle = QStringLiteral("کد"),
                       .GridWidth = 50},
                      {.Caption = QStringLiteral("شماره عطف"),
                       .Field = QStringLiteral("Conjunction_No"),
                       .Name = QStringLiteral("DBEditDepreciationConjNo"),
                       .ReadOnly = true,
                       .GridTitle = QStringLiteral("عطف"),
                       .GridWidth = 50},
                      {.Caption = QStringLiteral("تاریخ"),
                       .Field = QStringLiteral("Depreciation_Date"),
                       .Editor = TFieldEditor::Date,
                       .Name = QStringLiteral("DBEditDepreciationDate"),
                       .GridTitle = QStringLiteral("تاريخ")},
                      {.Caption = QStringLiteral("نوع سند"), .Field = QStringLiteral("Doc_Type"), .Name = QStringLiteral("DBEditDocType"), .ReadOnly = true},
                      {.Caption = QStringLiteral("کل"),
                       .Field = GeneralCode,
                       .Name = QStringLiteral("DBEditGenAccCode"),
                       .Width = 110,
                       .Span = 3,
                       .Section = QStringLiteral("  مشخصات حساب هزینه   "),
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("معين"), .Field = SubCode, .Name = QStringLiteral("DBEditSubAccCode"), .Width = 110, .Span = 3, .ReadOnly = true},
                      {.Caption = QStringLiteral("تفصيلي"), .Field = QStringLiteral("Detail_Code"), .Editor = TFieldEditor::None},
                      {.Caption = QStringLiteral("مبلغ هزینه استهلاک:"),
                       .Field = QStringLiteral("Depreciation_Amount"),
                       .Editor = TFieldEditor::Amount,
                       .Name = QStringLiteral("DBEditDepreciationAmount"),
                       .Width = 160,
                       .Span = 3,
                       .GridTitle = QStringLiteral("مبلغ")},
                      {.Caption = QStringLiteral("شرح مستندات و مدارک: "),
                       .Field = QStringLiteral("DepreciationDocuments"),
                       .Editor = TFieldEditor::Memo,
                       .Name = QStringLiteral("DBMemoDepreciationDocuments"),
                       .Span = 3,
                       .GridTitle = QStringLiteral("شرح"),
                       .GridWidth = 200}},
           .PairsPerLine = 3,
           .NavigatorName = QStringLiteral("DBNavJobDepreciation"),
           .GridName = QStringLiteral("DBGridJobDepreciation"),
           .HelpPage = DepreciationHelpPage,
           .InsertFocus = QStringLiteral("Depreciation_Date")});
    // These can be taken only after Build. Each editor is asked for by its field name, not its
    // widget name, and the type must fit the kind described above: SolarDateEdit for Date,
    // AmountEdit for Amount, QLineEdit where no kind is given.
    DBNavJobDepreciation = Navigator;
    DBGridJobDepreciation = Grid;
    DBEditDepreciationDate = editor<SolarDateEdit>(QStringLiteral("Depreciation_Date"));
    DBEditDepreciationAmount = editor<AmountEdit>(QStringLiteral("Depreciation_Amount"));
    DBEditGenAccCode = editor<QLineEdit>(GeneralCode);
    DBEditSubAccCode = editor<QLineEdit>(SubCode);
    // Made before the connections and the first ShowNames below, which use it; showEvent and
    // afterAction rely on it as well.
    Accounts = new TExpenseAccountControls(Fields, m_depreciation.Accounts(), m_depreciation.Document(), this);
    SpeedBtnPrint = addButton(QStringLiteral("SpeedBtnPrint"), QStringLiteral("نمایش سند"));
    SpeedBtnSearch = addButton(QStringLiteral("SpeedBtnSearch"), SearchCaption);

    connect(SpeedBtnPrint, &QPushButton::clicked, this, [this] { print(); });
    // The search goes to a document by its number.
    connect(SpeedBtnSearch, &QPushButton::clicked, this,
            [this] { LocateByCodePrompt(m_depreciation.Document(), CodeField, SearchCaption, CodeCaption); });
    // One signal covers a move to another document, the other a reload of the data; without both,
    // the names of the former accounts could stay on view.
    connect(source(), &DataSource::currentChanged, Accounts, &TExpenseAccountControls::ShowNames);
    connect(source(), &DataSource::dataReset, Accounts, &TExpenseAccountControls::ShowNames);
    // The signals tell only of later changes, so the document that is current now needs its own
    // call.
    Accounts->ShowNames();
}

void TfrmJobDepreciationExpense::showEvent(QShowEvent *event)
{
    // The base class goes first; the names are then read again, as accounts may have changed while
    // the window was hidden.
    TFieldWindow::showEvent(event);
    Accounts->ShowNames();
}

void TfrmJobDepreciationExpense::afterAction(TNavigateBtn button)
{
    DataSet &document = m_depreciation.Document();
    // Goes on only when the insert button really left the document in the Insert state; an insert
    // that did not start must not have the current document filled over.
    if (button != nbInsert || document.state() != DataSet::State::Insert)
        return;
    // When the new document cannot be filled, the insert is given up. The lines after it run in
    // both cases, so the names shown belong to whichever document is then current.
    if (!m_depreciation.FillNew(OpenYearDefaultDate()))
        DropGivenUpChange(document);
    Accounts->ShowNames();
    DBEditDepreciationDate->setFocus();
}

void TfrmJobDepreciationExpense::print()
{
    const DataSet &document = m_depreciation.Document();
    // Without a document there is no number to print, so the button does nothing.
    if (document.isEmpty())
        return;
    // ShowPrintSettings keeps its default of false, so the report options are not offered first.
    TTradePrintRequest request;
    request.Document = TTradeDocument::DepreciationList;
    request.Code = document.value(CodeField).asInt64();
    // The answer is not needed, since Print gives its own message when nothing was printed. The
    // trade windows must be installed by now, or the program stops here.
    AskTradeWindows().Print(request);
}
