#include "SaveFiles.h"

#include "SaveBlocks.h"

#include "common/TestWorld.h"

#include "core/FileReplacement.h"
#include "core/SaveStream.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/StoryStart.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"
#include "game/EventLog.h"
#include "game/GroupTable.h"
#include "game/SaveLayout.h"
#include "story/Garrison.h"
#include "story/QuestLog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Groups of the kinds the story has, with members and offers, where the
// file's groups block finds them.
void addFuzzGroups(Game& game)
{
    struct Made {
        int id;
        int kind;
        int faction;
        Coord at;
    };
    const Made groups[] = {
        {1, groupStronghold, 1, Coord(40, 40, 0)}, {20, groupRoaming, 2, Coord(60, 30, 0)},
        {70, groupEnvoy, 5, Coord(20, 70, 0)},     {236, groupIngredientSpot, 15, Coord(36, 28, 0)},
        {270, groupArmy, 3, Coord(10, 10, 0)},     {281, groupRoaming, 8, Coord(33, 34, 0)},
    };
    for (const Made& m : groups) {
        Group g(0, m.at.x, m.at.y, m.at.z, 5, 25.0f, 30.0f);
        g.id = m.id;
        g.kind = m.kind;
        g.faction = m.faction;
        g.addMember(13, 2, 0, ownFaction);
        g.addMember(124, 3, 0, 3);
        g.addOffer(13, 300, 2, 0, ownFaction);
        if (m.id == 70) g.homeTargetId = 1;
        if (m.id == 270) g.targetId = 1;
        game.addGroup(g);
    }
}

// A plain overland and one level below it: every load rebuilds it in little
// time, whatever seed the file holds. The population steps make a few groups
// and the ant colonies' groups, whose garrisons the story then digs and
// fills, so that a file holds every block a real save has.
testworld::TestWorld& fuzzWorld()
{
    static testworld::TestWorld world = [] {
        testworld::TestWorld w;
        w.plain = testworld::PlainOverland{
            .size = 96, .glade = Coord(30, 30, 0), .obeliskAnchors = false, .belowSize = 24, .portal = Coord(50, 50, 0)};
        w.steps[26] = [](Game& game, Random&, bool) {
            for (int colony = 0; colony < 3; ++colony)
                for (int i = 0; i < 4; ++i) {
                    Group g(0, -1, -1, 0, 5, 25.0f, 30.0f);
                    g.id = 217 + 6 * colony + i;
                    g.faction = 12;
                    if (i > 0) g.levelId = 98 + 5 * colony + i - 1;
                    game.addGroup(g);
                }
        };
        w.steps[28] = [](Game& game, Random&, bool) { addFuzzGroups(game); };
        return w;
    }();
    return world;
}

// The story's share of the start and of the file, as the game's own.
class FuzzStory final : public StoryStart {
public:
    void resetGroups(Game& game) override
    {
        game.groups()->reset(&game);
        game.eventLog()->clear();
        game.setGarrisons(nullptr);
    }
    // The colonies' caves are most of a start's time, and every input of a
    // seed's file builds the same ones: what the first build of a world did
    // (its levels, groups, records and draws) is laid over the next session
    // that arrives here in the same state, seed and generator alike.
    void buildGarrisons(Game& game, Random& gen) override
    {
        for (const BuiltColonies& built : built_)
            if (built.seed == game.worldSeed() && built.before == gen) {
                *game.worldMap() = built.map;
                *game.groups() = built.groups;
                game.groups()->bind(&game);
                gen = built.after;
                game.setGarrisons(std::make_unique<GarrisonSet>(*built.set));
                return;
            }
        BuiltColonies built{game.worldSeed(), gen, {}, {}, {}, {}};
        auto set = std::make_unique<GarrisonSet>(game, gen);
        built.map = *game.worldMap();
        built.groups = *game.groups();
        built.after = gen;
        built.set = std::make_unique<GarrisonSet>(*set);
        game.setGarrisons(std::move(set));
        // A changed seed in an input makes another world: the oldest goes.
        if (built_.size() == maxBuilt) built_.erase(built_.begin());
        built_.push_back(std::move(built));
    }
    bool saveStoryBlock(StoryBlock, const Game&, SaveWriter& out) const override { return questLogSave(out); }
    bool loadStoryBlock(StoryBlock, Game&, SaveReader& in) override { return questLogLoad(in); }

private:
    struct BuiltColonies {
        unsigned seed;
        Random before;
        MetaMap2 map;
        GroupTable groups;
        Random after;
        std::unique_ptr<GarrisonSet> set;
    };
    static constexpr std::size_t maxBuilt = 16;
    std::vector<BuiltColonies> built_;
};

FuzzStory& fuzzStory()
{
    static FuzzStory story;
    return story;
}

std::string& slotFolder()
{
    static std::string folder;
    return folder;
}

constexpr const char* slot = "/fuzzslot";

void runStart(Game& game, const std::string& name)
{
    game.setBuilders(&fuzzWorld());
    game.setStoryStart(&fuzzStory());
    runStartToPlay(game, name);
}

