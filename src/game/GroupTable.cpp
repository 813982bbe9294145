/*
 * Keeps the world's groups in a table indexed by group id, where a record whose id is 0 marks an
 * empty slot and byId turns it into a null pointer. reset has to size the table first: until then
 * assign and remove ignore each id, and byId finds nothing. A group grows by recruit, which copies
 * an offer into the member list for money, and shrinks by fight through loseMember. Questions
 * about how populated a group is combine its member list with the live things that the session,
 * reached through game_, holds for it. save writes only part of each record, so load needs a table
 * already filled by the world build to overlay.
 */
#include "game/GroupTable.h"

#include "core/Random.h"
#include "core/SaveStream.h"
#include "core/Tuning.h"
#include "entity/EntityTypeTable.h"
#include "entity/FactionIds.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "map/MapHash.h"
#include "map/MetaMap2.h"

#include <cstring>

namespace {

// The alliance's groups, in the order the sum takes them.
constexpr int allianceIds[] = {2, 1, 4, 3, 10, 6, 5, 73};

// How often a draw of a type the group already has is kept: 1 in M.
unsigned repeatChance(int type)
{
    // A result of 0 means that no limit applies; recruit then skips its draw altogether.
    switch (type) {
    case peasant2Type: return 40;
    case peasant1Type: case peasant3Type: case peasant4Type:
    case woman1Type: case woman2Type: case woman3Type: case woman4Type: case woman5Type: case woman6Type:
    case man1Type: case man2Type: case man3Type: case man4Type: case man5Type: case man6Type: case man7Type:
    case beggarType:
    case refugee1Type: case refugee2Type: case refugee3Type: case refugee4Type:
    case refugee5Type: case refugee6Type: case refugee7Type:
    case miner1Type: case miner2Type: case sailorType:
        return 20;
    default: return 0;
    }
}

// The order of the values is the file format: readEntry takes them back in the same sequence, so a
// change here needs the same change there.
void writeEntry(SaveWriter& out, const GroupMember& m)
{
    out.writeInt(int(groupEntryTag));
    out.writeInt(m.type);
    out.writeInt(m.level);
    out.writeInt(m.spot);
    out.writeInt(m.faction);
    out.writeInt(m.value);
    out.writeCoord(m.lastPosition);
}

// The bounds of an entry that a file gives, those of a thing's record: a
// member becomes a thing of its type and level when the hero comes near, and
// a thing of level n is dealt its skill points one level at a time.
constexpr int highestEntryType = 540;
constexpr int highestEntryLevel = 10000;

// The stream's state and the ranges are tested once, after the last value, so m may hold unusable
// values when this returns false; load gives up before storing such an entry.
bool readEntry(SaveReader& in, GroupMember& m)
{
    std::uint32_t tag = 0;
    in.readUnsigned(tag);
    if (tag != groupEntryTag) return false;
    m = GroupMember();
    m.type = in.readValue();
    m.level = in.readValue();
    m.spot = in.readValue();
    m.faction = in.readValue();
    m.value = in.readValue();
    in.readCoord(m.lastPosition);
    return in.good() && m.type >= 1 && m.type <= highestEntryType && m.level >= 0 && m.level <= highestEntryLevel &&
           MetaMap2::positionFits(m.lastPosition);
}

// A count read from a block: a list entry takes at least two bytes per value,
// so a count beyond what the rest of the file could hold is damage.
bool readCount(SaveReader& in, std::uint32_t limit, std::uint32_t& n)
{
    in.readUnsigned(n);
    // What remains is measured after the count itself was read: with 100 bytes left, a count of 50
    // passes and 51 is refused, before load builds any list from it.
    return in.good() && n <= limit && std::size_t(n) <= in.remaining() / 2;
}

std::uint64_t mixCoord(std::uint64_t h, Coord c)
{
    h = mixHash(h, std::uint32_t(c.x));
    h = mixHash(h, std::uint32_t(c.y));
    return mixHash(h, std::uint32_t(c.z));
}

// The length goes in before the characters, so that the end of one text and the start of the next
// value cannot be shifted against each other unnoticed.
std::uint64_t mixText(std::uint64_t h, const std::string& s)
{
    h = mixHash(h, s.size());
    for (unsigned char c : s) h = mixHash(h, c);
    return h;
}

// Mixes the bit pattern, not a rounded number, so the smallest change of a radius shows in the
// hash; memcpy is the well-defined way to read those bits.
std::uint64_t mixFloat(std::uint64_t h, float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return mixHash(h, bits);
}

std::uint64_t mixEntry(std::uint64_t h, const GroupMember& m)
{
    h = mixHash(h, std::uint32_t(m.type));
    h = mixHash(h, std::uint32_t(m.level));
    h = mixHash(h, std::uint32_t(m.spot));
    h = mixHash(h, std::uint32_t(m.faction));
    h = mixHash(h, std::uint32_t(m.value));
    return mixCoord(h, m.lastPosition);
}

} // namespace

