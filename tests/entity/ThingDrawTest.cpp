// The image choice of Thing::draw, through a recording draw back-end.
#include "ThingWorld.h"

#include "entity/QuestFlagIndex.h"

class DrawTest : public ThingWorld {
protected:
    // Clears the recorder first, so the result holds only this draw's images, in drawing order.
    // The calls stay in rec.draws until the next clear, which lets a test check their positions
    // afterwards.
    std::vector<ImageHandle> drawnFor(Thing* t)
    {
        rec.draws.clear();
        t->draw(origin);
        std::vector<ImageHandle> out;
        for (const DrawCall& d : rec.draws) out.push_back(d.image);
        return out;
    }
    Coord origin{11, 12, 0};
};

TEST_F(DrawTest, BodyImageByTypeAndState)
{
    Thing* wolf = spawn(61, 2, Coord(12, 13, 0), 7);
    EXPECT_EQ(drawnFor(wolf), std::vector<ImageHandle>{typeIcon(61)});
    ASSERT_EQ(rec.draws.size(), 1u);
    // The wolf is one cell from origin on both axes, which gives 32; the body image is set in by
    // another 3.
    EXPECT_EQ(rec.draws[0].at, Coord(32 + 3, 32 + 3, 0));
    wolf->setFacingLeft(false);
    EXPECT_EQ(drawnFor(wolf), std::vector<ImageHandle>{typeIcon(62)});

    Thing* hydra = spawn(214, 5, Coord(12, 13, 0), 11);
    struct Case {
        unsigned percent;
        int image;
    };
    // With the maximum at 100, current vitality equals the percentage. The first step lies between
    // 70 and 69: 70 still draws 214, 69 draws 215.
    for (Case c : {Case{100, 214}, Case{70, 214}, Case{69, 215}, Case{24, 216}, Case{9, 217}}) {
        hydra->vitality()->setMaximum(100);
        hydra->vitality()->setCurrent(c.percent);
        EXPECT_EQ(drawnFor(hydra), std::vector<ImageHandle>{typeIcon(c.image)}) << c.percent;
    }
    Thing* obelisk = spawn(205, 5, Coord(12, 13, 0), 0);
    EXPECT_EQ(drawnFor(obelisk), std::vector<ImageHandle>{typeIcon(205)});
    // The obelisk keeps its type; the world's flag alone moves its image from 205 to 209.
    world.questFlags()->setAt(flagObelisk3Destroyed, true);
    EXPECT_EQ(drawnFor(obelisk), std::vector<ImageHandle>{typeIcon(209)});
    Thing* kobold = spawn(4, 1, Coord(12, 13, 0), 8);
    EXPECT_TRUE(drawnFor(kobold).empty());
    Thing* tentacle = spawn(90, 1, Coord(12, 13, 0), 11);
    tentacle->setEquipMark(1);
    EXPECT_EQ(drawnFor(tentacle), std::vector<ImageHandle>{typeIcon(92)});
}

TEST_F(DrawTest, EquipmentOverTheBodyAndNothingForTheDead)
{
    Thing* orc = spawn(124, 4, Coord(12, 13, 0), 3);
    Thing* sword = give(orc, 301);
    Thing* coat = give(orc, 380);
    orc->setEquipped(sword, true);
    orc->setEquipped(coat, true);
    setTile(Coord(12, 13, 0), 7);
    // The sword was equipped first yet is drawn last, so layering does not follow the order of
    // equipping. Coat 380 is drawn with the image of 381.
    EXPECT_EQ(drawnFor(orc), (std::vector<ImageHandle>{typeIcon(124), typeImageAlias(381), typeImageAlias(301)}));
    EXPECT_EQ(rec.draws[2].at, Coord(35 - 2, 35 - 1, 0));
    // A non-zero count, so that a reset by drawing the dead orc would show below.
    orc->setIdleTurns(30);
    orc->vitality()->setCurrent(0);
    EXPECT_TRUE(drawnFor(orc).empty());
    EXPECT_EQ(orc->idleTurns(), 30u);
}

TEST_F(DrawTest, TrapsShowAsWellAsTheHeroNoticesThem)
{
    Thing* trap = spawn(242, 1, Coord(20, 21, 0), 10);
    trap->setAwake(0);
    // A searching hero next to it sees it fully, and drawing leaves it
    // awake; once the hero stops searching and walks off it hides again.
    hero->setGoal(actionSearch, Coord(0, 0, 0));
    EXPECT_EQ(drawnFor(trap), std::vector<ImageHandle>{typeIcon(242)});
    // Drawing changes state here: it woke the trap that was set to 0 above, and the draw after the
    // hero leaves sets it back.
    EXPECT_EQ(trap->awake(), 1u);
    hero->setGoal(actionNone, Coord(0, 0, 0));
    hero->setPosition(27, 20, 0);
    EXPECT_TRUE(drawnFor(trap).empty());
    EXPECT_EQ(trap->awake(), 0u);
    Thing* hidden = spawn(242, 1, Coord(20, 21, 1), 10);
    EXPECT_TRUE(drawnFor(hidden).empty());
    EXPECT_EQ(hidden->awake(), 0u);
}

TEST_F(DrawTest, DrawAllDrawsItemsFirstAndOnlyTheViewsLevel)
{
    // Spawned before the item, so the item coming first in the draws cannot be due to creation
    // order.
    Thing* orc = spawn(124, 4, Coord(12, 13, 0), 3);
    Thing* item = spawn(301, 1, Coord(13, 13, 0));
    spawn(61, 2, Coord(12, 13, 1), 7);
    hero->setPosition(14, 14, 0); // both in view, and off the view's level the wolf
    hero->vitality()->setCurrent(0); // the dead hero is not drawn
    rec.draws.clear();
    world.things()->drawAll(origin.x, origin.y, origin.z);
    ASSERT_EQ(rec.draws.size(), 2u);
    EXPECT_EQ(rec.draws[0].image, typeIcon(item->typeId()));
    EXPECT_EQ(rec.draws[1].image, typeIcon(orc->typeId()));
}
