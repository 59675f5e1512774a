/*
 * Builds the window for one accounting document and its rows from two field tables, and hands the
 * work on the data to m_document, which runs over the shared DM_Tables. The constructor lays out
 * the header first and the rows second, since a label or button can be placed beside a field once
 * that field's editor exists. Accounts reach a row through chooseFrom, which has m_document ask
 * the picker made by SearchPicker and then refreshes the names. The overrides at the end supply
 * the base window with the defaults of new records and the label texts.
 */
#include "accounting/ui/AccDocumentForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounting/ui/AccDocServicesForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "common/AmountUnit.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/ui/WindowPlacement.h"
#include "data/DmRulesAccDocuments.h"
#include "data/DmRulesDocuments.h"
#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "platform/LatinDigits.h"
#include "platform/DataSource.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/SolarDateEdit.h"

namespace {

namespace H = Db::GeneralAcc_Document;
namespace R = Db::DetailAcc_Document;

constexpr int AccDocumentHelpPage = 60;
const QString MsgAskDocumentNumber = QStringLiteral("شماره سند:");

// The width of the names beside the codes and of the difference beside the totals.
constexpr int NameWidth = 130;

// Levels 2 and 3 are named; any other number falls through to Detail, so callers keep to 2, 3 and
// 4 as the three account buttons do.
TAccountKind KindOfLevel(int level)
{
    return level == 2 ? General : level == 3 ? Subsidiary : Detail;
}

// The account search of the program, restricted to the level's accounts under the row's.
TAccDocAccountPicker SearchPicker(QWidget *parent)
{
    // The parent is captured as a plain pointer. The picker is handed to m_document, a member of
    // the window that serves as parent, so the two go away together.
    return [parent](int level, const SqlCondition &condition, std::int64_t &code) {
        TAccounts chosen;
        // A given-up search returns before code is written, so the caller's value stays as it was.
        if (!TfrmSearchAccounts::PickAccount(KindOfLevel(level), QString(), chosen, condition, parent))
            return false;
        // Just the code of the level asked for is handed back: with level 3 and a choice of
        // general 12, subsidiary 5, code becomes 5 and the 12 is dropped.
        code = level == 2 ? chosen.GeneralCode : level == 3 ? chosen.SubsidiaryCode : chosen.DetailCode;
        // An accepted search without a code at this level counts as no choice. By then code has
        // been overwritten with 0, so callers go by the result and not by the value.
        return code != 0;
    };
}

TFieldTable HeaderTable()
{
    // Designated initialisers must follow the order in which the members are declared, here as in
    // RowTable, so a new attribute goes in at its declared place and not simply at the end. The
    // two totals are read-only because the rows keep them, not the user.
    return {{.Caption = QStringLiteral("شماره سند"),
             .Field = H::GenDoc_Code,
             .Name = QStringLiteral("DBEditGenDocCode"),
             .Section = QStringLiteral("  مشخصات کلی سند  "),
             .ReadOnly = true},
            {.Caption = QStringLiteral("شماره عطف"), .Field = H::Conjunction_No, .Name = QStringLiteral("DBEditConjunctionNo"), .ReadOnly = true},
            {.Caption = QStringLiteral("تاريخ"), .Field = H::Event_Date, .Editor = TFieldEditor::Date, .Name = QStringLiteral("DBEditEventDate")},
            {.Caption = QStringLiteral("نوع سند"),
             .Field = H::Method,
             .Editor = TFieldEditor::Combo,
             .Name = QStringLiteral("DBCmbMethod"),
             .Items = AccDocKinds},
            {.Caption = QStringLiteral("وضعيت سند"),
             .Field = H::Doc_Type,
             .Editor = TFieldEditor::Combo,
             .Name = QStringLiteral("DBCmbDocType"),
             .Items = AccDocStates()},
            {.Caption = QStringLiteral("پيوست (برگ)"), .Field = H::Attachments, .Editor = TFieldEditor::Number, .Name = QStringLiteral("DBEditAttachments")},
            {.Caption = QStringLiteral("شرح سند"),
             .Field = H::Description,
             .Editor = TFieldEditor::Memo,
             .Name = QStringLiteral("DBMemoDescription"),
             .Span = 3},
            {.Caption = QStringLiteral("جمع بدهكار"),
             .Field = H::Total_Debit,
             .Editor = TFieldEditor::Amount,
             .Name = QStringLiteral("DBEditTotalDebit"),
             .Section = QStringLiteral("  جمع سند  "),
             .ReadOnly = true},
            {.Caption = QStringLiteral("جمع بستانكار"),
             .Field = H::Total_Credit,
             .Editor = TFieldEditor::Amount,
             .Name = QStringLiteral("DBEditTotalCredit"),
             .ReadOnly = true}};
}

TFieldTable RowTable()
{
    // The document number has neither an editor nor a visible column, and the entry number has a
    // column but no editor. The three codes are read-only because they change through the account
    // buttons, which pick level by level. Their spans, 2 + 2 + 2, use up the 6 pairs per line
    // given to BuildRows, and the debit then starts a new line.
    return {{.Caption = QStringLiteral("سند"), .Field = R::GenDoc_Code, .Editor = TFieldEditor::None, .Grid = TGridPlace::Hidden},
            {.Caption = QStringLiteral("رديف"), .Field = R::Entry_No, .Editor = TFieldEditor::None, .GridWidth = 50},
            {.Caption = QStringLiteral("کل"),
             .Field = R::General_Code,
             .Name = QStringLiteral("DBEditGenAccCode"),
             .Width = 110,
             .Span = 2,
             .ReadOnly = true},
            {.Caption = QStringLiteral("معين"),
             .Field = R::Sub_Code,
             .Name = QStringLiteral("DBEditSubAccCode"),
             .Width = 110,
             .Span = 2,
             .ReadOnly = true},
            {.Caption = QStringLiteral("تفصيلي"),
             .Field = R::Detail_Code,
             .Name = QStringLiteral("DBEditDetAccCode"),
             .Width = 110,
             .Span = 2,
             .ReadOnly = true},
            {.Caption = QStringLiteral("بدهكار"), .Field = R::Debit, .Editor = TFieldEditor::Amount, .Name = QStringLiteral("DBEditDebit"), .NewLine = true},
            {.Caption = QStringLiteral("بستانكار"), .Field = R::Credit, .Editor = TFieldEditor::Amount, .Name = QStringLiteral("DBEditCredit")},
            {.Caption = QStringLiteral("شرح رديف"),
             .Field = R::Event_Description,
             .Name = QStringLiteral("DBEditEventDescription"),
             .Span = 2,
             .GridWidth = 260}};
}

} // namespace

