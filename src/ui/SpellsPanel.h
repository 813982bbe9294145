#pragma once
// The HUD's row of "spells" cells: the sneaking and temperature indicators,
// then the hero's active effects with their icons and names.
class Dialog;
class EffectList;
class Thing;

// Fills "spells" 1 to 6 of the dialog in order; the first cell that does not
// exist ends the filling (the HUD has five).
void openSpellsDialog(EffectList& effects, Dialog& hud, Thing& hero);
