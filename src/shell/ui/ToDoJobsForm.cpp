#include "shell/ui/ToDoJobsForm.h"

#include <QPushButton>

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmUnit.h"
#include "data/storage/TableNames.h"
#include "shell/ui/WarnToDoJobsForm.h"

const QString ToDoJobsCaption = QStringLiteral("یادداشت برنامه کاری");

namespace {

namespace T = Db::ToDoJobs;

constexpr int DateLength = 10;
constexpr int TimeLength = 15;

} // namespace

TfrmToDoJobs::TfrmToDoJobs(QWidget *parent) : TFieldWindow(parent)
{
    Build(
        {.Name = QStringLiteral("frmToDoJobs"),
         .Caption = ToDoJobsCaption,
         .Size = QSize(820, 520),
         .Source = &DM_Tables->DS_ToDoJobs,
         .Fields =
             {{.Caption = QStringLiteral("رديف"), .Field = T::ToDo_Code, .Editor = TFieldEditor::None, .GridWidth = 50},
              {.Caption = QStringLiteral("شرح کار: "),
               .Field = T::ToDoDescription,
               .Editor = TFieldEditor::Memo,
               .Name = QStringLiteral("DBMemoToDoDescription"),
               .Span = 2,
               .GridTitle = QStringLiteral("شرح يادداشت"),
               .GridWidth = 240},
              {.Caption = QStringLiteral("مکان: "),
               .Field = T::ToDoPlace,
               .Name = QStringLiteral("DBEditToDoPlace"),
               .Span = 2,
               .GridTitle = QStringLiteral("مکان")},
              {.Caption = QStringLiteral("تاريخ: "),
               .Field = T::ToDoDate,
               .Editor = TFieldEditor::Date,
               .Name = QStringLiteral("DBEditToDoDate"),
               .Width = 130,
               .MaxLength = DateLength,
               .GridTitle = QStringLiteral("تاريخ")},
              {.Caption = QStringLiteral("زمان (قالب 24 ساعت)"),
               .Field = T::ToDoTime,
               .Name = QStringLiteral("DBEditTodoTime"),
               .Width = 130,
               .MaxLength = TimeLength,
               .LeftToRight = true,
               .GridTitle = QStringLiteral("زمان")},
              {.Caption = QStringLiteral("وضعیت:"),
               .Field = T::ToDoStatus,
               .Editor = TFieldEditor::Combo,
               .Name = QStringLiteral("DBCmbBoxStatus"),
               .Width = 160,
               .Items = {ToDoNotDone, ToDoInProgress, ToDoDone},
               .GridTitle = QStringLiteral("وضعيت")}},
         .PairsPerLine = 2,
         .NavigatorName = QStringLiteral("DBNavToDoJobs"),
         .GridName = QStringLiteral("DBGridToDoJobs"),
         .HiddenButtons = {nbRefresh},
         .InsertFocus = T::ToDoDescription});
    DBNavToDoJobs = Navigator;
    DBGridToDoJobs = Grid;
    SpeedBtnHelp->hide();
    BitBtnReview = addButton(QStringLiteral("BitBtnReview"), QStringLiteral("مرور کارها"));
    connect(BitBtnReview, &QPushButton::clicked, this, [this] {
        SilentIfEmpty = false;
        TFrmWarnToDoJobs::OnShowForm(QString(), this);
    });
}

void TfrmToDoJobs::afterAction(TNavigateBtn Button)
{
    if (Button != nbInsert || dataSet()->state() != DataSet::State::Insert)
        return;
    dataSet()->fieldByName(T::ToDoDate).setValue(TFarDate::GetFarsiDateNow());
    dataSet()->fieldByName(T::ToDoTime).setValue(TFarDate::Now().time().toString(QStringLiteral("HH:mm:ss")));
    dataSet()->fieldByName(T::ToDoStatus).setValue(ToDoNotDone);
}
