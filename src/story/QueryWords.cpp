/*
 * Answers the words that conversation nodes ask about. queryWordKind sorts a word by looking it up
 * in the tables; runReportWord then hands it to runReport or runTrade, whose text goes into the
 * text box, while choiceAnswer turns a word into the number of an option and runGiftWord carries
 * out the words of "doset". They meet in the game's quest flags, group table and recipe book and
 * in the hero's inventory, so one word's answer can depend on what an earlier word changed. A new
 * word needs both its table entry and its branch: without the entry it is taken for a flag's name,
 * without the branch it does nothing special.
 */
#include "story/QueryWords.h"

#include "core/Direction.h"
#include "entity/EffectKinds.h"
#include "entity/EffectList.h"
#include "entity/FactionIds.h"
#include "entity/QuestFlags.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "game/RecipeBook.h"
#include "story/Directions.h"
#include "story/NewsReports.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Groups the words name besides the places.
constexpr int necromancerGroupOfDirections = graveyardGroup;

// The table only settles the kind of a word; runReport must have a branch for it. The array's size
// has to match the number of words: a larger size leaves empty entries at the end, and listed
// would then find an empty word here.
constexpr std::array<std::string_view, 19> reportWords = {
    "news", "situation", "directions_main_cities", "directions_minor_cities", "directions_enemies",
    "directions_hermit", "directions_necromancer", "sultan_directions", "alxasar_directions",
    "paladin_directions", "orc_totem_directions", "expedition_situation", "expedition_situation_paladina",
    "guard_situation", "directions_nearest_ingredient", "directions_arrames_ingredient", "mermaid_wyrmroute",
    "council_info", "crystal",
};
// These words keep the conversation on its node. "witch3_tentacle_conversion" also swaps items but
// stands among the choice words, because its answer has to pick an option.
constexpr std::array<std::string_view, 11> tradeWords = {
    "messengerquest_take", "messengerquest_give", "orcquest_conversion", "minequest_conversion",
    "fairy_conversion_fairystar", "fairy_conversion_malachite", "witch3_tongue_conversion",
    "witch3_enslave_conversion", "chocolate_lie", "fulgurite_lie", "cows_give_crook",
};
// A word left out of this table is classed as a flag name, although choiceAnswer tests its own
// words before it looks at the flags.
constexpr std::array<std::string_view, 15> choiceWords = {
    "under_attack", "ruins", "army_status", "sultan_city_status", "fancy1", "fancy2", "enslaved",
    "has_recipe_protection", "has_enslaved_parts", "expedition", "witch3_tentacle_conversion",
    "xaschi_pride", "xaschi_obelisk", "hermit_obelisk", "hermit_4obelisks",
};
// Only isGiftWord looks here. queryWordKind does not know these words and classes them as flag
// names.
constexpr std::array<std::string_view, 5> giftWords = {
    "yeti_die", "orc_totem_told_lie", "kobold_talked", "gift_scroll", "mermaid_accepted",
};

// Compares whole words, case included. The word is wrapped in a view, so the search copies no
// strings.
template <std::size_t N> bool listed(const std::array<std::string_view, N>& words, const std::string& word)
{
    return std::find(words.begin(), words.end(), std::string_view(word)) != words.end();
}

// n counts from 0, so n = 4 asks for a fifth item of the type. The callers take null to mean that
// the hero does not have that many.
Thing* carried(Thing& hero, int type, unsigned n = 0) { return hero.inventory()->findNthOfType(type, n); }
void give(Thing& hero, int type) { hero.createItem(type, 1); }
bool flag(const Game& game, int index) { return game.questFlags()->at(index) != 0; }
void setFlag(Game& game, int index) { game.questFlags()->setAt(index, true); }

// The answer for a strength level 0 to 4 on a node of count targets: the
// grades beyond what the node offers fall back to 1.
int strengthAnswer(int level, int count)
{
    // Levels 0 and 1 share the first option. With three targets level 3 gives 2, but level 4 gives
    // 1: a grade the node lacks drops straight to 1, not to the next lower grade.
    if (level <= 1) return 0;
    if (level == 2) return 1;
    if (level == 3) return count > 2 ? 2 : 1;
    return count > 3 ? 3 : 1;
}

