// Pasting in the window: Ctrl+V and Shift+Insert type the clipboard's text
// into the text field that has the focus, and only then.
#include <gtest/gtest.h>

#include <string>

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

class DesktopPasteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        scene_ = Scene::create();
        auto field = ui::TextField::create({300, 60}, "code", "", 28);
        field_ = field.get();
        scene_->addChild(field);
        Director::getInstance()->runWithScene(scene_);
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override {
        Director::destroyInstance();
        SDL_Quit();
    }

    RefPtr<Scene> scene_;
    ui::TextField* field_ = nullptr;
    NullApp app_;
};

TEST_F(DesktopPasteTest, PasteKeysTypeTheClipboardIntoTheFocusedField) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        bool focused;
        const char* typed;
    };
    const Case cases[] = {
        {"Ctrl+V", SDLK_v, KMOD_LCTRL, true, "KKSAVE1.abc"},
        {"right Ctrl+V", SDLK_v, KMOD_RCTRL, true, "KKSAVE1.abc"},
        {"Shift+Insert", SDLK_INSERT, KMOD_LSHIFT, true, "KKSAVE1.abc"},
        {"V alone", SDLK_v, KMOD_NONE, true, ""},
        {"Insert alone", SDLK_INSERT, KMOD_NONE, true, ""},
        {"Ctrl+V with no field focused", SDLK_v, KMOD_LCTRL, false, ""},
    };
    ASSERT_EQ(SDL_SetClipboardText("KKSAVE1.abc\n"), 0) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field_->setString("");
        if (c.focused) field_->attachWithIME();
        DesktopInput input(app_);
        input.handle(sdlevents::key(SDL_KEYDOWN, c.key, 0, c.mod));
        EXPECT_EQ(field_->getString(), c.typed) << "the line end is no character of a field";
        field_->detachWithIME();
    }
}

TEST_F(DesktopPasteTest, AnEmptyClipboardTypesNothing) {
    ASSERT_EQ(SDL_SetClipboardText(""), 0) << SDL_GetError();
    field_->setString("kept");
    field_->attachWithIME();
    DesktopInput input(app_);
    input.handle(sdlevents::key(SDL_KEYDOWN, SDLK_v, 0, KMOD_LCTRL));
    EXPECT_EQ(field_->getString(), "kept");
}

}  // namespace
}  // namespace kk::desktop
