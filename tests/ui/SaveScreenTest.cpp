// The save/load screen: the slots of the write folder five to a page,
// newest first, the line of each slot, the page buttons and the choice;
// the in-game save and its status page, also when the folder refuses it.
#include "UiTestSupport.h"
#include "../core/TempVfs.h"
#include "../game/SaveTestWorld.h"

#include "entity/TypeIds.h"
#include "game/SaveSlots.h"
#include "ui/DialogManager.h"
#include "ui/SaveScreen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

using namespace uitest;

namespace {

// The head of a save file: the line, magic, version, time and level.
std::string head(unsigned magic, unsigned version, const std::string& rest)
{
    // Nothing after the version is added here, so a test can leave out or damage the later lines:
    // head(43412, 2, "0\n4\n") gives the title line, then 43412, 2, 0 and 4 on lines of their own.
    return "Velthorne Game Savefile\n" + std::to_string(magic) + "\n" + std::to_string(version) + "\n" + rest;
}

// Each test gets a temporary folder of its own, while list points at the shared "loadsave" dialog,
// which is not freed here. A test writes files, fills the list with openSaveDialog and reads the
// rows back; the choice comes from currentSavePath().
class SaveScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts are in UTC. In another zone of the machine a save of time 0 would not
        // read "Jan  1 00:00:00 1970".
        setenv("TZ", "UTC", 1);
        tzset();
        // Before the screens build the type table without pictures.
        savetest::prepareTables();
        useBuiltScreens();
        list = getDialog("loadsave");
        // A fatal failure in SetUp keeps the test body from running, so the helpers below may use
        // list without a check.
        ASSERT_NE(list, nullptr);
    }
    // The chosen path lives outside the fixture and would otherwise reach the next test.
    void TearDown() override { chooseSavePath(""); }
    // Writes the save and, beside it, a picture of the same name with .bmp added. A test that
    // wants a save without a picture calls vfs.write directly.
    void slot(const std::string& name, const std::string& text)
    {
        vfs.write(name, text);
        SDL_Surface* picture = makeGradient(128, 96);
        SDL_SaveBMP(picture, vfs.path(name + ".bmp").c_str());
        SDL_FreeSurface(picture);
    }
    // The row number is part of the cell name here (text1 to text5, index 0), while the pictures
    // share the name "image" and differ by index.
    std::string row(int i) const { return list->findCell("text" + std::to_string(i), 0)->text; }
    std::string pages() const { return list->findCell("pages", 0)->text; }
    // The click first goes to the dialog, then onSaveDialogClick acts on it. The result says
    // whether the dialog took the click, not whether a slot was chosen.
    bool click(const std::string& cell)
    {
        openDialog("loadsave");
        const bool taken = clickCell("loadsave", cell);
        onSaveDialogClick(list);
        return taken;
    }
    TempVfs vfs;
    Dialog* list = nullptr;
};

TEST_F(SaveScreen, SevenSavesPageFiveAtATimeNewestFirst)
{
    // Level n + 10 tells the slots apart: slot 6 is level 16. The six times are equal, so these
    // saves stand by falling number.
    for (int n = 1; n <= 6; ++n) slot("orvy2save_" + std::to_string(n), head(43412, 2, "0\n" + std::to_string(n + 10) + "\n"));
    // 86400 seconds is one day, hence Jan 2. Page one holds Auto, 6, 5, 4 and 3, page two holds 2
    // and 1.
    slot("orvy2save_auto", head(43412, 2, "86400\n3\n"));
    openSaveDialog(list, true);
    EXPECT_EQ(pages(), "1 of 2");
    EXPECT_EQ(row(1), "Auto:  Jan  2 00:00:00 1970  level 3");
    EXPECT_EQ(row(2), "6:  Jan  1 00:00:00 1970  level 16");
    EXPECT_EQ(row(5), "3:  Jan  1 00:00:00 1970  level 13");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(list->findCell("text" + std::to_string(i), 0)->type, cellButton) << i;
        EXPECT_NE(list->findCell("image", i)->background, 0) << i;
    }

    EXPECT_TRUE(click("text2"));
    EXPECT_EQ(currentSavePath(), "/orvy2save_6");
    EXPECT_TRUE(click("right"));
    // The click on text2 had chosen slot 6, so a page turn must also drop an earlier choice.
    EXPECT_EQ(currentSavePath(), "") << "paging loads nothing";
    EXPECT_EQ(pages(), "2 of 2");
    EXPECT_EQ(row(1).substr(0, 3), "2: ");
    EXPECT_EQ(row(2).substr(0, 3), "1: ");
    for (int i = 3; i <= 5; ++i) {
        EXPECT_EQ(row(i), "") << i;
        EXPECT_EQ(list->findCell("text" + std::to_string(i), 0)->type, cellLabel) << i;
        EXPECT_EQ(list->findCell("image", i)->background, 0) << i;
    }
    click("right");
    // saveListPage() counts from 0, so 1 is the page shown as "2 of 2".
    EXPECT_EQ(saveListPage(), 1) << "the last page stays";
    EXPECT_TRUE(click("text2"));
    // The same cell name now means another slot: row 2 of page two is the seventh save, slot 1.
    EXPECT_EQ(currentSavePath(), "/orvy2save_1");
    click("left");
    EXPECT_EQ(pages(), "1 of 2");
    EXPECT_EQ(currentSavePath(), "");
    EXPECT_EQ(nextSaveName(), "/orvy2save_7");
}

