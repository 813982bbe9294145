/*
 * Builds the spoken reports on the war: battle news, the state of the cities, and what guards and
 * marching troops say of themselves. Each show function collects its sentences in one string,
 * reading groups, quest flags and events without changing them. Strength levels from the group
 * table pick the sentences through one shared table, so cities, guards and troops are graded on
 * the same scale. Distances and directions are worded by distanceWord and directionWords.
 */
#include "story/NewsReports.h"

#include "core/Direction.h"
#include "entity/Factions.h"
#include "entity/QuestFlagIndex.h"
#include "entity/QuestFlags.h"
#include "entity/Thing.h"
#include "game/EventLog.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "story/Directions.h"
#include "game/GroupIds.h"

#include <set>
#include <tuple>
#include <vector>

namespace {

// One row per strength level: after a city's name, of the speaker's own
// troop, of a city's guard.
struct StrengthSentenceRow {
    // Starts with a space because it follows the city's name. Null at level 0, where the caller
    // words the fall itself.
    const char* city;
    const char* own;
    const char* guard;
};
// The row's position is the strength level, 0 to 4, so the order of rows carries meaning. At level
// 2 Relem's line reads "Relem is struggling."
constexpr StrengthSentenceRow strengthSentences[] = {
    {nullptr, "There aren't many of us left.\n", "We won't hold out much longer.\n"},
    {" won't hold out much longer.\n", "There aren't many of us left.\n", "We won't hold out much longer.\n"},
    {" is struggling.\n", "We've had losses.\n", "We've had losses.\n"},
    {" has suffered slight losses.\n", "We are doing ok.\n", "Our defenses are mostly intact.\n"},
    {" is holding out.\n", "We are still strong.\n", "The guard is at full strength.\n"},
};
constexpr int strengthLevels = int(sizeof strengthSentences / sizeof strengthSentences[0]);

// A level outside the table gives null, and the writers below then add nothing.
const StrengthSentenceRow* strengthRow(int level)
{
    return level >= 0 && level < strengthLevels ? &strengthSentences[level] : nullptr;
}

// The cities of the overview after Relem; Ilon joins them last while the
// sultanate keeps out of the war.
constexpr int reportedCities[] = {kathiresGroup, monainGroup, arramesGroup, nerautaGroup, aureynGroup, iserilGroup};

// Nearer than this an enemy is in the guard's sight and goes unreported;
// beyond the far bound it is no concern of the city.
constexpr float guardQuietBelow = 30.0f;
constexpr float guardReportsUpTo = 100.0f;
// An expedition this near its target holds its position.
constexpr float expeditionHoldsBelow = 8.0f;
// The knights tell where their castle is once this far from it.
constexpr float castleToldBeyond = 20.0f;

// An event may lack one of its groups; faction 0 is named in its place.
std::string factionOf(const Group* g) { return factionName(g ? g->faction : 0); }

std::string battleLine(const EventRecord& e)
{
    std::string line;
    switch (e.kind) {
    case eventBattle:
        line = " Battle at " + std::to_string(e.place.x) + "," + std::to_string(e.place.y) + "," +
               std::to_string(e.place.z) + " between troops of  " + factionOf(e.first) + " and " + factionOf(e.second);
        break;
    case eventDefeated: line = factionOf(e.first) + " defeated " + factionOf(e.second); break;
    case eventWasDefeated: line = factionOf(e.first) + " were defeated by " + factionOf(e.second); break;
    default: line = " --- \n"; break;
    }
    return line + "\n";
}

// "We are holding this position..." or where the group marches.
void writeMarch(const Group& g, const GroupTable& table, const char* holding, std::string& out)
{
    const Group* target = table.byId(g.targetId);
    // The 0 for a missing target is only a filler: the next test catches the null before the
    // distance counts.
    const float d = target ? g.position.distance(target->position) : 0.0f;
    // At 7.9 from the target the troop holds, at 8 it still marches. A distance of 45 would be
    // told as "not far".
    if (!target || d < expeditionHoldsBelow) {
        out += holding;
        return;
    }
    out += "We are moving towards " + target->name + " " + distanceWord(d) + " in the " +
           directionWords(g.position, target->position) + ".\n";
}

} // namespace

// Writes nothing for level 0 or a level outside the table, so a caller that wants a fallen city
// mentioned must handle level 0 itself, as showSituationReport does.
void writeCityStatus(const Group& city, int level, std::string& out)
{
    const StrengthSentenceRow* row = strengthRow(level);
    if (!row || !row->city) return;
    out += city.name + row->city;
}

void writeOwnStrength(int level, std::string& out)
{
    if (const StrengthSentenceRow* row = strengthRow(level)) out += row->own;
}

void writeGuardStrength(int level, std::string& out)
{
    if (const StrengthSentenceRow* row = strengthRow(level)) out += row->guard;
}

// Tells at most one event for each place and never the same line twice. The first in the order
// collectKnownEvents gives wins.
std::optional<std::string> showBattleNews(const Game& game, const Thing& speaker)
{
    std::vector<const EventRecord*> known;
    collectKnownEvents(*game.eventLog(), speaker.position(), game.turn(), known);
    if (known.empty()) return std::string("Nothing new");
    std::set<std::tuple<int, int, int>> places;
    std::set<std::string> lines;
    std::string text;
    for (const EventRecord* e : known) {
        const auto place = std::make_tuple(e->place.x, e->place.y, e->place.z);
        if (places.count(place)) continue;
        std::string line = battleLine(*e);
        // A repeated line is dropped without marking its place. If places A and B yield the same
        // line, B's is skipped, but a later event at B with other words is still told.
        if (!lines.insert(line).second) continue;
        places.insert(place);
        text += line;
    }
    return text;
}

