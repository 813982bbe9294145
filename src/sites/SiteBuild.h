#pragma once
// The frame every site, place and band builder of this folder stands on, so
// that a site's file reads as its two tables, a row per level and a row per
// group, plus the draws that are its own.
//
// A site builder is a free function (Game&, Random&) in a file of its own
// (one per site or place, named for it, its header beside it) that the start
// sequence calls once per world, for a new game and again for a load: its
// row in the population table (PopulationSteps.cpp), or the driver of its
// step, calls it in its place among the others. It
// constructs one SiteBuild, which owns the working level map for the whole
// builder, and hands it its tables in the site's fixed order. An invented
// site, to show the shapes (its numbers stand for nothing):
//
//     void placeExampleSite(Game& game, Random& rng)
//     {
//         SiteBuild site(game, rng, "crypt");
//         site.buildLevels({
//             // level, size, remaps, builder call, way check
//             {40, 43, {{upStairKind, 120}, {downStairKind, 119}}, call(buildCryptEntryLevel, 0, 42, 41, 45),
//              portals(3)},
//             {42, 43, sameRemaps, call(buildCryptRoomsLevel, 40, noLevel, 45), linksTo(40)},
//             {41, 45, sameRemaps, call(buildCryptDeepLevel, 40, noLevel, 80, 26, true), portals(1)},
//         });
//         // The site's own draw, between its tables: it picks a level builder.
//         const unsigned cave = rng.randInt(3);
//         site.buildLevel({43, 41, Remaps::cleared({{2, 21}}),
//                          call(cave == 0 ? buildDiamondCave : buildTunnelCave, 21, 0, noLevel), linksTo(0)});
//         site.addGroups({
//             // id, name, faction, kind, level, position, flag, home, capacity, members, offers[, extras]
//             {89, "Crypt Guard", undeadFaction, groupArmy, overland, anchor(&RegionGrid::crypt, 4, 2),
//              "crypt_aggression", 90, tuneSiteLevels(), {member(skeleton1Type, 5).times(3)}, {offer(skeleton1Type, 400, 5)},
//              {.spawnRadius = 9.0f, .despawnRadius = 15.0f}},
//             {90, "Crypt", neutralFaction, groupPassive, overland, anchor(&RegionGrid::crypt), noFlag, noHome, 10,
//              {onDraw(3, 2, {member(skullType, 1)}), onCoin({member(boneType, 1)})}, {}},
//             {91, "Crypt", undeadFaction, groupStronghold, 40, atZero, noFlag, noHome, memberCount,
//              {member(sarcophag1Type, 8, 1).times(6), member(necromancerType, plusBonus(51), 2), cultists(plusBonus(23), 4, withOffers)},
//              {offer(skeleton1Type, 500, plusBonus(19)).times(2)}},
//             {92, "Totem", neutralFaction, groupPassive, overland, overlandSearch(desertKind, 25.0f, 30), noFlag,
//              noHome, 10, {member(totem1Type, 1)}, {}},
//         });
//     }
//
// Levels. Each row runs the common sequence, in this order:
//   1. the working map is resized when the row's size differs from the one
//      before (a height of 0 makes it square); a fresh map (Remaps::fresh)
//      starts empty and is always sized;
//   2. the row's remaps are set. Remaps set for an earlier level stay in
//      force (sameRemaps adds none); Remaps::cleared empties the table first,
//      Remaps::fresh replaces the whole working map by an empty one (no
//      remaps, tags, hidden features or failed flag);
//   3. the cosmetic fill of the second values: the image variants, seeded
//      from the world seed and the level so that a load gets them back
//      without a draw from the game's generator (Variants::zero writes 0);
//   4. the builder call, with the working map, the game's generator and its
//      own arguments;
//   5. the row's features: what the site adds after the builder (spawn tags
//      at found cells and the like);
//   6. the store: the world keeps a copy under the row's level number. A
//      working map that carries the failed flag is not stored; the world is
//      marked failed instead. The flag stays on the working map, so later
//      levels on it fail too unless a row starts a fresh map;
//   7. the way check, after the store: portals(n) wants exactly n portal
//      cells (kinds above 98), somePortals at least one, and linksTo(a, b)
//      (or portals(n).to(a, b)) a way to each of the levels named, as a
//      rule the level's way in and its way on; a mismatch marks the world
//      failed, and the level stays stored. The world keeps why (the site's
//      name, the level and the way: map/LevelWays.h), for the tools.
// A failed world makes the start sequence build the world again from a new
// seed; a builder never repairs a level and never tells the player.
//
// The builder call. call(builder, args...) calls builder(&map, &rng,
// args...), which fits every level builder of src/levels whatever its
// extra links or switches; its result is not read (a builder that gives up
// marks the map failed). A call that reads the session (a quest flag that
// chooses a link, a choice the site drew) is a lambda of the same shape
// (LevelCall), e.g.
//     [](SimpleMap& m, Random& r, const Game& g) {
//         buildBlobCave(&m, &r, 21, 4, g.world()->flag(flagWolfcultConnection) ? 60 : noLevel);
//     }
// Rows are built in the order given, whatever their level numbers; a level
// that only some worlds have is a buildLevel call under the site's own if,
// and setRemaps changes the table between levels without building one.
//
// Groups. Each row starts from the default record (id 0, position zero,
// scatter 5, radii 25 and 30, level -1, faction 0, kind 0, wealth 10000, no
// flag, capacity 10, no home) and runs, in this order:
//   1. id, faction, kind, name, the extras (scatter, radii, wealth where the
//      site changes them), the required flag, the home, the position (an
//      anchor of the region grid, an anchor plus an offset, or a search: a
//      search draws here), the level and the capacity;
//   2. the members, then the offers: each list's steps in order. A step is a
//      fixed entry (member, offer; .times(n) repeats it), a member-list
//      function (bones, cultists, enslaved, apprentices, mercenaries), the
//      town offers, a random choice between lists (onCoin, onDraw), or the
//      site's own draws (draw). A step may add to either list: what matters
//      is that the draws fall in the order the site makes them;
//   3. with capacity memberCount, the capacity becomes the number of members
//      once both lists ran (a group that only replaces its losses);
//   4. the record is copied into its slot of the group table, replacing what
//      was there.
// A level given as plusBonus(n) is n plus the difficulty bonus (0, 2 at
// difficulty 4, 5 at difficulty 7); members and offers of faction ownFaction
// (15) take the group's faction.
//
// Every draw comes from the game's generator passed in, in program order; a
// site keeps no state between calls and sets no quest flag.
#include "core/Coord.h"
#include "entity/FactionIds.h"
#include "entity/TypeIds.h"
#include "game/GroupTable.h"
#include "game/RegionGrid.h"
#include "map/SimpleMap.h"
#include "sites/MemberLists.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class Game;
class Random;

