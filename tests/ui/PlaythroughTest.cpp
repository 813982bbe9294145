// The scripted playthrough: a new game on a fixed seed, played through the
// session as the screens play it, to each ending a player can reach. The
// hero walks cell by cell (routes from the map's path search, each step the
// real step action), goes through the ways between the levels, talks by
// walking into people and answers by clicking the conversation screen's
// option cells by their text; the game ends through the story's own end
// check, and the post-game page of the ending is shown. One suite per
// ending, so that CTest runs each in its own process.
//
// Each plan is a table of steps; the driver counts the hero's actions (the
// steps and waits that take a turn, the bumps, the searches, the casts, the
// pick-ups and drops) and the clicks, and prints both at the end.
//
// The hero looks after his wounds with the game's own means: below three
// fifths of his hit points he drinks a healing or regeneration potion he
// carries, or eats food or herbs that heal (as the inventory's "use" does),
// and picks such things up when they lie on his cell or beside him; hurt
// and with no foe beside him he rests until he is whole; badly hurt beside
// a foe with nothing to drink he steps back the way he came and rests if
// the foe does not follow. The counts of each are printed.
//
// Where the driver is not a player: it fights without further tactics (it
// never flees a foe that outmatches him, nor one that strikes from afar),
// so a hero below 45 per cent of his hit points with nothing left to use
// is healed whole by hand (counted and printed: a deep foe can take two
// fifths of his hit points in one turn); a foe it cannot bring down in 150
// blows it leaves standing and walks past; the quartz of the map room is
// the one on the mark the level stores (what the underworld folk tell the
// player). Every story flag is earned by the conversations and the rules
// themselves.
#include "StoryGameStart.h"
#include "UiTestSupport.h"
#include "core/Random.h"
#include "core/TextCatalogue.h"
#include "entity/EffectKinds.h"
#include "entity/EntityTypeTable.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "game/SessionListener.h"
#include "map/MetaMap2.h"
#include "map/PathSearch.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"
#include "score/GameSummary.h"
#include "sites/SiteBuilders.h"
#include "story/Conversation.h"
#include "story/StoryInstall.h"
#include "ui/ConversationScreen.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/ScoreScreens.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr unsigned playthroughSeed = 1;

// The message log's lines as they come.
std::vector<std::string>& playthroughLog()
{
    static std::vector<std::string> lines;
    return lines;
}

void logPlaythroughLine(const std::string& text) { playthroughLog().push_back(text); }

// What the session tells the screens: the conversation opens in the real
// conversation screen, as the program's desk opens it.
struct PlaythroughScreens final : SessionListener {
    Game* game = nullptr;
    std::uint32_t opened = 0;
    bool traded = false;
    void message(const std::string&) override {}
    void closeAllDialogs() override { ::closeAllDialogs(); }
    void setPostgameText(const std::string& text) override
    {
        if (Dialog* d = getDialog("postgame"))
            if (DialogCell* c = d->findCell("text", 0)) c->setText(text);
    }
    void setScoreKiller(int) override {}
    void startProgress(int, const std::string&) override {}
    void enterPlay(int) override {}
    void startAbandoned(const std::string&) override {}
    void openConversation(Thing& person, int node) override
    {
        opened = person.id();
        openConversationPanel(*game, person, node);
    }
    void openTradeView() override { traded = true; }
};

// The steps a plan is written in.
enum class PlayDo {
    travel,  // through the ways, level after level, to the level arg
    talk,    // walk up to the nearest person of type arg on the level and into him
    say,     // click the option with the text
    leave,   // close the conversation (the screen's escape)
    take,    // walk onto the nearest item of type arg lying on the level and pick it up (into its slot)
    cast,    // target the nearest thing of type arg in view and cast the Lightning scroll at it
    open,    // walk up to the nearest chest of type arg and into it
    ring,    // drop six gems on the ring around the book on level 67
    mark,    // pick up the quartz lying on the snake cave's own mark in the map room (level 79)
    charge,  // put a carried gem of type arg into the wand: its charges feed the scrolls of its tier
};

struct PlayStep {
    PlayDo what;
    int arg;
    const char* text;
};

std::string describeStep(const PlayStep& s)
{
    switch (s.what) {
    case PlayDo::travel: return "travel to level " + std::to_string(s.arg);
    case PlayDo::talk: return "talk to type " + std::to_string(s.arg);
    case PlayDo::say: return std::string("say \"") + s.text + "\"";
    case PlayDo::leave: return "leave the conversation";
    case PlayDo::take: return "pick up item type " + std::to_string(s.arg);
    case PlayDo::cast: return "cast Lightning at type " + std::to_string(s.arg);
    case PlayDo::open: return "open chest type " + std::to_string(s.arg);
    case PlayDo::ring: return "drop six gems round the book";
    case PlayDo::mark: return "pick up the quartz on the snake cave's mark";
    case PlayDo::charge: return "put gem type " + std::to_string(s.arg) + " into the wand";
    }
    return "?";
}

