/*
 * Decides whether a person, a phone book entry, a warehouse or a unit may be saved or deleted.
 * InstallPeopleUnitRules ties the functions to the events of four tables. A save passes the
 * required fields, then the duplicate names of warehouses and units, and ends in
 * ConfirmRowChanges; a delete looks for uses of the row, except in the phone book, and then asks
 * the user. The answer travels back as a Verdict, and the first one not accepted ends the chain.
 * Some gaps in a person's data bring only a warning and let the save go on.
 */
#include "data/DmRulesPeopleUnits.h"

#include "common/CodesUnit.h"
#include "common/DataTypesUnit.h"
#include "common/MessageDlgUnit.h"
#include "data/DmRowRules.h"
#include "data/DmUnit.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLookups.h"
#include "data/storage/TableNames.h"

const QString MsgPersonLastNameEmpty = QStringLiteral("لطفاً نام خانوادگي/شرکت را وارد نماييد.");
const QString MsgFirstNameEmpty = QStringLiteral("لطفاً نام را وارد نماييد.");
const QString MsgNationalCodeEmpty = QStringLiteral("لطفاً کد ملي را وارد نماييد.");
const QString MsgNationalCodeInvalid = QStringLiteral("کد ملي وارد شده صحيح نمي باشد!.");
// Let through by IsAcceptedNationalCode without the validity check, so a person can be saved under
// it.
const QString DummyNationalCode = QStringLiteral("1234567890");
const QString MsgNationalIdEmpty = QStringLiteral("لطفاً شناسه ملي را وارد نماييد.");
const QString MsgNationalIdInvalid = QStringLiteral("شناسه ملي وارد شده صحيح نمي باشد!.");
const QString MsgEconomicCodeEmpty = QStringLiteral("لطفاً کد اقتصادي را وارد نماييد.");
const QString MsgCityEmpty = QStringLiteral("لطفاً شهر را تعيين نماييد.");
const QString MsgCityNotInProvince = QStringLiteral("شهر و استان انتخابي با هم تناسب ندارند!");
const QString AddressSeparator = QStringLiteral(" - ");
const QString MsgPersonUsedOpen = QStringLiteral("مشخصات شخص يا مؤسسه  «");
const QString MsgPersonUsedMiddle = QStringLiteral(" »، به دليل استفاده در ");
const QString MsgNotDeletable = QStringLiteral(" غير قابل حذف است.");
const QString MsgTelFirstNameEmpty = QStringLiteral("لطفاً نام را وارد کنيد");
const QString MsgTelLastNameEmpty = QStringLiteral("لطفاً نام خانوادگي را وارد کنيد");
const QString MsgConfirmRowDataDelete = QStringLiteral("اطلاعات اين رديف حذف گردد؟");
const QString MsgWarehouseNameEmpty = QStringLiteral("لطفاً نام انبار را وارد نماييد!");
const QString MsgWarehouseNameDuplicate = QStringLiteral("نام انبار تكراري است، نام ديگري وارد نماييد!");
const QString MsgWarehousemanEmpty = QStringLiteral("لطفاً نام انباردار را وارد نماييد!");
const QString MsgWarehouseInSale = QStringLiteral("اين انبار به دليل استفاده در سند فروش، غيرقابل حذف است!");
const QString MsgWarehouseInPurchase = QStringLiteral("اين انبار به دليل استفاده در سند خريد، غيرقابل حذف است!");
const QString MsgUnitNameEmpty = QStringLiteral("لطفاً نام واحد را وارد نماييد!");
const QString MsgUnitNameDuplicate = QStringLiteral("نام واحد تكراري است نام ديگري وارد نماييد!");
const QString MsgUnitUsed = QStringLiteral("اين واحد به دليل استفاده در تبديل واحدها يا ريزكالا غيرقابل حذف است!");

// The types are kept as text because they are compared with the trimmed text of the field.
const QString NaturalPerson = QStringLiteral("1");
const QString PrivateLegalPerson = QStringLiteral("2");
const QString GovernmentBody = QStringLiteral("3");

