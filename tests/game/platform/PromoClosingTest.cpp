// Promo codes and the game program's end: a run that closes with an answer
// still on its way waits a short, capped time for it; and the game killed
// with SIGKILL at random moments of a redemption pays the reward exactly once
// (or keeps the code to redeem), whatever moment the kill came at.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "game/platform/PromoRequest.h"
#include "game/rules/SavedKeys.h"
#include "tests/game/platform/PythonServer.h"
#include "tests/host/GameProgram.h"
#include "tests/support/ChildProcess.h"

namespace kk::testing {
namespace {

class PromoClosingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kk-promo-closing-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "data");
    }
    void TearDown() override {
        ::unsetenv(PromoRequest::kHostVariable);
        server_.stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string data() const { return (folder_ / "data").string(); }
    std::string log() const { return (folder_ / "game.log").string(); }
    static std::string promoTool() { return PythonServer::inTree("tools/promo/promo.py"); }

    void startServer(const std::string& script, const std::vector<std::string>& args) {
        ASSERT_TRUE(server_.start(script, args)) << server_.error();
        ::setenv(PromoRequest::kHostVariable, server_.host().c_str(), 1);
    }
    // A saved game with a code typed and not yet sent.
    void waitingCode(const std::string& code) {
        engine::KeyValueStore store(data());
        store.load();
        store.setBool(keys::tokuten_code_flg, true);
        store.setString(keys::tokuten_code, code);
        ASSERT_TRUE(store.flush()) << store.lastError();
    }
    engine::KeyValueStore disk() const {
        engine::KeyValueStore store(data());
        store.load();
        return store;
    }
    static int ticketsOf(const engine::KeyValueStore& store, int boss) {
        return store.getInt(KeyPattern::format(keys::boss_ticket, boss), 0);
    }
    // The field checks for a waiting code once the logo and the stage banner have gone.
    std::vector<std::string> playArgs(int seconds) const {
        return {"--simulate", std::to_string(seconds), "--past-tutorial", "--data-dir", data()};
    }

    PythonServer server_;
    std::filesystem::path folder_;
};

// A simulated run ends long before a server a second late answers.
TEST_F(PromoClosingTest, AClosingGameWaitsAShortCappedTimeForAnAnswerOnItsWay) {
    startServer(PythonServer::inTree("tests/game/platform/hostile_promo_server.py"),
                {"--log", (folder_ / "requests.log").string()});
    struct Case {
        const char* what;
        const char* code;  // what the hostile server answers
        int tickets;       // of boss 5 on disk afterwards
        bool stillWaiting;
    };
    const Case cases[] = {
        {"an answer a second late", "late:5", 5, false},
        {"no answer at all", "silent", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        waitingCode(c.code);
        const auto started = std::chrono::steady_clock::now();
        const ProgramResult run = runGameProgram(playArgs(10), folder_ / "stderr.txt");
        const auto took = std::chrono::steady_clock::now() - started;
        ASSERT_EQ(run.code, 0) << run.said;
        const engine::KeyValueStore saved = disk();
        EXPECT_EQ(ticketsOf(saved, 5), c.tickets);
        EXPECT_EQ(saved.getBool(keys::tokuten_code_flg, false), c.stillWaiting);
        // Capped well below the client's own 30-second limit.
        EXPECT_LT(took, std::chrono::seconds(25));
    }
}

bool whole(const engine::KeyValueStore& saved, std::string& problem) {
    const bool waiting = saved.getBool(keys::tokuten_code_flg, false);
    const int tickets = saved.getInt(KeyPattern::format(keys::boss_ticket, 5), 0);
    if ((waiting && tickets == 0) || (!waiting && tickets == 5)) return true;
    problem = "code " + std::string(waiting ? "waiting" : "gone") + " with " +
              std::to_string(tickets) + " tickets";
    return false;
}

TEST_F(PromoClosingTest, KilledAtRandomMomentsTheRewardIsPaidOnceOrTheCodeKept) {
    const std::string book = (folder_ / "codes.sqlite3").string();
    ASSERT_EQ(PythonServer::run(promoTool(), {"--db", book, "add", "KILLED-5", "5"}), 0);
    startServer(promoTool(), {"--db", book, "serve", "--port", "0"});
    waitingCode("KILLED-5");

    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> killAfterMs(30, 1500);
    constexpr int kKills = 12;
    for (int k = 0; k < kKills; ++k) {
        ChildProcess game(KK_GAME_PROGRAM, playArgs(20), {}, log());
        ASSERT_TRUE(game.spawned());
        const int after = killAfterMs(random);
        int status = 0;
        if (!game.waitFor(std::chrono::milliseconds(after), status)) game.kill();
        std::string problem;
        EXPECT_TRUE(whole(disk(), problem)) << "killed after " << after << " ms: " << problem;
    }
    // Left alone, the last run ends with the reward, once.
    const ProgramResult run = runGameProgram(playArgs(10), folder_ / "stderr.txt");
    ASSERT_EQ(run.code, 0) << run.said;
    const engine::KeyValueStore saved = disk();
    EXPECT_FALSE(saved.getBool(keys::tokuten_code_flg, true));
    EXPECT_EQ(ticketsOf(saved, 5), 5);
}

}  // namespace
}  // namespace kk::testing
