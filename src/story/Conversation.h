#pragma once
// The conversation interpreter: shows one node of a person's script at a
// time and carries out the node's command. A script is the text function
// of the person's type (node index, part): part 1 the text, 2 the command,
// 3 its argument, 4/5 to 16/17 the options and their target nodes. Node 0
// and node 1 are the same node (index 0); -1 ends the conversation; -2
// marks an option cell without an option; -3 asks for the teleport list.
//
// The interpreter works on a page, what the conversation dialog is to show
// next, so that every script runs headless; the conversation screen writes
// the page into the dialog's cells. Script texts are data: a node that is
// missing, a cycle of nodes that choose each other, a random pick on a node
// without options all end the conversation; options that do not fit the six
// cells are left out.
#include "entity/EntityType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Game;

inline constexpr int optionCellCount = 6;
// Texts of this many characters or more take a two-row cell.
inline constexpr std::size_t longOptionLength = 56;
// How many nodes one click may run through (the chosen nodes of choices and
// random picks) before the conversation ends.
inline constexpr int maxConversationDepth = 32;

inline constexpr int nodeLeave = -1;
inline constexpr int nodeNoOption = -2;
inline constexpr int resultTeleport = -3;

// "opt1" to "opt6" for k = 1 to 6, the empty text for any other k.
std::string optionCellName(int k);

enum class OptionCellState {
    cleared,     // an empty label, target -2
    option,      // a one-row button
    longOption,  // a two-row choice cell
    covered,     // the row under a long option, an empty cell
};

struct OptionCell {
    OptionCellState state = OptionCellState::cleared;
    std::string text;
    int target = nodeNoOption;
};

struct ConversationPage {
    // False when nothing is to change (a click on a cell without option).
    bool changed = true;
    // The speaker's type and name for the header; type -1 leaves it.
    int speakerType = -1;
    std::string speakerName;
    // The text box's new text; nothing keeps it.
    std::optional<std::string> text;
    std::array<OptionCell, optionCellCount> cells{};
    // Where the conversation stands: a node (1 or more), 0, -1 (it ends) or
    // -3 (open the teleport list).
    int result = 0;

    // Cell 1 is the first; the next free one, 7 when all are used.
    int nextOptionCell = 1;
    // Every option's target in script order, also those not shown.
    std::vector<int> targets;

    void clearOptions();
    // The option into the next free cell(s); one that does not fit is left
    // out.
    void addOption(const std::string& text, int target);
};

// A click on an option: runs the speaker's script from node. The speaker is
// looked up by id and never kept: one that is gone ends the conversation.
ConversationPage startConversation(Game& game, std::uint32_t speakerId, int node);
// The game screen's start when the hero walks into the speaker.
ConversationPage openConversation(Game& game, std::uint32_t speakerId, int node);
// One node of a given script, for the script checks; the speaker must be in
// the game's world.
ConversationPage runConversation(Game& game, std::uint32_t speakerId, ConversationScript script, int node);

// The Teacher's last words, his only conversation.
extern const char* const teacherFarewellText;