namespace {

namespace P = Db::Jobs_People;
namespace T = Db::Jobs_TelBook;
namespace W = Db::Jobs_Warehouse;
namespace U = Db::Units;

// The code of a city is its province's code times this number, plus a number of its own below it.
// CityInProvince depends on that layout.
constexpr std::int64_t CitiesPerProvince = 100000;

// The trimmed name differs from the stored one and another row has it.
Verdict RefuseDuplicateName(DataSet &table, const QString &tableName, const QString &field, const QString &message)
{
    const QString name = FieldText(table, field).trimmed();
    // An unchanged name is accepted without a question, because the question would find the row
    // itself. Both sides are trimmed, so added spaces alone do not count as a change.
    if (name == table.fieldByName(field).oldValue().toString().trimmed())
        return Verdict::Accept();
    return RefuseWhenFound(TMethods::NameExistsInTable(tableName, field, name), message, field);
}

// ---- People ----

Verdict CheckPersonIdentity(DataSet &people)
{
    const QString type = FieldText(people, P::PersonType).trimmed();
    const QString identity = FieldText(people, P::NationalIdentity).trimmed();
    // A natural person must have a first name. A missing national code brings only a warning, but
    // one that is filled in and wrong stops the save.
    if (type == NaturalPerson) {
        if (FieldText(people, P::FirstName).trimmed().isEmpty())
            return Verdict::Refuse(MsgFirstNameEmpty, P::FirstName);
        if (identity.isEmpty())
            ShowRuleWarning(MsgNationalCodeEmpty);
        else if (!IsAcceptedNationalCode(identity))
            return Verdict::Refuse(MsgNationalCodeInvalid, P::NationalIdentity);
    } else if (type == PrivateLegalPerson || type == GovernmentBody) {
        // For legal persons and government bodies even a wrong identity only warns. A type that is
        // none of the three passes with no check at all.
        if (identity.isEmpty())
            ShowRuleWarning(MsgNationalIdEmpty);
        else if (!IsValidLegalEntityId(identity))
            ShowRuleWarning(MsgNationalIdInvalid);
        // Only the private legal person is reminded of the economic code; a government body is
        // not.
        if (type == PrivateLegalPerson && FieldText(people, P::EconomicCode).trimmed().isEmpty())
            ShowRuleWarning(MsgEconomicCodeEmpty);
    }
    return Verdict::Accept();
}

Verdict PeopleBeforePost(DataSet &people)
{
    if (FieldText(people, P::LastName).trimmed().isEmpty())
        return Verdict::Refuse(MsgPersonLastNameEmpty, P::LastName);
    if (Verdict v = CheckPersonIdentity(people); !v.accepted())
        return v;
    const std::int64_t city = people.value(P::CityCode).asInt64();
    const std::int64_t province = people.value(P::OstanCode).asInt64();
    // A missing city is no obstacle: after the warning the next check accepts it, since
    // CityInProvince takes 0 as not chosen.
    if (city == 0)
        ShowRuleWarning(MsgCityEmpty);
    if (!CityInProvince(city, province))
        return Verdict::Refuse(MsgCityNotInProvince, P::OstanCode);
    // The address is what was typed: a new person's province, shown by default, is none of it.
    if (people.value(P::FirstName).isNull())
        people.fieldByName(P::FirstName).setValue(QStringLiteral(""));
    // Asked last, when the row holds its final values, so the user is not asked to confirm
    // something that would then be refused.
    return ConfirmRowChanges(people);
}

Verdict PeopleBeforeDelete(TDM_Tables &module, DataSet &people)
{
    // Clears the shared answer, so a delete refused before its question does not leave the answer
    // to an earlier box standing.
    MsgDlgResult = 0;
    // The usage also brings the text that says where the person is used, which becomes the middle
    // of the refusal.
    const TUsedBy usage = module.PersonUsedInDocuments(people.value(P::Person_Code).asInt64());
    if (Verdict v = usage.Guard(MsgPersonUsedOpen + FieldText(people, P::FullName) + MsgPersonUsedMiddle + usage.Text
                                + MsgNotDeletable);
        !v.accepted())
        return v;
    return AskRowDelete();
}

// ---- Phone book ----

Verdict TelBookBeforePost(DataSet &book)
{
    if (FieldText(book, T::FirstName).trimmed().isEmpty())
        return Verdict::Refuse(MsgTelFirstNameEmpty, T::FirstName);
    if (FieldText(book, T::LastName).trimmed().isEmpty())
        return Verdict::Refuse(MsgTelLastNameEmpty, T::LastName);
    return ConfirmRowChanges(book);
}

Verdict AskRowDataDelete()
{
    // Shared by the phone book, the warehouses and the units. Only yes accepts, so closing the box
    // keeps the row.
    MsgDlgResult = ShowMessageDlg(MsgConfirmRowDataDelete, mtWarning, mbYes | mbNo);
    return MsgDlgResult == mrYes ? Verdict::Accept() : Verdict::Abort();
}

// ---- Warehouses ----

Verdict WarehouseBeforePost(DataSet &warehouse)
{
    if (FieldText(warehouse, W::Warehouse_Name).trimmed().isEmpty())
        return Verdict::Refuse(MsgWarehouseNameEmpty, W::Warehouse_Name);
    // Comes before the check of the warehouseman, so with both wrong the duplicate name is the one
    // reported.
    if (Verdict v = RefuseDuplicateName(warehouse, W::Table, W::Warehouse_Name, MsgWarehouseNameDuplicate);
        !v.accepted())
        return v;
    if (FieldText(warehouse, W::Warehouseman_Name).trimmed().isEmpty())
        return Verdict::Refuse(MsgWarehousemanEmpty, W::Warehouseman_Name);
    return ConfirmRowChanges(warehouse);
}

Verdict WarehouseBeforeDelete(DataSet &warehouse)
{
    MsgDlgResult = 0;
    const std::int64_t code = warehouse.value(W::Warehouse_Code).asInt64();
    // Sales are looked at before purchases, so a warehouse used in both is reported for its sales.
    if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(QStringLiteral("Jobs_Sale"), W::Warehouse_Code, code),
                                    MsgWarehouseInSale);
        !v.accepted())
        return v;
    if (Verdict v = RefuseWhenFound(TMethods::CodeExistsInTable(QStringLiteral("Jobs_Purchase"), W::Warehouse_Code, code),
                                    MsgWarehouseInPurchase);
        !v.accepted())
        return v;
    return AskRowDataDelete();
}

