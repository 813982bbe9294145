/*
 * Runs a thing's life turn by turn. The action timer is ticked first and, when it fires, the
 * type's behaviours may set a goal; the turn that follows sees the same fired timer, applies
 * effects, healing and temperature, then carries the goal out and clears it. Values that are
 * costly to work out (tile underfoot, temperature class, worn warmth, skill maximum) are kept in
 * fields, and whatever changes their source has to mark them unknown.
 */
#include "entity/Thing.h"

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/EffectKinds.h"
#include "entity/Outfitting.h"
#include "entity/QuestFlagIndex.h"
#include "entity/TypeBehaviours.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "entity/World.h"
#include "map/TileKindIds.h"

#include <new>

Thing::Thing()
{
    reset();
}

Thing::~Thing() = default;

std::unique_ptr<Thing> Thing::makeIn(void* block)
{
    try {
        // The global placement form builds the thing in the caller's block. That block must come
        // from the thing store, since a constructor that throws sends it back there.
        return std::unique_ptr<Thing>(::new (block) Thing);
    } catch (...) {
        thingstore::give(block);
        throw;
    }
}

void Thing::reset()
{
    container_ = nullptr;
    world_ = nullptr;
    actionTime_ = 0;
    position_ = Coord(0, 0, 0);
    tileRevision_ = unknownTile;
    typeId_ = 0;
    // A kept copy of the kind test, which must be renewed whenever the type changes.
    creatureKind_ = kind() == kindCreature;
    removed_ = 0;
    died_ = 0;
    awake_ = 1;
    idleTurns_ = 0;
    facingLeft_ = 1;
    lastKillTurn_ = 0;
    seed_ = 0;
    side_ = 0;
    goalCode_ = actionNone;
    weaponChangeTurns_ = 0;
    armourChangeTurns_ = 0;
    spareByte_ = 0;
    attackedTurns_ = 0;
    groupIndex_ = 0;
    targetId_ = 0;
    equipMark_ = 0;
}

ThingContainer* Thing::makeInventory()
{
    // An inventory already held is destroyed here, along with what it owns.
    inventory_ = std::make_unique<ThingContainer>();
    inventory_->setOwner(this);
    inventory_->setWorld(world_);
    return inventory_.get();
}

void Thing::init(std::uint32_t typeId, std::uint32_t level, bool outfit)
{
    becomeType(typeId, [&] {
        baseLevel_ = level;
        // The level comes before the refill because the hit point maximum is worked out from the
        // skills.
        experience_.setLevel(int(level));
        refillHitPoints(true);
        if (outfit) outfitCreature(this, globalRandom());
    });
}

void Thing::setPosition(int x, int y, int z)
{
    // Below the levels a creature counts as dead.
    if (z < 0) touch();
    previousPosition_ = position_;
    position_ = Coord(x, y, z);
    // Forgetting the revision makes the next look read the tile again, and with it the temperature
    // and whether the thing stayed put.
    tileRevision_ = unknownTile;
    // The container is told after the move, so it finds the new place in the thing and needs the
    // old one passed in.
    if (container_) container_->thingMoved(this, previousPosition_);
    if (world_ && world_->player() == this) world_->refreshView();
}

// Unlike setPosition, this leaves previousPosition_ alone, so stayedPut goes on comparing with the
// place before the last setPosition.
void Thing::placeAt(Coord p)
{
    if (p.z < 0) touch();
    const Coord from = position_;
    position_ = p;
    tileRevision_ = unknownTile;
    if (container_) container_->thingMoved(this, from);
    if (world_ && world_->player() == this) world_->refreshView();
}

void Thing::addEffect(int kind, unsigned turns, int strength, int extra, int x, int y, int z)
{
    EffectRecord r(kind, turns, strength, Coord(x, y, z));
    r.extra = extra;
    addEffect(r);
}

Price Thing::price() const
{
    const Price* p = typePrice(int(typeId_));
    return p ? *p : Price();
}

float Thing::sightFactor() const
{
    return typeSightFactor(int(typeId_));
}

std::uint32_t Thing::idleLimit() const
{
    return kind() == kindCreature ? 100 : std::uint32_t(tuneThingLimit());
}

bool Thing::isIdleLong() const
{
    // The limit itself is still allowed: a creature is idle long from 101 turns on.
    return idleTurns() > idleLimit();
}

