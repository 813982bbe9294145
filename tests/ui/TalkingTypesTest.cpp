// Every type that talks, in a real new game: one of each (the world's own
// where there is one, else a made one) stands beside the hero, the hero
// walks into it by the arrow key, and the conversation screen opens on a
// page with words and at least one answer. After the speakers of the main
// quest's first steps the quest log, opened by its key, shows the step the
// meeting opened.
#include "StoryGameStart.h"
#include "UiTestSupport.h"
#include "core/Random.h"
#include "entity/EffectKinds.h"
#include "entity/EntityType.h"
#include "entity/EntityTypeTable.h"
#include "entity/Factions.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "entity/World.h"
#include "game/Game.h"
#include "game/SessionListener.h"
#include "sites/SiteBuilders.h"
#include "story/Conversation.h"
#include "story/StoryInstall.h"
#include "ui/ConversationScreen.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/GameInput.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

constexpr unsigned talkingTypesSeed = 1;
// The Teacher speaks without a script of his own.
constexpr int talkingTeacherType = 3;
constexpr int talkingKoboldType = 4;
constexpr int talkingRhenyaType = 220;

// The conversation opens in the real conversation screen, as the program's
// desk opens it.
struct TalkingTypesScreens final : QuietSessionListener {
    Game* game = nullptr;
    std::uint32_t opened = 0;
    int trades = 0;
    void closeAllDialogs() override { ::closeAllDialogs(); }
    void openConversation(Thing& person, int node) override
    {
        opened = person.id();
        openConversationPanel(*game, person, node);
    }
    void openTradeView() override { ++trades; }
};

class TalkingTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        screens.game = &game;
        ASSERT_NO_FATAL_FAILURE(uitest::startStoryGame(game, screens, talkingTypesSeed));
    }
    void TearDown() override
    {
        closeAllDialogs();
        game.setListener(nullptr);
    }

    // A key as the main loop hands it on: the open dialogs first, then the
    // game screen; the hero's keys wait out the input delay.
    void press(SDLKey sym)
    {
        game.advanceClock(100);
        const SDL_Event e = uitest::key(sym);
        if (!handleDialogEvent(e)) onGameEvent(game, e);
    }

    // The open quests as the quest log shows them, opened and closed by 't'.
    std::string questLogShown()
    {
        press(SDLK_t);
        std::string shown = "(the quest log did not open)";
        if (isDialogOpen("questlog"))
            if (DialogCell* text = getDialog("questlog")->findCell("text", 0)) shown = text->text;
        press(SDLK_t);
        EXPECT_FALSE(isDialogOpen("questlog"));
        return shown;
    }

    TalkingTypesScreens screens;
    Game game;
};

struct TalkingSide {
    Coord offset;
    SDLKey key;
};

TEST_F(TalkingTypes, EveryTalkingTypeOpensOnAPageWithWordsAndAnswers)
{
    Thing* hero = game.player();
    const TalkingSide sides[] = {{Coord(1, 0, 0), SDLK_RIGHT}, {Coord(-1, 0, 0), SDLK_LEFT}, {Coord(0, 1, 0), SDLK_DOWN}, {Coord(0, -1, 0), SDLK_UP}};
    // The speakers of the main quest's first steps, in the order they are
    // met, and the step the quest log shows once each has spoken.
    const std::map<int, const char*> questSteps = {{talkingTeacherType, "Visit fairies via fairy ring behind the house."},
                                                   {153, "Visit the council in Relem."},
                                                   {158, "Visit Alxasar in his tower"}};
    EXPECT_NE(questLogShown().find("Talk to wounded teacher Atharus."), std::string::npos);
    int speakers = 0, talked = 0;
    for (int type = 1; type < int(entityTypeTable().size()); ++type) {
        if (!typeTalkFunction(type) && type != talkingTeacherType) continue;
        ++speakers;
        SCOPED_TRACE("type " + std::to_string(type));
        const Coord at = hero->position();
        const TalkingSide* free = nullptr;
        for (const TalkingSide& s : sides) {
            const Coord cell(at.x + s.offset.x, at.y + s.offset.y, at.z);
            if (hero->canEnterTile(int(game.world()->tileAt(cell))) && !game.things()->findAt(cell, kindCreature)) {
                free = &s;
                break;
            }
        }
        ASSERT_NE(free, nullptr) << "no free cell beside the hero";
        Thing* person = game.things()->findNthOfType(type, 0);
        const bool made = person == nullptr;
        if (made) person = game.things()->create(type, 1);
        ASSERT_NE(person, nullptr);
        const std::uint32_t id = person->id();
        const std::string name = person->name();
        const Coord from = person->position();
        const std::uint32_t side = person->side();
        person->setPosition(at.add(free->offset.x, free->offset.y, 0));
        // One the hero can talk with: the sides of the hero's friends and of
        // the neutral persons.
        for (std::uint32_t s : {person->side(), hero->side(), 1u, 9u, 13u}) {
            person->setSide(s);
            const int r = hero->relation(person, true);
            if (r != relationHostile && r != relationNone) break;
        }
        // The kobold talks only while it carries a stolen gem; the witches
        // of Aureyn and Nerauta talk only with an enslaved hero (else they trade).
        if (type == talkingKoboldType) person->setEquipMark(1);
        const bool enslaved = type == 58 || type == 59;
        if (enslaved) hero->addEffect(effectEnslave, 50, 1, 0, 0, 0, 0);

        screens.opened = 0;
        screens.trades = 0;
        press(free->key);
        EXPECT_EQ(hero->position(), at) << "the hero walked instead of talking";
        EXPECT_EQ(screens.trades, 0) << "it traded instead of talking";
        EXPECT_EQ(screens.opened, id) << name << ": walking into it opened no conversation";
        if (screens.opened == id && isDialogOpen("conversation")) {
            ++talked;
            Dialog* d = getDialog("conversation");
            const DialogCell* text = d->findCell("text", 0);
            EXPECT_GE(text ? text->text.size() : 0u, 10u) << name << ": the first page has no words";
            // A bare "Leave" is the way out the interpreter gives a page
            // whose script offers none (or a node the script lacks): only
            // the dying Teacher and Rhenya, who say their piece and are
            // done, have no other.
            int answers = 0;
            for (int k = 1; k <= optionCellCount; ++k) {
                const DialogCell* c = d->findCell(optionCellName(k), 0);
                if (c && (c->type == cellButton || c->type == cellChoice) && !c->text.empty() &&
                    (c->text != "Leave" || type == talkingTeacherType || type == talkingRhenyaType))
                    ++answers;
            }
            EXPECT_GT(answers, 0) << name << ": the first page has no answer: " << (text ? text->text : "");
            press(SDLK_ESCAPE);
            EXPECT_FALSE(isDialogOpen("conversation")) << "escape did not close the conversation";
        }
        closeAllDialogs();

        if (enslaved) hero->effects()->endKind(effectEnslave);
        if (const auto step = questSteps.find(type); step != questSteps.end()) {
            const std::string shown = questLogShown();
            EXPECT_NE(shown.find(step->second), std::string::npos) << "the quest log shows no \"" << step->second << "\": " << shown;
        }
        // Back where it stood; a made one leaves the world.
        if (Thing* t = game.things()->findById(id)) {
            if (made) {
                t->setRemoved(true);
                game.things()->remove(t);
            } else {
                t->setPosition(from);
                t->setSide(side);
            }
        }
        ASSERT_EQ(game.state(), SessionState::Playing);
    }
    EXPECT_EQ(talked, speakers);
    // The scripts are all there: persons, books, obelisks and the rest.
    EXPECT_GE(speakers, 90);
}

} // namespace
