// What a creature (in practice the hero) does with items: equipment, scroll
// slots and casting, eating and using every usable item, creating items, and
// which tiles its type may enter.
#include "core/Random.h"
#include "core/Tuning.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "entity/EffectKinds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/SpellIds.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "entity/World.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

namespace {

void sound(int id)
{
    playSound(id, -1, 0);
}

// The spell rules of the caster's world; nothing is cast without a world.
bool cast(Thing* caster, int spellId, int strength, Thing* target)
{
    World* world = caster->world();
    return world && world->spells().castSpell(caster, spellId, strength, target);
}

// A record with 2 turns or fewer is left alone, so halving never ends an effect: 20 turns become
// 10, but 2 stay 2.
void halveTurnsOf(EffectList& effects, int kind)
{
    EffectRecord* r = effects.findActive(kind);
    if (r && r->turnsLeft > 2) r->turnsLeft /= 2;
}

// Both ends count as inside.
bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

} // namespace

// The change timers start on taking off as well as on putting on. The category test relies on the
// shield to armour categories being consecutive values.
void Thing::setEquipped(Thing* item, bool equip)
{
    if (!item) return;
    const int category = item->category();
    if (category == categoryWeapon) weaponChangeTurns_ = std::uint8_t(tuneWeaponSwapTurns());
    if (category >= categoryShield && category <= categoryArmour)
        armourChangeTurns_ = std::uint8_t(tuneArmourSwapTurns());
    inventory()->setEquipped(item, equip);
}

// Goes to the container's equip directly, so the weapon and armour change timers are not started
// here. The last parameter is ignored, and clearing a slot makes no sound.
void Thing::setScrollSlot(Thing* scroll, bool assign, int)
{
    if (!scroll) return;
    inventory()->equip(scroll, assign);
    if (assign) sound(soundScrollSlot);
}

// Tier 1 uses slot 12 and pool 0, tier 6 uses slot 17 and pool 5. The charge is paid only after
// the cast succeeds, so an empty slot, an empty pool, a scroll without an effect or a failed cast
// costs nothing here.
bool Thing::castFromScrollSlot(std::uint32_t tier)
{
    if (tier < 1 || tier > 6) return false;
    Thing* scroll = inSlot(int(tier) + 11);
    if (!scroll) return false;
    if (inventory()->charges(int(tier) - 1) == 0) return false;
    const EffectRecord* effect = scroll->useEffect();
    if (!effect || effect->kind == 0) return false;
    if (!cast(this, effect->kind, effect->strength, target())) return false;
    inventory()->addCharges(int(tier) - 1, -1, false);
    if (isHero()) {
        setWorldFlag(world_, flagUsedMagic);
        setAwake(1);
    }
    return true;
}

// Casts at the current target with strength 100, without asking for a scroll or taking a charge.
bool Thing::castSpell(int spellId)
{
    return cast(this, spellId, 100, target());
}

// A worth of 4 heals by 20 and casts satiation at strength 40. Unless forced, a creature already
// satiated gets neither; eatFood forces it.
void Thing::eat(std::uint32_t worth, bool forced)
{
    if (!forced && effects_.hasActive(effectSatiated)) return;
    heal(5 * worth);
    cast(this, spellSatiated, int(10 * worth), nullptr);
}

bool Thing::returnCrystalBlocked() const
{
    const int z = position_.z;
    // Levels 19 to 22 open once the mage's flag is set; those in the next test stay blocked
    // whatever the flags say.
    if (inRange(z, 19, 22) && !worldFlag(world_, flagMageDead)) return true;
    if (inRange(z, 2, 11) || z == 27 || inRange(z, 30, 33) || z == 36 || z == 37 || z == 115 || z == 116)
        return true;
    int obelisks = 0;
    // Counts the flags of obelisks 2 to 5, which must have consecutive indices. With three or more
    // set, the level tests below no longer apply.
    for (int f = flagObelisk2Destroyed; f <= flagObelisk5Destroyed; ++f) obelisks += worldFlag(world_, f) ? 1 : 0;
    if (obelisks < 3) {
        if (inRange(z, 61, 63) || inRange(z, 67, 70)) return true;
        // With fewer than three obelisks destroyed, level 80 is blocked while the flag of obelisk
        // 4 is unset, but level 81 is exempt.
        if (inRange(z, 76, 86) && z != 81 && !worldFlag(world_, flagObelisk4Destroyed)) return true;
        if (inRange(z, 89, 94) && !worldFlag(world_, flagObelisk5Destroyed)) return true;
    }
    // These two effects block the crystal on every level.
    return effects_.hasActive(effectEnslave) || effects_.hasActive(effectDrain);
}

