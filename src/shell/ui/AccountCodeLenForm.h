#pragma once

// The settings row of the year: account code lengths, tax and duty, the seasonal-deals
// threshold and the late-fine rate, shown read-only but for the description.

#include "common/ui/FieldTable.h"

extern const QString AccountCodeLenCaption;

class TfrmAccountCodeLen : public TFieldWindow
{
    Q_OBJECT
public:
    explicit TfrmAccountCodeLen(QWidget *parent = nullptr);

    DBNavigator *DBNavAccountCodeLen;
};