void Thing::nudgeDrawOffset(Coord direction, int factor)
{
    catchUp();
    direction.clamp(1);
    direction *= factor * 2;
    drawOffset_ += Vec3f(float(direction.x), float(direction.y), float(direction.z));
}

// ---------------------------------------------------------------- time

inline std::uint32_t Thing::hitPointMaximum() const
{
    // The skill maximum is read as kept, so callers must have made it known first. The flag is
    // looked up on each call and therefore needs no forgetting.
    return worldFlag(world_, flagUnitedWithDemon) ? 3000u : skillMaximum_;
}

void Thing::refillHitPoints(bool refill)
{
    knowSkills();
    vitality_.setMaximum(hitPointMaximum());
    if (refill) vitality_.refill();
}

void Thing::advanceTime(std::uint32_t dt, bool rules)
{
    if (isRemoved() || isDead()) return;
    if (awake_ == 0) actionTimer_.addSlow(1);
    actionTimer_.tick(dt);
    // The hero leaves here with his goal intact; for others the old goal is dropped before the
    // behaviours run, so one that chooses nothing leaves the thing without a goal.
    if (!actionTimer_.fired() || isHero()) return;
    if (hasAttackers())
        for (AttackerEntry& e : attackers_)
            if (e.weight > 0) --e.weight;
    clearGoal();
    if (rules) runTypeBehaviours(this, globalRandom());
}

[[gnu::flatten]] void Thing::takeTurn(std::uint32_t dt)
{
    if (isRemoved()) return;
    if (isDead()) {
        // The hero stays in the list when dead: the game ends instead.
        if (!isHero()) setRemoved(true);
        return;
    }
    takeTurnLive(dt);
}

// Answers whether the thing is still alive and present afterwards. Only a person whose timer has
// fired goes past the early returns; for the rest just the idle count moves on, and a person's
// draw offset is cleared.
[[gnu::flatten]] bool Thing::takeTurnLive(std::uint32_t dt)
{
    ++idleTurns_;
    if (!isPerson()) return true;
    drawOffset_ = Vec3f(0, 0, 0);
    if (!actionTimer_.fired()) return true;
    actionTime_ += dt;
    // Mostly all three have run out: one test for them.
    if ((armourChangeTurns_ | weaponChangeTurns_ | attackedTurns_) != 0) {
        if (armourChangeTurns_ > 0) --armourChangeTurns_;
        if (weaponChangeTurns_ > 0) --weaponChangeTurns_;
        // Counted down before healing is considered, so a thing whose count was 1 can already heal
        // this turn.
        if (attackedTurns_ > 0) --attackedTurns_;
    }
    if (onlyRests()) {
        // Resting leaves the thing where it is and present; only its hit
        // points can change.
        rest(dt);
        return !creatureKind_ || vitality_.current() != 0;
    }
    act(dt);
    return isLive();
}

// True when a full turn would come down to healing and alarm decay, so that rest can stand in for
// act. A false effectsMaybe_ has to mean that there are no effects, or their ticks would be
// skipped.
bool Thing::onlyRests() const
{
    if (effectsMaybe_ || !skillMaximumKnown_ || !world_ || goalCode_ != actionNone || isHero() ||
        typeId_ == tentaclemonster1Type)
        return false;
    // On odd action times regeneration does nothing, so the tile and temperature need not be
    // known.
    if (actionTime_ % 2 == 1) return true;
    // The regeneration's tile and temperature as kept, and mild.
    return world_->worldMap()->revision(position_.z) == tileRevision_ && temperatureKept_ > 0 && temperatureKept_ < 4;
}

void Thing::rest(std::uint32_t dt)
{
    // No knowSkills call is needed here, because onlyRests has already required the skill maximum
    // to be known.
    vitality_.setMaximum(hitPointMaximum());
    if (actionTime_ % 2 == 0) {
        // The same order as in regenerationTick: healing from skills comes even to a thing lately
        // attacked, healing at rest does not.
        healFromSkills();
        if (attackedTurns_ == 0) heal(healingAtRest());
    }
    alarm_.decay(dt);
}

