/*
 * Checks the set of ant colonies: each has a hole on the overland, three cave levels and four
 * groups. The fixture puts the groups into the game's table first, then each test makes a
 * GarrisonSet, which digs the holes, draws the levels and fills the groups. Expected caves are
 * drawn again from a record's seed and compared cell by cell. The later tests load records back
 * from text, and tell a redrawn level from a kept one by whether a cell marked seen is still seen.
 */
#include "GroupFixture.h"

#include "core/SaveStream.h"
#include "map/MapHash.h"
#include "map/MapScans.h"
#include "map/SimpleMap.h"
#include "levels/RandomCaves.h"
#include "story/Garrison.h"

#include <string>
#include <vector>

namespace {

// The colony's three levels as diamond caves drawn one after the other
// from a generator of its seed, styled like the colonies' (ramps for ways).
std::vector<SimpleMap> diamondCavesOf(const Garrison& g)
{
    // One generator serves all three levels and is not seeded again in the loop, so the second
    // cave depends on the draws the first one took. Seeding per level or changing the order would
    // give other caves.
    Random gen;
    gen.seed(g.seed);
    std::vector<SimpleMap> levels;
    for (int j = 1; j <= 3; ++j) {
        SimpleMap m;
        m.resize(32, 32);
        m.setRemap(130, 127);
        m.setRemap(147, 154);
        // Entries 1 to 3 of levelIds are the caves from the top down. For the colony at 98 this
        // gives up 0 and down 99, then up 98 and down 100, then up 99 and down -1, which stands
        // for no way down.
        const int up = j == 1 ? 0 : g.levelIds[std::size_t(j) - 1];
        const int down = j == 3 ? -1 : g.levelIds[std::size_t(j) + 1];
        buildDiamondCave(&m, &gen, 21, up, down);
        levels.push_back(m);
    }
    return levels;
}

// The nine levels of the three colonies.
const int colonyLevels[] = {98, 99, 100, 103, 104, 105, 108, 109, 110};

bool sameKinds(const SimpleMap& a, const SimpleMap& b)
{
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int x = 0; x < int(a.width()); ++x)
        for (int y = 0; y < int(a.height()); ++y)
            if (a.get(x, y, 0) != b.get(x, y, 0) || (a.get(x, y, 0) > 98 && a.getSecond(x, y, 0) != b.getSecond(x, y, 0)))
                return false;
    return true;
}

// The colonies' twelve groups as the world generator makes them.
void addColonyGroups(Game& game)
{
    // Ids run 217 to 220, 223 to 226 and 229 to 232. The first group of each four gets no level
    // and waits at (-1, -1) for the hole's place; the others are bound to levels 98 to 100, 103 to
    // 105 and 108 to 110.
    for (int colony = 0; colony < 3; ++colony)
        for (int i = 0; i < 4; ++i) {
            Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
            g.id = 217 + 6 * colony + i;
            g.faction = 11;
            g.position = Coord(-1, -1, 0);
            if (i > 0) g.levelId = 98 + 5 * colony + i - 1;
            game.addGroup(g);
        }
}

class GarrisonTest : public GroupFixture {
protected:
    void SetUp() override
    {
        GroupFixture::SetUp();
        addColonyGroups(game);
    }
    int count(const Group& g, int type) const
    {
        int n = 0;
        for (const GroupMember& m : g.members) n += m.type == type;
        return n;
    }
    // Marks a cell of every colony level seen; a level drawn again forgets it.
    void markLevelsSeen()
    {
        for (int level : colonyLevels) game.worldMap()->setSeen(5, 5, level);
    }
};

