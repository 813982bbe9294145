// The start sequence: one step per call while the session prepares a new
// game or rebuilds a saved one, so the window keeps drawing its progress
// page. A load rebuilds the world from the saved seed by the same steps,
// which is why every draw below comes from the session's generator in a
// fixed order.
#include "game/Game.h"

#include "core/Random.h"
#include "core/SaveStream.h"
#include "core/Tuning.h"
#include "entity/EntityTypeTable.h"
#include "entity/Experience.h"
#include "entity/FactionIds.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/MessageLog.h"
#include "game/SaveLayout.h"
#include "game/SaveSlots.h"
#include "game/SessionListener.h"
#include "game/StoryStart.h"
#include "game/WorldBuilders.h"
#include "game/TypedSequences.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {

constexpr float safeStartRadius = 15.0f;
// The steps from here on enter play (the last building step is 31).
constexpr int enterPlayStep = 32;

struct RoleKit {
    int weapon;
    std::vector<int> items;
    std::vector<int> recipes;
    int mainSkill;
    unsigned charges[6];
};

const RoleKit* roleKit(int role)
{
    static const RoleKit kits[3] = {
        {crudeSwordType,
         {potionOfHealingType, potionOfStrengthType, scrollOfMagicboltType},
         {potionOfStrengthType, potionOfHealingType, potionOfRegenerationType},
         skillMelee,
         {3, 3, 2, 3, 1, 1}},
        {knifeType,
         {scrollOfMagicboltType, scrollOfFlamegripType},
         {potionOfHealingType, potionOfRegenerationType, potionOfRechargeType, potionOfFocusType},
         skillMagic,
         {7, 6, 4, 3, 2, 3}},
        {shortbowType,
         {scrollOfMagicboltType, scrollOfHoldType},
         {potionOfPrecisionType, potionOfHealingType, potionOfRegenerationType, potionOfStealthType},
         skillRanged,
         {5, 4, 3, 3, 1, 2}},
    };
    return role >= 1 && role <= 3 ? &kits[role - 1] : nullptr;
}

