// The session asks the behaviour rules it was given for every creature that
// is due; the rules can be replaced while the game runs, follow the session
// when it is replaced, and the program's start installs the story's.
#include "BehaviourFixture.h"

#include "core/Random.h"

#include <vector>

namespace {

class RecordingRules final : public BehaviourRules {
public:
    struct Call {
        Game* game;
        Thing* creature;
        int code;
    };
    int runBehaviourRule(Game& game, Thing& creature, Random&, BehaviourCode code) override
    {
        calls.push_back({&game, &creature, int(code)});
        return int(code) == decideAt ? 0 : 1;
    }
    std::vector<Call> calls;
    int decideAt = 0;
};

// The story's rules, counting the strikes they decide.
class CountingStrikes final : public BehaviourRules {
public:
    int runBehaviourRule(Game& game, Thing& creature, Random& rng, BehaviourCode code) override
    {
        const int result = storyBehaviourRules().runBehaviourRule(game, creature, rng, code);
        if (result == 0 && creature.goalCode() == actionAttack) ++strikes;
        return result;
    }
    int strikes = 0;
};

class BehaviourSeam : public BehaviourFixture {};

TEST_F(BehaviourSeam, DueCreaturesRunTheirListThroughTheRulesOfTheirSession)
{
    RecordingRules rules;
    rules.decideAt = 15;
    game.setBehaviourRules(&rules);
    // A wolf's list: 8, 10, 15, 23, 30, 30, 2.
    Thing* wolf = creature(61, Coord(50, 50, 0), 7);
    for (int i = 0; i < 3; ++i) game.perform(actionWait, nullptr, Coord());
    ASSERT_FALSE(rules.calls.empty());
    ASSERT_EQ(rules.calls.size() % 3, 0u);
    const int list[] = {8, 10, 15};
    for (std::size_t i = 0; i < rules.calls.size(); ++i) {
        EXPECT_EQ(rules.calls[i].game, &game);
        EXPECT_EQ(rules.calls[i].creature, wolf);
        EXPECT_EQ(rules.calls[i].code, list[i % 3]);
    }

    // Taken away while the game runs: the creatures stand still.
    rules.calls.clear();
    game.setBehaviourRules(nullptr);
    for (int i = 0; i < 3; ++i) game.perform(actionWait, nullptr, Coord());
    EXPECT_TRUE(rules.calls.empty());

    // A session made from another takes its rules along; a session replaced
    // by a fresh one keeps the rules it was given, as the group rules do.
    game.setBehaviourRules(&rules);
    Game other(std::move(game));
    EXPECT_EQ(other.behaviourRules(), &rules);
    other = Game();
    EXPECT_EQ(other.behaviourRules(), &rules);
}

TEST_F(BehaviourSeam, ACreatureAttackedByTheHeroStrikesBackBesideHim)
{
    globalRandom()->seed(12);
    CountingStrikes rules;
    game.setBehaviourRules(&rules);
    Thing* wolf = creature(61, Coord(33, 32, 0), 7, 3);
    attackedBy(wolf, hero);
    for (int i = 0; i < 10 && wolf->isLive(); ++i) {
        hero->vitality()->refill();
        game.setState(SessionState::Playing);
        game.perform(actionWait, nullptr, Coord());
    }
    EXPECT_GT(rules.strikes, 0);
}

} // namespace
