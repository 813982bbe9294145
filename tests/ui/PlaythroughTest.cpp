// The scripted playthrough: a new game on each of five seeds, played
// through the session as the screens play it, toward each ending a player
// can reach. The hero walks cell by cell (routes from the map's path
// search, each step the real step action), goes through the ways between
// the levels, talks by walking into people and answers by clicking the
// conversation screen's option cells by their text; the game ends through
// the story's own end check, and the post-game page of the ending is shown.
// One suite per ending, so that CTest runs each in its own process.
//
// Each plan is a table of steps; the driver counts the hero's actions (the
// steps and waits that take a turn, the bumps, the searches, the casts, the
// pick-ups and drops) and the clicks, and prints them with the hero's level
// on arriving at each level, the potions and meals used, the gold earned
// and spent, the gear worn at the end and the hit points that came from
// the driver's hand (none: the test fails otherwise).
//
// The hero plays with a player's means only. On the talents page he gives
// all three priorities to close combat (it rates his blows, his parries and
// the weapon's bite alike); his scrolls go into the wand. Before the snake
// cave he goes down the Monain mine, an easier site, to grow; still holding
// the sword he started with, he takes the mine's gold back to Relem's
// merchants. In a town he goes round its merchants. At a merchant he buys a
// Lightning scroll first when one is on sale (the hole's chest then stays
// shut), sells spare gear, buys the best piece he can pay for in each
// place, the gems that charge his spells and healing potions; he puts on
// better gear he picks up (a bow never: he fights at close quarters). He
// reads the recipe screen for the herbs of the healing and regeneration
// potions, picks up those he sees near his way and brews the potions as the
// screen offers them. Below three fifths of his hit points he drinks a
// healing potion or eats; before a hard fight (several foes, or one above
// his level) he drinks strength and casts his spells; hurt with no foe
// beside him he rests (struck from afar, he goes for the nearest foe in
// sight instead); at half his hit points with nothing to drink he leaves
// the level by the way he came, rests and comes back, or steps back the way
// he walked; a level he ran through is no refuge. A foe he cannot bring
// down in 150 blows he leaves standing and walks past. Through the cavern's
// elemental levels, and the armours' road under the teacher's house after
// its first level, he runs, whole when he sets out: he strikes only a foe
// that stands in his path, and neither rests nor gathers on the way. The
// quartz for Lightning stays in his pack until the pool is empty at an
// obelisk (the cavern's fire elementals drain what the wand holds).
//
// The driver never heals the hero by hand, nor sets a flag, a hit point or
// an item: a run whose hero falls ends at that fight, and the test names
// the fight it expects. The puzzles are solved from what the game shows a
// player: Katorai's word on the ruins' hall (the gems' kinds name the safe
// rows, the western gem's column is safe) with the gems lying there, the
// book in the gem ring, and in the map room the quartz on the mark that
// lies from Relem's mark (the amber) as the snake cave lies from Relem on
// the land.
#include "StoryGameStart.h"
#include "UiTestSupport.h"
#include "core/Random.h"
#include "core/TextCatalogue.h"
#include "entity/EffectKinds.h"
#include "entity/EntityTypeTable.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypePredicates.h"
#include "entity/ThingContainer.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "game/SessionListener.h"
#include "map/MetaMap2.h"
#include "map/LineOfSight.h"
#include "map/PathSearch.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"
#include "score/GameSummary.h"
#include "sites/SiteBuilders.h"
#include "story/Conversation.h"
#include "story/StoryInstall.h"
#include "ui/BrewingScreen.h"
#include "ui/ConversationScreen.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/ScoreScreens.h"
#include "ui/SkillsScreen.h"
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