// DM_Tables is dereferenced here, so the data module must exist before the window is made. Passing
// this to SearchPicker so early is harmless to the order of construction, as the pointer is merely
// stored until an account is picked.
TfrmAccDocument::TfrmAccDocument(QWidget *parent)
    : TDocumentRowsWindow(parent), m_document(*DM_Tables, SearchPicker(this))
{
    // The focus of a new document goes to the date, the first header field the user can fill: the
    // number and the cross reference before it are read-only.
    Build({.Name = QStringLiteral("frmAccDocument"),
           .Caption = AccDocumentCaption,
           .Size = QSize(1000, 700),
           .Source = &DM_Tables->DS_GenAccDocument,
           .Fields = HeaderTable(),
           .PairsPerLine = 3,
           .NavigatorName = QStringLiteral("DBNavGenDocument"),
           .HelpPage = AccDocumentHelpPage,
           .InsertFocus = H::Event_Date,
           .NoGrid = true});
    ResizeWithinScreen(this, QSize(1100, 780));
    // The named members are copies of the base window's pointers, so they can be taken only after
    // Build has made the controls.
    DBNavGenDocument = Navigator;
    // Editors are looked up by field name and cast to the type asked for, which has to agree with
    // the Editor kind declared in HeaderTable: Date here, Amount for the debit and credit below.
    DBEditEventDate = editor<SolarDateEdit>(H::Event_Date);
    LblDifference = NameLabel(QStringLiteral("LblDifference"), NameWidth);
    Fields->addBeside(H::Total_Credit, LblDifference);

    SpeedBtnInsertBetween = addInsertBeforeButton(QStringLiteral("درج قبل از سند جاري"), [this] { return m_document.StartInsertBefore(); });
    SpeedBtnGoToDocument = addButton(QStringLiteral("SpeedBtnGoToDocument"), QStringLiteral("رفتن به سند"));
    SpeedBtnDisplayDocs = addButton(QStringLiteral("SpeedBtnDisplayDocs"), QStringLiteral("نمايش محدوده اسناد"));
    SpeedBtnSearchDocs = addButton(QStringLiteral("SpeedBtnSearchDocs"), QStringLiteral("جستجو در اسناد"));
    SpeedBtnLedgerDocs = addButton(QStringLiteral("SpeedBtnLedgerDocs"), QStringLiteral("اسناد کل"));

    // The base window receives pointers to the data sets of m_document, so the rows it shows are
    // the same ones that chooseFrom and showRowLabels work on.
    BuildRows({.Title = QStringLiteral("رديفهاي سند"),
               .NavigatorName = QStringLiteral("DBNavDetailDocument"),
               .GridName = QStringLiteral("DBGridDetailDocument"),
               .Fields = RowTable(),
               .Source = &DM_Tables->DS_DetailAccDocument,
               .PairsPerLine = 6,
               .Header = &m_document.Header(),
               .Rows = &m_document.Rows(),
               .FilledFocus = R::Debit});
    DBNavDetailDocument = RowNavigator;
    DBGridDetailDocument = RowGrid;

    DBEditDebit = RowFields->editor<AmountEdit>(R::Debit);
    DBEditCredit = RowFields->editor<AmountEdit>(R::Credit);
    // Each level's button picks again from that level down; the names stand beside the codes.
    LblGenAccName = NameLabel(QStringLiteral("LblGenAccName"), NameWidth);
    RowFields->addBeside(R::General_Code, LblGenAccName);
    BitBtnGenAcc = EllipsisButton(QStringLiteral("BitBtnGenAcc"));
    RowFields->addBeside(R::General_Code, BitBtnGenAcc);
    LblSubAccName = NameLabel(QStringLiteral("LblSubAccName"), NameWidth);
    RowFields->addBeside(R::Sub_Code, LblSubAccName);
    BitBtnSubAcc = EllipsisButton(QStringLiteral("BitBtnSubAcc"));
    RowFields->addBeside(R::Sub_Code, BitBtnSubAcc);
    LblDetAccName = NameLabel(QStringLiteral("LblDetAccName"), NameWidth);
    RowFields->addBeside(R::Detail_Code, LblDetAccName);
    BitBtnDetAcc = EllipsisButton(QStringLiteral("BitBtnDetAcc"));
    RowFields->addBeside(R::Detail_Code, BitBtnDetAcc);
    // The numbers are the account levels as KindOfLevel reads them: 2 general, 3 subsidiary, 4
    // detail.
    connect(BitBtnGenAcc, &QPushButton::clicked, this, [this] { chooseFrom(2); });
    connect(BitBtnSubAcc, &QPushButton::clicked, this, [this] { chooseFrom(3); });
    connect(BitBtnDetAcc, &QPushButton::clicked, this, [this] { chooseFrom(4); });

    connect(SpeedBtnGoToDocument, &QPushButton::clicked, this, [this] {
        QString answer;
        // toLongLong reads Latin digits, hence the conversion first. An answer that is empty or
        // not a number becomes 0, and GoToDocument is then called with 0; cancelling the question
        // calls nothing.
        if (ShowInputQuery(AccDocumentCaption, MsgAskDocumentNumber, answer))
            m_document.GoToDocument(LatinDigits(answer).trimmed().toLongLong());
    });
    connect(SpeedBtnDisplayDocs, &QPushButton::clicked, this, [this] {
        TFrmDisplayDocs window(this);
        window.exec();
    });
    connect(SpeedBtnSearchDocs, &QPushButton::clicked, this, [this] {
        // The search window gets a callback instead of this window's data: it passes a document
        // number in, m_document moves there, and the result goes back to the search.
        TFrmSearchAccDocuments window([this](std::int64_t code) { return m_document.GoToDocument(code); }, this);
        window.exec();
    });
    connect(SpeedBtnLedgerDocs, &QPushButton::clicked, this, [this] {
        TFrmLedgerDocs window(this);
        window.exec();
    });
    // Comes last because showHeaderLabels and showRowLabels write to labels created above.
    WatchLabels();
}

