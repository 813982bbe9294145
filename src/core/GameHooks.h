// What the program's start-up and main loop call in the higher subsystems
// (the session, the screens, the score service). Core cannot include them, so
// they fill these hooks at start-up; an empty hook does nothing and answers
// false, 0 or "". The names are those of the operations they stand for.
#pragma once

#include "core/Coord.h"

#include <SDL.h>

#include <functional>
#include <string>

struct GameHooks {
    // The one session (Game) that the main loop owns for the whole run.
    std::function<void()> createSession;  // construct it (state 1)
    std::function<void()> freshSession;   // replace it by a freshly constructed one
    std::function<void()> destroySession; // destroy it (every way out of the loop)
    std::function<int()> state;
    std::function<void(const std::string& saveName)> start;
    std::function<void(unsigned elapsedMs)> advanceClock;
    std::function<void(const std::string& text)> message;
    std::function<void()> invalidateView;
    std::function<void()> onDialogClick;
    std::function<bool(const SDL_Event& event)> onEvent;
    std::function<void()> drawFrame;

    // The dialog manager and its screens.
    std::function<void()> createDialogs;
    std::function<bool(const SDL_Event& event)> handleDialogEvent;
    std::function<bool(const std::string& name)> isDialogOpen; // "" asks for any
    std::function<bool(const std::string& name)> isDialogVisible;
    std::function<void(const std::string& name, bool visible)> setDialogVisible;
    std::function<void(const std::string& name, Coord origin)> setDialogPosition;
    std::function<void(const std::string& dialog, const std::string& cell, int index, const std::string& text)>
        setCellText;
    std::function<void()> hideAllDialogs;
    std::function<void()> closeAllDialogs;
    std::function<void(const std::string& name)> openDialog;
    std::function<void(bool)> drawDialogs;
    std::function<std::string()> currentSavePath;

    // Title menus, the start screen's tips, post-game and online scores.
    std::function<bool()> menuDispatch; // false: quit
    std::function<void()> showStartTip;
    std::function<void()> fillGameSummary;
    std::function<void()> pollScoreDownload;
};

// The program-wide hooks; the program entry fills them before the game runs.
GameHooks& gameHooks();
