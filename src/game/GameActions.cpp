// The action executor: every deed of the hero and of the creatures.
#include "game/Game.h"

#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "entity/EffectKinds.h"
#include "entity/FactionIds.h"
#include "entity/Factions.h"
#include "entity/MilestoneList.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "map/LineOfSight.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"

#include <algorithm>
#include <array>

// Carries out one action code for the hero or a creature and decides whether the world then takes
// a turn. The code goes to perform, which picks a helper: steps lead to bump for the hero and
// moveCreature for others, while area changes, searches and attacks have their own methods.
// Attacks on creatures are only queued here as records. A helper's result tells perform whether
// the deed counts, and only a deed of the hero that counts runs the world turn and then the
// story's end check.
Coord actionCodeOffset(ActionCode code)
{
    // The order must match the step codes, since the code's distance from actionStepNorthWest is
    // the index: distance 3 gives (-1, 0, 0), one cell west. North is negative y. A code that is
    // no step gives a zero offset.
    static constexpr std::array<Coord, stepActionCount> steps = {Coord(-1, -1, 0), Coord(0, -1, 0), Coord(1, -1, 0),
                                                                 Coord(-1, 0, 0),  Coord(1, 0, 0),  Coord(-1, 1, 0),
                                                                 Coord(0, 1, 0),   Coord(1, 1, 0)};
    return isStepAction(code) ? steps[std::size_t(code - actionStepNorthWest)] : Coord(0, 0, 0);
}

// Holds one result at a time: a later call replaces the cell and its outcome together.
void Game::flash(const char* cell, bool success)
{
    lastFlashCell_ = cell;
    lastFlashSucceeded_ = success;
}

// A null actor stands for the hero. True means the code was handled, not that the deed worked: a
// blocked hero step or a failed attack still answers true but costs no turn. The first check holds
// creatures back too while the hero cannot act.
bool Game::perform(ActionCode code, Thing* actor, Coord where)
{
    if (!heroCanAct() || state_ != SessionState::Playing) return false;
    Thing* hero = player();
    if (!actor) actor = hero;
    if (!actor) return false;
    const bool isHero = actor == hero;
    bool acted = false;
    Random& rng = *random();

    switch (code) {
    case actionStepNorthWest: case actionStepNorth: case actionStepNorthEast: case actionStepWest:
    case actionStepEast: case actionStepSouthWest: case actionStepSouth: case actionStepSouthEast: {
        // The coin is tossed only for a stunned actor, so others draw nothing from the generator
        // here. On success the new direction replaces the chosen one before the offset is looked
        // up.
        if (actor->effects()->hasActive(effectStun) && rng.coinFlip()) {
            const int dx = int(rng.randInt(2)) - 1;
            const int dy = int(rng.randInt(2)) - 1;
            code = actionCodeToward(Coord(dx, dy, 0));
        }
        const Coord offset = actionCodeOffset(code);
        if (isHero) {
            acted = bump(offset, true);
            if (!acted) flash("windrose", false);
        } else if (!actor->effects()->hasActive(effectHold) && !actor->effects()->hasActive(effectRoots)) {
            moveCreature(actor, offset);
        }
        break;
    }
    case actionEnterArea:
        if (!enterArea(actor, where)) return false;
        acted = true;
        break;
    case actionCastScroll:
        // The clamp comes before the unsigned conversion, which would turn -1 into 4294967295.
        if (!actor->castFromScrollSlot(std::uint32_t(std::max(where.x, 0)))) return false;
        acted = true;
        break;
    case actionCastSpell:
        if (!actor->castSpell(where.x)) return false;
        acted = true;
        break;
    case actionWait:
        actor->setPosition(actor->position());
        acted = true;
        if (isHero) flash("wait", true);
        break;
    case actionSearch:
        if (actor->typeId() == heroType) acted = search(actor);
        break;
    case actionAttack:
        acted = attack(actor, actor->target());
        if (isHero) flash("attack", acted);
        break;
    case actionNextTarget:
        // Changing the target leaves acted false, so it costs the hero no turn.
        if (!actor->cycleTarget(false) && isHero) flash("target", false);
        lastDrawnTurn_ = 0;
        break;
    case actionTakePortal:
        if (!takePortal(actor, where)) return false;
        acted = true;
        break;
    default:
        break;
    }

    if (acted && isHero) {
        runWorldTurn();
        checkStoryEnd();
    }
    return true;
}

bool Game::moveCreature(Thing* thing, Coord offset)
{
    if (!thing) return false;
    // No setPosition follows, here or in enterArea: the move itself rests on this call with its
    // last argument true.
    return canMoveTo(thing, thing->position() += offset, true);
}

bool Game::enterArea(Thing* actor, Coord where)
{
    if (!mayEnterLevel(actor, where.z)) return false;
    std::vector<Coord> candidates;
    // The loop adds the centre again, so it holds two of the ten entries. After a fair shuffle it
    // is tried first one time in five, each neighbour one time in ten.
    candidates.push_back(Coord(0, 0, 0));
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) candidates.push_back(Coord(x, y, 0));
    randomShuffle(candidates.begin(), candidates.end(), random()->shuffleFunctor());
    for (Coord offset : candidates) {
        Coord cell = where;
        cell += offset;
        if (!canMoveTo(actor, cell, true)) continue;
        if (actor == player()) {
            updateVisibility();
            world_.setFlag(flagUsedTeleport);
            levelChanged_ = true;
        }
        return true;
    }
    return false;
}

