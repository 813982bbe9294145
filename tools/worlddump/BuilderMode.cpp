// The level builders run alone: one builder for one seed as a picture or
// text, or every builder over a range of seeds with its failure shares and
// times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LevelImage.h"
#include "Modes.h"
#include "core/Random.h"
#include "map/MapHash.h"
#include "map/SimpleMap.h"
#include "levels/BuilderTable.h"
#include "levels/LevelBuilder.h"

namespace {

// The parsed command line. The strings point into argv and are not copied.
struct Options {
    const char* builder = nullptr;
    bool all = false;
    bool stats = false;
    bool ascii = false;
    const char* png = nullptr;
    long seed = 1;
    // The empty range 0 to -1 means that no --seeds was given; parseRange accepts no such range,
    // so runStats can tell the two apart.
    long firstSeed = 0, lastSeed = -1;
    // 0 stands for the builder's own size. --size takes nothing below 1 and sets both together.
    int width = 0, height = 0;
};

// Prints the reason and the help to stderr and answers exit code 2, so that callers can return it
// directly. A picture that can't be written gives 1 instead.
int usage(const char* why)
{
    std::fprintf(stderr,
                 "worlddump: %s\n"
                 "usage: worlddump --builder NAME --seed N [--size W H] [--png FILE | --ascii]\n"
                 "       worlddump --builders --seeds A..B --stats [--size W H]\n"
                 "builders:",
                 why);
    for (const BuilderEntry& e : levelBuilders()) std::fprintf(stderr, " %s", e.name);
    std::fprintf(stderr, "\n");
    return 2;
}

// Takes a decimal number only if it fills the whole text: "12x" stops at the x and is refused, and
// "" is refused because nothing was read. out is written only on success.
bool parseLong(const char* text, long& out)
{
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first "..", both ends included: "3..7" gives 3 and 7, "5..5" is a single seed, and
// "7..3" is refused.
bool parseRange(const char* text, long& a, long& b)
{
    const char* dots = std::strstr(text, "..");
    if (!dots) return false;
    std::string first(text, std::size_t(dots - text));
    return parseLong(first.c_str(), a) && parseLong(dots + 2, b) && a <= b;
}

// Parses the arguments; answers an error text or null.
const char* parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Takes the following argument as a value and moves i past it, so the loop doesn't read it
        // again as an option. Answers null at the end of the arguments.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (std::strcmp(a, "--builder") == 0) {
            if (!(o.builder = next())) return "--builder needs a name";
        } else if (std::strcmp(a, "--builders") == 0) {
            o.all = true;
        } else if (std::strcmp(a, "--stats") == 0) {
            o.stats = true;
        } else if (std::strcmp(a, "--ascii") == 0) {
            o.ascii = true;
        } else if (std::strcmp(a, "--png") == 0) {
            if (!(o.png = next())) return "--png needs a file";
        } else if (std::strcmp(a, "--seed") == 0) {
            const char* v = next();
            if (!v || !parseLong(v, o.seed)) return "--seed needs a number";
        } else if (std::strcmp(a, "--seeds") == 0) {
            const char* v = next();
            if (!v || !parseRange(v, o.firstSeed, o.lastSeed)) return "--seeds needs a range A..B";
        } else if (std::strcmp(a, "--size") == 0) {
            long w = 0, h = 0;
            // Two separate statements fix the order, width before height; inside one call's
            // argument list the order would be open.
            const char* ws = next();
            const char* hs = next();
            if (!ws || !hs || !parseLong(ws, w) || !parseLong(hs, h) || w < 1 || h < 1 || w > 1024 || h > 1024)
                return "--size needs a width and a height from 1 to 1024";
            o.width = int(w), o.height = int(h);
        } else {
            return "unknown argument";
        }
    }
    return nullptr;
}

// Prints one character per cell, a text line per map row. The lines are indexed by y first, then
// x.
void printAscii(const SimpleMap& m)
{
    std::vector<std::string> lines(m.height(), std::string(m.width(), ' '));
    for (int y = 0; y < int(m.height()); ++y)
        for (int x = 0; x < int(m.width()); ++x) lines[std::size_t(y)][std::size_t(x)] = levelCellChar(m, x, y);
    // Done after the cells so that the h replaces the character of the cell it hides in. The
    // inside test keeps the indices within the lines.
    for (const PlacedObject& o : m.placedObjectList())
        if (m.isInside(o.pos.x, o.pos.y, 0)) lines[std::size_t(o.pos.y)][std::size_t(o.pos.x)] = 'h';
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
    std::printf("legend: # rock  . floor  ~ water  T tree  %% other  < way up  > way down  * other way  h hidden\n");
}