bool anyObeliskDestroyed(const Game& game)
{
    // flagObelisk1Destroyed, the central obelisk, does not count here, so the reward questions
    // stay at 0 while it is the only one down.
    return flag(game, flagObelisk2Destroyed) || flag(game, flagObelisk3Destroyed) || flag(game, flagObelisk4Destroyed)
        || flag(game, flagObelisk5Destroyed);
}

// The once-only reward questions on the obelisks: 1 the first time one is
// down, and the flag remembers it.
int obeliskOnce(Game& game, int index)
{
    // The flag is set only together with the answer 1. Asking while no obelisk is down therefore
    // uses nothing up, and the question can still succeed later. Because asking changes state, a
    // second call answers 0.
    if (flag(game, index) || !anyObeliskDestroyed(game)) return 0;
    setFlag(game, index);
    return 1;
}

std::optional<std::string> wyrmRoute(const GroupTable& table)
{
    // The way is told from the lair to the cave, not from where the speaker stands, so both groups
    // must exist. If either is missing, the text box keeps its text.
    const Group* lair = table.byId(lairGroup);
    const Group* cave = table.byId(snakeCaveGroup);
    if (!lair || !cave) return std::nullopt;
    return "\nThe entrance to the cave the wyrm is resting in should be "
        + distanceWord(lair->position.distance(cave->position)) + " in the "
        + directionWords(lair->position, cave->position)
        + " from the entrance to this cave. It is know as \"Snake Cave\" as far as I know.\n"
          " We don't really know how to reach the wyrm's chamber from there.";
}

std::string councilPlan(const Game& game, const std::string& nodeText)
{
    // The node's own text is repeated first because the returned text replaces what the box holds.
    // Each of the two flags then removes one possible ally from the plan; with both set, only the
    // node's text is left.
    std::string text = "\n" + nodeText + "\n";
    const bool mage = flag(game, flagMageAggression);
    const bool sultan = flag(game, flagSultanAttack);
    if (!mage && !sultan)
        text += "We will try to secure the assistance of the wizard Alxasar and the sultanate of Raseth. The sultan "
                "held your teacher in high regard - maybe sending you there could help.";
    else if (!mage)
        text += "We will try to secure the assistance of the wizard Alxasar.";
    else if (!sultan)
        text += "We will try to secure the assistance of the sultanate of Raseth. The sultan held your teacher in "
                "high regard - maybe sending you there could help.";
    return text;
}

// A trade that needs one item: the reminder when it is missing, else the
// item is taken and done runs.
template <typename Done>
std::optional<std::string> tradeOne(Thing& hero, int item, const char* reminder, Done done)
{
    // Only the first item of the type is taken, and it is marked removed before done runs. The
    // lambdas passed in capture by reference, which holds because done is called before this
    // function returns. Without the item neither the inventory nor a flag changes, so the trade
    // can be tried again.
    Thing* thing = carried(hero, item);
    if (!thing) return std::string(reminder);
    thing->setRemoved(true);
    done();
    return std::nullopt;
}

void growWealth(GroupTable& table, int group, unsigned amount)
{
    // A group that the table does not have is skipped, so the trade still completes and its flag
    // is still set.
    if (Group* g = table.byId(group)) g->wealth += amount;
}

