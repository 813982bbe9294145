/*
 * Turns script keys into plain function pointers and back, by giving each key a template instance
 * of its own in a table indexed by key. The text source is looked up at each call, so replacing it
 * also affects pointers handed out before.
 */
#include "entity/ConversationScripts.h"

#include "core/TextCatalogue.h"

#include <array>
#include <utility>

namespace {

ConversationTextSource textSource = nullptr;

// The key is a template argument because a plain function pointer cannot carry data with it.
template <int Key> std::string scriptOf(int node, int part)
{
    return textSource ? textSource(Key, node, part) : conversationText(Key, node, part);
}

template <int... Keys> constexpr std::array<ConversationScript, sizeof...(Keys)> makeScripts(std::integer_sequence<int, Keys...>)
{
    return {&scriptOf<Keys>...};
}

// One distinct function per key, so that equal scripts compare equal and
// different ones never do.
const std::array<ConversationScript, conversationScriptKeyCount> scripts =
    makeScripts(std::make_integer_sequence<int, conversationScriptKeyCount>());

} // namespace

void setConversationTextSource(ConversationTextSource source) { textSource = source; }

ConversationScript conversationScriptFor(int key)
{
    if (key < 0 || key >= conversationScriptKeyCount) return nullptr;
    return scripts[unsigned(key)];
}

int conversationScriptKey(ConversationScript script)
{
    if (!script) return -1;
    for (int k = 0; k < conversationScriptKeyCount; ++k)
        if (scripts[unsigned(k)] == script) return k;
    return -1;
}
