// The screens draw onto a real (dummy-driver) screen and load through the
// virtual file system, with no data mounted: every image is handle 0.
#include <SDL.h>
#include <gtest/gtest.h>
#include <physfs.h>

#include "core/ImageStore.h"

namespace {

class UiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
        initScreenLayer(false);
        if (!PHYSFS_isInit()) {
            ASSERT_NE(PHYSFS_init(nullptr), 0);
        }
    }
    void TearDown() override
    {
        releaseImages();
        PHYSFS_deinit();
        SDL_Quit();
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace
