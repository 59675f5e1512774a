#pragma once

// What the received cheques' window and their picker both show of a cheque.

#include <QString>

#include "common/ui/FieldTable.h"

extern const QString PrintChequeListCaption; // "چاپ لیست "

// The received cheques as their window and their picker list them.
TFieldTable ReceivedChequeFields();
