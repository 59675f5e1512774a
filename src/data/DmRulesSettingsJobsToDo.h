#pragma once

// The rules of the settings row (account code lengths, tax, duty, fine rate), of the
// business particulars row and of the to-do notes, and the trade lists that give the
// business its job-type code. A refusal names the field whose control takes the focus; a
// warning is shown and the save goes on.

#include <cstdint>

#include <QString>
#include <QStringList>

#include <cstdint>

#include "common/DataTypesUnit.h"

class TDM_Tables;

extern const QString ToDoNotDone;
extern const QString ToDoInProgress;
extern const QString ToDoDone;
extern const QString MsgGroupCodeLenEmpty;
extern const QString MsgGeneralCodeLenEmpty;
extern const QString MsgSubsidiaryCodeLenEmpty;
extern const QString MsgDetailCodeLenEmpty;
extern const QString MsgGroupCodeLenFixed;
extern const QString MsgGeneralCodeLenFixed;
extern const QString MsgSubsidiaryCodeLenFixed;
extern const QString MsgDetailCodeLenFixed;
extern const QString MsgTaxPercentEmpty;
extern const QString MsgDutyPercentEmpty;
extern const QString MsgFineDelayRateEmpty;
extern const QString MsgApplyDateEmpty;
extern const QString MsgSettingsAffectCoding; // + line break + MsgAgreeWithChanges
extern const QString MsgAgreeWithChanges;
extern const QString MsgSettingsNotDeletable;
extern const QString MsgJobLastNameEmpty;
extern const QString MsgIDNumberEmpty;
extern const QString MsgGenderEmpty;
extern const QString MsgPostalCodeEmpty;
extern const QString MsgCaseNumberEmpty;
extern const QString MsgTelephoneEmpty;
extern const QString MsgMobileEmpty;
extern const QString MsgPropertyTypeEmpty;
extern const QString MsgOfficeNotInProvince;
extern const QString MsgJobTypeEmpty;
extern const QString MsgJobTypeFixed; // + line break + the kinds of documents entered
extern const QString MsgJobUnitNameEmpty;
extern const QString MsgSyndicateNameEmpty;
extern const QString MsgToDoDescriptionEmpty;
extern const QString MsgToDoDateEmpty;
extern const QString MsgToDoTimeEmpty;

// The trades a business may name, in the order its window lists them.
extern const QStringList ServiceJobTypes;
extern const QStringList TradingJobTypes;
const QStringList &JobTypesOf(Byte Kind);

// The job-type code of a trade: its position + 1 in the service list (99 for the last item),
// + 101 in the trading list (199 for the last); 0 when the trade is not in the list of Kind.
int JobTypeCode(Byte Kind, const QString &JobType);
// JobTypeIndex and JobTypeName from the trade of the business particulars, by BusinessKind.
void SetJobType(const QString &JobType);
// The same from the business particulars row of the module (none: no job type).
void LoadJobType(TDM_Tables &Module);

// The province of a tax office; 0 when there is none or it names none, -1 when the look-up
// failed (its error already shown).
std::int64_t OfficeProvince(std::int64_t Office);

// Attaches the rules to Tbl_Settings, Tbl_Jobs and Tbl_ToDoJobs.
void InstallSettingsJobsToDoRules(TDM_Tables &Module);
