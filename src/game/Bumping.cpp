// Bumping: each step of the hero is a bump into the cell ahead; and the two
// rules every mover obeys, whether a cell may be entered and the story
// gates in front of levels.
#include "game/Game.h"

#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "entity/EntityTypeTable.h"
#include "entity/FactionIds.h"
#include "entity/Factions.h"
#include "entity/LootPickers.h"
#include "entity/MilestoneList.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/EffectKinds.h"
#include "entity/EntityType.h"
#include "entity/TypeIds.h"
#include "game/SessionListener.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <array>

namespace {

// The grave's second map value modulo 30 picks the entry, so the array length and that modulus
// must change together; a larger modulus would read past the end.
const std::array<const char*, 30> tombstoneTexts = {
    "The inscription is not legible anymore.", "Norka", "Yiomar", "Onbethil", "Glysen", "Yaron", "Reyenni", "Torey",
    "Litarit", "Mortikar", "Rayazod", "Tsuenor", "Purten", "Walrasi", "Raimayor", "Jugiro", "Fretor", "Feanura", "Rathi",
    "Terquori", "Raseon", "Schmineon", "Avandaris", "Yujen", "Refrodir", "Quenmark", "Tiamint", "Fennimar", "Starnton",
    "Sophros"};

// Asked before the hero takes a portal or walks onto a free cell. bumpThing does not ask it, so a
// held hero can still attack or talk to a neighbour.
bool heldInPlace(const Thing* t)
{
    return t->effects()->hasActive(effectHold) || t->effects()->hasActive(effectRoots);
}

Coord plus(Coord a, Coord b)
{
    return a += b;
}

Coord minus(Coord a, Coord b)
{
    return a -= b;
}

Coord turned(Coord step, int eighths)
{
    step.rotateDirection(eighths);
    return step;
}

} // namespace

// A level number without a map gives false here, so callers can pass a computed cell unchecked and
// must ask this before they read its tile.
bool Game::insideLevel(Coord p) const
{
    const SimpleMap* level = worldMap()->levelMap(p.z);
    return level && level->isInside(p.x, p.y, p.z);
}

// True means the bump used up the hero's turn, false that it cost nothing. The tests run from the
// ground to its occupant: portal, then wall, then whoever stands there, then the plain step.
bool Game::bump(Coord offset, bool trySideSteps)
{
    Thing* hero = player();
    if (!hero) return false;
    const Coord from = hero->position();
    // Stored before any test, so even a refused bump updates it. switchFloor later subtracts it
    // from the new cell to learn which way the hero came.
    heroPreviousPosition_ = from;
    const Coord target = plus(from, offset);
    if (!insideLevel(target)) return false;
    const unsigned kind = world_.tileAt(target);

    if (isPortalTile(int(kind))) {
        // Pulling against the hold still costs the turn, both here and on free ground below.
        if (heldInPlace(hero)) return true;
        if (!takePortal(hero, target)) return false;
        checkTeacherDeath(true);
        updateVisibility();
        return true;
    }
    checkTeacherDeath(true);
    // Water on level 126 skips the wall test so that a creature in it can be bumped from the
    // shore. An empty water cell there is refused further down, without using a turn.
    const bool water126 = kind == waterKind && target.z == 126;
    // A nonzero switchActionsA lets the hero through tiles he could not enter; the same switch
    // opens the story gates in mayEnterLevel.
    if (!water126 && !hero->canEnterTile(int(kind)) && switchActionsA() == 0)
        return bumpWall(offset, target, kind, trySideSteps);

    // Chests, fixtures, traps and acid are found by this lookup too, which is why bumpThing sorts
    // them out before it asks about relations.
    Thing* t = things()->findAt(target, kindCreature);
    if (!t) {
        if (water126) return false;
        if (heldInPlace(hero)) return true;
        hero->setPosition(target);
        updateVisibility();
        const unsigned second = worldMap()->getSecond(target.x, target.y, target.z);
        if (target.z == 5 && kind == caveFloorKind && second != 0) switchFloor(target, second);
        return true;
    }
    return bumpThing(t, target);
}