class StoryDriver {
public:
    explicit StoryDriver(Game& game) : game_(game) {}

    long actions() const { return actions_; }
    long clicks() const { return clicks_; }
    long heals() const { return heals_; }
    long drinks() const { return drinks_; }
    long meals() const { return meals_; }
    long rests() const { return rests_; }
    long retreats() const { return retreats_; }
    long pickedUp() const { return pickedUp_; }
    // The game's own means of healing the driver used.
    long gameHeals() const { return drinks_ + meals_ + rests_; }
    std::size_t passedBy() const { return passedBy_.size(); }
    std::string failure;

    bool run(const PlayStep& s)
    {
        switch (s.what) {
        case PlayDo::travel: return travel(s.arg);
        case PlayDo::talk: return talk(s.arg);
        case PlayDo::say: return say(s.text);
        case PlayDo::leave: return leave();
        case PlayDo::take: return take(s.arg);
        case PlayDo::cast: return castLightning(s.arg);
        case PlayDo::open: return openChest(s.arg);
        case PlayDo::ring: return gemRing();
        case PlayDo::mark: return quartzOnMark();
        case PlayDo::charge: return chargeWand(s.arg);
        }
        return false;
    }

    // ---- walking
    bool fail(const std::string& why)
    {
        if (failure.empty()) failure = why;
        return false;
    }

    Thing* hero() const { return game_.player(); }

    bool passable(int kind) const { return !isPortalTile(kind) && hero()->canEnterTile(kind); }

    // A route over the level as it stands from the hero's cell to goal.
    bool route(Coord goal, Path& out) const
    {
        const Coord at = hero()->position();
        PathSearch search;
        search.setMap(game_.worldMap()->levelMap(at.z));
        search.setStepLimit(200000);
        for (std::size_t k = 0; k < tileTypeTable.size(); ++k)
            if (passable(int(k))) search.addPassable(int(k));
        search.setStart(IntPair(at.x, at.y));
        search.setGoal(IntPair(goal.x, goal.y));
        if (!search.run()) return false;
        out = search.foundPath();
        return true;
    }

    // One hero action through the session, as a key press makes it.
    bool act(ActionCode code, Coord where = Coord())
    {
        if (game_.state() != SessionState::Playing) return false;
        // The whole plan is bounded: a run that goes astray stops.
        if (actions_ >= actionBudget) return fail("the plan ran out of actions");
        ++actions_;
        screens().opened = 0;
        const bool done = game_.perform(code, nullptr, where);
        // Walking into a passer-by opens his conversation or his goods: the
        // player closes it and goes on.
        if (screens().opened && !wantTalk_) leave();
        screens().traded = false;
        game_.setMerchant(nullptr);
        tendWounds();
        return done;
    }

    // ---- wounds
    // Badly hurt, the hero drinks a healing potion he carries, or eats
    // something that heals, as the inventory's "use" does it. Only when he
    // has none of those and is below lastResortPercent does the driver heal
    // him by hand (the shortcut, counted): the deep levels' foes outmatch him.
    void tendWounds()
    {
        if (game_.state() != SessionState::Playing || hero()->healthPercent() >= 60) return;
        if (Thing* remedy = carriedRemedy()) {
            const bool potion = remedy->category() == categoryPotion;
            hero()->useItem(remedy);
            ++(potion ? drinks_ : meals_);
        }
        if (game_.state() == SessionState::Playing && hero()->healthPercent() < lastResortPercent) {
            hero()->vitality()->refill();
            ++heals_;
        }
    }

    // What heals among the things one may pick up: the healing potion, the
    // regeneration potion, and food and herbs that do no harm and set no
    // story flag.
    static bool isRemedy(const Thing& t)
    {
        switch (t.typeId()) {
        case 409: case 410: case 289: case 290: case 291: case 294: case 428: return true;
        default: return false;
        }
    }

    // The remedy to use now: a healing potion first, then regeneration (when
    // it is not already running), then the food that heals most.
    Thing* carriedRemedy() const
    {
        Thing* best = nullptr;
        int bestRank = 0;
        for (const auto& t : hero()->inventory()->list()) {
            if (!t || t->isRemoved() || !isRemedy(*t)) continue;
            int rank = t->typeId() == 409 ? 1000 : t->typeId() == 410 ? 900 : 100 + int(t->level());
            if (t->typeId() == 410 && hero()->effects()->hasActive(53)) continue;
            if (rank > bestRank) {
                bestRank = rank;
                best = t.get();
            }
        }
        return best;
    }

