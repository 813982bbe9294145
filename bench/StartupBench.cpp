// Time from process start to the first frame: a forked child runs the whole
// program on the generated data; its first frame reports back through a pipe
// and then quits as the window system would. Beside it, a bare SDL program
// timed the same way (start SDL, open the 800x600 window, one flip): what no
// start-up of the game can go below.
#include "core/ImageSurfaces.h"
#include "core/MainLoop.h"
#include "core/Program.h"
#include "ui/ProgramDesk.h"
#include "ui/ScreenLoop.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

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

namespace fs = std::filesystem;

namespace {

// What a child reports at its first frame.
constexpr char frameShown = 1;
constexpr char frameWrong = 2;

// The data archive the build places next to the program.
std::string dataArchive()
{
    if (const char* given = std::getenv("VELTHORNE_DATA"))
        return given;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "src" / "orvy2-data_10.zip").string();
}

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

// A first start checks the frame (untimed); then every start is timed.
void timeStarts(benchmark::State& state, const Child& child, const char* what)
{
    fs::path home = fs::temp_directory_path() / ("velthorne-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    if (timeChild(child, home, true) < 0) {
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

void BM_StartToFirstFrame(benchmark::State& state)
{
    std::string archive = dataArchive();
    if (!fs::exists(archive)) {
        state.SkipWithError(("no generated data at " + archive + " (set VELTHORNE_DATA)").c_str());
        return;
    }
    timeStarts(
        state, [&archive](int fd, bool check) { runGame(fd, check, archive); },
        "the program did not reach its first frame with the title showing");
}

void BM_BareSdlFirstFrame(benchmark::State& state)
{
    timeStarts(state, runBareSdl, "a bare SDL program did not show an 800x600 frame");
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
