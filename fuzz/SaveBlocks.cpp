/*
 * Takes the text of one save block, loads it, saves what loaded, and does the same with the saved
 * text to see that nothing changes the second time. roundTripFault runs loadAndSave twice;
 * loadAndSave picks an object for the block and hands it to one template that asks only for load
 * and save, which the small wrapper structs supply where a block needs its own. Groups and
 * garrisons load into static objects that are put back before each use, so two threads must not
 * run this at once. The type table has to be built first: seedRecords sees to that itself, while
 * other callers run prepareSaveBlocks.
 */
#include "SaveBlocks.h"

#include "core/SaveStream.h"
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "entity/QuestFlags.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"
#include "story/Garrison.h"
#include "story/QuestLog.h"

#include <cstdlib>
#include <memory>

namespace {

// Gives the same handle for any name, so the type table gets its pictures without opening an image
// file.
ImageHandle noPicture(const std::string&) { return 1; }

// The answer of load alone decides whether the text counts as refused. Only a full success writes
// to saved, and the block is not put back here after a failed load, so the caller must drop or
// restore it.
template <typename Block>
LoadOutcome loadAndSaveInto(Block& block, const std::string& text, std::string& saved)
{
    SaveReader in;
    in.loadText(text);
    if (!block.load(in)) return LoadOutcome::refused;
    SaveWriter out("unused");
    if (!block.save(out)) return LoadOutcome::unsaveable;
    saved = out.text();
    return LoadOutcome::saved;
}

// The quest flags save without an answer: they always can.
struct QuestFlagBlock {
    QuestFlags flags;
    bool load(SaveReader& in) { return flags.load(in); }
    bool save(SaveWriter& out) const
    {
        flags.save(out);
        return true;
    }
};

// The quest log keeps nothing but its tag: what loads saves as the tag and
// two zeros.
struct QuestLogBlock {
    bool load(SaveReader& in) { return questLogLoad(in); }
    bool save(SaveWriter& out) const { return questLogSave(out); }
};

// The groups a rebuilt world holds, over which a load lays the saved values.
struct GroupBlock {
    GroupTable table;
    GroupBlock()
    {
        table.reset(nullptr);
        // seedRecords looks up 270 without a null check and takes the back of its members, so that
        // id and at least one member have to stay.
        for (int id : {1, 20, 218, 270, 281, 285}) {
            Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
            g.id = id;
            g.addMember(13, 2, 0, 15);
            g.addOffer(13, 300, 2, 0, 15);
            table.assign(g);
        }
    }
    bool load(SaveReader& in) { return table.load(in); }
    bool save(SaveWriter& out) const
    {
        table.save(out);
        return true;
    }
};

// The colonies need a world with an overland and their groups; their levels
// are small diamond caves, drawn again only for a seed the block changes.
// Made once a run (a world each input would cost more than everything else
// the fuzzer does): each load begins from the record as it was made, its
// world, groups and records put back from copies taken when it was made.
struct GarrisonBlockRecord {
    Game game;
    std::unique_ptr<GarrisonSet> set;
    MetaMap2 madeWorld;
    GroupTable madeGroups;
    std::unique_ptr<GarrisonSet> madeSet;
    GarrisonBlockRecord()
    {
        game.worldMap()->levelMap(0)->resize(64, 64);
        game.worldMap()->levelMap(0)->fill(4);
        game.groups()->reset(&game);
        // Three runs of four ids, each run 6 above the last: 217 to 220, 223 to 226 and 229 to
        // 232. The groups must be there before the GarrisonSet is built over them.
        for (int id : {217, 218, 219, 220, 223, 224, 225, 226, 229, 230, 231, 232}) {
            Group g(0, 0, 0, 0, 5, 25.0f, 30.0f);
            g.id = id;
            game.addGroup(g);
        }
        // A fixed seed makes the same colonies in every run, so an input that failed once can be
        // replayed.
        game.random()->seed(7);
        set = std::make_unique<GarrisonSet>(game, *game.random());
        // The copies are taken after the set is built, because building it changes the levels and
        // the groups too; earlier copies would put back a world without its colonies.
        madeWorld = *game.worldMap();
        madeGroups = *game.groups();
        madeSet = std::make_unique<GarrisonSet>(*set);
    }
    void restore()
    {
        *game.worldMap() = madeWorld;
        *game.groups() = madeGroups;
        *set = *madeSet;
    }
    bool load(SaveReader& in) { return set->load(in); }
    bool save(SaveWriter& out) const { return set->save(out); }
};

// The record is shared: each call undoes what the holder of an earlier reference did to it.
GarrisonBlockRecord& freshGarrisons()
{
    static GarrisonBlockRecord record;
    record.restore();
    return record;
}

// A table of 286 slots made for each load would cost more than the load:
// one is kept for the run and each load begins from the table as made.
GroupBlock& freshGroups()
{
    // Nothing loads into this one, so whatever a load leaves in the other, even a refused one, is
    // overwritten at the next call.
    static const GroupBlock made;
    static GroupBlock block;
    block.table = made.table;
    return block;
}

// The answer of save is not looked at; seedRecords passes only objects built here.
template <typename Block>
std::string textOf(const Block& block)
{
    SaveWriter out("unused");
    block.save(out);
    return out.text();
}

} // namespace

