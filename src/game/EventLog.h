#pragma once
// The world's events in the order they happened: battles between groups
// and the outbreak of the orcs' war. People learn of them as news, at one
// cell per turn within 250 cells of where they happened. Not saved: a
// loaded game starts with an empty log.
#include "core/Coord.h"

#include <cstdint>
#include <deque>
#include <vector>

class Group;
class Thing;

enum EventKind : int {
    eventBattle = 1,
    eventDefeated = 2,    // first defeated second
    eventWasDefeated = 3, // first was defeated by second (also when both are gone)
    eventOrcWar = 5,
};

struct EventRecord {
    int kind = 0;
    Coord place;
    // Slots of the session's group table, which never move; null for the war.
    const Group* first = nullptr;
    const Group* second = nullptr;
    int turn = 0;
    std::uint8_t flags[2] = {0, 0};

    EventRecord() = default;
    EventRecord(int kind, int x, int y, int z, const Group* first, const Group* second)
        : kind(kind), place(x, y, z), first(first), second(second)
    {
    }
};

class EventLog {
public:
    // Two groups left with only members that cannot fall fight on every
    // acting turn; the oldest records go beyond this many.
    static constexpr std::size_t maxRecords = 1000;

    void clear() { records_.clear(); }
    void append(const EventRecord& record);
    std::size_t size() const { return records_.size(); }
    const std::deque<EventRecord>& records() const { return records_; }

private:
    std::deque<EventRecord> records_;
};

void recordEvent(EventLog& log, const EventRecord& record);
// Once per turn-step pass; nothing to do.
void eventLogTick(EventLog& log);
// The records known at the thing's position at the turn, oldest first.
void collectKnownEvents(const EventLog& log, Coord position, std::uint32_t turn, std::vector<const EventRecord*>& out);
void collectKnownEvents(const EventLog& log, const Thing& thing, std::vector<const EventRecord*>& out);
