#pragma once

// The warehouses that sale and purchase documents name: a long-lived window over their table.

#include "common/ui/FieldTable.h"

extern const QString WarehousesCaption;

class TfrmWarehouses : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmWarehouses(QWidget *parent = nullptr);

    DBNavigator *DBNavWarehouses;
};
