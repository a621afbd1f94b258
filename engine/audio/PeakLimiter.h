// PeakLimiter: keeps a mixed float output inside [-ceiling, ceiling] so that
// many sounds at once never clip. A frame that would go over is turned down
// at once to just fit; the gain then comes back to 1 over the release time.
// Anything that stays under the ceiling passes untouched, so each sound keeps
// its own gain until the sum of them would clip.
#pragma once

#include <cstddef>

namespace engine {

class PeakLimiter {
public:
    static constexpr float kCeiling = 0.98f;
    static constexpr float kReleaseSeconds = 0.25f;

    PeakLimiter(int sampleRate, int channels);

    // Interleaved samples of `frames` frames, in place.
    void process(float* samples, size_t frames);
    float gain() const { return gain_; }
    int channels() const { return channels_; }

private:
    int channels_;
    float release_;  // share of the way back to 1 per frame
    float gain_ = 1.0f;
};

}  // namespace engine
