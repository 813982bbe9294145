#pragma once
// What people tell the hero of the war: the battles that have reached them,
// the council's overview, a guard's report on his city and the reports of
// the expeditions. Each report is built from the live groups, the quest
// flags and the event log when it is asked for, and returned as the new
// text of the conversation's text box; nothing when the box keeps its text
// (the report's group does not exist).
#include <optional>
#include <string>

class Game;
class Group;
class GroupTable;
class Thing;

// The battles known at the speaker's place, one line each, a place told
// once and a line written once; "Nothing new" when none is known.
std::optional<std::string> showBattleNews(const Game& game, const Thing& speaker);
// The enemies, the sultanate, and how Relem and the other cities hold out.
std::optional<std::string> showSituationReport(const Game& game);
// A guard on his city (the guards' own groups stand for it): its strength
// and the nearest enemy activity.
std::optional<std::string> showGuardSituation(int group, GroupTable& table);
// An expedition on its march and its strength; Sarbeth's also on her.
std::optional<std::string> showExpeditionReport(int group, const GroupTable& table, const Game& game);
// The knights' expedition: its march, how far its castle is, its strength.
std::optional<std::string> showPaladinaExpeditionReport(int group, const GroupTable& table, const Game& game);

// The strength sentences of the reports, for strength levels 0 to 4 (a city
// at level 0 has fallen and is not asked about). Each appends one line.
void writeCityStatus(const Group& city, int level, std::string& out);
void writeOwnStrength(int level, std::string& out);
void writeGuardStrength(int level, std::string& out);
