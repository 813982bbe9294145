/*
 * Writes the hero's indicators and active effects into the HUD's "spells" cells from the first on,
 * then blanks the rest. The local show fills one cell per call and keeps the place in slot.
 */
#include "ui/SpellsPanel.h"

#include "core/ImageStore.h"
#include "core/SoundCueThrottle.h"
#include "core/SoundIds.h"
#include "entity/EffectList.h"
#include "entity/Thing.h"
#include "entity/World.h"
#include "game/EffectIcons.h"
#include "game/Spells.h"
#include "ui/Dialog.h"

#include <string>

namespace {

constexpr int slotCount = 6;

} // namespace

void openSpellsDialog(EffectList& effects, Dialog& hud, Thing& hero)
{
    int slot = 1;
    // False once the slots or the cells have run out.
    auto show = [&](ImageHandle icon, const std::string& text) {
        if (slot > slotCount) return false;
        DialogCell* cell = hud.findCell("spells", slot);
        if (!cell) {
            // Moves slot past the limit, so that later calls fail at the first test without
            // another lookup.
            slot = slotCount + 1;
            return false;
        }
        cell->icon = icon;
        cell->setText(text);
        ++slot;
        return true;
    };
    SoundCueThrottle* cues = hero.world() ? hero.world()->soundCues() : nullptr;

    if (!hero.awake()) show(loadImage("div/schleichen01.png"), "sneaking");
    const int temperature = hero.temperatureClass();
    if (temperature == 4) {
        show(loadImage("div/thermometer07.png"), "hot");
        if (cues) cues->play(soundHot);
    } else if (temperature == 0) {
        show(loadImage("div/thermometer06.png"), "cold");
        if (cues) cues->play(soundCold);
    }
    // Inactive records take up no cell, so the shown effects stay close together.
    for (const EffectRecord& r : effects.records()) {
        if (!r.isActive()) continue;
        if (!show(spellIcon(r.kind), spellName(r.kind))) return;
    }
    // Clears what an earlier, longer row left behind; it ends because each success advances slot.
    while (show(0, "")) {
    }
}
