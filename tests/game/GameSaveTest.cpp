// Saving and loading a game: a loaded game is the saved one, a damaged file
// of any kind fails its load and changes nothing, a save that cannot be
// written leaves the older saves and no new picture, the portal's autosave
// says when it failed, and a save killed at any moment leaves a whole file.
#include "SaveTestWorld.h"

#include "../core/TempVfs.h"

#include "game/MessageLog.h"
#include "game/SaveSlots.h"

#include <algorithm>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Inside savetest rather than a using-directive, which a unity build would
// carry into the test files after this one.
namespace savetest {
namespace {

// The save temporaries in the folder.
std::vector<std::string> temporariesIn(const std::string& dir)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) found.push_back(e.path().filename());
    return found;
}

// A disc that takes no file larger than the limit, for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

class GameSave : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareTables(); }
    void SetUp() override
    {
        connect(game, &thumbnails);
        newGame(game);
        playSome(game);
    }
    // Loads the slot into a fresh session, as the screens do.
    void load(Game& into, const std::string& slot)
    {
        connect(into, &thumbnails);
        runStart(into, slot);
    }
    TempVfs vfs;
    FileThumbnails thumbnails;
    Game game;
};

TEST_F(GameSave, ALoadedGameIsTheSavedGame)
{
    ASSERT_TRUE(game.save(false));
    EXPECT_TRUE(vfs.exists("orvy2save_2")) << "the first save is slot 2";
    EXPECT_TRUE(vfs.exists("orvy2save_2.bmp"));
    Game loaded;
    load(loaded, "/orvy2save_2");
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    expectSameGame(game, loaded);

    // The same, told piece by piece.
    Thing* hero = loaded.player();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->position(), game.player()->position());
    EXPECT_EQ(hero->level(), game.player()->level());
    EXPECT_EQ(hero->experience()->reachedMilestones.count(41), 1u);
    EXPECT_TRUE(hero->effects()->hasActive(57));
    EXPECT_EQ(hero->money()->amount(), 777u);
    EXPECT_EQ(hero->inventory()->size(), game.player()->inventory()->size());
    // Things the start removed (hostiles spawned too near the hero) wait
    // for the purge of the first turn and are not saved.
    auto liveThings = [](const Game& g) {
        std::size_t n = 0;
        for (const auto& t : g.things()->list()) n += t && !t->isRemoved();
        return n;
    };
    EXPECT_EQ(liveThings(loaded), liveThings(game));
    EXPECT_TRUE(loaded.questFlags()->at(5));
    EXPECT_TRUE(loaded.questFlags()->at(QuestFlags::count - 1));
    EXPECT_EQ(loaded.recipeBook()->countKnown(), game.recipeBook()->countKnown());
    EXPECT_EQ(loaded.worldMap()->get(30, 31, 0), 25u);
    EXPECT_TRUE(loaded.worldMap()->isSeen(41, 42, 0));
    EXPECT_EQ(loaded.turn(), 321u);
    EXPECT_EQ(loaded.worldTime(), 4567);
    EXPECT_EQ(loaded.heroPreviousPosition(), Coord(7, 8, 0));
    EXPECT_EQ(loaded.lastCrystalGiftTurn(), 99);
    EXPECT_EQ(loaded.role(), 2);
    EXPECT_EQ(loaded.avatar(), 535);
    EXPECT_EQ(loaded.difficulty(), 7);
    EXPECT_EQ(loaded.teacher(), loaded.things()->findNthOfType(3, 0));

    // A save right after a load is the same file again.
    ASSERT_TRUE(loaded.save(false));
    EXPECT_EQ(vfs.read("orvy2save_3").substr(100), vfs.read("orvy2save_2").substr(100));
}

TEST_F(GameSave, TheQuestLogBlockStandsBetweenTheFlagsAndTheRecipes)
{
    std::vector<SaveBlockEnd> ends;
    const std::string text = savedText(game, &ends);
    std::vector<std::string> names;
    std::string questLog;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        names.push_back(ends[i].name);
        if (ends[i].name == "questlog")
            questLog = text.substr(ends[i - 1].offset, ends[i].offset - ends[i - 1].offset);
    }
    const auto at = std::find(names.begin(), names.end(), "questlog");
    ASSERT_NE(at, names.end());
    EXPECT_EQ(*(at - 1), "questflags");
    EXPECT_EQ(*(at + 1), "recipes");
    EXPECT_EQ(questLog, "12110\n0\n0\n");
}

