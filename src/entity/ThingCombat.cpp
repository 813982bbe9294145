// Combat rating and profile, damage and death, the bookkeeping of a kill,
// the attacker memory, targets, perception and relations of a thing.
#include <utility>

#include "core/Random.h"
#include "core/Tuning.h"
#include "entity/AttackKinds.h"
#include "entity/EffectKinds.h"
#include "entity/FactionIds.h"
#include "entity/Factions.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "entity/World.h"

#include <algorithm>

namespace {

bool flag(const World* world, int index)
{
    return worldFlag(world, index);
}

void setFlag(World* world, int index)
{
    setWorldFlag(world, index);
}

// Hands a dropped item to the ground under its owner: the session's skull
// event in a world, the owner's own container without one.
void dropFromOwner(Thing* owner, Thing* item)
{
    if (World* world = owner->world()) {
        world->session().skullEvent(*owner, *item, 0);
        return;
    }
    putOnGround(*owner, *item, owner->container());
}

} // namespace

void putOnGround(Thing& owner, Thing& item, ThingContainer* ground)
{
    ThingContainer* from = item.container();
    if (!ground || !from || ground == from) return;
    // Cleared before the move, because setGroupIndex reports the change to the container the item
    // is in, which here is still the old one.
    if (item.typeId() != enslavementType) item.setGroupIndex(0);
    from->moveTo(&item, ground);
    item.setPosition(owner.position());
}

namespace {

void removeFirstLive(ThingContainer* container, int typeId)
{
    if (!container) return;
    // The thing is marked removed and its container told. die() relies on this being a mark: it
    // goes on reading its own members after removing itself.
    if (Thing* t = container->findNthOfType(typeId, 0)) t->setRemoved(true);
}

// The conduct marks of a kill by the hero.
void markConduct(World* world, const Thing* victim)
{
    const int type = int(victim->typeId());
    const int side = int(victim->side());
    auto animal = [&] { setFlag(world, flagKilledAnimals); setFlag(world, flagKilled); };
    auto magical = [&] { setFlag(world, flagKilledMagicals); setFlag(world, flagKilled); };
    auto humanoid = [&] { setFlag(world, flagKilledHumanoids); setFlag(world, flagKilled); };
    // The marks nest: innocent and enslaved each run humanoid, which sets flagKilled as well, so
    // one innocent victim sets three flags.
    auto innocent = [&] { setFlag(world, flagKilledInnocents); humanoid(); };
    auto enslaved = [&] { setFlag(world, flagKilledEnslaved); humanoid(); };
    // Decided by type before the side is looked at, so these two count as magical whichever
    // faction they belong to.
    if (type == elementalType || type == ghost1Type) {
        magical();
        return;
    }
    if (type == yetiType) {
        innocent();
        setFlag(world, flagYetiKilled);
        return;
    }
    switch (side) {
    case peacefulFaction:
    case antFaction:
    case tentacleFaction:
        animal();
        break;
    case councilFaction:
        if (type == cow1Type || type == cow3Type || type == cow5Type) animal();
        else innocent();
        break;
    case cultistFaction:
        if (type == enslaved7Type || type == enslaved8Type || (type >= enslaved1Type && type <= enslaved6Type))
            enslaved();
        else humanoid();
        break;
    case orcFaction:
    case mercenaryFaction:
    case goblinFaction:
    case pirateFaction:
        humanoid();
        break;
    case sultanFaction:
        humanoid();
        if (!flag(world, flagSultanAggression)) innocent();
        break;
    case undeadFaction:
        // Other undead leave no mark at all, not even flagKilled; the same goes for sides that
        // reach the default case.
        if (type == necromancerType) humanoid();
        break;
    case hostileFaction:
        magical();
        break;
    default:
        break;
    }
}

} // namespace

// ---------------------------------------------------------------- combat

