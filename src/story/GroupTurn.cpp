// The driver of the group turn, its gates, the settlements' earning and
// recruiting, and the envoy's walk home.
#include "story/GroupTurn.h"

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/FactionIds.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"

namespace {

// Income stops above this, so 99998 can still grow to 99999. The 200 that returnToGroup adds is
// not held to it.
constexpr std::uint32_t wealthCap = 99998;

} // namespace

// The four factions with an obelisk earn 1 each turn until it is destroyed, then 1 or 0 by coin
// flip. Beasts, hostiles and tentacles flip from the start. The coin is drawn only where it
// decides.
int factionIncome(int faction, Game& game, Random& rng)
{
    int obelisk = -1;
    switch (faction) {
    case orcFaction: obelisk = flagObelisk4Destroyed; break;
    case undeadFaction: obelisk = flagObelisk2Destroyed; break;
    case mercenaryFaction: obelisk = flagObelisk3Destroyed; break;
    case cultistFaction: obelisk = flagObelisk5Destroyed; break;
    case beastFaction:
    case hostileFaction:
    case tentacleFaction: return rng.coinFlip() ? 0 : 1;
    default: return 1;
    }
    return flagSet(game, obelisk) && rng.coinFlip() ? 0 : 1;
}

void runGroupTurns(GroupTable& table, Random& rng)
{
    Game* game = table.game();
    if (!game || !game->player()) return;
    const Coord hero = game->player()->position();
    // Slot 0 is passed over. Spawning comes after the turns, so a group that has just moved makes
    // its members at its new place.
    for (int id = 1; id < int(table.size()); ++id)
        if (Group* g = table.byId(id)) takeGroupTurn(*g, rng, table);
    spawnGroupsNear(table, hero);
}

void takeGroupTurn(Group& group, Random& rng, GroupTable& table)
{
    if (group.id == 0 || group.kind == groupPassive) return;
    // The coin is flipped before the requirement is tested, so a group that fails the requirement
    // still uses up a draw.
    if (group.kind != groupArmyEveryTurn && rng.coinFlip()) return;
    if (!table.requirementMet(group)) return;
    switch (group.kind) {
    case groupRoaming: roamingBandTurn(group, rng, table); break;
    case groupEnvoy: envoyTurn(group, table, rng); break;
    case groupStronghold:
    case groupDen:
    case groupIngredientSpot: settlementTurn(group, rng, table); break;
    case groupArmy:
    case groupArmyEveryTurn: armyTurn(group, rng, table); break;
    default: break;
    }
}

void settlementTurn(Group& group, Random& rng, GroupTable& table)
{
    Game& game = *table.game();
    // The list is also empty while all members stand in the world as things, so Relem's fall needs
    // a strength level of zero as well.
    if (group.kind == groupStronghold && group.members.empty()) {
        // An emptied stronghold never recruits again; Relem's fall is noted.
        if (group.id == relemGroup && !flagSet(game, flagRelemDown) && rng.chancePercent(10) &&
            table.strengthLevel(relemGroup) == 0)
            game.questFlags()->setAt(flagRelemDown, true);
        return;
    }
    if (group.wealth <= wealthCap) group.wealth += std::uint32_t(factionIncome(group.faction, game, rng));
    if (group.offers.empty()) return;
    // spawnGroupsNear renews the spawn turn on each pass with the hero in range, so recruiting
    // waits until he has been gone for a while. With a wait of 100 and a last spawn at turn 500,
    // it resumes at turn 600.
    if (group.lastSpawnTurn != 0 && group.lastSpawnTurn + std::uint32_t(tuneNpcWaitB()) > game.turn()) return;
    if (group.wealth <= 99) return;
    if ((group.kind == groupDen || group.kind == groupIngredientSpot) && rng.randInt(15) != 1) return;
    // A spot with nothing left alive or listed must pass both draws, about one chance in 15 times
    // 5, or 75.
    if (group.kind == groupIngredientSpot && table.countLiveCreatures(group.id) + int(group.members.size()) == 0 &&
        rng.randInt(5) != 1)
        return;
    group.recruit(rng);
}

void envoyTurn(Group& group, GroupTable& table, Random& rng)
{
    Game& game = *table.game();
    if (flagSet(game, flagSultanAggression)) return;
    const Group* home = table.byId(group.homeTargetId);
    if (!home) return;
    // Until the envoy is near home a turn is one step and nothing else; the sultan's decision
    // below waits for the arrival.
    if (group.position.distance(home->position) > tuneNpcMinDistance()) {
        const Coord step = game.freeStepToward(group.position, home->position, nullptr, 2);
        group.position = group.position.add(step.x, step.y, step.z);
        return;
    }
    const std::uint32_t now = game.turn();
    if (home->isBusy(now) || group.isBusy(now)) return;
    if (game.player() && game.player()->position().z == 55) return;
    // Tested before the draw, so a sultan who already assists cannot turn hostile here; the
    // envoy's list is emptied instead.
    if (flagSet(game, flagSultanAssist)) {
        group.members.clear();
        return;
    }
    // About two turns in three go on to set the flag, which ends envoyTurn at its first test from
    // then on.
    if (rng.randInt(3) == 0) return;
    game.questFlags()->setAt(flagSultanAggression, true);
}

void StoryGroupRules::runTurns(Game& game, Random& rng)
{
    // Binding comes first because runGroupTurns does nothing when the table has no game.
    game.groups()->bind(&game);
    runGroupTurns(*game.groups(), rng);
}

void StoryGroupRules::spawnNear(Game& game, Coord heroPosition)
{
    game.groups()->bind(&game);
    spawnGroupsNear(*game.groups(), heroPosition);
}

bool StoryGroupRules::returnToGroup(Game& game, Thing& thing, Coord heroPosition, FoldHint& hint)
{
    // The leading :: picks the free function; without it the name would find this member.
    return ::returnToGroup(*game.groups(), thing, heroPosition, &hint);
}

bool StoryGroupRules::groupChanged(Game& game, std::uint32_t group, GroupView& view)
{
    return foldViewChanged(*game.groups(), group, view);
}

StoryGroupRules& storyGroupRules()
{
    static StoryGroupRules rules;
    return rules;
}

bool flagSet(Game& game, int flag) { return game.questFlags()->at(flag) != 0; }
