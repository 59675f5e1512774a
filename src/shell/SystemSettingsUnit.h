#pragma once

// The deciding half of the system settings window: the lists it offers, the clock time its
// date and time boxes name, and the setting of the computer's clock.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

extern const QString SystemSettingsCaption;
extern const QString MsgSaveSettingsChanges;
extern const QString MsgClockChanged;
extern const QString MsgClockNotChanged;

// The Solar years the date box offers: ten before and ten after the current one, so that
// the box never runs out as the years go by.
QStringList ClockYearList(int CurrentSolarYear);

// What the date and time boxes hold, and which of the two the user changed.
struct TClockChoice {
    bool DateChanged = false;
    bool TimeChanged = false;
    QString Year;  // as the year box shows it; empty when none is selected
    int Month = 0; // 1..12
    QString Day;
    int Hour = 0, Minute = 0, Second = 0;
};

// The local time the boxes name: their Solar date when the date was changed (today's
// otherwise) and their time when the time was changed (now otherwise). False (the
// invalid-date warning shown) for a date that does not exist.
bool ClockTimeOf(const TClockChoice &Choice, const QDateTime &Now, QDateTime &Target);

// Sets the computer's clock; the default runs "timedatectl set-time". Tests install their own.
using TClockSetter = std::function<bool(const QDateTime &LocalTime)>;
TClockSetter SetClockSetter(TClockSetter Setter); // returns the previous one
// The "set" button: the clock set when either box was changed, said to the user either way.
bool ApplyClockChoice(const TClockChoice &Choice, const QDateTime &Now);
