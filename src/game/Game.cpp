#include "game/Game.h"

#include "entity/EntityType.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "core/Tuning.h"
#include "game/MessageLog.h"

#include <algorithm>
#include <utility>

Game::Game() : world_(*this, *this) {}

Game::~Game() = default;

Game::Game(Game&& other) noexcept : world_(*this, *this)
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
    terrainHistory_ = std::move(other.terrainHistory_);
    attackQueue_.clear();
    combatFx_.clear();
    regionGrid_ = other.regionGrid_;
    viewVisibility_ = std::move(other.viewVisibility_);
    lastFlashCell_ = std::move(other.lastFlashCell_);
    lastFlashSucceeded_ = other.lastFlashSucceeded_;
    conversationPartnerId_ = other.conversationPartnerId_;
    merchantId_ = other.merchantId_;
    lastPassCount_ = other.lastPassCount_;
    other.attackQueue_.clear();
    world_ = std::move(other.world_);
    return *this;
}

void Game::message(const std::string& text)
{
    messageLog().add(text);
}

// ---------------------------------------------------------------- rules

void Game::act(int code, Thing* actor, Coord goal)
{
    perform(code, actor, goal);
}

void Game::skullEvent(Thing& owner, Thing& item, int)
{
    putOnGround(owner, item, things());
}

// There is no recipe book yet: nothing new is learned.
bool Game::learnRecipe(int) { return false; }

ImageHandle Game::heroImage() const
{
    return typeIcon(world_.flag(flagUnitedWithDemon) ? 219 : avatar_);
}

// The spells come with their own rules; until then nothing is cast, no
// enslavement takes hold and the effects only run down.
bool Game::castSpell(Thing*, int, int, Thing*) { return false; }

void Game::hitByEnslavement(Thing&, Random&, int, int) {}

void Game::tickEffects(EffectList& effects, unsigned, Thing&)
{
    effects.runDown();
}

void Game::drawEffectIcons(const EffectList&, Coord) {}

// ---------------------------------------------------------------- session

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
    state_ = SessionState::Preparing;
    if (!saveName.empty()) {
        saveName_ = saveName;
        // Saved games cannot be read back yet: the load fails cleanly.
        state_ = SessionState::LoadFailed;
        return;
    }
    // The steps of the start sequence (world, hero, sites) come with the
    // world generator; until then preparation waits for Escape.
}

void Game::advanceClock(unsigned elapsedMs)
{
    elapsedMs_ += static_cast<int>(elapsedMs);
    if (state_ != SessionState::Playing || !heroCanAct())
        return;
}

bool Game::heroCanAct() const
{
    if (state_ != SessionState::Playing) return false;
    return switchMoveA() == 0 || !player() || !player()->isDead();
}
