/*
 * Steps through the types that can talk, one for each F8, and reports on standard output.
 * bringNext returns the last person, finds the next type, puts one of it beside the hero and picks
 * a side that allows talk; printPage lists the open conversation's answers with their screen
 * positions. The file's variables remember the last type and how to undo the last visit, so only
 * one person is away from its place at a time.
 */
#include "ui/TalkTour.h"

#include "entity/EntityType.h"
#include "entity/Factions.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "entity/World.h"
#include "game/Game.h"
#include "story/Conversation.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

Coord beside(Coord a, Coord offset) { return Coord(a.x + offset.x, a.y + offset.y, a.z); }

// Past the highest type id of the table.
constexpr int typeLimit = 1000;

int lastType = 0;
// 0 means that nobody is due to go back; the three values after it count only while this is set.
std::uint32_t broughtId = 0;
bool broughtMade = false;
Coord broughtFrom{0, 0, 0};
std::uint32_t broughtSide = 0;

void sendBack(Game& game)
{
    Thing* t = broughtId ? game.things()->findById(broughtId) : nullptr;
    // Forgotten before the test, so a person who has left the world meanwhile is not looked for
    // again.
    broughtId = 0;
    if (!t) return;
    if (broughtMade) {
        t->setRemoved(true);
        game.things()->remove(t);
        return;
    }
    t->setPosition(broughtFrom);
    t->setSide(broughtSide);
}

// One line: the texts hold no line breaks in the log.
std::string flat(std::string s)
{
    for (char& c : s)
        if (c == '\n') c = '|';
    return s;
}

void bringNext(Game& game)
{
    closeAllDialogs();
    // Has to come before the search for a free cell, or the last person would still take up a cell
    // beside the hero.
    sendBack(game);
    Thing* hero = game.player();
    if (!hero) return;
    int type = lastType + 1;
    // The Teacher speaks without a script of his own.
    while (type < typeLimit && !typeTalkFunction(type) && type != 3) ++type;
    if (type >= typeLimit) {
        lastType = 0;
        std::printf("talk tour: end\n");
        return;
    }
    // Stored before the steps that can fail, so the next F8 goes on to another type instead of
    // trying this one again.
    lastType = type;
    struct Side {
        Coord offset;
        const char* key;
    };
    const Side sides[] = {{Coord(1, 0, 0), "Right"}, {Coord(-1, 0, 0), "Left"}, {Coord(0, 1, 0), "Down"}, {Coord(0, -1, 0), "Up"}};
    const Side* free = nullptr;
    for (const Side& s : sides) {
        const Coord at = beside(hero->position(), s.offset);
        if (hero->canEnterTile(int(game.world()->tileAt(at))) && !game.things()->findAt(at, kindCreature)) {
            free = &s;
            break;
        }
    }
    if (!free) {
        std::printf("talk tour: %d none - no free cell beside the hero\n", type);
        return;
    }
    Thing* t = game.things()->findNthOfType(type, 0);
    broughtMade = t == nullptr;
    if (!t) t = game.things()->create(type, 1);
    if (!t) {
        std::printf("talk tour: %d none - cannot be made\n", type);
        return;
    }
    broughtId = t->id();
    // Position and side are noted before either is changed, as sendBack restores a real person
    // from them.
    broughtFrom = t->position();
    broughtSide = t->side();
    t->setPosition(beside(hero->position(), free->offset));
    // A made person (or a real one met as a foe) must be one the hero can
    // talk with: the sides the hero's friends and the neutral persons use.
    for (std::uint32_t side : {t->side(), hero->side(), 1u, 9u, 13u}) {
        // The person's own side is tried first and kept if it will do. If none of the five does,
        // the last one, 13, stays set.
        t->setSide(side);
        const int r = hero->relation(t, true);
        if (r != relationHostile && r != relationNone) break;
    }
    std::printf("talk tour: %d %s %s %s\n", type, broughtMade ? "made" : "real", free->key, t->name().c_str());
}

void printPage()
{
    Dialog* d = getDialog("conversation");
    if (!d || !isDialogOpen("conversation")) {
        std::printf("talk option: none\n");
        return;
    }
    if (DialogCell* text = d->findCell("text", 0)) std::printf("talk text: %s\n", flat(text->text).c_str());
    for (int k = 1; k <= optionCellCount; ++k) {
        DialogCell* c = d->findCell(optionCellName(k), 0);
        if (!c || (c->type != cellButton && c->type != cellChoice)) continue;
        const Coord unit = d->unitSize();
        // The centre is the cell's start plus half its span: with origin 100, unit 10, column 2
        // and span 5 that is 100 + 20 + 25 = 145.
        const int x = d->origin().x + c->gridPos.x * unit.x + c->span.x * unit.x / 2;
        const int y = d->origin().y + c->gridPos.y * unit.y + c->span.y * unit.y / 2;
        std::printf("talk option: %d %d %d %s\n", k, x, y, flat(c->text).c_str());
    }
    std::printf("talk options end\n");
}

} // namespace

bool talkTourKey(Game& game, const SDL_Event& event)
{
    static const char* const value = std::getenv("VELTHORNE_TALK_TOUR");
    if (!value || event.type != SDL_KEYDOWN) return false;
    // A number starts the tour after that type, so drivers can share it out.
    static bool started = false;
    if (!started) {
        // With "12" the first F8 looks from type 13 on. Text that is no number reads as 0, and so
        // does a number out of range: the tour starts at type 1.
        lastType = std::atoi(value);
        if (lastType < 0 || lastType >= typeLimit) lastType = 0;
        started = true;
    }
    if (event.key.keysym.sym != SDLK_F8) return false;
    if (event.key.keysym.mod & KMOD_SHIFT) {
        printPage();
    } else {
        bringNext(game);
        game.invalidateView();
    }
    // Output to a pipe is buffered, so a waiting driver would not see the lines without this.
    std::fflush(stdout);
    return true;
}
