/*
 * Builds a two-page dialog in code, fills its first page from the global SystemSettingsRecord and
 * writes the controls back into it. ShowSettings and ReadSettings mirror each other, and several
 * fields rest on list positions, so a change to a list's contents must be matched in both. The
 * second page works apart from the record: ticking ChkBoxChange loads the present date and time
 * into the lists, picks there raise the changed flags, and SetClock hands the result to
 * ApplyClockChoice. The constructor makes the widgets first, then the connections, and loads the
 * record last.
 */
#include "shell/ui/SystemSettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/DateUnit.h"
#include "common/DataWindowUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/UtilsUnit.h"
#include "data/storage/WindowRequests.h"
#include "shell/SystemSettingsUnit.h"

namespace {

constexpr int SettingsHelpPage = 50;
// The same limit serves the edit field's maximum length and the cut made in ReadSettings.
constexpr int BackupPathLength = 200;

// Both ends are included and numbers are padded to two digits, so 5 becomes "05" and 12 stays
// "12". In a list that starts at 0 the index equals the value; in one that starts at 1 it is one
// less, which code using currentIndex must allow for. If from is above to, the list is empty.
QStringList Numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

// Qt selects the first item when items are added to an empty combo box, so a new list starts at
// index 0 and not without a selection.
QComboBox *ListBox(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QCheckBox *Check(const QString &name, const QString &caption, QWidget *parent)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

} // namespace

TFrmSystemSettings::TFrmSystemSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSystemSettings"));
    setWindowTitle(SystemSettingsCaption);
    setLayoutDirection(Qt::RightToLeft);
    pgCtrlSysSettings = new QTabWidget(this);

    // ---- Settings page ----
    auto *settings = new QWidget;
    // Made without a parent; addTab further down hands the page over to the tab widget.
    settings->setObjectName(QStringLiteral("TabShtSysSettings"));
    ChkBoxWarnDueDate = Check(QStringLiteral("ChkBoxWarnDueDate"),
                              QStringLiteral("هشدار تاريخ سررسيد چکها/اقساط هنگام شروع اجراي برنامه"), settings);
    // The entries run from 00 to 59, so the index is itself the number of days stored in
    // DueDateRange.
    CmbBoxDueDateRange = ListBox(QStringLiteral("CmbBoxDueDateRange"), Numbers(0, 59), settings);
    auto *search = new QGroupBox(QStringLiteral("  شيوه جستجو ").trimmed(), settings);
    search->setObjectName(QStringLiteral("RadGrpSearchMethod"));
    RadSearchFromStart = new QRadioButton(QStringLiteral("از اول کلمه"), search);
    RadSearchAnywhere = new QRadioButton(QStringLiteral("از هر جاي کلمه"), search);
    auto *searchLayout = new QHBoxLayout(search);
    searchLayout->addWidget(RadSearchFromStart);
    searchLayout->addWidget(RadSearchAnywhere);
    ChkBoxResumeMinimized = Check(QStringLiteral("ChkBoxResumeMinimized"),
                                  QStringLiteral("درخواست رمز در فعال سازي مجدد برنامه از حالت کمينه"), settings);
    ChkBoxProcessEnterKey = Check(QStringLiteral("ChkBoxProcessEnterKey"),
                                  QStringLiteral("با زدن ENTER در آخرين کادر ورودي سطر جديد درج شود"), settings);
    ChkBoxDefaultConfirmPost = Check(QStringLiteral("ChkBoxDefaultConfirmPost"),
                                     QStringLiteral("نمایش پیام تأیید برای ثبت تغییرات انجام شده"), settings);
    chkBoxSaveFirmPeriodSelection = Check(QStringLiteral("chkBoxSaveFirmPeriodSelection"),
                                          QStringLiteral("ذخیره انتخاب شرکت و سال مالی"), settings);
    ChkBoxShowTipOfTheDayOnStartup = Check(QStringLiteral("ChkBoxShowTipOfTheDayOnStartup"),
                                           QStringLiteral("نمایش نکته روز در شروع اجرای برنامه"), settings);
    ChkBoxWarnReorderLimit =
        Check(QStringLiteral("ChkBoxWarnReorderLimit"), QStringLiteral("نمایش هشدار کمبود موجودی کالا "), settings);
    EditBackupPath = new QLineEdit(settings);
    EditBackupPath->setObjectName(QStringLiteral("EditBackupPath"));
    EditBackupPath->setMaxLength(BackupPathLength);
    // A path reads left to right even though the dialog around it runs right to left.
    EditBackupPath->setLayoutDirection(Qt::LeftToRight);
    SpeedBtnSelectPath = new QPushButton(QStringLiteral("..."), settings);
    SpeedBtnSelectPath->setObjectName(QStringLiteral("SpeedBtnSelectPath"));
    chkBoxBackupHourSchedule =
        Check(QStringLiteral("chkBoxBackupHourSchedule"), QStringLiteral("تهیه نسخه پشتیبان هر "), settings);
    // The hours run from 1 to 24, so the index is the hour count minus one: "6" sits at index 5.
    QStringList hours;
    for (int i = 1; i <= 24; ++i)
        hours << QString::number(i);
    CmbBoxBackupHourSchedule = ListBox(QStringLiteral("CmbBoxBackupHourSchedule"), hours, settings);
    ChkBoxAutoBackup = Check(QStringLiteral("ChkBoxAutoBackup"),
                             QStringLiteral("تهيه نسخه پشتيبان اتوماتيک با خروج از برنامه"), settings);