// ---------------------------------------------------------------- Group

Group::Group(int id, int x, int y, int z, int scatter, float spawnRadius, float despawnRadius)
    : id(id), position(x, y, z), scatter(scatter), spawnRadius(spawnRadius), despawnRadius(despawnRadius)
{
}

// New members join at the back, which matters to loseMember, as it takes from either end.
void Group::addMember(int type, int level, int spot, int faction)
{
    members.emplace_back(type, level, spot, faction, 100);
}

void Group::addOffer(int type, int price, int level, int spot, int faction)
{
    // One unsigned comparison tests both ends of a range: level 0 minus 1 wraps to a huge number
    // and is dropped like level 100, while a price of 9999 gives 9900 and just passes.
    if (unsigned(level) - 1u > 98u || unsigned(price) - 99u > 9900u) return;
    offers.emplace_back(type, level, spot, faction, price);
}

int Group::strength() const
{
    int sum = 0;
    for (const GroupMember& m : members) sum += m.level;
    return sum;
}

bool Group::hasMemberOfType(int type) const
{
    for (const GroupMember& m : members)
        if (m.type == type) return true;
    return false;
}

bool Group::isBusy(std::uint32_t now) const
{
    // The test for 0 keeps a group that was never made from counting as busy in the first turns.
    // With a cooldown of 200 and a last spawn at turn 1000, the group is busy through turn 1199
    // and free at 1200.
    return lastSpawnTurn != 0 && lastSpawnTurn + std::uint32_t(tuneNpcCooldown()) > now;
}

// Draws offers until one is kept, then pays for it. Types the group already has may be turned
// down, which holds down duplicates; if all 50 draws are turned down, the last one drawn is still
// taken. The offer stays in the list and can be bought again.
void Group::recruit(Random& rng)
{
    // A negative capacity counts as 0; cast directly to an unsigned size it would become a huge
    // limit.
    if (members.size() >= std::size_t(capacity < 0 ? 0 : capacity) || offers.empty()) return;
    const GroupMember* taken = nullptr;
    for (int draw = 0; draw < 50; ++draw) {
        // A single offer is taken without a draw, so it uses up no random number here; adding one
        // would shift the results that follow from the same generator.
        taken = &offers[offers.size() == 1 ? 0 : rng.randInt(unsigned(offers.size()))];
        // A merchant type already present is kept 1 time in 5 in the two named groups and 1 in 15
        // elsewhere.
        if (isMerchantType(taken->type) && hasMemberOfType(taken->type) &&
            rng.randInt(id == relemGroup || id == kathiresGroup ? 5 : 15) != 0)
            continue;
        const unsigned m = repeatChance(taken->type);
        if (m != 0 && hasMemberOfType(taken->type) && rng.randInt(m) != 0) continue;
        break;
    }
    // A pick the group cannot afford ends the call; no cheaper offer is tried. A price equal to
    // the wealth is paid and leaves 0.
    if (std::uint32_t(taken->value) > wealth) return;
    wealth -= std::uint32_t(taken->value);
    addMember(taken->type, taken->level, taken->spot, taken->faction);
}

