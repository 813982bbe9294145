#pragma once
// The platform services the screens use (images, text, sound, tuning values).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Coord.h"
#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/Sound.h"
#include "core/TextCatalogue.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"
#include "entity/EntityType.h"