    // Remedies lying on the hero's cell or beside him (a fallen foe's loot
    // on the way): he steps over and picks them up, as a player would.
    void gatherRemedies()
    {
        for (int round = 0; round < 4 && game_.state() == SessionState::Playing && failure.empty(); ++round) {
            const Coord at = hero()->position();
            Thing* found = nullptr;
            for (int dx = -1; dx <= 1 && !found; ++dx)
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    if (const auto* here = game_.things()->thingsAt(at.add(dx, dy, 0)))
                        for (Thing* t : *here)
                            if (t && !t->isRemoved() && t->container() == game_.things() && isRemedy(*t)) {
                                found = t;
                                break;
                            }
            if (!found || adjacentFoe()) return;
            const Coord c = found->position();
            if (c != at) {
                const SimpleMap* level = game_.worldMap()->levelMap(at.z);
                if (!passable(int(level->tileInside(c.x, c.y))) || game_.things()->findAt(c, kindCreature)) return;
                act(game_.actionCodeToward(Coord(c.x - at.x, c.y - at.y, 0)));
                if (hero()->position() != c) return;
            }
            ++actions_;
            if (game_.takeItem(found, false) != PickUpAnswer::taken) return;
            ++pickedUp_;
        }
    }

    // Hurt and with no foe beside him, the hero rests (waits) until his
    // wounds have closed, as a careful player would.
    void restIfHurt()
    {
        const unsigned before = hero()->healthPercent();
        bool rested = false;
        for (int waits = 0; waits < 300 && hero()->healthPercent() < restTargetPercent && !adjacentFoe() &&
                            game_.state() == SessionState::Playing && failure.empty();
             ++waits) {
            act(actionWait);
            rested = true;
        }
        if (rested && game_.state() == SessionState::Playing && hero()->healthPercent() > before) ++rests_;
    }

    // Badly hurt beside a foe with nothing to drink, the hero steps back to
    // the cell he came from, when it is free and no foe stands beside it,
    // and rests if the foe does not follow.
    bool retreat(Coord from)
    {
        const Coord at = hero()->position();
        if (!from.isWithinOne(at) || from == at || game_.things()->findAt(from, kindCreature)) return false;
        const SimpleMap* level = game_.worldMap()->levelMap(at.z);
        if (!passable(int(level->tileInside(from.x, from.y)))) return false;
        act(game_.actionCodeToward(Coord(from.x - at.x, from.y - at.y, 0)));
        if (hero()->position() != from) return false;
        ++retreats_;
        restIfHurt();
        return true;
    }

