// autoplay --seed N --turns K [--policy random|explore|fight] [--hash] [--events] [--messages]
//          [--creatures C] [--save-dir DIR [--save] [--save-at A] [--load SLOT]] [--report] [--fragile]
// Starts a new game headless (the whole start sequence), then plays K hero
// actions: random legal actions, or exploring (toward unseen cells, through
// portals, fighting back), or exploring while going after the hostile
// creatures in sight and stepping away from them when badly hurt. The
// creatures act by their behaviour rules. A dead hero is counted, healed and
// plays on; the end gives the deaths, the kills and the turns of a life.
// The same seed and policy give the same run. --events prints the event
// log of the run (the battles between groups, the orcs' war) and the news
// of it that a person at the hero's place tells, then how many people each
// town, village and farm held at the start and holds now. --messages prints
// every line of the message log as it comes, with its turn. With a save
// folder the run can end with a save into a new slot, or begin by loading a
// slot instead of a new game; both print the save digest, which a load of
// that save repeats. --save-at A saves after action A and plays on; with
// --hash the save and the load print the world hash of that moment too.
// With --report the run stops at the game's end, prints the post-game page
// and the summary and sends the result to the score server of the settings
// (VELTHORNE_SCORE_SERVER).
// --fragile: a run that has not ended by then ends with the hero killed in
// combat by a wolf that appears beside him (the test hook of the report).
#include "EndReport.h"
#include "Explorer.h"
#include "core/Random.h"
#include "core/FileReplacement.h"
#include "core/SaveStream.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "game/MessageLog.h"
#include "game/SaveSlots.h"
#include "map/MapHash.h"
#include "map/TileTypes.h"
#include "sites/SiteBuilders.h"
#include "story/NewsReports.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

ImageHandle distinctImages(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

bool parseNumber(const char* text, long long& out)
{
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text && out >= 0;
}

struct Options {
    unsigned seed = 1;
    long long turns = 1000;
    bool explore = false;
    bool fight = false;
    bool hash = false;
    bool events = false;
    bool messages = false;
    int creatures = 400;
    bool report = false;
    bool fragile = false;
    std::string saveDir;
    bool save = false;
    long long saveAt = -1;
    std::string load;
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        if (a == "--seed" && i + 1 < argc && parseNumber(argv[i + 1], n) && n <= 0xFFFFFFFFLL) {
            o.seed = unsigned(n);
            ++i;
        } else if (a == "--turns" && i + 1 < argc && parseNumber(argv[i + 1], n)) {
            o.turns = n;
            ++i;
        } else if (a == "--policy" && i + 1 < argc &&
                   (!std::strcmp(argv[i + 1], "random") || !std::strcmp(argv[i + 1], "explore") ||
                    !std::strcmp(argv[i + 1], "fight"))) {
            o.fight = !std::strcmp(argv[i + 1], "fight");
            o.explore = o.fight || !std::strcmp(argv[i + 1], "explore");
            ++i;
        } else if (a == "--creatures" && i + 1 < argc && parseNumber(argv[i + 1], n) && n <= 100000) {
            o.creatures = int(n);
            ++i;
        } else if (a == "--hash") {
            o.hash = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--fragile") {
            o.fragile = true;
        } else if (a == "--events") {
            o.events = true;
        } else if (a == "--messages") {
            o.messages = true;
        } else if (a == "--save-dir" && i + 1 < argc) {
            o.saveDir = argv[++i];
        } else if (a == "--save") {
            o.save = true;
        } else if (a == "--save-at" && i + 1 < argc && parseNumber(argv[i + 1], n)) {
            o.saveAt = n;
            ++i;
        } else if (a == "--load" && i + 1 < argc) {
            o.load = argv[++i];
        } else {
            return false;
        }
    }
    return (!o.save && o.saveAt < 0 && o.load.empty()) || !o.saveDir.empty();
}

// What a save holds of the game, but for the clock's save time: equal for a
// game and the load of its save.
std::uint64_t saveDigest(const Game& game)
{
    SaveWriter out("digest");
    if (!game.writeSaveText(out)) return 0;
    const std::string& text = out.text();
    std::uint64_t h = hashSeed;
    int line = 0;
    for (char c : text) {
        if (line != 3) h = mixHash(h, std::uint8_t(c));
        if (c == '\n') ++line;
    }
    return h;
}

// The run's hash: the world map and the groups, the turn and clock, and
// every live thing.
std::uint64_t runHash(Game& game)
{
    std::uint64_t h = game.worldHash();
    h = mixHash(h, game.turn());
    h = mixHash(h, std::uint64_t(std::uint32_t(game.worldTime())));
    for (const auto& t : game.things()->list()) {
        if (!t || t->isRemoved()) continue;
        const Coord p = t->position();
        h = mixHash(h, t->typeId());
        h = mixHash(h, std::uint64_t(std::uint32_t(p.x)) << 32 | std::uint32_t(p.y));
        h = mixHash(h, std::uint32_t(p.z));
        h = mixHash(h, t->vitality()->current());
    }
    return h;
}

