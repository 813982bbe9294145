// The dialog manager's routing, Escape, swallowed keys, the open stack and
// the double-click rule on a fake clock.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/DialogManager.h"

using namespace uitest;

namespace {

// Feeds the dialog manager synthetic events and checks which dialog takes them, what the open
// stack holds and when two clicks make a double click. The top open dialog is asked first; clicks
// it does not take go on to visible dialogs, while keys do not. After each event a test reads the
// last click and the double-click flag back from the manager. Time comes from this variable, which
// the tests move by hand between clicks.
std::uint32_t fakeNow = 0;
std::uint32_t fakeTicks() { return fakeNow; }

// "hud" is a visible strip at the right of the screen; "menu" and "inv" are
// screens over the left part, "menu" with a digits field.
class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is shared by the tests of this file, and some move it far ahead, so each
        // starts from the same value.
        fakeNow = 1000;
        m.setTickSource(&fakeTicks);
        hud = m.add("hud");
        hud->resize(Coord(2, 2, 0), Coord(32, 32, 0));
        hud->setPosition(Coord(600, 0, 0));
        hud->setVisible(true);
        makeCell(*hud, 0, 0, cellIconButton, "map");
        makeCell(*hud, 1, 0, cellIconButton, "menu");
        menu = m.add("menu");
        menu->resize(Coord(4, 4, 0), Coord(32, 32, 0));
        makeCell(*menu, 0, 0, cellButton, "ok");
        makeCell(*menu, 1, 1, cellNumberField, "league").text = "0";
        inv = m.add("inv");
        inv->resize(Coord(4, 4, 0), Coord(32, 32, 0));
        // The inventory spans x 200 to 327 and the HUD begins at 600, so a click on one cannot hit
        // the other.
        inv->setPosition(Coord(200, 200, 0));
        makeCell(*inv, 0, 0, cellIconButton, "slot", Coord(1, 1, 1), 1);
        makeCell(*inv, 1, 0, cellIconButton, "slot", Coord(1, 1, 1), 2);
    }
    // Takes grid units of the given dialog, not pixels, and returns whether the manager took the
    // press.
    bool click(Dialog* d, int gx, int gy) { return m.handleEvent(press(px(*d, gx), py(*d, gy))); }

    DialogManager m;
    Dialog *hud = nullptr, *menu = nullptr, *inv = nullptr;
};

TEST_F(ManagerFixture, EscapeClosesOnlyTheTopOrIsLeftForTheGame)
{
    EXPECT_FALSE(m.handleEvent(key(SDLK_ESCAPE)));
    m.open("inv");
    m.open("menu");
    m.handleEvent(motion(px(*menu, 1), py(*menu, 1)));  // focus on the field
    // Escape goes to the dialog and not into the focused field, whose text stays "0". It closes
    // one dialog at a time, so the inventory opened before is on top again.
    EXPECT_TRUE(m.handleEvent(key(SDLK_ESCAPE)));
    EXPECT_EQ(m.lastClick(), nullptr);
    EXPECT_EQ(m.top(), inv);
    EXPECT_EQ(menu->findCell("league", 0)->text, "0");
    EXPECT_TRUE(m.handleEvent(key(SDLK_ESCAPE)));
    EXPECT_FALSE(m.isOpen(""));
}

TEST_F(ManagerFixture, TopDialogFirstThenVisibleOnesForClicks)
{
    m.open("inv");
    EXPECT_TRUE(click(inv, 1, 0));
    EXPECT_EQ(m.lastClick(), inv->findCell("slot", 2));
    // A click outside the top dialog's cells still reaches the visible HUD.
    EXPECT_TRUE(click(hud, 1, 0));
    int button = 0;
    EXPECT_EQ(m.lastClick(&button), hud->findCell("menu", 0));
    EXPECT_EQ(button, 1);
    // A closed, invisible dialog takes nothing.
    EXPECT_FALSE(click(menu, 0, 0));
    // A press that hits nothing also wipes the click before it, so an old click is not read again.
    EXPECT_EQ(m.lastClick(), nullptr);
}

TEST_F(ManagerFixture, SwallowedKeysWhileADialogIsOpen)
{
    EXPECT_FALSE(m.handleEvent(key(SDLK_TAB)));  // nothing open: the game gets them
    EXPECT_FALSE(m.handleEvent(key(SDLK_1, '1')));
    m.open("menu");
    const SDLKey swallowed[] = {SDLK_TAB, SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6};
    for (SDLKey k : swallowed) {
        // These keys are reported as taken although they activate nothing, which keeps them from
        // the game while a dialog is open.
        EXPECT_TRUE(m.handleEvent(key(k, Uint16(k)))) << k;
        EXPECT_EQ(m.lastClick(), nullptr);
    }
    EXPECT_FALSE(m.handleEvent(key(SDLK_7, '7')));
    EXPECT_FALSE(m.handleEvent(key(SDLK_m, 'm')));  // visible dialogs never take keys
    // The top dialog's digits field still receives the digits.
    m.handleEvent(motion(px(*menu, 1), py(*menu, 1)));
    EXPECT_TRUE(m.handleEvent(key(SDLK_4, '4')));
    EXPECT_TRUE(m.handleEvent(key(SDLK_7, '7')));
    // The first digit replaces the lone "0" and the second is appended, hence "47" and not "047".
    EXPECT_EQ(menu->findCell("league", 0)->text, "47");
}

