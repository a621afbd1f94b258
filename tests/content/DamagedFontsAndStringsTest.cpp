// The game's fonts and string table damaged the way a bad copy or a full
// disk leaves them: each still loads for what it has (a cut TrueType font
// opens, a cut bitmap font keeps its whole characters, a damaged table gives
// its readable entries) and is named with its file and what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FontCache.h"
#include "game/ui/LocalizedString.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DamagedFontsAndStrings, EachLoadsWhatItHasAndIsNamed) {
    const fs::path shipped = fs::path(KK_RESOURCE_ROOT) / "res";
    const std::string strings = contentsOf(shipped / "ja.lproj" / "Localizable.strings");
    struct Case {
        const char* what;
        const char* file;       // under res/
        std::string damaged;    // its new contents
        const char* companion;  // a file beside it that it needs, copied whole
        std::function<bool()> load;
        const char* says;
    } cases[] = {
        {"main.ttf cut at 500,000 bytes", "font/main.ttf",
         contentsOf(shipped / "font" / "main.ttf").substr(0, 500000), nullptr,
         [] { return engine::FontCache::getInstance()->getFont("font/main.ttf", 31) != nullptr; },
         "is damaged: cut short: its table"},
        {"price_num.fnt cut in half", "font/price_num.fnt",
         [&] {
             const std::string whole = contentsOf(shipped / "font" / "price_num.fnt");
             return whole.substr(0, whole.size() / 2);
         }(),
         "font/price_num.png",
         [] { return engine::BitmapFont::load("font/price_num.fnt") != nullptr; },
         "is damaged: it holds"},
        {"ja.lproj/Localizable.strings with bytes overwritten", "Localizable.strings",
         strings.substr(0, strings.size() / 2) + "\xff\xfe garbage \x01\n" +
             strings.substr(strings.size() / 2),
         nullptr,
         [] {
             LocalizedString::destroyInstance();
             LocalizedString::setLanguageSource([] { return std::string("ja"); });
             const bool read = LocalizedString::getInstance()->getString(
                                   "msgbox_title_ticket", "") == "得到了BOSS券。";
             LocalizedString::setLanguageSource(nullptr);
             LocalizedString::destroyInstance();
             return read;
         },
         "is damaged: line"},
    };
    const fs::path folder =
        fs::temp_directory_path() / ("kk-damaged-files-" + std::to_string(::getpid()));
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::vector<std::string> searchPaths = files.searchPaths();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories((folder / c.file).parent_path());
        std::ofstream(folder / c.file, std::ios::binary) << c.damaged;
        if (c.companion) fs::copy_file(shipped / c.companion, folder / c.companion);
        // Found before the shipped files, as a damaged copy in their place would be.
        files.addSearchPath(folder.string(), true);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(c.load()) << "what it has still loads";
        const std::string said = ::testing::internal::GetCapturedStderr();
        files.setSearchPaths(searchPaths);
        EXPECT_NE(said.find((folder / c.file).string() + "\" " + c.says), std::string::npos)
            << said;
    }
    fs::remove_all(folder);
}

}  // namespace
