#include <SDL.h>
#include "core/Surface.h"
#include "story/Talk.h"
