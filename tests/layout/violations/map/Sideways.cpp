#include "worldgen/Fill.h"
