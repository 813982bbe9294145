// The HUD's "spells" cells: the indicators, then the hero's active effects,
// on the overlay's five cells and on a dialog of six.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PictureFolder.h"
#include "core/ImageStore.h"
#include "core/Sound.h"
#include "core/SoundIds.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/EffectIcons.h"
#include "game/Game.h"
#include "ui/Dialog.h"
#include "ui/OverlayScreen.h"
#include "ui/SpellsPanel.h"

namespace {

// The pictures the panel asks for, mounted
// while the fixture lives.
const char* const panelPictures[] = {
    "div/schleichen01.png", "div/thermometer07.png", "div/thermometer06.png", "div/regeneration01.png",
    "div/strength01.png",   "div/focus01.png",       "div/speed01.png",       "kampf/bwurzel01.png",
    "div/stealth01.png",    "div/protection01.png",  "div/resist01.png",      "kampf/spell_stun01.png",
};

// Things need an icon to exist; any non-zero handle does.
ImageHandle fakeTypeImage(const std::string&)
{
    return 1;
}

// A function-local static lets the sound observer in SetUp push into it without a capture. It
// outlives each test, so SetUp empties it.
std::vector<int>& heardSounds()
{
    static std::vector<int> heard;
    return heard;
}

// A hero on a 10 by 10 map at (5, 5), with two dialogs to fill: six holds six "spells" cells in a
// row, five has the overlay's own layout. Each test sets the ground and the effects, calls
// openSpellsDialog and reads the cells back.
class SpellsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loader has to be in place before the type table is built, and the table before the
        // hero is created, or create() has no icon to go by.
        setTypeImageLoader(&fakeTypeImage);
        buildTypeTable();
        game.worldMap()->levelMap(0)->resize(10, 10);
        hero = game.things()->create(2, 1);
        ASSERT_NE(hero, nullptr);
        hero->inventory()->clear();
        hero->setPosition(5, 5, 0);
        game.setPlayer(hero);
        six.resize(Coord(6, 1, 0), Coord(32, 32, 0));
        // The cells' indices run from 1 while the grid columns run from 0, so "spells" 1 sits at
        // column 0 and "spells" 6 at column 5.
        for (int i = 1; i <= 6; ++i) {
            DialogCell* c = six.cellAt(Coord(i - 1, 0, 0));
            c->name = "spells";
            c->index = i;
        }
        five.resize(Coord(overlayColumns, overlayRows, 0), Coord(32, 32, 0));
        layOutOverlay(five);
        heardSounds().clear();
        setSoundObserver([](int id, int, int) { heardSounds().push_back(id); });
    }
    // The observer is process-wide and would go on recording during later tests.
    void TearDown() override { setSoundObserver(nullptr); }

    // Changes the tile under the hero, so it relies on the position given in SetUp.
    void hot() { game.worldMap()->set(5, 5, 0, 7); }
    // Appends the record directly, so the order of the calls is the order of the list. A record
    // with 1 turn counts as ended.
    void effect(int kind, unsigned turns = 20) { hero->effects()->records().push_back(EffectRecord(kind, turns, 100)); }
    // Dereferences each cell unchecked: n may be at most 6 for six and 5 for five.
    std::vector<std::string> texts(Dialog& d, int n)
    {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back(d.findCell("spells", i)->text);
        return out;
    }
    ImageHandle icon(Dialog& d, int i) { return d.findCell("spells", i)->icon; }
    bool heard(int id) const
    {
        return std::find(heardSounds().begin(), heardSounds().end(), id) != heardSounds().end();
    }

    // Declared before game, so the pictures are mounted before the game is built and stay until it
    // is destroyed.
    PictureFolder pictures{"spells", panelPictures};
    Game game;
    Thing* hero = nullptr;
    Dialog six;
    Dialog five;
};

} // namespace

TEST_F(SpellsPanel, SneakingHotThenTheEffectsThenEmptyCells)
{
    hero->setAwake(0);
    hot();
    effect(53); // Regeneration, which also warms
    effect(59, 1); // ended: never shown
    effect(60);
    ASSERT_EQ(hero->temperatureClass(), 4);
    openSpellsDialog(*hero->effects(), six, *hero);
    // Two indicators come first, then kinds 53 and 60. The ended 59 between them leaves no gap,
    // and the last two cells are blank.
    EXPECT_EQ(texts(six, 6), (std::vector<std::string>{"sneaking", "hot", "Regeneration", "Focus", "", ""}));
    EXPECT_EQ(icon(six, 1), loadImage("div/schleichen01.png"));
    EXPECT_EQ(icon(six, 2), loadImage("div/thermometer07.png"));
    EXPECT_EQ(icon(six, 3), loadImage("div/regeneration01.png"));
    EXPECT_EQ(icon(six, 4), loadImage("div/focus01.png"));
    // Two failed loads would both be 0 and compare equal above, so this shows that a picture was
    // really loaded.
    EXPECT_NE(icon(six, 3), 0);
    EXPECT_NE(icon(six, 3), icon(six, 4));
    EXPECT_EQ(icon(six, 5), 0);
    EXPECT_TRUE(heard(soundHot)) << "the hot cue is offered";
    // The HUD has five cells: the filling stops at the missing sixth.
    openSpellsDialog(*hero->effects(), five, *hero);
    EXPECT_EQ(texts(five, 5), (std::vector<std::string>{"sneaking", "hot", "Regeneration", "Focus", ""}));
    EXPECT_EQ(five.findCell("spells", 6), nullptr);
}

