// Saving and loading a session. The file holds the world seed, from which a
// load rebuilds the world exactly, and then everything play has changed. A
// save file is untrusted when it is read: every block checks what it reads,
// and a load happens on a fresh session that only takes over from the
// running one once the whole file has been read (the screens do the swap).
#include "game/Game.h"

#include "core/FileReplacement.h"
#include "core/SaveStream.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/SaveLayout.h"
#include "game/SaveSlots.h"
#include "game/SaveThumbnail.h"
#include "game/StoryStart.h"
#include "map/MetaMap2.h"

#include <ctime>
#include <iterator>

namespace {

constexpr const char* headerLine = "Velthorne Game Savefile velthorne.example.org";
constexpr std::uint32_t sessionMarker = 48768;

// Each turn moves the world clock by at most a few thousand: a file's clock
// this far leaves hundreds of thousands of turns before it could pass the
// end of int, and no game comes near it.
constexpr int latestWorldTime = 1 << 30;

// The three roles of the start menu; the score report sends the role.
bool knownRole(int v) { return v >= 1 && v <= 3; }

bool knownDifficulty(int v)
{
    return v == Difficulty::easy || v == Difficulty::medium || v == Difficulty::hard;
}

} // namespace

// The blocks of the file. Each writes and reads one block; a read answers
// false as soon as what it read cannot be this game's.
struct GameSaveBlocks {
    static bool saveHeader(const Game& g, SaveWriter& out)
    {
        out.writeString(headerLine);
        out.writeInt(int(saveMagicNumber));
        out.writeInt(int(saveFormatVersion));
        out.writeInt(int(std::uint32_t(std::time(nullptr))));
        out.writeInt(int(g.player()->level()));
        return true;
    }
    static bool loadHeader(Game&, SaveReader& in)
    {
        std::string line;
        in.readLine(line);
        std::uint32_t magic = 0, version = 0, time = 0, level = 0;
        in.readUnsigned(magic);
        in.readUnsigned(version);
        in.readUnsigned(time);
        in.readUnsigned(level);
        if (!in.good() || magic != saveMagicNumber || !readableSaveFormat(version)) return false;
        in.setFormatVersion(version);
        return true;
    }

    static bool saveWorld(const Game& g, SaveWriter& out)
    {
        out.writeInt(int(g.worldSeed_));
        out.writeInt(g.difficulty_.value());
        return true;
    }
    static bool loadWorld(Game& g, SaveReader& in)
    {
        std::uint32_t seed = 0;
        in.readUnsigned(seed);
        const int difficulty = in.readValue();
        if (!in.good() || !knownDifficulty(difficulty)) return false;
        g.worldSeed_ = seed;
        g.difficulty_.set(difficulty);
        return true;
    }

    static bool saveSession(const Game& g, SaveWriter& out)
    {
        out.writeInt(g.role_);
        out.writeInt(int(sessionMarker));
        out.writeInt(int(g.turn()));
        out.writeInt(g.worldTime());
        return true;
    }
    static bool loadSession(Game& g, SaveReader& in)
    {
        const int role = in.readValue();
        if (std::uint32_t(in.readValue()) != sessionMarker) return false;
        const int turn = in.readValue();
        const int time = in.readValue();
        if (!in.good() || !knownRole(role) || time > latestWorldTime) return false;
        g.role_ = role;
        g.setTurn(unsigned(turn));
        g.setWorldTime(time);
        return true;
    }

    static bool saveQuestFlags(const Game& g, SaveWriter& out)
    {
        g.questFlags()->save(out);
        return true;
    }
    static bool loadQuestFlags(Game& g, SaveReader& in) { return g.questFlags()->load(in); }

    static bool saveQuestLog(const Game& g, SaveWriter& out) { return saveStory(StoryBlock::questLog, g, out); }
    static bool loadQuestLog(Game& g, SaveReader& in) { return loadStory(StoryBlock::questLog, g, in); }

