// The text field: what typing leaves in it (whole UTF-8 characters, the cap,
// backspace), who gets the typing (the focus a tap takes, and loses), and
// how it shows (placeholder, caret).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/TextField.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using engine::ui::TextField;

constexpr const char* kFont = "res/font/main.ttf";

// A function, so that the options are complete when the harness member is constructed from them.
kk::testing::Harness::Options withResources() {
    kk::testing::Harness::Options options;
    options.resourceRoot = KK_RESOURCE_ROOT;
    return options;
}

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.isReady());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        harness.stepFrames(1);
    }
    void TearDown() override {
        // Members are destroyed only after TearDown returns, so the scene is let go here by hand;
        // otherwise its fields, with their text, would outlive the director and the caches
        // destroyed below.
        scene.reset();
        Director::destroyInstance();
        FontCache::destroyInstance();
        TextureCache::destroyInstance();
    }

    // A 300 x 60 field with its bottom-left corner at `at`, logging its events.
    TextField* addField(const std::string& name, Vec2 at, size_t cap = 0) {
        auto field = TextField::create({300, 60}, "type here", kFont, 28);
        field->setName(name);
        field->setMaxLength(cap);
        field->setPosition(at);
        field->addEventListener([this, name](TextField*, TextField::EventType type) {
            // Indexed by the enum's value, so the order here has to match that of EventType.
            static const char* const kNames[] = {"attach", "detach", "insert", "delete", "submit"};
            events.push_back(name + ":" + kNames[static_cast<int>(type)]);
        });
        TextField* raw = field.get();
        scene->addChild(field);
        return raw;
    }

    // Static, so that the lambdas in the case tables can call it without capturing the fixture.
    static EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Declared first: built before the renderer and the scene, and destroyed after them.
    kk::testing::Harness harness{withResources()};
    HeadlessRenderer renderer;
    RefPtr<Scene> scene;
    std::vector<std::string> events;
};

