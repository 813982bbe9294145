#pragma once
// The one game object of the world: the hero, every person and creature,
// every item on the ground or carried, and every fixture. What a thing is
// comes from its entity type; the Thing holds what changes while the game
// runs. Things live in a ThingContainer, which owns them; a thing owns its
// inventory and through it everything it carries.
#include "core/Coord.h"
#include "entity/ActionCodes.h"
#include "entity/DamageProfile.h"
#include "entity/EffectList.h"
#include "entity/EntityType.h"
#include "entity/Experience.h"
#include "entity/FoldHint.h"
#include "entity/ThingContainer.h"
#include "entity/ThingStore.h"
#include "entity/Timers.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Random;
class SaveReader;
class SaveWriter;
class World;

struct AttackerEntry {
    std::uint32_t attackerId = 0;
    std::uint32_t weight = 0;
    friend bool operator==(const AttackerEntry&, const AttackerEntry&) = default;
};

// Aligned so that what a turn reads (at the front) fills whole cache lines;
// made in the thing store.
class alignas(64) Thing final {
public:
    static constexpr std::uint32_t recordMarker = 5563432;
    static constexpr std::uint32_t attackersEndMarker = 991199;
    static constexpr std::uint32_t inventoryMarker = 7763432;
    static constexpr std::uint32_t recordEndMarker = 1163432;
    // At most this many remembered attackers are read from a save.
    static constexpr std::uint32_t maxSavedAttackers = 100000;

    Thing();
    ~Thing();
    // Nothing derives from a thing: every one is of this size.
    static void* operator new(std::size_t) { return thingstore::take(); }
    static void operator delete(void* p) noexcept { thingstore::give(p); }
    // A new thing in a block taken from the store (see thingstore::Batch);
    // the block goes back if the thing cannot be made.
    static std::unique_ptr<Thing> makeIn(void* block);
    // Into the cache before the thing is destroyed: the line its schedule
    // writes as it lets the thing go, and those of the members whose
    // destructors read them (a container of tens of thousands destroys them
    // one after the other, each far from the last in memory).
    void fetchForTeardown() const
    {
        __builtin_prefetch(&cohort_, 1);
        __builtin_prefetch(&attackers_);
        __builtin_prefetch(&effects_);
        __builtin_prefetch(&experience_.reachedMilestones);
        __builtin_prefetch(&combat_.attackValues);
        __builtin_prefetch(&combat_.defenceValues);
        __builtin_prefetch(&inventory_);
    }
    Thing(const Thing&) = delete;
    Thing& operator=(const Thing&) = delete;

    void reset();
    // The world the thing lives in, for it and everything it carries.
    void setWorld(World* world)
    {
        world_ = world;
        tileRevision_ = unknownTile;
        if (inventory_) inventory_->bindWorld(world);
    }
    void init(std::uint32_t typeId, std::uint32_t level, bool outfit);

