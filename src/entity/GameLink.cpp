/*
 * Holds the three hook tables as function-local statics. Each is built empty at its first use, so
 * other libraries can fill it whatever the order of static initialisation, and all callers share
 * the same one. The guarded calls test the session pointer where they take one, then the hook,
 * before they call through it.
 */
#include "entity/GameLink.h"

#include "entity/QuestFlagIndex.h"

SessionLink& sessionLink()
{
    static SessionLink hooks;
    return hooks;
}

RulesLink& rulesLink()
{
    static RulesLink hooks;
    return hooks;
}

PlatformLink& platformLink()
{
    static PlatformLink hooks;
    return hooks;
}

namespace hook {

std::uint8_t questFlag(Game* game, int index)
{
    // The last valid index is questFlagCount - 1. A session may still have no flag bytes, which
    // reads as 0, just like an unset flag.
    if (!game || index < 0 || index >= questFlagCount || !sessionLink().questFlags) return 0;
    const std::uint8_t* flags = sessionLink().questFlags(game);
    return flags ? flags[index] : 0;
}

void setQuestFlag(Game* game, int index, bool value)
{
    if (!game || index < 0 || index >= questFlagCount || !sessionLink().questFlags) return;
    if (std::uint8_t* flags = sessionLink().questFlags(game)) flags[index] = value ? 1 : 0;
}

unsigned turn(Game* game)
{
    return game && sessionLink().turn ? sessionLink().turn(game) : 0;
}

int worldTime(Game* game)
{
    return game && sessionLink().worldTime ? sessionLink().worldTime(game) : 0;
}

ThingContainer* things(Game* game)
{
    return game && sessionLink().things ? sessionLink().things(game) : nullptr;
}

Thing* player(Game* game)
{
    return game && sessionLink().player ? sessionLink().player(game) : nullptr;
}

int worldTile(Game* game, Coord pos)
{
    return game && sessionLink().worldTile ? sessionLink().worldTile(game, pos) : 0;
}

void message(Game* game, const std::string& text)
{
    if (game && sessionLink().message) sessionLink().message(game, text);
}

void playSound(int soundId)
{
    if (platformLink().playSound) platformLink().playSound(soundId);
}

// Caster and target are passed on unchecked, null included.
bool castSpell(Thing* caster, int spellId, int strength, Thing* target)
{
    return rulesLink().castSpell ? rulesLink().castSpell(caster, spellId, strength, target) : false;
}

} // namespace hook
