#pragma once
// The groups in play: each group's turn by its kind (settlements, envoys,
// roaming bands, armies), the making of members near the hero and the
// folding back of strayed things. The records are the session's
// (game/GroupTable.h); these rules change them.
#include "core/Coord.h"
#include "entity/FoldHint.h"
#include "game/GroupRules.h"

class Game;
class Group;
class GroupTable;
class Random;
class Thing;

// One pass: every used slot's turn in slot order, then the making of members
// near the hero (read before the turns).
void runGroupTurns(GroupTable& table, Random& rng);
// One group's turn: the common gates, then its kind's turn.
void takeGroupTurn(Group& group, Random& rng, GroupTable& table);
// The wealth a group of the faction earns in one acting turn: 0 or 1.
int factionIncome(int faction, Game& game, Random& rng);
// Whether the session's quest flag of that index (QuestFlagIndex) is set.
bool flagSet(Game& game, int flag);

// The kinds' turns, entered after the gates.
void settlementTurn(Group& group, Random& rng, GroupTable& table);
void envoyTurn(Group& group, GroupTable& table, Random& rng);
void roamingBandTurn(Group& group, Random& rng, GroupTable& table);
void armyTurn(Group& group, Random& rng, GroupTable& table);

// Making and folding back.
void spawnGroupsNear(GroupTable& table, Coord heroPosition);
// Makes the group's members as things in list order until the list is empty
// or one cannot be made (it stays a member); at is the place of a group
// bound to a level.
void spawnMembers(Group& group, Game& game, Coord at);
// A tent with fireplaces and chests round it, out of the hero's sight; false
// (nothing made) when the centre is in sight.
bool spawnAround(Group& group, Game& game, Random& rng, int type, int level, Coord center);
// True when the thing left the world: folded back into its group, or gone.
// For a thing that stays, the hint (when asked for) says when the answer can
// change at the earliest.
bool returnToGroup(GroupTable& table, Thing& thing, Coord heroPosition, FoldHint* hint = nullptr);
// What returnToGroup reads of the group under the index, against the view
// it last read: true when the change can fold the group's things sooner.
bool foldViewChanged(const GroupTable& table, std::uint32_t group, GroupView& view);

// The rules the session runs its groups with.
class StoryGroupRules final : public GroupRules {
public:
    void runTurns(Game& game, Random& rng) override;
    void spawnNear(Game& game, Coord heroPosition) override;
    bool returnToGroup(Game& game, Thing& thing, Coord heroPosition, FoldHint& hint) override;
    bool groupChanged(Game& game, std::uint32_t group, GroupView& view) override;
};

StoryGroupRules& storyGroupRules();
