// The groups of the obelisk sites: the levels that follow the difficulty,
// what the drawn loops and coin flips can give, the ruins' two gems from
// the hall's puzzle and the hall's gem cell after a load, the map room's
// marks and the quartz that opens its sealed door.
#include "SiteFixture.h"

#include "../core/TempVfs.h"

#include "entity/Thing.h"
#include "entity/TypePredicates.h"
#include "game/MessageLog.h"
#include "levels/MapRoom.h"
#include "levels/RuinsHall.h"
#include "map/MapScans.h"
#include "sites/DrawnCounts.h"
#include "sites/FairiesAndTeacher.h"
#include "sites/Hole.h"
#include "sites/ObeliskQuest.h"
#include "sites/Ruins.h"
#include "sites/SnakeCave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A named namespace: its using-directive stays out of the other test files
// a unity build puts beside this one.
namespace obeliskquestgroupstest {

using namespace sitefixture;
using namespace startharness;

const Group& groupOf(const Game& game, int id)
{
    const Group* g = game.groups()->byId(id);
    EXPECT_NE(g, nullptr) << "group " << id;
    static const Group none;
    return g ? *g : none;
}

std::vector<int> levelsOf(const std::vector<GroupMember>& list, int type)
{
    std::vector<int> out;
    for (const GroupMember& m : list)
        if (m.type == type) out.push_back(m.level);
    return out;
}

std::vector<int> offersOf(const Group& g, int type) { return levelsOf(g.offers, type); }
std::vector<int> membersOf(const Group& g, int type)
{
    return levelsOf(std::vector<GroupMember>(g.members.begin(), g.members.end()), type);
}

// The levels that follow the difficulty bonus (0, 2 at 4, 5 at 7), and
// those that do not.
TEST(ObeliskQuestGroups, LevelsFollowTheDifficultyWhereTheyShould)
{
    struct Case {
        const char* what;
        int group, type;
        bool offer;
        std::size_t count;   // entries of the type
        int atOne, atFour, atSeven;
    };
    const std::vector<Case> cases = {
        {"level 32's armour", 47, 199, false, 3, 35, 37, 40},
        {"level 33's armour", 48, 200, false, 5, 35, 37, 40},
        {"level 34's armour on tag 3", 49, 199, false, 4, 35, 37, 40},
        {"level 34's heavy armour", 49, 268, false, 2, 45, 47, 50},
        {"the first obelisk", 50, 203, false, 1, 3, 3, 3},
        {"the items of level 31", 46, 437, false, 1, 35, 35, 35},
        {"the hall's earth elementals", 113, 195, true, 2, 22, 24, 27},
        {"the hall's second elemental", 113, 196, true, 1, 22, 24, 27},
        {"the hall's debris offers", 113, 521, true, 1, 1, 1, 1},
        {"the hall's traps", 113, 242, false, 2, 20, 20, 20},
        {"the demon of level 68", 121, 201, false, 1, 25, 25, 25},
        {"the demon offers of level 68", 121, 202, true, 1, 25, 27, 30},
        {"the snakes at the cave mouth", 124, 84, true, 6, 10, 10, 10},
        {"the snakes of level 73", 127, 84, true, 6, 10, 12, 15},
        {"the bats of level 73", 127, 71, false, 1, 10, 12, 15},
        {"the snake of level 74", 128, 84, false, 1, 12, 14, 17},
        {"the first wyrm", 139, 211, false, 1, 75, 77, 80},
        {"the fire elementals of level 89", 143, 191, false, 2, 30, 32, 35},
        {"the ice elementals of level 90", 144, 194, false, 2, 30, 32, 35},
        {"the armour of the treasure chamber", 150, 199, false, 1, 30, 30, 30},
        {"the first hydra", 151, 214, false, 1, 50, 52, 55},
        {"the second hydra", 151, 218, false, 1, 50, 52, 55},
    };
    for (int difficulty : {1, 4, 7}) {
        Game game;
        prepareObeliskSession(game, 9, difficulty);
        placeObeliskQuestSites(game, *game.random());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at difficulty " + std::to_string(difficulty));
            const Group& g = groupOf(game, c.group);
            const std::vector<int> levels = c.offer ? offersOf(g, c.type) : membersOf(g, c.type);
            const int want = difficulty == 1 ? c.atOne : difficulty == 4 ? c.atFour : c.atSeven;
            EXPECT_EQ(levels, std::vector<int>(c.count, want));
        }
        // All five of the hall's offers pass the offer limits, at every difficulty.
        EXPECT_EQ(groupOf(game, 113).offers.size(), 5u);
        // The golems of level 62 too.
        const int golemLevel = difficulty == 1 ? 35 : difficulty == 4 ? 37 : 40;
        for (int type : {197, 198})
            for (int level : membersOf(groupOf(game, 114), type)) EXPECT_EQ(level, golemLevel);
        // The scroll of lightning lies in the map room at difficulty 1 only.
        EXPECT_EQ(groupOf(game, 133).members.size(), difficulty == 1 ? 18u : 17u);
        EXPECT_EQ(membersOf(groupOf(game, 133), 398).size(), difficulty == 1 ? 1u : 0u);
    }
}

