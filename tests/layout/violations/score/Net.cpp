#include <physfs.h>
#include "game/Game.h"
