/*
 * Shows a read-only grid of amounts falling due, filled by LoadDueDateList through a query on the
 * shared DM_Tables connection. The constructor builds the columns, buttons and labels but loads
 * nothing. LoadList then fills the grid and keeps the kind and day range, which the print button
 * reads later. OnShowForm ties the two together and runs the window only when there are rows.
 */
#include "trade/ui/WarnDueDateForm.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/DataTypesUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmUnit.h"
#include "platform/DataSource.h"
#include "platform/ui/DBNavigator.h"
#include "reports/printing/TreasuryPrints.h"
#include "trade/TradeWindowRequests.h"
#include "trade/WarnDueDateUnit.h"

// The header declares these extern, so other sources can link to them; the stock shortage window
// reuses the settings caption.
const QString WarnDueDateCaption = QStringLiteral("اخطار تاريخ سررسيد چکها");
const QString WarnSettingsCaption = QStringLiteral("تنظيمات");
const QString WarnPrintCaption = QStringLiteral("چاپ گزارش");

TFrmWarnDueDate::TFrmWarnDueDate(QWidget *parent)
    : TFieldWindow(parent),
      AdoDueDateQuery(DM_Tables->Session.Connection(), QStringLiteral("AdoDueDateQuery"))
{
    auto *source = new DataSource(&AdoDueDateQuery, this);
    // Makes a grid-only column: no editor is attached, and a field passed with shown false, such
    // as Person_Code, is kept as a hidden column.
    const auto column = [](const QString &field, const QString &title, int width = 100, bool shown = true,
                           DBGridFormat format = DBGridFormat::Text) {
        return TFieldRow{.Caption = title, .Field = field, .Editor = TFieldEditor::None,
                         .Grid = shown ? TGridPlace::Shown : TGridPlace::Hidden, .GridWidth = width, .GridFormat = format};
    };
    Build({.Name = QStringLiteral("FrmWarnDueDate"),
           .Caption = WarnDueDateCaption,
           .Size = QSize(900, 480),
           .Source = source,
           .Fields = {column(QStringLiteral("RowNumber"), QStringLiteral("رديف"), 50),
                      column(QStringLiteral("FullName"), QStringLiteral("طرف حساب"), 160),
                      column(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 110, true, DBGridFormat::Amount),
                      column(QStringLiteral("Amount_Type"), QStringLiteral("نوع مبلغ")),
                      column(QStringLiteral("Serial_No"), QStringLiteral("شماره چک/قسط")),
                      column(QStringLiteral("DueDate"), QStringLiteral("تاريخ سررسيد")),
                      column(QStringLiteral("ReceiptDate"), QStringLiteral("تاريخ وصول")),
                      column(QStringLiteral("Bank_Name"), QStringLiteral("بانک")),
                      column(QStringLiteral("Account_Number"), QStringLiteral("شماره حساب")),
                      column(QStringLiteral("Account_Owner"), QStringLiteral("صاحب حساب")),
                      column(QStringLiteral("PayOff_Status"), QStringLiteral("وضعيت")),
                      column(QStringLiteral("Description"), QStringLiteral("توضيحات"), 160),
                      column(QStringLiteral("Person_Code"), QStringLiteral("کد شخص"), 60, false)},
           .GridName = QStringLiteral("DBGridDueDate"),
           .HiddenButtons = {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh}});
    // The due-date window's help has no page.
    SpeedBtnHelp->disconnect();
    BitBtnPrint = addButton(QStringLiteral("BitBtnPrint"), WarnPrintCaption);
    // The members are read at the click, not when the window is built, so the print follows the
    // last LoadList.
    connect(BitBtnPrint, &QPushButton::clicked, this, [this] { PrintDueDateList(m_payable, m_range); });
    BitBtnSettings = addButton(QStringLiteral("BitBtnSettings"), WarnSettingsCaption);
    connect(BitBtnSettings, &QPushButton::clicked, this, [] { AskTradeWindows().ShowWarningSettings(); });
    lblDueDate = new QLabel(this);
    lblDueDate->setObjectName(QStringLiteral("lblDueDate"));
    Lblwarn = new QLabel(this);
    Lblwarn->setObjectName(QStringLiteral("Lblwarn"));
    Lblwarn->setWordWrap(true);
    Lblwarn->setMinimumHeight(40);
    // Both labels go in at index 1, so the second insertion pushes the first down: lblDueDate ends
    // up above Lblwarn.
    body()->insertWidget(1, Lblwarn);
    body()->insertWidget(1, lblDueDate);
}

// Remembers the arguments before loading, then fills both labels whether or not there are rows.
bool TFrmWarnDueDate::LoadList(bool IsPayable, int DueDateRange, bool SilentIfEmpty)
{
    m_payable = IsPayable;
    m_range = DueDateRange;
    TDueDateTexts texts;
    const bool shown = LoadDueDateList(AdoDueDateQuery, DueDateRange, IsPayable, SilentIfEmpty, texts);
    lblDueDate->setText(texts.LimitLabel);
    Lblwarn->setText(texts.Warning);
    if (Grid)
        Grid->applyColumnWidths();
    return shown;
}

// The kind, the silence flag and the day range are read at the moment of the call, so they have to
// be set beforehand. Without rows the local window is destroyed unseen.
void TFrmWarnDueDate::OnShowForm(QWidget *parent)
{
    TFrmWarnDueDate window(parent);
    if (window.LoadList(IsPayableWarning, SystemSettingsRecord.DueDateRange, SilentIfEmpty))
        window.exec();
}

// Escape presses the exit button, so both ways of leaving share one path; other keys are reported
// as not handled.
bool TFrmWarnDueDate::handleKey(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_Escape)
        return false;
    SpeedBtnExit->click();
    return true;
}
