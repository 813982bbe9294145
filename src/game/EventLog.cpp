/*
 * Keeps a bounded list of world events and picks out those whose news has reached a cell.
 */
#include "game/EventLog.h"

#include "core/Tuning.h"
#include "entity/Thing.h"
#include "entity/World.h"

void EventLog::append(const EventRecord& record)
{
    records_.push_back(record);
    while (records_.size() > maxRecords) records_.pop_front();
}

void recordEvent(EventLog& log, const EventRecord& record) { log.append(record); }

void eventLogTick(EventLog&) {}

// Adds to out without emptying it. The pointers lead into the log and go bad once append drops
// their record.
void collectKnownEvents(const EventLog& log, Coord position, std::uint32_t turn, std::vector<const EventRecord*>& out)
{
    constexpr float newsSpeed = 1.0f;
    for (const EventRecord& r : log.records()) {
        const float d = position.distance(r.place);
        if (d > tuneEventNewsRadius()) continue;
        // The distance is cut to whole turns: news from turn 100 at distance 30.7 is known from
        // turn 130.
        if (turn >= std::uint32_t(d * newsSpeed) + std::uint32_t(r.turn)) out.push_back(&r);
    }
}

void collectKnownEvents(const EventLog& log, const Thing& thing, std::vector<const EventRecord*>& out)
{
    collectKnownEvents(log, thing.position(), worldTurn(thing.world()), out);
}
