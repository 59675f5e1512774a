/*
 * Guards the saving and deleting of firms, fiscal periods and users, and makes or drops the year
 * databases that belong to the periods. InstallFirmPeriodUserRules hangs the functions on the
 * events of three tables; a before-event answers with a Verdict, while the work on a year database
 * waits for the after-event, when the row is written or gone. The period handlers share
 * CurrentDataSetState, set when an insert, edit or delete begins and read after the post, and the
 * TPendingDrop note, written before a delete and read after it. A year database is found through
 * the firm's Latin name and the fiscal year, so both are frozen once a period exists. Questions to
 * the database answer with a number, and a negative one means the question failed, not that
 * nothing was found.
 */
#include "data/DmRulesFirmPeriodUsers.h"

#include <memory>
#include <utility>

#include <QRegularExpression>
#include <QSqlQuery>

#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "common/DateUnit.h"
#include "common/MessageDlgUnit.h"
#include "common/PasswordUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsAdmin.h"
#include "data/MethodsLookups.h"
#include "data/storage/MethodsSql.h"
#include "data/MethodsUsers.h"
#include "data/storage/TableNames.h"
#include "data/ThreadUnit.h"
#include "data/storage/WindowRequests.h"

// A const at namespace scope is private to its file unless an earlier declaration says extern. The
// header gives that declaration for these texts, so it has to be included before them.
const QString MsgFirmNameEmpty = QStringLiteral("لطفاً نام شركت را وارد نماييد.");
const QString MsgFirmNameDuplicate = QStringLiteral("نام شركت تكراري است، نام ديگري وارد نماييد!");
const QString MsgFirmTypeEmpty = QStringLiteral("لطفاً نوع شركت را تعيين نماييد.");
const QString MsgLatinNameEmpty = QStringLiteral("لطفاً نام لاتين شركت را وارد نماييد.");
const QString MsgFirmTypeFixed = QStringLiteral("تغيير نوع شرکت به دليل تعريف گروه هاي حساب ممکن نيست!");
const QString MsgLatinNameDuplicate = QStringLiteral("نام لاتين شركت تكراري است نام ديگري وارد نماييد!");
const QString MsgLatinNameFixed = QStringLiteral("تغيير نام لاتين شرکت به دليل گردش در سالهاي مالي ممکن نيست!");
// Two firms are never the same company: a national identity is one firm's.
const QString MsgFirmNationalCodeDuplicate = QStringLiteral("شناسه ملي شركت تكراري است، شناسه ديگري وارد نماييد!");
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

namespace Firm = Db::Firm2;
namespace Period = Db::Financial_Period2;
namespace User = Db::Users;

// Used for the name a firm is stored with and for the names of its databases, so that the two
// agree. The pattern in IsLatinName repeats the number and has to change with it.
constexpr int LatinNameLength = 10;


// The value the row had when its edit began, as text; empty for a new row.
QString OldText(DataSet &table, const QString &field)
{
    return table.fieldByName(field).oldValue().toString();
}

// ---- Firms ----

// A Latin name is the letters part of its years' database names.
bool IsLatinName(const QString &latin)
{
    // The anchors make the whole text match: TAR passes, while TAR1, a name with a space inside
    // and an empty text fail. With digits kept out, the year in TAR1402 begins where the letters
    // end.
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
    // Asked before the table is looked into, so a session that names a database not there counts
    // as having no group accounts instead of failing.
    if (!TMethods::CheckDataBaseExists(year, exists))
        return -1;
    return exists ? TMethods::TableHasValues(year, Db::Group_Accounts::Table) : 0;
}

// Refused when another firm's row matches Match (a condition on one bound value).
Verdict RefuseTakenByAnotherFirm(DataSet &firm, const QString &Match, const QString &Value, const QString &Message,
                                 const QString &Field)
{
    // The values fill the placeholders in order: Value goes to the one inside Match, the firm's
    // code to the one added here. Match must hold exactly one placeholder, and an OR in it would
    // need brackets, since AND binds tighter. Leaving out the firm's own code lets TAR become tar
    // without the row finding itself.
    const SqlCondition other(Match + QStringLiteral(" AND Firm_Code <> ?"), {Value, firm.value(Firm::Firm_Code).asInt64()});
    return RefuseWhenFound(TMethods::CodeExistsInTable(Firm::Table, other), Message, Field);
}

