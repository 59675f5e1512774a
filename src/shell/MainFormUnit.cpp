/*
 * Works out the main window's texts and decisions and leaves the drawing and timing to its caller.
 * The status texts are composed from the current session and the clock at the moment of the call.
 * The backup ticker and RollTarget depend on a value kept between calls, a tick count and a
 * remembered height, while the error functions depend on their arguments alone.
 */
#include "shell/MainFormUnit.h"

#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmUnit.h"

const QString StatusFiscalYearLabel = QStringLiteral("سال مالي: ");
const QString StatusUserLabel = QStringLiteral("نام کاربر: ");
const QString StatusTodayLabel = QStringLiteral("امروز: ");
const QString StatusTimeLabel = QStringLiteral("    ساعت: ");
const QString MoneyUnitRial = QStringLiteral("ريـال");
const QString MsgApplicationError = QStringLiteral("برنامه خطايي توليد کرده با پيغام فني زير:\r\n");
const QString ErrorClassLabel = QStringLiteral("نوع خطا: ");
const QString ErrorSenderLabel = QStringLiteral("ارسال کننده: ");
const QString MsgRowChangedByOthers = QStringLiteral("اطلاعات رديف جاري ممکن است توسط کاربران ديگر تغيير کرده باشد،\r\nبازخواني مجدد داده ها انجام شد. لطفاًً دوباره سعي نماييد.");
const QString MsgRowsChangedByOthers = QStringLiteral("رکوردهاي فرم جاري ممکن است توسط کاربران ديگر تغيير کرده باشند،\r\nبازخواني مجدد داده ها انجام شد. لطفاًً دوباره سعي نماييد.");
const QString MsgAskShutdown = QStringLiteral("آيا مي خواهيد سيستم را خاموش نماييد؟");
const QString MsgShuttingDown = QStringLiteral("سيستم حالا خاموش مي گردد!\n\r در ");
const QString MainFormCaptionFont = QStringLiteral("Tahoma");
const QString MsgAskResetData = QStringLiteral("برگشت به تنظيمات اوليه انجام شود؟");
const QString MsgResetDeletesEverything = QStringLiteral("با اجراي اين فرمان تمامي اطلاعات ثبت شده(حسابها و اسناد و ...) حذف مي گردد!\r\nآيا موافق هستيد؟");

QString StatusFiscalYearText()
{
    return StatusFiscalYearLabel + CurrentConnInfo.CurrentPeriod.FiscalYear.text();
}

QString StatusUserText()
{
    return StatusUserLabel + CurrentUserInfo.UserFullName;
}

QString StatusClockText()
{
    return StatusTodayLabel + TFarDate::GetFarsiDateNow() + StatusTimeLabel
           + TFarDate::Now().time().toString(QStringLiteral("HH:mm:ss"));
}

// Ticks count even while the schedule is off. With Hours 2 the limit is 12: ticks 1 to 11 answer
// false, the 12th answers true and starts again from 0. Hours 0 needs its own test, since a limit
// of 0 would make every tick due.
bool TBackupTicker::Tick(bool ScheduleOn, Word Hours)
{
    ++m_ticks;
    if (!ScheduleOn || Hours == 0 || m_ticks < 6 * int(Hours))
        return false;
    m_ticks = 0;
    return true;
}

QList<int> RollSteps(int From, int To)
{
    QList<int> steps;
    const int step = To < From ? -5 : 5;
    // The loop stops short of To, which is then added exactly, so the last step may be shorter.
    // From 40 to 27 gives 35, 30, 27; from 27 to 40 gives 32, 37, 40.
    for (int h = From + step; step < 0 ? h > To : h < To; h += step)
        steps << h;
    if (From != To)
        steps << To;
    return steps;
}

int RollTarget(int ClientHeight, int WorkAreaHeight, int &OldHeight)
{
    // With a work area of 800 the limit is 746: a height of 746 or more is remembered and rolls up
    // to 27. A later call at 27 returns the remembered height. An OldHeight of 0 means nothing is
    // remembered, so the height stays as it is.
    if (ClientHeight >= WorkAreaHeight - 54) {
        OldHeight = ClientHeight;
        return RolledUpHeight;
    }
    return OldHeight > 0 ? OldHeight : ClientHeight;
}

QString ApplicationErrorText(const QString &Message, const QString &ClassName, const QString &Sender)
{
    return MsgApplicationError + Message + QStringLiteral("\r\n") + ErrorClassLabel + ClassName
           + QStringLiteral("\r\n") + ErrorSenderLabel + Sender;
}

// The word "delete" must occur in the message in lower case, whereas the class name is compared
// without regard to case. Any other class gives None even if the word is there.
TReloadNotice ReloadNoticeFor(const QString &ClassName, const QString &Message)
{
    if (!Message.contains(QStringLiteral("delete")))
        return TReloadNotice::None;
    if (ClassName.compare(QStringLiteral("EDatabaseError"), Qt::CaseInsensitive) == 0)
        return TReloadNotice::Row;
    if (ClassName.compare(QStringLiteral("EOleException"), Qt::CaseInsensitive) == 0)
        return TReloadNotice::Rows;
    return TReloadNotice::None;
}

// None yields an empty text, which tells the caller there is no notice to show.
QString ReloadNoticeText(TReloadNotice Notice)
{
    switch (Notice) {
    case TReloadNotice::Row: return MsgRowChangedByOthers;
    case TReloadNotice::Rows: return MsgRowsChangedByOthers;
    case TReloadNotice::None: break;
    }
    return QString();
}

bool RunResetAllData()
{
    // The second question, which spells out the loss of all data, appears only after Yes to the
    // first. A No to either one returns before the data module is touched.
    if (ShowMessageDlg(MsgAskResetData, mtConfirmation, mbYes | mbNo) != mrYes
        || ShowMessageDlg(MsgResetDeletesEverything, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // Also false when there is no data module or the reset itself reports failure, so false does
    // not always mean the user declined.
    return DM_Tables && DM_Tables->ResetAllTableData();
}