    static bool saveRecipes(const Game& g, SaveWriter& out)
    {
        g.recipeBook_.saveKnown(out);
        return true;
    }
    static bool loadRecipes(Game& g, SaveReader& in) { return g.recipeBook_.loadKnown(in); }

    static bool savePlaces(const Game& g, SaveWriter& out)
    {
        out.writeCoord(g.heroPreviousPosition_);
        out.writeInt(g.lastCrystalGiftTurn_);
        out.writeInt(g.lastTreasureTurn_);
        return true;
    }
    static bool loadPlaces(Game& g, SaveReader& in)
    {
        Coord previous;
        in.readCoord(previous);
        std::uint32_t crystal = 0, treasure = 0;
        in.readUnsigned(crystal);
        in.readUnsigned(treasure);
        if (!in.good() || !MetaMap2::positionFits(previous)) return false;
        g.heroPreviousPosition_ = previous;
        g.lastCrystalGiftTurn_ = int(crystal);
        g.lastTreasureTurn_ = int(treasure);
        return true;
    }

    static bool saveThings(const Game& g, SaveWriter& out) { return g.things()->save(out); }
    static bool loadThings(Game& g, SaveReader& in)
    {
        // Nothing may point at the rebuilt world's things once they go.
        g.attackQueue_.clear();
        g.combatFx_.clear();
        g.teacher_ = g.merchant_ = nullptr;
        g.conversationPartnerId_ = 0;
        g.setPlayer(nullptr);
        g.things()->clear();
        ThingContainer::PositionRange range;
        if (!g.things()->load(in, range) || !in.good()) return false;
        // Every rule steps and measures from where a thing stands: the
        // positions fit the maps when the least and the greatest of each
        // coordinate do (told as each record was read, not in a walk over
        // tens of thousands of things far from each other in memory).
        if (!range.empty() && (!MetaMap2::positionFits(range.lowest) || !MetaMap2::positionFits(range.highest)))
            return false;
        // A file without a live hero is no game.
        Thing* hero = g.things()->findNthOfType(heroType, 0);
        if (!hero) return false;
        g.setPlayer(hero);
        g.teacher_ = g.things()->findNthOfType(teacherType, 0);
        return true;
    }

    // The groups overlay the records the rebuilt world made.
    static bool saveGroups(const Game& g, SaveWriter& out)
    {
        g.groups_.save(out);
        return true;
    }
    static bool loadGroups(Game& g, SaveReader& in) { return g.groups_.load(in) && in.good(); }

    static bool saveAvatar(const Game& g, SaveWriter& out)
    {
        out.writeInt(g.avatar_);
        return true;
    }
    static bool loadAvatar(Game& g, SaveReader& in)
    {
        const int avatar = in.readValue();
        if (!in.good()) return false;
        g.setAvatar(avatar);
        return true;
    }

    static bool saveLevels(const Game& g, SaveWriter& out)
    {
        g.worldMap()->save(out);
        return true;
    }
    static bool loadLevels(Game& g, SaveReader& in)
    {
        g.worldMap()->load(in);
        return in.good() && !g.worldMap()->failed();
    }

    // A session whose builders made no colonies (tests, tools) writes an
    // empty block and reads only an empty one.
    static bool saveGarrisons(const Game& g, SaveWriter& out)
    {
        if (g.garrisons_) return g.garrisons_->save(out);
        out.writeInt(int(garrisonsTag));
        out.writeInt(0);
        return true;
    }
    static bool loadGarrisons(Game& g, SaveReader& in)
    {
        if (g.garrisons_) return g.garrisons_->load(in) && in.good();
        std::uint32_t tag = 0, count = 0;
        in.readUnsigned(tag);
        in.readUnsigned(count);
        return in.good() && tag == garrisonsTag && count == 0;
    }

    // Without builders (a lone session of the tools) there are no story
    // blocks to write or read.
    static bool saveStory(StoryBlock block, const Game& g, SaveWriter& out)
    {
        return !g.storyStart_ || g.storyStart_->saveStoryBlock(block, g, out);
    }
    static bool loadStory(StoryBlock block, Game& g, SaveReader& in)
    {
        return (!g.storyStart_ || g.storyStart_->loadStoryBlock(block, g, in)) && in.good();
    }
};

