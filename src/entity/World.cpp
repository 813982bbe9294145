#include "entity/World.h"

#include "entity/Thing.h"
#include "map/LineOfSight.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t kRecentPositions = 20;

// The listener of a world that nobody listens to.
class Silence final : public WorldListener {
public:
    void message(const std::string&) override {}
    void closeAllDialogs() override {}
    void setPostgameText(const std::string&) override {}
    void setScoreKiller(int) override {}
};

} // namespace

World::World(SessionRules& session, SpellRules& spells, CreatureRules& creatures)
    : session_(&session), spells_(&spells), creatures_(&creatures)
{
    things_.bindWorld(this);
    sideRelations_.setWorld(this);
}

World::~World() = default;

World& World::operator=(World&& other) noexcept
{
    if (this == &other) return *this;
    // The old world's things go first; the hero moves along with his
    // container (things never move in memory).
    things_ = std::move(other.things_);
    player_ = other.player_;
    other.player_ = nullptr;
    turn_ = other.turn_;
    worldTime_ = other.worldTime_;
    worldMap_ = std::move(other.worldMap_);
    questFlags_ = other.questFlags_;
    soundCues_ = other.soundCues_;
    random_ = other.random_;
    recentPositions_ = std::move(other.recentPositions_);
    things_.bindWorld(this);
    other.things_.bindWorld(&other);
    return *this;
}

WorldListener& World::listener() const
{
    static Silence silence;
    return listener_ ? *listener_ : silence;
}

void World::rememberPosition(Coord pos)
{
    recentPositions_.push_back(pos);
    while (recentPositions_.size() > kRecentPositions)
        recentPositions_.pop_front();
}

bool World::recentlyVisited(Coord pos) const
{
    return std::find(recentPositions_.begin(), recentPositions_.end(), pos) != recentPositions_.end();
}

bool World::inSightOnLevel(Coord a, Coord b) const
{
    return a.z == b.z && hasLineOfSight(worldMap_, a, b, false);
}

bool World::isInView(Coord pos) const
{
    if (!player_) return false;
    const Coord hero = player_->position();
    if (pos.z != hero.z || std::abs(pos.x - hero.x) > 9 || std::abs(pos.y - hero.y) > 8) return false;
    return hasLineOfSight(worldMap_, hero, pos, false);
}