// The seed of the run under way (the fixture sets it).
unsigned playthroughSeed = 1;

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
    gather,  // pick up every item of type arg lying on the level (none is no failure)
    trade,   // walk into the nearest merchant of type arg: sell spare gear, buy better gear and healing potions
    dig,     // the ruins' gem hall: dig to both gems as Katorai told, and take them
    loot,    // open chest type arg and take the Lightning scroll in it, unless the wand holds one
    dash,    // travel to level arg without stopping to fight on the way: a blow only at a foe in his path
    restock, // with the sword he started with still in his hand: to the town of hall arg, trade in the hall and outside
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
    case PlayDo::gather: return "pick up every item type " + std::to_string(s.arg) + " on the level";
    case PlayDo::trade: return s.arg ? "trade with merchant type " + std::to_string(s.arg) : "trade with the nearest merchant";
    case PlayDo::dig: return "dig to the gems of the ruins' hall";
    case PlayDo::loot: return "take the Lightning scroll from chest type " + std::to_string(s.arg) + " unless one is in the wand";
    case PlayDo::dash: return "dash to level " + std::to_string(s.arg);
    case PlayDo::restock: return "back to the merchants of hall " + std::to_string(s.arg) + " with the starting sword";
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
    long levelsLeft() const { return levelsLeft_; }
    long casts() const { return casts_; }
    long digs() const { return digs_; }
    long wrongQuartz() const { return wrongQuartz_; }
    long elementalsWoken() const { return woken_; }
    long pickedUp() const { return pickedUp_; }
    long shootersAnswered() const { return answered_; }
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
        case PlayDo::gather: return gather(s.arg);
        case PlayDo::trade: return trade(s.arg);
        case PlayDo::dig: return digHall();
        case PlayDo::loot: return lightningSlot() || (openChest(s.arg) && take(int(lightningScrollType)));
        case PlayDo::restock: {
            const Thing* weapon = hero()->inventory()->slot(1);
            if (weapon && weapon->typeId() != crudeSwordType) return true;
            return travel(s.arg) && trade(townHallMerchant) && travel(0) && trade(0);
        }
        case PlayDo::dash: {
            // Whole before the run.
            restIfHurt();
            dashing_ = true;
            const bool done = travel(s.arg);
            dashing_ = false;
            return done;
        }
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
        if (at.z == hallLevel && hallKnown_) return hallRoute(goal, out);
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
        // Hit points gained since the game last had the hand: only the
        // driver's own code could have given them.
        if (hero()->vitality()->current() > lastHp_) ++heals_;
        const std::uint32_t hpBefore = hero()->vitality()->current();
        const bool done = game_.perform(code, nullptr, where);
        noteFight(hpBefore);
        // Walking into a passer-by opens his conversation or his goods: the
        // player closes it and goes on.
        if (screens().opened && !wantTalk_) leave();
        screens().traded = false;
        if (!wantTalk_) game_.setMerchant(nullptr);
        tendWounds();
        settle();
        return done;
    }

    // ---- the fight under way, for the report of a fallen hero
    struct FightNote {
        std::string foe;
        unsigned foeLevel = 0;
        std::uint32_t worstTurn = 0;  // the most hit points one turn took
        int level = -1;               // where
    };
    const FightNote& lastFight() const { return fight_; }
    // The hero's level, hit points and maximum when he last stood.
    unsigned heroLevelAtEnd = 0;
    std::uint32_t heroHpAtEnd = 0, heroMaxHpAtEnd = 0;

    void noteFight(std::uint32_t hpBefore)
    {
        const std::uint32_t now = hero()->vitality()->current();
        if (hero()->isLive() || now > 0) {
            heroLevelAtEnd = hero()->level();
            heroMaxHpAtEnd = hero()->vitality()->maximum();
        }
        heroHpAtEnd = now;
        if (now < hpBefore) heroHpBeforeLastBlow = hpBefore;
        if (Thing* foe = adjacentFoe()) {
            if (fight_.foe != foe->name() || fight_.foeLevel != foe->level() || fight_.level != foe->position().z) {
                fight_ = FightNote{foe->name(), foe->level(), 0, foe->position().z};
            }
        }
        if (now < hpBefore) fight_.worstTurn = std::max(fight_.worstTurn, hpBefore - now);
    }

    // The game has had the hand: what the hero has now is the game's doing.
    void settle()
    {
        lastHp_ = hero()->vitality()->current();
        const long gold = long(hero()->money()->amount());
        if (gold > lastGold_) goldEarned_ += gold - lastGold_;
        if (gold < lastGold_) goldSpent_ += lastGold_ - gold;
        lastGold_ = gold;
    }
    // On the talents page a fighter gives all three priorities to close
    // combat: the skill rates both his blows and his guard, and it caps how
    // much of his weapon's bite tells.
    void setPriorities()
    {
        Dialog* d = getDialog("stats");
        if (!d) return;
        fillSkillsDialog(*hero(), *d);
        for (const char* cell : {"Melee_c1", "Melee_c2", "Melee_c3"})
            if (DialogCell* c = d->findCell(cell, 0)) {
                ++clicks_;
                refreshSkillsDialog(*hero(), *c);
            }
    }

    // The run begins: the starting purse is neither earned nor spent.
    void start()
    {
        setPriorities();
        readRecipes();
        // The scrolls he carries go into the wand.
        std::vector<Thing*> scrolls;
        for (const auto& t : hero()->inventory()->list())
            if (t && !t->isRemoved() && int(t->category()) == 11) scrolls.push_back(t.get());
        for (Thing* t : scrolls) game_.putInWand(t);
        lastGold_ = long(hero()->money()->amount());
        settle();
    }
    long goldEarned() const { return goldEarned_; }
    long goldSpent() const { return goldSpent_; }
    const std::vector<std::pair<int, unsigned>>& siteLevels() const { return siteLevels_; }
    // The weapon, shield, helmet and armour the hero wears.
    std::string gearWorn() const
    {
        std::string out;
        for (int slot = 1; slot <= 4; ++slot) {
            const Thing* t = hero()->inventory()->slot(slot);
            out += (slot > 1 ? ", " : "") + std::string(t ? t->name() : "none");
        }
        return out;
    }
    std::uint32_t heroHpBeforeLastBlow = 0;

    // ---- wounds
    // Badly hurt, the hero drinks a healing potion he carries, or eats
    // something that heals, as the inventory's "use" does it.
    void tendWounds()
    {
        if (game_.state() != SessionState::Playing || hero()->healthPercent() >= 60) return;
        if (Thing* remedy = carriedRemedy()) {
            const bool potion = remedy->category() == categoryPotion;
            hero()->useItem(remedy);
            settle();
            ++(potion ? drinks_ : meals_);
        }
    }

    // ---- gear
    // Weapons, shields, helmets and armour the hero may wear (the
    // Enslavement armour never comes off again; the crook is for cattle).
    static bool isGear(const Thing& t)
    {
        const int c = int(t.category());
        return c >= 1 && c <= 4 && t.typeId() != 379 && t.typeId() != 334;
    }

    // Worth of a piece of gear as the merchants reckon it.
    static unsigned worth(const Thing* t) { return t ? t->price().value() : 0; }

    // Better than what the hero wears in its place; a bow is no weapon for
    // a fighter at close quarters (he sells it).
    bool betterGear(const Thing& t) const
    {
        return isGear(t) && !isBowType(int(t.typeId())) && worth(&t) > worth(hero()->inventory()->slot(int(t.category())));
    }

    // Puts on every carried piece better than the one worn, each once: a
    // bow held in both hands and a shield would take turns for ever.
    void wearBest()
    {
        std::set<const Thing*> tried;
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& t : hero()->inventory()->list())
                if (t && !t->isRemoved() && hero()->inventory()->slot(int(t->category())) != t.get() && betterGear(*t) &&
                    tried.insert(t.get()).second) {
                    ++actions_;
                    if (game_.equipItem(t.get())) {
                        ++gearChanges_;
                        changed = true;
                        settle();
                        break;
                    }
                }
        }
    }

    // A merchant's trade: spare gear sold, then the best piece for each
    // place he can pay for, then healing potions with what is left.
    bool trade(int type)
    {
        if (isDialogOpen("conversation")) leave();
        if (type) {
            Thing* merchant = nearest(type);
            return merchant ? tradeWith(merchant) : fail("no merchant of type " + std::to_string(type));
        }
        // In a town he goes round its merchants, nearest first.
        std::set<std::uint32_t> seen;
        for (int n = 0; n < townMerchants; ++n) {
            Thing* merchant = nearestMerchant(seen);
            if (!merchant) break;
            seen.insert(merchant->id());
            if (!tradeWith(merchant)) return false;
        }
        return true;
    }

    bool tradeWith(Thing* merchant)
    {
        const std::uint32_t merchantId = merchant->id();
        for (int tries = 0; tries < 20 && !game_.tradingMerchant(); ++tries) {
            if (!walkNear(merchant->position(), false)) return false;
            if (!(merchant = stillThere(merchantId))) return fail("the merchant is gone");
            const Coord at = hero()->position(), p = merchant->position();
            if (!at.isWithinOne(p)) continue;
            wantTalk_ = true;
            act(game_.actionCodeToward(Coord(p.x - at.x, p.y - at.y, 0)));
            wantTalk_ = false;
        }
        if (!game_.tradingMerchant()) return fail("the merchant would not trade");
        std::vector<Thing*> spare;
        for (const auto& t : hero()->inventory()->list())
            if (t && !t->isRemoved() && isGear(*t) && hero()->inventory()->slot(int(t->category())) != t.get()) spare.push_back(t.get());
        for (Thing* t : spare) {
            ++clicks_;
            game_.sellItem(t, 0);
            settle();
        }
        // The road needs Lightning: a scroll on sale comes before the gear.
        if (!lightningSlot())
            for (const auto& t : merchant->inventory()->list())
                if (t && !t->isRemoved() && t->typeId() == lightningScrollType && hero()->money()->canAfford(worth(t.get()))) {
                    Thing* scroll = t.get();
                    ++clicks_;
                    if (game_.buyItem(scroll, 0, false) == PickUpAnswer::taken) {
                        ++bought_;
                        game_.putInWand(scroll);
                    }
                    settle();
                    break;
                }
        for (int c = 1; c <= 4; ++c) {
            Thing* best = nullptr;
            for (const auto& t : merchant->inventory()->list())
                if (t && !t->isRemoved() && int(t->category()) == c && betterGear(*t) &&
                    hero()->money()->canAfford(worth(t.get())) && (!best || worth(t.get()) > worth(best)))
                    best = t.get();
            if (!best) continue;
            ++clicks_;
            if (game_.buyItem(best, 0, true) == PickUpAnswer::taken) ++bought_;
            settle();
        }
        // Gems for the road first, once the ruins have shown what gems are
        // worth there (Katorai asks for every quartz); then charges.
        for (int n = 0; n < 8 && hallKnown_ && carriedGems().size() < roadGems; ++n) {
            Thing* gem = nullptr;
            for (const auto& t : merchant->inventory()->list())
                if (t && !t->isRemoved() && t->typeId() >= 437 && t->typeId() <= 442 &&
                    hero()->money()->canAfford(worth(t.get())) && (!gem || t->typeId() == 437))
                    gem = t.get();
            if (!gem) break;
            ++clicks_;
            if (game_.buyItem(gem, 0, false) != PickUpAnswer::taken) break;
            ++bought_;
            settle();
        }
        // Charges for the spells in the wand: the gem of each scroll's tier,
        // while its pool has room.
        for (int tier = 1; tier <= 6; ++tier) {
            const Thing* scroll = hero()->inventory()->slot(tier + 11);
            if (!scroll || scroll->typeId() == lightningScrollType) continue;
            for (int n = 0; n < 2 && hero()->inventory()->charges(tier - 1) <= 5; ++n) {
                Thing* gem = nullptr;
                for (const auto& t : merchant->inventory()->list())
                    if (t && !t->isRemoved() && int(t->typeId()) == gemTypeForIndex(tier) && hero()->money()->canAfford(worth(t.get())))
                        gem = t.get();
                if (!gem) break;
                ++clicks_;
                if (game_.buyItem(gem, 0, false) != PickUpAnswer::taken) break;
                ++bought_;
                game_.putInWand(gem);
                settle();
            }
        }
        for (int n = 0; n < 10; ++n) {
            Thing* potion = nullptr;
            for (const auto& t : merchant->inventory()->list())
                if (t && !t->isRemoved() && t->typeId() == 409 && hero()->money()->canAfford(worth(t.get()))) potion = t.get();
            if (!potion) break;
            ++clicks_;
            if (game_.buyItem(potion, 0, false) != PickUpAnswer::taken) break;
            ++bought_;
            settle();
        }
        game_.setMerchant(nullptr);
        wearBest();
        return true;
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

    // ---- brewing
    // The recipe screen's rows for the healing and regeneration potions, as
    // the player reads them: the potion's name and the herbs it lists.
    struct BrewRow {
        int result = 0;
        std::vector<int> herbs;
    };
    std::vector<BrewRow> brewRows_;

    void readRecipes()
    {
        Dialog* d = getDialog("recipes");
        if (!d) return;
        RecipeBook& book = *game_.recipeBook();
        book.setPage(0);
        refreshRecipesDialog(book, *d, hero()->inventory());
        for (int r = 1; r <= recipeRows; ++r) {
            const DialogCell* name = d->findCell("name", r);
            const DialogCell* ingr = d->findCell("ingr", r);
            if (!name || !ingr) continue;
            BrewRow row;
            for (int potion : {409, 410})
                if (name->text == typeName(potion)) row.result = potion;
            if (!row.result) continue;
            std::string list = ingr->text;
            for (std::size_t from = 0; from < list.size();) {
                std::size_t to = list.find(',', from);
                if (to == std::string::npos) to = list.size();
                std::string word = list.substr(from, to - from);
                while (!word.empty() && word.front() == ' ') word.erase(word.begin());
                for (int type = firstHerb; type <= lastHerb; ++type)
                    if (!word.empty() && word == typeName(type)) row.herbs.push_back(type);
                from = to + 1;
            }
            if (!row.herbs.empty()) brewRows_.push_back(row);
        }
    }

    // A herb one of his recipes asks for, while he carries fewer than it
    // takes for a good store of potions.
    bool wantedHerb(int type) const
    {
        for (const BrewRow& r : brewRows_)
            for (int h : r.herbs)
                if (h == type) return carried(type) < herbStore;
        return false;
    }

    int carried(int type) const
    {
        int n = 0;
        for (const auto& t : hero()->inventory()->list())
            if (t && !t->isRemoved() && int(t->typeId()) == type) ++n;
        return n;
    }

    // Brews what the recipe screen offers, healing first, clicking the
    // potion's name as the player does.
    void brewPotions()
    {
        Dialog* d = getDialog("recipes");
        if (!d || brewRows_.empty()) return;
        RecipeBook& book = *game_.recipeBook();
        book.setPage(0);
        for (int n = 0; n < 20; ++n) {
            refreshRecipesDialog(book, *d, hero()->inventory());
            bool brewed = false;
            for (int potion : {409, 410}) {
                for (int r = 1; r <= recipeRows && !brewed; ++r) {
                    DialogCell* name = d->findCell("name", r);
                    if (!name || name->type != cellButton || name->text != typeName(potion)) continue;
                    ++clicks_;
                    if (onRecipesClick(game_, *name)) {
                        brewed = true;
                        ++brewed_;
                    }
                }
                if (brewed) break;
            }
            if (!brewed) break;
        }
        settle();
    }
    long brewed() const { return brewed_; }

    // Herbs of his recipes lying in sight near his way: he walks over,
    // picks them up and brews.
    void gatherHerbs()
    {
        if (brewRows_.empty() || gatheringHerbs_ || adjacentFoe()) return;
        gatheringHerbs_ = true;
        for (int round = 0; round < 12 && game_.state() == SessionState::Playing && failure.empty() && !adjacentFoe(); ++round) {
            const Coord at = hero()->position();
            Thing* found = nullptr;
            float best = herbSight + 0.5f;
            for (const auto& t : game_.things()->list())
                if (t && !t->isRemoved() && t->kind() == kindItem && t->container() == game_.things() &&
                    t->position().z == at.z && wantedHerb(int(t->typeId())) && t->position().distance(at) < best &&
                    !herbsOutOfReach_.count(t->id())) {
                    best = t->position().distance(at);
                    found = t.get();
                }
            if (!found) break;
            const Coord c = found->position();
            const std::uint32_t foundId = found->id();
            Path path;
            if (c != at && (!route(c, path) || path.size() > 2 * herbSight)) {
                herbsOutOfReach_.insert(foundId);
                continue;
            }
            if (c != at && !walkNear(c, true)) {
                failure.clear();
                herbsOutOfReach_.insert(foundId);
                continue;
            }
            if (!(found = stillThere(foundId))) continue;
            ++actions_;
            if (game_.takeItem(found, false) != PickUpAnswer::taken) herbsOutOfReach_.insert(found->id());
            else ++herbsPicked_;
            settle();
        }
        gatheringHerbs_ = false;
        brewPotions();
    }
    long herbsPicked() const { return herbsPicked_; }
    bool gatheringHerbs_ = false;
    std::set<std::uint32_t> herbsOutOfReach_;
    long brewed_ = 0, herbsPicked_ = 0;
    static constexpr int firstHerb = 425, lastHerb = 442;
    static constexpr int herbStore = 8;
    // Within the screen's view of the map round the hero.
    static constexpr float herbSight = 8.0f;

    // Remedies lying on the hero's cell or beside him (a fallen foe's loot
    // on the way): he steps over and picks them up, as a player would.
    void gatherRemedies()
    {
        for (int round = 0; round < 4 && game_.state() == SessionState::Playing && failure.empty(); ++round) {
            const Coord at = hero()->position();
            Thing* found = nullptr;
            for (int dx = -1; dx <= 1 && !found; ++dx)
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (Thing* t : game_.things()->thingsAt(at.add(dx, dy, 0)))
                        if (t && !t->isRemoved() && t->container() == game_.things() && t->category() != 0 &&
                            t->kind() == kindItem && (isRemedy(*t) || betterGear(*t))) {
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
            const PickUpAnswer got = game_.takeItem(found, false);
            settle();
            if (got != PickUpAnswer::taken) return;
            ++pickedUp_;
            wearBest();
        }
    }

    // Hurt and with no foe beside him, the hero rests (waits) until his
    // wounds have closed, as a careful player would.
    void restIfHurt()
    {
        const unsigned before = hero()->healthPercent();
        bool rested = false, struck = false;
        for (int waits = 0; waits < 300 && hero()->healthPercent() < restTargetPercent && !adjacentFoe() &&
                            game_.state() == SessionState::Playing && failure.empty();
             ++waits) {
            const std::uint32_t hp = hero()->vitality()->current();
            act(actionWait);
            rested = true;
            // Struck from afar: no rest under arrows.
            if (hero()->vitality()->current() < hp && !adjacentFoe()) {
                struck = true;
                break;
            }
        }
        if (rested && game_.state() == SessionState::Playing && hero()->healthPercent() > before) ++rests_;
        if (struck) answerShooter();
    }

    // Whoever strikes him from afar he goes for, the nearest foe in sight.
    void answerShooter()
    {
        if (answering_ || game_.state() != SessionState::Playing || !failure.empty()) return;
        const Coord at = hero()->position();
        Thing* foe = nullptr;
        for (const auto& t : game_.things()->list())
            if (t && !t->isRemoved() && t->isLive() && t->kind() == kindCreature && t.get() != hero() &&
                t->container() == game_.things() && t->position().z == at.z && !t->isChestType() &&
                !t->isSpecialFixtureType() && t->position().distance(at) <= shooterSight &&
                hero()->relation(t.get(), true) == relationHostile &&
                hasLineOfSight(*game_.worldMap(), at, t->position(), false) &&
                (!foe || t->position().distance(at) < foe->position().distance(at)))
                foe = t.get();
        if (!foe) return;
        answering_ = true;
        ++answered_;
        if (!walkNear(foe->position(), false) && game_.state() == SessionState::Playing) failure.clear();
        while (fightBeside() && game_.state() == SessionState::Playing) {
            if (hero()->healthPercent() < fleePercent && !carriedRemedy() && leaveLevel()) break;
        }
        answering_ = false;
    }
    bool answering_ = false;
    long answered_ = 0;
    static constexpr float shooterSight = 10.0f;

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

    // Out of the level by the way the hero came in, when it is near: he
    // rests on the other side and comes back.
    bool leaveLevel()
    {
        const Coord at = hero()->position();
        const auto back = cameFrom_.find(at.z);
        if (back == cameFrom_.end() || leaves_ >= 200 || leaving_) return false;
        const int z = at.z, other = back->second;
        const auto way = ways(z).find(other);
        if (way == ways(z).end() || way->second.distance(at) > fleeReach) return false;
        // A level he ran through is no refuge: its foes are awake there.
        if (ranThrough_.count(other)) return false;
        ++leaves_;
        leaving_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{leaving_};
        fleeing_ = true;
        for (int tries = 0; tries < 10 && hero()->position().z == z && game_.state() == SessionState::Playing; ++tries) {
            if (!walkNear(way->second, false)) break;
            const Coord here = hero()->position();
            act(game_.actionCodeToward(Coord(way->second.x - here.x, way->second.y - here.y, 0)));
        }
        fleeing_ = false;
        if (game_.state() != SessionState::Playing) return true;
        if (hero()->position().z == z) {
            // Cut off: he fights on where he stands.
            failure.clear();
            return false;
        }
        ++levelsLeft_;
        for (int rounds = 0; rounds < 5 && hero()->healthPercent() < restTargetPercent; ++rounds) {
            while (fightBeside() && game_.state() == SessionState::Playing) {
            }
            restIfHurt();
        }
        if (game_.state() != SessionState::Playing) return true;
        // Back in.
        const int here = hero()->position().z;
        const auto in = ways(here).find(z);
        if (in == ways(here).end()) return true;
        for (int tries = 0; tries < 10 && hero()->position().z == here && game_.state() == SessionState::Playing; ++tries) {
            if (!walkNear(in->second, false)) return true;
            const Coord h = hero()->position();
            act(game_.actionCodeToward(Coord(in->second.x - h.x, in->second.y - h.y, 0)));
        }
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

    // Foes beside the hero.
    int foesBeside() const
    {
        int n = 0;
        const Coord at = hero()->position();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const Thing* t = game_.things()->findAt(at.add(dx, dy, 0), kindCreature);
                if (t && t != hero() && t->isLive() && !t->isChestType() && !t->isSpecialFixtureType() &&
                    t->typeId() != 242 && hero()->relation(const_cast<Thing*>(t), true) == relationHostile)
                    ++n;
            }
        return n;
    }

    // A carried potion of type not yet working, drunk.
    bool drink(int type, int effect)
    {
        if (hero()->effects()->hasActive(effect)) return false;
        for (const auto& t : hero()->inventory()->list())
            if (t && !t->isRemoved() && int(t->typeId()) == type) {
                ++actions_;
                hero()->useItem(t.get());
                settle();
                ++drinks_;
                return true;
            }
        return false;
    }

    bool fightBeside()
    {
        Thing* foe = adjacentFoe();
        if (!foe) return false;
        hero()->setTarget(foe);
        // A fight against several, or against one above the hero's level, is
        // a hard one: the strength potion first, and the spells of the wand
        // while they have charges.
        const bool hard = foesBeside() >= 3 || foe->level() > hero()->level();
        if (hard) drink(potionOfStrength, effectOfStrength);
        for (int tier = 1; hard && tier <= 6; ++tier) {
            if (!castable(tier)) continue;
            if (act(actionCastScroll, Coord(tier, 0, 0))) {
                ++casts_;
                return true;
            }
        }
        act(actionAttack);
        return true;
    }

    // A scroll in the wand's slot of tier with a charge to spend in a fight
    // (Lightning's are for the obelisks).
    bool castable(int tier) const
    {
        const Thing* scroll = hero()->inventory()->slot(tier + 11);
        return scroll && scroll->typeId() != lightningScrollType && hero()->inventory()->charges(tier - 1) > 0;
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
                for (int blows = 0; !fleeing_ && !dashing_ && fightBeside(); ++blows) {
                    if (game_.state() != SessionState::Playing) return fail("the hero fell on the way");
                    // The fight has turned: out through the way he came in,
                    // to rest on the other side.
                    if (hero()->healthPercent() < fleePercent && !carriedRemedy() && leaveLevel()) {
                        blocked = true;
                        break;
                    }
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
                if (!dashing_) {
                    gatherRemedies();
                    gatherHerbs();
                    restIfHurt();
                }
                const Coord here = hero()->position();
                const Coord next = path.at(i);
                if (!(path.at(i - 1) == Coord(here.x, here.y, 0))) {
                    blocked = true;
                    break;
                }
                const Coord nextCell(next.x, next.y, here.z);
                // Rubble on the route is dug: a bump may or may not clear it.
                for (int digs = 0; digs < 40 && rubbleAt(nextCell) && game_.state() == SessionState::Playing; ++digs) {
                    act(game_.actionCodeToward(Coord(next.x - here.x, next.y - here.y, 0)));
                    ++digs_;
                    // Rubble dug in the wrong place of the hall wakes the earth.
                    if (const Thing* t = game_.things()->findAt(nextCell, kindCreature); t && t->typeId() == 195) ++woken_;
                }
                act(game_.actionCodeToward(Coord(next.x - here.x, next.y - here.y, 0)));
                const Coord now = hero()->position();
                if (now.z != here.z) return fail("a way took the hero off the level");
                if (!(now.x == next.x && now.y == next.y)) {
                    // Someone in the way: round him, or a turn for him to
                    // move on.
                    const ActionCode side = game_.freeStepCodeToward(now, goal, hero());
                    // Fleeing, he does not stand and wait among his foes.
                    if (fleeing_ && side == actionNone) return false;
                    // Dashing, a foe in his path is struck.
                    if (dashing_ && side == actionNone && fightBeside()) {
                        blocked = true;
                        continue;
                    }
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
            if (z == 0) overlandWay_.emplace(target, way);
            // A foe's blow or a hold can keep him from the step: again.
            for (int tries = 0; tries < 10 && hero()->position().z == z; ++tries) {
                if (!walkNear(way, false)) return false;
                const Coord at = hero()->position();
                act(game_.actionCodeToward(Coord(way.x - at.x, way.y - at.y, 0)));
            }
            if (hero()->position().z != next)
                return fail("the way from level " + std::to_string(z) + " to " + std::to_string(next) + " refused the hero");
            cameFrom_[next] = z;
            if (dashing_) ranThrough_.insert(z);
        }
        siteLevels_.emplace_back(target, hero()->level());
        return true;
    }

    // The thing of id while it is still in the world (not carried, not
    // gone): a walk gives the game the hand, and what stood there may have
    // died, been taken or been cleared away.
    Thing* stillThere(std::uint32_t id) const
    {
        Thing* t = game_.things()->findById(id);
        return t && !t->isRemoved() && t->container() == game_.things() ? t : nullptr;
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

    // The nearest merchant of any kind within a town's reach, for the
    // merchants of the towns on the land, other than those seen.
    Thing* nearestMerchant(const std::set<std::uint32_t>& seen) const
    {
        const Coord at = hero()->position();
        Thing* best = nullptr;
        for (const auto& t : game_.things()->list()) {
            if (!t || t->isRemoved() || !t->isLive() || !isMerchantType(int(t->typeId())) || t->typeId() == 58 ||
                t->typeId() == 59)
                continue;
            if (t->position().z != at.z || t->container() != game_.things() || t->position().distance(at) > 40.0f) continue;
            if (hero()->relation(t.get(), true) == relationHostile || seen.count(t->id())) continue;
            if (!best || t->position().distance(at) < best->position().distance(at)) best = t.get();
        }
        return best;
    }

    bool talk(int type)
    {
        if (isDialogOpen("conversation")) leave();
        Thing* person = nearest(type);
        if (!person) return fail("nobody of type " + std::to_string(type) + " on level " + std::to_string(hero()->position().z));
        const std::uint32_t personId = person->id();
        for (int tries = 0; tries < 20; ++tries) {
            if (!walkNear(person->position(), false)) return false;
            if (!(person = stillThere(personId))) return fail("type " + std::to_string(type) + " is gone");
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
                settle();
                if (DialogCell* t = d->findCell("text", 0)) heardText_ += t->text + "\n";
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
        const std::uint32_t itemId = item->id();
        if (!walkNear(item->position(), true)) return false;
        if (!(item = stillThere(itemId))) return fail("the item is gone");
        ++actions_;
        const PickUpAnswer got = game_.takeItem(item, true);
        settle();
        if (got != PickUpAnswer::taken) return fail("the item was not taken");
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
        // An empty pool is charged from a gem of its tier carried for it:
        // the fire elementals of the cavern drain what the wand holds.
        if (!hero()->inventory()->charges(tier - 1) && carried(gemTypeForIndex(tier)) && !chargeWand(gemTypeForIndex(tier)))
            return false;
        if (!act(actionCastScroll, Coord(tier, 0, 0)))
            return fail("the cast was refused (tier " + std::to_string(tier) + ", charges " +
                        std::to_string(hero()->inventory()->charges(tier - 1)) + ", live " + std::to_string(t->isLive()) +
                        ", darkcloud " + std::to_string(hero()->effects()->hasActive(effectDarkcloud)) + ")");
        return true;
    }

    static constexpr unsigned lightningScrollType = 398;
    static constexpr unsigned crudeSwordType = 295;
    // The merchant of Relem's hall.
    static constexpr int townHallMerchant = 20;
    static constexpr int hallLevel = 61;
    static constexpr int bookOfTheRing = 234;
    // The gems the road wants: six for the ring, two for Lightning.
    static constexpr std::size_t roadGems = 8;
    static constexpr int potionOfStrength = 411;
    // The most merchants of one town he goes round.
    static constexpr int townMerchants = 6;
    static constexpr int effectOfStrength = 59;
    // Below this, with nothing to drink, a fight has turned.
    static constexpr unsigned fleePercent = 50;
    // How far off the way out may lie for him to make for it.
    static constexpr float fleeReach = 60.0f;
    // Cells of the land for one cell of the map room's field.
    static constexpr int mapBlock = 52;
    static constexpr long actionBudget = 30000;
    // A rest lasts until the hero is whole again (or 300 turns).
    static constexpr unsigned restTargetPercent = 100;

    // One search from the reachable cell nearest goal; false when the hero
    // cannot get there.
    bool searchToward(Coord goal)
    {
        const Coord at = hero()->position();
        // A hidden door need not lie on the straight line: after a while
        // he searches from the next nearest cells in turn.
        const Coord best = nearestReachable(goal, searches_ / 25);
        if (best != at && !walkNear(best, true)) return false;
        // With a person targeted the search key only sizes him up.
        hero()->setTarget(nullptr);
        return act(actionSearch);
    }

    // The cell the hero can walk to nearest goal (straight line), or the
    // rank-th after it among those that border a wall (modulo the first
    // forty): a fill over the level's walkable cells from his own.
    Coord nearestReachable(Coord goal, int rank = 0) const
    {
        const Coord at = hero()->position();
        const SimpleMap& level = *game_.worldMap()->levelMap(at.z);
        const int w = int(level.width()), h = int(level.height());
        std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(h), 0);
        std::deque<Coord> open{at};
        seen[std::size_t(at.x) * std::size_t(h) + std::size_t(at.y)] = 1;
        std::vector<Coord> cells;
        while (!open.empty()) {
            const Coord c = open.front();
            open.pop_front();
            bool wall = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (level.isInside(c.x + dx, c.y + dy, 0) && !passable(int(level.tileInside(c.x + dx, c.y + dy))))
                        wall = true;
            if (wall || c == at) cells.push_back(c);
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
        std::stable_sort(cells.begin(), cells.end(),
                         [&](Coord p, Coord q) { return p.distance(goal) < q.distance(goal); });
        return cells[std::size_t(rank) % std::min<std::size_t>(cells.size(), 40)];
    }

    // The things of type lying on the hero's level.
    std::vector<Thing*> lyingHere(int type) const
    {
        std::vector<Thing*> found;
        const int z = hero()->position().z;
        for (const auto& t : game_.things()->list())
            if (t && !t->isRemoved() && int(t->typeId()) == type && t->container() == game_.things() && t->position().z == z)
                found.push_back(t.get());
        return found;
    }

    // The map room's floor is the land drawn small, a quartz on each cave's
    // mark and an amber on Relem's. The hero has walked from Relem to the
    // snake cave: the cave's mark lies from the amber as the cave lies from
    // Relem, one field cell for mapBlock cells of the land. He takes the
    // quartz nearest that place; a wrong one strikes him, and he tries the
    // next nearest.
    bool quartzOnMark()
    {
        if (!overlandWay_.count(71) || !overlandWay_.count(57)) return fail("the hero has not seen Relem and the snake cave");
        const Coord cave = overlandWay_.at(71), relem = overlandWay_.at(57);
        std::vector<Thing*> quartz = lyingHere(437), amber = lyingHere(444);
        if (quartz.empty() || amber.empty()) return fail("no marks on the map room's floor");
        // Relem's amber: the one among the quartz marks.
        auto spread = [&](Coord c) {
            float d = 0;
            for (Thing* q : quartz) d += c.distance(q->position());
            return d;
        };
        std::sort(amber.begin(), amber.end(), [&](Thing* x, Thing* y) { return spread(x->position()) < spread(y->position()); });
        const Coord a = amber.front()->position();
        const Coord guess(a.x + cave.x / mapBlock - relem.x / mapBlock, a.y + cave.y / mapBlock - relem.y / mapBlock, a.z);
        std::sort(quartz.begin(), quartz.end(),
                  [&](Thing* x, Thing* y) { return x->position().distance(guess) < y->position().distance(guess); });
        const auto& log = playthroughLog();
        std::vector<std::uint32_t> quartzIds;
        for (Thing* q : quartz) quartzIds.push_back(q->id());
        for (std::uint32_t id : quartzIds) {
            Thing* q = stillThere(id);
            if (!q) continue;
            if (q->position().distance(guess) > 3.0f) break;
            if (!walkNear(q->position(), true)) return false;
            if (!(q = stillThere(id))) continue;
            ++actions_;
            const std::size_t before = log.size();
            const PickUpAnswer got = game_.takeItem(q, false);
            settle();
            if (got != PickUpAnswer::taken) return fail("the quartz was not taken");
            if (std::find(log.begin() + long(before), log.end(), "A secret door opens.") != log.end()) return true;
            ++wrongQuartz_;
            restIfHurt();
        }
        return fail("no quartz near the snake cave's place opened the door");
    }

    // Every item of type on the level that a route reaches, picked up.
    bool gather(int type)
    {
        std::set<std::uint32_t> tried;
        for (;;) {
            Thing* item = nullptr;
            const Coord at = hero()->position();
            for (Thing* t : lyingHere(type))
                if (!tried.count(t->id()) && (!item || t->position().distance(at) < item->position().distance(at))) item = t;
            if (!item) return true;
            tried.insert(item->id());
            Path p;
            if (item->position() != at && !route(item->position(), p)) continue;
            const std::uint32_t itemId = item->id();
            if (!walkNear(item->position(), true)) return false;
            if (!(item = stillThere(itemId))) continue;
            ++actions_;
            const PickUpAnswer got = game_.takeItem(item, false);
            settle();
            if (got == PickUpAnswer::taken) ++gathered_;
        }
    }

    // ---- the ruins' gem hall
    // Katorai's word, as the page showed it: the wand's order of the gems.
    bool learnHallRule()
    {
        const std::size_t from = heardText_.find("in the order your wand keeps them:");
        if (from == std::string::npos) return fail("the hero was never told which rubble to dig");
        const std::string sentence = heardText_.substr(from, heardText_.find('.', from) - from);
        std::vector<std::pair<std::size_t, int>> named;
        for (int type = 437; type <= 444; ++type) {
            const std::size_t k = sentence.find(typeName(type));
            if (k != std::string::npos) named.emplace_back(k, type);
        }
        std::sort(named.begin(), named.end());
        gemRow_.clear();
        for (std::size_t i = 0; i < named.size(); ++i) gemRow_[named[i].second] = int(i) + 1;
        // The hall's narrow top row: the highest row of rubble.
        hallTop_ = 1 << 20;
        for (const auto& t : game_.things()->list())
            if (t && !t->isRemoved() && t->isSpecialFixtureType() && t->position().z == hallLevel)
                hallTop_ = std::min(hallTop_, t->position().y);
        std::vector<Thing*> gems;
        for (int type = 437; type <= 444; ++type)
            for (Thing* g : lyingHere(type)) gems.push_back(g);
        if (gems.size() < 2) return fail("the hall does not hold two gems");
        std::sort(gems.begin(), gems.end(), [](Thing* x, Thing* y) { return x->position().x < y->position().x; });
        Thing* west = gems.front();
        Thing* east = gems.back();
        if (!gemRow_.count(int(west->typeId())) || !gemRow_.count(int(east->typeId()))) return fail("a gem Katorai did not name");
        hallColumn_ = west->position().x;
        eastRow_ = hallTop_ + gemRow_[int(east->typeId())];
        westRow_ = hallTop_ + gemRow_[int(west->typeId())];
        hallKnown_ = true;
        return true;
    }

    // Rubble the hero may dig: the western gem's column, the eastern gem's
    // row east of it, the western gem's row west of it.
    bool safeToDig(Coord c) const
    {
        return c.x == hallColumn_ || (c.y == eastRow_ && c.x > hallColumn_) || (c.y == westRow_ && c.x < hallColumn_);
    }

    bool rubbleAt(Coord c) const
    {
        const Thing* t = game_.things()->findAt(c, kindCreature);
        return t && !t->isRemoved() && t->isSpecialFixtureType();
    }

    // A route over the hall's floor that crosses rubble only where it is
    // safe to dig (breadth first: the hall is small).
    bool hallRoute(Coord goal, Path& out) const
    {
        const Coord at = hero()->position();
        const SimpleMap& level = *game_.worldMap()->levelMap(at.z);
        const int w = int(level.width()), h = int(level.height());
        std::vector<int> from(std::size_t(w) * std::size_t(h), -1);
        auto index = [h](int x, int y) { return std::size_t(x) * std::size_t(h) + std::size_t(y); };
        std::deque<Coord> open{at};
        from[index(at.x, at.y)] = int(index(at.x, at.y));
        while (!open.empty() && from[index(goal.x, goal.y)] < 0) {
            const Coord c = open.front();
            open.pop_front();
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = c.x + dx, y = c.y + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h || from[index(x, y)] >= 0) continue;
                    const Coord n(x, y, at.z);
                    if (!passable(int(level.tileInside(x, y))) || (rubbleAt(n) && !safeToDig(n))) continue;
                    from[index(x, y)] = int(index(c.x, c.y));
                    open.push_back(n);
                }
        }
        if (from[index(goal.x, goal.y)] < 0) return false;
        std::vector<Coord> cells;
        for (Coord c = goal;;) {
            cells.push_back(c);
            const int f = from[index(c.x, c.y)];
            if (std::size_t(f) == index(c.x, c.y)) break;
            c = Coord(f / h, f % h, at.z);
        }
        out = Path();
        for (auto c = cells.rbegin(); c != cells.rend(); ++c) appendPathCell(out, c->x, c->y);
        return true;
    }

    // Both gems of the hall, as far as the safe rubble leads.
    bool digHall()
    {
        if (hero()->position().z != hallLevel) return fail("not in the gem hall");
        if (!learnHallRule()) return false;
        std::vector<std::uint32_t> gems;
        for (int type = 437; type <= 444; ++type)
            for (Thing* g : lyingHere(type)) gems.push_back(g->id());
        for (std::uint32_t id : gems) {
            Thing* g = stillThere(id);
            if (!g) continue;
            Path p;
            if (!route(g->position(), p)) continue;
            if (!walkNear(g->position(), true)) return false;
            if (!(g = stillThere(id))) continue;
            ++actions_;
            const PickUpAnswer got = game_.takeItem(g, false);
            settle();
            if (got == PickUpAnswer::taken) ++gathered_;
        }
        return true;
    }

    // A carried gem of type put into the wand: its charges feed the scrolls
    // of its tier.
    bool chargeWand(int type)
    {
        for (Thing* gem : carriedGems())
            if (int(gem->typeId()) == type) {
                ++actions_;
                const bool put = game_.putInWand(gem);
                settle();
                return put || fail("the wand refused the gem");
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
        const std::uint32_t chestId = chest->id();
        if (!walkNear(chest->position(), false)) return false;
        if (!(chest = stillThere(chestId))) return fail("the chest is gone");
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
        if (carriedGems().size() < 6) return fail("fewer than six gems carried (" + std::to_string(carriedGems().size()) + ")");
        // The book in the middle tells where the six go: he reads it first.
        if (!talk(bookOfTheRing)) return false;
        Dialog* d = getDialog("conversation");
        const DialogCell* page = d ? d->findCell("text", 0) : nullptr;
        const bool told = page && page->text.find("Two go two steps north of it: one straight north, one beside that to the "
                                                  "west. Two go two steps south of it in the same way. The last two go two "
                                                  "steps west of it: one a step north of that place, one a step south.") !=
                                      std::string::npos;
        leave();
        if (!told) return fail("the book does not tell where the gems go");
        const Coord b = nearest(bookOfTheRing)->position();
        const Coord ring[6] = {b.add(0, -2, 0), b.add(-1, -2, 0), b.add(0, 2, 0),
                               b.add(-1, 2, 0), b.add(-2, -1, 0), b.add(-2, 1, 0)};
        for (Coord cell : ring) {
            if (!walkNear(cell, true)) return false;
            const std::vector<Thing*> gems = carriedGems();
            if (gems.empty()) return fail("no gem left");
            ++actions_;
            const bool dropped = game_.dropItem(gems.front(), 0);
            settle();
            if (!dropped) return fail("the gem was not dropped");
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
    long heals_ = 0;  // hit points that came between two game calls: by hand
    std::uint32_t lastHp_ = 0;
    long lastGold_ = 0, goldEarned_ = 0, goldSpent_ = 0;
    std::vector<std::pair<int, unsigned>> siteLevels_;
    std::string heardText_;  // every conversation page the hero has read
    std::map<int, Coord> overlandWay_;  // where the hero left the land for a site, by the site's level
    std::map<int, int> gemRow_;
    bool hallKnown_ = false;
    int hallTop_ = 0, hallColumn_ = 0, eastRow_ = 0, westRow_ = 0;
    long casts_ = 0, woken_ = 0;
    long wrongQuartz_ = 0, gathered_ = 0, digs_ = 0, leaves_ = 0, levelsLeft_ = 0, gearChanges_ = 0, bought_ = 0;
    std::map<int, int> cameFrom_;  // the level the hero last came from, by level
    std::set<int> ranThrough_;     // the levels he dashed through
    bool fleeing_ = false, leaving_ = false, dashing_ = false;
    FightNote fight_;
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

// What a run is expected to reach: an ending, or the fight where the hero
// falls (the foe's name, its level and the level of the world it stands on).
struct RunEnd {
    int ending;
    const char* foe;
    unsigned foeLevel;
    int worldLevel;
    int obelisks;     // the outer obelisks broken before the fall
    const char* why;  // what the game's rules put there
};

// The runs of the seeds after the first take the release build only: the
// sanitizer build plays the first seed's three endings.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitizerBuild = true;
#else
constexpr bool sanitizerBuild = false;
#endif
#else
constexpr bool sanitizerBuild = false;
#endif

// A new game on the run's seed, started as the title screens start one.
class Playthrough : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        playthroughSeed = GetParam();
        if (sanitizerBuild && playthroughSeed != 1) GTEST_SKIP() << "the other seeds play in the release build";
        screens.game = &game;
        ASSERT_NO_FATAL_FAILURE(uitest::startStoryGame(game, screens, playthroughSeed));
        driver.setScreens(&screens);
        driver.start();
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

    // Runs the plan step by step; stops at the first step that fails (a
    // fallen hero ends the run there).
    void play(const std::vector<PlayStep>& plan)
    {
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (game.state() != SessionState::Playing) {
                stoppedAt = "before step " + std::to_string(i + 1) + ": " + describeStep(plan[i]);
                return;
            }
            if (!driver.run(plan[i])) {
                const Coord at = game.player()->position();
                stoppedAt = "step " + std::to_string(i + 1) + ": " + describeStep(plan[i]) + ": " + driver.failure +
                            " (hero at " + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                            std::to_string(at.z) + ")";
                return;
            }
            const Coord at = game.player()->position();
            std::printf("  %2zu %-72s actions %5ld, clicks %3ld, hero level %2u at (%d,%d,%d)\n", i + 1,
                        describeStep(plan[i]).c_str(), driver.actions(), driver.clicks(), game.player()->level(), at.x,
                        at.y, at.z);
        }
    }

    // The figures of the run, whatever its end.
    void report()
    {
        std::printf("playthrough: seed %u: %ld actions, %ld clicks, world time %d; %zu foes left standing\n",
                    playthroughSeed, driver.actions(), driver.clicks(), game.worldTime(), driver.passedBy());
        std::string sites;
        for (const auto& [level, heroLevel] : driver.siteLevels())
            sites += " " + std::to_string(level) + ":" + std::to_string(heroLevel);
        std::printf("playthrough: hero level on arriving at each level (level:hero level):%s\n", sites.c_str());
        std::printf("playthrough: %ld potions and %ld meals used, %ld rests, %ld retreats, %ld levels left in a fight,"
                    " %ld remedies picked up; gold earned %ld, spent %ld\n",
                    driver.drinks(), driver.meals(), driver.rests(), driver.retreats(), driver.levelsLeft(), driver.pickedUp(),
                    driver.goldEarned(), driver.goldSpent());
        std::printf("playthrough: %ld herbs picked up, %ld potions brewed\n", driver.herbsPicked(), driver.brewed());
        std::printf("playthrough: gear worn at the end: %s; %ld spells cast in fights; %ld rests broken off by a"
                    " blow from afar\n",
                    driver.gearWorn().c_str(), driver.casts(), driver.shootersAnswered());
        std::printf("playthrough: heals by hand %ld\n", driver.heals());
        std::printf("playthrough: puzzles: %ld bumps into rubble, %ld earth elementals woken, %ld wrong quartz taken"
                    " in the map room\n",
                    driver.digs(), driver.elementalsWoken(), driver.wrongQuartz());
        if (!stoppedAt.empty()) std::printf("playthrough: the run stopped at %s\n", stoppedAt.c_str());
        if (game.state() == SessionState::Ended && !game.player()->isLive()) {
            const auto& f = driver.lastFight();
            std::printf("playthrough: the hero fell on level %d: hero level %u, %u of %u hit points before the"
                        " blow, gear %s; foe %s of level %u, up to %u hit points a turn\n",
                        f.level, driver.heroLevelAtEnd, driver.heroHpBeforeLastBlow, driver.heroMaxHpAtEnd,
                        driver.gearWorn().c_str(), f.foe.c_str(), f.foeLevel, f.worstTurn);
        }
        EXPECT_EQ(driver.heals(), 0) << "hit points given by the driver's hand";
        // Katorai's word on the hall's rubble is right: digging by it wakes
        // no elemental.
        EXPECT_EQ(driver.elementalsWoken(), 0);
    }

    // The run reached what it is expected to reach.
    void expectEnd(const RunEnd& end)
    {
        if (end.ending) return;
        std::printf("playthrough: the road ends in that fight: %s\n", end.why);
        ASSERT_EQ(game.state(), SessionState::Ended) << stoppedAt;
        ASSERT_FALSE(game.player()->isLive()) << stoppedAt;
        EXPECT_EQ(driver.lastFight().foe, end.foe);
        EXPECT_EQ(driver.lastFight().foeLevel, end.foeLevel);
        EXPECT_EQ(driver.lastFight().level, end.worldLevel);
        int broken = 0;
        for (const char* f : {"obelisk2_destroyed", "obelisk3_destroyed", "obelisk4_destroyed", "obelisk5_destroyed"})
            broken += game.questFlags()->get(f) ? 1 : 0;
        EXPECT_EQ(broken, end.obelisks);
    }

    // The game has ended in the ending of kind and its post-game page shows.
    void expectEnding(int kind, const char* name)
    {
        ASSERT_TRUE(stoppedAt.empty()) << stoppedAt;
        ASSERT_EQ(game.state(), SessionState::Ended);
        ASSERT_EQ(endingKind(*game.questFlags()), kind);
        EXPECT_NE(std::find(playthroughLog().begin(), playthroughLog().end(), "The end."), playthroughLog().end());
        fillGameSummary(game);
        Dialog* page = getDialog("postgame");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findCell("label", 0)->text, postgameText(kind, 0));
        EXPECT_EQ(page->findCell("text", 0)->text, postgameText(kind, 3));
        EXPECT_FALSE(postgameText(kind, 3).empty());
        std::printf("playthrough: ending %d (%s, \"%s\") on seed %u\n", kind, name, postgameText(kind, 0).c_str(),
                    playthroughSeed);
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
    std::string stoppedAt;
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

TEST_P(PlaythroughFairies, TheHeroStaysWithTheFairies)
{
    std::vector<PlayStep> plan = openingPlaythroughPlan;
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::talk, 153, nullptr},
             {PlayDo::say, 0, "I want to stay here with you, for ever."},
             {PlayDo::say, 0, "Yes. I stay with the fairies. (This ends the game.)"}, // fairy_stay_with_them
         })
        plan.push_back(s);
    play(plan);
    report();
    EXPECT_TRUE(game.questFlags()->get("teacher_dead"));
    EXPECT_TRUE(game.questFlags()->get("met_fairy"));
    EXPECT_TRUE(game.questFlags()->get("heard_about_katorai"));
    expectEnding(4, "staying with the fairies");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaythroughFairies, ::testing::Values(1u, 2u, 3u, 4u, 5u));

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
             {PlayDo::trade, 20, nullptr},   // the hall's merchant
             {PlayDo::travel, 0, nullptr},
             {PlayDo::trade, 0, nullptr},    // a merchant of the town outside
             {PlayDo::travel, 118, nullptr}, // the grotto
             {PlayDo::talk, 165, nullptr},   // Katorai: met_hermit
             {PlayDo::say, 0, "What do you know of the cult's power?"},
             {PlayDo::say, 0, "How do I break an obelisk?"}, // knows_how_to_find_obelisks
             {PlayDo::say, 0, "Where do I find the lightning?"},
             {PlayDo::say, 0, "What waits for me in the ruins?"},
             {PlayDo::say, 0, "Thank you, Katorai."},
             // The ruins: the two gems of the gem hall, dug to as Katorai
             // told.
             {PlayDo::travel, 61, nullptr},
             {PlayDo::dig, 0, nullptr},
             // Back to Relem's merchant with the gold of the ruins.
             {PlayDo::travel, 57, nullptr},
             {PlayDo::travel, 0, nullptr},
             {PlayDo::trade, 0, nullptr},    // gear first, then the hall's gems and charges
             {PlayDo::travel, 57, nullptr},
             {PlayDo::trade, 20, nullptr},
             // The snake cave: quartz lies on its first levels; in the map
             // room the quartz on the cave's own mark opens the obelisk's room.
             // The Monain mine, an easier site: its goblins and its deep
             // levels grow the hero before the snake cave; out by the mine
             // mouth, and to Relem's merchants with its gold when he has
             // found no better weapon than the sword he started with.
             {PlayDo::travel, 45, nullptr},
             {PlayDo::travel, 40, nullptr},
             {PlayDo::travel, 0, nullptr},
             {PlayDo::restock, 57, nullptr},
             {PlayDo::travel, 71, nullptr},
             {PlayDo::gather, 437, nullptr},
             {PlayDo::travel, 72, nullptr},
             {PlayDo::gather, 437, nullptr},
             {PlayDo::travel, 73, nullptr},
             {PlayDo::gather, 437, nullptr},
             // The underworld town on the cave's side branch: its merchant
             // sells gems.
             {PlayDo::travel, 81, nullptr},
             {PlayDo::trade, 53, nullptr},
             {PlayDo::travel, 79, nullptr},
             {PlayDo::mark, 0, nullptr},
             // The hole: a quartz on the way, the gem ring that opens the
             // way down, and the first chest of the obelisk's room, which
             // holds a Lightning scroll (left shut when the underworld's
             // merchant has sold him one).
             {PlayDo::travel, 64, nullptr},
             {PlayDo::gather, 437, nullptr},
             {PlayDo::travel, 67, nullptr},
             {PlayDo::ring, 0, nullptr},
             {PlayDo::travel, 70, nullptr},
             {PlayDo::loot, 511, nullptr},
             {PlayDo::cast, 205, nullptr},   // obelisk3_destroyed
             // The ruins' obelisk.
             {PlayDo::travel, 63, nullptr},
             {PlayDo::cast, 204, nullptr},   // obelisk2_destroyed
             // Back in the map room, the opened obelisk room.
             {PlayDo::travel, 79, nullptr},
             {PlayDo::cast, 206, nullptr},   // obelisk4_destroyed
             // The cavern.
             {PlayDo::travel, 88, nullptr},
             {PlayDo::dash, 92, nullptr},
             {PlayDo::cast, 207, nullptr},   // obelisk5_destroyed
             {PlayDo::dash, 88, nullptr},
             // The mirror in the house is open now: down to the great obelisk,
             // fighting across the armours' first level near the way back,
             // then, rested on the next, running.
             {PlayDo::travel, 33, nullptr},
             {PlayDo::dash, 35, nullptr},
         })
        plan.push_back(s);
    return plan;
}

