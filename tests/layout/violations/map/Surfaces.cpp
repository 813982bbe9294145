#include "core/Surface.h"
