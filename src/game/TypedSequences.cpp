#include "game/TypedSequences.h"

#include "core/TextCatalogue.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/SequenceMatcher.h"

#include <cstdio>

namespace {

struct Row {
    int code;
    const char* keys;
};

// Each begins with a letter of its own (of two rows with the same first
// value only the lower-numbered could ever be completed), and none uses a
// letter that moves the hero or opens a panel, so typing one changes nothing
// else on the way (but the Shift of a '+' toggles sneaking, as any Shift does).
constexpr Row rows[] = {
    {typedLevels, "grok+fun"},
    {typedHealing, "bon+jour"},
    {typedGold, "fob+gronk"},
    {typedLocations, "vu+fjorn"},
    {typedCredits, "knur+bog"},
};

} // namespace

void registerTypedSequences(SequenceMatcher& matcher)
{
    for (const Row& r : rows)
        for (const char* k = r.keys; *k; ++k) matcher.add(unsigned(r.code), int(*k));
}

int feedTypedKey(Game& game, int keySymbol, int character)
{
    const auto typable = [](int v) { return v == '+' || (v >= 'a' && v <= 'z'); };
    const int value = typable(character) ? character : keySymbol;
    if (!typable(value)) return 0;
    const int code = game.sequenceMatcher()->feed(value);
    applyTypedSequence(game, code);
    return code;
}

void applyTypedSequence(Game& game, int code)
{
    if (code < 1 || code > typedCredits) return;
    if (code == typedCredits) {
        std::printf("%s\n", inputText(0, 0).c_str());
        std::fflush(stdout);
        return;
    }
    Thing* hero = game.player();
    switch (code) {
    case typedLevels:
        if (hero)
            for (int i = 0; i < 3; ++i) hero->experience()->gainLevel();
        break;
    case typedHealing:
        if (hero) hero->heal(1984);
        break;
    case typedGold:
        if (hero) hero->money()->add(9999);
        break;
    case typedLocations:
        game.world()->setFlag(flagCheatedLocations);
        game.setLastCrystalGiftTurn(0);
        break;
    default:
        break;
    }
    game.world()->setFlag(flagCheated);
    game.invalidateView();
}
