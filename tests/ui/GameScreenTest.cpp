// The game screen on a small hand-made level: the keys and clicks and what
// they do, the view's cells and layers, the world map's kept picture and the
// HUD's read-outs.
#include <SDL.h>
#include <gtest/gtest.h>
#include <physfs.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "UiTestSupport.h"
#include "core/ImageStore.h"
#include "core/ImageSurfaces.h"
#include "core/SoundIds.h"
#include "entity/EffectKinds.h"
#include "entity/EffectRecord.h"
#include "entity/QuestFlagIndex.h"
#include "game/ActionLevel.h"
#include "game/SequenceMatcher.h"
#include "game/TypedSequences.h"
#include "map/TileFixture.h"
#include "score/ScoreReport.h"
#include "story/behaviour/StoryBehaviourRules.h"
#include "ui/CombatFx.h"
#include "ui/DialogManager.h"
#include "ui/GameHud.h"
#include "ui/GameInput.h"
#include "ui/GamePanels.h"
#include "ui/GameView.h"
#include "ui/MapView.h"
#include "ui/MenuDispatch.h"
#include "ui/OverviewMap.h"

using namespace uitest;

namespace {

// The tile and type tables with one handle per picture, before anything
// else in this program (the screen builder) builds them without pictures.
ImageHandle countedImage(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}
const bool tileTableReady = (ensureTileTable(), setTypeImageLoader(&countedImage), buildTypeTable(), true);

struct Draw {
    ImageHandle handle;
    Coord at;
};

std::vector<Draw>& draws()
{
    static std::vector<Draw> d;
    return d;
}

// A pixel of the screen on the view: column i, row j.
Coord viewPixel(int i, int j) { return Coord(3 + 32 * i, 3 + 32 * j, 0); }

class ScreenLevel : public ActionLevel {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tileTableReady);
        ActionLevel::SetUp();
        useBuiltScreens();
        game.setTurn(10);
        // As the start sequence leaves it, and past it.
        *game.inputDelay() = DurationTimer(75);
        game.advanceClock(100);
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) game.worldMap()->setSeen(x, y, 0);
        game.updateVisibility();
    }
    void TearDown() override
    {
        setImageDrawObserver(nullptr);
        game.setMapOpen(false);
        // The screens are the program's own: leave the HUD as it was built.
        if (Dialog* overlay = getDialog("overlay")) {
            overlay->setPosition(Coord(0, 0, 0));
            overlay->reset();
        }
        closeAllDialogs();
        ActionLevel::TearDown();
    }
    static void record()
    {
        draws().clear();
        setImageDrawObserver([](ImageHandle h, Coord at) { draws().push_back({h, at}); });
    }
    static std::vector<ImageHandle> drawnAt(Coord at)
    {
        std::vector<ImageHandle> out;
        for (const Draw& d : draws())
            if (d.at == at) out.push_back(d.handle);
        return out;
    }
    void drawView()
    {
        record();
        drawMapView(*game.worldMap(), *game.viewVisibility(), viewOrigin(game), Coord(19, 17, 0), game);
        setImageDrawObserver(nullptr);
    }
    bool event(const SDL_Event& e) { return onGameEvent(game, e); }
};

TEST(GameInputTest, KeysGiveTheirActions)
{
    const std::vector<std::pair<int, ActionCode>> table = {
        // Letters.
        {SDLK_q, actionStepNorthWest}, {SDLK_w, actionStepNorth}, {SDLK_e, actionStepNorthEast},
        {SDLK_a, actionStepWest}, {SDLK_d, actionStepEast}, {SDLK_y, actionStepSouthWest},
        {SDLK_z, actionStepSouthWest}, {SDLK_x, actionStepSouth}, {SDLK_c, actionStepSouthEast},
        {SDLK_s, actionWait}, {SDLK_l, actionSearch},
        // Arrows.
        {SDLK_UP, actionStepNorth}, {SDLK_LEFT, actionStepWest}, {SDLK_RIGHT, actionStepEast},
        {SDLK_DOWN, actionStepSouth},
        // The keypad's digits (num lock on; SDL on X gives these without it too).
        {SDLK_KP7, actionStepNorthWest}, {SDLK_KP8, actionStepNorth}, {SDLK_KP9, actionStepNorthEast},
        {SDLK_KP4, actionStepWest}, {SDLK_KP5, actionWait}, {SDLK_KP6, actionStepEast},
        {SDLK_KP1, actionStepSouthWest}, {SDLK_KP2, actionStepSouth}, {SDLK_KP3, actionStepSouthEast},
        {SDLK_KP_ENTER, actionWait},
        // The rest of the actions.
        {SDLK_RETURN, actionWait}, {SDLK_RCTRL, actionSearch}, {SDLK_LCTRL, actionSearch},
        {SDLK_SPACE, actionAttack}, {SDLK_TAB, actionNextTarget},
        // Panels, casting, '+' and other keys have none.
        {SDLK_m, actionNone}, {SDLK_i, actionNone}, {SDLK_ESCAPE, actionNone}, {SDLK_1, actionNone},
        {SDLK_PLUS, actionNone}, {SDLK_F1, actionNone}, {SDLK_LSHIFT, actionNone}, {SDLK_KP0, actionNone},
        {SDLK_INSERT, actionNone},
        // The cursor block's other keys are not the keypad.
        {SDLK_HOME, actionNone}, {SDLK_PAGEUP, actionNone}, {SDLK_END, actionNone}, {SDLK_PAGEDOWN, actionNone}};
    for (auto [sym, code] : table) EXPECT_EQ(actionCodeForKey(sym), code) << "key " << sym;
}