    // A hostile creature beside the hero: it is fought first.
    Thing* adjacentFoe() const
    {
        const Coord at = hero()->position();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Thing* t = game_.things()->findAt(at.add(dx, dy, 0), kindCreature);
                if (t && t != hero() && t->isLive() && !t->isChestType() && !t->isSpecialFixtureType() && !passedBy_.count(t->id()) &&
                    t->typeId() != 242 && hero()->relation(t, true) == relationHostile)
                    return t;
            }
        return nullptr;
    }

    bool fightBeside()
    {
        Thing* foe = adjacentFoe();
        if (!foe) return false;
        hero()->setTarget(foe);
        act(actionAttack);
        return true;
    }

    // Walks until the hero stands within one cell of goal (on goal when
    // exact), fighting what attacks on the way.
    bool walkNear(Coord goal, bool exact)
    {
        int retreats = 0;
        for (int tries = 0; tries < 600 + searches_; ++tries) {
            if (!failure.empty()) return false;
            const Coord at = hero()->position();
            if (at.z != goal.z) return fail("the hero left the level on the way");
            if (exact ? at == goal : at.isWithinOne(goal)) return true;
            Path path;
            Coord end = goal;
            if (!exact && !findApproach(goal, end)) {
                // Walled off: a hidden door, found by searching.
                if (searches_++ < 3000 && searchToward(goal)) continue;
                return fail("no cell to stand on beside the goal (search skill " +
                            std::to_string(hero()->experience()->skill(4)) + ")");
            }
            if (!route(end, path)) return fail("no route to (" + std::to_string(end.x) + "," + std::to_string(end.y) + ")");
            bool blocked = false;
            for (unsigned i = 1; i < path.size() && !blocked; ++i) {
                if (game_.state() != SessionState::Playing) return fail("the game ended on the way");
                for (int blows = 0; fightBeside(); ++blows) {
                    if (game_.state() != SessionState::Playing) return fail("the hero fell on the way");
                    if (hero()->healthPercent() < 60 && !carriedRemedy() && i >= 2 && retreats < 20 &&
                        retreat(Coord(path.at(i - 2).x, path.at(i - 2).y, hero()->position().z))) {
                        ++retreats;
                        blocked = true;
                        break;
                    }
                    // One he cannot bring down he leaves standing and walks
                    // past.
                    if (blows >= 150) {
                        if (const Thing* foe = adjacentFoe()) passedBy_.insert(foe->id());
                        break;
                    }
                }
                if (blocked) break;
                gatherRemedies();
                restIfHurt();
                const Coord here = hero()->position();
                const Coord next = path.at(i);
                if (!(path.at(i - 1) == Coord(here.x, here.y, 0))) {
                    blocked = true;
                    break;
                }
                act(game_.actionCodeToward(Coord(next.x - here.x, next.y - here.y, 0)));
                const Coord now = hero()->position();
                if (now.z != here.z) return fail("a way took the hero off the level");
                if (!(now.x == next.x && now.y == next.y)) {
                    // Someone in the way: round him, or a turn for him to
                    // move on.
                    const ActionCode side = game_.freeStepCodeToward(now, goal, hero());
                    act(side != actionNone ? side : actionWait);
                    blocked = true;
                }
                if (exact ? now == goal : now.isWithinOne(goal)) return true;
            }
        }
        return fail("the walk never arrived");
    }

    // The walkable cell beside goal the route can reach, nearest the hero.
    bool findApproach(Coord goal, Coord& end) const
    {
        const Coord at = hero()->position();
        const SimpleMap* level = game_.worldMap()->levelMap(goal.z);
        bool found = false;
        float best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (!dx && !dy) continue;
                const Coord c = goal.add(dx, dy, 0);
                if (!level->isInside(c.x, c.y, 0) || !passable(int(level->tileInside(c.x, c.y)))) continue;
                if (c != at && game_.things()->findAt(c, kindCreature)) continue;
                Path p;
                if (c != at && !route(c, p)) continue;
                const float d = c.distance(at);
                if (!found || d < best) {
                    found = true;
                    best = d;
                    end = c;
                }
            }
        return found;
    }

    // ---- the ways between the levels
    // Ways out of a level by the level each leads to (first found cell).
    std::map<int, Coord> waysOf(int z) const
    {
        std::map<int, Coord> ways;
        const SimpleMap* m = game_.worldMap()->levelMap(z);
        if (!m) return ways;
        for (int x = 0; x < int(m->width()); ++x)
            for (int y = 0; y < int(m->height()); ++y) {
                if (!isPortalTile(int(m->tileInside(x, y)))) continue;
                const int target = int(m->getSecond(x, y, 0));
                if (target < 0 || target >= MetaMap2::levelCount || target == z) continue;
                if (ways.count(target)) continue;
                if (game_.worldMap()->findPortal(target, z).x < 0) continue;
                ways.emplace(target, Coord(x, y, z));
            }
        return ways;
    }

    const std::map<int, Coord>& ways(int z)
    {
        auto found = waysCache_.find(z);
        if (found == waysCache_.end()) found = waysCache_.emplace(z, waysOf(z)).first;
        return found->second;
    }

    // The levels to pass, in order, from the hero's level to target.
    std::vector<int> levelRoute(int target)
    {
        const int from = hero()->position().z;
        std::map<int, int> parent{{from, from}};
        std::deque<int> open{from};
        while (!open.empty() && !parent.count(target)) {
            const int z = open.front();
            open.pop_front();
            for (const auto& [next, cell] : ways(z))
                if (!parent.count(next)) {
                    parent[next] = z;
                    open.push_back(next);
                }
        }
        std::vector<int> levels;
        if (!parent.count(target)) return levels;
        for (int z = target; z != from; z = parent[z]) levels.insert(levels.begin(), z);
        return levels;
    }

    bool travel(int target)
    {
        const std::vector<int> levels = levelRoute(target);
        if (levels.empty() && hero()->position().z != target) return fail("no way leads to level " + std::to_string(target));
        for (int next : levels) {
            const int z = hero()->position().z;
            searches_ = 0;
            const Coord way = ways(z).at(next);
            // A foe's blow or a hold can keep him from the step: again.
            for (int tries = 0; tries < 10 && hero()->position().z == z; ++tries) {
                if (!walkNear(way, false)) return false;
                const Coord at = hero()->position();
                act(game_.actionCodeToward(Coord(way.x - at.x, way.y - at.y, 0)));
            }
            if (hero()->position().z != next)
                return fail("the way from level " + std::to_string(z) + " to " + std::to_string(next) + " refused the hero");
        }
        return true;
    }

    // ---- talking
    Thing* nearest(int type) const
    {
        const Coord at = hero()->position();
        Thing* best = nullptr;
        for (const auto& t : game_.things()->list()) {
            if (!t || t->isRemoved() || !t->isLive() || int(t->typeId()) != type) continue;
            if (t->position().z != at.z || t->container() != game_.things()) continue;
            if (!best || t->position().distance(at) < best->position().distance(at)) best = t.get();
        }
        return best;
    }

    bool talk(int type)
    {
        if (isDialogOpen("conversation")) leave();
        Thing* person = nearest(type);
        if (!person) return fail("nobody of type " + std::to_string(type) + " on level " + std::to_string(hero()->position().z));
        for (int tries = 0; tries < 20; ++tries) {
            if (!walkNear(person->position(), false)) return false;
            const Coord at = hero()->position(), p = person->position();
            if (!at.isWithinOne(p)) continue;
            wantTalk_ = true;
            act(game_.actionCodeToward(Coord(p.x - at.x, p.y - at.y, 0)));
            wantTalk_ = false;
            if (screens().opened == person->id() && isDialogOpen("conversation")) return true;
            if (game_.state() != SessionState::Playing) return true;
        }
        return fail("type " + std::to_string(type) + " would not talk");
    }

    bool say(const char* text)
    {
        Dialog* d = getDialog("conversation");
        if (!d || !isDialogOpen("conversation")) return fail(std::string("no conversation to say \"") + text + "\" in");
        for (int k = 1; k <= optionCellCount; ++k) {
            DialogCell* c = d->findCell(optionCellName(k), 0);
            if (c && (c->type == cellButton || c->type == cellChoice) && c->text == text) {
                ++clicks_;
                onConversationClick(game_, *c);
                return true;
            }
        }
        std::string shown;
        if (DialogCell* t = d->findCell("text", 0)) shown = t->text;
        return fail(std::string("no option \"") + text + "\" on the page: " + shown);
    }

    // ---- items and spells
    Thing* nearestItem(int type) const
    {
        const Coord at = hero()->position();
        Thing* best = nullptr;
        for (const auto& t : game_.things()->list()) {
            if (!t || t->isRemoved() || int(t->typeId()) != type || t->container() != game_.things()) continue;
            if (t->position().z != at.z) continue;
            if (!best || t->position().distance(at) < best->position().distance(at)) best = t.get();
        }
        return best;
    }

    bool take(int type)
    {
        Thing* item = nearestItem(type);
        if (!item) return fail("no item of type " + std::to_string(type) + " on the level");
        if (!walkNear(item->position(), true)) return false;
        ++actions_;
        if (game_.takeItem(item, true) != PickUpAnswer::taken) return fail("the item was not taken");
        if (int(item->typeId()) == int(lightningScrollType) && !lightningSlot()) game_.putInWand(item);
        return true;
    }

    // The tier of the wand slot that holds a Lightning scroll, 0 for none.
    int lightningSlot() const
    {
        for (int tier = 1; tier <= 6; ++tier)
            if (const Thing* s = hero()->inventory()->slot(tier + 11); s && s->typeId() == lightningScrollType) return tier;
        return 0;
    }

    bool castLightning(int type)
    {
        const int tier = lightningSlot();
        if (!tier) return fail("no Lightning scroll in the wand");
        // Up to the stone, so that it is in view.
        Thing* stone = nullptr;
        for (const auto& t : game_.things()->list())
            if (t && !t->isRemoved() && int(t->typeId()) == type && t->position().z == hero()->position().z &&
                t->container() == game_.things())
                stone = t.get();
        if (!stone) return fail("no thing of type " + std::to_string(type) + " on the level");
        if (!walkNear(stone->position(), false)) return false;
        // The target key until it picks the stone.
        for (int i = 0; i < 30; ++i) {
            const Thing* t = hero()->target();
            if (t && int(t->typeId()) == type) break;
            act(actionNextTarget);
        }
        const Thing* t = hero()->target();
        if (!t || int(t->typeId()) != type) return fail("the target key never picks type " + std::to_string(type));
        if (!act(actionCastScroll, Coord(tier, 0, 0)))
            return fail("the cast was refused (tier " + std::to_string(tier) + ", charges " +
                        std::to_string(hero()->inventory()->charges(tier - 1)) + ", live " + std::to_string(t->isLive()) +
                        ", darkcloud " + std::to_string(hero()->effects()->hasActive(effectDarkcloud)) + ")");
        return true;
    }

    static constexpr unsigned lightningScrollType = 398;
    static constexpr long actionBudget = 30000;
    // Below this the driver heals the hero by hand: the deep foes can take
    // more than two fifths of his hit points in one turn.
    static constexpr unsigned lastResortPercent = 45;
    // A rest lasts until the hero is whole again (or 300 turns).
    static constexpr unsigned restTargetPercent = 100;

    // One search from the reachable cell nearest goal; false when the hero
    // cannot get there.
    bool searchToward(Coord goal)
    {
        const Coord at = hero()->position();
        const Coord best = nearestReachable(goal);
        if (best != at && !walkNear(best, true)) return false;
        // With a person targeted the search key only sizes him up.
        hero()->setTarget(nullptr);
        return act(actionSearch);
    }

    // The cell the hero can walk to nearest goal (straight line): a fill
    // over the level's walkable cells from his own.
    Coord nearestReachable(Coord goal) const
    {
        const Coord at = hero()->position();
        const SimpleMap& level = *game_.worldMap()->levelMap(at.z);
        const int w = int(level.width()), h = int(level.height());
        std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(h), 0);
        std::deque<Coord> open{at};
        seen[std::size_t(at.x) * std::size_t(h) + std::size_t(at.y)] = 1;
        Coord best = at;
        while (!open.empty()) {
            const Coord c = open.front();
            open.pop_front();
            if (c.distance(goal) < best.distance(goal)) best = c;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = c.x + dx, y = c.y + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    std::uint8_t& mark = seen[std::size_t(x) * std::size_t(h) + std::size_t(y)];
                    if (mark || !passable(int(level.tileInside(x, y)))) continue;
                    mark = 1;
                    open.push_back(Coord(x, y, at.z));
                }
        }
        return best;
    }

    bool quartzOnMark()
    {
        // The map room keeps the mark of the snake cave in its first cells
        // (the plan knows it as the underworld folk tell it).
        const MetaMap2& map = *game_.worldMap();
        const Coord mark(int(map.getSecond(0, 0, 79)), int(map.getSecond(1, 0, 79)), 79);
        Thing* quartz = nullptr;
        for (const auto& t : game_.things()->list())
            if (t && !t->isRemoved() && t->typeId() == 437 && t->container() == game_.things() && t->position() == mark)
                quartz = t.get();
        if (!quartz) return fail("no quartz on the mark");
        if (!walkNear(mark, true)) return false;
        ++actions_;
        if (game_.takeItem(quartz, false) != PickUpAnswer::taken) return fail("the quartz was not taken");
        const auto& log = playthroughLog();
        if (std::find(log.begin(), log.end(), "A secret door opens.") == log.end()) return fail("no door opened");
        return true;
    }

    bool chargeWand(int type)
    {
        for (Thing* gem : carriedGems())
            if (int(gem->typeId()) == type) {
                ++actions_;
                return game_.putInWand(gem) || fail("the wand refused the gem");
            }
        return fail("no gem of type " + std::to_string(type) + " carried");
    }

    bool openChest(int type)
    {
        Thing* chest = nullptr;
        const Coord at = hero()->position();
        for (const auto& t : game_.things()->list())
            if (t && !t->isRemoved() && int(t->typeId()) == type && t->position().z == at.z && t->container() == game_.things())
                chest = t.get();
        if (!chest) return fail("no chest of type " + std::to_string(type));
        if (!walkNear(chest->position(), false)) return false;
        const Coord here = hero()->position(), c = chest->position();
        act(game_.actionCodeToward(Coord(c.x - here.x, c.y - here.y, 0)));
        return true;
    }

    // The gems the hero carries.
    std::vector<Thing*> carriedGems() const
    {
        std::vector<Thing*> gems;
        for (const auto& t : hero()->inventory()->list())
            if (t && !t->isRemoved() && t->typeId() >= 437 && t->typeId() <= 444) gems.push_back(t.get());
        return gems;
    }

    bool gemRing()
    {
        if (carriedGems().size() < 6) return fail("fewer than six gems carried");
        static constexpr Coord ring[6] = {Coord(23, 17, 67), Coord(22, 17, 67), Coord(23, 21, 67),
                                          Coord(22, 21, 67), Coord(21, 18, 67), Coord(21, 20, 67)};
        for (Coord cell : ring) {
            if (!walkNear(cell, true)) return false;
            const std::vector<Thing*> gems = carriedGems();
            if (gems.empty()) return fail("no gem left");
            ++actions_;
            if (!game_.dropItem(gems.front(), 0)) return fail("the gem was not dropped");
        }
        const auto& log = playthroughLog();
        if (std::find(log.begin(), log.end(), "That seemed to do it!") == log.end()) return fail("the ring did not open the door");
        return true;
    }

    bool leave()
    {
        closeAllDialogs();
        game_.setConversationNode(0);
        return true;
    }

    PlaythroughScreens& screens() { return *screens_; }
    void setScreens(PlaythroughScreens* s) { screens_ = s; }

