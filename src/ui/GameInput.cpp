/*
 * Sorts the events that reach the game screen by session state. After the end of a game a key or
 * mouse press starts the closing curtain; during play keys go to onKey and mouse presses to
 * onButton; in other states events other than a quit are taken and ignored. A key is tried as a
 * hero action first, which needs the view free of dialogs and map, and then as a shortcut. Steps,
 * attacks and the other coded actions pass through heroAction, which clears the old flash, lets
 * the session act, shows the new flash and refreshes the overlay, in that order.
 */
#include "ui/GameInput.h"

#include "core/TextCatalogue.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/Game.h"
#include "ui/DialogManager.h"
#include "game/TypedSequences.h"
#include "ui/GameHud.h"
#include "ui/InventoryClicks.h"
#include "ui/GamePanels.h"
#include "ui/GameView.h"

#include <iostream>

namespace {

bool shortcut(Game& game, int sym)
{
    // No key here also has an action code. One that did would arrive only while a dialog or the
    // map is open, since onKey tries actions first.
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_F6:
        toggleIngameMenu(game);
        return true;
    case SDLK_QUESTION:
    case SDLK_h:
    case SDLK_F1:
        toggleHelp(game);
        return true;
    case SDLK_m:
    case SDLK_F2:
        toggleWorldMap(game);
        return true;
    case SDLK_t:
    case SDLK_F3:
        toggleQuestLog(game);
        return true;
    case SDLK_p:
    case SDLK_F4:
        toggleRecipes(game);
        return true;
    case SDLK_i:
    case SDLK_F5:
        toggleInventory(game);
        return true;
    case SDLK_F7:
        toggleLocations(game);
        return true;
    case SDLK_1:
    case SDLK_2:
    case SDLK_3:
    case SDLK_4:
    case SDLK_5:
    case SDLK_6:
        // Digit key codes are consecutive, so '3' gives slot 3.
        castFromSlot(game, sym - SDLK_0);
        return true;
    case SDLK_PERIOD:
        takeItem(game, nullptr, false);
        return true;
    case SDLK_COMMA:
        takeItem(game, nullptr, true);
        return true;
    case SDLK_RSHIFT:
    case SDLK_LSHIFT:
        toggleSneaking(game);
        return true;
    default:
        return false;
    }
}

bool onKey(Game& game, const SDL_keysym& key)
{
    const int sym = key.sym;
    // Trading ends with the panel: once the inventory is closed, the next key of whatever kind
    // drops the merchant.
    if (!isDialogOpen("inventory")) game.setMerchant(nullptr);
    // A completed sequence does not take the key: it acts on as well.
    feedTypedKey(game, sym, key.unicode);
    if (!isDialogOpen("") && !game.mapOpen()) {
        if (const ActionCode code = actionCodeForKey(sym); code != actionNone) {
            // During the delay the key is still taken, it just does nothing.
            if (game.inputDelay()->expired()) heroAction(game, code);
            return true;
        }
    }
    return shortcut(game, sym);
}

bool onButton(Game& game, const SDL_MouseButtonEvent& b)
{
    if (isDialogOpen("") || game.mapOpen()) return false;
    Coord cell;
    // Only the view itself is a map: the log below it and the HUD beside it
    // are not.
    if (!viewCellAt(b.x, b.y, cell)) return true;
    const Coord centre = viewCentreCell;
    if (b.button == SDL_BUTTON_LEFT) {
        // The offset from the centre cell decides the action: one column to the right gives (1,
        // 0).
        heroAction(game, game.actionCodeToward(cell.sub(centre.x, centre.y, 0)));
        return true;
    }
    Thing* hero = game.player();
    if (!hero) return true;
    // With the hero at (50, 60, 0), the cell right of the centre is (51, 60, 0).
    const Coord world = cell.sub(centre.x, centre.y, 0).add(hero->position().x, hero->position().y, hero->position().z);
    Thing* thing = game.things()->findAt(world, kindCreature);
    if (!thing) return true;
    // Set before the attack, since heroAction passes no target along.
    hero->setTarget(thing);
    if (b.button == SDL_BUTTON_MIDDLE) heroAction(game, actionAttack);
    game.invalidateView();
    return true;
}

} // namespace

void heroAction(Game& game, ActionCode code)
{
    game.clearLastFlash();
    game.act(code, nullptr, Coord(0, 0, 0));
    showActionFlash(game);
    refreshOverlay(game);
}

void toggleSneaking(Game& game)
{
    Thing* hero = game.player();
    if (!hero) return;
    // 0 is sneaking; any other value than 0 or 1 stays as it is.
    if (hero->awake() == 0)
        hero->setAwake(1);
    else if (hero->awake() == 1)
        hero->setAwake(0);
    refreshOverlay(game);
    game.invalidateView();
}

// The keypad arrives as its digits whether num lock is on or not (SDL maps
// the keypad's cursor keys to them), so Home, End and the page keys of the
// cursor block stay free.
ActionCode actionCodeForKey(int sym)
{
    switch (sym) {
    case SDLK_q: case SDLK_KP7:
        return actionStepNorthWest;
    case SDLK_w: case SDLK_KP8: case SDLK_UP:
        return actionStepNorth;
    case SDLK_e: case SDLK_KP9:
        return actionStepNorthEast;
    case SDLK_a: case SDLK_KP4: case SDLK_LEFT:
        return actionStepWest;
    case SDLK_d: case SDLK_KP6: case SDLK_RIGHT:
        return actionStepEast;
    // Y and Z are both bound, so the lower left key of the letter block works on QWERTY and QWERTZ
    // keyboards.
    case SDLK_y: case SDLK_z: case SDLK_KP1:
        return actionStepSouthWest;
    case SDLK_x: case SDLK_KP2: case SDLK_DOWN:
        return actionStepSouth;
    case SDLK_c: case SDLK_KP3:
        return actionStepSouthEast;
    case SDLK_RETURN: case SDLK_s: case SDLK_KP5: case SDLK_KP_ENTER:
        return actionWait;
    case SDLK_l: case SDLK_RCTRL: case SDLK_LCTRL:
        return actionSearch;
    case SDLK_SPACE:
        return actionAttack;
    case SDLK_TAB:
        return actionNextTarget;
    default:
        return actionNone;
    }
}

bool viewCellAt(int x, int y, Coord& cell)
{
    // The lower bounds have to be tested before dividing: integer division rounds toward zero, so
    // a pixel just left of the view would pass as column 0. On false, cell is left unchanged.
    if (x < 3 || y < 3 || x >= 3 + viewColumns * viewTile || y >= 3 + viewRows * viewTile) return false;
    cell = Coord((x - 3) / viewTile, (y - 3) / viewTile, 0);
    return true;
}

bool onGameEvent(Game& game, const SDL_Event& event)
{
    if (event.type == SDL_QUIT) return false;
    const bool press = event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN;
    if (game.state() == SessionState::Ended) {
        if (!press) return true;
        closeAllDialogs();
        game.setState(SessionState::Curtain);
        game.setCurtainHeight(0);
        return true;
    }
    if (game.state() != SessionState::Playing) return true;
    if (event.type == SDL_KEYDOWN) return onKey(game, event.key.keysym);
    if (event.type == SDL_MOUSEBUTTONDOWN) return onButton(game, event.button);
    return true;
}
