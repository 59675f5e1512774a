/*
 * Builds the received-cheques window from the field table it shares with the cheque picker. The
 * constructor adds the drawer's name to that table, hands it to Build, then adds the buttons and
 * connects them. The state buttons pass a command to ChangeReceivedChequeState, while a new cheque
 * goes through afterAction, which needs a drawer before it lets the row stand. Insert, drawer
 * choice and type change all work on the window's own dataset.
 */
#include "trade/ui/JobsReceivedChequesForm.h"

#include <QColor>
#include <QPushButton>
#include <QToolButton>

#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsCheques.h"
#include "data/storage/TableNames.h"
#include "reports/printing/TreasuryPrints.h"
#include "trade/JobSaleUnit.h"
#include "trade/JobsReceivedChequesUnit.h"
#include "trade/ui/ReceivedChequeFields.h"
#include "trade/ui/SelectReceivableChequesForm.h"
#include "trade/ui/TreasuryPickers.h"

const QString ReceivedChequesCaption = QStringLiteral("چکهاي دريافتني");

namespace {

constexpr int ReceivedChequesHelpPage = 240;

// The bank a collected cheque goes into, through the one bank hook.
TBankRec PickBankForCheque()
{
    // Starts as a default record; the outcome of the pick is not passed on, so the caller can
    // judge by the record's contents alone.
    TBankRec bank;
    PickTreasuryBank(bank);
    return bank;
}

} // namespace

TFrmJobsReceivedCheques::TFrmJobsReceivedCheques(QWidget *parent) : TFieldWindow(parent)
{
    namespace R = Db::Jobs_ReceivedCheques;
    // The table is returned by value, so the name inserted at index 1 stays in this window and
    // does not reach the picker's columns.
    TFieldTable fields = ReceivedChequeFields();
    // the drawer's name beside the code, from the people
    fields.insert(1, {.Caption = QStringLiteral("نام"),
                 .Field = R::Person_Code,
                 .Editor = TFieldEditor::Lookup,
                 .Name = QStringLiteral("DBLkupcmbBoxPersonName"),
                 .ReadOnly = true,
                 .Lookup = &DM_Tables->Tbl_JobPeolpe,
                 .LookupKey = Db::Jobs_People::Person_Code,
                 .LookupDisplay = Db::Jobs_People::FullName,
                 .Grid = TGridPlace::None});
    Build({.Name = QStringLiteral("FrmJobsReceivedCheques"),
           .Caption = ReceivedChequesCaption,
           .Size = QSize(900, 620),
           .Source = &DM_Tables->DS_JobsReceivedCheques,
           .Fields = fields,
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavReceivableDocs"),
           .GridName = QStringLiteral("DBGridReceivableDocs"),
           .HiddenButtons = {nbEdit},
           .HelpPage = ReceivedChequesHelpPage,
           .InsertFocus = R::Serial_No});
    // Navigator, Grid and Fields are used from here on, so these lines have to stay after Build.
    DBNavReceivableDocs = Navigator;
    DBGridReceivableDocs = Grid;
    BtnSelectPerson = new QToolButton(this);
    BtnSelectPerson->setObjectName(QStringLiteral("BtnSelectPerson"));
    BtnSelectPerson->setText(QStringLiteral("..."));
    Fields->addBeside(R::Person_Code, BtnSelectPerson); // beside the name
    BitBtnSearch = addButton(QStringLiteral("BitBtnSearch"), QStringLiteral("جستجو"));
    BitBtnBounce = addButton(QStringLiteral("BitBtnBounce"), QStringLiteral("برگشت چک"));
    BitBtnCollect = addButton(QStringLiteral("BitBtnCollect"), QStringLiteral("اعلام وصول"));
    BitBtnToCollection = addButton(QStringLiteral("BitBtnToCollection"), QStringLiteral("در جریان وصول"));
    BitBtnGiveBack = addButton(QStringLiteral("BitBtnGiveBack"), QStringLiteral("استرداد"));
    SpeedBtnPrint = addButton(QStringLiteral("SpeedBtnPrint"), PrintChequeListCaption);
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [] { PrintReceivedCheques(); });

    // Makes a click handler for one command. The inner lambda copies c, because the parameter is
    // gone by the time the button is clicked.
    const auto command = [](TReceivedChequeCommand c) {
        return [c] { ChangeReceivedChequeState(c, *DM_Tables, PickBankForCheque); };
    };
    connect(BtnSelectPerson, &QToolButton::clicked, this, [this] { SelectPerson(); });
    connect(BitBtnBounce, &QPushButton::clicked, this, command(TReceivedChequeCommand::Bounce));
    connect(BitBtnCollect, &QPushButton::clicked, this, command(TReceivedChequeCommand::Collect));
    connect(BitBtnToCollection, &QPushButton::clicked, this, command(TReceivedChequeCommand::ToCollection));
    connect(BitBtnGiveBack, &QPushButton::clicked, this, command(TReceivedChequeCommand::GiveBack));
    connect(BitBtnSearch, &QPushButton::clicked, this, [this] {
        // The list's own edit button can ask for the received cheques again, so a row with
        // unfinished changes has to be saved or cancelled before the list opens.
        if (dataSet()->isEditing()) {
            ShowMessageDlg(MsgFinishChanges, mtWarning, mbOK);
            return;
        }
        TFrmSelectReceivableCheques list(this);
        // Has to come before exec, so that the list is already without its choice when it appears.
        list.ShowAsList();
        list.exec();
    });
    // Reacts to the cheque type alone, and just while the row is being edited; a change signalled
    // outside editing must not lead to writes into the row. The field name is compared without
    // regard to case.
    connect(dataSet(), &DataSet::fieldChanged, this, [this](const QString &field) {
        if (field.compare(R::Cheque_Type, Qt::CaseInsensitive) == 0 && dataSet()->isEditing())
            ChequeTypeChosen(*dataSet());
    });
}

void TFrmJobsReceivedCheques::afterAction(TNavigateBtn Button)
{
    // The state is tested as well as the button: if the insert did not leave the dataset in
    // Insert, there is no new row to fill and nobody is asked for.
    if (Button != nbInsert || dataSet()->state() != DataSet::State::Insert)
        return;
    std::int64_t person = 0;
    QString name;
    // The pick runs first, and FillNewReceivedCheque is skipped when it fails. Failure of either
    // one cancels the new row.
    if (!PickTradePerson(person, name) || !FillNewReceivedCheque(*dataSet(), person, name)) {
        dataSet()->cancel(); // a cheque is recorded for its drawer
        return;
    }
    editor(Db::Jobs_ReceivedCheques::Serial_No)->setFocus();
}

void TFrmJobsReceivedCheques::SelectPerson()
{
    PickPersonInto(*dataSet(), Db::Jobs_ReceivedCheques::Person_Code);
}
