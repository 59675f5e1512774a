/*
 * Attaches the save, insert and delete checks for three tables to their dataset events. Each
 * BeforePost handler runs its checks in order and stops at the first Verdict that is not accepted;
 * cleaned-up values are written back into the row on the way, and ConfirmRowChanges comes last.
 * Once the business row has been saved, its trade is turned into JobTypeIndex and JobTypeName,
 * globals that also depend on BusinessKind. That makes the trade lists more than display text,
 * because a trade's position in its list determines its code.
 */
#include "data/DmRulesSettingsJobsToDo.h"

#include "common/CodesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/SettingsFileUnit.h"
#include "data/DmRowRules.h"
#include "data/DmRulesPeopleUnits.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/storage/TableNames.h"

const QString ToDoNotDone = QStringLiteral("انجام نشده");
const QString ToDoInProgress = QStringLiteral("در دست اقدام");
const QString ToDoDone = QStringLiteral("انجام شد");
const QString MsgGroupCodeLenEmpty = QStringLiteral("طول کد گروه حساب را وارد نماييد!");
const QString MsgGeneralCodeLenEmpty = QStringLiteral("طول کد حساب کل را وارد نماييد!");
const QString MsgSubsidiaryCodeLenEmpty = QStringLiteral("طول کد حساب معين را وارد نماييد!");
const QString MsgDetailCodeLenEmpty = QStringLiteral("طول کد حساب تفصيلي را وارد نماييد!");
const QString MsgGroupCodeLenFixed = QStringLiteral("به دليل تعريف گروه حسابها، تغيير طول کد گروه حساب ممکن نيست!!");
const QString MsgGeneralCodeLenFixed = QStringLiteral("به دليل تعريف حسابهاي کل، تغيير طول کد حساب کل ممکن نيست!!");
const QString MsgSubsidiaryCodeLenFixed = QStringLiteral("به دليل تعريف حسابهاي معين، تغيير طول کد حساب معين ممکن نيست!!");
const QString MsgDetailCodeLenFixed = QStringLiteral("به دليل تعريف حسابهاي تفصيلي، تغيير طول کد حساب تفصيلي ممکن نيست!!");
const QString MsgTaxPercentEmpty = QStringLiteral("لطفاً درصد ماليات را وارد نماييد.");
const QString MsgDutyPercentEmpty = QStringLiteral("لطفاً درصد عوارض را وارد نماييد.");
const QString MsgFineDelayRateEmpty = QStringLiteral("لطفاً درصد جريمه ديرکرد را وارد نماييد.");
const QString MsgApplyDateEmpty = QStringLiteral("لطفاً تاريخ اثر را وارد نماييد");
const QString MsgSettingsAffectCoding = QStringLiteral("تغيير در مقادير اين فرم، در کدينگ حسابداري و محاسبات ماليات تأثير دارد!");
const QString MsgAgreeWithChanges = QStringLiteral("آيا با اين تغييرات موافقيد؟");
const QString MsgJobLastNameEmpty = QStringLiteral("لطفاً نام خانوادگي(شرکت) را وارد نماييد.");
const QString MsgIDNumberEmpty = QStringLiteral("لطفاً شماره شناسنامه را وارد نماييد.");
const QString MsgGenderEmpty = QStringLiteral("لطفاً جنسيت را تعيين نماييد.");
const QString MsgPostalCodeEmpty = QStringLiteral("لطفاً کد پستي را وارد نماييد.");
const QString MsgCaseNumberEmpty = QStringLiteral("لطفاً شماره ثبت(پرونده) را وارد نماييد.");
const QString MsgTelephoneEmpty = QStringLiteral("لطفاً شماره تلفن ثابت را وارد نماييد.");
const QString MsgMobileEmpty = QStringLiteral("لطفاً شماره موبايل را وارد نماييد.");
const QString MsgPropertyTypeEmpty = QStringLiteral("لطفاً نوع مالکيت را تعيين نماييد.");
const QString MsgOfficeNotInProvince = QStringLiteral("اداره کل و استان انتخابي با هم تناسب ندارند!");
const QString MsgJobTypeEmpty = QStringLiteral("لطفاً موضوع فعاليت را تعيين نماييد.");
const QString MsgJobTypeFixed = QStringLiteral(":تغيير نوع فعاليت شغلي، به دلايل ثبت اطلاعات زير مقدور نيست");
const QString MsgJobUnitNameEmpty = QStringLiteral("لطفاً رسته شغلي را وارد نماييد.");
const QString MsgSyndicateNameEmpty = QStringLiteral("لطفاً مجمع صنفي را وارد نماييد.");
const QString MsgToDoDescriptionEmpty = QStringLiteral("لطفاً شرح يادداشت برنامه کاري را وارد نماييد.");
const QString MsgToDoDateEmpty = QStringLiteral("لطفاً تاريخ را وارد نماييد.");
const QString MsgToDoTimeEmpty = QStringLiteral("لطفاً زمان را وارد نماييد.");
const QString MsgSettingsNotDeletable =
    QStringLiteral("طول کد حسابها و مقادير ثابت حذف نمي شوند؛ در صورت نياز آنها را ويرايش نماييد.");

