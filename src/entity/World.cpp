/*
 * Holds the state of one session's world and answers questions of position and sight about it. The
 * view map is derived from the hero's position and the world map: setPlayer rebuilds it through
 * refreshView, and isInView reads it with the same offsets of 9 and 8 cells. Because the things
 * hold a pointer to their world, the constructor and the move assignment both bind the container
 * to the object that owns it.
 */
#include "entity/World.h"

#include "core/Tuning.h"
#include "entity/Thing.h"
#include "map/LineOfSight.h"
#include "map/TileKindIds.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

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
    // The hero now belongs to this world's container, so the other world must not keep pointing at
    // him.
    other.player_ = nullptr;
    turn_ = other.turn_;
    worldTime_ = other.worldTime_;
    worldMap_ = std::move(other.worldMap_);
    questFlags_ = other.questFlags_;
    soundCues_ = other.soundCues_;
    random_ = other.random_;
    recentPositions_ = std::move(other.recentPositions_);
    viewMap_ = std::move(other.viewMap_);
    // Both containers are bound again after the move, so that each refers to the World object it
    // sits in.
    things_.bindWorld(this);
    other.things_.bindWorld(&other);
    return *this;
}

WorldListener& World::listener() const
{
    // One stateless instance serves all worlds without a listener, so callers need no null test.
    static Silence silence;
    return listener_ ? *listener_ : silence;
}

void World::rememberPosition(Coord pos)
{
    // Duplicates are kept, so a place remembered twice takes two of the 20 entries. The 21st entry
    // pushes out the oldest.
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
    // The level is compared first, so no line of sight is traced between different levels.
    return a.z == b.z && hasLineOfSight(worldMap_, a, b, false);
}

bool World::isInView(Coord pos) const
{
    if (!player_) return false;
    const Coord hero = player_->position();
    if (pos.z != hero.z || std::abs(pos.x - hero.x) > 9 || std::abs(pos.y - hero.y) > 8) return false;
    // With this switch at 0 the rectangle around the hero is enough and the view map is not
    // consulted.
    if (switchViewCheck() == 0) return true;
    // Shifts the offset from the hero to view indices, 0 to 18 and 0 to 16. A cell 7 to the left
    // of him has i = 2.
    const int i = pos.x - hero.x + 9, j = pos.y - hero.y + 8;
    return viewMap_.isInside(i, j, 0) && viewMap_.get(i, j, 0) != 0;
}

void World::setPlayer(Thing* hero)
{
    player_ = hero;
    // Must follow the assignment, since refreshView reads player_.
    refreshView();
}

bool World::isCastleTile(unsigned kind)
{
    return (kind >= fairyCastleKind && kind <= knightsCastleKind) ||
           (kind >= fairyCastleGateKind && kind <= knightsCastleGateKind);
}

void World::refreshView()
{
    SimpleMap& view = viewMap_;
    if (view.width() != unsigned(viewWidth) || view.height() != unsigned(viewHeight)) view.resize(viewWidth, viewHeight);
    // Clears the old marks first, so that without a hero the whole view stays 0.
    for (int i = 0; i < viewWidth; ++i)
        for (int j = 0; j < viewHeight; ++j) view.set(i, j, 0, 0);
    if (!player_) return;
    const Coord origin = player_->position().sub(9, 8, 0);
    const Coord eye = origin.add(9, 8, 0);
    auto inside = [this](Coord p) {
        const SimpleMap* level = worldMap_.levelMap(p.z);
        return level && level->isInside(p.x, p.y, p.z);
    };
    std::vector<std::pair<int, int>> castles;
    for (int i = 0; i < viewWidth; ++i)
        for (int j = 0; j < viewHeight; ++j) {
            const Coord w = origin.add(i, j, 0);
            // The bounds test comes first, so cells beyond the map are neither traced nor read and
            // stay 0.
            if (!inside(w) || !hasLineOfSight(worldMap_, eye, w, false)) continue;
            view.set(i, j, 0, 2);
            if (isCastleTile(tileAt(w))) castles.emplace_back(i, j);
        }
    // A castle picture shows whole once one of its cells is seen.
    for (auto [i, j] : castles)
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const Coord w = origin.add(i + dx, j + dy, 0);
                // Only castle cells seen directly are in the list. Those marked here do not spread
                // further, so the reveal reaches at most two cells from a seen one.
                if (inside(w) && isCastleTile(tileAt(w))) view.set(i + dx, j + dy, 0, 2);
            }
}
