/*
 * Plays a story plan through the game's own actions, one PlayStep at a time. start sets
 * priorities, reads the recipes and loads the wand; run hands a step to its method, and most of
 * these go through walkNear, which finds a path and fights, heals and gathers on the way. Turns
 * are spent in act, which counts them and closes what a bump opened; settle keeps the books on
 * gold and hit points. A method that cannot go on calls fail, which keeps the first reason in
 * failure, and walkNear refuses to move until that is cleared.
 */
#include "PlaythroughDriver.h"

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

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace playthrough {

// The message log's lines as they come.
std::vector<std::string>& playthroughLog()
{
    // One list for the whole process, and nothing here empties it. A caller that wants only the
    // lines of its own action has to remember the size before it, as quartzOnMark does.
    static std::vector<std::string> lines;
    return lines;
}

void logPlaythroughLine(const std::string& text) { playthroughLog().push_back(text); }

// A new PlayDo value needs a case here and one in run: without them it reads as "?" here, and run
// returns false with no reason in failure.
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
    case PlayDo::restock: return "back to the merchants of hall " + std::to_string(s.arg) + " with the starting sword, by Xaschi first";
    case PlayDo::slip: return "slip past the foes to level " + std::to_string(s.arg);
    case PlayDo::crystal: return "travel to level " + std::to_string(s.arg) + ", by Xaschi for a Crystal of Return with a full purse";
    case PlayDo::homeward: return "travel to level " + std::to_string(s.arg) + ", home by the Crystal of Return on the way";
    case PlayDo::recall: return "home by the Crystal of Return, or dash to level " + std::to_string(s.arg);
    }
    return "?";
}

bool StoryDriver::run(const PlayStep& s)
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
    case PlayDo::trade: return trade(s.arg, s.text);
    case PlayDo::dig: return digHall();
    // A scroll already in the wand ends the step at once, as lightningSlot gives a tier of 1 to 6
    // and that counts as true. Otherwise the chest is opened and take puts the scroll into the
    // wand.
    case PlayDo::loot: return lightningSlot() || (openChest(s.arg) && take(int(lightningScrollType)));
    case PlayDo::restock: {
        // An empty weapon slot counts as ill-armed too, so just a weapon other than the crude
        // sword skips the trip.
        const Thing* weapon = hero()->inventory()->slot(1);
        if (weapon && weapon->typeId() != crudeSwordType) return true;
        // Ill-armed, he takes a crystal from Xaschi too, a way home.
        return askCrystal() && travel(s.arg) && trade(townHallMerchant) && travel(0) && trade(0);
    }
    case PlayDo::homeward:
        // A long way back past what broken obelisks wake: with a crystal
        // he runs only as far as it works and goes home by it.
        if (carriedCrystal()) {
            restIfHurt();
            dashing_ = true;
            // Set only by useCrystal, so after a walk that failed it stays false and no new
            // crystal is asked for.
            bool home = false;
            // Hop by hop, with the crystal tried on arrival at each level. The loop ends when a
            // walk fails, when the crystal takes him away, or at the end of the route.
            for (int next : levelRoute(s.arg))
                if (!travel(next) || (home = useCrystal())) break;
            dashing_ = false;
            // Home beside her castle, he asks Xaschi for another.
            if (home && !askCrystal()) return false;
        }
        // travel plans afresh from wherever the run ended; if that is the target already, the
        // route is empty and the step succeeds without a move.
        return game_.state() == SessionState::Playing && travel(s.arg);
    case PlayDo::recall:
        // When the crystal works, the level in s.arg is not used at all; it is the goal of the
        // dash that follows when there is none.
        if (useCrystal()) return true;
        [[fallthrough]];
    case PlayDo::dash: {
        // Whole before the run.
        restIfHurt();
        // While this is set walkNear does not stop to fight, gather or rest, and travel notes each
        // level he leaves in ranThrough_, which leaveLevel later refuses as a refuge.
        dashing_ = true;
        const bool done = travel(s.arg);
        dashing_ = false;
        return done;
    }
    case PlayDo::crystal: return fetchCrystal() && travel(s.arg);
    case PlayDo::slip:
        // From here on he runs and slips past his foes.
        restIfHurt();
        // Neither flag is cleared at the end of this step, so the steps after it start out
        // slipping as well.
        dashing_ = slipping_ = true;
        // With few charges in the wand and no gem to refill it, he makes
        // each cast count.
        sparing_ = hero()->inventory()->charges(stunTier - 1) <= weakWandCharges &&
                   !carried(gemTypeForIndex(stunTier));
        return travel(s.arg);
    }
    return false;
}

// Keeps the first reason only, since the failures that follow are mostly its consequences. It
// returns false so that a caller can report and give up in one statement. Whoever treats a failure
// as harmless has to clear the text, or the next walkNear stops at once.
bool StoryDriver::fail(const std::string& why)
{
    if (failure.empty()) failure = why;
    return false;
}

// Searches the hero's own level by tiles alone: creatures in the way do not count, and walkNear
// deals with them when he meets them. The level of goal is not looked at. Once learnHallRule has
// run, the gem hall has its own search, because there some rubble must not be touched.
bool StoryDriver::route(Coord goal, Path& out) const
{
    const Coord at = hero()->position();
    if (at.z == hallLevel && hallKnown_) return hallRoute(goal, out);
    PathSearch search;
    search.setMap(game_.worldMap()->levelMap(at.z));
    search.setStepLimit(200000);
    // The search takes only tile types it has been told of, so each passable type is registered by
    // its index in the table.
    for (std::size_t k = 0; k < tileTypeTable.size(); ++k)
        if (passable(int(k))) search.addPassable(int(k));
    search.setStart(IntPair(at.x, at.y));
    search.setGoal(IntPair(goal.x, goal.y));
    if (!search.run()) return false;
    out = search.foundPath();
    return true;
}

// Spends one turn. The result is the game's answer to the action and does not say that he moved,
// so the walking code compares positions instead. Wounds are tended within the same call, so hit
// points afterwards may be higher than the blow left them.
bool StoryDriver::act(ActionCode code, Coord where)
{
    if (game_.state() != SessionState::Playing) return false;
    // The whole plan is bounded: a run that goes astray stops.
    if (actions_ >= actionBudget) return fail("the plan ran out of actions");
    ++actions_;
    // Zeroed before the action, so that a value other than 0 afterwards means this very action
    // opened something.
    screens().opened = 0;
    // Hit points gained since the game last had the hand: only the
    // driver's own code could have given them.
    if (hero()->vitality()->current() > lastHp_) ++heals_;
    // Taken before the action, because noteFight measures the turn's loss against it.
    const std::uint32_t hpBefore = hero()->vitality()->current();
    const bool done = game_.perform(code, nullptr, where);
    noteFight(hpBefore);
    // Walking into a passer-by opens his conversation or his goods: the
    // player closes it and goes on.
    if (screens().opened && !wantTalk_) leave();
    screens().traded = false;
    // A bump into a merchant starts a trade. It is dropped here unless wantTalk_ is set; tradeWith
    // sets that flag around its own bump so that the trade is still there afterwards.
    if (!wantTalk_) game_.setMerchant(nullptr);
    tendWounds();
    settle();
    return done;
}