void Thing::act(std::uint32_t dt)
{
    refillHitPoints(false);
    if (hasEffects()) effects_.tick(dt, *this);
    if (regenerationTick() && isHero()) itemPowersTick();
    alarm_.decay(dt);
    if (isHero()) return;
    // Without a goal, and but for the tentacle's mark, the rest of the turn
    // changes nothing.
    if (goalCode_ != actionNone || typeId_ == tentaclemonster1Type) pursueGoal();
}

void Thing::pursueGoal()
{
    if (world_ && goalCode_ != actionNone) world_->session().act(goalCode_, this, goal_);
    // The mark lasts for one turn: it is cleared here and set again only by an attack, which is
    // why act calls this for the tentacle even without a goal.
    if (typeId_ == tentaclemonster1Type) equipMark_ = 0;
    switch (goalCode_) {
    case actionStepNorthWest:
    case actionStepWest:
    case actionStepSouthWest:
        facingLeft_ = 1;
        break;
    case actionStepNorthEast:
    case actionStepEast:
    case actionStepSouthEast:
        facingLeft_ = 0;
        break;
    case actionAttack:
        if (typeId_ == tentaclemonster1Type) equipMark_ = 1;
        if (Thing* t = target()) {
            int dx = t->position().x - position_.x;
            // A target straight above or below (dx of 0) leaves the facing as it was.
            if (dx < 0) facingLeft_ = 1;
            else if (dx > 0) facingLeft_ = 0;
        }
        break;
    default:
        break;
    }
    // Cleared even when there was no world to act in, so a goal is tried once.
    goalCode_ = actionNone;
}

// Works on even action times only. True means that healing at rest or the demon's healing was
// reached, and for the hero this also lets the item powers run.
bool Thing::regenerationTick()
{
    if (actionTime_ % 2 == 1) return false;
    bool demon = isHero() && worldFlag(world_, flagUnitedWithDemon);
    if (demon) {
        if (actionTime_ % 6 == 0) {
            // With a melee skill of 60 this heals 60 / 6 + 35 = 45. It comes before the
            // temperature and attack checks, so neither holds it back.
            heal(std::uint32_t(experience_.skill(skillMelee) / 6 + 35));
            return true;
        }
    } else {
        knowSkills();
        healFromSkills();
    }
    // Reads the tile underfoot, and with it whether the thing stayed put
    // (healing leaves the map as it is).
    const int t = temperatureHere();
    if (t == 0 || t == 4) {
        damage(1, false);
        return false;
    }
    if (attackedTurns_ > 0) return false;
    heal(healingAtRest());
    return true;
}

void Thing::itemPowersTick()
{
    // Reached only on even action times, so the remainders below must be even to be met. A power
    // whose moment falls on a turn without regeneration is skipped, not put off.
    std::uint32_t t = actionTime_;
    Thing* weapon = inSlot(ThingContainer::weaponSlot);
    if (weapon && weapon->typeId() == orcishBattleAxeType && t % 88 == 32) addEffect(EffectRecord(effectStrength, 25,
                                                                                                  100));
    Thing* armour = inSlot(ThingContainer::armourSlot);
    if (armour && armour->typeId() == robeType && t % 60 == 10) inventory()->fillEmptiest(1);
    Thing* helmet = inSlot(ThingContainer::helmetSlot);
    if (helmet && helmet->typeId() == balaurHeadType) heal(1);
    if (worldFlag(world_, flagWyrmImmanence) && t % 100 == 2) addEffect(EffectRecord(effectProtection, 10, 100));
}

int Thing::temperatureClass() const
{
    return temperatureHere();
}

int Thing::temperatureHere() const
{
    // This must come before the kept class is looked at, since reading a changed tile resets it to
    // -1.
    const unsigned tile = tileHere();
    // With effects the class may change from turn to turn; without, only
    // with the tile, the place or what is worn, each of which forgets it.
    if (world_ && !hasEffects()) {
        if (temperatureKept_ < 0) temperatureKept_ = std::int8_t(temperatureClassOn(tile));
        return temperatureKept_;
    }
    return temperatureClassOn(tile);
}

