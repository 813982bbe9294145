/*
 * Turns one click in a talk into a finished ConversationPage. startConversation finds the speaker,
 * answers the teacher's special case and fetches the script; runConversation checks who is present
 * and hands everything to runNode. That function fills the page from one node and calls itself
 * when the node's command picks another. The page is shared by reference along this chain, so a
 * later node overwrites what an earlier one wrote. Its targets list serves the picks and is empty
 * again when the page is returned.
 */
#include "story/Conversation.h"

#include "core/Random.h"
#include "entity/QuestFlags.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "story/QueryWords.h"

#include <cctype>
#include <climits>

const char* const teacherFarewellText =
    "\nAh, my most promising student. How good to see you one last time. The others - your fellow apprentices - "
    "something took control of them. This cult ...they must be behind it all. I didn't see it coming. Xaschi, the "
    "fairies ... you must speak to them. Behind the house, to the north ... the fairy ring! Go there.\n\n ... with "
    "these last words your teacher passes away.";

namespace {

// A target as the script writes it: blanks, an optional sign, digits; no
// digits read as 0. Values beyond an int are no node and end there.
int readTarget(const std::string& text)
{
    // Reading stops at the first character that does not fit, so " 12x" gives 12.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so that a long run of digits cannot overflow the wider type
        // either. 2147483648 is caught at its last digit, and a minus sign makes no difference.
        if (value > INT_MAX) return nodeLeave;
    }
    return int(negative ? -value : value);
}

// Bundles what stays the same from node to node. It holds references, so it must not outlive the
// runConversation call that makes it.
struct Run {
    Game& game;
    Thing& speaker;
    Thing& hero;
    ConversationScript script;
    ConversationPage& page;
};

// The conversation ends here; the player still has a way out when this is
// the opening node, whose result nobody reads.
int endHere(ConversationPage& page)
{
    page.clearOptions();
    page.addOption("Leave", nodeLeave);
    return nodeLeave;
}

// Returns the node where the talk comes to rest, which after a pick is the chosen node and not the
// one clicked, or one of the negative results.
int runNode(Run& r, int node, int depth)
{
    ConversationPage& page = r.page;
    page.clearOptions();
    if (node == nodeLeave) return nodeLeave;
    // Depth starts at 0, so up to 33 nodes can run, at depths 0 to 32; the next one ends the talk.
    if (node < nodeLeave || depth > maxConversationDepth) return endHere(page);
    // Node numbers count from 1 and script indexes from 0: node 5 reads index 4, while 0 and 1
    // both read index 0.
    const int index = node > 0 ? node - 1 : node;

    const std::string nodeText = r.script(index, 1);
    page.text = "\n" + nodeText;
    const std::string command = r.script(index, 2);
    const std::string argument = r.script(index, 3);

    const bool council = argument == "council_info";
    const QuestFlags& flags = *r.game.questFlags();
    std::string first;
    // Even parts hold texts and the odd part after each its target, which allows seven options.
    // The first empty text ends the list, even if later parts are filled.
    for (int k = 4; k <= 16; k += 2) {
        std::string text = r.script(index, k);
        if (text.empty()) break;
        if (k == 4) first = text;
        const int target = readTarget(r.script(index, k + 1));
        // Stored before the council checks, so that hidden options and those without a free cell
        // still count for the picks below.
        page.targets.push_back(target);
        if (council && text == "I can try to convince Alxasar." && flags.at(flagMageAggression)) continue;
        if (council && text == "I can talk to Raseth." && flags.at(flagSultanAttack)) continue;
        page.addOption(text, target);
    }
    // A node the script does not have.
    if (nodeText.empty() && command.empty() && first.empty()) return endHere(page);
    if (first.empty()) page.addOption("Leave", nodeLeave);

    const int count = int(page.targets.size());
    if (command == "news") {
        QueryContext context{r.game, r.speaker, r.hero, nodeText, count};
        if (auto text = runReportWord(context, "news")) page.text = *text;
        return node;
    }
    if (command == "rand_get" || command == "seed_get") {
        if (count == 0) return nodeLeave;
        // rand_get may choose differently on each visit, while seed_get keeps a speaker to one
        // choice as long as the seed and options stay the same: seed 17 with five options gives 2,
        // the third target.
        const unsigned pick = command == "rand_get" ? Random::globalRandInt(unsigned(count)) : r.speaker.seed() % unsigned(count);
        const int target = page.targets[pick];
        page.targets.clear();
        return runNode(r, target, depth + 1);
    }
    if (command == "query" || command == "queryset") {
        QueryContext context{r.game, r.speaker, r.hero, nodeText, count};
        const QueryWordKind kind = queryWordKind(argument);
        if (kind == QueryWordKind::teleport) return resultTeleport;
        if (keepsNode(kind)) {
            if (auto text = runReportWord(context, argument)) page.text = *text;
            return node;
        }
        // A question needs a target for each of at least two answers.
        if (count < 2) return nodeLeave;
        const int answer = choiceAnswer(context, argument);
        // An answer beyond the list falls back to the first target: with two targets, answer 2
        // takes index 0.
        const int target = page.targets[std::size_t(answer < count ? answer : 0)];
        // Set only after the answer is known, so this visit is judged by the flag's old value.
        if (command == "queryset") r.game.questFlags()->set(argument, true);
        page.targets.clear();
        return runNode(r, target, depth + 1);
    }
    if (command == "doset") {
        runGiftWord(r.game, r.speaker, r.hero, argument);
        return node;
    }
    return node;
}