// Keeps the figures for a report on how the hero fared. Level and maximum are taken while he
// lives, so they keep their last living values, whereas heroHpAtEnd also follows him down to 0.
void StoryDriver::noteFight(std::uint32_t hpBefore)
{
    const std::uint32_t now = hero()->vitality()->current();
    if (hero()->isLive() || now > 0) {
        heroLevelAtEnd = hero()->level();
        heroMaxHpAtEnd = hero()->vitality()->maximum();
    }
    heroHpAtEnd = now;
    if (now < hpBefore) heroHpBeforeLastBlow = hpBefore;
    if (Thing* foe = adjacentFoe()) {
        // A foe of another name, level or map level begins a new note with a worst turn of 0. Two
        // foes alike in all three share one note.
        if (fight_.foe != foe->name() || fight_.foeLevel != foe->level() || fight_.level != foe->position().z) {
            fight_ = FightNote{foe->name(), foe->level(), 0, foe->position().z};
        }
    }
    // From 40 to 25 hit points is a turn of 15. The test keeps the unsigned subtraction from
    // wrapping round when he has gained.
    if (now < hpBefore) fight_.worstTurn = std::max(fight_.worstTurn, hpBefore - now);
}

// Compares the purse with the last call: from 100 to 70 adds 30 to the gold spent. Only the net
// change shows, so a sale and a purchase between two calls would partly cancel out; for that
// reason each deal calls this itself. It also renews lastHp_, so healing done outside act has to
// end here or the next act counts it in heals_.
void StoryDriver::settle()
{
    lastHp_ = hero()->vitality()->current();
    const long gold = long(hero()->money()->amount());
    if (gold > lastGold_) goldEarned_ += gold - lastGold_;
    if (gold < lastGold_) goldSpent_ += lastGold_ - gold;
    lastGold_ = gold;
}

// Goes through the talents screen like a player: the page is filled from the hero, then the first
// three priority cells of Melee are clicked in turn. Without the screen it does nothing, and a
// missing cell is passed over.
void StoryDriver::setPriorities()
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

// Call once before the first step. The recipes are read here because gatherHerbs and brewPotions
// do nothing while brewRows_ is empty.
void StoryDriver::start()
{
    setPriorities();
    readRecipes();
    // The scrolls he carries go into the wand.
    std::vector<Thing*> scrolls;
    for (const auto& t : hero()->inventory()->list())
        if (t && !t->isRemoved() && int(t->category()) == 11) scrolls.push_back(t.get());
    // The scrolls were collected first, so that the inventory is not being walked while putInWand
    // works on it.
    for (Thing* t : scrolls) game_.putInWand(t);
    // Set before settle, so that the purse he starts with is not booked as gold earned.
    lastGold_ = long(hero()->money()->amount());
    settle();
}

// The names in slots 1 to 4, parted by commas, with "none" for an empty slot.
std::string StoryDriver::gearWorn() const
{
    std::string out;
    for (int slot = 1; slot <= 4; ++slot) {
        const Thing* t = hero()->inventory()->slot(slot);
        out += (slot > 1 ? ", " : "") + std::string(t ? t->name() : "none");
    }
    return out;
}

// Uses at most one remedy a call, and only below 60 percent. act calls it after each turn, so a
// badly hurt hero takes one remedy a turn until he is above the mark or has none left.
void StoryDriver::tendWounds()
{
    if (game_.state() != SessionState::Playing || hero()->healthPercent() >= 60) return;
    if (Thing* remedy = carriedRemedy()) {
        // Read before the item is used, as it may be gone afterwards.
        const bool potion = remedy->category() == categoryPotion;
        hero()->useItem(remedy);
        settle();
        ++(potion ? drinks_ : meals_);
    }
}

// Categories 1 to 4 are also the numbers of the slots the pieces are worn in, which is why callers
// pass a category straight to slot. Two types are left out although their category fits.
bool StoryDriver::isGear(const Thing& t)
{
    const int c = int(t.category());
    return c >= 1 && c <= 4 && t.typeId() != 379 && t.typeId() != 334;
}

// isGear comes first because it keeps the category within the slots. Worth has to be strictly
// higher: with equal worth allowed, two like pieces would count as better than each other.
bool StoryDriver::betterGear(const Thing& t) const
{
    return isGear(t) && !isBowType(int(t.typeId())) && worth(&t) > worth(hero()->inventory()->slot(int(t.category())));
}

