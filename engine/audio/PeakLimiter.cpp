#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(sampleRate, 1))))) {}

void PeakLimiter::process(float* samples, size_t frames) {
    const size_t width = static_cast<size_t>(channels_);
    for (size_t frame = 0; frame < frames; ++frame) {
        float* at = samples + frame * width;
        float peak = 0;
        for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(at[c]));
        gain_ += (1.0f - gain_) * release_;
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        if (gain_ < 1.0f)
            for (size_t c = 0; c < width; ++c) at[c] *= gain_;
    }
}

}  // namespace engine
