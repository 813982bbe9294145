// Members become things when the hero comes near, placed where they stood,
// on their spawn tag or near the group, and fold back into members when the
// hero has gone. A member is either a thing or an entry, never both: it
// leaves the list only once it stands in the world, and a thing leaves the
// world only as it goes back on the list.
#include "story/GroupTurn.h"

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/FactionIds.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"

#include <vector>

namespace {

bool isCampTent(int type) { return type >= tent3Type && type <= tent5Type; }

bool onWorldGrid(Coord p) { return p.x >= 0 && p.x <= 511 && p.y >= 0 && p.y <= 511; }

} // namespace

void spawnGroupsNear(GroupTable& table, Coord hero)
{
    Game* game = table.game();
    if (!game) return;
    const std::uint32_t now = game->turn();
    for (int id = 1; id < int(table.size()); ++id) {
        Group* g = table.byId(id);
        if (!g || !table.requirementMet(*g)) continue;
        if (g->levelId != -1) {
            if (hero.z != g->levelId) continue;
            g->lastSpawnTurn = now;
            // Each call places members until one cannot be placed; that one
            // stays listed and is tried again on the next pass.
            std::size_t before = g->members.size() + 1;
            while (!g->members.empty() && g->members.size() < before) {
                before = g->members.size();
                spawnMembers(*g, *game, hero);
            }
            continue;
        }
        if (hero.distance(g->position) > g->spawnRadius) continue;
        g->lastSpawnTurn = now;
        if (g->members.empty()) continue;
        if (g->id == randomEncounterGroup && Random::globalRandInt(15) != 3) {
            const std::size_t n = g->members.size();
            if ((n == 1 && now > 3000) || (n <= 2 && now > 7000)) continue;
        }
        spawnMembers(*g, *game, Coord(0, 0, 0));
    }
}

void spawnMembers(Group& group, Game& game, Coord at)
{
    group.lastSpawnTurn = game.turn();
    const bool advisorsFled = game.questFlags()->at(flagCouncilMembersFlee);
    // Tents that cannot pitch their camp yet stay members, ahead of the rest
    // as they were, but do not hold back the members behind them.
    std::vector<GroupMember> keptTents;
    struct PutBack {
        Group& group;
        std::vector<GroupMember>& tents;
        ~PutBack() { group.members.insert(group.members.begin(), tents.begin(), tents.end()); }
    } putBack{group, keptTents};
    while (!group.members.empty()) {
        const GroupMember m = group.members.front();
        group.members.pop_front();
        if (advisorsFled && (m.type == advisor3Type || m.type == advisor5Type)) continue;
        if (m.type < 1 || m.type > 540) continue;
        // From here a member that cannot be placed goes back where it was.
        auto keep = [&] { group.members.push_front(m); };
        const Coord p = group.levelId != -1 ? at : group.position;
        if (!onWorldGrid(p)) {
            keep();
            return;
        }
        Thing* t = nullptr;
        if (m.lastPosition.x != -1 && group.id != randomEncounterGroup)
            t = game.spawnThing(m.type, m.level, m.lastPosition);
        if (!t && m.spot != 0) t = game.spawnAtTaggedSpot(m.type, m.level, group.levelId, m.spot);
        if (!t) {
            const int scatter = group.levelId != -1 ? 0 : group.scatter;
            if (isCampTent(m.type)) {
                // No camp near a town nor in the hero's sight; the camp's
                // things belong to no group, and once made it ends this pass.
                if (game.nearTown(p) || !spawnAround(group, game, *globalRandom(), m.type, m.level, p)) {
                    keptTents.push_back(m);
                    continue;
                }
                return;
            }
            t = game.spawnNear(m.type, m.level, p, scatter, false);
        }
        if (!t) {
            keep();
            return;
        }
        t->setSide(std::uint32_t(m.faction == ownFaction ? group.faction : m.faction));
        t->setGroupIndex(std::uint32_t(group.id));
    }
}

bool spawnAround(Group&, Game& game, Random& rng, int type, int level, Coord center)
{
    if (game.isInView(center)) return false;
    static constexpr int decor[10] = {fireplace1Type, fireplace2Type, fireplace3Type, fireplace4Type, chest1Type,
                                      chest2Type, chest1Type, chest2Type, chest1Type, chest2Type};
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            if (rng.randInt(3) != 1) continue;
            const int t = rng.chancePercent(65) ? type : decor[rng.randInt(10)];
            const Coord cell = center.add(x, y, 0);
            if (game.isInView(cell)) continue;
            if (Thing* made = game.spawnThing(t, level, cell)) {
                made->setSide(neutralFaction);
                made->setGroupIndex(0);
            }
        }
    return true;
}

namespace {

// The group index comes from the save file too: one that names no group
// counts as none.
const Group* groupOf(const GroupTable& table, std::uint32_t index)
{
    return index < std::uint32_t(GroupTable::slotCount) ? table.byId(int(index)) : nullptr;
}

} // namespace

bool returnToGroup(GroupTable& table, Thing& thing, Coord hero, FoldHint* hint)
{
    // Each answer that keeps the thing says when it can change: the thing's
    // own changes are the container's to notice.
    FoldHint unused;
    FoldHint& when = hint ? *hint : unused;
    when = FoldHint();
    if (thing.typeId() == heroType) return false;
    Game* game = table.game();
    if (!game) {
        when = FoldHint::now();
        return false;
    }
    const Coord at = thing.position();
    Group* g = groupOf(table, thing.groupIndex()) ? table.byId(int(thing.groupIndex())) : nullptr;
    if (!g) {
        if (thing.typeId() == teacherType) return false;
        if (!thing.isIdleLong()) {
            when.idleTurns = thing.idleLimit() + 1 - thing.idleTurns();
            return false;
        }
        if (at.z == hero.z && at.distance(hero) <= 40.0f) {
            when.reach = 40.0f - at.distance(hero);
            when.level = true;
            return false;
        }
        thing.setRemoved(true);
        return true;
    }
    // A dead creature is combat's to clear, not a member to bring back.
    if (thing.isDead()) {
        when = FoldHint::now();
        return false;
    }
    if (at.z != hero.z) {
        const std::uint32_t until = g->lastSpawnTurn + std::uint32_t(tuneGroupWait());
        if (until > game->turn()) {
            when.turn = until;
            when.level = true;
            return false;
        }
    } else {
        // Until the hero leaves his level, inside a level however far.
        when.level = true;
        if (at.z != 0) return false;
        const float d = at.distance(hero);
        if (d < g->despawnRadius) {
            when.reach = g->despawnRadius - d;
            return false;
        }
    }
    const int type = int(thing.typeId());
    if (type == refugee1Type || type == refugee2Type || type == scoutType) {
        if (g->id != randomEncounterGroup) g->wealth += 200;
    } else if (g->id != randomEncounterGroup) {
        GroupMember m(type, int(thing.level()), 0, int(thing.side()), 100);
        if (g->id < firstArmyGroup) m.lastPosition = at;
        g->members.push_back(m);
    }
    thing.setRemoved(true);
    return true;
}

bool foldViewChanged(const GroupTable& table, std::uint32_t group, GroupView& view)
{
    GroupView now;
    now.seen = true;
    if (const Group* g = groupOf(table, group)) {
        now.exists = true;
        now.since = g->lastSpawnTurn;
        now.radius = g->despawnRadius;
    }
    // A later spawn turn or a wider radius only keeps the things longer.
    const bool sooner = !view.seen || now.exists != view.exists ||
                        (now.exists && (now.since < view.since || !(now.radius >= view.radius)));
    view = now;
    return sooner;
}