// Starts over from the top of the list after each change, since equipping may alter the list being
// walked. The pass that changes nothing ends it.
void StoryDriver::wearBest()
{
    std::set<const Thing*> tried;
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& t : hero()->inventory()->list())
            if (t && !t->isRemoved() && hero()->inventory()->slot(int(t->category())) != t.get() && betterGear(*t) &&
                tried.insert(t.get()).second) {
                // tried.insert stands last in the condition, so a piece is marked only when it is
                // really tried. One that the game refuses is not offered again, and the loop comes
                // to an end.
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

// With a type given he trades with the nearest of that type; with 0 he visits up to townMerchants
// merchants of the place, and finding none at all is no failure. scroll may be null, which means
// that he wants none in particular.
bool StoryDriver::trade(int type, const char* scroll)
{
    if (isDialogOpen("conversation")) leave();
    if (type) {
        Thing* merchant = nearest(type);
        return merchant ? tradeWith(merchant, scroll) : fail("no merchant of type " + std::to_string(type));
    }
    // In a town he goes round its merchants, nearest first.
    std::set<std::uint32_t> seen;
    for (int n = 0; n < townMerchants; ++n) {
        Thing* merchant = nearestMerchant(seen);
        if (!merchant) break;
        seen.insert(merchant->id());
        if (!tradeWith(merchant, scroll)) return false;
    }
    return true;
}

// Walks up, sells first and buys after, so that the money from the old gear is there for the new.
// The purchases run in order of need, and each takes from the purse of the next: the wanted scroll
// with its refills, Lightning, gear, gems, charges, and potions with what is left.
bool StoryDriver::tradeWith(Thing* merchant, const char* scroll)
{
    // The id is kept because walking takes turns, in which the merchant may move or vanish; the
    // pointer is looked up again after each walk.
    const std::uint32_t merchantId = merchant->id();
    for (int tries = 0; tries < 20 && !game_.tradingMerchant(); ++tries) {
        if (!walkNear(merchant->position(), false)) return false;
        if (!(merchant = stillThere(merchantId))) return fail("the merchant is gone");
        const Coord at = hero()->position(), p = merchant->position();
        // He walked to where the merchant stood before, who may have moved on by now; another try
        // walks after him.
        if (!at.isWithinOne(p)) continue;
        wantTalk_ = true;
        act(game_.actionCodeToward(Coord(p.x - at.x, p.y - at.y, 0)));
        wantTalk_ = false;
    }
    if (!game_.tradingMerchant()) return fail("the merchant would not trade");
    // Listed before the sale starts, since selling takes items out of the inventory. Gear that is
    // worn is left out.
    std::vector<Thing*> spare;
    for (const auto& t : hero()->inventory()->list())
        if (t && !t->isRemoved() && isGear(*t) && hero()->inventory()->slot(int(t->category())) != t.get()) spare.push_back(t.get());
    for (Thing* t : spare) {
        ++clicks_;
        game_.sellItem(t, 0);
        settle();
    }
    // The scroll he came for, when the wand holds none of its kind; then
    // spare gems of its tier and Potions of Recharge to refill it on the
    // way, and Potions of Focus, which strengthen every cast.
    if (scroll) {
        // 0 means that the wand holds no such scroll and none was bought. The refills below depend
        // on it, so he does not buy gems or potions for a spell he lacks.
        int tier = 0;
        for (int k = 1; k <= 6; ++k)
            if (const Thing* held = hero()->inventory()->slot(k + 11); held && held->name() == scroll) tier = k;
        for (const auto& t : merchant->inventory()->list())
            if (!tier && t && !t->isRemoved() && t->name() == scroll) {
                if (hero()->money()->canAfford(worth(t.get())) && buy(t.get(), true)) tier = scrollSpellTier(int(t->typeId()));
                break;
            }
        // Tops up to spareGems carried, counting those he had before, and stops at the first gem
        // he cannot get.
        for (int n = 0; tier && carried(gemTypeForIndex(tier)) < spareGems; ++n) {
            Thing* gem = onSale(merchant, gemTypeForIndex(tier));
            if (!gem || !buy(gem, false)) break;
        }
        // The break leaves only the inner loop, so when Focus is sold out or too dear Recharge is
        // still tried.
        for (int potionType : {potionOfFocus, potionOfRecharge})
            while (tier && carried(potionType) < sparePotions) {
                Thing* potion = onSale(merchant, potionType);
                if (!potion || !buy(potion, false)) break;
            }
    }
    // The road needs Lightning: a scroll on sale comes before the gear.
    if (!lightningSlot())
        for (const auto& t : merchant->inventory()->list())
            if (t && !t->isRemoved() && t->typeId() == lightningScrollType && hero()->money()->canAfford(worth(t.get()))) {
                buy(t.get(), true);
                break;
            }
    // One purchase at most for each slot: the dearest piece he can afford that beats what he
    // wears. Slot 1, the weapon, comes first and so has first call on the purse.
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
    for (int n = 0; n < 8 && hallKnown_ && !ringLaid_ && carriedGems().size() < roadGems; ++n) {
        // Takes the first gem he can afford, but one of type 437 replaces it wherever it stands in
        // the list.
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
        // Three numberings meet here: tiers run from 1 to 6, their scrolls lie in slots 12 to 17
        // and their charges in pools 0 to 5. Tier 3, for one, is slot 14 and pool 2.
        const Thing* scroll = hero()->inventory()->slot(tier + 11);
        if (!scroll || scroll->typeId() == lightningScrollType) continue;
        // Two gems at most for a tier, and none once its pool holds more than 5 charges.
        for (int n = 0; n < 2 && hero()->inventory()->charges(tier - 1) <= 5; ++n) {
            Thing* gem = onSale(merchant, gemTypeForIndex(tier));
            if (!gem || !buy(gem, true)) break;
        }
    }
    for (int n = 0; n < 10; ++n) {
        Thing* potion = onSale(merchant, 409);
        if (!potion || !buy(potion, false)) break;
    }
    // Ends the trade before he dresses.
    game_.setMerchant(nullptr);
    wearBest();
    return true;
}

// Gives null when the merchant has none or the hero cannot pay, which callers take as the sign to
// stop. Of several that fit, the last in the list is returned.
Thing* StoryDriver::onSale(Thing* merchant, int type) const
{
    Thing* found = nullptr;
    for (const auto& t : merchant->inventory()->list())
        if (t && !t->isRemoved() && int(t->typeId()) == type && hero()->money()->canAfford(worth(t.get()))) found = t.get();
    return found;
}

// True only when the item really changed hands. settle comes after every try, so each price is
// booked on its own.
bool StoryDriver::buy(Thing* item, bool intoWand)
{
    ++clicks_;
    const bool taken = game_.buyItem(item, 0, false) == PickUpAnswer::taken;
    if (taken) {
        ++bought_;
        if (intoWand) game_.putInWand(item);
    }
    settle();
    return taken;
}

// The types carriedRemedy ranks and gatherRemedies picks up. A type added here gets the general
// rank there unless it is given one of its own.
bool StoryDriver::isRemedy(const Thing& t)
{
    switch (t.typeId()) {
    case 409: case 410: case 289: case 290: case 291: case 294: case 428: return true;
    default: return false;
    }
}

Thing* StoryDriver::carriedRemedy() const
{
    Thing* best = nullptr;
    int bestRank = 0;
    for (const auto& t : hero()->inventory()->list()) {
        if (!t || t->isRemoved() || !isRemedy(*t)) continue;
        // 409 comes before 410, and the rest follow by level: one of level 3 ranks 103, below
        // both.
        int rank = t->typeId() == 409 ? 1000 : t->typeId() == 410 ? 900 : 100 + int(t->level());
        // While effect 53 runs, another 410 is passed over and a lesser remedy is chosen instead.
        if (t->typeId() == 410 && hero()->effects()->hasActive(53)) continue;
        if (rank > bestRank) {
            bestRank = rank;
            best = t.get();
        }
    }
    return best;
}

// Learns the recipes from the text on the first page of the screen, as a player would, and keeps
// just the rows whose result is type 409 or 410. It runs once, so a recipe learnt later is not
// among brewRows_.
void StoryDriver::readRecipes()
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
        // Cuts the list at its commas: "Mint, Sage" gives "Mint" and then " Sage", which loses its
        // leading space before it is compared. Without a further comma the rest of the text is the
        // last word, and from then lies past the end.
        for (std::size_t from = 0; from < list.size();) {
            std::size_t to = list.find(',', from);
            if (to == std::string::npos) to = list.size();
            std::string word = list.substr(from, to - from);
            while (!word.empty() && word.front() == ' ') word.erase(word.begin());
            // Only ingredients that are herbs are kept, matched by their full name; other words
            // drop out without a sign.
            for (int type = firstHerb; type <= lastHerb; ++type)
                if (!word.empty() && word == typeName(type)) row.herbs.push_back(type);
            from = to + 1;
        }
        if (!row.herbs.empty()) brewRows_.push_back(row);
    }
}

// True for a herb that one of the kept recipes names, until he carries herbStore of it.
bool StoryDriver::wantedHerb(int type) const
{
    for (const BrewRow& r : brewRows_)
        for (int h : r.herbs)
            if (h == type) return carried(type) < herbStore;
    return false;
}

int StoryDriver::carried(int type) const
{
    int n = 0;
    for (const auto& t : hero()->inventory()->list())
        if (t && !t->isRemoved() && int(t->typeId()) == type) ++n;
    return n;
}

// Brews through the screen, 409 before 410, one potion a round. The rows are filled again at the
// start of each round because a brew uses up herbs and so changes what can still be made.
void StoryDriver::brewPotions()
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
                // A row can be brewed only while its name is a button.
                if (!name || name->type != cellButton || name->text != typeName(potion)) continue;
                ++clicks_;
                // On success brewed ends the row loop and then the potion loop, so the next round
                // begins with 409 again.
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

