#include "engine/audio/PitchResampler.h"

#include <cmath>
#include <type_traits>

namespace engine {

namespace {

template <typename Sample>
std::vector<Sample> resample(const Sample* samples, size_t frames, int channels, float pitch) {
    if (frames == 0 || channels <= 0 || !(pitch > 0.0f)) return {};
    const size_t width = static_cast<size_t>(channels);
    if (pitch == 1.0f) return std::vector<Sample>(samples, samples + frames * width);

    // Output frame i sits at input position i * pitch; the last one must not
    // reach past the last input frame.
    const double step = pitch;
    const size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
    std::vector<Sample> out(outFrames * width);
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = i * step;
        const size_t before = static_cast<size_t>(position);
        const size_t after = before + 1 < frames ? before + 1 : before;
        const double weight = position - static_cast<double>(before);
        for (size_t c = 0; c < width; ++c) {
            const double a = samples[before * width + c];
            const double b = samples[after * width + c];
            const double value = a + (b - a) * weight;
            if constexpr (std::is_integral_v<Sample>)
                out[i * width + c] = static_cast<Sample>(std::lround(value));
            else
                out[i * width + c] = static_cast<Sample>(value);
        }
    }
    return out;
}

}  // namespace

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels,
                                      float pitch) {
    return resample(samples, frames, channels, pitch);
}

std::vector<float> resampleForPitch(const float* samples, size_t frames, int channels,
                                    float pitch) {
    return resample(samples, frames, channels, pitch);
}

}  // namespace engine
