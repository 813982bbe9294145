/*
 * Chooses a block of the map for each scattered site and stamps its building there.
 * placeOverlandSites measures every block with blockKindCounts, enters it in the lists of the
 * slots it suits, then serves the slots in rising order; a used block leaves all lists, so later
 * slots choose from fewer. Anchors and spare blocks are written only once all slots have
 * succeeded. The lists, the Random and the map's remap table are shared by all slots, so their
 * order affects the result.
 */
#include "worldgen/SitePlacement.h"

#include <algorithm>

#include "core/Random.h"
#include "core/StringUtil.h"
#include "game/RegionGrid.h"
#include "map/CellAccess.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"
#include "worldgen/BuildingStamps.h"

namespace {

// What sets one slot's stamp apart: tile kinds swapped while it is drawn, and the levels handed to
// stampBuilding. Slot 3, for instance, turns the fairy castle into a desert castle and its up
// stair into that castle's gate.
struct SlotPlan {
    int slot;
    std::vector<std::pair<unsigned, int>> remaps;
    std::vector<int> levels;
};

const SlotPlan& slotPlan(int slot)
{
    static const std::vector<SlotPlan> plans = {
        {3, {{fairyCastleKind, desertCastleKind}, {upStairKind, desertCastleGateKind}}, {55}},
        {4, {}, {}},
        {5, {}, {}},
        {8, {}, {40}},
        {9, {{downStairKind, cultistsPortalKind}}, {1}},
        {10, {{fairyCastleKind, mageCastleKind}, {upStairKind, mageCastleGateKind}}, {17}},
        {11, {{downStairKind, cryptEntranceKind}}, {28, 23, 29}},
        {12, {}, {12}},
        {13, {{downStairKind, cryptEntranceKind}}, {58}},
        {14, {}, {64}},
        {15, {}, {71}},
        {16, {}, {87}},
        {17, {}, {}},
        {18, {}, {}},
        {19, {}, {118}},
        {20, {}, {135}},
        {21, {}, {}},
        {22, {}, {127}},
        {23, {}, {131}},
        {24, {{downStairKind, cryptEntranceKind}}, {113}},
        {25, {}, {}},
        {26, {}, {}},
        {27, {}, {119}},
        {28, {}, {123}},
        {30, {{fairyCastleKind, knightsCastleKind}, {upStairKind, knightsCastleGateKind}}, {95}},
    };
    static const SlotPlan none{-1, {}, {}};
    for (const SlotPlan& p : plans)
        if (p.slot == slot) return p;
    // A slot missing from the table is stamped without swaps or levels.
    return none;
}

bool placedHere(int slot)
{
    switch (slot) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 29:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35: return false;
    // A slot not listed above is placed here, so a new one also needs blocks entered in its list;
    // an empty list makes the whole placement fail.
    default: return true;
    }
}

void append(std::vector<std::vector<Coord>>& lists, std::initializer_list<int> slots, Coord block)
{
    for (int s : slots) lists[std::size_t(s)].push_back(block);
}

// Block (2, 1) of size 64 has its centre at cell (160, 96).
Coord blockCentre(Coord block, int size) { return Coord(block.x * size + size / 2, block.y * size + size / 2, 0); }

}  // namespace

Coord* siteAnchor(RegionGrid& g, int slot)
{
    switch (slot) {
    case 3: return &g.sultan;
    case 4: return &g.iseril;
    case 5: return &g.nerauta;
    case 8: return &g.monainMine;
    case 9: return &g.cultists;
    case 10: return &g.mageTower;
    case 11: return &g.graveyard;
    case 12: return &g.orcs;
    case 13: return &g.ruins;
    case 14: return &g.hole;
    case 15: return &g.snakeCave;
    case 16: return &g.cavern;
    case 17: return &g.torcuan;
    case 18: return &g.asilea;
    case 19: return &g.grotto;
    case 20: return &g.iceLair;
    case 22: return &g.sabertooths;
    case 23: return &g.wolfs;
    case 24: return &g.crypt;
    case 25: return &g.venFarm;
    case 26: return &g.rietFarm;
    case 27: return &g.cave;
    case 28: return &g.lair;
    case 30: return &g.castle;
    default: return nullptr;
    }
}

void blockKindCounts(const Mapbase& map, Coord block, int blockSize, std::vector<int>& counts)
{
    // The counts are indexed by tile kind, so each kind counted below has to be under 160.
    counts.assign(160, 0);
    // Every cell of the overland is counted once: the level map's own reads.
    withCells(map, [&](auto cells) {
        for (int x = 0; x < blockSize; ++x)
            for (int y = 0; y < blockSize; ++y) {
                const unsigned k = cells.get(block.x * blockSize + x, block.y * blockSize + y);
                switch (k) {
                case waterKind:
                case plainKind:
                case forestKind:
                case mountainKind:
                case desertKind:
                case iceKind:
                case riverKind: ++counts[k]; break;
                default: ++counts[noneKind]; break;
                }
            }
    });
    // For size 64 the factor is 0.4096, so a full block of 4096 cells gives 10000. Fractions are
    // cut off: 2663 plain cells give 6501, just over the 6500 that placeOverlandSites asks for.
    const float f = float(blockSize * blockSize) / 10000.0f;
    for (int& c : counts)
        if (c != 0) c = int(float(c) / f);
}

