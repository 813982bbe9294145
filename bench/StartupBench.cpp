// Time from process start to the first frame of the main loop: a forked child
// runs the whole program on the generated data, with the screens the program
// builds, so the first frame is the title screen drawn in full; that frame
// reports back through a pipe and then quits as the window system would.
#include "core/GameHooks.h"
#include "core/Program.h"
#include "game/Game.h"
#include "ui/ScreenHooks.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The data archive the build places next to the program.
std::string dataArchive()
{
    if (const char* given = std::getenv("VELTHORNE_DATA"))
        return given;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "src" / "orvy2-data_10.zip").string();
}

std::unique_ptr<Game> session;

[[noreturn]] void runChild(int reportFd, const std::string& archive, const std::string& home)
{
    setenv("HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);

    GameHooks& hooks = gameHooks();
    hooks.createSession = [] { session = std::make_unique<Game>(); };
    hooks.freshSession = [] { *session = Game(); };
    hooks.destroySession = [] { session.reset(); };
    hooks.state = [] { return session ? session->state() : 1; };
    // The program's own screens (as its entry installs them): without them
    // the first frame would draw nothing.
    installScreenHooks(hooks, [] { return session.get(); });
    // The menu frame draws the dialogs once per frame: the first call is the
    // first frame.
    hooks.drawDialogs = [reportFd, draw = hooks.drawDialogs](bool animating) {
        if (draw)
            draw(animating);
        static bool reported = false;
        if (reported)
            return;
        reported = true;
        char byte = 1;
        (void)!write(reportFd, &byte, 1);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    std::string program = "velthorne";
    std::string dirOption = "-dir";
    std::string noAudio = "-noaudio";
    char* argv[] = {program.data(), noAudio.data(), dirOption.data(), const_cast<char*>(archive.c_str()), nullptr};
    int result = sdlMain(4, argv);
    std::exit(result);
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    std::string archive = dataArchive();
    if (!fs::exists(archive)) {
        state.SkipWithError(("no generated data at " + archive + " (set VELTHORNE_DATA)").c_str());
        return;
    }
    fs::path home = fs::temp_directory_path() / ("velthorne-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        auto begin = std::chrono::steady_clock::now();
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            runChild(fds[1], archive, home.string());
        }
        close(fds[1]);
        char byte = 0;
        bool framed = read(fds[0], &byte, 1) == 1;
        auto end = std::chrono::steady_clock::now();
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!framed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not reach its first frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
