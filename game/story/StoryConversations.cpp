#include "game/story/StoryConversations.h"

#include <array>

#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/FieldHandlers.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/story/StoryWindows.h"
#include "game/story/TutorialReturn.h"
#include "game/ui/Battlefield.h"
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

void pointAtTab(Battlefield& field, int tabNumber, const StoryWindows::Callback& inPlace) {
    engine::Rect tab = NavBarLayer::getInstance()->getButtonRect(tabNumber);
    engine::Vec2 finger{tab.maxX() - kFingerInset, tab.maxY() - kFingerInset};
    StoryWindows::openSpotlight(&field.layer(), tab, kSpotlightSeconds, true, finger, inPlace);
}

void kaiwa(Battlefield& field, int n) {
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
    // The window is the field's child: it cannot call back once the field is gone.
    Battlefield* on = &field;
    auto atEnd = [on, step] {
        if (step.releasesBanner) on->stageBannerHold = false;
        if (step.soldiers >= 0) OssanController::getInstance()->set_enemy_cnt(step.soldiers);
        if (step.lockAtEnd) on->tapLocked = true;
        if (step.unlockAtEnd) on->tapLocked = false;
        if (step.shownTabs[0] > 0) NavBarLayer::getInstance()->setButtonVisible();
        auto inPlace = [on, step] {
            if (step.lockWhenPointed) on->tapLocked = true;
            if (step.unlockWhenPointed) on->tapLocked = false;
        };
        if (step.fieldSpotlight) {
            StoryWindows::openSpotlight(&on->layer(), kFieldHole, kSpotlightSeconds, false, {},
                                        inPlace);
        } else if (step.pointedTab > 0) {
            pointAtTab(*on, step.pointedTab, inPlace);
        }
    };
    StoryWindows::openConversation(&field.layer(), n, saveWithEnd, atEnd);
}

// The story conversations a return to the battlefield starts; false when none is due.
bool startDueConversations(Battlefield& field) {
    const TutorialReturn::Steps steps = TutorialReturn::check(store());
    Battlefield* on = &field;
    for (int i = 0; i < steps.count; ++i) {
        const int conversation = steps.conversations[i];
        auto later = engine::Sequence::create(
            {engine::DelayTime::create(TutorialReturn::kConversationDelay),
             engine::CallFunc::create([on, conversation] { on->kaiwa(conversation); })});
        later->setTag(TutorialReturn::conversationActionTag(conversation));
        field.layer().runAction(later);
    }
    return steps.count > 0;
}

// Ends the tutorial when its last conversation has been read; false when not.
bool endTutorialIfRead(Battlefield& field) {
    if (!TutorialReturn::check(store()).endsTutorial) return false;
    store().setBool(keys::tutorial_tyu, false);
    store().flush();
    NavBarLayer::getInstance()->setButtonVisible();
    field.tapLocked = field.tutorialRunning = field.stageBannerHold = false;
    return true;
}

// A restart during the tutorial that reopens no conversation: the step a
// return to the battlefield would take, or else the last spotlight again.
void resumeTutorial(Battlefield& field) {
    if (endTutorialIfRead(field) || startDueConversations(field)) return;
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
    Battlefield* on = &field;
    field.layer().runAction(
        engine::Sequence::create({engine::DelayTime::create(TutorialReturn::kConversationDelay),
                                  engine::CallFunc::create([on, step] {
                                      pointAtTab(*on, step.pointedTab, [on, step] {
                                          if (step.lockWhenPointed) on->tapLocked = true;
                                      });
                                  })}));
}

// Back on the battlefield's tab: the conversation the story waits for, or its end.
void returnToField(Battlefield& field) {
    startDueConversations(field);
    endTutorialIfRead(field);
}

}  // namespace

void StoryConversations::install() {
    FieldHandlers::setConversation(kaiwa);
    FieldHandlers::setTutorialResume(resumeTutorial);
    FieldHandlers::setTutorialReturn(returnToField);
    FieldHandlers::setSpotlightRemover(
        [](bool immediately) { StoryWindows::removeSpotlight(immediately); });
}