// Called by walkNear before each step, and calls walkNear itself for the side trip;
// gatheringHerbs_ keeps that inner walk from starting another trip. Herbs that cannot be had are
// remembered by id, so he does not try for them again at each step.
void StoryDriver::gatherHerbs()
{
    if (brewRows_.empty() || gatheringHerbs_ || adjacentFoe()) return;
    gatheringHerbs_ = true;
    for (int round = 0; round < 12 && game_.state() == SessionState::Playing && failure.empty() && !adjacentFoe(); ++round) {
        const Coord at = hero()->position();
        Thing* found = nullptr;
        // The half is added because the comparison is strict: a herb exactly herbSight away still
        // counts.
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
        // A herb close by as the crow flies may lie behind a long wall; one whose path is longer
        // than twice his sight is given up.
        if (c != at && (!route(c, path) || path.size() > 2 * herbSight)) {
            herbsOutOfReach_.insert(foundId);
            continue;
        }
        if (c != at && !walkNear(c, true)) {
            // A failed side trip must not end the plan, so the reason walkNear left is wiped and
            // the walk goes on.
            failure.clear();
            herbsOutOfReach_.insert(foundId);
            continue;
        }
        if (!(found = stillThere(foundId))) continue;
        if (pickUp(found) != PickUpAnswer::taken) herbsOutOfReach_.insert(foundId);
        else ++herbsPicked_;
    }
    gatheringHerbs_ = false;
    brewPotions();
}

// Picks up remedies and better gear from his own cell and the eight around it, up to four in a
// row. Whatever stands against it ends the search rather than moving on to the next item.
void StoryDriver::gatherRemedies()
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
            // A single step and not walkNear, which called this method. He is then off the path,
            // and walkNear notices that and searches a new one.
            act(game_.actionCodeToward(Coord(c.x - at.x, c.y - at.y, 0)));
            if (hero()->position() != c) return;
        }
        if (pickUp(found) != PickUpAnswer::taken) return;
        ++pickedUp_;
        wearBest();
    }
}

// Waits turn by turn until restTargetPercent, with 300 turns as the limit. A foe beside him, the
// end of the game or a failure ends the rest at once, so callers must not take it that he is whole
// afterwards.
void StoryDriver::restIfHurt()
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
    // Counted only when it helped: a rest broken off with no more health than before leaves rests_
    // as it was.
    if (rested && game_.state() == SessionState::Playing && hero()->healthPercent() > before) ++rests_;
    if (struck) answerShooter();
}

// The nearest creature on his level, within reach and in his sight, that
// which picks (the first in the list of those as near).
template <class Which> Thing* StoryDriver::nearestInSight(float reach, Which which) const
{
    const Coord at = hero()->position();
    Thing* found = nullptr;
    for (const auto& t : game_.things()->list())
        if (t && !t->isRemoved() && t->kind() == kindCreature && t->container() == game_.things() &&
            t->position().z == at.z && t->position().distance(at) <= reach && which(*t) &&
            hasLineOfSight(*game_.worldMap(), at, t->position(), false) &&
            (!found || t->position().distance(at) < found->position().distance(at)))
            found = t.get();
    return found;
}

// Goes to the nearest hostile creature in sight and fights it. answering_ guards against a loop:
// the walk towards the foe rests along the way, and a rest under fire would call this again.
void StoryDriver::answerShooter()
{
    if (answering_ || game_.state() != SessionState::Playing || !failure.empty()) return;
    Thing* foe = nearestInSight(shooterSight, [this](const Thing& t) {
        return t.isLive() && &t != hero() && !t.isChestType() && !t.isSpecialFixtureType() &&
               hero()->relation(&t, true) == relationHostile;
    });
    if (!foe) return;
    answering_ = true;
    ++answered_;
    // A shooter he cannot reach is no reason to give up the plan, but the end of the game keeps
    // its reason.
    if (!walkNear(foe->position(), false) && game_.state() == SessionState::Playing) failure.clear();
    while (fightBeside() && game_.state() == SessionState::Playing) {
        if (hero()->healthPercent() < fleePercent && !carriedRemedy() && leaveLevel()) break;
    }
    answering_ = false;
}

// Takes one step back to the given cell and rests there. It is refused unless that cell is next to
// him, free and passable, and true comes back only if he really got there, so that walkNear knows
// its path is stale.
bool StoryDriver::retreat(Coord from)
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

// Goes out by the way he came in, rests on the other side and comes back. True means that he left
// the level or the game ended meanwhile, even if he did not get back in; callers then drop their
// path. False means that he is still where the fight is.
bool StoryDriver::leaveLevel()
{
    const Coord at = hero()->position();
    const auto back = cameFrom_.find(at.z);
    // leaving_ refuses a second flight from within the first, as the walks and fights below can
    // lead here again.
    if (back == cameFrom_.end() || leaves_ >= 200 || leaving_) return false;
    const int z = at.z, other = back->second;
    // Only a way out within fleeReach is worth trying. Portals are kept per level, so the iterator
    // holds while he moves.
    const auto way = ways(z).find(other);
    if (way == ways(z).end() || way->second.distance(at) > fleeReach) return false;
    // A level he ran through is no refuge: its foes are awake there.
    if (ranThrough_.count(other)) return false;
    ++leaves_;
    leaving_ = true;
    // Clears leaving_ on each of the many returns below.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{leaving_};
    // Turns off fighting in walkNear for the way out. With it set, walkNear may return false
    // without a reason in failure when he is hemmed in.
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
        // Followed out with nothing to drink, below half his hit points but
        // with two fifths left (stunning takes turns: a refill, a cast that
        // misses) and not on a run, where he would only meet the foes
        // behind him: with Stun in the wand he stuns whoever came after him
        // (a stunned foe forgets him) and goes on out by the way he came to
        // this level, to rest there.
        const unsigned health = hero()->healthPercent();
        if (!slipping_ && !dashing_ && health < fleePercent && health >= stunLeavePercent && !carriedRemedy() &&
            adjacentFoe()) {
            // Set for the moment because foeToFight passes over stunned foes only while he slips;
            // without it stunBeside would never see its work as done.
            slipping_ = true;
            const bool stunnedAll = stunBeside();
            // Lowered so that the inner leaveLevel is not refused, and raised again after it,
            // since the inner call clears it on its own way out.
            leaving_ = false;
            const bool left = stunnedAll && leaveLevel();
            leaving_ = true;
            slipping_ = false;
            if (game_.state() != SessionState::Playing) return true;
            if (left) continue;
        }
        // Each pass is one blow or cast, so the body has nothing to do.
        while (fightBeside() && game_.state() == SessionState::Playing) {
        }
        restIfHurt();
    }
    if (game_.state() != SessionState::Playing) return true;
    // Back in.
    const int here = hero()->position().z;
    const auto in = ways(here).find(z);
    // The inner flight may have left him on a level with no way to z; he stays there, and the
    // caller plans from where he is.
    if (in == ways(here).end()) return true;
    for (int tries = 0; tries < 10 && hero()->position().z == here && game_.state() == SessionState::Playing; ++tries) {
        if (!walkNear(in->second, false)) return true;
        const Coord h = hero()->position();
        act(game_.actionCodeToward(Coord(in->second.x - h.x, in->second.y - h.y, 0)));
    }
    return true;
}

Thing* StoryDriver::carriedCrystal() const
{
    for (const auto& t : hero()->inventory()->list())
        if (t && !t->isRemoved() && t->typeId() == crystalType) return t.get();
    return nullptr;
}

