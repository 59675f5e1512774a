#pragma once

// The program's connection to its databases and the binding of the data module's tables to it
// (the places and connections themselves: DbConnection).

#include <QSqlDatabase>
#include <QString>

#include "common/DataTypesUnit.h"
#include "data/storage/DbConnection.h"

class DataSet;
class DataSource;

namespace TMethods {

// Opens ADOCon on ConnInfo's DataBaseName.
bool ConnectToDataBase(const TConnectionInfo &ConnInfo, QSqlDatabase &ADOCon);

// Binds and opens one table on ADOCon; the second form as a detail of MasterSource's dataset.
bool ConnectToADODB(DataSet &ADOTable, const QSqlDatabase &ADOCon, const QString &TblName);
bool ConnectToADODB(DataSet &ADOTable, const QSqlDatabase &ADOCon, const QString &TblName,
                    const QString &MasterField, DataSource &MasterSource);

// Binds the data module to the main database / the fiscal-year database, in their
// fixed table order; a failure ends the program after its message.
bool ConnectToMainDataBase(const TConnectionInfo &ConnInfo);
bool ConnectToDataBaseAll(const TConnectionInfo &ConnInfo);

void CloseDataBaseConnections();
void OpenDataBaseConnections();

} // namespace TMethods