private:
    Game& game_;
    PlaythroughScreens* screens_ = nullptr;
    long actions_ = 0;
    long clicks_ = 0;
    long heals_ = 0;
    long drinks_ = 0;
    long meals_ = 0;
    long rests_ = 0;
    long retreats_ = 0;
    long pickedUp_ = 0;
    int searches_ = 0;
    std::set<std::uint32_t> passedBy_;
    bool wantTalk_ = false;
    std::map<int, std::map<int, Coord>> waysCache_;
};

// A new game on the fixed seed, started as the title screens start one.
class Playthrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        screens.game = &game;
        ASSERT_NO_FATAL_FAILURE(uitest::startStoryGame(game, screens, playthroughSeed));
        driver.setScreens(&screens);
        playthroughLog().clear();
        messageLog().setEcho(&logPlaythroughLine);
    }
    void TearDown() override
    {
        messageLog().setEcho(nullptr);
        leaveScoreSession();
        closeAllDialogs();
        game.setListener(nullptr);
    }

    // Runs the plan step by step; stops at the first step that fails.
    void play(const std::vector<PlayStep>& plan)
    {
        for (std::size_t i = 0; i < plan.size(); ++i) {
            ASSERT_EQ(game.state(), SessionState::Playing) << "before step " << i + 1 << ": " << describeStep(plan[i]);
            ASSERT_TRUE(driver.run(plan[i])) << "step " << i + 1 << ": " << describeStep(plan[i]) << ": " << driver.failure
                                             << " (hero at " << game.player()->position().x << ","
                                             << game.player()->position().y << "," << game.player()->position().z << ")";
            const Coord at = game.player()->position();
            std::printf("  %2zu %-72s actions %5ld, clicks %3ld, hero at (%d,%d,%d)\n", i + 1, describeStep(plan[i]).c_str(),
                        driver.actions(), driver.clicks(), at.x, at.y, at.z);
        }
    }

    // The game has ended in the ending of kind and its post-game page shows.
    void expectEnding(int kind, const char* name)
    {
        ASSERT_EQ(game.state(), SessionState::Ended);
        ASSERT_EQ(endingKind(*game.questFlags()), kind);
        EXPECT_NE(std::find(playthroughLog().begin(), playthroughLog().end(), "The end."), playthroughLog().end());
        fillGameSummary(game);
        Dialog* page = getDialog("postgame");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findCell("label", 0)->text, postgameText(kind, 0));
        EXPECT_EQ(page->findCell("text", 0)->text, postgameText(kind, 3));
        EXPECT_FALSE(postgameText(kind, 3).empty());
        std::printf("playthrough: ending %d (%s, \"%s\") on seed %u in %ld actions and %ld clicks, world time %d;"
                    " %zu foes left standing\n",
                    kind, name, postgameText(kind, 0).c_str(), playthroughSeed, driver.actions(), driver.clicks(),
                    game.worldTime(), driver.passedBy());
        std::printf("playthrough: healed %ld times by the game's means (%ld potions, %ld meals, %ld rests;"
                    " %ld retreats, %ld remedies picked up), %ld times by the driver's hand\n",
                    driver.gameHeals(), driver.drinks(), driver.meals(), driver.rests(), driver.retreats(),
                    driver.pickedUp(), driver.heals());
    }

    // What the road to the great obelisk must have earned on the way.
    void expectRoadFlags()
    {
        for (const char* f : {"teacher_dead", "met_xaschi", "heard_about_katorai", "spoken_with_council", "met_hermit",
                              "knows_how_to_find_obelisks", "obelisk2_destroyed", "obelisk3_destroyed",
                              "obelisk4_destroyed", "obelisk5_destroyed"})
            EXPECT_TRUE(game.questFlags()->get(f)) << f;
        EXPECT_FALSE(game.questFlags()->get("lied"));
    }

    PlaythroughScreens screens;
    Game game;
    StoryDriver driver{game};
};