// Feeds 4 charges to the gem's pool, then advances the fulgurite sequence if that effect is
// active. The record's strength serves as the memory of the gems used so far, with 100 as the
// start.
void Thing::gemUsed(Thing* gem)
{
    const int type = int(gem->typeId());
    inventory()->addCharges(gemIndexForType(type) - 1, 4, false);
    EffectRecord* fulgurite = effects_.findActive(effectFulgurite);
    if (fulgurite) {
        int next = 100;
        switch (fulgurite->strength) {
        // The first gem picks a branch. Two carnelians go 100, 99, 98, which useAmber looks for;
        // jasper then obsidian goes 100, 89, 88, which useSkull looks for. A wrong second gem on
        // either branch returns to 100.
        case 100:
            switch (type) {
            case carnelianType: next = 99; break;
            case jasperType: next = 89; break;
            case malachiteType: next = 79; break;
            case tourmalineType: next = 69; break;
            case obsidianType: next = 59; break;
            case quartzType: next = 49; break;
            default: break;
            }
            break;
        case 99: next = type == carnelianType ? 98 : 100; break;
        case 89: next = type == obsidianType ? 88 : 100; break;
        // This branch and the four after it end in their own result at the second gem. Since next
        // is not set in them, the strength falls back to 100 whichever gem was used.
        case 79:
            if (type == quartzType) heal(100);
            break;
        case 69:
            if (type == quartzType) cast(this, spellEscape, 100, nullptr);
            break;
        case 59: damage(30, false); break;
        case 49:
            if (world_) world_->spells().hitByEnslavement(*this, *globalRandom(), 9, 100);
            break;
        // A finished sequence, 98 or 88, is kept when more gems are used, so it waits for its
        // amber or skull.
        default: next = fulgurite->strength; break;
        }
        // The spells above may have changed the list: look the record up again.
        if (EffectRecord* again = effects_.findActive(effectFulgurite)) again->strength = next;
    }
    sound(soundMagicItem);
    gem->setRemoved(true);
}

// The first case that matches the item decides: food, recipes, the items
// with a use of their own, gems, potions; anything else is refused.
void Thing::useItem(Thing* item)
{
    if (!item) return;
    const int category = item->category();
    if (category == categoryFood) {
        eatFood(item);
        return;
    }
    if (category == categoryRecipe) {
        learnRecipeFrom(item);
        return;
    }
    // Asked before the gem and potion categories, so a type with its own use takes that one even
    // if its category is gem or potion.
    if (useSpecialItem(item)) return;
    if (category == categoryGem) {
        gemUsed(item);
        return;
    }
    if (category == categoryPotion) {
        drinkPotion(item);
        return;
    }
    sound(soundRefuse);
}

void Thing::eatFood(Thing* food)
{
    const int type = int(food->typeId());
    // The food's level is its worth, which eat turns into healing and satiation. Friedtentacles
    // are set to 0 below and give neither by worth.
    std::uint32_t worth = food->level();
    if (type == anteggType) {
        setWorldFlag(world_, flagEggivore);
        // Magic skill up to 51 fills with 1, 52 to 71 with 2, and 72 or more with 3.
        unsigned n = 1;
        if (experience_.skill(skillMagic) > 51) ++n;
        if (experience_.skill(skillMagic) > 71) ++n;
        inventory()->fillEmptiest(n);
    } else if (type == bottleOfWaterType) {
        halveTurnsOf(effects_, effectStun);
    } else if (type == wineType) {
        drinkWine(food);
    } else if (type == friedTentaclesType) {
        setWorldFlag(world_, flagCarnivore);
        worth = 0;
    }
    sound(type == bottleOfWaterType || type == wineType ? soundDrink : type == fruitType ? soundFruit : soundEat);
    // Forced, so eating works even while satiated. Water and wine pass here too, after their own
    // effects.
    eat(worth, true);
    // The flag only marks the food; it stays in memory until the container's purge, so pointers to
    // it hold for the rest of the step.
    food->setRemoved(true);
}

// The wine's own seed and skill decide what it does to the drinker.
void Thing::drinkWine(Thing* wine)
{
    const std::uint32_t s = wine->seed();
    // An even seed halves the focus turns and adds 10 turns to an active strength effect; an odd
    // seed does neither.
    if (s % 2 == 0) {
        halveTurnsOf(effects_, effectFocus);
        if (EffectRecord* strength = effects_.findActive(effectStrength)) strength->turnsLeft += 10;
    }
    const int skill = wine->experience()->skill(skillMelee);
    // Above 120 the skill alone avoids the stun; lower skills need help from the seed. Skill 80
    // with seed 9 fails the even test but passes the last one, as 9 divides by 3; skill 60 with
    // seed 8 passes none and is stunned.
    const bool escapes = skill > 120 || (skill > 70 && s % 2 == 0) || (skill > 40 && int(s) % 3 == 0);
    if (!escapes) addEffect(EffectRecord(effectStun, 20, 100));
}