// Returned text is a reminder or a reply for the box; nothing means that the box stays as it is
// and the player learns of the trade from game.message. Wherever an item is required, it is looked
// up before anything is taken or given.
std::optional<std::string> runTrade(QueryContext& c, const std::string& word)
{
    Game& game = c.game;
    Thing& hero = c.hero;
    if (word == "messengerquest_take") {
        Thing* letter = carried(hero, letterForSarbethType);
        // Without the letter the quest stays unfinished: the player gets a message and the box a
        // puzzled reply, but no flag is set.
        if (!letter) {
            game.message("Weren't you supposed to deliver a letter?");
            return std::string("\nYou look a bit confused. Everything alright?\n");
        }
        letter->setRemoved(true);
        setFlag(game, flagMessengerquestFinished);
        game.message("You give the letter to Sarbeth.");
        return std::nullopt;
    }
    if (word == "messengerquest_give") {
        game.message("The knight gives you a letter.");
        give(hero, letterForSarbethType);
        setFlag(game, flagMessengerquestGot);
        std::string text = "\nYou have our gratitude.\nHere is the encrypted letter.\nPlease deliver it to Sarbeth as "
                           "fast as possible.\n\n";
        // Sarbeth's whereabouts are added behind the thanks already in text, so the order of these
        // lines is the order in the box.
        describeLocation(*game.groups(), sarbethGroup, text, true);
        return text;
    }
    // The reward goes to Relem's group as wealth, not to the hero. "minequest_conversion" follows
    // the same pattern with iron ore and Monain.
    if (word == "orcquest_conversion")
        return tradeOne(hero, chiranOreType, "\nThen hurry and bring it to me!", [&] {
            game.message("You give the ore to the knight.");
            setFlag(game, flagOrcquestFinished);
            growWealth(*game.groups(), relemGroup, 500);
        });
    if (word == "minequest_conversion")
        return tradeOne(hero, ironOreType, "\nThen hurry and bring it to me!", [&] {
            game.message("You give the ore to the miner.");
            setFlag(game, flagMinequestFinished);
            growWealth(*game.groups(), monainGroup, 500);
        });
    // No flag is set in either fairy trade, so nothing in this branch stops the hero from trading
    // a second fairystar or malachite.
    if (word == "fairy_conversion_fairystar")
        return tradeOne(hero, fairystarType, "\nThen you should bring it to me!", [&] {
            give(hero, chocolateType);
            game.message("The fairy gives you a piece of chocolate for your fairystar.");
        });
    if (word == "fairy_conversion_malachite")
        return tradeOne(hero, malachiteType, "\nThen you should bring it to me!", [&] {
            give(hero, chocolateType);
            game.message("The fairy gives you a piece of chocolate for your malachite.");
        });
    if (word == "witch3_tongue_conversion") {
        // Antare teaches the recipe whether or not the tongue is there.
        if (Thing* tongue = carried(hero, enslavedTongueType)) tongue->setRemoved(true);
        game.recipeBook()->learn(potionOfProtectionType);
        game.message("You add Antare's recipe to your recipebook.");
        return std::nullopt;
    }
    if (word == "witch3_enslave_conversion") {
        // All three ingredients are found before any is removed, so an incomplete set costs the
        // hero nothing. With only the lichen in hand, the reply names slithercorm and obsidian,
        // one line each.
        Thing* slithercorm = carried(hero, slithercormType);
        Thing* lichen = carried(hero, stingLichenType);
        Thing* obsidian = carried(hero, obsidianType);
        if (!slithercorm || !lichen || !obsidian) {
            std::string text;
            if (!slithercorm) text += "You lack slithercorm. I need it for the potion.\n";
            if (!lichen) text += "Without stinglichen the potion would kill you.\n";
            if (!obsidian) text += "The potion needs obsidian to make it potent enough.\n";
            return text;
        }
        slithercorm->setRemoved(true);
        lichen->setRemoved(true);
        obsidian->setRemoved(true);
        give(hero, removeEnslavementType);
        game.message("Antare gives you a potion.");
        return std::nullopt;
    }
    if (word == "chocolate_lie") {
        // The lie pays at once, but flagLied makes "xaschi_pride" answer 0 while it is set.
        // "fulgurite_lie" and the gift word "orc_totem_told_lie" set the same flag.
        for (int i = 0; i < 4; ++i) give(hero, chocolateType);
        game.message("The fairy gives your some chocolate.");
        setFlag(game, flagFairyBirdQuestion);
        setFlag(game, flagLied);
        return std::nullopt;
    }
    if (word == "fulgurite_lie") {
        give(hero, fulguriteType);
        game.message("The woman gives you a piece of fulgurite.");
        setFlag(game, flagFulguriteQuestion);
        setFlag(game, flagLied);
        return std::nullopt;
    }
    if (word == "cows_give_crook") {
        give(hero, crookType);
        game.message("The peasant gives you a crook.");
        setFlag(game, flagCowsGotCrook);
        return std::nullopt;
    }
    // A word listed in tradeWords without a branch above would end here and leave the box
    // unchanged.
    return std::nullopt;
}

