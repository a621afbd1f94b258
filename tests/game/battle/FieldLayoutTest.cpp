// The battlefield over damaged copies of its layouts: every node its set-up
// needs taken away in turn, nodes of the wrong type, files that are no
// layout. The field is refused with one line naming the file and the node,
// nothing crashes, and no half-built scene reaches the Director.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/app/EyeCatchScene.h"
#include "game/app/TitleArtwork.h"
#include "game/battle/StageBanner.h"
#include "tests/game/battle/FieldFixture.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace kk::testing {
namespace {

constexpr const char* kField = "GameScene.csb";

// Every node the field's set-up works on, its own and the two bars'.
std::vector<std::string> requiredFieldNodes() {
    std::vector<std::string> paths = {
        "bg1",
        "bg2_1",
        "bg2_2",
        "Panel_enemy",
        "txt_bird",
        "btnget",
        "skil_banner",
        "btn_share",
        "topbar",
        "navbar",
        "isho_l",
        "isho_r",
        "Panel_isho",
        "topbar/Panel_bg",
        "topbar/Panel_bg/btn_config",
        "navbar/Panel_bg",
    };
    for (int n = 1; n <= 5; ++n) {
        const std::string button = "skil_banner/btn_skil" + std::to_string(n);
        for (const std::string& path : {button, button + "/bar", button + "/txt_time"})
            paths.push_back(path);
        paths.push_back("navbar/Panel_bg/btn" + std::to_string(n));
    }
    return paths;
}

// Named in the layout but not needed to build the field: it starts without
// them. Those whose button stays dead without them are named on stderr.
const std::map<std::string, bool> kOptionalFieldNodes = {
    {"btnget/sp", false},
    {"skil_banner/btn_open", true},
    {"skil_banner/btn_close", true},
    {"skil_banner/btn_cooler", true},
    {"skil_banner/btn_cooler/txt_num", true},
    {"topbar/Panel_bg/txt_money", false},
    {"topbar/Panel_bg/img_stage", false},
};

// Launches straight into the field, with the damaged copies found first.
class DamagedFieldApp : public engine::Application {
public:
    explicit DamagedFieldApp(const layouttest::LayoutOverrides& overrides)
        : overrides_(overrides) {}
    bool applicationDidFinishLaunching() override {
        engine::FileUtils::instance().setSearchPaths(AppDelegate::searchPaths());
        overrides_.install();
        auto scene = GameScene::createScene();
        if (!scene) return false;
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    const layouttest::LayoutOverrides& overrides_;
};

class FieldLayoutTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        preparePastTutorial(3);
    }

    struct Launch {
        bool started = false;
        std::string complaints;  // what went to stderr
    };

    // A new process over the current overrides, stepped a few frames when it starts.
    Launch launch() {
        restartProcess();
        Launch result;
        ::testing::internal::CaptureStderr();
        result.started = harness_->start(std::make_unique<DamagedFieldApp>(overrides));
        if (result.started) harness_->stepFrames(3);
        result.complaints = ::testing::internal::GetCapturedStderr();
        return result;
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // The refusal: not started, no scene at all, and one line saying why.
    void expectRefused(const Launch& run, const std::string& file, const std::string& problem,
                       const std::string& what) {
        EXPECT_FALSE(run.started) << what;
        EXPECT_EQ(running(), nullptr) << what;
        const std::string start = file + ": ";
        const size_t at = run.complaints.find(start);
        ASSERT_NE(at, std::string::npos) << what << " said: " << run.complaints;
        const std::string line = run.complaints.substr(at, run.complaints.find('\n', at) - at);
        EXPECT_NE(line.find(problem), std::string::npos) << what << " said: " << line;
    }

    layouttest::LayoutOverrides overrides;
};

TEST_F(FieldLayoutTest, EachRequiredNodeTakenAwayRefusesTheFieldNamingIt) {
    for (const std::string& path : requiredFieldNodes()) {
        overrides.writeRenamed(kField, path);
        expectRefused(launch(), kField, "missing node \"" + path + "\"", path);
    }
}

TEST_F(FieldLayoutTest, NodesOfTheWrongTypeRefuseTheFieldNamingThem) {
    struct Case {
        const char* path;
        const char* type;
        const char* problem;
    } cases[] = {
        {"bg1", "Node", R"(node "bg1" is a Node, not a Sprite)"},
        {"btnget", "Sprite", R"(node "btnget" is a Sprite, not a Button)"},
        {"btn_share", "Panel", R"(node "btn_share" is a Panel, not a Button)"},
        {"topbar/Panel_bg", "Node", R"(node "topbar/Panel_bg" is a Node, not a Panel)"},
        {"topbar/Panel_bg/btn_config", "Sprite",
         R"(node "topbar/Panel_bg/btn_config" is a Sprite, not a Button)"},
        {"navbar/Panel_bg", "Sprite", R"(node "navbar/Panel_bg" is a Sprite, not a Panel)"},
        {"navbar/Panel_bg/btn4", "Node", R"(node "navbar/Panel_bg/btn4" is a Node, not a widget)"},
    };
    for (const Case& c : cases) {
        overrides.writeRetyped(kField, c.path, c.type);
        expectRefused(launch(), kField, c.problem, c.path);
    }
}

TEST_F(FieldLayoutTest, OptionalNodesTakenAwayLeaveAWorkingFieldAndAreNamed) {
    for (const auto& [path, named] : kOptionalFieldNodes) {
        overrides.writeRenamed(kField, path);
        const Launch run = launch();
        EXPECT_TRUE(run.started) << path << " said: " << run.complaints;
        const std::string line = std::string(kField) + ": missing node \"" + path + "\"";
        EXPECT_EQ(run.complaints.find(line) != std::string::npos, named)
            << path << " said: " << run.complaints;
        if (!run.started) continue;
        ASSERT_NE(scene(), nullptr) << path;
        harness_->tap({320, 500});
        harness_->stepSeconds(1);
    }
}

// A node added to the layout is either needed or known to be optional, so the
// tables above keep covering the whole file.
TEST_F(FieldLayoutTest, TheTablesCoverEveryNamedNodeOfTheField) {
    const auto required = requiredFieldNodes();
    for (const std::string& path : layouttest::namedPaths(layouttest::shippedLayout(kField))) {
        const bool needed = std::find(required.begin(), required.end(), path) != required.end();
        EXPECT_TRUE(needed || kOptionalFieldNodes.count(path)) << path << " is in no table";
    }
}

TEST_F(FieldLayoutTest, ADamagedFieldFileIsRefusedWithItsReason) {
    const std::string whole = layouttest::shippedLayout(kField).dump();
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
    } cases[] = {
        {"empty", "", "not JSON"},
        {"truncated", whole.substr(0, whole.size() * 2 / 3), "not JSON"},
        {"not JSON", "GameScene", "not JSON"},
        {"a list", "[]", "one object"},
        {"no root", "{}", "no \"root\""},
        {"a name that is a number", R"({"root": {"name": 3}})", "\"name\""},
        {"a position that is text", R"({"root": {"children": [{"name": "bg1", "position": "x"}]}})",
         "position"},
        // Well formed but empty: every node is missing, the first one named.
        {"nothing in it", R"({"root": {"type": "Node"}})", "missing node \"Panel_enemy\""},
    };
    for (const Case& c : cases) {
        overrides.write(kField, c.text);
        expectRefused(launch(), kField, c.problem, c.what);
    }
    overrides.clear();
    EXPECT_TRUE(launch().started) << "the shipped file builds the field again";
}

