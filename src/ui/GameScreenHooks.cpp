/*
 * Passes the session's state on to the screens that own the cells: each function takes what the
 * screen needs out of Game, such as the hero, a container or the recipe book, and makes one or two
 * calls with it. Where a fill needs the hero and there is none, the cells stay as they were.
 */
#include "ui/GameScreenHooks.h"

#include "entity/Thing.h"
#include "game/Game.h"
#include "game/Locations.h"
#include "ui/BrewingScreen.h"
#include "ui/GamePanels.h"
#include "ui/InventoryScreens.h"
#include "ui/LocationsPanel.h"
#include "ui/QuestLogScreen.h"
#include "ui/SkillsScreen.h"
#include "ui/SpellsPanel.h"

void fillSpellsCells(Game& game, Dialog& overlay)
{
    if (Thing* hero = game.player()) openSpellsDialog(*hero->effects(), overlay, *hero);
}

void fillTakeCells(Game& game, Dialog& overlay)
{
    if (Thing* hero = game.player()) showTakeDialog(*game.things(), overlay, hero->position());
}

void fillCastBar(Game& game, Dialog& overlay)
{
    if (Thing* hero = game.player()) scrollBarScreen(*hero->inventory(), overlay);
}

void fillInventoryLists(Game& game, Dialog& inventory)
{
    Thing* hero = game.player();
    if (!hero) return;
    // The backpack goes first: the second fill may write the info text from a selected cell on the
    // hero's side, and that cell must hold a current thing by then.
    fillInventoryDialog(*hero->inventory(), inventory, InventoryList::backpack, hero, game.recipeBook());
    if (Thing* merchant = game.tradingMerchant())
        fillInventoryDialog(*merchant->inventory(), inventory, InventoryList::merchant, merchant, game.recipeBook());
    else
        fillInventoryDialog(*game.things(), inventory, InventoryList::ground, hero, game.recipeBook());
}

void fillRecipesPanel(Game& game, Dialog& recipes)
{
    Thing* hero = game.player();
    refreshRecipesDialog(*game.recipeBook(), recipes, hero ? hero->inventory() : nullptr);
}

void fillLocationPanel(Game& game, Dialog& location, bool compass)
{
    // Set before the fill, which takes no mode argument of its own.
    setLocationCompassMode(compass);
    fillLocationDialog(location, game);
}

void fillQuestLog(Game& game, Dialog& questlog) { showQuestLogPage(game, questlog, false); }

void fillStatsPanel(Game& game, Dialog& stats)
{
    if (Thing* hero = game.player()) fillSkillsDialog(*hero, stats);
}

void takeItem(Game& game, bool equip)
{
    game.takeItem(nullptr, equip);
    refreshInventoryPanel(game);
}
