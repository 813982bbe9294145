#pragma once
// Which repeating cue a visible creature asks for, by its side and type.

// The cue a visible thing of that side and type asks for (typeCue: the
// entity type's own cue, which some sides sound); -1 for none.
int chooseItemCue(int side, int typeId, int typeCue);
