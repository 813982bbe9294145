#pragma once
// The HUD ("overlay") beside the view brought up to date with the hero: it
// is placed by the screen's width, and the hit points, level and gold are
// written, coloured, flashed and sounded when they differ from what it
// showed last (which the session keeps); the effect, pick-up and scroll
// slots are filled by their own screens, the compass by the marked place.
class Game;

constexpr int hudRightMargin = 12;
constexpr int hudPanelOffsetX = -160;
constexpr int hudPanelOffsetY = 164;
// At or below this the health reads red, whatever the maximum.
constexpr int hudLowHealth = 49;

void refreshOverlay(Game& game);
void refreshCastBar(Game& game);
// Flashes the HUD cell of the hero's last action (red when it failed) once.
void showActionFlash(Game& game);

// The arrow picture of a compass direction code (1 to 9, 5 and others none).
int compassArrowImage(int direction);