// Where each seed's road ends (0 as the ending: the hero falls there).
constexpr const char* armourRoad =
    "the road under the teacher's house: six animated armours on level 32 and eight on level 33, of level 35 +"
    " the difficulty bonus, four more and two of level 45 + the bonus on level 34; they chase him from level to"
    " level";
constexpr const char* cavernFire =
    "the cavern: three fire and three ice elementals on level 89, four and four on levels 90 and 91, each of level"
    " 30 + the difficulty bonus; the fire elementals' Flamegrip reaches him from afar, and a spell's attack is not"
    " capped by his defence rating";
constexpr const char* snakeCave =
    "the snake cave: snakes of level 10 to 14 that call each other for help, and bats";

RunEnd roadEnd(unsigned seed, int ending)
{
    switch (seed) {
    case 1: return {0, "Armor", 37, 34, 4, armourRoad};
    case 2: return {0, "Snake", 12, 73, 0, snakeCave};
    case 3: return {0, "Armor", 37, 34, 4, armourRoad};
    case 4: return {0, "Armor", 37, 34, 4, armourRoad};
    case 5: return {0, "Fire elemental", 32, 90, 4, cavernFire};
    default: return {ending, nullptr, 0, 0, 4, nullptr};
    }
}

class PlaythroughOrvyTaken : public Playthrough {};

