#include "core/SoundCueThrottle.h"

#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"

namespace {

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

SoundCueThrottle::SoundCueThrottle() : counters(soundIdCount, unsigned(tuneSoundCueGap()))
{
    // The Council's cue stays quiet for the first stretch of a session.
    counters[soundCouncil] = 0;
}

void SoundCueThrottle::tick()
{
    for (unsigned& c : counters) ++c;
}

void SoundCueThrottle::play(int cue)
{
    if (cue < 0 || cue >= static_cast<int>(counters.size())) return;
    unsigned& c = counters[std::size_t(cue)];
    if (c >= unsigned(tuneSoundCueGap())) playSound(cue, -1, 0);
    c = 0;
}

unsigned SoundCueThrottle::counter(int cue) const
{
    return cue >= 0 && cue < static_cast<int>(counters.size()) ? counters[std::size_t(cue)] : 0;
}

int chooseItemCue(int side, int t, int typeCue)
{
    if (t == 211 || t == 214 || t == 219) return soundGreatBeast;
    if (between(t, 203, 207)) return soundObelisk;
    switch (side) {
    case 4: return t == 102 ? soundLeader : soundUndead;
    case 5: return t == 104 ? soundLeader : soundMercenaries;
    case 6:
        if (t == 105) return soundLeader;
        if (t == 118 || t == 120) return -1;
        return soundCultists;
    case 3: return t == 103 ? soundLeader : soundOrcs;
    case 13: return soundSultan;
    case 2:
        if (between(t, 53, 57)) return soundUnderworld;
        if (between(t, 149, 153)) return soundFairies;
        if (between(t, 154, 157)) return soundMermaids;
        if (t == 81 || t == 83) return -1;
        return soundCouncil;
    case 8: return soundGoblins;
    case 12: return soundTorcuan;
    case 10: return soundEarthElemental;
    case 14: return typeCue;
    case 11: return t == 77 || t == 79 ? soundAlphaBeast : soundAnt;
    case 7: return typeCue;
    default: return -1;
    }
}

void SoundCueThrottle::playItemCue(int side, int typeId, int typeCue)
{
    int cue = chooseItemCue(side, typeId, typeCue);
    if (cue >= 0) play(cue);
}
