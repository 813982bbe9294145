/*
 * Turns the chosen difficulty into numbers; an unlisted value gets no bonus, like easy, but the
 * medium start level and gold.
 */
#include "game/Difficulty.h"

int Difficulty::difficultyBonus(int value)
{
    switch (value) {
    case medium: return 2;
    case hard: return 5;
    default: return 0;
    }
}

int Difficulty::heroStartLevel() const
{
    switch (value_) {
    case easy: return 9;
    case hard: return 5;
    default: return 7;
    }
}

int Difficulty::heroStartGold() const
{
    switch (value_) {
    case easy: return 400;
    case hard: return 150;
    default: return 250;
    }
}