// The order is data: JobTypeCode numbers these by position, giving 1 to 12 for the first twelve
// and 99 for the last. Inserting or moving an item changes the codes of those after it, and the
// catch-all must stay at the end.
const QStringList ServiceJobTypes = {
    QStringLiteral("بنگاه املاک و مستغلات"),
    QStringLiteral("بنگاه و نمايشگاه اتومبيل"),
    QStringLiteral("تعميرگاه خودرو"),
    QStringLiteral("تعميرگاه لوازم خانگي"),
    QStringLiteral("دفاتر مهندسي عمران و معماري"),
    QStringLiteral("نظام پزشکي"),
    QStringLiteral("شيريني فروشان"),
    QStringLiteral("رستوران"),
    QStringLiteral("کبابي"),
    QStringLiteral("ساندويچي"),
    QStringLiteral("تالار پذيرايي"),
    QStringLiteral("هتل"),
    QStringLiteral("ساير مشاغل خدماتي"),
};
// Numbered in the same way, from 101 to 116 for the first sixteen items and 199 for the catch-all
// at the end.
const QStringList TradingJobTypes = {
    QStringLiteral("فروشگاه پوشاک"),
    QStringLiteral("فروشگاه رينگ و لاستيک"),
    QStringLiteral("فروشگاه لوازم آرايشي و بهداشتي"),
    QStringLiteral("فروشگاه آهن آلات"),
    QStringLiteral("فروشگاه مصالح ساختماني"),
    QStringLiteral("فروشگاه فرش و موکت"),
    QStringLiteral("داروخانه"),
    QStringLiteral("فروشگاه لوازم خانگي"),
    QStringLiteral("فروشگاه کامپيوتر و قطعات سخت افزار"),
    QStringLiteral("توليدي و فروش شيريني"),
    QStringLiteral("ميادين ميوه و تره بار"),
    QStringLiteral("فروشگاه لوازم يدکي خودرو سبک و سنگين"),
    QStringLiteral("توليد و فروش مبلمان"),
    QStringLiteral("فروشگاه لوازم طبي بيمارستاني، آزمايشگاهي و دندانپزشکي"),
    QStringLiteral("فروشگاه رنگ ساختمان، صنعتي و اتومبيل"),
    QStringLiteral("فروشگاه لوازم الکتريکي"),
    QStringLiteral("ساير مشاغل بازرگاني"),
};

