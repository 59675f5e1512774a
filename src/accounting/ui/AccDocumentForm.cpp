#include "accounting/ui/AccDocumentForm.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "accounting/ui/AccDocServicesForm.h"
#include "accounting/ui/SearchAccountsForm.h"
#include "common/AmountUnit.h"
#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesAccDocuments.h"
#include "data/DmRulesTradeDocuments.h"
#include "data/DmUnit.h"
#include "data/TableNames.h"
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

QLabel *nameLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setMinimumWidth(130);
    return label;
}

TAccountKind KindOfLevel(int level)
{
    return level == 2 ? General : level == 3 ? Subsidiary : Detail;
}

// The account search of the program, restricted to the level's accounts under the row's.
TAccDocAccountPicker SearchPicker(QWidget *parent)
{
    return [parent](int level, const SqlCondition &condition, std::int64_t &code) {
        TAccounts chosen;
        if (!TfrmSearchAccounts::PickAccount(KindOfLevel(level), QString(), chosen, condition, parent))
            return false;
        code = level == 2 ? chosen.GeneralCode : level == 3 ? chosen.SubsidiaryCode : chosen.DetailCode;
        return code != 0;
    };
}

TFieldTable HeaderTable()
{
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

TfrmAccDocument::TfrmAccDocument(QWidget *parent)
    : TDocumentRowsWindow(parent), m_document(*DM_Tables, SearchPicker(this))
{
    DataSource *rowSource = &DM_Tables->DS_DetailAccDocument;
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
    QSize size(1100, 780);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    DBNavGenDocument = Navigator;
    DBEditEventDate = editor<SolarDateEdit>(H::Event_Date);
    LblDifference = nameLabel(QStringLiteral("LblDifference"));
    Fields->addBeside(H::Total_Credit, LblDifference);

    SpeedBtnInsertBetween = addButton(QStringLiteral("SpeedBtnInsertBetween"), QStringLiteral("درج قبل از سند جاري"));
    SpeedBtnGoToDocument = addButton(QStringLiteral("SpeedBtnGoToDocument"), QStringLiteral("رفتن به سند"));
    SpeedBtnDisplayDocs = addButton(QStringLiteral("SpeedBtnDisplayDocs"), QStringLiteral("نمايش محدوده اسناد"));
    SpeedBtnSearchDocs = addButton(QStringLiteral("SpeedBtnSearchDocs"), QStringLiteral("جستجو در اسناد"));
    SpeedBtnLedgerDocs = addButton(QStringLiteral("SpeedBtnLedgerDocs"), QStringLiteral("اسناد کل"));

    BuildRows({.Title = QStringLiteral("رديفهاي سند"),
               .NavigatorName = QStringLiteral("DBNavDetailDocument"),
               .GridName = QStringLiteral("DBGridDetailDocument"),
               .Fields = RowTable(),
               .Source = rowSource,
               .PairsPerLine = 6,
               .Header = &m_document.Header(),
               .Rows = &m_document.Rows()});
    DBNavDetailDocument = RowNavigator;
    DBGridDetailDocument = RowGrid;

    DBEditDebit = RowFields->editor<AmountEdit>(R::Debit);
    DBEditCredit = RowFields->editor<AmountEdit>(R::Credit);
    // Each level's button picks again from that level down; the names stand beside the codes.
    LblGenAccName = nameLabel(QStringLiteral("LblGenAccName"));
    RowFields->addBeside(R::General_Code, LblGenAccName);
    BitBtnGenAcc = EllipsisButton(QStringLiteral("BitBtnGenAcc"));
    RowFields->addBeside(R::General_Code, BitBtnGenAcc);
    LblSubAccName = nameLabel(QStringLiteral("LblSubAccName"));
    RowFields->addBeside(R::Sub_Code, LblSubAccName);
    BitBtnSubAcc = EllipsisButton(QStringLiteral("BitBtnSubAcc"));
    RowFields->addBeside(R::Sub_Code, BitBtnSubAcc);
    LblDetAccName = nameLabel(QStringLiteral("LblDetAccName"));
    RowFields->addBeside(R::Detail_Code, LblDetAccName);
    BitBtnDetAcc = EllipsisButton(QStringLiteral("BitBtnDetAcc"));
    RowFields->addBeside(R::Detail_Code, BitBtnDetAcc);
    connect(BitBtnGenAcc, &QPushButton::clicked, this, [this] { chooseFrom(2); });
    connect(BitBtnSubAcc, &QPushButton::clicked, this, [this] { chooseFrom(3); });
    connect(BitBtnDetAcc, &QPushButton::clicked, this, [this] { chooseFrom(4); });

    connect(SpeedBtnInsertBetween, &QPushButton::clicked, this, [this] {
        if (m_document.StartInsertBefore())
            DBNavGenDocument->press(nbInsert);
    });
    connect(SpeedBtnGoToDocument, &QPushButton::clicked, this, [this] {
        QString answer;
        if (ShowInputQuery(AccDocumentCaption, MsgAskDocumentNumber, answer))
            m_document.GoToDocument(LatinDigits(answer).trimmed().toLongLong());
    });
    connect(SpeedBtnDisplayDocs, &QPushButton::clicked, this, [this] {
        TFrmDisplayDocs window(this);
        window.exec();
    });
    connect(SpeedBtnSearchDocs, &QPushButton::clicked, this, [this] {
        TFrmSearchAccDocuments window([this](std::int64_t code) { return m_document.GoToDocument(code); }, this);
        window.exec();
    });
    connect(SpeedBtnLedgerDocs, &QPushButton::clicked, this, [this] {
        TFrmLedgerDocs window(this);
        window.exec();
    });
    DataSource *headerSource = source();
    connect(headerSource, &DataSource::currentChanged, this, [this] { showHeaderLabels(); });
    connect(headerSource, &DataSource::rowChanged, this, [this] { showHeaderLabels(); });
    connect(headerSource, &DataSource::dataReset, this, [this] { showHeaderLabels(); });
    connect(rowSource, &DataSource::currentChanged, this, [this] { showRowLabels(); });
    connect(rowSource, &DataSource::dataReset, this, [this] { showRowLabels(); });
    showHeaderLabels();
    showRowLabels();
}

void TfrmAccDocument::showEvent(QShowEvent *event)
{
    TDocumentRowsWindow::showEvent(event);
    showHeaderLabels();
    showRowLabels();
}

void TfrmAccDocument::afterAction(TNavigateBtn button)
{
    if (button != nbInsert || m_document.Header().state() != DataSet::State::Insert)
        return;
    m_document.FillNewDocument(TFarDate::GetFarsiDateNow());
    DBEditEventDate->setFocus();
}

bool TfrmAccDocument::fillNewRow()
{
    return m_document.FillNewRow();
}

void TfrmAccDocument::rowFilled()
{
    showRowLabels();
    DBEditDebit->setFocus();
    DBEditDebit->selectAll();
}

void TfrmAccDocument::chooseFrom(int Level)
{
    DataSet &rows = m_document.Rows();
    if (rows.isEmpty() && !rows.isEditing())
        return;
    if (!m_document.ChooseFrom(Level)) {
        // A pick given up drops the change it was part of.
        PopNavAction(NavigatorActionStack, LastNavAction);
        if (rows.isEditing())
            rows.cancel();
    }
    showRowLabels();
}

void TfrmAccDocument::showHeaderLabels()
{
    const DataSet &header = m_document.Header();
    const bool has = header.isActive() && (!header.isEmpty() || header.isEditing());
    const std::int64_t difference = has ? m_document.Difference() : 0;
    LblDifference->setText(difference == 0 ? QString()
                                            : QStringLiteral("اختلاف: ") + FormatAmount(QStringLiteral(","), difference < 0 ? -difference : difference));
}

void TfrmAccDocument::showRowLabels()
{
    const DataSet &rows = m_document.Rows();
    const bool has = rows.isActive() && (!rows.isEmpty() || rows.isEditing());
    LblGenAccName->setText(has ? m_document.GeneralName() : QString());
    LblSubAccName->setText(has ? m_document.SubName() : QString());
    LblDetAccName->setText(has ? m_document.DetailName() : QString());
}
