#pragma once
// What the main loop's events and frames mean in each session state: the
// dialogs, the game screen, the title menus or the loop's own keys get an
// event; a frame runs the start sequence, the clock, the help hint and the
// drawing that suits the state.
#include "core/MainLoop.h"

class LoopDesk;

class ScreenLoop final : public LoopClient {
public:
    explicit ScreenLoop(LoopDesk& desk) : desk_(desk) {}

    void begin() override;
    bool handleEvent(const SDL_Event& event) override;
    void viewChanged() override;
    bool prepareFrame() override;
    unsigned drawFrame(unsigned frameTime) override;
    // The game's data archive, read only in part for the title, is read
    // whole once the title shows.
    void firstFrameShown() override;
    void end() override;

    unsigned hintCounter() const { return hintCounter_; }
    int hintMarker() const { return hintMarker_; }

    static constexpr const char* kLoadFailedText = "Loading failed!";
    static constexpr const char* kHintText =
        "Arrows/numpad to move. F1 for help. Escape for Menu. 'i' for inventory.";

private:
    void backToTitle();
    // The load of the chosen slot, beside the running session.
    void beginLoad();
    // The loop's own handling of what nobody took; false quits.
    bool loopKeys(const SDL_Event& event);
    // The dialogs that the title does not show, made once it has been shown
    // (or before an earlier event): the first frame does not wait for them.
    void completeDialogs();

    LoopDesk& desk_;
    unsigned hintCounter_ = 0;
    int hintMarker_ = 0;
    bool otherDialogsPending_ = false;
    bool titleShown_ = false;
};
