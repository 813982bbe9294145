// The world's turn after each hero action, and the story end check.
#include "game/Game.h"

#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"
#include "entity/FactionIds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "game/GroupIds.h"

namespace {

// Together with maxTimeStep this bounds one call: five passes of at most 5000 units cover at most
// 25000, and a hero whose timer is longer gets control back before it has run out.
constexpr int maxPasses = 5;
constexpr std::uint32_t maxTimeStep = 5000;

// The things' side of folding back: the things of the world are offered to
// the group rules.
class FoldBack final : public GroupReturn {
public:
    FoldBack(Game& game, GroupRules& rules) : game_(game), rules_(rules) {}
    FoldHint returnToGroup(Thing& thing, Coord heroPosition) override
    {
        // The rules fill the hint through a reference, so whatever they leave alone goes back with
        // its default value.
        FoldHint hint;
        rules_.returnToGroup(game_, thing, heroPosition, hint);
        return hint;
    }
    bool groupChanged(std::uint32_t group, GroupView& view) override { return rules_.groupChanged(game_, group, view); }

private:
    Game& game_;
    GroupRules& rules_;
};

} // namespace

// Runs the world in passes until the hero's own timer is the one that sets the step. Without a
// hero it returns at once with a pass count of 0.
void Game::runWorldTurn()
{
    world_.listener().closeAllDialogs();
    Thing* hero = player();
    lastPassCount_ = 0;
    if (!hero) return;
    // Death is tested here for a hero who died outside the passes and again after them for one
    // killed in them. Testing state_ keeps the message and the sound from repeating once the
    // session has ended.
    if (hero->isDead() && state_ != SessionState::Ended) {
        state_ = SessionState::Ended;
        message("You died.");
        playSound(soundDeath, -1, 0);
        world_.setTurn(world_.turn() + 1);
        return;
    }
    combatFx_.clear();
    ThingContainer& all = *things();
    for (int pass = 1; pass <= maxPasses; ++pass) {
        // The step is the shortest wait of all. With another thing due in 120 and the hero in 300,
        // dt is 120 and a further pass follows; once the hero's 180 is the minimum, h equals dt
        // and the loop ends.
        std::uint32_t dt = maxTimeStep;
        all.earliestCountdown(dt);
        const std::uint32_t h = hero->actionTimer()->countdown();
        if (h < dt) dt = h;
        world_.setTurn(world_.turn() + 1);
        if (world_.turn() % 8 == 0) sampleTerrain(int(world_.tileAt(hero->position())));
        // Whole division: a step of 5000 adds 500, and one below 10 adds nothing.
        world_.setWorldTime(world_.worldTime() + int(dt / 10));
        storyTimers();
        if (switchTurnD() != 0) all.advanceTime(dt);
        // The purge waits until the queued attacks are resolved: their
        // records point at the things.
        if (switchTurnE() != 0) all.runTurns(1, false);
        resolveAttacks();
        world_.soundCues()->tick();
        eventLogTick(eventLog_);
        if (groupRules_ && switchTurnC() != 0) groupRules_->runTurns(*this, *random());
        levelChanged_ = false;
        if (groupRules_) {
            FoldBack fold(*this, *groupRules_);
            all.visitGroupMembers(fold, hero->position());
        }
        all.purgeRemoved();
        lastPassCount_ = pass;
        if (h == dt) break;
    }
    if (hero->isDead() && state_ != SessionState::Ended) {
        state_ = SessionState::Ended;
        message("You died.");
        playSound(soundDeath, -1, 0);
    }
}

