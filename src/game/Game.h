// The session: its state, which the main loop reads every frame, the world
// it owns and what only the session keeps (the start sequence, the role and
// avatar, the view and the HUD's last shown values). A fresh Game is cheap
// (state MainMenu, nothing built); the start sequence builds the world.
// Replacing a running session (back to the menu, a new game, a load) assigns
// a freshly constructed one, which releases everything the old one owned.
//
// The session answers the questions its world's things ask (SessionRules,
// SpellRules, CreatureRules: the last through the behaviour rules the
// program gives it). What it builds through the floors above (the overland, the
// sites, the groups) it reaches through the builders the program gives it,
// and it tells the screens through its listener.
#pragma once

#include "core/Coord.h"
#include "entity/ActionCodes.h"
#include "entity/Timers.h"
#include "entity/TypeIds.h"
#include "entity/World.h"
#include "game/BehaviourRules.h"
#include "game/Combat.h"
#include "game/Difficulty.h"
#include "game/EventLog.h"
#include "game/GroupRules.h"
#include "game/GroupTable.h"
#include "game/RecipeBook.h"
#include "game/RegionGrid.h"
#include "game/SequenceMatcher.h"
#include "game/SessionState.h"
#include "map/MetaMap2.h"
#include "map/PathService.h"
#include "map/SimpleMap.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct EffectRecord;
class SaveReader;
class SaveWriter;
class SessionListener;
class StoryStart;
class WorldBuilders;
class Thing;
class ThingContainer;
class ThumbnailPainter;
struct SaveBlockEnd;
using ImageHandle = int;

// The offset of a step action, (0, 0, 0) for every other code.
Coord actionCodeOffset(ActionCode code);

// How a pick-up ended: refused ones change nothing.
enum class PickUpAnswer { taken, refused, unaffordable };

// A world attempt that the start threw away: its seed, the start step that
// refused it and why (the world's faults), for the tools and the tests.
struct FailedAttempt {
    unsigned seed = 0;
    int step = 0;
    std::vector<WorldFault> faults;
};

// The session's own values: everything of a Game that moves over as it is
// when one session takes over another (numbers, texts, the view, the region
// grid, the recipe book), in one piece, so that none can be forgotten. A
// member that points into the world or must be bound again after a move
// belongs in Game itself, where its move assignment mends it. The names keep
// the members' underscore: Game's code reads them as its own.
struct SessionValues {
    SessionState state_ = SessionState::MainMenu;
    int startStep_ = 0;
    unsigned startRetries_ = 0;
    std::vector<FailedAttempt> failedAttempts_;
    std::string saveName_;
    int curtainHeight_ = 0;
    int elapsedMs_ = 0;
    int lastDrawnTurn_ = 0;
    bool levelChanged_ = false;
    bool autoSaving_ = true;
    Difficulty difficulty_;
    int lastShownLevel_ = 0;
    int lastShownGold_ = 0;
    int lastShownHitPoints_ = 0;
    int lastCrystalGiftTurn_ = 0;
    int lastTreasureTurn_ = 0;
    Coord tileSize_;
    Coord viewSize_;
    Coord viewCentre_;
    int conversationNode_ = 0;
    bool mapOpen_ = false;
    unsigned worldSeed_ = 0;
    unsigned requestedSeed_ = 0;
    // The load's seed and difficulty are read once, by the first step 1.
    bool loadValuesRead_ = false;
    int role_ = 0;
    int avatar_ = 0;
    Coord heroPreviousPosition_;
    std::deque<int> terrainHistory_;
    DurationTimer inputDelay_{1000};
    RegionGrid regionGrid_;
    RecipeBook recipeBook_;
    SequenceMatcher sequenceMatcher_;
    std::string lastFlashCell_;
    bool lastFlashSucceeded_ = false;
    int lastPassCount_ = 0;
};

class Game final : public SessionRules, public SpellRules, public CreatureRules, private SessionValues {
public:
    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game(Game&& other) noexcept;
    // Takes over the other session: this one's things are released first,
    // and this session keeps its own listener, builders, story and group
    // rules.
    Game& operator=(Game&& other) noexcept;

    // Set once by the program; they survive replacing the session. Without
    // builders no world can be made, and a start gives up at once; without a
    // story the groups are never made fresh and the story's blocks stay
    // empty (the story installs itself and its group rules together).
    void setBuilders(WorldBuilders* builders) { builders_ = builders; }
    WorldBuilders* builders() const { return builders_; }
    void setStoryStart(StoryStart* story) { storyStart_ = story; }
    StoryStart* storyStart() const { return storyStart_; }
    // Also the listener of the world.
    void setListener(SessionListener* listener);
    // Set once by the program like the builders; without one a save writes
    // no thumbnail (the tools).
    void setThumbnailPainter(ThumbnailPainter* painter) { thumbnails_ = painter; }
    ThumbnailPainter* thumbnailPainter() const { return thumbnails_; }

