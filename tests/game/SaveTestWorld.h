#pragma once
// A small world for the save tests: a plain overland with a portal to a
// second level and back, so a start and a load take no time; a played game
// on it, and what two games must share once one is the other's save loaded.
#include "core/FileReplacement.h"
#include "core/SaveStream.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/SaveLayout.h"
#include "game/SaveThumbnail.h"
#include "map/MapHash.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"
#include "sites/Cultists.h"
#include "sites/PopulationSteps.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include "common/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace savetest {

inline ImageHandle someImage(const std::string&) { return 1; }

inline void prepareTables()
{
    prepareWorldGenerator();
    initTileTypes();
    setTypeImageLoader(&someImage);
    buildTypeTable();
}

constexpr Coord glade(40, 30, 0);
constexpr Coord portalCell(60, 50, 0);
constexpr Coord portalBack(5, 5, 2);

// Writes a small file for a thumbnail, or fails when told to.
struct FileThumbnails final : ThumbnailPainter {
    bool fail = false;
    int written = 0;
    bool writeThumbnail(Game&, const std::string& fileName) override
    {
        if (fail) return false;
        ++written;
        return writeFileSafely(fileName, "BM thumbnail\n");
    }
};

// The program's sites on a plain overland with a portal to a level 2 and
// back, without the cult, whose levels 1 to 11 would replace that level 2.
inline testworld::TestWorld& smallWorld()
{
    static testworld::TestWorld builders = [] {
        testworld::TestWorld b;
        b.base = &siteBuilders();
        b.plain = testworld::PlainOverland{.glade = glade, .belowSize = 20, .portal = portalCell, .portalBack = portalBack};
        b.steps[24] = [](Game& g, Random& gen, bool loading) {
            for (const PopulationStep& row : populationSteps())
                if (row.startStep == 24 && row.build != &placeCultists) row.run(g, gen, loading);
        };
        return b;
    }();
    return builders;
}

inline void connect(Game& g, ThumbnailPainter* thumbnails = nullptr)
{
    g.setBuilders(&smallWorld());
    installStory(g);
    g.setThumbnailPainter(thumbnails);
}

// Runs the start sequence to its end (bounded).
inline void runStart(Game& g, const std::string& slot)
{
    runStartToPlay(g, slot);
}

inline void newGame(Game& g, unsigned seed = 77)
{
    g.setRequestedSeed(seed);
    g.setRole(2);
    g.setDifficulty(7);
    g.setAvatar(535);
    runStart(g, "");
    ASSERT_EQ(g.state(), SessionState::Playing);
}

// Play changes what a save must keep: the hero's place, effects, skills and
// pack, a creature, quest flags, a recipe, explored cells and a changed tile.
inline void playSome(Game& g)
{
    Thing* hero = g.player();
    ASSERT_NE(hero, nullptr);
    hero->setPosition(portalCell.add(-1, 0, 0));
    hero->addEffect(EffectRecord(57, 12, 100));
    hero->experience()->addSkillPoint(2);
    hero->experience()->awardMilestone(41);
    hero->inventory()->create(409, 1);
    hero->money()->set(777);
    Thing* orc = g.things()->create(124, 6);
    ASSERT_NE(orc, nullptr);
    orc->setPosition(20, 20, 0);
    orc->setSide(3);
    g.questFlags()->setAt(5, true);
    g.questFlags()->setAt(QuestFlags::count - 1, true);
    g.recipeBook()->learn(415);
    g.worldMap()->setSeen(41, 42, 0);
    g.worldMap()->set(30, 31, 0, 25);
    g.setTurn(321);
    g.setWorldTime(4567);
    g.setHeroPreviousPosition(Coord(7, 8, 0));
    g.setLastCrystalGiftTurn(99);
}

// The save time that stands for the clock's in the files compared.
constexpr const char* savedTime = "1000000000";

// The save file of the game with that save time.
inline std::string savedText(const Game& g, std::vector<SaveBlockEnd>* ends = nullptr)
{
    SaveWriter out("unused");
    EXPECT_TRUE(g.writeSaveText(out, ends));
    std::string text = out.text();
    std::size_t line = 0;
    for (int i = 0; i < 3; ++i) line = text.find('\n', line) + 1;
    const std::size_t end = text.find('\n', line);
    return text.substr(0, line) + savedTime + text.substr(end);
}

inline void expectSameGame(const Game& a, const Game& b)
{
    EXPECT_EQ(worldMapHash(*a.worldMap()), worldMapHash(*b.worldMap()));
    EXPECT_EQ(savedText(a), savedText(b));
}

} // namespace savetest
