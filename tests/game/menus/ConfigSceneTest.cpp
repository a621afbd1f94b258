// The settings played through the real game scene from prepared stores: the
// switches' looks, what a tap stores on disk and what it changes at once
// (the music, the click of the effects, the blood of the next kills), the
// bonus-code button reaching the host, the how-to-play topics and their
// pages, the hidden fifth row and a damaged layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "game/menus/SaveTransfer.h"
#include "tests/game/menus/DamagedPanelLayouts.h"
#include "tests/game/menus/ItemConfigFixture.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace kk::testing {
namespace {

class ConfigSceneTest : public ItemConfigTest {
protected:
    void openSettings() {
        openTab(6);
        ASSERT_NE(config(), nullptr);
    }
    void openTopics() {
        tap(settingsButton("bg3", "btn_play"));
        harness_->stepSeconds(0.6);
        ASSERT_NE(config()->getTopics(), nullptr);
    }
    size_t bloodOnTheField() const {
        size_t n = 0;
        for (auto& child : scene()->mainLayout->getChildren()) n += child->getName() == "blood";
        return n;
    }
};

struct SwitchCase {
    const char* row;
    const char* button;
    const char* key;
};
const SwitchCase kSwitches[] = {
    {"bg1", "btn_bgm", keys::bgm_off},
    {"bg1", "btn_se", keys::se_off},
    {"bg4", "btn_tisibuki", keys::tisibuki_off},
};

TEST_F(ConfigSceneTest, DropsInFromTheTopWithItsRowsInTheScrollingView) {
    prepare(1000, 3);
    start();
    TabRequest::send(6);
    ConfigScene* panel = config();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), GameScene::kOrderMenuPanel);
    EXPECT_EQ(panel->getMain()->getName(), "main");
    EXPECT_EQ(panel->getMain()->getOpacity(), 0);
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, 1136));
    harness_->stepSeconds(0.4);
    EXPECT_TRUE(panel->hasEntered());
    EXPECT_EQ(panel->getScroll()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->getMain()->getOpacity(), 255);

    engine::Node* content = panel->getContent();
    EXPECT_EQ(content->getName(), "ConfigLayer");
    EXPECT_EQ(content->getParent(), panel->getScrollView()->getInnerContainer());
    EXPECT_EQ(panel->getScrollView()->getInnerContainerSize().height,
              std::max(content->getContentSize().height,
                       panel->getScrollView()->getContentSize().height));
    EXPECT_FALSE(panel->getScrollView()->isInertiaScrollEnabled());
    EXPECT_EQ(panel->getTopics(), nullptr);
}

// The fifth row is hidden whatever the layout says, and its button takes no tap.
TEST_F(ConfigSceneTest, TheFifthRowIsNeverShown) {
    prepare(1000, 3);
    start();
    layouttest::LayoutOverrides overrides;
    overrides.install();
    nlohmann::json layout = layouttest::shippedLayout(ConfigScene::kContentLayout);
    (*layouttest::nodeAt(layout, "bg5"))["visible"] = true;
    overrides.write(ConfigScene::kContentLayout, layout.dump());
    openSettings();
    EXPECT_FALSE(settingsRow("bg5")->isVisible());
    const size_t before = clicks();
    // The row lies below the others: scrolled down, a finger reaches its place.
    config()->getScrollView()->jumpToBottom();
    tap(settingsButton("bg5", "btn_restart"));
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(config(), scene()->currentPanel);
}

// The transfer row is the host's: shown where it carries a saved game to
// another machine (the desktop), hidden where it offers none (the phone).
TEST_F(ConfigSceneTest, TheTransferRowShowsOnlyWhereTheHostOffersATransfer) {
    prepare(1000, 3);
    start();
    std::vector<SaveTransfer::Kind> opened;
    for (bool offered : {true, false}) {
        SaveTransfer::install(offered ? SaveTransfer::Opener([&opened](SaveTransfer::Kind kind) {
            opened.push_back(kind);
        })
                                      : nullptr);
        openSettings();
        harness_->stepSeconds(0.4);
        EXPECT_EQ(settingsRow("bg6")->isVisible(), offered);
        if (offered) {
            config()->getScrollView()->jumpToBottom();
            tap(settingsButton("bg6", "btn_import"));
            EXPECT_EQ(opened, std::vector<SaveTransfer::Kind>{SaveTransfer::Kind::Import});
        }
        openTab(3);
    }
    SaveTransfer::install(nullptr);
}

