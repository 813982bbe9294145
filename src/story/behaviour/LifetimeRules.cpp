// Creatures that live only for a while or only in some places, and the
// healing rules.
#include "core/Random.h"
#include "entity/EffectKinds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "story/behaviour/Rules.h"

#include <vector>

namespace {

// Where the vanished go: no level at all.
constexpr Coord vanishedPlace(1, 1, -1);

} // namespace

// 54 (the wyrm's and the hydra's parts): gone once nothing stands east of
// them (where the head is).
RuleResult bodyPartVanishRule(RuleCall& c)
{
    if (!c.game.things()->findAt(c.P.add(1, 0, 0), kindCreature)) c.vanish(vanishedPlace);
    return RuleResult::decided;
}

// 63 (summoned creatures): gone when the summoning ends.
RuleResult summonedVanishRule(RuleCall& c)
{
    if (c.self.effects()->hasActive(effectSummoned)) return RuleResult::passed;
    c.vanish(vanishedPlace);
    return RuleResult::decided;
}

// 64 (acid): the mark counts its activations; it dries up between the 17th
// and the 26th.
RuleResult acidDryUpRule(RuleCall& c)
{
    const std::uint32_t old = c.self.equipMark();
    c.self.setEquipMark(old + 1);
    if (old > c.rng.randInt(10) + 15) c.vanish(vanishedPlace);
    return RuleResult::decided;
}

// 65 (skeletons): once the necromancer is dead they crumble, but never to
// death by this.
RuleResult skeletonCrumbleRule(RuleCall& c)
{
    if (c.game.world()->flag(flagNecromancerDead)) c.self.damage(50, false);
    return RuleResult::passed;
}

// 61 (Healhurt): everything within two cells on its level, itself and the
// hero too, is healed by 10; what is whole is first hurt by 100.
RuleResult healHurtRule(RuleCall& c)
{
    std::vector<Thing*> near;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            for (Thing* t : c.game.things()->thingsAt(c.P.add(dx, dy, 0)))
                if (t->isPresent()) near.push_back(t);
    for (Thing* t : near) {
        if (t->healthPercent() == 100) t->damage(100, false);
        t->heal(10);
    }
    return RuleResult::decided;
}

// 70 (animated armour): another such armour beside it heals it; the mark
// says whether one stands there. It never decides the turn.
RuleResult armourHealRule(RuleCall& c)
{
    c.self.setEquipMark(0);
    unsigned seen = 0;
    for (const auto& p : c.game.things()->list()) {
        Thing* t = p.get();
        // The type first: the walk passes every thing of the world.
        if (!t || t->typeId() != armor3Type || !t->isLive()) continue;
        if (t != &c.self && t->position().isWithinOne(c.P)) {
            c.self.setEquipMark(1);
            c.self.heal(10);
            break;
        }
        if (++seen == 10) break;
    }
    return RuleResult::passed;
}