// Each side rolls from 1 to its strength and a tie goes to this group. Strength 10 against 5 wins
// 40 of the 50 possible pairs. The loser gives up at most one member, whatever the difference.
bool Group::fight(Random& rng, Group& other)
{
    const unsigned a = rng.randInt(unsigned(strength())) + 1;
    const unsigned b = rng.randInt(unsigned(other.strength())) + 1;
    if (a < b) {
        loseMember(rng);
        return false;
    }
    other.loseMember(rng);
    return true;
}

void Group::loseMember(Random& rng)
{
    if (!isPresent()) return;
    const bool first = rng.coinFlip();
    const int type = first ? members.front().type : members.back().type;
    // A protected member at the chosen end cancels the loss; it is not passed on to another
    // member.
    if (type == paladinaType || type == blackKnightType || type == antareTheWitchType) return;
    // This type falls only on a roll of 0, one time in 9.
    if (type == apprentice3Type && rng.randInt(9) != 0) return;
    if (first) members.pop_front();
    else members.pop_back();
}

// ---------------------------------------------------------------- GroupTable

void GroupTable::reset(Game* game)
{
    game_ = game;
    const Group empty(0, 0, 0, 0, 5, 25.0f, 30.0f);
    // Only a table of the wrong size is rebuilt. Later resets overwrite the records in place, so a
    // pointer to a slot stays valid but then shows an empty group.
    if (slots_.size() != std::size_t(slotCount)) {
        slots_.clear();
        slots_.resize(std::size_t(slotCount), empty);
        return;
    }
    for (Group& g : slots_) g = empty;
}

// Overwrites the whole slot, lists included. The slot number is taken from the record, which keeps
// index and id equal, as byId expects.
void GroupTable::assign(const Group& group)
{
    if (group.id < 0 || group.id >= int(slots_.size())) return;
    slots_[std::size_t(group.id)] = group;
}

void GroupTable::remove(int id)
{
    if (id < 0 || id >= int(slots_.size())) return;
    slots_[std::size_t(id)] = Group(0, 0, 0, 0, 5, 25.0f, 30.0f);
}

Group* GroupTable::byId(int id)
{
    if (id < 0 || id >= int(slots_.size()) || slots_[std::size_t(id)].id == 0) return nullptr;
    return &slots_[std::size_t(id)];
}

const Group* GroupTable::byId(int id) const
{
    // The cast is sound because the other overload changes nothing, and the result is const again
    // for the caller.
    return const_cast<GroupTable*>(this)->byId(id);
}

// Counts each thing of the group that is not marked removed, without the type test that
// hasLiveCreature makes.
int GroupTable::countLiveCreatures(int id) const
{
    if (!game_) return 0;
    const std::vector<Thing*>* things = game_->things()->thingsOfGroup(std::uint32_t(id));
    if (!things) return 0;
    int n = 0;
    for (const Thing* t : *things)
        if (!t->isRemoved()) ++n;
    return n;
}

bool GroupTable::hasLiveCreature(int id) const
{
    if (!game_) return false;
    const std::vector<Thing*>* things = game_->things()->thingsOfGroup(std::uint32_t(id));
    if (!things) return false;
    for (const Thing* t : *things)
        if (!t->isRemoved() && isCreatureType(int(t->typeId()))) return true;
    return false;
}

bool GroupTable::requirementMet(const Group& g) const
{
    // A group without a required flag passes even when no game is bound; one with a flag then
    // fails.
    return g.requiredFlag.empty() || (game_ && game_->questFlags()->at(g.requiredFlag.index()) != 0);
}

bool GroupTable::isActive(int id) const
{
    const Group* g = byId(id);
    if (!g || !requirementMet(*g)) return false;
    // With an empty member list a group still counts as active while one of its creatures is alive
    // in the world.
    return !g->members.empty() || hasLiveCreature(id);
}

