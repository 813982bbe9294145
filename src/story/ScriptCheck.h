#pragma once
// Checks a conversation script as the interpreter will read it: every node
// parses, every target leads to a node the script has, a node fits the six
// option cells, the commands and words are known, the choices have the
// options they pick from, and no chain of choosing nodes loops. Each
// problem is one line naming the node.
#include "entity/EntityType.h"

#include <string>
#include <vector>

// indices: the script indices the script holds (node n is index n - 1);
// index 0, the opening node, is always checked.
std::vector<std::string> checkConversationScript(ConversationScript script, const std::vector<int>& indices);