namespace {

namespace S = Db::SystemSettings;
namespace J = Db::Jobs;
namespace T = Db::ToDoJobs;

// The bases are added to a zero-based position. The last item of a list takes its fixed code
// instead, so up to 98 ordinary trades fit in each range before one would collide with 99 or 199.
constexpr int ServiceJobCodeBase = 1;
constexpr int TradingJobCodeBase = 101;
constexpr int OtherServiceJobCode = 99;
constexpr int OtherTradingJobCode = 199;

// Gives no Verdict, so a caller cannot stop on it; a field that must be filled needs a Refuse of
// its own.
void WarnWhenBlank(DataSet &table, const QString &field, const QString &message)
{
    if (FieldIsBlank(table, field))
        ShowRuleWarning(message);
}

// A single-row table takes no second row; a failed count refuses too.
Verdict RefuseSecondRow(DataSet &table, const QString &tableName)
{
    // This verdict goes back unchanged, before any count is made.
    if (Verdict v = CheckEditOnEmptyTable(table); !v.accepted())
        return v;
    // Testing for exactly 0 covers both bad outcomes: a positive count means the row exists, a
    // negative one means the count failed.
    return TMethods::TableHasValues(tableName) == 0 ? Verdict::Accept() : Verdict::Abort();
}

// ---- Settings row ----

struct TLengthRule {
    // Ties a code length to the accounts table whose rows freeze it, and to the messages for a
    // missing and for a frozen length.
    QString field, accountsTable, emptyMessage, fixedMessage;
};

// The level runs from 0 (group) to 3 (detail) and is not range-checked, so callers must stay below
// CodeLevels.
const TLengthRule &LengthRule(int level)
{
    // Built on the first call and kept, so the returned references stay valid for the rest of the
    // run.
    static const TLengthRule rules[] = {
        {S::GroupCodeLen, QStringLiteral("Group_Accounts"), MsgGroupCodeLenEmpty, MsgGroupCodeLenFixed},
        {S::GeneralCodeLen, QStringLiteral("General_Accounts"), MsgGeneralCodeLenEmpty, MsgGeneralCodeLenFixed},
        {S::SubsidiaryCodeLen, QStringLiteral("Subsidiary_Accounts"), MsgSubsidiaryCodeLenEmpty, MsgSubsidiaryCodeLenFixed},
        {S::DetailCodeLen, QStringLiteral("Detail_Accounts"), MsgDetailCodeLenEmpty, MsgDetailCodeLenFixed},
    };
    return rules[level];
}
// Must equal the number of entries in LengthRule's array, since both loops in SettingsBeforePost
// index it up to this bound.
constexpr int CodeLevels = 4;

// The program itself saves the detail-code ranges into the row; that save is no edit of the user's.
bool OnlyRangesChanged(DataSet &settings)
{
    // An inserted row never counts as a ranges-only save, so it goes through every check.
    if (settings.state() != DataSet::State::Edit)
        return false;
    // Stays false when no field differs, so a save that changes nothing is still checked in full.
    bool rangesChanged = false;
    for (const QString &name : settings.fieldNames()) {
        const Field field = settings.fieldByName(name);
        const bool changed = field.value() != field.oldValue();
        // The ranges column is only noted here, while a difference in another column settles the
        // answer at once. Ranges plus a new tax percentage is therefore treated as the user's
        // edit.
        if (name.compare(S::DetailCodingSettings, Qt::CaseInsensitive) == 0)
            rangesChanged = changed;
        else if (changed)
            return false;
    }
    return rangesChanged;
}

// Lengths come first, then the required values and the date, and the questions to the user last,
// so nobody is asked to confirm a row that would be refused anyway.
Verdict SettingsBeforePost(DataSet &settings)
{
    // Skips the two confirmations as well as the checks, so the program's own save does not put
    // questions to the user.
    if (OnlyRangesChanged(settings))
        return Verdict::Accept();
    // A separate pass, so all four lengths are known to be non-zero before any accounts table is
    // counted.
    for (int level = 0; level < CodeLevels; ++level)
        if (settings.value(LengthRule(level).field).asInteger() == 0)
            return Verdict::Refuse(LengthRule(level).emptyMessage, LengthRule(level).field);
    for (int level = 0; level < CodeLevels; ++level) {
        const TLengthRule &rule = LengthRule(level);
        const Field length = settings.fieldByName(rule.field);
        // An unchanged length needs no count; without this skip the settings could not be saved at
        // all once accounts exist.
        if (Byte(length.asInteger()) == Byte(FieldValue(length.oldValue()).asInteger()))
            continue;
        // A negative count means the query failed. The save is then given up, as it is unknown
        // whether the length may change.
        const std::int64_t accounts = TMethods::TableHasValues(rule.accountsTable);
        if (accounts < 0)
            return Verdict::Abort();
        // For example, changing the group length from 2 to 3 passes while Group_Accounts is empty
        // and is refused as soon as it holds one row.
        if (accounts > 0)
            return Verdict::Refuse(rule.fixedMessage, rule.field);
    }
    // Checked in this order, so the first blank one is the field that gets the focus.
    const struct {
        QString field, message;
    } required[] = {{S::TaxPercentValue, MsgTaxPercentEmpty},
                    {S::DutyPercentValue, MsgDutyPercentEmpty},
                    {S::FineDelayRate, MsgFineDelayRateEmpty},
                    {S::ApplyDate, MsgApplyDateEmpty}};
    for (const auto &r : required)
        if (FieldIsBlank(settings, r.field))
            return Verdict::Refuse(r.message, r.field);
    // Validated as a Shamsi date. A failure returns no text of its own, only the field.
    QString date = FieldText(settings, S::ApplyDate).trimmed();
    if (!TFarDate::CheckStrDateValid(date, Shamsi))
        return Verdict::Refuse(QString(), S::ApplyDate);
    // Stores the text that was checked, so surrounding spaces do not reach the table.
    settings.fieldByName(S::ApplyDate).setValue(date);
    // The answer is kept in the shared MsgDlgResult. Anything other than Yes, including closing
    // the dialog, gives up the save.
    MsgDlgResult = ShowMessageDlg(MsgSettingsAffectCoding + MsgLineBreak + MsgAgreeWithChanges, mtConfirmation,
                                  mbYes | mbNo);
    if (MsgDlgResult != mrYes)
        return Verdict::Abort();
    return ConfirmRowChanges(settings);
}

// ---- Business particulars ----

Verdict CheckOwnerIdentity(DataSet &jobs)
{
    // The person type decides which identity fields matter. Only a natural person's blank first
    // name refuses the save; the other findings are warnings, and a type that matches none of the
    // three passes unchecked.
    const QString type = FieldText(jobs, J::PersonType).trimmed();
    if (type == NaturalPerson) {
        if (FieldIsBlank(jobs, J::FirstName))
            return Verdict::Refuse(MsgFirstNameEmpty, J::FirstName);
        WarnWhenBlank(jobs, J::IDNumber, MsgIDNumberEmpty);
        WarnWhenBlank(jobs, J::Gender, MsgGenderEmpty);
        // NationalIdentity holds a personal national code here and a legal entity's id in the
        // branch below, so each branch applies its own validity test to the same column.
        const QString code = FieldText(jobs, J::NationalIdentity).trimmed();
        if (code.isEmpty())
            ShowRuleWarning(MsgNationalCodeEmpty);
        else if (!IsAcceptedNationalCode(code))
            ShowRuleWarning(MsgNationalCodeInvalid);
        return Verdict::Accept();
    }
    // The economic code is asked of private legal persons only; the id check below also covers
    // government bodies.
    if (type == PrivateLegalPerson)
        WarnWhenBlank(jobs, J::EconomicCode, MsgEconomicCodeEmpty);
    if (type == PrivateLegalPerson || type == GovernmentBody) {
        const QString id = FieldText(jobs, J::NationalIdentity).trimmed();
        if (id.isEmpty())
            ShowRuleWarning(MsgNationalIdEmpty);
        else if (!IsValidLegalEntityId(id))
            ShowRuleWarning(MsgNationalIdInvalid);
    }
    return Verdict::Accept();
}

// Refusals and warnings are mixed in field order, so a user may see several warnings before a
// later check refuses the save, and will see them again on the next try.
Verdict JobsBeforePost(TDM_Tables &module, DataSet &jobs)
{
    if (FieldIsBlank(jobs, J::LastName))
        return Verdict::Refuse(MsgJobLastNameEmpty, J::LastName);
    if (Verdict v = CheckOwnerIdentity(jobs); !v.accepted())
        return v;
    const struct {
        QString field, message;
    } contacts[] = {{J::PostalCode, MsgPostalCodeEmpty},
                    {J::CaseNumber, MsgCaseNumberEmpty},
                    {J::Telephone, MsgTelephoneEmpty},
                    {J::Mobile, MsgMobileEmpty},
                    {J::PropertyType, MsgPropertyTypeEmpty}};
    for (const auto &c : contacts)
        WarnWhenBlank(jobs, c.field, c.message);
    const std::int64_t city = jobs.value(J::CityCode).asInt64();
    if (city == 0)
        return Verdict::Refuse(MsgCityEmpty, J::CityCode);
    // A province of 0 passes, as CityInProvince objects only when both are set. With codes built
    // as province × 100000 + number, city 1200034 fits province 12 and is refused with 13.
    const std::int64_t province = jobs.value(J::OstanCode).asInt64();
    if (!CityInProvince(city, province))
        return Verdict::Refuse(MsgCityNotInProvince, J::OstanCode);
    // A negative result is a failed look-up, which must not be mistaken for an office without a
    // province.
    const std::int64_t officeProvince = OfficeProvince(jobs.value(J::EdareKolCode).asInt64());
    if (officeProvince < 0)
        return Verdict::Abort();
    // Compared only when both sides are known; a missing province or an office that names none is
    // no conflict.
    if (province != 0 && officeProvince != 0 && province != officeProvince)
        return Verdict::Refuse(MsgOfficeNotInProvince, J::EdareKolCode);
    // Placed after the city and province checks, so the address is built from a pair that agrees.
    // An address already typed is left alone.
    if (FieldIsBlank(jobs, J::Address))
        if (const QString address = DefaultAddress(province, city); !address.isEmpty())
            jobs.fieldByName(J::Address).setValue(address);
    // The text must match a list item exactly, as it is not trimmed; one that belongs to the other
    // business kind's list gives 0 and is refused too.
    const QString trade = FieldText(jobs, J::JobType);
    if (JobTypeCode(BusinessKind, trade) == 0)
        return Verdict::Refuse(MsgJobTypeEmpty, J::JobType);
    // Documents are looked up only when an earlier trade is being replaced, so a first choice or
    // an unchanged trade costs no query.
    const QString oldTrade = jobs.fieldByName(J::JobType).oldValue().toString();
    if (!oldTrade.isEmpty() && oldTrade != trade) {
        const TUsedBy documents = module.CheckJobDocuments();
        if (Verdict v = documents.Guard(MsgJobTypeFixed + MsgLineBreak + documents.Text, J::JobType); !v.accepted())
            return v;
    }
    WarnWhenBlank(jobs, J::JobUnitName, MsgJobUnitNameEmpty);
    WarnWhenBlank(jobs, J::SyndicateName, MsgSyndicateNameEmpty);
    return ConfirmRowChanges(jobs);
}

// ---- To-do notes ----

Verdict ToDoBeforePost(DataSet &notes)
{
    if (FieldIsBlank(notes, T::ToDoDescription))
        return Verdict::Refuse(MsgToDoDescriptionEmpty, T::ToDoDescription);
    if (FieldIsBlank(notes, T::ToDoDate))
        return Verdict::Refuse(MsgToDoDateEmpty, T::ToDoDate);
    // Only the first ten characters are checked and stored: "1402/05/17 08:30" becomes
    // "1402/05/17".
    QString date = FieldText(notes, T::ToDoDate).trimmed().left(10);
    if (!TFarDate::CheckStrDateValid(date, Shamsi))
        return Verdict::Refuse(QString(), T::ToDoDate);
    notes.fieldByName(T::ToDoDate).setValue(date);
    if (FieldIsBlank(notes, T::ToDoTime))
        return Verdict::Refuse(MsgToDoTimeEmpty, T::ToDoTime);
    // The time is parsed and then written back from the parsed value, so the table holds
    // FTimeToStr's form whatever way the user typed it.
    RecTime time;
    if (!TFarDate::EncodeStrTime(FieldText(notes, T::ToDoTime).trimmed().left(10), u':', time))
        return Verdict::Refuse(QString(), T::ToDoTime);
    notes.fieldByName(T::ToDoTime).setValue(TFarDate::FTimeToStr(time, u':'));
    return ConfirmRowChanges(notes);
}

} // namespace