// Whether it worked is read from the level he stands on: the same level afterwards means that it
// did not carry him. The arrival is recorded in siteLevels_ just as travel does it.
bool StoryDriver::useCrystal()
{
    Thing* crystal = carriedCrystal();
    if (!crystal || game_.state() != SessionState::Playing) return false;
    const int z = hero()->position().z;
    ++actions_;
    hero()->useItem(crystal);
    settle();
    if (hero()->position().z == z) return false;
    siteLevels_.emplace_back(hero()->position().z, hero()->level());
    return true;
}

// Makes the trip only with more than fullPurse and no crystal in the pack. In other cases there is
// nothing to do, and that counts as done.
bool StoryDriver::fetchCrystal()
{
    if (carriedCrystal() || long(hero()->money()->amount()) <= fullPurse) return true;
    return askCrystal();
}

bool StoryDriver::askCrystal()
{
    if (isDialogOpen("conversation")) leave();
    if (!travel(castleLevel) || !talk(xaschiType)) return false;
    // Both lines have to be on offer in this order. The window is closed before the result is
    // looked at, so a failure does not leave a talk open.
    const bool asked = say("Could you spare me a crystal of return?") && say("Goodbye.");
    if (isDialogOpen("conversation")) leave();
    if (!asked) return false;
    // The talk alone proves nothing; the crystal has to be in his pack.
    return carriedCrystal() || fail("Xaschi had no crystal ready");
}

// The first that counts as a foe, column by column from the west, not the nearest or the
// strongest; stunBeside looks for the strongest itself.
Thing* StoryDriver::adjacentFoe() const
{
    const Coord at = hero()->position();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            Thing* t = game_.things()->findAt(at.add(dx, dy, 0), kindCreature);
            if (t && foeToFight(*t)) return t;
        }
    return nullptr;
}

// Chests and special fixtures are found as creatures too, so they have to be ruled out here.
// withPassed also counts the foes in passedBy_, those he gave up on: they no longer make him stop,
// yet they still stand beside him and make a fight hard.
bool StoryDriver::isFoe(const Thing& t, bool withPassed) const
{
    return &t != hero() && t.isLive() && !t.isChestType() && !t.isSpecialFixtureType() &&
           (withPassed || !passedBy_.count(t.id())) && t.typeId() != 242 &&
           hero()->relation(&t, true) == relationHostile;
}

// While he slips, a stunned foe is as good as gone. stunBeside depends on this to find an end.
bool StoryDriver::foeToFight(Thing& t) const { return !(slipping_ && stunned(t)) && isFoe(t, false); }

int StoryDriver::foesBeside() const { return foesAround(hero()->position(), true); }

// False when the effect is still running or he has no such potion; true when one was drunk.
bool StoryDriver::drink(int type, int effect)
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

// Spends one turn on a foe beside him and returns true, or returns false when there is none. Loops
// are built on this, and they have to check the state of the game themselves, since he may fall in
// any of these turns.
bool StoryDriver::fightBeside()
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
        // A cast that is refused leads on to the next tier, and after the last to a plain blow.
        if (act(actionCastScroll, Coord(tier, 0, 0))) {
            ++casts_;
            return true;
        }
    }
    act(actionAttack);
    return true;
}

// Lightning is kept back for castLightning and Stun for stunBeside, so an ordinary fight does not
// use up their charges.
bool StoryDriver::castable(int tier) const
{
    const Thing* scroll = hero()->inventory()->slot(tier + 11);
    return scroll && scroll->typeId() != lightningScrollType && scroll->typeId() != stunScrollType &&
           hero()->inventory()->charges(tier - 1) > 0;
}

bool StoryDriver::stunned(const Thing& t) { return t.effects()->hasActive(effectStun); }

// True when a stunned creature stands on the cell and none of the eight cells around it is
// passable and free. Walls, the map's edge and other creatures, the hero among them, all close it
// in.
bool StoryDriver::boxedIn(Coord c) const
{
    const Thing* t = game_.things()->findAt(c, kindCreature);
    if (!t || t == hero() || !stunned(*t)) return false;
    const SimpleMap& level = *game_.worldMap()->levelMap(c.z);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Coord n = c.add(dx, dy, 0);
            if ((dx || dy) && level.isInside(n.x, n.y, 0) && passable(int(level.tileInside(n.x, n.y))) &&
                !game_.things()->findAt(n, kindCreature))
                return false;
        }
    return true;
}

// Stuns foes until none is left that foeToFight counts, and returns true then. False means that
// some are still awake: no Stun scroll in its slot, no charge to be had, a refused cast, or twelve
// rounds used up.
bool StoryDriver::stunBeside()
{
    for (int casts = 0; casts < 12 && game_.state() == SessionState::Playing; ++casts) {
        Thing* foe = adjacentFoe();
        // When charges are scarce he also stuns those who are near and in sight, before they reach
        // him.
        if (!foe && sparing_) foe = nearestInSight(stunReach, [this](Thing& t) { return foeToFight(t); });
        if (!foe) return true;
        // The strongest beside him first: his blows hurt most.
        const Coord at = hero()->position();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (Thing* t = game_.things()->findAt(at.add(dx, dy, 0), kindCreature);
                    t && foeToFight(*t) && t->level() > foe->level())
                    foe = t;
        const Thing* scroll = hero()->inventory()->slot(stunTier + 11);
        if (!scroll || scroll->typeId() != stunScrollType) return false;
        if (hero()->inventory()->charges(stunTier - 1) == 0) {
            // The gem of Stun's tier first, then a Potion of Recharge.
            Thing* refill = nullptr;
            for (const auto& t : hero()->inventory()->list())
                if (t && !t->isRemoved() && int(t->typeId()) == gemTypeForIndex(stunTier)) refill = t.get();
            if (refill) {
                ++actions_;
                game_.putInWand(refill);
                settle();
            } else {
                drink(potionOfRecharge, 0);
            }
            // Looked at again rather than trusting the refill: he may have had neither gem nor
            // potion.
            if (hero()->inventory()->charges(stunTier - 1) == 0) return false;
        }
        drink(potionOfFocus, effectOfFocus);
        hero()->setTarget(foe);
        // The cast takes a turn, after which the pointer may no longer hold, so the result is read
        // from the creature found by this id.
        const std::uint32_t foeId = foe->id();
        if (!act(actionCastScroll, Coord(stunTier, 0, 0))) return false;
        ++stunsCast_;
        if (const Thing* t = stillThere(foeId); t && stunned(*t)) ++stunsLanded_;
    }
    return false;
}

// Counts the placed objects whose tile differs at present from the one it is to be restored to.
// walkNear compares the number before and after a search: a drop means that a door has opened.
int StoryDriver::shutDoors() const
{
    const SimpleMap& level = *game_.worldMap()->levelMap(hero()->position().z);
    int n = 0;
    for (const PlacedObject& o : level.placedObjectList())
        if (level.tileInside(o.pos.x, o.pos.y) != o.restoreTile) ++n;
    return n;
}

// Covers the cell itself as well as its eight neighbours, so it can also be asked about a cell he
// has not yet entered.
int StoryDriver::foesAround(Coord c, bool withPassed) const
{
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Thing* t = game_.things()->findAt(c.add(dx, dy, 0), kindCreature);
            if (t && isFoe(*t, withPassed)) ++n;
        }
    return n;
}

