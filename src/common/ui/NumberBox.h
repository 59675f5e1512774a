#pragma once

// A box that takes a number, read when its window uses it: as a person types or pastes it
// (ReadBoxNumber), or refused with the reason said and the box focused with its text selected,
// so that an unreadable number never widens a filter to every row.

#include <cstdint>

#include "common/AmountUnit.h"

class QLineEdit;

// True with the box's number (Empty when nothing is typed); false after the refusal was said.
bool ReadNumberBox(QLineEdit *Box, TBoxNumber &Number, const TNumberBox &Kind = {});
// The same for a whole number: 0 for an empty box.
bool ReadWholeNumberBox(QLineEdit *Box, std::int64_t &Value, const TNumberBox &Kind = {});
// Says a refusal about a box and puts the focus there with its text selected.
void RefuseBox(QLineEdit *Box, const QString &Message);
