#pragma once

// What the due-date warning decides apart from its window: the last due date it covers, the
// open payable cheques or the open receivable cheques and installments due up to it, and the
// texts and the choice to show it or not.

#include <QList>
#include <QString>

class DataSet;

extern const QString PayableDueTitle;
extern const QString ReceivableDueTitle;
extern const QString DueLimitLabel; // + limit + "»"
extern const QString DueRangeHint;
extern const QString MsgDueListEmpty;
extern const QString MsgDueWarningOff;

// Today's Solar date moved on by Days.
QString DueDateLimit(int Days);

// What the window shows above its grid.
struct TDueDateTexts {
    QString Limit, LimitLabel, Warning;
};

// Fills List (a query data set on the year's connection) with the cheques and installments
// falling due (TMethods::OpenChequesDueDateQuery) for the days ahead the settings give
// (DueDateRange) and the kind of list; true when the window is to be shown. An empty list says
// so unless SilentIfEmpty.
bool LoadDueDateList(DataSet &List, int DueDateRange, bool IsPayable, bool SilentIfEmpty, TDueDateTexts &Texts);

// The ribbon's commands open the list only while the settings switch the warning on (WarnDueDate).
bool DueDateWarningEnabled(bool WarnDueDate);

// The lists the main window opens when it is first shown, in their order, each silent when
// empty: the payable then the receivable due dates while the warning is on, then, in a trading
// business with its reorder warning on, the goods below their reorder limit.
enum class TStartupWarning { PayableDue, ReceivableDue, StockShortage };
QList<TStartupWarning> StartupWarnings(bool WarnDueDate, bool WarnReorderLimit, int BusinessKind);