// The recipe is used up only when the session reports it as newly learned; otherwise it stays in
// the inventory.
void Thing::learnRecipeFrom(Thing* recipe)
{
    bool learned = world_ && world_->session().learnRecipe(int(recipe->typeId()));
    if (learned) {
        sound(soundScrollSlot);
        recipe->setRemoved(true);
    } else {
        worldMessage(world_, "Recipe is already in recipe book.");
        sound(soundRefuse);
    }
}

// The items that do something of their own whatever their category; false
// when the item is none of them.
bool Thing::useSpecialItem(Thing* item)
{
    const int type = int(item->typeId());
    switch (type) {
    case mapType: combineMaps(item); return true;
    case crystalOfNecromancyType:
    case crystalOfProtectionType: useImmanenceCrystal(item); return true;
    case crystalOfReturnType: useReturnCrystal(item); return true;
    case slithercormType:
        // The drain comes first, so the fill chooses among the pools as the drain left them.
        inventory()->drainFullest(2);
        inventory()->fillEmptiest(2);
        cast(this, spellSatiated, 13, nullptr);
        item->setRemoved(true);
        sound(soundFruit);
        return true;
    case enslavedTongueType:
        heal(1);
        cast(this, spellSatiated, 3, nullptr);
        item->setRemoved(true);
        setWorldFlag(world_, flagCannibal);
        sound(soundEat);
        return true;
    case heavensBudType:
        heal(8);
        cast(this, spellSatiated, 3, nullptr);
        item->setRemoved(true);
        sound(soundEat);
        return true;
    case fairystarType:
    case sunthornType:
    case mushroomType:
    case thornwheatType:
    case skullmossType:
    case stingLichenType:
    case shardberryType: eatRawIngredient(item); return true;
    case fulguriteType:
        // Strength 100 is the value gemUsed takes as the start of a gem sequence.
        cast(this, spellFulgurite, 100, nullptr);
        item->setRemoved(true);
        return true;
    case skullType: useSkull(item); return true;
    case amberType: useAmber(item); return true;
    default: return false;
    }
}

// The flag is set by the first map used; later maps are refused and kept.
void Thing::combineMaps(Thing* map)
{
    if (!worldFlag(world_, flagSultanGotMap)) {
        worldMessage(world_, "You combine your maps.");
        setWorldFlag(world_, flagSultanGotMap);
        map->setRemoved(true);
    } else {
        worldMessage(world_, "This map adds nothing new.");
        sound(soundRefuse);
    }
}

void Thing::useImmanenceCrystal(Thing* crystal)
{
    const bool necromancy = int(crystal->typeId()) == crystalOfNecromancyType;
    setWorldFlag(world_, necromancy ? flagNecroImmanence : flagWyrmImmanence);
    crystal->setRemoved(true);
    worldMessage(world_, "You felt like you were falling for a moment.");
    sound(soundMagicItem);
}

void Thing::useReturnCrystal(Thing* crystal)
{
    // Asked before anything is spent: a blocked crystal stays in the inventory and the teleport
    // flag is not set.
    if (returnCrystalBlocked()) {
        worldMessage(world_, "Something seems to block the crystal.");
        sound(soundRefuse);
        return;
    }
    cast(this, spellReturn, 10, nullptr);
    setWorldFlag(world_, flagUsedTeleport);
    crystal->setRemoved(true);
    sound(soundMagicItem);
}

// Raw ingredients hurt, never to death.
void Thing::eatRawIngredient(Thing* ingredient)
{
    // The remainder is taken on a signed value, so it lies between -6 and 6 and the sum between 1
    // and 13, always positive before the cast to unsigned. Seed 10 gives 7 + 3 = 10.
    damage(std::uint32_t(7 + int(ingredient->seed()) % 7), false);
    ingredient->setRemoved(true);
    sound(soundEat);
}

// The charge loss and the 20 damage come with every skull. Skills are redistributed only when
// jasper and then obsidian have brought the fulgurite strength to 88, and the strength then
// returns to 100 so that one sequence pays once.
void Thing::useSkull(Thing* skull)
{
    inventory()->addChargesToAll(-1);
    damage(20, false);
    EffectRecord* fulgurite = effects_.findActive(effectFulgurite);
    if (fulgurite && fulgurite->strength == 88) {
        setWorldFlag(world_, flagRelearned);
        experience_.redistribute();
        skillMaximumKnown_ = false;
        worldMessage(world_, "You refocus.");
        fulgurite->strength = 100;
    }
    sound(soundMagicItem);
    skull->setRemoved(true);
}