TEST_F(ConfigSceneTest, EachSwitchShowsTheChangeATapWouldMake) {
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "features off" : "features on");
        prepare(1000, 3);
        for (const SwitchCase& s : kSwitches) store().setBool(s.key, off);
        store().flush();
        start();
        openSettings();
        for (const SwitchCase& s : kSwitches) {
            SCOPED_TRACE(s.button);
            engine::ui::Button* button = settingsButton(s.row, s.button);
            EXPECT_EQ(button->isBright(), !off);
            EXPECT_EQ(button->getTitleText(), off ? "ON" : "OFF");
            EXPECT_TRUE(button->isPressedActionEnabled());
        }
        restartProcess();
    }
}

// Two taps on each switch: each one flips the look and the stored key, on
// disk at once. The click sounds only while effects were on before the tap.
TEST_F(ConfigSceneTest, ATapFlipsTheSwitchAndStoresItAtOnce) {
    for (const SwitchCase& s : kSwitches) {
        SCOPED_TRACE(s.button);
        prepare(1000, 3);
        start();
        openSettings();
        engine::ui::Button* button = settingsButton(s.row, s.button);
        for (const bool nowOff : {true, false}) {
            SCOPED_TRACE(nowOff ? "turned off" : "turned on");
            const bool effectsWereOn = !store().getBool(keys::se_off, false);
            const size_t before = clicks();
            tap(button);
            EXPECT_EQ(button->isBright(), !nowOff);
            EXPECT_EQ(button->getTitleText(), nowOff ? "ON" : "OFF");
            EXPECT_EQ(onDisk().getBool(s.key, !nowOff), nowOff);
            EXPECT_EQ(clicks() - before, effectsWereOn ? 1u : 0u);
        }
        for (const SwitchCase& other : kSwitches)
            if (other.key != s.key) EXPECT_FALSE(onDisk().getBool(other.key, false)) << other.key;
        restartProcess();
    }
}

TEST_F(ConfigSceneTest, TheMusicSwitchStopsAndStartsTheThemeAtOnce) {
    prepare(1000, 3);
    store().setBool(keys::bgm_off, true);
    store().flush();
    start();
    recordMusic();
    openSettings();
    engine::ui::Button* button = settingsButton("bg1", "btn_bgm");
    ASSERT_FALSE(button->isBright());

    tap(button);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "loop maintheme.mp3");
    EXPECT_EQ(std::count(music.begin(), music.end(), "loop maintheme.mp3"), 1);
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_FALSE(onDisk().getBool(keys::bgm_off, true));

    tap(button);
    EXPECT_EQ(music.back(), "stop");
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(onDisk().getBool(keys::bgm_off, false));
    // The other switches leave the music alone.
    music.clear();
    tap(settingsButton("bg1", "btn_se"));
    tap(settingsButton("bg4", "btn_tisibuki"));
    EXPECT_TRUE(music.empty());
}