// ---- Units ----

Verdict UnitBeforePost(DataSet &units)
{
    const QString name = FieldText(units, U::Unit_Name).trimmed();
    if (name.isEmpty())
        return Verdict::Refuse(MsgUnitNameEmpty, U::Unit_Name);
    if (Verdict v = RefuseDuplicateName(units, U::Table, U::Unit_Name, MsgUnitNameDuplicate); !v.accepted())
        return v;
    // The trimmed name is stored, the same text the duplicate check compared.
    units.fieldByName(U::Unit_Name).setValue(name);
    return ConfirmRowChanges(units);
}

Verdict UnitBeforeDelete(TDM_Tables &module, DataSet &units)
{
    MsgDlgResult = 0;
    const qlonglong code = units.value(U::Unit_Code).asInt64();
    // A conversion joins two units, and this one may stand on either side of it, so the code is
    // bound once for each placeholder.
    const std::int64_t casts = TMethods::CodeExistsInTable(
        QStringLiteral("Units_Cast"), SqlCondition(QStringLiteral("Unit_Code1 = ? OR Unit_Code2 = ?"), {code, code}));
    if (Verdict v = RefuseWhenFound(casts, MsgUnitUsed); !v.accepted())
        return v;
    // The second place a unit can be used; both give the same message, which speaks of conversions
    // and goods together.
    if (Verdict v = module.UnitUsedInDetailGoods(code, code).Guard(MsgUnitUsed); !v.accepted())
        return v;
    return AskRowDataDelete();
}

} // namespace

bool CityInProvince(std::int64_t CityCode, std::int64_t OstanCode)
{
    // The whole-number division drops the city's own part: 2300015 / 100000 is 23, so that city
    // fits province 23 and no other. A 0 on either side means not chosen and fits anything.
    return CityCode == 0 || OstanCode == 0 || CityCode / CitiesPerProvince == OstanCode;
}

QString DefaultAddress(std::int64_t OstanCode, std::int64_t CityCode)
{
    // Both names start empty, and a code of 0 is not looked up, so its part stays empty.
    QString province, city;
    if (OstanCode != 0)
        TMethods::GetFieldAsString(QStringLiteral("Jobs_Ostan"), QStringLiteral("OstanCode"), province, OstanCode,
                                   QStringLiteral("OstanName"));
    if (CityCode != 0)
        TMethods::GetFieldAsString(QStringLiteral("Jobs_City"), QStringLiteral("CityCode"), city, CityCode,
                                   QStringLiteral("CityName"));
    // Only when both names are missing is the address empty. With one of them the separator is
    // still written, so a province alone is followed by it.
    if (province.isEmpty() && city.isEmpty())
        return QString();
    return province + AddressSeparator + city;
}

bool IsAcceptedNationalCode(const QString &Code)
{
    return Code == DummyNationalCode || IsValidNationalCode(Code);
}

void InstallPeopleUnitRules(TDM_Tables &Module)
{
    // The same check before an insert serves all four tables; the handlers below differ by table.
    for (DataSet *table : {&Module.Tbl_JobPeolpe, &Module.Tbl_JobsTelBook, &Module.Tbl_JobWarehouse, &Module.Tbl_Units})
        table->events.BeforeInsert = CheckEditOnEmptyTable;

    Module.Tbl_JobPeolpe.events.BeforePost = PeopleBeforePost;
    // Needs the module to look for the person in documents, so it holds it by reference; the
    // module must outlive the events of this table.
    Module.Tbl_JobPeolpe.events.BeforeDelete = [&Module](DataSet &table) { return PeopleBeforeDelete(Module, table); };

    Module.Tbl_JobsTelBook.events.BeforePost = TelBookBeforePost;
    Module.Tbl_JobsTelBook.events.BeforeDelete = [](DataSet &) { return AskRowDataDelete(); };

    Module.Tbl_JobWarehouse.events.BeforePost = WarehouseBeforePost;
    Module.Tbl_JobWarehouse.events.BeforeDelete = WarehouseBeforeDelete;

    Module.Tbl_Units.events.BeforePost = UnitBeforePost;
    Module.Tbl_Units.events.BeforeDelete = [&Module](DataSet &table) { return UnitBeforeDelete(Module, table); };
}
