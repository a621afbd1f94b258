#include "engine/audio/PitchResampler.h"

#include <cmath>

namespace engine {

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels,
                                      float pitch) {
    if (frames == 0 || channels <= 0 || !(pitch > 0.0f)) return {};
    const size_t width = static_cast<size_t>(channels);
    if (pitch == 1.0f) return std::vector<int16_t>(samples, samples + frames * width);

    // Output frame i sits at input position i * pitch; the last one must not
    // reach past the last input frame.
    const double step = pitch;
    const size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
    std::vector<int16_t> out(outFrames * width);
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = i * step;
        const size_t before = static_cast<size_t>(position);
        const size_t after = before + 1 < frames ? before + 1 : before;
        const double weight = position - static_cast<double>(before);
        for (size_t c = 0; c < width; ++c) {
            const double a = samples[before * width + c];
            const double b = samples[after * width + c];
            out[i * width + c] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

}  // namespace engine
