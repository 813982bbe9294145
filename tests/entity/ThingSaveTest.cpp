// Thing records and container blocks: round trips of a hero with a full
// inventory, a chest with contents and a creature with kit and effects, the
// id counter after a load, and damaged blocks that must fail cleanly.
#include "ThingWorld.h"

#include "core/SaveStream.h"

#include <sstream>
#include <utility>

namespace {

std::string saveText(const ThingContainer& c)
{
    SaveWriter w("unused");
    EXPECT_TRUE(c.save(w));
    return w.text();
}

bool loadText(ThingContainer& into, const std::string& text)
{
    SaveReader r;
    r.loadText(text);
    return into.load(r);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string joinLines(const std::vector<std::string>& l)
{
    std::string s;
    for (const auto& x : l) s += x + "\n";
    return s;
}

} // namespace

class SaveTest : public ThingWorld {};

TEST_F(SaveTest, RoundTripOfHeroChestAndCreature)
{
    Thing* sword = give(hero, 301);
    Thing* scroll = give(hero, 398);
    hero->setEquipped(sword, true);
    hero->setScrollSlot(scroll, true);
    while (hero->inventory()->countUnequipped() < 81) give(hero, 290);
    hero->inventory()->setCharges(3, 7);
    hero->money()->set(1234);
    hero->alarm()->set(-30);
    hero->setSeed(0xfffffff0u);
    hero->setFacingLeft(false);
    hero->nudgeDrawOffset(Coord(1, 0, 0), 3);

    Thing* chest = spawn(490, 1, Coord(7, 8, 0));
    give(chest, 440);
    give(chest, 409);
    Thing* orc = world.things()->create(124, 6);
    orc->setPosition(9, 9, 0);
    orc->setSide(3);
    orc->addEffect(EffectRecord(57, 999999, 100));
    orc->addEffect(EffectRecord(48, 1, 7)); // ended, still saved
    orc->rememberAttacker(hero->id(), 10);
    orc->rememberAttacker(hero->id(), 4);
    orc->setTarget(hero);
    Thing* dead = spawn(61, 1, Coord(1, 1, 0), 7);
    dead->vitality()->setCurrent(0);

    const std::string text = saveText(*world.things());
    ThingContainer loaded;
    ASSERT_TRUE(loadText(loaded, text));
    EXPECT_EQ(loaded.findById(dead->id()), nullptr);
    EXPECT_EQ(saveText(loaded), text);

    Thing* h = loaded.findById(hero->id());
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->facingLeft());
    EXPECT_EQ(h->drawOffset().x, 0.0f);
    EXPECT_EQ(h->alarm()->value(), -30);
    EXPECT_EQ(h->seed(), 0xfffffff0u);
    EXPECT_EQ(h->money()->amount(), 1234u);
    EXPECT_EQ(h->inventory()->countUnequipped(), 81u);
    ASSERT_NE(h->inventory()->slot(1), nullptr);
    EXPECT_EQ(h->inventory()->slot(1)->typeId(), 301u);
    ASSERT_NE(h->inventory()->slot(13), nullptr);
    EXPECT_EQ(h->inventory()->slot(13)->typeId(), 398u);
    EXPECT_EQ(h->inventory()->charges(3), 7u);
    EXPECT_EQ(h->inventory()->slotCount(), 14);

    Thing* c = loaded.findById(chest->id());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->inventory()->size(), 2u);
    Thing* o = loaded.findById(orc->id());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->effects()->size(), 2u);
    EXPECT_TRUE(o->effects()->hasActive(57));
    EXPECT_EQ(o->attackers(), orc->attackers());
    EXPECT_EQ(o->target(), h);
    EXPECT_EQ(o->inventory()->size(), orc->inventory()->size());
    EXPECT_EQ(o->previousPosition(), Coord(0, 0, 0));
}

