#include "game/EffectIcons.h"

#include "core/ImageStore.h"
#include "entity/EffectList.h"
#include "game/Game.h"

std::string spellIconName(int id)
{
    switch (id) {
    case 1: return "scrolls/scroll_magicbolt02.png";
    case 2: return "scrolls/scroll_flamegrip02.png";
    case 3: return "scrolls/scroll_acidrain02.png";
    case 4: return "scrolls/scroll_lightning02.png";
    case 5: return "scrolls/scroll_blast02.png";
    case 6: return "scrolls/scroll_feuerelementar02.png";
    case 7: case 52: return "scrolls/scroll_soothe02.png";
    case 8: case 47: return "scrolls/scroll_hold02.png";
    case 9: case 48: return "scrolls/scroll_stun02.png";
    case 10: case 49: return "scrolls/scroll_freeze02.png";
    case 11: case 50: return "scrolls/scroll_darkcloud02.png";
    case 13: case 62: return "div/enslavement01.png";
    case 15: case 51: return "scrolls/scroll_drain02.png";
    case 17: case 59: return "div/strength01.png";
    case 18: case 60: return "div/focus01.png";
    case 19: case 61: return "div/zielen05.png";
    case 21: case 53: return "div/regeneration01.png";
    case 22: case 58: return "div/search04.png";
    case 24: case 54: return "div/stealth01.png";
    case 25: case 57: return "div/speed01.png";
    case 28: case 55: return "div/protection01.png";
    case 29: case 56: return "div/resist01.png";
    case 31: case 63: return "food/brot01.png";
    case 33: case 65: return "div/sbuff01.png";
    case 34: case 66: return "div/sdrain01.png";
    case 64: return "ingr/edelstein07.png";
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
    case 50: piece = "darkcloud0"; break;
    case 48: piece = "stun0"; break;
    case 52: piece = "soothe0"; break;
    case 51: piece = "drain0"; break;
    case 49: piece = "freeze0"; break;
    case 68: return "kampf/bwurzel01.png";
    case 47: return "kampf/spell_hold01.png";
    default: return "";
    }
    return std::string("kampf/spell_") + piece + std::to_string(frame + 1) + ".png";
}

ImageHandle effectOverlayImage(int kind, int frame)
{
    const std::string name = effectOverlayName(kind, frame);
    return name.empty() ? 0 : loadImage(name);
}

void Game::drawEffectIcons(const EffectList& effects, Coord pixel)
{
    for (const EffectRecord& r : effects.records()) {
        if (!r.isActive()) continue;
        if (const ImageHandle overlay = effectOverlayImage(r.kind, 0)) drawImage(overlay, pixel);
    }
}
