/*
 * Builds and runs three dialogs over accounting documents: a range of them, a search, and the
 * ledger documents with their rows. Each checks its input, turns it into a statement and hands
 * that, with the columns to suit, to a TStatementGrid, which drops its old rows and opens the new
 * ones. Printing does not use the grid's rows as its source: it passes document numbers or search
 * parameters to the report functions. For this the search and ledger dialogs remember what was
 * last asked for, while the range dialog reads its boxes again. The search can also pass a found
 * document number to its caller's callback, and closes when that succeeds.
 */
#include "accounting/ui/AccDocServicesForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <limits>

#include "accounting/AccDocumentUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "common/ui/FieldTable.h"
#include "common/ui/DataWindowUi.h"
#include "common/ui/NumberBox.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountingReports.h"
#include "data/storage/TableNames.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/ui/LatinDigitInput.h"
#include "reports/printing/RpAccDocumentUnit.h"

namespace {

const QString MsgNothingFound = QStringLiteral("موردي يافت نشد!");
constexpr int SearchAccDocumentsHelpPage = 190; // the guide's section on browsing and searching documents

// Fills the two flags with true for each column, so the lists below state only field, title, width
// and format. A column is plain text unless it asks for another format, as the debit and credit
// columns do.
DBGridColumn column(const QString &field, const QString &title, int width, DBGridFormat format = DBGridFormat::Text)
{
    return DBGridColumn{field, title, width, true, true, format};
}

// One column list per form of display. The fields named here must be present in the rows of the
// statement shown with them, so a list and its statement have to be changed together.
QList<DBGridColumn> DocumentColumns()
{
    namespace V = Db::View_DisplayDocument;
    return {column(V::GenDoc_Code, QStringLiteral("سند"), 50), column(V::Event_Date, QStringLiteral("تاريخ"), 85),
            column(V::Entry_No, QStringLiteral("رديف"), 45), column(V::General_Code, QStringLiteral("کل"), 70),
            column(V::GenAcc_Name, QStringLiteral("نام حساب کل"), 140), column(V::Sub_Code, QStringLiteral("كد معين"), 80),
            column(V::SubAcc_Name, QStringLiteral("نام حساب معين"), 140), column(V::Detail_Code, QStringLiteral("کد تفصيلي"), 80),
            column(V::DetAcc_Name, QStringLiteral("نام تفصيلي"), 120),
            column(V::Event_Description, QStringLiteral("شرح رديف"), 180),
            column(V::Debit, QStringLiteral("بدهكار"), 100, DBGridFormat::Amount),
            column(V::Credit, QStringLiteral("بستانكار"), 100, DBGridFormat::Amount)};
}

// The classified form has one code and one name column plus a level, where the plain form above
// has separate columns for general, subsidiary and detail accounts.
QList<DBGridColumn> ClassifiedColumns()
{
    namespace V = Db::View_ClassifiedAccDocument;
    return {column(V::GenDoc_Code, QStringLiteral("سند"), 50), column(V::AccLevel, QStringLiteral("سطح"), 40),
            column(V::AccCode, QStringLiteral("كد"), 90), column(V::AccName, QStringLiteral("نام حساب"), 220),
            column(V::Event_Description, QStringLiteral("شرح رديف"), 200),
            column(V::Debit, QStringLiteral("بدهكار"), 110, DBGridFormat::Amount),
            column(V::Credit, QStringLiteral("بستانكار"), 110, DBGridFormat::Amount)};
}

QList<DBGridColumn> ListColumns()
{
    namespace G = Db::GeneralAcc_Document;
    return {column(G::GenDoc_Code, QStringLiteral("شماره"), 60), column(G::Conjunction_No, QStringLiteral("عطف"), 60),
            column(G::Event_Date, QStringLiteral("تاريخ"), 85), column(G::Method, QStringLiteral("نوع سند"), 110),
            column(G::Doc_Type, QStringLiteral("وضعيت"), 80),
            column(G::Total_Debit, QStringLiteral("بدهكار"), 110, DBGridFormat::Amount),
            column(G::Total_Credit, QStringLiteral("بستانكار"), 110, DBGridFormat::Amount),
            column(G::Description, QStringLiteral("شرح"), 240)};
}

// These field names are written out instead of taken from a table's constants. GenDoc_Code is
// needed beyond display: GoToFound reads it from the current row to know which document to open.
QList<DBGridColumn> SearchColumns()
{
    return {column(QStringLiteral("GenDoc_Code"), QStringLiteral("سند"), 50),
            column(QStringLiteral("Conjunction_No"), QStringLiteral("عطف"), 50),
            column(QStringLiteral("Event_Date"), QStringLiteral("تاريخ"), 85),
            column(QStringLiteral("Method"), QStringLiteral("نوع سند"), 90),
            column(QStringLiteral("Entry_No"), QStringLiteral("رديف"), 45),
            column(QStringLiteral("AccountCode"), QStringLiteral("کد حساب"), 90),
            column(QStringLiteral("AccountName"), QStringLiteral("نام حساب"), 150),
            column(QStringLiteral("Debit"), QStringLiteral("بدهكار"), 100, DBGridFormat::Amount),
            column(QStringLiteral("Credit"), QStringLiteral("بستانكار"), 100, DBGridFormat::Amount),
            column(QStringLiteral("Event_Description"), QStringLiteral("شرح"), 200)};
}

QList<DBGridColumn> LedgerDocColumns()
{
    namespace L = Db::LedgerDocs;
    return {column(L::LedgerDoc_Code, QStringLiteral("شماره سند کل"), 80), column(L::LedgerDoc_Date, QStringLiteral("تاريخ سند کل"), 90),
            column(L::FromGenDocCode, QStringLiteral("از سند"), 70), column(L::ToGenDocCode, QStringLiteral("تا سند"), 70),
            column(L::SumDebit, QStringLiteral("بدهکار"), 120, DBGridFormat::Amount),
            column(L::SumCredit, QStringLiteral("بستانکار"), 120, DBGridFormat::Amount)};
}

// The two net amounts are named by literals, while the other fields use the ledger constants.
QList<DBGridColumn> LedgerRowColumns()
{
    namespace L = Db::LedgerDocs;
    return {column(L::LedgerDoc_Code, QStringLiteral("سند کل"), 60), column(L::General_Code, QStringLiteral("کد حساب"), 90),
            column(L::GenAcc_Name, QStringLiteral("نام حساب"), 220),
            column(QStringLiteral("NetDebit"), QStringLiteral("بدهکار"), 120, DBGridFormat::Amount),
            column(QStringLiteral("NetCredit"), QStringLiteral("بستانکار"), 120, DBGridFormat::Amount)};
}

// Shared by the boxes for document numbers, amounts and account codes, so it sets no limit of its
// own. The limit and the refusal come later, when the box is read with ReadWholeNumberBox.
QLineEdit *numberEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    AcceptLocalDigits(edit);
    return edit;
}