std::uint32_t Thing::combatRating(bool defending, int kind) const
{
    int r = 10;
    if (kind == attackMelee) r += experience_.skill(skillMelee);
    // In defence the ranged skill counts half: a skill of 40 gives 10 + 20 = 30, against 50 in
    // attack.
    if (kind == attackRanged) r += defending ? experience_.skill(skillRanged) / 2 : experience_.skill(skillRanged);
    if (kind == attackSpell) r += experience_.skill(skillMagic);
    // A penalty larger than the rating leaves 1. A negative number would turn into a huge one in
    // the unsigned result.
    auto penalty = [&r](int p) { r = p > r ? 1 : r - p; };
    if (weaponChangeTurns_ > 0) penalty(tuneWeaponSwapPenalty());
    if (armourChangeTurns_ > 0) penalty(tuneArmourSwapPenalty());
    if (effects_.hasActive(effectDarkcloud)) penalty(tuneDarkcloudPenalty());
    if (effects_.hasActive(effectStun)) penalty(tuneStunPenalty());
    // The bonuses come after the penalties, so a floored rating still gets them whole: melee 30
    // under a penalty of 50 is 1, and strength then makes it 51, not 30.
    if (kind == attackRanged) {
        if (effects_.hasActive(effectStrength)) r += 20;
        if (effects_.hasActive(effectPrecision)) r += 50;
    } else if (kind == attackMelee) {
        if (effects_.hasActive(effectStrength)) r += 50;
        if (effects_.hasActive(effectPrecision)) r += 20;
    }
    if (typeId_ == tentaclemonster1Type && defending && equipMark_ == 0) r += 250;
    if (flag(world_, flagUnitedWithDemon)) r *= 62;
    return std::uint32_t(r);
}

// Rebuilds the thing's own combat_ and returns a pointer to it, so the next call on the same thing
// overwrites what an earlier pointer shows. With full false only the attributes of the type are in
// it, without level, effects or worn items.
DamageProfile* Thing::combatProfile(bool full)
{
    combat_.clear();
    combat_.addProfile(typeAttributes(int(typeId_)));
    if (!full) return &combat_;
    // Scaled before anything is added: the level multiplies the type's own attributes, while
    // effects and worn items count at their plain value.
    combat_.scale(int(level()));
    // The united hero leaves here, so neither effects nor the things in the slots change this
    // profile.
    if (isHero() && flag(world_, flagUnitedWithDemon)) {
        combat_.setAttack(9, 400);
        return &combat_;
    }
    if (typeId_ == tentaclemonster1Type && equipMark_ == 0) combat_.addDefence(0, 750);
    if (effects_.hasActive(effectResist)) combat_.addDefence(12, 60);
    if (effects_.hasActive(effectProtection)) combat_.addDefence(0, 40);
    if (effects_.hasActive(effectStealth)) combat_.addDefence(19, 50);
    if (effects_.hasActive(effectAlertness)) combat_.addAttack(19, 50);
    for (int s : {ThingContainer::weaponSlot, ThingContainer::helmetSlot, ThingContainer::shieldSlot,
                  ThingContainer::armourSlot}) {
        // Each item fills its own combat_, so adding it does not disturb the profile being built.
        // Passing false keeps an item to its type's attributes and ends the recursion there.
        if (Thing* item = inSlot(s)) combat_.addProfileRef(*item->combatProfile(false));
    }
    return &combat_;
}

void Thing::damage(std::uint32_t amount, bool lethal)
{
    // Must come before the writes below: turns still counted lazily are settled first, else a
    // later catch-up would add them to the idle count just cleared. It also has the world step
    // visit the thing, whose hit points are about to change.
    touch();
    idleTurns_ = 0;
    alarm_.setFull();
    // Something already at 0 is alarmed but not hurt again, so die() does not run a second time
    // from here.
    if (vitality_.current() == 0) return;
    awake_ = 1;
    vitality_.damage(amount);
    if (vitality_.current() != 0) return;
    // A blow that is not lethal, or any blow on a protected type, leaves 1 hit point where it
    // would have left 0.
    if (lethal && !isProtectedType(int(typeId_))) die();
    else vitality_.setCurrent(1);
}

