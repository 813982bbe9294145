// The usual calls of the second half of the builders, with the remaps and
// the one post-step (the cavern's lava) that their site setups make, so that
// a dumped or counted level looks and counts as it does in a world. A name
// with a level number after the colon is a builder's second usual call.
#include <initializer_list>
#include <utility>

#include "core/Random.h"
#include "map/MapScans.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"
#include "sites/levels/BuilderTable.h"
#include "sites/levels/CastleLevel.h"
#include "sites/levels/CryptEntry.h"
#include "sites/levels/CryptLower.h"
#include "sites/levels/FanTunnelCave.h"
#include "sites/levels/LevelBuilder.h"
#include "sites/levels/MapRoom.h"
#include "sites/levels/NoiseCaves.h"
#include "sites/levels/OrcLair.h"
#include "sites/levels/PillaredHall.h"
#include "sites/levels/RoomMaze.h"
#include "sites/levels/RuinsHall.h"
#include "sites/levels/SplitLakeCave.h"
#include "sites/levels/UndeadDungeon.h"
#include "sites/levels/UnderworldTown.h"

namespace {

using Remaps = std::initializer_list<std::pair<unsigned, int>>;

// Hands the pairs to the map one by one in list order. The entries below call it before their
// builder runs, so that the remaps are in place by the time the builder puts its generic kinds on
// the map.
void setRemaps(SimpleMap& map, Remaps remaps)
{
    for (auto [from, to] : remaps) map.setRemap(from, to);
}

// Styles of the generic ways, by site.
constexpr Remaps snakeCaveWays{{upStairKind, rampUpKind}, {downStairKind, rampDownKind}};
// The style of the ways is chosen apart from the floor: these also serve entries built on
// caveFloorKind, such as buildSplitLakeCave2 and both mosaic caves.
constexpr Remaps templeWays{{upStairKind, obelisk5StairsUpKind}, {downStairKind, obelisk5StairsDownKind}};
// Both directions are mapped even for entries with a single way, such as buildUndeadHallLevel, so
// one list serves the whole crypt group.
constexpr Remaps cryptWays{{upStairKind, cryptStairsUpKind}, {downStairKind, cryptStairsDownKind}};

// A world's overland anchors for the map room: six points drawn from a
// generator of their own (seeded from a copy, so the builder's draws stay
// those of a world).
struct MapRoomSites {
    // The order here is also the order of the draws and of the arguments to buildMapRoomLevel. All
    // six have the same type, so a swapped pair would still compile.
    Coord glade, ruins, hole, snakeCave, cavern, relem;
};
// The same generator state gives the same six points, and the caller's generator is not advanced,
// because everything is drawn from a copy.
MapRoomSites drawMapRoomSites(const Random& rng)
{
    Random local = rng;
    // The copy is reseeded with its own first word. Without this the points would be made of the
    // very values the builder draws next from the original.
    local.seed(local.word());
    auto site = [&local]() {
        // x gets a statement of its own because C++ leaves the order in which call arguments are
        // evaluated open. With both draws inside the Coord call, x and y could change places
        // between compilers.
        const int x = int(local.randInt(512));
        return Coord(x, int(local.randInt(512)), 0);
    };
    MapRoomSites s;
    // Each site takes two draws, so moving or adding one shifts the points of all sites after it.
    s.glade = site();
    s.ruins = site();
    s.hole = site();
    s.snakeCave = site();
    s.cavern = site();
    s.relem = site();
    return s;
}

// The level between the 60 and 62 given to the ruins hall builder; it goes into the cosmetic fill
// together with the seed word.
constexpr int ruinsHallLevel = 61;

}  // namespace