// The wall itself never uses a turn. Wells and graves end the bump at once with false, and true
// can only come from one of the side steps at the end.
bool Game::bumpWall(Coord offset, Coord target, unsigned kind, bool trySideSteps)
{
    Thing* hero = player();
    if (kind == farmDecorationKind || kind == townWellKind) {
        hero->eat(3, false);
        playSound(soundDrink, -1, 0);
        lastDrawnTurn_ = 0;
        return false;
    }
    // No return follows, so after the message the bump goes on to the side steps like one into a
    // plain wall.
    if (kind == underworldCastleGateKind) message("The gate of the castle is closed.");
    if (kind == graveKind) {
        // Tested before the graveyard distance, so this one cell keeps its own text wherever the
        // graveyard lies.
        if (target == regionGrid_.startGlade.add(11, 11, 0)) {
            message("This is the grave of Atharus, your teacher.");
        } else if (target.distance(regionGrid_.graveyard) < 30.0f) {
            message("The inscription is not legible anymore.");
        } else {
            // A second value of 33 gives entry 3, so the stone reads "Onbethil".
            const unsigned entry = worldMap()->getSecond(target.x, target.y, target.z) % 30;
            message(std::string("The tombstone reads: ") + tombstoneTexts[entry] + ".");
        }
        return false;
    }
    if (!trySideSteps) return false;
    // The two neighbouring directions are tried in random order, so the hero favours neither side:
    // a blocked step (1, 0) becomes (1, 1) or (1, -1). Passing false for trySideSteps keeps these
    // bumps from branching again.
    const int d = random()->coinFlip() ? 1 : -1;
    if (bump(turned(offset, d), false)) return true;
    return bump(turned(offset, -d), false);
}

// Objects are handled by type first, and only what is left is judged by its relation to the hero.
// The result has the meaning it has in bump: true when the turn is used.
bool Game::bumpThing(Thing* t, Coord target)
{
    Thing* hero = player();
    const unsigned type = t->typeId();
    if (t->isChestType()) {
        // A council chest stays shut for the hero at all times, a cultist chest only while he is
        // enslaved. Neither refusal costs a turn.
        if (t->side() == councilFaction) return false;
        if (t->side() == cultistFaction && hero->effects()->hasActive(effectEnslave)) return false;
        playSound(soundChestOpen, -1, 0);
        openLootObject(t);
        return true;
    }
    if (t->isSpecialFixtureType()) {
        // Each bump has an even chance to clear the fixture and uses the turn either way. The hero
        // stays where he is and needs another step to enter the cell.
        if (!random()->coinFlip()) {
            t->setRemoved(true);
            if (target.z == 61) debrisDig(target, t->groupIndex());
        }
        return true;
    }
    if (type == trap1Type) {
        trapRule(t);
        return true;
    }
    if (type == healhurtType) {
        turnToDebris(t);
        return true;
    }
    // Acid does not block: the hero takes 20 damage and moves onto its cell. canMoveTo charges
    // other movers the same amount, so the two places belong together.
    if (type == acidType) {
        hero->damage(20, true);
        t->setRemoved(true);
        hero->setPosition(target);
        updateVisibility();
        return true;
    }
    const int r = hero->relation(t, true);
    if (r == relationHostile) {
        attack(hero, t);
        return true;
    }
    // Someone with no relation to the hero just costs him the turn. Past this point the partner is
    // neither hostile nor indifferent, and the tests below only decide whether a conversation or
    // trade may begin.
    if (r == relationNone) return true;
    if (hero->effects()->hasActive(effectDarkcloud)) return false;
    if (type == refugee1Type && world_.flag(flagRefugeesAccepted) && !world_.flag(flagRefugeesRescued1)) return false;
    if (type == refugee2Type && world_.flag(flagRefugeesAccepted) && !world_.flag(flagRefugeesRescued2)) return false;
    if (type == koboldType && t->equipMark() == 0) return false;
    // Talking and trading use no turn; the screens open the conversation or
    // the trade view for the partner.
    conversationPartnerId_ = t->id();
    // Cleared first so that an earlier trader is not kept when this partner only talks.
    merchant_ = nullptr;
    // For an enslaved hero the two witch types skip the trade view and go to the conversation
    // branch, even if they count as merchants.
    const bool enslavedAtWitch = (type == witch1Type || type == witch2Type) && hero->effects()->hasActive(effectEnslave);
    if (isMerchantType(int(type)) && !enslavedAtWitch) {
        merchant_ = t;
        if (listener_) listener_->openTradeView();
    } else {
        conversationNode_ = 0;
        // Persons without a script of their own say nothing, except the
        // Teacher and the guards, whose words come from elsewhere.
        if (typeTalkFunction(int(type)) || type == teacherType || type == guard1Type) {
            if (type == book1Type) message("Those are Atharus's private notes. Is it ok to read them now?");
            if (listener_) listener_->openConversation(*t, conversationNode_);
        }
    }
    checkStoryEnd();
    if (type == teacherType) checkTeacherDeath(false);
    lastDrawnTurn_ = 0;
    return false;
}

