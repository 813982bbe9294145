/*
 * Maps a side and a type to a sound cue without keeping any state. A few types are settled first,
 * whatever their side; after that the side decides, with exceptions for its leaders and for types
 * that stay silent.
 */
#include "entity/SoundCueRules.h"

#include "core/SoundIds.h"
#include "entity/FactionIds.h"
#include "entity/TypeIds.h"

namespace {

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

int chooseItemCue(int side, int t, int typeCue)
{
    if (t == wyrm1Type || t == hydra1Type || t == firedemonType) return soundGreatBeast;
    if (between(t, obelisk1Type, obelisk5Type)) return soundObelisk;
    switch (side) {
    case undeadFaction: return t == necromancerType ? soundLeader : soundUndead;
    case mercenaryFaction: return t == mageType ? soundLeader : soundMercenaries;
    case cultistFaction:
        if (t == bloodtreeType) return soundLeader;
        if (t == enslavedCow1Type || t == enslavedCow3Type) return -1;
        return soundCultists;
    case orcFaction: return t == shamanType ? soundLeader : soundOrcs;
    case sultanFaction: return soundSultan;
    case councilFaction:
        // These range tests rest on the numeric order of the type ids: a type numbered between the
        // two ends takes the cue too.
        if (between(t, merchant5Type, woman8Type)) return soundUnderworld;
        if (between(t, fairy1Type, xaschiType)) return soundFairies;
        if (between(t, mermaid1Type, mermaid4Type)) return soundMermaids;
        if (t == bunny1Type || t == bunny2Type) return -1;
        return soundCouncil;
    case goblinFaction: return soundGoblins;
    case pirateFaction: return soundTorcuan;
    case hostileFaction: return soundEarthElemental;
    // The caller's own cue passes through unchanged, whatever its value.
    case tentacleFaction: return typeCue;
    case antFaction: return t == ant5Type || t == ant7Type ? soundAlphaBeast : soundAnt;
    case beastFaction: return typeCue;
    default: return -1;
    }
}
