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

}  // namespace