TEST(GameInputTest, ViewCellsArePickedInsideTheViewOnly)
{
    struct Case {
        int x, y;
        bool inside;
        Coord cell;
    };
    const Case cases[] = {
        {3, 3, true, Coord(0, 0, 0)},      {34, 34, true, Coord(0, 0, 0)},    {35, 35, true, Coord(1, 1, 0)},
        {610, 546, true, Coord(18, 16, 0)}, {307, 275, true, Coord(9, 8, 0)},  {2, 100, false, Coord()},
        {100, 2, false, Coord()},          {611, 100, false, Coord()},        {100, 547, false, Coord()},
        // The message log under the view and the column right of it.
        {12, 560, false, Coord()},         {620, 300, false, Coord()},        {700, 400, false, Coord()},
    };
    for (const Case& c : cases) {
        Coord cell(-7, -7, 0);
        EXPECT_EQ(viewCellAt(c.x, c.y, cell), c.inside) << c.x << "," << c.y;
        if (c.inside) {
            EXPECT_EQ(cell, c.cell) << c.x << "," << c.y;
        }
    }
}

TEST_F(ScreenLevel, LeftClicksInsideTheViewStepTowardTheCell)
{
    // One cell right of the hero's tile, then far up-left.
    EXPECT_TRUE(event(press(viewPixel(10, 8).x + 5, viewPixel(10, 8).y + 5)));
    EXPECT_EQ(hero->position(), at(21, 20));
    EXPECT_TRUE(event(press(viewPixel(1, 1).x + 5, viewPixel(1, 1).y + 5)));
    EXPECT_EQ(hero->position(), at(20, 19));
    // The hero's own cell: nothing happens and no turn passes.
    const unsigned turn = game.turn();
    EXPECT_TRUE(event(press(viewPixel(9, 8).x + 1, viewPixel(9, 8).y + 1)));
    EXPECT_EQ(hero->position(), at(20, 19));
    EXPECT_EQ(game.turn(), turn);
}

TEST_F(ScreenLevel, ClicksOutsideTheViewDoNotMoveTheHero)
{
    // The log below the view (once row 17 of the grid), the column right of
    // it and the HUD: taken, but nobody moves.
    for (auto [x, y] : {std::pair{12, 560}, {300, 590}, {615, 300}, {700, 250}}) {
        EXPECT_TRUE(event(press(x, y))) << x << "," << y;
        EXPECT_EQ(hero->position(), at(20, 20)) << x << "," << y;
    }
}

TEST_F(ScreenLevel, RightAndMiddleClicksTargetTheCreatureThere)
{
    Thing* wolf = spawn(30, 1, at(22, 20), 2);
    ASSERT_NE(wolf, nullptr);
    game.setLastDrawnTurn(int(game.turn()));
    // An empty cell: no target, no redraw.
    EXPECT_TRUE(event(press(viewPixel(10, 7).x + 4, viewPixel(10, 7).y + 4, SDL_BUTTON_RIGHT)));
    EXPECT_EQ(hero->target(), nullptr);
    EXPECT_EQ(game.lastDrawnTurn(), int(game.turn()));
    EXPECT_TRUE(event(press(viewPixel(11, 8).x + 4, viewPixel(11, 8).y + 4, SDL_BUTTON_RIGHT)));
    EXPECT_EQ(hero->target(), wolf);
    EXPECT_EQ(game.lastDrawnTurn(), 0);
    EXPECT_EQ(hero->position(), at(20, 20));
}