const char* eventName(int kind)
{
    switch (kind) {
    case eventBattle: return "battle";
    case eventDefeated: return "defeated";
    case eventWasDefeated: return "was defeated by";
    case eventOrcWar: return "the orcs go to war";
    default: return "?";
    }
}

// The towns, villages and farms of the world, with the people each holds:
// its members and those of them made near the hero.
constexpr int autoplayTownIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 73, 85, 86};

std::map<int, std::size_t> townPeople(const Game& game)
{
    std::map<int, std::size_t> people;
    for (int id : autoplayTownIds)
        if (const Group* g = game.groups()->byId(id))
            people[id] = g->members.size() + std::size_t(game.groups()->countLiveCreatures(id));
    return people;
}

void printTowns(const Game& game, const std::map<int, std::size_t>& atStart)
{
    const std::map<int, std::size_t> now = townPeople(game);
    std::printf("towns: %zu, people at the start and now\n", now.size());
    for (const auto& [id, people] : now) {
        const Group& g = *game.groups()->byId(id);
        const auto before = atStart.find(id);
        std::printf("  %3d %-10s %2zu -> %2zu, wealth %u\n", id, ("\"" + g.name + "\"").c_str(),
                    before == atStart.end() ? std::size_t(0) : before->second, people, g.wealth);
    }
}

void printEvents(const Game& game)
{
    const EventLog& log = *game.eventLog();
    std::printf("event log: %zu records, oldest first\n", log.size());
    for (const EventRecord& r : log.records()) {
        std::printf("  %-18s at (%d,%d,%d)", eventName(r.kind), r.place.x, r.place.y, r.place.z);
        if (r.first) std::printf(" %d \"%s\" (%zu left)", r.first->id, r.first->name.c_str(), r.first->members.size());
        if (r.second)
            std::printf(" vs %d \"%s\" (%zu left)", r.second->id, r.second->name.c_str(), r.second->members.size());
        std::printf("\n");
    }
    // What someone standing where the hero stands would tell of it.
    if (const Thing* hero = game.player())
        std::printf("news at the hero's place:\n%s\n", showBattleNews(game, *hero).value_or("").c_str());
}

// Into a new slot; with hash the world hash of the moment too, and the
// action the run had reached.
bool saveNow(Game& game, bool hash, long long action)
{
    const std::string slot = nextSaveName();
    if (!game.save(false)) {
        std::fprintf(stderr, "autoplay: the save failed\n");
        return false;
    }
    std::printf("saved %s", slot.c_str());
    if (action >= 0) std::printf(" at action %lld", action);
    std::printf(", save digest %016llx\n", static_cast<unsigned long long>(saveDigest(game)));
    if (hash) std::printf("at the save: world hash %016llx\n", static_cast<unsigned long long>(runHash(game)));
    return true;
}

// The messages of the run as they come: what the log shows the player
// (the screen's four lines keep no history).
const Game* messagesOf = nullptr;

void printMessage(const std::string& text)
{
    std::printf("message at turn %u: %s\n", messagesOf ? messagesOf->turn() : 0u, text.c_str());
}

class Player {
public:
    Player(Game& game, unsigned seed, bool explore, bool fight) : game_(game), rng_(seed ^ 0x5eed5eedu)
    {
        if (explore) explorer_ = std::make_unique<Explorer>(game, seed, fight);
    }

    void play()
    {
        if (explorer_) explorer_->play();
        else randomStep();
    }

    const Explorer* explorer() const { return explorer_.get(); }

private:
    void randomStep()
    {
        // The steps twice as often as waiting, searching, attacking and targeting.
        static constexpr ActionCode codes[] = {
            actionStepNorthWest, actionStepNorth, actionStepNorthEast, actionStepWest,      actionStepEast,
            actionStepSouthWest, actionStepSouth, actionStepSouthEast, actionStepNorthWest, actionStepNorth,
            actionStepNorthEast, actionStepWest,  actionStepEast,      actionStepSouthWest, actionStepSouth,
            actionStepSouthEast, actionWait,      actionSearch,        actionAttack,        actionNextTarget};
        game_.perform(codes[rng_.randInt(sizeof codes / sizeof codes[0])], nullptr, Coord());
    }

