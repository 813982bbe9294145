#pragma once
#include "core/Image.h"