void Thing::die()
{
    if (world_) world_->rememberPosition(position_);
    // The hero is neither marked as died nor removed; only the closing text and a score killer of
    // 0 are set. If heroDied runs afterwards with a killer, it replaces both.
    if (isHero()) {
        if (world_) {
            world_->listener().setPostgameText("...");
            world_->listener().setScoreKiller(0);
        }
        return;
    }
    // Kept apart from removal: setRemoved alone does not set died_, so hasDied() can tell a death
    // from a thing merely taken away.
    died_ = 1;
    setRemoved(true);
    // Looked at, not changed: a creature that carried nothing leaves a
    // corpse without an inventory.
    const ThingContainer* carried = std::as_const(*this).inventory();
    Thing* drop = carried->randomThing(*globalRandom());
    if (drop && drop->category() == categoryWeapon && Random::globalRandInt(3) != 0) {
        Thing* hero = world_ ? world_->player() : nullptr;
        unsigned heroLevel = hero ? hero->level() : 0;
        // The unsigned difference tests both ends at once: a weapon passes only from the hero's
        // level down to 15 below it. Hero 20 and weapon 3 give 17, too many; hero 5 and weapon 8
        // wrap round to a huge number and fail too.
        if (heroLevel - drop->level() > 15u) drop = nullptr;
    }
    // For the types listed the random choice is replaced, even by nothing when the looked-for item
    // is not carried. The create calls go through the non-const inventory(), since carried may be
    // the shared empty container, which must not be added to.
    switch (typeId_) {
    case orc4Type: drop = carried->findNthOfType(orcishBattleAxeType, 0); break;
    case mageType: drop = inventory()->create(robeType, 1); break;
    case shamanType: drop = inventory()->create(chiranOreType, 1); break;
    case necromancerType: drop = inventory()->create(crystalOfNecromancyType, 1); break;
    case wyrm1Type: drop = inventory()->create(crystalOfProtectionType, 1); break;
    case hydra1Type: drop = inventory()->create(balaurHeadType, 1); break;
    case blackKnightType:
        // The armour is dropped at once because drop holds a single item, and that is needed for
        // the sword.
        if (Thing* armour = carried->findNthOfType(blacksteelArmorType, 0)) dropFromOwner(this, armour);
        drop = carried->findNthOfType(knightswordType, 0);
        break;
    default: break;
    }
    if (drop) dropFromOwner(this, drop);
    // The death of these two also removes other things from the same container, one of each type
    // named.
    if (typeId_ == hydra1Type) removeFirstLive(container_, hydra5Type);
    if (typeId_ == wyrm1Type) {
        removeFirstLive(container_, wyrm2Type);
        removeFirstLive(container_, wyrm3Type);
    }
}

void heroDied(Thing* killer, Thing* victim)
{
    if (!victim) return;
    World* world = victim->world() ? victim->world() : (killer ? killer->world() : nullptr);
    if (killer) {
        // An id of 0 means no target, so it must not be matched against a victim whose id is 0.
        if (killer->targetId() != 0 && killer->targetId() == victim->id()) killer->setTargetId(0);
        killer->setLastKillTurn(worldTurn(world));
    }
    // These flags are set whoever did the killing, since the check for the hero comes only further
    // down.
    switch (victim->typeId()) {
    case bloodtreeType: setFlag(world, flagBloodtreeDead); break;
    case shamanType: setFlag(world, flagShamanDead); break;
    case mageType: setFlag(world, flagMageDead); break;
    case necromancerType: setFlag(world, flagNecromancerDead); break;
    case blackKnightType: setFlag(world, flagBlackknightKilled); break;
    case apprentice3Type: setFlag(world, flagMageEnvoyToSultanKilled); break;
    case wyrm1Type: setFlag(world, flagWyrmDead); break;
    case hydra1Type: setFlag(world, flagBalaurDead); break;
    case firedemonType: setFlag(world, flagFiredemonDead); break;
    default: break;
    }
    if (victim->isHero() && killer && world) {
        world->listener().setPostgameText("You were killed by:\n  " + killer->name() + ".");
        // The offset of 10 keeps every killer's type, even type 0, apart from the plain 0 that
        // die() sets.
        world->listener().setScoreKiller(int(killer->typeId()) + 10);
    }
    // From here on everything is conduct and reward, which only the hero's own kills bring.
    if (!killer || !killer->isHero()) return;
    markConduct(world, victim);
    if (flag(world, flagNecroImmanence))
        killer->heal(std::uint32_t(killer->experience()->skill(skillStealth) / 20 + 20));
    if (flag(world, flagUnitedWithDemon)) {
        // While united, the hero's equip mark serves as a count of kills. With seed 10 the
        // threshold is 33 + 3 = 36, so the message comes at the 36th; a magic skill of 50 raises
        // it to 41, and the 42nd sets the flag. These kills return before milestones and money.
        std::uint32_t count = killer->equipMark() + 1;
        killer->setEquipMark(count);
        int threshold = 33 + int(killer->seed()) % 7;
        if (int(count) == threshold) worldMessage(world, "You will loose control soon.");
        threshold += killer->experience()->skill(skillMagic) / 10;
        if (int(count) > threshold) setFlag(world, flagDrownedInDemon);
        return;
    }
    if (const MilestoneList* list = victim->milestones())
        killer->experience()->awardFromList(*list, *globalRandom());
    // A reward of 0 pays nothing; otherwise 2 is added to the roll, so even a roll of 0 pays
    // something.
    unsigned m = typeKillReward(int(victim->typeId()), victim->level());
    if (m != 0) killer->money()->add(Random::globalRandInt(m) + 2);
}