// Loads the text as the slot's file into the fresh game.
bool loadText(Game& game, const std::string& text)
{
    {
        std::ofstream out(slotFolder() + slot, std::ios::binary | std::ios::trunc);
        out << text;
    }
    runStart(game, slot);
    return game.state() == SessionState::Playing;
}

// The file the game saves, its save time (the clock's) set to 0.
std::string savedText(const Game& game)
{
    SaveWriter out("unused");
    if (!game.writeSaveText(out)) return std::string();
    std::string text = out.text();
    std::size_t line = 0;
    for (int i = 0; i < 3; ++i) line = text.find('\n', line) + 1;
    return text.substr(0, line) + "0" + text.substr(text.find('\n', line));
}

} // namespace

void prepareSaveFiles()
{
    if (!slotFolder().empty()) return;
    prepareSaveBlocks();
    initTileTypes();
    // Under TMPDIR, as the archive fuzzer's.
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "velthorne-fuzz-XXXXXX").string();
    if (ec || !mkdtemp(folder.data()) || !useSaveFolder(folder)) std::abort();
    slotFolder() = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(slotFolder(), ec);
    });
}

namespace {

// The whole property on fresh sessions, as a player's load runs: the file
// loads into a new game, its save loads into another and saves the same.
std::string roundTripFault(const std::string& text)
{
    std::string first;
    {
        Game game;
        if (!loadText(game, text)) return "loads on a kept session but not on a fresh one";
        if (!game.player()) return "loads without a hero";
        first = savedText(game);
        if (first.empty()) return "loads but does not save";
    }
    Game again;
    if (!loadText(again, first)) return "saves what it cannot load again";
    if (savedText(again) != first) return "the saved file loads and saves differently";
    return std::string();
}

// A session that the start has brought as far as a load of its seed and
// difficulty goes before the rest of the file is read, and what that read
// may change in it as the start left it. The things are not kept: the
// things block throws the world's away before it reads its own, and no block
// before it reads them (nor the Teacher, whom it finds again).
struct KeptSession {
    unsigned seed = 0;
    int difficulty = 0;
    // Null when the seed's world is refused.
    std::unique_ptr<Game> game;
    MetaMap2 map;
    GroupTable groups;
    EventLog events;
    std::unique_ptr<GarrisonSet> garrisons;
    Random random;
    QuestFlags flags;
    RecipeBook recipes;
    int role = 0;
    int avatar = 0;
    unsigned turn = 0;
    int time = 0;
    Coord previous;
    int crystalTurn = 0;
    int treasureTurn = 0;
    // What the session holds but its things, as the start left it.
    std::string baseline;

    std::string fingerprint() const
    {
        const Game& g = *game;
        SaveWriter out("unused");
        out.writeInt(int(g.worldHash()));
        out.writeInt(int(g.worldHash() >> 32));
        g.groups()->save(out);
        g.garrisons()->save(out);
        g.questFlags()->save(out);
        g.recipeBook()->saveKnown(out);
        out.writeInt(int(g.eventLog()->size()));
        out.writeInt(int(game->pathService()->cachedRoutes()));
        out.writeInt(int(game->pathService()->queuedRequests()));
        for (int v : {g.role(), g.avatar(), int(g.turn()), g.worldTime(), g.lastCrystalGiftTurn(), g.lastTreasureTurn()})
            out.writeInt(v);
        out.writeCoord(g.heroPreviousPosition());
        Random next = *game->random();
        out.writeInt(int(next.randInt(1u << 30)));
        return out.text();
    }

