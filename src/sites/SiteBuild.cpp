/*
 * Turns a site's level and group rows into stored levels and group records. Level rows pass one
 * after another through a single working map, so remaps carry over from row to row unless a row
 * clears them or starts a fresh map. Group rows hold closures that do nothing until makeGroup runs
 * them with the site and the half-built group; that is when levels are resolved, places found and
 * random draws taken. Rows and steps must therefore keep their order for a seed to give the same
 * world.
 */
#include "sites/SiteBuild.h"

#include "game/Game.h"
#include "map/LevelWays.h"
#include "map/MapScans.h"
#include "map/MetaMap2.h"
#include "map/Painting.h"
#include "sites/OverlandSearch.h"

#include <memory>
#include <utility>

// ---------------------------------------------------------------- levels

Remaps Remaps::cleared(std::initializer_list<std::pair<unsigned, int>> list)
{
    Remaps r(list);
    r.start = Start::clear;
    return r;
}

Remaps Remaps::fresh(std::initializer_list<std::pair<unsigned, int>> list)
{
    Remaps r(list);
    r.start = Start::freshMap;
    return r;
}

// The search waits until the call runs, on the map the builder has just filled. When no cell
// matches, the inside test stops it before tagging. On a width of 39, a cell at x 10 is mirrored
// at 28, while one at x 19 is its own mirror.
LevelCall tagFirstTileAndMirror(int kind, int tag)
{
    return [kind, tag](SimpleMap& map, Random&, const Game&) {
        const Coord c = findFirstTile(map, kind);
        if (!map.isInside(c.x, c.y, 0)) return;
        map.addTag(tag, Coord(c.x, c.y, 0));
        map.addTag(tag, Coord(int(map.width()) - 1 - c.x, c.y, 0));
    };
}

SiteBuild::SiteBuild(Game& game, Random& rng, std::string site) : game_(game), rng_(rng), site_(std::move(site)) {}

const RegionGrid& SiteBuild::grid() const { return *game_.regionGrid(); }

int SiteBuild::bonus() const { return game_.difficultyBonus(); }

// Emptying the table or replacing the map comes before the pairs are written, otherwise the new
// pairs would be lost with the old ones. With keep, the pairs are added to what is there.
void SiteBuild::setRemaps(const Remaps& remaps)
{
    if (remaps.start == Remaps::Start::clear) map_.clearRemap();
    if (remaps.start == Remaps::Start::freshMap) map_ = SimpleMap();
    for (auto [from, to] : remaps.pairs) map_.setRemap(from, to);
}

void SiteBuild::buildLevels(const std::vector<LevelRow>& rows)
{
    for (const LevelRow& row : rows) buildLevel(row);
}

void SiteBuild::buildLevel(const LevelRow& row)
{
    // A fresh map is made before the size is compared, so that it is sized.
    if (row.remaps.start == Remaps::Start::freshMap) map_ = SimpleMap();
    if (map_.width() != row.size.width || map_.height() != row.size.height)
        map_.resize(row.size.width, row.size.height);
    // The fresh map already exists and has its size by now; passing freshMap on would make
    // setRemaps replace it with an unsized one, so the copy is set to keep.
    Remaps rest = row.remaps;
    if (rest.start == Remaps::Start::freshMap) rest.start = Remaps::Start::keep;
    setRemaps(rest);
    // The second values are filled before the builder runs, so whatever the builder or the
    // features write there stays.
    if (row.variants == Variants::zero)
        fillSecond(map_, 0);
    else
        fillSecondRandom(map_, game_.worldSeed(), row.level);
    // Calling an empty std::function throws, so a row may leave out its builder or its features.
    if (row.build) row.build(map_, rng_, game_);
    if (row.features) row.features(map_, rng_, game_);
    storeLevel(row);
}

void SiteBuild::storeLevel(const LevelRow& row)
{
    LevelWays ways;
    // Unused links are -1 and are dropped, but 0 is a real destination: to(0, 59) holds 0, 59 and
    // -1 and passes on 0 and 59.
    for (int link : row.check.links)
        if (link >= 0) ways.links.push_back(link);
    if (row.check.rule == WayCheck::Rule::exactly) ways.exactCount = row.check.portals;
    ways.needsSome = row.check.rule == WayCheck::Rule::some;
    // A failed working map is not stored: its failure becomes the world's.
    // The check follows the store, so a level that fails it is kept.
    storeCheckedLevel(*game_.worldMap(), map_, row.level, ways, site_);
}

// ---------------------------------------------------------------- groups

int MemberLevel::resolve(const SiteBuild& site) const { return plusBonus ? base + site.bonus() : base; }

// The new step owns a copy of the function, so it outlives the step it was made from. A step that
// draws does so afresh on each round, and n of 0 does nothing.
GroupStep GroupStep::times(int n) const
{
    auto once = run;
    return {[once, n](SiteBuild& site, Group& group) {
        for (int i = 0; i < n; ++i) once(site, group);
    }};
}