// The fixed groups, as the sites leave them: where they live, their sides
// and the neutral obelisk of level 35.
TEST(ObeliskQuestGroups, FixedGroupsHaveTheirLevelsSidesAndSpots)
{
    Game game;
    prepareObeliskSession(game, 4);
    placeObeliskQuestSites(game, *game.random());
    struct Case {
        int id;
        const char* name;
        int faction, kind, level;
        std::size_t members;
        const char* flag;
    };
    const std::vector<Case> cases = {
        {51, "Fairies1", 2, groupPassive, 36, 8, ""},      {52, "Fairies2", 2, groupPassive, 37, 5, ""},
        {45, "Teacher", 0, groupPassive, 30, 12, ""},      {46, "Obelisk", 10, groupPassive, 31, 11, ""},
        {47, "Obelisk", 10, groupPassive, 32, 6, ""},      {48, "Obelisk", 10, groupPassive, 33, 8, ""},
        {49, "Obelisk", 10, groupPassive, 34, 6, ""},      {50, "Obelisk", 0, groupPassive, 35, 2, ""},
        {109, "Ruins", 0, groupPassive, -1, 0, ""},        {113, "Obelisk2", 10, groupStronghold, 61, 65, ""},
        {116, "Hole", 0, groupPassive, -1, 0, ""},         {120, "Obelisk3", 0, groupDen, 67, 2, ""},
        {121, "Obelisk3", 10, groupDen, 68, 1, "obelisk3_treasure_touched"},
        {123, "Obelisk3", 0, groupPassive, 70, 7, ""},
        {124, "Snake Cave", 7, groupDen, -1, 1, ""},       {128, "Underworld", 7, groupPassive, 74, 1, ""},
        {133, "Underworld", 0, groupDen, 79, 18, ""},      {135, "Underworld", 2, groupDen, 81, 5, ""},
        {137, "Underworld", 7, groupDen, 83, 6, ""},       {140, "Cavern", 0, groupPassive, -1, 1, ""},
        {143, "Obelisk5", 10, groupDen, 89, 16, ""},       {144, "Obelisk5", 10, groupDen, 90, 18, ""},
        {146, "Obelisk5", 0, groupDen, 92, 11, ""},        {150, "Obelisk5", 10, groupDen, 93, 16, ""},
        {151, "Obelisk5", 10, groupDen, 94, 11, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.id));
        const Group& g = groupOf(game, c.id);
        EXPECT_EQ(g.name, c.name);
        EXPECT_EQ(g.faction, c.faction);
        EXPECT_EQ(g.kind, c.kind);
        EXPECT_EQ(g.levelId, c.level);
        EXPECT_EQ(g.members.size(), c.members);
        EXPECT_EQ(g.requiredFlag, c.flag);
        // The fairies' and teacher's groups live off the overland map.
        if (c.id >= 45 && c.id <= 52) {
            EXPECT_EQ(g.position, Coord(-1, -1, 0));
        }
    }
    EXPECT_EQ(groupOf(game, 109).position, game.regionGrid()->ruins);
    EXPECT_EQ(groupOf(game, 116).position, game.regionGrid()->hole);
    EXPECT_EQ(groupOf(game, 113).capacity, 12);
    EXPECT_EQ(groupOf(game, 121).capacity, 19);
    EXPECT_EQ(groupOf(game, 114).requiredFlag, "obelisk2_destroyed");
    for (const GroupMember& m : groupOf(game, 50).members) EXPECT_EQ(m.faction, 0);
    EXPECT_EQ(groupOf(game, 124).position, game.regionGrid()->snakeCave);
    EXPECT_EQ(groupOf(game, 124).capacity, 4);
    EXPECT_EQ(groupOf(game, 140).position, game.regionGrid()->cavern);
    EXPECT_EQ(groupOf(game, 135).position, Coord(-1, -1, 0));
    EXPECT_EQ(groupOf(game, 133).capacity, 12);
    for (int id : {125, 126, 127, 131, 132}) {
        EXPECT_EQ(groupOf(game, id).capacity, 30) << id;
        EXPECT_EQ(offersOf(groupOf(game, id), 84).size(), 6u) << id;
        for (const GroupMember& o : groupOf(game, id).offers) {
            if (o.type == 84) {
                EXPECT_EQ(o.value, 200) << id;
            }
        }
    }
    for (const GroupMember& o : groupOf(game, 124).offers) EXPECT_EQ(o.value, 4000);
    for (int unused : {110, 119, 129, 134, 136, 138}) EXPECT_EQ(game.groups()->byId(unused), nullptr);
}

