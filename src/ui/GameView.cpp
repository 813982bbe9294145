/*
 * Puts the session on the display, one frame per call. drawGameFrame chooses the path: the curtain
 * while the session closes, a full frame when the turn differs from the last one drawn or that
 * mark is 0, and otherwise an animation frame that repaints only projectiles, or tooltips and the
 * log. The two kinds depend on each other: a full frame ends by switching on the saving of what
 * lies under later blits, which the restoring in the animation frames builds on. saveThumbnail
 * draws the same view for a picture file without presenting it.
 */
#include "ui/GameView.h"

#include "core/ImageStore.h"
#include "entity/EffectKinds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "map/TileTypes.h"
#include "ui/CombatFx.h"
#include "ui/DialogManager.h"
#include "ui/GameHud.h"
#include "ui/MapView.h"
#include "ui/OverviewMap.h"
#include "ui/ScoreScreens.h"

#include <SDL.h>

namespace {

const Coord viewTopLeft(3, 3, 0);
const Coord viewPixels(viewColumns * viewTile, viewRows * viewTile, 0);
const Coord minimapCells(80, 70, 0);
const Coord minimapTopLeft(628, 10, 0);

ImageHandle borderImage()
{
    static ImageHandle h = 0;
    // Handle 0 means not loaded yet, so the image is loaded on the first call and shared by all
    // later ones.
    if (h == 0) h = loadImage("div/border02.png");
    return h;
}

Coord screenSize()
{
    const SDL_Surface* s = SDL_GetVideoSurface();
    return s ? Coord(s->w, s->h, 0) : Coord(800, 600, 0);
}

bool frameCachesOn = true;

// The border image but for the view's rectangle, in four strips (a picture
// drawn in parts gives the pixels it gives whole).
void drawBorderAroundView()
{
    const ImageHandle border = borderImage();
    const IntPair size = imageSize(border);
    const int right = viewTopLeft.x + viewPixels.x, bottom = viewTopLeft.y + viewPixels.y;
    auto part = [border](int x, int y, int w, int h) {
        if (w > 0 && h > 0) drawImagePart(border, Coord(x, y, 0), Coord(x, y, 0), Coord(w, h, 0));
    };
    // The view is 608 by 544 pixels from (3, 3), so right is 611 and bottom 547: the strips are
    // the top 3 rows, the rows from 547 down, the 3 columns left of the view and the columns from
    // 611 on.
    part(0, 0, size.x, viewTopLeft.y);
    part(0, bottom, size.x, size.y - bottom);
    part(0, viewTopLeft.y, viewTopLeft.x, viewPixels.y);
    part(right, viewTopLeft.y, size.x - right, viewPixels.y);
}

// One step per call: the height kept in the session grows by curtainStep until it passes the
// limit. That call draws no bars but swaps the dialogs for the post-game screen and changes the
// state, so the next frame does not come here again.
void drawCurtain(Game& game)
{
    const Coord screen = screenSize();
    const int c = game.curtainHeight();
    if (c > screen.x / 2) {
        hideAllDialogs();
        closeAllDialogs();
        openDialog("postgame");
        fillGameSummary(game);
        game.setState(SessionState::PostGame);
        return;
    }
    // Recording is on for the two fills only, so the flush sends just these areas to the display.
    setRecordUpdateRects(true);
    fillScreenRect(Coord(0, c, 0), Coord(screen.x, c + curtainStep, 0), 0, 0, 0, 255);
    fillScreenRect(Coord(0, screen.y - c - curtainStep, 0), Coord(screen.x, screen.y - c, 0), 0, 0, 0, 255);
    setRecordUpdateRects(false);
    flushUpdateRects();
    game.setCurtainHeight(c + curtainStep);
}

void animationFrame(Game& game, bool blinded)
{
    CombatFx& fx = gameCombatFx();
    bool changed = false;
    // The step stands first in the condition, so projectiles fly on while the hero is blinded,
    // though they are not drawn. While they are drawn, tooltips and the log wait.
    if (fx.stepProjectiles() && !blinded) {
        // Restoring comes before drawing, or each projectile would leave a trail of its earlier
        // pictures.
        restoreDirtyCells();
        fx.drawProjectiles(game, viewOrigin(game));
        changed = true;
    } else {
        if (updateDialogTooltips()) {
            drawDialogs(true);
            changed = true;
        }
        if (messageLog().draw()) changed = true;
    }
    if (changed) updateDirtyCells();
}

void finishFullFrame()
{
    // The frame has painted the screen anew, so the log must be drawn even if its text is
    // unchanged. Dialogs follow it and lie on top; saving under blits starts only after the
    // picture is complete, so that finished pixels are what gets saved.
    messageLog().setDirty();
    messageLog().draw();
    drawDialogs(false);
    presentScreen();
    setSaveUnderBlits(true);
}

void fullFrame(Game& game, bool blinded)
{
    // Not checked for null here: drawGameFrame returns earlier when there is no hero.
    Thing* hero = game.player();
    CombatFx& fx = gameCombatFx();
    setSaveUnderBlits(false);
    // The border under the view is drawn only when the view leaves it to be
    // seen: its picture, black or the kept terrain cover it otherwise.
    bool borderUnderView = false;
    // The mark 0 asks for a redraw from the border up; with any other value the border from an
    // earlier frame is still on the screen.
    if (game.lastDrawnTurn() == 0) {
        if (frameCachesOn) {
            drawBorderAroundView();
            borderUnderView = true;
        } else {
            drawImage(borderImage(), Coord(0, 0, 0));
        }
    }
    auto drawBorderUnderView = [&] {
        if (borderUnderView) drawImagePart(borderImage(), viewTopLeft, viewTopLeft, viewPixels);
        borderUnderView = false;
    };
    game.setLastDrawnTurn(int(game.turn()));
    // Whatever changed the hero since the last frame shows in the HUD.
    refreshOverlay(game);

    const Coord heroAt = hero->position();
    const bool chartKnown = game.questFlags()->at(flagSultanGotMap) != 0;
    MetaMap2& world = *game.worldMap();
    drawOverviewMap(game, world, heroAt, minimapTopLeft, minimapCells, Coord(2, 2, 1), Coord(0, 0, 0),
                    chartKnown && heroAt.z == 0 ? overviewChartMode : 0);

    if (isDialogOpen("")) {
        drawBorderUnderView();
        fx.clear();
        finishFullFrame();
        return;
    }
    const Coord origin = viewOrigin(game);
    if (blinded) {
        fillScreenRect(viewTopLeft, viewPixels, 0, 0, 0, 255);
    } else if (game.mapOpen()) {
        fillScreenRect(viewTopLeft, viewPixels, 0, 0, 0, 255);
        const Coord size(int(world.width()), int(world.height()), 0);
        // Centres the world in the view at one pixel per cell: a world 500 cells wide starts at x
        // = 3 + (608 - 500) / 2 = 57.
        const Coord at(viewTopLeft.x + (viewPixels.x - size.x) / 2, viewTopLeft.y + (viewPixels.y - size.y) / 2, 0);
        drawOverviewMap(game, world, Coord(size.x / 2, size.y / 2, 0), at, size, Coord(1, 1, 1), heroAt,
                        chartKnown ? overviewChartMode : 0);
    } else {
        // The kept view covers its rectangle with opaque pixels; drawn
        // directly, a cell without a picture (or with a see-through one)
        // shows what lies under it, so the border goes under the view then.
        const Coord size(viewColumns, viewRows, 0);
        if (!frameCachesOn || !drawMapViewFromLayer(world, *game.viewVisibility(), origin, size, game)) {
            drawBorderUnderView();
            drawMapViewDirect(world, *game.viewVisibility(), origin, size, game);
        }
        game.things()->drawAll(origin.x, origin.y, origin.z);
        const Thing* target = hero->target();
        // The cell (-1, -1) stands for no target, which takes away a marker set by an earlier
        // frame.
        fx.setTargetMarker(target ? target->position() : Coord(-1, -1, 0));
        fx.draw(game, origin);
    }
    finishFullFrame();
    // The goal is cleared only after the picture is out; the early return above leaves it as it
    // is.
    hero->setGoal(actionNone, Coord(0, 0, 0));
}

} // namespace

