// The droplet that the blood spray carries inside the program decodes through the engine to its
// picture.
#include <gtest/gtest.h>

#include "BloodDroplet.h"
#include "engine/render/CompressedData.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"

namespace {

TEST(BloodDroplet, DecodesToASmallWhiteDot) {
    const auto png = engine::CompressedData::decodeEmbeddedImage(art::kBloodDropletGzipBase64);
    ASSERT_TRUE(png);
    EXPECT_NE(engine::Texture2D::createWithFileData(*png), nullptr);
    const auto dot = engine::RenderDevice::current()->decodeImage(png->data(), png->size());
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->width, art::kBloodDropletSize);
    EXPECT_EQ(dot->height, art::kBloodDropletSize);
    // white, so that the spray's colour tints it; solid in the middle, clear in the corner
    const uint8_t* centre = dot->pixel(dot->width / 2, dot->height / 2);
    EXPECT_GT(centre[0], 240);
    EXPECT_GT(centre[3], 200);
    EXPECT_EQ(dot->pixel(0, 0)[3], 0);
}

// Hundreds of droplets make one spray: each must read as a drop of its own, round, with a soft
// rim and lit on one side, or the spray reads as one flat shape.
TEST(BloodDroplet, IsARoundSoftShadedDrop) {
    const auto png = engine::CompressedData::decodeEmbeddedImage(art::kBloodDropletGzipBase64);
    ASSERT_TRUE(png);
    const auto drop = engine::RenderDevice::current()->decodeImage(png->data(), png->size());
    ASSERT_TRUE(drop);
    const int n = drop->width;
    int rim = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int alpha = drop->pixel(x, y)[3];
            // round: the same coverage mirrored either way and turned a quarter
            EXPECT_NEAR(alpha, drop->pixel(n - 1 - x, y)[3], 8) << x << "," << y;
            EXPECT_NEAR(alpha, drop->pixel(x, n - 1 - y)[3], 8) << x << "," << y;
            EXPECT_NEAR(alpha, drop->pixel(y, x)[3], 8) << x << "," << y;
            rim += alpha > 0 && alpha < 255;
        }
    EXPECT_GE(rim, n) << "a hard-edged disc";
    // lit from the upper left, in shadow towards the lower right; both fully covered
    const uint8_t* lit = drop->pixel(n / 4, n / 4);
    const uint8_t* shaded = drop->pixel(n - 1 - n / 4 - 1, n - 1 - n / 4 - 1);
    EXPECT_EQ(lit[3], 255);
    EXPECT_EQ(shaded[3], 255);
    EXPECT_GT(lit[0] - shaded[0], 60) << "a flat dot";
    // grey, never coloured: the spray's colour tints it
    EXPECT_EQ(lit[0], lit[1]);
    EXPECT_EQ(shaded[0], shaded[2]);
}

}  // namespace
