#pragma once

// What the received-cheques window decides apart from its widgets: the state changes of a
// received cheque (to collection, bounce, giving back, collection with its late fine and the
// place its receipt rows now count in) and the cheque a receipt or a payment may take.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <functional>

#include "common/DataTypesUnit.h"
#include "data/ReportParams.h"
#include "platform/SqlCondition.h"

class DataSet;
class TDM_Tables;

extern const QString ConfirmStateMiddle; // ConfirmChequeOpen + serial + this + the new state + a close
extern const QString ConfirmStateClose;
extern const QString ConfirmReturnStateClose;
extern const QString PromptStateDate;
extern const QString PromptReceivedCollectDate;
extern const QString MsgOnlyOneStateTo;   // %s the state, %s the new one
extern const QString MsgOnlyTwoStatesTo;  // %s two states, %s the new one
extern const QString MsgOnlyFourStatesTo; // %s four states, %s the new one
extern const QString DepositCaption;
extern const QString DepositPrompt;
extern const QString MsgInvalidEntry;
extern const QString MsgNoBankToDeposit;
// The place of a collected cheque's receipt when the cheque had been spent: counted nowhere.
extern const QString PaymentTypeNowhere;

// The bank picker of the window: the bank chosen, code 0 when none was.
using TBankPicker = std::function<TBankRec()>;

enum class TReceivedChequeCommand { ToCollection, Bounce, GiveBack, Collect };
// The command on the current cheque: refused while it is edited; its state and due date
// tested, the date asked, the question naming the serial and the new state; a collection
// stores the late fine of a bounced cheque and asks where the money goes (a spent cheque's
// receipt counts nowhere). The cheque, by its key and in the state it was read in, and its
// receipt rows change in one transaction. True when it changed.
bool ChangeReceivedChequeState(TReceivedChequeCommand Command, TDM_Tables &Module, const TBankPicker &PickBank);

extern const QString PayToBearer;
extern const QString NoStateLimit; // the first item of the picker's state list

// After the navigator's Insert (the person picked first): recorded today and due today, an
// ordinary cheque to the bearer, the account owner the person's name. Nothing without a person.
bool FillNewReceivedCheque(DataSet &Cheques, std::int64_t PersonCode, const QString &FullName);
// Choosing the type: a guarantee cheque has no due date.
void ChequeTypeChosen(DataSet &Cheques);

// The picker's state list, "no limit" first, and its three searches: the serial and the account
// owner as the typed text starts the value (SearchMethod 0) or stands anywhere in it (1), and the
// state chosen (item 0 none). Empty searches add nothing.
QStringList ReceivedChequeStateItems();
SqlCondition ReceivedChequeSearch(const QString &Serial, const QString &Owner, int StateItem, int SearchMethod);
// The same search as filter terms (Serial, Name and StateList), for the list the picker prints.
TReportFilter ReceivedChequeSearchTerms(const QString &Serial, const QString &Owner, int StateItem, int SearchMethod);

// The picker's choice: the current cheque's serial, amount, due date and state into Picked;
// true when it is held at the cash box (ForPayment) or recorded and not yet received (for a
// receipt), else the warning.
bool PickReceivedCheque(DataSet &Cheques, bool ForPayment, TCheckInfo &Picked);
