#pragma once
// One timed status effect on a creature, and the use effect of a potion or
// scroll (there kind is the spell id cast on use and strength its power).
#include "core/Coord.h"

struct EffectRecord {
    int kind = 0;
    // Active while above 1; 1 or 0 means ended and waiting to be purged.
    unsigned turnsLeft = 20;
    int strength = 100;
    // Carried through saves; nothing in the game reads it.
    int extra = 0;
    Coord source{-1, -1, 0};

    EffectRecord() = default;
    EffectRecord(int kind_, unsigned turnsLeft_, int strength_, Coord source_ = Coord(-1, -1, 0))
        : kind(kind_), turnsLeft(turnsLeft_), strength(strength_), source(source_)
    {
    }

    bool isActive() const { return turnsLeft > 1; }

    friend bool operator==(const EffectRecord&, const EffectRecord&) = default;
};
