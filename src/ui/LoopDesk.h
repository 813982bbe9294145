#pragma once
// Everything the screen loop drives: the session, the game screen, the
// dialogs, the title menus, the save list, the scores and the screen. The
// program's desk reaches the real ones; the loop's tests record the calls.
#include "core/Coord.h"
#include "game/SessionState.h"

#include <SDL.h>

#include <string>

class LoopDesk {
public:
    virtual ~LoopDesk() = default;

    // The session.
    virtual void createSession() = 0;
    // A freshly constructed session takes the place of the running one.
    virtual void freshSession() = 0;
    virtual void destroySession() = 0;
    // The state of the session being prepared for a load while there is
    // one, else the running session's.
    virtual SessionState state() const = 0;
    // One step of the start sequence: of the load's session while there is
    // one (which takes the running session's place once it is in play),
    // else of the running session.
    virtual void start(const std::string& saveName) = 0;
    // Begins loading the slot into a fresh session beside the running one,
    // which stays as it was until the load has succeeded.
    virtual void beginLoad(const std::string& slotName) = 0;
    virtual bool loadPending() const = 0;
    // Drops the load's session: the running game or the title comes back
    // as it was, with the save status page saying text (none when empty).
    virtual void abandonLoad(const std::string& text) = 0;
    virtual void advanceClock(unsigned elapsedMs) = 0;
    virtual void message(const std::string& text) = 0;
    virtual void invalidateView() = 0;

    // The game screen.
    virtual void onDialogClick() = 0;
    virtual bool onEvent(const SDL_Event& event) = 0;
    virtual void drawFrame() = 0;

    // The dialogs.
    // The title's own dialog, and then every other one.
    virtual void createTitleDialogs() = 0;
    virtual void createOtherDialogs() = 0;
    virtual bool handleDialogEvent(const SDL_Event& event) = 0;
    // "" asks for any.
    virtual bool isDialogOpen(const std::string& name) const = 0;
    virtual bool isDialogVisible(const std::string& name) const = 0;
    virtual void setDialogVisible(const std::string& name, bool visible) = 0;
    virtual void setDialogPosition(const std::string& name, Coord origin) = 0;
    virtual void hideAllDialogs() = 0;
    virtual void closeAllDialogs() = 0;
    virtual void openDialog(const std::string& name) = 0;
    virtual void drawDialogs() = 0;
    // Closes every dialog and shows the title with the save status saying
    // text.
    virtual void showLoadFailed(const std::string& text) = 0;

    // The title menus, the save list and the scores.
    // False when the program is to quit.
    virtual bool menuDispatch() = 0;
    virtual void pickStartTip() = 0;
    virtual std::string currentSavePath() const = 0;
    virtual void fillGameSummary() = 0;
    virtual void pollScoreDownload() = 0;

    // The screen.
    virtual void clearScreen() = 0;
    virtual void presentScreen() = 0;
    // The window at the new size, keeping the OpenGL setting.
    virtual void resizeWindow(int width, int height) = 0;

protected:
    LoopDesk() = default;
    LoopDesk(const LoopDesk&) = default;
    LoopDesk& operator=(const LoopDesk&) = default;
};
