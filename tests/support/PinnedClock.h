#pragma once

// Pins the calendar's "now" for the life of the object.
#include "common/DateUnit.h"

class PinnedClock
{
public:
    explicit PinnedClock(const QDateTime &now) : m_previous(TFarDate::SetClock([now] { return now; })) {}
    ~PinnedClock() { TFarDate::SetClock(m_previous); }
    PinnedClock(const PinnedClock &) = delete;
    PinnedClock &operator=(const PinnedClock &) = delete;

private:
    TFarDate::Clock m_previous;
};
