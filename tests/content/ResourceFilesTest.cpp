// Every resource file the game loads by name is where the game's search paths find it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentFiles.h"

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
        EXPECT_TRUE(locate(name).has_value()) << name;
    }
}

TEST(ResourceFiles, TheFontCarriesItsLicence) {
    const auto licence = locate("font/LICENSE-main.txt");
    ASSERT_TRUE(licence.has_value());
    EXPECT_NE(content::readFile(*licence).find("SIL OPEN FONT LICENSE"), std::string::npos);
}

// Pictures that the data files and layouts point to must exist as files or sheet frames.
void collectPictureNames(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) out.push_back(s);
    } else if (value.is_structured()) {
        for (const auto& item : value) collectPictureNames(item, out);
    }
}

TEST(ResourceFiles, PicturesNamedByDataAndLayoutsExist) {
    const auto root = content::resourceRoot() / "res";
    const std::string sheet = content::readFile(root / "charas0.plist");
    for (const char* dir : {"json", "scene", "layer"}) {
        if (!std::filesystem::is_directory(root / dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".json" && ext != ".csb") continue;
            const auto doc = nlohmann::json::parse(content::readFile(entry.path()), nullptr, false);
            if (doc.is_discarded()) continue;  // the data's own tests report unreadable files
            std::vector<std::string> pictures;
            collectPictureNames(doc, pictures);
            for (const auto& picture : pictures) {
                const bool isFrame = sheet.find("<key>" + picture + "</key>") != std::string::npos;
                EXPECT_TRUE(isFrame || locate(picture).has_value())
                    << entry.path().filename() << " names " << picture;
            }
        }
    }
}

}  // namespace
