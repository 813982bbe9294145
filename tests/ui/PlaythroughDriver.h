#pragma once
// The driver of the scripted playthrough (PlaythroughTest.cpp): it plays
// a plan's steps through the session as the screens play them, with the
// hero's own means only, and counts what the run took (actions, clicks,
// remedies, gold, the last fight). What the hero does on the way is told
// at the top of PlaythroughTest.cpp.
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/Game.h"
#include "game/SessionListener.h"
#include "map/PathSearch.h"
#include "map/TileTypes.h"
#include "ui/ConversationScreen.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace playthrough {

// The message log's lines as they come.
std::vector<std::string>& playthroughLog();
void logPlaythroughLine(const std::string& text);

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
    restock, // with the sword he started with still in his hand: to the town of hall arg, first a Crystal of Return from Xaschi, then trade in the hall and outside
    slip,    // travel to level arg past its foes, and slip past them from then on: each that comes beside him is stunned, none struck
    crystal, // travel to level arg; first, with a full purse and no Crystal of Return, to Xaschi in her castle for one
    homeward, // travel to level arg; with a Crystal of Return, running to the first level on the way it works on and home by it first
    recall,  // home to the fairies' glade by the Crystal of Return; where it is blocked, or with none, a dash to level arg
};

struct PlayStep {
    PlayDo what;
    int arg;
    const char* text;
};

// The step as the run's report names it.
std::string describeStep(const PlayStep& s);