void Thing::useAmber(Thing* amber)
{
    inventory()->addChargesToAll(1);
    EffectRecord* fulgurite = effects_.findActive(effectFulgurite);
    // 98 means two carnelians were used under fulgurite. The answer is kept as a bool because the
    // record may be gone after the ritual.
    const bool ritual = fulgurite && fulgurite->strength == 98;
    sound(soundMagicItem);
    // The ritual destroys the whole inventory, the amber included, so the
    // amber is done with before it starts.
    amber->setRemoved(true);
    if (ritual) {
        uniteWithDemon();
        // A failed ritual leaves the effect in place and sends it back to the start, so the
        // carnelians are needed again. A successful one has cleared the effects, hence the new
        // lookup.
        if (EffectRecord* again = effects_.findActive(effectFulgurite)) again->strength = 100;
    }
}

void Thing::drinkPotion(Thing* potion)
{
    if (int(potion->typeId()) == potionOfProtectionType) setWorldFlag(world_, flagCannibal);
    const EffectRecord* effect = potion->useEffect();
    // A potion without an effect is still drunk and used up.
    if (effect) cast(this, effect->kind, effect->strength, target());
    sound(soundDrink);
    potion->setRemoved(true);
}

Thing* Thing::createItem(int typeId, std::uint32_t level)
{
    // Equipped things do not count towards the capacity. When it is reached, the item is made in
    // the container that holds this creature and laid at its position; with no such container the
    // answer is null.
    if (inventory()->countUnequipped() >= unsigned(tuneInventoryCapacity())) {
        if (!container_) return nullptr;
        Thing* item = container_->create(typeId, level);
        if (item) item->setPosition(position_);
        return item;
    }
    return inventory()->create(typeId, level);
}

bool Thing::canEnterTile(int tileKind) const
{
    // The two ghosts pass before the tile is looked at, so even a negative kind is open to them.
    if (typeId_ == ghost2Type || typeId_ == ghost3Type) return true;
    if (typeId_ == tentaclemonster1Type && (tileKind == roadKind || tileKind == stoneBridgeKind || tileKind == bridgeKind ||
                                          tileKind == spareBridgeKind))
        return false;
    // The sign is tested first, since -1 cast to unsigned would become a huge tile number.
    return tileKind >= 0 && isTileWalkable(unsigned(tileKind), hasExtendedMovement(int(typeId_)));
}

// The conditions are checked in order, and the first that fails costs damage and ends the attempt:
// 70 for the wrong level or a repeat, 50 without a demon, 40 when too far away, 30 for a missing
// gem. Nothing of the change itself happens until all have passed.
void Thing::uniteWithDemon()
{
    if (position_.z != 116) {
        worldMessage(world_, "That doesn't seem to be the right place.");
        damage(70, false);
        return;
    }
    if (worldFlag(world_, flagUnitedWithDemon)) {
        worldMessage(world_, "Something seems wrong.");
        damage(70, false);
        return;
    }
    Thing* demon = container_ ? container_->findNthOfType(firedemonType, 0) : nullptr;
    if (!demon) {
        worldMessage(world_, "Something feels wrong.");
        damage(50, false);
        return;
    }
    // A distance of exactly 6 is still close enough.
    if (position_.distance(demon->position()) > 6.0f) {
        worldMessage(world_, "That felt wrong.");
        damage(40, false);
        return;
    }
    // Looks at the eight cells around the demon, leaving out its own. Each needs a tourmaline
    // unless its tile is 26. findAt gives the first live item in list order, so that one must be
    // the gem, and the first cell that fails ends the ritual.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            Coord cell = demon->position().add(dx, dy, 0);
            if (int(worldTileAt(world_, cell)) == 26) continue;
            Thing* gem = container_->findAt(cell, kindItem);
            if (!gem || gem->typeId() != tourmalineType) {
                damage(30, false);
                inventory()->addChargesToAll(-1);
                worldMessage(world_, "Something seems to be missing.");
                return;
            }
        }
    }
    worldMessage(world_, "You leave your old existance.");
    setWorldFlag(world_, flagUnitedWithDemon);
    // Takes over the demon's place while the demon is still valid; setRemoved only flags it for
    // the purge.
    placeAt(demon->position());
    demon->setRemoved(true);
    // The maximum is raised first, so that the new current value lies within it.
    vitality_.setMaximum(2000);
    vitality_.setCurrent(1878);
    effects_.clear();
    // Dialogs are closed while the inventory's things still exist; clear then destroys them, so no
    // pointer to a carried item may be used afterwards.
    if (world_) world_->listener().closeAllDialogs();
    inventory()->clear();
    for (int i = 0; i < ThingContainer::poolCount; ++i) inventory()->addCharges(i, -10, false);
}
