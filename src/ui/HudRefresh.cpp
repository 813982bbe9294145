// The HUD's place, its pick-up cells and its cast bar. The read-outs (hit
// points, level, gold), the effect icons and the compass come with the game
// screen's HUD.
#include "ui/HudRefresh.h"

#include "entity/Thing.h"
#include "game/Game.h"
#include "ui/CoreLinks.h"
#include "ui/DialogManager.h"
#include "ui/InventoryScreens.h"

void refreshOverlay(Game& game)
{
    Thing* hero = game.player();
    Dialog* overlay = getDialog("overlay");
    if (!hero || !overlay) return;
    // Right of the view, below the minimap, following the screen's width.
    overlay->setPosition(Coord(screenWidth() - 12 - 160, 164, 0));
    showTakeDialog(*game.things(), *overlay, hero->position());
    refreshCastBar(game);
}