TEST_F(GarrisonTest, EachColonyGetsAHoleThreeLevelsAndItsAnts)
{
    GarrisonSet set(game, *game.random());
    ASSERT_EQ(set.records().size(), 3u);
    const int firstLevels[3] = {98, 103, 108};
    for (int r = 0; r < 3; ++r) {
        const Garrison& g = set.records()[std::size_t(r)];
        const int l = firstLevels[r];
        EXPECT_EQ(g.levelIds, (std::vector<int>{l, l, l + 1, l + 2, l + 3, l + 4}));
        ASSERT_TRUE(game.insideLevel(g.place));
        EXPECT_EQ(game.worldMap()->get(g.place.x, g.place.y, 0), 124u);
        EXPECT_EQ(game.worldMap()->getSecond(g.place.x, g.place.y, 0), unsigned(l));
        EXPECT_EQ(game.groups()->byId(g.groupIds[0])->position, g.place);
        for (int j = 0; j < 3; ++j) {
            const SimpleMap* level = game.worldMap()->levelMap(l + j);
            EXPECT_EQ(level->width(), 32u);
            // A way up to the level above (the overland first), and down
            // but from the deepest.
            const int up = j == 0 ? 0 : l + j - 1;
            EXPECT_NE(findPortalTo(*level, up).x, -1) << l + j;
            if (j < 2) {
                EXPECT_NE(findPortalTo(*level, l + j + 1).x, -1) << l + j;
            } else {
                EXPECT_EQ(findLowerPortalTo(*level, l + j + 1).x, -1);
            }
            const Group& ants = *game.groups()->byId(g.groupIds[std::size_t(j) + 1]);
            EXPECT_EQ(count(ants, 73), 7);
            EXPECT_LE(count(ants, 505), 7);
            EXPECT_EQ(count(ants, 77), j == 2 ? 1 : 0);
            // The counts must add up to the whole group, so a member of any other type would show
            // here.
            EXPECT_EQ(int(ants.members.size()), 7 + count(ants, 505) + (j == 2 ? 1 : 0));
            for (const GroupMember& m : ants.members) {
                if (m.type != 77) {
                    EXPECT_EQ(m.level, 5 + j);
                }
            }
        }
    }
    // The levels are the diamond caves of each record's seed.
    for (const Garrison& g : set.records()) {
        const std::vector<SimpleMap> caves = diamondCavesOf(g);
        for (int j = 1; j <= 3; ++j)
            EXPECT_TRUE(sameKinds(*game.worldMap()->levelMap(g.levelIds[std::size_t(j)]), caves[std::size_t(j) - 1]))
                << g.levelIds[std::size_t(j)];
    }
}

TEST_F(GarrisonTest, TheSameSeedDrawsTheSameLevels)
{
    GarrisonSet set(game, *game.random());
    // Level 99 is the second cave drawn, so its hash also depends on the draws spent on level 98.
    // Drawing over the finished level must leave no trace of what was there.
    const std::uint64_t first = levelHash(*game.worldMap()->levelMap(99));
    set.records()[0].buildLevels(game, set.records()[0].seed);
    EXPECT_EQ(levelHash(*game.worldMap()->levelMap(99)), first);
    set.records()[0].buildLevels(game, set.records()[0].seed + 1);
    EXPECT_NE(levelHash(*game.worldMap()->levelMap(99)), first);
}

TEST_F(GarrisonTest, AWorldWithoutAFarPlainCellStillGetsItsColonies)
{
    // Every plain cell lies within 35 of a used position.
    game.regionGrid()->usedPositions = {Coord(32, 32, 0)};
    // The overland keeps its plain cells only inside a circle of 20 around (32, 32); the rest
    // becomes 5. The holes must then go into that circle, although it is all close to the used
    // position.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (Coord(x, y, 0).distance(Coord(32, 32, 0)) >= 20.0f) game.worldMap()->set(x, y, 0, 5);
    GarrisonSet set(game, *game.random());
    for (const Garrison& g : set.records()) {
        EXPECT_LT(g.place.distance(Coord(32, 32, 0)), 20.0f);
        EXPECT_EQ(game.worldMap()->get(g.place.x, g.place.y, 0), 124u);
    }
}

std::string saved(const GarrisonSet& set)
{
    SaveWriter out("unused");
    EXPECT_TRUE(set.save(out));
    return out.text();
}

bool loadText(GarrisonSet& set, const std::string& text)
{
    SaveReader in;
    in.loadText(text);
    return set.load(in);
}

TEST_F(GarrisonTest, TheBlockRoundTripsAndKeepsExploredLevelsWhenNothingChanged)
{
    GarrisonSet set(game, *game.random());
    const std::string text = saved(set);
    EXPECT_EQ(text.substr(0, 8), "11880\n3\n");
    // Something explored on a colony level survives a load of the same
    // block: no level was drawn again.
    markLevelsSeen();
    ASSERT_TRUE(loadText(set, text));
    for (int level : colonyLevels) EXPECT_TRUE(game.worldMap()->isSeen(5, 5, level)) << level;
    EXPECT_EQ(saved(set), text);
}