TEST_F(ScreenLevel, KeysWaitForTheInputDelayAndGiveWayToMapAndDialogs)
{
    // Within the delay a step key is taken but moves nothing.
    *game.inputDelay() = DurationTimer(75);
    EXPECT_TRUE(event(key(SDLK_RIGHT)));
    EXPECT_EQ(hero->position(), at(20, 20));
    game.advanceClock(80);
    EXPECT_TRUE(event(key(SDLK_KP6)));
    EXPECT_EQ(hero->position(), at(21, 20));
    EXPECT_TRUE(event(key(SDLK_a)));
    EXPECT_EQ(hero->position(), at(20, 20));

    // The world map: steps are not handled and not taken; 'm' closes it.
    EXPECT_TRUE(event(key(SDLK_m)));
    EXPECT_TRUE(game.mapOpen());
    EXPECT_FALSE(event(key(SDLK_w)));
    EXPECT_EQ(hero->position(), at(20, 20));
    EXPECT_TRUE(event(key(SDLK_m)));
    EXPECT_FALSE(game.mapOpen());

    // A panel: 'w' is not taken; 'h' switches from the inventory to help.
    EXPECT_TRUE(event(key(SDLK_i)));
    EXPECT_TRUE(isDialogOpen("inventory"));
    EXPECT_FALSE(event(key(SDLK_w)));
    EXPECT_EQ(hero->position(), at(20, 20));
    EXPECT_TRUE(event(key(SDLK_h)));
    EXPECT_FALSE(isDialogOpen("inventory"));
    EXPECT_TRUE(isDialogOpen("help"));
    EXPECT_TRUE(event(key(SDLK_h)));
    EXPECT_FALSE(isDialogOpen(""));
    // '+' feeds the typed sequences only.
    EXPECT_FALSE(event(key(SDLK_PLUS)));
}

TEST_F(ScreenLevel, TypedSequencesMatchTheCharacterTyped)
{
    registerTypedSequences(*game.sequenceMatcher());
    const std::vector<int> row = game.sequenceMatcher()->rows()[unsigned(typedGold)];
    ASSERT_NE(std::find(row.begin(), row.end(), int('+')), row.end());
    const unsigned gold = hero->money()->amount();
    // '+' as most layouts give it: Shift and '='; the letters as typed,
    // one capital among them (its symbol is the lower-case letter).
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = char(row[i]);
        event(c == '+' ? key(SDLK_EQUALS, '+') : typed(i == 0 ? char(c - 'a' + 'A') : c));
    }
    EXPECT_EQ(hero->money()->amount(), gold + 9999u);
    EXPECT_TRUE(game.world()->flag(flagCheated));
    // '=' itself is not '+': it loses the match.
    for (int v : row) event(v == '+' ? key(SDLK_EQUALS, '=') : typed(char(v)));
    EXPECT_EQ(hero->money()->amount(), gold + 9999u);
}

TEST_F(ScreenLevel, ShiftTogglesSneakingAndBack)
{
    ASSERT_EQ(hero->awake(), 1u);
    EXPECT_TRUE(event(key(SDLK_LSHIFT)));
    EXPECT_EQ(hero->awake(), 0u);
    EXPECT_TRUE(event(key(SDLK_RSHIFT)));
    EXPECT_EQ(hero->awake(), 1u);
    hero->setAwake(7);
    EXPECT_TRUE(event(key(SDLK_LSHIFT)));
    EXPECT_EQ(hero->awake(), 7u);
}

TEST_F(ScreenLevel, AnEndedGameTurnsTheNextPressIntoTheCurtain)
{
    game.setState(SessionState::Ended);
    EXPECT_TRUE(event(motion(10, 10)));
    EXPECT_EQ(game.state(), SessionState::Ended);
    game.setCurtainHeight(40);
    EXPECT_TRUE(event(press(300, 300)));
    EXPECT_EQ(game.state(), SessionState::Curtain);
    EXPECT_EQ(game.curtainHeight(), 0);
    EXPECT_EQ(hero->position(), at(20, 20));
    EXPECT_TRUE(event(key(SDLK_RIGHT)));
    EXPECT_EQ(game.state(), SessionState::Curtain);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(event(quit));
}

