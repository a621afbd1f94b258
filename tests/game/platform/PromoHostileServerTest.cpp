// The promo-code redemption against a server of the test's own that answers
// too much, forever, too slowly, not at all, in garbage or with values the
// game does not pay: no reward, no hang, and the code kept or cleared as the
// answer says. Codes no server could take never leave the game.
#include <gtest/gtest.h>

#include "game/platform/InstallId.h"
#include "tests/game/platform/PromoFixture.h"

namespace kk::testing {
namespace {

class PromoHostileServerTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        startHostileServer();
        // The client's own bounds, shortened so a silent server costs two seconds here.
        engine::HttpClientSettings bounds = engine::HttpClient::instance().settings();
        bounds.connectTimeout = std::chrono::milliseconds(2000);
        bounds.totalTimeout = std::chrono::milliseconds(2000);
        engine::HttpClient::instance().setSettings(bounds);
        preparePastTutorial(2, 0);
        store().setInt(KeyPattern::format(keys::boss_ticket, 5), 1);
        store().flush();
        start();
    }
};

TEST_F(PromoHostileServerTest, NoBrokenAnswerPaysOrHangs) {
    struct Case {
        const char* code;  // the hostile server's behaviour
        bool kept;         // the code still waits afterwards
    };
    const Case cases[] = {
        {"huge", true},
        {"endless", true},
        {"trickle", true},
        {"silent", true},
        {"hangup", true},
        {"garbage", true},
        {"status500", true},
        {"echo:", true},
        {"echo:five", true},
        // Taken by the server with a value the game does not know: cleared, nothing paid.
        {"echo:4294967301", false},
        {"echo:-2147483649", false},
        {"echo:99999999999999999999", false},
        {"echo:-5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        HostInbound::tokutencode(c.code);
        ASSERT_TRUE(stepUntilAnswered()) << "the client hung";
        EXPECT_EQ(codeWaiting(), c.kept);
        EXPECT_EQ(waitingCode(), c.kept ? c.code : "");
        EXPECT_EQ(tickets(5), 1);
        EXPECT_EQ(rewardPanel(), nullptr);
        EXPECT_EQ(onDisk().getBool(keys::tokuten_code_flg, false), c.kept);
    }
    EXPECT_EQ(requests().size(), std::size(cases));
}

TEST_F(PromoHostileServerTest, AnAnswerIsReadAsItsLeadingNumber) {
    enter("echo:  +5 heads");
    EXPECT_EQ(tickets(5), 6);
    EXPECT_FALSE(codeWaiting());
    enter("echo:7abc");
    EXPECT_EQ(tickets(7), 5);
}

// The install id beside the code is the one the store keeps, made once.
TEST_F(PromoHostileServerTest, TheCodeGoesOutAsOneFormValueBesideTheInstallId) {
    enter("A&B=C%D +E");
    const std::string install = store().getString(keys::install_id);
    EXPECT_EQ(install.size(), InstallId::kDigits);
    EXPECT_EQ(onDisk().getString(keys::install_id), install);
    enter("echo:0");
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0],
              "b'data[Post][code]=A%26B%3DC%25D+%2BE&data[Post][install]=" + install + "'");
    EXPECT_EQ(requests()[1], "b'data[Post][code]=echo%3A0&data[Post][install]=" + install + "'");
}

TEST_F(PromoHostileServerTest, ACodeNoServerCouldTakeIsDroppedWithAMessageAndNotSent) {
    const std::string cases[] = {std::string(65, 'K'), "SAMURAI\r\nX-Evil: 1", "SAM\xff"};
    for (const std::string& code : cases) {
        SCOPED_TRACE(code);
        HostInbound::tokutencode(code);
        ASSERT_TRUE(stepUntilAnswered());
        EXPECT_FALSE(codeWaiting());
        EXPECT_EQ(waitingCode(), "");
        EXPECT_FALSE(onDisk().getBool(keys::tokuten_code_flg, true));
        EXPECT_EQ(messages().back(), "无法使用这个特典码，请确认后重新输入。");
        EXPECT_EQ(engine::HttpClient::instance().transfersInFlight(), 0u);
    }
    // An empty code is only looked at: nothing is sent and nothing is said.
    const size_t shown = messages().size();
    HostInbound::tokutencode("");
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_EQ(messages().size(), shown);
    EXPECT_TRUE(requests().empty());
}

// A code typed while another is on its way is not wiped by the first one's answer.
TEST_F(PromoHostileServerTest, ANewerCodeOutlivesTheAnswerToTheOlderOne) {
    HostInbound::tokutencode("late:5");
    harness_->stepFrames(3);
    ASSERT_EQ(engine::HttpClient::instance().transfersInFlight(), 1u);
    HostInbound::tokutencode("NEWER");
    ASSERT_TRUE(stepUntilAnswered());
    EXPECT_EQ(tickets(5), 6);
    EXPECT_TRUE(codeWaiting());
    EXPECT_EQ(waitingCode(), "NEWER");
    EXPECT_EQ(onDisk().getString(keys::tokuten_code), "NEWER");
    EXPECT_EQ(requests().size(), 2u);
}

}  // namespace
}  // namespace kk::testing
