// Armies: each acting turn an army earns; without members it musters at
// home and recruits; otherwise it keeps or chooses a target group, marches
// one cell towards it and, standing on it, fights one exchange of the
// battle, which becomes news in the event log.
#include "story/GroupTurn.h"

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/FactionIds.h"
#include "entity/Factions.h"
#include "entity/Thing.h"
#include "game/EventLog.h"
#include "game/Game.h"
#include "game/GroupTable.h"

namespace {

// Only muster asks this. Factions not named here never count as leaderless, so their empty armies
// can always muster again once they have the wealth.
bool leaderDead(Game& game, int faction)
{
    switch (faction) {
    case orcFaction: return flagSet(game, flagShamanDead);
    case undeadFaction: return flagSet(game, flagNecromancerDead);
    case mercenaryFaction: return flagSet(game, flagMageDead);
    case cultistFaction: return flagSet(game, flagBloodtreeDead);
    case sultanFaction: return flagSet(game, flagSultanDead);
    default: return false;
    }
}

// Refills an army without members. The move home comes before the wealth check, so a poor army
// still waits at home while it earns.
void muster(Group& army, Random& rng, GroupTable& table)
{
    Game& game = *table.game();
    if (leaderDead(game, army.faction)) return;
    if (army.homeTargetId != 0)
        if (const Group* home = table.byId(army.homeTargetId)) army.position = home->position;
    if (army.wealth <= 9999) return;
    if (army.id != amazonsGroup && army.id != sarbethGroup) {
        // The division drops the remainder, so the level rises in jumps. If tuneNpcD() were 1000
        // and tuneNpcC() 2, turn 3500 would give 3 * 2 + 5 = 11. From 20 on it stays at 20.
        int level = int(game.turn() / std::uint32_t(tuneNpcD())) * tuneNpcC() + 5;
        if (level > 20) level = 20;
        for (GroupMember& offer : army.offers) offer.level = level;
        // Capacity grows by two per muster and stops at 15 or 16: 13 becomes 15, 14 becomes 16,
        // and neither grows further.
        if (army.capacity <= 14) army.capacity += 2;
    }
    for (int i = 0; i < army.capacity; ++i) army.recruit(rng);
}

// Returns the group to march on, or nullptr when the army's turn is to end without a move. A
// target is normally kept from turn to turn; a draw of 5 out of 60 drops it for a new search, so
// that armies do not cling to one goal for good.
Group* chooseTarget(Group& army, Random& rng, GroupTable& table)
{
    Group* target = nullptr;
    // A target that names an empty slot leads to a new search.
    if (army.targetId != 0 && rng.randInt(60) != 5) target = table.byId(army.targetId);
    if (!target) {
        // An inactive group found this way is given up again by the isActive check below, so such
        // a pick costs the army its turn.
        const bool includeInactive = rng.chancePercent(20);
        target = rng.chancePercent(30) ? table.nearestFriendly(army.id, includeInactive)
                                       : table.nearestHostile(army.id, includeInactive);
        if (target) {
            army.targetId = target->id;
            army.destination = Coord(0, 0, 0);
        }
    }
    // Nothing was found. Three groups take their home as the target, but they set out only on a
    // later turn, since this one ends here.
    if (!target) {
        army.targetId = 0;
        if (army.id == amazonsGroup || army.id == sarbethGroup || army.id == sultanArmyGroup)
            army.targetId = army.homeTargetId;
        army.destination = Coord(0, 0, 0);
        return nullptr;
    }
    if (!table.isActive(target->id)) {
        army.targetId = 0;
        army.destination = Coord(0, 0, 0);
        return nullptr;
    }
    return target;
}

void step(Group& army, Coord s) { army.position = army.position.add(s.x, s.y, s.z); }

// Moves at most one cell. A non-zero destination serves only as a mark that a requested path is
// being followed; the steps always head for goal. With a zero destination the army feels its way
// by free steps.
void march(Group& army, Random& rng, Game& game, Coord goal)
{
    if (army.waitTurns != 0) {
        // The wait shrinks by two a turn without passing below zero: 5 goes to 3, then 1, then 0.
        if (--army.waitTurns != 0) --army.waitTurns;
        return;
    }
    const std::uint32_t now = game.turn();
    if (!army.destination.isZero()) {
        const Coord s = game.pathService()->nextStep(army.position, goal);
        if (s.isZero()) return;
        // Now and then the path is dropped for free steps, but the step already found is still
        // taken this turn.
        if ((army.lastSpawnTurn == 0 || army.lastSpawnTurn + std::uint32_t(tuneGroupWait()) <= now) &&
            rng.chancePercent(1))
            army.destination = Coord(0, 0, 0);
        step(army, s);
        return;
    }
    for (int i = 0; i < 5; ++i) {
        const Coord s = game.freeStepToward(army.position, goal, nullptr, 2);
        if (!s.isZero()) {
            step(army, s);
            return;
        }
    }
    if (rng.randInt(95) == 0) {
        // The army's own position is stored merely to make the destination non-zero, so that the
        // next march follows the requested path.
        army.destination = army.position;
        game.pathService()->requestPath(army.position, goal);
        return;
    }
    // Blocked on every side: it drifts towards the hero.
    const Thing* hero = game.player();
    if (!hero || hero->position().z != army.position.z) return;
    const Coord h = hero->position();
    const Coord s = army.position.distance(h) <= 30.0f ? game.nextPathStep(army.position, h)
                                                        : game.freeStepToward(army.position, h, nullptr, 2);
    if (!s.isZero()) step(army, s);
}

void arrive(Group& army, Random& rng, Game& game, Group& target)
{
    army.destination = Coord(0, 0, 0);
    const std::uint32_t now = game.turn();
    if (army.isBusy(now) || target.isBusy(now)) return;
    // Only relation 3 leads to a fight. An army that chose a friendly group just stays by it until
    // its target changes.
    if (game.sideRelations()->sideRelation(army.faction, target.faction) != 3) return;
    const bool won = army.fight(rng, target);
    if (won && (isWarFaction(army.faction) || (army.faction == sultanFaction && flagSet(game, flagSultanAggression))))
        game.smokeMessage(army.position, 100);
    // The later check wins: if neither side is present after the fight, the event reads as the
    // army's own defeat.
    int kind = eventBattle;
    if (!target.isPresent()) kind = eventDefeated;
    if (!army.isPresent()) kind = eventWasDefeated;
    recordEvent(*game.eventLog(),
                EventRecord(kind, army.position.x, army.position.y, army.position.z, &army, &target));
    if (target.faction == orcFaction && isWarFaction(army.faction)) game.recordStartEvent();
}

} // namespace

// Income comes before the random pauses, so an army that sits out a turn still earns.
void armyTurn(Group& army, Random& rng, GroupTable& table)
{
    Game& game = *table.game();
    if (!table.requirementMet(army)) return;
    if (army.wealth <= 99998) army.wealth += std::uint32_t(factionIncome(army.faction, game, rng) + 1);
    if (army.id == sarbethGroup && flagSet(game, flagMessengerquestGot) && !flagSet(game, flagMessengerquestFinished) &&
        rng.chancePercent(80))
        return;
    if (army.kind == groupArmy && rng.randInt(5) == 2) return;
    // An empty army that is still busy does not muster but goes on to choose a target.
    if (army.members.empty() && !army.isBusy(game.turn())) {
        muster(army, rng, table);
        return;
    }
    Group* target = chooseTarget(army, rng, table);
    if (!target) return;
    if (army.position.distance(target->position) > tuneNpcMinDistance()) march(army, rng, game, target->position);
    else arrive(army, rng, game, *target);
}
