#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;
using kk::testing::Harness;

namespace {

// A scene that notes when it enters and leaves the stage.
struct Tracked : Scene {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void onEnter() override {
        Scene::onEnter();
        log->push_back(label + ".enter");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(label + ".exit");
    }
};

RefPtr<Tracked> tracked(const std::string& label, std::vector<std::string>& log) {
    RefPtr<Tracked> s(new Tracked);
    s->init();
    s->label = label;
    s->log = &log;
    return s;
}

TEST(Director, ReplaceTakesEffectAtTheStartOfTheNextFrame) {
    std::vector<std::string> log;  // outlives the scenes that write to it
    Harness harness;
    auto first = tracked("first", log);
    auto director = Director::getInstance();
    director->runWithScene(first);
    director->replaceScene(tracked("second", log));
    EXPECT_EQ(director->getRunningScene(), first.get());
    harness.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "first.exit", "second.enter"}));
}

TEST(Director, TransitionsKeepTheirTimingAndHandOver) {
    struct Case {
        RefPtr<TransitionScene> (*make)(RefPtr<Scene>);
        int frames;  // frames of 1/60 s until the incoming scene runs alone
    };
    for (Case c :
         {Case{&TransitionScene::crossFade, 30}, Case{&TransitionScene::fadeThroughBlack, 120}}) {
        std::vector<std::string> log;
        Harness harness;
        auto director = Director::getInstance();
        auto out = tracked("out", log);
        auto in = tracked("in", log);
        director->runWithScene(out);
        director->replaceScene(c.make(in));
        harness.stepFrames(1);
        EXPECT_TRUE(director->getRunningScene()->isTransition());
        EXPECT_TRUE(out->isRunning());
        EXPECT_TRUE(in->isRunning());
        int frames = 1;
        while (director->getRunningScene() != in.get() && frames < 1000) {
            harness.stepFrames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(out->isRunning());
        EXPECT_EQ(log, (std::vector<std::string>{"out.enter", "in.enter", "out.exit"}));
    }
}

TEST(Director, ReplaceAfterADelay) {
    std::vector<std::string> log;  // outlives the scenes that write to it
    Harness harness;
    auto director = Director::getInstance();
    director->runWithScene(tracked("logo", log));
    auto next = tracked("game", log);
    director->replaceSceneAfter(1.0f, next);
    harness.stepFrames(59);
    EXPECT_NE(director->getRunningScene(), next.get());
    harness.stepFrames(2);
    EXPECT_EQ(director->getRunningScene(), next.get());
}

TEST(Director, StoppedLoopRunsNothingPausedLoopHoldsTime) {
    Harness harness;
    auto director = Director::getInstance();
    auto scene = Scene::create();
    director->runWithScene(scene);
    int runs = 0;
    scene->schedule([&](float) { ++runs; }, "tick", 0);

    director->stopAnimation();
    harness.stepFrames(10);
    EXPECT_EQ(runs, 0);
    director->startAnimation();
    harness.stepFrames(1);
    EXPECT_EQ(runs, 1);

    director->pause();
    harness.stepFrames(10);
    EXPECT_EQ(runs, 1);
    director->resume();
    harness.stepFrames(1);
    EXPECT_EQ(runs, 2);
}

TEST(Director, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Harness harness;
    auto director = Director::getInstance();
    auto scene = Scene::create();
    director->runWithScene(scene);
    std::vector<std::string> order;
    scene->schedule([&](float) { order.push_back("timer"); }, "tick", 0, 1);
    std::thread worker(
        [&] { MainThreadQueue::instance().post([&] { order.push_back("posted"); }); });
    worker.join();
    EXPECT_TRUE(order.empty());
    harness.stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
}

// A host's report that restarts the drawing loop (a video that ended) must
// arrive while the loop is stopped, or the game never moves again.
TEST(Director, WorkPostedWhileTheDrawingLoopIsStoppedStillRuns) {
    Harness harness;
    auto director = Director::getInstance();
    auto scene = Scene::create();
    director->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick", 0, 1000);
    director->stopAnimation();
    std::thread worker([&] {
        MainThreadQueue::instance().post([director] { director->startAnimation(); });
    });
    worker.join();
    harness.stepFrames(1);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(ticks, 1) << "the frame that ran the report goes on as a normal frame";
}

}  // namespace
