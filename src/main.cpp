// Program entry: the higher subsystems fill the hooks of the start-up and
// the main loop, then the program runs.
#include "core/Font.h"
#include "core/GameHooks.h"
#include "core/ImageStore.h"
#include "core/Sound.h"
#include "core/Program.h"
#include "entity/GameLink.h"
#include "game/Game.h"
#include "ui/ScreenHooks.h"

#include <memory>

namespace {

// The one session; the main loop reaches it through the hooks.
std::unique_ptr<Game> session;

void installSessionHooks(GameHooks& hooks)
{
    hooks.createSession = [] { session = std::make_unique<Game>(); };
    hooks.freshSession = [] {
        if (session)
            *session = Game();
        else
            session = std::make_unique<Game>();
    };
    hooks.destroySession = [] { session.reset(); };
    hooks.state = [] { return session ? session->state() : 1; };
    hooks.start = [](const std::string& name) {
        if (session)
            session->start(name);
    };
    hooks.advanceClock = [](unsigned ms) {
        if (session)
            session->advanceClock(ms);
    };
    hooks.invalidateView = [] {
        if (session)
            session->invalidateView();
    };
}

// What things and the message log draw and play through.
void installPlatformLink(PlatformLink& link)
{
    link.playSound = [](int id) { playSound(id, -1, 0); };
    link.loadImage = [](const std::string& name) { return loadImage(name); };
    link.drawImage = [](ImageHandle image, Coord at) { drawImage(image, at); };
    link.setClipRect = [](int x, int y, int w, int h) { setClipRect(x, y, w, h); };
    link.resetClipRect = [] { resetClipRect(); };
    link.fillScreenRect = [](Coord at, Coord size, int r, int g, int b, int a) { fillScreenRect(at, size, r, g, b, a); };
    link.drawText = [](const std::string& text, int x, int y, int size, int colour) {
        drawText(Coord(x, y, 0), text, colour, size);
    };
    link.markDirtyCells = [](int x, int y, int w, int h) { markDirtyCells(x, y, w, h, 1); };
    link.closeAllDialogs = [] {
        if (gameHooks().closeAllDialogs) gameHooks().closeAllDialogs();
    };
    link.setPostgameText = [](const std::string& text) {
        if (gameHooks().setCellText) gameHooks().setCellText("postgame", "text", 0, text);
    };
}

} // namespace

int main(int argc, char** argv)
{
    installSessionHooks(gameHooks());
    installPlatformLink(platformLink());
    installScreenHooks(gameHooks(), [] { return session.get(); });
    return sdlMain(argc, argv);
}