std::optional<std::string> runReport(QueryContext& c, const std::string& word)
{
    Game& game = c.game;
    Thing& speaker = c.speaker;
    // The expedition and guard reports are about the speaker's own group; the other reports take
    // the speaker or a fixed group.
    const int group = int(speaker.groupIndex());
    if (word == "news") return showBattleNews(game, speaker);
    if (word == "situation") return showSituationReport(game);
    if (word == "directions_main_cities") return showMainCities(game, speaker);
    if (word == "directions_minor_cities") {
        // This flag also drives the quest log: the lines on defeating the necromancer and Alxasar
        // need it. It is set whether or not any directions come back, and "directions_enemies"
        // sets it too.
        setFlag(game, flagGotDirections);
        return showMinorCities(game, speaker);
    }
    if (word == "directions_enemies") {
        setFlag(game, flagGotDirections);
        return showEnemyPlaces(game, speaker);
    }
    if (word == "directions_hermit") return showDirectionsToGroup(game, speaker, grottoGroup);
    if (word == "directions_necromancer") return showDirectionsToGroup(game, speaker, necromancerGroupOfDirections);
    if (word == "sultan_directions") return showDirectionsToGroup(game, speaker, ilonGroup);
    if (word == "alxasar_directions") return showDirectionsToGroup(game, speaker, wizardTowerGroup);
    if (word == "paladin_directions") return showDirectionsToGroup(game, speaker, sarbethGroup);
    if (word == "orc_totem_directions") return showDirectionsToGroup(game, speaker, orcTotemGroup);
    if (word == "expedition_situation") return showExpeditionReport(group, *game.groups(), game);
    if (word == "expedition_situation_paladina") return showPaladinaExpeditionReport(group, *game.groups(), game);
    if (word == "guard_situation") return showGuardSituation(group, *game.groups());
    if (word == "directions_nearest_ingredient") return showNearestIngredients(game, speaker);
    if (word == "directions_arrames_ingredient") {
        // The distances are measured from Arrames, wherever the speaker is, so without that group
        // there is nothing to tell.
        const Group* arrames = game.groups()->byId(arramesGroup);
        if (!arrames) return std::nullopt;
        std::string text;
        writeIngredientDirections(text, *game.groups(), arrames->position);
        return text;
    }
    if (word == "mermaid_wyrmroute") return wyrmRoute(*game.groups());
    if (word == "council_info") return councilPlan(game, c.nodeText);
    if (word == "crystal") return std::string(game.eventCrystalGift() ? crystalReadyText : crystalNotReadyText);
    return std::nullopt;
}

int equippedType(Thing& hero, int slot)
{
    // An empty slot gives 0, which lets the caller compare types without testing for null.
    Thing* t = hero.inventory()->slot(slot);
    return t ? int(t->typeId()) : 0;
}

} // namespace

QueryWordKind queryWordKind(const std::string& word)
{
    // The first match wins, and "teleport" has no table because it is a single word. A misspelt
    // word raises no error here; it comes out as a flag name.
    if (word == "teleport") return QueryWordKind::teleport;
    if (listed(reportWords, word)) return QueryWordKind::report;
    if (listed(tradeWords, word)) return QueryWordKind::trade;
    if (listed(choiceWords, word)) return QueryWordKind::choice;
    return QueryWordKind::flagName;
}

std::optional<std::string> runReportWord(QueryContext& context, const std::string& word)
{
    // The kind is worked out again here, so a caller may pass any word: choice words, flag names
    // and "teleport" fall to the default and change nothing.
    switch (queryWordKind(word)) {
    case QueryWordKind::report: return runReport(context, word);
    case QueryWordKind::trade: return runTrade(context, word);
    default: return std::nullopt;
    }
}

