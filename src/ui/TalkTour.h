#pragma once
// A test hook for the screenshots of every talking person: with the
// environment variable VELTHORNE_TALK_TOUR set, F8 during play brings a
// person of the next type with a script (or the Teacher) to a free cell beside the hero (a
// real one of the world where one exists, else a made one) and says which
// and where on standard output ("talk tour: TYPE real|made KEY NAME", KEY
// being the arrow that walks into it). Shift+F8 prints the answers the open
// conversation shows with their centres ("talk option: K X Y TEXT") and
// its text ("talk text: ..."), so a driver can click them. The person
// brought last goes back where it stood (a made one leaves the world) at
// the next F8. A number as the variable's value starts the tour after that
// type. Without the variable the key does nothing here.
#include <SDL.h>

class Game;

// True when the event was one of the tour's keys and the tour is on.
bool talkTourKey(Game& game, const SDL_Event& event);
