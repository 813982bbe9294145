#pragma once
// The locations panel ("location") in its two modes, the compass list that
// marks a place for the HUD's arrow and the teleport list that sends the
// hero to a discovered place, and the labels and symbols that the overview
// map writes onto the world.
#include <string>

#include "core/Coord.h"

class Dialog;
struct DialogCell;
class Game;
using ImageHandle = int;

inline constexpr int locationListCells = 42;

// Entry index of the list for the overview map, from 0 while it answers
// true: a name or an ingredient symbol (image) at position, or nothing for
// an entry to skip (empty text and image 0). Only places and ingredient
// sites that are discovered are given; the rest answer true with nothing.
bool mapSymbolImage(const Game& game, unsigned index, std::string& text, ImageHandle& image, Coord& position);

// Refills the list for the mode in locationListIsCompass; every time the
// panel opens.
void fillLocationDialog(Dialog& dialog, const Game& game);
// A click on a cell of the list: a blank place row clears the compass mark;
// a named row marks its place (compass) or takes the hero there (teleport),
// then closes the panels.
void onLocationClick(DialogCell& cell, Game& game);