// What the draws may give, over many worlds: each loop within its bounds,
// each coin flip one way or the other but never both, the chests in their
// ranges, and the ruins' gems two different ones, the hall's.
TEST(ObeliskQuestGroups, DrawnMembersStayWithinWhatTheirDrawsAllow)
{
    std::set<int> ruinsSides, holeGuards;
    std::set<std::size_t> beastLoot;
    std::set<std::pair<int, int>> chamberFlips;  // (flip, first item chosen)
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        prepareObeliskSession(game, seed);
        placeObeliskQuestSites(game, *game.random());

        const Group& cave = groupOf(game, 111);
        ruinsSides.insert(cave.faction);
        if (cave.faction == 7) {
            EXPECT_EQ(membersOf(cave, 81).size(), 2u);
            for (const GroupMember& m : cave.members) {
                if (m.type == 81) {
                    EXPECT_EQ(m.faction, 9);
                }
            }
            EXPECT_EQ(offersOf(cave, 71).size(), 2u);
            EXPECT_TRUE(offersOf(cave, 87).empty());
        } else {
            EXPECT_EQ(cave.faction, 8);
            EXPECT_TRUE(membersOf(cave, 81).empty());
            EXPECT_EQ(offersOf(cave, 87).size() + offersOf(cave, 88).size() + offersOf(cave, 89).size(), 3u);
        }
        EXPECT_LE(cave.members.size(), cave.faction == 7 ? 7u : 5u);

        const std::size_t traps = membersOf(groupOf(game, 112), 242).size();
        EXPECT_LE(traps, 3u);
        const Group& golems = groupOf(game, 114);
        for (int type : {197, 198}) {
            EXPECT_GE(membersOf(golems, type).size(), 5u);
            EXPECT_LE(membersOf(golems, type).size(), 10u);
        }
        for (int type : {521, 519}) {
            EXPECT_GE(membersOf(golems, type).size(), 3u);
            EXPECT_LE(membersOf(golems, type).size(), 6u);
        }
        EXPECT_EQ(membersOf(groupOf(game, 115), 204).size(), 1u);

        // The gems: the hall's puzzle rows, never the same gem twice.
        const RuinsGems gems = readRuinsGems(*game.worldMap()->levelMap(61));
        EXPECT_NE(gems.first, gems.second);
        const Group& hall = groupOf(game, 113);
        auto it = hall.members.begin();
        EXPECT_EQ(it->type, gemTypeForIndex(gems.first + 1));
        EXPECT_EQ(it->spot, 12);
        ++it;
        EXPECT_EQ(it->type, gemTypeForIndex(gems.second + 1));
        EXPECT_EQ(it->spot, 13);
        EXPECT_EQ(membersOf(hall, 521).size() + membersOf(hall, 519).size(), 59u);

        beastLoot.insert(groupOf(game, 117).members.size() - 2);
        EXPECT_LE(groupOf(game, 117).members.size(), 7u);
        EXPECT_LE(groupOf(game, 118).members.size(), 2u);
        const Group& guards = groupOf(game, 122);
        const bool demons = !membersOf(guards, 201).empty();
        holeGuards.insert(demons ? 201 : 189);
        EXPECT_EQ(guards.members.size(), 1u);
        for (const GroupMember& o : guards.offers)
            EXPECT_TRUE(demons ? (o.type == 201 || o.type == 202) : (o.type == 189 || o.type == 190));

        // The cavern's first caves: always a loot member, bunnies only on the first.
        const Group& upper = groupOf(game, 141);
        EXPECT_EQ(membersOf(upper, 81).size(), 3u);
        EXPECT_GE(upper.members.size(), 4u);
        EXPECT_LE(upper.members.size(), 9u);
        EXPECT_TRUE(membersOf(groupOf(game, 142), 81).empty());
        EXPECT_GE(groupOf(game, 142).members.size(), 1u);
        const Group& chamber = groupOf(game, 150);
        const int firsts[] = {422, 460, 311}, seconds[] = {400, 444, 343};
        for (int i = 0; i < 3; ++i) {
            chamberFlips.insert({i, int(membersOf(chamber, firsts[i]).size())});
            EXPECT_EQ(membersOf(chamber, firsts[i]).size() + membersOf(chamber, seconds[i]).size(), 1u);
        }

        // Six chests in their ranges on tag 1, then the obelisk on tag 2.
        const Group& vault = groupOf(game, 123);
        const int low[] = {11, 22, 21, 19, 17, 15}, high[] = {16, 25, 23, 24, 22, 20};
        int i = 0;
        for (const GroupMember& m : vault.members) {
            if (i < 6) {
                EXPECT_GE(m.level, low[i]);
                EXPECT_LE(m.level, high[i]);
                EXPECT_EQ(m.spot, 1);
            } else {
                EXPECT_EQ(m.type, 205);
                EXPECT_EQ(m.spot, 2);
            }
            ++i;
        }
    }
    EXPECT_EQ(ruinsSides, (std::set<int>{7, 8}));
    EXPECT_EQ(chamberFlips.size(), 6u) << "each of the three coin flips of level 93 goes both ways";
    EXPECT_EQ(holeGuards, (std::set<int>{189, 201}));
    EXPECT_TRUE(beastLoot.count(0)) << "a first draw of 0 adds no loot at all";
}