// ---------------------------------------------------------------- levels

// A level's map size; a height of 0 makes it square.
struct MapSize {
    unsigned width = 0;
    unsigned height = 0;
    MapSize(unsigned w, unsigned h = 0) : width(w), height(h == 0 ? w : h) {}
    bool operator==(const MapSize&) const = default;
};

// The style changes of a level: the generic way up 147, way down 130 and
// floor 2 (and any other kind) written as the site's own kinds.
struct Remaps {
    enum class Start { keep, clear, freshMap };
    Start start = Start::keep;
    std::vector<std::pair<unsigned, int>> pairs;

    Remaps() = default;
    Remaps(std::initializer_list<std::pair<unsigned, int>> list) : pairs(list) {}
    // The table emptied first (SimpleMap::clearRemap).
    static Remaps cleared(std::initializer_list<std::pair<unsigned, int>> list = {});
    // A freshly constructed working map first: no remaps, tags, hidden
    // features or failed flag, and no size until the row's.
    static Remaps fresh(std::initializer_list<std::pair<unsigned, int>> list = {});
};
// The remaps of the level before, unchanged.
inline const Remaps sameRemaps{};

// The second values of ordinary cells: the image variants.
enum class Variants { seeded, zero };

// A builder call or a site's additions to a built level. A function because
// each row binds its own builder and arguments (or a site's own draws): the
// rows are a table of data made by the site's file and read once by run,
// not a seam; nothing installs or replaces them while the game runs.
using LevelCall = std::function<void(SimpleMap& map, Random& rng, const Game& game)>;

// The level builder with its arguments after the map and the generator.
template <class Builder, class... Args> LevelCall call(Builder builder, Args... args)
{
    return [=](SimpleMap& map, Random& rng, const Game&) { builder(&map, &rng, args...); };
}

// The way check of a level after its store: the portal cells it must hold,
// and the levels its ways must lead to (-1 for none).
struct WayCheck {
    enum class Rule { none, exactly, some };
    Rule rule = Rule::none;
    int portals = 0;
    std::array<int, 3> links{-1, -1, -1};

    // The same check, and a way to each of these levels too.
    constexpr WayCheck to(int a, int b = -1, int c = -1) const
    {
        WayCheck check = *this;
        check.links = {a, b, c};
        return check;
    }
};
inline constexpr WayCheck noCheck{};
inline constexpr WayCheck somePortals{WayCheck::Rule::some, 0};
constexpr WayCheck portals(int n) { return {WayCheck::Rule::exactly, n}; }
constexpr WayCheck linksTo(int a, int b = -1, int c = -1) { return noCheck.to(a, b, c); }

// One row of a site's level table.
struct LevelRow {
    int level = 0;  // the world's level number
    MapSize size{0};
    Remaps remaps;
    LevelCall build;
    WayCheck check = noCheck;
    LevelCall features = {};  // the site's own additions, after the builder
    Variants variants = Variants::seeded;
};

