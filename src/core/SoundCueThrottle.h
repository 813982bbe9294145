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
    void play(int cue);
    // The cue of a visible thing, chosen by its side and entity type id;
    // typeCue is the entity type's own cue, which some sides sound.
    void playItemCue(int side, int typeId, int typeCue);

    unsigned counter(int cue) const;

private:
    std::vector<unsigned> counters;
};

// The cue a visible thing of that side and type asks for (typeCue: the
// entity type's own cue); -1 for none.
int chooseItemCue(int side, int typeId, int typeCue);