// The level is resolved when the step runs, since the difficulty bonus comes from the site and is
// not known while the table is written.
GroupStep member(int type, MemberLevel level, int spot, int faction)
{
    return {[=](SiteBuild& site, Group& group) { group.addMember(type, level.resolve(site), spot, faction); }};
}

GroupStep offer(int type, int price, MemberLevel level, int spot, int faction)
{
    return {[=](SiteBuild& site, Group& group) { group.addOffer(type, price, level.resolve(site), spot, faction); }};
}

GroupStep bones(int count)
{
    return {[count](SiteBuild& site, Group& group) { addBoneMembers(group, site.rng(), count); }};
}

namespace {

using ListFunction = void (*)(Group&, Random&, int, int, ListOffers);

// Shared shape of the four member-list steps, which differ only in the function they pass in.
GroupStep family(ListFunction add, MemberLevel base, int count, ListOffers offers)
{
    return {[=](SiteBuild& site, Group& group) { add(group, site.rng(), base.resolve(site), count, offers); }};
}

void runList(const GroupList& list, SiteBuild& site, Group& group)
{
    for (const GroupStep& step : list)
        if (step.run) step.run(site, group);
}

} // namespace

GroupStep cultists(MemberLevel base, int count, ListOffers offers)
{
    return family(addCultistMembers, base, count, offers);
}

GroupStep enslaved(MemberLevel base, int count, ListOffers offers)
{
    return family(addEnslavedMembers, base, count, offers);
}

GroupStep apprentices(MemberLevel base, int count, ListOffers offers)
{
    return family(addApprenticeMembers, base, count, offers);
}

GroupStep mercenaries(MemberLevel base, int count, ListOffers offers)
{
    return family(addMercenaryMembers, base, count, offers);
}

GroupStep townOffers()
{
    return {[](SiteBuild&, Group& group) { addTownOffers(group); }};
}

GroupStep refugeeOffers()
{
    return {[](SiteBuild&, Group& group) { addRefugeeOffers(group); }};
}

// The coin is flipped even when the chosen list is empty, and only the chosen list's own draws are
// taken, so the flip also decides how far the generator moves.
GroupStep onCoin(GroupList whenTrue, GroupList otherwise)
{
    return {[whenTrue = std::move(whenTrue), otherwise = std::move(otherwise)](SiteBuild& site, Group& group) {
        runList(site.rng().coinFlip() ? whenTrue : otherwise, site, group);
    }};
}

GroupStep onDraw(unsigned n, unsigned value, GroupList list)
{
    return {[n, value, list = std::move(list)](SiteBuild& site, Group& group) {
        if (site.rng().randInt(n) == value) runList(list, site, group);
    }};
}

GroupStep draw(std::function<void(SiteBuild& site, Group& group)> steps) { return {std::move(steps)}; }

const Place atZero{[](SiteBuild&) { return Coord(0, 0, 0); }};
const Place offMap{[](SiteBuild&) { return Coord(-1, -1, 0); }};

// The anchor is a pointer to a member, read only when the group is made: with an anchor at (100,
// 40), offsets of 5 and 5 give (105, 45).
Place anchor(Coord RegionGrid::*which, int dx, int dy)
{
    return {[which, dx, dy](SiteBuild& site) { return (site.grid().*which).add(dx, dy, 0); }};
}

Place overlandSearch(int kind, float radius, int tries)
{
    return {[=](SiteBuild& site) { return searchOverland(site.game(), site.rng(), kind, radius, tries); }};
}

Place placeFound(std::function<Coord(SiteBuild& site)> find) { return {std::move(find)}; }

Group SiteBuild::makeGroup(const GroupRow& row)
{
    Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
    g.id = row.id;
    g.faction = row.faction;
    g.kind = row.kind;
    g.name = row.name;
    g.scatter = row.extras.scatter;
    g.spawnRadius = row.extras.spawnRadius;
    g.despawnRadius = row.extras.despawnRadius;
    g.wealth = row.extras.wealth;
    g.requiredFlag = row.flag;
    g.homeTargetId = row.home;
    // A search draws here, ahead of the draws of the members and offers; moving this below the
    // lists would change what a seed gives.
    if (row.place.find) g.position = row.place.find(*this);
    g.levelId = row.level;
    if (row.capacity != memberCount) g.capacity = row.capacity;
    runList(row.members, *this, g);
    runList(row.offers, *this, g);
    // Counted only after both lists, because a step in the offer list may add members too. Until
    // then the constructor's capacity stands, so the marker -1 never reaches the record.
    if (row.capacity == memberCount) g.capacity = int(g.members.size());
    return g;
}

void SiteBuild::addGroup(const GroupRow& row) { game_.addGroup(makeGroup(row)); }

// Each group is handed to the game before the next one is made, so a later row's place search runs
// with the earlier groups already added.
void SiteBuild::addGroups(const std::vector<GroupRow>& rows)
{
    for (const GroupRow& row : rows) addGroup(row);
}
