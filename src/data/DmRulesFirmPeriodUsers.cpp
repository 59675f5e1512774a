#include "data/DmRulesFirmPeriodUsers.h"

#include <utility>

#include <QRegularExpression>
#include <QSqlQuery>

#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/PasswordUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsAdmin.h"
#include "data/MethodsLookups.h"
#include "data/MethodsSql.h"
#include "data/ThreadUnit.h"

const QString MsgFirmNameEmpty = QStringLiteral("لطفاً نام شركت را وارد نماييد.");
const QString MsgFirmNameDuplicate = QStringLiteral("نام شركت تكراري است، نام ديگري وارد نماييد!");
const QString MsgFirmTypeEmpty = QStringLiteral("لطفاً نوع شركت را تعيين نماييد.");
const QString MsgLatinNameEmpty = QStringLiteral("لطفاً نام لاتين شركت را وارد نماييد.");
const QString MsgFirmTypeFixed = QStringLiteral("تغيير نوع شرکت به دليل تعريف گروه هاي حساب ممکن نيست!");
const QString MsgLatinNameDuplicate = QStringLiteral("نام لاتين شركت تكراري است نام ديگري وارد نماييد!");
const QString MsgLatinNameFixed = QStringLiteral("تغيير نام لاتين شرکت به دليل گردش در سالهاي مالي ممکن نيست!");
const QString MsgLatinNameLetters = QStringLiteral("نام لاتين شركت فقط از حروف انگليسي (حداكثر ده حرف) تشكيل مي شود!");
const QString MsgDataBaseOfAnotherPeriod
    = QStringLiteral(") به سال مالي ديگري نيز تعلق دارد و حذف نشد؛ تنها دوره مالي جاري حذف مي شود.");
const QString MsgFirmHasPeriods = QStringLiteral("اين رديف به دليل استفاده در دوره هاي مالي غير قابل حذف است. نخست دوره (هاي) مالي متناظر را حذف كنيد.");
const QString MsgConfirmFirmDelete = QStringLiteral("اطلاعات اين رديف حذف گردد؟");
const QString MsgBeginDateEmpty = QStringLiteral("لطفاً تاريخ شروع دوره مالي را وارد نماييد.");
const QString MsgEndDateEmpty = QStringLiteral("لطفاً تاريخ پايان دوره مالي را وارد نماييد.");
const QString MsgBeginAfterEnd = QStringLiteral("تاريخ شروع سال مالي بايد از تاريخ پايان سال مالي كوچكتر باشد!");
const QString MsgFiscalYearEmpty = QStringLiteral("لطفاً سال مالي را وارد نماييد.");
const QString MsgFiscalYearOutOfPeriod = QStringLiteral("سال مالي بايد در محدوده دوره مالي باشد!");
const QString MsgFiscalYearFixed = QStringLiteral("به دليل گردش سال مالي، تغيير و ويرايش ممکن نيست!");
const QString MsgPeriodPurchaseRange = QStringLiteral("محدوده سال مالي بايد با تاريخ اولين و آخرين سند خريد هماهنگ باشد!\n\rتاريخ اولين سند : ");
const QString MsgPeriodSaleRange = QStringLiteral("محدوده سال مالي بايد با تاريخ اولين و آخرين سند فروش هماهنگ باشد!\n\rتاريخ اولين سند : ");
const QString MsgDocumentLineBreak = QStringLiteral("\n\r");
const QString MsgLastDocument = QStringLiteral("تاريخ آخرين سند : ");
const QString MsgFiscalYearDuplicate = QStringLiteral("سال مالي تكراري است!");
const QString MsgConfirmPeriodDelete = QStringLiteral("اطلاعات رديف جاري حذف گردد؟");
const QString MsgConfirmPeriodDataBaseDrop = QStringLiteral("با حذف اين سال مالي، بانک اطلاعاتي آن کاملاً حذف مي گردد، موافقيد؟ ");
const QString MsgUserFullNameEmpty = QStringLiteral("لطفاً نام و نام خانوادگي كاربر را وارد نماييد!");
const QString MsgUserNameEmpty = QStringLiteral("لطفاً نام كاربري را وارد نماييد!");
const QString MsgUserNameDuplicate = QStringLiteral("نام كاربري تكراري است، نامي ديگر وارد نماييد!");
const QString MsgPasswordEmpty = QStringLiteral("لطفاً رمز عبور را وارد نماييد!");
const QString MsgPasswordConfirmEmpty = QStringLiteral("لطفاً تأييد رمز عبور را وارد نماييد!");
const QString MsgPasswordsDiffer = QStringLiteral("رمز عبور و تأييد آن بايد يكسان باشند!");
const QString MsgUserStateEmpty = QStringLiteral("لطفاً وضعيت کاربر را تعيين نماييد!");
const QString MsgNoRightChosen = QStringLiteral("لطفاً حداقل يک مجوز دسترسي را تعيين نماييد!");
const QString MsgUserMadeDocuments = QStringLiteral("اين كاربر ايجاد كننده سند حسابداري است و قابل حذف نيست!");
const QString MsgConfirmUserDelete = QStringLiteral("اطلاعات اين كاربر حذف شود؟");
const QString MsgNoUsersRight = QStringLiteral("شما مجوز لازم برای تعریف و ویرایش کاربران را ندارید!");
const QString MsgPasswordNotHashed = QStringLiteral("رمز عبور ذخيره نشد، لطفاً دوباره سعي نماييد!");