TEST(ObeliskQuestGroups, WhileBelowDrawDrawsBeforeEachEntryAndOnceAfterTheLast)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Game game;
        prepareObeliskSession(game, seed);
        Random expected = *game.random();
        int want = 0;
        while (want < 2 + int(expected.randInt(5))) ++want;

        SiteBuild site(game, *game.random());
        const Group g = site.makeGroup({1, "test", 0, groupPassive, overland, atZero, noFlag, noHome, 10,
                                        {whileBelowDraw(2, 5, member(445, 1))}, {}});
        EXPECT_EQ(int(g.members.size()), want) << seed;
        EXPECT_TRUE(*game.random() == expected) << seed;
    }
}

// The hall's gem cell (tag 13) comes from the cosmetic fill of level 61,
// which is seeded from the world: whatever the process-wide generator does
// between a new game and its load, the load puts the gem where the new game
// did.
TEST(ObeliskQuestGroups, TheLoadPutsTheHallsGemWhereTheNewGameDid)
{
    prepareTables();
    TempVfs vfs;
    Game game;
    globalRandom()->seed(1);
    runNewGame(game, 12, 1);
    ASSERT_EQ(game.state(), SessionState::Playing);
    const SimpleMap& hall = *game.worldMap()->levelMap(61);
    const std::vector<Coord> gem = taggedCells(hall, 13);
    ASSERT_EQ(gem.size(), 1u);
    const RuinsHallPuzzle puzzle = readRuinsHallPuzzle(hall);
    ASSERT_TRUE(game.save(true));

    globalRandom()->seed(99);
    for (int i = 0; i < 1000; ++i) Random::globalWord();
    Game loaded;
    runRecorded(loaded, saveSlotName(autoSaveSlot));
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    const SimpleMap& again = *loaded.worldMap()->levelMap(61);
    EXPECT_EQ(taggedCells(again, 13), gem);
    const RuinsHallPuzzle after = readRuinsHallPuzzle(again);
    EXPECT_EQ(after.column, puzzle.column);
    EXPECT_EQ(after.firstRow, puzzle.firstRow);
    EXPECT_EQ(after.secondRow, puzzle.secondRow);

    // The gem group's gem on that cell is the one the load's group holds too.
    EXPECT_EQ(groupOf(loaded, 113).members.begin()->type, groupOf(game, 113).members.begin()->type);
}