// Goes through the enemies by their quest flags first, then Relem, then the other cities, and
// gathers the fallen ones into one closing sentence. An enemy whose leader is dead is not
// mentioned.
std::optional<std::string> showSituationReport(const Game& game)
{
    const QuestFlags& flags = *game.questFlags();
    const GroupTable& table = *game.groups();
    auto on = [&](int flag) { return flags.at(flag) != 0; };
    std::string text = "Those are our latest reports: \n";
    if (!on(flagBloodtreeDead)) text += " We have the Dyad cult against us.\n";
    if (!on(flagNecromancerDead)) text += " We have the necromancer against us.\n";
    if (!on(flagShamanDead))
        text += on(flagOrcsAggression) ? " We have the orcs against us.\n" : " No activity from the orcs.\n";
    if (!on(flagMageDead))
        text += on(flagMageAggression) ? " We have Alxasar against us.\n" : " Alxasar remains neutral.\n";
    // A copy, because Ilon may be added to it below.
    std::vector<int> cities(std::begin(reportedCities), std::end(reportedCities));
    // Aggression is tested first and wins if both flags are set. Ilon is graded with the cities
    // only when neither is.
    if (on(flagSultanAggression)) {
        text += " We have the Sultanate of Raseth against us.\n";
    } else if (on(flagSultanAssist)) {
        text += " We have the Sultanate of Raseth on our side.\n";
    } else {
        text += " The Sultan remains neutral.\n";
        cities.push_back(ilonGroup);
    }
    text += "\n";
    // Relem is kept out of the city list because its fall has a sentence of its own.
    if (const Group* relem = table.byId(relemGroup)) {
        const int level = table.strengthLevel(relemGroup);
        if (level == 0) text += "Relem has fallen. The castle is under siege.\n";
        else writeCityStatus(*relem, level, text);
    }
    std::vector<const Group*> fallen;
    for (int id : cities) {
        const Group* city = table.byId(id);
        // An empty slot is skipped here, so that it is not counted among the fallen.
        if (!city) continue;
        const int level = table.strengthLevel(id);
        if (level == 0) fallen.push_back(city);
        else writeCityStatus(*city, level, text);
    }
    if (!fallen.empty()) {
        text += "We haven't heard from " + fallen.front()->name;
        // The last name is joined by "and", earlier ones by a comma: three fallen cities read "A,
        // B and C", two read "A and B". With one the loop does not run.
        for (std::size_t i = 1; i < fallen.size(); ++i)
            text += (i + 1 == fallen.size() ? " and " : ", ") + fallen[i]->name;
        text += " in some time.";
        text += " We must assume ";
        text += fallen.size() == 1 ? "it has fallen." : "they have fallen.";
    }
    return text;
}

// Greets the hero for the city, grades its guard and reports the nearest enemy. A guard group is
// first replaced by the city it guards, so that name, strength and distances are the city's; any
// other group is used as it is.
std::optional<std::string> showGuardSituation(int group, GroupTable& table)
{
    if (group == relemGuardGroupA || group == relemGuardGroupB) group = relemGroup;
    else if (group == ilonGuardGroup) group = ilonGroup;
    else if (group == iserilGuardGroup) group = iserilGroup;
    const Group* city = table.byId(group);
    if (!city) return std::nullopt;
    std::string text = "\nWelcome to " + city->name + ".\n";
    if (group == relemGroup) text += " This is the seat of the council of Amris.\n";
    text += "\n";
    writeGuardStrength(table.strengthLevel(group), text);
    text += "\n";
    const Group* enemy = table.nearestHostile(group, false);
    const float d = enemy ? city->position.distance(enemy->position) : 0.0f;
    // The missing enemy is tested first, since its distance of 0 would otherwise pass for one in
    // plain sight. An enemy at 120 gives "no reports", one at 60 is told as "not far", and one at
    // 25 adds nothing.
    if (!enemy || d > guardReportsUpTo) {
        text += "We have no reports of significant enemy activity in the area.";
    } else if (d >= guardQuietBelow) {
        text += "We have reports of " + factionNameSingular(enemy->faction) + " activity " + distanceWord(d) +
                " in the " + directionWords(city->position, enemy->position) + ".\n";
    }
    return text;
}

// Gives the march, then the troop's strength, and for Sarbeth's group whether she still leads it.
// A missing group gives no text.
std::optional<std::string> showExpeditionReport(int group, const GroupTable& table, const Game& game)
{
    const Group* g = table.byId(group);
    if (!g) return std::nullopt;
    std::string text = "\nHello,\n";
    writeMarch(*g, table, "We are holding this position.\n", text);
    writeOwnStrength(table.strengthLevel(group), text);
    if (group == sarbethGroup)
        text += game.questFlags()->at(flagPaladinaDead) ? "\nSarbeth has fallen.\n" : "\nWe are lead by Sarbeth.\n";
    return text;
}

// Like showExpeditionReport, but with its own words for holding a position and the way to the
// castle put before the strength.
std::optional<std::string> showPaladinaExpeditionReport(int group, const GroupTable& table, const Game&)
{
    const Group* g = table.byId(group);
    if (!g) return std::nullopt;
    std::string text = "\nHello,\n";
    writeMarch(*g, table, "We are holding this position. We suspect enemies in the vicinity.\n", text);
    // Without a castle group the line is left out. At exactly 20 it is not told either; at 45 the
    // castle is "not far".
    if (const Group* castle = table.byId(castleGroup)) {
        const float d = g->position.distance(castle->position);
        if (d > castleToldBeyond)
            text += "\nOur castle is " + distanceWord(d) + " in the " + directionWords(g->position, castle->position) +
                    ".\n";
    }
    writeOwnStrength(table.strengthLevel(group), text);
    return text;
}