// The first check that fails ends the save. The duplicate questions are put only for a value that
// differs from the stored one; the name question does not leave out the firm's own row, so without
// that condition an unchanged firm would be refused as its own duplicate.
Verdict FirmBeforePost(TDM_Tables &module, DataSet &firm)
{
    // What the row held when its edit began (nothing for a new firm).
    const QString oldName = OldText(firm, Firm::Firm_Name).trimmed();
    const QString oldType = OldText(firm, Firm::Firm_Type).trimmed();
    // Cut in the same way as the new name below, so that a stored value longer than ten characters
    // is not taken for a change when nobody edited it.
    const QString oldLatin = OldText(firm, Firm::Latin_Name).trimmed().left(LatinNameLength);

    const QString name = FieldText(firm, Firm::Firm_Name).trimmed();
    if (name.isEmpty())
        return Verdict::Refuse(MsgFirmNameEmpty, Firm::Firm_Name);
    if (name != oldName)
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(Firm::Table, Firm::Firm_Name, name),
                                        MsgFirmNameDuplicate, Firm::Firm_Name);
            !v.accepted())
            return v;
    const QString type = FieldText(firm, Firm::Firm_Type).trimmed();
    if (type.isEmpty())
        return Verdict::Refuse(MsgFirmTypeEmpty, Firm::Firm_Type);
    const QString latin = FieldText(firm, Firm::Latin_Name).trimmed().left(LatinNameLength);
    if (latin.isEmpty())
        return Verdict::Refuse(MsgLatinNameEmpty, Firm::Latin_Name);
    // An empty old type belongs to a new firm or to one that never had a type, and both may set it
    // freely. After that, group accounts in the year the session names hold the type fixed.
    if (!oldType.isEmpty() && type != oldType)
        if (Verdict v = RefuseWhenFound(OpenYearGroupAccounts(module.Session), MsgFirmTypeFixed, Firm::Firm_Type);
            !v.accepted())
            return v;
    if (!IsLatinName(latin))
        return Verdict::Refuse(MsgLatinNameLetters, Firm::Latin_Name);
    // Without case: TAR and tar would name the same year database.
    if (latin != oldLatin)
        if (Verdict v = RefuseTakenByAnotherFirm(firm, QStringLiteral("LOWER(Latin_Name) = LOWER(?)"), latin, MsgLatinNameDuplicate,
                                                 Firm::Latin_Name);
            !v.accepted())
            return v;
    // The database of a period is worked out from this name each time it is needed. If TAR became
    // SAM, the period 1402 would be looked for in SAM1402 while its data lies in TAR1402.
    if (!oldLatin.isEmpty() && latin != oldLatin)
        if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(Period::Table, Period::Firm_Code,
                                                                    firm.value(Firm::Firm_Code).asInt64()),
                                        MsgLatinNameFixed, Firm::Latin_Name);
            !v.accepted())
            return v;
    // Written back only after the checks, in the trimmed and cut form that passed them, so the
    // stored name is exactly the part PeriodDataBaseName will use.
    firm.fieldByName(Firm::Latin_Name).setValue(latin);
    const QString national = FieldText(firm, Firm::National_Code).trimmed();
    // An empty identity is not compared, so several firms can go without one.
    if (!national.isEmpty() && national != OldText(firm, Firm::National_Code).trimmed())
        if (Verdict v = RefuseTakenByAnotherFirm(firm, QStringLiteral("TRIM(National_Code) = ?"), national,
                                                 MsgFirmNationalCodeDuplicate, Firm::National_Code);
            !v.accepted())
            return v;
    // The refusal carries only the field, with no text of its own.
    if (!NormaliseDate(firm, Firm::RegistrationDate))
        return Verdict::Refuse(QString(), Firm::RegistrationDate);
    if (Verdict v = ConfirmRowChanges(firm); !v.accepted())
        return v;
    // Reached only when the changes are confirmed, so a save that was turned down leaves the logo
    // in the window as it was.
    if (firm.value(Firm::Arm).value().toByteArray().isEmpty())
        AskWindows().ShowFirmLogo();
    return Verdict::Accept();
}