void TfrmAccDocument::fillNewDocument(const QString &Today)
{
    m_document.FillNewDocument(Today);
}

bool TfrmAccDocument::fillNewRow()
{
    // The result goes back to the base window unchanged, so a refusal by m_document reaches the
    // caller.
    return m_document.FillNewRow();
}

void TfrmAccDocument::chooseFrom(int Level)
{
    DataSet &rows = m_document.Rows();
    // No rows and no edit under way means there is no row to receive an account. A first row still
    // being entered passes, because the data set is then editing even if it counts as empty.
    if (rows.isEmpty() && !rows.isEditing())
        return;
    // When no choice was completed, the row set goes through DropGivenUpChange before the labels
    // are redrawn, so the names shown are those of the row as it is left.
    if (!m_document.ChooseFrom(Level))
        DropGivenUpChange(rows);
    showRowLabels();
}

void TfrmAccDocument::showHeaderLabels()
{
    // Without a header row the difference is taken as 0, which clears the label in the same way as
    // a balanced document.
    const std::int64_t difference = HasRowToShow(m_document.Header()) ? m_document.Difference() : 0;
    // The sign is dropped before formatting: differences of 1500 and -1500 give the same text, so
    // the label tells the size of the gap but not which side is larger.
    LblDifference->setText(difference == 0 ? QString()
                                            : QStringLiteral("اختلاف: ") + FormatAmount(QStringLiteral(","), difference < 0 ? -difference : difference));
}

void TfrmAccDocument::showRowLabels()
{
    // One check covers the three names, so with no row to show they are cleared together and
    // m_document is not asked for them.
    const bool has = HasRowToShow(m_document.Rows());
    LblGenAccName->setText(has ? m_document.GeneralName() : QString());
    LblSubAccName->setText(has ? m_document.SubName() : QString());
    LblDetAccName->setText(has ? m_document.DetailName() : QString());
}
