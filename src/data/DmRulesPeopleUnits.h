#pragma once

// The rules of the people, the phone book, the warehouses and the units of measure: what
// a saved row must hold, and what keeps a row from being deleted. They run wherever a row of
// these tables is saved, not only from their own windows. A refusal names the field whose
// control takes the focus; a warning is shown and the save goes on.

#include <QString>

#include <cstdint>

class TDM_Tables;

extern const QString MsgPersonLastNameEmpty;
extern const QString MsgFirstNameEmpty;
extern const QString MsgNationalCodeEmpty;
extern const QString MsgNationalCodeInvalid;
extern const QString DummyNationalCode; // always accepted as a national code
extern const QString MsgNationalIdEmpty;
extern const QString MsgNationalIdInvalid;
extern const QString MsgEconomicCodeEmpty;
extern const QString MsgCityEmpty;
extern const QString MsgCityNotInProvince;
extern const QString AddressSeparator;
extern const QString MsgPersonUsedOpen;   // + full name + MsgPersonUsedMiddle + where + MsgNotDeletable
extern const QString MsgPersonUsedMiddle;
extern const QString MsgNotDeletable;
extern const QString MsgTelFirstNameEmpty;
extern const QString MsgTelLastNameEmpty;
extern const QString MsgConfirmRowDataDelete;
extern const QString MsgWarehouseNameEmpty;
extern const QString MsgWarehouseNameDuplicate;
extern const QString MsgWarehousemanEmpty;
extern const QString MsgWarehouseInSale;
extern const QString MsgWarehouseInPurchase;
extern const QString MsgUnitNameEmpty;
extern const QString MsgUnitNameDuplicate;
extern const QString MsgUnitUsed;

// PersonType of people and of the business particulars.
extern const QString NaturalPerson;
extern const QString PrivateLegalPerson;
extern const QString GovernmentBody;

// A city's code is its province's code × 100000 + a number: false only when both are set and
// the city lies in another province.
bool CityInProvince(std::int64_t CityCode, std::int64_t OstanCode);
// The province's name, AddressSeparator and the city's name; empty when neither is known.
QString DefaultAddress(std::int64_t OstanCode, std::int64_t CityCode);
// A national code that passes its check digit, or the stand-in the tax office accepts.
bool IsAcceptedNationalCode(const QString &Code);

// Attaches the rules to Tbl_JobPeolpe, Tbl_JobsTelBook, Tbl_JobWarehouse and Tbl_Units.
void InstallPeopleUnitRules(TDM_Tables &Module);
