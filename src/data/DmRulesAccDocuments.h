#pragma once

// The rules of the accounting documents (vouchers) and their rows. A document is numbered,
// dated in the fiscal period between its neighbours, inserted before another and deleted with
// its rows as the trade documents are; its debit and credit totals are written with each row in
// the row's transaction. It is "موقت" (temporary), "يادداشت" (a note, left out of the ledger
// documents) or "قطعي" (final): it becomes final only when it has rows and its debits equal its
// credits, checked in the transaction that stores the state, and a final document is no longer
// changed or deleted, nor are its rows. A row has a general account of the chart (and its
// subsidiary where the general account has them, a detail account only of that subsidiary) and
// either a debit or a credit in whole money up to the trade rows' edge.

#include <QString>
#include <QStringList>

class TDM_Tables;
struct TDocumentTable;

extern const QString MsgAccDocStateEmpty;
extern const QString MsgAccDocKindEmpty;
extern const QString MsgAccDocEmpty;
extern const QString MsgAccDocUnbalanced; // + line break + MsgAccDocTotals
extern const QString MsgAccDocTotals;     // %s debit, %s credit
extern const QString MsgAccDocFinalLocked;
extern const QString MsgDebitAndCredit;
extern const QString MsgAmountNegative;
// The row's accounts against the chart.
extern const QString MsgAccDocGeneralUnknown;   // %s general code
extern const QString MsgAccDocGeneralHasNoSubs; // %s general code
extern const QString MsgAccDocSubNotOfGeneral;  // %s subsidiary code, %s general code
extern const QString MsgAccDocDetailWithoutSub;
extern const QString MsgAccDocDetailNotOfSub;   // %s detail code, %s subsidiary code
// The states a document takes, in the order the window lists them.
const QStringList &AccDocStates();
// The kinds of document, the first the default.
extern const QStringList AccDocKinds;

const TDocumentTable &AccDocument();

void InstallAccDocumentRules(TDM_Tables &Module);
