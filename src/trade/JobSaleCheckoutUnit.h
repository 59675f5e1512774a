#pragma once

// What the receipt window decides apart from its widgets: the input groups a row's kind shows,
// and the defaults of a new row of the window's person.

#include <QString>

#include <cstdint>

class DataSet;

extern const QString MsgNoReceiptPerson;

// The input groups of a receipt or payment row and whether its place list shows.
struct TCheckoutGroups {
    bool Cash = false, Card = false, OwnCheque = false, ReceivedCheque = false, Installment = false;
    bool Place = false, Bank = false; // Bank: the bank group, shown with the place "بانک"

    bool operator==(const TCheckoutGroups &) const = default;
};

// The groups of a receipt of Kind (the index of ReceiptKinds, -1 for none) and place PaymentType.
TCheckoutGroups ReceiptGroups(int Kind, const QString &PaymentType);

// The place list with the bank group on a bank, as the kinds whose money has a place show it.
TCheckoutGroups CashGroups(const QString &PaymentType);
// A new row of a receipt or payment window for the person; NoPersonMessage when there is none.
bool FillNewCheckoutRow(DataSet &Rows, std::int64_t PersonCode, const QString &NoPersonMessage);

// After the navigator's Insert: the person, cash into the cash box, today. Without a person the
// message is shown and nothing is filled (false).
bool FillNewReceipt(DataSet &Receipts, std::int64_t PersonCode);