void setFrameCachesEnabled(bool on)
{
    frameCachesOn = on;
    setMapViewCacheEnabled(on);
    setOverviewCacheEnabled(on);
}

Coord viewOrigin(const Game& game)
{
    const Thing* hero = game.player();
    const Coord c = viewCentreCell;
    // A hero at (50, 40, 2) gives (41, 32, 2): the level is kept. Near the map's edge the origin
    // can be negative, as nothing is clamped here.
    return hero ? hero->position().sub(c.x, c.y, 0) : Coord(0, 0, 0);
}

bool heroBlinded(const Game& game)
{
    const Thing* hero = game.player();
    return hero && hero->effects()->hasActive(effectDarkcloud);
}

void drawGameFrame(Game& game)
{
    const SessionState s = game.state();
    if (s == SessionState::Curtain) {
        drawCurtain(game);
        return;
    }
    if (s != SessionState::Playing && s != SessionState::Ended) return;
    if (!game.player()) {
        // Nothing to show of a session without its hero.
        clearScreen();
        drawDialogs(false);
        presentScreen();
        return;
    }
    gameCombatFx().takeOver(game);
    const bool blinded = heroBlinded(game);
    // During turn 0 the stored mark is 0 as well, so every playing frame is a full one until the
    // turn counter moves on.
    if (game.lastDrawnTurn() != 0 && unsigned(game.lastDrawnTurn()) == game.turn())
        animationFrame(game, blinded);
    else
        fullFrame(game, blinded);
}