TEST_F(ScreenLevel, TheRefusedPanelsCloseWhatIsOpenAndSaySo)
{
    toggleHelp(game);
    game.questFlags()->setAt(flagUnitedWithDemon, true);
    toggleInventory(game);
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_NE(log().find(noInventoryText), std::string::npos);
    toggleRecipes(game);
    EXPECT_FALSE(isDialogOpen("recipes"));
    EXPECT_NE(log().find(noRecipesText), std::string::npos);
    toggleQuestLog(game);
    EXPECT_TRUE(isDialogOpen("questlog"));
    // The teleport list keeps the world map; the compass list closes it.
    closeAllDialogs();
    game.setMapOpen(true);
    openTeleportPanel(game);
    EXPECT_TRUE(game.mapOpen());
    EXPECT_TRUE(isDialogOpen("location"));
    toggleLocations(game);
    EXPECT_FALSE(game.mapOpen());
    EXPECT_FALSE(isDialogOpen(""));
}

TEST_F(ScreenLevel, TheViewShowsTilesEdgesAndShade)
{
    // Water at the hero's right, unexplored land two cells above him, and a
    // cell out of sight behind a wall.
    tile(at(21, 20), 1);
    game.updateVisibility();
    game.worldMap()->levelMap(0)->setSeen(20, 18, 0, false);
    drawView();
    // The hero's cell: its grass picture, nothing of kind 0.
    const std::vector<ImageHandle> own = drawnAt(viewPixel(9, 8));
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front(), tileBaseImage(4, game.worldMap()->getSecond(20, 20, 0)));
    // The unexplored cell: the black ground alone.
    EXPECT_EQ(drawnAt(viewPixel(9, 6)), std::vector<ImageHandle>{tileBaseImage(0, 0)});
    // The cell below it: a dark edge toward it (bit 2: the cell above).
    EXPECT_EQ(unexploredNeighbourMask(*game.worldMap(), at(20, 19)), 2);
    const std::vector<ImageHandle> below = drawnAt(viewPixel(9, 7));
    EXPECT_NE(std::find(below.begin(), below.end(), tileTransitionImage(0, 2)), below.end());
    // The water: the grass around it blends in (all eight neighbours).
    const std::vector<ImageHandle> water = drawnAt(viewPixel(10, 8));
    EXPECT_EQ(water.front(), tileBaseImage(1, game.worldMap()->getSecond(21, 20, 0)));
    EXPECT_NE(std::find(water.begin(), water.end(), tileTransitionImage(4, 255)), water.end());

    // A cell out of sight gets one picture more: the shade.
    const std::size_t lit = drawnAt(viewPixel(3, 8)).size();
    game.viewVisibility()->set(3, 8, 0, 0);
    drawView();
    EXPECT_EQ(drawnAt(viewPixel(3, 8)).size(), lit + 1);

    // Drawn twice, the same pictures at the same places.
    drawView();
    const std::vector<Draw> first = draws();
    drawView();
    ASSERT_EQ(draws().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(draws()[i].handle, first[i].handle);
        EXPECT_EQ(draws()[i].at, first[i].at);
    }
}

TEST_F(ScreenLevel, WaterTakesSnowAtTheLowerRightOnlyWithoutGrassAtTheUpperLeft)
{
    fill(0, 1);
    game.worldMap()->set(19, 19, 0, 4);  // grass at the upper left of (20, 20)
    game.worldMap()->set(21, 21, 0, 10); // snow at the lower right
    drawView();
    std::vector<ImageHandle> cell = drawnAt(viewPixel(9, 8));
    auto has = [&](ImageHandle h) { return std::find(cell.begin(), cell.end(), h) != cell.end(); };
    EXPECT_TRUE(has(tileTransitionImage(4, 1)));
    EXPECT_FALSE(has(tileTransitionImage(10, 128)));
    game.worldMap()->set(21, 20, 0, 10); // and at the right: mask 144
    drawView();
    cell = drawnAt(viewPixel(9, 8));
    EXPECT_TRUE(has(tileTransitionImage(10, 144)));
    EXPECT_TRUE(has(tileTransitionImage(4, 1)));
}

