// Promo codes redeemed through the real game scene at the real promo server
// of tools/promo: every answer of the reward table, a used code, a code typed
// during the tutorial, a network failure and the code's one flush with its
// reward.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/platform/InstallId.h"
#include "game/rules/ModelBoss.h"
#include "tests/game/platform/PromoFixture.h"

namespace kk::testing {
namespace {

class PromoRedemptionTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        startPromoServer();
    }
    void startField() {
        preparePastTutorial(2, 0);
        store().setInt(KeyPattern::format(keys::boss_ticket, 5), 2);
        store().setInt(keys::cooler_num, 3);
        store().flush();
        start();
    }
    static std::string bossName(int id) {
        return OssanController::getInstance()->getBoss(id)->name;
    }
    static void dispatch(const char* event) {
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
    }
    static std::string otherInstall() { return "fedcba9876543210fedcba9876543210"; }
    // The server's answer to the code from that install, outside any game.
    static std::string answerFor(const std::string& code, const std::string& install) {
        std::string body = "<no answer>";
        engine::HttpClient::instance().send(
            PromoRequest::make(code, install),
            [&body](const engine::HttpResponse& reply) { body = reply.body; });
        engine::HttpClient::instance().waitForReplies(std::chrono::seconds(20));
        engine::MainThreadQueue::instance().runPending();
        return body;
    }
};

TEST_F(PromoRedemptionTest, EveryAnswerOfTheServerPaysItsRewardOnce) {
    struct Case {
        int reward;  // what the server answers for the code
        int boss;    // whose tickets rise, 0: none
        int tickets;
        int elixirs;
        const char* title;  // of the panel; null: no panel
        std::string name;
    };
    startField();
    const Case cases[] = {
        {5, 5, 2 + 5, 3, "得到了特典的BOSS券。", bossName(5) + " x 5"},
        {20, 20, 10, 3, "得到了特典的BOSS券。", bossName(20) + " x 10"},
        {1, 1, 5, 3, "得到了特典的BOSS券。", bossName(1) + " x 5"},
        {22, 22, 5, 3, "得到了特典的BOSS券。", bossName(22) + " x 5"},
        {101, 0, 0, 3 + 5, "得到了特典码的特典。", "灵药 x 5"},
        {50, 0, 0, 3 + 5, nullptr, ""},
    };
    for (const Case& c : cases) {
        const std::string code = "KK-" + std::to_string(c.reward);
        SCOPED_TRACE(code);
        addCode(code, c.reward);
        enter(code);

        EXPECT_FALSE(codeWaiting());
        EXPECT_EQ(waitingCode(), "");
        if (c.boss) EXPECT_EQ(tickets(c.boss), c.tickets);
        EXPECT_EQ(store().getInt(keys::cooler_num), c.elixirs);
        const engine::KeyValueStore disk = onDisk();
        EXPECT_FALSE(disk.getBool(keys::tokuten_code_flg, true));
        if (c.boss)
            EXPECT_EQ(disk.getInt(KeyPattern::format(keys::boss_ticket, c.boss)), c.tickets);
        EXPECT_EQ(disk.getInt(keys::cooler_num), c.elixirs);

        if (!c.title) {
            EXPECT_EQ(rewardPanel(), nullptr);
            continue;
        }
        ASSERT_NE(rewardPanel(), nullptr);
        engine::Node* panel = rewardPanel()->getChildByName("Panel_bg");
        EXPECT_FALSE(panel->getChildByName("syori")->isVisible());
        EXPECT_FALSE(panel->getChildByName("light")->isVisible());
        EXPECT_EQ(textOf(rewardDialog(), "txt_title"), c.title);
        EXPECT_EQ(textOf(rewardDialog(), "txt_name"), c.name);
        auto* next = panel->getChildByName<engine::ui::Button>("btn_next");
        EXPECT_EQ(next->getTitleText(), "是");
        EXPECT_TRUE(next->isPressedActionEnabled());
        engine::Node* glow = rewardDialog()->getChildByName("itemback");
        const float turned = glow->getRotation();
        harness_->stepSeconds(3.5);
        EXPECT_NEAR(glow->getRotation() - turned, 180, 4);

        played.clear();
        tap(next);
        EXPECT_EQ(rewardPanel(), nullptr);
        EXPECT_TRUE(played.empty()) << played.front();
    }
    // The same code again: the server has it as used and nothing changes.
    enter("KK-5");
    EXPECT_EQ(tickets(5), 7);
    EXPECT_EQ(rewardPanel(), nullptr);
}

TEST_F(PromoRedemptionTest, AWrongOrUsedCodeStaysStoredAndIsSentAgainByTheNextField) {
    startField();
    enter("NOT-IN-THE-BOOK");
    EXPECT_TRUE(codeWaiting());
    EXPECT_EQ(waitingCode(), "NOT-IN-THE-BOOK");
    EXPECT_EQ(tickets(5), 2);
    EXPECT_EQ(rewardPanel(), nullptr);

    // The next field sends it again; this time the book has it.
    addCode("NOT-IN-THE-BOOK", 5);
    restartProcess();
    start();
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_EQ(tickets(5), 7);
    EXPECT_FALSE(codeWaiting());
    ASSERT_NE(rewardPanel(), nullptr);
}