TEST_F(SaveScreen, TheRunningGamesLoadAsksTheLoopOnlyForAChosenSlot)
{
    slot("orvy2save_1", head(43412, 2, "0\n1\n"));
    Game game;
    game.setState(SessionState::Playing);
    ASSERT_TRUE(onSaveClick(game, "ingame", "load"));
    EXPECT_TRUE(isDialogOpen("loadsave"));
    EXPECT_EQ(row(1).substr(0, 3), "1: ");
    // One save makes one page, so the list stays where it is and text1 still means slot 1 below.
    clickCell("loadsave", "right");
    EXPECT_TRUE(onSaveClick(game, "loadsave", "right"));
    EXPECT_EQ(game.state(), SessionState::Playing) << "a page turn loads nothing";
    clickCell("loadsave", "text1");
    EXPECT_TRUE(onSaveClick(game, "loadsave", "text1"));
    EXPECT_EQ(game.state(), SessionState::LoadRequested);
    EXPECT_EQ(currentSavePath(), "/orvy2save_1");
    // False means the click is not one of the save screen's.
    EXPECT_FALSE(onSaveClick(game, "ingame", "help"));
}

TEST_F(SaveScreen, NoSavesAtAll)
{
    openSaveDialog(list, true);
    // With no save there are no pages, yet the buttons still work: right takes the shown number
    // from 1 to 0 and left brings it back.
    EXPECT_EQ(pages(), "1 of 0");
    EXPECT_EQ(list->findCell("text1", 0)->type, cellLabel);
    click("right");
    EXPECT_EQ(pages(), "0 of 0");
    click("left");
    EXPECT_EQ(pages(), "1 of 0");
    EXPECT_EQ(nextSaveName(), "/orvy2save_2") << "the first save is slot 2";
}

TEST_F(SaveScreen, TheScanStopsAfterFiftyOneMisses)
{
    // After slot 2 the numbers 3 to 53 are the 51 misses, so slot 60 is not reached and the next
    // save gets 3.
    for (int n : {1, 2, 60}) slot("orvy2save_" + std::to_string(n), head(43412, 2, "0\n1\n"));
    const SaveSlotScan scan = scanSaveSlots();
    ASSERT_EQ(scan.slots.size(), 2u);
    EXPECT_EQ(nextSaveName(), "/orvy2save_3");
}

// A save whose picture is missing (killed between the two renames, copied
// without it) is a game all the same: listed with an empty picture, loaded
// when chosen, and its number is never given to the next save.
TEST_F(SaveScreen, ASaveWithoutItsPictureIsListedAndKeepsItsNumber)
{
    slot("orvy2save_2", head(43412, 2, "0\n4\n"));
    vfs.write("orvy2save_3", head(43412, 2, "0\n5\n"));
    vfs.write("orvy2save_auto", head(43412, 2, "0\n6\n"));
    EXPECT_EQ(nextSaveName(), "/orvy2save_4");
    openSaveDialog(list, true);
    EXPECT_EQ(pages(), "1 of 1");
    EXPECT_EQ(row(1), "Auto:  Jan  1 00:00:00 1970  level 6");
    EXPECT_EQ(row(2), "3:  Jan  1 00:00:00 1970  level 5");
    EXPECT_EQ(row(3), "2:  Jan  1 00:00:00 1970  level 4");
    EXPECT_EQ(list->findCell("image", 1)->background, 0);
    EXPECT_EQ(list->findCell("image", 2)->background, 0);
    EXPECT_NE(list->findCell("image", 3)->background, 0);
    EXPECT_TRUE(click("text2"));
    EXPECT_EQ(currentSavePath(), "/orvy2save_3");
}

