#pragma once

// What the main window decides without a screen: the texts of its status bar, the count
// towards the timed backup, the report of an error that reached the application and the
// questions around the reset of all data. The window only wires these.

#include <QDateTime>
#include <QList>
#include <QString>

#include "common/DataTypesUnit.h"

extern const QString StatusFiscalYearLabel;
extern const QString StatusUserLabel;
extern const QString StatusTodayLabel;
extern const QString StatusTimeLabel;
extern const QString MoneyUnitRial;
extern const QString MsgApplicationError;
extern const QString ErrorClassLabel;
extern const QString ErrorSenderLabel;
extern const QString MsgRowChangedByOthers;
extern const QString MsgRowsChangedByOthers;
extern const QString MsgAskShutdown;
extern const QString MsgShuttingDown;
extern const QString MainFormCaptionFont;
extern const QString MsgAskResetData;
extern const QString MsgResetDeletesEverything;

// ---- Status bar ----

QString StatusFiscalYearText(); // panel 0
QString StatusUserText();       // panel 1
QString StatusClockText();      // panel 3: today's Solar date and the time

// ---- Timed backup ----

// Ten-minute ticks since the window was shown or since the last timed backup.
class TBackupTicker
{
public:
    void Reset() { m_ticks = 0; }
    int Ticks() const { return m_ticks; }
    // Counts one tick; true when the scheduled backup is due (the count then starts again).
    // Due at 6 × Hours ticks or later, so a schedule switched on or shortened after the count
    // passed it is not skipped until the next start.
    bool Tick(bool ScheduleOn, Word Hours);

private:
    int m_ticks = 0;
};

// ---- Rolling the window up ----

// The client heights a roll-up or roll-down passes through: 5 pixels a step from From to To,
// To itself last (empty when they are equal).
QList<int> RollSteps(int From, int To);
// The height a right click on the title rolls to: up to RolledUpHeight from (almost) the whole
// work area, remembering the height in OldHeight; otherwise back down to OldHeight. The same
// height when there is nothing to do.
constexpr int RolledUpHeight = 27;
int RollTarget(int ClientHeight, int WorkAreaHeight, int &OldHeight);

// ---- Errors that reach the application ----

// The warning shown for an exception: its message, class and the class that raised it.
QString ApplicationErrorText(const QString &Message, const QString &ClassName, const QString &Sender);

// A failed delete refused because another user changed the data: which reload notice follows.
enum class TReloadNotice { None, Row, Rows };
TReloadNotice ReloadNoticeFor(const QString &ClassName, const QString &Message);
QString ReloadNoticeText(TReloadNotice Notice);

// ---- Reset of all data ----

// The two questions; both answered Yes runs the data module's reset.
bool RunResetAllData();
