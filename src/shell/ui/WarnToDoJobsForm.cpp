#include "shell/ui/WarnToDoJobsForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRulesSettingsJobsToDo.h"
#include "data/DmUnit.h"
#include "data/MethodsLists.h"
#include "data/MethodsTreasuryLists.h"
#include "platform/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SolarDateEdit.h"

const QString WarnToDoJobsCaption = QStringLiteral("هشدار انجام کارها");
const QString MsgToDoListEmpty = QStringLiteral("ليست کارها خالي است!");

namespace {

const QString ToDoStatus = QStringLiteral("ToDoStatus");

} // namespace

TFrmWarnToDoJobs::TFrmWarnToDoJobs(QWidget *parent)
    : TFieldWindow(parent),
      AdoDueDateQuery(DM_Tables->Session.Connection(), QStringLiteral("AdoDueDateQuery"))
{
    auto *source = new DataSource(&AdoDueDateQuery, this);
    const auto column = [](const QString &field, const QString &title, int width = 100) {
        return TFieldRow{.Caption = title, .Field = field, .Editor = TFieldEditor::None, .GridWidth = width};
    };
    Build({.Name = QStringLiteral("FrmWarnToDoJobs"),
           .Caption = WarnToDoJobsCaption,
           .Size = QSize(720, 460),
           .Source = source,
           .Fields = {column(QStringLiteral("RowCode"), QStringLiteral("رديف"), 50),
                      column(QStringLiteral("ToDoDescription"), QStringLiteral("شرح يادداشت"), 240),
                      column(QStringLiteral("ToDoPlace"), QStringLiteral("مکان")),
                      column(QStringLiteral("ToDoDate"), QStringLiteral("تاريخ")),
                      column(QStringLiteral("ToDoTime"), QStringLiteral("زمان")),
                      column(ToDoStatus, QStringLiteral("وضعيت"))},
           .GridName = QStringLiteral("DBGridDueDate"),
           .HiddenButtons = {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh}});
    // Help has no action here.
    SpeedBtnHelp->disconnect();
    sdpToDoDate = new SolarDateEdit(this);
    sdpToDoDate->setObjectName(QStringLiteral("sdpToDoDate"));
    CmbBoxStatus = new QComboBox(this);
    CmbBoxStatus->setObjectName(QStringLiteral("CmbBoxStatus"));
    CmbBoxStatus->addItems({QStringLiteral("بدون محدوديت"), ToDoNotDone, ToDoInProgress, ToDoDone});
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("ليست کارهای قابل انجام در تاريخ:"), this));
    filters->addWidget(sdpToDoDate);
    filters->addStretch();
    filters->addWidget(new QLabel(QStringLiteral("فيلتر وضعيت: "), this));
    filters->addWidget(CmbBoxStatus);
    body()->insertLayout(1, filters);
    connect(CmbBoxStatus, &QComboBox::currentIndexChanged, this, &TFrmWarnToDoJobs::FilterByStatus);
    connect(sdpToDoDate, &SolarDateEdit::dateEdited, this, [this](const QString &date) {
        OpenList(date);
        FilterByStatus(CmbBoxStatus->currentIndex());
    });
}

bool TFrmWarnToDoJobs::OpenList(const QString &DateFilter)
{
    AdoDueDateQuery.close();
    TMethods::OpenToDoJobsQuery(DateFilter).ApplyTo(AdoDueDateQuery);
    const bool opened = AdoDueDateQuery.open();
    if (Grid)
        Grid->applyColumnWidths();
    return opened;
}

void TFrmWarnToDoJobs::FilterByStatus(int Index)
{
    if (Index <= 0) {
        AdoDueDateQuery.clearFilter();
        return;
    }
    AdoDueDateQuery.setFilter(FieldFilter{ToDoStatus, CmbBoxStatus->itemText(Index)});
    AdoDueDateQuery.setFiltered(true);
}

void TFrmWarnToDoJobs::OnShowForm(const QString &DateFilter, QWidget *parent)
{
    TFrmWarnToDoJobs window(parent);
    if (!window.OpenList(DateFilter))
        return;
    if (window.AdoDueDateQuery.isEmpty()) {
        if (!SilentIfEmpty)
            ShowMessageDlg(MsgToDoListEmpty, mtInformation, mbOK);
        return;
    }
    window.sdpToDoDate->setDate(DateFilter);
    window.exec();
}

bool TFrmWarnToDoJobs::handleKey(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_Escape)
        return false;
    SpeedBtnExit->click();
    return true;
}