const QString ConfirmPasswordField = QStringLiteral("ConfirmPassword");

namespace {

const QString FirmTable = QStringLiteral("Firm2");
const QString PeriodTable = QStringLiteral("Financial_Period2");
const QString UsersTable = QStringLiteral("Users");

const QString FirmCode = QStringLiteral("Firm_Code");
const QString FirmName = QStringLiteral("Firm_Name");
const QString LatinName = QStringLiteral("Latin_Name");
const QString FirmType = QStringLiteral("Firm_Type");
const QString RegistrationDate = QStringLiteral("RegistrationDate");
const QString Arm = QStringLiteral("Arm");
const QString PeriodCode = QStringLiteral("Period_Code");
const QString FiscalYear = QStringLiteral("Fiscal_Year");
const QString BeginPeriod = QStringLiteral("Begin_Period");
const QString EndPeriod = QStringLiteral("End_Period");
const QString UserCode = QStringLiteral("User_Code");
const QString NameFamily = QStringLiteral("Name_Family");
const QString UserName = QStringLiteral("User_Name");
const QString PassWord = QStringLiteral("PassWord");
const QString UserControl = QStringLiteral("UserControl");
const QString UserState = QStringLiteral("UserState");

constexpr int LatinNameLength = 10;

TUserEntrySource g_userEntry;
TUserRightsView g_userRights;
TFirmLogoView g_firmLogo;

// What an edit remembers of its row, to tell a changed value from the stored one.
struct TFirmMemory {
    QString LatinName, FirmType, FirmName;
};
struct TPeriodMemory {
    QString FiscalYear, BeginPeriod, EndPeriod;
};

TFirmMemory g_firm;
TPeriodMemory g_period;
QString g_userName;

// A Solar date typed into Field: empty stays empty (true); a valid one is written back in its
// full form; an invalid one has had its message shown.
bool NormaliseDate(DataSet &table, const QString &field)
{
    QString date = FieldText(table, field).trimmed();
    if (date.isEmpty())
        return true;
    if (!TFarDate::CheckStrDateValid(date, Shamsi))
        return false;
    table.fieldByName(field).setValue(date);
    return true;
}

// ---- Firms ----

// A Latin name is the letters part of its years' database names.
bool IsLatinName(const QString &latin)
{
    static const QRegularExpression letters(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z]{1,10}")));
    return letters.match(latin).hasMatch();
}

// Whether the year the session names has group accounts; none when no year is named or its
// database does not exist. -1 when the question failed.
std::int64_t OpenYearGroupAccounts(const TSession &session)
{
    const TConnectionInfo &year = session.ConnInfo();
    if (year.DataBaseName.isEmpty())
        return 0;
    bool exists = true;
    if (!TMethods::CheckDataBaseExists(year, exists))
        return -1;
    return exists ? TMethods::TableHasValues(year, QStringLiteral("Group_Accounts")) : 0;
}

Verdict FirmBeforePost(TDM_Tables &module, DataSet &firm)
{
    const QString name = FieldText(firm, FirmName).trimmed();
    if (name.isEmpty())
        return Verdict::Refuse(MsgFirmNameEmpty, FirmName);
    if (name != g_firm.FirmName)
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(FirmTable, FirmName, name), MsgFirmNameDuplicate,
                                        FirmName);
            !v.accepted())
            return v;
    const QString type = FieldText(firm, FirmType).trimmed();
    if (type.isEmpty())
        return Verdict::Refuse(MsgFirmTypeEmpty, FirmType);
    const QString latin = FieldText(firm, LatinName).trimmed().left(LatinNameLength);
    if (latin.isEmpty())
        return Verdict::Refuse(MsgLatinNameEmpty, LatinName);
    if (!g_firm.FirmType.isEmpty() && type != g_firm.FirmType)
        if (Verdict v = RefuseWhenFound(OpenYearGroupAccounts(module.Session), MsgFirmTypeFixed, FirmType);
            !v.accepted())
            return v;
    if (!IsLatinName(latin))
        return Verdict::Refuse(MsgLatinNameLetters, LatinName);
    // Without case: TAR and tar would name the same year database.
    if (latin != g_firm.LatinName)
        if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(
                                            FirmTable, SqlCondition(QStringLiteral("LOWER(Latin_Name) = LOWER(?) AND Firm_Code <> ?"),
                                                                    {latin, firm.value(FirmCode).asInt64()})),
                                        MsgLatinNameDuplicate, LatinName);
            !v.accepted())
            return v;
    if (!g_firm.LatinName.isEmpty() && latin != g_firm.LatinName)
        if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(PeriodTable, FirmCode,
                                                                    firm.value(FirmCode).asInt64()),
                                        MsgLatinNameFixed, LatinName);
            !v.accepted())
            return v;
    firm.fieldByName(LatinName).setValue(latin);
    if (!NormaliseDate(firm, RegistrationDate))
        return Verdict::Refuse(QString(), RegistrationDate);
    if (Verdict v = ConfirmRowChanges(firm); !v.accepted())
        return v;
    if (firm.value(Arm).value().toByteArray().isEmpty() && g_firmLogo)
        g_firmLogo();
    return Verdict::Accept();
}

