/*
 * Turns spell ids and effect kinds into picture file names, loads those pictures and draws the
 * overlays of a creature's running effects. The name functions only build strings, so they can be
 * called without loading an image. An empty overlay name becomes handle 0, and the drawing loop
 * skips that handle.
 */
#include "game/EffectIcons.h"

#include "core/ImageStore.h"
#include "entity/EffectKinds.h"
#include "entity/EffectList.h"
#include "entity/SpellIds.h"
#include "game/Game.h"

// Spell ids and effect kinds are cases of one switch, so every constant listed here needs a value
// of its own. An id without a case gets the picture at the default, so the name is never empty.
std::string spellIconName(int id)
{
    switch (id) {
    case spellMagicbolt: return "scrolls/scroll_magicbolt02.png";
    case spellFlamegrip: return "scrolls/scroll_flamegrip02.png";
    case spellAcidRain: return "scrolls/scroll_acidrain02.png";
    case spellLightning: return "scrolls/scroll_lightning02.png";
    case spellBlast: return "scrolls/scroll_blast02.png";
    case spellElemental: return "scrolls/scroll_feuerelementar02.png";
    case spellSoothe: case effectSoothe: return "scrolls/scroll_soothe02.png";
    case spellHold: case effectHold: return "scrolls/scroll_hold02.png";
    case spellStun: case effectStun: return "scrolls/scroll_stun02.png";
    case spellSlow: case effectSlow: return "scrolls/scroll_freeze02.png";
    case spellDarkcloud: case effectDarkcloud: return "scrolls/scroll_darkcloud02.png";
    case spellEnslave: case effectEnslave: return "div/enslavement01.png";
    case spellDrain: case effectDrain: return "scrolls/scroll_drain02.png";
    case spellStrength: case effectStrength: return "div/strength01.png";
    case spellFocus: case effectFocus: return "div/focus01.png";
    case spellPrecision: case effectPrecision: return "div/zielen05.png";
    case spellRegeneration: case effectRegeneration: return "div/regeneration01.png";
    case spellAlertness: case effectAlertness: return "div/search04.png";
    case spellStealth: case effectStealth: return "div/stealth01.png";
    case spellSpeed: case effectSpeed: return "div/speed01.png";
    case spellProtection: case effectProtection: return "div/protection01.png";
    case spellResist: case effectResist: return "div/resist01.png";
    case spellSatiated: case effectSatiated: return "food/brot01.png";
    case spellHope: case effectHope: return "div/sbuff01.png";
    case spellDespair: case effectDespair: return "div/sdrain01.png";
    case effectFulgurite: return "ingr/edelstein07.png";
    default: return "kampf/bwurzel01.png";
    }
}

ImageHandle spellIcon(int id)
{
    return loadImage(spellIconName(id));
}

std::string effectOverlayName(int kind, int frame)
{
    const char* piece = nullptr;
    switch (kind) {
    case effectDarkcloud: piece = "darkcloud0"; break;
    case effectStun: piece = "stun0"; break;
    case effectSoothe: piece = "soothe0"; break;
    case effectDrain: piece = "drain0"; break;
    case effectSlow: piece = "freeze0"; break;
    // Roots and hold have one picture each, so the frame is ignored.
    case effectRoots: return "kampf/bwurzel01.png";
    case effectHold: return "kampf/spell_hold01.png";
    default: return "";
    }
    // The piece already ends in 0 and frames count from 0: effectStun with frame 0 gives
    // kampf/spell_stun01.png. Frames 0 to 8 keep the two-digit form.
    return std::string("kampf/spell_") + piece + std::to_string(frame + 1) + ".png";
}

ImageHandle effectOverlayImage(int kind, int frame)
{
    const std::string name = effectOverlayName(kind, frame);
    // The empty name is caught here so that it never reaches the image store.
    return name.empty() ? 0 : loadImage(name);
}

void Game::drawEffectIcons(const EffectList& effects, Coord pixel)
{
    // All overlays go to the same pixel in record order, so a later record is painted over an
    // earlier one.
    for (const EffectRecord& r : effects.records()) {
        // Records that have run out can still be in the list, because tickEffects clears it only
        // when none is active.
        if (!r.isActive()) continue;
        if (const ImageHandle overlay = effectOverlayImage(r.kind, 0)) drawImage(overlay, pixel);
    }
}
