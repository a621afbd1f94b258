// The battlefield past the tutorial with a promo server beside it: the real
// one of tools/promo (its own database of codes in a temporary folder) or the
// test's hostile one. The game is pointed at it through KK_PROMO_SERVER_HOST;
// codes arrive as the host hands them in, through HostInbound::tokutencode.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/ui/Text.h"
#include "game/platform/PromoRewardPanel.h"
#include "game/platform/HostInbound.h"
#include "game/platform/PromoRequest.h"
#include "tests/game/battle/FieldFixture.h"
#include "tests/game/platform/PythonServer.h"

namespace kk::testing {

class PromoTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        serverDir_ = std::filesystem::temp_directory_path() /
                     ("kk-promo-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(serverDir_);
        std::filesystem::create_directories(serverDir_);
    }

    void TearDown() override {
        engine::HttpClient::resetInstance();
        ::unsetenv(PromoRequest::kHostVariable);
        server_.stop();
        FieldTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(serverDir_, ignored);
    }

    std::string database() const { return (serverDir_ / "codes.sqlite3").string(); }
    std::string requestLog() const { return (serverDir_ / "requests.log").string(); }

    static std::string promoTool() { return PythonServer::inTree("tools/promo/promo.py"); }

    void startPromoServer() {
        ASSERT_TRUE(server_.start(promoTool(), {"--db", database(), "serve", "--port", "0"}))
            << server_.error();
        pointGameAt(server_.host());
    }
    void startHostileServer() {
        ASSERT_TRUE(
            server_.start(PythonServer::inTree("tests/game/platform/hostile_promo_server.py"),
                          {"--log", requestLog()}))
            << server_.error();
        pointGameAt(server_.host());
    }
    static void pointGameAt(const std::string& host) {
        ::setenv(PromoRequest::kHostVariable, host.c_str(), 1);
    }

    void addCode(const std::string& code, int reward) {
        ASSERT_EQ(PythonServer::run(promoTool(),
                                    {"--db", database(), "add", code, std::to_string(reward)}),
                  0);
    }

    // Steps the field until every request has been answered and its answer
    // handled; false when that takes longer than a hung client would.
    bool stepUntilAnswered(std::chrono::seconds patience = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        harness_->stepFrames(1);
        while (engine::HttpClient::instance().transfersInFlight() > 0 ||
               engine::MainThreadQueue::instance().pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            harness_->stepFrames(1);
        }
        harness_->stepFrames(1);
        return true;
    }

    // A code typed into the host while the field runs, and its answer.
    void enter(const std::string& code) {
        HostInbound::tokutencode(code);
        ASSERT_TRUE(stepUntilAnswered());
    }

    // The request bodies the hostile server received, as Python's repr.
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        std::ifstream in(requestLog());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static engine::Node* rewardPanel() {
        return scene() ? scene()->getChildByName(PromoRewardPanel::kName) : nullptr;
    }
    static engine::Node* rewardDialog() {
        engine::Node* panel = rewardPanel();
        return panel ? panel->getChildByName("Panel_bg")->getChildByName("dialogbox") : nullptr;
    }

    // A tap on the middle of the node, as a finger would, and a frame after it.
    void tap(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        harness_->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        harness_->stepFrames(1);
    }
    static std::string textOf(engine::Node* parent, const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(parent->getChildByName(name));
        return text ? text->getString() : "<no text " + std::string(name) + ">";
    }
    // The messages of the message boxes open over the field.
    static std::vector<std::string> messages() {
        std::vector<std::string> found;
        for (const auto& child : scene()->getChildren()) {
            engine::Node* panel = child->getChildByName("Panel_bg");
            engine::Node* dialog = panel ? panel->getChildByName("dialog") : nullptr;
            if (dialog && dialog->getChildByName("msg")) found.push_back(textOf(dialog, "msg"));
        }
        return found;
    }

    static int tickets(int boss) {
        return store().getInt(KeyPattern::format(keys::boss_ticket, boss), 0);
    }
    static bool codeWaiting() { return store().getBool(keys::tokuten_code_flg, false); }
    static std::string waitingCode() { return store().getString(keys::tokuten_code); }

    PythonServer server_;
    std::filesystem::path serverDir_;
};

}  // namespace kk::testing
