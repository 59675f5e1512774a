/*
 * Describes the fields of a received cheque once, for the editing window and for the picker. The
 * window builds its editors and grid from the table, while the picker turns the same entries into
 * grid columns, so a change here shows in both. The data is fixed and nothing is read from the
 * database.
 */
#include "trade/ui/ReceivedChequeFields.h"

#include <QColor>

#include "data/MethodsCheques.h"
#include "data/storage/TableNames.h"

const QString PrintChequeListCaption = QStringLiteral("چاپ لیست ");

// A new table is made on every call, so a caller may add to its copy, as the window does with the
// drawer's name.
TFieldTable ReceivedChequeFields()
{
    namespace R = Db::Jobs_ReceivedCheques;
    // The person code has to stay first, because the window inserts the drawer's name at index 1
    // to put it beside the code. Person code, receipt date and state are read-only: the drawer is
    // picked, and the state is moved by the window's commands. The fine has no editor and appears
    // as a grid amount, whereas the person code and the description are hidden in the grid. The
    // colours are keyed by the state constants, so a state missing from that list has no colour
    // set here.
    return {{.Caption = QStringLiteral("طرف حساب"),
             .Field = R::Person_Code,
             .Name = QStringLiteral("DBEditPersonCode"),
             .Width = 90,
             .Section = QStringLiteral("  مشخصات چک"),
             .ReadOnly = true,
             .Grid = TGridPlace::Hidden},
            {.Caption = QStringLiteral("نوع چک"),
             .Field = R::Cheque_Type,
             .Editor = TFieldEditor::Combo,
             .Name = QStringLiteral("DBCmbChequeType"),
             .NewLine = true,
             .Items = {ChequeTypeOrdinary, ChequeTypeGuarantee}},
            {.Caption = QStringLiteral("سريال چک"),
             .Field = R::Serial_No,
             .Name = QStringLiteral("DBEditSerialNo"),
             .MaxLength = 20,
             .LeftToRight = true},
            {.Caption = QStringLiteral("مبلغ"),
             .Field = R::Cheque_Amount,
             .Editor = TFieldEditor::Amount,
             .Name = QStringLiteral("DBEditChequeAmount"),
             .MaxLength = 15},
            {.Caption = QStringLiteral("تاريخ سررسيد"),
             .Field = R::Due_Date,
             .Editor = TFieldEditor::Date,
             .Name = QStringLiteral("DBEditDueDate"),
             .GridWidth = 85},
            {.Caption = QStringLiteral("تاريخ وصول"),
             .Field = R::Receipt_Date,
             .Name = QStringLiteral("DBEditReceiptDate"),
             .ReadOnly = true,
             .GridWidth = 85},
            // A state in its colour: collected maroon, recorded teal, bounced red.
            {.Caption = QStringLiteral("وضعيت"),
             .Field = R::Cheque_Status,
             .Name = QStringLiteral("DBEditStatus"),
             .ReadOnly = true,
             .GridColors = {{ChequeStateCollected, QColor(0x80, 0, 0)},
                            {ChequeStateIssued, QColor(0, 0x80, 0x80)},
                            {ChequeStateBounced, QColor(0xFF, 0, 0)}}},
            {.Caption = QStringLiteral("شماره حساب"),
             .Field = R::Account_Number,
             .Name = QStringLiteral("DBEditAccountNumber"),
             .MaxLength = 20,
             .LeftToRight = true},
            {.Caption = QStringLiteral("صاحب حساب"),
             .Field = R::Account_Owner,
             .Name = QStringLiteral("DBEditAccountOwner"),
             .GridWidth = 130},
            {.Caption = QStringLiteral("بانك"), .Field = R::Bank_Name, .Name = QStringLiteral("DBEditBankName"), .GridWidth = 130},
            {.Caption = QStringLiteral("در وجه"), .Field = R::PayTo, .Name = QStringLiteral("DBEditPayTo")},
            {.Caption = QStringLiteral("جريمه ديرکرد"),
             .Field = R::Cheque_FineAmount,
             .Editor = TFieldEditor::None,
             .GridFormat = DBGridFormat::Amount},
            {.Caption = QStringLiteral("توضيحات"),
             .Field = R::Description,
             .Editor = TFieldEditor::Memo,
             .Name = QStringLiteral("DBMemoDesc"),
             .Span = 2,
             .Grid = TGridPlace::Hidden}};
}