    auto *page = new QVBoxLayout(settings);
    auto *due = new QHBoxLayout;
    due->addWidget(ChkBoxWarnDueDate);
    due->addStretch();
    due->addWidget(new QLabel(QStringLiteral("محدوده هشدار بر حسب روز:"), settings));
    due->addWidget(CmbBoxDueDateRange);
    page->addLayout(due);
    page->addWidget(search);
    for (QCheckBox *check : {ChkBoxResumeMinimized, ChkBoxProcessEnterKey, ChkBoxDefaultConfirmPost,
                             chkBoxSaveFirmPeriodSelection, ChkBoxShowTipOfTheDayOnStartup, ChkBoxWarnReorderLimit})
        page->addWidget(check);
    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(QStringLiteral("مسير تهيه نسخه پشتيبان:"), settings));
    path->addWidget(EditBackupPath, 1);
    path->addWidget(SpeedBtnSelectPath);
    page->addLayout(path);
    auto *schedule = new QHBoxLayout;
    schedule->addWidget(chkBoxBackupHourSchedule);
    schedule->addWidget(CmbBoxBackupHourSchedule);
    schedule->addWidget(new QLabel(QStringLiteral("ساعت"), settings));
    schedule->addStretch();
    page->addLayout(schedule);
    page->addWidget(ChkBoxAutoBackup);
    page->addStretch();
    pgCtrlSysSettings->addTab(settings, SystemSettingsCaption);

    // ---- Date and time page ----
    auto *clock = new QWidget;
    clock->setObjectName(QStringLiteral("TabShtDateTime"));
    LblNow = new QLabel(clock);
    LblNow->setObjectName(QStringLiteral("LblNow"));
    ChkBoxChange = Check(QStringLiteral("ChkBoxChange"), QStringLiteral("تغيير تاريخ و زمان سيستم"), clock);
    PnlDate = new QWidget(clock);
    PnlDate->setObjectName(QStringLiteral("PnlDate"));
    QStringList months;
    // SolarMonthNames is read from index 1 while the list counts from 0, so month 7 ends up at
    // index 6.
    for (int m = 1; m <= 12; ++m)
        months << SolarMonthNames[m];
    CmbBoxDay = ListBox(QStringLiteral("CmbBoxDay"), Numbers(1, 31), PnlDate);
    CmbBoxMonth = ListBox(QStringLiteral("CmbBoxMonth"), months, PnlDate);
    // The years are worked out once, when the dialog is built, from the current year.
    CmbBoxYear = ListBox(QStringLiteral("CmbBoxYear"), ClockYearList(TFarDate::GetFarsiRecordDateNow().Year), PnlDate);
    auto *date = new QHBoxLayout(PnlDate);
    for (QComboBox *box : {CmbBoxDay, CmbBoxMonth, CmbBoxYear})
        date->addWidget(box);
    PnlTime = new QWidget(clock);
    PnlTime->setObjectName(QStringLiteral("PnlTime"));
    CmbBoxHour = ListBox(QStringLiteral("CmbBoxHour"), Numbers(0, 23), PnlTime);
    CmbBoxMinute = ListBox(QStringLiteral("CmbBoxMinute"), Numbers(0, 59), PnlTime);
    CmbBoxSecond = ListBox(QStringLiteral("CmbBoxSecond"), Numbers(0, 59), PnlTime);
    auto *time = new QHBoxLayout(PnlTime);
    // In a right-to-left widget QBoxLayout mirrors its horizontal direction, so asking for
    // RightToLeft here puts the hour on the left, then the minute and the second, as a time is
    // written.
    time->setDirection(QBoxLayout::RightToLeft);
    for (QComboBox *box : {CmbBoxHour, CmbBoxMinute, CmbBoxSecond})
        time->addWidget(box);
    BitbtnSet = new QPushButton(QStringLiteral("تنظيم"), clock);
    BitbtnSet->setObjectName(QStringLiteral("BitbtnSet"));
    auto *clockPage = new QVBoxLayout(clock);
    clockPage->addWidget(LblNow);
    clockPage->addWidget(ChkBoxChange);
    clockPage->addWidget(PnlDate);
    clockPage->addWidget(PnlTime);
    clockPage->addWidget(BitbtnSet, 0, Qt::AlignLeading);
    clockPage->addStretch();
    pgCtrlSysSettings->addTab(clock, QStringLiteral("تنظيم تاريخ و زمان"));
    // Matches the unticked ChkBoxChange, which sends no toggled signal for its starting state.
    PnlDate->setEnabled(false);
    PnlTime->setEnabled(false);
    BitbtnSet->setEnabled(false);

    BitBtnOK = new QPushButton(QStringLiteral("اعمال شود"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnExit = new QPushButton(QStringLiteral("خروج"), this);
    BitBtnExit->setObjectName(QStringLiteral("BitBtnExit"));
    BitBtnHelp = new QPushButton(QStringLiteral("راهنما"), this);
    BitBtnHelp->setObjectName(QStringLiteral("BitBtnHelp"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnOK);
    buttons->addStretch();
    buttons->addWidget(BitBtnHelp);
    buttons->addWidget(BitBtnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgCtrlSysSettings, 1);
    layout->addLayout(buttons);

    connect(ChkBoxWarnDueDate, &QCheckBox::toggled, CmbBoxDueDateRange, &QWidget::setEnabled);
    connect(chkBoxBackupHourSchedule, &QCheckBox::toggled, CmbBoxBackupHourSchedule, &QWidget::setEnabled);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFrmSystemSettings::Apply);
    connect(BitBtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnHelp, &QPushButton::clicked, this, [] { OpenHelpAtPage(SettingsHelpPage); });
    connect(SpeedBtnSelectPath, &QPushButton::clicked, this, [this] {
        const QString folder =
            AskWindows().BrowseForFolder(QStringLiteral("لطفاً مسير تهيه نسخه پشتيبان را تعين نماييد:"));
        // An empty result puts the path from SystemSettingsRecord back in the field, replacing
        // whatever was typed there.
        EditBackupPath->setText(folder.isEmpty() ? SystemSettingsRecord.BackupPath.text() : folder);
    });
    connect(ChkBoxChange, &QCheckBox::toggled, this, &TFrmSystemSettings::ChangeClockClicked);
    // activated is sent only when the user picks an entry, not on setCurrentIndex. That keeps the
    // values loaded by ChangeClockClicked from counting as a change of date or time.
    for (QComboBox *box : {CmbBoxDay, CmbBoxMonth, CmbBoxYear})
        connect(box, &QComboBox::activated, this, [this] {
            m_dateChanged = true;
            BitbtnSet->setEnabled(true);
        });
    for (QComboBox *box : {CmbBoxHour, CmbBoxMinute, CmbBoxSecond})
        connect(box, &QComboBox::activated, this, [this] {
            m_timeChanged = true;
            BitbtnSet->setEnabled(true);
        });
    connect(BitbtnSet, &QPushButton::clicked, this, &TFrmSystemSettings::SetClock);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TFrmSystemSettings::ShowNow);
    Timer1.start();
    // The timer first fires after a second, so this call fills the label at once.
    ShowNow();
    ShowSettings(SystemSettingsRecord);
}

