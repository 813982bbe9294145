/*
 * Fills the rows of the recipe dialog from the recipe book and an inventory, and carries out
 * clicks on them. Each refresh sets a row's cell types as well as its contents, so whether a cell
 * is a button follows from what can be brewed or learnt at that moment. The row number is stored
 * in the name cell's limit, and the click handler reads it back to tell the book which entry was
 * meant. Once a dialog and a hero are found, a click ends in another refresh, so the rows follow
 * changes to the page, the book and the inventory.
 */
#include "ui/BrewingScreen.h"

#include "core/ImageStore.h"
#include "core/Random.h"
#include "core/Sound.h"
#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/Game.h"
#include "game/RecipeBook.h"
#include "ui/Dialog.h"

#include <string>

namespace {

// Sets a cell's type and gives it the frame of that type at once.
void setCell(DialogCell* c, int type, ImageHandle icon)
{
    if (!c) return;
    c->type = type;
    c->icon = icon;
    c->setBackground();
}

void setText(DialogCell* c, int type, const std::string& text)
{
    if (!c) return;
    c->type = type;
    c->setBackground();
    c->setText(text);
}

void clearRow(Dialog& d, int r)
{
    setCell(d.findCell("result", r), cellPicture, 0);
    setCell(d.findCell("ok", r), cellPicture, 0);
    setText(d.findCell("name", r), cellLabel, "");
    setText(d.findCell("ingr", r), cellLabel, "");
    for (const char* n : {"ingrimg1", "ingrimg2", "ingrimg3"}) setCell(d.findCell(n, r), cellPicture, 0);
}

// A type of 0 or less yields null without a search, so a recipe with no key item is never offered
// for learning.
Thing* firstLive(ThingContainer* inventory, int type)
{
    return inventory && type > 0 ? inventory->findNthOfType(type, 0) : nullptr;
}

} // namespace

void refreshRecipesDialog(RecipeBook& book, Dialog& d, ThingContainer* inventory)
{
    // The page is put back in range before it is used as an index. An empty book has no valid page
    // even then, hence the separate test for empty pages below.
    if (book.page() < 0 || book.page() >= int(book.pages().size())) book.setPage(0);
    const ImageHandle canBrew = loadImage("div/button02.png");
    const ImageHandle cannotBrew = loadImage("div/button01.png");
    clearRow(d, recipeRows);
    if (book.pages().empty()) return;

    const std::vector<int>& entries = book.pages()[std::size_t(book.page())];
    int r = 1;
    // Rows count from 1 and entries from 0, so row 1 shows entry 0. Entries beyond recipeRows are
    // not shown.
    for (; r <= int(entries.size()) && r <= recipeRows; ++r) {
        const Recipe* recipe = book.findByResult(entries[std::size_t(r - 1)]);
        if (!recipe) continue;
        if (!recipe->known) {
            clearRow(d, r);
            // An unknown recipe leaves its row blank unless its key item is carried; only then
            // does the name become a button.
            if (Thing* item = firstLive(inventory, recipe->keyType)) {
                DialogCell* name = d.findCell("name", r);
                setText(name, cellButton, "Click to add " + typeName(item->typeId()));
                if (name) name->limit = r;
            }
            continue;
        }
        const bool brewable = book.hasIngredients(recipe->resultType, inventory);
        setCell(d.findCell("ok", r), brewable ? cellIconButton : cellPicture, brewable ? canBrew : cannotBrew);
        setCell(d.findCell("result", r), brewable ? cellIconButton : cellPicture, typeImage(recipe->resultType));
        DialogCell* name = d.findCell("name", r);
        setText(name, brewable ? cellButton : cellLabel, typeName(recipe->resultType));
        if (name) name->limit = r;
        const char* pictures[3] = {"ingrimg1", "ingrimg2", "ingrimg3"};
        std::string list;
        // The text names every ingredient, but there are pictures for the first three only: four
        // ingredients give four names and three pictures.
        for (std::size_t i = 0; i < recipe->ingredientTypes.size(); ++i) {
            const int type = recipe->ingredientTypes[i];
            if (i < 3) setCell(d.findCell(pictures[i], r), cellPicture, typeImage(type));
            list += (i == 0 ? " " : ", ") + typeName(type);
        }
        // Blanks the unused pictures, which could otherwise still show a previous page's
        // ingredients. With two ingredients only the third is cleared.
        for (std::size_t i = recipe->ingredientTypes.size(); i < 3; ++i) setCell(d.findCell(pictures[i], r), cellPicture, 0);
        setText(d.findCell("ingr", r), brewable ? cellButton : cellLabel, list);
    }
    // Rows past the page's last entry show nothing.
    for (; r <= recipeRows; ++r) {
        // r carries on from the loop above, so five entries leave rows 6 and 7 to blank. The cells
        // keep their type and lose only their contents.
        for (const char* n : {"result", "ok"})
            if (DialogCell* c = d.findCell(n, r)) setCell(c, c->type, 0);
        for (const char* n : {"name", "ingr"})
            if (DialogCell* c = d.findCell(n, r)) setText(c, c->type, "");
    }
}

bool onRecipesClick(Game& game, DialogCell& cell)
{
    Dialog* d = cell.parent;
    Thing* hero = game.player();
    if (!d || !hero) return false;
    RecipeBook& book = *game.recipeBook();
    if (cell.name == "name") {
        const int row = cell.limit;
        // Only a true result earns the sound and the milestone and returns true. On false, control
        // falls through to the refresh below, which shows whatever the attempt changed.
        if (book.tryEntry(row, hero->inventory())) {
            playSound(brewSound, -1, 0);
            RecipeBook::awardBrewMilestone(hero->experience(), *game.random(), row);
            d->clearFocus();
            refreshRecipesDialog(book, *d, hero->inventory());
            return true;
        }
    }
    if (cell.name == "potions1") book.setPage(0);
    else if (cell.name == "potions2") book.setPage(1);
    refreshRecipesDialog(book, *d, hero->inventory());
    return false;
}
