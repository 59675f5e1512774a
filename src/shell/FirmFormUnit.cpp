/*
 * Supplies the rules behind editing firms, their fiscal years and their logo, working directly on
 * the data sets passed in. The fill and check functions expect the navigator to have started its
 * insert or edit already, and cancel that action when it may not go on. For a period,
 * CheckPeriodAction comes before FillNewPeriod, which needs a current firm row and hands the year
 * over to SetPeriodYearRange. The logo functions start and post their own edit.
 */
#include "shell/FirmFormUnit.h"
#include "data/storage/TableNames.h"

#include <QFile>
#include <QFileInfo>

#include "common/DataTypesUnit.h"
#include "common/DataWindowUnit.h"
#include "common/DateUnit.h"
#include "data/DmRowRules.h"
#include "data/MethodsLookups.h"
#include "data/MethodsUsers.h"
#include "platform/DataSet.h"

const QString FirmFormCaption = QStringLiteral("تعريف واحد شغلی و سال مالي");
const QString FirmPageCaption = QStringLiteral("تعريف واحد شغلی");
const QString PeriodPageCaptionOpen = QStringLiteral("تعريف سالهاي مالي (");
const QString PeriodPageCaptionClose = QStringLiteral(")");
const QString MsgFinishFirmChanges = QStringLiteral("لطفاً تغييرات شرکت را نهايي كنيد!");
const QString MsgNoFirmDefined = QStringLiteral("هيچ شرکتي تعريف نشده است!");
const QString MsgFinishPeriodChanges = QStringLiteral("لطفاً تغييرات سال مالي را نهايي كنيد!");
const QString MsgEnterFirmFirst = QStringLiteral("لطفاً نخست مشخصات شركت را وارد نماييد. ");
const QString MsgOnlyJpegPictures = QStringLiteral("لطفاً فقط تصاوير از نوع « JPG » را انتخاب نماييد!");
const QString JpegFileFilter = QStringLiteral("JPEG File (*.jpg)|*.JPG");
// The first entry is also the type FillNewFirm puts into a new firm.
const QStringList FirmTypes{DefaultFirmType,       QStringLiteral("بازرگاني"), QStringLiteral("توليدي"), QStringLiteral("پيمانکاري"),
                            QStringLiteral("آموزشي"), QStringLiteral("سازمان دولتي"), QStringLiteral("غيرانتفاعي"), QStringLiteral("ساير")};

namespace {

const QString &FirmCode = Db::Financial_Period2::Firm_Code;
const QString &FiscalYear = Db::Financial_Period2::Fiscal_Year;
const QString &BeginPeriod = Db::Financial_Period2::Begin_Period;
const QString &EndPeriod = Db::Financial_Period2::End_Period;
// These endings carry their own leading slash, so WholeYearRange just puts the year's digits in
// front.
const QString FirstDay = QStringLiteral("/01/01");
const QString LeapLastDay = QStringLiteral("/12/30");
const QString LastDay = QStringLiteral("/12/29");
const QString JpegExtension = QStringLiteral(".JPG");

} // namespace

// For 1403, if IsMyLeapYear accepts it, the range is 1403/01/01 to 1403/12/30; a common year ends
// on 12/29. The year is not padded with zeros.
void WholeYearRange(int Year, QString &Begin, QString &End)
{
    const QString year = QString::number(Year);
    Begin = year + FirstDay;
    End = year + (TFarDate::IsMyLeapYear(Shamsi, Word(Year)) ? LeapLastDay : LastDay);
}

bool FillNewFirm(DataSet &Firm)
{
    // A negative code is the sign of failure. The row just inserted is then dropped, so no firm
    // without a code stays open.
    const std::int64_t code = TMethods::FindDefaultFirmCode();
    if (code < 0) {
        Firm.cancel();
        return false;
    }
    // The explicit qint64 matters where std::int64_t is long, a type QVariant has no constructor
    // for.
    Firm.fieldByName(FirmCode).setValue(QVariant::fromValue<qint64>(code));
    Firm.fieldByName(QStringLiteral("Firm_Type")).setValue(DefaultFirmType);
    return true;
}

QString CheckPeriodAction(DataSet &Firm, DataSet &Period, bool Inserting)
{
    QString refusal;
    if (Firm.isEmpty())
        refusal = MsgEnterFirmFirst;
    else if (!Inserting && Period.state() == DataSet::State::Insert)
        refusal = MsgNoRowToEdit; // Edit on an empty table starts a new row
    // Either refusal undoes what the navigator has begun, so the period row is not left open
    // behind the warning.
    if (!refusal.isEmpty())
        Period.cancel();
    return refusal;
}

// Period must already be in insert or edit state, otherwise SetPeriodYearRange returns without
// filling the year and its dates.
void FillNewPeriod(DataSet &Firm, DataSet &Period)
{
    Period.fieldByName(FirmCode).setValue(Firm.value(FirmCode).value());
    SetPeriodYearRange(Period, QString::number(TFarDate::GetFarsiRecordDateNow().Year));
}

void SetPeriodYearRange(DataSet &Period, const QString &Year)
{
    if (!Period.isEditing())
        return;
    // Text that is not a whole number, such as a half-typed "14x", leaves all three fields as they
    // were. Blanks around the number are dropped before it is stored.
    bool numeric = false;
    const int year = Year.trimmed().toInt(&numeric);
    if (!numeric)
        return;
    QString begin, end;
    WholeYearRange(year, begin, end);
    Period.fieldByName(FiscalYear).setValue(Year.trimmed());
    Period.fieldByName(BeginPeriod).setValue(begin);
    Period.fieldByName(EndPeriod).setValue(end);
}

QString FirmPageLeaveRefusal(const DataSet &Firm)
{
    // Pending changes are tested first, so someone in the middle of entering a firm is asked to
    // finish it rather than told that none exists.
    if (Firm.isEditing())
        return MsgFinishFirmChanges;
    return Firm.isEmpty() ? MsgNoFirmDefined : QString();
}

QString PeriodPageLeaveRefusal(const DataSet &Period)
{
    return Period.isEditing() ? MsgFinishPeriodChanges : QString();
}

bool IsJpegFileName(const QString &FilePath)
{
    const QString suffix = QFileInfo(FilePath).suffix();
    return !suffix.isEmpty() && (QLatin1Char('.') + suffix).toUpper() == JpegExtension;
}

bool SaveImageToTable(DataSet &Table, const QString &BlobField, const QString &FilePath)
{
    if (!Table.edit())
        return false;
    QFile file(FilePath);
    if (file.exists() && file.open(QIODevice::ReadOnly))
        Table.fieldByName(BlobField).setValue(file.readAll());
    else
        Table.fieldByName(BlobField).clear();
    // Has to precede the post, which then counts as the navigator's own Post and goes through
    // without the row-save question. A refused post leaves the row uncancelled here, so the caller
    // has to deal with it.
    PushNavAction(NavigatorActionStack, nbPost);
    return Table.post();
}

bool DeleteFirmImage(DataSet &Firm)
{
    // Remembered before the requery, after which the current row may be another one.
    const QVariant code = Firm.value(FirmCode).value();
    if (Firm.edit()) {
        Firm.fieldByName(QStringLiteral("Arm")).clear();
        PushNavAction(NavigatorActionStack, nbPost);
        if (!Firm.post())
            Firm.cancel();
    }
    Firm.requery();
    Firm.locate(FirmCode, code);
    // Judged from the row as read again, not from the outcome of the post: a refused post gives
    // false if the logo is still stored, and a firm that never had one gives true.
    return Firm.value(QStringLiteral("Arm")).value().toByteArray().isEmpty();
}
