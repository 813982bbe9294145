#include "game/Game.h"
#include "core/Plain.h"
#include "map/Map.h"
