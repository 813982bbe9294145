#include "GroupTurns.h"

#include "SaveBlocks.h"

#include "core/SaveStream.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/PathService.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"
#include "story/GroupTurn.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int side = 64;
const Coord heroStart(32, 32, 0);
constexpr int turnsAfterLoad = 4;

// A 64 by 64 plain overland and two plain levels below it; groups of every
// kind, most of them within reach of the hero.
struct TurnWorld {
    Game game;
    GroupTable made;

    TurnWorld()
    {
        for (int z : {0, 1, 2}) {
            SimpleMap& level = *game.worldMap()->levelMap(z);
            level.resize(side, side);
            level.fill(4);
        }
        game.groups()->reset(&game);
        game.setGroupRules(&storyGroupRules());
        *game.pathService() = PathService(game.worldMap());
        struct Made {
            int id;
            int kind;
            int faction;
            Coord at;
            int levelId;
        };
        const Made groups[] = {
            {1, groupStronghold, 1, Coord(30, 30, 0), -1},  {2, groupStronghold, 1, Coord(50, 12, 0), -1},
            {20, groupRoaming, 2, Coord(40, 35, 0), -1},    {70, groupEnvoy, 5, Coord(12, 50, 0), -1},
            {218, groupDen, 15, Coord(0, 0, 0), 0},         {236, groupIngredientSpot, 15, Coord(36, 28, 0), -1},
            {270, groupArmy, 3, Coord(10, 10, 0), -1},      {271, groupArmyEveryTurn, 4, Coord(55, 55, 0), -1},
            {281, groupDen, 8, Coord(33, 34, 0), -1},       {285, groupPassive, 6, Coord(28, 36, 0), -1},
        };
        for (const Made& m : groups) {
            Group g(0, m.at.x, m.at.y, m.at.z, 5, 25.0f, 30.0f);
            g.id = m.id;
            g.kind = m.kind;
            g.faction = m.faction;
            g.levelId = m.levelId;
            g.wealth = 5000;
            g.addMember(13, 2, 0, ownFaction);
            g.addMember(124, 3, 0, 3);
            g.addOffer(13, 300, 2, 0, ownFaction);
            g.addOffer(124, 500, 4, 0, ownFaction);
            if (m.id == 70) g.homeTargetId = 2;
            if (m.id == 270) g.targetId = 1;
            game.addGroup(g);
        }
        made = *game.groups();
        restore();
    }

    // The world as it was made: its groups, the clock and the generator at
    // their start, no flags, and the hero alone in it. A hero that the turns
    // left as he was made stays (making him anew looks over his whole view);
    // one that was hurt, moved or touched by an effect is made anew.
    void restore()
    {
        *game.groups() = made;
        *game.questFlags() = QuestFlags();
        game.eventLog()->clear();
        game.setTurn(1);
        game.setWorldTime(0);
        game.random()->seed(5);
        game.setState(SessionState::Playing);
        Thing* hero = game.player();
        const bool asMade = hero && !hero->isRemoved() && hero->position() == heroStart && hero->effects()->empty() &&
                            hero->vitality()->current() == hero->vitality()->maximum() &&
                            hero->actionTimer()->countdown() == heroCountdown;
        if (asMade) {
            std::vector<Thing*> others;
            for (const auto& t : game.things()->list())
                if (t && t.get() != hero) others.push_back(t.get());
            for (Thing* t : others) game.things()->remove(t);
            return;
        }
        game.setPlayer(nullptr);
        game.things()->clear();
        hero = game.things()->create(heroType, 1);
        hero->setSide(1);
        hero->setPosition(heroStart);
        game.setPlayer(hero);
        heroCountdown = hero->actionTimer()->countdown();
    }
    unsigned heroCountdown = 0;
};

TurnWorld& world()
{
    static TurnWorld w;
    return w;
}

std::string savedGroups(const GroupTable& table)
{
    SaveWriter out("unused");
    table.save(out);
    return out.text();
}

bool loadGroups(GroupTable& table, const std::string& text)
{
    SaveReader in;
    in.loadText(text);
    return table.load(in) && in.good();
}

} // namespace

void prepareGroupTurns()
{
    prepareSaveBlocks();
    initTileTypes();
    world();
}

std::string groupTurnsFault(const std::string& text)
{
    prepareGroupTurns();
    TurnWorld& w = world();
    w.restore();
    if (!loadGroups(*w.game.groups(), text)) return std::string();
    for (int i = 0; i < turnsAfterLoad && w.game.state() == SessionState::Playing; ++i)
        w.game.perform(actionWait, nullptr, Coord());
    // What the turns made of the table is a block that loads again, over
    // the groups as made, to the same text.
    const std::string played = savedGroups(*w.game.groups());
    GroupTable again = w.made;
    if (!loadGroups(again, played)) return "the table after the turns saves what it cannot load";
    if (savedGroups(again) != played) return "the table after the turns loads and saves differently";
    return std::string();
}

std::vector<std::string> groupTurnSeeds()
{
    prepareGroupTurns();
    TurnWorld& w = world();
    w.restore();
    std::vector<std::string> seeds{savedGroups(*w.game.groups())};
    for (int id : {1, 20, 236, 270, 281}) {
        Group* g = w.game.groups()->byId(id);
        g->position = heroStart.add(id % 7 - 3, id % 5 - 2, 0);
        for (int i = 0; i < 6; ++i) g->addMember(124 + i % 3, 2 + i, 0, i % 2 ? ownFaction : 3);
        g->members.back().lastPosition = heroStart.add(4, 4, 0);
    }
    seeds.push_back(savedGroups(*w.game.groups()));
    w.restore();
    return seeds;
}
