// The session: its state, which the main loop reads every frame, the world
// it owns and what only the session keeps (the start sequence, the role and
// avatar, the view and the HUD's last shown values). A fresh Game is cheap
// (state MainMenu, nothing built); the start sequence builds the world.
// Replacing a running session (back to the menu, a new game, a load) assigns
// a freshly constructed one, which releases everything the old one owned.
//
// The session answers the questions its world's things ask (SessionRules,
// SpellRules).
#pragma once

#include "core/Coord.h"
#include "entity/World.h"
#include "game/Combat.h"
#include "game/RegionGrid.h"
#include "game/SessionState.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class Thing;
using ImageHandle = int;

class Game final : public SessionRules, public SpellRules {
public:
    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game(Game&& other) noexcept;
    // Takes over the other session; the world keeps this session's listener.
    Game& operator=(Game&& other) noexcept;

    SessionState state() const { return state_; }
    void setState(SessionState s) { state_ = s; }

    // Choices of the next new game, made on the title screens.
    void setRole(int role) { role_ = role; }
    void setDifficulty(int value);
    void setAvatar(int type);
    int role() const { return role_; }
    int avatar() const { return avatar_; }
    int difficulty() const { return difficulty_; }

    // Begins a new game (empty name) or a load, then runs one step of the
    // start sequence per call while the state is Preparing.
    void start(const std::string& saveName);
    int startStep() const { return startStep_; }
    unsigned startRetries() const { return startRetries_; }
    const std::string& saveName() const { return saveName_; }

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
    MetaMap2* metaMap() { return world_.worldMap(); }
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

    Coord tileSize() const { return tileSize_; }
    Coord viewSize() const { return viewSize_; }
    Coord viewCentre() const { return viewCentre_; }

    // SessionRules.
    void act(int code, Thing* actor, Coord goal) override;
    void skullEvent(Thing& owner, Thing& item, int flag) override;
    bool learnRecipe(int itemType) override;
    // The fire demon's body once united with it, else the avatar's.
    ImageHandle heroImage() const override;

    // SpellRules.
    bool castSpell(Thing* caster, int spellId, int strength, Thing* target) override;
    void hitByEnslavement(Thing& victim, Random& rng, int a, int b) override;
    void tickEffects(EffectList& effects, unsigned dt, Thing& owner) override;
    void drawEffectIcons(const EffectList& effects, Coord pixel) override;

    // ---- actions: what the hero and the creatures do.
    // Carries out the action code for the actor (null: the hero); false when
    // refused or when an area entry, a cast or a portal failed. After a hero
    // action that used a turn the world takes its turn.
    bool perform(int code, Thing* actor, Coord where);
    bool moveCreature(Thing* thing, Coord offset);
    // Queues an attack; false when it cannot be made.
    bool attack(Thing* attacker, Thing* target);
    AttackQueue* attackQueue() { return &attackQueue_; }
    CombatSprites* combatFx() { return &combatFx_; }
    // The HUD cell that the last hero action flashed, and whether in green.
    const std::string& lastFlashCell() const { return lastFlashCell_; }
    bool lastFlashSucceeded() const { return lastFlashSucceeded_; }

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
    Thing* conversationPartner() const;
    Thing* merchant() const;
    RegionGrid* regionGrid() { return &regionGrid_; }

    // ---- the turn step and the world clock.
    void runWorldTurn();
    void checkStoryEnd();
    bool heroIsFemale() const { return avatar_ < 532; }
    const std::deque<int>& terrainHistory() const { return terrainHistory_; }
    void setTerrainHistory(std::deque<int> history) { terrainHistory_ = std::move(history); }
    bool levelChanged() const { return levelChanged_; }
    void setLevelChanged(bool changed) { levelChanged_ = changed; }
    // Passes run by the last world turn.
    int lastPassCount() const { return lastPassCount_; }

    // ---- movement rule helpers.
    int actionCodeToward(Coord offset) const;
    Coord freeStepToward(Coord from, Coord to, Thing* mover, int tries);
    int freeStepCodeToward(Coord from, Coord to, Thing* mover);
    Coord findCellNear(Coord centre, int level) const;
    int ruinDensityAround(Coord centre) const;
    bool nearTown(Coord position) const;
    bool heroNearTown() const;
    void updateVisibility();
    // 2 where the hero sees the view cell (i, j), else 0.
    int viewVisibility(int i, int j) const;

    // ---- spawning.
    Thing* spawnAtTaggedSpot(int type, int level, int z, int tag);
    Thing* spawnThing(int type, int level, Coord position);
    Thing* spawnNear(int type, int level, Coord around, int mode, bool ignoreView);
    void cellOccupancy(Coord position, bool& walkable, Thing*& occupant) const;

private:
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

    AttackQueue attackQueue_;
    CombatSprites combatFx_;
    RegionGrid regionGrid_;
    std::vector<unsigned char> viewVisibility_;
    std::string lastFlashCell_;
    bool lastFlashSucceeded_ = false;
    std::uint32_t conversationPartnerId_ = 0;
    std::uint32_t merchantId_ = 0;
    int lastPassCount_ = 0;

    SessionState state_ = SessionState::MainMenu;
    int startStep_ = 0;
    unsigned startRetries_ = 0;
    std::string saveName_;
    int curtainHeight_ = 0;
    int elapsedMs_ = 0;
    int lastDrawnTurn_ = 0;
    bool levelChanged_ = false;
    int difficulty_ = 1;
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
    int role_ = 0;
    int avatar_ = 0;
    Coord heroPreviousPosition_;
    std::deque<int> terrainHistory_;
    World world_;
};
