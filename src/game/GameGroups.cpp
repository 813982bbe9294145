// The session's side of the groups: the records it owns, the orcs' war
// event, the smoke of a battle and the path step the armies ask for.
#include "game/Game.h"

#include "core/Direction.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "map/MapHash.h"
#include "map/TileTypes.h"

#include <utility>
#include <vector>

void Game::setGarrisons(std::unique_ptr<GarrisonBlock> garrisons)
{
    garrisons_ = std::move(garrisons);
    if (garrisons_) garrisons_->bind(*this);
}

void Game::recordStartEvent()
{
    if (world_.flag(flagOrcsAggression)) return;
    world_.setFlag(flagOrcsAggression);
    recordEvent(eventLog_, EventRecord(eventOrcWar, 0, 0, 0, nullptr, nullptr));
}

bool Game::smokeMessage(Coord centre, int strength)
{
    const SimpleMap* level = worldMap()->levelMap(centre.z);
    if (!level) return false;
    // The window is compared unsigned: one reaching past the left or top
    // edge holds no cells.
    std::vector<Coord> cells;
    const int x0 = centre.x - 12, y0 = centre.y - 12;
    if (x0 >= 0 && y0 >= 0) {
        for (int x = x0; x <= centre.x + 11 && x < int(level->width()); ++x)
            for (int y = y0; y <= centre.y + 11 && y < int(level->height()); ++y) {
                const int kind = int(level->get(x, y, 0));
                if (ruinedTileKind(kind) != kind) cells.emplace_back(x, y, centre.z);
            }
    }
    Random& rng = *random();
    unsigned count = rng.randInt(unsigned(strength / 20)) + 1;
    if (cells.empty()) return false;
    if (count > cells.size()) count = unsigned(cells.size());
    rng.shuffle(cells);
    for (unsigned i = 0; i < count; ++i) {
        const Coord c = cells[i];
        worldMap()->set(c.x, c.y, c.z, unsigned(ruinedTileKind(int(worldMap()->get(c.x, c.y, c.z)))));
    }
    const Coord last = cells[count - 1];
    if (Thing* hero = player()) {
        const float d = hero->position().distance(last);
        if (rng.chancePercent(20) && d > 20.0f && d < 90.0f)
            message("You see smoke rising in the " + directionWords(hero->position(), last) + ".");
    }
    return true;
}

Coord Game::nextPathStep(Coord from, Coord to)
{
    if (!pathServiceBound_) return Coord(0, 0, 0);
    return pathService_.nextStepOrSearch(from, to, 400);
}

std::uint64_t Game::worldHash() const
{
    return groups_.hash(worldMapHash(*world_.worldMap()));
}
