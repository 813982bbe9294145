/*
 * Turns the gathered facts into one number: the alliance's share is settled first, then bosses,
 * level, recipes and places add to it, and the difficulty multiplies the whole sum last.
 */
#include "game/Score.h"

#include "game/Difficulty.h"
#include "entity/QuestFlagIndex.h"
#include "entity/QuestFlags.h"

std::uint32_t finalScore(const ScoreFacts& facts)
{
    const QuestFlags empty;
    const QuestFlags& flags = facts.questFlags ? *facts.questFlags : empty;
    if (flags.at(flagCheated)) return 0;

    const std::uint32_t a = facts.allianceStrength;
    // 19.5 points per unit of strength, rounded down: 3 gives 57 + 1 = 58.
    std::uint32_t s = 19u * a + a / 2u;
    if (flags.at(flagOrvyTaken) || flags.at(flagOrvyFreed) || flags.at(flagBloodtreeDead))
        s += 3750u;
    else
        s = 0;
    for (int boss : {flagMageDead, flagNecromancerDead, flagShamanDead})
        if (flags.at(boss)) s += 2100u;
    s += 16u * facts.heroLevel;
    s += 7u * facts.knownRecipes;
    s += 17u * facts.discoveredLocations;
    if (facts.difficulty == Difficulty::medium) s *= 2u;
    else if (facts.difficulty == Difficulty::hard) s *= 4u;
    return s;
}