// Id 0, an unknown id and a thing that is no longer present all give nullptr, so callers need a
// single check.
Thing* presentThing(Game& game, std::uint32_t id)
{
    Thing* t = id ? game.things()->findById(id) : nullptr;
    return t && t->isPresent() ? t : nullptr;
}

} // namespace

std::string optionCellName(int k)
{
    if (k < 1 || k > optionCellCount) return std::string();
    return "opt" + std::to_string(k);
}

void ConversationPage::clearOptions()
{
    // The page's text is left alone, so endHere can take the options away and still show what was
    // said.
    for (OptionCell& cell : cells) cell = OptionCell{};
    nextOptionCell = 1;
    targets.clear();
}

void ConversationPage::addOption(const std::string& text, int target)
{
    const bool tall = text.size() >= longOptionLength;
    const int need = tall ? 2 : 1;
    if (nextOptionCell + need - 1 > optionCellCount) {
        // Marks the cells as full, so that no later option slips in ahead of one left out. With
        // only cell 6 free, a long option needs 6 + 2 - 1 = 7 and is dropped, and a short one
        // after it is dropped too.
        nextOptionCell = optionCellCount + 1;
        return;
    }
    OptionCell& cell = cells[std::size_t(nextOptionCell - 1)];
    cell.text = text;
    cell.target = target;
    cell.state = tall ? OptionCellState::longOption : OptionCellState::option;
    ++nextOptionCell;
    if (tall) {
        // nextOptionCell has already moved on, so this is the row below the long option. The check
        // above made sure that it exists.
        OptionCell& below = cells[std::size_t(nextOptionCell - 1)];
        below.state = OptionCellState::covered;
        below.text.clear();
        ++nextOptionCell;
    }
}

ConversationPage runConversation(Game& game, std::uint32_t speakerId, ConversationScript script, int node)
{
    ConversationPage page;
    Thing* speaker = presentThing(game, speakerId);
    Thing* hero = game.player();
    page.clearOptions();
    if (!speaker || !hero || !script) {
        page.result = nodeLeave;
        return page;
    }
    Run run{game, *speaker, *hero, script, page};
    page.result = runNode(run, node, 0);
    page.targets.clear();
    return page;
}

ConversationPage startConversation(Game& game, std::uint32_t speakerId, int node)
{
    ConversationPage page;
    // Comes before any lookup, so a click on an empty cell changes nothing even when the speaker
    // is gone.
    if (node == nodeNoOption) {
        page.changed = false;
        return page;
    }
    page.clearOptions();
    Thing* speaker = presentThing(game, speakerId);
    if (!speaker) {
        page.result = nodeLeave;
        return page;
    }
    page.speakerType = int(speaker->typeId());
    page.speakerName = speaker->name();
    // Only node 0 is caught here. The Leave option sends -1, which passes on to the script lookup
    // and ends in nodeLeave with or without a script.
    if (page.speakerType == teacherType && node == 0) {
        page.text = teacherFarewellText;
        page.addOption("Leave", nodeLeave);
        page.result = 0;
        return page;
    }
    ConversationScript script = typeTalkFunction(page.speakerType);
    if (!script) {
        page.result = nodeLeave;
        return page;
    }
    ConversationPage body = runConversation(game, speakerId, script, node);
    // runConversation returns a fresh page without a header, so the type and name are carried
    // over.
    body.speakerType = page.speakerType;
    body.speakerName = page.speakerName;
    return body;
}

ConversationPage openConversation(Game& game, std::uint32_t speakerId, int node)
{
    return startConversation(game, speakerId, node);
}
