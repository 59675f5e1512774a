#pragma once

// The year database's procedures and functions for its default contents: the suggested
// chart of accounts of a trade and its removal, the next free account codes, and the
// default units and banks copied over the user's lists. Each runs in one transaction on
// the connection it is given and answers the error that stopped it (invalid on success).

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdint>

// Replaces the chart of accounts by the suggested one of the trade JobCode (the rows of DefJob_GeneralAccounts and DefJob_SubsidiaryAccounts whose
// Job_Code is JobCode or 0, under the groups of DefJob_GroupAccounts, their codes placed by
// the code lengths of the settings row) and marks the default coding as applied. Detail
// accounts whose subsidiary account is gone go with it. Refused once a trade document exists, or when the lengths leave the chart no room.
QSqlError Proc_SetJobsDefaultCoding(QSqlDatabase &db, std::int64_t JobCode);
// Empties the chart of accounts and marks the default coding as not applied; refused once
// a trade document exists.
QSqlError Proc_DeleteJobsDefaultCoding(QSqlDatabase &db);

// The next free code under a group or a general account, inside the range that the code
// lengths of the settings row give it: after the highest code used there, else the first
// gap; 0 when the range is full or the lengths leave it empty.
QSqlError Func_FindDefaultJobGeneralCode(QSqlDatabase &db, std::int64_t GroupCode, std::int64_t &Code);
QSqlError Func_FindDefaultJobSubCode(QSqlDatabase &db, std::int64_t GenCode, std::int64_t &Code);

// Units and banks: the table is emptied, numbered from 1 again and, for the refills,
// filled with the rows of DefJob_Units / DefJob_Bank in their order.
QSqlError Proc_InsertDefaultUnits(QSqlDatabase &db);
QSqlError Proc_DeleteAllUnits(QSqlDatabase &db);
QSqlError Proc_InsertDefaultBanks(QSqlDatabase &db);
