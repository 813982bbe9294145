// The world half of the dump: builds the world of a seed as the start
// sequence does and shows a level, the region plan, the site slots and the
// world hash; or builds many seeds and reports every attempt.
#include "Modes.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "LevelImage.h"
#include "core/Random.h"
#include "game/RegionGrid.h"
#include "map/MetaMap2.h"
#include "worldgen/BuildingStamps.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"
#include "worldgen/WorldSummary.h"

namespace {

struct WorldOptions {
    unsigned seed = 1;
    bool haveSeed = false;
    int difficulty = 1;
    int level = 0;
    std::string png;
    bool ascii = false;
    bool hash = false;
    bool regions = false;
    bool stats = false;
    unsigned firstSeed = 0, lastSeed = 0;
    bool haveSeeds = false;
    int scale = 2;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: worlddump --seed N [--difficulty D] [--level L] [--png FILE | --ascii] [--hash] [--regions]"
                 " [--scale S]\n"
                 "       worlddump --seeds A..B --stats\n");
}

bool parseUnsigned(const char* text, unsigned long max, unsigned& out)
{
    if (!text || !*text || *text == '-') return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text, &end, 10);
    if (*end != '\0' || v > max) return false;
    out = unsigned(v);
    return true;
}

bool parseSeedRange(const char* text, unsigned& a, unsigned& b)
{
    const char* dots = text ? std::strstr(text, "..") : nullptr;
    if (!dots) return false;
    std::string first(text, std::size_t(dots - text));
    return parseUnsigned(first.c_str(), 0xffffffffUL, a) && parseUnsigned(dots + 2, 0xffffffffUL, b) && a <= b;
}

bool parseWorld(int argc, char** argv, WorldOptions& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned v = 0;
        if (a == "--seed" && parseUnsigned(next, 0xffffffffUL, v)) {
            o.seed = v;
            o.haveSeed = true;
            ++i;
        } else if (a == "--difficulty" && parseUnsigned(next, 7, v) && (v == 1 || v == 4 || v == 7)) {
            o.difficulty = int(v);
            ++i;
        } else if (a == "--level" && parseUnsigned(next, MetaMap2::levelCount - 1, v)) {
            o.level = int(v);
            ++i;
        } else if (a == "--scale" && parseUnsigned(next, 8, v) && v >= 1) {
            o.scale = int(v);
            ++i;
        } else if (a == "--png" && next) {
            o.png = next;
            ++i;
        } else if (a == "--seeds" && parseSeedRange(next, o.firstSeed, o.lastSeed)) {
            o.haveSeeds = true;
            ++i;
        } else if (a == "--ascii") {
            o.ascii = true;
        } else if (a == "--hash") {
            o.hash = true;
        } else if (a == "--regions") {
            o.regions = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else {
            std::fprintf(stderr, "worlddump: bad or incomplete argument \"%s\"\n", a.c_str());
            return false;
        }
    }
    if (o.haveSeeds != o.stats) {
        std::fprintf(stderr, "worlddump: --seeds and --stats go together\n");
        return false;
    }
    if (!o.haveSeeds && !o.haveSeed) {
        std::fprintf(stderr, "worlddump: give --seed N or --seeds A..B --stats\n");
        return false;
    }
    if (!o.png.empty() && o.ascii) {
        std::fprintf(stderr, "worlddump: --png and --ascii exclude each other\n");
        return false;
    }
    return true;
}

char asciiOf(unsigned kind)
{
    switch (kind) {
    case 1: return '~';
    case 4: return '.';
    case 5:
    case 57: return 'T';
    case 6: return '^';
    case 7: return ':';
    case 8: return 'Y';
    case 9: return 'o';
    case 10: return '_';
    case 11: return 't';
    case 12: return 'o';
    case 23: return '#';
    case 27: return 'o';
    case 58:
    case 68:
    case 69: return '=';
    case 25: return '+';
    default: break;
    }
    if (kind >= 99) return '>';
    return 'H';
}

void printAttempts(const WorldBuildResult& r)
{
    for (std::size_t i = 0; i < r.attempts.size(); ++i) {
        const WorldAttempt& a = r.attempts[i];
        std::printf("attempt %zu seed %u: %s", i + 1, a.seed, worldFailureName(a.failure));
        if (a.missingSlot >= 0) std::printf(" %d", a.missingSlot);
        std::printf(" (%.3f s)\n", a.seconds);
    }
}