// Brings him onto goal, or beside it when exact is false. Each outer pass searches a path from
// where he stands, and the inner loop walks it; anything that moves him off it, or keeps him from
// the next cell, sets blocked and leads to a new search. False comes with a reason in failure,
// except when he is hemmed in while fleeing.
bool StoryDriver::walkNear(Coord goal, bool exact)
{
    int retreats = 0, holds = 0;
    // searches_ is added so that passes spent on searching for a door do not use up the 600 meant
    // for walking.
    for (int tries = 0; tries < 600 + searches_; ++tries) {
        if (!failure.empty()) return false;
        const Coord at = hero()->position();
        if (at.z != goal.z) return fail("the hero left the level on the way");
        if (exact ? at == goal : at.isWithinOne(goal)) return true;
        // Slipping past, he does not wait for a cell a stunned foe stands
        // boxed in on (it has no room to step aside): beside it is near
        // enough, to search from or to pick up from.
        if (exact && slipping_ && at.isWithinOne(goal) && boxedIn(goal)) return true;
        Path path;
        Coord end = goal;
        if (!exact && !findApproach(goal, end)) {
            // Walled off: a hidden door, found by searching.
            const int shut = shutDoors();
            if (searches_++ < 3000 && searchToward(goal)) {
                // Remembers the cell from which he opened the door; further down he may hold it
                // against those who come through.
                if (shutDoors() < shut) heldDoor_ = hero()->position();
                continue;
            }
            return fail("no cell to stand on beside the goal (search skill " +
                        std::to_string(hero()->experience()->skill(4)) + ")");
        }
        if (!route(end, path)) return fail("no route to (" + std::to_string(end.x) + "," + std::to_string(end.y) + ")");
        bool blocked = false;
        // Cell 0 of the path is the one he stands on, so the steps begin at 1.
        for (unsigned i = 1; i < path.size() && !blocked; ++i) {
            if (game_.state() != SessionState::Playing) return fail("the game ended on the way");
            // Below half his hit points with the goal a few steps off
            // and his next step free, he runs for it rather than stand and
            // stun whoever is beside him.
            if (slipping_ && !(path.size() - i <= runForSteps && hero()->healthPercent() < 50 &&
                               !game_.things()->findAt(Coord(path.at(i).x, path.at(i).y, goal.z), kindCreature)))
                stunBeside();
            // One turn of fighting a pass. It goes on until nobody is left to fight, he leaves,
            // steps back, or gives up on the foe.
            for (int blows = 0; !fleeing_ && !dashing_ && fightBeside(); ++blows) {
                if (game_.state() != SessionState::Playing) return fail("the hero fell on the way");
                // The fight has turned: out through the way he came in,
                // to rest on the other side.
                if (hero()->healthPercent() < fleePercent && !carriedRemedy() && leaveLevel()) {
                    blocked = true;
                    break;
                }
                // At this point he stands on cell i - 1, so i - 2 is the one he came from. The
                // count of 20 keeps a foe that follows him from driving him back and forth without
                // end.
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
            // Each of these may move him or spend many turns, so the position is read and checked
            // against the path only afterwards.
            if (!dashing_) {
                gatherRemedies();
                gatherHerbs();
                restIfHurt();
            }
            const Coord here = hero()->position();
            const Coord next = path.at(i);
            // Path cells carry no level, hence the 0. If he is not on the cell the path expects,
            // the next step would point in a wrong direction.
            if (!(path.at(i - 1) == Coord(here.x, here.y, 0))) {
                blocked = true;
                break;
            }
            const Coord nextCell(next.x, next.y, here.z);
            // A hidden door he has just opened he holds from the cell he
            // found it from: where more foes would stand beside him than
            // beside him here, two or more, he waits for them to come to
            // him one at a time.
            if (!dashing_ && !fleeing_ && here == heldDoor_ && holds < holdLimit &&
                foesAround(nextCell, false) >= 2 && foesAround(nextCell, false) > foesAround(here, false)) {
                ++holds;
                // blocked follows the wait, so the next pass looks at the doorway afresh;
                // holdLimit ends the waiting in the end.
                act(actionWait);
                blocked = true;
                break;
            }
            // Slipping past, he never bumps into anyone: a bump is a blow.
            if (slipping_ && game_.things()->findAt(nextCell, kindCreature)) {
                const ActionCode side = game_.freeStepCodeToward(here, goal, hero());
                // Steps round whoever stands there, and waits a turn only when no side step is
                // free.
                act(side != actionNone ? side : actionWait);
                blocked = true;
                break;
            }
            // Rubble on the route is dug: a bump may or may not clear it.
            for (int digs = 0; digs < 40 && rubbleAt(nextCell) && game_.state() == SessionState::Playing; ++digs) {
                // Bumps in place until the rubble is gone, 40 times at most; the step into the
                // cell follows after the loop.
                act(game_.actionCodeToward(Coord(next.x - here.x, next.y - here.y, 0)));
                ++digs_;
                // Rubble dug in the wrong place of the hall wakes the earth.
                if (const Thing* t = game_.things()->findAt(nextCell, kindCreature); t && t->typeId() == 195) ++woken_;
            }
            act(game_.actionCodeToward(Coord(next.x - here.x, next.y - here.y, 0)));
            const Coord now = hero()->position();
            // The goal is on this level, so a step that takes him off it cannot be made good here.
            // Callers stop beside a portal and make the last step themselves.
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
                    // The loop condition tests blocked, so this ends the path and does not go on
                    // to its next cell.
                    continue;
                }
                act(side != actionNone ? side : actionWait);
                blocked = true;
            }
            // He may arrive early: beside the goal is enough when exact is false, even with path
            // left.
            if (exact ? now == goal : now.isWithinOne(goal)) return true;
        }
    }
    return fail("the walk never arrived");
}

// Picks, of the eight cells round goal, the one nearest to him in a straight line that is
// passable, free of creatures and can be reached. His own cell counts as free and needs no route.
// end is left untouched when it returns false.
bool StoryDriver::findApproach(Coord goal, Coord& end) const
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

// Scans the whole level for portals and keeps the first one found for each level they lead to. A
// portal is left out when the other side has none leading back, so levelRoute never plans over
// such a way.
std::map<int, Coord> StoryDriver::waysOf(int z) const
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

// Each level is scanned once and then kept, so a portal that appears later is not seen. References
// into a std::map stay valid when others are added, which levelRoute and leaveLevel depend on.
const std::map<int, Coord>& StoryDriver::ways(int z)
{
    auto found = waysCache_.find(z);
    if (found == waysCache_.end()) found = waysCache_.emplace(z, waysOf(z)).first;
    return found->second;
}

