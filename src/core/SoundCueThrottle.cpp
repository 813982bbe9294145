/*
 * Holds one counter per sound id: tick raises them all, and play sounds a cue only when its
 * counter has reached the gap, then sets it to 0.
 */
#include "core/SoundCueThrottle.h"

#include "core/Sound.h"
#include "core/SoundIds.h"
#include "core/Tuning.h"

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
    // With a gap of 200, a request after 199 ticks is silent and still restarts the count.
    if (c >= unsigned(tuneSoundCueGap())) playSound(cue, -1, 0);
    c = 0;
}

unsigned SoundCueThrottle::counter(int cue) const
{
    return cue >= 0 && cue < static_cast<int>(counters.size()) ? counters[std::size_t(cue)] : 0;
}
