// Every level builder by name with its usual call: the sizes, arguments,
// remaps and post-steps that a typical site gives it, with level numbers
// that stand for the levels around it, so that a dumped or counted level
// looks and counts as it does in a world. A name with a level number after
// the colon is a builder's second usual call.
#include "levels/BuilderTable.h"

#include <initializer_list>
#include <utility>

#include "core/Random.h"
#include "levels/CastleLevel.h"
#include "levels/CentredCaves.h"
#include "levels/CryptEntry.h"
#include "levels/CultEntranceLevel.h"
#include "levels/CultHubLevel.h"
#include "levels/CultShrineLevel.h"
#include "levels/CultStreetLevel.h"
#include "levels/CryptLower.h"
#include "levels/FairyLevels.h"
#include "levels/FanTunnelCave.h"
#include "levels/LavaBridgeMaze.h"
#include "levels/HoleLevels.h"
#include "levels/LakeCaveLevel.h"
#include "levels/LevelBuilder.h"
#include "levels/MageHouseLevel.h"
#include "levels/MapRoom.h"
#include "levels/MineLevel.h"
#include "levels/MirroredCaves.h"
#include "levels/NoiseCaves.h"
#include "levels/ObeliskTemplates.h"
#include "levels/OrcLair.h"
#include "levels/PillaredHall.h"
#include "levels/RandomCaves.h"
#include "levels/RoomMaze.h"
#include "levels/RoomsLevels.h"
#include "levels/RuinsHall.h"
#include "levels/SpiralMazeLevel.h"
#include "levels/SplitLakeCave.h"
#include "levels/TowerFloors.h"
#include "levels/UndeadDungeon.h"
#include "levels/UnderworldTown.h"
#include "map/MapScans.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// Wraps a builder without a result.
template <class F> std::function<bool(SimpleMap&, Random&)> always(F f)
{
    // The lambda keeps its own copy of f, because the table entry that holds it outlives the call
    // that made it. The constant true means that a map the builder marks as failed goes
    // unreported, so builders that can fail that way are not wrapped.
    return [f](SimpleMap& m, Random& r) {
        f(m, r);
        return true;
    };
}

using Remaps = std::initializer_list<std::pair<unsigned, int>>;

// Works pair by pair, so a builder may take a shared style first and add pairs of its own in a
// second call, as the underworld town does. The entries set their remaps before they call the
// builder, never after it.
void setRemaps(SimpleMap& map, Remaps remaps)
{
    for (auto [from, to] : remaps) map.setRemap(from, to);
}

// Styles of the generic ways, by site.
constexpr Remaps snakeCaveWays{{upStairKind, rampUpKind}, {downStairKind, rampDownKind}};
// A style names the site's own look for the generic up and down stairs, so one builder can serve
// several sites. The ways still lead to the levels given as arguments; only the kinds of their
// cells differ.
constexpr Remaps templeWays{{upStairKind, obelisk5StairsUpKind}, {downStairKind, obelisk5StairsDownKind}};
constexpr Remaps cryptWays{{upStairKind, cryptStairsUpKind}, {downStairKind, cryptStairsDownKind}};
// The two cult styles restyle the plain floor as well as the ways, since the builders they are
// used with are given no floor kind or, in the lava maze, one that this remap matches.
constexpr Remaps cultHallsStyle{
    {upStairKind, cultHallsWayUpKind}, {downStairKind, cultHallsWayDownKind}, {plainFloorKind, cultHallFloorKind}};
constexpr Remaps cultCaveStyle{
    {upStairKind, cultCaveWayUpKind}, {downStairKind, rampDownKind}, {plainFloorKind, caveFloorKind}};

// A world's overland anchors for the map room: six points drawn from a
// generator of their own (seeded from a copy, so the builder's draws stay
// those of a world).
struct MapRoomSites {
    Coord glade, ruins, hole, snakeCave, cavern, relem;
};
// Takes the generator by const reference and works on a copy, so the caller's generator stands
// where it stood and the builder that follows draws the same numbers as without this call.
MapRoomSites drawMapRoomSites(const Random& rng)
{
    Random local = rng;
    // Reseeds the copy from its own next word. Without this the sites would be made of the very
    // numbers the builder is about to draw, and the two would be correlated.
    local.seed(local.word());
    auto site = [&local]() {
        // x has a statement of its own so that it is drawn before y. With both draws as
        // constructor arguments their order would be up to the compiler, and one seed could give
        // different sites.
        const int x = int(local.randInt(512));
        return Coord(x, int(local.randInt(512)), 0);
    };
    MapRoomSites s;
    // The order of these six calls decides which site gets which pair of draws; swapping two of
    // them swaps their places for every seed.
    s.glade = site();
    s.ruins = site();
    s.hole = site();
    s.snakeCave = site();
    s.cavern = site();
    s.relem = site();
    return s;
}

