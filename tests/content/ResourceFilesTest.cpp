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
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"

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

// Every node a screen looks up by name is in its layout, with the type the screen uses it as
// (a screen that looks into a layout adds its row).
struct ScreenNodes {
    const char* layout;
    std::vector<std::string> nodes;  // paths of names, each a direct child of the one before
    std::vector<std::string> buttons;
    std::vector<std::string> panels;
};

std::vector<ScreenNodes> everyScreensNodes() {
    ScreenNodes field{"GameScene.csb",
                      {"bg1", "bg2_1", "bg2_2", "Panel_enemy", "txt_bird", "btnget/sp",
                       "skil_banner", "navbar", "isho_l", "isho_r", "Panel_isho", "topbar",
                       "topbar/Panel_bg/txt_money", "topbar/Panel_bg/img_stage"},
                      {"btnget", "btn_share", "skil_banner/btn_open", "skil_banner/btn_close",
                       "skil_banner/btn_cooler", "topbar/Panel_bg/btn_config"},
                      {"topbar/Panel_bg", "navbar/Panel_bg"}};
    field.nodes.push_back("skil_banner/btn_cooler/txt_num");
    for (int n = 1; n <= 5; ++n) {
        const std::string skill = "skil_banner/btn_skil" + std::to_string(n);
        field.buttons.push_back(skill);
        field.nodes.push_back(skill + "/bar");
        field.nodes.push_back(skill + "/txt_time");
        field.buttons.push_back("navbar/Panel_bg/btn" + std::to_string(n));
    }
    const std::vector<std::string> dialogButtons = {
        "Panel_bg/dialog/btn_ok", "Panel_bg/dialog/btn_yes", "Panel_bg/dialog/btn_no"};
    std::vector<ScreenNodes> screens = {
        field,
        {"StageStartLayer.csb",
         {"Panel_main", "Panel_main/stage_bg", "Panel_main/stage_img", "Panel_main/Panel_up",
          "Panel_main/Panel_down"},
         {},
         {}},
        {"InfoLayer.csb", {"Panel_bg"}, {}, {}},
        {"HissatuEnsyutuLayer.csb",
         {"Panel_bg/obiwan", "Panel_bg/Panel_tubudai", "Panel_bg/Panel_tubusyo",
          "Panel_bg/boss_sprite"},
         {},
         {"Panel_bg"}},
        {"LogoScene.csb", {}, {}, {}},
        {"StatusScene.csb", {}, {"sambtn1", "sambtn2", "sambtn3"}, {"Panel_bg"}},
        {"StatusSubLayer.csb",
         {"ListView", "window/txt_level", "window/txt_attack", "window/txt_speed",
          "window/txt_crit", "window/txt_damage", "window/txt_name",
          "window/btn_levelup/txt_title", "window/btn_levelup/txt_kinbuf",
          "window/btn_levelup/txt_kin"},
         {"window/btn_levelup"},
         {}},
        {"StatusSubItemLayer.csb",
         {"Panel_bg/txt_name", "Panel_bg/txt_profile", "Panel_bg/txt_level", "Panel_bg/skil_icon",
          "Panel_bg/btn_skillevelup/txt_kin", "Panel_bg/btn_skillevelup/txt_lv"},
         {"Panel_bg/btn_skillevelup"},
         {"Panel_bg"}},
        {"BossScene.csb",
         {"Panel_scroll/Panel_ui/ListView"},
         {"Panel_scroll/Panel_ui/btn_buy"},
         {"Panel_bg", "Panel_scroll", "Panel_scroll/Panel_main", "Panel_scroll/Panel_ui"}},
        {"ShopScene.csb",
         {"Panel_scroll/Panel_main/fuki", "Panel_scroll/Panel_main/fuki/txt_tips",
          "Panel_scroll/Panel_ui/ListView"},
         {},
         {"Panel_bg", "Panel_scroll", "Panel_scroll/Panel_main", "Panel_scroll/Panel_ui"}},
        {"BossSubItemLayer.csb",
         {"Panel_bg/Panel_window/bg_stage", "Panel_bg/Panel_window/bg_randam",
          "Panel_bg/Panel_window/boss_img", "Panel_bg/Panel_window/txt_name",
          "Panel_bg/Panel_window/btn_item/txt_num", "Panel_bg/Panel_window/btn_item/img_ticket"},
         {"Panel_bg/Panel_window/btn_item"},
         {"Panel_bg", "Panel_bg/Panel_window"}},
        {"BossKaiwaLayer.csb",
         {"Panel_bg/kaiwa_boss", "Panel_bg/kaiwa_boss/txt_name", "Panel_bg/kaiwa_player",
          "Panel_bg/txt_msg"},
         {"Panel_bg/btn_next"},
         {"Panel_bg"}},
        {"BossWinLayer.csb",
         {"Panel_bg/syori", "Panel_bg/light", "Panel_bg/dialogbox", "Panel_bg/dialogbox/itemback",
          "Panel_bg/dialogbox/item", "Panel_bg/dialogbox/txt_title", "Panel_bg/dialogbox/txt_name"},
         {"Panel_bg/btn_next"},
         {"Panel_bg"}},
        {"BossEnsyutuLayer.csb",
         {"Panel_bg/boss_name", "Panel_bg/boss_name/txt_name", "Panel_bg/boss_name/txt_subname",
          "Panel_bg/boss_sprite", "Panel_bg/obiwan", "Panel_bg/Panel_tubudai",
          "Panel_bg/Panel_tubusyo"},
         {},
         {"Panel_bg"}},
        {"BossStatusLayer.csb",
         {"Panel_bg/txt_name", "Panel_bg/txt_jikan", "Panel_bg/txt_hp", "Panel_bg/hp_gage/bar",
          "Panel_bg/stage_boss", "Panel_bg/randam_boss"},
         {"Panel_bg/btn_give"},
         {"Panel_bg"}},
        {"BossLoseLayer.csb", {"Panel_bg/gaikotu", "Panel_bg/haiboku"}, {}, {"Panel_bg"}},
        {"EndingScene.csb",
         {"Panel_bg/bg", "Panel_main"},
         {"Panel_ui/btn_restart", "Panel_ui/btn_review"},
         {"Panel_bg", "Panel_main/Panel_msg", "Panel_ui"}},
        {"StageClearLayer.csb", {"Panel_bg/light", "Panel_bg/stageclear"}, {}, {"Panel_bg"}},
        {"ItemScene.csb",
         {"Panel_scroll/Panel_main/lbl_setumei", "Panel_scroll/Panel_ui/ListView"},
         {},
         {"Panel_bg", "Panel_scroll", "Panel_scroll/Panel_main", "Panel_scroll/Panel_ui"}},
        {"ItemSubItemLayer.csb",
         {"Panel_bg/txt_name", "Panel_bg/skil_icon", "Panel_bg/txt_level", "Panel_bg/txt_lv"},
         {},
         {"Panel_bg"}},
        {"ConfigScene.csb",
         {"Panel_scroll/Panel_ui/ScrollView"},
         {},
         {"Panel_scroll", "Panel_scroll/Panel_ui"}},
        {"ConfigLayer.csb",
         {"bg1", "bg2", "bg3", "bg4", "bg5", "bg6/icon"},
         {"bg1/btn_bgm", "bg1/btn_se", "bg2/btn_tokuten", "bg3/btn_play", "bg4/btn_tisibuki",
          "bg5/btn_restart", "bg6/btn_export", "bg6/btn_import"},
         {}},
    };
    ScreenNodes topics{"ConfigAsobikataLayer.csb", {}, {"Panel_bg/btn_back"}, {"Panel_bg"}};
    for (int n = 1; n <= 6; ++n)
        topics.buttons.push_back("Panel_bg/bg" + std::to_string(n) + "/btn_view");
    screens.push_back(topics);
    for (const char* conversation : {"StoryKaiwaLayer.csb", "ShopKaiwaLayer.csb"})
        screens.push_back({conversation,
                           {"Panel_bg/window", "Panel_bg/kaiwa_player", "Panel_bg/txt_msg"},
                           {"Panel_bg/btn_next"},
                           {"Panel_bg"}});
    for (const char* box :
         {"MsgboxLayer.csb", "MsgboxEndLayer.csb", "MsgboxTenseiLayer.csb", "MsgboxADLayer.csb"})
        screens.push_back(
            {box, {"Panel_bg/dialog/msg", "Panel_bg/dialog/title"}, dialogButtons, {"Panel_bg"}});
    screens.back().nodes.push_back("Panel_bg/dialog/msg_kin");
    screens.back().nodes.push_back("Panel_bg/dialog/sp_item");
    return screens;
}

class LayoutNodes : public testing::TestWithParam<ScreenNodes> {};

TEST_P(LayoutNodes, HoldEveryNodeItsScreenLooksUp) {
    const ScreenNodes& screen = GetParam();
    auto nodes = engine::ui::LayoutNodes::load(screen.layout);
    for (const auto& path : screen.nodes) nodes.require(path);
    for (const auto& path : screen.buttons) nodes.require<engine::ui::Button>(path);
    for (const auto& path : screen.panels) nodes.require<engine::ui::Panel>(path);
    EXPECT_TRUE(nodes.complete()) << nodes.message();
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutNodes, testing::ValuesIn(everyScreensNodes()),
                         [](const auto& info) {
                             std::string name = info.param.layout;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