// Four bits of s belong to each direction of entry: north in bits 0 to 3, then east, south and
// west. Each set bit names an arm of two cells around the target whose placed objects are switched
// with false. Entering eastward with s = 0x50 reads 5, so the north and south arms are switched.
void Game::switchFloor(Coord target, unsigned s)
{
    SimpleMap* level = worldMap()->levelMap(5);
    if (!level) return;
    const Coord step = minus(target, heroPreviousPosition_);
    // A diagonal step matches none of the four tests and reads row 0.
    int row = 0;
    if (step.x == 0 && step.y < 0) row = 0;
    else if (step.y == 0 && step.x > 0) row = 1;
    else if (step.x == 0 && step.y > 0) row = 2;
    else if (step.y == 0 && step.x < 0) row = 3;
    const unsigned bits = (s >> (4 * row)) & 0xF;
    static constexpr std::array<std::array<Coord, 2>, 4> cells = {{{Coord(0, -1, 0), Coord(0, -2, 0)},
                                                                   {Coord(1, 0, 0), Coord(2, 0, 0)},
                                                                   {Coord(0, 1, 0), Coord(0, 2, 0)},
                                                                   {Coord(-1, 0, 0), Coord(-2, 0, 0)}}};
    for (int b = 0; b < 4; ++b)
        if (bits & (1u << b))
            for (Coord c : cells[std::size_t(b)]) level->switchPlacedObjectAt(plus(target, c), false);
    // Objects more than two cells away on either axis are switched with true, which undoes earlier
    // changes there once the hero has moved on. An x of -1 marks the end of the list, and 300
    // bounds the walk.
    for (unsigned i = 0; i < 300; ++i) {
        Coord p = level->placedObjectPos(i);
        if (p.x == -1) break;
        p.z = 5;
        if (std::abs(p.x - target.x) > 2 || std::abs(p.y - target.y) > 2) level->switchPlacedObjectAt(p, true);
    }
}

// The first three second values in the top row of level 61 set the layout, relative to cell (11,
// 7): a is a column from 0 to 3, b and c are rows from 0 to 5. With values 6, 9 and 4 they become
// 2, 3 and 4, so digging at (15, 10) awards 104 and at (12, 11) awards 105.
void Game::debrisDig(Coord target, unsigned groupIndex)
{
    Thing* hero = player();
    const MetaMap2& map = *worldMap();
    const Coord rel = minus(target, Coord(11, 7, 0));
    const int a = int(map.getSecond(0, 0, 61) % 4);
    const int b = int(map.getSecond(1, 0, 61) % 6);
    const int c = int(map.getSecond(2, 0, 61) % 6);
    if (rel.y == b && rel.x > a) {
        hero->experience()->awardMilestone(104);
    } else if (rel.y == c && rel.x < a) {
        // Column a itself is quiet ground. Any other wrong spot brings up a hostile elemental,
        // which joins the group of the fixture just cleared.
        hero->experience()->awardMilestone(105);
    } else if (rel.x != a) {
        if (Thing* elemental = things()->create(earthElemental1Type, 30)) {
            elemental->setSide(hostileFaction);
            elemental->setGroupIndex(groupIndex);
            elemental->setPosition(target);
        }
    }
}