// Spawn tag at the first cell of kind (x outer, y inner) and at its mirror
// (width - 1 - x, y); nothing when the level has no such cell.
LevelCall tagFirstTileAndMirror(int kind, int tag);

// ---------------------------------------------------------------- groups

class SiteBuild;

// A member or offer level: a number, or a number plus the difficulty bonus.
struct MemberLevel {
    int base = 0;
    bool plusBonus = false;
    MemberLevel(int level) : base(level) {}
    MemberLevel(int level, bool bonus) : base(level), plusBonus(bonus) {}
    int resolve(const SiteBuild& site) const;
};
inline MemberLevel plusBonus(int level) { return MemberLevel(level, true); }

// One step of a group's member or offer list; like a level row's call, a
// function only because each step binds its own values and draws.
struct GroupStep {
    std::function<void(SiteBuild& site, Group& group)> run;
    // The same step n times in a row.
    GroupStep times(int n) const;
};
using GroupList = std::vector<GroupStep>;

GroupStep member(int type, MemberLevel level, int spot = 0, int faction = ownFaction);
GroupStep offer(int type, int price, MemberLevel level, int spot = 0, int faction = ownFaction);
inline constexpr ListOffers withOffers = ListOffers::withOffers;
inline constexpr ListOffers noOffers = ListOffers::none;
GroupStep bones(int count);
GroupStep cultists(MemberLevel base, int count, ListOffers offers);
GroupStep enslaved(MemberLevel base, int count, ListOffers offers);
GroupStep apprentices(MemberLevel base, int count, ListOffers offers);
GroupStep mercenaries(MemberLevel base, int count, ListOffers offers);
GroupStep townOffers();
GroupStep refugeeOffers();
// One Random::coinFlip: the first list when it comes up true, else the second.
GroupStep onCoin(GroupList whenTrue, GroupList otherwise = {});
// One Random::randInt(n): the list when it gives value.
GroupStep onDraw(unsigned n, unsigned value, GroupList list);
// The site's own draws, in their place in the list.
GroupStep draw(std::function<void(SiteBuild& site, Group& group)> steps);

// Where a group stands on the overland, found when the group is made (its
// search draws then, in its place in the site's order).
struct Place {
    std::function<Coord(SiteBuild& site)> find;
};
// Left at the default (0, 0, 0): a group bound to a level.
extern const Place atZero;
// (-1, -1, 0).
extern const Place offMap;
// An anchor of the region grid, plus a fixed offset.
Place anchor(Coord RegionGrid::*which, int dx = 0, int dy = 0);
// The overland search the sites share (searchOverland in OverlandSearch.h):
// up to tries cells of kind, the first far from every used position.
Place overlandSearch(int kind, float radius, int tries);
// A place the site found itself (a search of its own, a cell of a level).
Place placeFound(std::function<Coord(SiteBuild& site)> find);

inline constexpr int overland = -1;  // a group's level: none, it lives on the overland
inline constexpr const char* noFlag = "";
inline constexpr int noHome = 0;
// The capacity: the number of members once the lists ran.
inline constexpr int memberCount = -1;

// What a few groups change of the default record.
struct GroupExtras {
    int scatter = 5;
    float spawnRadius = 25.0f;
    float despawnRadius = 30.0f;
    unsigned wealth = 10000;
};

// One row of a site's group table.
struct GroupRow {
    int id = 0;
    std::string name;
    int faction = neutralFaction;
    int kind = groupPassive;
    int level = overland;
    Place place = atZero;
    std::string flag = noFlag;  // the required quest flag
    int home = noHome;          // homeTargetId
    int capacity = 10;          // or memberCount
    GroupList members;
    GroupList offers;
    GroupExtras extras = {};
};

// ---------------------------------------------------------------- the build

class SiteBuild {
public:
    // site: the name the world's faults give (map/LevelWays.h).
    SiteBuild(Game& game, Random& rng, std::string site = "");
    SiteBuild(const SiteBuild&) = delete;
    SiteBuild& operator=(const SiteBuild&) = delete;

    Game& game() { return game_; }
    const Game& game() const { return game_; }
    Random& rng() { return rng_; }
    const RegionGrid& grid() const;
    // The difficulty bonus of the session.
    int bonus() const;
    // The working map, for a site's own steps between its rows.
    SimpleMap& map() { return map_; }

    // Rows in the order given.
    void buildLevels(const std::vector<LevelRow>& rows);
    void buildLevel(const LevelRow& row);
    // Changes the remap table between levels without building one.
    void setRemaps(const Remaps& remaps);

    void addGroups(const std::vector<GroupRow>& rows);
    void addGroup(const GroupRow& row);
    // The record of a row without handing it to the table.
    Group makeGroup(const GroupRow& row);

private:
    void storeLevel(const LevelRow& row);

    Game& game_;
    Random& rng_;
    std::string site_;
    SimpleMap map_;
};
