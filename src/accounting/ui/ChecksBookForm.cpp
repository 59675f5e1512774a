/*
 * Shows the cheque books at the top of one window and the leaves below them, both bound to the
 * shared tables of DM_Tables. The buttons pass no book or leaf along: the functions they call work
 * on those tables, so what they act on depends on where the tables stand. Printing and the leaf
 * columns are free functions, which lets other windows use them without this one. A book's bank is
 * set through SelectBank, and the issue date of a new book through afterAction.
 */
#include "accounting/ui/ChecksBookForm.h"

#include <QAction>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "accounting/ChecksBookUnit.h"
#include "accounting/ui/SelectBankForm.h"
#include "common/DateUnit.h"
#include "common/OpenYearDates.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/TableNames.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/LatinDigitInput.h"
#include "reports/printing/TreasuryPrints.h"

const QString ChecksBookCaption = QStringLiteral("تعريف دسته چك");

namespace {

constexpr int ChecksBookHelpPage = 92;
const QString LeavesCaption = QStringLiteral("برگه هاي دسته چک");

} // namespace

const QString PrintBookCaption = QStringLiteral("چاپ دسته چک");

void PrintCurrentChequeBook()
{
    DataSet &books = DM_Tables->Tbl_ChecksBook;
    // The active check comes first, so a table that has not been opened takes the same path as an
    // empty one and no value is read from it.
    if (books.isActive() && !books.isEmpty())
        PrintChequeBook(books.value(Db::Jobs_ChecksBook::BookNo).asInt64());
    else
        PrintChequeBook(0); // no book: the empty book's message
}

// Builds the columns as field rows without editors, since leaves are shown in a grid and changed
// by commands, not typed into.
TFieldTable ChequeLeafFields()
{
    namespace L = Db::Jobs_DetailChecks;
    // The defaults, plain text and no colours, suit most columns, so a call names a format or
    // colours where it differs.
    const auto column = [](const QString &field, const QString &caption, int width,
                           DBGridFormat format = DBGridFormat::Text, QHash<QString, QColor> colors = {}) {
        // colors is the lambda's own copy, so it can be moved into the row; stateColors itself
        // stays intact.
        return TFieldRow{.Caption = caption,
                         .Field = field,
                         .Editor = TFieldEditor::None,
                         .GridWidth = width,
                         .GridFormat = format,
                         .GridColors = std::move(colors)};
    };
    // Each state of a leaf in its colour; a leaf in collection or a guarantee in the grid's own.
    const QHash<QString, QColor> stateColors{{ChequeStateBlank, QColor(0, 0, 0x80)},     {ChequeStateIssued, QColor(0, 0, 0xFF)},
                                             {ChequeStateBounced, QColor(0x80, 0, 0)},   {ChequeStateCollected, QColor(0, 0x80, 0x80)},
                                             {ChequeStateReturned, QColor(0x80, 0, 0x80)}, {ChequeStateVoid, QColor(0xFF, 0, 0)}};
    // The status column alone gets the colour table, whose keys are the state texts stored in that
    // field. A state missing from the table has no colour of its own.
    TFieldTable leaves = {column(L::BookNo, QStringLiteral("شماره دسته چک"), 60),
                          column(L::RowNo, QStringLiteral("رديف"), 45),
                          column(L::Serial_No, QStringLiteral("شماره سريال"), 110),
                          column(L::Cheque_Status, QStringLiteral("وضعيت"), 100, DBGridFormat::Text, stateColors),
                          column(L::Cheque_Amount, QStringLiteral("مبلغ"), 110, DBGridFormat::Amount),
                          column(L::Cheque_IssueDate, QStringLiteral("تاريخ صدور"), 85),
                          column(L::Cheque_DueDate, QStringLiteral("تاريخ سررسيد"), 85),
                          column(L::Cheque_ReceiptDate, QStringLiteral("تاريخ وصول"), 85),
                          column(L::Recipient, QStringLiteral("گيرنده"), 140),
                          column(L::Cheque_FineAmount, QStringLiteral("جريمه ديرکرد"), 90, DBGridFormat::Amount)};
    // Index 0 is the book number, the same for the leaves of one book. The index relies on the
    // order above: a column put in front of it would be hidden in its place.
    leaves[0].Grid = TGridPlace::Hidden;
    return leaves;
}