Verdict FirmBeforeDelete(DataSet &firm)
{
    const std::int64_t periods = TMethods::CodeExistsInTable(PeriodTable, FirmCode, firm.value(FirmCode).asInt64());
    if (periods != 0) {
        if (periods > 0)
            ShowMessageDlg(MsgFirmHasPeriods, mtWarning, mbOK);
        return Verdict::Abort();
    }
    MsgDlgResult = ShowMessageDlg(MsgConfirmFirmDelete, mtConfirmation, mbYes | mbNo);
    return MsgDlgResult == mrYes ? Verdict::Accept() : Verdict::Abort();
}

// ---- Fiscal periods ----

// The firm of the period rows: the master's current row.
DataSet &FirmOf(TDM_Tables &module, DataSet &period)
{
    return period.master() ? *period.master() : module.Tbl_Firm;
}

QString PeriodDataBase(TDM_Tables &module, DataSet &period)
{
    return PeriodDataBaseName(FieldText(FirmOf(module, period), LatinName), FieldText(period, FiscalYear));
}

// The first and last date of a kind of document in the period's year; empty when it has none.
bool DocumentRange(const TSession &session, const QString &dataBase, const QString &table, const QString &dateField,
                   QString &first, QString &last)
{
    QSqlQuery query;
    const SqlCondition range(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2").arg(dateField, table));
    TConnectionInfo year = session.ConnInfo();
    year.DataBaseName = dataBase;
    if (!TMethods::OpenSQLQuery(query, TMethods::GetConnectionString(year, dataBase), range))
        return false;
    if (query.next()) {
        first = query.value(0).toString();
        last = query.value(1).toString();
    }
    return true;
}

// New dates of an existing period must still hold its purchases, then its sales. A year with no
// documents of a kind puts no bound on its dates.
Verdict CheckDocumentsInRange(TDM_Tables &module, DataSet &period, const QString &begin, const QString &end)
{
    const QString dataBase = PeriodDataBase(module, period);
    const struct {
        QString table, dateField, message;
    } kinds[] = {{QStringLiteral("Jobs_Purchase"), QStringLiteral("Purchase_Date"), MsgPeriodPurchaseRange},
                 {QStringLiteral("Jobs_Sale"), QStringLiteral("Sale_Date"), MsgPeriodSaleRange}};
    for (const auto &kind : kinds) {
        QString first, last;
        if (!DocumentRange(module.Session, dataBase, kind.table, kind.dateField, first, last))
            return Verdict::Abort();
        if ((!first.isEmpty() && first < begin) || (!last.isEmpty() && last > end))
            return Verdict::Refuse(kind.message + first + MsgDocumentLineBreak + MsgLastDocument + last, BeginPeriod);
    }
    return Verdict::Accept();
}

Verdict PeriodBeforePost(TDM_Tables &module, DataSet &period)
{
    if (FieldText(period, BeginPeriod).trimmed().isEmpty())
        return Verdict::Refuse(MsgBeginDateEmpty, BeginPeriod);
    const bool beginValid = NormaliseDate(period, BeginPeriod);
    if (FieldText(period, EndPeriod).trimmed().isEmpty())
        return Verdict::Refuse(MsgEndDateEmpty, EndPeriod);
    const bool endValid = NormaliseDate(period, EndPeriod);
    if (!beginValid)
        return Verdict::Refuse(QString(), BeginPeriod);
    if (!endValid)
        return Verdict::Refuse(QString(), EndPeriod);
    const QString begin = FieldText(period, BeginPeriod);
    const QString end = FieldText(period, EndPeriod);
    if (begin >= end)
        return Verdict::Refuse(MsgBeginAfterEnd, BeginPeriod);
    const QString year = FieldText(period, FiscalYear).trimmed();
    if (year.isEmpty())
        return Verdict::Refuse(MsgFiscalYearEmpty, FiscalYear);
    RecDate beginDate;
    TFarDate::EncodeStrDate2(begin, Shamsi, beginDate);
    bool numeric = false;
    if (year.toInt(&numeric) != beginDate.Year || !numeric)
        return Verdict::Refuse(MsgFiscalYearOutOfPeriod, FiscalYear);
    if (!g_period.FiscalYear.isEmpty()) {
        if (year != g_period.FiscalYear)
            return Verdict::Refuse(MsgFiscalYearFixed, FiscalYear);
        if (begin != g_period.BeginPeriod || end != g_period.EndPeriod)
            if (Verdict v = CheckDocumentsInRange(module, period, begin, end); !v.accepted())
                return v;
    } else if (Verdict v = RefuseWhenFound(
                   TMethods::IsFiscalYearDuplicate(std::int16_t(FirmOf(module, period).value(FirmCode).asInteger()),
                                                   year),
                   MsgFiscalYearDuplicate, FiscalYear);
               !v.accepted()) {
        return v;
    }
    return ConfirmRowChanges(period);
}

// A period whose database could not be made is taken back, so no period names a missing year.
void RemovePeriodRow(TDM_Tables &module, const QVariant &code)
{
    const SqlCondition remove(QStringLiteral("DELETE FROM Financial_Period2 WHERE Period_Code = ?"), {code});
    TMethods::ExecuteSQLWithConnString(remove,
                                       TMethods::GetConnectionString(module.Session.ConnInfo(), MainDataBaseName));
    if (module.Tbl_Period.isActive())
        module.Tbl_Period.requery(DataSet::Position::Keep);
}

void PeriodAfterPost(TDM_Tables &module, DataSet &period)
{
    if (CurrentDataSetState == mdsInsert) {
        // The creation job takes the year's name from the session's connection record; the name
        // goes back once the job has it, so the new year is not taken for the open one.
        TConnectionInfo &connInfo = module.Session.ConnInfo();
        const QString previous = connInfo.DataBaseName.text();
        const QVariant code = period.value(PeriodCode).value();
        connInfo.DataBaseName = PeriodDataBase(module, period);
        // The job ends later: the module of that moment takes the row back.
        StartCreateFiscalYearDatabase([code](bool DataBaseReady) {
            if (!DataBaseReady && DM_Tables)
                RemovePeriodRow(*DM_Tables, code);
        });
        connInfo.DataBaseName = previous;
    }
    CurrentDataSetState = mdsBrowse;
}

// Periods other than this one whose database has the same name (names compare without case, as
// the databases do); -1 when the question failed. Firms from before names were compared so can
// still share one.
std::int64_t OtherPeriodsOfDataBase(const TSession &session, const QString &dataBase, const QVariant &periodCode)
{
    QSqlQuery query;
    const SqlCondition periods(QStringLiteral("SELECT f.Latin_Name, p.Fiscal_Year FROM Financial_Period2 p "
                                              "JOIN Firm2 f ON f.Firm_Code = p.Firm_Code WHERE p.Period_Code <> ?"),
                               {periodCode});
    if (!TMethods::OpenSQLQuery(query, TMethods::GetConnectionString(session.ConnInfo(), MainDataBaseName), periods))
        return -1;
    std::int64_t others = 0;
    while (query.next())
        if (PeriodDataBaseName(query.value(0).toString(), query.value(1).toString()).compare(dataBase, Qt::CaseInsensitive) == 0)
            ++others;
    return others;
}

Verdict PeriodBeforeDelete(TDM_Tables &module, DataSet &period)
{
    CurrentDataSetState = mdsDelete;
    MsgDlgResult = ShowMessageDlg(MsgConfirmPeriodDelete, mtConfirmation, mbYes | mbNo);
    if (MsgDlgResult != mrYes)
        return Verdict::Abort();
    MsgDlgResult = ShowMessageDlg(MsgConfirmPeriodDataBaseDrop, mtConfirmation, mbYes | mbNo);
    if (MsgDlgResult != mrYes)
        return Verdict::Abort();
    TConnectionInfo year = module.Session.ConnInfo();
    year.DataBaseName = PeriodDataBase(module, period);
    // The database is dropped only when it is this period's alone.
    const std::int64_t others = OtherPeriodsOfDataBase(module.Session, year.DataBaseName, period.value(PeriodCode).value());
    if (others < 0)
        return Verdict::Abort();
    if (others > 0) {
        ShowMessageDlg(DataBaseNameOpenText + year.DataBaseName.text() + MsgDataBaseOfAnotherPeriod, mtInformation, mbOK);
        return Verdict::Accept();
    }
    return TMethods::DeleteDataBase(year) ? Verdict::Accept() : Verdict::Abort();
}

// ---- Users ----

Verdict UsersBeforePost(const TSession &session, DataSet &users)
{
    if (!session.HasRight(UsersRight))
        return Verdict::Refuse(MsgNoUsersRight);
    const TUserEntry entry = g_userEntry ? g_userEntry() : TUserEntry();
    if (FieldText(users, NameFamily).trimmed().isEmpty())
        return Verdict::Refuse(MsgUserFullNameEmpty, NameFamily);
    const QString name = FieldText(users, UserName).trimmed();
    if (name.isEmpty())
        return Verdict::Refuse(MsgUserNameEmpty, UserName);
    users.fieldByName(UserName).setValue(name);
    if (name != g_userName)
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(UsersTable, UserName, name), MsgUserNameDuplicate,
                                        UserName);
            !v.accepted())
            return v;
    const bool keepPassword = users.state() == DataSet::State::Edit && entry.Password.isEmpty()
                              && entry.ConfirmPassword.isEmpty();
    if (!keepPassword) {
        if (entry.Password.isEmpty())
            return Verdict::Refuse(MsgPasswordEmpty, PassWord);
        if (entry.ConfirmPassword.isEmpty())
            return Verdict::Refuse(MsgPasswordConfirmEmpty, ConfirmPasswordField);
        if (entry.Password != entry.ConfirmPassword)
            return Verdict::Refuse(MsgPasswordsDiffer, PassWord);
    }
    if (FieldText(users, UserState).trimmed().isEmpty())
        return Verdict::Refuse(MsgUserStateEmpty, UserState);
    const std::int64_t mask = entry.RightsMask.value_or(users.value(UserControl).asInt64());
    if (mask == 0)
        return Verdict::Refuse(MsgNoRightChosen, UserControl);
    users.fieldByName(UserControl).setValue(QVariant::fromValue<qint64>(mask));
    if (!keepPassword) {
        const QString hash = HashPassword(entry.Password);
        if (hash.isEmpty())
            return Verdict::Refuse(MsgPasswordNotHashed, PassWord);
        users.fieldByName(PassWord).setValue(hash);
    }
    return ConfirmRowChanges(users);
}

