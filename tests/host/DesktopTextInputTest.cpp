// Typing in the window: SDL's text and editing keys reach the text field that
// has the focus, and SDL's text input runs exactly while one has it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextField.h"
#include "host/desktop/DesktopInput.h"
#include "tests/host/SdlEvents.h"

namespace kk::desktop {
namespace {

using namespace engine;

class NullApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class DesktopTextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        scene_ = Scene::create();
        auto field = ui::TextField::create({300, 60}, "code", "", 28);
        // In SDL's top-left window pixels: x 100..400, y 536..596.
        field->setPosition(100, 540);
        field->addEventListener([this](ui::TextField*, ui::TextField::EventType type) {
            if (type == ui::TextField::EventType::SUBMIT) ++submits_;
        });
        field_ = field.get();
        scene_->addChild(field);
        Director::getInstance()->getEventDispatcher().addKeyListener(
            [this](KeyCode code) { backKeys_.push_back(code); }, scene_.get());
        Director::getInstance()->runWithScene(scene_);
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override {
        Director::destroyInstance();
        SDL_Quit();
    }

    void tapField(DesktopInput& input) {
        input.handle(sdlevents::mouseButton(SDL_MOUSEBUTTONDOWN, 200, 566));
        input.handle(sdlevents::mouseButton(SDL_MOUSEBUTTONUP, 200, 566));
    }

    static bool textInputOn() { return SDL_IsTextInputActive() == SDL_TRUE; }

    RefPtr<Scene> scene_;
    ui::TextField* field_ = nullptr;
    int submits_ = 0;
    std::vector<KeyCode> backKeys_;
    NullApp app_;
};

TEST_F(DesktopTextInputTest, TypingReachesTheFocusedFieldOnly) {
    DesktopInput input(app_);
    input.handle(sdlevents::typed("before"));
    EXPECT_FALSE(textInputOn()) << "no field has the focus: no text input";
    EXPECT_EQ(field_->getString(), "");

    tapField(input);
    EXPECT_TRUE(textInputOn());
    input.handle(sdlevents::typed("AB"));
    input.handle(sdlevents::typed("特"));
    input.handle(sdlevents::key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.handle(sdlevents::key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));  // held down: it repeats
    input.handle(sdlevents::typed("9"));
    EXPECT_EQ(field_->getString(), "A9");

    input.handle(
        sdlevents::key(SDL_KEYDOWN, SDLK_RETURN, 1));  // a held enter does not submit again
    EXPECT_EQ(submits_, 0);
    input.handle(sdlevents::key(SDL_KEYDOWN, SDLK_KP_ENTER));
    EXPECT_EQ(submits_, 1);
    EXPECT_FALSE(textInputOn()) << "enter puts the keyboard away";
    input.handle(sdlevents::typed("x"));
    EXPECT_EQ(field_->getString(), "A9");
}

TEST_F(DesktopTextInputTest, EscapeWhileTypingOnlyPutsTheKeyboardAway) {
    DesktopInput input(app_);
    tapField(input);
    input.handle(sdlevents::key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_FALSE(field_->isAttached());
    EXPECT_FALSE(textInputOn());
    EXPECT_TRUE(backKeys_.empty()) << "the game did not hear the back key";

    input.handle(sdlevents::key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_EQ(backKeys_, std::vector<KeyCode>{KeyCode::Back});
}

TEST_F(DesktopTextInputTest, TextInputStopsWhenTheFieldGoes) {
    DesktopInput input(app_);
    tapField(input);
    ASSERT_TRUE(textInputOn());
    field_->removeFromParent();
    input.handle(sdlevents::typed("gone"));
    EXPECT_FALSE(textInputOn());
}

}  // namespace
}  // namespace kk::desktop
