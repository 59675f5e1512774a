/*
 * Lets the user find people of one kind and answers with either a single person or a list of
 * marked codes. The base picker runs the query from ListFor and calls on the overrides for the key
 * column, the grid columns and the choice itself. Choose and ChooseMarked both write into
 * SelectedPerson and accept the dialog, and showEvent resets the parts that tell the two answers
 * apart. PickPerson wraps the whole round for callers that want exactly one person. Extra buttons
 * edit people, print the list and print the current person's statement.
 */
#include "accounting/ui/SelectPeopleForm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmRowRules.h"
#include "data/storage/TableNames.h"
#include "data/ui/AccountingWindowRequests.h"
#include "platform/ui/DBGrid.h"
#include "reports/printing/RpPeopleListUnit.h"
#include "reports/printing/TreasuryPrints.h"

const QString SelectPeopleCaption = QStringLiteral("جستجو و انتخاب اشخاص");
const QString EditPeopleCaption = QStringLiteral("تعریف و ویرایش اشخاص");
const QString PrintPeopleListCaption = QStringLiteral("چاپ لیست اشخاص ");
const QString PickerStatementCaption = QStringLiteral("صورتحساب  معین");
const QString CapCode = QStringLiteral("کد");
const QString CapFirstName = QStringLiteral("نام");
const QString CapLastName = QStringLiteral("نام خانوادگي");
const QString CapDescription = QStringLiteral("شرح");
const QString CapMobile = QStringLiteral("موبايل");
const QString CapTel = QStringLiteral("تلفن");
const QString CapNationalIdentity = QStringLiteral("کد/شناسه ملي");
const QString CapAddress = QStringLiteral("آدرس");
const QString CapFullName = QStringLiteral("نام کامل");
const QString MsgMarkPeople = QStringLiteral("لطفاً رديفهاي مورد نظر را بصورت زیر انتخاب نماييد:");
const QString MsgMarkPeopleHow = QStringLiteral("نگه داشتن کليد « Ctrl » و کليک روي رديف مورد نظر");
namespace {

constexpr int SelectPeopleHelpPage = 121;

namespace P = Db::Jobs_People;

} // namespace

// Kind is kept in PeopleType, which both ListFor and the print button read, so the list on screen
// and the printed one are of the same kind.
TFrmSelectPeople::TFrmSelectPeople(TPersonType Kind, QWidget *parent) : PickerWindow(parent), PeopleType(Kind)
{
    setObjectName(QStringLiteral("FrmSelectPeople"));
    setWindowTitle(SelectPeopleCaption);
    HelpPage = SelectPeopleHelpPage;
    SpeedBtnEditPeople = new QPushButton(EditPeopleCaption, this);
    SpeedBtnEditPeople->setObjectName(QStringLiteral("SpeedBtnEditPeople"));
    // As an auto-default button it could be pressed by Enter in this dialog; the two buttons below
    // are set the same way.
    SpeedBtnEditPeople->setAutoDefault(false);
    ButtonRow->addWidget(SpeedBtnEditPeople);
    connect(SpeedBtnEditPeople, &QPushButton::clicked, this, [this] {
        // With no rows there is no current person, and the people window is asked for code 0.
        AskAccountingWindows().ShowPeople(Cardinal(Query.isEmpty() ? 0 : Query.value(CodeColumn()).asInt64()));
        // whatever the people window did, the list shows it
        Query.requery(DataSet::Position::Keep);
    });
    SpeedBtnPrint = new QPushButton(PrintPeopleListCaption, this);
    SpeedBtnPrint->setObjectName(QStringLiteral("SpeedBtnPrint"));
    SpeedBtnPrint->setAutoDefault(false);
    ButtonRow->addWidget(SpeedBtnPrint);
    // Only the kind is passed on; the name typed to narrow the list plays no part in the print.
    connect(SpeedBtnPrint, &QPushButton::clicked, this, [this] { PrintPeopleList(PeopleType); });
    speedBtnPeopleInvoicePayoff = new QPushButton(PickerStatementCaption, this);
    speedBtnPeopleInvoicePayoff->setObjectName(QStringLiteral("speedBtnPeopleInvoicePayoff"));
    speedBtnPeopleInvoicePayoff->setAutoDefault(false);
    ButtonRow->addWidget(speedBtnPeopleInvoicePayoff);
    connect(speedBtnPeopleInvoicePayoff, &QPushButton::clicked, this, [this] {
        // Without a current row there is no code to print a statement for, so the click does
        // nothing.
        if (Query.isActive() && !Query.isEmpty())
            PrintPersonStatement(Query.value(CodeColumn()).asInt64());
    });
}

