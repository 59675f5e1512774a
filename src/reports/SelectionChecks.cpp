/*
 * Reads and compares the two ends of a range, answering nullopt when they pass, otherwise a
 * message and the control to focus. Reading and comparing are separate so that a caller can tell
 * unreadable text from reversed ends; CheckNumberRange joins them for callers that need no such
 * difference.
 */
#include "reports/SelectionChecks.h"

#include <limits>

const QString MsgRequestedReportEmpty = QStringLiteral("گزارش درخواست شده خالي است، لطفاً پارامترهاي گزارش را بازبيني نماييد.");
const QString MsgStartDateAfterEnd = QStringLiteral("تاريخ شروع بايداز تاريخ پايان كوچكتر باشد!");
const QString MsgEndCodeBeforeStart = QStringLiteral("كد پايان نبايد از كد شروع كوچكتر باشد!");

const QString FieldFromDate = QStringLiteral("sdpFromDate");
const QString FieldToDate = QStringLiteral("sdpToDate");
const QString FieldFromDocument = QStringLiteral("EditFromDocCode");
const QString FieldToDocument = QStringLiteral("EditToDocCode");
const QString FieldFromAccount = QStringLiteral("EditAccFromCode");
const QString FieldToAccount = QStringLiteral("EditAccToCode");

// Caps document numbers at 2147483647; the box's other members keep their defaults.
const TNumberBox DocumentNumberBox{.Largest = std::numeric_limits<std::int32_t>::max()};

std::optional<Refusal> ReadNumberField(const QString &Text, const QString &Control, std::int64_t &Value, const TNumberBox &Box)
{
    const TBoxNumber read = ReadBoxNumber(Text, Box);
    // Written in both cases, so after a refusal Value holds 0 rather than an old number.
    Value = read.ok() ? read.Whole : 0;
    return read.ok() ? std::nullopt : std::optional<Refusal>(Refusal{read.Refusal, Control});
}

std::optional<Refusal> ReadNumberFields(const QString &FromText, const QString &ToText, const QString &FromControl,
                                        const QString &ToControl, std::int64_t &From, std::int64_t &To, const TNumberBox &Box)
{
    // A bad from-field returns before To is written, which then keeps the caller's value.
    if (auto refused = ReadNumberField(FromText, FromControl, From, Box))
        return refused;
    return ReadNumberField(ToText, ToControl, To, Box);
}

std::optional<Refusal> CheckNumberRange(const QString &FromText, const QString &ToText, const QString &FromControl,
                                        const QString &ToControl, std::int64_t &From, std::int64_t &To, const TNumberBox &Box)
{
    if (auto refused = ReadNumberFields(FromText, ToText, FromControl, ToControl, From, To, Box))
        return refused;
    return CheckCodeOrder(From, To, FromControl);
}

// 0 stands for an end not given: 50 to 20 is refused, while 50 to 0 and 50 to 50 pass.
std::optional<Refusal> CheckCodeOrder(std::int64_t From, std::int64_t To, const QString &FromControl)
{
    if (From != 0 && To != 0 && To < From)
        return Refusal{MsgEndCodeBeforeStart, FromControl};
    return std::nullopt;
}

std::optional<Refusal> CheckDateOrder(const QString &From, const QString &To, const QString &FromControl)
{
    // Comparing text gives calendar order only for zero-padded dates: "1403/02/01" sorts before
    // "1403/10/01", but "1403/2/01" would sort after it.
    if (!From.isEmpty() && !To.isEmpty() && To < From)
        return Refusal{MsgStartDateAfterEnd, FromControl};
    return std::nullopt;
}
