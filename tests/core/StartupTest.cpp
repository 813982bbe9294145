// The game run in this process, on a minimal data folder (the probe image and
// the font): what start-up leaves for the title screen.
#include "core/DataSearch.h"
#include "core/GameHooks.h"
#include "core/Random.h"
#include "core/Startup.h"
#include "core/TextCatalogue.h"

#include "core/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

int probeLoads(const std::string&) { return 1; }

const char* const systemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

TEST(Startup, FirstTipIsOneDrawBelowTheTipCountAfterTheReseed)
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
    setProbeImageLoader(probeLoads);

    const unsigned tips = unsigned(tipCount());
    ASSERT_GT(tips, 10u) << "the catalogue's tips";
    bool shown = false;
    GameHooks& hooks = gameHooks();
    hooks.showStartTip = [&] {
        shown = true;
        // The process-wide generator was reseeded from the clock just before:
        // replaying that seed and one draw below the tip count must reach the
        // same state and the same tip.
        bool replayed = false;
        std::time_t now = std::time(nullptr);
        for (std::time_t t : {now, now - 1}) {
            Random r;
            r.seed(unsigned(std::uint32_t(t)));
            unsigned tip = r.randInt(tips);
            if (r == *globalRandom()) {
                replayed = true;
                EXPECT_EQ(tipIndex, tip);
            }
        }
        EXPECT_TRUE(replayed) << "the first tip is not one draw below the tip count";
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };

    EXPECT_EQ(gameMain(800, 600, false, false, (write.path() / "data").string() + "/"), 0);
    EXPECT_TRUE(shown);
    hooks = GameHooks{};
    setProbeImageLoader(nullptr);
}
