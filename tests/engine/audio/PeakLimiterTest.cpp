// The output limiter: a sum of loud sounds is held inside the ceiling, a mix under it passes
// untouched, and after a loud moment the gain comes back so quiet sounds keep their own gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace {

using engine::PeakLimiter;

constexpr int kRate = 44100;

std::vector<float> sine(float amplitude, float seconds, float hz = 440) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t i = 0; i < out.size() / 2; ++i)
        out[2 * i] = out[2 * i + 1] = amplitude * std::sin(2 * 3.14159265f * hz * i / kRate);
    return out;
}

float peak(const std::vector<float>& samples, size_t from = 0) {
    float most = 0;
    for (size_t i = from; i < samples.size(); ++i) most = std::max(most, std::fabs(samples[i]));
    return most;
}

TEST(PeakLimiter, HoldsALoudSumInsideTheCeiling) {
    PeakLimiter limiter(kRate, 2);
    std::vector<float> loud = sine(2.5f, 0.5f);
    limiter.process(loud.data(), loud.size() / 2);
    EXPECT_LE(peak(loud), PeakLimiter::kCeiling + 1e-6f);
    EXPECT_GT(peak(loud), 0.9f) << "turned down more than needed";
}

TEST(PeakLimiter, AMixUnderTheCeilingPassesUntouched) {
    PeakLimiter limiter(kRate, 2);
    std::vector<float> quiet = sine(0.6f, 0.5f);
    const std::vector<float> before = quiet;
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_EQ(quiet, before);
}

TEST(PeakLimiter, TheGainComesBackAfterALoudMoment) {
    PeakLimiter limiter(kRate, 2);
    std::vector<float> burst = sine(3.0f, 0.1f);
    limiter.process(burst.data(), burst.size() / 2);
    EXPECT_LT(limiter.gain(), 0.4f);
    std::vector<float> after = sine(0.5f, 2.0f);
    limiter.process(after.data(), after.size() / 2);
    EXPECT_NEAR(limiter.gain(), 1.0f, 0.01f);
    EXPECT_NEAR(peak(after, after.size() - 2 * kRate / 10), 0.5f, 0.01f);
}

}  // namespace
