#pragma once

// The data module that the program and the tests make: the tables of TDM_Tables with the rules
// of every table attached. The one unit that knows all the rule units; the rules themselves know
// only the tables, so the module and its rules depend one way.

#include "data/DmUnit.h"

class TDataModule final : public TDM_Tables
{
public:
    TDataModule();
};
