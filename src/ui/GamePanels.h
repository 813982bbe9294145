#pragma once
// The panels of the game screen, one at a time over the view: the in-game
// menu, help, inventory, recipes, the places (compass or teleport list), the
// quest log with its talents, and the world map in place of the view. The
// same key or button closes a panel again; opening one closes any other.
// Every operation asks for a full frame with the border.
class Game;

void toggleIngameMenu(Game& game);
void toggleHelp(Game& game);
void toggleInventory(Game& game);
void toggleRecipes(Game& game);
void toggleWorldMap(Game& game);
void toggleLocations(Game& game);
void openTeleportPanel(Game& game);
void toggleQuestLog(Game& game);
void refreshInventoryPanel(Game& game);
void refreshStatsPanel(Game& game);

constexpr const char* noInventoryText = "You don't have an inventory anymore.";
constexpr const char* noRecipesText = "You don't have recipes anymore.";
