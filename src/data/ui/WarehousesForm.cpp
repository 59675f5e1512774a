/*
 * Builds the window that edits the warehouses of the shared data module. One field table describes
 * both the boxes and the grid, and the base class supplies the navigator and the editing, so the
 * constructor is all the behaviour added here.
 */
#include "data/ui/WarehousesForm.h"

#include "data/DmUnit.h"
#include "data/storage/TableNames.h"

const QString WarehousesCaption = QStringLiteral("تعريف انبارها");

namespace {

constexpr int WarehousesHelpPage = 84;

} // namespace

TfrmWarehouses::TfrmWarehouses(QWidget *parent) : TFieldWindow(parent)
{
    namespace W = Db::Jobs_Warehouse;
    // The warehouse code has neither a box nor a visible column, so the user meets warehouses by
    // name only. Inserting a row puts the focus in the name box through InsertFocus, so no
    // afterAction override is needed for it.
    Build(
        {.Name = QStringLiteral("frmWarehouses"),
         .Caption = WarehousesCaption,
         .Size = QSize(640, 440),
         .Source = &DM_Tables->DS_JobWarehouse,
         .Fields = {{.Caption = QStringLiteral("کد انبار"),
                     .Field = W::Warehouse_Code,
                     .Editor = TFieldEditor::None,
                     .Grid = TGridPlace::Hidden},
                    {.Caption = QStringLiteral("نام انبار"),
                     .Field = W::Warehouse_Name,
                     .Name = QStringLiteral("DBEditWarehouseName"),
                     .Width = 220},
                    {.Caption = QStringLiteral("نام انباردار"),
                     .Field = W::Warehouseman_Name,
                     .Name = QStringLiteral("DBEditWarehouseman"),
                     .Width = 220},
                    {.Caption = QStringLiteral("محل"), .Field = W::Location, .Name = QStringLiteral("DBEditLocation")},
                    {.Caption = QStringLiteral("توضيحات"),
                     .Field = W::Description,
                     .Name = QStringLiteral("DBEditWDescription")}},
         .NavigatorName = QStringLiteral("DBNavWarehouses"),
         .GridName = QStringLiteral("DBGridWarehouses"),
         .HelpPage = WarehousesHelpPage,
         .InsertFocus = W::Warehouse_Name});
    // Must come after Build, so that the pointer refers to the navigator made for this window.
    DBNavWarehouses = Navigator;
}