Verdict FirmBeforeDelete(DataSet &firm)
{
    // There are three outcomes: a positive answer brings the warning and stops the delete, a
    // negative one stops it without a warning from here, and 0 goes on to the question. Periods
    // have to go before their firm, because the names of their databases are built from its Latin
    // name.
    const std::int64_t periods =
        TMethods::CodeExistsInTable(Period::Table, Period::Firm_Code, firm.value(Firm::Firm_Code).asInt64());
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
    // Period rows without a master fall back on the current row of Tbl_Firm, so that row has to be
    // the right firm before the call.
    return period.master() ? *period.master() : module.Tbl_Firm;
}

// Reads both parts from the current rows, so it must be called while the period is still there.
// That is why a delete works out the name beforehand and carries it in a note.
QString PeriodDataBase(TDM_Tables &module, DataSet &period)
{
    return PeriodDataBaseName(FieldText(FirmOf(module, period), Firm::Latin_Name), FieldText(period, Period::Fiscal_Year));
}

// The first and last date of a kind of document in the period's year; empty when it has none.
bool DocumentRange(const TSession &session, const QString &dataBase, const QString &table, const QString &dateField,
                   QString &first, QString &last)
{
    QSqlQuery query;
    // Names of tables and fields cannot be bound as values, so they go into the text; the one
    // caller passes constants. MIN and MAX without grouping return one row even for an empty
    // table, and its nulls become empty texts.
    const SqlCondition range(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2").arg(dateField, table));
    // Only this copy is pointed at the period's year; the session keeps the database it has open.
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
    } kinds[] = {{Db::Jobs_Purchase::Table, Db::Jobs_Purchase::Purchase_Date, MsgPeriodPurchaseRange},
                 {Db::Jobs_Sale::Table, Db::Jobs_Sale::Sale_Date, MsgPeriodSaleRange}};
    for (const auto &kind : kinds) {
        QString first, last;
        // A range that could not be read stops the save, since an empty range would mean that
        // there are no documents and would let the new dates through.
        if (!DocumentRange(module.Session, dataBase, kind.table, kind.dateField, first, last))
            return Verdict::Abort();
        // The dates are compared as text, which follows the calendar only while they share one
        // zero-padded form with the year first. With purchases from 1402/02/10 to 1402/11/20, a
        // begin of 1402/03/01 is refused because the first purchase lies before it, while an end
        // of 1402/11/20 still passes.
        if ((!first.isEmpty() && first < begin) || (!last.isEmpty() && last > end))
            return Verdict::Refuse(kind.message + first + MsgDocumentLineBreak + MsgLastDocument + last,
                                   Period::Begin_Period);
    }
    return Verdict::Accept();
}

Verdict PeriodBeforePost(TDM_Tables &module, DataSet &period)
{
    if (FieldText(period, Period::Begin_Period).trimmed().isEmpty())
        return Verdict::Refuse(MsgBeginDateEmpty, Period::Begin_Period);
    // The result is kept and not acted on yet, so a missing end date is reported ahead of a
    // malformed begin date.
    const bool beginValid = NormaliseDate(period, Period::Begin_Period);
    if (FieldText(period, Period::End_Period).trimmed().isEmpty())
        return Verdict::Refuse(MsgEndDateEmpty, Period::End_Period);
    const bool endValid = NormaliseDate(period, Period::End_Period);
    if (!beginValid)
        return Verdict::Refuse(QString(), Period::Begin_Period);
    if (!endValid)
        return Verdict::Refuse(QString(), Period::End_Period);
    // Read after the normalising, so the comparisons below work on what the row now holds.
    const QString begin = FieldText(period, Period::Begin_Period);
    const QString end = FieldText(period, Period::End_Period);
    // Equal dates are refused too, so a period cannot be a single day.
    if (begin >= end)
        return Verdict::Refuse(MsgBeginAfterEnd, Period::Begin_Period);
    const QString year = FieldText(period, Period::Fiscal_Year).trimmed();
    if (year.isEmpty())
        return Verdict::Refuse(MsgFiscalYearEmpty, Period::Fiscal_Year);
    RecDate beginDate;
    TFarDate::EncodeStrDate2(begin, Shamsi, beginDate);
    bool numeric = false;
    // The fiscal year must be the Shamsi year in which the period begins: from 1402/07/01 to
    // 1403/06/31, 1402 passes and 1403 is refused. The conversion stands to the left of the ||
    // because it fills numeric, which is read on the right; a text such as 14a2 converts to 0 with
    // numeric false.
    if (year.toInt(&numeric) != beginDate.Year || !numeric)
        return Verdict::Refuse(MsgFiscalYearOutOfPeriod, Period::Fiscal_Year);
    // An existing period is known by the year it was stored with.
    const QString oldYear = OldText(period, Period::Fiscal_Year).left(4);
    if (!oldYear.isEmpty()) {
        if (year != oldYear)
            return Verdict::Refuse(MsgFiscalYearFixed, Period::Fiscal_Year);
        // The period's own database is opened only when a date has moved, so saving a period with
        // the same dates does not depend on that database being reachable.
        if (begin != OldText(period, Period::Begin_Period).left(10) || end != OldText(period, Period::End_Period).left(10))
            if (Verdict v = CheckDocumentsInRange(module, period, begin, end); !v.accepted())
                return v;
    } else if (Verdict v = RefuseWhenFound(
                   TMethods::IsFiscalYearDuplicate(std::int16_t(FirmOf(module, period).value(Firm::Firm_Code).asInteger()),
                                                   year),
                   MsgFiscalYearDuplicate, Period::Fiscal_Year);
               !v.accepted()) {
        return v;
    }
    return ConfirmRowChanges(period);
}

