/*
 * Reads numbers from line edits, the whole-number reader resting on the general one and both
 * ending in the same refusal.
 */
#include "common/ui/NumberBox.h"

#include <QLineEdit>

#include "common/MessageDlgUnit.h"

void RefuseBox(QLineEdit *Box, const QString &Message)
{
    ShowMessageDlg(Message, mtWarning, mbOK);
    Box->setFocus(Qt::OtherFocusReason);
    Box->selectAll();
}

bool ReadNumberBox(QLineEdit *Box, TBoxNumber &Number, const TNumberBox &Kind)
{
    Number = ReadBoxNumber(Box->text(), Kind);
    if (Number.ok())
        return true;
    RefuseBox(Box, Number.Refusal);
    return false;
}

bool ReadWholeNumberBox(QLineEdit *Box, std::int64_t &Value, const TNumberBox &Kind)
{
    TBoxNumber number;
    const bool read = ReadNumberBox(Box, number, Kind);
    // A refusal stores 0 as well, so only the return value tells it from an empty box.
    Value = read ? number.Whole : 0;
    return read;
}
