/*
 * Turns the session's attack records into pictures over the map and moves projectiles across it.
 * takeOver sorts new records into still effects and projectiles; draw paints the first kind and
 * the target mark, while stepProjectiles and drawProjectiles work on the second. Those two share
 * each flight's position and stepsLeft, where an x of -1 with steps left means that the flight
 * still has to be prepared.
 */
#include "ui/CombatFx.h"

#include "core/ImageStore.h"
#include "core/Random.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/Combat.h"
#include "game/Game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// The order is fixed, as the index is the picture number that records carry. Entries 27 and 28
// must stay the crosshair and the projectile to match the constants in the header.
const char* const imageNames[combatFxImageCount] = {
    "hit_hard_strong01", "evade01",           "block01",           "hit_weak_weak01",   "hit_medium_weak01",
    "hit_hard_weak01",   "hit_weak_ok01",     "hit_medium_ok01",   "hit_hard_ok01",     "hit_weak_strong01",
    "hit_medium_strong01", "hit_hard_strong01", "spell_blitz01",   "spell_blitz02",     "spell_blitz03",
    "spell_blast01",     "spell_blast02",     "spell_blast03",     "spell_flamegrip01", "spell_flamegrip02",
    "spell_flamegrip03", "spell_magicbolt01", "spell_magicbolt02", "spell_magicbolt03", "spell_acidrain01",
    "spell_acidrain02",  "spell_acidrain03",  "target",            "projectile01",      "kill03",
};

constexpr int tile = 32;

// Index 30 passes the test and draws nothing, as the pictures end at 29.
bool acceptedImage(int image) { return image >= 0 && image <= combatFxImageCount; }

// Cell (12, 7) with origin (10, 5) gives pixel (67, 67): two tiles of 32 plus the margin of 3.
Coord viewPixel(Coord cell, Coord origin)
{
    return Coord((cell.x - origin.x) * tile + 3, (cell.y - origin.y) * tile + 3, 0);
}

// A creature that is missing or removed yields the fallback cell, so the picture of a kill stays
// where it was recorded.
Coord currentCell(const Game& game, std::uint32_t thingId, Coord fallback, bool& gone)
{
    gone = false;
    if (thingId == 0) return fallback;
    const Thing* t = game.things()->findById(thingId);
    if (!t || t->isRemoved()) {
        gone = true;
        return fallback;
    }
    return t->position();
}

} // namespace

ImageHandle combatFxImage(int index)
{
    static std::array<ImageHandle, combatFxImageCount> handles{};
    if (index < 0 || index >= combatFxImageCount) return 0;
    // 0 marks a picture not loaded yet, so a load that returned 0 is tried again on the next call.
    if (handles[std::size_t(index)] == 0)
        handles[std::size_t(index)] = loadImage(std::string("kampf/") + imageNames[index] + ".png");
    return handles[std::size_t(index)];
}

void CombatFx::addEffect(const Game& game, VisualEffect effect)
{
    if (!game.isInView(effect.position) || !acceptedImage(effect.image)) return;
    effect.direction = Coord(std::clamp(effect.direction.x, -1, 1), std::clamp(effect.direction.y, -1, 1),
                             std::clamp(effect.direction.z, -1, 1));
    effect.turn = int(game.turn());
    effects_.push_back(effect);
}

void CombatFx::addProjectile(const Game& game, const CombatFxSprite& sprite)
{
    if (!game.isInView(sprite.start) || !acceptedImage(sprite.impactImage)) return;
    projectiles_.push_back(sprite);
}

// What takeOver has counted is left alone, so records already taken this turn do not come back
// after a clear.
void CombatFx::clear()
{
    effects_.clear();
    projectiles_.clear();
}

void CombatFx::takeOver(const Game& game)
{
    const std::vector<CombatSprite>& records = const_cast<Game&>(game).combatFx()->list();
    // Another session, another turn or a shorter list each mean that the old count no longer fits.
    // Otherwise only the tail is read: with 3 seen and 5 present, records 3 and 4 are added, and
    // running flights are not restarted.
    if (seenGame_ != &game || seenTurn_ != game.turn() || records.size() < seenCount_) {
        clear();
        seenGame_ = &game;
        seenTurn_ = game.turn();
        seenCount_ = 0;
    }
    for (std::size_t i = seenCount_; i < records.size(); ++i) {
        const CombatSprite& r = records[i];
        if (r.projectile) {
            // The flight count is only a placeholder for steps: it must not be 0, or
            // drawProjectiles would never prepare the flight.
            CombatFxSprite s(r.from, CombatSprite::flightImage, r.sprite, r.to, CombatSprite::flightCount);
            s.thingId = r.targetId;
            addProjectile(game, s);
        } else {
            VisualEffect e;
            e.position = r.to;
            e.thingId = r.targetId;
            e.image = r.sprite;
            e.direction = r.step;
            addEffect(game, e);
        }
    }
    seenCount_ = records.size();
}

