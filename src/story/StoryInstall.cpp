#include "story/StoryInstall.h"

#include "game/EventLog.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "game/StoryStart.h"
#include "story/Garrison.h"
#include "story/GroupTurn.h"

#include <memory>

namespace {

class StorySteps final : public StoryStart {
public:
    void resetGroups(Game& game) override
    {
        game.groups()->reset(&game);
        game.eventLog()->clear();
        game.setGarrisons(nullptr);
    }

    void buildGarrisons(Game& game, Random& gen) override
    {
        game.setGarrisons(std::make_unique<GarrisonSet>(game, gen));
    }

    // The quest log comes with the story: until then its block is empty in
    // the file, and nothing is read for it.
    bool saveStoryBlock(StoryBlock, const Game&, SaveWriter&) const override { return true; }
    bool loadStoryBlock(StoryBlock, Game&, SaveReader&) override { return true; }
};

StorySteps& storySteps()
{
    static StorySteps steps;
    return steps;
}

} // namespace

void installStory(Game& game)
{
    game.setStoryStart(&storySteps());
    game.setGroupRules(&storyGroupRules());
}