    void keep()
    {
        Game& g = *game;
        map = *g.worldMap();
        groups = *g.groups();
        events = *g.eventLog();
        garrisons = std::make_unique<GarrisonSet>(dynamic_cast<const GarrisonSet&>(*g.garrisons()));
        random = *g.random();
        flags = *g.questFlags();
        recipes = *g.recipeBook();
        role = g.role();
        avatar = g.avatar();
        turn = g.turn();
        time = g.worldTime();
        previous = g.heroPreviousPosition();
        crystalTurn = g.lastCrystalGiftTurn();
        treasureTurn = g.lastTreasureTurn();
    }
    // Assignments into the storage the session has, so that nothing is
    // allocated anew. The things a load read go at once, as they would with
    // the session that read them. The hero is set once the things block has
    // been read whole: before that no block has touched the groups or the
    // levels (kept, the session's own hero stands for that).
    void restore()
    {
        Game& g = *game;
        if (g.player()) {
            g.setPlayer(nullptr);
            *g.worldMap() = map;
            *g.groups() = groups;
            g.groups()->bind(&g);
        }
        g.things()->clear();
        *g.eventLog() = events;
        dynamic_cast<GarrisonSet&>(*g.garrisons()) = *garrisons;
        *g.random() = random;
        *g.questFlags() = flags;
        *g.recipeBook() = recipes;
        g.setRole(role);
        g.setAvatar(avatar);
        g.setTurn(turn);
        g.setWorldTime(time);
        g.setHeroPreviousPosition(previous);
        g.setLastCrystalGiftTurn(crystalTurn);
        g.setLastTreasureTurn(treasureTurn);
    }
};

std::vector<KeptSession>& keptSessions()
{
    static std::vector<KeptSession> kept;
    return kept;
}

// The kept session of the seed and difficulty, made by the start of the
// text's load when there is none yet; the read stream is then where the
// rest of the file begins.
KeptSession& keptSession(unsigned seed, int difficulty, const std::string& text)
{
    std::vector<KeptSession>& kept = keptSessions();
    for (KeptSession& k : kept)
        if (k.seed == seed && k.difficulty == difficulty) return k;
    // A changed seed in an input makes another world: the oldest goes.
    constexpr std::size_t maxKept = 16;
    if (kept.size() == maxKept) kept.erase(kept.begin());
    KeptSession& k = kept.emplace_back();
    k.seed = seed;
    k.difficulty = difficulty;
    k.game = std::make_unique<Game>();
    Game& game = *k.game;
    {
        std::ofstream out(slotFolder() + slot, std::ios::binary | std::ios::trunc);
        out << text;
    }
    game.setBuilders(&fuzzWorld());
    game.setStoryStart(&fuzzStory());
    game.start(slot);
    for (int calls = 0; game.state() == SessionState::Preparing && !game.entersPlayNext() && calls < 10000; ++calls)
        game.start("");
    // The story's start has made the colonies' records by then.
    if (game.entersPlayNext()) {
        k.keep();
        // A fresh session has no avatar yet, which the session's setter
        // cannot give back: the first picture stands for it (nothing a load
        // reads before its avatar block looks at the avatar).
        k.restore();
        k.baseline = k.fingerprint();
    } else {
        k.game.reset();
    }
    return k;
}

// Whether the text loads, as a player's load of it answers: the opening of
// the file and the first start step read the header, then the seed and
// difficulty the world is built from, and the start reads the rest of the
// file as it enters play. The session that read it is given back as the
// start left it; kept names it (null when no world was built).
bool keptLoads(const std::string& text, KeptSession** kept)
{
    static Game opened;
    *kept = nullptr;
    if (text.empty() || text.size() > maxSaveFileBytes) return false;
    SaveReader in;
    std::string padded;
    padded.reserve(text.size() + 16);
    padded = text;
    in.loadText(std::move(padded));
    if (!readSaveBlocks(opened, SaveReadPoint::open) || !readSaveBlocks(opened, SaveReadPoint::seed)) return false;
    KeptSession& session = keptSession(opened.worldSeed(), opened.difficulty(), text);
    if (!session.game) return false;
    *kept = &session;
    const bool loads = session.game->loadRest();
    session.restore();
    return loads;
}

} // namespace

std::string saveFileFault(const std::string& text)
{
    prepareSaveFiles();
    KeptSession* kept = nullptr;
    if (!keptLoads(text, &kept)) return std::string();
    return roundTripFault(text);
}

std::string keptSessionFault(const std::string& text)
{
    prepareSaveFiles();
    KeptSession* kept = nullptr;
    const bool loads = keptLoads(text, &kept);
    if (kept && kept->fingerprint() != kept->baseline) return "the kept session is not given back as the start left it";
    Game game;
    if (loadText(game, text) != loads)
        return loads ? "loads on a kept session but not on a fresh one" : "loads on a fresh session but not on a kept one";
    return std::string();
}

std::vector<SeedFile> saveFileSeeds()
{
    prepareSaveFiles();
    std::vector<SeedFile> seeds;
    // A new game and a played one of each of three seeds.
    for (int i = 0; i < 6; ++i) {
        const int played = i % 2;
        Game game;
        game.setRequestedSeed(unsigned(8 + i));
        game.setRole(played ? 3 : 1);
        game.setDifficulty(played ? 1 : 4);
        game.setAvatar(530);
        runStart(game, "");
        if (game.state() != SessionState::Playing) std::abort();
        if (played) {
            Thing* hero = game.player();
            hero->addEffect(EffectRecord(57, 20, 100));
            hero->addEffect(48, 1, -5, 3, 4, -2, 1);
            hero->experience()->awardMilestone(41);
            hero->inventory()->create(409, 2);
            Thing* orc = game.things()->create(124, 6);
            orc->setPosition(20, 21, 0);
            orc->setSide(3);
            orc->setTarget(hero);
            Thing* bat = game.things()->create(61, 2);
            bat->setPosition(7, 7, 2);
            game.questFlags()->setAt(3, true);
            game.recipeBook()->learn(413);
            game.worldMap()->revealDisc(hero->position(), 6);
            game.worldMap()->set(33, 34, 0, 25);
            game.worldMap()->set(9, 9, 2, 1);
            game.setTurn(1200);
            game.setWorldTime(34000);
            game.setHeroPreviousPosition(hero->position().add(-1, 0, 0));
        }
        if (played) {
            Group* army = game.groups()->byId(270);
            army->position = Coord(12, 14, 0);
            army->targetId = 20;
            army->addMember(124, 6, 0, ownFaction);
            game.groups()->byId(281)->members.back().lastPosition = Coord(30, 30, 0);
        }
        seeds.push_back({std::string(played ? "played-" : "new-") + std::to_string(8 + i), savedText(game)});
    }
    return seeds;
}
