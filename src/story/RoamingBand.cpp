// Roaming bands: the overland's chance meetings. A band does not walk; every
// so often its turn puts it eleven cells ahead of the hero, gives it a
// creature that suits the ground and the story, and later grows it to five.
#include "story/GroupTurn.h"

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

namespace {

// 42 entries; 0 is the special draw.
constexpr int bandTypes[42] = {87, 87, 87, 61, 61, 61, 63, 63, 63, 107, 107, 107, 107, 73, 73, 138, 138, 138, 84, 84, 110, 110,
                               110, 110, 124, 124, 124, 130, 130, 130, 182, 182, 96, 96, 118, 118, 81, 81, 0, 0, 0, 0};

struct LevelFaction {
    int level;
    int faction;
};

LevelFaction bandMember(int type)
{
    switch (type) {
    case 87: return {1, 8};
    case 61:
    case 69: return {3, 7};
    case 63: return {4, 7};
    case 107: return {4, 6};
    case 73: return {4, 11};
    case 138: return {3, 4};
    case 84: return {3, 7};
    case 110: return {2, 6};
    case 124: return {5, 3};
    case 130: return {9, 5};
    case 182: return {9, 13};
    case 96: return {4, 2};
    case 118: return {2, 6};
    case 81:
    case 83: return {2, 9};
    case 266: return {40, 7};
    case 39: return {24, 2};
    case 4: return {52, 9};
    default: return {1, 0};
    }
}

bool isWater(const Game& game, Coord c) { return game.insideLevel(c) && game.worldMap()->get(c.x, c.y, c.z) == waterKind; }

// The first draw of a new band; false when the ground or the story gives
// none this turn.
bool createBand(Group& band, Random& rng, Game& game, Coord target, unsigned ground)
{
    if (!flagSet(game, flagRefugeesSpawned) && rng.chancePercent(4)) {
        const Group* sarbeth = game.groups()->byId(sarbethGroup);
        if ((!sarbeth || !sarbeth->isBusy(game.turn())) && !game.heroNearTown()) {
            game.questFlags()->setAt(flagRefugeesSpawned, true);
            band.addMember(refugee1Type, 20, 0, 2);
            band.addMember(refugee2Type, 20, 0, 2);
            return true;
        }
    }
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
        if (target.y > h - 70 && isWater(game, target.add(1, 0, 0)) && isWater(game, target.add(-1, 0, 0)) &&
            isWater(game, target.add(0, 1, 0)) && isWater(game, target.add(0, -1, 0)))
            type = whaleType;
        break;
    }
    default: return false;
    }
    if (type == 0) {
        if (flagSet(game, flagCowsGotCrook) && !flagSet(game, flagCowsSavedOne)) type = cow1Type;
        else if (!flagSet(game, flagScoutMet) && rng.chancePercent(5)) type = scoutType;
        else if (ground == plainKind && !flagSet(game, flagKoboldSpawned) && rng.chancePercent(1)) type = koboldType;
        else return false;
    }
    if ((type == guard14Type && !flagSet(game, flagSultanAggression)) ||
        (type == orc1Type && !flagSet(game, flagOrcsAggression)) || (type == mercenary1Type && !flagSet(game, flagMageAggression)))
        return false;
    LevelFaction lf = bandMember(type);
    if (type == cow1Type) {
        if (rng.coinFlip()) type = cow5Type;
        if (rng.coinFlip()) type = cow3Type;
        lf = {4, 2};
        if (game.turn() > 152000 && rng.coinFlip()) {
            type = enslavedCow1Type;
            lf = {4, 6};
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
    case 96: case 98: case 100:
        t = 96;
        flip(t, 100);
        flip(t, 98);
        break;
    case 118: case 120: flip(t, 120); break;
    case 87: case 88: case 89:
        flip(t, 88);
        flip(t, 89);
        break;
    case 107:
        flip(t, 108);
        flip(t, 109);
        flip(t, 502);
        break;
    case 124:
        flip(t, 125);
        flip(t, 501);
        break;
    case 130:
        flip(t, 131);
        flip(t, 132);
        flip(t, 500);
        break;
    case 182:
        flip(t, 183);
        flip(t, 184);
        flip(t, 504);
        break;
    case 110:
        if (rng.coinFlip()) t = 111;
        else if (rng.coinFlip()) t = 112;
        else if (rng.coinFlip()) t = 113;
        break;
    default: break;
    }
    return t;
}

void growBand(Group& band, Random& rng)
{
    const GroupMember first = band.members.front();
    if (band.members.size() > 4) {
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
    band.wealth += 3 + rng.randInt(4);
    if (band.wealth < std::uint32_t(tuneGroupA())) return;
    band.wealth = 0;
    if (game.heroNearTown()) {
        band.wealth = std::uint32_t(tuneGroupA() - 50);
        return;
    }
    const Coord at = hero->position();
    Coord dir = at;
    dir -= game.heroPreviousPosition();
    dir.clamp(1);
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
    band.position = target;
    if (table.countLiveCreatures(band.id) != 0) return;
    if (band.members.empty()) createBand(band, rng, game, target, ground);
    else growBand(band, rng);
}
