#pragma once
// Lets a repeating sound cue (the creatures in view, the spell indicators)
// sound only after it has not been asked for during a quiet period of turn
// passes. One per game session; not saved.
#include <vector>

class SoundCueThrottle {
public:
    SoundCueThrottle();
    // One turn-step pass.
    void tick();
    // Plays the cue when it has been quiet long enough; restarts its count.
    // A cue below 0 (none) is ignored.
    void play(int cue);

    unsigned counter(int cue) const;

private:
    std::vector<unsigned> counters;
};

