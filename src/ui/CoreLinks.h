#pragma once
// The platform services the screens use (images, text, sound, tuning values).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Coord.h"
#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"
#include "entity/EntityType.h"

void drawText(Coord topLeft, const std::string& text, int colourCode, int pointSize);
void playSound(int soundId, int channel, int loops);
void fadeOutChannel(int channel, int ms);
std::string tipText(int key1, int key2);
struct TextStyle;
void drawTextAligned(Coord point, const std::string& text, const TextStyle& style);
