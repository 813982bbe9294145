/*
 * Reads a conversation script through its callback, where field 1 of a node is the text, 2 the
 * command, 3 the argument and 4 to 17 are pairs of option and target, and gathers the problems
 * instead of stopping at the first. One pass reads each wanted node into a map and checks it
 * alone. The later passes need that map complete: they follow targets from node to node, look for
 * loops among choosing nodes and test the opening node. Map keys are script indices from 0, while
 * targets and messages count nodes from 1.
 */
#include "story/ScriptCheck.h"

#include "entity/QuestFlags.h"
#include "story/Conversation.h"
#include "story/QueryWords.h"

#include <cctype>
#include <functional>
#include <map>
#include <set>

namespace {

// options and targets run in step, one target to each option. Targets keep the script's own
// numbers, so node 5 is 5 here but key 4 in the map.
struct CheckedNode {
    std::string text, command, argument;
    std::vector<std::string> options;
    std::vector<int> targets;
    bool present = false;
};

// A target written as the interpreter wants it: an optional sign and digits.
bool isNumber(const std::string& s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    // At most six digits, so std::stoi cannot overflow later; a sign alone is refused.
    if (i == s.size() || s.size() - i > 6) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

bool isFlagName(const std::string& word) { return QuestFlags::indexOf(word) >= 0; }

// Nodes whose command picks the next node at once.
bool isSwitch(const CheckedNode& n)
{
    if (n.command == "rand_get" || n.command == "seed_get") return true;
    return (n.command == "query" || n.command == "queryset") && !keepsNode(queryWordKind(n.argument));
}

std::string nodeName(int index) { return "node " + std::to_string(index + 1) + (index == 0 ? " (the opening node)" : ""); }

} // namespace

std::vector<std::string> checkConversationScript(ConversationScript script, const std::vector<int>& indices)
{
    std::vector<std::string> problems;
    if (!script) {
        problems.push_back("no script");
        return problems;
    }
    std::map<int, CheckedNode> nodes;
    std::set<int> wanted(indices.begin(), indices.end());
    wanted.insert(0);
    for (int index : wanted) {
        if (index < 0) continue;
        CheckedNode n;
        n.text = script(index, 1);
        n.command = script(index, 2);
        n.argument = script(index, 3);
        const std::string where = nodeName(index) + ": ";
        bool ended = false;
        int cells = 0;
        // Seven pairs are read, so a seventh option is seen and counts against the cells below.
        for (int k = 4; k <= 16; k += 2) {
            const std::string text = script(index, k);
            const std::string target = script(index, k + 1);
            // The first empty text closes the list. Later texts are reported as never shown, while
            // further targets without text pass in silence.
            if (text.empty()) {
                if (!target.empty() && !ended) problems.push_back(where + "a target without its option text");
                ended = true;
                continue;
            }
            if (ended) {
                problems.push_back(where + "option \"" + text + "\" after an empty option is never shown");
                continue;
            }
            n.options.push_back(text);
            // A long text takes two cells: four short options and a long one make 6.
            cells += text.size() >= longOptionLength ? 2 : 1;
            if (!isNumber(target)) {
                problems.push_back(where + "option \"" + text + "\" has no node number as target (\"" + target + "\")");
                // The 0 keeps targets as long as options, which the count tests below rely on.
                n.targets.push_back(0);
                continue;
            }
            const int t = std::stoi(target);
            n.targets.push_back(t);
            if (t < nodeLeave) problems.push_back(where + "option \"" + text + "\" leads to " + target + ", which is no node");
            if (t == 0)
                problems.push_back(where + "option \"" + text + "\" leads to 0, which ends the conversation after the "
                                   "opening node; write 1");
        }
        n.present = !n.text.empty() || !n.command.empty() || !n.options.empty();
        if (!n.present) {
            // A missing opening node is reported only when no indices were named. The node is
            // stored either way, marked absent, so that targets leading to it are reported too.
            if (indices.empty() || index != 0) problems.push_back(where + "the script has no such node");
            nodes[index] = n;
            continue;
        }
        if (cells > optionCellCount)
            problems.push_back(where + "its options need " + std::to_string(cells) + " cells, there are " +
                               std::to_string(optionCellCount));
        const int count = int(n.targets.size());
        const std::string& c = n.command;
        const std::string& a = n.argument;
        if (c.empty()) {
            if (!a.empty()) problems.push_back(where + "argument \"" + a + "\" without a command");
        } else if (c == "news") {
        } else if (c == "rand_get" || c == "seed_get") {
            if (count == 0) problems.push_back(where + c + " without options to pick from");
        } else if (c == "query" || c == "queryset") {
            const QueryWordKind kind = queryWordKind(a);
            if (a.empty()) problems.push_back(where + c + " without a word");
            else if (kind == QueryWordKind::flagName && !isFlagName(a))
                problems.push_back(where + "\"" + a + "\" is no query word and no quest flag");
            // A word that keeps the node may have no options; any other picks among them and needs
            // two.
            if (!keepsNode(kind) && count < 2)
                problems.push_back(where + "the choice \"" + a + "\" needs at least two options");
        } else if (c == "doset") {
            if (a.empty()) problems.push_back(where + "doset without a word");
            else if (!isGiftWord(a) && !isFlagName(a))
                problems.push_back(where + "\"" + a + "\" is no gift word and no quest flag");
            if (a == "kobold_talked")
                for (int t : n.targets)
                    if (t != nodeLeave) problems.push_back(where + "the kobold is gone: its options may only leave (-1)");
        } else {
            problems.push_back(where + "unknown command \"" + c + "\"");
        }
        nodes[index] = n;
    }

    // Every target leads to a node of the script.
    for (const auto& [index, n] : nodes)
        for (int t : n.targets) {
            // -1 and 0 name no node to look up; the first pass has judged them.
            if (t <= 0) continue;
            auto it = nodes.find(t - 1);
            if (it == nodes.end()) {
                // A node the list did not name: look it up as the interpreter would.
                CheckedNode m;
                // Only presence is tested here: the commands and targets of a node outside the
                // list stay unchecked.
                m.present = !script(t - 1, 1).empty() || !script(t - 1, 2).empty() || !script(t - 1, 4).empty();
                if (!m.present)
                    problems.push_back(nodeName(index) + ": leads to node " + std::to_string(t) + ", which the script "
                                       "does not have");
            } else if (!it->second.present && it->first != index) {
                problems.push_back(nodeName(index) + ": leads to node " + std::to_string(t) + ", which the script "
                                   "does not have");
            }
        }

    // Chains of choosing nodes must end: the interpreter follows them at once.
    std::map<int, int> state;  // 1 on the path, 2 done
    std::set<int> reported;
    // Depth-first over the choosing nodes; meeting one still in state 1 means the path has come
    // back to it. If node 2 chooses 3 and node 3 chooses 2, visit(1) calls visit(2), which finds
    // state[1] at 1 and reports node 3 looping back to node 2.
    std::function<void(int)> visit = [&](int index) {
        state[index] = 1;
        const CheckedNode& n = nodes[index];
        if (isSwitch(n))
            for (int t : n.targets) {
                const int next = t > 0 ? t - 1 : t == 0 ? 0 : -1;
                // Nodes outside the map are not followed, and the count test keeps nodes[next]
                // from adding an empty entry.
                if (next < 0 || !nodes.count(next)) continue;
                if (state[next] == 1) {
                    if (reported.insert(next).second)
                        problems.push_back(nodeName(index) + ": its choice loops back to node " + std::to_string(next + 1));
                } else if (state[next] == 0 && isSwitch(nodes[next])) {
                    visit(next);
                }
            }
        // Done and off the path: two choices that lead to the same node are no loop.
        state[index] = 2;
    };
    for (const auto& [index, n] : nodes)
        if (state[index] == 0 && isSwitch(n)) visit(index);

    // The opening node's result is not read: a choice there that picks -1
    // would leave the player without an answer.
    auto first = nodes.find(0);
    if (first != nodes.end() && isSwitch(first->second))
        for (int t : first->second.targets)
            if (t == nodeLeave) problems.push_back(nodeName(0) + ": its choice may pick -1 and leave no answer");
    return problems;
}
