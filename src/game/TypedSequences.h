#pragma once
// The typed key sequences of the game screen: the rows the start sequence
// registers and what a completed row does to the session. They are for the
// developer: every one but the last marks the game as cheated (score 0), and
// no help text or tip names them.
class Game;
class SequenceMatcher;

// Row numbers, the codes a completed row answers.
inline constexpr int typedLevels = 1;
inline constexpr int typedHealing = 2;
inline constexpr int typedGold = 3;
inline constexpr int typedLocations = 4;
inline constexpr int typedCredits = 6;

// Registers rows 1, 2, 3, 4 and 6, one typed character at a time.
void registerTypedSequences(SequenceMatcher& matcher);
// Feeds one key to the session's matcher and applies the row it completes;
// answers that row, 0 for none. The character the key typed is fed when it
// is '+' or a lower-case letter (most layouts give '+' as Shift and '='),
// else the key symbol when it is one; other keys are not fed and leave a
// match in progress alone.
int feedTypedKey(Game& game, int keySymbol, int character = 0);
// What a completed row does; 0 and unknown codes do nothing.
void applyTypedSequence(Game& game, int code);
