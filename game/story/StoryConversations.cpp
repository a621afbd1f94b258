// The story conversations of the tutorial on the battlefield: what the end
// of each one does to the field, the tab bar and the store.
#include <array>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/GameScene.h"
#include "game/story/StoryWindows.h"
#include "game/story/TutorialReturn.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"

namespace {

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

constexpr float kSpotlightSeconds = 0.5f;
// The battlefield the second conversation points at.
constexpr engine::Rect kFieldHole{0, 250, 640, 700};
// The finger's tip rests this far inside the tab button's top right corner.
constexpr float kFingerInset = 20;
constexpr int kStoryConversations = 9;

// What the end of one conversation does. The soldiers' count, the tabs and
// the heads are saved with the conversation's read mark; the rest follows once its
// window has gone.
struct EndStep {
    int soldiers = -1;               // the count the field keeps, or -1: unchanged
    std::array<int, 2> shownTabs{};  // tab buttons to reveal (0: none)
    int pointedTab = 0;              // tab button the finger points at (0: none)
    bool fieldSpotlight = false;     // frames the battlefield instead
    bool releasesBanner = false;     // the frame loop starts
    bool lockAtEnd = false;          // taps locked as the window goes
    bool lockWhenPointed = false;    // taps locked once the spotlight is in place
    bool unlockWhenPointed = false;  // taps free once the spotlight is in place
    bool unlockAtEnd = false;
};

EndStep endStepOf(int id) {
    EndStep step;
    switch (id) {
        case 1:
            step.releasesBanner = step.lockAtEnd = true;
            step.soldiers = 1;
            break;
        case 2:
            step.fieldSpotlight = step.unlockWhenPointed = true;
            break;
        case 3:
            step.soldiers = 10;
            break;
        case 4:
            step.shownTabs = {1, 0};
            step.pointedTab = 1;
            step.lockWhenPointed = true;
            break;
        case 5:
            step.unlockAtEnd = true;
            step.soldiers = 20;
            break;
        case 6:
            step.pointedTab = 1;
            step.lockWhenPointed = true;
            break;
        case 7:
            step.unlockAtEnd = true;
            break;
        case 8:
            step.shownTabs = {2, 0};
            step.pointedTab = 2;
            step.lockWhenPointed = true;
            break;
        case 9:
            step.shownTabs = {4, 5};
            step.pointedTab = 4;
            step.lockAtEnd = true;
            break;
        default:
            break;
    }
    return step;
}

void pointAtTab(GameScene& scene, int tabNumber, const StoryWindows::Callback& inPlace) {
    engine::Rect tab = NavBarLayer::getInstance()->getButtonRect(tabNumber);
    engine::Vec2 finger{tab.maxX() - kFingerInset, tab.maxY() - kFingerInset};
    StoryWindows::openSpotlight(&scene, tab, kSpotlightSeconds, true, finger, inPlace);
}

}  // namespace

void GameScene::kaiwa(int n) {
    const EndStep step = endStepOf(n);
    // The heads that opened the conversation (100 for the shop's) go to the
    // store with its opening marks: a restart reopens it with them.
    TopBarLayer::getInstance()->storeMoney();
    auto saveWithEnd = [step] {
        // And those it ends with, with its read mark.
        TopBarLayer::getInstance()->storeMoney();
        if (step.soldiers >= 0) store().setInt(keys::enemy_balance_cnt, step.soldiers);
        for (int tab : step.shownTabs)
            if (tab > 0) store().setBool(KeyPattern::format(keys::navbar_visible, tab), true);
    };
    // The window is this layer's child: it cannot call back once the layer is gone.
    auto atEnd = [this, step] {
        if (step.releasesBanner) stageBannerHold = false;
        if (step.soldiers >= 0) OssanController::getInstance()->set_enemy_cnt(step.soldiers);
        if (step.lockAtEnd) tapLocked = true;
        if (step.unlockAtEnd) tapLocked = false;
        if (step.shownTabs[0] > 0) NavBarLayer::getInstance()->setButtonVisible();
        auto inPlace = [this, step] {
            if (step.lockWhenPointed) tapLocked = true;
            if (step.unlockWhenPointed) tapLocked = false;
        };
        if (step.fieldSpotlight) {
            StoryWindows::openSpotlight(this, kFieldHole, kSpotlightSeconds, false, {}, inPlace);
        } else if (step.pointedTab > 0) {
            pointAtTab(*this, step.pointedTab, inPlace);
        }
    };
    StoryWindows::openConversation(this, n, saveWithEnd, atEnd);
}

void GameScene::resumeTutorial() {
    if (endTutorialIfRead() || startDueConversations()) return;
    // The last conversation read pointed at a tab the player has not used yet
    // (the process ended under its spotlight): point there again.
    int last = 0;
    for (int n = 1; n <= kStoryConversations; ++n)
        if (store().getBool(KeyPattern::format(keys::story_end, n), false)) last = n;
    const bool nextStarted =
        last < kStoryConversations &&
        store().getBool(KeyPattern::format(keys::story_start, last + 1), false);
    const EndStep step = endStepOf(last);
    if (step.pointedTab == 0 || nextStarted) return;
    runAction(
        engine::Sequence::create({engine::DelayTime::create(TutorialReturn::kConversationDelay),
                                  engine::CallFunc::create([this, step] {
                                      pointAtTab(*this, step.pointedTab, [this, step] {
                                          if (step.lockWhenPointed) tapLocked = true;
                                      });
                                  })}));
}
