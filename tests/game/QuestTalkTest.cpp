// The conversations of the side quests and of the lies: walking into each
// speaker opens its script, the answers the quests need set their flags, the
// trades give and take what they should, and every lie costs the hero the
// clean record.
#include "TalkFixture.h"
#include "entity/EffectKinds.h"
#include "entity/EntityType.h"
#include "entity/ThingContainer.h"
#include "game/Difficulty.h"
#include "game/RecipeBook.h"
#include "score/GameSummary.h"
#include "story/Conversation.h"
#include "story/QuestLog.h"

#include <initializer_list>
#include <vector>

namespace {

// Fixture for the scripted conversations. It adds to TalkLevel a meet that hands back the opening
// page as well as the speaker, and two searches in the quest log's text.
class QuestTalk : public TalkLevel {
protected:
    using TalkLevel::meet;
    // A speaker of the type east of the hero, walked into; the opening page.
    ConversationPage meet(Thing*& t, int type, int side = 1)
    {
        // With two arguments this picks the base class's meet, which the using line above keeps
        // visible beside this overload. A caller gets a null t and an empty page when no speaker
        // came, so the tests assert on t before they use it.
        t = meet(type, side);
        return t ? opening : ConversationPage{};
    }
    // The same for a speaker already standing east of the hero.
    ConversationPage bumpInto(Thing* t)
    {
        // The walk comes first because the check needs the page it opened; the speaker's own type
        // id tells which script that page must belong to.
        const ConversationPage first = walkInto(t);
        expectSpeaks(first, int(t->typeId()));
        return first;
    }
    // A substring search over the whole text of open quests: part of a line is enough for a match,
    // and a false means that no open line holds those words.
    bool questOpen(const char* line) { return questLogOpenText(game).find(line) != std::string::npos; }
    bool questDone(const char* line) { return questLogFinishedText(game).find(line) != std::string::npos; }
};

TEST_F(QuestTalk, TheDesertRefugeeTellsOfTheTotemAndHearsTheTruth)
{
    Thing* refugee = nullptr;
    const ConversationPage first = meet(refugee, 33);
    ASSERT_NE(refugee, nullptr);
    // No choice has been clicked yet, so the opening page alone must set this flag and open the
    // quest.
    EXPECT_TRUE(flag("orc_totem_heard"));
    EXPECT_TRUE(says(first, "totem"));
    EXPECT_TRUE(questOpen("Consider destroying orc totem."));
    // Claiming too soon can still be taken back.
    follow(refugee, {"The totem is broken.", "No... I spoke too soon."});
    // Backing out leaves the matter open, which is why the same first choice can be taken again
    // below.
    EXPECT_FALSE(flag("orc_totem_told"));
    // This flag decides what the oath is worth. With it set, the two choices that follow are the
    // truth; EveryLieCostsTheCleanRecordAndCannotBeToldTwice clicks the same two without it and
    // gets the lie.
    setFlag("orc_totem_destroyed");
    follow(refugee, {"The totem is broken.", "I swear it. The totem is broken."});
    EXPECT_TRUE(flag("orc_totem_told"));
    EXPECT_FALSE(flag("orc_totem_told_lie"));
    EXPECT_FALSE(flag("lied"));
    // The matter is closed from then on.
    EXPECT_TRUE(says(openConversation(game, refugee->id(), 0), "sleep through the night"));
}

TEST_F(QuestTalk, TheHighKnightGivesBothErrandsAndTakesTheOre)
{
    Thing* knight = nullptr;
    meet(knight, 38);
    ASSERT_NE(knight, nullptr);
    // The orcs' ore: taken on, asked for without it, handed over.
    follow(knight, {"Is there anything I can do for the knights?", "Tell me about the orcs.", "Not now."});
    // Hearing about the errand and putting it off must not take it on, and the next path has to
    // find the offer again.
    EXPECT_FALSE(flag("orcquest_got"));
    follow(knight, {"Is there anything I can do for the knights?", "Tell me about the orcs.",
                    "I will bring you the chiran ore."});
    EXPECT_TRUE(flag("orcquest_got"));
    EXPECT_TRUE(questOpen("Take chiran ore from orcs and bring it to the castle."));
    // The hand-over choice shows up as soon as the errand is taken, with or without the ore, so
    // the script has to look into the inventory before it finishes anything.
    EXPECT_TRUE(says(follow(knight, {"Is there anything I can do for the knights?", "Tell me about the orcs.", "Here, take it."}),
                     "Then hurry"));
    EXPECT_FALSE(flag("orcquest_finished"));
    hero->createItem(471, 1);
    follow(knight, {"Is there anything I can do for the knights?", "Tell me about the orcs.", "Here, take it."});
    EXPECT_TRUE(flag("orcquest_finished"));
    EXPECT_TRUE(questDone("Got the chiran ore."));
    // One ore was created and none is left, so finishing the errand also takes the item away.
    EXPECT_EQ(carries(471), 0);
    // Once finished, the hand-over is gone from the page, so further ore cannot be given for the
    // same errand.
    EXPECT_FALSE(offers(follow(knight, {"Is there anything I can do for the knights?", "Tell me about the orcs."}),
                        "Here, take it."));
    // The letter is given once; then he waits for news of it.
    follow(knight, {"Is there anything I can do for the knights?", "Tell me about the letter.", "I will carry your letter."});
    EXPECT_TRUE(flag("messengerquest_got"));
    EXPECT_TRUE(questOpen("Deliver letter to Sarbeth."));
    EXPECT_EQ(carries(470), 1);
    // The same topic now leads to another page. The count staying at 1 shows that asking again
    // does not hand out a second letter.
    const ConversationPage waiting = follow(knight, {"Is there anything I can do for the knights?", "Tell me about the letter."});
    EXPECT_TRUE(says(waiting, "still waiting"));
    EXPECT_EQ(carries(470), 1);
    // The delivery itself is not played here, so the test sets its flag. The knight's feedback
    // flag follows only when the hero raises the letter with him again.
    setFlag("messengerquest_finished");
    follow(knight, {"Is there anything I can do for the knights?", "Tell me about the letter."});
    EXPECT_TRUE(flag("messengerquest_feedback"));
}

TEST_F(QuestTalk, TheScoutIsMetOnceAndShowsTheEnemy)
{
    Thing* scout = nullptr;
    // The first page is kept because meeting the scout already sets scout_met; a conversation
    // opened after this no longer offers the scroll.
    const ConversationPage first = meet(scout, 39);
    ASSERT_NE(scout, nullptr);
    EXPECT_TRUE(flag("scout_met"));
    // The scroll comes from the first meeting only.
    click(scout, first, "Can you spare anything for the road?");
    EXPECT_EQ(carries(399), 1);
    // A fresh conversation, so its choices are built with scout_met already set.
    const ConversationPage later = openConversation(game, scout->id(), 0);
    EXPECT_FALSE(offers(later, "Can you spare anything for the road?"));
    click(scout, later, "Where are our enemies?");
    EXPECT_TRUE(flag("got_directions"));
    // Still the one scroll from the first meeting: asking for directions gives nothing.
    EXPECT_EQ(carries(399), 1);
}

TEST_F(QuestTalk, TheMinerOfMonainGetsHisOre)
{
    Thing* miner = nullptr;
    meet(miner, 42);
    ASSERT_NE(miner, nullptr);
    // Asking about the mine and then changing the subject must not count as accepting the work.
    follow(miner, {"How would I get into the mine?", "Let us talk about something else."});
    EXPECT_FALSE(flag("minequest_got"));
    follow(miner, {"I could fetch the ore for you."});
    EXPECT_TRUE(flag("minequest_got"));
    EXPECT_TRUE(questOpen("Get ore from the bottom of the mine in Monain."));
    // The choice is there without the ore, but taking it then leads to a reminder and not to the
    // end of the quest.
    EXPECT_TRUE(says(follow(miner, {"Here, take it."}), "Then hurry"));
    hero->createItem(469, 1);
    follow(miner, {"Here, take it."});
    EXPECT_TRUE(flag("minequest_finished"));
    EXPECT_TRUE(questDone("Helped the miner in Monain."));
    EXPECT_EQ(carries(469), 0);
    // With the quest finished the opening page itself changes, so the miner does not ask for the
    // ore again.
    EXPECT_TRUE(says(openConversation(game, miner->id(), 0), "forges of Monain"));
}

TEST_F(QuestTalk, AntareFreesTheEnslavedAndClosesTheMatter)
{
    Random recipes;
    // A fixed seed gives the same recipe book on every run.
    recipes.seed(3);
    game.recipeBook()->build(recipes);
    // Two separate things are needed: the effect says that the hero is enslaved now, the flag that
    // he once was. The cure below ends only the effect, and the flag is left to tell a cured hero
    // from one who was never enslaved.
    hero->addEffect(effectEnslave, 50, 1, 0, 0, 0, 0);
    setFlag("been_enslaved");
    Thing* antare = nullptr;
    meet(antare, 60);
    ASSERT_NE(antare, nullptr);
    EXPECT_TRUE(flag("witch3_told_about_enslavement"));
    EXPECT_TRUE(questOpen("Bring corm, lichen and obsidian to Witch in Arrames."));
    EXPECT_TRUE(says(follow(antare, {"Is there any danger while I gather them?"}), "take you for good"));
    // The potion needs all three; what is missing is named.
    hero->createItem(435, 1);
    const ConversationPage lacking = follow(antare, {"I have brought them."});
    EXPECT_TRUE(says(lacking, "stinglichen"));
    EXPECT_TRUE(says(lacking, "obsidian"));
    EXPECT_EQ(carries(423), 0);
    hero->createItem(433, 1);
    hero->createItem(439, 1);
    follow(antare, {"I have brought them."});
    EXPECT_EQ(carries(423), 1);
    // Counts cannot be negative, so a sum of 0 means that each of the three was used up.
    EXPECT_EQ(carries(435) + carries(433) + carries(439), 0);
    // Cured, the hero hears it once, and the quest log's line closes.
    hero->effects()->endKind(effectEnslave);
    EXPECT_FALSE(flag("enslave_recovered"));
    // Opening this page sets enslave_recovered, so it shows once; the conversation opened at the
    // end of the test gets her ordinary greeting instead.
    EXPECT_TRUE(says(openConversation(game, antare->id(), 0), "free of the spell"));
    EXPECT_TRUE(flag("enslave_recovered"));
    EXPECT_FALSE(questOpen("Witch in Arrames"));
    // A wider search than the one before: no open line may mention the enslavement in any wording.
    EXPECT_FALSE(questOpen("enslavement"));
    EXPECT_TRUE(says(openConversation(game, antare->id(), 0), "witch of Arrames"));
}

TEST_F(QuestTalk, AntareTradesForTheTongueAndTheTentacles)
{
    Random recipes;
    recipes.seed(3);
    // The book must be built before the trade, as the recipe taught below has to have a row in it
    // to become known.
    game.recipeBook()->build(recipes);
    Thing* antare = nullptr;
    const ConversationPage first = meet(antare, 60);
    ASSERT_NE(antare, nullptr);
    // Never enslaved: she greets a customer and closes nothing.
    EXPECT_TRUE(says(first, "witch of Arrames"));
    EXPECT_FALSE(flag("enslave_recovered"));
    EXPECT_FALSE(flag("witch3_told_about_enslavement"));
    // Claiming to carry the part without having item 425 gets a refusal and must leave the flag
    // unset, so the real trade stays possible.
    EXPECT_TRUE(says(follow(antare, {"I carry something taken from one of the enslaved."}), "nothing of the kind"));
    EXPECT_FALSE(flag("told_about_enslaved_parts"));
    hero->createItem(425, 1);
    // The first choice only shows the part; the recipe is learnt, and the part taken, once the
    // second is clicked.
    follow(antare, {"I carry something taken from one of the enslaved.", "Teach me the recipe."});
    EXPECT_TRUE(flag("told_about_enslaved_parts"));
    EXPECT_TRUE(game.recipeBook()->isKnown(419));
    EXPECT_EQ(carries(425), 0);
    // The part is gone by now, yet the answer is no longer the refusal from above: the flag sends
    // the hero to a page about the recipe he already has.
    EXPECT_TRUE(says(follow(antare, {"I carry something taken from one of the enslaved."}), "recipe"));
    // Five tentacles buy a fulgurite; four buy nothing.
    for (int i = 0; i < 4; ++i) hero->createItem(426, 1);
    EXPECT_TRUE(says(follow(antare, {"I have brought you tentacles."}), "I need five"));
    EXPECT_EQ(carries(443), 0);
    // The fifth one completes the price. All five go and one fulgurite comes, so the counts end at
    // 0 and 1.
    hero->createItem(426, 1);
    follow(antare, {"I have brought you tentacles."});
    EXPECT_EQ(carries(443), 1);
    EXPECT_EQ(carries(426), 0);
}

// What the end-of-game summary would say of the hero so far, had he freed
// Orvy on the hardest difficulty: the title and whether he "Didn't lie.".
struct CleanRecord {
    // Empty when the summary grants no title, which is how a lie shows here.
    std::string title;
    bool honest;
};
CleanRecord recordOf(const QuestFlags& now)
{
    // Works on a copy, so marking Orvy as freed does not reach the running game and cannot change
    // the conversations that follow.
    QuestFlags ended = now;
    ended.set("orvy_freed", true);
    return {summaryTitle(ended, Difficulty::hard), conductTexts(ended, Difficulty::hard).first.find("Didn't lie.") != std::string::npos};
}

TEST_F(QuestTalk, EveryLieCostsTheCleanRecordAndCannotBeToldTwice)
{
    struct Lie {
        int type;
        // The choices from the opening page to the lie, clicked in this order.
        std::vector<const char*> path;
        // The flag that closes the question, whichever way it was answered.
        const char* guard;
        // The item type the lie earns; 0 marks a lie that pays nothing and skips the count checks.
        int gift;
        int gifts;
    };
    const Lie lies[] = {
        {8, {"Pretend that Atharus sent you for it."}, "fulgurite_question", 443, 1},
        {150, {"Pretend that you saw the bird flying home."}, "fairy_bird_question", 294, 4},
        // The refugee first tells of the totem; the lie is sworn to him later.
        {33, {"The totem is broken.", "I swear it. The totem is broken."}, "orc_totem_told", 0, 0},
    };
    for (const Lie& lie : lies) {
        *game.questFlags() = QuestFlags{};
        // Flags and inventory both start empty for each lie, so neither an earlier lie nor an
        // earlier gift can satisfy the checks below.
        hero->inventory()->clear();
        // The baseline: with no flags set the hero has a title and an honest record, so losing
        // them later can only come from this conversation.
        EXPECT_FALSE(recordOf(*game.questFlags()).title.empty());
        EXPECT_TRUE(recordOf(*game.questFlags()).honest);
        Thing* speaker = nullptr;
        meet(speaker, lie.type);
        ASSERT_NE(speaker, nullptr);
        // Opened a second time on purpose. The refugee's first page only tells of the totem, and
        // the claim that it is broken can be chosen once he has told of it.
        ConversationPage page = openConversation(game, speaker->id(), 0);
        // Each click needs the page the click before it returned, as a choice is looked up on the
        // page that shows it.
        for (const char* choice : lie.path) page = click(speaker, page, choice);
        EXPECT_TRUE(flag("lied")) << lie.type;
        EXPECT_TRUE(flag(lie.guard)) << lie.type;
        if (lie.gift) {
            EXPECT_EQ(carries(lie.gift), lie.gifts) << lie.type;
        }
        EXPECT_TRUE(recordOf(*game.questFlags()).title.empty()) << lie.type;
        EXPECT_FALSE(recordOf(*game.questFlags()).honest) << lie.type;
        // The question is closed: the lie is not offered again.
        EXPECT_FALSE(offers(openConversation(game, speaker->id(), 0), lie.path.front())) << lie.type;
        if (lie.gift) {
            // Opening the conversation again must not pay a second time.
            EXPECT_EQ(carries(lie.gift), lie.gifts) << lie.type;
        }
        // The next speaker is met on the same spot east of the hero, so this one has to leave it
        // first.
        remove(speaker);
    }
    // Flags are wiped only at the start of a round, so those of the last row, the refugee's, are
    // still there to be read.
    EXPECT_TRUE(flag("orc_totem_told_lie"));
    EXPECT_FALSE(flag("orc_totem_destroyed"));
}

TEST_F(QuestTalk, AnHonestAnswerKeepsTheRecordAndClosesTheQuestion)
{
    struct Truth {
        int type;
        const char* answer;
        const char* guard;
        // The item that the lie to the same speaker would have earned.
        int withheld;
    };
    // No reset is needed between the two rounds, since each speaker closes a question of its own.
    // It also lets the single check of the lied flag after the loop cover both answers.
    for (const Truth& t : {Truth{8, "Tell her the truth: Atharus is dead.", "fulgurite_question", 443},
                           Truth{150, "Tell her that you have not seen it.", "fairy_bird_question", 294}}) {
        Thing* speaker = nullptr;
        const ConversationPage first = meet(speaker, t.type);
        ASSERT_NE(speaker, nullptr);
        click(speaker, first, t.answer);
        EXPECT_TRUE(flag(t.guard)) << t.type;
        EXPECT_EQ(carries(t.withheld), 0) << t.type;
        // An honest answer closes the question just as a lie does, so the hero cannot come back
        // and choose again.
        EXPECT_FALSE(offers(openConversation(game, speaker->id(), 0), t.answer)) << t.type;
        remove(speaker);
    }
    EXPECT_FALSE(flag("lied"));
    EXPECT_TRUE(recordOf(*game.questFlags()).honest);
}

TEST_F(QuestTalk, XaschiPraisesOnlyTheHeroWhoNeverLied)
{
    // A hero past level 20, as her praise asks.
    Thing* strong = game.things()->create(2, 25);
    ASSERT_NE(strong, nullptr);
    // Guards the premise: if creating at 25 ever gave a lower level, the praise would be missing
    // for a reason this test is not about.
    ASSERT_GT(strong->level(), 20u);
    remove(hero);
    // The fixture's hero pointer has to follow the swap, since the helpers act on it. The new hero
    // takes the usual tile at 20, 20, where a speaker at 21, 20 stands directly east, and
    // setPlayer makes the game move him.
    hero = strong;
    hero->inventory()->clear();
    hero->setSide(1);
    hero->setPosition(20, 20, 0);
    game.setPlayer(hero);
    setFlag("met_xaschi");
    Thing* xaschi = nullptr;
    meet(xaschi, 153);
    ASSERT_NE(xaschi, nullptr);
    EXPECT_TRUE(says(follow(xaschi, {"The obelisks... what do you feel of them?"}), "single lie"));
    remove(xaschi);
    // Once more, after one lie.
    setFlag("xaschi_pride", false);
    Thing* woman = nullptr;
    meet(woman, 8);
    ASSERT_NE(woman, nullptr);
    // The lie is told through a real conversation, so the test covers the whole way from the
    // woman's script to Xaschi's answer.
    follow(woman, {"Pretend that Atharus sent you for it."});
    remove(woman);
    meet(xaschi, 153);
    ASSERT_NE(xaschi, nullptr);
    EXPECT_FALSE(says(follow(xaschi, {"The obelisks... what do you feel of them?"}), "single lie"));
    // Still unset after the talk, so the page without the praise does not mark it as given.
    EXPECT_FALSE(flag("xaschi_pride"));
}

TEST_F(QuestTalk, EveryGuardPointsTheWayAndReportsOnHisCity)
{
    for (int type : {22, 23, 24, 25, 26, 27, 28, 29, 182, 183, 184}) {
        for (const char* ask : {"Where are our enemies?", "And the smaller towns and places?"}) {
            // Each round starts without the flag and with a fresh guard, so it is this guard and
            // this question that set it: 11 types with 2 questions each make 22 rounds.
            setFlag("got_directions", false);
            Thing* guard = nullptr;
            // Types 182 and up are placed on side 13, the others on side 1.
            const ConversationPage first = meet(guard, type, type >= 182 ? 13 : 1);
            ASSERT_NE(guard, nullptr);
            EXPECT_TRUE(offers(first, "Where does the council of Amris meet?")) << type;
            click(guard, first, ask);
            EXPECT_TRUE(flag("got_directions")) << type << " " << ask;
            EXPECT_TRUE(questOpen("Defeat necromancer")) << type;
            remove(guard);
        }
    }
    // The council's hall, before and after the audience.
    Thing* guard = nullptr;
    meet(guard, 24);
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(says(follow(guard, {"Where does the council of Amris meet?"}), "speak to the advisors"));
    // Only this flag changes between the two talks, and the same question to the same guard gets
    // another answer.
    setFlag("spoken_with_council");
    EXPECT_TRUE(says(follow(guard, {"Where does the council of Amris meet?"}), "stood before the council"));
    // On the march with the sultan's army, and in a fight.
    guard->setGroupIndex(284);
    const ConversationPage marching = openConversation(game, guard->id(), 0);
    // The group index alone turns him into a marching guard: the question about the council goes,
    // the one about the enemies stays.
    EXPECT_FALSE(offers(marching, "Where does the council of Amris meet?"));
    EXPECT_TRUE(offers(marching, "Where are our enemies?"));
    // Put back before the fight, so that the next page is not owed to the march.
    guard->setGroupIndex(0);
    Thing* wolf = spawn(13, 1, Coord(25, 25, 0), 7);
    ASSERT_NE(wolf, nullptr);
    // The wolf stands well apart from both and never strikes. That the guard remembers it as an
    // attacker is enough to replace his usual talk.
    guard->rememberAttacker(wolf->id(), 5);
    EXPECT_TRUE(says(openConversation(game, guard->id(), 0), "fighting"));
}

TEST_F(QuestTalk, TheWitchesTradeUnlessTheHeroIsEnslavedAndThenSendHimToAntare)
{
    for (int type : {58, 59}) {
        Thing* witch = spawn(type, 1, Coord(21, 20, 0), 1);
        ASSERT_NE(witch, nullptr);
        // The effect given at the end of the first round is still on the hero when the second
        // begins, so it is ended before the free hero's visit is tested.
        hero->effects()->endKind(effectEnslave);
        // Both records are reset so that they hold only what the next bump causes.
        screens.partners.clear();
        screens.trades = 0;
        // Bumped directly instead of through meet, because here no conversation may open: the
        // trade screen has to come up exactly once and no talking partner be recorded.
        game.bump(Coord(1, 0, 0), false);
        EXPECT_TRUE(screens.partners.empty()) << type;
        EXPECT_EQ(screens.trades, 1) << type;
        // Frees the tile for the second witch, who is met by an enslaved hero.
        remove(witch);
        hero->addEffect(effectEnslave, 50, 1, 0, 0, 0, 0);
        const ConversationPage first = meet(witch, type);
        ASSERT_NE(witch, nullptr);
        EXPECT_TRUE(says(first, "Antare")) << type;
        EXPECT_TRUE(says(follow(witch, {"Why quickly?"}), "takes you for ever")) << type;
        EXPECT_TRUE(says(follow(witch, {"What will she need?"}), "sting lichen")) << type;
        // Only Antare herself opens the quest.
        EXPECT_FALSE(flag("witch3_told_about_enslavement")) << type;
        remove(witch);
    }
}

TEST_F(QuestTalk, TheFairiesTradeChocolateForFairystarsAndMalachite)
{
    // Type 150 asks about the bird in the tests above. With that question marked as answered, all
    // four fairies can be led along the same path.
    setFlag("fairy_bird_question");
    for (int type : {149, 150, 151, 152}) {
        hero->inventory()->clear();
        Thing* fairy = nullptr;
        meet(fairy, type);
        ASSERT_NE(fairy, nullptr);
        // Offering a fairystar without having one must bring a request for it and no chocolate.
        EXPECT_TRUE(says(follow(fairy, {"I have a fairystar for you."}), "bring it to me")) << type;
        EXPECT_EQ(carries(294), 0) << type;
        // Both goods are carried at once, so each choice has to take its own item: one chocolate
        // for each makes 2.
        hero->createItem(427, 1);
        hero->createItem(438, 1);
        follow(fairy, {"I have a fairystar for you."});
        follow(fairy, {"I have a malachite for you."});
        EXPECT_EQ(carries(294), 2) << type;
        EXPECT_EQ(carries(427) + carries(438), 0) << type;
        remove(fairy);
    }
    // Staying for good is Xaschi's to grant.
    Thing* fairy = nullptr;
    meet(fairy, 152);
    ASSERT_NE(fairy, nullptr);
    EXPECT_TRUE(says(follow(fairy, {"Could I stay here?"}), "Xaschi"));
    // Asking is not enough: the page sends the hero to Xaschi and sets nothing.
    EXPECT_FALSE(flag("fairy_stay_with_them"));
}

TEST_F(QuestTalk, AtharussBooksNameKatoraiAndTellOfTheMirror)
{
    Thing* notes = nullptr;
    // A book is met like a person: it is a thing that opens a conversation when the hero walks
    // into it.
    meet(notes, 223, 9);
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(log().find("Atharus's private notes"), std::string::npos);
    follow(notes, {"Leave them alone."});
    // Leaving the notes closed tells nothing; the flag belongs to the page two turns in.
    EXPECT_FALSE(flag("heard_about_katorai"));
    EXPECT_TRUE(says(follow(notes, {"Read the notes.", "Turn the page.", "Turn the page."}), "Katorai"));
    EXPECT_TRUE(flag("heard_about_katorai"));
    EXPECT_TRUE(questOpen("Find out about Katorai."));
    // The union with the demon shuts the glade and the mirror for good.
    const ConversationPage demon = follow(notes, {"Read the notes.", "Turn the page.", "Turn the page.", "Turn the page."});
    EXPECT_TRUE(says(demon, "demon"));
    EXPECT_TRUE(says(demon, "mirror"));
    remove(notes);
    Thing* book = nullptr;
    meet(book, 226, 9);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(says(follow(book, {"Read it."}), "When all four are broken"));
    EXPECT_TRUE(says(follow(book, {"Read it.", "Read on."}), "Lightning"));
}

TEST_F(QuestTalk, TheKoboldTalksOnlyWithItsLootAndLeaves)
{
    // Without a stolen gem it has nothing to say.
    Thing* kobold = spawn(4, 1, Coord(21, 20, 0), 9);
    ASSERT_NE(kobold, nullptr);
    screens.partners.clear();
    game.bump(Coord(1, 0, 0), false);
    EXPECT_TRUE(screens.partners.empty());
    remove(kobold);
    struct Way {
        std::vector<const char*> path;
        // How many of item 399 the hero holds once the kobold has gone.
        int scrolls;
    };
    // Taking the bargain brings one scroll and insisting on the gem brings none, but the kobold
    // leaves either way.
    for (const Way& w : {Way{{"Give back the gem you stole!", "Fair. Give me the scroll and go.", "Go, then."}, 1},
                         Way{{"Give back the gem you stole!", "No. Give back the gem!"}, 0}}) {
        setFlag("kobold_talked", false);
        hero->inventory()->clear();
        kobold = spawn(4, 1, Coord(21, 20, 0), 9);
        ASSERT_NE(kobold, nullptr);
        // This mark is what gives the kobold something to talk about; bumpInto would find no
        // conversation without it.
        kobold->setEquipMark(1);
        ConversationPage page = bumpInto(kobold);
        for (const char* choice : w.path) page = click(kobold, page, choice);
        EXPECT_TRUE(flag("kobold_talked"));
        // The talk marks the kobold as removed but the pointer can still be read, so the check has
        // to come before the test takes the thing away itself.
        EXPECT_TRUE(kobold->isRemoved());
        EXPECT_EQ(carries(399), w.scrolls);
        remove(kobold);
    }
    // A hero who closes the dialog after the bargain and walks into the
    // kobold again gets no second scroll.
    setFlag("kobold_talked", false);
    hero->inventory()->clear();
    kobold = spawn(4, 1, Coord(21, 20, 0), 9);
    ASSERT_NE(kobold, nullptr);
    kobold->setEquipMark(1);
    // Neither visit goes on to the choice that sends the kobold off, so it is still there to be
    // bumped the second time.
    for (int visit = 0; visit < 2; ++visit) {
        ConversationPage page = bumpInto(kobold);
        page = click(kobold, page, "Give back the gem you stole!");
        click(kobold, page, "Fair. Give me the scroll and go.");
    }
    // Two bargains were clicked but only the first may pay: 1 scroll and not 2.
    EXPECT_EQ(carries(399), 1);
    EXPECT_TRUE(kobold->isRemoved());
}

} // namespace