Verdict UsersBeforeDelete(const TSession &session, DataSet &users)
{
    if (!session.HasRight(UsersRight))
        return Verdict::Refuse(MsgNoUsersRight);
    const std::int64_t documents = TMethods::CodeExistsInTable(QStringLiteral("GeneralAcc_Document"), UserCode,
                                                               users.value(UserCode).asInt64());
    if (documents != 0) {
        if (documents > 0)
            ShowMessageDlg(MsgUserMadeDocuments, mtWarning, mbOK);
        return Verdict::Abort();
    }
    MsgDlgResult = ShowMessageDlg(MsgConfirmUserDelete, mtConfirmation, mbYes | mbNo);
    return MsgDlgResult == mrYes ? Verdict::Accept() : Verdict::Abort();
}

} // namespace

TUserEntrySource SetUserEntrySource(TUserEntrySource Source)
{
    return std::exchange(g_userEntry, std::move(Source));
}

TUserRightsView SetUserRightsView(TUserRightsView View)
{
    return std::exchange(g_userRights, std::move(View));
}

TFirmLogoView SetFirmLogoView(TFirmLogoView View)
{
    return std::exchange(g_firmLogo, std::move(View));
}

QString PeriodDataBaseName(const QString &LatinName, const QString &FiscalYear)
{
    return (LatinName.trimmed().left(LatinNameLength) + FiscalYear.left(4)).trimmed();
}

