// Pitch for devices that have none: a sound played at pitch p is the same
// sound read p times as fast, so it is resampled to 1/p of its length (higher
// and shorter, or lower and longer, like a tape at another speed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved 16-bit (or float) samples of `channels` channels; linear interpolation
// between neighbouring frames. pitch must be > 0; 1 returns a copy.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels,
                                      float pitch);
// The same for float samples, as a float mixer holds them.
std::vector<float> resampleForPitch(const float* samples, size_t frames, int channels, float pitch);

}  // namespace engine