// The dialogs use the same object name for their print button; a lookup by name therefore has to
// start from the dialog concerned.
QPushButton *printButton(QWidget *parent)
{
    return NamedButton(QStringLiteral("BitBtnPrint"), QStringLiteral("چاپ"), parent);
}

QCheckBox *printSetupBox(QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("نمايش تنظيمات چاپ"), parent);
    box->setObjectName(QStringLiteral("ChkShowPrintSetup"));
    return box;
}

// Document numbers are whole 32-bit values.
const TNumberBox DocumentNumber{.Largest = std::numeric_limits<std::int32_t>::max()};

// The range of two number boxes; false (said, the box focused) when one of them is no number.
bool ReadRange(QLineEdit *from, QLineEdit *to, std::int64_t &first, std::int64_t &last)
{
    // The second box is read only when the first was accepted, so at most one box is refused at a
    // time. On false the caller must not use the two numbers, as one may already be filled.
    return ReadWholeNumberBox(from, first, DocumentNumber) && ReadWholeNumberBox(to, last, DocumentNumber);
}

} // namespace

// The data set and its source belong to this object, while the grid belongs to the dialog, which
// places it in its own layout. DM_Tables must exist before a dialog is built, because the
// connection is taken from it here. The grid starts without columns; they arrive with the first
// Show.
TStatementGrid::TStatementGrid(const QString &Name, QWidget *Parent) : QObject(Parent)
{
    m_rows = new DataSet(DM_Tables->Tbl_GenAccDocument.connection(), Name + QStringLiteral("Rows"), this);
    m_source = new DataSource(m_rows, this);
    Grid = ReadOnlyGrid(m_source, Name, {}, Parent);
}

