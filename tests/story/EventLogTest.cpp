/*
 * Fills event logs by hand, through a session and by repeated group turns, then checks which
 * records a listener at a given place and turn has heard of and how many the log keeps. The helper
 * known gathers the answer in a fresh vector. It holds pointers into the log, so results can be
 * compared by address with log.records().
 */
#include "GroupFixture.h"

#include "game/EventLog.h"

#include <vector>

namespace {

class EventLogTest : public GroupFixture {};

std::vector<const EventRecord*> known(const EventLog& log, Coord at, std::uint32_t turn)
{
    std::vector<const EventRecord*> out;
    collectKnownEvents(log, at, turn, out);
    return out;
}

TEST_F(EventLogTest, NewsTravelsOneCellPerTurnWithin250Cells)
{
    EventLog log;
    recordEvent(log, EventRecord(eventBattle, 250, 0, 0, nullptr, nullptr));   // 250.0 away
    recordEvent(log, EventRecord(eventBattle, 250, 10, 0, nullptr, nullptr));  // 250.2 away
    recordEvent(log, EventRecord(eventBattle, 30, 40, 0, nullptr, nullptr));   // 50 away
    const Coord person(0, 0, 0);
    EXPECT_TRUE(known(log, person, 49).empty());
    ASSERT_EQ(known(log, person, 50).size(), 1u);
    EXPECT_EQ(known(log, person, 50).front(), &log.records()[2]);
    EXPECT_EQ(known(log, person, 249).size(), 1u);
    const auto at250 = known(log, person, 250);
    ASSERT_EQ(at250.size(), 2u);
    EXPECT_EQ(at250[0], &log.records()[0]);  // log order, oldest first
    EXPECT_EQ(at250[1], &log.records()[2]);
    // Waiting longer does not help: the record 250.2 cells away stays unknown because distance
    // caps the news, not only travel time.
    EXPECT_EQ(known(log, person, 1000000).size(), 2u);
    EXPECT_EQ(log.size(), 3u);  // nothing is taken out
}

TEST_F(EventLogTest, TheOrcsWarIsKnownOnlyNearTheCorner)
{
    game.recordStartEvent();
    // The second call must add nothing, which the size of 1 below confirms.
    game.recordStartEvent();
    ASSERT_EQ(game.eventLog()->size(), 1u);
    EXPECT_TRUE(game.questFlags()->get("orcs_aggression"));
    hero->setPosition(32, 32, 0);
    game.setTurn(300);
    std::vector<const EventRecord*> out;
    collectKnownEvents(*game.eventLog(), *hero, out);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_TRUE(known(*game.eventLog(), Coord(240, 100, 0), 5000).empty());
}

TEST_F(EventLogTest, TheLogKeepsTheNewestThousandRecords)
{
    EventLog log;
    // The x coordinate serves as a serial number: of 0 to 2499, the newest thousand start at 2500
    // - 1000 = 1500.
    for (int i = 0; i < 2500; ++i) recordEvent(log, EventRecord(eventBattle, i, 0, 0, nullptr, nullptr));
    ASSERT_EQ(log.size(), EventLog::maxRecords);
    EXPECT_EQ(log.records().front().place.x, 1500);
    EXPECT_EQ(log.records().back().place.x, 2499);
}

TEST_F(EventLogTest, TwoGroupsThatCannotLoseKeepTheLogBounded)
{
    Group a = makeGroup(270, Coord(20, 20, 0), 3, groupArmyEveryTurn);
    a.addMember(171, 30, 0, 15);
    a.targetId = 20;
    Group* army = add(a);
    Group t = makeGroup(20, Coord(20, 20, 0), 2, groupStronghold);
    t.addMember(170, 30, 0, 15);
    add(t);
    for (int i = 0; i < 3000; ++i) takeGroupTurn(*army, *game.random(), *game.groups());
    EXPECT_EQ(game.eventLog()->size(), EventLog::maxRecords);
}

} // namespace
