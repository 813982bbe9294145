// The groups half of the dump: starts a new game of a seed headless (the
// whole start sequence, as the game does) and lists every group with its
// kind, faction, place, members and target, then the session's world hash,
// which covers the groups.
#include "Modes.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// "61x3@4" style runs of equal type and level, in list order.
template <class List> std::string entries(const List& list)
{
    std::string out;
    auto it = list.begin();
    while (it != list.end()) {
        auto run = it;
        int n = 0;
        while (run != list.end() && run->type == it->type && run->level == it->level) {
            ++run;
            ++n;
        }
        char count[16] = "";
        if (n > 1) std::snprintf(count, sizeof count, "x%d", n);
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%d%s@%d", out.empty() ? "" : " ", it->type, count, it->level);
        out += buf;
        it = run;
    }
    return out.empty() ? "-" : out;
}

} // namespace

int runGroupMode(int argc, char** argv)
{
    unsigned seed = 1;
    int difficulty = 4;
    bool hash = false;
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
        } else if (number && !std::strcmp(argv[i], "--seed")) {
            seed = unsigned(v);
            ++i;
        } else if (number && (v == 1 || v == 4 || v == 7)) {
            difficulty = int(v);
            ++i;
        } else {
            std::fprintf(stderr, "usage: worlddump --groups --seed N [--difficulty 1|4|7] [--hash]\n");
            return 2;
        }
    }
    prepareStartTables();
    const std::unique_ptr<Game> started = startNewGame(seed, difficulty);
    const Game& game = *started;
    if (game.state() != SessionState::Playing) {
        std::fprintf(stderr, "worlddump: the start did not reach play (state %d)\n", int(game.state()));
        return 1;
    }
    std::printf("world seed %u difficulty %d: groups\n", game.worldSeed(), difficulty);
    const GroupTable& table = *game.groups();
    int used = 0;
    for (int id = 1; id < int(table.size()); ++id) {
        const Group* g = table.byId(id);
        if (!g) continue;
        ++used;
        std::printf("%3d %-18s kind %-16s faction %2d %-11s at (%d,%d,%d)", g->id, ("\"" + g->name + "\"").c_str(),
                    kindName(g->kind), g->faction, factionName(g->faction).c_str(), g->position.x, g->position.y,
                    g->position.z);
        if (g->levelId != -1) std::printf(" level %d", g->levelId);
        std::printf(" wealth %u", g->wealth);
        if (g->targetId) std::printf(" target %d", g->targetId);
        if (g->homeTargetId) std::printf(" home %d", g->homeTargetId);
        if (!g->requiredFlag.empty()) std::printf(" needs %s", g->requiredFlag.c_str());
        std::printf("\n    members %zu: %s\n", g->members.size(), entries(g->members).c_str());
        if (!g->offers.empty()) std::printf("    offers %zu: %s\n", g->offers.size(), entries(g->offers).c_str());
        const int live = table.countLiveCreatures(id);
        if (live) std::printf("    in the world: %d\n", live);
    }
    std::printf("%d groups; alliance strength %d\n", used, table.allianceStrength());
    if (hash) std::printf("world hash %016" PRIx64 "\n", game.worldHash());
    return 0;
}
