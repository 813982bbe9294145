// Time from process start to the first frame, as a player's start: the
// real program (built next to this benchmark) is started anew, loading
// itself and its libraries, on the generated data; it reports its first
// frame through a pipe (VELTHORNE_FIRST_FRAME_FD) and then quits as on a
// window close. Beside it, a bare SDL program started and timed the same
// way (start SDL, open the 800x600 window, one flip): what no start-up of
// the game can go below.
//
// Whether the first frame is the title (the start dialog open, its pictures
// drawn, the screen showing them) can only be seen from inside, so a forked
// child that runs the program's code in this process checks it, untimed,
// before the real starts are timed. The forked runs are timed too, under
// their own names (...Forked): they leave out loading the program and its
// libraries.
#include "core/ImageSurfaces.h"
#include "core/MainLoop.h"
#include "core/Program.h"
#include "ui/ProgramDesk.h"
#include "ui/ScreenLoop.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a child reports at its first frame.
constexpr char frameShown = 1;
constexpr char frameWrong = 2;

// A file the build places in the build folder, or the one the environment
// variable names.
std::string builtFile(const char* variable, const fs::path& inBuild)
{
    if (const char* given = std::getenv(variable))
        return given;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / inBuild).string();
}

// The data archive the build places next to the program.
std::string dataArchive() { return builtFile("VELTHORNE_DATA", fs::path("src") / "orvy2-data_10.zip"); }
std::string gameProgram() { return builtFile("VELTHORNE_PROGRAM", fs::path("src") / "velthorne"); }
std::string bareProgram() { return builtFile("VELTHORNE_BARE_SDL", fs::path("bench") / "bare_sdl_first_frame"); }

// More than a handful of pixel values on the screen: a picture was drawn,
// not only a fill.
bool screenShowsPictures()
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen || SDL_MUSTLOCK(screen))
        return false;
    const int bytes = screen->format->BytesPerPixel;
    std::set<std::uint32_t> values;
    for (int y = 0; y < screen->h && values.size() <= 16; y += 3) {
        const Uint8* row = static_cast<const Uint8*>(screen->pixels) + std::ptrdiff_t(y) * screen->pitch;
        for (int x = 0; x < screen->w; x += 3) {
            std::uint32_t v = 0;
            std::memcpy(&v, row + std::ptrdiff_t(x) * bytes, std::size_t(bytes));
            values.insert(v);
        }
    }
    return values.size() > 16;
}

// Pictures the checked first frame asked to draw, and how many of them had
// no picture to draw.
int picturesDrawn = 0;
int picturesMissing = 0;
void countDrawnPicture(ImageHandle handle, Coord)
{
    ++picturesDrawn;
    if (!imageSurface(handle))
        ++picturesMissing;
}

// The program's own screen loop, reporting its first frame. In a checked
// run it tells whether that frame is the title: the start dialog open,
// every picture it draws there to be drawn, and the screen showing them.
class FirstFrameReport final : public LoopClient {
public:
    FirstFrameReport(int fd, bool check) : screens_(desk_), fd_(fd), check_(check) {}
    void begin() override
    {
        screens_.begin();
        if (check_)
            setImageDrawObserver(countDrawnPicture);
    }
    bool handleEvent(const SDL_Event& event) override { return screens_.handleEvent(event); }
    void viewChanged() override { screens_.viewChanged(); }
    void firstFrameShown() override { screens_.firstFrameShown(); }
    bool prepareFrame() override { return screens_.prepareFrame(); }
    unsigned drawFrame(unsigned frameTime) override
    {
        unsigned delay = screens_.drawFrame(frameTime);
        if (!reported_) {
            reported_ = true;
            char byte = frameShown;
            if (check_ && !(desk_.isDialogOpen("start") && picturesDrawn > 0 && picturesMissing == 0 &&
                            screenShowsPictures()))
                byte = frameWrong;
            (void)!write(fd_, &byte, 1);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return delay;
    }
    void end() override { screens_.end(); }

private:
    ProgramDesk desk_;
    ScreenLoop screens_;
    int fd_;
    bool check_;
    bool reported_ = false;
};

void quietChild(const std::string& home)
{
    setenv("HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
}

[[noreturn]] void runGame(int reportFd, bool check, const std::string& archive)
{
    std::string program = "velthorne";
    std::string dirOption = "-dir";
    std::string noAudio = "-noaudio";
    char* argv[] = {program.data(), noAudio.data(), dirOption.data(), const_cast<char*>(archive.c_str()), nullptr};
    FirstFrameReport client(reportFd, check);
    int result = sdlMain(4, argv, client);
    std::exit(result);
}

// As the game opens its window: video only, 800x600 in 32 bits (the
// headless driver's own depth is 8, a quarter of the screen's bytes), a
// plain surface; one flip shows the frame.
[[noreturn]] void runBareSdl(int reportFd, bool check)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == -1)
        std::exit(1);
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, 0);
    const bool flipped = screen && SDL_Flip(screen) == 0;
    char byte = frameShown;
    if (check && !(flipped && screen->w == 800 && screen->h == 600 && screen->format->BitsPerPixel == 32))
        byte = frameWrong;
    (void)!write(reportFd, &byte, 1);
    SDL_Quit();
    std::exit(flipped ? 0 : 1);
}

