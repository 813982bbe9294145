// Roaming bands: the overland's chance meetings. A band does not walk; every
// so often its turn puts it eleven cells ahead of the hero, gives it a
// creature that suits the ground and the story, and later grows it to five.
#include "story/GroupTurn.h"

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/FactionIds.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

namespace {

// 42 entries; 0 is the special draw.
constexpr int bandTypes[42] = {
    goblin1Type, goblin1Type, goblin1Type,
    wolf1Type, wolf1Type, wolf1Type,
    sabertooth1Type, sabertooth1Type, sabertooth1Type,
    cultist1Type, cultist1Type, cultist1Type, cultist1Type,
    ant1Type, ant1Type,
    skeleton1Type, skeleton1Type, skeleton1Type,
    snake1Type, snake1Type,
    enslaved1Type, enslaved1Type, enslaved1Type, enslaved1Type,
    orc1Type, orc1Type, orc1Type,
    mercenary1Type, mercenary1Type, mercenary1Type,
    guard14Type, guard14Type,
    cow1Type, cow1Type,
    enslavedCow1Type, enslavedCow1Type,
    bunny1Type, bunny1Type,
    0, 0, 0, 0
};

struct LevelFaction {
    int level;
    int faction;
};

// Asked after the ground has replaced the drawn type, so wolf5Type, bunny2Type and whaleType have
// rows too; a type without a row becomes level 1 and neutral.
LevelFaction bandMember(int type)
{
    switch (type) {
    case goblin1Type: return {1, goblinFaction};
    case wolf1Type:
    case wolf5Type: return {3, beastFaction};
    case sabertooth1Type: return {4, beastFaction};
    case cultist1Type: return {4, cultistFaction};
    case ant1Type: return {4, antFaction};
    case skeleton1Type: return {3, undeadFaction};
    case snake1Type: return {3, beastFaction};
    case enslaved1Type: return {2, cultistFaction};
    case orc1Type: return {5, orcFaction};
    case mercenary1Type: return {9, mercenaryFaction};
    case guard14Type: return {9, sultanFaction};
    case cow1Type: return {4, councilFaction};
    case enslavedCow1Type: return {2, cultistFaction};
    case bunny1Type:
    case bunny2Type: return {2, peacefulFaction};
    case whaleType: return {40, beastFaction};
    case scoutType: return {24, councilFaction};
    case koboldType: return {52, peacefulFaction};
    default: return {1, neutralFaction};
    }
}

bool isWater(const Game& game, Coord c) { return game.insideLevel(c) && game.worldMap()->get(c.x, c.y, c.z) == waterKind; }

// The first draw of a new band; false when the ground or the story gives
// none this turn.
bool createBand(Group& band, Random& rng, Game& game, Coord target, unsigned ground)
{
    // Tried before the ground and the type draw. The flag is set as the pair joins, which keeps a
    // second pair from coming.
    if (!flagSet(game, flagRefugeesSpawned) && rng.chancePercent(4)) {
        const Group* sarbeth = game.groups()->byId(sarbethGroup);
        if ((!sarbeth || !sarbeth->isBusy(game.turn())) && !game.heroNearTown()) {
            game.questFlags()->setAt(flagRefugeesSpawned, true);
            band.addMember(refugee1Type, 20, 0, councilFaction);
            band.addMember(refugee2Type, 20, 0, councilFaction);
            return true;
        }
    }
    // Repeated entries are the weights: enslaved1Type comes 4 times in 42, ant1Type 2 in 42, the
    // special draw 4 in 42.
    int type = bandTypes[rng.randInt(42)];
    switch (ground) {
    case iceKind:
        if (type == ant1Type || type == snake1Type) return false;
        if (type == sabertooth1Type && rng.chancePercent(90)) type = wolf5Type;
        else if (type == wolf1Type && rng.chancePercent(70)) type = wolf5Type;
        else if (type == bunny1Type) type = bunny2Type;
        break;
    case desertKind:
        if (type == wolf1Type && rng.chancePercent(90)) type = sabertooth1Type;
        break;
    case plainKind: break;
    case waterKind: {
        const int h = int(game.worldMap()->levelMap(target.z)->height());
        // A whale needs water on all four sides in the level's last rows: with a height of 200, y
        // must be 131 or more. It replaces whatever was drawn, the 0 of the special draw included.
        if (target.y > h - 70 && isWater(game, target.add(1, 0, 0)) && isWater(game, target.add(-1, 0, 0)) &&
            isWater(game, target.add(0, 1, 0)) && isWater(game, target.add(0, -1, 0)))
            type = whaleType;
        break;
    }
    default: return false;
    }
    if (type == 0) {
        // While the first flag is set and the second is not, every special draw is a cow, and
        // neither the scout nor the kobold gets a roll.
        if (flagSet(game, flagCowsGotCrook) && !flagSet(game, flagCowsSavedOne)) type = cow1Type;
        else if (!flagSet(game, flagScoutMet) && rng.chancePercent(5)) type = scoutType;
        else if (ground == plainKind && !flagSet(game, flagKoboldSpawned) && rng.chancePercent(1)) type = koboldType;
        else return false;
    }
    // The test follows the draw, so until its flag is set a type's share of the table yields no
    // band, not another type.
    if ((type == guard14Type && !flagSet(game, flagSultanAggression)) ||
        (type == orc1Type && !flagSet(game, flagOrcsAggression)) || (type == mercenary1Type && !flagSet(game, flagMageAggression)))
        return false;
    LevelFaction lf = bandMember(type);
    if (type == cow1Type) {
        // The second flip overrides the first: cow3Type half the time, cow5Type and cow1Type a
        // quarter each. bandMember is asked before the flips, as it has no row for cow3Type or
        // cow5Type.
        if (rng.coinFlip()) type = cow5Type;
        if (rng.coinFlip()) type = cow3Type;
        lf = {4, councilFaction};
        if (game.turn() > 152000 && rng.coinFlip()) {
            type = enslavedCow1Type;
            lf = {4, cultistFaction};
        }
    }
    band.addMember(type, lf.level, 0, lf.faction);
    return true;
}

// The next member: a variant of the first member's type by coin flips.
int grownType(int t, Random& rng)
{
    auto flip = [&](int& to, int value) {
        if (rng.coinFlip()) to = value;
    };
    switch (t) {
    case cow1Type: case cow3Type: case cow5Type:
        t = cow1Type;
        flip(t, cow5Type);
        flip(t, cow3Type);
        break;
    case enslavedCow1Type: case enslavedCow3Type: flip(t, enslavedCow3Type); break;
    case goblin1Type: case goblin2Type: case goblin3Type:
        flip(t, goblin2Type);
        flip(t, goblin3Type);
        break;
    case cultist1Type:
        // Later flips win: tent3Type 1 in 2, cultist3Type 1 in 4, cultist2Type and cultist1Type 1
        // in 8 each.
        flip(t, cultist2Type);
        flip(t, cultist3Type);
        flip(t, tent3Type);
        break;
    case orc1Type:
        flip(t, orc2Type);
        flip(t, tent2Type);
        break;
    case mercenary1Type:
        flip(t, mercenary2Type);
        flip(t, mercenary3Type);
        flip(t, tent1Type);
        break;
    case guard14Type:
        flip(t, guard15Type);
        flip(t, guard16Type);
        flip(t, tent5Type);
        break;
    case enslaved1Type:
        // Here the first success ends the flipping: enslaved2Type 1 in 2, enslaved3Type 1 in 4,
        // enslaved4Type and the unchanged type 1 in 8 each.
        if (rng.coinFlip()) t = enslaved2Type;
        else if (rng.coinFlip()) t = enslaved3Type;
        else if (rng.coinFlip()) t = enslaved4Type;
        break;
    default: break;
    }
    return t;
}

// The first member is the pattern for level, spot and faction, so the band must not be empty; the
// caller sees to that.
void growBand(Group& band, Random& rng)
{
    const GroupMember first = band.members.front();
    if (band.members.size() > 4) {
        // A full band stays at five, but one led by cow1Type is emptied half the time, and its
        // next due turn draws a new band.
        if (first.type == cow1Type && rng.randInt(2) == 0) band.members.clear();
        return;
    }
    if (first.type == refugee1Type || first.type == refugee2Type || first.type == scoutType || first.type == whaleType)
        return;
    band.addMember(grownType(first.type, rng), first.level, first.spot, first.faction);
}

} // namespace