TEST_F(PromoRedemptionTest, ACodeTypedDuringTheTutorialWaitsForTheFirstFieldAfterIt) {
    addCode("TUTORIAL-5", 5);
    preparePastTutorial(1, 0);
    putTutorialUnderWay();
    start();
    enter("TUTORIAL-5");
    ASSERT_NE(scene()->getChildByName("InfoLayer"), nullptr);
    EXPECT_EQ(engine::HttpClient::instance().transfersInFlight(), 0u);
    harness_->stepSeconds(5);
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_EQ(scene()->getChildByName("InfoLayer"), nullptr);
    EXPECT_TRUE(codeWaiting());
    EXPECT_EQ(tickets(5), 0);

    // Another field of the tutorial: still waiting.
    restartProcess();
    start();
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_TRUE(codeWaiting());

    store().setBool(keys::tutorial_tyu, false);
    store().flush();
    restartProcess();
    start();
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_FALSE(codeWaiting());
    EXPECT_EQ(tickets(5), 5);
    EXPECT_NE(rewardPanel(), nullptr);
}

TEST_F(PromoRedemptionTest, ANetworkFailureKeepsTheCodeForTheNextTry) {
    addCode("LATER-101", 101);
    startField();
    const std::string server = server_.host();
    pointGameAt("127.0.0.1:1");  // nothing listens there
    enter("LATER-101");
    EXPECT_TRUE(codeWaiting());
    EXPECT_EQ(waitingCode(), "LATER-101");
    EXPECT_EQ(store().getInt(keys::cooler_num), 3);

    // The network is back; the next "tokuten_get" looks at the waiting code again.
    pointGameAt(server);
    dispatch(events::tokuten_get);
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_FALSE(codeWaiting());
    EXPECT_EQ(store().getInt(keys::cooler_num), 8);
    EXPECT_NE(rewardPanel(), nullptr);
}

// No moment on disk has the code cleared without its reward or the reward
// without the code cleared; a process that dies after the answer restarts
// with the reward once and does not send the code again.
TEST_F(PromoRedemptionTest, TheCodeLeavesTheStoreInTheFlushThatPaysItsReward) {
    addCode("CRASH-20", 20);
    startField();
    std::vector<engine::KeyValueStore> written;
    store().setFlushObserver([&](const engine::KeyValueStore&, bool saved) {
        ASSERT_TRUE(saved);
        written.push_back(onDisk());
    });
    enter("CRASH-20");
    store().setFlushObserver(nullptr);
    ASSERT_FALSE(written.empty());
    for (const engine::KeyValueStore& disk : written) {
        const bool waiting = disk.getBool(keys::tokuten_code_flg, false);
        EXPECT_EQ(disk.getInt(KeyPattern::format(keys::boss_ticket, 20)), waiting ? 0 : 10);
        EXPECT_EQ(disk.getString(keys::tokuten_code), waiting ? "CRASH-20" : "");
    }
    EXPECT_FALSE(written.back().getBool(keys::tokuten_code_flg, true));

    restartProcess();
    start();
    EXPECT_EQ(engine::HttpClient::instance().transfersInFlight(), 0u);
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_EQ(tickets(20), 10);
    EXPECT_EQ(rewardPanel(), nullptr);
}

// The moment the issue of lost rewards lives in: the server has used the code
// up, and the process ended before the answer reached the disk. The next
// start sends the waiting code again from the same install.
TEST_F(PromoRedemptionTest, AnAnswerLostWithTheProcessIsPaidOnceByTheNextStart) {
    enum class UsedBy { Nobody, ThisInstall, AnotherInstall };
    struct Case {
        const char* what;
        UsedBy usedBy;
        int tickets;  // of boss 5, from 2
        bool stillWaiting;
    };
    const Case cases[] = {
        {"the answer was lost", UsedBy::ThisInstall, 2 + 5, false},
        {"the request never left", UsedBy::Nobody, 2 + 5, false},
        {"another install used the code", UsedBy::AnotherInstall, 2, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = "LOST-" + std::to_string(++n);
        addCode(code, 5);
        restartProcess();
        preparePastTutorial(2, 0);
        store().setInt(KeyPattern::format(keys::boss_ticket, 5), 2);
        store().setBool(keys::tokuten_code_flg, true);
        store().setString(keys::tokuten_code, code);
        store().flush();
        const std::string install = InstallId::get(store());
        if (c.usedBy != UsedBy::Nobody) {
            ASSERT_EQ(answerFor(code, c.usedBy == UsedBy::ThisInstall ? install : otherInstall()),
                      "5");
        }

        start();
        ASSERT_TRUE(stepUntilAnswered());
        EXPECT_EQ(tickets(5), c.tickets);
        EXPECT_EQ(onDisk().getInt(KeyPattern::format(keys::boss_ticket, 5)), c.tickets);
        EXPECT_EQ(codeWaiting(), c.stillWaiting);
        EXPECT_EQ(rewardPanel() != nullptr, !c.stillWaiting);

        // Typed again, the code is known as answered: it pays nothing more.
        enter(code);
        restartProcess();
        start();
        ASSERT_TRUE(stepUntilAnswered());
        EXPECT_EQ(tickets(5), c.tickets);
    }
}

// Typed twice before the first answer came: two requests from one install,
// both answered by the server, and one reward.
TEST_F(PromoRedemptionTest, ACodeSentTwiceBeforeItsAnswerPaysOnce) {
    addCode("TWICE", 101);
    startField();
    HostInbound::tokutencode("TWICE");
    harness_->stepFrames(1);
    HostInbound::tokutencode("TWICE");
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_EQ(store().getInt(keys::cooler_num), 3 + 5);
    EXPECT_EQ(onDisk().getInt(keys::cooler_num), 3 + 5);
    EXPECT_FALSE(codeWaiting());
}

TEST_F(PromoRedemptionTest, ACodeHoldingTheFormsOwnCharactersIsRedeemedAsTyped) {
    const std::string code = "A&data[Post][code]=B%2B C+D";
    addCode(code, 5);
    startField();
    enter(code);
    EXPECT_EQ(tickets(5), 7);
    EXPECT_FALSE(codeWaiting());
}

}  // namespace
}  // namespace kk::testing
