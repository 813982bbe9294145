// One turn of a creature's status effects: the records run down, and some
// act on their owner. Every draw is the process-wide generator's.
#include "core/Random.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "entity/EffectKinds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/SpellIds.h"
#include "entity/Thing.h"
#include "entity/World.h"
#include "game/Game.h"

namespace {

// Stops at zero, because the dark cloud may call this twice in a turn whose count the tick has
// already lowered.
void dropTurn(EffectRecord& r)
{
    if (r.turnsLeft > 0) --r.turnsLeft;
}

// The damage comes first and in every case. After that a moving owner may shake the drain off
// sooner, while one who stood still may pass it on to a neighbour.
void drainTurn(Thing& owner, EffectRecord& r, Random& g)
{
    owner.damage(10, false);
    if (owner.position() != owner.previousPosition()) {
        // The test for more than 1 keeps the subtraction from going below zero: 2 becomes 0, and 1
        // stays as it is.
        if (g.chancePercent(70) && r.turnsLeft > 1) r.turnsLeft -= 2;
        return;
    }
    if (g.chancePercent(60)) return;
    // Each part is -1 or 0: the drain only spreads north and west.
    const int dx = int(g.randInt(2)) - 1;
    const int dy = int(g.randInt(2)) - 1;
    // The owner's own cell is no target. One of the four draws ends here, so a neighbouring cell
    // is tried on 0.4 x 3/4, or 30 percent, of the turns spent standing.
    if (dx == 0 && dy == 0) return;
    World* world = owner.world();
    if (!world) return;
    if (Thing* next = world->things()->findAt(owner.position().add(dx, dy, 0), kindCreature))
        world->spells().hitByEnslavement(*next, g, spellDrain, 100);
}

} // namespace

// Does at most one thing per call, the first that applies: note a recovery, seal the enslavement,
// punish a long time without a kill, or reward a recently visited place.
void Game::enslavementTurn(Thing& owner, Random& g)
{
    World* world = &world_;
    // One turn in a hundred something happens.
    if (g.randInt(unsigned(tuneEffectF())) != 5) return;
    const unsigned health = owner.healthPercent();
    if (health > 70) {
        // The branch below needs this flag: health must have been seen above 70 percent once
        // before a fall under the limit can be final.
        world->setFlag(flagEnslaveRecovered);
        return;
    }
    if (world->flag(flagEnslaveRecovered) && health < unsigned(tuneEffectLimit())) {
        playSound(soundEnslaved, -1, 0);
        world->setFlag(flagTerminallyEnslaved);
        return;
    }
    // The second draw happens only when the last kill is long enough ago, so the number of draws
    // per turn varies.
    if (world->turn() > owner.lastKillTurn() + unsigned(tuneEffectE()) && g.randInt(unsigned(tuneEffectC())) == 0) {
        owner.damage(unsigned(tuneEffectD()), false);
        message("You need to kill.");
        return;
    }
    if (world->recentlyVisited(owner.position()) && g.randInt(unsigned(tuneEffectA())) == 0) {
        owner.heal(unsigned(tuneEffectB()));
        message("That feels good.");
    }
}

// Runs after the tick has lowered the count, so a case that writes turnsLeft sets the value that
// the next tick finds.
void Game::effectTurn(Thing& owner, EffectRecord& r)
{
    Random& g = *globalRandom();
    switch (r.kind) {
    case effectStun: owner.forgetAttackers(); break;
    case effectSlow:
        // The action timer decides how long the slowness lasts; once it is no longer slowed, the
        // record is cut short.
        if (!owner.actionTimer()->isSlowed()) r.turnsLeft = 1;
        break;
    case effectDarkcloud: {
        // It wears off only while the owner moves, faster going south.
        const Coord prev = owner.previousPosition();
        if (owner.position() == prev) break;
        // These losses come on top of the turn the tick took. While enough turns remain, a step to
        // a larger y costs 0.50 + 0.55 = 1.05 extra turns on average, other moves 0.50.
        if (g.chancePercent(50)) dropTurn(r);
        if (prev.y < owner.position().y && g.chancePercent(55)) dropTurn(r);
        break;
    }
    case effectDrain: drainTurn(owner, r, g); break;
    case effectSoothe:
        owner.alarm()->calmTo7();
        // Tested after the calming, so only an alarm still above 40 ends the effect.
        if (owner.alarm()->value() > 40) r.turnsLeft = 0;
        break;
    case effectRegeneration: owner.heal(9); break;
    case effectSpeed:
        if (!owner.actionTimer()->isHasted()) r.turnsLeft = 0;
        break;
    case effectEnslave: enslavementTurn(owner, g); break;
    case effectSatiated: owner.heal(1); break;
    case effectFulgurite: {
        // The remaining turns double as the pool number, so as the count falls the pools are
        // charged one per turn, from the highest down. Counts of poolCount or more do nothing yet.
        const int pool = int(r.turnsLeft);
        if (pool >= ThingContainer::poolCount) break;
        ThingContainer& pack = *owner.inventory();
        // An even pool is given 1 and an odd one 2: a pool of 4 gets 1, a pool of 5 gets 2.
        pack.addCharges(pool, pack.charges(pool) % 2 == 0 ? 1 : 2, false);
        break;
    }
    case effectHope:
        if (g.randInt(8) == 2) owner.heal(2);
        break;
    case effectDespair:
        if (g.randInt(8) == 2) owner.damage(2, false);
        break;
    case effectRoots: owner.damage(15, false); break;
    default: break;
    }
}

void Game::tickEffects(EffectList& effects, unsigned, Thing& owner)
{
    if (effects.empty()) return;
    bool anyActive = false;
    for (EffectRecord& r : effects.records()) {
        if (!r.isActive()) continue;
        anyActive = true;
        // Lowered first: a record of n turns acts n - 1 times.
        --r.turnsLeft;
        effectTurn(owner, r);
    }
    // A list whose last record runs out in this pass is cleared by the next one. Clearing after
    // the loop keeps the record references valid inside it.
    if (!anyActive) effects.clear();
}
