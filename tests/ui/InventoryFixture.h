#pragma once
// A session in play on small hand-made levels with the real screens: the
// inventory open, clicks and drags fed through the dialog manager and then
// the click dispatcher, as the main loop does it, on a clock of the test's.
#include "../game/ActionLevel.h"
#include "UiTestSupport.h"

#include "ui/GamePanels.h"
#include "ui/ClickDispatch.h"
#include "ui/InventoryScreens.h"

#include <cstdint>
#include <string>

// Item types the inventory tests carry, drop and trade.
constexpr int sword = 295;
constexpr int bread = 291;
constexpr int mushroom = 430;
constexpr int lightning = 398; // tier 2

class InventoryScreen : public ActionLevel {
public:
    // Open to the table rows of the tests.
    using ActionLevel::game;
    using ActionLevel::hero;

    static std::uint32_t& now()
    {
        static std::uint32_t ms = 0;
        return ms;
    }
    void SetUp() override
    {
        ActionLevel::SetUp();
        uitest::useBuiltScreens();
        dialogManager().setTickSource([] { return now(); });
        now() = 100000;
        inventory = getDialog("inventory");
        overlay = getDialog("overlay");
        overlay->setPosition(Coord(628, 164, 0));
        overlay->setVisible(true);
        openDialog("inventory");
        refreshInventoryPanel(game);
    }
    void TearDown() override
    {
        closeAllDialogs();
        // The screens outlive the session: nothing may point into it.
        for (Dialog* d : {inventory, overlay})
            d->forEachCell([](DialogCell& c) { c.payload = nullptr; });
        inventory->setSelectedCell(nullptr);
        overlay->setPosition(Coord(0, 0, 0));
        overlay->setVisible(false);
        dialogManager().setTickSource(nullptr);
        ActionLevel::TearDown();
    }

    // An event through the manager and, when a dialog took it, the
    // dispatcher.
    void feed(const SDL_Event& e)
    {
        if (handleDialogEvent(e)) onDialogClick(game);
    }
    SDL_Event at(const DialogCell& c, int type, int button = SDL_BUTTON_LEFT) const
    {
        const Dialog& d = *c.parent;
        const int x = d.origin().x + c.gridPos.x * 32 + 16;
        const int y = d.origin().y + c.gridPos.y * 32 + 16;
        if (type == SDL_MOUSEMOTION) return uitest::motion(x, y);
        return type == SDL_MOUSEBUTTONDOWN ? uitest::press(x, y, button) : uitest::release(x, y, button);
    }
    DialogCell& cell(const std::string& name, int index = 0, Dialog* d = nullptr)
    {
        DialogCell* c = (d ? d : inventory)->findCell(name, index);
        EXPECT_NE(c, nullptr) << name << " " << index;
        return *c;
    }
    // A click a second after the last event: never a double click.
    void click(DialogCell& c, int button = SDL_BUTTON_LEFT)
    {
        now() += 1000;
        feed(at(c, SDL_MOUSEBUTTONDOWN, button));
        feed(at(c, SDL_MOUSEBUTTONUP, button));
    }
    void doubleClick(DialogCell& c)
    {
        click(c);
        now() += 100;
        feed(at(c, SDL_MOUSEBUTTONDOWN));
        feed(at(c, SDL_MOUSEBUTTONUP));
    }
    // Press on one cell, move to another, let go there.
    void drag(DialogCell& from, DialogCell& to)
    {
        now() += 1000;
        feed(at(from, SDL_MOUSEBUTTONDOWN));
        feed(at(to, SDL_MOUSEMOTION));
        feed(at(to, SDL_MOUSEBUTTONUP));
    }

    Thing* carried(int type) { return hero->inventory()->create(type, 1); }
    Thing* onGround(int type)
    {
        Thing* t = game.things()->create(type, 1);
        if (t) t->setPosition(hero->position());
        return t;
    }
    Thing* startTrade()
    {
        merchant = spawn(185, 5, Coord(21, 20, 0), 1);
        game.setMerchant(merchant);
        refreshInventoryPanel(game);
        return merchant;
    }
    // The grid cell of the inventory dialog that shows the thing, "" if none.
    std::string shownAt(const Thing* t)
    {
        std::string where;
        inventory->forEachCell([&](DialogCell& c) {
            if (t && c.payload == t && where.empty()) where = c.name + " " + std::to_string(c.index);
        });
        return where;
    }

    Dialog* inventory = nullptr;
    Dialog* overlay = nullptr;
    Thing* merchant = nullptr;
};