// What a run of typing and backspaces leaves. "<" stands for one backspace.
TEST_F(TextFieldTest, TypingKeepsWholeCharactersUnderTheCap) {
    struct Case {
        const char* what;
        size_t cap;
        // Each entry is one insertText call. The broken ones hold a three-byte character cut
        // short, a stray continuation byte, an overlong form and an encoded surrogate, none of
        // them valid UTF-8; the letters around them stay.
        std::vector<std::string> keys;
        std::string text;
        // Counted in characters: "特典" is 2, though it takes 6 bytes. With a cap of 4, "ab" and
        // then "cdef" fills up at "abcd": the part of a chunk that fits is kept and the rest
        // dropped.
        size_t length;
    } cases[] = {
        {"plain typing", 0, {"AB", "c", "-1"}, "ABc-1", 5},
        {"backspace takes one letter", 0, {"abc", "<"}, "ab", 2},
        {"backspace on nothing does nothing", 0, {"<", "<", "x"}, "x", 1},
        {"Chinese is one character each", 0, {"特典码", "<"}, "特典", 2},
        {"four-byte characters stay whole", 0, {"a\xF0\x9F\x98\x80", "<"}, "a", 1},
        {"the cap counts characters, not bytes", 3, {"特典码A"}, "特典码", 3},
        {"past the cap nothing more goes in", 4, {"ab", "cdef", "g"}, "abcd", 4},
        {"room made by backspace is filled again", 2, {"xy", "<", "z", "w"}, "xz", 2},
        {"control characters are left out", 0, {"a\tb\nc\x7f"}, "abc", 3},
        {"broken bytes are dropped, the rest kept",
         0,
         {"a\xE7\x89", "b\x80", "\xC0\xAF", "\xED\xA0\x80", "c"},
         "abc",
         3},
    };
    for (const Case& c : cases) {
        TextField* field = addField("field", {100, 500}, c.cap);
        for (const std::string& key : c.keys) {
            if (key == "<")
                field->deleteBackward();
            else
                field->insertText(key);
        }
        EXPECT_EQ(field->getString(), c.text) << c.what;
        EXPECT_EQ(field->getLength(), c.length) << c.what;
        // The next case puts a new, empty field in the same place.
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, LoweringTheCapCutsAtACharacter) {
    TextField* field = addField("field", {100, 500});
    field->setString("码码码码");
    field->setMaxLength(2);
    // Four characters are 12 bytes and two are 6; a cut after 2 bytes would split the first one.
    EXPECT_EQ(field->getString(), "码码");
}

TEST_F(TextFieldTest, TypingReachesOnlyTheTappedField) {
    TextField* first = addField("first", {100, 600});
    TextField* second = addField("second", {100, 400});
    // No field has the focus yet, so the text is dropped: neither the strings nor the event log
    // below hold a trace of it.
    dispatcher().textEntered("lost");
    EXPECT_FALSE(dispatcher().hasTextFocus());

    // The middle of the first field, which spans (100, 600) to (400, 660); the later tap hits the
    // middle of the second.
    harness.tap({250, 630});
    ASSERT_TRUE(first->isAttached());
    EXPECT_TRUE(dispatcher().hasTextFocus());
    dispatcher().textEntered("ab");
    dispatcher().editKeyPressed(EditKey::Backspace);
    dispatcher().textEntered("c");

    harness.tap({250, 430});
    dispatcher().textEntered("z");
    EXPECT_EQ(first->getString(), "ac");
    EXPECT_EQ(second->getString(), "z");
    EXPECT_FALSE(first->isAttached());
    EXPECT_FALSE(first->getCaret()->isVisible());
    EXPECT_TRUE(second->getCaret()->isVisible());
    // The first field lets go before the second takes over, so the log never shows two fields
    // attached at once.
    EXPECT_EQ(events, (std::vector<std::string>{"first:attach", "first:insert", "first:delete",
                                                "first:insert", "first:detach", "second:attach",
                                                "second:insert"}));
}

TEST_F(TextFieldTest, TheFocusEndsWithEnterCancelAndRemoval) {
    struct Case {
        const char* what;
        std::function<void(TextField*)> end;
        // Enter detaches before it submits, so a listener for the submit finds the focus already
        // given up.
        std::vector<std::string> events;
    } cases[] = {
        {"enter",
         [](TextField*) { dispatcher().editKeyPressed(EditKey::Enter); },
         {"f:attach", "f:detach", "f:submit"}},
        {"cancel",
         [](TextField*) { dispatcher().editKeyPressed(EditKey::Cancel); },
         {"f:attach", "f:detach"}},
        {"detach", [](TextField* f) { f->detachWithIME(); }, {"f:attach", "f:detach"}},
        {"removal", [](TextField* f) { f->removeFromParent(); }, {"f:attach", "f:detach"}},
    };
    for (const Case& c : cases) {
        // All cases share the fixture's log, so each starts by emptying it.
        events.clear();
        // Holds the field through the removal case, where the scene drops its reference while the
        // checks below still need the field.
        RefPtr<TextField> field(addField("f", {100, 500}));
        field->attachWithIME();
        c.end(field.get());
        EXPECT_FALSE(dispatcher().hasTextFocus()) << c.what;
        EXPECT_FALSE(field->isAttached()) << c.what;
        // Typing that arrives after the end has to leave both the text and the log as they were.
        dispatcher().textEntered("late");
        EXPECT_EQ(field->getString(), "") << c.what;
        EXPECT_EQ(events, c.events) << c.what;
        field->removeFromParent();
    }
}

TEST_F(TextFieldTest, PlaceholderUntilTypedCaretAfterTheText) {
    TextField* field = addField("field", {100, 500});
    ui::Text* label = field->getLabel();
    EXPECT_EQ(label->getString(), "type here");
    EXPECT_FALSE(field->getCaret()->isVisible()) << "no caret without the focus";

    field->attachWithIME();
    // Taken with the focus but before any typing, as the mark from which the caret's travel is
    // measured.
    const float emptyCaret = field->getCaret()->getPositionX();
    field->insertText("特典");
    EXPECT_EQ(label->getString(), "特典");
    const float caret = field->getCaret()->getPositionX();
    EXPECT_NEAR(caret - emptyCaret, label->getContentSize().width, 1.0f)
        << "the caret stands right after the text";
    // Two characters about as wide as the font size of 28 come to some 56, so 40 leaves slack and
    // still rules out a label with no width, for which the check above would pass with a caret
    // that never moved.
    EXPECT_GT(label->getContentSize().width, 40.0f) << "the text was measured in its font";

    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(label->getString(), "type here");
    // The label shows the placeholder again and has a width, yet the caret returns to the start:
    // it follows the typed text, not the label.
    EXPECT_FLOAT_EQ(field->getCaret()->getPositionX(), emptyCaret);
}

}  // namespace
