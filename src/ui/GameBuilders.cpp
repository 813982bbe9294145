/*
 * Carries out the session's building steps: some hand over to the overland generator, the garrison
 * set and the story rules, two make their groups here, and the unfinished ones print their name
 * once. Results go into the Game or the grids passed in, and the class adds no data of its own.
 * The groups from createAntColonies wait for the garrison set that buildGarrisons attaches, and
 * resetGroups removes that set again and installs the story's rules.
 */
#include "ui/GameBuilders.h"

#include "game/Game.h"
#include "game/Locations.h"
#include "sites/levels/RandomCaves.h"
#include "story/Garrison.h"
#include "story/GroupTurn.h"
#include "story/behaviour/StoryBehaviourRules.h"
#include "worldgen/Overland.h"
#include "worldgen/WorldBuild.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// The builders still to come: each does nothing, and says so once per run.
void notBuiltYet(const char* builder)
{
    static std::set<std::string> told;
    if (told.insert(builder).second) std::printf("not built yet: %s\n", builder);
}

// The ant colonies' levels are diamond caves.
class DiamondCaves final : public ColonyCaveBuilder {
public:
    void buildColonyCave(SimpleMap& map, Random& rng, int floorKind, int upLevel, int downLevel) override
    {
        buildDiamondCave(&map, &rng, floorKind, upLevel, downLevel);
    }
};

DiamondCaves& diamondCaves()
{
    // Static, so the reference handed to the garrison set outlives the call.
    static DiamondCaves caves;
    return caves;
}

} // namespace

GameBuilders& gameBuilders()
{
    static GameBuilders builders;
    return builders;
}

bool GameBuilders::generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen)
{
    OverlandContext ctx;
    ctx.worldSeed = game.worldSeed();
    return ::generateWorld(grid, world, gen, ctx);
}

bool GameBuilders::checkWorldSites(const RegionGrid& grid) { return ::checkWorldSites(grid); }

// The leading :: reaches the free function; the bare name would find this member and call itself
// without end.
unsigned GameBuilders::nextWorldSeed(unsigned seed) { return ::nextWorldSeed(seed); }

// The generator is not drawn from here. A body that draws from it changes what later steps get
// from the same generator.
void GameBuilders::placeObeliskQuestSites(Game&, Random&) { notBuiltYet("placeObeliskQuestSites"); }
void GameBuilders::placeOrcs(Game&, Random&) { notBuiltYet("placeOrcs"); }
void GameBuilders::placeMageTowerAndMercenaries(Game&, Random&) { notBuiltYet("placeMageTowerAndMercenaries"); }
void GameBuilders::placeCultists(Game&, Random&) { notBuiltYet("placeCultists"); }
void GameBuilders::placeUndead(Game&, Random&) { notBuiltYet("placeUndead"); }
void GameBuilders::createCavesAndLairs(Game&, Random&) { notBuiltYet("createCavesAndLairs"); }
void GameBuilders::createNamedPlaces(Game&, Random&) { notBuiltYet("createNamedPlaces"); }
void GameBuilders::createAntColonies(Game& game, Random&)
{
    // The group at each hole and the three groups of its levels; the
    // garrisons place and fill them.
    for (int colony = 0; colony < 3; ++colony) {
        for (int i = 0; i < 4; ++i) {
            Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
            // Colony 0 gets ids 217 to 220, colony 1 223 to 226, colony 2 229 to 232.
            g.id = 217 + 6 * colony + i;
            g.name = i == 0 ? "Ant colony" : "Ants Dungeon 1";
            g.faction = 11;
            g.position = Coord(-1, -1, 0);
            // The group at the hole keeps its default level. The others get 98 to 100, 103 to 105
            // and 108 to 110, colony by colony.
            if (i > 0) g.levelId = 98 + 5 * colony + i - 1;
            game.addGroup(g);
        }
    }
}

void GameBuilders::buildGarrisons(Game& game, Random& gen)
{
    // The game takes ownership; resetGroups later drops the set by passing null.
    game.setGarrisons(std::make_unique<GarrisonSet>(game, gen, diamondCaves()));
}

void GameBuilders::createRandomEncounter(Game& game, Random&)
{
    Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
    g.id = 281;
    g.name = "Random Encounter";
    g.position = Coord(-1, -1, 0);
    g.kind = groupRoaming;
    g.scatter = 3;
    g.spawnRadius = 12.0f;
    g.wealth = 130 - 70;
    g.addMember(87, 1, 0, 8);
    game.addGroup(g);
}
void GameBuilders::createBeastBands(Game&, Random&, bool) { notBuiltYet("createBeastBands"); }
void GameBuilders::createTentacleBands(Game&, Random&, bool) { notBuiltYet("createTentacleBands"); }
void GameBuilders::createIngredientSpots(Game&, Random&, bool) { notBuiltYet("createIngredientSpots"); }
void GameBuilders::createGoblinBands(Game&, Random&, bool) { notBuiltYet("createGoblinBands"); }
void GameBuilders::resetGroups(Game& game)
{
    game.groups()->reset(&game);
    game.eventLog()->clear();
    game.setGarrisons(nullptr);
    game.setGroupRules(&storyGroupRules());
    game.setBehaviourRules(&storyBehaviourRules());
}

void GameBuilders::spawnGroupsNear(Game& game, Coord heroPosition) { storyGroupRules().spawnNear(game, heroPosition); }

unsigned GameBuilders::allianceStrength(const Game& game) const { return unsigned(game.groups()->allianceStrength()); }

unsigned GameBuilders::discoveredLocations(const Game& game) const
{
    return unsigned(countDiscoveredLocations(game));
}

// The quest log comes with the story: until then its block is empty in the
// file, and nothing is read for it.
bool GameBuilders::saveStoryBlock(StoryBlock, const Game&, SaveWriter&) const { return true; }

// Reads nothing because saveStoryBlock writes nothing. The two have to change together, or the
// reader would stand at the wrong place for whatever follows.
bool GameBuilders::loadStoryBlock(StoryBlock, Game&, SaveReader&) { return true; }