bool saveThumbnail(Game& game, const std::string& fileName)
{
    if (!game.player()) return false;
    const Coord origin = viewOrigin(game);
    drawMapView(*game.worldMap(), *game.viewVisibility(), origin, Coord(viewColumns, viewRows, 0), game);
    game.things()->drawAll(origin.x, origin.y, origin.z);

    static ImageHandle canvas = 0;
    if (canvas == 0) canvas = loadImage("div/savetmp.png");
    // Cuts the thumbnail from the middle of the view: its centre is (307, 275), so the copy starts
    // at (243, 227).
    copyScreenToImage(canvas, viewTopLeft.x + viewPixels.x / 2 - thumbnailWidth / 2,
                      viewTopLeft.y + viewPixels.y / 2 - thumbnailHeight / 2, thumbnailWidth, thumbnailHeight);
    int i = 0;
    for (int kind : game.terrainHistory()) {
        if (i >= 94) break;
        const Coord rgb = tileColour(unsigned(kind));
        // The terrain history becomes a column of 2 by 2 blocks growing upwards: entry 0 sits at y
        // = 93, entry 10 at y = 73.
        fillImageRect(canvas, Coord(124, 93 - 2 * i, 0), Coord(2, 2, 0), rgb.x, rgb.y, rgb.z, 255);
        ++i;
    }
    fillImageRect(canvas, Coord(122, 1, 0), Coord(1, 94, 0), 131, 131, 131, 255);
    fillImageRect(canvas, Coord(121, 0, 0), Coord(1, 96, 0), 0, 0, 0, 255);
    fillImageRect(canvas, Coord(123, 1, 0), Coord(1, 94, 0), 131, 131, 131, 255);
    return saveImageBmp(fileName, canvas) == 0;
}

GameThumbnails& gameThumbnails()
{
    static GameThumbnails t;
    return t;
}
