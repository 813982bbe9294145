/*
 * Helpers that hide rock, write ways, turn down undersized maps, compare finished ways and paint
 * text templates. They keep no state: changes go straight into the map passed in, and failure
 * shows as a bool or as the flag on a level map.
 */
#include "levels/LevelBuilder.h"

#include <algorithm>

#include "map/LevelWays.h"
#include "map/Painting.h"

void placeHiddenRock(SimpleMap& map, Coord pos, int threshold, int restoreTile)
{
    map.placeObject(PlacedObject(pos.x, pos.y, 0, threshold, rockKind, restoreTile));
}

bool putWay(Mapbase& map, Coord pos, int kind, int level)
{
    if (!isLevelTarget(level)) return false;
    map.setBoth(pos.x, pos.y, 0, unsigned(kind), unsigned(level));
    return true;
}

void markLevelFailed(Mapbase& map)
{
    if (auto* level = dynamic_cast<SimpleMap*>(&map)) level->setFailed();
}

bool refuseSmallMap(Mapbase& map, unsigned minWidth, unsigned minHeight)
{
    if (map.width() >= minWidth && map.height() >= minHeight) return false;
    map.fill(unsigned(rockKind));
    markLevelFailed(map);
    return true;
}

bool hasExactWays(const Mapbase& map, std::vector<int> targets)
{
    // Sorting makes order irrelevant, but duplicates still count: two ways to level 3 do not match
    // a single target 3.
    std::vector<int> found = wayTargetsOf(map);
    std::sort(found.begin(), found.end());
    std::sort(targets.begin(), targets.end());
    return found == targets;
}

void paintTextTemplate(SimpleMap& map, Random& rng, const std::vector<std::string_view>& rows, Coord offset, int cols,
                       int rowCount, int floorKind, const TemplateLegend& legend)
{
    // Legends that draw do so column by column; swapping the loops would change which cell gets
    // which draw.
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rowCount; ++y) {
            Coord cell(offset.x + x, offset.y + y, 0);
            map.set(cell.x, cell.y, 0, unsigned(floorKind));
            char c = ' ';
            if (y < int(rows.size()) && x < int(rows[std::size_t(y)].size())) c = rows[std::size_t(y)][std::size_t(x)];
            legend(map, rng, cell, c);
        }
}
