// A boss's conversation before its fight drawn headless over the battlefield
// with the boss on it, saved for a person to look at (the folder is printed)
// and probed where the window must show its frame and the boss's name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/HeadlessRenderer.h"
#include "game/boss/Boss.h"
#include "tests/game/boss/BossConversationsFixture.h"

namespace kk::testing {
namespace {

class BossConversationsScreenshotTest : public BossConversationsTest {
protected:
    void beforeStart() override {
        renderer = std::make_unique<engine::HeadlessRenderer>();
        ASSERT_TRUE(renderer->isReady());
    }
    void TearDown() override {
        renderer.reset();  // before the field goes, as a renderer local to the test would
        BossConversationsTest::TearDown();
    }
    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

TEST_F(BossConversationsScreenshotTest, TheDemonKingSpeaksBeforeTheFight) {
    auto boss = Boss::createBoss(8, 0, 1e9);
    ASSERT_TRUE(boss);
    scene()->mainLayout->addChild(boss, 30000);
    openConversation(8, kBefore);
    harness_->stepSeconds(3.0);  // faded in, the overlay gone, the first line whole
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(bossSpeaks());
    renderer->renderScene();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kk-boss-kaiwa-screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "boss_kaiwa.png";
    ASSERT_TRUE(renderer->saveFrame(file.string()));
    std::printf("boss conversation: %s\n", file.string().c_str());

    // The paper of the window's frame under the text (design coordinates).
    const engine::Color4B paper = renderer->pixelAt(560, 760);
    EXPECT_GT(paper.r, 150);
    // Dark red ink of the name on the card.
    int ink = 0;
    for (int y = 816; y < 860; ++y)
        for (int x = 40; x < 200; ++x) {
            const engine::Color4B p = renderer->pixelAt(x, y);
            ink += p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b;
        }
    EXPECT_GT(ink, 30) << "no name on the boss's card";
}

// The player's side speaks in three voices: each line shows the face of the fighter it names.
TEST_F(BossConversationsScreenshotTest, EachOfThePlayersSideShowsHisOwnFace) {
    openConversation(1, kAfter);
    harness_->stepSeconds(2.0);  // the boss's line whole
    ASSERT_NE(window(), nullptr);
    engine::Node* player = inBackground("kaiwa_player");
    auto shownFace = [player]() -> std::string {
        for (const char* face : {"face", "face_ninja", "face_sohei"})
            if (player->getChildByName(face)->isVisible()) return face;
        return "none";
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kk-boss-kaiwa-screenshots";
    std::filesystem::create_directories(folder);
    // After the first boss: the boss, then "武士：...", then "僧兵：...".
    const std::vector<std::pair<std::string, const char*>> faces = {{"face", "武士："},
                                                                    {"face_sohei", "僧兵："}};
    for (const auto& [face, prefix] : faces) {
        tapNext();
        harness_->stepSeconds(2.0);
        ASSERT_TRUE(playerSpeaks()) << prefix;
        EXPECT_EQ(shownFace(), face) << prefix;
    }
    renderer->renderScene();
    const std::filesystem::path file = folder / "boss_kaiwa_monk_speaks.png";
    ASSERT_TRUE(renderer->saveFrame(file.string()));
    std::printf("the monk's line: %s\n", file.string().c_str());
}

}  // namespace
}  // namespace kk::testing