TEST(MapViewMaskTest, NeighbourMasksFollowTheRowOrder)
{
    SimpleMap m;
    m.resize(5, 5);
    m.fill(0);
    const std::vector<std::tuple<int, int, int>> bits = {{1, 1, 1},  {2, 1, 2},  {3, 1, 4},  {1, 2, 8},
                                                         {3, 2, 16}, {1, 3, 32}, {2, 3, 64}, {3, 3, 128}};
    for (auto [x, y, bit] : bits) {
        m.fill(0);
        m.set(x, y, 0, 7);
        EXPECT_EQ(neighbourTileMask(m, Coord(2, 2, 0), 7), bit) << x << "," << y;
    }
    // Off the map nothing matches, and a corner cell sees only its inside.
    m.fill(7);
    EXPECT_EQ(neighbourTileMask(m, Coord(0, 0, 0), 7), 16 | 64 | 128);
    MetaMap2 world;
    world.levelMap(0)->resize(5, 5);
    world.setSeen(0, 0, 0);
    EXPECT_EQ(unexploredNeighbourMask(world, Coord(0, 0, 0)), 255);
}

// The whole map on a 32-bit screen, kept and drawn anew.
class WorldMapCache : public ScreenLevel {
protected:
    void SetUp() override
    {
        ScreenLevel::SetUp();
        previous_ = SDL_GetVideoSurface()->format->BitsPerPixel;
        ASSERT_NE(SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE), nullptr);
        initScreenLayer(false);
        // A varied overland, partly explored.
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) {
                game.worldMap()->set(x, y, 0, unsigned((x * 7 + y * 3) % 5 + 1));
                if ((x + y) % 3 == 0) game.worldMap()->levelMap(0)->setSeen(x, y, 0, false);
            }
    }
    void TearDown() override
    {
        setOverviewCacheEnabled(true);
        SDL_SetVideoMode(800, 600, previous_, SDL_SWSURFACE);
        initScreenLayer(false);
        ScreenLevel::TearDown();
    }
    std::vector<Uint32> mapPixels(int mode)
    {
        SDL_Surface* s = imageStore().screen;
        SDL_FillRect(s, nullptr, 0);
        drawOverviewMap(game, *game.worldMap(), Coord(20, 20, 0), Coord(51, 19, 0), Coord(40, 40, 0),
                        Coord(1, 1, 1), hero->position(), mode);
        std::vector<Uint32> px;
        const Uint32* p = static_cast<const Uint32*>(s->pixels);
        for (int y = 19; y < 19 + 40; ++y)
            for (int x = 51; x < 51 + 40; ++x) px.push_back(p[y * s->pitch / 4 + x]);
        return px;
    }
    int previous_ = 0;
};

TEST_F(WorldMapCache, IsDrawnAnewOnlyWhenTheLevelChangesAndLooksTheSame)
{
    for (int mode : {0, overviewChartMode}) {
        setOverviewCacheEnabled(false);
        const std::vector<Uint32> direct = mapPixels(mode);
        setOverviewCacheEnabled(true);
        const unsigned before = overviewCacheBuilds();
        EXPECT_EQ(mapPixels(mode), direct) << "mode " << mode;
        EXPECT_EQ(mapPixels(mode), direct) << "mode " << mode;
        EXPECT_EQ(overviewCacheBuilds(), before + 1) << "mode " << mode;
    }
    // Exploring a cell, or a tile changing, draws the cells again.
    const unsigned before = overviewCacheBuilds();
    game.worldMap()->setSeen(1, 0, 0);
    const std::vector<Uint32> explored = mapPixels(0);
    EXPECT_EQ(overviewCacheBuilds(), before + 1);
    game.worldMap()->setSeen(1, 0, 0);
    game.worldMap()->set(2, 2, 0, game.worldMap()->get(2, 2, 0));
    mapPixels(0);
    EXPECT_EQ(overviewCacheBuilds(), before + 1);
    game.worldMap()->set(2, 2, 0, 3);
    const std::vector<Uint32> changed = mapPixels(0);
    EXPECT_EQ(overviewCacheBuilds(), before + 2);
    setOverviewCacheEnabled(false);
    EXPECT_EQ(mapPixels(0), changed);
    // The explored cell shows its colour now (it was left out before).
    SDL_Surface* s = imageStore().screen;
    const Coord c = tileColour(game.worldMap()->get(1, 0, 0));
    EXPECT_EQ(explored[1], SDL_MapRGB(s->format, Uint8(c.x), Uint8(c.y), Uint8(c.z)));
}

class HudLevel : public ScreenLevel {
protected:
    Dialog& overlay() { return *getDialog("overlay"); }
    DialogCell& cell(const char* name) { return *overlay().findCell(name, 0); }
};

