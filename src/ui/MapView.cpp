#include "ui/MapView.h"

#include "core/ImageStore.h"
#include "core/Tuning.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "map/MetaMap2.h"
#include "map/TileTypes.h"

namespace {

constexpr int neighbourDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int neighbourDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

constexpr unsigned kindWater = 1, kindCaveWall = 3, kindGrass = 4, kindGrassRocks = 6, kindDesert = 7,
                   kindSnow = 10, kindCaveFloor = 21, kindPaving = 23, kindLava = 26, kindFord = 58,
                   kindUndeadFloor = 80, kindMirrorPortal = 101;

ImageHandle shadeImage = 0;

void drawTransition(unsigned kind, int mask, Coord at)
{
    if (mask != 0) drawImage(tileTransitionImage(kind, mask), at);
}

void drawTransitionFrom(const MetaMap2& world, Coord p, unsigned neighbourKind, Coord at)
{
    drawTransition(neighbourKind, neighbourTileMask(world, p, neighbourKind), at);
}

// The variant of the cell's object picture: the mirror portal of level 30
// shows its second picture once the four obelisks 2 to 5 are destroyed.
unsigned objectVariant(const Game& game, Coord p, unsigned kind, unsigned second)
{
    if (p.z != 30 || kind != kindMirrorPortal) return second;
    const QuestFlags& flags = *game.questFlags();
    for (int i = flagObelisk2Destroyed; i <= flagObelisk5Destroyed; ++i)
        if (!flags.at(i)) return 0;
    return 1;
}

void drawTransitions(const MetaMap2& world, Coord p, unsigned kind, Coord at)
{
    switch (kind) {
    case kindLava:
        drawTransitionFrom(world, p, kindCaveFloor, at);
        drawTransitionFrom(world, p, kindUndeadFloor, at);
        break;
    case kindWater:
    case kindFord:
        if (p.z == 0 || p.z == 36) {
            const int m7 = neighbourTileMask(world, p, kindDesert);
            int m10 = neighbourTileMask(world, p, kindSnow);
            const int m46 = neighbourTileMask(world, p, kindGrass) | neighbourTileMask(world, p, kindGrassRocks);
            // Snow only at the lower right would sit badly under grass at
            // the upper left.
            if (m10 == 128 && (m46 & 1) != 0) m10 = 0;
            drawTransition(kindDesert, m7, at);
            drawTransition(kindSnow, m10, at);
            drawTransition(kindGrass, m46, at);
        }
        drawTransitionFrom(world, p, kindCaveFloor, at);
        drawTransitionFrom(world, p, kindCaveWall, at);
        break;
    case kindCaveWall:
        drawTransitionFrom(world, p, p.z == 135 ? kindSnow : kindCaveFloor, at);
        break;
    case kindDesert:
    case kindSnow:
        drawTransitionFrom(world, p, kindGrass, at);
        break;
    case kindPaving:
        drawTransitionFrom(world, p, kindGrass, at);
        drawTransitionFrom(world, p, kindDesert, at);
        break;
    default:
        break;
    }
    drawTransition(0, unexploredNeighbourMask(world, p), at);
}

} // namespace

int neighbourTileMask(const Mapbase& map, Coord position, unsigned kind)
{
    int mask = 0;
    for (int n = 0; n < 8; ++n)
        if (map.get(position.x + neighbourDx[n], position.y + neighbourDy[n], position.z) == kind) mask |= 1 << n;
    return mask;
}

int unexploredNeighbourMask(const MetaMap2& world, Coord position)
{
    int mask = 0;
    for (int n = 0; n < 8; ++n)
        if (!world.isSeen(position.x + neighbourDx[n], position.y + neighbourDy[n], position.z)) mask |= 1 << n;
    return mask;
}

void drawMapView(const MetaMap2& world, const Mapbase& sight, Coord origin, Coord size, const Game& game)
{
    if (shadeImage == 0) shadeImage = loadImage("div/los.png");
    const Coord tile = tuneTileSize();
    const Coord inset = tuneInset();
    setClipRect(inset.x, inset.y, tile.x * size.x, tile.y * size.y);
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            const Coord p = origin.add(i, j, 0);
            const Coord at(inset.x + tile.x * i, inset.y + tile.y * j, 0);
            if (!world.isSeen(p.x, p.y, p.z)) {
                drawImage(tileBaseImage(0, 0), at);
                continue;
            }
            const unsigned kind = world.get(p.x, p.y, p.z);
            const unsigned second = world.getSecond(p.x, p.y, p.z);
            const bool outOfSight = sight.get(i, j, 0) == 0;
            drawImage(tileBaseImage(kind, second), at);
            if (ImageHandle object = tileOverlayImage(kind, objectVariant(game, p, kind, second))) drawImage(object, at);
            if (kind == 0) continue;
            drawTransitions(world, p, kind, at);
            if (outOfSight) drawImageAlpha(shadeImage, at, Coord(tile.x, tile.y, 0), 128);
        }
    resetClipRect();
}