// A record with effects reads its experience and attackers after them, one
// without in the run of its head: both give the same thing back.
TEST_F(SaveTest, ExperienceAndAttackersReadAlikeWithAndWithoutEffects)
{
    for (bool withEffect : {false, true}) {
        Thing* orc = world.things()->create(124, 6);
        orc->setPosition(3, 4, 0);
        for (int id : {7, 41, 113}) orc->experience()->awardMilestone(id);
        orc->experience()->setMainPriority(skillMagic);
        orc->experience()->cycle = 3;
        orc->rememberAttacker(hero->id(), 12345);
        orc->rememberAttacker(77, 4);
        if (withEffect) orc->addEffect(EffectRecord(57, 20, 100));
        ThingContainer one;
        world.things()->moveTo(orc, &one);
        const std::string text = saveText(one);
        ThingContainer loaded;
        ASSERT_TRUE(loadText(loaded, text)) << withEffect;
        ASSERT_EQ(loaded.size(), 1u);
        const Thing* o = loaded.list()[0].get();
        EXPECT_EQ(o->experience()->reachedMilestones, orc->experience()->reachedMilestones) << withEffect;
        EXPECT_EQ(o->experience()->skillPoints, orc->experience()->skillPoints) << withEffect;
        EXPECT_EQ(o->experience()->priorities, orc->experience()->priorities) << withEffect;
        EXPECT_EQ(o->experience()->cycle, 3) << withEffect;
        EXPECT_EQ(o->attackers(), orc->attackers()) << withEffect;
        EXPECT_EQ(o->effects()->size(), withEffect ? 1u : 0u);
        EXPECT_EQ(saveText(loaded), text) << withEffect;
    }
}

TEST_F(SaveTest, LoadedIdsKeepTheCounterAhead)
{
    ThingContainer c;
    for (int i = 0; i < 8; ++i) c.create(290, 1);
    for (std::uint32_t id = 2; id <= 9; ++id)
        if (id != 2 && id != 5 && id != 9) c.findById(id)->setRemoved(true);
    ThingContainer loaded;
    ASSERT_TRUE(loadText(loaded, saveText(c)));
    EXPECT_EQ(loaded.nextId(), 10u);
    EXPECT_EQ(loaded.create(290, 1)->id(), 11u);
    // Untouched pools save as none and come back on first use.
    EXPECT_FALSE(loaded.poolsUsed());
    EXPECT_EQ(loaded.charges(2), 0u);
}

TEST_F(SaveTest, LoadedThingsAreFoundByIdAndByCell)
{
    // Two on one cell, one on the cell every thing starts on, one below; the
    // first id is not saved, so it is free for the thing the loading
    // container holds already.
    ThingContainer c;
    c.create(290, 1)->setRemoved(true);
    const Coord shared(4, 5, 0);
    for (Coord at : {shared, Coord(0, 0, 0), shared, Coord(6, 6, 1)}) c.create(290, 1)->setPosition(at);
    const std::string text = saveText(c);
    ThingContainer loaded;
    Thing* before = loaded.create(301, 1);
    before->setPosition(shared);
    ASSERT_TRUE(loadText(loaded, text));
    ASSERT_EQ(loaded.size(), 5u);
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        Thing* t = loaded.list()[i].get();
        if (i > 0) {
            EXPECT_EQ(t->id(), c.list()[i]->id());
        }
        EXPECT_EQ(loaded.findById(t->id()), t);
        const CellThings here = loaded.thingsAt(t->position());
        EXPECT_EQ(std::count(here.begin(), here.end(), t), 1);
    }
    // A cell lists its things in the order of the list.
    const CellThings here = loaded.thingsAt(shared);
    EXPECT_EQ(std::vector<Thing*>(here.begin(), here.end()),
              (std::vector<Thing*>{before, loaded.list()[1].get(), loaded.list()[3].get()}));
    EXPECT_EQ(loaded.thingsAt(Coord(0, 0, 0)).size(), 1u);
    EXPECT_TRUE(loaded.scheduleConsistent());
    EXPECT_EQ(loaded.nextId(), c.nextId());
    // A loaded thing that moves leaves its cell.
    loaded.list()[4]->setPosition(shared);
    EXPECT_TRUE(loaded.thingsAt(Coord(6, 6, 1)).empty());
    EXPECT_EQ(loaded.thingsAt(shared).size(), 4u);
}

TEST_F(SaveTest, SlotTableOfEighteen)
{
    Thing* sword = give(hero, 301);
    Thing* scroll = give(hero, 402); // tier 6: slot 17
    hero->setEquipped(sword, true);
    hero->setScrollSlot(scroll, true);
    const std::vector<std::string> l = lines(saveText(*hero->inventory()));
    // The block ends with the table: 18 entries, 16 of them 0.
    ASSERT_GE(l.size(), 19u);
    EXPECT_EQ(l[l.size() - 19], "18");
    int zeros = 0;
    for (std::size_t i = l.size() - 18; i < l.size(); ++i) zeros += l[i] == "0";
    EXPECT_EQ(zeros, 16);
    // Read back to the same things in the same slots, and written again as
    // it was.
    const std::string text = saveText(*hero->inventory());
    ThingContainer back;
    ASSERT_TRUE(loadText(back, text));
    ASSERT_EQ(back.slotCount(), 18);
    for (int slot = 0; slot < 18; ++slot) {
        const Thing* was = hero->inventory()->slot(slot);
        const Thing* is = back.slot(slot);
        ASSERT_EQ(was == nullptr, is == nullptr) << slot;
        if (was) {
            EXPECT_EQ(is->id(), was->id()) << slot;
        }
    }
    EXPECT_EQ(saveText(back), text);
}

