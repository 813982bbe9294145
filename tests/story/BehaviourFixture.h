#pragma once
// The behaviour rules on the small session of the group tests: creatures
// made by hand on the plain levels, the story's rules installed, and
// generators chosen so that a rule's own draws come out as a case needs.
#include "GroupFixture.h"

#include "../entity/PlacedThing.h"

#include "core/Random.h"
#include "story/behaviour/StoryBehaviourRules.h"

#include <array>

class BehaviourFixture : public GroupFixture {
protected:
    void SetUp() override
    {
        GroupFixture::SetUp();
        game.setBehaviourRules(&storyBehaviourRules());
        // The process-wide generator rolls what a made creature is (its
        // hit points among it) and otherwise starts from the clock.
        globalRandom()->seed(17);
    }

    Thing* creature(int type, Coord at, int side = 3, unsigned level = 5)
    {
        return placedThing(*game.things(), type, level, at, side);
    }
    // The creature remembers the attacker, as after a blow.
    static void attackedBy(Thing* creature, Thing* attacker) { creature->rememberAttacker(attacker->id(), 10); }

    // A generator whose next draws make wanted true (tried on a copy).
    template <class Wanted> static Random drawing(Wanted wanted)
    {
        for (unsigned seed = 1; seed < 200000; ++seed) {
            Random r;
            r.seed(seed);
            Random probe = r;
            if (wanted(probe)) return r;
        }
        ADD_FAILURE() << "no seed gives the draws";
        return Random();
    }
    static Random anyDraws()
    {
        Random r;
        r.seed(1);
        return r;
    }

    int run(Thing* t, BehaviourCode code, Random rng) { return runBehaviourRule(game, *t, rng, code); }
    int run(Thing* t, BehaviourCode code) { return run(t, code, anyDraws()); }

    // The one-square step of a move code; none for any other code.
    static Coord stepOf(std::uint32_t code)
    {
        static constexpr std::array<Coord, 8> steps = {Coord(-1, -1, 0), Coord(0, -1, 0), Coord(1, -1, 0),
                                                       Coord(-1, 0, 0),  Coord(1, 0, 0),  Coord(-1, 1, 0),
                                                       Coord(0, 1, 0),   Coord(1, 1, 0)};
        return code >= 5 && code <= 12 ? steps[code - 5] : Coord(0, 0, 0);
    }
    // A way on level from to level to at the cell, and one back on level to.
    void way(Coord at, int to, Coord back)
    {
        constexpr unsigned holeKind = 124;
        game.worldMap()->set(at.x, at.y, at.z, holeKind);
        game.worldMap()->setSecond(at.x, at.y, at.z, unsigned(to));
        game.worldMap()->set(back.x, back.y, to, holeKind);
        game.worldMap()->setSecond(back.x, back.y, to, unsigned(at.z));
    }
    void tile(Coord at, unsigned kind) { game.worldMap()->set(at.x, at.y, at.z, kind); }
};