// Each entry pairs a map size with a function that sets up the map and runs one builder. The ways
// list repeats the level numbers handed to the builder, leaving out noLevel, so the call and the
// list must be changed together. The function's result tells whether the build succeeded: the map
// room asks the map, the room mazes and the cross cave pass on the builder's own answer, and the
// others report true.
std::vector<BuilderEntry> secondHalfBuilders()
{
    std::vector<BuilderEntry> t;
    // Writes into t by reference, so it is of use only inside this function. The build functions
    // capture nothing, so the entries stay valid after the table is returned.
    auto add = [&t](const char* name, unsigned w, unsigned h, std::function<bool(SimpleMap&, Random&)> build,
                    std::vector<int> ways) { t.push_back(BuilderEntry{name, w, h, std::move(build), std::move(ways)}); };

    add("buildUnderworldTownLevel", 49, 49,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, snakeCaveWays);
            // The town's castle and its gate, which is no way.
            setRemaps(m, {{fairyCastleKind, underworldCastleKind}, {fairyCastleGateKind, underworldCastleGateKind}});
            // noLevel stands in for a second way, which is why the ways list holds 80 alone.
            buildUnderworldTownLevel(&m, &r, caveFloorKind, underworldHouseKind, 80, noLevel);
            return true;
        },
        {80});
    // No site builds it; shown with the town's kinds.
    add("buildCastleCourtLevel", 25, 25,
        [](SimpleMap& m, Random& r) {
            // No remaps are set here, so any generic way the builder places keeps its plain kind.
            buildCastleCourtLevel(&m, &r, caveFloorKind, underworldHouseKind, 80, 81);
            return true;
        },
        {80, 81});
    add("buildMapRoomLevel", 49, 49,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The sites are taken from the state r has before the builder draws, and r itself
            // stays untouched, so the builder starts as if no sites had been drawn.
            const MapRoomSites s = drawMapRoomSites(r);
            buildMapRoomLevel(&m, &r, obelisk5FloorKind, 78, noLevel, s.glade, s.ruins, s.hole, s.snakeCave, s.cavern,
                              s.relem);
            // Success is read from the map after the build, not from a return value of the
            // builder.
            return !m.failed();
        },
        {78});
    add("buildRuinsHallLevel", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The puzzle column comes from the cosmetic fill, which a world
            // seeds from its own seed and the level.
            Random peek = r;
            // This has to come before the builder, which finds its puzzle column in the fill. The
            // word is drawn from the copy, so r still starts the builder at its first draw.
            fillSecondRandom(m, peek.word(), ruinsHallLevel);
            buildRuinsHallLevel(&m, &r, obelisk5FloorKind, 60, 62);
            return true;
        },
        {60, 62});
    add("buildFanTunnelCave", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, snakeCaveWays);
            // The last argument is a third way. It is noLevel here and 82 in the entry for level
            // 78, whose ways list therefore has three numbers.
            buildFanTunnelCave(&m, &r, caveFloorKind, 71, 73, noLevel);
            return true;
        },
        {71, 73});
    add("buildFanTunnelCave:78", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, snakeCaveWays);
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
            // The lake must exist before its tiles can be exchanged, so the builder runs ahead of
            // replaceTile.
            buildSplitLakeCave2(&m, &r, caveFloorKind, 93);
            // The cavern's lake is lava.
            replaceTile(m, waterKind, lavaKind);
            return true;
        },
        {93});
    add("buildRoomMazeLevel", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The closing flag is false for this call with two ways and true for the level 92
            // call, whose second way is noLevel.
            return buildRoomMazeLevel(&m, &r, obelisk5FloorKind, rockKind, 89, 91, false);
        },
        {89, 91});
    add("buildRoomMazeLevel:92", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            return buildRoomMazeLevel(&m, &r, obelisk5FloorKind, rockKind, 91, noLevel, true);
        },
        {91});
    add("buildRingNoiseCave", 23, 23,
        [](SimpleMap& m, Random& r) {
            // The higher level comes first here, in the call as well as in the ways list, which
            // keeps the order of the arguments. No remaps are set for this size.
            buildRingNoiseCave(&m, &r, caveFloorKind, 54, 52);
            return true;
        },
        {54, 52});
    add("buildRingNoiseCave:89", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            buildRingNoiseCave(&m, &r, obelisk5FloorKind, 88, 90);
            return true;
        },
        {88, 90});
    // The one map in the table that is not square: 45 is the width and 31 the height.
    add("buildTileMosaicCave", 45, 31,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            buildTileMosaicCave(&m, &r, caveFloorKind, 87, 89, false);
            return true;
        },
        {87, 89});
    add("buildTileMosaicCave:93", 39, 39,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, templeWays);
            // The ways of level 93 are not simply its two neighbours: they are 89 and 94.
            buildTileMosaicCave(&m, &r, caveFloorKind, 89, 94, true);
            return true;
        },
        {89, 94});
    // No site builds it.
    add("buildCrossCave", 39, 39, [](SimpleMap& m, Random& r) { return buildCrossCave(&m, &r, caveFloorKind, 1, 2); },
        {1, 2});
    add("buildOrcLairLevel", 40, 40,
        [](SimpleMap& m, Random& r) {
            // Only the up stairs get a style, matching the single way to level 13.
            m.setRemap(upStairKind, rampUpKind);
            buildOrcLairLevel(&m, &r, 13);
            return true;
        },
        {13});
    add("buildCastleLevel", 31, 31,
        [](SimpleMap& m, Random& r) {
            m.setRemap(downStairKind, knightsCastleWayOutKind);
            // The first 0 is the way's level and appears in the ways list. The other two are
            // kinds, in the places where the level 55 call passes the telescope platform and the
            // telescope.
            buildCastleLevel(&m, &r, knightFloorKind, 0, 0, 0);
            return true;
        },
        {0});
    add("buildCastleLevel:55", 25, 25,
        [](SimpleMap& m, Random& r) {
            m.setRemap(downStairKind, palaceWayOutKind);
            buildCastleLevel(&m, &r, sultanFloorKind, 0, telescopePlatformKind, telescopeKind);
            return true;
        },
        {0});
    add("buildCryptEntryLevel", 43, 43,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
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
            // Differs from the first call in more than the levels: a dark floor, lava in place of
            // rock, the flag set and no second way.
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
            buildUndeadDungeonLevel(&m, &r, true, 23, 25, cryptFloorKind);
            return true;
        },
        {23, 25});
    add("buildUndeadDungeonLevel:28", 33, 33,
        [](SimpleMap& m, Random& r) {
            setRemaps(m, cryptWays);
            // The third entry of this builder, on a smaller map. It leaves the flag off as the
            // first does, and noLevel takes the place of the second way.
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
    return t;
}