TEST_F(ManagerFixture, DoubleClickTiming)
{
    struct Case {
        std::uint32_t gap;
        bool sameCell;
        bool doubleClick;
    };
    // The gap must be below 350 ms: 349 still counts, 350 does not. No gap at all counts too, but
    // a quick click on another cell does not.
    const Case cases[] = {{349, true, true}, {350, true, false}, {0, true, true}, {100, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Ten seconds between the cases keep a first click from pairing with the last click of the
        // case before.
        fakeNow += 10000;
        m.open("inv");
        click(inv, 0, 0);
        EXPECT_FALSE(m.isDoubleClick());
        fakeNow += c.gap;
        click(inv, c.sameCell ? 0 : 1, 0);
        EXPECT_EQ(m.isDoubleClick(), c.doubleClick);
        m.closeAll();
    }
    // A third quick click after a double click is a single click again.
    fakeNow += 10000;
    click(hud, 0, 0);
    fakeNow += 100;
    click(hud, 0, 0);
    EXPECT_TRUE(m.isDoubleClick());
    fakeNow += 100;
    click(hud, 0, 0);
    EXPECT_FALSE(m.isDoubleClick());
}

TEST_F(ManagerFixture, DoubleClickSurvivesTheTickCounterWrapping)
{
    fakeNow = 0xffffff00u;
    click(hud, 0, 0);
    // 0xffffff00 + 0x150 wraps to 0x50. Only an unsigned difference of the two times gives 0x150 =
    // 336, which is below 350; comparing the times themselves would go wrong here.
    fakeNow += 0x150;  // wraps past zero, 336 ms later
    click(hud, 0, 0);
    EXPECT_TRUE(m.isDoubleClick());
}

TEST_F(ManagerFixture, EventsWithoutActivationKeepTheDoubleClickFlag)
{
    click(hud, 0, 0);
    fakeNow += 10;
    click(hud, 0, 0);
    ASSERT_TRUE(m.isDoubleClick());
    m.handleEvent(motion(px(*hud, 0), py(*hud, 0)));
    EXPECT_EQ(m.lastClick(), nullptr);
    // The flag outlives the click it belongs to, so it means something only together with a
    // non-null last click.
    EXPECT_TRUE(m.isDoubleClick());
}

TEST_F(ManagerFixture, OpenStack)
{
    EXPECT_EQ(m.top(), nullptr);
    m.closeTop();  // harmless on an empty stack
    m.open("nosuch");
    // An unknown name opens nothing. The empty name asks whether any dialog is open at all.
    EXPECT_FALSE(m.isOpen(""));
    m.open("menu");
    m.open("menu");
    m.closeTop();
    // The same dialog went onto the stack twice, so one close leaves it open.
    EXPECT_TRUE(m.isOpen("menu"));
    EXPECT_FALSE(m.isOpen("inv"));
    m.hideAll();
    EXPECT_FALSE(hud->isVisible());
    // Hiding touches the visible flag alone; the open stack stays as it was.
    EXPECT_TRUE(m.isOpen("menu"));
    m.closeAll();
    EXPECT_FALSE(m.isOpen(""));
    EXPECT_EQ(m.find("nosuch"), nullptr);
    EXPECT_EQ(m.find("inv"), inv);
}

TEST_F(ManagerFixture, OpeningResetsTheDialog)
{
    m.open("inv");
    click(inv, 0, 0);
    inv->flashError("slot", 1);
    m.closeTop();
    m.open("inv");
    // A held cell left from the last visit could otherwise turn the next pointer motion into a
    // drag.
    EXPECT_EQ(inv->heldCell(), nullptr);
    EXPECT_FALSE(inv->findCell("slot", 1)->isAnimating());
}

TEST_F(ManagerFixture, PointersStayValidWhileDialogsAreAdded)
{
    Dialog* first = m.find("hud");
    DialogCell* cell = first->findCell("map", 0);
    m.open("menu");
    // So many additions would make a contiguous container move its dialogs. The open stack and the
    // callers keep plain pointers, so dialogs and their cells must stay where they are.
    for (int i = 0; i < 500; ++i) m.add("extra" + std::to_string(i))->resize(Coord(3, 3, 0), Coord(32, 32, 0));
    EXPECT_EQ(m.find("hud"), first);
    EXPECT_EQ(first->name(), "hud");
    EXPECT_EQ(first->findCell("map", 0), cell);
    EXPECT_EQ(m.top(), menu);
    EXPECT_EQ(menu->name(), "menu");
    EXPECT_TRUE(click(hud, 0, 0));
    EXPECT_EQ(m.lastClick(), cell);
}

TEST_F(ManagerFixture, DrawingWithoutFocusTakesTheTooltipDown)
{
    TooltipRecorder rec;
    m.draw(false);
    EXPECT_EQ(rec.clears(), 1);
    m.handleEvent(motion(px(*hud, 0), py(*hud, 0)));
    m.draw(false);
    EXPECT_EQ(rec.clears(), 1);  // the HUD has the pointer focus
}

TEST_F(ManagerFixture, UpdateTooltipsAsksForFramesWhileFadesRun)
{
    EXPECT_FALSE(m.updateTooltips());
    hud->flashSuccess("map", 0);
    EXPECT_TRUE(m.updateTooltips());
    // A running fade asks for frames through the return value above, not through the redraw flag.
    EXPECT_FALSE(m.needsRedraw());
}

}  // namespace