// Most answers only read the game, but "witch3_tentacle_conversion", "xaschi_pride" and the two
// once-only obelisk words also change it when they answer 1. Asking one of those twice can give
// two different answers.
int choiceAnswer(QueryContext& c, const std::string& word)
{
    Game& game = c.game;
    Thing& hero = c.hero;
    const int count = c.targetCount;
    if (word == "under_attack") return c.speaker.strongestAttacker() ? 1 : 0;
    if (word == "ruins") {
        // A density of 2 or more is the top grade and needs a third target. Density 5 gives 2 on a
        // node with three targets and 1 on a node with two.
        const int d = game.ruinDensityAround(c.speaker.position());
        if (d <= 0) return 0;
        if (d == 1) return 1;
        return count > 2 ? 2 : 1;
    }
    if (word == "army_status") return strengthAnswer(game.groups()->strengthLevel(int(c.speaker.groupIndex())), count);
    if (word == "sultan_city_status") {
        const int s = game.groups()->strengthLevel(ilonGroup);
        // While Ilon is at level 0 or 1 the turn decides: before turn 9999 the answer is 1, the
        // same as for level 2, and from then on it is 0.
        if (s <= 1) return game.turn() >= 9999 ? 0 : 1;
        return strengthAnswer(s, count);
    }
    if (word == "fancy1") {
        // Weapon and armour are read from slots 1 and 4. Both must be on their lists; a fine blade
        // over plain armour still answers 0.
        const int weapon = equippedType(hero, 1);
        const int armour = equippedType(hero, 4);
        const bool blade = weapon == championBladeType || weapon == knightswordType || weapon == amazonSwordType;
        const bool plate = armour == cuirassType || armour == plateArmorType || armour == blacksteelArmorType;
        return blade && plate ? 1 : 0;
    }
    if (word == "fancy2") return 0;
    if (word == "enslaved") return hero.effects()->hasActive(effectEnslave) ? 1 : 0;
    if (word == "has_recipe_protection") return game.recipeBook()->isKnown(potionOfProtectionType) ? 1 : 0;
    // This is the item that "witch3_tongue_conversion" takes away, so after that trade the answer
    // is 0 unless the hero carries another.
    if (word == "has_enslaved_parts") return carried(hero, enslavedTongueType) ? 1 : 0;
    if (word == "expedition") {
        const int g = int(c.speaker.groupIndex());
        // The test relies on the expeditions having consecutive group numbers. A group of another
        // sort numbered between these two would count as an expedition.
        return g >= amazonsGroup && g <= sultanArmyGroup ? 1 : 0;
    }
    if (word == "witch3_tentacle_conversion") {
        // The five are collected before any is removed. With four tentacles the search for n = 4
        // finds null and the answer is 0, with all four still in the inventory.
        std::array<Thing*, 5> tentacles{};
        for (unsigned n = 0; n < tentacles.size(); ++n)
            if (!(tentacles[n] = carried(hero, tentacleType, n))) return 0;
        for (Thing* t : tentacles) t->setRemoved(true);
        give(hero, fulguriteType);
        game.message("Antare gives you a piece of fulgurite for the tentacles.");
        return 1;
    }
    if (word == "xaschi_pride") {
        // The hero must be at level 21 or higher and must not have lied. The flag is set only on
        // success, so a hero who asks at level 20 can still get the answer 1 later.
        if (flag(game, flagXaschiPride) || flag(game, flagLied) || hero.level() <= 20) return 0;
        setFlag(game, flagXaschiPride);
        return 1;
    }
    if (word == "xaschi_obelisk") return obeliskOnce(game, flagXaschiObelisk);
    if (word == "hermit_obelisk") return obeliskOnce(game, flagHermitObelisk);
    // Unlike the once-only words above this sets no flag, so it goes on answering 1. The central
    // obelisk is not required.
    if (word == "hermit_4obelisks")
        return flag(game, flagObelisk2Destroyed) && flag(game, flagObelisk3Destroyed) && flag(game, flagObelisk4Destroyed)
                && flag(game, flagObelisk5Destroyed)
            ? 1
            : 0;
    // Every word not handled above is looked up by its text, while the other flag reads here go by
    // index.
    return game.questFlags()->get(word) ? 1 : 0;
}

bool isGiftWord(const std::string& word) { return listed(giftWords, word); }

// Apart from "yeti_die", each word ends at the last line, which sets the flag of its name. A word
// without a branch, even one outside giftWords, just sets that flag.
void runGiftWord(Game& game, Thing& speaker, Thing& hero, const std::string& word)
{
    if (word == "yeti_die") {
        speaker.setSide(beastFaction); // the yeti turns on the hero
        return;
    }
    if (word == "orc_totem_told_lie") {
        // Two flags result: the general one for lying here, and the word's own at the end.
        setFlag(game, flagLied);
    } else if (word == "kobold_talked") {
        // The kobold leaves the world at the end of the turn; nothing here
        // touches it again.
        speaker.setRemoved(true);
    } else if (word == "gift_scroll") {
        give(hero, scrollOfBlastType);
    } else if (word == "mermaid_accepted") {
        // Each entry is one item handed over, so tourmaline and obsidian stand twice and the hero
        // receives seven items.
        for (int item : {tourmalineType, tourmalineType, amberType, fulguriteType, malachiteType, obsidianType,
                         obsidianType})
            give(hero, item);
        hero.money()->add(2179);
        game.message("The mermaid gives you some gems and gold.");
    }
    game.questFlags()->set(word, true);
}
