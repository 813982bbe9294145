/*
 * Compares the hero's hit points, level and gold with the values the session last showed, marks
 * the differences in the overlay dialog, then stores the new values for the next comparison. The
 * same refresh fills the spell, pick-up and scroll slots and turns the compass. Without a hero or
 * an overlay it returns before changing anything. The flash for the hero's last action is kept
 * apart: it is read from the session, shown once and cleared.
 */
#include "ui/GameHud.h"

#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/Locations.h"
#include "ui/DialogManager.h"
#include "ui/InventoryScreens.h"
#include "ui/SpellsPanel.h"

#include <SDL.h>

#include <array>
#include <string>

namespace {

int videoWidth()
{
    const SDL_Surface* screen = SDL_GetVideoSurface();
    return screen ? screen->w : 800;
}

void setCellText(Dialog& d, const char* name, const std::string& text)
{
    if (DialogCell* c = d.findCell(name, 0)) c->setText(text);
}

} // namespace

int compassArrowImage(int direction)
{
    // Zero stands for not loaded yet, so each picture is loaded at its first use and the handle
    // kept.
    static std::array<ImageHandle, 10> arrows{};
    if (direction < 1 || direction > 9 || direction == 5) return 0;
    ImageHandle& h = arrows[std::size_t(direction)];
    if (h == 0) h = loadImage("div/arrow_" + std::to_string(direction) + ".png");
    return h;
}

void refreshCastBar(Game& game)
{
    Thing* hero = game.player();
    Dialog* overlay = getDialog("overlay");
    if (hero && overlay) scrollBarScreen(*hero->inventory(), *overlay);
}

void refreshOverlay(Game& game)
{
    Thing* hero = game.player();
    Dialog* overlay = getDialog("overlay");
    if (!hero || !overlay) return;
    Dialog& d = *overlay;
    // At a width of 800 the panel stands at x = 800 - 12 - 160 = 628.
    d.setPosition(Coord(videoWidth() - hudRightMargin + hudPanelOffsetX, hudPanelOffsetY, 0));

    const int hp = int(hero->vitality()->current());
    const int maxHp = int(hero->vitality()->maximum());
    int shownHp = game.lastShownHitPoints();
    // A loss of one point flashes, a gain only from three up: 40 to 42 stays quiet, 40 to 43
    // flashes.
    if (shownHp > hp)
        d.flashError("health", 0);
    else if (shownHp + 2 < hp)
        d.flashSuccess("health", 0);
    if (shownHp != hp) {
        setCellText(d, "health", std::to_string(hp) + "/" + std::to_string(maxHp));
        // The low test comes first, so a hero at 40 of 40 gets code 1, not 5.
        if (DialogCell* c = d.findCell("health", 0); c && c->textStyle)
            c->textStyle->colourCode = hp <= hudLowHealth ? 1 : hp == maxHp ? 5 : 3;
    }
    shownHp = hp;

    const int level = int(hero->level());
    int shownLevel = game.lastShownLevel();
    if (shownLevel < level) {
        d.flashSuccess("level", 0);
        if (game.turn() > 3) playSound(soundLevelUp, -1, 0);
        setCellText(d, "level", std::to_string(level));
    }
    shownLevel = level;

    const int gold = int(hero->money()->amount());
    int shownGold = game.lastShownGold();
    if (shownGold > gold) {
        d.flashError("gold", 0);
        playSound(soundGoldSpend, -1, 0);
    } else if (shownGold < gold) {
        d.flashSuccess("gold", 0);
        if (game.turn() > 3) playSound(soundGoldGain, -1, 0);
    }
    if (shownGold != gold) setCellText(d, "gold", std::to_string(gold));
    shownGold = gold;
    // Without this the next refresh would flash the same changes again. All three arguments are
    // plain ints, so a swapped order would still compile.
    game.setLastShown(shownLevel, shownGold, shownHp);

    openSpellsDialog(*hero->effects(), d, *hero);
    showTakeDialog(*game.things(), d, hero->position());
    refreshCastBar(game);

    if (DialogCell* rose = d.findCell("windrose", 0))
        rose->icon = compassArrowImage(locationCompassDirection(game, hero->position()));
}

void showActionFlash(Game& game)
{
    const std::string cell = game.lastFlashCell();
    if (cell.empty()) return;
    if (Dialog* overlay = getDialog("overlay")) {
        if (game.lastFlashSucceeded())
            overlay->flashSuccess(cell, 0);
        else
            overlay->flashError(cell, 0);
    }
    // Cleared even without an overlay, so an old flash cannot show up later.
    game.clearLastFlash();
}