void Thing::receiveEnslavement(int a, int b)
{
    markSeen();
    setAwake(1);
    if (world_) world_->spells().hitByEnslavement(*this, *globalRandom(), a, b);
}

bool Thing::wieldsBow() const
{
    const Thing* w = inSlot(ThingContainer::weaponSlot);
    return w && isBowType(int(w->typeId()));
}

// ---------------------------------------------------------------- attackers

void Thing::rememberAttacker(std::uint32_t attackerId, std::uint32_t weight)
{
    if (isHero()) return;
    // An entry with weight may make the thing act, so it must first leave the timer it shares with
    // others lying still.
    if (weight > 0) stir();
    alarm_.setFull();
    attackersMaybe_ = true;
    // Entries are not merged: three attacks by one attacker leave three entries of their own, and
    // their weights are never summed.
    attackers_.push_back({attackerId, weight});
}

void Thing::noteAttackedBy(Thing* attacker)
{
    // Set even without an attacker and for the hero, who keeps no entries. This counter is all
    // that sets the method apart from alertTo.
    attackedTurns_ = std::uint8_t(tuneAttackerMemory());
    if (attacker) rememberAttacker(attacker->id(), 10);
}

void Thing::alertTo(Thing* attacker)
{
    if (attacker) rememberAttacker(attacker->id(), 10);
}

void Thing::forgetAttacker(std::uint32_t attackerId)
{
    if (isHero()) return;
    // Every entry of the attacker is zeroed, not erased; strongestAttacker skips such entries and
    // clears the list once no weight is left in it.
    for (AttackerEntry& e : attackers_)
        if (e.attackerId == attackerId) e.weight = 0;
}

Thing* Thing::strongestAttacker()
{
    bool anyWeight = false;
    Thing* best = nullptr;
    std::uint32_t bestWeight = 0;
    for (const AttackerEntry& e : attackers_) {
        if (e.weight == 0) continue;
        // Noted before the attacker is looked up, so the list survives while its attackers cannot
        // be found or chosen.
        anyWeight = true;
        // An equal weight goes on, so the later entry wins a tie: of two attackers remembered at
        // 10 each, the more recent is returned.
        if (e.weight < bestWeight) continue;
        Thing* t = container_ ? container_->findById(e.attackerId) : nullptr;
        if (!t || t->isDead()) continue;
        if (side_ == cultistFaction && t->effects()->hasActive(effectEnslave)) continue;
        best = t;
        bestWeight = e.weight;
    }
    if (!anyWeight) forgetAttackers();
    return best;
}

Thing* Thing::adjacentAttacker() const
{
    Thing* found = nullptr;
    if (!container_) return nullptr;
    for (const AttackerEntry& e : attackers_) {
        Thing* t = container_->findById(e.attackerId);
        if (!t) continue;
        Coord d = t->position();
        d -= position_;
        // The eight neighbouring cells and the thing's own, on the same level. With several
        // matches the last remembered one is returned; weights are not looked at.
        if (d.x > -2 && d.x < 2 && d.y > -2 && d.y < 2 && d.z == 0) found = t;
    }
    return found;
}

// ---------------------------------------------------------------- target

Thing* Thing::target()
{
    if (targetId_ == 0 || !container_) return nullptr;
    Thing* t = container_->findById(targetId_);
    // A target not found in the container keeps its id and can be found again later; only a dead
    // one is forgotten.
    if (!t) return nullptr;
    if (t->isDead()) {
        targetId_ = 0;
        return nullptr;
    }
    return t;
}