// The way every ending begins: the dying teacher in the glade, then the
// fairies behind his house and Xaschi in their castle, who sends the hero
// to the council and to Katorai.
const std::vector<PlayStep> openingPlaythroughPlan = {
    {PlayDo::talk, 3, nullptr},    // Atharus, dying beside his house
    {PlayDo::leave, 0, nullptr},
    {PlayDo::travel, 36, nullptr}, // the fairy ring: the fairies' glade
    {PlayDo::travel, 37, nullptr}, // the castle gate
    {PlayDo::talk, 153, nullptr},  // Xaschi: met_xaschi
    {PlayDo::say, 0, "What can I do against the cult?"},
    {PlayDo::say, 0, "And what of the cult itself? Where does its power come from?"}, // heard_about_katorai
    {PlayDo::say, 0, "Where can I find this Katorai?"},                                // got_xaschi_hermit_info
    {PlayDo::say, 0, "Where is his grotto?"},
    {PlayDo::say, 0, "Thank you."},
};

class PlaythroughFairies : public Playthrough {};

TEST_F(PlaythroughFairies, TheHeroStaysWithTheFairies)
{
    std::vector<PlayStep> plan = openingPlaythroughPlan;
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::talk, 153, nullptr},
             {PlayDo::say, 0, "I want to stay here with you, for ever."},
             {PlayDo::say, 0, "Yes. I stay with the fairies. (This ends the game.)"}, // fairy_stay_with_them
         })
        plan.push_back(s);
    play(plan);
    EXPECT_TRUE(game.questFlags()->get("teacher_dead"));
    EXPECT_TRUE(game.questFlags()->get("met_fairy"));
    EXPECT_TRUE(game.questFlags()->get("heard_about_katorai"));
    expectEnding(4, "staying with the fairies");
}

