#pragma once
// The world's population outside the hero's sight: towns, dens, bands,
// armies and a few story groups, each a record in a numbered slot of the
// session's 286-slot table. A group's members are type and level entries,
// not things; they become things only near the hero (the story's group
// rules make and fold them).
//
// The records live with the session, below the story, because the world
// generator and the site builders fill them and the session's own rules
// (score, story timers, save) read them; what groups do each turn is the
// story's (GroupRules).
#include "core/Coord.h"
#include "entity/QuestFlags.h"
#include "game/GroupIds.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class Game;
class Random;
class SaveReader;
class SaveWriter;

// One entry of a member list or an offer list.
struct GroupMember {
    int type = 0;
    int level = 1;  // the sum over a group's members is its strength
    int spot = 0;   // spawn tag of the group's level; 0 none
    int faction = 0;  // 15: the group's own faction
    int value = 100;  // 100 for a member; the price of an offer
    Coord lastPosition{-1, -1, 0};  // where it stood when it folded back

    GroupMember() = default;
    GroupMember(int type, int level, int spot, int faction, int value)
        : type(type), level(level), spot(spot), faction(faction), value(value)
    {
    }
};

// The faction value a member carries for "the group's own".
constexpr int ownFaction = 15;

// Group kinds.
enum GroupKind : int {
    groupPassive = 0,
    groupArmy = 1,
    groupRoaming = 2,
    groupStronghold = 3,
    groupEnvoy = 4,
    groupDen = 5,
    groupIngredientSpot = 6,
    groupArmyEveryTurn = 7,
};

class Group {
public:
    Group() = default;
    Group(int id, int x, int y, int z, int scatter, float spawnRadius, float despawnRadius);

    int id = 0;  // slot 1..285; 0 an empty slot
    Coord position;
    std::string name;
    int scatter = 5;
    float spawnRadius = 25.0f;
    float despawnRadius = 30.0f;
    int levelId = -1;  // -1 an overland group, else the level it is bound to
    std::uint32_t lastSpawnTurn = 0;  // last made or last in the hero's reach; 0 never
    int faction = 0;
    int kind = groupPassive;
    std::uint32_t wealth = 10000;  // money for recruiting; a roaming band's counter
    Coord saved;  // kept by the save file, read by nothing else
    QuestFlagName requiredFlag;  // while set and the flag is not, the group sleeps
    std::list<GroupMember> members;
    std::vector<GroupMember> offers;
    int capacity = 10;
    int homeTargetId = 0;
    int targetId = 0;
    Coord destination;  // not zero while an army follows a requested path
    int waitTurns = 0;

    void addMember(int type, int level, int spot, int faction);
    // Dropped unless 1 <= level <= 99 and 99 <= price <= 9999.
    void addOffer(int type, int price, int level, int spot, int faction);
    bool isPresent() const { return id != 0 && !members.empty(); }
    int strength() const;
    bool hasMemberOfType(int type) const;
    // Near the hero within the last 200 turns: armies leave it alone.
    bool isBusy(std::uint32_t now) const;
    // Buys at most one member from the offers.
    void recruit(Random& rng);
    // One battle exchange; true when this group won it.
    bool fight(Random& rng, Group& other);
    // One member from the first or the last place, unless it is protected.
    void loseMember(Random& rng);
};

class GroupTable {
public:
    static constexpr int slotCount = 286;
    // The largest member or offer list a save block may hold: far above
    // what recruiting and bands reach, so only damaged files hit it.
    static constexpr std::uint32_t maxListEntries = 10000;

    GroupTable() = default;

    // 286 empty slots. Sized once: the records never move afterwards, so
    // pointers to them (the event log's) stay good for the game's life.
    void reset(Game* game);
    void bind(Game* game) { game_ = game; }
    Game* game() const { return game_; }
    // Copies the record into the slot of its id (0..285; others ignored).
    void assign(const Group& group);
    // Empties the slot of id (others ignored).
    void remove(int id);
    Group* byId(int id);
    const Group* byId(int id) const;
    std::size_t size() const { return slots_.size(); }

    int countLiveCreatures(int id) const;
    bool hasLiveCreature(int id) const;
    bool requirementMet(const Group& g) const;
    bool isActive(int id) const;
    int strengthLevel(int id) const;
    int allianceStrength() const;
    // The target search of armies: the nearest group in the relation
    // (0 any) to the asking group, with a draw stable for 3000 turns.
    Group* nearestGroup(int id, int relation, bool includeInactive);
    Group* nearestHostile(int id, bool includeInactive);
    Group* nearestFriendly(int id, bool includeInactive);

    void save(SaveWriter& out) const;
    // Overlays the saved values on the rebuilt records; false on a damaged
    // block (the records read so far stay). Once the whole block is read,
    // the ingredient spots it does not name are emptied: the rebuild makes
    // every spot, the saved game had only those it found a place for.
    bool load(SaveReader& in);

    // Everything a world build gave the groups that a save keeps or play
    // leaves alone, for the world hash.
    std::uint64_t hash(std::uint64_t seed) const;

private:
    std::vector<Group> slots_;
    Game* game_ = nullptr;
};

// The block's tags.
constexpr std::uint32_t groupsStartTag = 19841618;
constexpr std::uint32_t groupsEndTag = 19841648;
constexpr std::uint32_t groupEntryTag = 17171648;