int GroupTable::strengthLevel(int id) const
{
    const Group* g = byId(id);
    if (!g || !requirementMet(*g)) return 0;
    // Heads are counted here, not levels: 2 live things and 5 members make 7, which gives step 3.
    const int n = countLiveCreatures(id) + int(g->members.size());
    if (n == 0) return 0;
    if (n <= 3) return 1;
    if (n <= 6) return 2;
    if (n <= 10) return 3;
    return 4;
}

int GroupTable::allianceStrength() const
{
    int sum = 0;
    // Wealth counts one point per full 500, so 1499 adds 2. Empty slots add nothing, and required
    // flags are not looked at.
    for (int id : allianceIds)
        if (const Group* g = byId(id)) sum += int(g->members.size()) + int(g->wealth / 500) + countLiveCreatures(id);
    return sum;
}

Group* GroupTable::nearestGroup(int id, int relation, bool includeInactive)
{
    const Group* asker = byId(id);
    if (!asker || !game_) return nullptr;
    float best = 10000.0f;
    Group* found = nullptr;
    // The seed changes only every 3000 turns: turns 6000 to 8999 all use 2. The local generator
    // also leaves the game's own random sequence untouched.
    Random pick(game_->turn() / 3000);
    const SideRelations& sides = *game_->sideRelations();
    for (Group& c : slots_) {
        // Each candidate that passes the filters uses one draw below, so a group that drops out
        // changes the draws of those after it, even within the same 3000 turns.
        if (c.id == 0 || c.id == torcuanGroup || c.id >= firstArmyGroup || c.id == id) continue;
        if (c.position.z != 0 || c.levelId != -1 || c.faction == neutralFaction) continue;
        if (!includeInactive && !isActive(c.id)) continue;
        if (relation != 0 && sides.sideRelation(c.faction, asker->faction) != relation) continue;
        if (c.faction == beastFaction || c.faction == goblinFaction || c.faction == peacefulFaction ||
            c.faction == antFaction || c.faction == tentacleFaction)
            continue;
        // The draw adds 0 to 49 to the distance, so a farther group can win: 120 plus 10 beats 100
        // plus 40. An equal score goes to the later slot, and a score above 10000 is never chosen.
        const float score = asker->position.distance(c.position) + float(pick.randInt(50));
        if (score <= best) {
            best = score;
            found = &c;
        }
    }
    return found;
}

Group* GroupTable::nearestHostile(int id, bool includeInactive)
{
    // This group ignores distance and relation; the result is null if the second choice has an
    // empty slot.
    if (id == blackKnightGroup) return isActive(nerautaGroup) ? byId(nerautaGroup) : byId(relemGroup);
    return nearestGroup(id, 3, includeInactive);
}

Group* GroupTable::nearestFriendly(int id, bool includeInactive)
{
    return nearestGroup(id, 1, includeInactive);
}

void GroupTable::save(SaveWriter& out) const
{
    out.writeInt(int(groupsStartTag));
    // load needs the number of records before the first of them, so the used slots are counted in
    // a pass of their own.
    int used = 0;
    for (const Group& g : slots_)
        if (g.id != 0) ++used;
    out.writeInt(used);
    for (const Group& g : slots_) {
        if (g.id == 0) continue;
        out.writeInt(g.id);
        out.writeCoord(g.position);
        out.writeInt(int(g.lastSpawnTurn));
        out.writeInt(int(g.wealth));
        out.writeCoord(g.saved);
        out.writeCoord(g.destination);
        // What an army's turns change besides the above: without them a
        // loaded army forgets its target and the capacity it grew to, and
        // the loaded game goes on other than the saved one.
        out.writeInt(g.targetId);
        out.writeInt(g.capacity);
        out.writeInt(g.waitTurns);
        out.writeInt(int(g.members.size()));
        for (const GroupMember& m : g.members) writeEntry(out, m);
        out.writeInt(int(g.offers.size()));
        for (const GroupMember& m : g.offers) writeEntry(out, m);
    }
    out.writeInt(int(groupsEndTag));
}

