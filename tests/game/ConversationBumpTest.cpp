// Walking into a friendly person who talks opens the conversation screen;
// one who does not talk, or a merchant, does not.
#include "TalkFixture.h"
#include "entity/EntityType.h"
#include "entity/EntityTypeTable.h"

namespace {

class ConversationBump : public TalkLevel {};

TEST_F(ConversationBump, ATalkingPersonOpensTheConversationAndUsesNoTurn)
{
    Thing* teacher = spawn(3, 1, Coord(21, 20, 0), 1);
    ASSERT_NE(teacher, nullptr);
    game.setConversationNode(5);
    const unsigned turn = game.turn();
    EXPECT_FALSE(game.bump(Coord(1, 0, 0), false));
    ASSERT_EQ(screens.partners.size(), 1u);
    EXPECT_EQ(screens.partners[0], teacher);
    EXPECT_EQ(screens.nodes[0], 0);  // from the start
    // The teacher's words are his last: he leaves a grave at once, and no
    // partner that is gone is handed out.
    EXPECT_TRUE(teacher->isRemoved());
    EXPECT_EQ(game.conversationPartner(), nullptr);
    EXPECT_EQ(hero->position(), Coord(20, 20, 0));
    EXPECT_EQ(game.turn(), turn);
}

TEST_F(ConversationBump, SilentPersonsAndMerchantsOpenNoConversation)
{
    // A friendly type without a script of its own, and a merchant, if the
    // type table has them.
    int silent = 0, trader = 0;
    for (int id = 4; id < 200 && (!silent || !trader); ++id) {
        if (typeName(id).empty() || typeKind(id) != kindCreature || id == 22) continue;
        if (!trader && isMerchantType(id)) trader = id;
        else if (!silent && !typeTalkFunction(id) && !isMerchantType(id)) silent = id;
    }
    ASSERT_NE(silent, 0);
    ASSERT_NE(spawn(silent, 1, Coord(21, 20, 0), 1), nullptr);
    EXPECT_FALSE(game.bump(Coord(1, 0, 0), false));
    EXPECT_TRUE(screens.partners.empty());
    if (trader) {
        ASSERT_NE(spawn(trader, 1, Coord(19, 20, 0), 1), nullptr);
        EXPECT_FALSE(game.bump(Coord(-1, 0, 0), false));
        EXPECT_TRUE(screens.partners.empty());
        EXPECT_NE(game.merchant(), nullptr);
        EXPECT_EQ(screens.trades, 1);
    }
}

} // namespace
