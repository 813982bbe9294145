#pragma once
// Brings the HUD ("overlay") up to date after a turn, a click or a change of
// the inventory.
class Game;

void refreshOverlay(Game& game);