// The level the ruins hall stands for in the cosmetic fill. It lies between its two neighbours, 60
// and 62, which the entry passes as ways, so the three numbers have to move together.
constexpr int ruinsHallLevel = 61;

// Builds the table in two parts: calls that need nothing set on the map stand in the list, and
// those with remaps or further steps go through add. Names must stay unique, since the lookup
// stops at the first match.
std::vector<BuilderEntry> allBuilders()
{
    // Held as plain ints and captured by value: the lambdas are called long after this function
    // has returned, so a capture by reference would dangle.
    const int cave = caveFloorKind, ob5 = obelisk5FloorKind, merc = mercFloorKind;
    // The last list of an entry repeats the levels its call gives as ways and must change with
    // them. noLevel is left out: buildBlobChainCave gets 1 and noLevel and lists only 1. Arguments
    // that are no way are left out too, such as the first 1 of buildTwinCave, which lists 68 and
    // 70.
    std::vector<BuilderEntry> t = {
        {"buildTunnelCave", 45, 45, always([=](SimpleMap& m, Random& r) { buildTunnelCave(&m, &r, cave, 1, 2); }), {1, 2}},
        {"buildBlobCave", 45, 45, [=](SimpleMap& m, Random& r) { return buildBlobCave(&m, &r, cave, 1, 2); }, {1, 2}},
        {"buildDiamondCave", 32, 32, always([=](SimpleMap& m, Random& r) { buildDiamondCave(&m, &r, cave, 1, 2); }), {1, 2}},
        {"buildBlobChainCave", 71, 71,
         always([=](SimpleMap& m, Random& r) { buildBlobChainCave(&m, &r, cave, 1, noLevel); }), {1}},
        {"buildCorridorCave", 59, 59,
         always([=](SimpleMap& m, Random& r) { buildCorridorCave(&m, &r, cave, waterKind, 1, 2); }), {1, 2}},
        {"buildRoundCave", 32, 32, [=](SimpleMap& m, Random& r) { return buildRoundCave(&m, &r, cave, 1, 2); }, {1, 2}},
        {"buildRoundHallCave", 29, 29, always([=](SimpleMap& m, Random& r) { buildRoundHallCave(&m, &r, cave, 79, 81); }),
         {79, 81}},
        {"buildTwinCave", 45, 45, always([=](SimpleMap& m, Random& r) { buildTwinCave(&m, &r, ob5, 1, 68, 70); }), {68, 70}},
        {"buildOpenTestLevel", 32, 32, always([](SimpleMap& m, Random& r) { buildOpenTestLevel(&m, &r, 1, 2); }), {1, 2}},
        {"buildOpenTestLevel2", 32, 32, always([](SimpleMap& m, Random& r) { buildOpenTestLevel2(&m, &r, 1, 3, 2); }),
         {1, 3, 2}},
        {"buildMineLevel", 61, 71, [=](SimpleMap& m, Random& r) { return buildMineLevel(&m, &r, cave, 1, 3, 2); }, {1, 3, 2}},
        {"buildLakeCaveLevel", 39, 39, always([=](SimpleMap& m, Random& r) { buildLakeCaveLevel(&m, &r, cave, 1); }), {1}},
        {"buildFairyIslandLevel", 52, 52, always([](SimpleMap& m, Random& r) { buildFairyIslandLevel(&m, &r, 1, 37, 0); }),
         {37, 0}},
        {"buildFairyCastleLevel", 33, 33, always([](SimpleMap& m, Random& r) { buildFairyCastleLevel(&m, &r, 1, 36); }),
         {36}},
        {"buildTowerTopFloor", 33, 33, always([=](SimpleMap& m, Random& r) { buildTowerTopFloor(&m, &r, merc, 21); }), {21}},
        {"buildTowerMiddleFloor", 33, 33,
         always([=](SimpleMap& m, Random& r) { buildTowerMiddleFloor(&m, &r, 1, 20, 18, merc); }), {20, 18}},
        {"buildTowerLowerFloor", 33, 33, always([](SimpleMap& m, Random& r) { buildTowerLowerFloor(&m, &r, 1, 18, 0); }),
         {18, 0}},
        {"buildRoomsLevel", 39, 39, [=](SimpleMap& m, Random& r) { return buildRoomsLevel(&m, &r, ob5, 33, 61, 63); },
         {61, 63}},
        {"buildMirroredRoomsLevel", 39, 39,
         [=](SimpleMap& m, Random& r) {
             // This builder's outcome is read from the map's failed state, not from a return
             // value. Wrapping it in always would report a failed map as good.
             buildMirroredRoomsLevel(&m, &r, ob5, 8, 62, noLevel, true, true);
             return !m.failed();
         },
         {62}},
        {"paintTemplateMap", 33, 33, always([](SimpleMap& m, Random& r) { paintTemplateMap(&m, &r, 30, 32); }), {30, 32}},
        {"paintTemplateMap2", 41, 41, always([](SimpleMap& m, Random& r) { paintTemplateMap2(&m, &r, 33, 35); }), {33, 35}},
        {"buildMirroredCaveLevel", 33, 33,
         [](SimpleMap& m, Random& r) {
             // Here too the result comes from failed(), so a caller can tell a map that has to be
             // drawn again.
             buildMirroredCaveLevel(&m, &r, 31, 33);
             return !m.failed();
         },
         {31, 33}},
        {"buildRingMazeLevel", 51, 51, always([](SimpleMap& m, Random& r) { buildRingMazeLevel(&m, &r, 34); }), {34}},
        {"buildMageHouseLevel", 33, 33, always([](SimpleMap& m, Random& r) { buildMageHouseLevel(&m, &r, 0, 31); }), {0, 31}},
        {"buildStarCaveLevel", 39, 39, always([=](SimpleMap& m, Random& r) { buildStarCaveLevel(&m, &r, cave, 0, 65); }),
         {0, 65}},
        {"buildSealedRoomsLevel", 39, 39,
         always([=](SimpleMap& m, Random& r) { buildSealedRoomsLevel(&m, &r, cave, ob5, 66, 68); }), {66, 68}},
        {"buildMirroredArmsLevel", 45, 45, always([=](SimpleMap& m, Random& r) { buildMirroredArmsLevel(&m, &r, ob5, 69); }),
         {69}},
        {"buildSpiralMazeLevel", 45, 45,
         [=](SimpleMap& m, Random& r) { return buildSpiralMazeLevel(&m, &r, ob5, 67, 69); }, {67, 69}},
    };
    // Takes the function and the ways by value and moves them into the new entry. The name is kept
    // as a bare pointer, so it has to be a string literal or something else that lives as long as
    // the table.
    auto add = [&t](const char* name, unsigned w, unsigned h, std::function<bool(SimpleMap&, Random&)> build,
                    std::vector<int> ways) { t.push_back(BuilderEntry{name, w, h, std::move(build), std::move(ways)}); };

    add("buildUnderworldTownLevel", 49, 49,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, snakeCaveWays);
            // The town's castle and its gate, which is no way.
            setRemaps(m, {{fairyCastleKind, underworldCastleKind}, {fairyCastleGateKind, underworldCastleGateKind}});
            // The second way is noLevel, so 80 is the one level listed.
            buildUnderworldTownLevel(&m, &r, caveFloorKind, underworldHouseKind, 80, noLevel);
            return true;
        },
        {80});
    // No site builds it; shown with the town's kinds.
    add("buildCastleCourtLevel", 25, 25,
        [](SimpleMap& m, Random& r) {
            buildCastleCourtLevel(&m, &r, caveFloorKind, underworldHouseKind, 80, 81);
            return true;
        },
        {80, 81});
    add("buildMapRoomLevel", 49, 49,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The sites are drawn before the builder runs, from a copy of r, and r itself goes on
            // to the builder unchanged.
            const MapRoomSites s = drawMapRoomSites(r);
            buildMapRoomLevel(&m, &r, obelisk5FloorKind, 78, noLevel, s.glade, s.ruins, s.hole, s.snakeCave, s.cavern,
                              s.relem);
            // The builder tells of a failure through the map, so the entry passes that on instead
            // of a plain true.
            return !m.failed();
        },
        {78});
    add("buildRuinsHallLevel", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The puzzle column comes from the cosmetic fill, which a world
            // seeds from its own seed and the level.
            Random peek = r;
            // Has to come before the builder, which reads the filled values. The word is drawn
            // from the copy, so r reaches the builder with no draw used up.
            fillSecondRandom(m, peek.word(), ruinsHallLevel);
            buildRuinsHallLevel(&m, &r, obelisk5FloorKind, 60, 62);
            return true;
        },
        {60, 62});
    add("buildFanTunnelCave", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, snakeCaveWays);
            buildFanTunnelCave(&m, &r, caveFloorKind, 71, 73, noLevel);
            return true;
        },
        {71, 73});
    add("buildFanTunnelCave:78", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, snakeCaveWays);
            // The call with all three ways: 77 and 79 lie on either side of the level in the name,
            // 78, and 82 is the extra one that the entry above gives as noLevel.
            buildFanTunnelCave(&m, &r, caveFloorKind, 77, 79, 82);
            return true;
        },
        {77, 79, 82});
    add("buildSplitLakeCave", 49, 49,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, snakeCaveWays);
            buildSplitLakeCave(&m, &r, caveFloorKind, 84);
            return true;
        },
        {84});
    add("buildSplitLakeCave2", 49, 49,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            buildSplitLakeCave2(&m, &r, caveFloorKind, 93);
            // The cavern's lake is lava.
            replaceTile(m, waterKind, lavaKind);
            return true;
        },
        {93});
    add("buildRoomMazeLevel", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The builder answers for itself here, so its result is passed through and false
            // reaches the caller.
            return buildRoomMazeLevel(&m, &r, obelisk5FloorKind, rockKind, 89, 91, false);
        },
        {89, 91});
    add("buildRoomMazeLevel:92", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The same builder at the end of its row of levels: noLevel takes the place of the
            // onward way, the last argument turns true, and 91 alone is listed.
            return buildRoomMazeLevel(&m, &r, obelisk5FloorKind, rockKind, 91, noLevel, true);
        },
        {91});
    add("buildRingNoiseCave", 23, 23,
        [](SimpleMap& m, Random& r) {
            // No remap is set, so the ways keep the generic kinds. The first way is the higher
            // number, 54, and the list follows the order of the arguments.
            buildRingNoiseCave(&m, &r, caveFloorKind, 54, 52);
            return true;
        },
        {54, 52});
    add("buildRingNoiseCave:89", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The second call differs in map size, 39 instead of 23, in floor kind and in the
            // style of its ways.
            buildRingNoiseCave(&m, &r, obelisk5FloorKind, 88, 90);
            return true;
        },
        {88, 90});
    add("buildTileMosaicCave", 45, 31,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The usual map is 45 wide and 31 high, so width and height cannot be exchanged in
            // this entry as they can in the square ones.
            buildTileMosaicCave(&m, &r, caveFloorKind, 87, 89, false);
            return true;
        },
        {87, 89});
    add("buildTileMosaicCave:93", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            buildTileMosaicCave(&m, &r, caveFloorKind, 89, 94, true);
            return true;
        },
        {89, 94});
    // No site builds it.
    add("buildCrossCave", 39, 39, [](SimpleMap& m, Random& r) { return buildCrossCave(&m, &r, caveFloorKind, 1, 2); },
        {1, 2});
    add("buildOrcLairLevel", 40, 40,
        [](SimpleMap& m, Random& r) {
            // One way is asked for, to level 13, so only the up stairs need a kind of their own.
            m.setRemap(upStairKind, rampUpKind);
            buildOrcLairLevel(&m, &r, 13);
            return true;
        },
        {13});
    add("buildCastleLevel", 31, 31,
        [](SimpleMap& m, Random& r) {
            // buildCastleLevel puts its way out as down stairs, so this one remap is enough to
            // turn it into the castle's gate.
            m.setRemap(downStairKind, knightsCastleWayOutKind);
            // With a centrepiece of 0 the builder skips the block in the middle, and tag 8 with
            // it.
            buildCastleLevel(&m, &r, knightFloorKind, 0, 0, 0);
            return true;
        },
        {0});
    add("buildCastleLevel:55", 25, 25,
        [](SimpleMap& m, Random& r) {
            m.setRemap(downStairKind, palaceWayOutKind);
            // The same castle with a centrepiece. On the usual map of 25 the middle is (12, 12):
            // the telescope goes there and the platform's pieces fill the eight cells around it.
            buildCastleLevel(&m, &r, sultanFloorKind, 0, telescopePlatformKind, telescopeKind);
            return true;
        },
        {0});
    add("buildCryptEntryLevel", 43, 43,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            // Three ways in one call, and the list holds all of them, level 0 included: 0 is a
            // real level here, not a mark for none.
            buildCryptEntryLevel(&m, &r, 0, 117, 114, cryptFloorKind);
            return true;
        },
        {0, 117, 114});
    add("buildCryptRoomsLevel", 43, 43,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            buildCryptRoomsLevel(&m, &r, 113, 115, cryptFloorKind);
            return true;
        },
        {113, 115});
    add("buildCryptDeepLevel", 45, 45,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            buildCryptDeepLevel(&m, &r, 114, 116, cryptFloorKind, rockKind, false);
            return true;
        },
        {114, 116});
    add("buildCryptDeepLevel:116", 45, 45,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            // The deepest crypt differs from the entry above in four arguments: no way onward, the
            // dark floor, lava in place of rock, and the last flag set.
            buildCryptDeepLevel(&m, &r, 115, noLevel, darkCryptFloorKind, lavaKind, true);
            return true;
        },
        {115});
    add("buildUndeadDungeonLevel", 43, 43,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            buildUndeadDungeonLevel(&m, &r, false, 0, 24, cryptFloorKind);
            return true;
        },
        {0, 24});
    add("buildUndeadDungeonLevel:24", 43, 43,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            // The leading flag is true here, where the first way goes to another dungeon level,
            // 23; the two entries whose first way is level 0 pass false.
            buildUndeadDungeonLevel(&m, &r, true, 23, 25, cryptFloorKind);
            return true;
        },
        {23, 25});
    add("buildUndeadDungeonLevel:28", 33, 33,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            buildUndeadDungeonLevel(&m, &r, false, 0, noLevel, cryptFloorKind);
            return true;
        },
        {0});
    add("buildUndeadHallLevel", 43, 43,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            buildUndeadHallLevel(&m, &r, 24, cryptFloorKind);
            return true;
        },
        {24});
    add("buildPillaredHallLevel", 32, 32,
        [](SimpleMap& m, Random& r) {
            m.setRemap(downStairKind, cultHallWayOutKind);
            buildPillaredHallLevel(&m, &r, cultFloorKind, 0);
            return true;
        },
        {0});
    // The cult halls, with the levels of the cultists' site around them.
    add("buildCultEntranceLevel", 51, 51,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cultHallsStyle);
            buildCultEntranceLevel(&m, &r, 0, 2, 3);
            return true;
        },
        {0, 2, 3});
    add("buildCultStreetLevel", 32, 32,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cultHallsStyle);
            // The leading 0 is no way, so the list starts with the 1 after it. The entry for level
            // 7 has the same leading 0 and lists only 4.
            buildCultStreetLevel(&m, &r, 0, 1, 4);
            return true;
        },
        {1, 4});
    add("buildCultStreetLevel:7", 32, 32,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cultHallsStyle);
            buildCultStreetLevel(&m, &r, 0, 4, noLevel);
            return true;
        },
        {4});
    add("buildCultHubLevel", 51, 51,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cultHallsStyle);
            // Seven ways, 9 before 8. The list copies the order of the call, which makes the two
            // easy to compare when one of them changes.
            buildCultHubLevel(&m, &r, 2, 3, 5, 6, 7, 9, 8);
            return true;
        },
        {2, 3, 5, 6, 7, 9, 8});
    add("buildLavaBridgeMaze", 40, 40,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cultCaveStyle);
            buildLavaBridgeMaze(&m, &r, caveFloorKind, 4, 10);
            return true;
        },
        {4, 10});
    add("buildCultShrineLevel", 40, 40,
        [](SimpleMap& m, Random& r) {
            m.setRemap(plainFloorKind, caveFloorKind);
            // Of the three numbers only 10 is a level that a way leads to; the 1 and the closing 0
            // do not belong in the list.
            buildCultShrineLevel(&m, &r, 1, 10, 0);
            return true;
        },
        {10});
    return t;
}

}  // namespace
const std::vector<BuilderEntry>& levelBuilders()
{
    // Built on the first call and kept to the end of the program. Nothing changes it afterwards,
    // so references and entry pointers handed out stay valid.
    static const std::vector<BuilderEntry> table = allBuilders();
    return table;
}

const BuilderEntry* findLevelBuilder(std::string_view name)
{
    // Compares the whole text, suffix included: "buildRingNoiseCave" and "buildRingNoiseCave:89"
    // find two different entries, and a suffix no entry has finds none.
    for (const BuilderEntry& e : levelBuilders())
        if (name == e.name) return &e;
    return nullptr;
}
