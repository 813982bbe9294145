#pragma once
// The program's desk: the one session that the main loop owns for the whole
// run, the real screens around it, and the screens' side of what the
// session and the rules of its world tell (SessionListener).
#include "game/SessionListener.h"
#include "ui/LoopDesk.h"

#include <memory>

class Game;

class ProgramDesk final : public LoopDesk, public SessionListener {
public:
    ProgramDesk();
    ~ProgramDesk() override;
    ProgramDesk(const ProgramDesk&) = delete;
    ProgramDesk& operator=(const ProgramDesk&) = delete;

    // The running session, null before createSession and after
    // destroySession.
    Game* session() const { return session_.get(); }

    void createSession() override;
    void freshSession() override;
    void destroySession() override;
    SessionState state() const override;
    void start(const std::string& saveName) override;
    void beginLoad(const std::string& slotName) override;
    bool loadPending() const override { return loading_ != nullptr; }
    void abandonLoad(const std::string& text) override;
    void advanceClock(unsigned elapsedMs) override;
    void invalidateView() override;

    void onDialogClick() override;
    bool onEvent(const SDL_Event& event) override;
    void drawFrame() override;

    void createTitleDialogs() override;
    void createOtherDialogs() override;
    bool handleDialogEvent(const SDL_Event& event) override;
    bool isDialogOpen(const std::string& name) const override;
    bool isDialogVisible(const std::string& name) const override;
    void setDialogVisible(const std::string& name, bool visible) override;
    void setDialogPosition(const std::string& name, Coord origin) override;
    void hideAllDialogs() override;
    void openDialog(const std::string& name) override;
    void drawDialogs() override;
    void showLoadFailed(const std::string& text) override;

    bool menuDispatch() override;
    void pickStartTip() override;
    std::string currentSavePath() const override;
    void fillGameSummary() override;
    void pollScoreDownload() override;

    void clearScreen() override;
    void presentScreen() override;
    void resizeWindow(int width, int height) override;

    // The loop's desk and the world's listener both close the dialogs.
    void closeAllDialogs() override;
    // WorldListener (and the loop's message).
    void message(const std::string& text) override;
    void setPostgameText(const std::string& text) override;
    void setScoreKiller(int code) override;
    // SessionListener.
    void startProgress(int percent, const std::string& text) override;
    void enterPlay(int avatar) override;
    void startAbandoned(const std::string& text) override;
    void openConversation(Thing& person, int node) override;
    void openTradeView() override;

private:
    // A session listens to these screens, builds with the program's
    // builders and has its thumbnails painted here.
    void connect(Game& game);

    std::unique_ptr<Game> session_;
    // The saved game being prepared; it replaces session_ once in play.
    std::unique_ptr<Game> loading_;
    // What the running session goes back to when its load is dropped.
    SessionState resumeState_ = SessionState::MainMenu;
};