const char* saveBlockName(SaveBlock block)
{
    switch (block) {
    case SaveBlock::container: return "container";
    case SaveBlock::thing: return "thing";
    case SaveBlock::experience: return "experience";
    case SaveBlock::effects: return "effects";
    case SaveBlock::questFlags: return "questflags";
    case SaveBlock::groups: return "groups";
    case SaveBlock::garrisons: return "garrisons";
    case SaveBlock::questLog: return "questlog";
    case SaveBlock::count: break;
    }
    return "unknown";
}

// May be called repeatedly: a table that is already built stays. The loader is set before the
// build so that the build can use it.
void prepareSaveBlocks()
{
    if (typeTableBuilt()) return;
    setTypeImageLoader(&noPicture);
    buildTypeTable();
}

LoadOutcome loadAndSave(SaveBlock block, const std::string& text, std::string& saved)
{
    switch (block) {
    case SaveBlock::container: {
        ThingContainer c;
        return loadAndSaveInto(c, text, saved);
    }
    case SaveBlock::thing: {
        auto t = std::make_unique<Thing>();
        return loadAndSaveInto(*t, text, saved);
    }
    case SaveBlock::experience: {
        Experience e;
        return loadAndSaveInto(e, text, saved);
    }
    case SaveBlock::effects: {
        EffectList l;
        return loadAndSaveInto(l, text, saved);
    }
    case SaveBlock::questFlags: {
        QuestFlagBlock f;
        return loadAndSaveInto(f, text, saved);
    }
    case SaveBlock::groups: return loadAndSaveInto(freshGroups(), text, saved);
    case SaveBlock::garrisons: return loadAndSaveInto(freshGarrisons(), text, saved);
    case SaveBlock::questLog: {
        QuestLogBlock q;
        return loadAndSaveInto(q, text, saved);
    }
    case SaveBlock::count: break;
    }
    // Reached for count, which is no block; roundTripFault takes a refusal as no fault.
    return LoadOutcome::refused;
}

// The input is not compared with the first saved text, since a load may drop or normalise values;
// only the saved text must come back unchanged. A quest log with 7 in a reserved place, if it
// loads, saves a 0 there, and that 0 must then stay.
std::string roundTripFault(SaveBlock block, const std::string& text)
{
    std::string first;
    LoadOutcome o = loadAndSave(block, text, first);
    if (o == LoadOutcome::refused) return std::string();
    if (o == LoadOutcome::unsaveable) return "loads but does not save";
    std::string second;
    // This load starts from a new or restored object, so nothing left by the first load can help
    // it pass.
    o = loadAndSave(block, first, second);
    if (o == LoadOutcome::refused) return "saves what it cannot load again";
    if (o == LoadOutcome::unsaveable) return "the saved text loads but does not save";
    if (second != first) return "the saved text loads and saves differently";
    return std::string();
}

