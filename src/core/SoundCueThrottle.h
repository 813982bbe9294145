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
    // The cue of a visible thing, chosen by its side and entity type id.
    void playItemCue(int side, int typeId);

    unsigned counter(int cue) const;

private:
    std::vector<unsigned> counters;
};

// The cue a visible thing of that side and type asks for; -1 for none.
int chooseItemCue(int side, int typeId);

// The entity types' own cues live above core; the entity table installs its
// lookup at start-up. Without it every type's own cue is 0.
using TypeSoundCueHook = int (*)(int typeId);
void setTypeSoundCueHook(TypeSoundCueHook hook);
