/*
 * Loads layouts and checks the trees, timelines and error texts that come out. The LayoutFiles
 * tests go through the loaders that take a file name, with sprite frames registered beforehand for
 * the layouts to refer to. The BrokenLayouts cases hand text straight to the builder and look at
 * the result, where a failure means no root, no timeline and a one-line error. The last test shows
 * the other side: unknown members do not make a layout fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Holds what the layout files need around them: the fixtures folder on the search path and two
// sheet frames in the cache. The frames must be registered before a layout is loaded, since its
// nodes find them by name.
class LayoutFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().addSearchPath(KK_RESOURCE_ROOT "/tests/engine/ui/fixtures");
        // Both frames cover this whole 64 by 32 texture, which is where the size expected of
        // img_stage comes from.
        auto sheet = Texture2D::adopt(nullptr, 0, 64, 32);
        auto* frames = SpriteFrameCache::getInstance();
        frames->addSpriteFrame(SpriteFrame::createWithTexture(sheet), "ui_frame.png");
        frames->addSpriteFrame(SpriteFrame::createWithTexture(sheet), "ui_frame_disabled.png");
    }
    void TearDown() override {
        // The caches are shared by the whole process, so they are dropped here to keep one test's
        // frames and textures out of the next.
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
    }
    template <class T>
    T* child(Node* parent, const char* name) {
        // A null parent gives a null node, so a failed lookup further up ends as a failed
        // expectation and not a crash.
        Node* node = parent ? parent->getChildByName(name) : nullptr;
        // ASSERT macros work only in functions that return void, so this one records the failure
        // and goes on. The caller gets null on a missing name or a wrong type and has to assert on
        // the result before using it.
        EXPECT_TRUE(node) << name;
        T* typed = dynamic_cast<T*>(node);
        EXPECT_TRUE(typed) << name << " has the wrong type";
        return typed;
    }

    kk::testing::Harness harness;
};

TEST_F(LayoutFiles, BuildsEveryNodeTypeWithItsFields) {
    ::testing::internal::CaptureStderr();
    // Standard error is captured around the load because the missing particle file is reported
    // there; the last line of the test looks for its name.
    RefPtr<Node> root = loadLayout("UiAllTypes.csb");
    std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "main");
    EXPECT_EQ(root->getContentSize(), Size(640, 1136));

    auto* panel = child<Panel>(root.get(), "Panel_bg");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    EXPECT_EQ(panel->getTag(), 77);
    EXPECT_EQ(panel->getBackgroundType(), Panel::BackgroundType::SOLID);
    EXPECT_EQ(panel->getBackgroundColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(panel->getBackgroundColorOpacity(), 128);
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(panel->isSwallowTouches());

    auto* ok = child<Button>(panel, "btn_ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getPosition(), Vec2(320, 200));
    EXPECT_EQ(ok->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(ok->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(ok->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(ok->getRotation(), 10);
    EXPECT_EQ(ok->getContentSize(), Size(120, 48));  // from its normal picture
    EXPECT_TRUE(ok->isPressedActionEnabled());
    EXPECT_FALSE(ok->isBright());
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(ok->getTitleRenderer()->getFontSize(), 24);

    auto* wide = child<Button>(panel, "btn_wide");
    ASSERT_TRUE(wide);
    EXPECT_TRUE(wide->isScale9Enabled());
    // A nine-sliced button keeps a size of its own, unlike btn_ok above, which takes the size of
    // its picture.
    EXPECT_EQ(wide->getContentSize(), Size(400, 60));
    EXPECT_FALSE(wide->isEnabled());

    auto* stage = child<ImageView>(panel, "img_stage");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->getContentSize(), Size(64, 32));  // the sheet frame's size
    EXPECT_FALSE(stage->isVisible());
    EXPECT_EQ(stage->getOpacity(), 100);
    EXPECT_EQ(stage->getColor(), (Color3B{255, 0, 0}));
    auto* box = child<ImageView>(panel, "img_box");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isScale9Enabled());
    EXPECT_EQ(box->getContentSize(), Size(90, 120));

    auto* money = child<Text>(panel, "txt_money");
    ASSERT_TRUE(money);
    EXPECT_EQ(money->getString(), "1234");
    EXPECT_FLOAT_EQ(money->getFontSize(), 30);
    EXPECT_EQ(money->getTextColor(), (Color4B{10, 20, 30, 200}));
    EXPECT_EQ(money->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(money->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(money->getTextAreaSize(), Size(200, 40));
    auto* kin = child<TextBMFont>(panel, "txt_kin");
    ASSERT_TRUE(kin);
    EXPECT_EQ(kin->getString(), "999");

    auto* sprite = child<Sprite>(panel, "sp");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3);
    auto* framed = child<Sprite>(panel, "sp_frame");
    ASSERT_TRUE(framed);
    // Compares pointers: the sprite must use the very frame held by the cache, not another one of
    // equal size.
    EXPECT_EQ(framed->getSpriteFrame(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_frame.png"));

    auto* list = child<ListView>(root.get(), "ListView");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getDirection(), ScrollDirection::NONE);
    EXPECT_FALSE(list->isInertiaScrollEnabled());
    // Stops the test here if the count is off, because items 0 and 1 are read below.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "row2");
    // Panels in layouts take touches unless the file says otherwise.
    auto* row = dynamic_cast<Panel*>(list->getItem(0));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isTouchEnabled());
    EXPECT_TRUE(row->isSwallowTouches());
    EXPECT_EQ(list->getInnerContainerSize().height, 205);  // two rows and the margin

    auto* scroll = child<ScrollView>(root.get(), "ScrollView");
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(300, 900));
    // The child is looked up in the inner container, the part that moves when scrolling, and not
    // in the scroll view itself.
    EXPECT_TRUE(scroll->getInnerContainer()->getChildByName("ConfigLayer"));
    // 200 - 900 puts the container's bottom at -700, so its top edge is at 200. A position of 0
    // would show the bottom of the content instead.
    EXPECT_FLOAT_EQ(scroll->getInnerContainer()->getPositionY(), 200 - 900);  // at the top

    // A missing particle file leaves a stand-in in its place, and says so.
    Node* fx = root->getChildByName("fx");
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->getPosition(), Vec2(5, 6));
    EXPECT_NE(log.find("no_such_particles.plist"), std::string::npos) << log;
}

TEST_F(LayoutFiles, EachLoadBuildsAFreshTree) {
    RefPtr<Node> a = loadLayout("UiAllTypes.csb");
    RefPtr<Node> b = loadLayout("UiAllTypes.csb");
    ASSERT_TRUE(a && b);
    // Both trees are still held here, so different pointers prove different nodes; had the first
    // been released, its address could have been used again.
    EXPECT_NE(a->getChildByName("Panel_bg"), b->getChildByName("Panel_bg"));
}

// The three ways to load a file share one capture, so the three line breaks counted below are one
// for each call. The file's name is searched for in the captured text as a whole.
TEST_F(LayoutFiles, MissingAndBrokenFilesGiveNullAndOneLineNamingTheFile) {
    for (const char* name : {"UiNoSuchLayout.csb", "UiTruncated.csb"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(loadLayout(name)) << name;
        EXPECT_FALSE(loadTimeline(name)) << name;
        EXPECT_FALSE(LayoutReader::createScene(name)) << name;
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(name), std::string::npos) << log;
        // One line per attempt.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    }
}

TEST_F(LayoutFiles, ASceneShowsTheLayoutWithItsTimelinePlaying) {
    RefPtr<Scene> scene = LayoutReader::createScene("UiFinger.csb");
    ASSERT_TRUE(scene);
    Director::getInstance()->runWithScene(scene);
    // The timeline advances with the frames, so some have to pass before the hand can have moved.
    harness.stepFrames(16);
    Node* hand = harness.findNode("hand");
    ASSERT_TRUE(hand);
    // Asks for movement to the right of 0 and not for an exact place, so the test does not depend
    // on the curve or speed of the animation.
    EXPECT_GT(hand->getPositionX(), 0);
}

struct BrokenCase {
    const char* what;
    std::string text;
    // A piece of the error text, enough to show that the layout was refused for the expected
    // reason and not for some other one.
    const char* errorMentions;
};

class BrokenLayouts : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLayouts, GiveNoTreeAndSayWhy) {
    const BrokenCase& c = GetParam();
    // This suite does not use the LayoutFiles fixture, so it makes its own harness, which has to
    // be there before the builder runs.
    kk::testing::Harness harness;
    ::testing::internal::CaptureStderr();
    // The reason is read from the result, so whatever is printed meanwhile is captured and
    // dropped.
    LayoutBuilder::Result result = LayoutBuilder::build(c.text, "test");
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result.root) << c.what;
    EXPECT_FALSE(result.timeline) << c.what;
    EXPECT_NE(result.error.find(c.errorMentions), std::string::npos)
        << c.what << ": " << result.error;
    // The error has to stay on one line, because the loaders print one line for each failed
    // attempt.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

// Makes a layout with the given number of nodes inside one another around an empty innermost node:
// nested(1) is {"root": {"children": [{}]}}. The brackets are balanced at any depth, so the text
// is valid JSON and a refusal comes from the depth limit.
std::string nested(int depth) {
    std::string text = "{\"root\": ";
    for (int i = 0; i < depth; ++i) text += "{\"children\": [";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "}";
}

// Errors name a node by its path. An unnamed root appears as "root", as in root/Panel_bg/btn_ok,
// and a child that is no object by its index, as in main/#0. Some values are well formed but out
// of range: opacity 300 is above 255, and 1e300 is a valid double that does not fit a float. The
// repeated keyframe is refused by its frame number, 5, although its two values differ.
INSTANTIATE_TEST_SUITE_P(
    Texts, BrokenLayouts,
    ::testing::Values(
        BrokenCase{"empty", "", "not JSON"},
        BrokenCase{"truncated", "{\"root\": {\"children\": [{\"type\": \"Pan", "not JSON"},
        BrokenCase{"not an object", "[1, 2]", "one object"},
        BrokenCase{"no root", "{\"rooot\": {}}", "no \"root\""},
        BrokenCase{"root not an object", "{\"root\": 5}", "must be an object"},
        BrokenCase{"unknown type", "{\"root\": {\"type\": \"Buton\"}}", "Buton"},
        BrokenCase{"type not a string", "{\"root\": {\"type\": 3}}", "\"type\" must be a string"},
        BrokenCase{"position of the wrong type", "{\"root\": {\"position\": \"12\"}}",
                   "\"position\" must be [x, y]"},
        BrokenCase{"position too short", "{\"root\": {\"position\": [1]}}", "\"position\""},
        BrokenCase{"position too far", "{\"root\": {\"position\": [1e300, 0]}}", "\"position\""},
        BrokenCase{"opacity out of range", "{\"root\": {\"opacity\": 300}}", "0 to 255"},
        BrokenCase{"colour of the wrong type", "{\"root\": {\"color\": \"red\"}}", "\"color\""},
        BrokenCase{"visible not a bool", "{\"root\": {\"visible\": \"yes\"}}", "true or false"},
        BrokenCase{"children not an array", "{\"root\": {\"children\": {}}}", "\"children\""},
        BrokenCase{"a child not an object", "{\"root\": {\"name\": \"main\", \"children\": [3]}}",
                   "node \"main/#0\": must be an object"},
        BrokenCase{"negative size, deep down",
                   "{\"root\": {\"children\": [{\"name\": \"Panel_bg\", \"children\": "
                   "[{\"type\": \"Button\", \"name\": \"btn_ok\", \"size\": [-1, 2]}]}]}}",
                   "root/Panel_bg/btn_ok"},
        BrokenCase{"a picture of the wrong kind",
                   "{\"root\": {\"type\": \"ImageView\", \"image\": {\"url\": \"x\"}}}",
                   "\"image\""},
        BrokenCase{"a list going sideways",
                   "{\"root\": {\"type\": \"ListView\", \"direction\": \"horizontal\"}}",
                   "\"direction\""},
        BrokenCase{"particles without a file", "{\"root\": {\"type\": \"ParticleSystem\"}}",
                   "\"file\""},
        BrokenCase{"keyframes on an unnamed node",
                   "{\"root\": {\"children\": [{\"keyframes\": {\"opacity\": "
                   "[{\"frame\": 0, \"value\": 1}]}}]}}",
                   "need a name"},
        BrokenCase{"two keyframes on one frame",
                   "{\"root\": {\"keyframes\": {\"rotation\": [{\"frame\": 5, \"value\": 1}, "
                   "{\"frame\": 5, \"value\": 2}]}}}",
                   "frame 5"},
        BrokenCase{"a keyframe value of the wrong kind",
                   "{\"root\": {\"keyframes\": {\"position\": [{\"frame\": 0, \"value\": 1}]}}}",
                   "keyframes.position"},
        BrokenCase{"a negative frame",
                   "{\"root\": {\"keyframes\": {\"opacity\": [{\"frame\": -1, \"value\": 1}]}}}",
                   "keyframes.opacity"},
        BrokenCase{"a newer version", "{\"version\": 2, \"root\": {}}", "version"},
        BrokenCase{"a zero frame rate", "{\"root\": {}, \"timeline\": {\"frameRate\": 0}}",
                   "frameRate"},
        BrokenCase{"nested without end", nested(100), "deeper than"}));

// Puts an unknown member at the top level, in the root and in a child, with nested values among
// them. They are skipped, whereas an unknown node type makes the whole layout fail.
TEST(LayoutBuilderText, UnknownMembersAreIgnored) {
    kk::testing::Harness harness;
    LayoutBuilder::Result result = LayoutBuilder::build(
        "{\"editor\": {\"x\": [1]}, \"root\": {\"name\": \"main\", \"mystery\": [1, {}],"
        " \"children\": [{\"type\": \"Panel\", \"name\": \"p\", \"glow\": true}]}}");
    ASSERT_TRUE(result.root) << result.error;
    EXPECT_TRUE(result.root->getChildByName("p"));
    // A layout without keyframes still gets a timeline, one with no tracks; a null timeline goes
    // with a failed build.
    ASSERT_TRUE(result.timeline);
    EXPECT_TRUE(result.timeline->tracks().empty());
}

}  // namespace