TEST_F(HudLevel, ReadOutsFollowTheHero)
{
    hero->vitality()->setMaximum(60);
    hero->vitality()->refill();
    hero->money()->set(100);
    refreshOverlay(game);
    EXPECT_EQ(overlay().origin(), Coord(800 - 12 - 160, 164, 0));
    EXPECT_EQ(cell("health").text, "60/60");
    EXPECT_EQ(cell("health").textStyle->colourCode, 5);
    EXPECT_EQ(cell("gold").text, "100");
    EXPECT_EQ(game.lastShownHitPoints(), 60);

    // A point lost flashes red; 50 reads white; 49 and below red.
    overlay().reset();
    hero->damage(10, true);
    refreshOverlay(game);
    EXPECT_EQ(cell("health").text, "50/60");
    EXPECT_EQ(cell("health").textStyle->colourCode, 3);
    EXPECT_NE(cell("health").errorAlpha, 0);
    hero->damage(1, true);
    refreshOverlay(game);
    EXPECT_EQ(cell("health").textStyle->colourCode, 1);
    // Two points back: the text only; three: a green flash.
    overlay().reset();
    hero->heal(2);
    refreshOverlay(game);
    EXPECT_EQ(cell("health").text, "51/60");
    EXPECT_EQ(cell("health").successAlpha, 0);
    hero->heal(3);
    refreshOverlay(game);
    EXPECT_NE(cell("health").successAlpha, 0);

    // Gold: spent always sounds; gained sounds after turn 3 only.
    sounds().clear();
    hero->money()->set(40);
    refreshOverlay(game);
    EXPECT_EQ(cell("gold").text, "40");
    EXPECT_TRUE(heard(soundGoldSpend));
    game.setTurn(2);
    hero->money()->set(90);
    refreshOverlay(game);
    EXPECT_FALSE(heard(soundGoldGain));
    EXPECT_EQ(cell("gold").text, "90");
    game.setTurn(2);
    hero->money()->set(20);
    refreshOverlay(game);
    EXPECT_TRUE(heard(soundGoldSpend));

    // A level gained: the new level and the sound once the turn is past 3.
    game.setTurn(10);
    sounds().clear();
    const int level = int(hero->level());
    for (int i = 0; i < 10; ++i) hero->experience()->addSkillPoint(1);
    refreshOverlay(game);
    EXPECT_EQ(cell("level").text, std::to_string(level + 1));
    EXPECT_TRUE(heard(soundLevelUp));
}

TEST_F(HudLevel, AFailedStepFlashesTheWindrose)
{
    // The map's edge at the hero's left.
    hero->setPosition(at(0, 20));
    overlay().reset();
    EXPECT_TRUE(event(key(SDLK_LEFT)));
    EXPECT_EQ(hero->position(), at(0, 20));
    EXPECT_NE(cell("windrose").errorAlpha, 0);
    EXPECT_TRUE(game.lastFlashCell().empty());
}

TEST(CombatFxTest, FlightsTakeAboutOneStepPerCellAndFlyOneAfterTheOther)
{
    CombatFxSprite next(Coord(5, 5, 0), combatFxFlightImage, 3, Coord(6, 5, 0), 10);
    prepareFlight(next, Coord(6, 5, 0));
    EXPECT_EQ(next.stepsLeft, 1);
    EXPECT_EQ(next.step, Coord(32, 0, 0));
    CombatFxSprite same(Coord(5, 5, 0), combatFxFlightImage, 3, Coord(5, 5, 0), 10);
    prepareFlight(same, Coord(5, 5, 0));
    EXPECT_EQ(same.stepsLeft, 0);
    EXPECT_EQ(same.position, Coord(160, 160, 0));
    CombatFxSprite far(Coord(0, 0, 0), combatFxFlightImage, 3, Coord(16, 0, 0), 10);
    prepareFlight(far, Coord(16, 0, 0));
    EXPECT_EQ(far.stepsLeft, 0);
    EXPECT_EQ(far.position.x, -1);
    CombatFxSprite across(Coord(5, 5, 0), combatFxFlightImage, 3, Coord(6, 5, 1), 10);
    prepareFlight(across, Coord(6, 5, 1));
    EXPECT_EQ(across.position.x, -1);
    CombatFxSprite diagonal(Coord(0, 0, 0), combatFxFlightImage, 3, Coord(3, 4, 0), 10);
    prepareFlight(diagonal, Coord(3, 4, 0));
    EXPECT_EQ(diagonal.stepsLeft, 5);
    EXPECT_EQ(diagonal.step, Coord(96 / 5, 128 / 5, 0));
}

