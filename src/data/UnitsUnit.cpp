#include "data/UnitsUnit.h"

#include <functional>

#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsProcedures.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"

const QString MsgUnitsCommandRefused = QStringLiteral("به دلیل تعریف حسابها و کالاها، انجام این فرمان مقدور نیست!");
// The line break is written out: another file's constant may not be made yet at start.
const QString MsgReplaceUnitsQuestion = QStringLiteral(" همه واحدهای اندازه گیری با واحدهای پیش فرض جایگزین می شوند!")
                                        + QStringLiteral("\r\n")
                                        + QStringLiteral(" آیا با اجرای این فرمان موافق هستید؟ ");
const QString MsgDeleteAllUnitsQuestion = QStringLiteral(" همه واحدهای اندازه گیری حذف می گردند!")
                                          + QStringLiteral("\r\n")
                                          + QStringLiteral(" آیا با اجرای این فرمان موافق هستید؟ ");

namespace {

// Goods are the subsidiary accounts of group 4, and their unit lists name units by code: with
// any of them defined the units are in use. Other accounts keep a unit's name only, which a new
// list leaves alone. A failed count refuses too (its error is already shown).
bool AccountsStandInTheWay()
{
    namespace S = Db::Subsidiary_Accounts;
    QVariantList row;
    if (!TMethods::ReadFirstRow(SqlCondition(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 4").arg(S::Table, S::Group_Code)),
                                row))
        return true;
    if (row.value(0).toLongLong() > 0) {
        ShowMessageDlg(MsgUnitsCommandRefused, mtWarning, mbOK);
        return true;
    }
    return false;
}

bool RunUnitsCommand(const QString &Question, const std::function<bool()> &Command)
{
    if (AccountsStandInTheWay() || ShowMessageDlg(Question, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    const bool done = Command();
    // Requeried also after a failure: the table shows what the database holds.
    if (DM_Tables && DM_Tables->Tbl_Units.isActive())
        DM_Tables->Tbl_Units.requery();
    return done;
}

} // namespace

bool ReplaceWithDefaultUnits()
{
    return RunUnitsCommand(MsgReplaceUnitsQuestion, TMethods::InsertDefaultUnits);
}

bool DeleteEveryUnit()
{
    return RunUnitsCommand(MsgDeleteAllUnitsQuestion, TMethods::DeleteAllUnits);
}
