#pragma once
// The story's share of the start sequence and of the save file, which lives
// above the session: the groups made fresh for every world attempt, the ant
// colonies' garrisons, and the story's blocks of the file. The program
// installs one implementation (the story's) together with the group rules;
// without one the groups are left as they are and the story's blocks stay
// empty.
//
// buildGarrisons draws from the generator it is given, in its place in the
// start sequence, like the world's builders.
class Game;
class Random;
class SaveReader;
class SaveWriter;

// The blocks of the save file that the story keeps (the groups and the
// garrisons are the session's own).
enum class StoryBlock { questLog };

class StoryStart {
public:
    virtual ~StoryStart() = default;

    // A fresh table of empty group slots, an empty event log and no
    // garrisons: before the world is built, and again before it is peopled.
    virtual void resetGroups(Game& game) = 0;
    // The ant colonies' records: their holes, levels and ants.
    virtual void buildGarrisons(Game& game, Random& gen) = 0;

    // The story's blocks, where the file's order puts them. A load that
    // answers false refuses the whole file; it runs on the world that the
    // start sequence has just rebuilt from the saved seed.
    virtual bool saveStoryBlock(StoryBlock block, const Game& game, SaveWriter& out) const = 0;
    virtual bool loadStoryBlock(StoryBlock block, Game& game, SaveReader& in) = 0;

protected:
    StoryStart() = default;
    StoryStart(const StoryStart&) = default;
    StoryStart& operator=(const StoryStart&) = default;
};