TEST_F(ScreenLevel, CombatPicturesAreKeptOnlyInViewAndProjectilesFlyInTurn)
{
    CombatFx fx;
    VisualEffect near;
    near.position = at(22, 20);
    near.image = 4;
    near.direction = Coord(-5, 3, 0);
    fx.addEffect(game, near);
    VisualEffect away = near;
    away.position = at(35, 20);
    fx.addEffect(game, away);
    VisualEffect bad = near;
    bad.image = 31;
    fx.addEffect(game, bad);
    bad.image = -1;
    fx.addEffect(game, bad);
    ASSERT_EQ(fx.effects().size(), 1u);
    EXPECT_EQ(fx.effects()[0].direction, Coord(-1, 1, 0));
    EXPECT_EQ(fx.effects()[0].turn, int(game.turn()));

    fx.addProjectile(game, CombatFxSprite(at(20, 20), combatFxFlightImage, 5, at(22, 20), 10));
    fx.addProjectile(game, CombatFxSprite(at(20, 20), combatFxFlightImage, 6, at(20, 22), 10));
    fx.addProjectile(game, CombatFxSprite(at(35, 20), combatFxFlightImage, 6, at(20, 22), 10));
    ASSERT_EQ(fx.projectiles().size(), 2u);
    const Coord origin = viewOrigin(game);
    fx.drawProjectiles(game, origin);
    EXPECT_EQ(fx.projectiles()[0].stepsLeft, 2);
    EXPECT_TRUE(fx.stepProjectiles());
    EXPECT_TRUE(fx.stepProjectiles());
    EXPECT_EQ(fx.projectiles()[0].stepsLeft, 0);
    EXPECT_EQ(fx.projectiles()[1].stepsLeft, 2);
    EXPECT_EQ(fx.projectiles()[0].position, Coord(22 * 32, 20 * 32, 0));
    EXPECT_TRUE(fx.stepProjectiles());
    EXPECT_TRUE(fx.stepProjectiles());
    EXPECT_FALSE(fx.stepProjectiles());
}

} // namespace