bool GroupTable::load(SaveReader& in)
{
    std::uint32_t tag = 0;
    in.readUnsigned(tag);
    if (tag != groupsStartTag) return false;
    std::uint32_t n = 0;
    if (!readCount(in, std::uint32_t(slotCount), n)) return false;
    std::vector<bool> named(slots_.size(), false);
    for (std::uint32_t i = 0; i < n; ++i) {
        // An id whose slot the world build left empty fails the load, because the file lacks the
        // name, faction, radii and other fields such a record would need.
        Group* g = byId(in.readValue());
        if (!g || !in.good()) return false;
        named[std::size_t(g->id)] = true;
        in.readCoord(g->position);
        in.readUnsigned(g->lastSpawnTurn);
        in.readUnsigned(g->wealth);
        in.readCoord(g->saved);
        in.readCoord(g->destination);
        // The rules step and measure from these (the saved position only
        // goes back into the file).
        if (!MetaMap2::positionFits(g->position) || !MetaMap2::positionFits(g->destination)) return false;
        // A file of the first version has no army state: the group keeps
        // what the rebuilt world gave it.
        if (in.formatVersion() != 1) {
            const int target = in.readValue();
            const int capacity = in.readValue();
            const int wait = in.readValue();
            // Checked before anything is stored, so a bad value leaves this group's target,
            // capacity and wait as they were.
            if (!in.good() || target < 0 || target >= slotCount || capacity < 0 ||
                std::uint32_t(capacity) > maxListEntries || wait < 0)
                return false;
            g->targetId = target;
            g->capacity = capacity;
            g->waitTurns = wait;
        }
        std::uint32_t m = 0;
        if (!readCount(in, maxListEntries, m)) return false;
        // The world build may already have filled the list; the saved entries replace those, they
        // do not add to them.
        g->members.clear();
        for (std::uint32_t j = 0; j < m; ++j) {
            GroupMember entry;
            if (!readEntry(in, entry)) return false;
            g->members.push_back(entry);
        }
        if (!readCount(in, maxListEntries, m)) return false;
        g->offers.clear();
        for (std::uint32_t j = 0; j < m; ++j) {
            GroupMember entry;
            if (!readEntry(in, entry)) return false;
            g->offers.push_back(entry);
        }
    }
    in.readUnsigned(tag);
    if (!in.good() || tag != groupsEndTag) return false;
    // Runs only after the end tag was found, so a damaged block does not empty any spot. Removing
    // a slot that is already empty changes nothing.
    for (int id = firstIngredientSpotId; id <= lastIngredientSpotId && id < int(slots_.size()); ++id)
        if (!named[std::size_t(id)]) remove(id);
    return true;
}

// The result depends on the slot order and on the order of the fields, so rearranging these lines
// changes the hash of an unchanged world. The saved position and the wait turns are left out.
std::uint64_t GroupTable::hash(std::uint64_t h) const
{
    for (const Group& g : slots_) {
        if (g.id == 0) continue;
        h = mixHash(h, std::uint32_t(g.id));
        h = mixCoord(h, g.position);
        h = mixText(h, g.name);
        h = mixHash(h, std::uint32_t(g.scatter));
        h = mixFloat(h, g.spawnRadius);
        h = mixFloat(h, g.despawnRadius);
        h = mixHash(h, std::uint32_t(g.levelId));
        h = mixHash(h, g.lastSpawnTurn);
        h = mixHash(h, std::uint32_t(g.faction));
        h = mixHash(h, std::uint32_t(g.kind));
        h = mixHash(h, g.wealth);
        h = mixText(h, g.requiredFlag);
        h = mixHash(h, std::uint32_t(g.capacity));
        h = mixHash(h, std::uint32_t(g.homeTargetId));
        h = mixHash(h, std::uint32_t(g.targetId));
        h = mixCoord(h, g.destination);
        // The size marks where the members end and the offers begin, so an entry moved from one
        // list to the other changes what is mixed.
        h = mixHash(h, g.members.size());
        for (const GroupMember& m : g.members) h = mixEntry(h, m);
        h = mixHash(h, g.offers.size());
        for (const GroupMember& m : g.offers) h = mixEntry(h, m);
    }
    return h;
}
