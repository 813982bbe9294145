// What the hero does with things: picking up, buying and selling, dropping,
// equipping, the scroll slots and casting from them.
#include "game/Game.h"

#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "entity/FactionIds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int quartzLevel = 79;
// A merchant holding this many things sheds part of his stock on a sale.
constexpr unsigned merchantStockLimit = unsigned(tuneInventoryCapacity()) - 10;
constexpr int merchantShedCount = 11;

// Passes the same -1 and 0 to playSound for every sound, so the rules below name only the sound
// id.
void sound(int id)
{
    playSound(id, -1, 0);
}

// The level counts too: a thing at the same x and y but another z is not in the same place.
bool samePlace(Coord a, Coord b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

// Looks for the stored address in the world's list and reads the merchant only once it is found
// there. Null means there is no trade to carry out, and buyItem and sellItem then refuse without
// changing anything.
Thing* Game::tradingMerchant() const
{
    if (!merchant_) return nullptr;
    // The merchant may have died and been purged since the trade began:
    // compare addresses only, never read through a pointer that may be gone.
    for (const auto& t : things()->list())
        if (t.get() == merchant_) return merchant_->isLive() ? merchant_ : nullptr;
    return nullptr;
}

// Only an id is kept, and it is looked up again on each call, so a partner who has left the list
// gives null instead of a stale pointer. A partner who is listed but no longer live gives null as
// well.
Thing* Game::conversationPartner() const
{
    Thing* t = conversationPartnerId_ ? things()->findById(conversationPartnerId_) : nullptr;
    return t && t->isLive() ? t : nullptr;
}

void Game::setConversationPartner(const Thing* t)
{
    // Id 0 stands for nobody; conversationPartner skips the search for it.
    conversationPartnerId_ = t ? t->id() : 0;
}

// Common path of takeItem and buyItem. A null source means the thing lies in the world under the
// hero and is free; any other source is a container whose goods must be paid for. Every refusal
// returns before gold is paid or the thing is moved, so a refused call leaves both the purse and
// the containers as they were.
PickUpAnswer Game::pickUp(Thing* thing, bool equip, ThingContainer* source)
{
    Thing* hero = player();
    if (!hero) return PickUpAnswer::refused;
    // Tested before the source is looked at, so this flag stops buying as well as picking up.
    if (world_.flag(flagUnitedWithDemon)) {
        message("You can't take anything.");
        sound(soundItemRefuse);
        return PickUpAnswer::refused;
    }
    // Only carriable items go into a backpack.
    if (!thing || thing->kind() != kindItem || !thing->isPresent()) {
        message("Nothing there to pick up.");
        sound(soundItemRefuse);
        return PickUpAnswer::refused;
    }
    ThingContainer* backpack = hero->inventory();
    // Only unequipped things count against the capacity. The backpack is full as soon as the count
    // equals it, since one more thing is about to come in.
    if (backpack->countUnequipped() >= unsigned(tuneInventoryCapacity())) {
        message("You can't carry anymore.");
        sound(soundItemRefuse);
        return PickUpAnswer::refused;
    }
    if (!source) {
        source = things();
        // The thing must be in the world's own list and in the hero's exact cell. This refusal
        // gives no message or sound, unlike the ones above.
        if (!source->holds(thing) || !samePlace(thing->position(), hero->position())) return PickUpAnswer::refused;
        // Must run while the quartz still lies in its cell, since that position decides the
        // outcome. The cell named by the map's two values opens the door. Any other cell brings an
        // elemental when the hero is at 9 percent health or less, and a lightning strike
        // otherwise. In all three cases the code goes on and the quartz is taken.
        if (thing->position().z == quartzLevel && int(thing->typeId()) == quartzType) {
            const MetaMap2& map = *worldMap();
            const Coord right(int(map.getSecond(0, 0, quartzLevel)), int(map.getSecond(1, 0, quartzLevel)),
                              quartzLevel);
            const Coord at = thing->position();
            if (samePlace(at, right)) {
                hero->experience()->awardMilestone(102);
                hero->experience()->awardMilestone(103);
                Coord opened;
                for (int i = 0; i < 3; ++i)
                    worldMap()->restorePlacedObjectNear(at.x, at.y, at.z, opened, 999999, 40.0f);
                message("A secret door opens.");
            } else if (hero->healthPercent() <= 9) {
                message("That didn't feel right.");
                // Five levels below the hero but at least 1: a hero of level 12 meets level 7, one
                // of level 3 meets level 1 and not -2.
                const int level = std::max(1, int(hero->level()) - 5);
                if (Thing* elemental = spawnNear(iceElemental1Type, level, hero->position(), 2, true)) {
                    elemental->setSide(hostileFaction);
                    elemental->setGroupIndex(underworldGroupH);
                }
            } else {
                message("You get hit by a lightning strike!");
                hero->damage(200, false);
            }
        }
        sound(soundTakeItem);
    } else {
        if (!source->holds(thing)) return PickUpAnswer::refused;
        // Read once, so the test, the shortfall in the message and the payment all use the same
        // figure.
        const unsigned price = thing->price().value();
        Money* money = hero->money();
        if (!money->canAfford(price)) {
            message("Can't afford " + thing->name() + "." + " You lack " + std::to_string(price - money->amount()) +
                    " Gold.");
            sound(soundItemRefuse);
            return PickUpAnswer::unaffordable;
        }
        sound(soundGoldSpend);
        // The gold is only taken from the hero; nothing here adds it to a merchant's purse.
        money->pay(price);
    }
    // Clears the mark the thing had with its former holder before it changes container. A caller
    // that wants a mark of its own has to set it after pickUp returns, as buyItem does.
    thing->setEquipMark(0);
    source->moveTo(thing, backpack);
    message("You take: " + thing->name());
    if (equip) {
        const int category = thing->category();
        // The range test relies on the equippable categories having consecutive values from weapon
        // to armour. Things that are neither in that range nor scrolls simply stay in the
        // backpack, even when equip is asked for.
        if (category >= categoryWeapon && category <= categoryArmour) hero->setEquipped(thing, true);
        else if (category == categoryScroll) hero->setScrollSlot(thing, true, 0);
    }
    lastDrawnTurn_ = 0;
    return PickUpAnswer::taken;
}

// With no thing given, takes an item found in the hero's cell. If there is none, the null goes on
// to pickUp, which tells the player so.
PickUpAnswer Game::takeItem(Thing* thing, bool equip)
{
    Thing* hero = player();
    if (!thing && hero) thing = things()->findAt(hero->position(), kindItem);
    return pickUp(thing, equip, nullptr);
}

PickUpAnswer Game::buyItem(Thing* thing, int mark, bool equip)
{
    Thing* seller = tradingMerchant();
    if (!thing || !seller) return PickUpAnswer::refused;
    const PickUpAnswer answer = pickUp(thing, equip, seller->inventory());
    // Set only after a successful purchase, because pickUp resets the mark to 0. A negative mark
    // becomes 0; converted directly, -1 would turn into 4294967295.
    if (answer == PickUpAnswer::taken) thing->setEquipMark(std::uint32_t(std::max(mark, 0)));
    return answer;
}

// The hero is paid the resale value, and the merchant's own gold is neither checked nor reduced.
// All conditions are tested before the payment, so a false result means nothing changed.
bool Game::sellItem(Thing* thing, int mark)
{
    Thing* hero = player();
    Thing* buyer = tradingMerchant();
    // Nothing is paid for a thing the hero does not carry.
    if (!thing || !hero || !buyer || !hero->inventory()->holds(thing)) return false;
    hero->money()->add(thing->price().resaleValue());
    sound(soundGoldGain);
    ThingContainer* stock = buyer->inventory();
    // Room is made before the sold thing moves in, so that thing can't be among those shed.
    if (stock->countUnequipped() >= merchantStockLimit) {
        // Found first, flagged after: the walk does not go on from a thing
        // that is already flagged.
        std::vector<Thing*> shed;
        for (Thing* t = stock->nextAfter(nullptr); t && int(shed.size()) < merchantShedCount; t = stock->nextAfter(t))
            shed.push_back(t);
        for (Thing* t : shed) t->setRemoved(true);
    }
    hero->inventory()->moveTo(thing, stock);
    thing->setEquipMark(std::uint32_t(std::max(mark, 0)));
    return true;
}

bool Game::dropItem(Thing* thing, int mark)
{
    Thing* hero = player();
    if (!thing || !hero || !hero->inventory()->holds(thing)) return false;
    // The drop is left to this call. The mark is written afterwards, so the thing must still exist
    // when it returns.
    skullEvent(*hero, *thing, 1);
    thing->setEquipMark(std::uint32_t(std::max(mark, 0)));
    return true;
}

bool Game::equipItem(Thing* thing)
{
    Thing* hero = player();
    if (!thing || !hero || !hero->inventory()->holds(thing)) return false;
    hero->setEquipped(thing, true);
    // Asks the inventory whether the thing really sits in a slot, so false covers both a thing the
    // hero does not hold and an attempt to equip that did not work.
    return hero->inventory()->isInSlot(thing);
}

bool Game::unequipItem(Thing* thing, int mark)
{
    Thing* hero = player();
    if (!thing || !hero || !hero->inventory()->holds(thing)) return false;
    hero->setEquipped(thing, false);
    thing->setEquipMark(std::uint32_t(std::max(mark, 0)));
    return true;
}

// A gem is used up through useItem, while everything else is offered to scroll slot 0. True says
// only that the hero held the thing and the attempt was made.
bool Game::putInWand(Thing* thing)
{
    Thing* hero = player();
    if (!thing || !hero || !hero->inventory()->holds(thing)) return false;
    if (thing->category() == categoryGem) hero->useItem(thing);
    else hero->setScrollSlot(thing, true, 0);
    return true;
}

bool Game::takeFromWand(Thing* thing, int tier, int mark)
{
    Thing* hero = player();
    if (!thing || !hero || !hero->inventory()->holds(thing)) return false;
    // The slot is released first and the mark written last, so the caller's value is the one that
    // stays.
    hero->setScrollSlot(thing, false, tier);
    thing->setEquipMark(std::uint32_t(std::max(mark, 0)));
    return true;
}

// A tier above 0 names a scroll slot; 0 or less means a worn or wielded thing. The result tells
// whether the hero still carries this very object: it is searched for by id and the address is
// compared.
bool Game::releaseFromSlot(Thing* thing, int tier)
{
    Thing* hero = player();
    if (!thing || !hero || !hero->inventory()->holds(thing)) return false;
    if (tier > 0) hero->setScrollSlot(thing, false, tier);
    else hero->setEquipped(thing, false);
    return hero->inventory()->findById(thing->id()) == thing;
}

bool Game::castFromSlot(int slot)
{
    // The slot number travels in the x of the coordinate, and no target thing is passed.
    const bool cast = perform(actionCastScroll, nullptr, Coord(slot, 0, 0));
    // The hero is fetched only after the action, and is set awake whether or not the cast
    // succeeded.
    if (Thing* hero = player()) hero->setAwake(1);
    lastDrawnTurn_ = 0;
    return cast;
}
