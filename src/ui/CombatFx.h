#pragma once
// What the view shows of the attacks of the last turn: still pictures of
// hits, blocks, evasions, spells and kills over the creatures, projectiles
// flying one after the other toward their targets, and a crosshair on the
// hero's target. The rules leave one record per resolved attack in the
// session; the view takes them over here, keeps the flights' progress and
// draws them.
#include "core/Coord.h"

#include <cstdint>
#include <vector>

class Game;
struct CombatSprite;
using ImageHandle = int;

constexpr int combatFxImageCount = 30;
constexpr int combatFxTargetImage = 27;
constexpr int combatFxFlightImage = 28;

// The picture of index 0 to 29, loaded on first use; 0 for any other index.
ImageHandle combatFxImage(int index);

struct VisualEffect {
    Coord position;
    // The creature the picture stands on, 0 for none (then position holds).
    std::uint32_t thingId = 0;
    int image = 0;
    // A step toward the side the picture leans to.
    Coord direction;
    // The turn it was added in: the seed of its jitter.
    int turn = 0;
};

struct CombatFxSprite {
    // Flies toward this creature's cell when set, else toward destination.
    std::uint32_t thingId = 0;
    Coord destination{-1, -1, 0};
    Coord start;
    int impactImage = 0;
    int flightImage = combatFxFlightImage;
    // Map pixels (cells times 32); x is -1 until the flight is prepared.
    Coord position{-1, 0, 0};
    Coord step;
    int stepsLeft = 0;

    CombatFxSprite() = default;
    CombatFxSprite(Coord from, int flight, int impact, std::uint32_t creature, int pendingSteps)
        : thingId(creature), start(from), impactImage(impact), flightImage(flight), stepsLeft(pendingSteps)
    {
    }
    CombatFxSprite(Coord from, int flight, int impact, Coord to, int pendingSteps)
        : destination(to), start(from), impactImage(impact), flightImage(flight), stepsLeft(pendingSteps)
    {
    }
};

class CombatFx {
public:
    // Kept only when its cell is in the hero's view and its picture is 0 to
    // 30; the direction is clamped to one step and the turn noted.
    void addEffect(const Game& game, VisualEffect effect);
    // Kept only when it starts in the hero's view with a picture of 0 to 30.
    void addProjectile(const Game& game, const CombatFxSprite& sprite);
    void clear();
    void setTargetMarker(Coord cell) { targetMarker_ = cell; }
    Coord targetMarker() const { return targetMarker_; }

    // Takes the records the rules left since the last call; a new turn (or
    // session) replaces what was there.
    void takeOver(const Game& game);

    // Moves the first projectile with steps left by one step; false when
    // none has any.
    bool stepProjectiles();
    // Prepares the flights that are due and draws every projectile.
    void drawProjectiles(const Game& game, Coord origin);
    // The still pictures and the target mark, clipped to the view without
    // its outer columns.
    void draw(const Game& game, Coord origin);

    const std::vector<VisualEffect>& effects() const { return effects_; }
    const std::vector<CombatFxSprite>& projectiles() const { return projectiles_; }

private:
    std::vector<VisualEffect> effects_;
    std::vector<CombatFxSprite> projectiles_;
    Coord targetMarker_;
    // What takeOver has seen of the session's records.
    const Game* seenGame_ = nullptr;
    unsigned seenTurn_ = 0;
    std::size_t seenCount_ = 0;
};

// Prepares one flight from its start to its target's cell (or destination):
// steps of about one cell, dropped (no steps, never drawn) beyond 500 pixels
// or across levels.
void prepareFlight(CombatFxSprite& sprite, Coord target);

// The screen's one set, for the session on screen.
CombatFx& gameCombatFx();
