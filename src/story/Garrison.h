#pragma once
// The three ant colonies: a hole on a plain overland cell that leads down
// three cave levels, the group at the hole and the three groups of the
// levels. Built once per world (and again on every load, which rebuilds the
// world); the save file keeps each colony's place and seed.
#include "core/Coord.h"
#include "game/GroupRules.h"

#include <cstdint>
#include <vector>

class Game;
class Random;

struct Garrison {
    Coord place;  // the hole on level 0; (-1, -1, 0) while being set up
    int unused = -1;
    std::uint32_t seed = 0;  // of the three levels
    // Entry 1 the first level below the hole, 2 and 3 the next; 0 repeats 1.
    std::vector<int> levelIds;
    // Entry 0 the group at the hole, 1 to 3 the groups of the levels.
    std::vector<int> groupIds;

    void create(Game& game, Random& rng);
    // Chooses the place (wanted x -1) or takes the wanted one, and digs the
    // hole there; the old hole becomes plain again.
    void placeSites(Game& game, Random& rng, Coord wanted);
    void equipGroups(Game& game, Random& rng);
    // The three levels, diamond caves drawn from a generator of levelSeed.
    // False when one came out without one of its ways (its way up, and its
    // way down but on the deepest): the world is then refused.
    bool buildLevels(Game& game, std::uint32_t levelSeed) const;
};

class GarrisonSet final : public GarrisonBlock {
public:
    static constexpr std::uint32_t tag = garrisonsTag;

    // The three records, each set up in turn from the game's generator.
    GarrisonSet(Game& game, Random& rng);

    const std::vector<Garrison>& records() const { return records_; }

    void bind(Game& game) override;
    bool save(SaveWriter& out) const override;
    // Places and seeds as saved; a colony is rebuilt only when its place or
    // seed differs from the rebuilt world's, so its explored levels stay.
    bool load(SaveReader& in) override;

private:
    std::vector<Garrison> records_;
    Game* game_;
    Random* rng_;
};
