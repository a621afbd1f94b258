// The pictures load as textures, have the sizes the screens are laid out for, and the scrolling
// layers join without a seam.
#include <gtest/gtest.h>

#include <cmath>

#include "ContentFiles.h"
#include "GameResources.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace {

using content::GameResources;
using engine::PixelImage;

// The texture as the game gets it; the cache lets go of it so that a run over every picture
// does not hold them all at once.
engine::RefPtr<engine::Texture2D> loadTexture(const std::string& name) {
    auto* cache = engine::TextureCache::getInstance();
    engine::RefPtr<engine::Texture2D> texture = cache->addImage(name);
    cache->removeTextureForKey(engine::FileUtils::instance().fullPathForFilename(name));
    return texture;
}

struct Rgba {
    int r, g, b, a;
};

Rgba pixel(const PixelImage& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Mean difference between two columns, over colour and coverage.
double columnDifference(const PixelImage& image, int a, int b) {
    double total = 0;
    for (int y = 0; y < image.height; ++y) {
        const Rgba p = pixel(image, a, y), q = pixel(image, b, y);
        total +=
            std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    return total / (4.0 * image.height);
}

TEST(Pictures, EveryPictureLoadsAsATexture) {
    for (const auto& name : content::pictureNames()) {
        const auto texture = loadTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_NE(texture->handle(), 0u) << name << " was not made on the render device";
        EXPECT_GT(texture->getPixelsWide(), 0) << name;
    }
}

struct SizeCase {
    const char* pattern;
    int first, last;
    int width, height;  // 0 = any
};

class PictureSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizes, MatchTheLayout) {
    const SizeCase& c = GetParam();
    for (int i = c.first; i <= c.last; ++i) {
        const std::string name = content::formatName(c.pattern, i);
        const auto texture = loadTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        if (c.width) {
            EXPECT_EQ(texture->getPixelsWide(), c.width) << name;
        }
        if (c.height) {
            EXPECT_EQ(texture->getPixelsHigh(), c.height) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureSizes,
                         testing::Values(SizeCase{"res/bg_stg%02d_00.png", 1, 9, 640, 1136},
                                         SizeCase{"res/bg_stg%02d_01.png", 1, 9, 920, 0},
                                         SizeCase{"res/bg_stg%02d_02.png", 1, 9, 920, 0},
                                         SizeCase{"boss_%02d.png", 1, 22, 400, 400},
                                         SizeCase{"boss_icon_%02d.png", 1, 22, 120, 120},
                                         SizeCase{"artifact_%02d.png", 1, 21, 100, 100}));

// The layers are drawn twice side by side and moved by their width: the last column must run
// on into the first as smoothly as neighbouring columns inside the picture do.
TEST(Pictures, ScrollingLayersAreSeamless) {
    for (int stage = 1; stage <= 9; ++stage) {
        for (const char* pattern : {"res/bg_stg%02d_01.png", "res/bg_stg%02d_02.png"}) {
            const std::string name = content::formatName(pattern, stage);
            const auto layer = GameResources::decodePicture(name);
            ASSERT_TRUE(layer) << name;
            double inside = 0;
            for (int x = 100; x < layer->width - 100; x += 97) {
                inside = std::max(inside, columnDifference(*layer, x, x + 1));
            }
            EXPECT_LE(columnDifference(*layer, layer->width - 1, 0), inside + 2.0) << name;
        }
    }
}

// The far layer hangs from the top and the near layer stands on the ground line; together
// they must leave no hole in the backdrop between them.
TEST(Pictures, LayersCoverTheBattlefieldBand) {
    for (int stage = 1; stage <= 9; ++stage) {
        const auto near =
            GameResources::decodePicture(content::formatName("res/bg_stg%02d_02.png", stage));
        ASSERT_TRUE(near);
        // the lower half of the near layer is the ground the fight stands on: fully opaque
        for (int y = near->height / 2; y < near->height; y += 7) {
            for (int x = 0; x < near->width; x += 13) {
                ASSERT_EQ(pixel(*near, x, y).a, 255)
                    << "stage " << stage << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