bool TStatementGrid::Show(const SqlCondition &Statement, const QList<DBGridColumn> &Columns)
{
    // The old rows are closed first, so statement and columns are exchanged while nothing is open.
    // After a failed open the rows of the earlier statement are gone too, and callers that test
    // isActive do not act on them.
    m_rows->close();
    m_rows->setSql(Statement);
    Grid->setColumns(Columns);
    return m_rows->open();
}

// ---- a range of documents ----

TFrmDisplayDocs::TFrmDisplayDocs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDisplayDocs"));
    setWindowTitle(QStringLiteral("نمايش محدوده اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 600);
    EditFromDoc = numberEdit(QStringLiteral("EditFromDoc"), this);
    EditToDoc = numberEdit(QStringLiteral("EditToDoc"), this);
    RadDocument = new QRadioButton(QStringLiteral("سند حسابداري"), this);
    RadDocument->setObjectName(QStringLiteral("RadDocument"));
    // One form is chosen from the start, so Display and Print have a type without a click on the
    // radio buttons.
    RadDocument->setChecked(true);
    RadClassified = new QRadioButton(QStringLiteral("سند طبقه بندي شده"), this);
    RadClassified->setObjectName(QStringLiteral("RadClassified"));
    RadList = new QRadioButton(QStringLiteral("ليست اسناد"), this);
    RadList->setObjectName(QStringLiteral("RadList"));
    ChkShowConjunctionNo = new QCheckBox(CaptionShowConjunctionNo, this);
    ChkShowConjunctionNo->setObjectName(QStringLiteral("ChkShowConjunctionNo"));
    ChkShowPrintSetup = printSetupBox(this);
    BitBtnDisplay = NamedButton(QStringLiteral("BitBtnDisplay"), QStringLiteral("نمايش"), this);
    BitBtnDisplay->setDefault(true);
    BitBtnPrint = printButton(this);
    Rows = new TStatementGrid(QStringLiteral("DBGridDocs"), this);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("از سند:"), this));
    range->addWidget(EditFromDoc);
    range->addWidget(new QLabel(QStringLiteral("تا سند:"), this));
    range->addWidget(EditToDoc);
    // The element type is spelled out because the list mixes radio buttons, check boxes and push
    // buttons; a plain braced list of different pointer types cannot be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{RadDocument, RadClassified, RadList, ChkShowConjunctionNo, ChkShowPrintSetup,
                                                       BitBtnDisplay, BitBtnPrint})
        range->addWidget(w);
    range->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addWidget(Rows->Grid, 1);
    connect(BitBtnDisplay, &QPushButton::clicked, this, [this] { Display(); });
    connect(BitBtnPrint, &QPushButton::clicked, this, [this] { Print(); });
}

// The plain document form is the fallback when neither of the other two buttons is checked.
// Display and Print both ask here, so they agree on what a button means.
TReportType TFrmDisplayDocs::chosenType() const
{
    return RadList->isChecked() ? DisplayDocumentList : RadClassified->isChecked() ? DisplayClassifiedDocument : DisplayDocument;
}

