#pragma once
// The conversation scripts that the type table hands to talking types. A
// script is a plain function pointer (ConversationScript); each one stands
// for one script key and reads the text catalogue's conversation texts
// under that key (or a text source that replaces the catalogue). A type with a script of its own uses its type
// id as the key; the scripts that several types share have keys of their
// own above the type ids.
#include "entity/EntityType.h"

#include <string>

inline constexpr int guardsScriptKey = 541;
inline constexpr int advisorsScriptKey = 542;
inline constexpr int witchesScriptKey = 543;
inline constexpr int conversationScriptKeyCount = 544;

// Answers the text of (script key, node, part); the empty text for none.
using ConversationTextSource = std::string (*)(int scriptKey, int node, int part);
// Replaces the catalogue for every script (the script checks and the
// tests); null goes back to the catalogue.
void setConversationTextSource(ConversationTextSource source);

// The script of a key (0..543), null for any other key.
ConversationScript conversationScriptFor(int key);
// The key a script stands for, -1 for null or a foreign function.
int conversationScriptKey(ConversationScript script);