// The base damage is 7 per level plus a draw that widens with the level; level 3 gives 21 plus
// randInt(8). The three halvings below stack, so 24 can shrink to 3.
void Game::trapRule(Thing* trap)
{
    Thing* hero = player();
    const unsigned level = trap->level();
    unsigned damage = 7 * level + random()->randInt(2 * level + 2);
    // The trap's own Alertness, Stealth and Protection soften its blow; only
    // the lethal test is the hero's.
    if (trap->effects()->hasActive(effectAlertness)) damage /= 2;
    if (trap->experience()->skill(4) > int(2 * level)) damage /= 2;
    // Read before the blow lands, so a hero above 24 percent health is not killed by this trap,
    // however hard it hits.
    bool lethal = hero->healthPercent() <= 24;
    if (trap->effects()->hasActive(effectProtection)) {
        damage /= 2;
        lethal = false;
    }
    playSound(heroIsFemale() ? soundPainFemale : soundPainMale, -1, 0);
    message("You step into a trap.");
    hero->damage(damage, lethal);
    if (hero->isDead()) {
        CombatSprite s;
        s.sprite = killSprite;
        s.from = s.to = trap->position();
        combatFx_.add(s);
        playSound(soundDeath, -1, 0);
        world_.listener().setPostgameText("You stepped into a deadly trap.");
        world_.listener().setScoreKiller(0);
    }
    // Removal only marks the trap, so its position can still be read for the hero's move.
    trap->setRemoved(true);
    hero->setPosition(trap->position());
    updateVisibility();
}

// Moves a thing through a portal within one cell of it. The hero is told about a way that leads
// nowhere; other things just get false and stay where they are.
bool Game::takePortal(Thing* thing, Coord portalCell)
{
    if (!thing || !insideLevel(portalCell)) return false;
    if (!isPortalTile(int(world_.tileAt(portalCell)))) return false;
    if (thing->position().z != portalCell.z || !thing->position().isWithinOne(portalCell)) return false;
    Coord step = minus(portalCell, thing->position());
    // A thing standing on the way itself has come from no side: it comes
    // out beside the way back like the others, the cells around it tried
    // from the south on (the way itself takes no creature).
    if (step.x == 0 && step.y == 0) step = Coord(0, 1, 0);
    const int fromLevel = portalCell.z;
    // The portal cell's second value is the number of the level it leads to. The arrival point is
    // the portal over there whose own way leads back to this level.
    const int targetLevel = int(worldMap()->getSecond(portalCell.x, portalCell.y, portalCell.z));
    const bool isHero = thing == player();
    // A way with no way back, or to no level at all, is refused before
    // anything is saved or moved.
    Coord arrival = targetLevel >= 0 && targetLevel < MetaMap2::levelCount
                        ? worldMap()->findPortal(targetLevel, fromLevel)
                        : Coord(-1, -1, 0);
    if (arrival.x >= 0) arrival.z = targetLevel;
    if (arrival.x < 0 || !insideLevel(arrival)) {
        if (isHero) {
            message("The portal does not seem to lead anywhere.");
            playSound(soundRefuse, -1, 0);
        }
        return false;
    }
    // Asked only once the arrival is known to exist, because this call may set story flags and
    // award milestones.
    if (!mayEnterLevel(thing, targetLevel)) return false;
    if (isHero) levelChanged_ = true;
    if (isHero && autoSaving_) {
        // The autosave holds the game from before the way; the hero goes on
        // when it fails, but he is told what the slot now holds.
        const SaveResult saved = saveToSlot(true);
        if (saved == SaveResult::failed) message(autoSaveFailedText);
        else if (saved != SaveResult::saved) message(autoSaveOldPictureText);
    }
    // The thing keeps its direction: it comes out one step beyond the far portal. canMoveTo with
    // commit does the move itself, so the first success ends the search.
    if (canMoveTo(thing, plus(arrival, step), true)) return true;
    // Turns away from that direction an eighth at a time, on both sides. For a step (1, 0) the
    // diagonals beside it come first, then (0, 1) and (0, -1), and the cell straight back last.
    for (int i = 1; i <= 4; ++i) {
        if (canMoveTo(thing, plus(arrival, turned(step, i)), true)) return true;
        if (canMoveTo(thing, plus(arrival, turned(step, -i)), true)) return true;
    }
    // With all cells around taken, the hero is set on the portal itself, so he always arrives;
    // another creature stays on its old level.
    if (!isHero) return false;
    thing->setPosition(arrival);
    return true;
}