// Loads the controls and returns to the first page. It sets the enabled state of the dependent
// lists itself, because toggled is sent only when a tick really changes: a false value on a box
// that is already unticked would otherwise leave its list enabled.
void TFrmSystemSettings::ShowSettings(const TSystemSettings &Settings)
{
    ChkBoxWarnDueDate->setChecked(Settings.WarnDueDate);
    // A value beyond the last entry leaves the list without a selection, index -1, which
    // ReadSettings turns into 0.
    CmbBoxDueDateRange->setCurrentIndex(Settings.DueDateRange);
    CmbBoxDueDateRange->setEnabled(Settings.WarnDueDate);
    (Settings.SearchMethod == 1 ? RadSearchAnywhere : RadSearchFromStart)->setChecked(true);
    ChkBoxResumeMinimized->setChecked(Settings.ResumeMinimized);
    ChkBoxProcessEnterKey->setChecked(Settings.ProcessEnterKey);
    // The record holds the opposite of the caption: a true DefaultConfirmPost shows as an unticked
    // box. ReadSettings inverts it again, so both places must change together.
    ChkBoxDefaultConfirmPost->setChecked(!Settings.DefaultConfirmPost);
    chkBoxSaveFirmPeriodSelection->setChecked(Settings.SaveFirmPeriodSelection);
    ChkBoxShowTipOfTheDayOnStartup->setChecked(Settings.ShowTipOfTheDayOnStartup);
    ChkBoxWarnReorderLimit->setChecked(Settings.WarnReorderLimit);
    EditBackupPath->setText(Settings.BackupPath.text());
    chkBoxBackupHourSchedule->setChecked(Settings.BackupHourSchedule);
    // Turns hours into an index: 6 gives index 5, the entry "6". A stored 0 would give -1, which
    // is raised to 0 and so shows as 1 hour.
    CmbBoxBackupHourSchedule->setCurrentIndex(std::max(0, int(Settings.BackupHours) - 1));
    CmbBoxBackupHourSchedule->setEnabled(Settings.BackupHourSchedule);
    ChkBoxAutoBackup->setChecked(Settings.AutoBackup);
    pgCtrlSysSettings->setCurrentIndex(0);
}