    // Plain fields.
    std::uint32_t typeId() const { return typeId_; }
    std::uint32_t id() const { return id_; }
    void setId(std::uint32_t v) { id_ = v; }
    ThingContainer* container() const { return container_; }
    void setContainer(ThingContainer* c) { container_ = c; }
    World* world() const { return world_; }
    Coord position() const { return position_; }
    void setPosition(int x, int y, int z);
    void setPosition(Coord p) { setPosition(p.x, p.y, p.z); }
    // Writes the position without remembering the old one.
    void placeAt(Coord p);
    Coord previousPosition() const { return previousPosition_; }
    std::uint32_t side() const { return side_; }
    void setSide(std::uint32_t s) { side_ = s; }
    std::uint32_t groupIndex() const { return groupIndex_; }
    void setGroupIndex(std::uint32_t g)
    {
        groupIndex_ = g;
        if (container_) container_->thingRegrouped(this);
    }
    // What the thing carries. Most things carry nothing, and a large world
    // holds tens of thousands of them: the container is made when first
    // asked for here, and until then every const read finds an empty one.
    ThingContainer* inventory() { return inventory_ ? inventory_.get() : makeInventory(); }
    const ThingContainer* inventory() const { return inventory_ ? inventory_.get() : &ThingContainer::none(); }
    // What the inventory's slot i holds (see ThingContainer::slot), without
    // making an inventory to find it empty.
    Thing* inSlot(int i) const { return inventory_ ? inventory_->slot(i) : nullptr; }
    // The skills may change through it: the maximum of the hit points is
    // worked out again at the next refill.
    Experience* experience()
    {
        skillMaximumKnown_ = false;
        return &experience_;
    }
    // For whoever changed the skills through a pointer kept from earlier.
    void skillsChanged() { skillMaximumKnown_ = false; }
    const Experience* experience() const { return &experience_; }
    EffectList* effects()
    {
        effectsMaybe_ = true;
        return &effects_;
    }
    const EffectList* effects() const { return &effects_; }
    ActionTimer* actionTimer()
    {
        touch();
        return &actionTimer_;
    }
    const ActionTimer* actionTimer() const
    {
        catchUp();
        return &actionTimer_;
    }
    Vitality* vitality()
    {
        touch();
        return &vitality_;
    }
    const Vitality* vitality() const { return &vitality_; }
    SignedMeter* alarm() { return &alarm_; }
    const SignedMeter* alarm() const { return &alarm_; }
    Money* money() { return &money_; }
    const Money* money() const { return &money_; }
    std::uint32_t seed() const { return seed_; }
    void setSeed(std::uint32_t v) { seed_ = v; }
    std::uint32_t equipMark() const { return equipMark_; }
    void setEquipMark(std::uint32_t m) { equipMark_ = m; }
    std::uint32_t awake() const { return awake_; }
    void setAwake(std::uint32_t b)
    {
        if (b != 1) stir();
        catchUp();
        awake_ = b;
    }
    std::uint32_t lastKillTurn() const { return lastKillTurn_; }
    void setLastKillTurn(std::uint32_t t) { lastKillTurn_ = t; }
    unsigned healthPercent() { return vitality_.percent(); }
    void heal(std::uint32_t n) { vitality_.heal(n); }
    void addEffect(const EffectRecord& record)
    {
        effectsMaybe_ = true;
        effects_.add(record);
    }
    void addEffect(int kind, unsigned turns, int strength, int extra, int x, int y, int z);
    void setGoal(ActionCode code, Coord goal)
    {
        if (code != actionNone || goal != Coord(0, 0, 0)) stir();
        goalCode_ = code;
        goal_ = goal;
        goalMaybe_ = goal != Coord(0, 0, 0);
    }
    // setGoal(actionNone, (0, 0, 0)) for a thing whose timer fired.
    void clearGoal()
    {
        goalCode_ = actionNone;
        if (!goalMaybe_) return;
        goal_ = Coord(0, 0, 0);
        goalMaybe_ = false;
    }
    void setGoal(ActionCode code, int x, int y, int z) { setGoal(code, Coord(x, y, z)); }
    ActionCode goalCode() const { return goalCode_; }
    Coord goal() const { return goal_; }
    void setTarget(const Thing* target) { targetId_ = target ? target->id() : 0; }
    std::uint32_t targetId() const { return targetId_; }
    void setTargetId(std::uint32_t id) { targetId_ = id; }
    bool isRemoved() const { return removed_ != 0; }
    void setRemoved(bool r)
    {
        touch();
        removed_ = r ? 1 : 0;
        if (r && container_) container_->noteRemoval();
    }
    bool isPresent() const { return removed_ == 0; }
    bool hasDied() const { return died_ != 0; }
    void markSeen() { setIdleTurns(0); }
    std::uint32_t idleTurns() const
    {
        catchUp();
        return idleTurns_;
    }
    void setIdleTurns(std::uint32_t n)
    {
        catchUp();
        // Only a raised count can make the thing fold sooner than foreseen.
        const bool raised = n > idleTurns_;
        idleTurns_ = n;
        if (raised && container_) container_->refold(*this);
    }
    bool facingLeft() const { return facingLeft_ != 0; }
    void setFacingLeft(bool f) { facingLeft_ = f ? 1 : 0; }
    Vec3f drawOffset() const
    {
        catchUp();
        return drawOffset_;
    }
    std::uint32_t actionTime() const { return actionTime_; }
    void setActionTime(std::uint32_t t) { actionTime_ = t; }
    std::uint32_t baseLevel() const { return baseLevel_; }
    std::uint8_t weaponChangeTurns() const { return weaponChangeTurns_; }
    std::uint8_t armourChangeTurns() const { return armourChangeTurns_; }
    void setWeaponChangeTurns(std::uint8_t n) { weaponChangeTurns_ = n; }
    void setArmourChangeTurns(std::uint8_t n) { armourChangeTurns_ = n; }
    std::uint8_t attackedTurns() const { return attackedTurns_; }
    void setAttackedTurns(std::uint8_t n) { attackedTurns_ = n; }
    const std::vector<AttackerEntry>& attackers() const { return attackers_; }
    bool isHero() const { return typeId_ == heroType; }

