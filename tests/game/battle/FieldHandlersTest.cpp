// The table the subsystems above the field install their handlers into: an
// event with no handler does nothing, a null handler uninstalls, and a
// handler that installs the next one while it runs (as a conversation's end
// can) finishes on the copy it started with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/battle/FieldHandlers.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"

namespace kk::testing {
namespace {

// A field with nothing on it: the handlers only need something to be handed.
class BareField : public Battlefield {
public:
    engine::Layer& layer() override { return *layer_; }
    void kaiwa(int) override {}
    void setPlayer() override {}
    void restart_scene() override {}
    void launchItemBird(int) override {}
    void drawItemPrize(int, engine::Vec2) override {}
    void get_item_func() override {}
    void dropItemPrize() override {}
    void sendPromoCode() override {}
    void flyCreditedHeads(engine::Vec2, std::shared_ptr<CreditedHeads>) override {}

private:
    engine::RefPtr<engine::Layer> layer_ = engine::Layer::create();
};

class FieldHandlersTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* event : {events::boss_battle, events::boss_win, events::next_stage})
            FieldHandlers::setEventHandler(event, nullptr);
        FieldHandlers::setConversation(nullptr);
    }
    BareField field;
    std::vector<std::string> ran;
};

TEST_F(FieldHandlersTest, EachEventRunsItsOwnHandlerAndANullOneUninstalls) {
    FieldHandlers::runEvent(events::boss_battle, field);  // nothing installed: nothing happens
    FieldHandlers::setEventHandler(events::boss_battle, [this](Battlefield& on) {
        EXPECT_EQ(&on, &field);
        ran.push_back(events::boss_battle);
    });
    FieldHandlers::setEventHandler(events::boss_win,
                                   [this](Battlefield&) { ran.push_back(events::boss_win); });
    FieldHandlers::runEvent(events::boss_win, field);
    FieldHandlers::runEvent(events::boss_battle, field);
    FieldHandlers::runEvent(events::next_stage, field);
    FieldHandlers::setEventHandler(events::boss_win, nullptr);
    FieldHandlers::runEvent(events::boss_win, field);
    EXPECT_EQ(ran, (std::vector<std::string>{events::boss_win, events::boss_battle}));
}

TEST_F(FieldHandlersTest, AHandlerThatReplacesItselfWhileRunningFinishesOnItsOwnCopy) {
    std::string captured = "the first handler's own state";
    FieldHandlers::setEventHandler(events::next_stage, [this, captured](Battlefield&) {
        FieldHandlers::setEventHandler(events::next_stage,
                                       [this](Battlefield&) { ran.push_back("second"); });
        ran.push_back(captured);  // still its own capture after the replacement
    });
    FieldHandlers::runEvent(events::next_stage, field);
    FieldHandlers::runEvent(events::next_stage, field);
    EXPECT_EQ(ran, (std::vector<std::string>{captured, "second"}));

    int opened = 0;
    FieldHandlers::setConversation([&opened](Battlefield&, int n) {
        FieldHandlers::setConversation(nullptr);
        opened = n;
    });
    FieldHandlers::openConversation(field, 4);
    FieldHandlers::openConversation(field, 5);
    EXPECT_EQ(opened, 4);
}

}  // namespace
}  // namespace kk::testing
