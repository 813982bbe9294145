/*
 * Holds the session's construction, its takeover by another session, and small rules for score,
 * avatar, clock and input. The world is built with this Game as the answerer of its rules, so a
 * takeover moves the contents and then ties the parts that refer to their session or map to the
 * new owner. Frame time enters through advanceClock, which serves input delay and path requests
 * only while the hero can act.
 */
#include "game/Game.h"

#include "entity/EntityType.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "core/Tuning.h"
#include "game/Locations.h"
#include "game/MessageLog.h"
#include "game/Score.h"
#include "game/SessionListener.h"

#include <algorithm>
#include <utility>

Game::Game() : world_(*this, *this, *this) {}

Game::~Game() = default;

// The world is first built on this object's own rules, then filled by the assignment. Builders,
// story, listener and thumbnail painter are not taken over and start as null.
Game::Game(Game&& other) noexcept : world_(*this, *this, *this)
{
    *this = std::move(other);
    // A session made from another runs by the same rules.
    groupRules_ = other.groupRules_;
    behaviourRules_ = other.behaviourRules_;
}

Game& Game::operator=(Game&& other) noexcept
{
    if (this == &other)
        return *this;
    static_cast<SessionValues&>(*this) = std::move(static_cast<SessionValues&>(other));
    // Queued attacks point at the old world's things: they are dropped.
    attackQueue_.clear();
    // The other queue is emptied too, since the things it points at are about to change owner.
    other.attackQueue_.clear();
    combatFx_.clear();
    // The world's things go first, so the pointers below never outlive
    // theirs; things never move in memory, so the pointers stay good.
    world_ = std::move(other.world_);
    // Exchanged rather than copied, so the other session keeps no pointer to things it no longer
    // owns.
    teacher_ = std::exchange(other.teacher_, nullptr);
    merchant_ = std::exchange(other.merchant_, nullptr);
    conversationPartnerId_ = std::exchange(other.conversationPartnerId_, 0);
    // The path service points at a world map: bind it to this one's.
    pathServiceBound_ = std::exchange(other.pathServiceBound_, false);
    // Made anew, because the old service points at the other world's map; an unbound one gets
    // null.
    pathService_ = PathService(pathServiceBound_ ? world_.worldMap() : nullptr);
    other.pathService_ = PathService();
    groups_ = std::move(other.groups_);
    // The table has to be told its new session after the move; the garrisons below need the same,
    // if there are any.
    groups_.bind(this);
    eventLog_ = std::move(other.eventLog_);
    garrisons_ = std::move(other.garrisons_);
    if (garrisons_) garrisons_->bind(*this);
    return *this;
}

void Game::setListener(SessionListener* listener)
{
    listener_ = listener;
    world_.setListener(listener);
}

unsigned Game::score() const
{
    ScoreFacts facts;
    facts.questFlags = questFlags();
    // Without a hero the level counts as 0, so a score can be asked for before one exists.
    facts.heroLevel = player() ? player()->level() : 0;
    facts.knownRecipes = recipeBook_.countKnown();
    facts.difficulty = difficulty_.value();
    facts.allianceStrength = std::uint32_t(groups_.allianceStrength());
    facts.discoveredLocations = std::uint32_t(countDiscoveredLocations(*this));
    return finalScore(facts);
}

void Game::sampleTerrain(int kind)
{
    terrainHistory_.push_back(kind);
    while (terrainHistory_.size() > 47)
        terrainHistory_.pop_front();
}

Coord Game::heroStartCell() const
{
    return regionGrid_.startGlade.add(6, 12, 0);
}

void Game::message(const std::string& text)
{
    messageLog().add(text);
}

// ---------------------------------------------------------------- rules

void Game::act(ActionCode code, Thing* actor, Coord goal)
{
    perform(code, actor, goal);
}

int Game::runBehaviourRule(Thing& creature, Random& rng, BehaviourCode code)
{
    // Without behaviour rules the answer is 0.
    return behaviourRules_ ? behaviourRules_->runBehaviourRule(*this, creature, rng, code) : 0;
}

bool Game::learnRecipe(int itemType)
{
    return recipeBook_.learnByKey(itemType);
}

ImageHandle Game::heroImage() const
{
    return typeIcon(world_.flag(flagUnitedWithDemon) ? 219 : avatar_);
}

// ---------------------------------------------------------------- session

void Game::setDifficulty(int value)
{
    difficulty_.set(value);
}

void Game::setAvatar(int type)
{
    avatar_ = std::clamp(type, int(heroLook1Type), int(heroLook18Type));
}

void Game::advanceClock(unsigned elapsedMs)
{
    // Elapsed time counts in every state, even when the return below skips the rest.
    elapsedMs_ += static_cast<int>(elapsedMs);
    if (state_ != SessionState::Playing || !heroCanAct())
        return;
    inputDelay_.advance(elapsedMs);
    pathService_.processRequests();
}

bool Game::heroCanAct() const
{
    if (state_ != SessionState::Playing) return false;
    // While playing, the hero is held back only if switchMoveA is not 0, a player exists and that
    // player is dead.
    return switchMoveA() == 0 || !player() || !player()->isDead();
}
