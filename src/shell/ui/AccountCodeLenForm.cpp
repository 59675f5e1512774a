/*
 * Describes the year's settings row as a table of field rows and hands it to Build of
 * TFieldWindow, which the window inherits. The rows are bound to DS_Settings of DM_Tables, so the
 * data module must exist before the window is constructed. Everything that touches the navigator
 * or an editor comes after Build.
 */
#include "shell/ui/AccountCodeLenForm.h"

#include "data/DmUnit.h"
#include "data/storage/TableNames.h"

const QString AccountCodeLenCaption = QStringLiteral("تنظیمات طول کد حسابها و مقادیر ثابت");

namespace {

namespace S = Db::SystemSettings;

constexpr int AccountCodeLenHelpPage = 86;
constexpr int CodeLenWidth = 50;

} // namespace

TfrmAccountCodeLen::TfrmAccountCodeLen(QWidget *parent) : TFieldWindow(parent)
{
    // Set once by the suggested chart and the year's creation: shown, never typed into.
    const auto fixed = [](const QString &caption, const QString &field, const QString &name,
                          TFieldEditor editor = TFieldEditor::Number) {
        // Read-only is set here for each row made by this helper; the description row is written
        // out by hand below and so stays editable.
        return TFieldRow{
            .Caption = caption, .Field = field, .Editor = editor, .Name = name, .Width = 120, .ReadOnly = true};
    };
    TFieldRow group = fixed(QStringLiteral("گروه"), S::GroupCodeLen, QStringLiteral("DbEditGroupCodeLen"));
    // Section is set on the first row of a block only; the general, subsidiary and detail rows
    // that follow carry none. It has to be set before the table below is filled, because the table
    // takes copies of these rows.
    group.Section = QStringLiteral("   طول کد حسابها  ");
    TFieldRow tax = fixed(QStringLiteral("مالیات"), S::TaxPercentValue, QStringLiteral("DBEditTaxPercent"));
    tax.Section = QStringLiteral("  درصد مالیات بر ارزش افزوده  ");
    TFieldRow threshold =
        fixed(QStringLiteral("ریال"), S::ThresholdAmount, QStringLiteral("DBEditDealsThreshold"), TFieldEditor::Amount);
    threshold.Section = QStringLiteral("سقف معاملات کمتر از 10% مبلغ حد نصاب");
    TFieldRow fine = fixed(QStringLiteral("درصد"), S::FineDelayRate, QStringLiteral("DBEditFineDelayRate"));
    fine.Section = QStringLiteral("  درصد جریمه دیرکرد وصول چک   ");
    TFieldTable fields{
        {.Caption = QStringLiteral("توضيحات"),
         .Field = S::Description,
         .Name = QStringLiteral("DBEditDescription"),
         .Span = 2},
        fixed(QStringLiteral("تاریخ اثر از: "), S::ApplyDate, QStringLiteral("DBEditApplyDate"), TFieldEditor::Line),
        group,
        fixed(QStringLiteral("کل"), S::GeneralCodeLen, QStringLiteral("DbEditGeneralCodeLen")),
        fixed(QStringLiteral("معین"), S::SubsidiaryCodeLen, QStringLiteral("DbEditSubCodeLen")),
        fixed(QStringLiteral("تفصیلی"), S::DetailCodeLen, QStringLiteral("DbEditDetailCodeLen")),
        tax,
        fixed(QStringLiteral("عوارض"), S::DutyPercentValue, QStringLiteral("DBEditDutyPercent")),
        threshold,
        fine};
    for (TFieldRow &row : fields)
        row.Grid = TGridPlace::None;
    // Positions 2 to 5 are the group, general, subsidiary and detail code lengths, after the
    // description (0) and the apply date (1). Their width drops from 120 to 50. A row inserted
    // ahead of them shifts the positions, and these bounds must follow.
    for (int i = 2; i < 6; ++i)
        fields[i].Width = CodeLenWidth;
    // The hidden buttons are those that move between rows, insert or delete, so the navigator
    // offers no way to leave, add to or remove the settings row.
    Build({.Name = QStringLiteral("frmAccountCodeLen"),
           .Caption = AccountCodeLenCaption,
           .Size = QSize(560, 420),
           .Source = &DM_Tables->DS_Settings,
           .Fields = fields,
           .PairsPerLine = 2,
           .NavigatorName = QStringLiteral("DBNavAccountCodeLen"),
           .HiddenButtons = {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete},
           .HelpPage = AccountCodeLenHelpPage,
           .NoGrid = true});
    DBNavAccountCodeLen = Navigator;
    editor(S::DetailCodeLen)->setEnabled(false);
}