// Works from the boxes as they stand now, not from the grid, so a range can be printed without
// being displayed first. For example, after showing 1 to 5, typing 8 in the second box and
// pressing print prints 1 to 8.
bool TFrmDisplayDocs::Print()
{
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!ReadRange(EditFromDoc, EditToDoc, first, last))
        return false;
    return PrintAccDocuments(chosenType(), first, last, ChkShowConjunctionNo->isChecked(),
                             {.ShowOptions = ChkShowPrintSetup->isChecked()});
}

bool TFrmDisplayDocs::Display()
{
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!ReadRange(EditFromDoc, EditToDoc, first, last))
        return false;
    // The type is taken once and used for both the columns and the statement, which keeps the two
    // matched.
    const TReportType type = chosenType();
    const QList<DBGridColumn> columns = type == DisplayDocumentList ? ListColumns()
                                        : type == DisplayClassifiedDocument ? ClassifiedColumns() : DocumentColumns();
    if (!Rows->Show(DocumentRangeStatement(type, first, last), columns))
        return false;
    // An empty range is reported only after the read worked; a failed read has left the method
    // above. The grid already has the new columns by then.
    if (Rows->Rows().isEmpty()) {
        ShowMessageDlg(EmptyDocRangeMessage(first, last), mtWarning, mbOK);
        return false;
    }
    return true;
}

// ---- the search in documents ----

TFrmSearchAccDocuments::TFrmSearchAccDocuments(std::function<bool(std::int64_t)> GoTo, QWidget *parent)
    : QDialog(parent), m_goTo(std::move(GoTo))
{
    setObjectName(QStringLiteral("FrmSearchAccDocuments"));
    setWindowTitle(QStringLiteral("جستجو در اسناد حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1100, 600);
    EditText = new QLineEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditAmount = numberEdit(QStringLiteral("EditAmount"), this);
    EditAccount = numberEdit(QStringLiteral("EditAccount"), this);
    EditFromDate = new QLineEdit(this);
    EditFromDate->setObjectName(QStringLiteral("EditFromDate"));
    EditToDate = new QLineEdit(this);
    EditToDate->setObjectName(QStringLiteral("EditToDate"));
    BitBtnSearch = NamedButton(QStringLiteral("BitBtnSearch"), QStringLiteral("جستجو"), this);
    BitBtnSearch->setDefault(true);
    BitBtnGoTo = NamedButton(QStringLiteral("BitBtnGoTo"), QStringLiteral("رفتن به سند"), this);
    BitBtnPrint = printButton(this);
    BitBtnHelp = NamedButton(QStringLiteral("BitBtnHelp"), QStringLiteral("راهنما"), this);
    BitBtnExit = NamedButton(QStringLiteral("BitBtnExit"), QStringLiteral("خروج"), this);
    Found = new TStatementGrid(QStringLiteral("DBGridFound"), this);

    auto *fields = new QHBoxLayout;
    const auto add = [this, fields](const QString &caption, QWidget *w) {
        fields->addWidget(new QLabel(caption, this));
        fields->addWidget(w);
    };
    add(QStringLiteral("شرح:"), EditText);
    add(QStringLiteral("مبلغ:"), EditAmount);
    add(QStringLiteral("کد حساب:"), EditAccount);
    add(QStringLiteral("از تاريخ:"), EditFromDate);
    add(QStringLiteral("تا تاريخ:"), EditToDate);
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtnSearch, BitBtnGoTo, BitBtnPrint})
        fields->addWidget(w);
    auto *closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(BitBtnHelp);
    closing->addWidget(BitBtnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Found->Grid, 1);
    layout->addLayout(closing);
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(SearchAccDocumentsHelpPage); });
    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::reject);
    // F1 clicks the help button instead of opening the guide itself, so key and button share one
    // action.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, BitBtnHelp, &QPushButton::click);
    connect(BitBtnSearch, &QPushButton::clicked, this, [this] { Search(); });
    // Undoes the change of default button made by a successful search. The signal is textEdited,
    // which Qt sends for the user's typing but not for setText, so text set by code does not move
    // the default.
    for (QLineEdit *edit : {EditText, EditAmount, EditAccount, EditFromDate, EditToDate})
        connect(edit, &QLineEdit::textEdited, this, [this] { BitBtnSearch->setDefault(true); });
    connect(BitBtnGoTo, &QPushButton::clicked, this, [this] { GoToFound(); });
    connect(BitBtnPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(Found->Grid, &QAbstractItemView::doubleClicked, this, [this] { GoToFound(); });
}