void prepareFlight(CombatFxSprite& s, Coord target)
{
    s.position = Coord(s.start.x * tile, s.start.y * tile, s.start.z);
    s.destination = target;
    const Coord delta(target.x * tile - s.position.x, target.y * tile - s.position.y, target.z - s.position.z);
    const float length = std::sqrt(float(delta.x) * float(delta.x) + float(delta.y) * float(delta.y) +
                                   float(delta.z) * float(delta.z));
    // No steps together with an x of -1 makes drawProjectiles neither prepare nor draw this flight
    // again.
    if (length > 500.0f || delta.z != 0) {
        s.stepsLeft = 0;
        s.position.x = -1;
        return;
    }
    // A target 3 cells right and 1 down is about 101 pixels off, giving 3 steps of (32, 10);
    // integer division leaves the flight 2 pixels short. A target in the starting cell gives 0
    // steps, which must not be divided by.
    s.stepsLeft = int(length / 32.0f);
    s.step = s.stepsLeft == 0 ? delta : Coord(delta.x / s.stepsLeft, delta.y / s.stepsLeft, 0);
}

// Returning after the first move makes the flights run one after another, as later ones wait until
// this one has no steps left.
bool CombatFx::stepProjectiles()
{
    for (CombatFxSprite& s : projectiles_) {
        if (s.stepsLeft == 0) continue;
        // A flight not prepared yet moves by its zero step; the drawing
        // prepares it and counts its steps anew.
        s.position = s.position.add(s.step.x, s.step.y, 0);
        --s.stepsLeft;
        return true;
    }
    return false;
}

void CombatFx::drawProjectiles(const Game& game, Coord origin)
{
    for (CombatFxSprite& s : projectiles_) {
        if (s.position.x == -1 && s.stepsLeft != 0) {
            bool gone = false;
            // The target's cell is looked up once, at preparation, so a flight does not bend after
            // a creature that moves later.
            const Coord target = currentCell(game, s.thingId, s.destination, gone);
            prepareFlight(s, target);
        }
        if (s.position.x == -1) continue;
        // When the steps run out the impact picture replaces the projectile and stays until the
        // list is cleared.
        const ImageHandle image = combatFxImage(s.stepsLeft != 0 ? s.flightImage : s.impactImage);
        drawImage(image, Coord(s.position.x - origin.x * tile + 3, s.position.y - origin.y * tile + 3, 0));
    }
}

void CombatFx::draw(const Game& game, Coord origin)
{
    setClipRect(35, 3, 19 * tile - 64, 17 * tile);
    for (const VisualEffect& e : effects_) {
        if ((e.thingId == 0 && e.position.x == -1) || e.image == 0) continue;
        bool gone = false;
        const Coord cell = currentCell(game, e.thingId, e.position, gone);
        if (cell.z != origin.z) continue;
        // A direction of 1 shifts the picture by 8 pixels, a quarter tile.
        Coord at = viewPixel(cell, origin).add(e.direction.x * tile / 4, e.direction.y * tile / 4, 0);
        if (e.image != combatFxTargetImage) {
            // Seeding with the turn gives the same offset at every redraw, so pictures do not
            // tremble; effects of one turn share it.
            Random jitter(unsigned(e.turn));
            const int dx = int(jitter.randInt(4)) - 2;
            const int dy = int(jitter.randInt(4)) - 2;
            at = at.add(dx, dy, 0);
        }
        drawImage(combatFxImage(e.image), at);
    }
    if (targetMarker_.x != -1 && game.isInView(targetMarker_) && targetMarker_.z == origin.z)
        drawImage(combatFxImage(combatFxTargetImage), viewPixel(targetMarker_, origin));
    // Without this the narrowed clip area would also cut whatever is drawn next.
    resetClipRect();
}

CombatFx& gameCombatFx()
{
    static CombatFx fx;
    return fx;
}