// A breadth-first search over the portals, so the route has the fewest levels. It leaves out the
// level he is on: from 3 by way of 5 to 8 it gives 5, 8. An empty result means either that he is
// there or that there is no way; travel tells the two apart.
std::vector<int> StoryDriver::levelRoute(int target)
{
    const int from = hero()->position().z;
    // The start is its own parent, which marks it as visited.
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

bool StoryDriver::travel(int target)
{
    const std::vector<int> levels = levelRoute(target);
    if (levels.empty() && hero()->position().z != target) return fail("no way leads to level " + std::to_string(target));
    for (int next : levels) {
        const int z = hero()->position().z;
        // Reset for each level, so that a long search behind one wall neither shortens the search
        // on the next nor starts it at a far cell.
        searches_ = 0;
        const Coord way = ways(z).at(next);
        // Kept under the final target, not the next level, and emplace keeps the first entry.
        // quartzOnMark reads the places of two sites from here.
        if (z == 0) overlandWay_.emplace(target, way);
        // A foe's blow or a hold can keep him from the step: again.
        for (int tries = 0; tries < 10 && hero()->position().z == z; ++tries) {
            // Stops beside the portal; the action below makes the step onto it, since walkNear
            // counts a change of level as a failure.
            if (!walkNear(way, false)) return false;
            const Coord at = hero()->position();
            act(game_.actionCodeToward(Coord(way.x - at.x, way.y - at.y, 0)));
        }
        if (hero()->position().z != next)
            return fail("the way from level " + std::to_string(z) + " to " + std::to_string(next) + " refused the hero");
        // leaveLevel goes back by this entry, so it has to follow each change of level made here.
        cameFrom_[next] = z;
        if (dashing_) ranThrough_.insert(z);
    }
    siteLevels_.emplace_back(target, hero()->level());
    return true;
}

// Any turn may remove things, so a pointer from before it is replaced through its id. Null also
// comes back for something that still exists but no longer lies in the world, such as an item in
// someone's pack.
Thing* StoryDriver::stillThere(std::uint32_t id) const
{
    Thing* t = game_.things()->findById(id);
    return t && !t->isRemoved() && t->container() == game_.things() ? t : nullptr;
}

// Does not go through act, so it counts the action and calls settle itself.
PickUpAnswer StoryDriver::pickUp(Thing* item, bool equip)
{
    ++actions_;
    const PickUpAnswer got = game_.takeItem(item, equip);
    settle();
    return got;
}

// An item that is gone or that he may not take still counts as done; just a walk that fails
// returns false.
bool StoryDriver::fetch(std::uint32_t id)
{
    Thing* item = stillThere(id);
    if (!item) return true;
    if (!walkNear(item->position(), true)) return false;
    if ((item = stillThere(id)) && pickUp(item) == PickUpAnswer::taken) ++gathered_;
    return true;
}

Thing* StoryDriver::nearest(int type) const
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

// Like nearest, but for any merchant type within 40 cells that is not hostile and not yet visited.
// Two types are skipped although they count as merchants.
Thing* StoryDriver::nearestMerchant(const std::set<std::uint32_t>& seen) const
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

// Walks up to the nearest person of the type and bumps into him until his conversation opens, up
// to 20 times. True also when the game ended in the attempt, so a step that follows has to expect
// that no talk is open.
bool StoryDriver::talk(int type)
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
        // Both are checked, because the bump may have met somebody else, or opened something that
        // is not a conversation.
        if (screens().opened == person->id() && isDialogOpen("conversation")) return true;
        if (game_.state() != SessionState::Playing) return true;
    }
    return fail("type " + std::to_string(type) + " would not talk");
}

// Picks the option whose text equals the given one to the letter. The answer on the following page
// is added to heardText_, which is where learnHallRule later looks for the order of the gems.
bool StoryDriver::say(const char* text)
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
    // The page is put into the reason, so that a plan that has lost the thread shows where it
    // stood.
    if (DialogCell* t = d->findCell("text", 0)) shown = t->text;
    return fail(std::string("no option \"") + text + "\" on the page: " + shown);
}

Thing* StoryDriver::nearestItem(int type) const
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

// Strict where fetch is lenient: a missing item, one that vanishes on the way and one that is
// refused are all failures, because the plan needs it.
bool StoryDriver::take(int type)
{
    Thing* item = nearestItem(type);
    if (!item) return fail("no item of type " + std::to_string(type) + " on the level");
    const std::uint32_t itemId = item->id();
    if (!walkNear(item->position(), true)) return false;
    if (!(item = stillThere(itemId))) return fail("the item is gone");
    if (pickUp(item, true) != PickUpAnswer::taken) return fail("the item was not taken");
    if (int(item->typeId()) == int(lightningScrollType) && !lightningSlot()) game_.putInWand(item);
    return true;
}

// Gives the tier, 1 to 6, of the slot that holds the scroll, or 0 for none, so it also serves as a
// yes or no.
int StoryDriver::lightningSlot() const
{
    for (int tier = 1; tier <= 6; ++tier)
        if (const Thing* s = hero()->inventory()->slot(tier + 11); s && s->typeId() == lightningScrollType) return tier;
    return 0;
}

// Needs a Lightning scroll in the wand and a thing of the type on his level. He walks up to it,
// takes it as target and casts; the walk comes first because the target key has to find it.
bool StoryDriver::castLightning(int type)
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
        // Each press goes through act like any other action and counts towards the budget; 30
        // presses are the limit.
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

// Takes one search turn near the wall that hides the goal. Its walk asks for an exact cell, and an
// exact walk never searches for doors, so the two methods do not call each other without end.
bool StoryDriver::searchToward(Coord goal)
{
    const Coord at = hero()->position();
    // A hidden door need not lie on the straight line: after a while
    // he searches from the next nearest cells in turn.
    const Coord best = nearestReachable(goal, searches_ / 25);
    // Sparing a weak wand, he does not wait among stunned foes for the one
    // on that cell to move: he searches from where he stands.
    const bool held = sparing_ && slipping_ && best != at && game_.things()->findAt(best, kindCreature);
    if (!held && best != at && !walkNear(best, true)) return false;
    if (slipping_) stunBeside();
    // With a person targeted the search key only sizes him up.
    hero()->setTarget(nullptr);
    return act(actionSearch);
}

// Floods the level from his cell over passable tiles and keeps the cells that touch a wall, since
// a hidden door is found from beside one. They are sorted by their distance to goal and the one at
// rank is returned. Creatures are not taken into account, so the cell may be occupied.
Coord StoryDriver::nearestReachable(Coord goal, int rank) const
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
        // His own cell is kept even without a wall, so the list has at least one entry and the
        // remainder below does not divide by 0.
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
    // Goes round the 40 nearest cells: with 100 in the list, rank 41 gives the second again.
    return cells[std::size_t(rank) % std::min<std::size_t>(cells.size(), 40)];
}

std::vector<Thing*> StoryDriver::lyingHere(int type) const
{
    std::vector<Thing*> found;
    const int z = hero()->position().z;
    for (const auto& t : game_.things()->list())
        if (t && !t->isRemoved() && int(t->typeId()) == type && t->container() == game_.things() && t->position().z == z)
            found.push_back(t.get());
    return found;
}