namespace {

bool insideView(Coord at) { return at.x >= 3 && at.y >= 3 && at.x < 3 + 608 && at.y < 3 + 544; }

class FrameLevel : public ScreenLevel {
protected:
    // The pictures a full frame puts on the view.
    std::size_t viewDraws()
    {
        game.invalidateView();
        record();
        drawGameFrame(game);
        setImageDrawObserver(nullptr);
        std::size_t n = 0;
        for (const Draw& d : draws())
            if (insideView(d.at)) ++n;
        return n;
    }
    // The pictures the open dialogs alone put on the view's place.
    std::size_t dialogDraws()
    {
        record();
        drawDialogs(false);
        setImageDrawObserver(nullptr);
        std::size_t n = 0;
        for (const Draw& d : draws())
            if (insideView(d.at)) ++n;
        return n;
    }
};

TEST_F(FrameLevel, FullFramesDrawTheViewOnlyWithoutDialogsAndInSight)
{
    EXPECT_GT(viewDraws(), 300u);
    EXPECT_EQ(game.lastDrawnTurn(), int(game.turn()));
    // Between turns only the animation runs: nothing of the view.
    record();
    drawGameFrame(game);
    setImageDrawObserver(nullptr);
    EXPECT_TRUE(std::none_of(draws().begin(), draws().end(), [](const Draw& d) { return insideView(d.at); }));

    // A panel open: the view keeps its last picture, the combat pictures go.
    gameCombatFx().addEffect(game, VisualEffect{at(21, 20), 0, 4, Coord(), 0});
    ASSERT_EQ(gameCombatFx().effects().size(), 1u);
    openDialog("help");
    const std::size_t withHelp = viewDraws();
    EXPECT_EQ(withHelp, dialogDraws());
    EXPECT_TRUE(gameCombatFx().effects().empty());
    closeAllDialogs();

    // Blinded: the view is black, drawn with no picture.
    EffectRecord cloud;
    cloud.kind = effectDarkcloud;
    cloud.turnsLeft = 5;
    hero->effects()->add(cloud);
    ASSERT_TRUE(heroBlinded(game));
    EXPECT_EQ(viewDraws(), 0u);
}

TEST_F(FrameLevel, TheCurtainClosesInStepsOfEightThenOpensThePostGameScreen)
{
    game.setState(SessionState::Curtain);
    game.setCurtainHeight(0);
    int frames = 0;
    while (game.state() == SessionState::Curtain && frames < 100) {
        drawGameFrame(game);
        ++frames;
    }
    // c runs 0, 8, ... 400 (51 frames drawn), the 52nd opens the summary.
    EXPECT_EQ(frames, 52);
    EXPECT_EQ(game.state(), SessionState::PostGame);
    EXPECT_TRUE(isDialogOpen("postgame"));
}

// The end of play has its own way to the scores: a hostile wolf beside the
// hero, acting by its behaviour rules, kills him while he waits; the next
// press draws the curtain, the post-game page follows it, and the page's
// "score" button opens the score table.
TEST_F(FrameLevel, AHeroKilledInPlayGoesOnThroughThePostGamePageToTheScores)
{
    game.setBehaviourRules(&storyBehaviourRules());
    Thing* wolf = spawn(61, 40, at(21, 20), 3);
    ASSERT_NE(wolf, nullptr);
    wolf->alarm()->setFull();
    wolf->rememberAttacker(hero->id(), 10);
    int waits = 0;
    for (; waits < 200 && game.state() == SessionState::Playing; ++waits) {
        hero->vitality()->setCurrent(1);
        game.advanceClock(100);
        EXPECT_TRUE(event(key(SDLK_s)));
    }
    ASSERT_EQ(game.state(), SessionState::Ended) << waits << " waits";
    EXPECT_TRUE(hero->isDead());

    EXPECT_TRUE(event(key(SDLK_x)));
    EXPECT_EQ(game.state(), SessionState::Curtain);
    for (int frames = 0; frames < 100 && game.state() == SessionState::Curtain; ++frames) drawGameFrame(game);
    ASSERT_EQ(game.state(), SessionState::PostGame);
    ASSERT_TRUE(isDialogOpen("postgame"));
    EXPECT_TRUE(clickCell("postgame", "score"));
    EXPECT_TRUE(menuDispatch(game));
    EXPECT_TRUE(isDialogOpen("score"));

    // The end-of-game screens as the builder left them, for the tests after.
    for (const char* name : {"postgame", "score"}) *getDialog(name) = *builtDialog(name);
    setScoreKiller(0);
}

TEST_F(FrameLevel, TheThumbnailIsTheViewAroundTheHeroWithTheTerrainStrip)
{
    // The game's own screen depth, which the canvas takes when loaded.
    const int depth = SDL_GetVideoSurface()->format->BitsPerPixel;
    ASSERT_NE(SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE), nullptr);
    initScreenLayer(false);
    // A canvas picture and a write folder of this test's own.
    char folder[] = "/tmp/velthorne-thumb-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    std::filesystem::create_directories(dir + "/div");
    SDL_Surface* blank = SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 96, 24, 0xff0000, 0xff00, 0xff, 0);
    ASSERT_NE(blank, nullptr);
    ASSERT_EQ(SDL_SaveBMP(blank, (dir + "/div/savetmp.png").c_str()), 0);
    SDL_FreeSurface(blank);
    ASSERT_NE(PHYSFS_mount(dir.c_str(), nullptr, 0), 0);
    ASSERT_NE(PHYSFS_setWriteDir(dir.c_str()), 0);

    game.sampleTerrain(1);
    game.sampleTerrain(4);
    ASSERT_TRUE(saveThumbnail(game, "thumb.bmp"));
    SDL_Surface* t = SDL_LoadBMP((dir + "/thumb.bmp").c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->w, thumbnailWidth);
    EXPECT_EQ(t->h, thumbnailHeight);
    auto rgb = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        const Uint8* p = static_cast<const Uint8*>(t->pixels) + y * t->pitch + x * t->format->BytesPerPixel;
        Uint32 v = 0;
        std::memcpy(&v, p, t->format->BytesPerPixel);
        SDL_GetRGB(v, t->format, &r, &g, &b);
        return Coord(r, g, b);
    };
    EXPECT_EQ(rgb(121, 50), Coord(0, 0, 0));
    EXPECT_EQ(rgb(122, 50), Coord(131, 131, 131));
    EXPECT_EQ(rgb(123, 50), Coord(131, 131, 131));
    // Oldest at the bottom: the history's first entry at y 93.
    const std::deque<int>& history = game.terrainHistory();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(rgb(124, 93), tileColour(unsigned(history.front())));
    const int last = int(history.size()) - 1;
    if (last < 47) {
        EXPECT_EQ(rgb(125, 93 - 2 * last), tileColour(unsigned(history.back())));
    }
    SDL_FreeSurface(t);
    PHYSFS_unmount(dir.c_str());
    PHYSFS_setWriteDir(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    SDL_SetVideoMode(800, 600, depth, SDL_SWSURFACE);
    initScreenLayer(false);
}

} // namespace
