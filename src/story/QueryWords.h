#pragma once
// The words a conversation node asks about in its argument. A report word
// makes the person say something worked out now (news, directions, the
// council's plan) or makes a trade, and the conversation stays on the node;
// a choice word answers 0 to 3 and picks one of the node's options; any
// other word is a quest flag's name, answering 1 while the flag is set.
// The gift words of "doset" give the hero things or change the speaker.
#include <optional>
#include <string>

class Game;
class Thing;

enum class QueryWordKind {
    flagName,  // in no table: read as a quest flag (an unknown name reads 0)
    report,    // writes a report into the text box
    trade,     // gives or takes items; may write a reminder
    teleport,  // the interpreter opens the teleport list
    choice,    // answers 0 to 3
};

QueryWordKind queryWordKind(const std::string& word);
// Report, trade and teleport words keep the node; they are recognised before
// a node's options are counted.
inline bool keepsNode(QueryWordKind kind)
{
    return kind == QueryWordKind::report || kind == QueryWordKind::trade || kind == QueryWordKind::teleport;
}

// What a handler is given: the session, the person talked to, the hero, the
// node's own text and how many option targets the node has.
struct QueryContext {
    Game& game;
    Thing& speaker;
    Thing& hero;
    const std::string& nodeText;
    int targetCount = 0;
};

// Runs a report or trade word; the answer is the text box's new text, or
// nothing when it keeps what it holds. Other words do nothing.
std::optional<std::string> runReportWord(QueryContext& context, const std::string& word);
// The answer of a choice word, or of a flag name (1 while set); never above
// what the node's target count allows for the graded words.
int choiceAnswer(QueryContext& context, const std::string& word);

// The words of "doset" that give or change something; every other word only
// sets the flag of its name.
bool isGiftWord(const std::string& word);
// Carries out a gift word and then sets the flag of its name (none for
// "yeti_die", which only turns the speaker hostile).
void runGiftWord(Game& game, Thing& speaker, Thing& hero, const std::string& word);

// The texts "crystal" shows.
inline constexpr const char* crystalReadyText = "\nYes, we have a new crystal ready. Voila.";
inline constexpr const char* crystalNotReadyText = "\nNo, sorry. It will take some more time.";
