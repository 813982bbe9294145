/*
 * Ties one long-lived session to the screens: calls from the main loop go on to the session or to
 * the free screen functions, and what the session reports comes back as changes to the dialogs. A
 * load is prepared in a second Game, loading_, beside session_. Once that game is Playing, start
 * moves it into session_; abandonLoad drops it instead and puts session_ back into resumeState_.
 * Either Game must pass through connect before it is started.
 */
#include "ui/ProgramDesk.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/Video.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "ui/ClickDispatch.h"
#include "ui/ConversationScreen.h"
#include "ui/DialogManager.h"
#include "ui/GamePanels.h"
#include "ui/GameScreen.h"
#include "ui/GameView.h"
#include "ui/GameHud.h"
#include "ui/InventoryScreens.h"
#include "ui/MenuDispatch.h"
#include "ui/SaveScreen.h"
#include "ui/ScoreScreens.h"
#include "ui/ScreenBuilder.h"

// Defined here because the header only declares Game, and a unique_ptr<Game> can be destroyed only
// where the full type is known.
ProgramDesk::ProgramDesk() = default;

// The score worker is joined before the session it reports on goes away.
ProgramDesk::~ProgramDesk() { leaveScoreSession(); }

// Needed once for each Game object made, by createSession and by beginLoad. A Game that skipped it
// would have neither a listener for its progress and panels nor builders for its world.
void ProgramDesk::connect(Game& game)
{
    game.setListener(this);
    // The world comes from the sites, the groups' life from the story.
    game.setBuilders(&siteBuilders());
    installStory(game);
    game.setThumbnailPainter(&gameThumbnails());
}

void ProgramDesk::createSession()
{
    session_ = std::make_unique<Game>();
    connect(*session_);
}

void ProgramDesk::freshSession()
{
    // As in the destructor, the score worker must be finished before the Game it reports on is
    // overwritten. The new game is then assigned into the same object, so pointers from session()
    // stay valid.
    leaveScoreSession();
    if (!session_) {
        createSession();
        return;
    }
    // The assignment keeps the session listening to these screens and
    // building with the same builders and story.
    *session_ = Game();
}

void ProgramDesk::destroySession()
{
    // Dropping loading_ as well makes loadPending false, and state answers MainMenu afterwards.
    leaveScoreSession();
    loading_.reset();
    session_.reset();
}

SessionState ProgramDesk::state() const
{
    // A pending load hides the running session's state: the caller sees how far loading_ has come,
    // not that session_ may still be in play.
    if (loading_) return loading_->state();
    return session_ ? session_->state() : SessionState::MainMenu;
}

void ProgramDesk::start(const std::string& saveName)
{
    // Without a pending load the call simply starts the running session; with one, it carries the
    // load on.
    if (!loading_) {
        if (session_) session_->start(saveName);
        return;
    }
    loading_->start(saveName);
    // Short of Playing, loading_ stays as it is and session_ keeps its game, so the load can still
    // be continued or abandoned.
    if (loading_->state() != SessionState::Playing) return;
    // The whole file has been read: only now does the loaded game take the
    // running one's place.
    leaveScoreSession();
    *session_ = std::move(*loading_);
    loading_.reset();
}

void ProgramDesk::beginLoad(const std::string& slotName)
{
    if (!session_) createSession();
    // The title's session has no hero; a game asked from play goes back to
    // play.
    resumeState_ = session_->player() ? SessionState::Playing : SessionState::MainMenu;
    // A separate Game, so that a file that fails halfway leaves the running one whole.
    loading_ = std::make_unique<Game>();
    connect(*loading_);
    loading_->start(slotName);
}

void ProgramDesk::abandonLoad(const std::string& text)
{
    loading_.reset();
    if (!session_) createSession();
    // The state was noted in beginLoad from whether session_ had a hero, before the load began.
    session_->setState(resumeState_);
    setDialogVisible("init", false);
    // Back in play, the overlay returns and the view is invalidated; an empty text means going
    // back without a status page. At the title an empty text brings up the start dialog alone.
    if (resumeState_ == SessionState::Playing) {
        setDialogVisible("overlay", true);
        session_->invalidateView();
        if (!text.empty()) ::showSaveStatus(text);
        return;
    }
    setDialogVisible("overlay", false);
    if (!text.empty()) {
        ::showLoadFailed(text);
        return;
    }
    ::closeAllDialogs();
    ::openDialog("start");
}

void ProgramDesk::advanceClock(unsigned elapsedMs)
{
    // Time goes to session_ even while a load is pending, as do events and drawing below; loading_
    // gets none of them.
    if (session_) session_->advanceClock(elapsedMs);
}

void ProgramDesk::invalidateView()
{
    if (session_) session_->invalidateView();
}

void ProgramDesk::onDialogClick()
{
    if (session_) ::onDialogClick(*session_);
}

bool ProgramDesk::onEvent(const SDL_Event& event)
{
    return session_ && onGameEvent(*session_, event);
}

void ProgramDesk::drawFrame()
{
    if (session_) drawGameFrame(*session_);
}

