#pragma once
// The states of a session, which the main loop, the screens and the score
// code read.
enum class SessionState : int {
    MainMenu = 1,      // no game in play; the state of a fresh session
    Preparing = 2,     // a new game or a load, one start step per frame
    Playing = 3,
    Ended = 4,         // the hero died or the story ended
    Curtain = 5,       // the closing curtain after a key or click in Ended
    PostGame = 6,      // the post-game summary
    LoadRequested = 7, // a load asked for from the running game
    LoadFailed = 8,
    BackToMenu = 9,    // a return to the main menu asked for
};