// Prints what the picture can't show. result is what the builder returned and failed is the map's
// own flag; they are reported apart because they come from different places.
void printSummary(const BuilderEntry& e, const SimpleMap& m, long seed, bool result)
{
    std::printf("%s seed %ld size %ux%u result %s failed %s hash %016llx\n", e.name, seed, m.width(), m.height(),
                result ? "true" : "false", m.failed() ? "yes" : "no", (unsigned long long)levelHash(m));
    // Cell values above 98 are listed as ways, with the second value as the target level. x is the
    // outer loop, so the list runs column by column, unlike the printed map.
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98)
                std::printf("way kind %u at %d,%d to level %u\n", m.get(x, y, 0), x, y, m.getSecond(x, y, 0));
    std::printf("expected ways to:");
    for (int t : e.ways) std::printf(" %d", t);
    std::printf(" -> %s\n", hasExactWays(m, e.ways) ? "all present" : "MISSING OR EXTRA");
    for (const TaggedPosition& t : m.taggedPositions()) std::printf("tag %d at %d,%d\n", t.tag, t.pos.x, t.pos.y);
    for (const PlacedObject& o : m.placedObjectList())
        std::printf("hidden at %d,%d threshold %u shows %u opens to %u\n", o.pos.x, o.pos.y, o.time, o.tile,
                    o.restoreTile);
}

// Builds one level and shows it, as text unless a PNG file is named. A builder that returns false
// still gives exit code 0, since its result is part of the report.
int runOne(const Options& o)
{
    const BuilderEntry* e = findLevelBuilder(o.builder);
    if (!e) return usage("no builder of that name");
    SimpleMap m;
    m.resize(o.width ? unsigned(o.width) : e->width, o.height ? unsigned(o.height) : e->height);
    // runStats converts its seeds and picks its sizes in the same way, so a seed from a range can
    // be looked at alone here.
    Random rng(unsigned(o.seed));
    bool result = e->build(m, rng);
    if (o.png) {
        // A failed write ends the run before the summary is printed.
        if (!writePng(o.png, renderLevel(m, 8))) return 1;
    } else {
        printAscii(m);
    }
    printSummary(*e, m, o.seed, result);
    return 0;
}

// Runs each builder over the whole range and prints one line of shares and times for it.
int runStats(const Options& o)
{
    if (o.lastSeed < o.firstSeed) return usage("--builders needs --seeds A..B");
    // Both ends count, so 0..99 gives 100. The check above makes n at least 1, which the divisions
    // below rely on.
    const long n = o.lastSeed - o.firstSeed + 1;
    std::printf("%-26s %7s %8s %8s %8s %10s %10s\n", "builder", "size", "no ways", "false", "failed", "mean ms",
                "max ms");
    for (const BuilderEntry& e : levelBuilders()) {
        // Counted independently: one build can add to all three, so the shares need not sum to
        // 100%.
        long missing = 0, falseResults = 0, failedFlags = 0;
        double total = 0, worst = 0;
        for (long seed = o.firstSeed; seed <= o.lastSeed; ++seed) {
            // A fresh map and generator for each seed keep one build from leaking into the next.
            SimpleMap m;
            m.resize(o.width ? unsigned(o.width) : e.width, o.height ? unsigned(o.height) : e.height);
            Random rng{unsigned(seed)};
            // Only the build lies between the two clock readings; resizing before it and checking
            // the ways after it are not timed.
            auto start = std::chrono::steady_clock::now();
            bool result = e.build(m, rng);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            worst = std::max(worst, ms);
            if (!hasExactWays(m, e.ways)) ++missing;
            if (!result) ++falseResults;
            if (m.failed()) ++failedFlags;
        }
        char size[32];
        std::snprintf(size, sizeof size, "%ux%u", o.width ? unsigned(o.width) : e.width,
                      o.height ? unsigned(o.height) : e.height);
        // Shares are per seed: 3 misses in 200 seeds print as 1.5%.
        std::printf("%-26s %7s %7.1f%% %7.1f%% %7.1f%% %10.3f %10.3f\n", e.name, size, 100.0 * double(missing) / double(n),
                    100.0 * double(falseResults) / double(n), 100.0 * double(failedFlags) / double(n),
                    total / double(n), worst);
    }
    std::printf("%ld seeds from %ld; no ways = the level lacks a way it must have or has one more\n", n, o.firstSeed);
    return 0;
}

}  // namespace

// Parses first, then refuses options that contradict each other, then picks the mode. The value
// answered is the exit code of whichever step ended the run.
int runBuilderMode(int argc, char** argv)
{
    Options o;
    if (const char* error = parse(argc, argv, o)) return usage(error);
    if (o.builder && o.all) return usage("--builder and --builders exclude each other");
    if (o.png && o.ascii) return usage("--png and --ascii exclude each other");
    if (o.builder) return runOne(o);
    if (o.all && o.stats) return runStats(o);
    return usage("--builders needs --stats");
}
