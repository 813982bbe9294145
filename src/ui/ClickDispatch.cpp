#include "ui/ClickDispatch.h"

#include "core/TextCatalogue.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypePredicates.h"
#include "game/Game.h"
#include "ui/BrewingScreen.h"
#include "ui/ConversationScreen.h"
#include "ui/DialogManager.h"
#include "ui/GameInput.h"
#include "ui/GameHud.h"
#include "ui/GamePanels.h"
#include "ui/InventoryClicks.h"
#include "ui/InventoryScreens.h"
#include "ui/LocationsPanel.h"
#include "ui/OptionsScreen.h"
#include "ui/QuestLogScreen.h"
#include "ui/SaveScreen.h"
#include "ui/SkillsScreen.h"

#include <string>

namespace {

// ---- Rows whose screens come with other work. Each is the one place where
// that screen's clicks are wired; until its screen exists it does nothing.

// "questlog": "finished", "questlog" and "talents".
void questLogClick(Game& game, DialogCell& cell)
{
    Dialog* questlog = getDialog("questlog");
    if (cell.name == "finished" || cell.name == "questlog") {
        if (cell.name == "finished") questLogFinished(game);
        else questLogOpen(game);
        if (questlog) questlog->clearFocus();
    } else if (cell.name == "talents") {
        if (game.world()->flag(flagUnitedWithDemon)) {
            closeAllDialogs();
            game.message("You don't have skills anymore.");
            return;
        }
        closeTopDialog();
        openDialog("stats");
    }
}

// "stats": its "questlog" and "finished" rows switch to the quest log and
// go on to the skills handler, which every cell of "stats" reaches.
void statsClick(Game& game, DialogCell& cell)
{
    if (cell.name == "questlog" || cell.name == "finished") {
        closeTopDialog();
        openDialog("questlog");
        if (cell.name == "finished") questLogFinished(game);
        else questLogOpen(game);
        if (Dialog* questlog = getDialog("questlog")) questlog->clearFocus();
    }
    if (Thing* hero = game.player()) refreshSkillsDialog(*hero, cell);
}

// "location": the locations list and the teleport offer.
void locationClick(Game& game, DialogCell& cell)
{
    onLocationClick(cell, game);
    refreshOverlay(game);
}

// "conversation": one step of the conversation with the partner.
void conversationClick(Game& game, DialogCell& cell) { onConversationClick(game, cell); }

// "recipes": the brewing screen.
void recipesClick(Game& game, DialogCell& cell)
{
    if (onRecipesClick(game, cell)) refreshOverlay(game);
}

// ---- Rows built here.

void optionsClick(Game&, DialogCell& cell)
{
    onOptionsClick(&cell);
}

void ingameClick(Game& game, DialogCell& cell)
{
    const std::string& name = cell.name;
    if (onSaveClick(game, "ingame", name)) {
        // "save" and "load": the save screen's own.
    } else if (name == "options") {
        refreshOptionsDialog(getDialog("options"));
        openDialog("options");
    } else if (name == "help") {
        if (Dialog* help = getDialog("help"))
            for (int k = 0; k < 4; ++k)
                if (DialogCell* page = help->findCell("help" + std::to_string(k + 1), 0))
                    page->setText(screenText(k, 0));
        openDialog("help");
    } else if (name == "exit") {
        game.setState(SessionState::BackToMenu);
    }
}

void loadSaveClick(Game& game, DialogCell& cell)
{
    onSaveClick(game, "loadsave", cell.name);
}

// The gem of a spell slot recharges it: the first one carried is absorbed.
void absorbSlotGem(Game& game, int slot)
{
    Thing* hero = game.player();
    Thing* gem = hero ? hero->inventory()->findNthOfType(gemTypeForIndex(slot), 0) : nullptr;
    if (!gem) {
        if (Dialog* overlay = getDialog("overlay")) overlay->flashError("cast", slot);
        return;
    }
    hero->useItem(gem);
    refreshOverlay(game);
    game.invalidateView();
}

void overlayClick(Game& game, DialogCell& cell, int button)
{
    const std::string& name = cell.name;
    Thing* hero = game.player();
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
        if (button == 1) castFromSlot(game, cell.index);
        else absorbSlotGem(game, cell.index);
    } else if (name == "sneak") {
        closeAllDialogs();
        toggleSneaking(game);
    } else if (name == "search") {
        game.act(actionSearch, hero, Coord(0, 0, 0));
    } else if (name == "wait") {
        game.act(actionWait, hero, Coord(0, 0, 0));
    } else if (name == "attack") {
        closeAllDialogs();
        game.act(actionAttack, hero, Coord(0, 0, 0));
        game.invalidateView();
    } else if (name == "target") {
        closeAllDialogs();
        game.act(actionNextTarget, hero, Coord(0, 0, 0));
        game.invalidateView();
    } else if (name == "take") {
        takeCellItem(game, &cell, 0, button != 1);
    }
}

} // namespace

void onDialogClick(Game& game)
{
    int button = 0;
    DialogCell* cell = lastClickedCell(&button);
    game.invalidateView();
    // A key typed into a field went into the settings as it was typed.
    if (!cell) return;
    if (cell->name == "close") {
        closeTopDialog();
        game.setMerchant(nullptr);
        return;
    }
    if (cell->name == "returntogame") {
        closeAllDialogs();
        game.setMerchant(nullptr);
        return;
    }
    if (!isDialogOpen("inventory")) game.setMerchant(nullptr);
    if (!cell->parent) return;

    const std::string& dialog = cell->parent->name();
    if (dialog == "questlog") questLogClick(game, *cell);
    else if (dialog == "stats") statsClick(game, *cell);
    else if (dialog == "location") locationClick(game, *cell);
    else if (dialog == "conversation") conversationClick(game, *cell);
    else if (dialog == "options") optionsClick(game, *cell);
    else if (dialog == "ingame") ingameClick(game, *cell);
    else if (dialog == "loadsave") loadSaveClick(game, *cell);
    else if (dialog == "recipes") recipesClick(game, *cell);
    else if (dialog == "overlay") overlayClick(game, *cell, button);
    else if (dialog == "inventory") onInventoryClick(game, *cell, button);
}