// The map room's field marks the five sites and a decoy on six different
// cells, the quartz crystals on the five and the amber on Relem's; the
// cells (0, 0) and (1, 0) keep where the snake cave's own mark is.
TEST(ObeliskQuestGroups, TheMapRoomMarksSixDifferentCellsAndKeepsTheSnakeCavesMark)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        prepareObeliskSession(game, seed);
        placeObeliskQuestSites(game, *game.random());
        const SimpleMap& room = *game.worldMap()->levelMap(79);
        std::set<Coord> marks;
        for (int tag = 13; tag <= 18; ++tag) {
            const std::vector<Coord> cells = taggedCells(room, tag);
            ASSERT_EQ(cells.size(), 1u) << "tag " << tag;
            marks.insert(cells[0]);
        }
        EXPECT_EQ(marks.size(), 6u);
        const Coord snake = taggedCells(room, 15)[0];
        EXPECT_EQ(Coord(int(room.getSecond(0, 0, 0)), int(room.getSecond(1, 0, 0)), 0), snake);
        std::vector<int> spots;
        for (const GroupMember& m : groupOf(game, 133).members)
            if (m.type == 437 || m.type == 444) spots.push_back(m.type == 437 ? m.spot : -m.spot);
        EXPECT_EQ(spots, (std::vector<int>{13, 14, 15, 16, 17, -18}));
    }
}

// Sites that share one cell of the field at every try: the map room gives
// up after its attempts and the world attempt is refused.
TEST(ObeliskQuestGroups, AMapRoomThatCannotBeLaidOutRefusesTheWorld)
{
    Game game;
    prepareObeliskSession(game, 2);
    RegionGrid& grid = *game.regionGrid();
    grid.ruins = grid.hole = grid.snakeCave = grid.cavern = grid.relem = Coord(0, 0, 0);
    placeSnakeCave(game, *game.random());
    ASSERT_TRUE(game.worldMap()->failed());
    EXPECT_EQ(describeFault(game.worldMap()->faults()[0]), "snake cave, level 79: the level builder gave up");
}

// On a real level 79 of a new game the quartz picked up on the snake cave's
// mark opens the sealed door to the obelisk; one on another mark does not.
TEST(ObeliskQuestGroups, TheQuartzOnTheSnakeCavesMarkOpensTheSealedDoorOfARealMapRoom)
{
    prepareTables();
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "on the snake cave's mark" : "on the ruins' mark");
        Game game;
        runNewGame(game, 14, 4);
        ASSERT_EQ(game.state(), SessionState::Playing);
        Thing* hero = game.player();
        ASSERT_NE(hero, nullptr);
        hero->vitality()->setMaximum(5000);
        hero->vitality()->setCurrent(5000);
        const SimpleMap& room = *game.worldMap()->levelMap(79);
        std::vector<PlacedObject> doors;
        for (const PlacedObject& o : room.placedObjectList())
            if (o.time == 99150) doors.push_back(o);
        ASSERT_FALSE(doors.empty()) << "the sealed door";
        const Coord mark = taggedCells(room, right ? 15 : 13)[0];
        hero->setPosition(Coord(mark.x, mark.y, 79));
        Thing* quartz = game.things()->create(437, 1);
        ASSERT_NE(quartz, nullptr);
        quartz->setPosition(Coord(mark.x, mark.y, 79));
        EXPECT_EQ(game.pickUp(quartz, false, nullptr), PickUpAnswer::taken);
        for (const PlacedObject& door : doors) {
            const unsigned now = game.worldMap()->get(door.pos.x, door.pos.y, 79);
            EXPECT_EQ(now, right ? door.restoreTile : door.tile);
        }
        const std::vector<std::string>& lines = messageLog().lines();
        const bool opened = std::find(lines.begin(), lines.end(), "A secret door opens.") != lines.end();
        EXPECT_EQ(opened, right);
    }
}

} // namespace obeliskquestgroupstest
