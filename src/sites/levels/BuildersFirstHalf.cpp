/*
 * Lists level builders by name, each with a map size, a ready call and the level numbers its ways
 * should lead to. The builders differ in their arguments and in how they report failure, so each
 * is wrapped in a function that takes just a map and a generator and returns a bool. Whoever runs
 * an entry needs to know nothing about the builder behind it, only to supply a map of the listed
 * size.
 */
#include "sites/levels/BuilderTable.h"
#include "sites/levels/CentredCaves.h"
#include "sites/levels/FairyLevels.h"
#include "sites/levels/HoleLevels.h"
#include "sites/levels/LakeCaveLevel.h"
#include "sites/levels/LevelBuilder.h"
#include "sites/levels/MageHouseLevel.h"
#include "sites/levels/MineLevel.h"
#include "sites/levels/MirroredCaves.h"
#include "sites/levels/ObeliskTemplates.h"
#include "sites/levels/RandomCaves.h"
#include "sites/levels/RoomsLevels.h"
#include "sites/levels/SpiralMazeLevel.h"
#include "sites/levels/TowerFloors.h"

namespace {

// Wraps a builder without a result.
template <class F> std::function<bool(SimpleMap&, Random&)> always(F f)
{
    // The builder call is captured by value because the lambda passed in is a temporary, long gone
    // when the entry is run. The wrapper is not mutable, so the wrapped call must not be either.
    // The true it returns says only that the builder came back, so a builder that can report
    // failure should not be wrapped this way.
    return [f](SimpleMap& m, Random& r) {
        f(m, r);
        return true;
    };
}

}  // namespace

// The usual calls: the sizes and arguments of a typical site, with level
// numbers that stand for the levels around it.
std::vector<BuilderEntry> firstHalfBuilders()
{
    // The entries outlive this function, so their lambdas copy these values with [=]; capturing
    // them by reference would leave them pointing at dead locals.
    const int cave = caveFloorKind, ob5 = obelisk5FloorKind, merc = mercFloorKind;
    // The last list of an entry repeats the level numbers among the arguments, in the same order
    // and without noLevel: buildOpenTestLevel2 is called with 1, 3, 2 and lists 1, 3, 2, while
    // buildBlobChainCave is called with 1 and noLevel and lists only 1. Not every number passed is
    // a way, though: buildFairyIslandLevel takes 1, 37 and 0 but lists 37 and 0. Change the call
    // and the list together.
    return {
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
             // The result of this builder is read from the map's failed state; under the always
             // wrapper a failed map would count as a success.
             buildMirroredRoomsLevel(&m, &r, ob5, 8, 62, noLevel, true, true);
             return !m.failed();
         },
         {62}},
        {"paintTemplateMap", 33, 33, always([](SimpleMap& m, Random& r) { paintTemplateMap(&m, &r, 30, 32); }), {30, 32}},
        {"paintTemplateMap2", 41, 41, always([](SimpleMap& m, Random& r) { paintTemplateMap2(&m, &r, 33, 35); }), {33, 35}},
        {"buildMirroredCaveLevel", 33, 33,
         [](SimpleMap& m, Random& r) {
             // Success is again taken from the map, not from the call.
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
}