    SessionState state() const { return state_; }
    void setState(SessionState s) { state_ = s; }

    // Choices of the next new game, made on the title screens.
    void setRole(int role) { role_ = role; }
    void setDifficulty(int value);
    void setAvatar(int type);
    int role() const { return role_; }
    int avatar() const { return avatar_; }
    int difficulty() const { return difficulty_.value(); }
    // How much the level builders add to their content.
    int difficultyBonus() const { return difficulty_.bonus(); }
    // The final score, computed on demand once the game has ended.
    unsigned score() const;

    // Begins a new game (empty name) or a load, then runs one step of the
    // start sequence per call while the state is Preparing.
    void start(const std::string& saveName);
    int startStep() const { return startStep_; }
    // The next step of the start sequence enters play: the world and its
    // groups are built, and no group has made creatures near the hero yet.
    bool entersPlayNext() const;
    unsigned startRetries() const { return startRetries_; }
    // The attempts of the last start that were thrown away, oldest first.
    const std::vector<FailedAttempt>& failedAttempts() const { return failedAttempts_; }
    const std::string& saveName() const { return saveName_; }
    bool loading() const { return !saveName_.empty(); }
    // The world seed of the next new game instead of the clock's, 0 for
    // none; a failed world then goes on with the builders' next seed.
    void setRequestedSeed(unsigned seed) { requestedSeed_ = seed; }
    // World attempts a new game makes before it gives up.
    static constexpr unsigned maxStartAttempts = 20;
    static constexpr const char* startAbandonedText =
        "No world could be created for this game. Please try again.";
    // Where the hero begins: the start glade + (6, 12).
    Coord heroStartCell() const;

    // ---- saving and loading (GameSave.cpp holds the file's layout).
    // Writes the session into the autosave slot or a new numbered slot, then
    // its thumbnail. Each file replaces its older self only once it is whole
    // on disc; the session never changes.
    enum class SaveResult {
        saved,               // the save and its picture
        savedWithOldPicture, // the save; its picture failed, the slot keeps the old one
        savedWithoutPicture, // the save; its picture failed and the slot has none
        failed,              // nothing new: every older save is as it was
    };
    SaveResult saveToSlot(bool autoSave);
    // True when the save is on disc and listed (any but failed).
    bool save(bool autoSave) { return saveToSlot(autoSave) != SaveResult::failed; }
    // The whole save file of the session into out; false when a block
    // cannot be written. With ends, where each block of the file ends.
    bool writeSaveText(SaveWriter& out, std::vector<SaveBlockEnd>* ends = nullptr) const;
    // Reads what follows the seed and difficulty of the file that the start
    // sequence is loading, over the world it has just rebuilt; false on any
    // damage. Then the hero and the Teacher are the loaded ones.
    bool loadRest();
    bool saveThumbnail(const std::string& fileName);
    // Whether a way the hero takes writes the autosave (on by default); a
    // headless run with nowhere to save turns it off.
    void setAutoSaving(bool on) { autoSaving_ = on; }
    static constexpr const char* autoSaveFailedText = "Autosave failed! Game not saved!";
    static constexpr const char* autoSaveOldPictureText = "Game autosaved; its picture could not be updated.";

    // Frame time in milliseconds, once per frame while playing.
    void advanceClock(unsigned elapsedMs);
    bool heroCanAct() const;
    int elapsedMs() const { return elapsedMs_; }

    void invalidateView() { lastDrawnTurn_ = 0; }
    int lastDrawnTurn() const { return lastDrawnTurn_; }
    void setLastDrawnTurn(int turn) { lastDrawnTurn_ = turn; }

    // The world, and the names its parts go by in the session.
    World* world() { return &world_; }
    const World* world() const { return &world_; }
    ThingContainer* things() { return world_.things(); }
    const ThingContainer* things() const { return world_.things(); }
    Thing* player() const { return world_.player(); }
    void setPlayer(Thing* hero) { world_.setPlayer(hero); }
    QuestFlags* questFlags() { return world_.questFlags(); }
    const QuestFlags* questFlags() const { return world_.questFlags(); }
    SideRelations* sideRelations() { return world_.sideRelations(); }
    SoundCueThrottle* soundCues() { return world_.soundCues(); }
    Random* random() { return world_.random(); }
    MetaMap2* worldMap() { return world_.worldMap(); }
    const MetaMap2* worldMap() const { return world_.worldMap(); }
    unsigned turn() const { return world_.turn(); }
    void setTurn(unsigned turn) { world_.setTurn(turn); }
    int worldTime() const { return world_.worldTime(); }
    void setWorldTime(int t) { world_.setWorldTime(t); }
    void rememberPosition(Coord pos) { world_.rememberPosition(pos); }
    bool recentlyVisited(Coord pos) const { return world_.recentlyVisited(pos); }
    bool inSightOnLevel(Coord a, Coord b) const { return world_.inSightOnLevel(a, b); }
    bool isInView(Coord pos) const { return world_.isInView(pos); }

