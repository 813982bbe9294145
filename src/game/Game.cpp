#include "game/Game.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kRecentPositions = 20;

} // namespace

Game::Game()
{
    bindSelf();
}

Game::~Game() = default;

Game::Game(Game&& other) noexcept
{
    *this = std::move(other);
}

Game& Game::operator=(Game&& other) noexcept
{
    if (this == &other)
        return *this;
    state_ = other.state_;
    startStep_ = other.startStep_;
    startRetries_ = other.startRetries_;
    saveName_ = std::move(other.saveName_);
    curtainHeight_ = other.curtainHeight_;
    elapsedMs_ = other.elapsedMs_;
    turn_ = other.turn_;
    worldTime_ = other.worldTime_;
    lastDrawnTurn_ = other.lastDrawnTurn_;
    levelChanged_ = other.levelChanged_;
    difficulty_ = other.difficulty_;
    lastShownLevel_ = other.lastShownLevel_;
    lastShownGold_ = other.lastShownGold_;
    lastShownHitPoints_ = other.lastShownHitPoints_;
    lastCrystalGiftTurn_ = other.lastCrystalGiftTurn_;
    lastTreasureTurn_ = other.lastTreasureTurn_;
    tileSize_ = other.tileSize_;
    viewSize_ = other.viewSize_;
    viewCentre_ = other.viewCentre_;
    conversationNode_ = other.conversationNode_;
    mapOpen_ = other.mapOpen_;
    worldSeed_ = other.worldSeed_;
    role_ = other.role_;
    avatar_ = other.avatar_;
    heroPreviousPosition_ = other.heroPreviousPosition_;
    recentPositions_ = std::move(other.recentPositions_);
    terrainHistory_ = std::move(other.terrainHistory_);
    bindSelf();
    return *this;
}

void Game::bindSelf()
{
    // Nothing holds the session yet; the thing container, the side relations,
    // the combat effects and the group table are bound here as they arrive.
}

void Game::setDifficulty(int value)
{
    difficulty_ = value;
}

void Game::setAvatar(int type)
{
    avatar_ = std::clamp(type, 523, 540);
}

void Game::start(const std::string& saveName)
{
    state_ = Preparing;
    if (!saveName.empty()) {
        saveName_ = saveName;
        // Saved games cannot be read back yet: the load fails cleanly.
        state_ = LoadFailed;
        return;
    }
    // The steps of the start sequence (world, hero, sites) come with the
    // world generator; until then preparation waits for Escape.
}

void Game::advanceClock(unsigned elapsedMs)
{
    elapsedMs_ += static_cast<int>(elapsedMs);
    if (state_ != Playing || !heroCanAct())
        return;
}

bool Game::heroCanAct() const
{
    return state_ == Playing;
}

void Game::rememberPosition(Coord pos)
{
    recentPositions_.push_back(pos);
    while (recentPositions_.size() > kRecentPositions)
        recentPositions_.pop_front();
}

bool Game::recentlyVisited(Coord pos) const
{
    return std::find(recentPositions_.begin(), recentPositions_.end(), pos) != recentPositions_.end();
}