// Not a pure test: it may print messages, set story flags and award milestones, so call it only
// for a real attempt to enter.
bool Game::mayEnterLevel(Thing* thing, int level)
{
    if (switchActionsA() != 0) return true;
    if (!thing) return false;
    const bool enslaved = thing->effects()->hasActive(effectEnslave);
    const bool demon = world_.flag(flagUnitedWithDemon);
    const int obelisks = int(world_.flag(flagObelisk2Destroyed)) + int(world_.flag(flagObelisk3Destroyed)) +
                         int(world_.flag(flagObelisk4Destroyed)) + int(world_.flag(flagObelisk5Destroyed));
    if (level == 31) return obelisks == 4 && !demon;
    if (level == 36 || level == 37) {
        if (thing->side() != heroFaction) return false;
        // Enslavement is tested first, so a hero who is both enslaved and united with the demon
        // sets only the enslaved flag.
        if (enslaved) {
            world_.setFlag(flagTriedToVisitFairiesEnslaved);
            message("You don't seem to be welcome at this time.");
            playSound(soundRefuse, -1, 0);
            return false;
        }
        if (demon) {
            world_.setFlag(flagTriedToVisitFairiesAsDemon);
            playSound(soundRefuse, -1, 0);
            message("You don't seem to be welcome at this time.");
            return false;
        }
        return true;
    }
    const bool ofHeroType = thing->typeId() == heroType;
    // Cultists and, once three of the four obelisks are gone, everyone count as having the key.
    // Only the hero type can also qualify by enslavement, the demon or a carried key.
    bool key = thing->side() == cultistFaction || obelisks > 2;
    if (ofHeroType)
        key = key || enslaved || demon || thing->inventory()->findNthOfType(cultKeyType, 0) != nullptr;
    if (level == 10 && ofHeroType && enslaved) {
        message("Something keeps you from going down there.");
        playSound(soundRefuse, -1, 0);
        return false;
    }
    if (level == 1 || level == 4) {
        if (key) {
            if (ofHeroType) world_.setFlag(flagCultPortalSuccess);
            return true;
        }
        if (ofHeroType) {
            message("The portal repells you. Maybe you need some kind of key.");
            world_.setFlag(flagCultPortalFailure);
            playSound(soundRefuse, -1, 0);
            return false;
        }
    }
    // Reached only when no gate has refused. Two levels can share a milestone: 9 and 102 both
    // award 116.
    if (thing->side() == heroFaction) {
        static constexpr std::array<std::array<int, 2>, 20> milestones = {
            {{9, 116},   {14, 117},  {20, 118},  {24, 119},  {45, 121},  {40, 122},  {50, 123},
             {57, 124},  {61, 125},  {69, 126},  {77, 127},  {80, 128},  {85, 129},  {93, 130},
             {102, 116}, {111, 117}, {133, 118}, {130, 119}, {122, 121}, {125, 122}}};
        for (const auto& m : milestones)
            if (m[0] == level) thing->experience()->awardMilestone(m[1]);
    }
    return true;
}

