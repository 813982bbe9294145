#pragma once
// A maze of fifty overlapping walled rooms with random doors, one to three
// floor rings round the level and a cross of corridors through it; with
// mirroredRooms the rooms are drawn in one quarter and repeated into all four.
class Random;
class SimpleMap;

constexpr int roomMazeRooms = 50;

// False, with the map failed, when the middle column holds fewer than two
// floor cells (the second from the top carries spawn tag 2).
bool buildRoomMazeLevel(SimpleMap* map, Random* rng, int floorKind, int wallKind, int upLevel, int downLevel,
                        bool mirroredRooms);
