/*
 * Works out the local time that a Solar date and a clock choice name, and hands it to a
 * replaceable clock setter. ApplyClockChoice drives the path: ClockTimeOf builds the target from
 * the choice and the caller's Now, the setter kept in ClockSetter receives it, and a message tells
 * the outcome. That setter is shared by the whole process, so a replacement made through
 * SetClockSetter stays in force until the next call of it.
 */
#include "shell/SystemSettingsUnit.h"

#include <QProcess>

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"

const QString SystemSettingsCaption = QStringLiteral("تنظيمات سيستم");
const QString MsgSaveSettingsChanges = QStringLiteral("تغييرات ذخيره شوند؟");
const QString MsgClockChanged = QStringLiteral("تاريخ و زمان سيستم تغيير يافت.");
const QString MsgClockNotChanged = QStringLiteral("تنظيم تاريخ و زمان سيستم انجام نشد.");

namespace {

constexpr int YearsAround = 10;
constexpr int ClockCommandTimeoutMs = 15000;

bool RunTimedatectl(const QDateTime &LocalTime)
{
    QProcess process;
    process.start(QStringLiteral("timedatectl"),
                  {QStringLiteral("set-time"), LocalTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    // Blocks the caller for up to 15 seconds. A program that cannot start, a timeout, a crash and
    // a non-zero exit code all give false.
    return process.waitForFinished(ClockCommandTimeoutMs) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

TClockSetter &ClockSetter()
{
    static TClockSetter setter = RunTimedatectl;
    return setter;
}

} // namespace

QStringList ClockYearList(int CurrentSolarYear)
{
    QStringList years;
    // Both ends are included: 1403 gives the 21 years 1393 to 1413.
    for (int year = CurrentSolarYear - YearsAround; year <= CurrentSolarYear + YearsAround; ++year)
        years << QString::number(year);
    return years;
}

bool ClockTimeOf(const TClockChoice &Choice, const QDateTime &Now, QDateTime &Target)
{
    QString solar = TFarDate::FDateToStr(
        TFarDate::MiladiToShamsi(RecDate{Word(Now.date().year()), Byte(Now.date().month()), Byte(Now.date().day())}));
    // The month is padded to two digits while year and day go in as the boxes show them: "1403", 3
    // and "05" make "1403/03/05". With only the time changed, today's Solar date from above is
    // used.
    if (Choice.DateChanged)
        solar = Choice.Year + QLatin1Char('/') + QStringLiteral("%1").arg(Choice.Month, 2, 10, QLatin1Char('0'))
                + QLatin1Char('/') + Choice.Day;
    RecDate date;
    if (!TFarDate::EncodeStrDate(solar, Shamsi, date))
        return false;
    const RecDate gregorian = TFarDate::ShamsiToMiladi(date);
    const QTime time = Choice.TimeChanged ? QTime(Choice.Hour, Choice.Minute, Choice.Second) : Now.time();
    Target = QDateTime(QDate(gregorian.Year, gregorian.Month, gregorian.Day), time);
    return true;
}

TClockSetter SetClockSetter(TClockSetter Setter)
{
    TClockSetter previous = ClockSetter();
    // An empty function brings the timedatectl setter back, so the stored setter can always be
    // called.
    ClockSetter() = Setter ? std::move(Setter) : TClockSetter(RunTimedatectl);
    return previous;
}

bool ApplyClockChoice(const TClockChoice &Choice, const QDateTime &Now)
{
    QDateTime target;
    // With neither box changed the result is false and the setter is not called.
    if (!ClockTimeOf(Choice, Now, target) || !(Choice.DateChanged || Choice.TimeChanged))
        return false;
    if (!ClockSetter()(target)) {
        ShowMessageDlg(MsgClockNotChanged, mtError, mbOK);
        return false;
    }
    ShowMessageDlg(MsgClockChanged, mtInformation, mbOK);
    return true;
}