// The road to the central obelisk, after the opening: the council in
// Relem, Katorai in his grotto, the four outer obelisks broken by Lightning,
// and the mirror in Atharus's house down to the great obelisk.
std::vector<PlayStep> roadPlaythroughPlan()
{
    std::vector<PlayStep> plan = openingPlaythroughPlan;
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::travel, 57, nullptr},  // Relem's hall
             {PlayDo::talk, 158, nullptr},   // an advisor: spoken_with_council
             {PlayDo::say, 0, "The cult murdered him. What will the council do?"},
             {PlayDo::say, 0, "Farewell."},
             {PlayDo::travel, 118, nullptr}, // the grotto
             {PlayDo::talk, 165, nullptr},   // Katorai: met_hermit
             {PlayDo::say, 0, "What do you know of the cult's power?"},
             {PlayDo::say, 0, "How do I break an obelisk?"}, // knows_how_to_find_obelisks
             {PlayDo::say, 0, "Thank you, Katorai."},
             // The ruins: two gems in the gem hall.
             {PlayDo::travel, 61, nullptr},
             {PlayDo::take, 437, nullptr},
             {PlayDo::take, 438, nullptr},
             // The snake cave: quartz lies on its first levels; in the map
             // room the quartz on the cave's own mark opens the obelisk's room.
             {PlayDo::travel, 71, nullptr},
             {PlayDo::take, 437, nullptr},
             {PlayDo::take, 437, nullptr},
             {PlayDo::travel, 72, nullptr},
             {PlayDo::take, 437, nullptr},
             {PlayDo::travel, 73, nullptr},
             {PlayDo::take, 437, nullptr},
             {PlayDo::take, 437, nullptr},
             {PlayDo::travel, 79, nullptr},
             {PlayDo::mark, 0, nullptr},
             // The hole: a quartz on the way, the gem ring that opens the
             // way down, and the first chest of the obelisk's room, which
             // holds a Lightning scroll.
             {PlayDo::travel, 64, nullptr},
             {PlayDo::take, 437, nullptr},
             {PlayDo::travel, 67, nullptr},
             {PlayDo::ring, 0, nullptr},
             {PlayDo::travel, 70, nullptr},
             {PlayDo::open, 511, nullptr},
             {PlayDo::take, 398, nullptr},
             {PlayDo::cast, 205, nullptr},   // obelisk3_destroyed
             // The ruins' obelisk.
             {PlayDo::travel, 63, nullptr},
             {PlayDo::cast, 204, nullptr},   // obelisk2_destroyed
             // Back in the map room, the opened obelisk room.
             {PlayDo::travel, 79, nullptr},
             {PlayDo::cast, 206, nullptr},   // obelisk4_destroyed
             // Quartz feeds the Lightning scroll's tier of the wand.
             {PlayDo::charge, 437, nullptr},
             {PlayDo::charge, 437, nullptr},
             // The cavern.
             {PlayDo::travel, 92, nullptr},
             {PlayDo::cast, 207, nullptr},   // obelisk5_destroyed
             // The mirror in the house is open now: down to the great obelisk.
             {PlayDo::travel, 35, nullptr},
         })
        plan.push_back(s);
    return plan;
}

