#pragma once

// Every SQL operation of the program outside the bound tables, grouped by subject.

#include "data/MethodsConnection.h"
#include "data/MethodsAdmin.h"
#include "data/storage/MethodsSql.h"
#include "data/MethodsLookups.h"
#include "data/MethodsNumbering.h"
#include "data/MethodsUsers.h"
#include "data/MethodsProcedures.h"
#include "data/MethodsCheques.h"
#include "data/MethodsGoodsFigures.h"
#include "data/MethodsAccountNames.h"
#include "data/MethodsLists.h"
#include "data/MethodsTreasuryLists.h"
#include "data/MethodsGoodsBalance.h"
#include "data/MethodsChequeSerials.h"