void roamingBandTurn(Group& band, Random& rng, GroupTable& table)
{
    Game& game = *table.game();
    const Thing* hero = game.player();
    if (!hero || hero->position().z != 0) return;
    // wealth is the band's clock, filled by 3 to 6 a turn: a limit of 450 would take 75 to 150
    // turns. It stands still while the hero is off level 0.
    band.wealth += 3 + rng.randInt(4);
    if (band.wealth < std::uint32_t(tuneGroupA())) return;
    // Spent before the ground is looked at, so a target that fails below costs the whole wait.
    band.wealth = 0;
    if (game.heroNearTown()) {
        // Near a town the clock is set 50 short, so the band tries again after 9 to 17 turns.
        band.wealth = std::uint32_t(tuneGroupA() - 50);
        return;
    }
    const Coord at = hero->position();
    Coord dir = at;
    dir -= game.heroPreviousPosition();
    dir.clamp(1);
    // One time in three the hero's last step is replaced. Both parts come out 0 in a quarter of
    // those cases, and then no band is placed.
    if (rng.randInt(3) == 0) {
        // -1 or 0: the replacement only ever points north or west.
        dir.x = int(rng.randInt(2)) - 1;
        dir.y = int(rng.randInt(2)) - 1;
    }
    if (dir.x == 0 && dir.y == 0) return;
    const Coord target = at.add(11 * dir.x, 11 * dir.y, 11 * dir.z);
    if (!game.insideLevel(target)) return;
    const unsigned ground = game.worldMap()->get(target.x, target.y, target.z);
    if (ground != waterKind && !isTileWalkable(ground, false)) return;
    // The position moves even while creatures of the band are alive; only drawing and growing wait
    // until none are.
    band.position = target;
    if (table.countLiveCreatures(band.id) != 0) return;
    // A refused draw leaves the band empty, so its next due turn draws again.
    if (band.members.empty()) createBand(band, rng, game, target, ground);
    else growBand(band, rng);
}