// The leading :: here and in the forwards below matters: inside the class the plain name finds the
// method, which would call itself without end.
void ProgramDesk::createTitleDialogs() { ::createTitleDialogs(); }

void ProgramDesk::createOtherDialogs() { ::createOtherDialogs(); }

bool ProgramDesk::handleDialogEvent(const SDL_Event& event) { return ::handleDialogEvent(event); }

bool ProgramDesk::isDialogOpen(const std::string& name) const { return ::isDialogOpen(name); }

bool ProgramDesk::isDialogVisible(const std::string& name) const
{
    Dialog* d = getDialog(name);
    return d && d->isVisible();
}

void ProgramDesk::setDialogVisible(const std::string& name, bool visible)
{
    if (Dialog* d = getDialog(name)) d->setVisible(visible);
}

void ProgramDesk::setDialogPosition(const std::string& name, Coord origin)
{
    if (Dialog* d = getDialog(name)) d->setPosition(origin);
}

void ProgramDesk::hideAllDialogs() { ::hideAllDialogs(); }

void ProgramDesk::closeAllDialogs() { ::closeAllDialogs(); }

void ProgramDesk::openDialog(const std::string& name) { ::openDialog(name); }

void ProgramDesk::drawDialogs() { ::drawDialogs(false); }

void ProgramDesk::showLoadFailed(const std::string& text) { ::showLoadFailed(text); }

// With no session the answer is true, without asking the menu.
bool ProgramDesk::menuDispatch() { return !session_ || ::menuDispatch(*session_); }

void ProgramDesk::pickStartTip() { ::pickStartTip(); }

std::string ProgramDesk::currentSavePath() const { return ::currentSavePath(); }

void ProgramDesk::fillGameSummary()
{
    if (session_) ::fillGameSummary(*session_);
}

void ProgramDesk::pollScoreDownload()
{
    if (session_) ::pollScoreDownload(*session_);
}

void ProgramDesk::clearScreen() { ::clearScreen(); }

void ProgramDesk::presentScreen() { ::presentScreen(); }

// Passes the present OpenGL setting back in, so a resize does not switch the way of drawing.
void ProgramDesk::resizeWindow(int width, int height) { setVideoMode(width, height, false, isOpenGL()); }

void ProgramDesk::message(const std::string& text) { messageLog().add(text); }

void ProgramDesk::setPostgameText(const std::string& text)
{
    if (Dialog* d = getDialog("postgame"))
        if (DialogCell* c = d->findCell("text", 0)) c->setText(text);
}

void ProgramDesk::setScoreKiller(int code) { ::setScoreKiller(code); }

void ProgramDesk::startProgress(int percent, const std::string& text)
{
    Dialog* init = getDialog("init");
    if (!init) return;
    // Bar and label are set before the dialog is shown. An empty text keeps the label from the
    // previous call, so a caller can move the bar alone.
    if (DialogCell* bar = init->findCell("initprogress", 0)) bar->limit = percent;
    if (!text.empty())
        if (DialogCell* label = init->findCell("init", 0)) label->setText(text);
    init->setVisible(true);
}

namespace {

// The portrait behind the inventory: the first nine looks are heroines, the
// last nine heroes.
std::string inventoryPortrait(int avatar)
{
    // Relies on the look types being consecutive: heroLook12Type less heroLook9Type is 3, giving
    // "div/inv_hero03.png". The fixed "0" in the name suits the results 1 to 9, which the range
    // check ensures. An avatar outside both ranges falls through to the first heroine.
    if (avatar >= heroLook10Type && avatar <= heroLook18Type)
        return "div/inv_hero0" + std::to_string(avatar - heroLook9Type) + ".png";
    if (avatar >= heroLook1Type && avatar <= heroLook9Type)
        return "div/inv_heroine0" + std::to_string(avatar - heroLook1Type + 1) + ".png";
    return "div/inv_heroine01.png";
}

} // namespace

void ProgramDesk::enterPlay(int avatar)
{
    setDialogVisible("init", false);
    setDialogVisible("overlay", true);
    if (session_) refreshOverlay(*session_);
    if (Dialog* inventory = getDialog("inventory"))
        if (DialogCell* bg = inventory->findCell("invbg", 0)) bg->background = loadImage(inventoryPortrait(avatar));
    drawImage(loadImage("div/border02.png"), Coord(0, 0, 0));
    if (session_) refreshInventoryPanel(*session_);
}

void ProgramDesk::startAbandoned(const std::string& text)
{
    setDialogVisible("init", false);
    ::showLoadFailed(text);
}

void ProgramDesk::openConversation(Thing& person, int node)
{
    if (session_) openConversationPanel(*session_, person, node);
}

void ProgramDesk::openTradeView()
{
    Dialog* inventory = getDialog("inventory");
    if (!session_ || !inventory) return;
    // Clears the selection left from an earlier use before the panel is opened and filled.
    inventory->setSelectedCell(nullptr);
    ::openDialog("inventory");
    refreshInventoryPanel(*session_);
}