// A period whose database could not be made is taken back, so no period names a missing year.
void RemovePeriodRow(TDM_Tables &module, const QVariant &code)
{
    // Goes straight to the table in the main database, past the events of Tbl_Period. No question
    // is asked and no drop is tried for a database that was never made.
    const SqlCondition remove(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Period::Table, Period::Period_Code), {code});
    TMethods::ExecuteSQLWithConnString(remove,
                                       TMethods::GetConnectionString(module.Session.ConnInfo(), MainDataBaseName));
    // The row was removed behind the back of the open table, which would go on showing it without
    // being read again.
    if (module.Tbl_Period.isActive())
        module.Tbl_Period.requery(DataSet::Position::Keep);
}

void PeriodAfterPost(TDM_Tables &module, DataSet &period)
{
    // Holds only when the insert handler set the state; an edited period skips the creation and
    // goes straight to the reset below.
    if (CurrentDataSetState == mdsInsert) {
        // The creation job takes the year's name from the session's connection record; the name
        // goes back once the job has it, so the new year is not taken for the open one.
        TConnectionInfo &connInfo = module.Session.ConnInfo();
        const QString previous = connInfo.DataBaseName.text();
        const QVariant code = period.value(Period::Period_Code).value();
        connInfo.DataBaseName = PeriodDataBase(module, period);
        // Must be copied while the record still names the new year. After the name is put back,
        // the copy would lead InsertYearAdministrator to the year that was open before.
        const TConnectionInfo year = connInfo;
        const QString maker = module.Session.User().UserName;
        // The job ends later: the module of that moment takes the row back. The user who made
        // the year is its administrator, signing in with the password he already has.
        StartCreateFiscalYearDatabase([code, year, maker](bool DataBaseReady) {
            // The captured values are copies, because the local variables are gone by the time the
            // job reports, and the session may have moved to another year or user.
            if (!DataBaseReady) {
                if (DM_Tables)
                    RemovePeriodRow(*DM_Tables, code);
            } else if (!maker.isEmpty()) {
                TMethods::InsertYearAdministrator(year, maker, DefaultAdminRightsMask(50));
            }
        });
        connInfo.DataBaseName = previous;
    }
    // Put back to browse after each post, so a later one is not mistaken for an insert.
    CurrentDataSetState = mdsBrowse;
}