    Game& game_;
    Random rng_;
    std::unique_ptr<Explorer> explorer_;
};

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: autoplay --seed N --turns K [--policy random|explore|fight] [--hash] [--events]"
                             " [--messages] [--creatures C] [--save-dir DIR [--save] [--save-at A] [--load SLOT]] [--report]"
                             " [--fragile]\n");
        return 2;
    }
    // The behaviour rules and the effects draw from the process-wide
    // generator: seeded too, so a run repeats.
    Random::seedGlobal(o.seed);
    prepareWorldGenerator();
    setTypeImageLoader(&distinctImages);
    buildTypeTable();
    Game game;
    EndListener endListener;
    game.setListener(&endListener);
    if (o.messages) {
        messagesOf = &game;
        endListener.echo = &printMessage;
        messageLog().setEcho(&printMessage);
    }
    game.setBuilders(&siteBuilders());
    installStory(game);
    game.setRequestedSeed(o.seed);
    game.setRole(1);
    game.setDifficulty(4);
    game.setAvatar(523);
    std::string why;
    if (!o.saveDir.empty() && !openWriteFolder(o.saveDir, true, why)) {
        std::fprintf(stderr, "autoplay: cannot save into %s: it %s\n", o.saveDir.c_str(), why.c_str());
        return 1;
    }
    if (o.saveDir.empty()) {
        // Nowhere to write: the ways the hero takes write no autosave.
        game.setAutoSaving(false);
        std::fprintf(stderr, "autoplay: no --save-dir, so the ways taken are not autosaved\n");
    }
    if (!runStartToPlay(game, o.load) || !game.player()) {
        std::fprintf(stderr, "autoplay: the start did not reach play (state %d)\n", int(game.state()));
        return 1;
    }
    if (!o.load.empty()) {
        std::printf("loaded %s, save digest %016llx\n", o.load.c_str(),
                    static_cast<unsigned long long>(saveDigest(game)));
        if (o.hash) std::printf("at the load: world hash %016llx\n", static_cast<unsigned long long>(runHash(game)));
        o.creatures = 0;
    }
    // The groups' builders are not in the start yet: the overland gets
    // creatures of its own through the spawning rules, so there is a world
    // to fight. Their draws come from the session, so the run repeats.
    static constexpr int beasts[] = {61, 63, 73, 96, 124, 125, 141};
    for (int i = 0; i < o.creatures; ++i) {
        Thing* t = game.spawnNear(beasts[i % 7], 1 + i % 8, game.player()->position(), 0, false);
        if (t) t->setSide(std::uint32_t(10 + i % 2 * 2));
    }
    game.things()->purgeRemoved();
    std::printf("world seed %u, %zu things, hero at level %d\n", game.worldSeed(), game.things()->size(),
                game.player()->position().z);

    const std::map<int, std::size_t> townsAtStart = townPeople(game);
    Player player(game, o.seed, o.explore, o.fight);
    std::set<int> levels{game.player()->position().z};
    long long played = 0;
    int deaths = 0;
    long long kills = 0;
    unsigned lifeStart = game.turn();
    unsigned longestLife = 0;
    bool ended = false;
    const auto start = std::chrono::steady_clock::now();
    for (; played < o.turns; ++played) {
        if (played == o.saveAt && !saveNow(game, o.hash, played)) return 1;
        // What the world step keeps for the turns, against a recomputation.
        if (played % 1000 == 999 && !game.things()->scheduleConsistent()) {
            std::fprintf(stderr, "autoplay: the turn's kept state disagrees with the things at action %lld\n", played);
            return 1;
        }
        Thing* hero = game.player();
        const std::uint32_t killTurn = hero->lastKillTurn();
        player.play();
        hero = game.player();
        // Kills of one turn count as one.
        if (hero->lastKillTurn() != killTurn) ++kills;
        levels.insert(hero->position().z);
        if (game.state() == SessionState::Ended) {
            if (!hero->isDead() || o.report) {
                ended = true;
                ++played;
                break;
            }
            // Counted, healed, and on: the run goes on in the same world.
            ++deaths;
            longestLife = std::max(longestLife, game.turn() - lifeStart);
            lifeStart = game.turn();
            hero->vitality()->refill();
            game.setState(SessionState::Playing);
        }
    }
    longestLife = std::max(longestLife, game.turn() - lifeStart);
    if (o.fragile && !ended && game.state() == SessionState::Playing) {
        ended = killHero(game, 61);
        if (ended) ++deaths;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string levelList;
    for (int z : levels) {
        if (!levelList.empty()) levelList += ' ';
        levelList += std::to_string(z);
    }
    std::printf("actions %lld, turns %u, deaths %d, levels visited %zu (%s)%s\n", played, game.turn(), deaths,
                levels.size(), levelList.c_str(),
                !ended ? "" : game.player()->isDead() ? ", the hero died" : ", the story ended");
    std::printf("kills %lld, turns survived %u a life (longest %u)\n", kills, game.turn() / unsigned(deaths + 1),
                longestLife);
    if (const Explorer* e = player.explorer()) {
        std::printf("ways that refused the hero %zu\n", e->refusedPortals());
        if (o.fight) std::printf("actions toward a foe %ld, away from one %ld\n", e->approaches(), e->retreats());
    }
    std::printf("things %zu, %.1f us per action\n", game.things()->size(),
                played ? seconds * 1e6 / double(played) : 0.0);
    if (o.hash) std::printf("world hash %016llx\n", static_cast<unsigned long long>(runHash(game)));
    if (o.events) {
        printEvents(game);
        printTowns(game, townsAtStart);
    }
    if (o.save && !saveNow(game, false, -1)) return 1;
    if (o.report) {
        if (!ended) {
            std::printf("post-game: the game did not end within the turns\n");
            return 1;
        }
        return reportEnd(game, endListener);
    }
    return 0;
}