TEST_F(SaveTest, DamagedBlocksFailCleanly)
{
    Thing* orc = world.things()->create(124, 3);
    give(orc, 301);
    orc->addEffect(EffectRecord(57, 20, 100));
    orc->rememberAttacker(2, 5);
    ThingContainer one;
    world.things()->moveTo(orc, &one);
    const std::vector<std::string> good = lines(saveText(one));
    {
        ThingContainer c;
        ASSERT_TRUE(loadText(c, joinLines(good)));
    }
    auto find = [&](const std::string& v) {
        return std::size_t(std::find(good.begin(), good.end(), v) - good.begin());
    };
    struct Case {
        const char* what;
        std::size_t line;
        std::string value;
    };
    const std::size_t attackersEnd = find("991199");
    // After the record's 30 values, the one effect; after the markers, the
    // sword and the orc's own kit.
    ASSERT_EQ(good[32], "1");
    ASSERT_EQ(good[attackersEnd + 1], "7763432");
    ASSERT_NE(good[attackersEnd + 2], "0");
    const Case cases[] = {
        {"record marker", 1, "5563433"},
        {"end of attackers", attackersEnd, "991198"},
        {"inventory marker", attackersEnd + 1, "7"},
        {"thing count", 0, "4000000000"},
        {"attacker count", attackersEnd - 3, "4000000000"},
        // The counts read with the values before them.
        {"effect count", 32, "4000000000"},
        {"effect count garbled", 32, "1x"},
        {"item count", attackersEnd + 2, "4000000000"},
        {"item count garbled", attackersEnd + 2, "-1"},
        {"type", 2, "0"},
        {"level", 3, "99999999"},
        {"garbage", 5, "x"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> bad = good;
        ASSERT_LT(c.line, bad.size()) << c.what;
        bad[c.line] = c.value;
        ThingContainer into;
        EXPECT_FALSE(loadText(into, joinLines(bad))) << c.what;
    }
    {
        // A record without effects reads its experience and attackers in the
        // run of its head: the same damage there fails the same way, and
        // leaves the stream where a later read sees the failure.
        Thing* calm = world.things()->create(124, 3);
        calm->experience()->awardMilestone(41);
        calm->rememberAttacker(2, 5);
        ThingContainer holder;
        world.things()->moveTo(calm, &holder);
        const std::vector<std::string> plain = lines(saveText(holder));
        ASSERT_EQ(plain[32], "0");
        ASSERT_EQ(plain[33], "117117");
        ASSERT_EQ(plain[34], "1");
        const std::size_t experienceEnd =
            std::size_t(std::find(plain.begin(), plain.end(), "711117") - plain.begin());
        const std::size_t plainAttackersEnd =
            std::size_t(std::find(plain.begin(), plain.end(), "991199") - plain.begin());
        ASSERT_LT(experienceEnd, plainAttackersEnd);
        // The head's values from line 2 on: four at a time from its group
        // index (line 10), goal height, second level and slow turns, the
        // effect count last.
        ASSERT_EQ(plain[10], "0");
        ASSERT_EQ(plain[18], "3");
        const Case plainCases[] = {
            {"group index garbled", 10, "x"},
            {"goal height cut short", 14, "-"},
            {"idle turns garbled", 16, "--1"},
            {"second level beyond", 18, "10001"},
            {"second level garbled", 18, "3x"},
            {"slow turns garbled", 29, "+"},
            {"effect count moved", 32, "1"},
            {"effect count in the head", 32, "4000000000"},
            {"experience marker", 33, "117118"},
            {"milestone count", 34, "4000000000"},
            {"milestone garbled", 35, "4x"},
            {"skill entries", 36, "7"},
            {"skill points beyond", 37, "10000001"},
            {"experience end", experienceEnd, "711118"},
            {"attacker count", experienceEnd + 1, "4000000000"},
            {"attacker count garbled", experienceEnd + 1, "x"},
            {"end of attackers", plainAttackersEnd, "991198"},
            {"inventory marker", plainAttackersEnd + 1, "7"},
            {"item count", plainAttackersEnd + 2, "4000000000"},
        };
        for (const Case& c : plainCases) {
            std::vector<std::string> bad = plain;
            ASSERT_LT(c.line, bad.size()) << c.what;
            bad[c.line] = c.value;
            SaveReader r;
            r.loadText(joinLines(bad));
            ThingContainer into;
            EXPECT_FALSE(into.load(r) && r.good()) << c.what;
        }
        // The same values written the long way read as they are written.
        {
            std::vector<std::string> longWay = plain;
            for (std::size_t line : {10, 13, 19, 29, 32}) longWay[line] = "00" + longWay[line] + " ";
            ThingContainer into;
            ASSERT_TRUE(loadText(into, joinLines(longWay)));
            EXPECT_EQ(saveText(into), joinLines(plain));
        }
        for (std::size_t cut = 2; cut < plainAttackersEnd + 3; ++cut) {
            ThingContainer into;
            EXPECT_FALSE(loadText(into, joinLines(std::vector<std::string>(plain.begin(), plain.begin() + std::ptrdiff_t(cut)))))
                << cut;
        }
    }
    // A cut block, pools other than none or six, slot tables beyond 18.
    std::string text = joinLines(good);
    for (std::size_t cut : {text.size() / 3, text.size() / 2, text.size() - 3}) {
        ThingContainer into;
        EXPECT_FALSE(loadText(into, text.substr(0, cut))) << cut;
    }
    // The block ends with its pool count (0) and slot count (0).
    std::string prefix = joinLines(std::vector<std::string>(good.begin(), good.end() - 2));
    for (const char* p : {"7\n", "100000\n"}) {
        ThingContainer into;
        EXPECT_FALSE(loadText(into, prefix + p + "0\n")) << p;
    }
    // Pools cut or garbled, slot tables beyond 18, cut or garbled (a full
    // table too).
    auto fullTable = [](std::size_t at, const std::string& value, std::size_t entries) {
        std::string t = "0\n18\n";
        for (std::size_t i = 0; i < entries; ++i) t += (i == at ? value : "0") + "\n";
        return t;
    };
    for (const std::string& tail :
         {std::string("0\n19\n"), std::string("6\n1\n2\n3\n"), std::string("6\n1\n2\nx\n4\n5\n6\n0\n"),
          std::string("0\n2\n0\n"), std::string("0\n1\nx\n"), std::string("0\n1\n-1\n"), fullTable(99, "", 17),
          fullTable(0, "x", 18), fullTable(9, "-1", 18), fullTable(17, "4294967296", 18), fullTable(8, "1x", 18)}) {
        ThingContainer into;
        EXPECT_FALSE(loadText(into, prefix + tail)) << tail;
    }
    {
        // A full table of empty slots, one written the long way, leaves the
        // stream where its last entry ends.
        ThingContainer into;
        ASSERT_TRUE(loadText(into, prefix + fullTable(4, "00", 18) + "5\n"));
        EXPECT_EQ(into.slotCount(), 18);
        SaveReader after;
        EXPECT_EQ(after.readValue(), 5);
        EXPECT_TRUE(after.good());
    }
    {
        // Six pools and a table of empty slots read back as written.
        ThingContainer into;
        ASSERT_TRUE(loadText(into, prefix + "6\n1\n2\n3\n4\n5\n6\n3\n0\n0\n0\n"));
        EXPECT_TRUE(into.poolsUsed());
        EXPECT_EQ(into.slotCount(), 3);
        EXPECT_EQ(saveText(into), prefix + "6\n1\n2\n3\n4\n5\n6\n3\n0\n0\n0\n");
    }
    // More things than the load takes from the store at once, damaged in a
    // later run of them: the records read stay held and scheduled, the cut
    // one with them, and what the load took but did not make goes back.
    ThingContainer many;
    for (int i = 0; i < 150; ++i) many.create(290, 1 + i % 5)->setPosition(Coord(i % 40, i / 40, 0));
    const std::string whole = saveText(many);
    {
        ThingContainer into;
        ASSERT_TRUE(loadText(into, whole));
        EXPECT_EQ(saveText(into), whole);
        EXPECT_TRUE(into.scheduleConsistent());
    }
    {
        // The things inside them made from the same blocks, over several
        // takes from the store.
        ThingContainer holding;
        for (int i = 0; i < 150; ++i) {
            Thing* t = holding.create(290, 1);
            for (int held = 0; held < i % 3; ++held) t->inventory()->create(301 + held, 1);
        }
        const std::string text = saveText(holding);
        ThingContainer into;
        ASSERT_TRUE(loadText(into, text));
        EXPECT_EQ(saveText(into), text);
        EXPECT_EQ(into.list()[2]->inventory()->size(), 2u);
        EXPECT_TRUE(into.scheduleConsistent());
    }
    const std::vector<std::string> wholeLines = lines(whole);
    std::vector<std::size_t> records;
    for (std::size_t i = 0; i < wholeLines.size(); ++i)
        if (wholeLines[i] == "5563432") records.push_back(i);
    ASSERT_EQ(records.size(), 150u);
    const std::size_t damaged = 130;
    std::vector<std::string> badType = wholeLines;
    badType[records[damaged] + 1] = "0";
    const std::vector<std::string> cutInside(wholeLines.begin(), wholeLines.begin() + std::ptrdiff_t(records[damaged] + 9));
    for (const auto& bad : {badType, cutInside}) {
        ThingContainer into;
        EXPECT_FALSE(loadText(into, joinLines(bad)));
        ASSERT_EQ(into.size(), damaged + 1);
        for (std::size_t i = 0; i < damaged; ++i) EXPECT_EQ(into.list()[i]->position(), many.list()[i]->position());
        EXPECT_TRUE(into.scheduleConsistent());
        EXPECT_NE(into.create(290, 1), nullptr);
    }
}

namespace {

// Items inside each other, depth of them: depth + 1 container blocks, the
// nesting that a hostile file can repeat without end.
std::string nestedBlock(int depth)
{
    // The block of an item with an empty inventory, split around that
    // inventory ("0" things, "0" pools, "0" slots).
    ThingContainer one;
    one.create(290, 1);
    SaveWriter w("unused");
    EXPECT_TRUE(one.save(w));
    const std::string leaf = w.text();
    const std::string hole = "7763432\n0\n0\n0\n1163432\n";
    const std::size_t at = leaf.find(hole);
    EXPECT_NE(at, std::string::npos);
    const std::string head = leaf.substr(0, at + 8);
    const std::string tail = leaf.substr(at + 14);
    std::string out;
    out.reserve((head.size() + tail.size()) * std::size_t(depth) + 8);
    for (int i = 0; i < depth; ++i) out += head;
    out += "0\n0\n0\n";
    for (int i = 0; i < depth; ++i) out += tail;
    return out;
}

} // namespace

TEST_F(SaveTest, NestingIsBoundedInTheLoadAndTheSave)
{
    // Eight blocks (the world's and seven inventories inside each other) are
    // the most; twenty thousand would run the recursive load out of stack.
    EXPECT_TRUE([] { ThingContainer c; return loadText(c, nestedBlock(7)); }());
    for (int depth : {8, 20000}) {
        ThingContainer c;
        EXPECT_FALSE(loadText(c, nestedBlock(depth))) << depth;
    }
    ThingContainer world;
    // Seven items inside each other: eight blocks.
    Thing* outer = world.create(290, 1);
    for (int i = 1; i < 7; ++i) outer = outer->inventory()->create(290, 1);
    SaveWriter w("unused");
    EXPECT_TRUE(world.save(w));
    outer->inventory()->create(290, 1);
    SaveWriter deeper("unused");
    EXPECT_FALSE(world.save(deeper)) << "a save the load would refuse";
}

namespace {

// The values of one item record by line, after the block's count.
enum RecordLine : std::size_t { levelLine = 3, idLine = 4, secondLevelLine = 18 };

std::vector<std::string> oneItemBlock()
{
    ThingContainer c;
    c.create(290, 3);
    SaveWriter w("unused");
    EXPECT_TRUE(c.save(w));
    return lines(w.text());
}

} // namespace

TEST_F(SaveTest, TheEndOfARecordThatCarriesNothing)
{
    // An item with an empty inventory: after its inventory marker, its item
    // count, the inventory's pools and slots, the end marker and three spare
    // values; then the block's own pools and slots.
    ThingContainer one;
    one.create(290, 1);
    const std::string text = saveText(one);
    const std::string end = "7763432\n0\n0\n0\n1163432\n0\n0\n0\n";
    const std::size_t at = text.find(end);
    ASSERT_NE(at, std::string::npos);
    const std::string head = text.substr(0, at + 8);
    const std::string after = text.substr(at + end.size());
    ASSERT_EQ(after, "0\n0\n");
    struct Case {
        const char* what;
        std::string end;
        bool loads;
        // What the loaded block saves, when other than the text read.
        std::string back;
    };
    const Case cases[] = {
        {"as written", "0\n0\n0\n1163432\n0\n0\n0\n", true, ""},
        {"written the long way", "00\n0\n0\n1163432\n0\n0\n00\n", true, "0\n0\n0\n1163432\n0\n0\n0\n"},
        {"spare values other than 0", "0\n0\n0\n1163432\n4\n0\n9\n", true, "0\n0\n0\n1163432\n0\n0\n0\n"},
        {"six pools", "0\n6\n1\n2\n3\n4\n5\n6\n0\n1163432\n0\n0\n0\n", true, ""},
        {"a table of empty slots", "0\n0\n2\n0\n0\n1163432\n0\n0\n0\n", true, ""},
        {"end marker", "0\n0\n0\n1163433\n0\n0\n0\n", false, ""},
        {"spare value garbled", "0\n0\n0\n1163432\n0\nx\n0\n", false, ""},
        {"slot count beyond", "0\n0\n19\n1163432\n0\n0\n0\n", false, ""},
        {"pools garbled", "0\n7\n0\n1163432\n0\n0\n0\n", false, ""},
    };
    for (const Case& c : cases) {
        SaveReader r;
        r.loadText(head + c.end + after + "5\n");
        ThingContainer into;
        const bool loaded = into.load(r) && r.good();
        EXPECT_EQ(loaded, c.loads) << c.what;
        if (!loaded) continue;
        // The stream is left where the block ends.
        EXPECT_EQ(r.readValue(), 5) << c.what;
        EXPECT_EQ(saveText(into), head + (c.back.empty() ? c.end : c.back) + after) << c.what;
    }
    // Cut anywhere in the end of the record.
    const std::string whole = head + end.substr(8) + after;
    for (std::size_t cut = head.size(); cut < head.size() + end.size() - 8; ++cut) {
        ThingContainer into;
        EXPECT_FALSE(loadText(into, whole.substr(0, cut))) << cut;
    }
}

TEST_F(SaveTest, AnInventoryIsMadeOnlyForWhatIsCarried)
{
    // A thing that never carried anything has no inventory: a read, a slot
    // lookup, its save and the load of its record make none, and each finds
    // what an empty inventory gives. One made and emptied saves the same.
    ThingContainer first;
    Thing* bare = first.create(290, 1);
    const Thing& view = *bare;
    EXPECT_EQ(view.inventory(), &ThingContainer::none());
    EXPECT_EQ(bare->inSlot(ThingContainer::weaponSlot), nullptr);
    EXPECT_EQ(view.inventory()->size(), 0u);
    const std::string text = saveText(first);
    EXPECT_EQ(view.inventory(), &ThingContainer::none());
    ThingContainer back;
    ASSERT_TRUE(loadText(back, text));
    ASSERT_EQ(back.size(), 1u);
    Thing& loaded = *back.list().front();
    EXPECT_EQ(std::as_const(loaded).inventory(), &ThingContainer::none());
    EXPECT_EQ(saveText(back), text);
    // Asked for to change it, it is made, the thing's own.
    ThingContainer* made = loaded.inventory();
    EXPECT_NE(made, &ThingContainer::none());
    EXPECT_EQ(made->owner(), &loaded);
    EXPECT_EQ(made, std::as_const(loaded).inventory());
    made->remove(made->create(440, 1));
    EXPECT_EQ(saveText(back), text);
}

TEST_F(SaveTest, ADeathMakesNoInventoryForWhatCarriedNothing)
{
    // The drops of a death only look into the inventory: a townswoman (no
    // outfit) leaves a corpse without one; the orc who always drops his axe
    // drops it on the ground as before.
    ThingContainer things;
    Thing* bare = things.create(172, 1);
    ASSERT_EQ(std::as_const(*bare).inventory(), &ThingContainer::none());
    Thing* armed = things.create(orc4Type, 1);
    armed->inventory()->create(orcishBattleAxeType, 1);
    for (Thing* t : {bare, armed}) {
        t->vitality()->setCurrent(0);
        t->die();
        EXPECT_TRUE(t->isDead());
    }
    EXPECT_EQ(std::as_const(*bare).inventory(), &ThingContainer::none());
    Thing* dropped = things.findNthOfType(orcishBattleAxeType, 0);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->container(), &things);
}

