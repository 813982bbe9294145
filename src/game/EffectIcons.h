#pragma once
// The pictures of spells and status effects: the icon of a spell id or
// effect kind (the HUD's spells cells, the scroll bar, the inventory), and
// the overlay drawn over a creature on the map view.
#include "core/Coord.h"

#include <string>

using ImageHandle = int;

std::string spellIconName(int id);
// Loaded on first use; the image store keeps it.
ImageHandle spellIcon(int id);

// "" for kinds without an overlay.
std::string effectOverlayName(int kind, int frame);
// 0 for kinds without an overlay.
ImageHandle effectOverlayImage(int kind, int frame);