class PlaythroughOrvyTaken : public Playthrough {};

TEST_F(PlaythroughOrvyTaken, TheHeroTakesThePowerOfTheCentralObelisk)
{
    std::vector<PlayStep> plan = roadPlaythroughPlan();
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::talk, 203, nullptr},
             {PlayDo::say, 0, "Reach into the stone and take its power."},
             {PlayDo::say, 0, "Yes. I take Orvy. (This ends the game.)"}, // orvy_taken
         })
        plan.push_back(s);
    play(plan);
    expectRoadFlags();
    EXPECT_FALSE(game.questFlags()->get("obelisk1_destroyed"));
    expectEnding(2, "Orvy taken");
}

class PlaythroughOrvyFreed : public Playthrough {};

TEST_F(PlaythroughOrvyFreed, TheHeroBreaksTheCentralObeliskAndFreesThePower)
{
    std::vector<PlayStep> plan = roadPlaythroughPlan();
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::cast, 203, nullptr},   // obelisk1_destroyed
             {PlayDo::talk, 203, nullptr},
             {PlayDo::say, 0, "Show it the way out and set it free."},
             {PlayDo::say, 0, "Yes. I set Orvy free. (This ends the game.)"}, // orvy_freed
         })
        plan.push_back(s);
    play(plan);
    expectRoadFlags();
    EXPECT_TRUE(game.questFlags()->get("obelisk1_destroyed"));
    expectEnding(3, "Orvy freed");
    // The one ending with three pages: the screen's "continue" pages on.
    togglePostgamePage();
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, postgameText(3, 4));
    togglePostgamePage();
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, postgameText(3, 5));
}

} // namespace