// The result has three meanings, so callers must test for a negative value before comparing
// provinces.
std::int64_t OfficeProvince(std::int64_t Office)
{
    if (Office == 0)
        return 0;
    QString province;
    TMethods::GetFieldAsString(QStringLiteral("Jobs_EdareKol"), J::EdareKolCode, province, Office, J::OstanCode);
    // SQLErrorFlag is shared, so it has to be read before another query runs. When the look-up
    // finds nothing the text stays empty, which converts to 0.
    return SQLErrorFlag ? -1 : province.toLongLong();
}

// Any kind other than ServiceBusiness gets the trading list.
const QStringList &JobTypesOf(Byte Kind)
{
    return Kind == ServiceBusiness ? ServiceJobTypes : TradingJobTypes;
}

// In the service list the eighth trade has position 7 and gets code 8; in the trading list the
// seventh has position 6 and gets 107.
int JobTypeCode(Byte Kind, const QString &JobType)
{
    const QStringList &list = JobTypesOf(Kind);
    const int position = int(list.indexOf(JobType));
    if (position < 0 || JobType.isEmpty())
        return 0;
    const bool service = Kind == ServiceBusiness;
    // Tested before the arithmetic below, which would otherwise give the last service trade 13
    // instead of 99.
    if (position == list.size() - 1)
        return service ? OtherServiceJobCode : OtherTradingJobCode;
    return position + (service ? ServiceJobCodeBase : TradingJobCodeBase);
}

