// The game run in this process, on a minimal data folder (the probe image and
// the font): what start-up leaves for the title screen.
#include "core/DataSearch.h"
#include "core/MainLoop.h"
#include "core/Random.h"
#include "core/Startup.h"

#include "core/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

int oneProbeLoads(const std::string&) { return 1; }

const char* const systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

namespace {

// Notes whether the process-wide generator was freshly reseeded from the
// clock when the client began, then quits as the window system would.
struct BeginCheck final : LoopClient {
    bool begun = false;
    bool reseeded = false;
    void begin() override
    {
        begun = true;
        std::time_t now = std::time(nullptr);
        for (std::time_t t : {now, now - 1}) {
            Random r;
            r.seed(unsigned(std::uint32_t(t)));
            if (r == *globalRandom()) reseeded = true;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    bool handleEvent(const SDL_Event&) override { return true; }
    void viewChanged() override {}
    bool prepareFrame() override { return true; }
    unsigned drawFrame(unsigned) override { return 0; }
    void firstFrameShown() override {}
    void end() override {}
};

} // namespace

// The title's first tip is the client's first draw (see the screens' tests).
TEST(Startup, TheClientBeginsOnTheFreshlyReseededGenerator)
{
    if (!fs::exists(systemFont))
        GTEST_SKIP() << "no DejaVu font";
    programtest::TempWriteFolder write("startup");
    fs::path data = write.path() / "data" / archiveName();
    fs::create_directories(data);
    programtest::writeFile(data / probeImageName(), "BM");
    std::error_code ec;
    fs::copy_file(systemFont, data / "font1.ttf", ec);
    ASSERT_FALSE(ec) << ec.message();
    setProbeImageLoader(oneProbeLoads);

    BeginCheck client;
    EXPECT_EQ(gameMain(800, 600, false, false, (write.path() / "data").string() + "/", client), 0);
    EXPECT_TRUE(client.begun);
    EXPECT_TRUE(client.reseeded) << "something drew from the generator before the client began";
    setProbeImageLoader(nullptr);
}
