/*
 * Lists goods short of stock in a read-only grid, using the same arrangement as the due-date
 * warning window. The constructor builds the grid and buttons around an unloaded query, LoadList
 * fills it through LoadStockShortage, and OnShowForm runs the window only when rows came back.
 * Printing does not use the loaded rows: PrintReorderList gets just a date.
 */
#include "trade/ui/WarnStockShortageForm.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/DateUnit.h"
#include "data/DmUnit.h"
#include "platform/DataSource.h"
#include "reports/printing/RpStockReportsUnit.h"
#include "trade/TradeWindowRequests.h"
#include "trade/WarnStockShortageUnit.h"
#include "trade/ui/WarnDueDateForm.h"

const QString WarnStockShortageCaption = QStringLiteral("اخطار کمبود موجودی کالا");

namespace {

// Handed to Build as the help page; the due-date window has none and disconnects its help button.
constexpr int ShortageHelpPage = 217;
const QString PrintCaption = QStringLiteral("چاپ گزارش");

} // namespace

TFrmWarnStockShortage::TFrmWarnStockShortage(QWidget *parent)
    : TFieldWindow(parent),
      AdoStockShortageQuery(DM_Tables->Session.Connection(), QStringLiteral("AdoStockShortageQuery"))
{
    auto *source = new DataSource(&AdoStockShortageQuery, this);
    // Makes a display column without an editor; 90 is the width when the caller gives none.
    const auto column = [](const QString &field, const QString &title, int width = 90) {
        return TFieldRow{.Caption = title, .Field = field, .Editor = TFieldEditor::None, .GridWidth = width};
    };
    Build({.Name = QStringLiteral("FrmWarnStockShortage"),
           .Caption = WarnStockShortageCaption,
           .Size = QSize(860, 460),
           .Source = source,
           .Fields = {column(QStringLiteral("AccCode"), QStringLiteral("کد کالا")),
                      column(QStringLiteral("AccName1"), QStringLiteral("گروه کالا"), 140),
                      column(QStringLiteral("AccName2"), QStringLiteral("نام کالا"), 160),
                      column(QStringLiteral("Unit_Name"), QStringLiteral("واحد"), 60),
                      column(QStringLiteral("SumEntryQuatity"), QStringLiteral("ورودي(خريد)")),
                      column(QStringLiteral("SumExitQuatity"), QStringLiteral("خروجي(فروش)")),
                      column(QStringLiteral("GoodsBalance"), QStringLiteral("موجودي فعلي")),
                      column(QStringLiteral("ReorderLimit"), QStringLiteral("حد سفارش")),
                      column(QStringLiteral("LessBalance"), QStringLiteral("کمبود موجودي"))},
           .GridName = QStringLiteral("DBGridStockShortage"),
           .HiddenButtons = {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh},
           .HelpPage = ShortageHelpPage});
    BitBtnSettings = addButton(QStringLiteral("BitBtnSettings"), WarnSettingsCaption);
    connect(BitBtnSettings, &QPushButton::clicked, this, [] { AskTradeWindows().ShowWarningSettings(); });
    // The reorder list up to today, as the warning lists it.
    BitBtnPrint = addButton(QStringLiteral("BitBtnPrint"), PrintCaption);
    // Today's date is taken at the click, so a window left open past midnight prints for the new
    // day.
    connect(BitBtnPrint, &QPushButton::clicked, this, [] { PrintReorderList(TFarDate::GetFarsiDateNow()); });
    lblDueDate = new QLabel(this);
    lblDueDate->setObjectName(QStringLiteral("lblDueDate"));
    // Index 1 places the label behind the first item of the body layout, and what followed that
    // item moves down.
    body()->insertWidget(1, lblDueDate);
}

// The label is set even for an empty list; the result tells the caller whether showing the window
// makes sense.
bool TFrmWarnStockShortage::LoadList()
{
    QString label;
    const bool rows = LoadStockShortage(AdoStockShortageQuery, label);
    lblDueDate->setText(label);
    if (Grid)
        Grid->applyColumnWidths();
    return rows;
}

// Loads before showing, so an empty list ends here with no window and no message from this method.
void TFrmWarnStockShortage::OnShowForm(QWidget *parent)
{
    TFrmWarnStockShortage window(parent);
    if (window.LoadList())
        window.exec();
}

// Sends Escape through the exit button's click and reports other keys as not handled.
bool TFrmWarnStockShortage::handleKey(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_Escape)
        return false;
    SpeedBtnExit->click();
    return true;
}
