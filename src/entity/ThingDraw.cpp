// Drawing the things of the map view: the body image by type and state, the
// worn equipment and the icons of active effects. Drawing counts as seeing:
// it resets the idle counters, and a trap shows only as well as the hero
// notices it at this very frame.
#include "core/ImageStore.h"
#include "core/SoundCueThrottle.h"
#include "core/Tuning.h"
#include "entity/QuestFlagIndex.h"
#include "entity/SoundCueRules.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "entity/World.h"
#include "map/TileKindIds.h"

#include <algorithm>

namespace {

// Image 0 stands for nothing to draw; bodyImage answers 0 for a kobold whose mark is 0, and the
// rest of Thing::draw still runs.
void drawAt(ImageHandle image, Coord p)
{
    if (image != 0) drawImage(image, p);
}

// Each type listed must have its second image at the next type id, because bodyImage shows type +
// 1 for it while facingLeft_ is 0.
bool twoImageType(std::uint32_t type)
{
    static constexpr std::uint32_t types[] = {
        wolf1Type, sabertooth1Type, wolf3Type, sabertooth3Type, wolf5Type, ant1Type, ant3Type, ant5Type,
        ant7Type, cow1Type, cow3Type, cow5Type, enslavedCow1Type, enslavedCow3Type, mummy1Type,
    };
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Picks the look of a worn stealth coat from the tile under its wearer. Road and cave floor share
// one look, and any tile kind not listed gets stealthCoat5Type.
int stealthCoatFor(int tile)
{
    switch (tile) {
    case plainKind: return stealthCoat1Type;
    case desertKind: return stealthCoat2Type;
    case roadKind: return stealthCoat3Type;
    case iceKind: return stealthCoat4Type;
    case caveFloorKind: return stealthCoat3Type;
    default: return stealthCoat5Type;
    }
}

} // namespace

// The first matching rule wins, and the plain icon of the type is the fallback. Only the image
// changes: typeId_ stays as it is, even when a world flag makes an obelisk or totem show as
// another type.
ImageHandle Thing::bodyImage()
{
    const int type = int(typeId_);
    if (isHero()) {
        return world_ ? world_->session().heroImage() : typeIcon(type);
    }
    if (twoImageType(typeId_) && facingLeft_ == 0) return typeIcon(type + 1);
    if (type == obelisk1Type && worldFlag(world_, flagObelisk1Destroyed)) return typeIcon(obelisk8Type);
    if (type >= obelisk2Type && type <= obelisk5Type && worldFlag(world_, flagObelisk2Destroyed + (type - 204)))
        return typeIcon(obelisk7Type);
    if (type == totem1Type && worldFlag(world_, flagOrcTotemDestroyed)) return typeIcon(totem2Type);
    if (type == hydra1Type) {
        // The tests run from the lowest health up, so each needs only an upper bound: 9 percent
        // gives hydra4Type, 10 to 24 hydra3Type, 25 to 69 hydra2Type, and 70 or more hydra1Type.
        unsigned health = healthPercent();
        if (health <= 9) return typeIcon(hydra4Type);
        if (health <= 24) return typeIcon(hydra3Type);
        if (health <= 69) return typeIcon(hydra2Type);
        return typeIcon(hydra1Type);
    }
    if (type == armor3Type) return typeImageVariant(armor3Type, int(equipMark_));
    if (type == bloodtreeType) return typeImageVariant(bloodtreeType, int(equipMark_ / 3));
    if (type == koboldType) return equipMark_ == 0 ? 0 : typeIcon(koboldType);
    return typeIcon(type);
}

// Paints from back to front: body, overlay, armour, helmet, shield, weapon, effect icons. Changing
// the order changes what covers what.
void Thing::draw(Coord origin)
{
    if (isRemoved() || isDead()) return;
    markSeen();
    const Coord tile = tuneTileSize();
    // The position becomes a cell offset from the view's origin and is then scaled to pixels: a
    // thing at x 12 in a view from x 10 lands 2 tile widths in. The drawing offset and the inset
    // are added after the scaling, so they are in pixels.
    Coord p = position_;
    p -= origin;
    p.scale(tile.x, tile.y, tile.z);
    if (typeId_ != bloodtreeType) p += drawOffset_.toCoord();
    p += tuneInset();

    ImageHandle body = bodyImage();
    if (typeId_ == trap1Type) {
        setAwake(0);
        Thing* hero = world_ ? world_->player() : nullptr;
        // Without a world or a hero the level is 0 and the trap stays undrawn. Otherwise the image
        // is n type ids below trap6Type, replacing what bodyImage chose.
        const int n = hero ? hero->noticeLevel(this) : 0;
        if (n == 0) return;
        body = typeIcon(trap6Type - n);
    }
    if (typeId_ == tentaclemonster1Type) {
        // Mark 1 wins over the alarm value; drawKind also plays no sound cue for this type while
        // it has that mark.
        if (equipMark_ == 1) body = typeIcon(tentaclemonster3Type);
        else if (alarm_.value() > 30) body = typeIcon(tentaclemonster2Type);
        else body = typeIcon(tentaclemonster1Type);
    }
    drawAt(body, p);
    if (typeId_ == necromancerType) {
        if (equipMark_ == 1 || equipMark_ == 2)
            drawAt(loadImage("personen/nekromantin02_effekt01.png"), p);
        else if (equipMark_ == 10)
            drawAt(loadImage("personen/nekromantin02_effekt02.png"), p);
    }
    // Items end here, as the slots and effect icons below are drawn only for the other kinds.
    if (kind() == kindItem) return;

    const int type = int(typeId_);
    if (Thing* armour = inSlot(ThingContainer::armourSlot); armour && typeShowsArmour(type)) {
        int look = int(armour->typeId());
        // Only the look is swapped, so the coat in the slot keeps its type. It is chosen anew at
        // each drawing and follows the wearer from tile to tile.
        if (look == stealthCoat1Type) look = stealthCoatFor(int(worldTileAt(world_, position_)));
        drawAt(typeImageAlias(look), p);
    }
    if (Thing* helmet = inSlot(ThingContainer::helmetSlot); helmet && typeShowsHelmet(type))
        drawAt(typeImageAlias(int(helmet->typeId())), p);
    // Shield and weapon are drawn for whatever type has them in the slot, unlike armour and
    // helmet, which the type must be able to show.
    if (Thing* shield = inSlot(ThingContainer::shieldSlot))
        drawAt(typeImageAlias(int(shield->typeId())), p);
    if (Thing* weapon = inSlot(ThingContainer::weaponSlot)) {
        Coord at = p;
        at += orcBonus(type);
        drawAt(typeImageAlias(int(weapon->typeId())), at);
    }
    if (world_) world_->spells().drawEffectIcons(effects_, p);
}

// Two passes over the same list keep every item beneath the creatures, whatever their order in the
// list.
void ThingContainer::drawAll(int viewX, int viewY, int viewZ)
{
    setClipRect(3, 3, 608, 544);
    const Coord origin(viewX, viewY, viewZ);
    drawKind(origin, kindItem);
    drawKind(origin, kindCreature);
    resetClipRect();
}

void ThingContainer::drawKind(Coord origin, int kind)
{
    if (!world_) return;
    Thing* hero = world_->player();
    SoundCueThrottle* cues = world_->soundCues();
    // While walking_ is above 0, a thing that leaves the list leaves a hole instead of shifting
    // the rest, hence the null test in the loop. The compact call after the count drops closes
    // such holes.
    ++walking_;
    for (std::size_t i = 0; i < things_.size(); ++i) {
        Thing* t = things_[i].get();
        // Only things on the view's own level pass, so the level difference that Thing::draw works
        // out is 0.
        if (!t || !t->isLive() || t->kind() != kind || t->position().z != origin.z) continue;
        if (!world_->isInView(t->position())) continue;
        if (kind == kindCreature && t != hero && !t->isChestType() && !t->isSpecialFixtureType() &&
            !(t->typeId() == tentaclemonster1Type && t->equipMark() == 1))
            cues->play(chooseItemCue(int(t->side()), int(t->typeId()), typeSoundCue(int(t->typeId()))));
        t->draw(origin);
    }
    --walking_;
    compact();
}
