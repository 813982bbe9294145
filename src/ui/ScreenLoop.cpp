/*
 * Routes input events and frames by the session state that desk_ reports. Unless that state is
 * Ended, an event is offered to the dialogs first; what they leave goes to the game screen and
 * last to the loop's own keys, and false from handleEvent means quit. prepareFrame moves a pending
 * start along, and drawFrame runs the clock and paints either the game screen or the menus. The
 * state is read anew after calls that may change it. hintCounter_ and hintMarker_ carry the help
 * request from the keys to a later frame.
 */
#include "ui/ScreenLoop.h"

#include "core/DataSearch.h"
#include "core/Tuning.h"
#include "ui/LoopDesk.h"

namespace {

bool keyPressed(const SDL_Event& e, int sym)
{
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == sym;
}

// The game screen draws itself in these states; the others show the menus.
bool showsGameScreen(SessionState s)
{
    return s == SessionState::Playing || s == SessionState::Ended || s == SessionState::Curtain;
}

} // namespace

// Makes only what the title needs, dialogs before the one that is opened; the flag leaves the rest
// to completeDialogs.
void ScreenLoop::begin()
{
    desk_.createSession();
    desk_.createTitleDialogs();
    desk_.openDialog("start");
    desk_.pickStartTip();
    otherDialogsPending_ = true;
}

void ScreenLoop::completeDialogs()
{
    // Events, view changes and later frames all come through here, so the flag lets the creation
    // run once for each begin.
    if (!otherDialogsPending_) return;
    otherDialogsPending_ = false;
    desk_.createOtherDialogs();
}

void ScreenLoop::viewChanged()
{
    completeDialogs();
    desk_.invalidateView();
}

void ScreenLoop::firstFrameShown()
{
    readMountedArchiveWhole();
}

void ScreenLoop::end()
{
    desk_.destroySession();
}

// "start" is opened last because closing all dialogs would take it down as well.
void ScreenLoop::backToTitle()
{
    desk_.freshSession();
    desk_.hideAllDialogs();
    desk_.closeAllDialogs();
    desk_.openDialog("start");
}

bool ScreenLoop::handleEvent(const SDL_Event& event)
{
    completeDialogs();
    bool taken = false;
    if (desk_.state() != SessionState::Ended)
        taken = desk_.handleDialogEvent(event);

    // Escape on the title closes "start", which leaves nothing open: quit.
    // Not while a game is being prepared: there Escape only abandons it.
    const SessionState s = desk_.state();
    if (taken && s != SessionState::Preparing && s != SessionState::Playing && s != SessionState::Curtain &&
        !desk_.isDialogOpen("") && !desk_.isDialogVisible("start"))
        return false;

    // While a game is prepared every event stops here, so the game screen and the loop's own keys
    // get none of them.
    if (s == SessionState::Preparing) {
        if (keyPressed(event, SDLK_ESCAPE)) {
            if (desk_.loadPending())
                desk_.abandonLoad("");
            else
                backToTitle();
        }
        return true;
    }

    if (taken) {
        // s is still the state from before the click, while the switch reads the one that
        // onDialogClick left behind.
        if (s == SessionState::Playing) {
            desk_.onDialogClick();
            switch (desk_.state()) {
            case SessionState::BackToMenu:
                backToTitle();
                break;
            case SessionState::PostGame:
                desk_.fillGameSummary();
                break;
            case SessionState::LoadRequested:
                beginLoad();
                break;
            default:
                break;
            }
        } else if (s == SessionState::MainMenu || s == SessionState::PostGame) {
            if (s == SessionState::PostGame)
                desk_.fillGameSummary();
            if (!desk_.menuDispatch())
                return false;
            if (desk_.state() == SessionState::LoadRequested)
                beginLoad();
        }
        return true;
    }

    if (s == SessionState::Playing || s == SessionState::Ended) {
        bool used = desk_.onEvent(event);
        if (desk_.state() == SessionState::PostGame)
            desk_.fillGameSummary();
        if (used)
            return true;
    }
    return loopKeys(event);
}

void ScreenLoop::beginLoad()
{
    // Kept as a copy of its own, taken before the dialogs are closed.
    const std::string path = desk_.currentSavePath();
    desk_.hideAllDialogs();
    desk_.closeAllDialogs();
    desk_.beginLoad(path);
    if (desk_.state() == SessionState::LoadFailed)
        desk_.abandonLoad(kLoadFailedText);
}

bool ScreenLoop::loopKeys(const SDL_Event& event)
{
    if (event.type == SDL_VIDEORESIZE) {
        desk_.resizeWindow(event.resize.w, event.resize.h);
    } else if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
        case SDLK_h:
        case SDLK_F1:
            // With the marker set, the key only resets it. Otherwise 6 passes the test for more
            // than 5 in drawFrame, so the next frame in play shows the hint.
            if (hintMarker_ != 0)
                hintMarker_ = 0;
            else
                hintCounter_ = 6;
            break;
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_a:
        case SDLK_d:
        case SDLK_w:
        case SDLK_p:
        case SDLK_s:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_RIGHT:
        case SDLK_LEFT:
            break;
        case SDLK_ESCAPE:
            return false;
        default:
            // Keys without a use add up: six of them bring the hint, as the F1 key does at once.
            // Those pressed outside play count too, and wait for play.
            ++hintCounter_;
            break;
        }
    }
    return true;
}

bool ScreenLoop::prepareFrame()
{
    if (titleShown_) completeDialogs();
    if (desk_.state() != SessionState::Preparing)
        return true;
    // Runs once per call for as long as the state stays Preparing; the state it leaves decides the
    // result.
    desk_.start("");
    // A new game that could not be prepared is back on the title, which its
    // session has already told.
    if (desk_.state() == SessionState::MainMenu) {
        desk_.freshSession();
        return false;
    }
    if (desk_.state() != SessionState::LoadFailed)
        return true;
    desk_.abandonLoad(kLoadFailedText);
    return false;
}

unsigned ScreenLoop::drawFrame(unsigned frameTime)
{
    unsigned delay = 40;
    if (desk_.state() == SessionState::Playing) {
        desk_.advanceClock(frameTime);
        if (hintCounter_ > 5) {
            hintMarker_ = 1000;
            // advanceClock may have ended play, so the state is checked again before the message;
            // the counter is reset either way.
            if (desk_.state() == SessionState::Playing)
                desk_.message(kHintText);
            hintCounter_ = 0;
        }
        delay = 5;
    }

    if (showsGameScreen(desk_.state())) {
        desk_.drawFrame();
    } else {
        desk_.clearScreen();
        desk_.pollScoreDownload();
        desk_.setDialogPosition("start", tuneStartScreenPos());
        desk_.drawDialogs();
        desk_.presentScreen();
    }
    // Set after any first frame, it lets the next prepareFrame make the dialogs that were put off.
    titleShown_ = true;
    return delay;
}
