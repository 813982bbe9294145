#pragma once
// The difficulty chosen before a new game. It is saved with the game and
// scales the hero's start, the content of the dungeons and the final score.

class Difficulty {
public:
    static constexpr int easy = 1;
    static constexpr int medium = 4;
    static constexpr int hard = 7;

    Difficulty() = default;

    // Stored as given: the save file and the menus hold only the three values.
    void set(int v) { value_ = v; }
    int value() const { return value_; }

    // How much the level builders add to their content.
    int bonus() const { return difficultyBonus(value_); }
    static int difficultyBonus(int value);

    // The new hero's level before his kit, and his gold; the easy start also
    // puts a Fruit into his pack.
    int heroStartLevel() const;
    int heroStartGold() const;
    bool heroGetsFruit() const { return value_ == easy; }

private:
    int value_ = easy;
};