    // A line for the player in the message log.
    void message(const std::string& text);
    unsigned worldSeed() const { return worldSeed_; }
    Coord heroPreviousPosition() const { return heroPreviousPosition_; }
    void setHeroPreviousPosition(Coord pos) { heroPreviousPosition_ = pos; }

    RegionGrid* regionGrid() { return &regionGrid_; }
    const RegionGrid* regionGrid() const { return &regionGrid_; }
    RecipeBook* recipeBook() { return &recipeBook_; }
    const RecipeBook* recipeBook() const { return &recipeBook_; }
    // The typed key sequences, registered as play begins.
    SequenceMatcher* sequenceMatcher() { return &sequenceMatcher_; }
    PathService* pathService() { return &pathService_; }
    SimpleMap* viewVisibility() { return world_.viewMap(); }
    DurationTimer* inputDelay() { return &inputDelay_; }
    // Kinds of the world cells under the hero, sampled every 8th turn;
    // 47 entries in play, oldest first.
    const std::deque<int>& terrainHistory() const { return terrainHistory_; }
    void sampleTerrain(int kind);

    Thing* teacher() const { return teacher_; }
    Thing* merchant() const { return merchant_; }
    void setMerchant(Thing* t) { merchant_ = t; }
    // The person the hero talks to while that person is still in the world
    // and alive, else null: a rule or a conversation may remove the speaker.
    Thing* conversationPartner() const;
    // The partner's id, kept while the conversation lasts even when the
    // partner has left the world: the next step of the conversation ends it.
    std::uint32_t conversationPartnerId() const { return conversationPartnerId_; }
    void setConversationPartner(const Thing* t);
    int conversationNode() const { return conversationNode_; }
    void setConversationNode(int node) { conversationNode_ = node; }
    bool levelChanged() const { return levelChanged_; }
    void setLevelChanged(bool changed) { levelChanged_ = changed; }
    bool mapOpen() const { return mapOpen_; }
    void setMapOpen(bool open) { mapOpen_ = open; }
    int curtainHeight() const { return curtainHeight_; }
    void setCurtainHeight(int h) { curtainHeight_ = h; }
    int lastCrystalGiftTurn() const { return lastCrystalGiftTurn_; }
    void setLastCrystalGiftTurn(int t) { lastCrystalGiftTurn_ = t; }
    int lastTreasureTurn() const { return lastTreasureTurn_; }
    void setLastTreasureTurn(int t) { lastTreasureTurn_ = t; }
    int lastShownLevel() const { return lastShownLevel_; }
    int lastShownGold() const { return lastShownGold_; }
    int lastShownHitPoints() const { return lastShownHitPoints_; }
    void setLastShown(int level, int gold, int hitPoints)
    {
        lastShownLevel_ = level;
        lastShownGold_ = gold;
        lastShownHitPoints_ = hitPoints;
    }

    Coord tileSize() const { return tileSize_; }
    Coord viewSize() const { return viewSize_; }
    Coord viewCentre() const { return viewCentre_; }

    // SessionRules.
    void act(ActionCode code, Thing* actor, Coord goal) override;
    void skullEvent(Thing& owner, Thing& item, int flag) override;
    bool learnRecipe(int itemType) override;
    // The fire demon's body once united with it, else the avatar's.
    ImageHandle heroImage() const override;

    // SpellRules.
    bool castSpell(Thing* caster, int spellId, int strength, Thing* target) override;
    void hitByEnslavement(Thing& victim, Random& rng, int a, int b) override;
    void tickEffects(EffectList& effects, unsigned dt, Thing& owner) override;
    void drawEffectIcons(const EffectList& effects, Coord pixel) override;

    // CreatureRules: through the behaviour rules; without them the rule
    // decides nothing is done (the creature stands still).
    int runBehaviourRule(Thing& creature, Random& rng, BehaviourCode code) override;
    bool anyRules() const override { return behaviourRules_ != nullptr; }
    // Set by the program with the group rules; they follow the session's
    // contents when it is replaced, and may be replaced at any time.
    BehaviourRules* behaviourRules() const { return behaviourRules_; }
    void setBehaviourRules(BehaviourRules* rules) { behaviourRules_ = rules; }