// Every button of the settings, the topics and their pages goes quiet with the effects.
TEST_F(ConfigSceneTest, TheSoundSwitchSilencesEveryButtonAtOnce) {
    prepare(1000, 3);
    start();
    openSettings();
    tap(settingsButton("bg1", "btn_se"));
    const size_t before = clicks();
    tap(settingsButton("bg1", "btn_bgm"));
    openTopics();
    tap(topicButton(2));
    harness_->stepSeconds(0.4);
    engine::Node* page = AsobikataLayer::getInstance()->getPageOverlay();
    ASSERT_NE(page, nullptr);
    tap(page->getChildByName("Panel_bg")->getChildByName("btn_close"));
    harness_->stepSeconds(0.4);
    tap(topicsBack());
    harness_->stepSeconds(0.6);
    EXPECT_EQ(clicks(), before) << "an effect played with effects off";

    tap(settingsButton("bg1", "btn_se"));
    EXPECT_EQ(clicks(), before) << "turning effects on clicked";
    tap(settingsButton("bg1", "btn_bgm"));
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(ConfigSceneTest, TheBloodSwitchTakesTheSprayOffTheNextKills) {
    prepare(1000, 3);
    store().setInt(keys::enemy_balance_cnt, 20);
    store().flush();
    start();
    harness_->stepSeconds(6);
    scene()->strikes.strikeSoldiers(1000, false);
    EXPECT_GT(bloodOnTheField(), 0u) << "no kill to show blood on";

    openSettings();
    tap(settingsButton("bg4", "btn_tisibuki"));
    openTab(3);
    harness_->stepSeconds(2);
    ASSERT_EQ(bloodOnTheField(), 0u) << "the first spray has not gone yet";
    harness_->stepSeconds(4);
    scene()->strikes.strikeSoldiers(1000, false);
    EXPECT_EQ(bloodOnTheField(), 0u);
}

TEST_F(ConfigSceneTest, TheBonusCodeButtonHandsOverToTheHostSilently) {
    prepare(1000, 3);
    start();
    openSettings();
    engine::ui::Button* button = settingsButton("bg2", "btn_tokuten");
    EXPECT_TRUE(button->isPressedActionEnabled());
    const size_t before = played.size();
    tap(button);
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(played.size(), before);
    tap(button);
    EXPECT_EQ(reviews, 2);
}

// Each topic opens its own page over the settings; a topic already open takes
// no second tap until its page is closed.
TEST_F(ConfigSceneTest, EachTopicOpensItsPageOnce) {
    prepare(1000, 3);
    start();
    openSettings();
    engine::ui::Button* play = settingsButton("bg3", "btn_play");
    tap(play);
    EXPECT_FALSE(play->isTouchEnabled()) << "touchable while the topics slide in";
    ASSERT_NE(config()->getTopics(), nullptr);
    EXPECT_EQ(config()->getTopics()->getPosition(), engine::Vec2(0, 1136));
    harness_->stepSeconds(0.6);
    EXPECT_EQ(config()->getTopics()->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(play->isTouchEnabled());

    for (int topic = 1; topic <= ConfigScene::kTopics; ++topic) {
        SCOPED_TRACE(topic);
        engine::ui::Button* view = topicButton(topic);
        EXPECT_EQ(view->getTag(), topic);
        tap(view);
        engine::Node* page = AsobikataLayer::getInstance()->getPageOverlay();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getParent(), config());
        EXPECT_FALSE(view->isTouchEnabled());
        harness_->stepSeconds(0.4);
        // A second tap on the same topic does not open it twice.
        tap(view);
        EXPECT_EQ(AsobikataLayer::getInstance()->getPageOverlay(), page);
        size_t pages = 0;
        for (auto& child : config()->getChildren())
            pages += child->getName() == AsobikataLayer::kOverlayName;
        EXPECT_EQ(pages, 1u);

        tap(page->getChildByName("Panel_bg")->getChildByName("btn_close"));
        harness_->stepSeconds(0.4);
        EXPECT_EQ(AsobikataLayer::getInstance()->getPageOverlay(), nullptr);
        EXPECT_TRUE(view->isTouchEnabled());
        EXPECT_TRUE(onDisk().getBool(KeyPattern::format(keys::tutorial_chk, topic), false));
    }
}

TEST_F(ConfigSceneTest, TheBackButtonSlidesTheTopicsAwayAndTheSettingsWorkAgain) {
    prepare(1000, 3);
    start();
    openSettings();
    openTopics();
    engine::Node* topics = config()->getTopics();
    engine::RefPtr<engine::Node> keep(topics);
    engine::ui::Button* back = topicsBack();
    const size_t before = clicks();
    tap(back);
    EXPECT_EQ(clicks(), before + 1);
    harness_->stepSeconds(0.3);
    EXPECT_EQ(config()->getTopics(), topics) << "gone before its slide ended";
    harness_->stepSeconds(0.3);
    EXPECT_EQ(config()->getTopics(), nullptr);
    EXPECT_EQ(topics->getParent(), nullptr);
    EXPECT_FALSE(back->isTouchEnabled());

    tap(settingsButton("bg1", "btn_se"));
    EXPECT_TRUE(onDisk().getBool(keys::se_off, false));
    openTopics();
}

TEST_F(ConfigSceneTest, ADamagedLayoutOpensNoPanelAndSaysWhatIsMissing) {
    const std::initializer_list<PanelLayoutDamage> damages = {
        {ConfigScene::kLayout, "Panel_scroll/Panel_ui/ScrollView", "Panel",
         R"(node "Panel_scroll/Panel_ui/ScrollView" is a Panel, not a ScrollView)"},
        {ConfigScene::kContentLayout, "bg4/btn_tisibuki", nullptr,
         R"(missing node "bg4/btn_tisibuki")"},
        {ConfigScene::kContentLayout, "bg2/btn_tokuten", "Text",
         R"(node "bg2/btn_tokuten" is a Text, not a Button)"},
        {ConfigScene::kTopicsLayout, "Panel_bg/bg6/btn_view", nullptr,
         R"(missing node "Panel_bg/bg6/btn_view")"},
    };
    prepare(1000, 3);
    start();
    expectNoPanelOverEachDamage(
        damages,
        [&] {
            openTab(6);
            return scene()->currentPanel;
        },
        [&] { openTab(3); });
    openSettings();
}

}  // namespace
}  // namespace kk::testing
