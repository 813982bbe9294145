// The screens against the packed data: every picture a dialog asks for while
// it is built, opened and drawn is in the archive. The generator's list of
// screen pictures is kept by hand, so a name missing there or misspelt in the
// screens shows up here.
#include "core/Font.h"
#include "core/ImageStore.h"
#include "ui/DialogManager.h"
#include "ui/Intro.h"
#include "ui/OptionsScreen.h"
#include "ui/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <physfs.h>

#include <iterator>
#include <set>
#include <string>

namespace {

std::set<std::string>& failedNames()
{
    static std::set<std::string> names;
    return names;
}

void recordFailure(const std::string& name) { failedNames().insert(name); }

std::string listed(const std::set<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) out += "\n  " + n;
    return out;
}

class DialogImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(800, 600, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
        initScreenLayer(false);
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        ASSERT_NE(PHYSFS_mount(ASSET_ZIP, nullptr, 0), 0) << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
        failedNames().clear();
        setImageLoadFailedHook(&recordFailure);
    }
    void TearDown() override
    {
        setImageLoadFailedHook(nullptr);
        releaseImages();
        closeAllFonts();
        TTF_Quit();
        PHYSFS_deinit();
        SDL_Quit();
    }
};

TEST_F(DialogImages, EveryDialogFindsItsPicturesWhenBuiltOpenedAndDrawn)
{
    // A name the data lacks is reported, so a silent pass means something.
    EXPECT_EQ(loadImage("div/no_such_picture.png"), 0);
    EXPECT_EQ(failedNames(), std::set<std::string>{"div/no_such_picture.png"});
    failedNames().clear();

    createDialogs();
    ASSERT_GT(dialogManager().size(), 0u);
    EXPECT_TRUE(failedNames().empty()) << "building the dialogs:" << listed(failedNames());

    // Each dialog open on top and shown, as the program shows the HUD and
    // the start screen under the others (hidden screens draw only when open).
    const char* const all[] = {"start",    "loadsave", "savestatus", "credits",  "intro",    "postgame",
                               "onlinescore", "score", "ingame",     "help",     "options",  "avatar",
                               "diffi",    "role",     "init",       "overlay",  "location", "questlog",
                               "stats",    "recipes",  "conversation", "inventory"};
    ASSERT_EQ(std::size(all), dialogManager().size()) << "a dialog is missing from this list";
    for (const char* name : all) {
        Dialog* d = getDialog(name);
        ASSERT_NE(d, nullptr) << name;
        failedNames().clear();
        closeAllDialogs();
        hideAllDialogs();
        openDialog(name);
        // The options show one choice of each pair as a button, the other
        // pressed: both backgrounds are asked for.
        if (d->name() == "options") refreshOptionsDialog(d);
        d->setVisible(true);
        drawDialogs(false);
        EXPECT_TRUE(failedNames().empty()) << "drawing \"" << name << "\":" << listed(failedNames());
    }

    // The intro pages, from the first to the last through its own button.
    failedNames().clear();
    closeAllDialogs();
    hideAllDialogs();
    resetIntroPage();
    Dialog* intro = getDialog("intro");
    ASSERT_NE(intro, nullptr);
    showIntroPage(intro);
    openDialog("intro");
    for (int page = 0; page < introPageCount; ++page) {
        drawDialogs(false);
        onIntroClick(intro->findCell("continue", 0));
    }
    EXPECT_EQ(introPage, introPageCount - 1);
    EXPECT_TRUE(failedNames().empty()) << "the intro pages:" << listed(failedNames());
}

}  // namespace