    // The entity type.
    std::string name() const { return typeName(int(typeId_)); }
    std::string description() const { return typeDescription(int(typeId_)); }
    EntityKind kind() const { return typeKind(int(typeId_)); }
    EntityCategory category() const { return typeCategory(int(typeId_)); }
    const EffectRecord* useEffect() const { return typeUseEffect(int(typeId_)); }
    Price price() const;
    const MilestoneList* milestones() const { return typeMilestones(int(typeId_)); }
    float sightFactor() const;
    bool isPerson() const { return isPersonType(typeId_); }
    // Besides the creatures, the chests and the special fixtures.
    static bool isPersonType(std::uint32_t typeId)
    {
        return isCreatureType(int(typeId)) || (typeId >= 490 && typeId <= 514) || (typeId >= 517 && typeId <= 521);
    }
    // Things of the type do nothing when their timers fire: no persons, no
    // behaviour codes.
    static bool isQuietType(std::uint32_t typeId)
    {
        if (isPersonType(typeId)) return false;
        const EntityType* type = typeRecord(int(typeId));
        return !type || type->behaviours.empty();
    }
    bool isChestType() const { return typeId_ >= chest1Type && typeId_ <= chest10Type; }
    bool isSpecialFixtureType() const { return typeId_ >= debris1Type && typeId_ <= debris5Type; }

    // State.
    unsigned level() const { return unsigned(experience_.level()); }
    // A creature dies at 0 hit points or below the levels; an item never.
    bool isDead() const { return creatureKind_ && (vitality_.current() == 0 || position_.z < 0); }
    // Neither removed nor dead.
    bool isLive() const { return isPresent() && !isDead(); }
    bool isIdleLong() const;
    // The idle turns beyond which the thing is idle long.
    std::uint32_t idleLimit() const;
    void nudgeDrawOffset(Coord direction, int factor);

    // Time. A walk over many things asks once whether the world's creature
    // rules can do anything, and passes false when they cannot.
    void advanceTime(std::uint32_t dt, bool rules = true);
    void takeTurn(std::uint32_t dt);
    // The turn of a thing known to be present and alive, as takeTurn gives
    // it; whether the thing is still live after it.
    bool takeTurnLive(std::uint32_t dt);
    void refillHitPoints(bool refill);
    bool regenerationTick();
    [[gnu::noinline]] void itemPowersTick();
    int temperatureClass() const;
    // The same with the tile underfoot already read.
    [[gnu::noinline]] int temperatureClassOn(unsigned tile) const;
    // The tile kind of the cell the thing stands on.
    unsigned tileHere() const;
    // Whether the values kept for the turns (the tile underfoot, the
    // maximum of the hit points from the skills, the warmth of what is
    // worn) are what they are kept from, where known (for tests).
    bool cachesHold() const;
    // Told by the inventory when what its slots show may have changed: the
    // warmth of what is worn is worked out again when next needed.
    void wornChanged()
    {
        wornKnown_ = false;
        temperatureKept_ = -1;
    }

    // Combat.
    std::uint32_t combatRating(bool defending, int kind) const;
    DamageProfile* combatProfile(bool full);
    void damage(std::uint32_t amount, bool lethal);
    void die();
    void receiveEnslavement(int a, int b);
    bool wieldsBow() const;

    // Attacker memory (the hero keeps none).
    void rememberAttacker(std::uint32_t attackerId, std::uint32_t weight);
    void noteAttackedBy(Thing* attacker);
    void alertTo(Thing* attacker);
    void forgetAttacker(std::uint32_t attackerId);
    void forgetAttackers() { attackers_.clear(); }
    Thing* strongestAttacker();
    Thing* adjacentAttacker() const;

    Thing* target();
    bool cycleTarget(bool anyone);

    // Perception and relations.
    int noticeLevel(Thing* other);
    int relation(const Thing* other, bool bothWays) const;

    // Items.
    void setEquipped(Thing* item, bool equip);
    void setScrollSlot(Thing* scroll, bool assign, int slot = 0);
    bool castFromScrollSlot(std::uint32_t tier);
    bool castSpell(int spellId);
    void eat(std::uint32_t worth, bool forced);
    void useItem(Thing* item);
    Thing* createItem(int typeId, std::uint32_t level);
    bool canEnterTile(int tileKind) const;
    void uniteWithDemon();

    // Save record.
    bool save(SaveWriter& out) const;
    // With every call it makes inlined (the experience, the attackers, an
    // inventory's block and what a new record sets up): a large save reads
    // tens of thousands of records, and the calls cost a few in a hundred
    // of their instructions.
    [[gnu::flatten]] bool load(SaveReader& in);

    // Drawing in the map view, origin being the top-left cell of the view.
    void draw(Coord origin);

    // The world step counts the timers, idle turns and draw offsets of the
    // things that are not due lazily; this brings them up to the present.
    // Every reader and writer of those fields calls it first.
    void catchUp() const
    {
        if (container_) container_->catchUp(const_cast<Thing&>(*this));
    }

private:
    friend class ThingContainer;
    friend class FoldSchedule;
    friend class DueSchedule;
    friend class CellThings::iterator;
    // The attackers of a record, its two markers and the count of its
    // inventory, from an open run.
    bool loadAttackers(SaveReader::Run& r, SaveReader& in, std::uint32_t& itemCount);
    // Makes the thing one of the type, as a new one or one read from a save
    // becomes it: stirred, its kind, then what the caller deals between (the
    // level, the skills, the outfit), then the type's timer, and last the
    // schedule told, once the outfit is on.
    template <class Between>
    void becomeType(std::uint32_t typeId, Between&& between);
    // Up to date, and the world step visits the thing in its next walks:
    // its timer, hit points, level or removal may be about to change.
    void touch()
    {
        if (!container_) return;
        container_->catchUp(*this);
        container_->watch(*this);
    }
    // A thing lying still shares its timer with others alike (a cohort);
    // before anything that may make it act, it takes its own back.
    void stir()
    {
        if (cohort_ != 0) touch();
    }

    // The values kept from the skills brought up to date.
    void knowSkills()
    {
        if (!skillMaximumKnown_) learnSkills();
    }
    [[gnu::noinline]] void learnSkills();
    // The tile underfoot read anew, at the map's revision.
    [[gnu::noinline]] void readTile(std::uint64_t revision) const;
    // The rest of a turn with a goal: the action, and the facing it gives.
    [[gnu::noinline]] void pursueGoal();
    // Whether what is left of a turn (once its counters ran down) is only
    // resting: no effects, no goal, neither the hero nor the tentacle, the
    // skills known and, where it regenerates, the tile underfoot and its
    // mild temperature kept. Such a turn calls nothing.
    bool onlyRests() const;
    void rest(std::uint32_t dt);
    // The most hit points the thing can have: 3000 once united with the
    // demon, else what the skills give (known beforehand).
    std::uint32_t hitPointMaximum() const;
    // Any other turn from there.
    [[gnu::noinline, gnu::flatten]] void act(std::uint32_t dt);
    // What a regeneration heals by the skills, and at rest once the tile
    // underfoot is read: 1, one more for staying put and one for the
    // overland, 10 more on levels 36 and 37. Healing stops at the maximum,
    // so one heal of a sum ends as its parts healed one by one.
    void healFromSkills()
    {
        if (skillLevel_ > 40) heal(skillLevel_ > 70 ? 6 : 1);
    }
    std::uint32_t healingAtRest() const
    {
        std::uint32_t n = 1;
        if (world_ ? samePlace_ : position_ == previousPosition_) ++n;
        if (position_.z == 0) ++n;
        if (position_.z == 36 || position_.z == 37) n += 10;
        return n;
    }
    // The temperature class where the thing stands, kept while nothing it
    // depends on changes.
    int temperatureHere() const;
    // Whether the effects hold any record, or the attackers any entry.
    bool hasEffects() const
    {
        if (!effectsMaybe_) return false;
        effectsMaybe_ = !effects_.empty();
        return effectsMaybe_;
    }
    bool hasAttackers()
    {
        if (!attackersMaybe_) return false;
        attackersMaybe_ = !attackers_.empty();
        return attackersMaybe_;
    }
    // Whether the thing stands where it stood before its last move.
    bool stayedPut() const;
    // The warmth of the armour and helmet worn, kept so that a turn does
    // not read the inventory (and the worn things) of every creature.
    void knowWorn() const;
    void wornNow(std::int32_t& warmth, bool& helmet) const;
    ImageHandle bodyImage();
    // The steps of useItem, one for each kind of item.
    void eatFood(Thing* food);
    void drinkWine(Thing* wine);
    void learnRecipeFrom(Thing* recipe);
    bool useSpecialItem(Thing* item);
    void combineMaps(Thing* map);
    void useImmanenceCrystal(Thing* crystal);
    void useReturnCrystal(Thing* crystal);
    void eatRawIngredient(Thing* ingredient);
    void useSkull(Thing* skull);
    void useAmber(Thing* amber);
    void drinkPotion(Thing* potion);
    void gemUsed(Thing* gem);
    bool returnCrystalBlocked() const;

