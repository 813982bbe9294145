// The session's side of the groups: the records it owns, the orcs' war
// event and the path step the armies ask for.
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

Coord Game::nextPathStep(Coord from, Coord to)
{
    if (!pathServiceBound_) return Coord(0, 0, 0);
    return pathService_.nextStepOrSearch(from, to, 400);
}

ActionCode Game::pathStepCode(Coord from, Coord to)
{
    return actionCodeToward(nextPathStep(from, to));
}

void Game::bindPathService()
{
    pathService_ = PathService(worldMap());
    pathServiceBound_ = true;
}

std::uint64_t Game::worldHash() const
{
    return groups_.hash(worldMapHash(*world_.worldMap()));
}
