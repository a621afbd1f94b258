/*
 * Feeds small sample arrays through resampleForPitch and compares the whole output, its length
 * included. Most cases come from one table; inputs that must give no output have their own test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/PitchResampler.h"

namespace {

using engine::resampleForPitch;

// Samples are 16-bit and interleaved by channel. The channel count must not be 0 here, because the
// test divides by it to get frames: 6 stereo samples are 3 frames.
struct PitchCase {
    const char* name;
    std::vector<int16_t> in;
    int channels;
    float pitch;
    std::vector<int16_t> out;
};

void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.name; }

class PitchResampling : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchResampling, ReadsTheSoundAtThePitchsSpeed) {
    const PitchCase& c = GetParam();
    const size_t frames = c.in.size() / static_cast<size_t>(c.channels);
    EXPECT_EQ(resampleForPitch(c.in.data(), frames, c.channels, c.pitch), c.out);
}

// Output frame n is read at position n * pitch, up to the last input frame. At 1.5 the positions
// 0, 1.5, 3, 4.5, 6 give 0, 15, 30, 45, 60. Between 32767 and -32768 the step is -65535, too large
// for 16 bits; the midpoint -0.5 is expected as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PitchResampling,
    ::testing::Values(
        PitchCase{"UnchangedAtOne", {1, -2, 3, 32767, -32768}, 1, 1.0f, {1, -2, 3, 32767, -32768}},
        PitchCase{"DoubleTakesEverySecondFrame", {0, 10, 20, 30, 40}, 1, 2.0f, {0, 20, 40}},
        PitchCase{"HalfInterpolatesBetweenFrames", {0, 10, 20}, 1, 0.5f, {0, 5, 10, 15, 20}},
        PitchCase{"StereoKeepsChannelsApart",
                  {0, 100, 10, 200, 20, 300},
                  2,
                  0.5f,
                  {0, 100, 5, 150, 10, 200, 15, 250, 20, 300}},
        PitchCase{"ExtremesDoNotOverflow", {32767, -32768}, 1, 0.5f, {32767, -1, -32768}},
        PitchCase{"SingleFrame", {7, 8}, 2, 2.0f, {7, 8}},
        PitchCase{"OneAndAHalf", {0, 10, 20, 30, 40, 50, 60}, 1, 1.5f, {0, 15, 30, 45, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PitchResampling, NothingToResample) {
    const int16_t one[] = {5};
    EXPECT_TRUE(resampleForPitch(one, 0, 1, 2.0f).empty());
    EXPECT_TRUE(resampleForPitch(one, 1, 0, 2.0f).empty());
    EXPECT_TRUE(resampleForPitch(one, 1, 1, 0.0f).empty());
    EXPECT_TRUE(resampleForPitch(one, 1, 1, -1.0f).empty());
}

}  // namespace