TEST_F(SpellsPanel, SevenEffectsWhileSneakingHotShowTheFirstFour)
{
    hero->setAwake(0);
    hot();
    // Kind 54 is added after 60 yet shows before it as Strength, while the two indicators leave
    // room for four effects in six cells and three in five.
    for (int kind : {53, 59, 60, 54, 55, 56, 68}) effect(kind);
    openSpellsDialog(*hero->effects(), six, *hero);
    EXPECT_EQ(texts(six, 6),
              (std::vector<std::string>{"sneaking", "hot", "Regeneration", "Strength", "Focus", "Stealth"}));
    openSpellsDialog(*hero->effects(), five, *hero);
    EXPECT_EQ(texts(five, 5), (std::vector<std::string>{"sneaking", "hot", "Regeneration", "Strength", "Focus"}));
}

TEST_F(SpellsPanel, ColdAndTheRootsPicture)
{
    // Tile 10 under the hero gives temperature class 0, which the panel shows as "cold".
    game.worldMap()->set(5, 5, 0, 10);
    ASSERT_EQ(hero->temperatureClass(), 0);
    effect(68);
    openSpellsDialog(*hero->effects(), six, *hero);
    EXPECT_EQ(texts(six, 3), (std::vector<std::string>{"cold", "Roots", ""}));
    EXPECT_EQ(icon(six, 1), loadImage("div/thermometer06.png"));
    EXPECT_TRUE(heard(soundCold));
    EXPECT_EQ(icon(six, 2), loadImage("kampf/bwurzel01.png")) << "Roots has no icon of its own";
    EXPECT_NE(icon(six, 2), 0);
    // The lookup by spell must yield the same handle as the effect's cell.
    EXPECT_EQ(spellIcon(12), icon(six, 2));
    // A refill clears what the last one showed.
    hero->effects()->clear();
    // Tile 4 is neither hot nor cold and the hero is not sneaking here, so with the effects
    // cleared no cell has anything to show.
    game.worldMap()->set(5, 5, 0, 4);
    openSpellsDialog(*hero->effects(), six, *hero);
    EXPECT_EQ(texts(six, 6), std::vector<std::string>(6, ""));
    EXPECT_EQ(icon(six, 1), 0);
}

TEST_F(SpellsPanel, MapOverlaysOfTheActiveEffects)
{
    // The second argument counts pictures from 0 while the file names count from 1: 2 gives "03".
    EXPECT_EQ(effectOverlayName(48, 0), "kampf/spell_stun01.png");
    EXPECT_EQ(effectOverlayName(49, 2), "kampf/spell_freeze03.png");
    EXPECT_EQ(effectOverlayName(47, 0), "kampf/spell_hold01.png");
    EXPECT_EQ(effectOverlayName(68, 0), "kampf/bwurzel01.png");
    EXPECT_EQ(effectOverlayName(59, 0), "");
    EXPECT_EQ(effectOverlayImage(59, 0), 0);
    // Static for the same reason as heardSounds(): the observer captures nothing. It is cleared
    // because it would keep its content if the test were repeated.
    static std::vector<std::pair<ImageHandle, Coord>> drawn;
    drawn.clear();
    setImageDrawObserver([](ImageHandle h, Coord p) { drawn.push_back({h, p}); });
    effect(48);
    effect(59);
    effect(68, 1); // ended
    effect(68);
    // Of the four records, 59 has no overlay and the first 68 has ended, which leaves two draws in
    // list order, both at the same point.
    game.drawEffectIcons(*hero->effects(), Coord(64, 96, 0));
    setImageDrawObserver(nullptr);
    const std::vector<std::pair<ImageHandle, Coord>> expected = {
        {loadImage("kampf/spell_stun01.png"), Coord(64, 96, 0)}, {loadImage("kampf/bwurzel01.png"), Coord(64, 96, 0)}};
    EXPECT_EQ(drawn, expected);
}