TEST_F(FieldLayoutTest, ADamagedStageBannerRefusesTheFieldAndKeepsTheBannerDue) {
    const std::string panel = "Panel_main";
    for (const std::string& path : {panel, panel + "/Panel_up", panel + "/Panel_down",
                                    panel + "/stage_bg", panel + "/stage_img"}) {
        store().setBool(keys::stage_title, true);
        store().flush();
        overrides.writeRenamed(StageBanner::kLayout, path);
        expectRefused(launch(), StageBanner::kLayout, "missing node \"" + path + "\"", path);
        EXPECT_TRUE(onDisk().getBool(keys::stage_title)) << path << ": the banner is still due";
    }
    overrides.write(StageBanner::kLayout, "{");
    expectRefused(launch(), StageBanner::kLayout, "not JSON", "broken banner file");

    // Without a banner due, the banner's file is not needed.
    store().setBool(keys::stage_title, false);
    store().flush();
    EXPECT_TRUE(launch().started);
}

TEST_F(FieldLayoutTest, APromoNoticeWithoutItsPanelIsSkippedAndTheFieldRuns) {
    putTutorialUnderWay();
    store().setBool(keys::tokuten_code_flg, true);
    store().setString(keys::tokuten_code, "SAMURAI");
    store().flush();
    overrides.writeRenamed("InfoLayer.csb", "Panel_bg");
    const Launch run = launch();
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(scene()->promoChecked);
    EXPECT_NE(run.complaints.find("InfoLayer.csb: missing node \"Panel_bg\""), std::string::npos)
        << run.complaints;
    EXPECT_EQ(scene()->getChildByName("InfoLayer"), nullptr);
    harness_->stepSeconds(5);
    EXPECT_NE(scene(), nullptr);
}

// A restart whose new field cannot be built does not leave the torn-down one
// frozen: the eye-catch takes over and, failing too, says the files are damaged.
TEST_F(FieldLayoutTest, ARestartIntoADamagedFieldEndsOnTheEyeCatchNotice) {
    ASSERT_TRUE(launch().started);
    GameSceneRoutes::setEyeCatchScene([] { return EyeCatchScene::createScene(); });
    overrides.writeRenamed(kField, "navbar/Panel_bg/btn2");
    ::testing::internal::CaptureStderr();
    scene()->restart_scene();
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + EyeCatchScene::kShowSeconds + 1.0);
    const std::string complaints = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(complaints.find("GameScene.csb: missing node \"navbar/Panel_bg/btn2\""),
              std::string::npos)
        << complaints;
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getName(), EyeCatchScene::kSceneName);
    EXPECT_NE(harness_->findNode(TitleArtwork::kNoticeName), nullptr);
}

TEST_F(FieldLayoutTest, ARestartIntoADamagedFieldWithNoEyeCatchKeepsTheOldScene) {
    ASSERT_TRUE(launch().started);
    engine::Scene* old = running();
    overrides.write(kField, "");
    ::testing::internal::CaptureStderr();
    scene()->restart_scene();
    harness_->stepSeconds(GameSceneRoutes::kFadeSeconds + 1.0);
    const std::string complaints = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(complaints.find("GameScene.csb: not JSON"), std::string::npos) << complaints;
    EXPECT_EQ(running(), old);
}

}  // namespace
}  // namespace kk::testing