TEST_F(SaveTest, BoundsOfEveryValueWrittenBack)
{
    const std::vector<std::string> good = oneItemBlock();
    ASSERT_EQ(good[levelLine], "3");
    ASSERT_EQ(good[secondLevelLine], "3");
    struct Case {
        const char* what;
        std::size_t line;
        const char* value;
        bool loads;
    };
    const Case cases[] = {
        {"second level in bounds", secondLevelLine, "10000", true},
        {"second level beyond", secondLevelLine, "10001", false},
        {"first level beyond", levelLine, "10001", false},
        {"highest id", idLine, "2147483647", true},
        {"id that wraps the counter", idLine, "4294967295", false},
        {"id beyond", idLine, "2147483648", false},
        {"id 0 (no thing)", idLine, "0", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> bad = good;
        bad[c.line] = c.value;
        ThingContainer into;
        const bool loaded = loadText(into, joinLines(bad));
        EXPECT_EQ(loaded, c.loads) << c.what;
        if (!loaded) continue;
        // Whatever loads saves, and the saved text loads to the same text.
        const std::string again = saveText(into);
        ThingContainer second;
        EXPECT_TRUE(loadText(second, again)) << c.what;
        EXPECT_EQ(saveText(second), again) << c.what;
    }
}

// The ghost's mark is the step of its square that it stands on, which its
// rule reads as an index: a saved mark beyond the square is damage. Other
// creatures' marks are counters and load whatever they hold.
TEST_F(SaveTest, AGhostsMarkBeyondItsSquareFailsTheLoad)
{
    for (int type : {189, 61}) {
        Thing* t = spawn(type, 2, Coord(3, 3, 0), 4);
        t->setEquipMark(777777);
        ThingContainer one;
        world.things()->moveTo(t, &one);
        const std::vector<std::string> good = lines(saveText(one));
        const std::size_t markLine = std::size_t(std::find(good.begin(), good.end(), "777777") - good.begin());
        ASSERT_LT(markLine, good.size());
        for (const char* mark : {"0", "16", "17", "4294967295"}) {
            std::vector<std::string> text = good;
            text[markLine] = mark;
            ThingContainer into;
            const bool bounded = type == 189 && std::string(mark) != "0" && std::string(mark) != "16";
            EXPECT_EQ(loadText(into, joinLines(text)), !bounded) << type << " mark " << mark;
        }
    }
}

TEST_F(SaveTest, IdsNeitherWrapNorRepeat)
{
    std::vector<std::string> block = oneItemBlock();
    block[idLine] = "2147483647";
    ThingContainer c;
    ASSERT_TRUE(loadText(c, joinLines(block)));
    Thing* next = c.create(290, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_GT(next->id(), 2147483647u);
    EXPECT_EQ(c.findById(1), nullptr);

    // Two records of one id in one block.
    ThingContainer two;
    two.create(290, 1);
    two.create(290, 1);
    std::vector<std::string> l = lines(saveText(two));
    auto secondRecord = std::find(l.begin() + long(idLine), l.end(), "5563432");
    ASSERT_NE(secondRecord, l.end());
    std::string& secondId = *(secondRecord + long(idLine) - 1);
    ASSERT_NE(secondId, l[idLine]);
    secondId = l[idLine];
    ThingContainer into;
    EXPECT_FALSE(loadText(into, joinLines(l)));

    // Ids out of order: all different, they load (and save back as read);
    // one repeated two records later fails.
    ThingContainer three;
    for (int i = 0; i < 3; ++i) three.create(290, 1);
    const std::vector<std::string> threeLines = lines(saveText(three));
    std::vector<std::size_t> idAt;
    for (std::size_t i = 0; i < threeLines.size(); ++i)
        if (threeLines[i] == "5563432") idAt.push_back(i + idLine - 1);
    ASSERT_EQ(idAt.size(), 3u);
    std::vector<std::string> falling = threeLines;
    std::swap(falling[idAt[0]], falling[idAt[2]]);
    {
        ThingContainer c;
        ASSERT_TRUE(loadText(c, joinLines(falling)));
        EXPECT_EQ(saveText(c), joinLines(falling));
    }
    std::vector<std::string> repeatedLater = threeLines;
    repeatedLater[idAt[2]] = repeatedLater[idAt[0]];
    {
        ThingContainer c;
        EXPECT_FALSE(loadText(c, joinLines(repeatedLater)));
    }

    // The same ids in two inventories are fine: ids are per container.
    ThingContainer world;
    world.create(290, 1)->inventory()->create(290, 1);
    world.create(290, 1)->inventory()->create(290, 1);
    ThingContainer loaded;
    EXPECT_TRUE(loadText(loaded, saveText(world)));
}

TEST_F(SaveTest, RecordLayoutIsPinned)
{
    // Every field of the record holds its own value, so two fields swapped
    // alike in the save and the load show here.
    const std::string text = "5563432\n124\n3\n2\n-2\n"  // marker, type, level, id, seed
                             "5\n-6\n7\n8\n9\n10\n"       // position, side, group, goal code
                             "11\n-12\n13\n14\n15\n16\n"  // goal, target, idle turns, equip mark
                             "3\n17\n18\n0\n19\n20\n"     // level again, the four bytes, last kill
                             "30\n22\n23\n-24\n25\n26\n27\n0\n" // hit points, money, alarm, timer, awake
                             "1\n57\n12\n100\n0\n-1\n-1\n0\n"   // effects
                             "117117\n1\n41\n6\n0\n1\n2\n3\n4\n5\n3\n3\n0\n1\n1\n0\n711117\n" // experience
                             "1\n28\n29\n991199\n7763432\n0\n0\n0\n1163432\n0\n0\n0\n";
    ThingContainer c;
    Thing* t = c.create(124, 3);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->id(), 2u);
    t->inventory()->clear();
    t->setSeed(0xfffffffeu);
    t->placeAt(Coord(5, -6, 7));
    t->setSide(8);
    t->setGroupIndex(9);
    t->setGoal(actionStepSouthWest, Coord(11, -12, 13));
    t->setTargetId(14);
    t->setIdleTurns(15);
    t->setEquipMark(16);
    t->setWeaponChangeTurns(17);
    t->setArmourChangeTurns(18);
    t->setAttackedTurns(19);
    t->setLastKillTurn(20);
    t->vitality()->setMaximum(30);
    t->vitality()->setCurrent(22);
    t->money()->set(23);
    t->rememberAttacker(28, 29);
    t->alarm()->set(-24);
    t->actionTimer()->setCountdown(25);
    t->actionTimer()->addSlow(26);
    t->actionTimer()->addHaste(27);
    t->setAwake(0);
    t->effects()->clear();
    t->addEffect(EffectRecord(57, 12, 100));
    Experience* e = t->experience();
    e->reachedMilestones = {41};
    e->skillPoints = {0, 1, 2, 3, 4, 5};
    e->priorities = {skillMagic, skillNone, skillMelee};
    e->cycle = 1;
    e->awardCalls = 0;
    SaveWriter w("unused");
    ASSERT_TRUE(t->save(w));
    EXPECT_EQ(w.text(), text);

    SaveReader r;
    r.loadText(text);
    Thing back;
    ASSERT_TRUE(back.load(r));
    EXPECT_EQ(back.typeId(), 124u);
    EXPECT_EQ(back.baseLevel(), 3u);
    EXPECT_EQ(back.id(), 2u);
    EXPECT_EQ(back.seed(), 0xfffffffeu);
    EXPECT_EQ(back.position(), Coord(5, -6, 7));
    EXPECT_EQ(back.side(), 8u);
    EXPECT_EQ(back.groupIndex(), 9u);
    EXPECT_EQ(back.goalCode(), actionStepSouthWest);
    EXPECT_EQ(back.goal(), Coord(11, -12, 13));
    EXPECT_EQ(back.targetId(), 14u);
    EXPECT_EQ(back.idleTurns(), 15u);
    EXPECT_EQ(back.equipMark(), 16u);
    EXPECT_EQ(back.weaponChangeTurns(), 17u);
    EXPECT_EQ(back.armourChangeTurns(), 18u);
    EXPECT_EQ(back.attackedTurns(), 19u);
    EXPECT_EQ(back.lastKillTurn(), 20u);
    EXPECT_EQ(back.vitality()->maximum(), 30u);
    EXPECT_EQ(back.vitality()->current(), 22u);
    EXPECT_EQ(back.money()->amount(), 23u);
    EXPECT_EQ(back.alarm()->value(), -24);
    EXPECT_EQ(back.actionTimer()->countdown(), 25u);
    EXPECT_EQ(back.actionTimer()->slowTurns(), 26u);
    EXPECT_EQ(back.actionTimer()->hasteTurns(), 27u);
    EXPECT_EQ(back.awake(), 0u);
    ASSERT_EQ(back.effects()->size(), 1u);
    EXPECT_EQ(back.effects()->records().front().turnsLeft, 12u);
    EXPECT_EQ(back.experience()->skillPoints, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(back.experience()->priorities, (std::array<int, 3>{skillMagic, skillNone, skillMelee}));
    EXPECT_EQ(back.experience()->reachedMilestones, (MilestoneSet{41}));
    EXPECT_EQ(back.attackers(), (std::vector<AttackerEntry>{{28, 29}}));
    EXPECT_EQ(back.inventory()->size(), 0u);
}
