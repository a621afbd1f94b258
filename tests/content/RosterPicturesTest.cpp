// Every boss and every artifact has a picture of its own: the records name pictures no other
// record names, and no two pictures are one drawing in other colours (a recolour keeps its
// outline, so the opaque shapes of two pictures must differ, not only their colours).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "GameResources.h"

namespace {

using content::GameResources;
using nlohmann::json;

json readRecords(const std::string& name) {
    auto path = content::locate(name);
    if (!path) return json();
    return json::parse(content::readFile(*path), nullptr, false);
}

// Where the picture is (nearly) opaque: the drawing itself, without its glow and its shadow.
std::vector<bool> opaqueShape(const engine::PixelImage& image, int threshold) {
    std::vector<bool> shape(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            shape[size_t(y) * image.width + x] = image.pixel(x, y)[3] >= threshold;
    return shape;
}

// Shared area over joint area of two shapes: 1 for one outline, 0 for shapes apart.
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / double(either) : 1.0;
}

// Mean difference of colour over the whole picture, 0-255.
double colourDifference(const engine::PixelImage& a, const engine::PixelImage& b) {
    double total = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        if (i % 4 != 3) total += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return total / (0.75 * double(a.rgba.size()));
}

struct RosterCase {
    const char* file;
    const char* key;     // the record's picture
    int threshold;       // alpha from which a pixel is the drawing, above its glow
    double maxOverlap;   // how much of two outlines may coincide
};

class RosterPictures : public testing::TestWithParam<RosterCase> {};

TEST_P(RosterPictures, EveryRecordHasADrawingOfItsOwn) {
    const RosterCase& c = GetParam();
    const json records = readRecords(c.file);
    ASSERT_TRUE(records.is_array() && !records.empty()) << c.file;
    std::set<std::string> named;
    std::vector<std::pair<int, std::vector<bool>>> shapes;
    for (const json& record : records) {
        const int id = record.value("id", 0);
        const std::string file = record.value(c.key, "");
        EXPECT_TRUE(named.insert(file).second) << c.file << " id " << id << " shares " << file;
        const auto picture = GameResources::decodePicture(file);
        ASSERT_TRUE(picture) << file;
        shapes.emplace_back(id, opaqueShape(*picture, c.threshold));
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_LT(overlap(shapes[i].second, shapes[j].second), c.maxOverlap)
                << c.file << ": ids " << shapes[i].first << " and " << shapes[j].first
                << " are one outline";
}

INSTANTIATE_TEST_SUITE_P(BossesAndArtifacts, RosterPictures,
                         testing::Values(RosterCase{"boss.json", "filename", 255, 0.8},
                                         RosterCase{"item.json", "filename", 250, 0.9}));

// The list icons are close-ups on discs of one size, so their outlines agree; what tells them
// apart is what is drawn on the disc.
TEST(RosterPictures, EveryBossIconShowsItsOwnFace) {
    const json records = readRecords("boss.json");
    ASSERT_TRUE(records.is_array() && !records.empty());
    std::vector<std::pair<int, engine::PixelImage>> icons;
    std::set<std::string> named;
    for (const json& record : records) {
        const std::string file = record.value("icon", "");
        EXPECT_TRUE(named.insert(file).second) << "id " << record.value("id", 0) << " shares " << file;
        auto icon = GameResources::decodePicture(file);
        ASSERT_TRUE(icon) << file;
        icons.emplace_back(record.value("id", 0), std::move(*icon));
    }
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(colourDifference(icons[i].second, icons[j].second), 15.0)
                << "the icons of bosses " << icons[i].first << " and " << icons[j].first;
}

}  // namespace
