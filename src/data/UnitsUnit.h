#pragma once

// The bulk commands of the units window: the default list of units in place of the user's
// own, and the removal of every unit. Both are refused once accounts (and so goods naming a
// unit) exist, ask first, bypass the row rules and leave the units table requeried.

#include <QString>

extern const QString MsgUnitsCommandRefused;
extern const QString MsgReplaceUnitsQuestion;
extern const QString MsgDeleteAllUnitsQuestion;

// True when the units were replaced by the default list.
bool ReplaceWithDefaultUnits();
// True when every unit was deleted.
bool DeleteEveryUnit();