using Child = std::function<void(int reportFd, bool check)>;

// A real start of a program: the child execs it with the report descriptor
// named in its environment.
Child execChild(const std::string& program, std::vector<std::string> args)
{
    return [program, args](int reportFd, bool) {
        setenv("VELTHORNE_FIRST_FRAME_FD", std::to_string(reportFd).c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        std::_Exit(127);
    };
}

// One start in a forked child: seconds to its report, or a negative value
// when it reported no right first frame or did not end well.
double timeChild(const Child& child, const fs::path& home, bool check)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        quietChild(home.string());
        child(fds[1], check);
        std::exit(1);
    }
    close(fds[1]);
    char byte = 0;
    bool framed = read(fds[0], &byte, 1) == 1;
    auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!framed || byte != frameShown || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - begin).count();
}

// Every start is timed; a first, untimed one (made by the checking child,
// in-process where the frame can be looked at) checks that the first frame
// is the right one.
void timeStarts(benchmark::State& state, const Child& check, const Child& child, const char* what)
{
    fs::path home = fs::temp_directory_path() / ("velthorne-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    if (timeChild(check, home, true) < 0 || timeChild(child, home, false) < 0) {
        state.SkipWithError(what);
    } else {
        for (auto _ : state) {
            double seconds = timeChild(child, home, false);
            if (seconds < 0) {
                state.SkipWithError(what);
                break;
            }
            state.SetIterationTime(seconds);
        }
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

bool haveBuilt(benchmark::State& state, const std::string& file, const char* variable)
{
    if (fs::exists(file))
        return true;
    state.SkipWithError(("nothing at " + file + " (set " + variable + ")").c_str());
    return false;
}

const char* const gameWrong = "the program did not reach its first frame with the title showing";
const char* const bareWrong = "a bare SDL program did not show an 800x600 frame";

Child forkedGame(const std::string& archive)
{
    return [archive](int fd, bool check) { runGame(fd, check, archive); };
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    const std::string archive = dataArchive();
    const std::string program = gameProgram();
    if (!haveBuilt(state, archive, "VELTHORNE_DATA") || !haveBuilt(state, program, "VELTHORNE_PROGRAM"))
        return;
    timeStarts(state, forkedGame(archive), execChild(program, {"-noaudio", "-dir", archive}), gameWrong);
}

// The same start with sound (the dummy audio driver): the audio device
// opens, the sounds load and the title sound plays before the first frame.
void BM_StartToFirstFrameWithSound(benchmark::State& state)
{
    const std::string archive = dataArchive();
    const std::string program = gameProgram();
    if (!haveBuilt(state, archive, "VELTHORNE_DATA") || !haveBuilt(state, program, "VELTHORNE_PROGRAM"))
        return;
    timeStarts(state, forkedGame(archive), execChild(program, {"-dir", archive}), gameWrong);
}

void BM_BareSdlFirstFrame(benchmark::State& state)
{
    const std::string program = bareProgram();
    if (!haveBuilt(state, program, "VELTHORNE_BARE_SDL"))
        return;
    timeStarts(state, runBareSdl, execChild(program, {}), bareWrong);
}

void BM_StartToFirstFrameForked(benchmark::State& state)
{
    const std::string archive = dataArchive();
    if (!haveBuilt(state, archive, "VELTHORNE_DATA"))
        return;
    timeStarts(state, forkedGame(archive), forkedGame(archive), gameWrong);
}

void BM_BareSdlFirstFrameForked(benchmark::State& state)
{
    timeStarts(state, runBareSdl, runBareSdl, bareWrong);
}

// The game's start and a bare SDL program's, one after the other in each
// iteration, so that a machine busy for a while slows both alike: the
// iteration time is the game's, and the counters give both medians and
// their ratio.
void BM_StartOverBareSdl(benchmark::State& state)
{
    const std::string archive = dataArchive();
    const std::string program = gameProgram();
    const std::string bare = bareProgram();
    if (!haveBuilt(state, archive, "VELTHORNE_DATA") || !haveBuilt(state, program, "VELTHORNE_PROGRAM") ||
        !haveBuilt(state, bare, "VELTHORNE_BARE_SDL"))
        return;
    const Child game = execChild(program, {"-noaudio", "-dir", archive});
    const Child bareChild = execChild(bare, {});
    fs::path home = fs::temp_directory_path() / ("velthorne-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    std::vector<double> games, bares;
    if (timeChild(forkedGame(archive), home, true) < 0 || timeChild(runBareSdl, home, true) < 0) {
        state.SkipWithError("the checked first frames were not right");
    } else {
        for (auto _ : state) {
            const double g = timeChild(game, home, false);
            const double b = timeChild(bareChild, home, false);
            if (g < 0 || b < 0) {
                state.SkipWithError(g < 0 ? gameWrong : bareWrong);
                break;
            }
            games.push_back(g);
            bares.push_back(b);
            state.SetIterationTime(g);
        }
    }
    if (!games.empty()) {
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        };
        const double g = median(games), b = median(bares);
        state.counters["game_ms"] = g * 1e3;
        state.counters["bare_ms"] = b * 1e3;
        state.counters["ratio"] = g / b;
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameWithSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameForked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareSdlFirstFrameForked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartOverBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