    // ---- actions: what the hero and the creatures do.
    // Carries out the action code for the actor (null: the hero); false when
    // refused or when an area entry, a cast or a portal failed. After a hero
    // action that used a turn the world takes its turn.
    bool perform(ActionCode code, Thing* actor, Coord where);
    bool moveCreature(Thing* thing, Coord offset);
    // Queues an attack; false when it cannot be made.
    bool attack(Thing* attacker, Thing* target);
    AttackQueue* attackQueue() { return &attackQueue_; }
    CombatSprites* combatFx() { return &combatFx_; }
    // The HUD cell that the last hero action flashed, and whether in green.
    const std::string& lastFlashCell() const { return lastFlashCell_; }
    bool lastFlashSucceeded() const { return lastFlashSucceeded_; }
    // The screen forgets the flash once it has shown it.
    void clearLastFlash() { lastFlashCell_.clear(); }

    // ---- bumping, doors and portals.
    bool bump(Coord offset, bool trySideSteps);
    bool takePortal(Thing* thing, Coord portalCell);
    bool mayEnterLevel(Thing* thing, int level);
    // Whether the thing (null: a walker on foot) may enter the cell; with
    // commit it steps there. Cells outside their level are never entered.
    bool canMoveTo(Thing* thing, Coord position, bool commit);
    // Inside the map of its level.
    bool insideLevel(Coord position) const;
    void turnToDebris(Thing* thing);
    void openLootObject(Thing* object);

    // ---- scripted objects and story events.
    // The teacher dies once the hero has left him (at once and silently
    // without tell); his cell becomes a grave.
    void checkTeacherDeath(bool tell);
    // Xaschi's crystal, at most once in 3000 turns; whether it was given.
    bool eventCrystalGift();
    // Cells around a burnt place turn to ruins; the hero may see the smoke.
    bool smokeMessage(Coord centre, int strength);
    // The orcs go to war: the flag and its event in the log, once a game.
    void recordStartEvent();

    // ---- the turn step.
    void runWorldTurn();
    void checkStoryEnd();
    bool heroIsFemale() const { return avatar_ < heroLook10Type; }
    // Passes run by the last world turn.
    int lastPassCount() const { return lastPassCount_; }

    // ---- movement rule helpers.
    ActionCode actionCodeToward(Coord offset) const;
    Coord freeStepToward(Coord from, Coord to, Thing* mover, int tries);
    ActionCode freeStepCodeToward(Coord from, Coord to, Thing* mover);
    Coord findCellNear(Coord centre, int level) const;
    int ruinDensityAround(Coord centre) const;
    // The id of the nearest of the great groups within maxDistance, 0 for
    // none; of two at the same distance the later in their list.
    int nearestListedGroup(Coord position, float maxDistance) const;
    bool nearTown(Coord position) const;
    bool heroNearTown() const;
    // What the hero sees from his cell; explore marks those cells seen on the
    // map (a loaded game's map stays as it was saved).
    void updateVisibility(bool explore = true);

    // ---- the groups (GameGroups.cpp): the table, the event log, the ant
    // colonies' records, and the rules that run them.
    GroupTable* groups() { return &groups_; }
    const GroupTable* groups() const { return &groups_; }
    void addGroup(const Group& group) { groups_.assign(group); }
    EventLog* eventLog() { return &eventLog_; }
    const EventLog* eventLog() const { return &eventLog_; }
    GroupRules* groupRules() const { return groupRules_; }
    void setGroupRules(GroupRules* rules) { groupRules_ = rules; }
    GarrisonBlock* garrisons() const { return garrisons_.get(); }
    void setGarrisons(std::unique_ptr<GarrisonBlock> garrisons);
    // The next step of a cached or newly searched path (budget 400), or zero.
    Coord nextPathStep(Coord from, Coord to);
    // The move code of that step; actionNone when there is none.
    ActionCode pathStepCode(Coord from, Coord to);
    // The path service searches the world map from now on (the start
    // sequence's step; tests that walk by paths).
    void bindPathService();
    // What a world build made, the groups included: a new game and a load
    // of the same seed give the same hash.
    std::uint64_t worldHash() const;

