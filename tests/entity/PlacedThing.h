#pragma once
// A thing made by hand for a test: of the type and level, its starting kit
// taken away, at the position and on the side.
#include "core/Coord.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"

#include <gtest/gtest.h>

#include <cstdint>

inline Thing* placedThing(ThingContainer& things, int type, unsigned level, Coord at, int side)
{
    Thing* t = things.create(type, level);
    EXPECT_NE(t, nullptr) << type;
    if (!t) return nullptr;
    t->inventory()->clear();
    t->setPosition(at);
    t->setSide(std::uint32_t(side));
    return t;
}