namespace {

struct SaveBlockRow {
    const char* name;
    SaveReadPoint readAt;
    bool (*save)(const Game&, SaveWriter&);
    bool (*load)(Game&, SaveReader&);
};

using B = GameSaveBlocks;
using P = SaveReadPoint;

// The file, block by block, in order. A new block is one row here.
const SaveBlockRow saveLayout[] = {
    {"header", P::open, &B::saveHeader, &B::loadHeader},
    {"world", P::seed, &B::saveWorld, &B::loadWorld},
    {"session", P::rest, &B::saveSession, &B::loadSession},
    {"questflags", P::rest, &B::saveQuestFlags, &B::loadQuestFlags},
    {"questlog", P::rest, &B::saveQuestLog, &B::loadQuestLog},
    {"recipes", P::rest, &B::saveRecipes, &B::loadRecipes},
    {"places", P::rest, &B::savePlaces, &B::loadPlaces},
    {"things", P::rest, &B::saveThings, &B::loadThings},
    {"groups", P::rest, &B::saveGroups, &B::loadGroups},
    {"avatar", P::rest, &B::saveAvatar, &B::loadAvatar},
    {"levels", P::rest, &B::saveLevels, &B::loadLevels},
    {"garrisons", P::rest, &B::saveGarrisons, &B::loadGarrisons},
};

// Nothing but line ends may follow the last block: more is not this
// game's file. A last line without its line end is refused whatever it
// holds (the reader gives no text for a cut line, and the game never ends a
// file so).
bool onlyLineEndsLeft(SaveReader& in)
{
    std::string line;
    while (in.remaining() > 0) {
        in.readLine(line);
        if (!in.good() || line.find_first_not_of(" \t\r") != std::string::npos) return false;
    }
    return true;
}

} // namespace

bool readSaveBlocks(Game& game, SaveReadPoint point)
{
    SaveReader in;
    for (const SaveBlockRow& row : saveLayout)
        if (row.readAt == point && !row.load(game, in)) return false;
    return true;
}

bool Game::writeSaveText(SaveWriter& out, std::vector<SaveBlockEnd>* ends) const
{
    if (!player()) return false;
    // A save is about as long as the last one: its room is made at once.
    static std::size_t lastLength = 0;
    out.reserve(lastLength + lastLength / 16);
    for (const SaveBlockRow& row : saveLayout) {
        if (!row.save(*this, out)) return false;
        if (ends) ends->push_back({row.name, out.size()});
    }
    lastLength = out.size();
    return true;
}

bool Game::loadRest()
{
    SaveReader in;
    if (!readSaveBlocks(*this, SaveReadPoint::rest) || !onlyLineEndsLeft(in)) return false;
    in.resetCount();
    return true;
}

bool Game::saveThumbnail(const std::string& fileName)
{
    return thumbnails_ && thumbnails_->writeThumbnail(*this, fileName);
}

Game::SaveResult Game::saveToSlot(bool autoSave)
{
    const std::string slot = autoSave ? saveSlotName(autoSaveSlot) : nextSaveName();
    SaveWriter out(slotFileName(slot, SlotFile::save));
    // The file first (it replaces an older one only once it is on disc),
    // then the thumbnail that makes the slot list show it. The text goes to
    // the disc as it is made.
    out.streamToFile();
    if (!writeSaveText(out) || !out.flush()) return SaveResult::failed;
    if (!thumbnails_) return SaveResult::saved;
    const std::string thumbnail = slotFileName(slot, SlotFile::thumbnail);
    if (saveThumbnail(thumbnail)) return SaveResult::saved;
    // A picture too replaces the old one only once it is whole. The slot is
    // listed by its save file, so the new save stays whatever became of the
    // picture (an autosave has already replaced the old one).
    return saveFileExists(thumbnail) ? SaveResult::savedWithOldPicture : SaveResult::savedWithoutPicture;
}