// One damaged file: what is done to the good text.
struct Damage {
    std::string name;
    std::string text;
};

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

std::vector<Damage> damagedFiles(const Game& game)
{
    std::vector<SaveBlockEnd> ends;
    const std::string good = savedText(game, &ends);
    auto lineAt = [&](std::size_t offset) { return std::size_t(std::count(good.begin(), good.begin() + long(offset), '\n')); };
    auto blockStart = [&](const std::string& name) {
        for (std::size_t i = 1; i < ends.size(); ++i)
            if (ends[i].name == name) return lineAt(ends[i - 1].offset);
        ADD_FAILURE() << name;
        return std::size_t(0);
    };
    auto edited = [&](std::size_t line, const std::string& value) {
        std::vector<std::string> lines = linesOf(good);
        lines.at(line) = value;
        return joined(lines);
    };
    std::vector<Damage> cases;
    std::size_t previous = 0;
    for (const SaveBlockEnd& end : ends) {
        // Cut at the end of every block (the last one's is the whole file),
        // and in the middle of it.
        if (end.offset < good.size()) cases.push_back({"cut after " + end.name, good.substr(0, end.offset)});
        if (end.offset > previous + 2)
            cases.push_back({"cut inside " + end.name, good.substr(0, (previous + end.offset) / 2)});
        previous = end.offset;
    }
    cases.push_back({"wrong magic", edited(1, "43413")});
    cases.push_back({"a newer version", edited(2, "3")});
    cases.push_back({"no version", edited(2, "0")});
    cases.push_back({"unknown difficulty", edited(blockStart("world") + 1, "5")});
    cases.push_back({"wrong session marker", edited(blockStart("session") + 1, "48769")});
    // Only the three roles exist (the score report would send any other).
    for (const char* role : {"0", "4", "4294967295"})
        cases.push_back({std::string("role ") + role, edited(blockStart("session"), role)});
    cases.push_back({"quest flag not a flag", edited(blockStart("questflags") + 3, "7")});
    cases.push_back({"wrong quest log tag", edited(blockStart("questlog"), "12111")});
    {
        // A file of the time before the quest log had its block.
        std::vector<std::string> lines = linesOf(good);
        const auto from = lines.begin() + long(blockStart("questlog"));
        lines.erase(from, from + 3);
        cases.push_back({"no quest log block", joined(lines)});
    }
    cases.push_back({"thing count too large", edited(blockStart("things"), "4000000000")});
    // Values that every turn steps and measures from, beyond any map or
    // near the end of int.
    cases.push_back({"the clock at the end of int", edited(blockStart("session") + 3, "2147483647")});
    cases.push_back({"the previous place far out", edited(blockStart("places"), "-2147483648")});
    {
        const std::string heroRecord = "\n5563432\n2\n";
        const std::size_t at = good.find(heroRecord, ends.at(6).offset);
        EXPECT_NE(at, std::string::npos);
        // The marker, type, level, id and seed, then x and y.
        const std::size_t x = lineAt(at) + 6;
        cases.push_back({"the hero at the largest x", edited(x, "2147483647")});
        cases.push_back({"the hero at the smallest x", edited(x, "-2147483648")});
        cases.push_back({"the hero beyond the overland", edited(x + 1, "512")});
    }
    {
        // The first thing of the block below the levels, past the last one,
        // or off a map's side: after the count, its marker, type, level, id
        // and seed, then x, y and z.
        const std::size_t x = blockStart("things") + 6;
        cases.push_back({"a thing below the levels", edited(x + 2, "-2")});
        cases.push_back({"a thing past the last level", edited(x + 2, "157")});
        cases.push_back({"a thing off a map's side", edited(x + 1, "-2")});
    }
    cases.push_back({"wrong levels marker", edited(blockStart("levels"), "17314")});
    cases.push_back({"more after the last block", good + "12\n"});
    // A last line without its line end is text after the blocks all the same.
    cases.push_back({"a letter after the last block", good + "x"});
    cases.push_back({"a blank line, then a letter", good + "\n\nx"});
    cases.push_back({"digits after the last block", good + std::string(100000, '7')});
    cases.push_back({"empty", ""});
    cases.push_back({"a text of another program", "[settings]\nvolume=3\n"});
    std::mt19937 rng(5);
    std::string garbage(4000, '\0');
    for (char& c : garbage) c = char(rng() & 0xff);
    cases.push_back({"garbage", garbage});
    std::string digits = good;
    for (std::size_t i = good.size() / 2; i < good.size(); i += 97)
        if (digits[i] >= '0' && digits[i] <= '9') digits[i] = 'x';
    cases.push_back({"letters among the numbers", digits});
    return cases;
}

