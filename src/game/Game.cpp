#include "game/Game.h"

#include "core/Tuning.h"
#include "entity/EntityType.h"
#include "entity/GameLink.h"
#include "entity/Thing.h"
#include "game/MessageLog.h"
#include "map/LineOfSight.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::size_t kRecentPositions = 20;

} // namespace

Game::Game()
{
    installSessionLink();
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
    // The old session's things go first; the hero moves along with his
    // container (things never move in memory).
    things_ = std::move(other.things_);
    player_ = other.player_;
    other.player_ = nullptr;
    questFlags_ = other.questFlags_;
    world_ = std::move(other.world_);
    random_ = other.random_;
    soundCues_ = other.soundCues_;
    bindSelf();
    return *this;
}

void Game::bindSelf()
{
    // The combat effects and the group table are bound here as they arrive.
    things_.bindGame(this);
    sideRelations_.setGame(this);
}

void Game::message(const std::string& text)
{
    messageLog().add(text);
}

ImageHandle Game::heroImage() const
{
    return typeIcon(questFlags_.at(flagUnitedWithDemon) ? 219 : avatar_);
}

bool Game::inSightOnLevel(Coord a, Coord b) const
{
    return a.z == b.z && hasLineOfSight(world_, a, b, false);
}

bool Game::isInView(Coord pos) const
{
    if (!player_) return false;
    const Coord hero = player_->position();
    if (pos.z != hero.z || std::abs(pos.x - hero.x) > 9 || std::abs(pos.y - hero.y) > 8) return false;
    return hasLineOfSight(world_, hero, pos, false);
}

void installSessionLink()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    SessionLink& s = sessionLink();
    s.questFlags = [](Game* g) { return g->questFlags()->data(); };
    s.turn = [](Game* g) { return unsigned(g->turn()); };
    s.worldTime = [](Game* g) { return g->worldTime(); };
    s.things = [](Game* g) { return g->things(); };
    s.player = [](Game* g) { return g->player(); };
    s.worldTile = [](Game* g, Coord p) { return int(g->worldMap()->get(p.x, p.y, p.z)); };
    s.message = [](Game* g, const std::string& text) { g->message(text); };
    s.rememberPosition = [](Game* g, Thing* t) { g->rememberPosition(t->position()); };
    s.isInView = [](Game* g, Coord p) { return g->isInView(p); };
    s.inSightOnLevel = [](Game* g, Coord a, Coord b) { return g->inSightOnLevel(a, b); };
    s.heroImage = [](Game* g) { return g->heroImage(); };
    s.sideRelations = [](Game* g) { return g->sideRelations(); };
    s.soundCues = [](Game* g) { return g->soundCues(); };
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