// Periods other than this one whose database has the same name (names compare without case, as
// the databases do); -1 when the question failed. Firms from before names were compared so can
// still share one.
std::int64_t OtherPeriodsOfDataBase(const TSession &session, const QString &dataBase, const QVariant &periodCode)
{
    QSqlQuery query;
    // The names are joined below and not in the query, so they are cut and trimmed exactly as
    // PeriodDataBaseName does it. For TAR1402, a firm tar with the year 1402 counts, and the firm
    // TAR with 1403 does not.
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

// The year database of the period being deleted, carried by the delete to its after-delete: it
// is dropped once the row's delete has committed, since a drop cannot be taken back if the
// delete then failed.
struct TPendingDrop {
    // Empty means that no database is to be dropped, and PeriodAfterDelete then leaves at once.
    QString DataBaseName;
};

Verdict PeriodBeforeDelete(TDM_Tables &module, DataSet &period)
{
    CurrentDataSetState = mdsDelete;
    // Both this question and the next must be answered with yes. Anything else, a closed box
    // included, leaves the row and its database alone.
    MsgDlgResult = ShowMessageDlg(MsgConfirmPeriodDelete, mtConfirmation, mbYes | mbNo);
    if (MsgDlgResult != mrYes)
        return Verdict::Abort();
    MsgDlgResult = ShowMessageDlg(MsgConfirmPeriodDataBaseDrop, mtConfirmation, mbYes | mbNo);
    if (MsgDlgResult != mrYes)
        return Verdict::Abort();
    // A copy again, so that naming the database to be dropped does not change the one the session
    // works in.
    TConnectionInfo year = module.Session.ConnInfo();
    year.DataBaseName = PeriodDataBase(module, period);
    // The open year is refused here, while the row can still stay.
    if (!TMethods::MayDeleteDataBase(year))
        return Verdict::Abort();
    // The database is dropped only when it is this period's alone.
    const std::int64_t others =
        OtherPeriodsOfDataBase(module.Session, year.DataBaseName, period.value(Period::Period_Code).value());
    // When it is not known whether another period shares the database, the delete stops, since
    // going on could drop the data of another firm.
    if (others < 0)
        return Verdict::Abort();
    // The row may go but the database stays: no note is written on this path, so the after-delete
    // finds nothing to drop.
    if (others > 0) {
        ShowMessageDlg(DataBaseNameOpenText + year.DataBaseName.text() + MsgDataBaseOfAnotherPeriod, mtInformation, mbOK);
        return Verdict::Accept();
    }
    period.writeNote<TPendingDrop>().DataBaseName = year.DataBaseName.text();
    return Verdict::Accept();
}

void PeriodAfterDelete(TDM_Tables &module, DataSet &period)
{
    CurrentDataSetState = mdsBrowse;
    const QString dataBase = period.writeNote<TPendingDrop>().DataBaseName;
    if (dataBase.isEmpty())
        return;
    TConnectionInfo year = module.Session.ConnInfo();
    year.DataBaseName = dataBase;
    TMethods::DeleteDataBase(year); // a failure has shown its message; the database stays
}

// ---- Users ----

Verdict UsersBeforePost(const TSession &session, DataSet &users)
{
    if (!session.HasRight(UsersRight))
        return Verdict::Refuse(MsgNoUsersRight);
    // The typed passwords come from the window and not from the row, which receives nothing but
    // the hash further down.
    const TUserEntry entry = AskWindows().UserEntry();
    if (FieldText(users, User::Name_Family).trimmed().isEmpty())
        return Verdict::Refuse(MsgUserFullNameEmpty, User::Name_Family);
    const QString name = FieldText(users, User::User_Name).trimmed();
    if (name.isEmpty())
        return Verdict::Refuse(MsgUserNameEmpty, User::User_Name);
    // Stored trimmed, in the same form the duplicate question below uses, so a name with spaces
    // around it does not become a second user beside the plain one.
    users.fieldByName(User::User_Name).setValue(name);
    if (name != OldText(users, User::User_Name).trimmed())
        if (Verdict v = RefuseWhenFound(TMethods::NameExistsInTable(User::Table, User::User_Name, name),
                                        MsgUserNameDuplicate, User::User_Name);
            !v.accepted())
            return v;
    // Only an existing user saved with both boxes empty keeps the old password. A new user must
    // give one, and an edit with text in just one box is refused by the checks that follow.
    const bool keepPassword = users.state() == DataSet::State::Edit && entry.Password.isEmpty()
                              && entry.ConfirmPassword.isEmpty();
    if (!keepPassword) {
        if (entry.Password.isEmpty())
            return Verdict::Refuse(MsgPasswordEmpty, User::PassWord);
        if (entry.ConfirmPassword.isEmpty())
            return Verdict::Refuse(MsgPasswordConfirmEmpty, ConfirmPasswordField);
        if (entry.Password != entry.ConfirmPassword)
            return Verdict::Refuse(MsgPasswordsDiffer, User::PassWord);
    }
    if (FieldText(users, User::UserState).trimmed().isEmpty())
        return Verdict::Refuse(MsgUserStateEmpty, User::UserState);
    // Without a mask from the window the stored rights stand. A mask of 0 that the window did give
    // is not replaced by them, and is refused as no right chosen.
    const std::int64_t mask = entry.RightsMask.value_or(users.value(User::UserControl).asInt64());
    if (mask == 0)
        return Verdict::Refuse(MsgNoRightChosen, User::UserControl);
    users.fieldByName(User::UserControl).setValue(QVariant::fromValue<qint64>(mask));
    if (!keepPassword) {
        // Hashed only after the other checks have passed. An empty result means the hashing
        // failed, and storing it would overwrite the password field with nothing.
        const QString hash = HashPassword(entry.Password);
        if (hash.isEmpty())
            return Verdict::Refuse(MsgPasswordNotHashed, User::PassWord);
        users.fieldByName(User::PassWord).setValue(hash);
    }
    return ConfirmRowChanges(users);
}

Verdict UsersBeforeDelete(const TSession &session, DataSet &users)
{
    if (!session.HasRight(UsersRight))
        return Verdict::Refuse(MsgNoUsersRight);
    // Documents keep the code of the user who made them, so he cannot be removed while one names
    // him. A negative answer also stops the delete, without the warning.
    const std::int64_t documents = TMethods::CodeExistsInTable(
        Db::GeneralAcc_Document::Table, Db::GeneralAcc_Document::User_Code, users.value(User::User_Code).asInt64());
    if (documents != 0) {
        if (documents > 0)
            ShowMessageDlg(MsgUserMadeDocuments, mtWarning, mbOK);
        return Verdict::Abort();
    }
    MsgDlgResult = ShowMessageDlg(MsgConfirmUserDelete, mtConfirmation, mbYes | mbNo);
    return MsgDlgResult == mrYes ? Verdict::Accept() : Verdict::Abort();
}

} // namespace

