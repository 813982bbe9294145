// Video modes on the headless driver, and a failing switch that must leave a
// working screen behind.
#include "core/Settings.h"
#include "core/Video.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Starts SDL's video subsystem for each test and undoes all shared state afterwards. The mode
// setter and the settings are global, so a refusing setter or a changed screen size would
// otherwise carry over into the next test.
class Video : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override
    {
        setVideoModeSetter(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        resetSettings();
    }
};

int failingCalls = 0;

// Refuses every full-screen mode, as a display without one would.
SDL_Surface* refuseFullscreen(int w, int h, int bpp, unsigned flags)
{
    if (flags & SDL_FULLSCREEN) {
        ++failingCalls;
        // SDL's error text is part of what the failure report prints, so the fake has to set it as
        // a real failure would.
        SDL_SetError("no full screen here");
        return nullptr;
    }
    // Windowed requests still reach SDL, which lets a failed switch to full screen go back to a
    // real window.
    return SDL_SetVideoMode(w, h, bpp, flags);
}

// Refuses everything but the last-resort window.
SDL_Surface* onlyTheLastResort(int w, int h, int bpp, unsigned flags)
{
    if (w == 800 && h == 600 && !(flags & SDL_FULLSCREEN))
        return SDL_SetVideoMode(w, h, bpp, flags);
    SDL_SetError("refused");
    return nullptr;
}

} // namespace

TEST_F(Video, ModeIsRecordedAndToggledTwiceComesBack)
{
    // The third argument asks for full screen, the fourth for OpenGL.
    ASSERT_TRUE(setVideoMode(640, 480, false, false));
    EXPECT_EQ(screenWidth(), 640);
    EXPECT_EQ(screenHeight(), 480);
    EXPECT_FALSE(isOpenGL());
    EXPECT_EQ(SDL_GetVideoSurface()->format->BitsPerPixel, 32);
    EXPECT_FALSE(isFullscreen());
    EXPECT_TRUE(toggleFullscreen());
    EXPECT_TRUE(isFullscreen());
    EXPECT_TRUE(toggleFullscreen());
    EXPECT_FALSE(isFullscreen());
    // The surface is checked as well as the recorded settings, since the round trip must bring
    // back the 640x480 window itself.
    EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 480);
}

TEST_F(Video, FailedModeAtStartReportsTheRequest)
{
    // Installed before any mode is set, so there is no earlier mode to return to and the call just
    // fails.
    setVideoModeSetter(refuseFullscreen);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(setVideoMode(800, 600, true, false));
    // The report names the requested size, then 1 for full screen, then SDL's reason.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "SDL_SetVideoMode error 800x600 1  no full screen here\n");
}

TEST_F(Video, FailedSwitchKeepsTheOldMode)
{
    ASSERT_TRUE(setVideoMode(640, 480, false, false));
    setVideoModeSetter(refuseFullscreen);
    testing::internal::CaptureStderr();
    // The result is false although a working screen remains: it tells whether the switch happened,
    // not whether a window exists.
    EXPECT_FALSE(setFullscreen(true));
    // Ends the capture; googletest allows only one stderr capture at a time.
    testing::internal::GetCapturedStderr();
    ASSERT_NE(SDL_GetVideoSurface(), nullptr);
    EXPECT_FALSE(isFullscreen());
    EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
    EXPECT_EQ(screenWidth(), 640);
}

TEST_F(Video, LastResortIsAWindowOf800By600)
{
    // Begins in full screen, so after the setter is swapped both the new 1024x768 window and the
    // return to the old mode are refused. Only the 800x600 window is left.
    ASSERT_TRUE(setVideoMode(1024, 768, true, false));
    setVideoModeSetter(onlyTheLastResort);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(toggleFullscreen());
    testing::internal::GetCapturedStderr();
    ASSERT_NE(SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    // The recorded size must follow the fallback, not the mode that was asked for.
    EXPECT_EQ(screenHeight(), 600);
    EXPECT_FALSE(isFullscreen());
}