// Collects the boxes into a local set of parameters and stops at the first one refused. Until the
// new statement has been opened, the grid and the remembered search stay as they were.
bool TFrmSearchAccDocuments::Search()
{
    TReportParams params;
    params.Type = DisplaySearchInDocs;
    // Each pair ties a box to the parameter it fills, and the loop writes through the pointer. An
    // empty box passes unchecked as an empty date; the first invalid date gets the focus and ends
    // the search.
    for (auto [edit, date] : {std::pair{EditFromDate, &params.FromDate}, std::pair{EditToDate, &params.ToDate}}) {
        *date = edit->text().trimmed();
        // A date that is no date is said by the calendar and searched for by nobody.
        if (!date->isEmpty() && !TFarDate::CheckStrDateValid(*date, Shamsi)) {
            edit->setFocus();
            return false;
        }
    }
    // A text is searched for as it could be stored: a NUL is in no stored text.
    if (EditText->text().contains(QChar(u'\0'))) {
        RefuseBox(EditText, MsgNulInText);
        return false;
    }
    // The text is taken exactly as typed, including spaces at its ends, unlike the dates, which
    // are trimmed.
    params.SearchText = EditText->text();
    std::int64_t amount = 0;
    std::int64_t account = 0;
    if (!ReadWholeNumberBox(EditAmount, amount) || !ReadWholeNumberBox(EditAccount, account))
        return false;
    params.SearchAmount = amount;
    params.FromAccount = account;
    if (!Found->Show(TMethods::SearchInDocsRows(params), SearchColumns()))
        return false;
    // Remembered only once the rows are open, so that Print repeats the search the grid shows and
    // not what has been typed since. A search that finds nothing is remembered too, but Print then
    // stops at the empty rows.
    m_found = params;
    if (Found->Rows().isEmpty()) {
        ShowMessageDlg(MsgNothingFound, mtInformation, mbOK);
        return false;
    }
    // Enter now goes to the document found; a changed search asks for Enter to search again.
    BitBtnGoTo->setDefault(true);
    // The focus leaves the search boxes, so the arrow keys can pick a row before Enter goes to it.
    Found->Grid->setFocus();
    return true;
}

bool TFrmSearchAccDocuments::Print()
{
    DataSet &rows = Found->Rows();
    // Before the first search the rows are not active, and after a fruitless one they are empty;
    // both end here without a message.
    if (!rows.isActive() || rows.isEmpty())
        return false;
    return PrintSearchInDocs(m_found);
}

bool TFrmSearchAccDocuments::GoToFound()
{
    DataSet &rows = Found->Rows();
    // The order of the tests matters: the field is read only from an open set that has a row, and
    // the callback runs last. When it answers false the dialog stays open with its rows, so
    // another document can be chosen.
    if (!rows.isActive() || rows.isEmpty() || !m_goTo(rows.value(QStringLiteral("GenDoc_Code")).asInt64()))
        return false;
    accept();
    return true;
}

// ---- ledger documents ----