// Plays the steps of a plan, one at a time, on the session of game.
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
    long stunsCast() const { return stunsCast_; }
    long stunsLanded() const { return stunsLanded_; }
    long digs() const { return digs_; }
    long wrongQuartz() const { return wrongQuartz_; }
    long elementalsWoken() const { return woken_; }
    long pickedUp() const { return pickedUp_; }
    long shootersAnswered() const { return answered_; }
    // The game's own means of healing the driver used.
    long gameHeals() const { return drinks_ + meals_ + rests_; }
    std::size_t passedBy() const { return passedBy_.size(); }
    std::string failure;

    bool run(const PlayStep& s);

    // ---- walking
    bool fail(const std::string& why);

    Thing* hero() const { return game_.player(); }

    bool passable(int kind) const { return !isPortalTile(kind) && hero()->canEnterTile(kind); }

    // A route over the level as it stands from the hero's cell to goal.
    bool route(Coord goal, Path& out) const;

    // One hero action through the session, as a key press makes it.
    bool act(ActionCode code, Coord where = Coord());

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

    void noteFight(std::uint32_t hpBefore);

    // The game has had the hand: what the hero has now is the game's doing.
    void settle();
    // On the talents page a fighter gives all three priorities to close
    // combat: the skill rates both his blows and his guard, and it caps how
    // much of his weapon's bite tells.
    void setPriorities();

    // The run begins: the starting purse is neither earned nor spent.
    void start();
    long goldEarned() const { return goldEarned_; }
    long goldSpent() const { return goldSpent_; }
    const std::vector<std::pair<int, unsigned>>& siteLevels() const { return siteLevels_; }
    // The weapon, shield, helmet and armour the hero wears.
    std::string gearWorn() const;
    std::uint32_t heroHpBeforeLastBlow = 0;

    // ---- wounds
    // Badly hurt, the hero drinks a healing potion he carries, or eats
    // something that heals, as the inventory's "use" does it.
    void tendWounds();

    // ---- gear
    // Weapons, shields, helmets and armour the hero may wear (the
    // Enslavement armour never comes off again; the crook is for cattle).
    static bool isGear(const Thing& t);

    // Worth of a piece of gear as the merchants reckon it.
    static unsigned worth(const Thing* t) { return t ? t->price().value() : 0; }

    // Better than what the hero wears in its place; a bow is no weapon for
    // a fighter at close quarters (he sells it).
    bool betterGear(const Thing& t) const;

    // Puts on every carried piece better than the one worn, each once: a
    // bow held in both hands and a shield would take turns for ever.
    void wearBest();

    // A merchant's trade: spare gear sold, then the scroll named (when the
    // wand holds none of its kind), the best piece for each place he can
    // pay for, then healing potions with what is left.
    bool trade(int type, const char* scroll = nullptr);

    bool tradeWith(Thing* merchant, const char* scroll);

    // The last of the merchant's things of type the hero can pay for.
    Thing* onSale(Thing* merchant, int type) const;

    // One thing bought (a click), into the wand when asked.
    bool buy(Thing* item, bool intoWand);

    // What heals among the things one may pick up: the healing potion, the
    // regeneration potion, and food and herbs that do no harm and set no
    // story flag.
    static bool isRemedy(const Thing& t);

    // The remedy to use now: a healing potion first, then regeneration (when
    // it is not already running), then the food that heals most.
    Thing* carriedRemedy() const;

    // ---- brewing
    // The recipe screen's rows for the healing and regeneration potions, as
    // the player reads them: the potion's name and the herbs it lists.
    struct BrewRow {
        int result = 0;
        std::vector<int> herbs;
    };
    std::vector<BrewRow> brewRows_;

    void readRecipes();

    // A herb one of his recipes asks for, while he carries fewer than it
    // takes for a good store of potions.
    bool wantedHerb(int type) const;

    int carried(int type) const;

    // Brews what the recipe screen offers, healing first, clicking the
    // potion's name as the player does.
    void brewPotions();
    long brewed() const { return brewed_; }

    // Herbs of his recipes lying in sight near his way: he walks over,
    // picks them up and brews.
    void gatherHerbs();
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
    void gatherRemedies();

    // Hurt and with no foe beside him, the hero rests (waits) until his
    // wounds have closed, as a careful player would.
    void restIfHurt();

    // Whoever strikes him from afar he goes for, the nearest foe in sight.
    void answerShooter();
    bool answering_ = false;
    long answered_ = 0;
    static constexpr float shooterSight = 10.0f;

    // Badly hurt beside a foe with nothing to drink, the hero steps back to
    // the cell he came from, when it is free and no foe stands beside it,
    // and rests if the foe does not follow.
    bool retreat(Coord from);

    // Out of the level by the way the hero came in, when it is near: he
    // rests on the other side and comes back.
    bool leaveLevel();

    // ---- the Crystal of Return
    Thing* carriedCrystal() const;
    // Uses the crystal; true when it took him home (on a level it does not
    // work from, it stays in his pack).
    bool useCrystal();
    // A hero whose purse has passed fullPurse gold has come through the
    // road with little need of potions and gear, and goes into the cavern's
    // long run with a crystal for the way home.
    bool fetchCrystal();
    // Xaschi's crystal, asked for in her castle.
    bool askCrystal();
    static constexpr unsigned crystalType = 407;
    static constexpr int castleLevel = 37;
    static constexpr int xaschiType = 153;
    static constexpr long fullPurse = 1000;

    // A hostile creature beside the hero: it is fought first.
    Thing* adjacentFoe() const;
    // A foe: hostile and alive, not a chest nor a fixture; withPassed counts
    // those he has left standing too.
    bool isFoe(const Thing& t, bool withPassed) const;
    // One he would fight: a foe he has not passed by (nor, slipping past,
    // stunned).
    bool foeToFight(Thing& t) const;

    // Foes beside the hero.
    int foesBeside() const;
    // The hidden doors and walls of the hero's level still shut, as the map shows them.
    int shutDoors() const;
    // Foes beside the cell c, the hero not counted; withPassed counts
    // those he has left standing too.
    int foesAround(Coord c, bool withPassed) const;
    // The most turns one walk waits for foes to come to him.
    static constexpr int holdLimit = 60;

    // A carried potion of type not yet working, drunk.
    bool drink(int type, int effect);

    bool fightBeside();

    // A scroll in the wand's slot of tier with a charge to spend in a fight
    // (Lightning's are for the obelisks, Stun's for the foes he slips past).
    bool castable(int tier) const;

    // ---- slipping past
    static constexpr unsigned stunScrollType = 403;
    static constexpr int stunTier = 4;
    // Slipping past, this near the goal and badly hurt he makes a run for it.
    static constexpr unsigned runForSteps = 9;
    // A wand this weak (and no gem of Stun's tier to refill it) he spares:
    // he stuns a foe on its way to him from this far, where the spell bites
    // harder than on a foe beside him.
    static constexpr unsigned weakWandCharges = 3;
    static constexpr float stunReach = 3.0f;
    static constexpr int potionOfRecharge = 418;
    // Gems bought with a scroll to refill its pool on the way.
    static constexpr int spareGems = 4;
    static constexpr int potionOfFocus = 414, effectOfFocus = 60, sparePotions = 2;
    // A foe under the Stun forgets whoever struck it, turn after turn: it
    // strikes only when struck.
    static bool stunned(const Thing& t);
    // A stunned foe on c with no free cell beside it to step to.
    bool boxedIn(Coord c) const;
    // Every foe beside him not yet stunned, stunned while the wand has
    // charges for it (a Potion of Recharge drunk when the pool runs dry);
    // false when one is left he could not stun. Sparing a weak wand, with
    // no foe beside him he stuns the nearest coming at him within
    // stunReach.
    bool stunBeside();
    // The nearest creature on his level within reach and in his sight
    // that which(thing) picks.
    template <class Which> Thing* nearestInSight(float reach, Which which) const;

    // Walks until the hero stands within one cell of goal (on goal when
    // exact), fighting what attacks on the way.
    bool walkNear(Coord goal, bool exact);

    // The walkable cell beside goal the route can reach, nearest the hero.
    bool findApproach(Coord goal, Coord& end) const;

    // ---- the ways between the levels
    // Ways out of a level by the level each leads to (first found cell).
    std::map<int, Coord> waysOf(int z) const;

    const std::map<int, Coord>& ways(int z);

    // The levels to pass, in order, from the hero's level to target.
    std::vector<int> levelRoute(int target);

    bool travel(int target);

    // The thing of id while it is still in the world (not carried, not
    // gone): a walk gives the game the hand, and what stood there may have
    // died, been taken or been cleared away.
    Thing* stillThere(std::uint32_t id) const;
    // The hero picks up an item where he stands or beside him: one action,
    // the game then given its hand.
    PickUpAnswer pickUp(Thing* item, bool equip = false);
    // Walks to the lying item of id and picks it up, counting it gathered;
    // false only when the walk fails (an item gone on the way is passed by).
    bool fetch(std::uint32_t id);

    // ---- talking
    Thing* nearest(int type) const;

    // The nearest merchant of any kind within a town's reach, for the
    // merchants of the towns on the land, other than those seen.
    Thing* nearestMerchant(const std::set<std::uint32_t>& seen) const;

    bool talk(int type);

    bool say(const char* text);

    // ---- items and spells
    Thing* nearestItem(int type) const;

    bool take(int type);

    // The tier of the wand slot that holds a Lightning scroll, 0 for none.
    int lightningSlot() const;

    bool castLightning(int type);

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
    // Followed out, he stuns and goes on only with this much left.
    static constexpr unsigned stunLeavePercent = 40;
    // How far off the way out may lie for him to make for it.
    static constexpr float fleeReach = 60.0f;
    // Cells of the land for one cell of the map room's field.
    static constexpr int mapBlock = 52;
    static constexpr long actionBudget = 30000;
    // A rest lasts until the hero is whole again (or 300 turns).
    static constexpr unsigned restTargetPercent = 100;

    // One search from the reachable cell nearest goal; false when the hero
    // cannot get there.
    bool searchToward(Coord goal);

    // The cell the hero can walk to nearest goal (straight line), or the
    // rank-th after it among those that border a wall (modulo the first
    // forty): a fill over the level's walkable cells from his own.
    Coord nearestReachable(Coord goal, int rank = 0) const;

    // The things of type lying on the hero's level.
    std::vector<Thing*> lyingHere(int type) const;

    // The map room's floor is the land drawn small, a quartz on each cave's
    // mark and an amber on Relem's. The hero has walked from Relem to the
    // snake cave: the cave's mark lies from the amber as the cave lies from
    // Relem, one field cell for mapBlock cells of the land. He takes the
    // quartz nearest that place; a wrong one strikes him, and he tries the
    // next nearest.
    bool quartzOnMark();

    // Every item of type on the level that a route reaches, picked up.
    bool gather(int type);

    // ---- the ruins' gem hall
    // Katorai's word, as the page showed it: the wand's order of the gems.
    bool learnHallRule();

    // Rubble the hero may dig: the western gem's column, the eastern gem's
    // row east of it, the western gem's row west of it.
    bool safeToDig(Coord c) const;

    bool rubbleAt(Coord c) const;

    // A route over the hall's floor that crosses rubble only where it is
    // safe to dig (breadth first: the hall is small).
    bool hallRoute(Coord goal, Path& out) const;

    // Both gems of the hall, as far as the safe rubble leads.
    bool digHall();

    // A carried gem of type put into the wand: its charges feed the scrolls
    // of its tier.
    bool chargeWand(int type);

    bool openChest(int type);

    // The gems the hero carries.
    std::vector<Thing*> carriedGems() const;

    bool gemRing();

    bool leave();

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
    bool fleeing_ = false, leaving_ = false, dashing_ = false, slipping_ = false, ringLaid_ = false;
    bool sparing_ = false;  // slipping past with a weak wand
    long stunsCast_ = 0, stunsLanded_ = 0;
    FightNote fight_;
    long drinks_ = 0;
    long meals_ = 0;
    long rests_ = 0;
    long retreats_ = 0;
    long pickedUp_ = 0;
    int searches_ = 0;
    std::set<std::uint32_t> passedBy_;
    bool wantTalk_ = false;
    Coord heldDoor_{-1, -1, -1};  // the cell a search of his opened a hidden door from
    std::map<int, std::map<int, Coord>> waysCache_;
};

} // namespace playthrough
