#pragma once
// What things reach above their own library: the session that owns them, the
// spell and effect rules, the screens and the platform. Those libraries sit
// higher up and cannot be included here, so they fill these hooks at
// start-up (the session in its constructor, the program entry the platform
// part). An empty hook does nothing and answers false, 0 or null, so things
// also work without a session, as the tools and tests use them.
#include "core/Coord.h"

#include <cstdint>
#include <functional>
#include <string>

class EffectList;
class Game;
class GroupTable;
class Random;
class SideRelations;
class SoundCueThrottle;
class Thing;
class ThingContainer;

using ImageHandle = int;

struct SessionLink {
    // The 138 quest flag bytes of the session, or null.
    std::function<std::uint8_t*(Game*)> questFlags;
    std::function<unsigned(Game*)> turn;
    std::function<int(Game*)> worldTime;
    std::function<ThingContainer*(Game*)> things;
    std::function<Thing*(Game*)> player;
    // Tile kind of the world cell (level z), 0 without a world.
    std::function<int(Game*, Coord)> worldTile;
    std::function<void(Game*, const std::string&)> message;
    std::function<void(Game*, int code, Thing* actor, Coord goal)> act;
    std::function<void(Game*, Thing*)> rememberPosition;
    // Moves a dropped item from its owner to the ground (scripted texts too).
    std::function<void(Game*, Thing* owner, Thing* item, int flag)> skullEvent;
    std::function<bool(Game*, Coord)> isInView;
    std::function<bool(Game*, Coord, Coord)> inSightOnLevel;
    std::function<ImageHandle(Game*)> heroImage;
    std::function<SideRelations*(Game*)> sideRelations;
    std::function<SoundCueThrottle*(Game*)> soundCues;
    std::function<bool(Game*, int itemType)> learnRecipe;
    std::function<void(GroupTable*, Thing*, Coord heroPosition)> returnToGroup;
};

struct RulesLink {
    std::function<bool(Thing* caster, int spellId, int strength, Thing* target)> castSpell;
    std::function<void(Thing* victim, Random* rng, int a, int b)> hitByEnslavement;
    // One turn of a creature's effects.
    std::function<void(EffectList&, unsigned dt, Thing&)> tickEffects;
    std::function<void(const EffectList&, Coord pixel)> drawEffectIcons;
};

struct PlatformLink {
    std::function<void(int soundId)> playSound;
    std::function<ImageHandle(const std::string&)> loadImage;
    std::function<void(ImageHandle, Coord)> drawImage;
    std::function<void(int x, int y, int width, int height)> setClipRect;
    std::function<void()> resetClipRect;
    std::function<void(Coord position, Coord size, int r, int g, int b, int alpha)> fillScreenRect;
    std::function<void(const std::string& text, int x, int y, int size, int colourCode)> drawText;
    std::function<void(int x, int y, int width, int height)> markDirtyCells;
    // Screens and the score service.
    std::function<void()> closeAllDialogs;
    std::function<void(const std::string&)> setPostgameText;
    std::function<void(int code)> setScoreKiller;
};

SessionLink& sessionLink();
RulesLink& rulesLink();
PlatformLink& platformLink();

// Guarded calls: an empty hook or a null session answers the neutral value.
namespace hook {
std::uint8_t questFlag(Game* game, int index);
void setQuestFlag(Game* game, int index, bool value = true);
unsigned turn(Game* game);
int worldTime(Game* game);
ThingContainer* things(Game* game);
Thing* player(Game* game);
int worldTile(Game* game, Coord pos);
void message(Game* game, const std::string& text);
void playSound(int soundId);
bool castSpell(Thing* caster, int spellId, int strength, Thing* target);
} // namespace hook
