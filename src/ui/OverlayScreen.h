#pragma once
// The heads-up display beside the map view ("overlay"): the panel buttons,
// the hero's level, health and gold, the casting and pick-up slots, the
// action buttons and the spells slots. The game screen places it, shows it
// and fills its values; the builder only lays out the cells.
#include "ui/Dialog.h"

constexpr int overlayColumns = 5;
constexpr int overlayRows = 14;

// Adds "overlay" to the dialog manager and lays it out; no position, hidden.
void buildOverlayScreen();
// The cells, into a dialog of overlayColumns x overlayRows units.
void layOutOverlay(Dialog& d);
