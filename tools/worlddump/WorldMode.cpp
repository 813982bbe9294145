// The world half of the dump: starts a new game of a seed through the whole
// start sequence, as the game does, and shows any built level, the region
// plan, the world hash and the link check of the world; or starts many seeds
// and counts their attempts, with the reason of every attempt thrown away.
#include "Modes.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "LevelImage.h"
#include "NewGame.h"
#include "core/Random.h"
#include "game/Game.h"
#include "game/RegionGrid.h"
#include "map/MetaMap2.h"
#include "map/WorldLinks.h"
#include "worldgen/BuildingStamps.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"
#include "worldgen/WorldSummary.h"

namespace {

// The command line after parsing. The have flags tell a given seed or range from the defaults,
// since 0 and 1 are valid seeds too.
struct WorldOptions {
    unsigned seed = 1;
    bool haveSeed = false;
    int difficulty = 4;
    // 0 is the overland, which has its own letters, picture and marks.
    int level = 0;
    std::string png;
    bool ascii = false;
    bool hash = false;
    bool regions = false;
    bool stats = false;
    bool links = false;
    unsigned firstSeed = 0, lastSeed = 0;
    bool haveSeeds = false;
    int scale = 2;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: worlddump --seed N [--difficulty 1|4|7] [--level L] [--png FILE | --ascii] [--hash]"
                 " [--regions] [--links] [--scale S]\n"
                 "       worlddump --seeds A..B --stats [--links] [--hash] [--difficulty 1|4|7]\n");
}

// Reads a whole decimal number up to max. out is written only on success, so a caller's default
// survives a refusal.
bool parseUnsigned(const char* text, unsigned long max, unsigned& out)
{
    // The minus sign is refused here because strtoul would accept it and wrap the value round.
    if (!text || !*text || *text == '-') return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text, &end, 10);
    // Text without digits leaves end at its start, and "12x" leaves it at the x; both are refused.
    if (*end != '\0' || v > max) return false;
    out = unsigned(v);
    return true;
}

// Splits at the first "..": "3..7" gives 3 and 7. Equal ends are a range of one seed; a reversed
// range is refused.
bool parseSeedRange(const char* text, unsigned& a, unsigned& b)
{
    const char* dots = text ? std::strstr(text, "..") : nullptr;
    if (!dots) return false;
    std::string first(text, std::size_t(dots - text));
    return parseUnsigned(first.c_str(), 0xffffffffUL, a) && parseUnsigned(dots + 2, 0xffffffffUL, b) && a <= b;
}

// An option that takes a value matches only when its value is valid as well. A bad or absent value
// therefore falls through to the last branch, which names the option. When an option is repeated,
// the later value wins.
bool parseWorld(int argc, char** argv, WorldOptions& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned v = 0;
        if (a == "--seed" && parseUnsigned(next, 0xffffffffUL, v)) {
            o.seed = v;
            o.haveSeed = true;
            // Steps over the value, which would otherwise be read as an option.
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
        } else if (a == "--links") {
            o.links = true;
        } else {
            std::fprintf(stderr, "worlddump: bad or incomplete argument \"%s\"\n", a.c_str());
            return false;
        }
    }
    // With this check passed, o.stats alone can choose the mode later on.
    if (o.haveSeeds != o.stats) {
        std::fprintf(stderr, "worlddump: --seeds and --stats go together\n");
        return false;
    }
    // Equal flags mean both or neither were given; exactly one of them must be.
    if (o.haveSeeds == o.haveSeed) {
        std::fprintf(stderr, "worlddump: give --seed N or --seeds A..B --stats\n");
        return false;
    }
    if (!o.png.empty() && o.ascii) {
        std::fprintf(stderr, "worlddump: --png and --ascii exclude each other\n");
        return false;
    }
    return true;
}

