// The dispatcher's rows outside the inventory: closing, the in-game menu,
// the save list, and the HUD's buttons.
#include "InventoryFixture.h"

#include "core/TextCatalogue.h"
#include "entity/QuestFlagIndex.h"
#include "ui/SaveScreen.h"

namespace {

using Dispatch = InventoryScreen;

TEST_F(Dispatch, CloseClosesTheTopOnlyAndReturnToGameAllBothEndTheTrade)
{
    startTrade();
    openDialog("ingame");
    openDialog("options");
    click(cell("close", 0, getDialog("options")));
    EXPECT_TRUE(isDialogOpen("ingame"));
    EXPECT_FALSE(isDialogOpen("options"));
    EXPECT_EQ(game.merchant(), nullptr);
    startTrade();
    closeAllDialogs();
    openDialog("inventory");
    click(cell("close"));
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_EQ(game.merchant(), nullptr);
}

TEST_F(Dispatch, TheInGameMenu)
{
    closeAllDialogs();
    openDialog("ingame");
    Dialog* menu = getDialog("ingame");
    click(cell("help", 0, menu));
    EXPECT_TRUE(isDialogOpen("help"));
    EXPECT_EQ(getDialog("help")->findCell("help3", 0)->text, screenText(2, 0));
    closeTopDialog();
    click(cell("options", 0, menu));
    EXPECT_TRUE(isDialogOpen("options"));
    closeTopDialog();
    click(cell("load", 0, menu));
    EXPECT_TRUE(isDialogOpen("loadsave"));
    // A page button with no slot chosen loads nothing.
    click(cell("right", 0, getDialog("loadsave")));
    EXPECT_EQ(game.state(), SessionState::Playing);
    closeTopDialog();
    click(cell("exit", 0, menu));
    EXPECT_EQ(game.state(), SessionState::BackToMenu);
}

TEST_F(Dispatch, HudButtons)
{
    closeAllDialogs();
    // The inventory button opens the inventory and closes it again.
    click(cell("inventory", 0, overlay));
    EXPECT_TRUE(isDialogOpen("inventory"));
    click(cell("inventory", 0, overlay));
    EXPECT_FALSE(isDialogOpen("inventory"));
    // Sneaking on and off.
    hero->setAwake(1);
    click(cell("sneak", 0, overlay));
    EXPECT_EQ(hero->awake(), 0u);
    click(cell("sneak", 0, overlay));
    EXPECT_EQ(hero->awake(), 1u);
    // The same toggle as Shift: a hero neither walking nor sneaking stays so.
    hero->setAwake(3);
    click(cell("sneak", 0, overlay));
    EXPECT_EQ(hero->awake(), 3u);
    hero->setAwake(1);
    // A right click on a spell slot without its gem flashes it.
    click(cell("cast", 2, overlay), SDL_BUTTON_RIGHT);
    EXPECT_GT(cell("cast", 2, overlay).errorAlpha, 0);
    // With the gem, the gem is absorbed into the slot's pool.
    Thing* quartz = carried(437);
    click(cell("cast", 2, overlay), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(quartz->isRemoved());
    EXPECT_EQ(hero->inventory()->charges(1), 4u);
    // Waiting passes a turn.
    const unsigned turn = game.turn();
    click(cell("wait", 0, overlay));
    EXPECT_GT(game.turn(), turn);
}

TEST_F(Dispatch, TheInventoryIsRefusedToTheDemon)
{
    closeAllDialogs();
    game.world()->setFlag(flagUnitedWithDemon);
    click(cell("inventory", 0, overlay));
    EXPECT_FALSE(isDialogOpen("inventory"));
    EXPECT_NE(log().find("You don't have an inventory anymore."), std::string::npos);
}

} // namespace
