#pragma once
// One call of a behaviour rule: the creature, its session and generator,
// the places the rules read first (the creature's and the hero's), and the
// steps that many rules share. A step that fails makes its rule not apply.
#include "core/Coord.h"
#include "entity/ActionCodes.h"
#include "entity/BehaviourCode.h"

class Game;
class Group;
class Random;
class Thing;

// What a rule answers: it decided the turn, it did not apply, or it hands
// the creature on to the rule of keeping near its group.
enum class RuleResult { decided, passed, keepNearGroup };

struct RuleCall {
    RuleCall(Game& game, Thing& self, Random& rng, BehaviourCode code);

    Game& game;
    Thing& self;
    Random& rng;
    BehaviourCode code;
    // The creature's position.
    Coord P;
    // The hero and his position; without a hero a place on no level.
    Thing* hero;
    Coord H;

    bool is(BehaviourCode c) const { return code == c; }
    unsigned tileAt(Coord c) const;
    bool underDarkcloud() const;
    // The creature's group; null for none or an empty slot.
    Group* group() const;

    // The remembered attacker of the highest weight that still lives.
    Thing* attacker() const;
    // A live remembered attacker standing beside the creature on its level.
    Thing* adjacentAttacker() const;
    bool enslavedBy(const Thing& other) const;
    // In sight on the same level.
    bool sees(const Thing& other) const;

    void castAt(Thing& target, int spell);
    // The attack on the target, the alarm full.
    void strike(Thing& target);
    // A free one-square step toward the place (none when every try is
    // blocked).
    void stepToward(Coord place);
    // The step along the line from the other to the creature, the cell
    // beside the other on that line being the one tried.
    void stepAwayFrom(const Thing& other);
    // A random one-square step; one time in nine none.
    void randomStep();
    // Out of every map and out of the world: it no longer acts, is not
    // saved and counts for no one.
    void vanish(Coord where);

    // 1 in n: randInt(n) equal to the value named.
    bool oneIn(unsigned n, unsigned hit = 3);
    bool percent(unsigned p);
};
