/*
 * Steps through a fixed list of screens, one for each F12 press, when an environment variable is
 * set. panelTourKey takes the entry at next and hands it to show, which closes the open dialogs,
 * fills and opens the wanted one from the live game, then invalidates the view. The counter next
 * outlives the key press, so the tour goes on where it stood.
 */
#include "ui/PanelTour.h"

#include "entity/Thing.h"
#include "game/Game.h"
#include "game/Locations.h"
#include "ui/BrewingScreen.h"
#include "ui/ConversationScreen.h"
#include "ui/DialogManager.h"
#include "ui/LocationsPanel.h"
#include "ui/QuestLogScreen.h"
#include "ui/SkillsScreen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const tour[] = {"location", "teleport", "questlog", "stats", "recipes",
                            "conversation", "postgame", "score", "onlinescore"};
unsigned next = 0;

void show(Game& game, const std::string& step)
{
    closeAllDialogs();
    Thing* hero = game.player();
    // Both steps use the one "location" dialog; the compass mode tells them apart and is set
    // before the dialog is filled.
    if (step == "location" || step == "teleport") {
        setLocationCompassMode(step == "location");
        fillLocationDialog(*getDialog("location"), game);
        openDialog("location");
    } else if (step == "questlog") {
        openDialog("questlog");
        questLogOpen(game);
    } else if (step == "stats") {
        openDialog("stats");
        if (hero) fillSkillsDialog(*hero, *getDialog("stats"));
    } else if (step == "recipes") {
        openDialog("recipes");
        if (hero) refreshRecipesDialog(*game.recipeBook(), *getDialog("recipes"), hero->inventory());
    } else if (step == "conversation") {
        if (game.teacher()) openConversationPanel(game, *game.teacher(), 0);
        else openDialog("conversation");
    } else {
        openDialog(step);
    }
    game.invalidateView();
}

} // namespace

bool panelTourKey(Game& game, const SDL_Event& event)
{
    // Read once, at the first call; changing the variable later has no effect.
    static const bool on = std::getenv("VELTHORNE_PANEL_TOUR") != nullptr;
    if (!on || event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_F12) return false;
    const unsigned count = sizeof tour / sizeof tour[0];
    // With nine entries, the tenth press closes the last screen and the eleventh starts again at
    // "location".
    if (next == count) {
        closeAllDialogs();
        std::printf("panel tour: end\n");
        next = 0;
    } else {
        show(game, tour[next]);
        std::printf("panel tour: %s\n", tour[next]);
        ++next;
    }
    std::fflush(stdout);
    return true;
}
