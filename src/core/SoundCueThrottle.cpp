#include "core/SoundCueThrottle.h"

#include "core/Sound.h"
#include "core/Tuning.h"

namespace {

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

} // namespace

SoundCueThrottle::SoundCueThrottle() : counters(soundIdCount, unsigned(tuneSoundCueGap()))
{
    // The Council's cue stays quiet for the first stretch of a session.
    counters[52] = 0;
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
    if (t == 211 || t == 214 || t == 219) return 60;
    if (between(t, 203, 207)) return 50;
    switch (side) {
    case 4: return t == 102 ? 62 : 45;
    case 5: return t == 104 ? 62 : 46;
    case 6:
        if (t == 105) return 62;
        if (t == 118 || t == 120) return -1;
        return 48;
    case 3: return t == 103 ? 62 : 47;
    case 13: return 54;
    case 2:
        if (between(t, 53, 57)) return 58;
        if (between(t, 149, 153)) return 57;
        if (between(t, 154, 157)) return 59;
        if (t == 81 || t == 83) return -1;
        return 52;
    case 8: return 51;
    case 12: return 53;
    case 10: return 49;
    case 14: return typeCue;
    case 11: return t == 77 || t == 79 ? 61 : 43;
    case 7: return typeCue;
    default: return -1;
    }
}

void SoundCueThrottle::playItemCue(int side, int typeId, int typeCue)
{
    int cue = chooseItemCue(side, typeId, typeCue);
    if (cue >= 0) play(cue);
}
