/*
 * Draws random cells of one tile kind until one is clear of the used positions or the tries run
 * out.
 */
#include "sites/OverlandSearch.h"

#include "core/StringUtil.h"
#include "game/Game.h"
#include "map/Painting.h"

Coord searchOverland(const Game& game, Random& rng, int kind, float radius, int tries)
{
    const SimpleMap* overland = game.worldMap()->levelMap(0);
    const std::vector<Coord>& used = game.regionGrid()->usedPositions;
    // Returned unchanged when tries is zero or less.
    Coord cell = noPosition();
    for (int i = 0; i < tries; ++i) {
        cell = randomCellOfTile(*overland, rng, kind);
        if (farFromAll(cell, used, radius)) break;
    }
    return cell;
}
