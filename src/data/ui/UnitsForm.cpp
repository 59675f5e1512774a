/*
 * Builds the window that edits the units table, with two buttons that act on the whole list. The
 * fields are described in one table, from which Build makes both the boxes and the grid. The
 * buttons call free functions that work on the units themselves, so this window holds no logic for
 * replacing or removing them.
 */
#include "data/ui/UnitsForm.h"

#include <QPushButton>

#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "data/UnitsUnit.h"
#include "platform/ui/DBNavigator.h"

const QString UnitsCaption = QStringLiteral("تعريف واحدهاي اندازه گيري");

namespace {

const QString DefaultUnitsCaption = QStringLiteral("واحدهای پیش فرض");
const QString DeleteAllUnitsCaption = QStringLiteral("حذف همه واحدها");
constexpr int UnitsHelpPage = 81;

} // namespace

TfrmUnits::TfrmUnits(QWidget *parent) : TFieldWindow(parent)
{
    namespace U = Db::Units;
    // The unit code is a label, so it can be seen but not typed over.
    Build({.Name = QStringLiteral("frmUnits"),
           .Caption = UnitsCaption,
           .Size = QSize(560, 420),
           .Source = &DM_Tables->DS_Units,
           .Fields = {{.Caption = QStringLiteral("كد واحد"),
                       .Field = U::Unit_Code,
                       .Editor = TFieldEditor::Label,
                       .Name = QStringLiteral("DBTextUnitCode"),
                       .Width = 80,
                       .GridWidth = 60},
                      {.Caption = QStringLiteral("نام واحد"),
                       .Field = U::Unit_Name,
                       .Name = QStringLiteral("DBEditUnitName"),
                       .Width = 200},
                      {.Caption = QStringLiteral("علامت اختصاري"),
                       .Field = U::UnitLatin_Name,
                       .Name = QStringLiteral("DBEditUnitLatinName"),
                       .Width = 200,
                       .LeftToRight = true},
                      {.Caption = QStringLiteral("توضيحات"),
                       .Field = U::Description,
                       .Name = QStringLiteral("DBEditUnitDescription"),
                       .GridWidth = 200}},
           .NavigatorName = QStringLiteral("DBNavUnits"),
           .GridName = QStringLiteral("DBGridUnits"),
           .HelpPage = UnitsHelpPage});
    // Navigator is taken over after Build, which sets up the controls named above.
    DBNavUnits = Navigator;
    SpeedBtnDefaultUnits = addButton(QStringLiteral("SpeedBtnDefaultUnits"), DefaultUnitsCaption);
    speedBtnDeleteAll = addButton(QStringLiteral("speedBtnDeleteAll"), DeleteAllUnitsCaption);
    // The lambda needs nothing from the window; passing the window as context ends the connection
    // when it is destroyed.
    connect(SpeedBtnDefaultUnits, &QPushButton::clicked, this, [] { ReplaceWithDefaultUnits(); });
    connect(speedBtnDeleteAll, &QPushButton::clicked, this, [] { DeleteEveryUnit(); });
}

void TfrmUnits::SetActivePage(int Index)
{
    // Any index other than 0 is ignored and leaves the title as it is.
    if (Index == 0)
        setWindowTitle(UnitsCaption);
}

void TfrmUnits::afterAction(TNavigateBtn)
{
    // The button is not looked at, so the unit name gets the focus whichever action was taken,
    // ready for typing. It relies on the name box made by Build.
    editor(Db::Units::Unit_Name)->setFocus(Qt::OtherFocusReason);
}
