#pragma once
// The recipe screen ("recipes"): the potion recipes of the book's current
// page, one per row, with the potion, its ingredients and whether the hero
// can brew it now; a click on a brewable name brews it, a click on the offer
// to learn a recipe whose item the hero carries teaches it.
class Dialog;
struct DialogCell;
class Game;
class RecipeBook;
class ThingContainer;

inline constexpr int recipeRows = 7;
inline constexpr int brewSound = 12;

// Fills the rows from the book for the inventory; after opening and after
// every click.
void refreshRecipesDialog(RecipeBook& book, Dialog& dialog, ThingContainer* inventory);
// A click on the "recipes" dialog of the session; true when a potion was
// brewed (the heads-up display then shows the hero anew). "close" is the
// dispatcher's.
bool onRecipesClick(Game& game, DialogCell& cell);