// With commit false this only tests the cell; with commit true a success has already moved the
// thing. Without a thing the general walkable test is used and nothing moves.
bool Game::canMoveTo(Thing* thing, Coord position, bool commit)
{
    if (!insideLevel(position)) return false;
    const unsigned kind = world_.tileAt(position);
    if (thing ? !thing->canEnterTile(int(kind)) : !isTileWalkable(kind, false)) return false;
    Thing* c = things()->findAt(position, kindCreature);
    if (!c) {
        // Gems are not creatures, so the lookup above misses them. The positions of up to 30
        // tourmalines are compared instead, and a firedemon is kept off their cells.
        if (thing && thing->typeId() == firedemonType) {
            for (unsigned i = 0; i < 30; ++i) {
                const Thing* gem = things()->findNthOfType(tourmalineType, i);
                if (!gem) break;
                if (gem->position() == position) return false;
            }
        }
        if (commit && thing) thing->setPosition(position);
        return true;
    }
    // Acid counts as free ground. Only a committed move uses it up and takes the 20 damage, so a
    // mere test leaves it in place.
    if (c->typeId() == acidType) {
        if (!commit || !thing) return true;
        c->setRemoved(true);
        thing->damage(20, true);
        thing->setPosition(position);
        return true;
    }
    return false;
}

void Game::turnToDebris(Thing* thing)
{
    if (!thing) return;
    if (Thing* debris = things()->create(debris1Type, 1)) debris->setPosition(thing->position());
    thing->setRemoved(true);
}

// Leaves one item on the object's cell and removes the object. The type switch proposes an item,
// the fallback may replace it, and the override on level 70 beats both.
void Game::openLootObject(Thing* object)
{
    if (!object) return;
    Random& rng = *random();
    int fallback = 517;
    int override = 0;
    const Coord at = object->position();
    if (at.z == 70) {
        // Only the first object opened on level 70 gives the message and the fixed item; the flag
        // set below makes later ones ordinary.
        if (!world_.flag(flagObelisk3TreasureTouched)) {
            message("Perhaps some things are better left alone.");
            override = 398;
        }
        world_.setFlag(flagObelisk3TreasureTouched);
    }
    const unsigned level = object->level();
    int item = 0;
    switch (object->typeId()) {
    case chest7Type: case chest8Type: item = randomGemType(rng, level); break;
    case chest6Type: item = randomRichLoot(rng); break;
    case chest9Type: item = rng.coinFlip() ? randomGemType(rng, level) : randomPotionType(rng, level); break;
    case weaponrack1Type: item = 0; break;
    case weaponrack2Type: case weaponrack3Type: case weaponrack4Type: item = randomTypeOfCategory(rng, level, 1); break;
    // Ant piles come in stages: the first leaves a pile of type 2 or 3, type 2 leaves an egg, type
    // 3 nothing. A fallback of 0 keeps the random replacement below from breaking this chain.
    case antpile1Type:
        fallback = 0;
        item = rng.coinFlip() ? antpile3Type : antpile2Type;
        break;
    case antpile2Type:
        item = anteggType;
        fallback = 0;
        break;
    case antpile3Type:
        object->setRemoved(true);
        return;
    default:
        item = randomTypeOfCategory(rng, level, 0);
        // One draw in four adds gold straight to the hero's purse, besides the item; at level 4 it
        // is 5 plus randInt(14).
        if (rng.randInt(4) == 2 && player()) player()->money()->add(5 + rng.randInt(3 * level + 2));
        break;
    }
    // No item means the fallback for certain, as for the first weapon rack. A found item is still
    // swapped for it half the time, unless the fallback is 0.
    if (item == 0) item = fallback;
    else if (rng.randInt(2) == 0 && fallback != 0) item = fallback;
    if (override != 0) item = override;
    if (Thing* find = things()->create(item, 1)) find->setPosition(at);
    object->setRemoved(true);
}
