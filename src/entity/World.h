#pragma once
// The world of one session as the entity and map rules read it: the things
// and the hero, the turn and the world clock, the world map, the quest flags,
// the side relations, the sound-cue throttle, the places of recent deaths and
// the session's generator. The session owns it; things hold it directly.
//
// What a world cannot answer itself it asks the rules above (SessionRules,
// SpellRules, CreatureRules), given at construction; what it only tells goes to its
// listener, the screens.
#include "core/Coord.h"
#include "core/Random.h"
#include "core/SoundCueThrottle.h"
#include "entity/Factions.h"
#include "entity/QuestFlags.h"
#include "entity/ThingContainer.h"
#include "entity/WorldListener.h"
#include "entity/WorldRules.h"
#include "map/MetaMap2.h"

#include <deque>
#include <string>

class World {
public:
    World(SessionRules& session, SpellRules& spells, CreatureRules& creatures);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Takes over the other world's contents (this one's things are released
    // first) and points its things at this world; this world keeps its own
    // rules and listener.
    World& operator=(World&& other) noexcept;

    SessionRules& session() const { return *session_; }
    SpellRules& spells() const { return *spells_; }
    CreatureRules& creatures() const { return *creatures_; }
    // Never null: until a listener is set, nobody is told.
    WorldListener& listener() const;
    void setListener(WorldListener* listener) { listener_ = listener; }

    // The things of the world on all levels, and the hero among them.
    ThingContainer* things() { return &things_; }
    const ThingContainer* things() const { return &things_; }
    Thing* player() const { return player_; }
    void setPlayer(Thing* hero);

    unsigned turn() const { return turn_; }
    void setTurn(unsigned turn) { turn_ = turn; }
    int worldTime() const { return worldTime_; }
    void setWorldTime(int t) { worldTime_ = t; }

    MetaMap2* worldMap() { return &worldMap_; }
    const MetaMap2* worldMap() const { return &worldMap_; }
    // The tile kind of the world cell.
    unsigned tileAt(Coord pos) const { return worldMap_.get(pos.x, pos.y, pos.z); }

    QuestFlags* questFlags() { return &questFlags_; }
    const QuestFlags* questFlags() const { return &questFlags_; }
    bool flag(int index) const { return questFlags_.at(index) != 0; }
    void setFlag(int index, bool value = true) { questFlags_.setAt(index, value); }

    SideRelations* sideRelations() { return &sideRelations_; }
    const SideRelations* sideRelations() const { return &sideRelations_; }
    SoundCueThrottle* soundCues() { return &soundCues_; }
    // Everything that must repeat for a world seed draws from it.
    Random* random() { return &random_; }

    // Places where things died lately (at most 20, oldest first).
    void rememberPosition(Coord pos);
    bool recentlyVisited(Coord pos) const;

    // Both on one level and in sight of each other.
    bool inSightOnLevel(Coord a, Coord b) const;
    // On the hero's level within the view around the hero, and marked in
    // the view map.
    bool isInView(Coord pos) const;
    // The hero's view: 19 by 17 cells centred on him, 2 where he sees the
    // cell, 0 elsewhere. Whatever moves the hero (or sets another) refreshes
    // it, so it never describes a place he has left.
    static constexpr int viewWidth = 19;
    static constexpr int viewHeight = 17;
    SimpleMap* viewMap() { return &viewMap_; }
    const SimpleMap* viewMap() const { return &viewMap_; }
    void refreshView();
    // Whether the castle kind shows whole once one of its cells is seen.
    static bool isCastleTile(unsigned kind);

    void message(const std::string& text) { listener().message(text); }

private:
    SessionRules* session_;
    SpellRules* spells_;
    CreatureRules* creatures_;
    WorldListener* listener_ = nullptr;
    ThingContainer things_;
    Thing* player_ = nullptr;
    unsigned turn_ = 0;
    int worldTime_ = 0;
    MetaMap2 worldMap_;
    QuestFlags questFlags_;
    SideRelations sideRelations_;
    SoundCueThrottle soundCues_;
    Random random_;
    std::deque<Coord> recentPositions_;
    SimpleMap viewMap_;
};

// For things without a world (tools, tests of a lone thing): the neutral
// answers.
inline bool worldFlag(const World* world, int index) { return world && world->flag(index); }
inline void setWorldFlag(World* world, int index)
{
    if (world) world->setFlag(index);
}
inline unsigned worldTurn(const World* world) { return world ? world->turn() : 0; }
inline void worldMessage(World* world, const std::string& text)
{
    if (world) world->message(text);
}
inline unsigned worldTileAt(const World* world, Coord pos) { return world ? world->tileAt(pos) : 0; }
