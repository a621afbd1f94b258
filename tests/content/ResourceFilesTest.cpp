// Every resource file the game loads by name is where the game's search paths find it, every
// picture the data and layouts name loads as a texture or a sheet frame, and every layout loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "ContentFiles.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutReader.h"

namespace {

using content::locate;

TEST(ResourceFiles, EveryNamedFileIsFound) {
    std::vector<std::string> names = content::pictureNames();
    for (const auto& list : {content::soundNames(), content::particleNames()}) {
        names.insert(names.end(), list.begin(), list.end());
    }
    for (const char* other : {"charas0.plist", "charas0.png", "font/main.ttf"}) {
        names.push_back(other);
    }
    for (const auto& name : names) {
        EXPECT_TRUE(engine::FileUtils::instance().isFileExist(name)) << name;
    }
}

TEST(ResourceFiles, TheFontCarriesItsLicence) {
    const auto licence = locate("font/LICENSE-main.txt");
    ASSERT_TRUE(licence.has_value());
    EXPECT_NE(content::readFile(*licence).find("SIL OPEN FONT LICENSE"), std::string::npos);
}

std::vector<std::filesystem::path> filesIn(const char* folder, const char* extension) {
    std::vector<std::filesystem::path> files;
    const auto dir = content::resourceRoot() / folder;
    if (!std::filesystem::is_directory(dir)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void collectPictureNames(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) out.push_back(s);
    } else if (value.is_structured()) {
        for (const auto& item : value) collectPictureNames(item, out);
    }
}

// A picture named by the data or a layout is either a frame of the battle sheet or a file of
// its own; either way it must come out of the engine as something it can draw.
TEST(ResourceFiles, PicturesNamedByDataAndLayoutsLoad) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("charas0.plist"));
    std::vector<std::filesystem::path> sources;
    for (const auto& [folder, extension] :
         {std::pair{"res/json", ".json"}, std::pair{"res/scene", ".csb"},
          std::pair{"res/layer", ".csb"}}) {
        const auto found = filesIn(folder, extension);
        sources.insert(sources.end(), found.begin(), found.end());
    }
    ASSERT_FALSE(sources.empty());
    for (const auto& source : sources) {
        const auto doc = nlohmann::json::parse(content::readFile(source), nullptr, false);
        if (doc.is_discarded()) continue;  // the data's own tests report unreadable files
        std::vector<std::string> pictures;
        collectPictureNames(doc, pictures);
        for (const auto& picture : pictures) {
            if (frames->getSpriteFrameByName(picture)) continue;
            const engine::Texture2D* texture =
                engine::TextureCache::getInstance()->addImage(picture);
            EXPECT_TRUE(texture && texture->handle() != 0)
                << source.filename() << " names " << picture;
        }
    }
}

class Layout : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(Layout, LoadsThroughTheEngine) {
    const std::string name = GetParam().filename().string();
    testing::internal::CaptureStderr();
    const auto root = engine::ui::loadLayout(name);
    const std::string complaints = testing::internal::GetCapturedStderr();
    ASSERT_NE(root, nullptr) << complaints;
    EXPECT_EQ(complaints, "") << "loading " << name << " complained";
}

std::vector<std::filesystem::path> everyLayout() {
    auto layouts = filesIn("res/scene", ".csb");
    const auto layers = filesIn("res/layer", ".csb");
    layouts.insert(layouts.end(), layers.begin(), layers.end());
    return layouts;
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, testing::ValuesIn(everyLayout()),
                         [](const auto& info) { return info.param.stem().string(); });

}  // namespace
