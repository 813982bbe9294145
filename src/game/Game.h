// The session: its state, which the main loop reads every frame, and
// everything that one game owns. A fresh Game is cheap (state 1, nothing
// built); the start sequence builds the world. Replacing a running session
// (back to the menu, a new game, a load) assigns a freshly constructed one,
// which releases everything the old one owned.
#pragma once

#include "core/Coord.h"
#include "core/Random.h"
#include "core/SoundCueThrottle.h"
#include "entity/Factions.h"
#include "entity/ThingContainer.h"
#include "game/QuestFlags.h"
#include "map/MetaMap2.h"

#include <deque>
#include <string>

class Thing;
using ImageHandle = int;

class Game {
public:
    // Session states.
    enum State : int {
        MainMenu = 1,
        Preparing = 2,
        Playing = 3,
        Ended = 4,
        Curtain = 5,
        PostGame = 6,
        LoadRequested = 7,
        LoadFailed = 8,
        BackToMenu = 9,
    };

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game(Game&& other) noexcept;
    Game& operator=(Game&& other) noexcept;

    int state() const { return state_; }
    void setState(int s) { state_ = s; }

    // Choices of the next new game, made on the title screens.
    void setRole(int role) { role_ = role; }
    void setDifficulty(int value);
    void setAvatar(int type);
    int role() const { return role_; }
    int avatar() const { return avatar_; }
    int difficulty() const { return difficulty_; }

    // Begins a new game (empty name) or a load, then runs one step of the
    // start sequence per call while the state is 2.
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

    // The things of the world on all levels, and the hero among them.
    ThingContainer* things() { return &things_; }
    const ThingContainer* things() const { return &things_; }
    Thing* player() const { return player_; }
    void setPlayer(Thing* hero) { player_ = hero; }

    QuestFlags* questFlags() { return &questFlags_; }
    const QuestFlags* questFlags() const { return &questFlags_; }
    SideRelations* sideRelations() { return &sideRelations_; }
    SoundCueThrottle* soundCues() { return &soundCues_; }
    // The session's generator: everything that must repeat for a world seed.
    Random* random() { return &random_; }
    MetaMap2* worldMap() { return &world_; }
    const MetaMap2* worldMap() const { return &world_; }
    MetaMap2* metaMap() { return &world_; }

    // A line for the player in the message log.
    void message(const std::string& text);
    // The hero's body: the fire demon's once united with it, else the avatar.
    ImageHandle heroImage() const;
    // Both on one level and in sight of each other.
    bool inSightOnLevel(Coord a, Coord b) const;
    // On the hero's level within the view around the hero, and in sight.
    bool isInView(Coord pos) const;

    int turn() const { return turn_; }
    void setTurn(int turn) { turn_ = turn; }
    void setWorldTime(int t) { worldTime_ = t; }
    int worldTime() const { return worldTime_; }
    unsigned worldSeed() const { return worldSeed_; }
    Coord heroPreviousPosition() const { return heroPreviousPosition_; }

    // Places where things died lately (at most 20, oldest first).
    void rememberPosition(Coord pos);
    bool recentlyVisited(Coord pos) const;

    Coord tileSize() const { return tileSize_; }
    Coord viewSize() const { return viewSize_; }
    Coord viewCentre() const { return viewCentre_; }

private:
    // Re-points the members that hold the owning session at this object
    // (after construction and after an assignment moved them over).
    void bindSelf();

    int state_ = MainMenu;
    int startStep_ = 0;
    unsigned startRetries_ = 0;
    std::string saveName_;
    int curtainHeight_ = 0;
    int elapsedMs_ = 0;
    int turn_ = 0;
    int worldTime_ = 0;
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
    std::deque<Coord> recentPositions_;
    std::deque<int> terrainHistory_;
    ThingContainer things_;
    Thing* player_ = nullptr;
    QuestFlags questFlags_;
    MetaMap2 world_;
    SideRelations sideRelations_;
    Random random_;
    SoundCueThrottle soundCues_;
};

// Fills the hooks through which things reach their session (idempotent;
// every Game constructor calls it).
void installSessionLink();
