// The battlefield with the boss conversation window installed as the
// application installs it, and helpers to open a conversation as the boss
// flow does, read the window and play it through.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "game/story/BossConversationsWindow.h"
#include "game/story/BossKaiwa.h"
#include "tests/game/boss/BossListFixture.h"

namespace kk::testing {

constexpr int kBefore = 1;
constexpr int kAfter = 2;

class BossConversationsTest : public BossListTest {
protected:
    void SetUp() override {
        BossListTest::SetUp();
        BossKaiwa::install();
        beforeStart();
        prepare(1000, 1);
        start();
        recordEvents();
    }
    void TearDown() override {
        BossListTest::TearDown();
        BossConversationsWindow::reset();
    }

    // What must exist before the field is built (a renderer for its pictures).
    virtual void beforeStart() {}

    // A conversation file of the test's own in front of the shipped one.
    void useConversations(const std::string& text) {
        std::ofstream(dataDir_ / "boss_kaiwa.json", std::ios::binary) << text;
        auto paths = engine::FileUtils::instance().searchPaths();
        paths.insert(paths.begin(), dataDir_.string());
        engine::FileUtils::instance().setSearchPaths(paths);
    }

    // The boss flow's hand-over: the white overlay up, then the event.
    void openConversation(int boss, int pattern, bool random = false) {
        store().setInt(keys::boss_id, boss);
        store().setInt(keys::boss_kaiwa_pattern, pattern);
        store().setBool(keys::boss_battle_random, random);
        Whiteout::getInstance()->openLoading(scene(), 0.3f);
        harness_->stepSeconds(0.3);
        seen.clear();
        dispatch(events::boss_kaiwa);
    }

    engine::Node* window() const { return scene()->mainLayout->getChildByName("BossKaiwaLayer"); }
    engine::Node* inBackground(const char* name) const {
        return window()->getChildByName("Panel_bg")->getChildByName(name);
    }
    std::string shown() const {
        for (const auto& child : window()->getChildByName("Panel_bg")->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label->getString();
        return "<no label>";
    }
    bool bossSpeaks() const { return inBackground("kaiwa_boss")->isVisible(); }
    bool playerSpeaks() const { return inBackground("kaiwa_player")->isVisible(); }
    // On the window, where the next button takes taps.
    void tapNext() {
        harness_->tap({320, 840});
        harness_->stepFrames(1);
    }

    // Reads every line to its end and taps on, collecting the lines; the window gone after.
    std::vector<std::string> playToEnd() {
        std::vector<std::string> lines;
        for (int guard = 0; guard < 20 && window(); ++guard) {
            harness_->stepSeconds(3.0);
            lines.push_back(shown());
            tapNext();
            harness_->stepSeconds(0.25);
        }
        return lines;
    }
    size_t count(const char* event) const { return std::count(seen.begin(), seen.end(), event); }
    std::vector<std::string> handedOn() const {
        std::vector<std::string> out;
        for (const auto& e : seen)
            if (e == events::boss_start || e == events::boss_last || e == events::next_stage)
                out.push_back(e);
        return out;
    }
};

}  // namespace kk::testing
