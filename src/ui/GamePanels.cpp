#include "ui/GamePanels.h"

#include "core/TextCatalogue.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/Locations.h"
#include "ui/BrewingScreen.h"
#include "ui/DialogManager.h"
#include "ui/GameHud.h"
#include "ui/InventoryScreens.h"
#include "ui/LocationsPanel.h"
#include "ui/QuestLogScreen.h"
#include "ui/SkillsScreen.h"

namespace {

// The common rule: a full frame next, then (unless refused) close what is
// open, and open the panel unless it was the one open. before runs ahead of
// the opening, after behind it; refusal (when set) names the quest flag that
// refuses the panel with its message.
template <class Before, class After>
void togglePanel(Game& game, const char* dialog, bool keepsMap, int refusalFlag, const char* refusal,
                 Before before, After after)
{
    game.invalidateView();
    if (!keepsMap) game.setMapOpen(false);
    if (refusalFlag >= 0 && game.questFlags()->at(refusalFlag)) {
        closeAllDialogs();
        game.message(refusal);
        return;
    }
    if (isDialogOpen(dialog)) {
        closeAllDialogs();
        return;
    }
    closeAllDialogs();
    Dialog* d = getDialog(dialog);
    if (!d) return;
    before(*d);
    openDialog(dialog);
    after(*d);
}

void nothing(Dialog&) {}

// The places as the compass list, or as the teleport list.
void fillLocationPanel(Game& game, Dialog& location, bool compass)
{
    setLocationCompassMode(compass);
    fillLocationDialog(location, game);
}

} // namespace

void toggleIngameMenu(Game& game) { togglePanel(game, "ingame", false, -1, nullptr, nothing, nothing); }

void toggleHelp(Game& game)
{
    togglePanel(game, "help", false, -1, nullptr, [](Dialog& d) {
        const char* pages[] = {"help1", "help2", "help3", "help4"};
        for (int i = 0; i < 4; ++i)
            if (DialogCell* c = d.findCell(pages[i], 0)) c->setText(screenText(i, 0));
    }, nothing);
}

void toggleInventory(Game& game)
{
    game.setMerchant(nullptr);
    if (Dialog* d = getDialog("inventory")) d->setSelectedCell(nullptr);
    togglePanel(game, "inventory", false, flagUnitedWithDemon, noInventoryText, nothing,
                [&game](Dialog&) { refreshInventoryPanel(game); });
}

void toggleRecipes(Game& game)
{
    togglePanel(game, "recipes", false, flagUnitedWithDemon, noRecipesText, nothing,
                [&game](Dialog& d) {
                    Thing* hero = game.player();
                    refreshRecipesDialog(*game.recipeBook(), d, hero ? hero->inventory() : nullptr);
                });
}

void toggleWorldMap(Game& game)
{
    closeAllDialogs();
    game.setMapOpen(!game.mapOpen());
    game.invalidateView();
}

void toggleLocations(Game& game)
{
    togglePanel(game, "location", false, -1, nullptr, [&game](Dialog& d) { fillLocationPanel(game, d, true); },
                nothing);
}

void openTeleportPanel(Game& game)
{
    togglePanel(game, "location", true, -1, nullptr, [&game](Dialog& d) { fillLocationPanel(game, d, false); },
                nothing);
}

void toggleQuestLog(Game& game)
{
    togglePanel(game, "questlog", false, -1, nullptr, nothing, [&game](Dialog& d) {
        showQuestLogPage(game, d, false);
        refreshStatsPanel(game);
    });
}

void refreshInventoryPanel(Game& game)
{
    // The hero's own things beside the merchant's goods, or beside what lies
    // on the hero's cell.
    Thing* hero = game.player();
    Dialog* d = getDialog("inventory");
    if (hero && d) {
        fillInventoryDialog(*hero->inventory(), *d, InventoryList::backpack, hero, game.recipeBook());
        if (Thing* merchant = game.tradingMerchant())
            fillInventoryDialog(*merchant->inventory(), *d, InventoryList::merchant, merchant, game.recipeBook());
        else
            fillInventoryDialog(*game.things(), *d, InventoryList::ground, hero, game.recipeBook());
    }
    refreshCastBar(game);
    refreshOverlay(game);
}

void refreshStatsPanel(Game& game)
{
    Thing* hero = game.player();
    Dialog* d = getDialog("stats");
    if (hero && d) fillSkillsDialog(*hero, *d);
}