void removeBlockFromLists(std::vector<std::vector<Coord>>& lists, Coord block)
{
    for (auto& list : lists) {
        // Only one copy goes per list. A block entered twice for a slot keeps its second entry.
        auto it = std::find(list.begin(), list.end(), block);
        if (it != list.end()) list.erase(it);
    }
}

bool placeOverlandSites(RegionGrid& grid, SimpleMap& map, Random& gen, int* failedSlot)
{
    const int size = 64;
    // The count taken from the height serves both axes, so the map must be at least as wide as it
    // is high.
    const int blocks = int(map.height()) / size;
    std::vector<std::vector<Coord>> lists(RegionGrid::siteSlotCount);
    std::vector<int> p;
    for (int by = 0; by < blocks; ++by)
        for (int bx = 0; bx < blocks; ++bx) {
            const Coord b(bx, by, 0);
            blockKindCounts(map, b, size, p);
            // The tests are independent, and a block may enter one list twice: plain above 6500
            // with desert above 100 can do so for slot 12. Such a block has two places in the
            // shuffle.
            if (p[plainKind] > 6500) {
                append(lists, {10, 25, 26, 19, 18, 21, 24, 28, 27}, b);
                // Each of these slots takes the block with a chance of two in three, with a
                // separate draw for each.
                for (int s : {13, 14, 15, 16, 23, 22, 9, 12, 11, 8})
                    if (gen.randInt(3) != 0) lists[std::size_t(s)].push_back(b);
            }
            if (p[desertKind] > 100) append(lists, {22, 12, 13, 3}, b);
            if (p[iceKind] > 200) append(lists, {23, 4, 14, 20}, b);
            if (p[plainKind] > 3500) {
                append(lists, {30}, b);
                if (p[forestKind] > 600) append(lists, {11}, b);
                if (p[mountainKind] > 100) append(lists, {9, 16, 8}, b);
                if (p[waterKind] > 2500) append(lists, {17, 15, 5}, b);
            }
        }

    grid.sitePositions.resize(RegionGrid::siteSlotCount);
    for (int s = 0; s < RegionGrid::siteSlotCount; ++s) {
        if (!placedHere(s)) continue;
        std::vector<Coord>& list = lists[std::size_t(s)];
        if (list.empty()) {
            if (failedSlot) *failedSlot = s;
            return false;
        }
        gen.shuffle(list);
        const SlotPlan& plan = slotPlan(s);
        bool placed = false;
        Coord spot;
        for (const Coord& b : list) {
            if (!findBuildingSite(s, map, gen, blockCentre(b, size), spot)) continue;
            // Sites already in placedSites before this call count for the distance too, since the
            // list is not cleared here.
            if (!farFromAll(spot, grid.placedSites, siteSpacing)) continue;
            // The swaps must be in force only during this stamp. The three kinds reset below are
            // all the source kinds the plan table uses; a new source kind would last until
            // clearRemap after the loop.
            for (const auto& [from, to] : plan.remaps) map.setRemap(from, to);
            stampBuilding(s, map, gen, spot, plan.levels);
            for (int k : {fairyCastleKind, upStairKind, downStairKind}) map.setRemap(unsigned(k), 0);
            placed = true;
            break;
        }
        map.clearRemap();
        if (!placed) {
            if (failedSlot) *failedSlot = s;
            return false;
        }
        grid.sitePositions[std::size_t(s)] = spot;
        grid.placedSites.push_back(spot);
        // The block is worked out from the spot found, not from the block tried, as the search may
        // end across a border: cell (130, 70) takes out block (2, 1).
        removeBlockFromLists(lists, Coord(spot.x / size, spot.y / size, 0));
    }

    // Slot 21 is placed but has no anchor, so its position is found only in sitePositions.
    for (int s = 0; s < RegionGrid::siteSlotCount; ++s)
        if (Coord* anchor = siteAnchor(grid, s)) *anchor = grid.sitePositions[std::size_t(s)];

    // Gives the centre cells of the blocks still in a slot's list, after the blocks used by sites
    // were taken out. An empty list leaves out empty.
    auto spare = [&](std::vector<Coord>& out, int slot) {
        out.clear();
        for (const Coord& b : lists[std::size_t(slot)]) out.push_back(blockCentre(b, size));
    };
    spare(grid.spareBlocksOrcs, 12);
    spare(grid.spareBlocksCultists, 9);
    spare(grid.spareBlocksGraveyard, 11);
    spare(grid.spareBlocksFarm, 25);
    spare(grid.spareBlocksIce, 4);
    return true;
}
