#pragma once
#include "core/Coord.h"
