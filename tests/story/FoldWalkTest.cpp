// The fold-back walk offers a thing again only when its answer can have
// changed. A world walked that way and a copy whose every thing is offered
// in every pass must stay the same, pass by pass, while the hero walks away
// and back, changes level and teleports, things are seen, regrouped and
// killed, group records change and the things are saved and loaded.
#include "GroupFixture.h"

#include "entity/WorldRules.h"

#include <tuple>
#include <vector>

namespace {

// The session's adapter, counting the offers.
class CountingFold final : public GroupReturn {
public:
    explicit CountingFold(Game& game) : game_(game) {}
    FoldHint returnToGroup(Thing& thing, Coord hero) override
    {
        ++offers;
        FoldHint hint;
        game_.groupRules()->returnToGroup(game_, thing, hero, hint);
        return hint;
    }
    bool groupChanged(std::uint32_t group, GroupView& view) override
    {
        return game_.groupRules()->groupChanged(game_, group, view);
    }
    long offers = 0;

private:
    Game& game_;
};

using ThingRow = std::tuple<std::uint32_t, Coord, bool, std::uint32_t, std::uint32_t>;
using MemberRow = std::tuple<int, int, int, Coord>;

std::vector<ThingRow> thingRows(Game& g)
{
    std::vector<ThingRow> out;
    for (const auto& t : g.things()->list())
        out.emplace_back(t->typeId(), t->position(), t->isRemoved(), t->groupIndex(), t->idleTurns());
    return out;
}

std::vector<MemberRow> memberRows(Game& g)
{
    std::vector<MemberRow> out;
    for (int id = 1; id < GroupTable::slotCount; ++id)
        if (const Group* gr = g.groups()->byId(id)) {
            out.emplace_back(id, -1, int(gr->wealth), Coord());
            for (const GroupMember& m : gr->members) out.emplace_back(id, m.type, m.level, m.lastPosition);
        }
    return out;
}

class FoldWalk : public GroupFixture {
protected:
    void populate(Game& g)
    {
        Group near = makeGroup(20, Coord(44, 32, 0), 7, groupDen);
        for (int i = 0; i < 5; ++i) near.addMember(61, 3, 0, 15);
        g.addGroup(near);
        Group far = makeGroup(21, Coord(10, 10, 0), 7, groupDen);
        far.spawnRadius = 8.0f;
        far.despawnRadius = 12.0f;
        for (int i = 0; i < 3; ++i) far.addMember(63, 2, 0, 15);
        g.addGroup(far);
        Group dungeon = makeGroup(30, Coord(20, 20, 2), 7, groupDen);
        dungeon.levelId = 2;
        for (int i = 0; i < 4; ++i) dungeon.addMember(73, 4, 0, 15);
        g.addGroup(dungeon);
        Random rng;
        rng.seed(9);
        static constexpr int types[] = {290, 301, 61, 3, 323, 63};
        for (int i = 0; i < 60; ++i) {
            Thing* t = g.things()->create(types[i % 6], 1 + rng.randInt(4));
            t->inventory()->clear();
            t->setPosition(int(rng.randInt(64)), int(rng.randInt(64)), int(rng.randInt(4)) % 3 == 0 ? 1 : 0);
            t->setIdleTurns(rng.randInt(120));
            // Some name a group that is not there, or one of the table's.
            if (i % 10 == 7) t->setGroupIndex(999);
            if (i % 10 == 8) t->setGroupIndex(20);
        }
    }
    // One pass as the turn step makes it: the turn, the idle turns, the
    // group pass, then the fold-back walk.
    void pass(Game& g, bool scheduled, CountingFold& fold, long& plainOffers)
    {
        g.setTurn(g.turn() + 1);
        g.things()->runTurns(1, false);
        spawnGroupsNear(*g.groups(), g.player()->position());
        if (scheduled) {
            g.things()->visitGroupMembers(fold, g.player()->position());
        } else {
            const std::size_t n = g.things()->size();
            for (std::size_t i = 0; i < n; ++i) {
                Thing* t = g.things()->list()[i].get();
                if (t->isPresent()) {
                    ++plainOffers;
                    returnToGroup(*g.groups(), *t, g.player()->position());
                }
            }
        }
        g.things()->purgeRemoved();
    }
    // The changes of the script, made alike in both worlds.
    static void change(Game& g, int turn)
    {
        Thing* hero = g.player();
        auto nth = [&](std::size_t i) { return g.things()->list()[i % g.things()->size()].get(); };
        if (turn < 40) hero->setPosition(32 + turn / 2, 32, 0);       // away east
        else if (turn < 100) hero->setPosition(52 - (turn - 40) / 2, 32 - (turn - 40) / 4, 0);
        switch (turn) {
        case 45: nth(5)->markSeen(); nth(9)->markSeen(); break;
        case 50: nth(11)->setIdleTurns(400); nth(12)->setIdleTurns(400); break;
        case 55: nth(13)->setGroupIndex(21); nth(14)->setGroupIndex(0); break;
        case 60: nth(15)->vitality()->setCurrent(0); break;
        case 65: nth(16)->setPosition(2, 2, 0); break;
        case 100: hero->setPosition(20, 22, 2); break;          // down into the dungeon
        case 130: hero->setPosition(30, 30, 0); break;          // and out again
        case 150: g.groups()->byId(20)->despawnRadius = 4.0f; break;
        case 160: hero->setPosition(12, 10, 0); break;          // a teleport to group 21
        case 170: hero->setPosition(40, 40, 0); break;
        case 175: g.groups()->byId(30)->lastSpawnTurn = 0; break;
        case 180: *g.groups()->byId(21) = Group(); break;       // the group is gone
        case 200: hero->setPosition(20, 22, 2); break;
        case 240: hero->setPosition(31, 31, 1); break;
        case 300: hero->setPosition(32, 32, 0); break;
        default: break;
        }
        if (turn > 100 && turn < 130) hero->setPosition(20 + (turn - 100) % 5, 22, 2);
    }
    static void saveAndLoad(Game& g)
    {
        SaveWriter out("unused");
        ASSERT_TRUE(g.things()->save(out));
        SaveReader in;
        in.loadText(out.text());
        g.things()->clear();
        ASSERT_TRUE(g.things()->load(in));
        g.setPlayer(g.things()->findNthOfType(2, 0));
    }
};

TEST_F(FoldWalk, OfferingOnlyTheDueThingsChangesNothing)
{
    Game plain;
    setUpSession(plain);
    populate(game);
    populate(plain);
    CountingFold fold(game);
    CountingFold unused(plain);
    long plainOffers = 0;
    for (int turn = 1; turn <= 420; ++turn) {
        change(game, turn);
        change(plain, turn);
        if (turn == 210) {
            saveAndLoad(game);
            saveAndLoad(plain);
        }
        pass(game, true, fold, plainOffers);
        pass(plain, false, unused, plainOffers);
        ASSERT_EQ(thingRows(game), thingRows(plain)) << "turn " << turn;
        ASSERT_EQ(memberRows(game), memberRows(plain)) << "turn " << turn;
        for (int id : {20, 21, 30, 999, 0})
            ASSERT_EQ(game.groups()->countLiveCreatures(id), plain.groups()->countLiveCreatures(id)) << turn;
    }
    // The script did fold and make things, and the walk skipped most offers.
    EXPECT_GT(plainOffers, 0);
    EXPECT_LT(fold.offers * 3, plainOffers);
    hero = game.player();
}

} // namespace
