// The spotlight and the how-to-play pages over damaged layouts: nothing
// opens, one line names the file and the node, the caller waiting for them
// is told at once so the tutorial goes on, and the shipped layouts open again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/ui/Panel.h"
#include "game/rules/SavedKeys.h"
#include "tests/game/story/StoryTestScene.h"
#include "tests/game/ui/DamagedLayouts.h"

namespace {

// Swaps damaged copies in for the layout files, opens an overlay and compares what lands on
// stderr, on the layer and in the singleton. The first test runs the same steps for the spotlight
// and the how-to-play page from one table, damaging each required node in turn, then a type, then
// the whole file. The second damages only the finger's own layout, which costs the finger but not
// the overlay. GoogleTest allows one stderr capture at a time, so captures here must not nest.
template <class Call>
std::string stderrOf(Call call) {
    ::testing::internal::CaptureStderr();
    call();
    return ::testing::internal::GetCapturedStderr();
}

class DamagedStoryLayoutsTest : public storytest::StoryTest {
protected:
    // Damaged layouts are served in place of the shipped ones until clear() is called.
    layouttest::LayoutOverrides overrides;
    int toldBack = 0;
};

// Everything that differs between the two overlays, so that one loop can test both.
struct OverlayCase {
    const char* name;
    const char* layout;
    // Paths from the layout's root with slashes between names, in the same form as the error
    // message prints them.
    std::vector<std::string> required;
    const char* retyped;  // a required node, given another type
    const char* wanted;   // the type it must have
    std::function<void(engine::Node* parent, std::function<void()> tell)> open;
    // A function, not a pointer, because the singleton has to be asked again after each attempt.
    std::function<engine::Node*()> remembered;
};

TEST_F(DamagedStoryLayoutsTest, OverlayDoesNotOpenNamesTheNodeAndTellsTheCallerAtOnce) {
    const OverlayCase cases[] = {
        {"spotlight",
         Blackout::kLayout,
         {"Panel_up", "Panel_left", "Panel_right", "Panel_down"},
         "Panel_left",
         "Panel",
         [](engine::Node* p, std::function<void()> tell) {
             Blackout::getInstance()->openLoading(p, {20, 12, 124, 116}, 0.5f, true, {100, 100},
                                                  tell);
         },
         [] { return Blackout::getInstance()->getOverlay(); }},
        {"how-to-play page",
         AsobikataLayer::kLayout,
         {"Panel_bg", "Panel_bg/img", "Panel_bg/btn_close"},
         "Panel_bg/btn_close",
         "Button",
         [](engine::Node* p, std::function<void()> tell) {
             AsobikataLayer::getInstance()->openAsobikata(p, 2, tell);
         },
         [] { return AsobikataLayer::getInstance()->getPageOverlay(); }},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string layout = c.layout;
        // Expects the damage to be written already, tries to open, and returns what was printed so
        // the caller can check the wording.
        auto refused = [&](const std::string& damage) {
            toldBack = 0;
            const std::string said = stderrOf([&] { c.open(layer.get(), [this] { ++toldBack; }); });
            // No frame has been stepped yet, so a count of 1 means the callback ran inside the
            // open call itself.
            EXPECT_EQ(toldBack, 1) << damage << ": told before the call returns";
            EXPECT_EQ(layer->getChildrenCount(), 0u) << damage;
            EXPECT_EQ(c.remembered(), nullptr) << damage;
            // A callback left scheduled by mistake would run during this second and raise the
            // count to 2.
            harness.stepSeconds(1);
            EXPECT_EQ(toldBack, 1) << damage << ": told once";
            return said;
        };
        // The whole output is compared, so a second message, or damage left over from the previous
        // path, would fail the check.
        for (const std::string& path : c.required) {
            overrides.writeRenamed(c.layout, path);
            EXPECT_EQ(refused("without " + path), layout + ": missing node \"" + path + "\"\n");
        }
        // The node is present under its right name but has the wrong type: for the spotlight the
        // message says that Panel_left is a Node, not a Panel.
        overrides.writeRetyped(c.layout, c.retyped, "Node");
        EXPECT_EQ(refused("retyped"),
                  layout + ": node \"" + c.retyped + "\" is a Node, not a " + c.wanted + "\n");
        // Only the start of the message is looked for, since the parser's own details may follow
        // it.
        overrides.write(c.layout, "");
        EXPECT_NE(refused("empty file").find(layout + ": not JSON"), std::string::npos);

        // Opening now shows that the refusals left nothing behind in the singleton that blocks a
        // later page.
        overrides.clear();
        toldBack = 0;
        c.open(layer.get(), [this] { ++toldBack; });
        EXPECT_EQ(layer->getChildrenCount(), 1u) << "with the shipped layout";
        EXPECT_NE(c.remembered(), nullptr);
        EXPECT_EQ(toldBack, 0) << "a page that opens waits for its panels or its close";
        // The next case expects an empty layer after each refusal.
        layer->removeAllChildren();
    }
    // Page 2 was refused several times and at last removed without its close button; neither may
    // set the read mark, even though a refusal does call back.
    EXPECT_FALSE(harness.store().getBool(KeyPattern::format(keys::tutorial_chk, 2)))
        << "a page never shown is not read";
}

// The spotlight without its finger keeps the dimming, so the hole is still pointed at.
TEST_F(DamagedStoryLayoutsTest, SpotlightWhoseFingerIsDamagedOpensDimmedWithoutIt) {
    // The finger has a layout file of its own, so the four dimming panels still load from an
    // intact one.
    overrides.write(Blackout::kFingerLayout, "");
    const std::string said = stderrOf([&] {
        Blackout::getInstance()->openLoading(layer.get(), {20, 12, 124, 116}, 0.5f, true,
                                             {100, 100}, [this] { ++toldBack; });
    });
    EXPECT_NE(said.find(std::string(Blackout::kFingerLayout) + ": not JSON"), std::string::npos)
        << said;
    engine::Node* overlay = Blackout::getInstance()->getOverlay();
    ASSERT_NE(overlay, nullptr);
    // Exactly the four panels: a finger would be a fifth child.
    EXPECT_EQ(overlay->getChildrenCount(), 4u);
    EXPECT_EQ(Blackout::getInstance()->getFinger(), nullptr);
    for (const char* name : {"Panel_up", "Panel_down", "Panel_left", "Panel_right"})
        EXPECT_GT(overlay->getChildByName<engine::ui::Panel>(name)->getBackgroundColorOpacity(), 0)
            << name;
    harness.stepSeconds(1);
    EXPECT_EQ(toldBack, 1) << "once in place, as always";
}

}  // namespace
