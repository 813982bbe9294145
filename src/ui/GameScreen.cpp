#include "ui/GameScreen.h"

#include "game/Game.h"
#include "ui/DialogManager.h"
#include "ui/GameHud.h"
#include "ui/GameInput.h"
#include "ui/GamePanels.h"
#include "ui/GameScreenHooks.h"

void onOverlayClick(Game& game, const DialogCell& cell, int button)
{
    const std::string& name = cell.name;
    if (name == "recipes") {
        toggleRecipes(game);
    } else if (name == "stats") {
        toggleQuestLog(game);
    } else if (name == "inventory") {
        toggleInventory(game);
    } else if (name == "map") {
        toggleWorldMap(game);
    } else if (name == "menu") {
        toggleIngameMenu(game);
    } else if (name == "windrose") {
        toggleLocations(game);
    } else if (name == "cast") {
        closeAllDialogs();
        if (button == SDL_BUTTON_LEFT) castFromSlot(game, cell.index);
    } else if (name == "sneak") {
        closeAllDialogs();
        toggleSneaking(game);
    } else if (name == "search") {
        heroAction(game, 16);
    } else if (name == "wait") {
        heroAction(game, 15);
    } else if (name == "attack" || name == "target") {
        closeAllDialogs();
        heroAction(game, name == "attack" ? 17 : 18);
        game.invalidateView();
    }
}

// Until the whole click dispatcher comes: the HUD's buttons and the "close"
// cell of every panel.
void onGameDialogClick(Game& game)
{
    int button = 0;
    DialogCell* cell = lastClickedCell(&button);
    // Taken without a click: Escape closed the top dialog, a drag or a
    // typed key changed one; the screen is drawn anew.
    if (!cell) {
        game.invalidateView();
        return;
    }
    if (cell->name == "close") {
        closeTopDialog();
        game.invalidateView();
        return;
    }
    if (cell->parent && cell->parent->name() == "overlay") onOverlayClick(game, *cell, button);
}
