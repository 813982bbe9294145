#pragma once
// The questions that things ask of the rules above their own library. The
// session (game) implements them, and later the story; a world cannot be made
// without them, so a rule nobody implemented fails the build instead of
// silently doing nothing. Tests implement them as small recorders.
#include "core/Coord.h"
#include "entity/ActionCodes.h"
#include "entity/BehaviourCode.h"
#include "entity/FoldHint.h"

#include <cstdint>

class EffectList;
class Random;
class Thing;

using ImageHandle = int;

// What the session answers for the things of its world.
class SessionRules {
public:
    virtual ~SessionRules() = default;
    // The action executor: the creature (null for the hero) carries out the
    // action code toward the goal.
    virtual void act(ActionCode code, Thing* actor, Coord goal) = 0;
    // A dropped item goes from its owner to the ground, with the skull's
    // scripted texts.
    virtual void skullEvent(Thing& owner, Thing& item, int flag) = 0;
    // True when the recipe that the item type teaches was new and is now
    // known.
    virtual bool learnRecipe(int itemType) = 0;
    // The hero's body image.
    virtual ImageHandle heroImage() const = 0;

protected:
    SessionRules() = default;
    SessionRules(const SessionRules&) = default;
    SessionRules& operator=(const SessionRules&) = default;
};

// The spell and effect rules.
class SpellRules {
public:
    virtual ~SpellRules() = default;
    // True when cast.
    virtual bool castSpell(Thing* caster, int spellId, int strength, Thing* target) = 0;
    virtual void hitByEnslavement(Thing& victim, Random& rng, int a, int b) = 0;
    // One turn of a creature's effects.
    virtual void tickEffects(EffectList& effects, unsigned dt, Thing& owner) = 0;
    virtual void drawEffectIcons(const EffectList& effects, Coord pixel) = 0;

protected:
    SpellRules() = default;
    SpellRules(const SpellRules&) = default;
    SpellRules& operator=(const SpellRules&) = default;
};

// The behaviour rules of the creatures, which the story keeps: a creature
// whose timer fires runs its type's codes through them.
class CreatureRules {
public:
    virtual ~CreatureRules() = default;
    // Carries out one code for the creature, drawing from rng: 0 when the
    // rule decided what the creature does this turn (its list stops), 1
    // when it did not apply.
    virtual int runBehaviourRule(Thing& creature, Random& rng, BehaviourCode code) = 0;
    // False when no code can do anything (each decides at once that the
    // creature stands still, drawing nothing): a walk of many creatures
    // then need not run their codes one by one.
    virtual bool anyRules() const { return true; }

protected:
    CreatureRules() = default;
    CreatureRules(const CreatureRules&) = default;
    CreatureRules& operator=(const CreatureRules&) = default;
};

// The groups of the world, which take back the members that strayed.
class GroupReturn {
public:
    virtual ~GroupReturn() = default;
    // Folds the thing back or removes it; for a thing that stays, when its
    // answer can change at the earliest.
    virtual FoldHint returnToGroup(Thing& thing, Coord heroPosition) = 0;
    // Asked before each walk for every group index that things carry: true
    // when what the answers read of the group changed since the view so that
    // its things may fold back sooner than their hints said. Brings the view
    // up to date.
    virtual bool groupChanged(std::uint32_t group, GroupView& view) = 0;

protected:
    GroupReturn() = default;
    GroupReturn(const GroupReturn&) = default;
    GroupReturn& operator=(const GroupReturn&) = default;
};