// The overland as text: its own kinds have letters of their own.
char overlandChar(unsigned kind)
{
    // Several kinds share a letter, so the text cannot be turned back into kinds. From 99 up a
    // cell is a way and shows as '>'; what is left over becomes 'H'.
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

// Rows are the outer loop because text is printed line by line. z only picks the alphabet: 0 for
// the overland's, other values for the levels'.
void printAscii(const SimpleMap& level, int z)
{
    std::string line;
    for (int y = 0; y < int(level.height()); ++y) {
        line.clear();
        for (int x = 0; x < int(level.width()); ++x)
            line += z == 0 ? overlandChar(level.get(x, y, 0)) : levelCellChar(level, x, y);
        std::puts(line.c_str());
    }
}

// Lays the region plan over a picture of the overland, which must have been rendered at the same
// scale.
void drawMarks(RgbImage& image, int scale, const RegionGrid& grid)
{
    // The index is also the building number that gives the outline its size, so skipped sites must
    // not shift it. A zero position is passed over as having no place on the map.
    for (std::size_t s = 0; s < grid.sitePositions.size(); ++s) {
        const Coord p = grid.sitePositions[s];
        if (p.isZero()) continue;
        // Sites in magenta, the start glade in red: clear of the grey roads.
        if (s == 0) markRect(image, scale, p, buildingSize(0), 255, 0, 0);
        else markRect(image, scale, p, buildingSize(int(s)), 255, 0, 255);
    }
    // A negative x stands for no valley, and likewise for no start glade below.
    if (grid.hiddenValley.x >= 0) markRect(image, scale, grid.hiddenValley, Coord(7, 7, 0), 255, 255, 0);
    // The arm grows with the scale and so spans the same number of cells: at scale 2 it is 8
    // pixels, or 4 cells.
    markCross(image, scale, grid.iceStart, 4 * scale, 0, 255, 255);
    markCross(image, scale, grid.desertStart, 4 * scale, 255, 128, 0);
    // The glade is tested before heroStartCell is asked for a cell in it.
    if (grid.startGlade.x >= 0) markCross(image, scale, heroStartCell(grid), 3 * scale, 255, 0, 0);
}

// "ant colony: no way", the key the reasons are counted under.
std::string reasonKey(const WorldFault& f) { return f.site.empty() ? f.reason : f.site + ": " + f.reason; }

// One line for an attempt, its faults joined by semicolons: two faults at step 3 read "step 3:
// first; second".
std::string attemptText(const FailedAttempt& a)
{
    std::string out = "step " + std::to_string(a.step) + ": ";
    for (std::size_t i = 0; i < a.faults.size(); ++i) out += (i ? "; " : "") + describeFault(a.faults[i]);
    return out;
}

// Refused after the overland was made: by a site's level or its ways.
bool refusedByPopulation(const FailedAttempt& a) { return a.step > 4; }

// "3 faults (missing level 2, duplicate 1)", or "clean".
std::string linkCounts(const LinkReport& r)
{
    if (r.clean()) return "clean";
    std::string out = std::to_string(r.faults.size()) + (r.faults.size() == 1 ? " fault (" : " faults (");
    bool first = true;
    // The fixed list sets the order of the kinds; those with a count of 0 are left out.
    for (LinkFaultKind k : {LinkFaultKind::missingLevel, LinkFaultKind::oneWay, LinkFaultKind::duplicate,
                            LinkFaultKind::unreachable}) {
        if (const int n = r.count(k)) {
            out += std::string(first ? "" : ", ") + linkFaultName(k) + " " + std::to_string(n);
            first = false;
        }
    }
    return out + ")";
}

// Prints the totals on one line, then each fault on a line of its own.
void printLinks(const LinkReport& r)
{
    int hidden = 0;
    for (const WorldWay& w : r.ways) hidden += w.hidden ? 1 : 0;
    std::printf("links: %zu levels built, %zu ways (%d hidden): %s\n", r.builtLevels.size(), r.ways.size(), hidden,
                linkCounts(r).c_str());
    for (const LinkFault& f : r.faults) std::printf("  %s: %s\n", linkFaultName(f.kind), describeLinkFault(f).c_str());
}

// Starts one game and prints what the options ask for. Returns 1 when no world was accepted, the
// wanted level is not built, the picture cannot be written or the link check found faults.
int dumpOne(const WorldOptions& o)
{
    // Done before the clock starts, so the time covers only the start, with its refused attempts.
    prepareStartTables();
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<Game> game = startNewGame(o.seed, o.difficulty);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool playing = game->state() == SessionState::Playing;
    const std::vector<FailedAttempt>& failed = game->failedAttempts();
    std::printf("seed %u difficulty %d: ", o.seed, o.difficulty);
    // The failed list leaves out the accepted attempt, hence the 1 added: two refusals mean
    // accepted after 3.
    if (playing) std::printf("accepted after %zu attempt(s), world seed %u", failed.size() + 1, game->worldSeed());
    else std::printf("no world accepted in %zu attempts", failed.size());
    std::printf(" (%.3f s)\n", seconds);
    for (std::size_t i = 0; i < failed.size(); ++i)
        std::printf("attempt %zu seed %u: refused at %s\n", i + 1, failed[i].seed, attemptText(failed[i]).c_str());
    // The rest reads the world of an accepted start.
    if (!playing) return 1;

    const MetaMap2& world = *game->worldMap();
    if (o.regions) {
        // The overland of the accepted seed once more, for what its run kept.
        MetaMap2 overland;
        RegionGrid grid;
        Random gen;
        OverlandContext ctx;
        // Run with the accepted world's seed, not the requested one, as earlier attempts may have
        // been refused. It fills the local objects, and the game's own world is still the one
        // hashed and drawn below.
        buildWorldAttempt(game->worldSeed(), overland, grid, gen, ctx);
        std::fputs(regionSummary(grid).c_str(), stdout);
        std::fputs(overlandSummary(grid, overland, ctx).c_str(), stdout);
    }
    if (o.hash) std::printf("world hash %016" PRIx64 "\n", game->worldHash());
    // Link faults are remembered here and do not stop the text or picture from being made.
    int status = 0;
    if (o.links) {
        const LinkReport report = checkWorldLinks(world);
        printLinks(report);
        if (!report.clean()) status = 1;
    }

    // A level counts as unbuilt when it has no map or a map of width 0. That matters only if text
    // or a picture was asked for.
    const SimpleMap* level = world.levelMap(o.level);
    if ((o.ascii || !o.png.empty()) && (!level || level->width() == 0)) {
        std::fprintf(stderr, "worlddump: level %d was not built\n", o.level);
        return 1;
    }
    if (o.ascii) printAscii(*level, o.level);
    if (!o.png.empty()) {
        // Only the overland gets the region marks, as the plan's positions are overland cells;
        // other levels get the marks of renderLevel.
        RgbImage image = o.level == 0 ? renderMap(*level, o.scale) : renderLevel(*level, o.scale);
        if (o.level == 0) drawMarks(image, o.scale, *game->regionGrid());
        if (!writePng(o.png, image)) return 1;
        std::printf("wrote %s (%dx%d)\n", o.png.c_str(), image.width, image.height);
    }
    return status;
}

// Starts each seed of the range in turn, prints a line for it and adds it to the totals printed at
// the end. Seeds that were not accepted do not change the exit code; only link faults make it 1.
int stats(const WorldOptions& o)
{
    prepareStartTables();
    unsigned seeds = 0, firstAccepted = 0, notAccepted = 0, attempts = 0, maxAttempts = 0;
    unsigned populationSeeds = 0, populationAttempts = 0, linkSeeds = 0;
    double seconds = 0;
    std::map<std::string, unsigned> reasons;
    std::map<LinkFaultKind, unsigned> linkFaults;
    std::map<int, unsigned> notBuilt;  // target level: worlds with a way into it, unbuilt
    // With a 64-bit unsigned long the counter can pass 4294967295, so a range ending there still
    // ends.
    for (unsigned long s = o.firstSeed; s <= o.lastSeed; ++s) {
        const auto start = std::chrono::steady_clock::now();
        // Released at the end of each round, so one world is held at a time.
        const std::unique_ptr<Game> game = startNewGame(unsigned(s), o.difficulty);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool playing = game->state() == SessionState::Playing;
        const std::vector<FailedAttempt>& failed = game->failedAttempts();
        // Two refusals and a success make 3 attempts; a seed that was not accepted has just its
        // refusals.
        const unsigned n = unsigned(failed.size()) + (playing ? 1 : 0);
        std::printf("seed %lu: %u attempt(s)", s, n);
        bool population = false;
        for (const FailedAttempt& a : failed) {
            std::printf(" [%s]", attemptText(a).c_str());
            // Counts faults, not attempts: an attempt with two faults adds 2, so the reasons may
            // sum to more than the failed attempts.
            for (const WorldFault& f : a.faults) ++reasons[reasonKey(f)];
            // Such attempts are counted one by one, but the flag lets the seed count once.
            if (refusedByPopulation(a)) {
                population = true;
                ++populationAttempts;
            }
        }
        if (!playing) std::printf(" NOT ACCEPTED");
        else if (o.hash) std::printf(" world seed %u hash %016" PRIx64, game->worldSeed(), game->worldHash());
        if (o.links && playing) {
            const LinkReport report = checkWorldLinks(*game->worldMap());
            std::printf(" links %s", linkCounts(report).c_str());
            if (!report.clean()) ++linkSeeds;
            // Targets already counted for this world. Three ways into an unbuilt level 12 add 3 to
            // the missing level faults but 1 to the worlds listed for level 12.
            std::map<int, bool> seen;
            for (const LinkFault& f : report.faults) {
                ++linkFaults[f.kind];
                if (f.kind == LinkFaultKind::missingLevel && !seen[f.way.target]) {
                    seen[f.way.target] = true;
                    ++notBuilt[f.way.target];
                }
            }
        }
        std::printf(" %.3f s\n", t);
        ++seeds;
        seconds += t;
        attempts += n;
        if (n > maxAttempts) maxAttempts = n;
        if (playing && failed.empty()) ++firstAccepted;
        if (!playing) ++notAccepted;
        if (population) ++populationSeeds;
    }
    // The divisions below need at least one seed, which the range parser ensures by refusing a
    // reversed range.
    std::printf("\nseeds %u: accepted at the first attempt %u (%.1f%%), not accepted within %u attempts %u\n", seeds,
                firstAccepted, 100.0 * firstAccepted / seeds, Game::maxStartAttempts, notAccepted);
    std::printf("attempts: mean %.2f, maximum %u; time: mean %.3f s per seed, %.1f s in all\n",
                double(attempts) / seeds, maxAttempts, seconds / seeds, seconds);
    std::printf("failed attempts by reason:");
    if (reasons.empty()) std::printf(" none");
    for (const auto& [name, n] : reasons) std::printf(" %s %u;", name.c_str(), n);
    std::printf("\nrefused after the overland was made (a site's level or its ways): %u attempt(s) of %u seed(s)\n",
                populationAttempts, populationSeeds);
    // The link totals were gathered only with --links, so without it the report ends here with 0.
    if (!o.links) return 0;
    // Worlds that were not accepted had no link check and are taken out of the total.
    std::printf("links: %u of %u accepted world(s) with faults", linkSeeds, seeds - notAccepted);
    for (const auto& [kind, n] : linkFaults) std::printf("; %s %u", linkFaultName(kind), n);
    std::printf("\n");
    if (!notBuilt.empty()) {
        std::printf("levels ways lead to that are not built (worlds):");
        for (const auto& [level, n] : notBuilt) std::printf(" %d (%u)", level, n);
        std::printf("\n");
    }
    return linkSeeds ? 1 : 0;
}

}  // namespace

// Returns 2 for bad arguments, after the parser's own message and the usage text; otherwise the
// chosen dump's result.
int runWorldMode(int argc, char** argv)
{
    WorldOptions o;
    if (!parseWorld(argc, argv, o)) {
        usage();
        return 2;
    }
    return o.stats ? stats(o) : dumpOne(o);
}
