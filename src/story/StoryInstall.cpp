/*
 * Gives a session one shared StorySteps object for its start and save blocks, together with the
 * story's group and behaviour rules.
 */
#include "story/StoryInstall.h"

#include "game/EventLog.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "game/StoryStart.h"
#include "story/Garrison.h"
#include "story/GroupTurn.h"
#include "story/QuestLog.h"
#include "story/behaviour/StoryBehaviourRules.h"

#include <memory>

namespace {

class StorySteps final : public StoryStart {
public:
    void resetGroups(Game& game) override
    {
        game.groups()->reset(&game);
        game.eventLog()->clear();
        // No garrisons remain until buildGarrisons makes a new set for this session.
        game.setGarrisons(nullptr);
    }

    void buildGarrisons(Game& game, Random& gen) override
    {
        game.setGarrisons(std::make_unique<GarrisonSet>(game, gen));
    }

    bool saveStoryBlock(StoryBlock, const Game&, SaveWriter& out) const override { return questLogSave(out); }
    bool loadStoryBlock(StoryBlock, Game&, SaveReader& in) override { return questLogLoad(in); }
};

StorySteps& storySteps()
{
    // One object without state serves every session, and being static it outlives the call that
    // hands out its address.
    static StorySteps steps;
    return steps;
}

} // namespace

void installStory(Game& game)
{
    game.setStoryStart(&storySteps());
    game.setGroupRules(&storyGroupRules());
    game.setBehaviourRules(&storyBehaviourRules());
}