void drawMarks(RgbImage& image, int scale, const RegionGrid& grid)
{
    for (std::size_t s = 0; s < grid.sitePositions.size(); ++s) {
        const Coord p = grid.sitePositions[s];
        if (p.isZero()) continue;
        // Sites in magenta, the start glade in red: clear of the grey roads.
        if (s == 0) markRect(image, scale, p, buildingSize(0), 255, 0, 0);
        else markRect(image, scale, p, buildingSize(int(s)), 255, 0, 255);
    }
    if (grid.hiddenValley.x >= 0) markRect(image, scale, grid.hiddenValley, Coord(7, 7, 0), 255, 255, 0);
    markCross(image, scale, grid.iceStart, 4 * scale, 0, 255, 255);
    markCross(image, scale, grid.desertStart, 4 * scale, 255, 128, 0);
    if (grid.startGlade.x >= 0) markCross(image, scale, heroStartCell(grid), 3 * scale, 255, 0, 0);
}

int dumpOne(const WorldOptions& o)
{
    MetaMap2 world;
    RegionGrid grid;
    Random gen;
    WorldBuildResult r = buildWorld(o.seed, world, grid, gen);
    std::printf("seed %u difficulty %d: ", o.seed, o.difficulty);
    if (r.accepted) std::printf("accepted after %zu attempt(s), world seed %u\n", r.attempts.size(), r.seed);
    else std::printf("no world accepted in %zu attempts; showing the last\n", r.attempts.size());
    printAttempts(r);
    if (o.regions) {
        std::fputs(regionSummary(grid).c_str(), stdout);
        std::fputs(overlandSummary(grid, world, r.last).c_str(), stdout);
    }
    if (o.hash) std::printf("world hash %016" PRIx64 "\n", worldHash(world));

    const SimpleMap* level = world.levelMap(o.level);
    if ((o.ascii || !o.png.empty()) && (!level || level->width() == 0)) {
        std::fprintf(stderr, "worlddump: level %d was not built\n", o.level);
        return 1;
    }
    if (o.ascii) {
        std::string line;
        for (int y = 0; y < int(level->height()); ++y) {
            line.clear();
            for (int x = 0; x < int(level->width()); ++x) line += asciiOf(level->get(x, y, 0));
            std::puts(line.c_str());
        }
    }
    if (!o.png.empty()) {
        RgbImage image = renderMap(*level, o.scale);
        if (o.level == 0) drawMarks(image, o.scale, grid);
        if (!writePng(o.png, image)) return 1;
        std::printf("wrote %s (%dx%d)\n", o.png.c_str(), image.width, image.height);
    }
    return r.accepted ? 0 : 1;
}

int stats(const WorldOptions& o)
{
    MetaMap2 world;
    RegionGrid grid;
    Random gen;
    unsigned seeds = 0, firstAccepted = 0, notAccepted = 0, attempts = 0, maxAttempts = 0;
    double seconds = 0, attemptSeconds = 0;
    std::map<std::string, unsigned> reasons;
    for (unsigned long s = o.firstSeed; s <= o.lastSeed; ++s) {
        const auto start = std::chrono::steady_clock::now();
        WorldBuildResult r = buildWorld(unsigned(s), world, grid, gen);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("seed %lu: %zu attempt(s)", s, r.attempts.size());
        for (const WorldAttempt& a : r.attempts) {
            attemptSeconds += a.seconds;
            if (a.failure == WorldFailure::none) continue;
            std::printf(" [%s", worldFailureName(a.failure));
            if (a.missingSlot >= 0) std::printf(" %d", a.missingSlot);
            std::printf("]");
            ++reasons[worldFailureName(a.failure)];
        }
        std::printf("%s %.3f s\n", r.accepted ? "" : " NOT ACCEPTED", t);
        ++seeds;
        seconds += t;
        attempts += unsigned(r.attempts.size());
        if (r.attempts.size() > maxAttempts) maxAttempts = unsigned(r.attempts.size());
        if (r.accepted && r.attempts.size() == 1) ++firstAccepted;
        if (!r.accepted) ++notAccepted;
    }
    std::printf("\nseeds %u: accepted at the first attempt %u (%.1f%%), not accepted within %d attempts %u\n", seeds,
                firstAccepted, 100.0 * firstAccepted / seeds, maxWorldAttempts, notAccepted);
    std::printf("attempts: mean %.2f, maximum %u; time: mean %.3f s per world, %.3f s per attempt\n",
                double(attempts) / seeds, maxAttempts, seconds / seeds, attemptSeconds / attempts);
    std::printf("failed attempts by reason:");
    if (reasons.empty()) std::printf(" none");
    for (const auto& [name, n] : reasons) std::printf(" %s %u;", name.c_str(), n);
    std::printf("\n");
    return 0;
}

}  // namespace

int runWorldMode(int argc, char** argv)
{
    WorldOptions o;
    if (!parseWorld(argc, argv, o)) {
        usage();
        return 2;
    }
    prepareWorldGenerator();
    return o.stats ? stats(o) : dumpOne(o);
}