void InstallFirmPeriodUserRules(TDM_Tables &Module)
{
    DataSetEvents &firm = Module.Tbl_Firm.events;
    firm.BeforeInsert = [](DataSet &table) {
        Verdict v = CheckEditOnEmptyTable(table);
        g_firm = TFirmMemory();
        return v;
    };
    firm.BeforeEdit = [](DataSet &table) {
        g_firm = {FieldText(table, LatinName).trimmed().left(LatinNameLength), FieldText(table, FirmType).trimmed(),
                  FieldText(table, FirmName).trimmed()};
        return Verdict::Accept();
    };
    firm.BeforePost = [&Module](DataSet &table) { return FirmBeforePost(Module, table); };
    firm.BeforeDelete = FirmBeforeDelete;
    firm.AfterScroll = [](DataSet &) {
        if (g_firmLogo)
            g_firmLogo();
    };

    DataSetEvents &period = Module.Tbl_Period.events;
    period.BeforeInsert = [](DataSet &table) {
        Verdict v = CheckEditOnEmptyTable(table);
        CurrentDataSetState = mdsInsert;
        g_period = TPeriodMemory();
        return v;
    };
    period.BeforeEdit = [](DataSet &table) {
        CurrentDataSetState = mdsEdit;
        g_period = {FieldText(table, FiscalYear).left(4), FieldText(table, BeginPeriod).left(10), FieldText(table, EndPeriod).left(10)};
        return Verdict::Accept();
    };
    period.BeforePost = [&Module](DataSet &table) { return PeriodBeforePost(Module, table); };
    period.AfterPost = [&Module](DataSet &table) { PeriodAfterPost(Module, table); };
    period.BeforeDelete = [&Module](DataSet &table) { return PeriodBeforeDelete(Module, table); };
    period.AfterDelete = [](DataSet &) { CurrentDataSetState = mdsBrowse; };

    DataSetEvents &users = Module.Tbl_Users.events;
    users.BeforeInsert = [](DataSet &table) {
        Verdict v = CheckEditOnEmptyTable(table);
        g_userName.clear();
        return v;
    };
    users.BeforeEdit = [](DataSet &table) {
        g_userName = FieldText(table, UserName).trimmed();
        return Verdict::Accept();
    };
    users.BeforePost = [&Module](DataSet &table) { return UsersBeforePost(Module.Session, table); };
    users.BeforeDelete = [&Module](DataSet &table) { return UsersBeforeDelete(Module.Session, table); };
    users.AfterScroll = [](DataSet &table) {
        if (table.isActive() && g_userRights)
            g_userRights(table.value(UserControl).asInt64());
    };
}