// Works on a copy and leaves SystemSettingsRecord as it is; storing the result is up to Apply.
TSystemSettings TFrmSystemSettings::ReadSettings() const
{
    TSystemSettings settings = SystemSettingsRecord;
    settings.WarnDueDate = ChkBoxWarnDueDate->isChecked();
    settings.DueDateRange = Word(std::max(0, CmbBoxDueDateRange->currentIndex()));
    // Yields only 0 or 1. ShowSettings shows a stored value other than 1 as the start-of-word
    // choice, so it comes back as 0 here.
    settings.SearchMethod = RadSearchAnywhere->isChecked() ? 1 : 0;
    settings.ResumeMinimized = ChkBoxResumeMinimized->isChecked();
    settings.ProcessEnterKey = ChkBoxProcessEnterKey->isChecked();
    settings.DefaultConfirmPost = !ChkBoxDefaultConfirmPost->isChecked();
    settings.SaveFirmPeriodSelection = chkBoxSaveFirmPeriodSelection->isChecked();
    settings.ShowTipOfTheDayOnStartup = ChkBoxShowTipOfTheDayOnStartup->isChecked();
    settings.WarnReorderLimit = ChkBoxWarnReorderLimit->isChecked();
    settings.BackupPath = EditBackupPath->text().left(BackupPathLength);
    settings.BackupHourSchedule = chkBoxBackupHourSchedule->isChecked();
    // The reverse of the step in ShowSettings: index 5 gives 6 hours, and the last entry, index
    // 23, gives 24.
    settings.BackupHours = Word(CmbBoxBackupHourSchedule->currentIndex() + 1);
    settings.AutoBackup = ChkBoxAutoBackup->isChecked();
    return settings;
}