TEST_F(GarrisonTest, ALoadPutsEachHoleWhereItWasSavedAndFillsTheOldOne)
{
    GarrisonSet set(game, *game.random());
    const Coord old = set.records()[1].place;
    const std::uint32_t newSeed = set.records()[1].seed + 1;
    // Both choices differ from the old place in x, so the hole has to move whatever place was
    // drawn.
    const Coord wanted = old.x == 3 ? Coord(4, 3, 0) : Coord(3, 3, 0);
    SaveWriter out("unused");
    out.writeInt(11880);
    // Two records are fewer than the set holds: the load accepts that and leaves the third
    // colony's levels as they are.
    out.writeInt(2);
    out.writeCoord(set.records()[0].place);
    out.writeInt(int(set.records()[0].seed));
    out.writeCoord(wanted);
    out.writeInt(int(newSeed));
    markLevelsSeen();
    ASSERT_TRUE(loadText(set, out.text()));
    EXPECT_EQ(game.worldMap()->get(old.x, old.y, 0), 4u);
    EXPECT_EQ(game.worldMap()->get(wanted.x, wanted.y, 0), 124u);
    EXPECT_EQ(set.records()[1].place, wanted);
    EXPECT_EQ(set.records()[1].seed, newSeed);
    EXPECT_EQ(game.groups()->byId(223)->position, wanted);
    // Only the changed seed drew its levels again.
    for (int level : colonyLevels) {
        const bool second = level >= 103 && level <= 105;
        EXPECT_EQ(game.worldMap()->isSeen(5, 5, level), !second) << level;
    }
    const std::vector<SimpleMap> caves = diamondCavesOf(set.records()[1]);
    EXPECT_TRUE(sameKinds(*game.worldMap()->levelMap(103), caves[0]));
}

TEST_F(GarrisonTest, ASavedSeedWhoseCavesLoseAWayFailsTheLoad)
{
    GarrisonSet set(game, *game.random());
    ASSERT_FALSE(game.worldMap()->failed());
    // The first seed from 1 whose three caves come out without a way, drawn
    // on a world of its own.
    std::uint32_t bad = 0;
    Game probe;
    // buildLevels answers false for a seed that loses a way, and the loop stops at the first such
    // seed. The draws go to probe, so the levels of the tested game stay untouched.
    for (std::uint32_t seed = 1; seed < 20000 && bad == 0; ++seed)
        if (!set.records()[2].buildLevels(probe, seed)) bad = seed;
    ASSERT_NE(bad, 0u);
    SaveWriter out("unused");
    out.writeInt(11880);
    out.writeInt(3);
    // The first two records are written back unchanged, so the failure can only come from the
    // third one's seed.
    for (int r = 0; r < 2; ++r) {
        out.writeCoord(set.records()[std::size_t(r)].place);
        out.writeInt(int(set.records()[std::size_t(r)].seed));
    }
    out.writeCoord(set.records()[2].place);
    out.writeInt(int(bad));
    EXPECT_FALSE(loadText(set, out.text()));
    ASSERT_FALSE(game.worldMap()->faults().empty());
    EXPECT_EQ(game.worldMap()->faults()[0].site, "ant colony");
}

TEST_F(GarrisonTest, DamagedBlocksFailTheLoad)
{
    GarrisonSet set(game, *game.random());
    const std::string good = saved(set);
    // After the tag and count a record is x, y, z and seed, so each place case has a single bad
    // coordinate, -5 for x or 2 for z.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"wrong tag", "11881\n" + good.substr(6)},
        {"more records than there are", "11880\n4\n" + good.substr(8)},
        {"cut", good.substr(0, good.size() - 4)},
        {"a place off the overland", "11880\n1\n-5\n3\n0\n7\n"},
        {"a place below ground", "11880\n1\n5\n3\n2\n7\n"},
        {"garbage", "11880\nthree\n"},
    };
    for (const auto& [what, text] : cases) EXPECT_FALSE(loadText(set, text)) << what;
}

} // namespace
