// The groups half of the dump: starts a new game of a seed headless (the
// whole start sequence, as the game does) and lists every field of every
// group, as the start leaves them or (--current) once play has begun, then
// the session's world hash, which covers the groups.
#include "Modes.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "NewGame.h"
#include "entity/Factions.h"
#include "game/Game.h"
#include "game/GroupTable.h"

namespace {

const char* kindName(int kind)
{
    switch (kind) {
    case groupPassive: return "passive";
    case groupArmy: return "army";
    case groupRoaming: return "roaming";
    case groupStronghold: return "stronghold";
    case groupEnvoy: return "envoy";
    case groupDen: return "den";
    case groupIngredientSpot: return "ingredients";
    case groupArmyEveryTurn: return "army(every turn)";
    default: return "?";
    }
}

std::string coord(Coord c)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d,%d,%d)", c.x, c.y, c.z);
    return buf;
}

bool sameEntry(const GroupMember& a, const GroupMember& b)
{
    return a.type == b.type && a.level == b.level && a.spot == b.spot && a.faction == b.faction &&
           a.value == b.value && a.lastPosition == b.lastPosition;
}

// Runs of equal entries in list order, one a line: type, count, level, spawn
// tag, faction (15 the group's own), the value (a member's 100, an offer's
// price) and where a folded member last stood.
template <class List> void printEntries(const char* what, const List& list)
{
    std::printf("    %s %zu%s\n", what, list.size(), list.empty() ? "" : ":");
    auto it = list.begin();
    while (it != list.end()) {
        auto run = it;
        int n = 0;
        while (run != list.end() && sameEntry(*run, *it)) {
            ++run;
            ++n;
        }
        std::printf("      type %d", it->type);
        if (n > 1) std::printf(" x%d", n);
        std::printf(" level %d tag %d faction %d%s value %d", it->level, it->spot, it->faction,
                    it->faction == ownFaction ? " (own)" : "", it->value);
        if (it->lastPosition.x != -1) std::printf(" last at %s", coord(it->lastPosition).c_str());
        std::printf("\n");
        it = run;
    }
}

// Every field of every record, and the creatures of each in the world now.
void printGroups(const Game& game, int difficulty, const char* when)
{
    std::printf("world seed %u difficulty %d: groups %s\n", game.worldSeed(), difficulty, when);
    const GroupTable& table = *game.groups();
    int used = 0;
    for (int id = 1; id < int(table.size()); ++id) {
        const Group* g = table.byId(id);
        if (!g) continue;
        ++used;
        std::printf("%3d %-18s kind %-16s faction %2d %-11s at %s level %d\n", g->id,
                    ("\"" + g->name + "\"").c_str(), kindName(g->kind), g->faction, factionName(g->faction).c_str(),
                    coord(g->position).c_str(), g->levelId);
        std::printf("    scatter %d spawn radius %.1f despawn radius %.1f wealth %u capacity %d needs %s\n", g->scatter,
                    double(g->spawnRadius), double(g->despawnRadius), g->wealth, g->capacity,
                    g->requiredFlag.empty() ? "-" : g->requiredFlag.c_str());
        std::printf("    target %d home %d destination %s wait %d last spawn turn %u saved %s\n", g->targetId,
                    g->homeTargetId, coord(g->destination).c_str(), g->waitTurns, g->lastSpawnTurn,
                    coord(g->saved).c_str());
        printEntries("members", g->members);
        printEntries("offers", g->offers);
        const int live = table.countLiveCreatures(id);
        if (live) std::printf("    in the world: %d\n", live);
    }
    std::printf("%d groups; alliance strength %d\n", used, table.allianceStrength());
}

} // namespace

int runGroupMode(int argc, char** argv)
{
    unsigned seed = 1;
    int difficulty = 4;
    bool hash = false;
    bool current = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--groups")) continue;
        const bool number = i + 1 < argc && (!std::strcmp(argv[i], "--seed") || !std::strcmp(argv[i], "--difficulty"));
        unsigned long v = 0;
        if (number) {
            char* end = nullptr;
            v = std::strtoul(argv[i + 1], &end, 10);
            if (!end || *end || argv[i + 1][0] == '-' || !argv[i + 1][0] || v > 0xffffffffUL) {
                std::fprintf(stderr, "worlddump: bad number \"%s\"\n", argv[i + 1]);
                return 2;
            }
        }
        if (!std::strcmp(argv[i], "--hash")) {
            hash = true;
        } else if (!std::strcmp(argv[i], "--current")) {
            current = true;
        } else if (number && !std::strcmp(argv[i], "--seed")) {
            seed = unsigned(v);
            ++i;
        } else if (number && (v == 1 || v == 4 || v == 7)) {
            difficulty = int(v);
            ++i;
        } else {
            std::fprintf(stderr, "usage: worlddump --groups --seed N [--difficulty 1|4|7] [--current] [--hash]\n");
            return 2;
        }
    }
    prepareStartTables();
    // By default the groups as the start built them: entering play turns the
    // members near the hero into creatures and takes them off the lists.
    std::function<void(const Game&)> atStart;
    if (!current) atStart = [difficulty](const Game& g) { printGroups(g, difficulty, "as the start leaves them"); };
    const std::unique_ptr<Game> started = startNewGame(seed, difficulty, atStart);
    const Game& game = *started;
    if (game.state() != SessionState::Playing) {
        std::fprintf(stderr, "worlddump: the start did not reach play (state %d)\n", int(game.state()));
        return 1;
    }
    if (current) printGroups(game, difficulty, "once play has begun");
    if (hash) std::printf("world hash %016" PRIx64 "\n", game.worldHash());
    return 0;
}