TFrmLedgerDocs::TFrmLedgerDocs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLedgerDocs"));
    setWindowTitle(QStringLiteral("اسناد کل"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 650);
    Documents = new TStatementGrid(QStringLiteral("DBGridLedgerDocs"), this);
    Rows = new TStatementGrid(QStringLiteral("DBGridLedgerDocRows"), this);
    EditFromDoc = numberEdit(QStringLiteral("EditFromDoc"), this);
    EditToDoc = numberEdit(QStringLiteral("EditToDoc"), this);
    BitBtnDisplayRange = NamedButton(QStringLiteral("BitBtnDisplayRange"), QStringLiteral("نمايش محدوده"), this);
    BitBtnDisplayCurrent = NamedButton(QStringLiteral("BitBtnDisplayCurrent"), QStringLiteral("نمايش سند جاري"), this);
    BitBtnPrint = printButton(this);
    ChkShowPrintSetup = printSetupBox(this);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("از سند کل:"), this));
    bar->addWidget(EditFromDoc);
    bar->addWidget(new QLabel(QStringLiteral("تا سند کل:"), this));
    bar->addWidget(EditToDoc);
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtnDisplayRange, BitBtnDisplayCurrent, ChkShowPrintSetup, BitBtnPrint})
        bar->addWidget(w);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    // The stretch factors 1 and 2 give the rows twice the list's share of the spare height.
    layout->addWidget(Documents->Grid, 1);
    layout->addLayout(bar);
    layout->addWidget(Rows->Grid, 2);
    connect(BitBtnDisplayRange, &QPushButton::clicked, this, [this] { DisplayRange(); });
    connect(BitBtnDisplayCurrent, &QPushButton::clicked, this, [this] { DisplayCurrent(); });
    connect(Documents->Grid, &QAbstractItemView::doubleClicked, this, [this] { DisplayCurrent(); });
    connect(BitBtnPrint, &QPushButton::clicked, this, [this] { Print(); });
    // The result is not tested: the window still opens when the list cannot be read, and
    // currentDocument then answers 0.
    Documents->Show(LedgerDocsListStatement(), LedgerDocColumns());
}

bool TFrmLedgerDocs::DisplayRange()
{
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!ReadRange(EditFromDoc, EditToDoc, first, last))
        return false;
    // The range is noted before its rows are read, so Print goes by it even when the read fails or
    // finds nothing. Numbers refused above leave the earlier choice in place.
    m_rangeShown = true;
    m_first = first;
    m_last = last;
    if (!Rows->Show(DocumentRangeStatement(DisplayLedgerDocs, first, last), LedgerRowColumns()))
        return false;
    if (Rows->Rows().isEmpty()) {
        ShowMessageDlg(EmptyDocRangeMessage(first, last), mtWarning, mbOK);
        return false;
    }
    return true;
}

bool TFrmLedgerDocs::Print()
{
    const TPrintHow how{.ShowOptions = ChkShowPrintSetup->isChecked()};
    // The remembered numbers count here, not the boxes. After showing 3 to 7, typing 9 without
    // displaying it still prints 3 to 7.
    if (m_rangeShown)
        return PrintLedgerDocs(m_first, m_last, false, how);
    const std::int64_t code = currentDocument();
    if (code <= 0) {
        ShowMessageDlg(MsgNoLedgerDocument, mtWarning, mbOK);
        return false;
    }
    // A single document is passed as a range with equal ends; the true flag sets it apart from the
    // range call above, which passes false.
    return PrintLedgerDocs(code, code, true, how);
}

// Answers 0 when the list is not open or has no rows. Callers treat a number of zero or less as no
// document and must test for it before using it.
std::int64_t TFrmLedgerDocs::currentDocument() const
{
    DataSet &documents = Documents->Rows();
    return documents.isActive() && !documents.isEmpty() ? documents.value(Db::LedgerDocs::LedgerDoc_Code).asInt64() : 0;
}

bool TFrmLedgerDocs::DisplayCurrent()
{
    const std::int64_t code = currentDocument();
    // Cleared before the number is tested, so even a refused request ends the range mode and Print
    // turns to the current document again.
    m_rangeShown = false;
    if (code <= 0) {
        ShowMessageDlg(MsgNoLedgerDocument, mtWarning, mbOK);
        return false;
    }
    // The same statement as for a range serves here with both ends equal: document 12 is read as
    // 12 to 12. The result tells only whether the read worked; empty rows bring no message here,
    // unlike in DisplayRange.
    return Rows->Show(DocumentRangeStatement(DisplayLedgerDocs, code, code), LedgerRowColumns());
}