    // What a turn reads comes first, in a few lines together: with many
    // things, each of a walk's visits is far from the last in memory. The
    // first two lines hold all that the firing of a timer reads when the
    // thing has no rules to run (the advance walk fetches those alone); the
    // third what a turn at rest reads besides.
    //
    // The container's bookkeeping of the world step: the walks and the time
    // this thing's counters include, its place in the list order and in the
    // due-time schedule.
    std::uint64_t stepAdvances_ = 0;
    std::uint64_t stepTurns_ = 0;
    std::uint64_t stepTime_ = 0;
    std::uint64_t order_ = 0;
    std::uint64_t dueKey_ = 0;
    // Its place in its bucket, or among the members of its cohort.
    std::uint32_t dueSlot_ = 0;
    // 1 + the index of its cohort, 0 for none.
    std::uint32_t cohort_ = 0;
    bool scheduled_ = false;
    bool watched_ = false;
    std::uint8_t removed_ = 0;
    // Whether the type is of the creature kind (which can die), kept with
    // the type: every walk asks it of every thing it visits.
    bool creatureKind_ = false;
    std::uint32_t typeId_ = 0;
    std::uint32_t awake_ = 1;
    ActionCode goalCode_ = actionNone;
    ActionTimer actionTimer_{100};
    Vitality vitality_{100};
    Coord position_;
    // Whether the remembered attackers may be there: false once a turn
    // found them empty, until something may have added to them (so that a
    // turn reads their lines only when they may hold anything).
    bool attackersMaybe_ = true;
    // False while the goal's place is known to be (0, 0, 0): the firing
    // that clears the goal then leaves the place unwritten.
    bool goalMaybe_ = false;
    std::uint8_t died_ = 0;
    std::uint32_t idleTurns_ = 0;
    World* world_ = nullptr;
    Vec3f drawOffset_;
    std::uint32_t actionTime_ = 0;
    std::uint8_t weaponChangeTurns_ = 0;
    std::uint8_t armourChangeTurns_ = 0;
    std::uint8_t attackedTurns_ = 0;
    std::uint8_t facingLeft_ = 1;
    SignedMeter alarm_;
    // Kept for the turns: the maximum of the hit points that the skills
    // give and the level (until the skills may have changed), the tile
    // underfoot (below) and whether the thing stands where it stood before
    // its last move (until it moves or its level's map changes), and what
    // the armour and helmet worn add to the warmth and whether a helmet is
    // worn (until the inventory's slots change).
    std::uint32_t skillMaximum_ = 0;
    unsigned skillLevel_ = 0;
    mutable std::uint64_t tileRevision_ = unknownTile;
    bool skillMaximumKnown_ = false;
    mutable bool wornHelmet_ = false;
    mutable bool wornKnown_ = false;
    mutable bool samePlace_ = false;
    // Whether the effects may be there, as for the attackers above.
    mutable bool effectsMaybe_ = true;
    // The temperature class kept from the tile underfoot and what is worn,
    // while no effects may change it; -1 until worked out.
    mutable std::int8_t temperatureKept_ = -1;
    // The end of what a turn at rest reads.
    Coord goal_;
    // Read only when the temperature is worked out again.
    mutable unsigned tile_ = 0;
    mutable std::int32_t wornWarmth_ = 0;