TFrmChecksBook::TFrmChecksBook(QWidget *parent) : TFieldWindow(parent)
{
    namespace C = Db::Jobs_ChecksBook;
    // The book number and the bank are read-only: the bank is chosen with the button placed beside
    // it, which goes through SelectBank. A new book therefore starts at the serial of the first
    // leaf, the first field the user can type in.
    Build({.Name = QStringLiteral("FrmChecksBook"),
           .Caption = ChecksBookCaption,
           .Size = QSize(860, 720),
           .Source = &DM_Tables->DS_ChecksBook,
           .Fields = {{.Caption = QStringLiteral("شماره دسته چک"),
                       .Field = C::BookNo,
                       .Name = QStringLiteral("DBEditBookNo"),
                       .Width = 90,
                       .ReadOnly = true},
                      {.Caption = QStringLiteral("سريال اولين برگ"),
                       .Field = C::FirstSheetSerialNo,
                       .Name = QStringLiteral("DbEditFirstSheetSerialNo"),
                       .MaxLength = 20,
                       .LeftToRight = true,
                       .GridTitle = QStringLiteral("سريال اولين برگه")},
                      {.Caption = QStringLiteral("تعداد برگه"),
                       .Field = C::NumberOfSheets,
                       .Editor = TFieldEditor::Number,
                       .Name = QStringLiteral("DBEditNumSheets"),
                       .Width = 90,
                       .GridTitle = QStringLiteral("تعداد برگه ها")},
                      {.Caption = QStringLiteral("تاريخ صدور"),
                       .Field = C::Issued_Date,
                       .Editor = TFieldEditor::Date,
                       .Name = QStringLiteral("DBEditIssuedDate")},
                      {.Caption = QStringLiteral("بانک"),
                       .Field = C::Bank_Code,
                       .Editor = TFieldEditor::Lookup,
                       .Name = QStringLiteral("DBLkupcmbBoxBankName"),
                       .ReadOnly = true,
                       .Lookup = &DM_Tables->Tbl_JobsBank,
                       .LookupKey = Db::Jobs_Bank::Bank_Code,
                       .LookupDisplay = Db::Jobs_Bank::Bank_Name,
                       .GridTitle = QStringLiteral("کد بانک"),
                       .GridWidth = 60},
                      {.Caption = QStringLiteral("توضيحات"),
                       .Field = C::Description,
                       .Name = QStringLiteral("DbEditDesc"),
                       .Span = 2}},
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavChecksBook"),
           .GridName = QStringLiteral("DBGridChecksBook"),
           .HiddenButtons = {nbEdit},
           .HelpPage = ChecksBookHelpPage,
           .InsertFocus = C::FirstSheetSerialNo});
    DBNavChecksBook = Navigator;
    DBGridChecksBook = Grid;
    BitBtnSelectBank = new QPushButton(QStringLiteral("انتخاب بانک"), this);
    BitBtnSelectBank->setObjectName(QStringLiteral("BitBtnSelectBank"));
    // In a dialog Qt makes push buttons auto-default, so Enter pressed in a field could set off
    // this one; the leaf buttons are treated the same way.
    BitBtnSelectBank->setAutoDefault(false);
    Fields->addBeside(C::Bank_Code, BitBtnSelectBank);
    // serials are digits with "." and "/" only, as Latin digits whatever the keyboard
    auto *serial = editor<QLineEdit>(C::FirstSheetSerialNo);
    // The pattern has to match the whole text: 12/34.5 is accepted, while the hyphen of 12-34 is
    // refused. The star also lets the field be emptied, so the validator does not make the serial
    // mandatory.
    serial->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./]*")), serial));
    // The pattern knows 0-9 alone, so a local digit that reached the validator unconverted would
    // be refused.
    AcceptLocalDigits(serial);
    connect(BitBtnSelectBank, &QPushButton::clicked, this, [this] { SelectBank(); });
    BitBtnPrint = addButton(QStringLiteral("BitBtnPrint"), PrintBookCaption);
    // Nothing of the window is captured, because the book to print is read from the shared table
    // at the moment of the click.
    connect(BitBtnPrint, &QPushButton::clicked, this, [] { PrintCurrentChequeBook(); });

    auto *leavesBox = new QGroupBox(LeavesCaption, this);
    auto *leavesLayout = new QVBoxLayout(leavesBox);
    // The columns come from ChequeLeafFields, so a change made there shows up here and wherever
    // else that table is used.
    DBGridCheckSerials = ReadOnlyGrid(&DM_Tables->DS_DetailChecks, QStringLiteral("DBGridCheckSerials"),
                                      GridColumnsOf(ChequeLeafFields()), leavesBox);
    DBNavCheckSerials = BrowseNavigator(&DM_Tables->DS_DetailChecks, QStringLiteral("DBNavCheckSerials"), leavesBox);
    // Parents the button to the leaves box and names it; the name is read as Latin-1, so it has to
    // stay plain ASCII.
    const auto leafButton = [leavesBox](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, leavesBox);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    };
    BitBtnCreateCheques = leafButton("BitBtnCreateCheques", QStringLiteral("ایجاد دسته چک"));
    BitBtnCollect = leafButton("BitBtnCollect", QStringLiteral("اعلام وصول"));
    BitBtnBounce = leafButton("BitBtnBounce", QStringLiteral("برگشت چک"));
    BitBtnGiveBack = leafButton("BitBtnGiveBack", QStringLiteral("استرداد چک"));
    BitBtnVoid = leafButton("BitBtnVoid", QStringLiteral("ابطال چک"));
    auto *leafBar = new QHBoxLayout;
    leafBar->addWidget(DBNavCheckSerials);
    // The order of this list is the order of the buttons on the bar, and the stretch after it
    // keeps them together at the leading end.
    for (QPushButton *b : {BitBtnCreateCheques, BitBtnCollect, BitBtnBounce, BitBtnGiveBack, BitBtnVoid})
        leafBar->addWidget(b);
    leafBar->addStretch(1);
    leavesLayout->addLayout(leafBar);
    leavesLayout->addWidget(DBGridCheckSerials, 1);
    body()->addWidget(leavesBox, 2); // the leaves get the room: a book has many

    auto *voidItem = new QAction(QStringLiteral("ابطال چک"), DBGridCheckSerials);
    // With this policy Qt builds the context menu from the actions added to the grid, so another
    // command needs just another addAction.
    DBGridCheckSerials->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridCheckSerials->addAction(voidItem);

    // These handlers look up DM_Tables when clicked and capture nothing; the command value is all
    // that separates the four state changes.
    connect(BitBtnCreateCheques, &QPushButton::clicked, this, [] { CreateChequeDetailList(*DM_Tables); });
    connect(BitBtnCollect, &QPushButton::clicked, this, [] { ChangeLeafState(TLeafCommand::Collect, *DM_Tables); });
    connect(BitBtnBounce, &QPushButton::clicked, this, [] { ChangeLeafState(TLeafCommand::Bounce, *DM_Tables); });
    connect(BitBtnGiveBack, &QPushButton::clicked, this, [] { ChangeLeafState(TLeafCommand::GiveBack, *DM_Tables); });
    connect(BitBtnVoid, &QPushButton::clicked, this, [] { ChangeLeafState(TLeafCommand::Void, *DM_Tables); });
    // The menu item clicks the button instead of calling the command, so both share one path, and
    // disabling the button would stop the menu item as well.
    connect(voidItem, &QAction::triggered, BitBtnVoid, &QPushButton::click);
}

void TFrmChecksBook::SelectBank()
{
    TBankRec bank;
    // A cancelled choice returns before the book is put into edit, so it leaves no pending change
    // behind.
    if (!TFrmSelectBank::PickBank(bank, this))
        return;
    DataSet *books = dataSet();
    // A book already being edited or inserted takes the value directly; one that is merely browsed
    // must enter edit first, and if that is refused the bank stays as it was.
    if (books->state() == DataSet::State::Browse && !books->edit())
        return;
    // The value is set but not posted here, so the user can still save or cancel it with the rest
    // of the book.
    books->fieldByName(Db::Jobs_ChecksBook::Bank_Code).setValue(qint64(bank.BankCode));
}

void TFrmChecksBook::afterAction(TNavigateBtn Button)
{
    // The state is tested besides the button because pressing insert does not prove that an insert
    // began; without it the date could be written to a record that is not new.
    if (Button == nbInsert && dataSet()->state() == DataSet::State::Insert)
        dataSet()->fieldByName(Db::Jobs_ChecksBook::Issued_Date).setValue(OpenYearDefaultDate());
}
