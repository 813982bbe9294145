#include "ui/LocationsPanel.h"

#include "core/ImageStore.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/Locations.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"

#include <array>

namespace {

// The symbol pictures of the six ingredients, loaded on first use and kept
// for the whole run (slots 2 to 7; 0 and 1 are not used).
std::array<ImageHandle, 8> locationSymbolImages{};

ImageHandle ingredientSymbol(int groupId)
{
    static const char* const names[6] = {
        "div/fairystarsymbol01.png", "div/heavensbudsymbol01.png", "div/sunthornsymbol01.png",
        "div/thornwheatsymbol02.png", "div/shardberrysymbol01.png", "div/lichensymbol02.png",
    };
    // Each ingredient's two spots share a symbol; two unused ids lie between
    // the thornwheat's spots and the shardberry's.
    int pair = (groupId - fairystarGroupA) / 2;
    if (groupId >= shardberryGroupA) pair = 4 + (groupId - shardberryGroupA) / 2;
    if (pair < 0 || pair > 5) return 0;
    ImageHandle& slot = locationSymbolImages[std::size_t(2 + pair)];
    if (slot == 0) slot = loadImage(names[pair]);
    return slot;
}

bool isIngredientSite(int id) { return id >= firstIngredientSpotId && id <= lastIngredientSpotId; }

void setRow(Dialog& d, int row, int type, const std::string& text)
{
    DialogCell* c = d.findCell("location", row);
    if (!c) return;
    c->type = type;
    c->setBackground();
    c->setText(text);
}

const struct {
    const char* title;
    int flag;
} obeliskRowTexts[obeliskRows] = {
    {"Obelisk 1", flagObelisk2Destroyed}, {"Obelisk 2", flagObelisk3Destroyed},
    {"Obelisk 3", flagObelisk4Destroyed}, {"Obelisk 4", flagObelisk5Destroyed},
    {"Central Obelisk", -1},
};

} // namespace

bool mapSymbolImage(const Game& game, unsigned index, std::string& text, ImageHandle& image, Coord& position)
{
    text.clear();
    image = 0;
    position = Coord(0, 0, 0);
    if (index >= listedLocationCount) return false;
    const int id = listedLocations[index];
    if (id == 0 || id == firstObeliskRowId) return false;
    if (id == centralObeliskGroup) return true;
    Coord p;
    std::string name;
    if (!findListedPlace(game, id, p, name)) return true;
    // The world map shows only what the hero has found.
    if (!locationDiscovered(game, id)) return true;
    position = p;
    if (isIngredientSite(id)) image = ingredientSymbol(id);
    else text = name;
    return true;
}

void fillLocationDialog(Dialog& d, const Game& game)
{
    if (DialogCell* title = d.findCell("label", 0)) title->setText(locationListIsCompass ? "Compass" : "Teleport");
    for (int row = 1; row <= int(listedLocationCount); ++row) setRow(d, row, cellLabel, "");

    const World* world = game.world();
    // The cheat names every place, in both lists: a named teleport row then
    // takes the hero there, found or not.
    const bool named = world->flag(flagCheatedLocations);
    for (int row = 1; row <= placeRows; ++row) {
        const int id = locationRowGroup(row);
        Coord p;
        std::string name;
        if (!findListedPlace(game, id, p, name)) continue;
        setRow(d, row, cellButton, named || locationDiscovered(game, id) ? name : "");
    }
    if (!world->flag(flagKnowsHowToFindObelisks) || !locationListIsCompass) return;
    for (int i = 0; i < obeliskRows; ++i) {
        const int row = firstObeliskRow + i;
        if (!d.findCell("location", row)) break;
        std::string text = obeliskRowTexts[i].title;
        if (obeliskRowTexts[i].flag >= 0 && world->flag(obeliskRowTexts[i].flag)) text = "(" + text + ")";
        setRow(d, row, cellButton, text);
    }
}

void onLocationClick(DialogCell& cell, Game& game)
{
    if (cell.text.empty()) {
        markedLocation = 0;
        return;
    }
    const int id = locationRowGroup(cell.index);
    Coord p;
    std::string name;
    if (!findListedPlace(game, id, p, name)) return;
    if (locationListIsCompass) {
        markedLocation = id;
    } else {
        // A named row is a place found (or named by the cheat); the area
        // entry refuses walls and cells off the level and steps beside the
        // place when it is taken.
        game.perform(actionEnterArea, nullptr, p);
    }
    closeAllDialogs();
}