    static constexpr std::uint64_t unknownTile = ~std::uint64_t(0);
    // Read by a turn only when they may matter (see above).
    Coord previousPosition_;
    std::vector<AttackerEntry> attackers_;
    EffectList effects_;
    ThingContainer* container_ = nullptr;
    // Read only when the thing attacks.
    std::uint32_t targetId_ = 0;
    std::uint32_t equipMark_ = 0;

    std::uint32_t id_ = 0;
    std::uint32_t side_ = 0;
    std::uint32_t groupIndex_ = 0;
    std::uint32_t baseLevel_ = 0;
    std::uint8_t spareByte_ = 0;
    std::uint32_t lastKillTurn_ = 0;
    std::uint32_t seed_ = 0;
    Money money_;
    // The fold-back walk's bookkeeping of this thing.
    FoldMark foldMark_;
    // The next thing of its cell in its container's cell index.
    Thing* cellNext_ = nullptr;
    Experience experience_;
    DamageProfile combat_;
    // Null until something is carried (see inventory()).
    std::unique_ptr<ThingContainer> inventory_;
    ThingContainer* makeInventory();
    // Room that makes a thing nine cache lines, not eight: the turns read
    // the first lines of thousands of things one after the other, and at a
    // stride of 512 bytes those would all fall into one cache set in eight.
    [[maybe_unused]] char setSpread_[64];
};

// Every read of a lazily kept counter asks these first.
inline void DueSchedule::catchUp(Thing& t) const
{
    // Most reads find the thing up to date: that test is all they pay.
    const bool later = t.order_ >= walkOrder_;
    const std::uint64_t a = advances_ - std::uint64_t(advancing_ && later);
    const std::uint64_t u = turns_ - std::uint64_t(turning_ && later);
    // A thing visited by the walk in progress is ahead of the others.
    catchUpTo(t, a, u);
}

inline void DueSchedule::catchUpTo(Thing& t, std::uint64_t a, std::uint64_t u) const
{
    if (a > t.stepAdvances_ || u > t.stepTurns_) catchUpFrom(t, a, u);
}

inline void ThingContainer::catchUp(Thing& t) const
{
    due_.catchUp(t);
}

template <class Between>
void Thing::becomeType(std::uint32_t typeId, Between&& between)
{
    stir();
    typeId_ = typeId;
    creatureKind_ = kind() == kindCreature;
    skillMaximumKnown_ = false;
    between();
    actionTimer_ = ActionTimer(typeActionDelay(int(typeId)));
    if (container_) container_->watch(*this);
}

inline CellThings::iterator& CellThings::iterator::operator++()
{
    at_ = at_->cellNext_;
    return *this;
}

inline void DueSchedule::added(Thing& t)
{
    // Counted from now on; the walk in progress, if any, still visits it,
    // as a walk of the list reaches what was appended.
    t.order_ = ++lastOrder_;
    if (state_) placeAdded(t);
    t.stepAdvances_ = advancing_ ? advances_ - 1 : advances_;
    t.stepTurns_ = turning_ ? turns_ - 1 : turns_;
    t.stepTime_ = clock_;
    t.scheduled_ = false;
    t.watched_ = false;
}

inline void DueSchedule::watch(Thing& t)
{
    if (t.watched_ || t.order_ == 0) return;
    t.watched_ = true;
    if (state_) watchInState(t);
}

inline void ThingContainer::watch(Thing& t)
{
    if (t.container_ != this) return;
    if (fold_) refold(t);
    due_.watch(t);
    // A slotted thing removed, or made another type, shows otherwise. The
    // slots asked first: a load tells every thing, the world's and those
    // carried in turn, before any slot table is read.
    if (!slots_.empty() && owner_) slotWatched(t);
}

// The bookkeeping of a kill, for every victim (the hero's death included).
void heroDied(Thing* killer, Thing* victim);
// Moves the item from its container into the ground container at its
// owner's position, its group index cleared (items of type 379 keep it).
void putOnGround(Thing& owner, Thing& item, ThingContainer* ground);
