/*
 * Lists received cheques for choosing one, or just for looking through them. The serial box, name
 * box and state box feed ListFor, which adds their terms to the caller's condition and returns the
 * query to open. PickCheque is the way in for a choice: it sets the condition and the flags, runs
 * the window and copies out the result that Choose stored. ShowAsList must be called before exec
 * when the window is to serve as a plain list.
 */
#include "trade/ui/SelectReceivableChequesForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "common/ui/FieldTable.h"
#include "data/storage/TableNames.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LatinDigitInput.h"
#include "reports/printing/TreasuryPrints.h"
#include "trade/JobsReceivedChequesUnit.h"
#include "trade/TradeWindowRequests.h"
#include "trade/ui/ReceivedChequeFields.h"

const QString SelectReceivableChequesCaption = QStringLiteral("انتخاب چک");

namespace {
constexpr int SelectReceivableChequesHelpPage = 240;
} // namespace

TFrmSelectReceivableCheques::TFrmSelectReceivableCheques(QWidget *parent) : PickerWindow(parent)
{
    setObjectName(QStringLiteral("FrmSelectReceivableCheques"));
    setWindowTitle(SelectReceivableChequesCaption);
    HelpPage = SelectReceivableChequesHelpPage;
    resize(900, 560);
    Grid->setObjectName(QStringLiteral("DBGridSelectReceivableCheque"));
    BtnSelect->setText(QStringLiteral("انتخاب شماره سريال"));
    // the serial box filters rather than moves; the name box searches the account owner
    EditSearchCode->setVisible(false);
    // The caption of the hidden code box is found by its text, as a label without a buddy that
    // contains the word for code. The title is left out of the test because it may contain the
    // word too.
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == nullptr && label != LblTitle && label->text().contains(QStringLiteral("کد")))
            label->setVisible(false);
    EditSearchSerial = new QLineEdit(this);
    EditSearchSerial->setObjectName(QStringLiteral("EditSearchSerial"));
    // Takes the digits 0 to 9 and dots, and also an empty box, so the serial can be cleared again.
    EditSearchSerial->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), EditSearchSerial));
    AcceptLocalDigits(EditSearchSerial);
    CmbBoxChequeStatus = new QComboBox(this);
    CmbBoxChequeStatus->setObjectName(QStringLiteral("CmbBoxChequeStatus"));
    // The position in this list is what ListFor and PrintList pass on as the state, so the order
    // of the items carries meaning.
    CmbBoxChequeStatus->addItems(ReceivedChequeStateItems());
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("سریال"), this));
    filters->addWidget(EditSearchSerial, 1);
    filters->addWidget(new QLabel(QStringLiteral("وضعیت چک"), this));
    filters->addWidget(CmbBoxChequeStatus, 1);
    ButtonRow->insertLayout(0, filters, 2);
    BitBtnEditCheque = new QPushButton(QStringLiteral("صدور و ویرایش"), this);
    BitBtnEditCheque->setObjectName(QStringLiteral("BitBtnEditCheque"));
    BitBtnEditCheque->setAutoDefault(false);
    ButtonRow->addWidget(BitBtnEditCheque);
    SpeedBtnPrint = new QPushButton(PrintChequeListCaption, this);
    SpeedBtnPrint->setObjectName(QStringLiteral("SpeedBtnPrint"));
    SpeedBtnPrint->setAutoDefault(false);
    ButtonRow->addWidget(SpeedBtnPrint);
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [this] { PrintList(); });

    // Connected after the combo box is filled: adding items to an empty one changes its current
    // index, which would start a search while the window is still being built.
    connect(EditSearchSerial, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(CmbBoxChequeStatus, &QComboBox::currentIndexChanged, this, [this] { Search(); });
    connect(BitBtnEditCheque, &QPushButton::clicked, this, [this] {
        // With no rows there is no current serial to read, so the window is asked for with an
        // empty one.
        AskTradeWindows().ShowReceivedCheques(Query.isEmpty() ? QString() : Query.value(CodeColumn()).asString());
        // Cheques may have been changed in the other window, so the list is read again with the
        // position kept.
        Query.requery(DataSet::Position::Keep);
    });
}

void TFrmSelectReceivableCheques::PrintList()
{
    if (!Query.isActive() || Query.isEmpty()) {
        ShowMessageDlg(MsgListEmpty, mtWarning, mbOK);
        return;
    }
    // The cheques the search boxes show; the caller's own condition does not narrow the print.
    PrintReceivedCheques(ReceivedChequeSearchTerms(EditSearchSerial->text(), EditSearchName->text(),
                                                   CmbBoxChequeStatus->currentIndex(), SystemSettingsRecord.SearchMethod));
}

// Hiding the button is not enough by itself; Choose tests the flag, so it takes nothing however it
// is reached.
void TFrmSelectReceivableCheques::ShowAsList()
{
    ReceivedChequePickEnabled = false;
    BtnSelect->setVisible(false);
}

// Works on a copy, so the caller's condition stays as given from one search to the next. The
// search terms are joined to it with AND and can therefore narrow the caller's cheques but not
// widen them.
TListQuery TFrmSelectReceivableCheques::ListFor(const QString &NameText) const
{
    SqlCondition condition = SelectCheckCondition;
    condition.andAlso(ReceivedChequeSearch(EditSearchSerial->text(), NameText, CmbBoxChequeStatus->currentIndex(),
                                           SystemSettingsRecord.SearchMethod));
    return TMethods::SelectReceivableCheques(condition);
}

QString TFrmSelectReceivableCheques::CodeColumn() const { return Db::Jobs_ReceivedCheques::Serial_No; }

// The columns come first, since the widths are applied to the columns just set.
void TFrmSelectReceivableCheques::ListOpened()
{
    Grid->setColumns(GridColumnsOf(ReceivedChequeFields()));
    Grid->applyColumnWidths();
}

// Clears the serial of an earlier choice before the base class shows the window.
void TFrmSelectReceivableCheques::showEvent(QShowEvent *event)
{
    SelectedReceivedCheque.SerialNo = QString();
    PickerWindow::showEvent(event);
}

// Accepts the dialog once PickReceivedCheque agrees to the current row for a receipt or a payment,
// as the flag says. Otherwise the window stays open for another choice.
void TFrmSelectReceivableCheques::Choose()
{
    if (!ReceivedChequePickEnabled || !Query.isActive() || Query.isEmpty())
        return;
    if (PickReceivedCheque(Query, ReceivedChequeForPayment, SelectedReceivedCheque))
        accept();
}

// Uses a new picker for each call, with condition and flags set before exec because the list and
// Choose depend on them. Chosen is written after acceptance alone, so a cancelled pick leaves the
// caller's record as it was.
bool TFrmSelectReceivableCheques::PickCheque(const SqlCondition &Condition, bool ForPayment, TCheckInfo &Chosen,
                                             QWidget *parent)
{
    TFrmSelectReceivableCheques picker(parent);
    picker.SelectCheckCondition = Condition;
    picker.ReceivedChequePickEnabled = true;
    picker.ReceivedChequeForPayment = ForPayment;
    if (picker.exec() != QDialog::Accepted)
        return false;
    Chosen = picker.SelectedReceivedCheque;
    return true;
}