// Each threshold gets a fresh random delay on every pass until its flag is set, so an event may
// come early in its span and is certain after it. Because of the short circuit, a flag already set
// costs no draw.
void Game::storyTimers()
{
    Random& rng = *random();
    const int now = world_.worldTime();
    const int a = tuneWorldEventTimeA();
    bool skip = false;
    if (!world_.flag(flagMageAggression) && now > a + int(rng.randInt(400))) {
        world_.setFlag(flagMageAggression);
        if (world_.flag(flagCouncilFeedbackAlxasar))
            if (Group* council = groups_.byId(relemGroup)) council->wealth += 100;
        // The pass that starts the mages' aggression leaves the next two events for a later pass.
        skip = true;
    }
    if (!skip) {
        if (!world_.flag(flagMageEnvoyToSultan) && now > a + tuneWorldEventTimeB() + int(rng.randInt(400)))
            world_.setFlag(flagMageEnvoyToSultan);
        if (!world_.flag(flagBlackknightAppeared) && now > a + tuneWorldEventTimeC() + int(rng.randInt(400)))
            world_.setFlag(flagBlackknightAppeared);
    }
    // Drawn even when the orcs' flag is already set, unlike the delays above.
    int t = tuneWorldEventTimeD() + int(rng.randInt(4000));
    if (world_.flag(flagOrcTotemDestroyed)) t -= 5000;
    if (!world_.flag(flagOrcsAggression) && now > t) recordStartEvent();
    // The roll stands before the flee flag, so it goes on being drawn after that flag is set.
    if (world_.flag(flagOrcsAggression) && world_.flag(flagMageAggression) && world_.flag(flagBlackknightAppeared) &&
        rng.chancePerMille(3) && !world_.flag(flagCouncilMembersFlee)) {
        const Group* guards = groups_.byId(relemGuardGroupA);
        if (guards && !guards->isBusy(world_.turn())) world_.setFlag(flagCouncilMembersFlee);
    }
}

void Game::resolveAttacks()
{
    Thing* hero = player();
    AttackRecord record;
    int result = 0;
    bool painQueued = false;
    Random& rng = *random();
    while (attackQueue_.resolveNext(rng, combatFx_, record, result)) {
        // Testing hero as well keeps a record without an attacker from matching a missing hero.
        if (record.attacker == hero && hero) {
            if (hero->inventory()->slot(ThingContainer::weaponSlot)) world_.setFlag(flagUsedWeapons);
            if (switchTurnA() != 0) {
                switch (result) {
                case resultHitHard: playSound(soundHitGlancing, -1, 0); break;
                case resultHitMedium: playSound(soundHitSolid, -1, 0); break;
                case resultHitLight: playSound(soundHitCritical, -1, 0); break;
                case resultBlocked: playSound(soundBlocked, -1, 0); break;
                case resultEvaded: playSound(soundEvaded, -1, 0); break;
                case resultKilled:
                    playSound(soundHitCritical, -1, 0);
                    playSound(soundKillAfter, -1, 0);
                    break;
                default: break;
                }
            }
        } else if (record.target == hero && hero) {
            if (record.attacker && record.attacker->side() == mercenaryFaction) world_.setFlag(flagAttackedByMercs);
            // The 60 percent roll is drawn for every attack on a hero at 30 percent health or
            // less, whatever its result; painQueued then allows one cry per call.
            if (switchTurnB() != 0 && hero->healthPercent() <= 30 && !rng.chancePercent(60) &&
                (result == resultHitMedium || result == resultHitLight) && !painQueued) {
                const std::uint32_t delay = std::uint32_t(tuneTurnEventBase()) + rng.randInt(tuneTurnEventSpread());
                painQueued = true;
                queueSound(delay, heroIsFemale() ? soundPainFemale : soundPainMale, -1, 0);
            }
        }
    }
}

void Game::checkStoryEnd()
{
    // Recomputed on each call, so it clears again when both sources are clear; the flags below are
    // only ever set here.
    world_.setFlag(flagSultanAttack, world_.flag(flagSultanAssist) || world_.flag(flagSultanAggression));
    if (world_.flag(flagOrcTotemToldLie)) {
        world_.setFlag(flagOrcTotemTold);
        world_.setFlag(flagLied);
    }
    if (random()->chancePercent(1) && !world_.flag(flagPiratesUndead) && groups_.strengthLevel(torcuanGroup) == 0)
        world_.setFlag(flagPiratesUndead);
    if (world_.flag(flagMetXaschi)) world_.setFlag(flagMetFairy);
    if (world_.flag(flagOrvyTaken) || world_.flag(flagOrvyFreed) || world_.flag(flagBloodtreeDead) ||
        world_.flag(flagTerminallyEnslaved) || world_.flag(flagDrownedInDemon) || world_.flag(flagFairyStayWithThem)) {
        state_ = SessionState::Ended;
        message("The end.");
        world_.setTurn(world_.turn() + 1);
        lastDrawnTurn_ = 0;
    }
}
