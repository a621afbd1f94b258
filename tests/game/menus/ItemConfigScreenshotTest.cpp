// Pictures of the artifact list, the settings and their topic list, drawn
// headless and saved for a person to look at (the folder is printed), and
// probed where they must show their frame, their rows and their switches.
#include <gtest/gtest.h>

#include "tests/game/menus/ItemConfigFixture.h"
#include "tests/support/Screenshots.h"

namespace kk::testing {
namespace {

class ItemConfigScreenshotTest : public ScreenshotTest<ItemConfigTest> {
protected:
    ItemConfigScreenshotTest() : ScreenshotTest("kk-itemlist-screenshots") {}
    static bool paper(engine::Color4B p) { return p.r > 200 && p.g > 180 && p.r > p.b + 30; }
};

TEST_F(ItemConfigScreenshotTest, TheArtifactListWithFourArtifacts) {
    prepare(123456, 12);
    setLevel(1, 3);
    setLevel(7, 1);
    setLevel(19, 10);
    setLevel(20, 5);
    store().flush();
    start();
    openTab(5);
    ASSERT_NE(itemList(), nullptr);
    harness_->stepSeconds(0.5);
    renderer().renderScene();
    saveTo("item_list.png");

    // The first row's paper beside its picture, and the picture itself.
    EXPECT_TRUE(paper(renderer().pixelAt(450, 820)));
    EXPECT_FALSE(paper(renderer().pixelAt(100, 850)));
    // Below the four rows the panel's own paper.
    EXPECT_TRUE(paper(renderer().pixelAt(320, 250)));
}

TEST_F(ItemConfigScreenshotTest, TheEmptyArtifactList) {
    prepare(123456, 12);
    start();
    openTab(5);
    harness_->stepSeconds(0.5);
    renderer().renderScene();
    saveTo("item_list_empty.png");
    int ink = 0;
    for (int x = 120; x < 520; x += 2) ink += renderer().pixelAt(x, 563).r < 120;
    EXPECT_GT(ink, 0) << "no explanation drawn";
}

TEST_F(ItemConfigScreenshotTest, TheSettingsWithMusicOff) {
    prepare(123456, 12);
    store().setBool(keys::bgm_off, true);
    store().flush();
    start();
    openTab(6);
    ASSERT_NE(config(), nullptr);
    harness_->stepSeconds(0.5);
    renderer().renderScene();
    saveTo("settings.png");

    // The sound switch is bright indigo, the music switch dimmed beside it.
    const engine::Color4B sound = renderer().pixelAt(502, 840);
    const engine::Color4B musicSwitch = renderer().pixelAt(214, 840);
    EXPECT_GT(sound.b, sound.r + 20);
    EXPECT_LT(musicSwitch.b, sound.b);
    EXPECT_TRUE(paper(renderer().pixelAt(320, 200)));
}

TEST_F(ItemConfigScreenshotTest, TheHowToPlayTopics) {
    prepare(123456, 12);
    start();
    openTab(6);
    tap(settingsButton("bg3", "btn_play"));
    harness_->stepSeconds(0.7);
    renderer().renderScene();
    saveTo("settings_topics.png");
    const engine::Color4B view = renderer().pixelAt(461, 870);
    EXPECT_GT(view.r, view.g + 60) << "no red view button on the first topic";

    // A page over the topics: its close button lies exactly over the topics' back button, so
    // nothing of the one behind peeks out around it.
    engine::Node* back = harness_->findNode("btn_back");
    ASSERT_NE(back, nullptr);
    engine::Node* topics = back->getParent();
    tap(topics->getChildByName("bg1")->getChildByName("btn_view"));
    harness_->stepSeconds(0.5);
    engine::Node* overlay = harness_->findNode("system_asobikata");
    ASSERT_NE(overlay, nullptr);
    engine::Node* page = overlay->getChildByName("Panel_bg")->getChildByName("btn_close");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->convertToWorldSpace({0, 0}), back->convertToWorldSpace({0, 0}));
    EXPECT_EQ(page->getContentSize(), back->getContentSize());
    renderer().renderScene();
    saveTo("asobikata_over_topics.png");
}

}  // namespace
}  // namespace kk::testing
