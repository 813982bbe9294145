// Time from process start to the first frame of the main loop: a forked child
// runs the whole program on the generated data; its first frame reports back
// through a pipe and then quits as the window system would.
#include "core/MainLoop.h"
#include "core/Program.h"
#include "ui/ProgramDesk.h"
#include "ui/ScreenLoop.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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

// The program's own screen loop, reporting its first frame.
class FirstFrameReport final : public LoopClient {
public:
    explicit FirstFrameReport(int fd) : screens_(desk_), fd_(fd) {}
    void begin() override { screens_.begin(); }
    bool handleEvent(const SDL_Event& event) override { return screens_.handleEvent(event); }
    void viewChanged() override { screens_.viewChanged(); }
    bool prepareFrame() override { return screens_.prepareFrame(); }
    unsigned drawFrame(unsigned frameTime) override
    {
        unsigned delay = screens_.drawFrame(frameTime);
        if (!reported_) {
            reported_ = true;
            char byte = 1;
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
    bool reported_ = false;
};

[[noreturn]] void runChild(int reportFd, const std::string& archive, const std::string& home)
{
    setenv("HOME", home.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);

    std::string program = "velthorne";
    std::string dirOption = "-dir";
    std::string noAudio = "-noaudio";
    char* argv[] = {program.data(), noAudio.data(), dirOption.data(), const_cast<char*>(archive.c_str()), nullptr};
    FirstFrameReport client(reportFd);
    int result = sdlMain(4, argv, client);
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
