// Program entry: the higher subsystems fill the hooks of the start-up and
// the main loop, then the program runs.
#include "core/GameHooks.h"
#include "core/Program.h"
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

} // namespace

int main(int argc, char** argv)
{
    installSessionHooks(gameHooks());
    installScreenHooks(gameHooks(), [] { return session.get(); });
    return sdlMain(argc, argv);
}