int Thing::temperatureClassOn(unsigned tileKind) const
{
    const int z = position_.z;
    // On these two levels nothing worn, underfoot or in effect matters.
    if (z == 36 || z == 37) return 2;
    int w = 0;
    const int tile = int(tileKind);
    if (z == 0) {
        if (tile == desertKind) w += 50;
        if (tile == iceKind) w -= 50;
    }
    switch (z) {
    case 126: w -= 10; break;
    case 135: w -= 20; break;
    case 25: w -= 10; break;
    case 116: w += 20; break;
    case 115: w += 10; break;
    case 10: w += 25; break;
    case 94: w += 20; break;
    default: break;
    }
    knowWorn();
    w += wornWarmth_;
    // A bare head on desert at level 0 with no worn warmth gives 50 + 10 = 60; on other levels the
    // desert adds only the 10.
    if (tile == desertKind && !wornHelmet_) w += 10;
    if (hasEffects()) {
        if (effects_.hasActive(effectRegeneration)) w += 20;
        if (effects_.hasActive(effectSpeed)) w += 20;
        if (effects_.hasActive(effectSlow)) w -= 20;
        if (effects_.hasActive(effectEnslave)) w += 20;
    }
    const Coord limits = tuneThingTriple();
    // The first limit passed decides, so class 1 exists only while limits.x lies below -20.
    if (w < limits.x) return 0;
    if (w < -20) return 1;
    if (w < limits.y) return 2;
    if (w < limits.z) return 3;
    return 4;
}

unsigned Thing::tileHere() const
{
    if (!world_) return 0;
    // The revision belongs to the level the thing stands on, so changes on other levels do not
    // force a new read.
    const std::uint64_t revision = world_->worldMap()->revision(position_.z);
    if (revision != tileRevision_) readTile(revision);
    return tile_;
}

void Thing::readTile(std::uint64_t revision) const
{
    tile_ = world_->tileAt(position_);
    samePlace_ = position_ == previousPosition_;
    tileRevision_ = revision;
    temperatureKept_ = -1;
}

bool Thing::stayedPut() const
{
    // Every move forgets the tile underfoot, and with it this.
    if (!world_) return position_ == previousPosition_;
    tileHere();
    return samePlace_;
}

void Thing::learnSkills()
{
    // The product is cut to a whole number; cachesHold repeats the same expression and must be
    // changed with it.
    skillMaximum_ = std::uint32_t(tuneRegenFactor() * experience_.skill(skillEndurance));
    skillLevel_ = level();
    skillMaximumKnown_ = true;
}

void Thing::wornNow(std::int32_t& warmth, bool& helmet) const
{
    const Thing* a = inSlot(ThingContainer::armourSlot);
    const Thing* h = inSlot(ThingContainer::helmetSlot);
    // An empty slot adds no warmth.
    warmth = (a ? typeWarmth(int(a->typeId())) : 0) + (h ? typeWarmth(int(h->typeId())) : 0);
    helmet = h != nullptr;
}

void Thing::knowWorn() const
{
    if (wornKnown_) return;
    wornNow(wornWarmth_, wornHelmet_);
    wornKnown_ = true;
}

// Checks the kept values against fresh ones and answers false at the first mismatch. Unknown
// values are passed over, and a Maybe flag may be true over an empty list, but never false over a
// filled one.
bool Thing::cachesHold() const
{
    if (creatureKind_ != (kind() == kindCreature)) return false;
    if (skillMaximumKnown_ &&
        (skillMaximum_ != std::uint32_t(tuneRegenFactor() * experience_.skill(skillEndurance)) || skillLevel_ != level()))
        return false;
    if (wornKnown_) {
        std::int32_t warmth = 0;
        bool helmet = false;
        wornNow(warmth, helmet);
        if (warmth != wornWarmth_ || helmet != wornHelmet_) return false;
    }
    if (!effectsMaybe_ && !effects_.empty()) return false;
    if (!attackersMaybe_ && !attackers_.empty()) return false;
    if (!goalMaybe_ && goal_ != Coord(0, 0, 0)) return false;
    // What a turn would read against the map itself, the kept values
    // before they are worked out again.
    if (world_ && tileRevision_ == world_->worldMap()->revision(position_.z) &&
        samePlace_ != (position_ == previousPosition_))
        return false;
    if (world_ && tileHere() != world_->tileAt(position_)) return false;
    // The kept class is compared only without effects, as temperatureHere does not use it while
    // they last.
    if (temperatureKept_ >= 0 && effects_.empty() && temperatureKept_ != temperatureClassOn(tile_)) return false;
    return true;
}