// True means the search costs a turn, even when it finds nothing. Darkness, an assessment and the
// Slithercorm find return false and cost the hero none.
bool Game::search(Thing* actor)
{
    const bool isHero = actor == player();
    actor->setGoal(actionSearch, Coord(0, 0, 0));
    if (actor->effects()->hasActive(effectDarkcloud)) {
        if (isHero) flash("search", false);
        return false;
    }
    Thing* target = actor->target();
    if (target && target->isPerson() && !target->isChestType() && !target->isSpecialFixtureType() &&
        target->typeId() < book1Type) {
        std::string text = "Assessment: ";
        if (actor->relation(target, true) != relationHostile) text += " not hostile,";
        const int diff = int(target->level()) - int(actor->level());
        // The margin widens with the actor's level: at level 10 a target of level 15 is much
        // stronger (5 > 4), while at level 20 one of level 25 counts as equal (5 is within 10).
        const int margin = actor->level() <= 14 ? 4 : actor->level() > 30 ? 20 : 10;
        if (diff < -margin) text += " much weaker,";
        else if (diff > margin) text += " much stronger,";
        else text += " of equal strength, ";
        const unsigned health = target->healthPercent();
        if (health > 70) text += " in good shape. ";
        else if (health > 40) text += " seems weakend. ";
        else text += " seems battered. ";
        message(text);
        return false;
    }

    MilestoneList list;
    list.add(81);
    list.add(82);
    Random& rng = *random();
    const Coord at = actor->position();
    const MetaMap2& map = *worldMap();
    if (at.z == 0) {
        const int n = countNeighboursOfTile(map, at, forestKind);
        // The parity of the last find's turn picks which cells can yield the next one: remainder 1
        // after an even turn, 0 after an odd one. A find on turn 1200 allows another from turn
        // 1701.
        const unsigned parity = lastTreasureTurn_ % 2 == 0 ? 1 : 0;
        if (unsigned(lastTreasureTurn_) + 500 < turn() && (n == 4 || n == 5) &&
            map.getSecond(at.x, at.y, at.z) % 3 == parity) {
            if (Thing* find = things()->create(slithercormType, 1)) find->setPosition(at);
            message("You found Slithercorm!");
            playSound(soundSearchFind, -1, 0);
            actor->experience()->awardFromList(list, rng);
            lastTreasureTurn_ = int(turn());
            return false;
        }
        const Coord east = at.add(1, 0, 0);
        // The cell just west of where createHero places the teacher, kept out of the treasure rule
        // below.
        const Coord glade = regionGrid_.startGlade.add(10, 11, 0);
        if (map.get(at.x, at.y, 0) == plainKind && map.get(east.x, east.y, 0) == graveKind && !(at == glade) &&
            at.distance(regionGrid_.graveyard) > 30.0f && map.getSecond(east.x, east.y, 0) % 30 == 28) {
            // The cell stops being plain, so the test above fails next time and the gold is paid
            // only once.
            worldMap()->set(at.x, at.y, 0, desertKind);
            message("You've found a treasure!");
            actor->money()->add(50000);
        }
    }

    bool found = false;
    const int s = actor->experience()->skill(4);
    // A negative skill must become 0 before it turns unsigned. Skill 10 then gives 30 plus two
    // random draws, and alertness adds 20 and a third draw.
    const unsigned su = unsigned(std::max(s, 0));
    unsigned value = su + 20 + rng.randInt(su) + rng.randInt(su);
    if (actor->effects()->hasActive(effectAlertness)) value += su + su + rng.randInt(su);
    if (SimpleMap* level = worldMap()->levelMap(at.z)) {
        for (unsigned i = 0; i < 100; ++i) {
            Coord p = level->placedObjectPos(i);
            if (p.x == -1) break;
            p.z = at.z;
            // Sight is tested first because restoring changes the level. One object at most is
            // restored per search.
            if (hasLineOfSight(map, at, p, false) && level->restorePlacedObject(i, value)) {
                found = true;
                break;
            }
        }
    }
    if (isHero) {
        flash("search", found);
        if (found) {
            list.add(83);
            list.add(84);
            list.add(85);
            playSound(soundSearchFind, -1, 0);
            actor->experience()->awardFromList(list, rng);
        }
    }
    return true;
}

bool Game::attack(Thing* attacker, Thing* target)
{
    if (!attacker || !target) return false;
    Thing* hero = player();
    // Traps come before the hostility test, so they need not be hostile. The award goes to the
    // hero whoever made the attack.
    if (target->typeId() == trap1Type) {
        if (!attacker->position().isWithinOne(target->position()) || attacker->position().z != target->position().z)
            return false;
        MilestoneList list;
        list.add(87);
        list.add(86);
        if (hero) hero->experience()->awardFromList(list, *random());
        target->setRemoved(true);
        return true;
    }
    if (attacker->relation(target, true) != relationHostile) return false;
    if (target->isDead()) return false;
    if (attacker->effects()->hasActive(effectEnslave) && target->side() == cultistFaction) {
        message("Something prevents you from attacking.");
        return false;
    }
    // A bow wielder never falls through to melee, even beside the target: without sight the attack
    // fails.
    if (attacker->wieldsBow()) {
        if (!inSightOnLevel(attacker->position(), target->position())) return false;
        attacker->setAwake(1);
        // The record is built from pointers to both things, which is why loadThings empties this
        // queue before it clears them.
        attackQueue_.push(AttackRecord(target, attacker, attackRanged));
        return true;
    }
    if (attacker->position().z != target->position().z || !attacker->position().isWithinOne(target->position()))
        return false;
    attackQueue_.push(AttackRecord(target, attacker, attackMelee));
    attacker->setAwake(1);
    return true;
}
