#pragma once
// The world's event log belongs to the story above the session; the session
// records in it the events that involve no group (the orcs going to war).
#include "core/Coord.h"

class EventRecorder {
public:
    virtual ~EventRecorder() = default;
    virtual void recordEvent(int kind, Coord place) = 0;

protected:
    EventRecorder() = default;
    EventRecorder(const EventRecorder&) = default;
    EventRecorder& operator=(const EventRecorder&) = default;
};

// The event of the orcs going to war.
constexpr int eventOrcWar = 5;
