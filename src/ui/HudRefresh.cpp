// The HUD's pick-up cells and cast bar. The read-outs (hit points, level,
// gold), the effect icons and the compass come with the game screen's HUD.
#include "ui/HudRefresh.h"

#include "entity/Thing.h"
#include "game/Game.h"
#include "ui/DialogManager.h"
#include "ui/InventoryScreens.h"

void refreshOverlay(Game& game)
{
    Thing* hero = game.player();
    Dialog* overlay = getDialog("overlay");
    if (!hero || !overlay) return;
    showTakeDialog(*game.things(), *overlay, hero->position());
    refreshCastBar(game);
}