// Sets both globals together: a trade not in the current list clears the name as well as the code.
// BusinessKind must be set before the call.
void SetJobType(const QString &JobType)
{
    JobTypeIndex = JobTypeCode(BusinessKind, JobType);
    JobTypeName = JobTypeIndex == 0 ? QString() : JobType;
}

void LoadJobType(TDM_Tables &Module)
{
    DataSet &jobs = Module.Tbl_Jobs;
    // A closed or empty table passes an empty trade, which resets both globals.
    SetJobType(jobs.isActive() && !jobs.isEmpty() ? FieldText(jobs, J::JobType) : QString());
}

// The handlers keep a reference to Module, so it must outlive the events they are attached to.
void InstallSettingsJobsToDoRules(TDM_Tables &Module)
{
    DataSetEvents &settings = Module.Tbl_Settings.events;
    settings.BeforeInsert = [](DataSet &table) { return RefuseSecondRow(table, QStringLiteral("SystemSettings")); };
    settings.BeforePost = SettingsBeforePost;
    // Runs after the save, so the program's values follow the stored row without a restart.
    settings.AfterPost = [&Module](DataSet &table) { Module.LoadInitialValues(table); };
    // The program's globals come from this row: it is edited, never deleted.
    settings.BeforeDelete = [](DataSet &) { return Verdict::Refuse(MsgSettingsNotDeletable); };

    DataSetEvents &jobs = Module.Tbl_Jobs.events;
    jobs.BeforeInsert = [](DataSet &table) { return RefuseSecondRow(table, QStringLiteral("Jobs")); };
    jobs.BeforePost = [&Module](DataSet &table) { return JobsBeforePost(Module, table); };
    jobs.AfterPost = [](DataSet &table) { SetJobType(FieldText(table, J::JobType)); };

    DataSetEvents &notes = Module.Tbl_ToDoJobs.events;
    // Notes may have many rows, so there is no second-row check here.
    notes.BeforeInsert = CheckEditOnEmptyTable;
    notes.BeforePost = ToDoBeforePost;
    notes.BeforeDelete = [](DataSet &) { return AskRowDelete(true); };
}