TListQuery TFrmSelectPeople::ListFor(const QString &NameText) const
{
    // Stays blank for an empty text, leaving only the kind to limit the list. With a text,
    // SearchMethod 0 asks for full names that start with it and other values for names that
    // contain it, so "son" finds "Johnson" only in the second case.
    SqlCondition condition;
    if (!NameText.isEmpty())
        condition = SqlCondition::like(P::FullName, NameText,
                                       SystemSettingsRecord.SearchMethod == 0 ? SqlCondition::LikeMode::StartsWith
                                                                              : SqlCondition::LikeMode::Contains);
    return TMethods::SelectPeople(condition, PeopleType);
}

QString TFrmSelectPeople::CodeColumn() const { return P::Person_Code; }

void TFrmSelectPeople::ListOpened()
{
    // Visibility defaults to true and no column below overrides it, so all of them show.
    const auto col = [](const QString &field, const QString &title, int width, bool visible = true) {
        return DBGridColumn{field, title, width, true, visible};
    };
    Grid->setColumns({col(P::Person_Code, CapCode, 70), col(P::FirstName, CapFirstName, 110),
                      col(P::LastName, CapLastName, 150), col(P::Description, CapDescription, 120),
                      col(P::Mobile, CapMobile, 100), col(P::Tel, CapTel, 90),
                      col(P::NationalIdentity, CapNationalIdentity, 100), col(P::Address, CapAddress, 200),
                      col(P::FullName, CapFullName, 200)});
    Grid->applyColumnWidths();
}

void TFrmSelectPeople::showEvent(QShowEvent *event)
{
    // Only the code and the marks are reset; the names may still hold an earlier person, so read
    // them only when the code is not 0.
    SelectedPerson.PeolpeCode = 0;
    SelectedPerson.MultiSelect.clear();
    PickerWindow::showEvent(event);
}

void TFrmSelectPeople::Choose()
{
    // With no current row the code stays 0, yet the dialog is accepted; PickPerson sorts that case
    // out.
    if (Query.isActive() && !Query.isEmpty()) {
        SelectedPerson.PeolpeCode = Cardinal(Query.value(CodeColumn()).asInt64());
        SelectedPerson.NationalCode = Query.value(P::NationalIdentity).asString();
        SelectedPerson.FullName = Query.value(P::FullName).asString();
    }
    accept();
}

void TFrmSelectPeople::ChooseMarked(const QList<qint64> &Codes)
{
    // Nothing marked: the user is told how to mark rows and the picker stays open.
    if (Codes.isEmpty()) {
        ShowMessageDlg(MsgMarkPeople + MsgLineBreak + MsgMarkPeopleHow, mtInformation, mbOK);
        return;
    }
    QStringList codes;
    for (qint64 code : Codes)
        codes << QString::number(code);
    // Code 0 sets this answer apart from a single choice. Codes 3, 7 and 12 give the text "3, 7,
    // 12" in MultiSelect.
    SelectedPerson.PeolpeCode = 0;
    SelectedPerson.MultiSelect = codes.join(QStringLiteral(", "));
    accept();
}

bool TFrmSelectPeople::PickPerson(TPersonType Kind, const QString &Text, TPeopleRec &Chosen, QWidget *parent)
{
    TFrmSelectPeople picker(Kind, parent);
    // Has to come before exec, which does not return until the dialog is closed.
    picker.SetStartText(Text);
    // Accepting is not enough: an empty list or a set of marked rows also accepts with code 0, and
    // both give false here with Chosen unchanged.
    if (picker.exec() != QDialog::Accepted || picker.SelectedPerson.PeolpeCode == 0)
        return false;
    Chosen = picker.SelectedPerson;
    return true;
}