TEST_F(SaveScreen, EachSlotLineSaysWhatIsWrongWithItsFile)
{
    // A picture without its save: the slot line reports that the file cannot be opened.
    vfs.write("orvy2save_1.bmp", "");
    slot("orvy2save_2", head(43413, 1, "0\n1\n"));
    slot("orvy2save_3", head(43412, 3, "0\n1\n"));  // a newer format
    slot("orvy2save_4", head(43412, 2, "x\n"));
    // The number is above 4294967295, the largest 32-bit time, and counts as damaged. The level
    // after a damaged time is not shown either, although 4 is there.
    slot("orvy2save_5", head(43412, 2, "99999999999\n4\n"));
    slot("orvy2save_6", head(43412, 1, "0\n"));  // the first format is listed too
    EXPECT_EQ(readSaveSlotLine(1), "error 1 /orvy2save_1");
    EXPECT_EQ(readSaveSlotLine(2), "header error");
    EXPECT_EQ(readSaveSlotLine(3), "version error");
    EXPECT_EQ(readSaveSlotLine(4), "4:  ? level ?") << "a damaged time shows \"?\"";
    EXPECT_EQ(readSaveSlotLine(5), "5:  ? level ?");
    EXPECT_EQ(readSaveSlotLine(6), "6:  Jan  1 00:00:00 1970  level ?");
    // Rows of broken files can still be chosen; their load then fails.
    openSaveDialog(list, true);
    EXPECT_EQ(row(5), "header error");
    EXPECT_TRUE(click("text5"));
    EXPECT_EQ(currentSavePath(), "/orvy2save_2");
}

TEST(SaveTimeText, LibraryTimesAndDamagedOnes)
{
    setenv("TZ", "UTC", 1);
    tzset();
    // The text ends in a space, which is why a slot line has two spaces before "level" after a
    // good time and one after "?".
    EXPECT_EQ(saveTimeText(1797332205u, true), "Dec 15 10:56:45 2026 ");
    // The flag marks the time as unreadable. Zero by itself is a valid time, as the slots above
    // show.
    EXPECT_EQ(saveTimeText(0, false), "?");
}

// The folder refuses new files for as long as this lives: not writable,
// and for root (whom no mode stops) immutable where the file system can.
class ReadOnlyFolder {
public:
    // Neither step reports failure, so the constructor tries to create a file and keeps the answer
    // in refuses_. A test must ask refuses() before it relies on the folder.
    explicit ReadOnlyFolder(const std::string& dir) : dir_(dir)
    {
        ::chmod(dir_.c_str(), 0555);
        setImmutable(true);
        const std::string probe = dir_ + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
        refuses_ = fd < 0;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    ~ReadOnlyFolder()
    {
        // The order matters: an immutable folder refuses the chmod as well, and the temporary
        // folder could not be removed afterwards.
        setImmutable(false);
        ::chmod(dir_.c_str(), 0755);
    }
    // A copy would open the folder again when it is destroyed, while the first object still counts
    // on it.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool refuses() const { return refuses_; }

private:
    void setImmutable(bool on)
    {
        const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        // The flags are read first so that the others are kept. A file system without such flags
        // fails here, and the probe file then decides.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::string dir_;
    bool refuses_ = false;
};

TEST_F(SaveScreen, TheInGameSaveSaysHowItWent)
{
    if (typeIcon(heroType) == 0) GTEST_SKIP() << "an earlier test of this process built the types without pictures";
    savetest::FileThumbnails thumbnails;
    Game game;
    savetest::connect(game, &thumbnails);
    savetest::newGame(game);
    saveFromMenu(game);
    EXPECT_EQ(getDialog("savestatus")->findCell("status", 0)->text, savedText);
    ASSERT_TRUE(vfs.exists("orvy2save_2") && vfs.exists("orvy2save_2.bmp"));
    const std::string old = vfs.read("orvy2save_2");
    closeAllDialogs();
    {
        // The block ends the lock before the checks below and before the folder is cleaned up,
        // also when the test is skipped inside it.
        ReadOnlyFolder folder(vfs.dir());
        if (!folder.refuses()) GTEST_SKIP() << "this file system lets root write into any folder";
        testing::internal::CaptureStderr();
        saveFromMenu(game);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(isDialogOpen("savestatus"));
    EXPECT_EQ(getDialog("savestatus")->findCell("status", 0)->text, notSavedText);
    // A refused save leaves the earlier one byte for byte as it was, and no half-written slot 3.
    EXPECT_EQ(vfs.read("orvy2save_2"), old);
    EXPECT_FALSE(vfs.exists("orvy2save_3"));
    EXPECT_FALSE(vfs.exists("orvy2save_3.bmp"));
    EXPECT_EQ(thumbnails.written, 1);
}

} // namespace