TEST_F(GameSave, EveryDamagedFileFailsTheLoadAndChangesNothing)
{
    const std::string before = savedText(game);
    const std::uint64_t worldBefore = worldMapHash(*game.worldMap());
    std::vector<Damage> cases = damagedFiles(game);
    // A game without a live hero is no game either.
    {
        Game heroless;
        connect(heroless);
        newGame(heroless);
        heroless.player()->setRemoved(true);
        cases.push_back({"no hero", savedText(heroless)});
    }
    ASSERT_GT(cases.size(), 25u);
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        vfs.write("orvy2save_5", d.text);
        Game loading;
        load(loading, "/orvy2save_5");
        EXPECT_EQ(loading.state(), SessionState::LoadFailed);
        // The running game and the file are as they were.
        EXPECT_EQ(game.state(), SessionState::Playing);
        EXPECT_EQ(savedText(game), before);
        EXPECT_EQ(worldMapHash(*game.worldMap()), worldBefore);
        EXPECT_EQ(vfs.read("orvy2save_5"), d.text);
    }
    // The good file itself loads.
    vfs.write("orvy2save_5", before);
    Game loading;
    load(loading, "/orvy2save_5");
    EXPECT_EQ(loading.state(), SessionState::Playing);
}

TEST_F(GameSave, SavesTakeNewNumbersAndTheAutosaveReplacesItsOwn)
{
    ASSERT_TRUE(game.save(false));
    ASSERT_TRUE(game.save(false));
    EXPECT_TRUE(vfs.exists("orvy2save_2") && vfs.exists("orvy2save_3"));
    ASSERT_TRUE(game.save(true));
    game.setTurn(400);
    ASSERT_TRUE(game.save(true));
    EXPECT_EQ(nextSaveName(), "/orvy2save_4");
    Game loaded;
    load(loaded, "/orvy2save_auto");
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    EXPECT_EQ(loaded.turn(), 400u);
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

TEST_F(GameSave, AThumbnailThatFailsLeavesTheSaveListedWithoutIt)
{
    ASSERT_TRUE(game.save(false));
    const std::string old = vfs.read("orvy2save_2");
    thumbnails.fail = true;
    EXPECT_EQ(game.saveToSlot(false), Game::SaveResult::savedWithoutPicture);
    EXPECT_TRUE(vfs.exists("orvy2save_3"));
    EXPECT_FALSE(vfs.exists("orvy2save_3.bmp"));
    EXPECT_EQ(vfs.read("orvy2save_2"), old);
    EXPECT_EQ(nextSaveName(), "/orvy2save_4");
    Game loaded;
    load(loaded, "/orvy2save_3");
    EXPECT_EQ(loaded.state(), SessionState::Playing);
}

// A numbered save whose picture is gone (a kill between the renames of the
// save and of its picture, a save copied without it) keeps its number: the
// next save takes a new one and the old game is as it was.
TEST_F(GameSave, TheNextSaveNeverReplacesASaveWhosePictureIsMissing)
{
    ASSERT_TRUE(game.save(false));
    const std::string second = vfs.read("orvy2save_2");
    std::filesystem::remove(vfs.path("orvy2save_2.bmp"));
    game.setTurn(4321);
    ASSERT_TRUE(game.save(false));
    EXPECT_EQ(vfs.read("orvy2save_2"), second);
    EXPECT_TRUE(vfs.exists("orvy2save_3") && vfs.exists("orvy2save_3.bmp"));
    const SaveSlotScan scan = scanSaveSlots();
    ASSERT_EQ(scan.slots.size(), 2u);
    EXPECT_EQ(scan.slots[0].number, 2);
    Game loaded;
    load(loaded, "/orvy2save_2");
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    EXPECT_NE(loaded.turn(), 4321u);
}

// The autosave's picture fails: the new save stays and is listed, by the
// old picture when there is one, else without any.
TEST_F(GameSave, AnAutosaveWhosePictureFailsKeepsTheSaveAndTheOldPicture)
{
    thumbnails.fail = true;
    EXPECT_EQ(game.saveToSlot(true), Game::SaveResult::savedWithoutPicture);
    EXPECT_TRUE(vfs.exists("orvy2save_auto"));
    EXPECT_FALSE(vfs.exists("orvy2save_auto.bmp"));
    ASSERT_FALSE(scanSaveSlots().slots.empty());
    EXPECT_EQ(scanSaveSlots().slots.back().number, autoSaveSlot) << "listed without a picture";

    thumbnails.fail = false;
    ASSERT_EQ(game.saveToSlot(true), Game::SaveResult::saved);
    const std::string oldPicture = vfs.read("orvy2save_auto.bmp");
    game.setTurn(555);
    thumbnails.fail = true;
    EXPECT_EQ(game.saveToSlot(true), Game::SaveResult::savedWithOldPicture);
    EXPECT_TRUE(game.save(true)) << "a save that is listed counts as saved";
    EXPECT_EQ(vfs.read("orvy2save_auto.bmp"), oldPicture);
    const SaveSlotScan scan = scanSaveSlots();
    ASSERT_FALSE(scan.slots.empty());
    EXPECT_EQ(scan.slots.back().number, autoSaveSlot) << "the autosave is still listed";
    Game loaded;
    load(loaded, "/orvy2save_auto");
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    EXPECT_EQ(loaded.turn(), 555u) << "the slot holds the new save";
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

TEST_F(GameSave, AFileThatCannotBeWrittenWritesNoThumbnail)
{
    vfs.write("orvy2save_auto", "old\n");
    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(1000);
        EXPECT_FALSE(game.save(true));
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(thumbnails.written, 0);
    EXPECT_FALSE(vfs.exists("orvy2save_auto.bmp"));
    EXPECT_EQ(vfs.read("orvy2save_auto"), "old\n");
    EXPECT_TRUE(temporariesIn(vfs.dir()).empty());
}

TEST_F(GameSave, ThePortalsAutosaveTellsWhatItSaved)
{
    Thing* hero = game.player();
    hero->setPosition(portalCell.add(-1, 0, 0));
    ASSERT_TRUE(game.takePortal(hero, portalCell));
    EXPECT_EQ(hero->position().z, 2);
    EXPECT_TRUE(vfs.exists("orvy2save_auto"));
    Game loaded;
    load(loaded, "/orvy2save_auto");
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    EXPECT_EQ(loaded.player()->position().z, 0) << "the autosave holds the game from before the way";

    testing::internal::CaptureStderr();
    {
        FileSizeLimit full(1000);
        ASSERT_TRUE(game.takePortal(hero, portalBack));
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(hero->position().z, 0) << "the hero goes on";
    EXPECT_EQ(messageLog().lines().back(), Game::autoSaveFailedText);

    // Saved, but the picture failed: the player is told just that.
    thumbnails.fail = true;
    hero->setPosition(portalCell.add(-1, 0, 0));
    ASSERT_TRUE(game.takePortal(hero, portalCell));
    EXPECT_EQ(messageLog().lines().back(), Game::autoSaveOldPictureText);
    EXPECT_TRUE(vfs.exists("orvy2save_auto.bmp"));
}

// A child saves the game again and again; it is killed at random moments.
// Whatever moment, the slot then holds a whole save of the game.
TEST_F(GameSave, KilledWhileSavingTheSlotHoldsAWholeSave)
{
    ASSERT_TRUE(game.save(true));
    const std::string expected = savedText(game);
    auto normalised = [](const std::string& text) {
        std::vector<std::string> lines = linesOf(text);
        if (lines.size() > 3) lines[3] = savedTime;
        return joined(lines);
    };
    ASSERT_EQ(normalised(vfs.read("orvy2save_auto")), expected);
    std::mt19937 rng(19);
    const int kills = 300;
    int caughtWriting = 0;
    for (int i = 0; i < kills; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) game.save(true);
        }
        usleep(useconds_t(rng() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::vector<std::string> left = temporariesIn(vfs.dir());
        if (!left.empty()) ++caughtWriting;
        for (const std::string& name : left) std::filesystem::remove(vfs.path(name));
        ASSERT_EQ(normalised(vfs.read("orvy2save_auto")), expected) << "kill " << i;
        if (i % 100 == 99) {
            Game loaded;
            load(loaded, "/orvy2save_auto");
            ASSERT_EQ(loaded.state(), SessionState::Playing) << "kill " << i;
        }
    }
    std::printf("%d kills, %d of them while a new file was being written\n", kills, caughtWriting);
    RecordProperty("kills", kills);
    RecordProperty("caughtWriting", caughtWriting);
}

} // namespace
} // namespace savetest
