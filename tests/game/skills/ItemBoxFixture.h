// The item bird and its box on the real battlefield, with the menu panels, the
// boss maker and the prize screens installed as the application installs them:
// a player's way of catching a bird, the item box's random numbers scripted,
// the desktop's simulated rewarded video driven by the host's real time, and
// helpers to read and answer the video offer.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BuildSettings.h"
#include "host/desktop/services/DesktopMovieRewardKit.h"
#include "host/desktop/services/DesktopServices.h"
#include "game/skills/ItemBird.h"
#include "game/ui/MsgboxAD.h"
#include "tests/game/boss/BossBattleFixture.h"

namespace kk::testing {

class ItemBoxTest : public BossBattleTest {
protected:
    static constexpr double kBoxSeconds = 1.0 + 0.3;
    static constexpr double kPrizeFlightSeconds = 0.5 + 0.5 + 0.3 + 0.5;
    static constexpr float kVideoSeconds = 2.0f;
    static constexpr const char* kAppId = build_settings::adfurikun_app_id;

    void TearDown() override {
        BossBattleTest::TearDown();
        GameScene::setItemDraws(nullptr);
        MsgboxAD::destroyInstance();
    }

    // A player past the tutorial at a stage, with no soldiers to slow the frames down.
    void prepareField(int stage, int prestiges = 0, double heads = 1000) {
        preparePastTutorial(stage, 0);
        store().setInt(keys::tensei_kaisuu, prestiges);
        store().setDouble(keys::money, heads);
        store().flush();
    }
    // A prepared video for the scene to offer; set before the scene starts.
    void withVideo() {
        Adfurikun::ADFMovieReward::installKit(
            std::make_unique<DesktopMovieRewardKit>(kVideoSeconds));
        Adfurikun::ADFMovieReward::initializeWithAppID(kAppId);
        GameScene::setRewardedVideoAppId(kAppId);
    }
    // The item box's next random numbers, in order (then zeros).
    void script(std::deque<uint32_t> numbers) {
        auto queue = std::make_shared<std::deque<uint32_t>>(std::move(numbers));
        GameScene::setItemDraws([queue] {
            if (queue->empty()) return uint32_t{0};
            const uint32_t n = queue->front();
            queue->pop_front();
            return n;
        });
    }

    // A bird of that kind flown in by the scene and swinging over the field.
    ItemBird* birdOnTheField(int kind = ItemBird::kOrdinary) {
        scene()->birdHit = false;
        scene()->launchItemBird(kind);
        harness_->stepSeconds(2.5);
        return scene()->itemBird;
    }
    static engine::Vec2 onScreen(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A finger on the bird, as a player catches it; false when it was not caught.
    bool catchBird() {
        ItemBird* bird = scene()->itemBird;
        if (!bird) return false;
        harness_->tap(onScreen(bird));
        return bird->hit;
    }
    // The caught bird's box has faded and its prize was drawn.
    void openBox() { harness_->stepSeconds(kBoxSeconds + 0.02); }

    // Frames with the host's real time passing, as the desktop window runs them.
    void runHost(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            DesktopServices::advance(Harness::kFrame);
            harness_->stepFrames(1);
        }
    }

    // The video offer's dialog over the field, or null.
    engine::Node* offer() const {
        for (const auto& child : scene()->getChildren()) {
            engine::Node* panel = child->getChildByName("Panel_bg");
            engine::Node* dialog = panel ? panel->getChildByName("dialog") : nullptr;
            if (dialog && dialog->getChildByName("msg_kin")) return dialog;
        }
        return nullptr;
    }
    engine::Node* videoOverlay() const {
        return engine::Director::getInstance()->getRunningScene()->getChildByName(
            DesktopMovieRewardKit::kOverlayName);
    }
    int diskInt(const std::string& key) const { return onDisk().getInt(key, 0); }
    int diskTickets(int bossId) const {
        return diskInt(KeyPattern::format(keys::boss_ticket, bossId));
    }
};

}  // namespace kk::testing