    // ---- inventory and trade: what the hero does with things
    // (InventoryRules.cpp). A thing that leaves one container arrives in
    // exactly one other, or on the ground at its owner's cell.
    // Takes the thing from the source (null: the ground under the hero,
    // else a merchant's goods, paid for); equip puts it on or into its
    // scroll slot.
    PickUpAnswer pickUp(Thing* thing, bool equip, ThingContainer* source);
    // The given thing, or the first item on the hero's cell, from the ground.
    PickUpAnswer takeItem(Thing* thing, bool equip);
    // From the merchant being traded with, placed at mark in the backpack.
    PickUpAnswer buyItem(Thing* thing, int mark, bool equip);
    // The merchant takes the hero's thing and the hero gets its resale value;
    // false when there is no trade or the hero does not carry it.
    bool sellItem(Thing* thing, int mark);
    bool dropItem(Thing* thing, int mark);
    bool equipItem(Thing* thing);
    bool unequipItem(Thing* thing, int mark);
    // A scroll goes into the slot of its tier, a gem is absorbed.
    bool putInWand(Thing* thing);
    bool takeFromWand(Thing* thing, int tier, int mark);
    // Takes the thing out of its equipment or scroll slot (tier 0: an
    // equipment slot); true when the hero still carries it (a full backpack
    // sends it to the ground).
    bool releaseFromSlot(Thing* thing, int tier);
    // Casts the scroll of slot 1..6; always ends sneaking.
    bool castFromSlot(int slot);
    // The merchant being traded with while he is still in the world, else
    // null.
    Thing* tradingMerchant() const;

    // ---- spawning.
    Thing* spawnAtTaggedSpot(int type, int level, int z, int tag);
    Thing* spawnThing(int type, int level, Coord position);
    Thing* spawnNear(int type, int level, Coord around, int mode, bool ignoreView);
    void cellOccupancy(Coord position, bool& walkable, Thing*& occupant) const;

private:
    // What one active record does to its owner this turn (the tick has
    // already lowered its count); the enslavement's part of it.
    void effectTurn(Thing& owner, EffectRecord& record);
    void enslavementTurn(Thing& owner, Random& g);

    // Actions, bumping and the turn step (GameActions.cpp, Bumping.cpp,
    // TurnStep.cpp).
    void flash(const char* cell, bool success);
    bool enterArea(Thing* actor, Coord where);
    bool search(Thing* actor);
    void storyTimers();
    void resolveAttacks();
    void trapRule(Thing* trap);
    void switchFloor(Coord target, unsigned second);
    void debrisDig(Coord target, unsigned groupIndex);
    bool bumpWall(Coord offset, Coord target, unsigned kind, bool trySideSteps);
    bool bumpThing(Thing* t, Coord target);

    // The steps of the start sequence (GameStart.cpp).
    void runStartStep();
    void resetSession();
    void buildWorld();
    void createHero();
    // One population step: the session's and the story's share, then the
    // builders'.
    void populateWorld();
    void enterPlay();
    // A world attempt failed its checks: a load ends, a new game tries the
    // next seed until it has tried too often.
    // step: the start step that refused the attempt.
    void failAttempt(int step);
    void abandonStart();
    bool readLoadHeader(const std::string& name);
    void showStep(const std::string& text);
    SessionListener* listener() const { return listener_; }

    // The blocks of the save file read and write the session directly.
    friend struct GameSaveBlocks;

    WorldBuilders* builders_ = nullptr;
    StoryStart* storyStart_ = nullptr;
    SessionListener* listener_ = nullptr;
    ThumbnailPainter* thumbnails_ = nullptr;
    // Point into things of the world; never owning.
    Thing* teacher_ = nullptr;
    Thing* merchant_ = nullptr;
    // By id: the partner may be gone before the conversation ends.
    std::uint32_t conversationPartnerId_ = 0;
    World world_;
    // Bound to the world's map by the start sequence.
    PathService pathService_;
    bool pathServiceBound_ = false;
    // Refers to things of the world; drained before they are purged.
    AttackQueue attackQueue_;
    CombatSprites combatFx_;
    // The groups; the event log points into the table's slots.
    GroupTable groups_;
    EventLog eventLog_;
    std::unique_ptr<GarrisonBlock> garrisons_;
    GroupRules* groupRules_ = nullptr;
    BehaviourRules* behaviourRules_ = nullptr;
};

// Begins a new game (empty name) or the load of the named save and calls
// Game::start until the start sequence is over: true once play has begun.
// Bounded, so that a sequence that never ends cannot hang the caller.
// beforePlay, when given, sees the session just before it enters play (the
// world dump lists the groups there). It is an argument of this one call,
// read-only, not a hook the session keeps.
bool runStartToPlay(Game& game, const std::string& saveName = "",
                    const std::function<void(const Game&)>& beforePlay = nullptr);
