// What the host reports back, called from a thread of the host's: nothing
// happens until the next frame, and then it happens on the main thread.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/platform/HostInbound.h"
#include "game/rules/SavedKeys.h"
#include "tests/support/Harness.h"

namespace {

using Values = std::map<std::string, engine::KeyValueStore::Value, std::less<>>;
using Strings = std::vector<std::string>;

// The keys whose value in `after` differs from `before`.
Values changes(const Values& before, const Values& after) {
    Values changed;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        if (old == before.end() || old->second != value) changed.emplace(key, value);
    }
    return changed;
}

class HostInboundTest : public ::testing::Test {
protected:
    HostInboundTest() {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        harness.stepFrames(1);
        for (const char* event : kBridgeEvents)
            engine::Director::getInstance()->getEventDispatcher().addCustomEventListener(
                event, [this, event](engine::EventCustom*) {
                    heard.emplace_back(event);
                    offMainThread += std::this_thread::get_id() != mainThread;
                });
    }

    // As the host does: on a thread of its own.
    static void fromHostThread(const std::function<void()>& call) { std::thread(call).join(); }

    Values memory() { return harness.store().values(); }
    Values disk() {
        engine::KeyValueStore fresh(harness.dataDir());
        fresh.load();
        return fresh.values();
    }
    Strings takeHeard() { return std::exchange(heard, {}); }

    static constexpr const char* kBridgeEvents[] = {
        events::tokuten_get,      events::proc_share,           events::store_result,
        events::sns_share_result, events::sns_share_result_txt, events::unity_ads_video_completed,
    };

    kk::testing::Harness harness;
    std::thread::id mainThread = std::this_thread::get_id();
    Strings heard;
    int offMainThread = 0;
};

TEST_F(HostInboundTest, EachCallWaitsForTheNextFrameAndRunsOnTheMainThread) {
    struct Case {
        const char* name;
        std::function<void(engine::KeyValueStore&)> prepare;
        std::function<void()> call;
        Strings events;
        Values written;  // in memory
        Values flushed;  // on disk
    };
    const auto none = [](engine::KeyValueStore&) {};
    const auto videoAskedFor = [](engine::KeyValueStore& s) {
        s.setBool(keys::here_check, true);
        s.flush();
    };
    const Values codeWaiting{{keys::tokuten_code_flg, true},
                             {keys::tokuten_code, std::string("BONUS-特典")}};
    const Values videoDone{{keys::here_check, false}};
    const Case cases[] = {
        {"tokutencode",
         none,
         [] { HostInbound::tokutencode("BONUS-特典"); },
         {events::tokuten_get},
         codeWaiting,
         codeWaiting},
        {"ongrantcheck only sets its timer", none, [] { HostInbound::ongrantcheck(); }, {}, {}, {}},
        {"storeresult", none, [] { HostInbound::storeresult(); }, {events::store_result}, {}, {}},
        {"setbuy", none, [] { HostInbound::setbuy(); }, {}, {{keys::shop_item_buy, true}}, {}},
        {"videoCompleted after a video was asked for",
         videoAskedFor,
         [] { HostInbound::videoCompleted(); },
         {events::unity_ads_video_completed},
         videoDone,
         videoDone},
        {"videoCompleted when none was asked for",
         none,
         [] { HostInbound::videoCompleted(); },
         {},
         {},
         {}},
        {"snsResult", none, [] { HostInbound::snsResult(); }, {events::sns_share_result}, {}, {}},
        {"snsResultTxt",
         none,
         [] { HostInbound::snsResultTxt(); },
         {events::sns_share_result_txt},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(harness.store());
        const Values memoryBefore = memory();
        const Values diskBefore = disk();

        fromHostThread(c.call);
        EXPECT_EQ(engine::MainThreadQueue::instance().pendingCount(), 1u);
        EXPECT_EQ(takeHeard(), Strings{});
        EXPECT_EQ(changes(memoryBefore, memory()), Values{});

        harness.stepFrames(1);
        EXPECT_EQ(takeHeard(), c.events);
        EXPECT_EQ(changes(memoryBefore, memory()), c.written);
        EXPECT_EQ(changes(diskBefore, disk()), c.flushed);
    }
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(HostInboundTest, GrantCheckSharesOnceOneSecondIntoTheFrameThatCarriesIt) {
    fromHostThread([] { HostInbound::ongrantcheck(); });
    // The first frame carries the call over before its timers run, so its time counts.
    harness.stepFrames(59);
    EXPECT_EQ(takeHeard(), Strings{});
    harness.stepFrames(1);
    EXPECT_EQ(takeHeard(), Strings{events::proc_share});
    harness.stepSeconds(5.0);
    EXPECT_EQ(takeHeard(), Strings{});
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(HostInboundTest, GrantCheckWithNoSceneRunningIsDropped) {
    engine::Director::destroyInstance();
    fromHostThread([] { HostInbound::ongrantcheck(); });
    harness.stepSeconds(2.0);
    EXPECT_EQ(engine::MainThreadQueue::instance().pendingCount(), 0u);
}

}  // namespace
