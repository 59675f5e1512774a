#pragma once

// What the cheque-book window decides apart from its widgets: the leaves given to a book, the
// state changes of an own cheque leaf (bounce, collection with its late fine and its payment
// moved into the book's bank, giving back, voiding) and the leaf a payment may be written with.

#include <QString>

#include "common/DataTypesUnit.h"

class DataSet;
class TDM_Tables;

extern const QString MsgOnlyIssuedBounce;
extern const QString PromptCollectDate;
extern const QString MsgOnlyIssuedReturn;
extern const QString MsgOnlyStatesVoid;
extern const QString ConfirmBounceClose;
extern const QString ConfirmCollectClose;
extern const QString ConfirmReturnClose;
extern const QString ConfirmVoidClose;
extern const QString MsgFinishBookEdit;
extern const QString MsgUsedBookNoRegenerate;
extern const QString MsgReplaceLeaves; // %s bank, %d book

// "ایجاد دسته چک" for the current cheque book: refused while the book is edited or one of its leaves
// is used; asks before it replaces leaves. True when the book has its new leaves.
bool CreateChequeDetailList(TDM_Tables &Module);

enum class TLeafCommand { Bounce, Collect, GiveBack, Void };
// The command on the current leaf of the current book: its states and due date tested, the date asked (today for a
// void), the question naming the serial, then the one change. A collected leaf stores its late
// fine when it had bounced, and its payment row moves into the book's bank with it in one
// transaction (a warning first when the bank holds less). True when the leaf changed.
bool ChangeLeafState(TLeafCommand Command, TDM_Tables &Module);

// The picker's choice for a payment: the current leaf's values into Picked; true when it is
// blank or given back (else the warning, and the picker stays open).
bool PickLeafForPayment(DataSet &Leaves, TCheckInfo &Picked);