// Milliseconds of a steady clock: the session stays clear of the platform.
unsigned millisecondTicks()
{
    using namespace std::chrono;
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

void Game::start(const std::string& name)
{
    state_ = SessionState::Preparing;
    if (!name.empty() && !readLoadHeader(name)) {
        state_ = SessionState::LoadFailed;
        return;
    }
    if (startStep_ == 0) {
        startStep_ = 1;
        failedAttempts_.clear();
        return;
    }
    if (listener_) listener_->startProgress(3 * startStep_, "");
    runStartStep();
}

bool runStartToPlay(Game& game, const std::string& saveName, const std::function<void(const Game&)>& beforePlay)
{
    game.start(saveName);
    for (int calls = 0; game.state() == SessionState::Preparing && calls < 10000; ++calls) {
        if (beforePlay && game.entersPlayNext()) beforePlay(game);
        game.start("");
    }
    return game.state() == SessionState::Playing;
}

bool Game::entersPlayNext() const
{
    return state_ == SessionState::Preparing && startStep_ >= enterPlayStep;
}

bool Game::readLoadHeader(const std::string& name)
{
    saveName_ = name;
    SaveReader in;
    return in.load(slotFileName(name, SlotFile::save)) && readSaveBlocks(*this, SaveReadPoint::open);
}

void Game::showStep(const std::string& text)
{
    if (listener_) listener_->startProgress(3 * startStep_, text);
}

void Game::runStartStep()
{
    Random& gen = *random();
    switch (startStep_) {
    case 1:
        resetSession();
        if (state_ != SessionState::Preparing) return;
        ++startStep_;
        showStep("Loading Tiles");
        return;
    case 2:
        initTileTypes();
        ++startStep_;
        showStep("Loading Entities");
        return;
    case 3:
        buildTypeTable();
        ++startStep_;
        showStep("Generating world");
        return;
    case 4:
        buildWorld();
        return;
    case 5:
        if (storyStart_) storyStart_->resetGroups(*this);
        *soundCues() = SoundCueThrottle();
        bindPathService();
        *questFlags() = QuestFlags();
        ++startStep_;
        return;
    case 6:
        startStep_ = 20;
        return;
    case 20:
        recipeBook_ = RecipeBook();
        recipeBook_.build(gen);
        ++startStep_;
        showStep("Creating player");
        return;
    case 21:
        createHero();
        if (state_ != SessionState::Preparing) return;
        ++startStep_;
        showStep("Creating armies");
        return;
    case 22:
        if (storyStart_) storyStart_->resetGroups(*this);
        ++startStep_;
        showStep("Creating dungeons");
        return;
    default:
        if (startStep_ >= firstPopulationStep && startStep_ <= lastPopulationStep) populateWorld();
        else enterPlay();
        return;
    }
}

void Game::populateWorld()
{
    Random& gen = *random();
    // The flag decides where the wolves' caves of this step lead.
    if (startStep_ == 24 && gen.chancePercent(75)) world_.setFlag(flagWolfcultConnection);
    // The garrisons are the story's: they dig and fill the colonies' levels.
    if (startStep_ == 27 && storyStart_) storyStart_->buildGarrisons(*this, gen);
    builders_->populate(*this, startStep_, gen, loading());
    if (startStep_++ < lastPopulationStep) return;
    showStep("Starting...");
    // A level builder failed: the world is rebuilt from a new seed.
    if (worldMap()->failed()) failAttempt(lastPopulationStep);
}

void Game::resetSession()
{
    if (!builders_) {
        abandonStart();
        return;
    }
    setTurn(1);
    setWorldTime(1);
    levelChanged_ = false;
    lastDrawnTurn_ = 0;
    *random() = Random();
    worldSeed_ = unsigned(std::time(nullptr)) - millisecondTicks() % 3000u;
    lastShownHitPoints_ = lastShownGold_ = lastShownLevel_ = 0;
    lastTreasureTurn_ = 0;
    if (switchSessionA() != 0) worldSeed_ = unsigned(switchSessionA());
    if (requestedSeed_ != 0) worldSeed_ = requestedSeed_;
    ++startRetries_;
    if (startRetries_ > 5) worldSeed_ = random()->randInt(5) == 1 ? 1172349086u : 1163179959u;
    if (loading()) {
        // Read once: the stream has moved on after the first read, so a
        // second attempt would take other values for seed and difficulty.
        if (loadValuesRead_) {
            state_ = SessionState::LoadFailed;
            return;
        }
        loadValuesRead_ = true;
        if (!readSaveBlocks(*this, SaveReadPoint::seed)) {
            state_ = SessionState::LoadFailed;
            return;
        }
    }
    random()->seed(worldSeed_);
    elapsedMs_ = 0;
    viewSize_ = Coord(19, 17, 0);
    viewCentre_ = Coord(9, 8, 0);
    tileSize_ = Coord(32, 32, 0);
    world_.viewMap()->resize(unsigned(viewSize_.x), unsigned(viewSize_.y));
    teacher_ = merchant_ = nullptr;
    conversationPartnerId_ = 0;
    setPlayer(nullptr);
    things()->clear();
    conversationNode_ = 0;
    inputDelay_ = DurationTimer(75);
    mapOpen_ = false;
    // Play registers the rows again.
    sequenceMatcher_ = SequenceMatcher();
}

void Game::buildWorld()
{
    *worldMap() = MetaMap2();
    regionGrid_ = RegionGrid();
    if (!builders_->generateWorld(*this, regionGrid_, *worldMap(), *random())) {
        // The builders may have said why already.
        if (worldMap()->faults().empty()) worldMap()->fail(WorldFault{"overland", 0, -1, "the world was not accepted"});
        failAttempt(4);
        return;
    }
    ++startStep_;
    showStep("Setting up magic");
}

void Game::failAttempt(int step)
{
    FailedAttempt attempt{worldSeed_, step, worldMap()->faults()};
    if (attempt.faults.empty()) attempt.faults.push_back(WorldFault{"", -1, -1, "the world's failed flag"});
    failedAttempts_.push_back(std::move(attempt));
    if (loading()) {
        // The saved seed gave a world that fails: another seed would not be
        // the saved game's world.
        state_ = SessionState::LoadFailed;
        return;
    }
    if (startRetries_ >= maxStartAttempts) {
        abandonStart();
        return;
    }
    if (requestedSeed_ != 0) requestedSeed_ = builders_->nextWorldSeed(worldSeed_);
    startStep_ = 1;
}

void Game::abandonStart()
{
    std::printf("start given up after %u world attempts\n", startRetries_);
    state_ = SessionState::MainMenu;
    startStep_ = 0;
    startRetries_ = 0;
    if (listener_) listener_->startAbandoned(startAbandonedText);
}

void Game::createHero()
{
    lastCrystalGiftTurn_ = 0;
    lastTreasureTurn_ = 0;
    const int level = difficulty_.heroStartLevel();
    Thing* hero = things()->create(heroType, std::uint32_t(level));
    Thing* teacher = things()->create(teacherType, 1);
    if (!hero || !teacher) {
        // The entity table has no hero (no data): no seed can mend that.
        abandonStart();
        return;
    }
    setPlayer(hero);
    teacher_ = teacher;
    hero->setPosition(heroStartCell());
    Experience& xp = *hero->experience();
    for (int skill : {skillMelee, skillRanged, skillMagic, skillEndurance, skillStealth})
        xp.setSkillPoints(unsigned(skill), 2 * level);
    teacher->setPosition(regionGrid_.startGlade.add(11, 11, 0));

    ThingContainer& pack = *hero->inventory();
    pack.create(bottleOfWaterType, 1);
    pack.create(breadType, 1);
    if (difficulty_.heroGetsFruit()) pack.create(fruitType, 1);
    if (const RoleKit* kit = roleKit(role_)) {
        if (Thing* weapon = pack.create(kit->weapon, 1)) hero->setEquipped(weapon, true);
        for (int item : kit->items)
            pack.create(item, 1);
        for (int recipe : kit->recipes)
            recipeBook_.learn(recipe);
        for (int i = 0; i < 7; ++i)
            xp.addSkillPoint(unsigned(kit->mainSkill));
        for (int i = 0; i < 3; ++i)
            xp.addSkillPoint(unsigned(skillEndurance));
        for (int pool = 0; pool < ThingContainer::poolCount; ++pool)
            pack.addCharges(pool, int(kit->charges[pool]), false);
    }
    xp.setLevelCap(50);
    hero->money()->set(unsigned(difficulty_.heroStartGold()));
    hero->setSide(heroFaction);
    hero->skillsChanged();
    hero->refillHitPoints(false);
    hero->vitality()->refill();
}

void Game::enterPlay()
{
    if (groupRules_) groupRules_->spawnNear(*this, player()->position());
    for (int i = 0; i < 47; ++i)
        terrainHistory_.push_back(noneKind);
    if (loading()) {
        // A load that fails here leaves a half-applied world: the session is
        // thrown away, and the one that asked for the load never saw it.
        if (!loadRest()) {
            state_ = SessionState::LoadFailed;
            return;
        }
    } else {
        Thing* hero = player();
        std::vector<Thing*> hostiles;
        for (const auto& t : things()->list())
            if (t && t.get() != hero && !t->isRemoved() && hero->relation(t.get(), true) == 3 &&
                hero->position().distance(t->position()) <= safeStartRadius)
                hostiles.push_back(t.get());
        for (Thing* t : hostiles)
            t->setRemoved(true);
    }
    Thing* hero = player();
    // The first frame shows what the hero sees where he stands.
    updateVisibility(!loading());
    // After the load: the screens show the loaded avatar.
    if (listener_) listener_->enterPlay(avatar_);
    message("Welcome ...");
    message("Use arrow keys/numpad to move. Move into characters to talk/attack.");
    state_ = SessionState::Playing;
    messageLog().setDirty();
    if (world_.flag(flagTeacherDead)) {
        std::vector<Coord> grave;
        if (const SimpleMap* overland = worldMap()->levelMap(0)) overland->findTagged(2, grave);
        if (!grave.empty()) worldMap()->set(grave.front().x, grave.front().y, 0, graveKind);
    }
    startRetries_ = 0;
    hero->experience()->setLevelCap(50);
    registerTypedSequences(sequenceMatcher_);
    worldMap()->startRecording();
    const Coord p = hero->position();
    std::printf("play begins: state %d, seed %u, hero at (%d, %d, %d)\n", int(state_), worldSeed_, p.x, p.y, p.z);
    // Scripts that drive the program wait for this line.
    std::fflush(stdout);
}
