#pragma once

// What the transfer window decides apart from its widgets: money moved between the cash box
// and the bank accounts, or between two accounts, written as one receipt row at the
// destination and one payment row at the source, in one transaction.

#include <QString>
#include <QStringList>

#include "common/DataTypesUnit.h"

class TDM_Tables;

extern const QStringList TransferTypes; // "صندوق به بانک", "بانک به صندوق", "بانک به بانک"
extern const QString MsgTransferTypeEmpty;
extern const QString MsgTransferAmountEmpty;
extern const QString MsgTransferSourceEmpty;
extern const QString MsgTransferDestinationEmpty;
extern const QString MsgCashShortForTransfer; // %s balance, %s amount
extern const QString MsgBankShortForTransfer; // %s source, %s balance, %s amount
extern const QString ConfirmCashToBank;       // %d amount, %s destination
extern const QString ConfirmBankToCash;       // %d amount, %s source
extern const QString ConfirmBankToBank;       // %d amount, %s source, %s destination
extern const QString DoneCashToBank;
extern const QString DoneBankToCash;
extern const QString DoneBankToBank;

enum TTransferType { ttNone = -1, ttCashToBank, ttBankToCash, ttBankToBank };

// What the window holds: the type (the index of TransferTypes), the typed amount and date, and
// the banks chosen (code 0: none).
struct TTransferRequest {
    int Type = ttNone;
    QString AmountText;
    QString Date;
    TBankRec Source, Destination;
};

// The control a refused transfer sends the focus to.
enum class TTransferFocus { None, Type, Amount, Date, Source, Destination };

// "انجام انتقال": the type, the amount, the date and the banks the type needs are tested in
// that order (a refusal names the control for the focus); a source holding less than the
// amount is warned of; after the question both rows are written in one transaction, the
// treasury tables read again and the success told. True when the money moved.
bool TransferMoney(TDM_Tables &Module, const TTransferRequest &Request, TTransferFocus &Focus);
