// Synthesised sound effects, one per sound id.
#pragma once

#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// Mono samples in [-1, 1] for sound id 0 to 66 (empty for other ids).
std::vector<float> synthesiseSound(int id);

} // namespace assetgen