QString PeriodDataBaseName(const QString &LatinName, const QString &FiscalYear)
{
    // The firm Tar with the year 1402 gives Tar1402. The name is trimmed before it is cut, so
    // leading spaces do not use up its ten letters, and the last trim removes what a blank year
    // would leave at the end.
    return (LatinName.trimmed().left(LatinNameLength) + FiscalYear.left(4)).trimmed();
}

void InstallFirmPeriodUserRules(TDM_Tables &Module)
{
    DataSetEvents &firm = Module.Tbl_Firm.events;
    firm.BeforeInsert = CheckEditOnEmptyTable;
    // The handlers hold the module by reference, so it has to live as long as its tables can raise
    // events.
    firm.BeforePost = [&Module](DataSet &table) { return FirmBeforePost(Module, table); };
    firm.BeforeDelete = FirmBeforeDelete;
    firm.AfterScroll = [](DataSet &) { AskWindows().ShowFirmLogo(); };

    DataSetEvents &period = Module.Tbl_Period.events;
    period.BeforeInsert = [](DataSet &table) {
        Verdict v = CheckEditOnEmptyTable(table);
        // This is the state PeriodAfterPost looks for; without it a new period would be saved and
        // its year database never made.
        CurrentDataSetState = mdsInsert;
        return v;
    };
    period.BeforeEdit = [](DataSet &) {
        // Replaces the state left by an insert that was begun and given up, which would otherwise
        // make the post of an edited period start the creation of a database.
        CurrentDataSetState = mdsEdit;
        return Verdict::Accept();
    };
    period.BeforePost = [&Module](DataSet &table) { return PeriodBeforePost(Module, table); };
    period.AfterPost = [&Module](DataSet &table) { PeriodAfterPost(Module, table); };
    period.BeforeDelete = [&Module](DataSet &table) { return PeriodBeforeDelete(Module, table); };
    period.AfterDelete = [&Module](DataSet &table) { PeriodAfterDelete(Module, table); };

    DataSetEvents &users = Module.Tbl_Users.events;
    users.BeforeInsert = CheckEditOnEmptyTable;
    users.BeforePost = [&Module](DataSet &table) { return UsersBeforePost(Module.Session, table); };
    users.BeforeDelete = [&Module](DataSet &table) { return UsersBeforeDelete(Module.Session, table); };
    users.AfterScroll = [](DataSet &table) {
        // A closed table has no current user whose rights could be shown.
        if (table.isActive())
            AskWindows().ShowCurrentUserRights();
    };
}