TEST_P(PlaythroughOrvyTaken, TheHeroTakesThePowerOfTheCentralObelisk)
{
    std::vector<PlayStep> plan = roadPlaythroughPlan();
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::talk, 203, nullptr},
             {PlayDo::say, 0, "Reach into the stone and take its power."},
             {PlayDo::say, 0, "Yes. I take Orvy. (This ends the game.)"}, // orvy_taken
         })
        plan.push_back(s);
    play(plan);
    report();
    const RunEnd end = roadEnd(GetParam(), 2);
    expectEnd(end);
    if (!end.ending) return;
    expectRoadFlags();
    EXPECT_FALSE(game.questFlags()->get("obelisk1_destroyed"));
    expectEnding(2, "Orvy taken");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaythroughOrvyTaken, ::testing::Values(1u, 2u, 3u, 4u, 5u));

class PlaythroughOrvyFreed : public Playthrough {};

TEST_P(PlaythroughOrvyFreed, TheHeroBreaksTheCentralObeliskAndFreesThePower)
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
    report();
    const RunEnd end = roadEnd(GetParam(), 3);
    expectEnd(end);
    if (!end.ending) return;
    expectRoadFlags();
    EXPECT_TRUE(game.questFlags()->get("obelisk1_destroyed"));
    expectEnding(3, "Orvy freed");
    // The one ending with three pages: the screen's "continue" pages on.
    togglePostgamePage();
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, postgameText(3, 4));
    togglePostgamePage();
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, postgameText(3, 5));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaythroughOrvyFreed, ::testing::Values(1u, 2u, 3u, 4u, 5u));

} // namespace
