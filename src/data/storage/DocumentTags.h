#pragma once
// Tags and natures several queries and rules tell apart, named once.

#include <QString>

// The kind tag of a return on sale and purchase documents (a purchase return among the entries,
// a sale return among the exits).
inline constexpr int ReturnTag = 4;
// The entry kind tag of the opening stock's purchase documents (no party, nothing paid).
inline constexpr int OpeningStockTag = 5;

// The nature of an account whose amounts count against its kind.
inline const QString ReducingNature = QStringLiteral("کاهنده");

// The states of an accounting document as they are stored (the temporary one is also the trade
// documents' DocTypeTemporary).
inline const QString DocStateTemporary = QStringLiteral("موقت");
inline const QString DocStateNote = QStringLiteral("يادداشت");
inline const QString DocStateFinal = QStringLiteral("قطعي");
