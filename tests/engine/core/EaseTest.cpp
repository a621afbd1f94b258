#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EaseActions.h"
#include "engine/core/IntervalActions.h"

using namespace engine;

namespace {

TEST(Ease, CurvesMatchTheirStandardValues) {
    auto move = [] { return MoveBy::create(1, {1, 0}); };
    struct Case {
        std::string name;
        RefPtr<ActionEase> ease;
        float t;
        float expected;
    };
    std::vector<Case> cases = {
        {"in rate 2", EaseIn::create(move(), 2), 0.5f, 0.25f},
        {"in rate 3", EaseIn::create(move(), 3), 0.5f, 0.125f},
        {"out rate 2", EaseOut::create(move(), 2), 0.25f, 0.5f},
        {"in-out rate 2, first half", EaseInOut::create(move(), 2), 0.25f, 0.125f},
        {"in-out rate 2, middle", EaseInOut::create(move(), 2), 0.5f, 0.5f},
        {"in-out rate 2, second half", EaseInOut::create(move(), 2), 0.75f, 0.875f},
        {"elastic out, start", EaseElasticOut::create(move(), 0.3f), 0.0f, 0.0f},
        // 2^-1 * sin((0.1 - 0.075) * 2pi / 0.3) + 1
        {"elastic out, 0.1", EaseElasticOut::create(move(), 0.3f), 0.1f, 1.25f},
        {"elastic out, 0.3", EaseElasticOut::create(move(), 0.3f), 0.3f, 0.875f},
        {"back in dips below zero", EaseBackIn::create(move()), 0.25f, -0.0641365625f},
        {"back out overshoots", EaseBackOut::create(move()), 0.75f, 1.0641365625f},
        {"bounce out, first arc", EaseBounceOut::create(move()), 0.2f, 0.3025f},
        {"bounce out, second arc", EaseBounceOut::create(move()), 0.5f, 0.765625f},
        {"bounce out, third arc", EaseBounceOut::create(move()), 0.8f, 0.94f},
        {"bounce out, last arc", EaseBounceOut::create(move()), 0.95f, 0.984531f},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.ease) << c.name;
        EXPECT_NEAR(c.ease->ease(c.t), c.expected, 2e-4) << c.name;
    }
}

TEST(Ease, EveryCurveEndsExactlyAtItsEndValue) {
    auto move = [] { return MoveBy::create(1, {1, 0}); };
    std::vector<RefPtr<ActionEase>> eases = {
        EaseIn::create(move(), 2.5f),    EaseOut::create(move(), 2.5f),
        EaseInOut::create(move(), 1.7f), EaseElasticOut::create(move(), 0.45f),
        EaseBackIn::create(move()),      EaseBackOut::create(move()),
        EaseBounceOut::create(move())};
    for (auto& e : eases) EXPECT_NEAR(e->ease(1.0f), 1.0f, 1e-5);
}

TEST(Ease, CloneKeepsTheCurveAndItsParameter) {
    auto original = EaseIn::create(MoveBy::create(2, {4, 0}), 3);
    RefPtr<Action> copy = original->clone();
    auto* ease = dynamic_cast<EaseIn*>(copy.get());
    ASSERT_NE(ease, nullptr);
    EXPECT_FLOAT_EQ(ease->ease(0.5f), 0.125f);
    EXPECT_FLOAT_EQ(ease->getDuration(), 2);
}

}  // namespace
