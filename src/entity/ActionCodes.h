#pragma once
// The codes of the deeds that the action executor carries out for the hero
// and the creatures: the keys and clicks, the spells that move their caster
// and each creature's goal all name one. The numbers travel as they are: a
// creature's goal is saved with its code, so they never change.

enum ActionCode : int {
    actionNone = 0,  // nothing: a creature without a goal, a key without a deed
    // The eight one-square steps; y grows downward.
    actionStepNorthWest = 5,
    actionStepNorth = 6,
    actionStepNorthEast = 7,
    actionStepWest = 8,
    actionStepEast = 9,
    actionStepSouthWest = 10,
    actionStepSouth = 11,
    actionStepSouthEast = 12,
    actionEnterArea = 13,   // at the goal position: teleports and level changes
    actionCastScroll = 14,  // the scroll in spell slot x (1..6) of the position
    actionWait = 15,
    actionSearch = 16,
    actionAttack = 17,      // the current target
    actionNextTarget = 18,
    actionTakePortal = 19,  // the portal cell at the position
    actionCastSpell = 20,   // spell id x of the position at the current target
};

constexpr int stepActionCount = 8;

constexpr bool isStepAction(int code)
{
    return code >= actionStepNorthWest && code <= actionStepSouthEast;
}

// The step of index 0..7 in code order, north-west first.
constexpr ActionCode stepAction(int index)
{
    return ActionCode(actionStepNorthWest + index);
}