// The floor of the map room is a small picture of the overland map, with one cell for each
// mapBlock. Relem's amber fixes the scale's starting point, and the cave's mark is then found by
// its offset. Both places come from overlandWay_, so he has to have travelled to both before.
bool StoryDriver::quartzOnMark()
{
    if (!overlandWay_.count(71) || !overlandWay_.count(57)) return fail("the hero has not seen Relem and the snake cave");
    const Coord cave = overlandWay_.at(71), relem = overlandWay_.at(57);
    std::vector<Thing*> quartz = lyingHere(437), amber = lyingHere(444);
    if (quartz.empty() || amber.empty()) return fail("no marks on the map room's floor");
    // Relem's amber: the one among the quartz marks.
    auto spread = [&](Coord c) {
        // The sum of the distances to all quartz pieces; the amber with the smallest sum lies
        // among them.
        float d = 0;
        for (Thing* q : quartz) d += c.distance(q->position());
        return d;
    };
    std::sort(amber.begin(), amber.end(), [&](Thing* x, Thing* y) { return spread(x->position()) < spread(y->position()); });
    const Coord a = amber.front()->position();
    // With a block of 10, a cave at x 80 and Relem at x 50, the guess lies 3 cells beyond the
    // amber in x.
    const Coord guess(a.x + cave.x / mapBlock - relem.x / mapBlock, a.y + cave.y / mapBlock - relem.y / mapBlock, a.z);
    std::sort(quartz.begin(), quartz.end(),
              [&](Thing* x, Thing* y) { return x->position().distance(guess) < y->position().distance(guess); });
    const auto& log = playthroughLog();
    // Walks and rests take turns, so the sorted order is kept as ids and not as pointers.
    std::vector<std::uint32_t> quartzIds;
    for (Thing* q : quartz) quartzIds.push_back(q->id());
    for (std::uint32_t id : quartzIds) {
        Thing* q = stillThere(id);
        if (!q) continue;
        // The list is sorted by this distance, so the pieces after it are further off still.
        if (q->position().distance(guess) > 3.0f) break;
        if (!walkNear(q->position(), true)) return false;
        if (!(q = stillThere(id))) continue;
        // Only lines that come after this pick-up count, so an older message of the same text
        // cannot pass for success.
        const std::size_t before = log.size();
        if (pickUp(q) != PickUpAnswer::taken) return fail("the quartz was not taken");
        if (std::find(log.begin() + long(before), log.end(), "A secret door opens.") != log.end()) return true;
        ++wrongQuartz_;
        restIfHurt();
    }
    return fail("no quartz near the snake cave's place opened the door");
}

// Takes the nearest piece each time, measured from where the last one left him. tried gets each id
// before the walk, so a piece that is refused or cannot be reached is passed over and the loop
// ends.
bool StoryDriver::gather(int type)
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
        if (!fetch(item->id())) return false;
    }
}

// Works out which rubble may be dug, from what he was told and from where the two outer gems lie.
// It has to run on the hall's level and after the talk, as heardText_ is its only source for the
// order. On success hallKnown_ switches route over to hallRoute.
bool StoryDriver::learnHallRule()
{
    const std::size_t from = heardText_.find("in the order your wand keeps them:");
    if (from == std::string::npos) return fail("the hero was never told which rubble to dig");
    const std::string sentence = heardText_.substr(from, heardText_.find('.', from) - from);
    // Pairs of position in the sentence and gem type: sorting them puts the types in the order in
    // which they were named.
    std::vector<std::pair<std::size_t, int>> named;
    for (int type = 437; type <= 444; ++type) {
        const std::size_t k = sentence.find(typeName(type));
        if (k != std::string::npos) named.emplace_back(k, type);
    }
    std::sort(named.begin(), named.end());
    gemRow_.clear();
    // Rows count from 1 in that order.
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
    // If the eastern gem was named third and the top row is 10, its row is 13.
    eastRow_ = hallTop_ + gemRow_[int(east->typeId())];
    westRow_ = hallTop_ + gemRow_[int(west->typeId())];
    hallKnown_ = true;
    return true;
}

// Three strips may be dug: the whole column of the western gem, the eastern gem's row to the east
// of that column, and the western gem's row to the west of it.
bool StoryDriver::safeToDig(Coord c) const
{
    return c.x == hallColumn_ || (c.y == eastRow_ && c.x > hallColumn_) || (c.y == westRow_ && c.x < hallColumn_);
}

// Rubble is found among the creatures, as it stands in a cell like one; being a special fixture
// tells it from the others.
bool StoryDriver::rubbleAt(Coord c) const
{
    const Thing* t = game_.things()->findAt(c, kindCreature);
    return t && !t->isRemoved() && t->isSpecialFixtureType();
}

// A breadth-first search like that of route, but rubble counts as open where safeToDig allows it
// and as wall elsewhere; walkNear then digs what lies on the path. from holds for each cell the
// one it was reached from, and -1 for not yet reached.
bool StoryDriver::hallRoute(Coord goal, Path& out) const
{
    const Coord at = hero()->position();
    const SimpleMap& level = *game_.worldMap()->levelMap(at.z);
    const int w = int(level.width()), h = int(level.height());
    std::vector<int> from(std::size_t(w) * std::size_t(h), -1);
    auto index = [h](int x, int y) { return std::size_t(x) * std::size_t(h) + std::size_t(y); };
    std::deque<Coord> open{at};
    // The start points to itself, which is the mark that ends the way back.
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
        // Undoes index: with h at 50, cell (3, 7) is 157, and 157 / 50 and 157 % 50 give 3 and 7
        // again.
        c = Coord(f / h, f % h, at.z);
    }
    out = Path();
    // Written from the start to the goal, because walkNear expects his own cell at 0.
    for (auto c = cells.rbegin(); c != cells.rend(); ++c) appendPathCell(out, c->x, c->y);
    return true;
}

// learnHallRule comes first, since without it the routes below would lead through any rubble. Gems
// that cannot be reached under the rule are left lying, and that is no failure.
bool StoryDriver::digHall()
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
        if (!fetch(id)) return false;
    }
    return true;
}

// Feeds the first gem of the type to the wand. Both a missing gem and a refusal are failures here,
// unlike in stunBeside, where a missing gem still leaves the potion.
bool StoryDriver::chargeWand(int type)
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

// True says that he reached the chest and bumped into it; what came out is for the caller to look
// for, as loot does with take.
bool StoryDriver::openChest(int type)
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

std::vector<Thing*> StoryDriver::carriedGems() const
{
    std::vector<Thing*> gems;
    for (const auto& t : hero()->inventory()->list())
        if (t && !t->isRemoved() && t->typeId() >= 437 && t->typeId() <= 444) gems.push_back(t.get());
    return gems;
}

// Lays six gems round the book, after reading in the book itself where they go. The check on its
// text ties the cells below to what the player is told: if the wording changes, the step fails and
// does not lay them by a stale rule.
bool StoryDriver::gemRing()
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
    // North is towards smaller y and west towards smaller x. In the order of the text: two steps
    // north and the cell west of that, the same to the south, then two steps west, one cell north
    // and one south of that spot.
    const Coord ring[6] = {b.add(0, -2, 0), b.add(-1, -2, 0), b.add(0, 2, 0),
                           b.add(-1, 2, 0), b.add(-2, -1, 0), b.add(-2, 1, 0)};
    for (Coord cell : ring) {
        if (!walkNear(cell, true)) return false;
        // Listed anew for each cell, as the drop before took one away. Any kind of gem will do.
        const std::vector<Thing*> gems = carriedGems();
        if (gems.empty()) return fail("no gem left");
        ++actions_;
        const bool dropped = game_.dropItem(gems.front(), 0);
        settle();
        if (!dropped) return fail("the gem was not dropped");
    }
    const auto& log = playthroughLog();
    if (std::find(log.begin(), log.end(), "That seemed to do it!") == log.end()) return fail("the ring did not open the door");
    ringLaid_ = true;
    return true;
}

// Closes whatever is open and resets the conversation node, so that no talk lingers in the game
// once its window is gone. It can be called with nothing open, and it always returns true.
bool StoryDriver::leave()
{
    closeAllDialogs();
    game_.setConversationNode(0);
    return true;
}

} // namespace playthrough