std::vector<SeedRecord> seedRecords()
{
    prepareSaveBlocks();
    std::vector<SeedRecord> seeds;
    auto add = [&](SaveBlock b, const std::string& name, const std::string& text) {
        seeds.push_back({b, name, text});
    };

    Game game;
    ThingContainer& world = *game.things();
    Thing* hero = world.create(heroType, 5);
    hero->inventory()->clear();
    game.setPlayer(hero);
    hero->setSide(1);
    hero->setPosition(20, 20, 0);
    Thing* sword = hero->inventory()->create(301, 2);
    Thing* scroll = hero->inventory()->create(398, 1);
    hero->setEquipped(sword, true);
    hero->setScrollSlot(scroll, true);
    hero->inventory()->create(290, 1);
    hero->inventory()->setCharges(3, 7);
    hero->money()->set(1234);
    hero->alarm()->set(-30);
    // This is 4294967280, above the largest signed 32-bit value, so the seed covers numbers that
    // need the unsigned range.
    hero->setSeed(0xfffffff0u);
    hero->experience()->awardMilestone(41);
    hero->experience()->setMainPriority(skillMagic);
    hero->experience()->setThirdPriority(skillMelee);

    Thing* chest = world.create(490, 1);
    chest->inventory()->clear();
    chest->setPosition(7, 8, 0);
    chest->inventory()->create(440, 1);
    chest->inventory()->create(409, 3);

    Thing* orc = world.create(124, 6);
    orc->setPosition(9, 9, 0);
    orc->setSide(3);
    orc->addEffect(EffectRecord(57, 999999, 100));
    orc->addEffect(48, 1, -5, 3, 4, -2, 1); // ended, still saved
    // The same attacker is given twice, so the record also goes through the case of an id already
    // remembered.
    orc->rememberAttacker(hero->id(), 10);
    orc->rememberAttacker(hero->id(), 4);
    orc->setTarget(hero);

    // Items inside items, as deep as the game nests them.
    Thing* bag = world.create(290, 1);
    bag->inventory()->create(290, 1)->inventory()->create(290, 1);

    // textOf writes the state at the moment of the call, so the things are finished before any
    // text is taken.
    add(SaveBlock::container, "world", textOf(world));
    add(SaveBlock::container, "inventory", textOf(*hero->inventory()));
    add(SaveBlock::container, "empty", "0\n0\n0\n");
    add(SaveBlock::thing, "hero", textOf(*hero));
    add(SaveBlock::thing, "orc", textOf(*orc));
    add(SaveBlock::experience, "hero", textOf(*hero->experience()));
    add(SaveBlock::experience, "new", textOf(Experience()));
    add(SaveBlock::effects, "orc", textOf(*orc->effects()));
    add(SaveBlock::effects, "none", "0\n");

    QuestFlags flags;
    // The first and the last flag are set as well as one between, to cover both ends of the range.
    flags.setAt(0, true);
    flags.setAt(7, true);
    flags.setAt(QuestFlags::count - 1, true);
    add(SaveBlock::questFlags, "some", textOf(QuestFlagBlock{flags}));

    GroupBlock groups;
    Group* army = groups.table.byId(270);
    army->position = Coord(-1, 40, 0);
    army->destination = Coord(3, 4, 0);
    // The largest 32-bit unsigned value, next to a position with a negative coordinate: both are
    // edges for reading numbers.
    army->wealth = 4294967295u;
    // Done before the loop adds members, so back() is still the one from the constructor of
    // GroupBlock.
    army->members.back().lastPosition = Coord(7, 8, 0);
    for (int i = 0; i < 4; ++i) army->addMember(124, 5 + i, 0, 3);
    add(SaveBlock::groups, "world", textOf(groups));
    add(SaveBlock::groups, "none", "19841618\n0\n19841648\n");
    add(SaveBlock::garrisons, "colonies", textOf(freshGarrisons()));
    add(SaveBlock::questLog, "written", textOf(QuestLogBlock()));
    add(SaveBlock::questLog, "reserved", "12110\n7\n4294967295\n");
    return seeds;
}
