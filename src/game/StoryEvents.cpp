// The moments of the story that the session scripts itself: the teacher's
// death, the skull before the totem and the gem ring, the crystal gift, the
// smoke of a burning place and the start of the orcs' war.
#include "core/Direction.h"
#include "core/Random.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Turns that must have gone by since the last gift. The test in eventCrystalGift is strict: after
// a gift at turn 500, turn 3500 is still refused and 3501 is the first to succeed.
constexpr unsigned crystalGiftInterval = 3000;

// Relies on the gem ids being contiguous from quartz to amber; an id inserted between them counts
// as a gem too.
bool isGemType(unsigned type)
{
    return type >= quartzType && type <= amberType;
}

} // namespace

// Runs its effects once, guarded by the flag. With tell unset he is buried at once and silently,
// however near the hero stands.
void Game::checkTeacherDeath(bool tell)
{
    if (world_.flag(flagTeacherDead)) return;
    Thing* teacher = things()->findNthOfType(teacherType, 0);
    if (!teacher) {
        // A world without a teacher counts as one where he is dead, so later calls stop at the
        // flag.
        world_.setFlag(flagTeacherDead);
        teacher_ = nullptr;
        return;
    }
    if (tell) {
        // He waits until the hero has walked away.
        const Thing* hero = player();
        // Leaves the flag unset, so a later call tries again. A hero on another level counts as
        // gone at any distance.
        if (hero && hero->position().z == teacher->position().z &&
            hero->position().distance(teacher->position()) < 7.0f)
            return;
        message("\"My students, the Cult, ...\" with those last words your teacher dies.");
    }
    const Coord at = teacher->position();
    worldMap()->set(at.x, at.y, at.z, graveKind);
    teacher->setRemoved(true);
    if (teacher_ == teacher) teacher_ = nullptr;
    world_.setFlag(flagTeacherDead);
}

void Game::skullEvent(Thing& holder, Thing& item, int)
{
    // The cult's armour cannot be put down.
    if (item.typeId() == enslavementType) return;
    // The item goes down before the ring is checked, so the gem just dropped can be the one that
    // completes it.
    putOnGround(holder, item, things());
    const Coord at = holder.position();

    if (holder.isHero() && at.z == 0 && item.typeId() == skullType) {
        const Thing* totem = things()->findNthOfType(totem1Type, 0);
        if (totem && totem->position().z == at.z && at.isWithinOne(totem->position())) {
            holder.heal(30);
            item.setRemoved(true);
            message("The skull disappears.");
        }
    }

    if (at.z == 67) {
        const Coord p(23, 19, 67);
        // Offsets from p: the cells are (23,17), (23,21), (22,17), (22,21), (21,18) and (21,20).
        // Any mix of gem types will do, but one cell without a gem ends the event.
        static constexpr std::array<Coord, 6> ring = {Coord(0, -2, 0),  Coord(0, 2, 0),   Coord(-1, -2, 0),
                                                      Coord(-1, 2, 0),  Coord(-2, -1, 0), Coord(-2, 1, 0)};
        for (Coord offset : ring) {
            const Thing* gem = things()->findAt(p.add(offset.x, offset.y, 0), kindItem);
            if (!gem || !isGemType(gem->typeId())) return;
        }
        if (Thing* hero = player()) {
            hero->experience()->awardMilestone(100);
            hero->experience()->awardMilestone(101);
        }
        Coord opened;
        worldMap()->restorePlacedObjectNear(p.x, p.y, p.z, opened, 999999, 10.0f);
        message("That seemed to do it!");
    }
}

bool Game::eventCrystalGift()
{
    Thing* hero = player();
    if (!hero) return false;
    const std::int64_t last = lastCrystalGiftTurn_;
    // Zero means no gift yet, so the first one needs no wait. The sum is made in 64 bits and
    // cannot overflow.
    if (last != 0 && !(last + crystalGiftInterval < std::int64_t(turn()))) return false;
    lastCrystalGiftTurn_ = int(turn());
    hero->createItem(crystalOfReturnType, 1);
    message("Xaschi gives you a crystal.");
    return true;
}

// The result tells whether any tile was ruined, not whether the hero saw smoke.
bool Game::smokeMessage(Coord centre, int strength)
{
    Random& rng = *random();
    std::vector<Coord> candidates;
    if (const SimpleMap* level = worldMap()->levelMap(centre.z)) {
        // Compared unsigned: a window that would start left of or above the
        // map edge holds no cells at all.
        const std::uint64_t x0 = unsigned(centre.x - 12), x1 = unsigned(centre.x + 11);
        const std::uint64_t y0 = unsigned(centre.y - 12), y1 = unsigned(centre.y + 11);
        for (std::uint64_t x = x0; x <= x1; ++x)
            for (std::uint64_t y = y0; y <= y1; ++y) {
                const Coord c(int(x), int(y), centre.z);
                if (!level->isInside(c.x, c.y, c.z)) continue;
                const int kind = int(worldMap()->get(c.x, c.y, c.z));
                // Tiles that ruin would not change are no candidates, so each one picked below
                // visibly alters the map.
                if (ruinedTileKind(kind) != kind) candidates.push_back(c);
            }
    }
    // Strength 60 gives randInt(3) + 1, and anything under 20, negatives included, gives
    // randInt(0) + 1. The cap keeps the picks within the list.
    unsigned count = rng.randInt(unsigned(std::max(strength, 0) / 20)) + 1;
    count = std::min(count, unsigned(candidates.size()));
    if (candidates.empty()) return false;
    // Taking the front of a shuffled list picks distinct tiles.
    randomShuffle(candidates.begin(), candidates.end(), rng.shuffleFunctor());
    for (unsigned i = 0; i < count; ++i) {
        const Coord c = candidates[i];
        worldMap()->set(c.x, c.y, c.z, unsigned(ruinedTileKind(int(worldMap()->get(c.x, c.y, c.z)))));
    }
    const Coord last = candidates[count - 1];
    // Rolled before the hero is looked at, so his presence and distance do not alter the sequence
    // of random draws.
    const bool seen = rng.chancePercent(20);
    if (const Thing* hero = player()) {
        const float d = hero->position().distance(last);
        if (seen && d > 20.0f && d < 90.0f)
            message("You see smoke rising in the " + directionWords(hero->position(), last) + ".");
    }
    return true;
}