// Steps outward from the current target: takes the nearest candidate that is no closer than it, or
// the nearest of all without one. When nothing lies further out the target is cleared and false
// returned, so the next call starts again from the nearest.
bool Thing::cycleTarget(bool anyone)
{
    Thing* current = target();
    const float c = current ? position_.distance(current->position()) : 0.0f;
    float bestDistance = 5000.0f;
    Thing* best = nullptr;
    if (container_) {
        for (Thing* t = container_->nextAfter(nullptr); t; t = container_->nextAfter(t)) {
            if (t == this || t == current) continue;
            if (t->kind() != kindCreature || t->position().z != position_.z) continue;
            if (t->isSpecialFixtureType() || t->isChestType() || t->isDead() || t->typeId() == acidType) continue;
            if (!anyone) {
                // 252 has no row: nothing is of that type.
                static constexpr std::uint32_t alwaysTargets[] = {trap1Type, trap6Type, 252,
                                                                  obelisk1Type, obelisk2Type, obelisk3Type,
                                                                  obelisk4Type, obelisk5Type};
                bool listed = std::find(std::begin(alwaysTargets), std::end(alwaysTargets), t->typeId()) !=
                              std::end(alwaysTargets);
                if (!listed && relation(t, true) != relationHostile) continue;
            }
            // Without a world nothing counts as in view, so no target is found.
            if (!(world_ && world_->isInView(t->position()))) continue;
            if (t->typeId() == trap1Type) {
                int n = noticeLevel(t);
                if (n == 0) continue;
                // A trap noticed only faintly can be targeted from the next cell alone. But
                // noticeLevel wakes a trap it notices, and an awake one in sight gives 5, so a
                // later call may accept it from afar.
                if (n < 5 && !position_.isWithinOne(t->position())) continue;
            }
            const float d = t->position().distance(position_);
            if (current) {
                // At the same distance only lower ids qualify, so repeated calls do not swing
                // between two equals. With id 7 current at distance 3, id 9 at 3 is passed over,
                // and id 4 at 3 is preferred to id 2 at 5.
                if (d == c && t->id() > current->id()) continue;
                if (d < c) continue;
            }
            if (d <= bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
    }
    targetId_ = best ? best->id() : 0;
    return best != nullptr;
}

// ---------------------------------------------------------------- perception

int Thing::noticeLevel(Thing* other)
{
    if (!other) return 0;
    bool inSight = world_ ? world_->inSightOnLevel(position_, other->position()) : position_.z == other->position().z;
    if (!inSight) return 0;
    if (effects_.hasActive(effectDarkcloud)) return 0;
    // Anything awake and in sight is fully noticed; the contest below is only for things whose
    // awake mark is 0.
    if (other->awake()) return 5;
    const int perception = combatProfile(true)->attack(19);
    const int stealth = other->combatProfile(true)->defence(19);
    float p = float(perception) * tuneThingScaleB() + float(experience_.skill(skillStealth)) * tuneThingScaleE();
    // The other's side of the contest grows with distance, so the same stealth hides better from
    // further away.
    float q = (float(stealth) * tuneThingScaleC() + float(other->experience()->skill(skillStealth)) * 1.0f) *
              (position_.distance(other->position()) * tuneThingScaleD());
    if (effects_.hasActive(effectSoothe)) p = p * 0.7f;
    float bonus;
    if (isHero()) {
        bonus = 10.0f;
        if (goalCode_ == actionSearch) bonus = 900.0f;
        // The hero's bonuses replace one another rather than add up: 2200 for the current target
        // holds even while searching.
        if (targetId_ != 0 && targetId_ == other->id()) bonus = 2200.0f;
    } else {
        bonus = float(alarm_.value()) * tuneThingScaleA();
    }
    p += bonus;
    int n = 0;
    // The level follows from the ratio of p to q: p 30 against q 20 misses 40 and 36 but reaches
    // 30, giving 3. Below q nothing is noticed.
    if (p >= 2.0f * q) n = 5;
    else if (p >= 1.8f * q) n = 4;
    else if (p >= 1.5f * q) n = 3;
    else if (p >= 1.2f * q) n = 2;
    else if (p >= q) n = 1;
    if (n > 0) {
        if (other->typeId() == trap1Type) other->setAwake(1);
        return n;
    }
    // Staying unnoticed may earn the hero milestones 71 to 80: first a one per cent chance, then
    // the watcher's roll by level must beat the hero's.
    if (other->isHero() && globalRandom()->chancePercent(1) &&
        globalRandom()->randInt(level()) > globalRandom()->randInt(other->level())) {
        MilestoneList stealthMilestones;
        for (int id = 71; id <= 80; ++id) stealthMilestones.add(id);
        other->experience()->awardFromList(stealthMilestones, *globalRandom());
    }
    return 0;
}

int Thing::relation(const Thing* other, bool bothWays) const
{
    if (!other) return relationNone;
    // The other is asked with bothWays false, which stops the two from asking each other without
    // end. Only its hostility counts: if it is hostile and this side is not, the answer is
    // hostile; otherwise this side's own view stands.
    if (bothWays && other->relation(this, false) == relationHostile) return relationHostile;
    if (world_) return world_->sideRelations()->sideRelation(int(side_), int(other->side()));
    return SideRelations().sideRelation(int(side_), int(other->side()));
}