// Yes writes the file and leaves the dialog open; another answer closes it through reject.
void TFrmSystemSettings::Apply()
{
    SystemSettingsRecord = ReadSettings();
    MsgDlgResult = ShowMessageDlg(MsgSaveSettingsChanges, mtConfirmation, mbYes | mbNo);
    if (MsgDlgResult == mrYes)
        SaveSystemSettings(SystemSettingsRecord);
    else
        reject();
}

// Ticking the box opens the lists and loads the present moment into them; unticking only disables
// them and leaves their entries as they were.
void TFrmSystemSettings::ChangeClockClicked(bool Checked)
{
    PnlDate->setEnabled(Checked);
    PnlTime->setEnabled(Checked);
    BitbtnSet->setEnabled(Checked);
    if (!Checked)
        return;
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight.
    const QDateTime now = TFarDate::Now();
    const RecDate today =
        TFarDate::MiladiToShamsi(RecDate{Word(now.date().year()), Byte(now.date().month()), Byte(now.date().day())});
    // The lists hold the Shamsi date, so the Gregorian one is converted first: 20 March 2024 is 1
    // Farvardin 1403, which gives index 0 for both day and month.
    CmbBoxDay->setCurrentIndex(today.Day - 1);
    CmbBoxMonth->setCurrentIndex(today.Month - 1);
    // The year is searched by its text because the list does not start at a fixed number; a year
    // that is not in it leaves no selection.
    CmbBoxYear->setCurrentIndex(CmbBoxYear->findText(QString::number(today.Year)));
    CmbBoxHour->setCurrentIndex(now.time().hour());
    CmbBoxMinute->setCurrentIndex(now.time().minute());
    CmbBoxSecond->setCurrentIndex(now.time().second());
}

void TFrmSystemSettings::SetClock()
{
    // Day and year travel as the text shown, the month as a number from 1, and the time parts as
    // plain indexes, which equal their values because those lists start at 0. The two flags tell
    // ApplyClockChoice which half the user touched.
    TClockChoice choice{.DateChanged = m_dateChanged,
                        .TimeChanged = m_timeChanged,
                        .Year = CmbBoxYear->currentText(),
                        .Month = CmbBoxMonth->currentIndex() + 1,
                        .Day = CmbBoxDay->currentText(),
                        .Hour = CmbBoxHour->currentIndex(),
                        .Minute = CmbBoxMinute->currentIndex(),
                        .Second = CmbBoxSecond->currentIndex()};
    ApplyClockChoice(choice, TFarDate::Now());
    // The button stays off until the next pick or a new tick of ChkBoxChange, and the cleared
    // flags keep this choice from being counted again.
    BitbtnSet->setEnabled(false);
    m_dateChanged = m_timeChanged = false;
}

// Runs on each timer tick and rebuilds the whole label: the Shamsi date and the time on the first
// line, the Gregorian date on the second.
void TFrmSystemSettings::ShowNow()
{
    LblNow->setText(QStringLiteral("امروز: ") + TFarDate::GetTodayString(Shamsi) + QStringLiteral("    ساعت: ")
                    + QLocale::system().toString(TFarDate::Now().time(), QLocale::LongFormat) + QStringLiteral("\n")
                    + QStringLiteral(" برابر با : ") + TFarDate::GetTodayString(Miladi));
}
